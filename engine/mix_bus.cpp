/*
 * Works out a gain ramp for each playing voice from the levels of them all. A join or a louder
 * level can only lower or keep the shared target, while removals and quieter levels leave the
 * ramps alone until settle raises it. Callers pass frames from one timeline, because each new ramp
 * starts where the old one stands at that frame.
 */
#include "engine/mix_bus.h"

#include <algorithm>
#include <cmath>

namespace vz {

double MixBus::Segment::at(long t) const {
    // Testing the end first also covers t0 == t1, so the division below never sees zero.
    if (t >= t1) return to;
    if (t <= t0) return from;
    return from + (to - from) * double(t - t0) / double(t1 - t0);
}

const MixBus::Voice* MixBus::find(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void MixBus::rampAll(long at, double to) {
    for (Voice& v : voices_) {
        // Read before the other fields change, so a ramp cut short continues from its current gain
        // without a jump.
        v.from = v.at(at);
        v.to = to;
        v.t0 = at;
        v.t1 = at + ramp_;
    }
    target_ = to;
}

int MixBus::add(long at, double level) {
    level = std::max(0.0, level);
    double others = load(at);
    double to = std::min(target_, gainFor(levels() + level));
    // With one voice of level 0.8 at gain 1, adding another 0.8 gives a target of 0.995 / 1.6,
    // about 0.62, and a start of 0.195 / 0.8, about 0.24.
    rampAll(at, to);
    // Both ends of the ramp fit under the ceiling and every voice moves
    // linearly over the same frames, so every frame between fits too.
    double start = level > 0 ? std::clamp((kCeiling - others) / level, 0.0, to) : to;
    Voice v;
    v.from = start, v.to = to, v.t0 = at, v.t1 = at + ramp_;
    v.id = next_, v.level = level;
    voices_.push_back(v);
    return next_++;
}

void MixBus::remove(int voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

void MixBus::setLevel(int voice, long at, double level) {
    const Voice* v = find(voice);
    if (!v) return;
    level = std::max(0.0, level);
    if (level <= v->level) {
        for (Voice& w : voices_)
            if (w.id == voice) w.level = level;
        return;
    }
    // Louder: the voice leaves and joins again at its new level, starting
    // at what fits beside the others.
    double others = 0;
    for (const Voice& w : voices_)
        if (w.id != voice) others += w.level * w.at(at);
    double to = std::min(target_, gainFor(levels() - v->level + level));
    // Taken before rampAll overwrites the segment; it caps the new start so the voice never jumps
    // up.
    double now = v->at(at);
    rampAll(at, to);
    for (Voice& w : voices_) {
        if (w.id != voice) continue;
        w.level = level;
        w.from = std::clamp((kCeiling - others) / level, 0.0, now);
    }
}

void MixBus::settle(long at) {
    double to = gainFor(levels());
    // Only ever raises the gain; an empty bus returns to 1.
    if (to > target_) rampAll(at, to);
}

double MixBus::gain(int voice, long at) const {
    const Voice* v = find(voice);
    return v ? v->at(at) : 1.0;
}

MixBus::Segment MixBus::segment(int voice) const {
    const Voice* v = find(voice);
    return v ? Segment(*v) : Segment{};
}

double MixBus::levels() const {
    double sum = 0;
    for (const Voice& v : voices_) sum += v.level;
    return sum;
}

double MixBus::load(long at) const {
    double sum = 0;
    for (const Voice& v : voices_) sum += v.level * v.at(at);
    return sum;
}

double peakOf(const int16_t* samples, size_t count) {
    int top = 0;
    // Widened to int so that -32768 has an absolute value, giving exactly 1.
    for (size_t i = 0; i < count; ++i) top = std::max(top, std::abs(int(samples[i])));
    return top / 32768.0;
}

double peakOf(const float* samples, size_t count) {
    float top = 0;
    for (size_t i = 0; i < count; ++i) top = std::max(top, std::fabs(samples[i]));
    return top;
}

}  // namespace vz
