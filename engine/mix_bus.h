#pragma once
// The mixer's gain rule. SDL_mixer clamps as it sums its channels, so two
// loud effects whose peaks meet clip, and nothing after the sum can undo it.
// Each playing voice is counted at its level, the loudest sample of its sound
// times its channel volume; while the levels of what plays at once sum above
// the ceiling, every voice is scaled down by the same bus gain, so the sum of
// the peaks stays under full scale whatever the delays between the sounds.
// Where the sum fits the gain is 1 and nothing changes.
//
// The gain never steps: every voice ramps, linearly and all over the same
// stretch, to the common gain. A voice that joins starts at whatever gain
// fits beside the others as they are and ramps with them, so the sum of the
// peaks stays under the ceiling at every frame of the ramp too. The gain
// drops when a voice joins; it comes back (recovers) only when settle() is
// called after voices have left.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vz {

class MixBus {
public:
    // Of full scale: a little under 32767/32768, room for the rounding of
    // the mixer's 32 channels.
    static constexpr double kCeiling = 0.995;

    // A voice's gain: from `from` at frame t0 linearly to `to` at t1.
    struct Segment {
        double from = 1, to = 1;
        long t0 = 0, t1 = 0;
        double at(long t) const;
    };

    explicit MixBus(long rampFrames) : ramp_(rampFrames > 0 ? rampFrames : 1) {}

    // The bus gain for voices whose levels sum to `levels`.
    static double gainFor(double levels) { return levels > kCeiling ? kCeiling / levels : 1.0; }

    // A voice joins at frame `at`; its id (never 0).
    int add(long at, double level);
    // A voice left: its sound ended or was cut. The others keep their gains
    // until settle().
    void remove(int voice);
    // A voice's level changes (its channel volume did). A louder voice is
    // made room for at once, like a join; a quieter one waits for settle().
    void setLevel(int voice, long at, double level);
    // Lets the gain recover to what the voices playing now allow.
    void settle(long at);

    double gain(int voice, long at) const;
    // The voice's ramp as it stands; gain 1 for a voice not on the bus.
    Segment segment(int voice) const;
    // The gain every voice heads for.
    double target() const { return target_; }
    // The voices' levels summed.
    double levels() const;
    // Sum of each voice's level times its gain at `at`: the most the mix can
    // reach then, never above kCeiling.
    double load(long at) const;
    bool has(int voice) const { return find(voice) != nullptr; }
    size_t size() const { return voices_.size(); }

private:
    struct Voice : Segment {
        int id = 0;
        double level = 0;
    };
    const Voice* find(int voice) const;
    void rampAll(long at, double to);

    long ramp_;
    double target_ = 1;
    int next_ = 1;
    std::vector<Voice> voices_;
};

// The loudest sample of a 16-bit buffer, full scale 1.
double peakOf(const int16_t* samples, size_t count);
double peakOf(const float* samples, size_t count);

}  // namespace vz
