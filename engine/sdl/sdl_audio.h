#pragma once
// Audio on SDL_mixer: 32 channels numbered 1..32 as the game counts them, the
// first kept for music so free-channel plays never take it. A sound is
// decoded once per path, as a whole chunk (OGG or WAV), when it is first
// played: start-up names every sound the game has but pays for none.
//
// Nothing is ever cut mid-wave. A stop ramps the channel down over kFadeMs,
// sample by sample (the mixer's own fades step once per device buffer, which
// clicks too); a looping play ramps in and, when its repeats are counted,
// out at its very end. The music channel is two mixer channels taking turns,
// so a new piece starts at once while the old one fades out beside it. A
// sound plays on one free channel at a time: asked again, its earlier play
// fades out, and asked twice in the same moment (two handlers of one event)
// it plays once, since the same waveform twice over is only twice as loud.
//
// Overlaps never clip: each sound's peak is read from its samples when it
// is decoded, and the gain rule of engine/mix_bus.h scales every channel
// together, sample by sample in a channel effect, while the peaks of what
// plays at once (at their channel volumes) would sum above full scale. The
// rule's clock is the mixer's own frame count, kept by a post-mix effect,
// which also lets the gain recover once a sound has ended; everything runs in
// the mixer's callback, so it works the same without threads in the browser.
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/mix_bus.h"

namespace vz {

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr int kFadeMs = 40;        // a stop, a replaced sound, a change of music
    static constexpr int kLoopEdgeMs = 15;    // the ramp at a loop's first and last sample
    static constexpr int kSameMomentMs = 50;  // plays of one sound closer than this are one play

    // Opens the audio device; nullptr when it can't (no sound card, no
    // driver), with the reason in `error`. Muted: everything runs at volume 0.
    // Sounds that fail to load are reported to `log`.
    static std::unique_ptr<SdlAudio> open(std::shared_ptr<Log> log, bool muted, std::string* error = nullptr);
    ~SdlAudio() override;

    SoundId load(const std::string& path) override;
    int play(SoundId sound, int channel = 0, int loops = 0) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void setVolume(int channel, float volume) override;
    float volume(int channel) const override;
    bool isPlaying(int channel) const override;

    // Whether the sound has been decoded (or tried to be).
    bool decoded(SoundId sound) const;
    // The loudest sample of the decoded sound, full scale 1; 0 until decoded.
    double peak(SoundId sound) const;
    // The bus gain the channel's sound plays at now, 1 when silent.
    double mixGain(int channel) const;

    // Shared with the mixer's callback, under its own lock (never held
    // while calling the mixer, which takes the device lock first).
    struct Bus {
        std::mutex m;
        MixBus rule{44100 * kFadeMs / 1000};
        long frames = 0;     // mixed so far
        unsigned epoch = 0;  // device buffers mixed so far
        bool left = false;   // a voice has left since the last buffer
        int frameBytes = 4;
    };

private:
    explicit SdlAudio(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    static bool validChannel(int channel) { return channel >= 1 && channel <= kChannels; }

    // Mixer channels 0 and 1 play the music channel in turn; game channel c
    // (2..32) is mixer channel c.
    static constexpr int kMixChannels = kChannels + 1;
    struct Voice {
        SoundId sound = 0;
        uint64_t startedAt = 0, stoppedAt = 0;  // SDL ticks
        bool stopping = false;                  // fading out: silent as far as the game is concerned
        bool picked = false;                    // on a channel the mixer picked (channel 0)
        int busVoice = 0;                       // its voice on the bus, 0 when none
    };
    bool busy(int mix) const;      // the mixer still plays it, fading or not
    bool sounding(int mix) const;  // busy and not fading out
    void fadeOut(int mix);
    void halt(int mix);
    bool start(int mix, SoundId sound, Mix_Chunk* chunk, int loops, float volume);
    void setMixVolume(int mix, float volume);
    int freeChannel();

    std::shared_ptr<Log> log_;
    // The sound's chunk, decoding it the first time; nullptr when it can't be.
    Mix_Chunk* chunk(SoundId sound);

    struct Sound {
        std::string path;
        Mix_Chunk* chunk = nullptr;  // nullptr until decoded, or when the file didn't load
        bool decoded = false;
        bool warnedAbsent = false;
        double peak = 0;
    };
    std::unique_ptr<Bus> bus_ = std::make_unique<Bus>();
    std::vector<Sound> sounds_;  // by id - 1
    std::map<int, float> volumes_;
    std::array<Voice, kMixChannels> voices_{};
    int musicMix_ = 0;  // the mixer channel that plays the music channel now
    // The device's sample layout, for the ramps; rampable_ is false for a
    // format they don't handle, and the mixer's stepped fades stand in.
    int rate_ = 44100, outChannels_ = 2;
    uint16_t format_ = 0;
    bool rampable_ = false;
    bool busOn_ = false;  // the gain rule runs: the ramps can, and its clock ticks
    bool mixInit_ = false;
};

// The mixer when the device opens, else the recording fake after one logged
// warning, so a machine without sound still plays the game.
std::unique_ptr<Audio> openAudio(std::shared_ptr<Log> log, bool muted);

}  // namespace vz
