#pragma once
// Audio on SDL_mixer: 32 channels numbered 1..32 as the game counts them, the
// first kept for music so free-channel plays never take it. A sound is
// decoded once per path, as a whole chunk (OGG or WAV), when it is first
// played: start-up names every sound the game has but pays for none.
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/log.h"

namespace vz {

class SdlAudio : public Audio {
public:
    static constexpr int kChannels = 32;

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

private:
    explicit SdlAudio(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    static bool validChannel(int channel) { return channel >= 1 && channel <= kChannels; }

    std::shared_ptr<Log> log_;
    // The sound's chunk, decoding it the first time; nullptr when it can't be.
    Mix_Chunk* chunk(SoundId sound);

    struct Sound {
        std::string path;
        Mix_Chunk* chunk = nullptr;  // nullptr until decoded, or when the file didn't load
        bool decoded = false;
    };
    std::vector<Sound> sounds_;  // by id - 1
    std::map<int, float> volumes_;
    bool mixInit_ = false;
};

// The mixer when the device opens, else the recording fake after one logged
// warning, so a machine without sound still plays the game.
std::unique_ptr<Audio> openAudio(std::shared_ptr<Log> log, bool muted);

}  // namespace vz
