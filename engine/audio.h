#pragma once
// Audio as the game sees it: sounds loaded once by path, played on a free or
// given channel with a loop count. Channel 1 is kept for music.
#include <map>
#include <string>
#include <vector>

#include "engine/mix_bus.h"

namespace vz {

using SoundId = int;  // 0: nothing loaded
constexpr int kMusicChannel = 1;

class Audio {
public:
    virtual ~Audio() = default;
    // Path is a resolved file path; loading the same path twice gives the same id.
    virtual SoundId load(const std::string& path) = 0;
    // channel 0 picks a free channel (never the music channel); loops: extra
    // plays after the first, -1 forever. Returns the channel used, 0 if none.
    // A sound on a given channel replaces what the channel plays; on the
    // music channel the old piece fades out as the new one starts.
    virtual int play(SoundId sound, int channel = 0, int loops = 0) = 0;
    // Ends the channel's sound with a short fade, never mid-wave; the channel
    // counts as silent at once. 0 stops every channel.
    virtual void stop(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual float volume(int channel) const = 0;
    virtual bool isPlaying(int channel) const = 0;
};

// Remembers what was asked of it, for tests and for silent headless runs.
class RecordingAudio : public Audio {
public:
    struct Call {
        std::string op;  // "play", "stop", "pause", "resume", "volume"
        std::string path;
        int channel = 0;
        int loops = 0;
        float volume = 0;
    };
    SoundId load(const std::string& path) override;
    int play(SoundId sound, int channel = 0, int loops = 0) override;
    void stop(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void setVolume(int channel, float volume) override;
    float volume(int channel) const override;
    bool isPlaying(int channel) const override;

    // The gain rule as the mixer applies it, on a virtual clock: a sound
    // described with its peak and length counts for its length (forever when
    // it loops), a stopped one for the mixer's 40 ms fade; each leaves the
    // bus when it ends, and the gain recovers from there.
    void describe(SoundId sound, double peak, double seconds);
    void advance(double seconds);
    double mixGain(int channel) const;  // the bus gain of the newest voice on the channel, 1 when none
    double mixTarget() const { return bus_.target(); }
    double mixLoad() const { return bus_.load(now_); }  // the mix's peak at most, full scale 1

    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Paths played so far, in order.
    std::vector<std::string> played() const;
    std::string pathOn(int channel) const;  // what the channel plays now, "" when silent
    std::string pathOf(SoundId id) const;

private:
    static constexpr long kRate = 44100;
    struct Shape {
        double peak = 0, seconds = 0;
    };
    struct Voice {
        int channel = 0, id = 0;
        long endsAt = -1;  // -1: plays on
        bool stopping = false;
        double peak = 0;
    };
    void join(SoundId sound, int channel, int loops);
    void end(int channel);  // the channel's voices fade out
    std::vector<std::string> paths_;
    std::map<SoundId, Shape> shapes_;
    std::vector<Voice> voices_;
    MixBus bus_{kRate * 40 / 1000};
    long now_ = 0;
    std::map<int, std::string> playing_;  // channel -> path; sound effects end at once
    std::map<int, float> volumes_;
    std::vector<Call> calls_;
};

}  // namespace vz
