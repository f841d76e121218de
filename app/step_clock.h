#pragma once
// Turns real frame times into fixed 60 Hz logic steps. After a hitch (a
// dragged window, a slow disk) at most kMaxSteps run and the rest of the
// time is dropped, so the game slows down instead of spiralling.
#include <cmath>

namespace vz::app {

class StepClock {
public:
    static constexpr int kMaxSteps = 4;
    explicit StepClock(double stepMs) : stepMs_(stepMs) {}

    // Steps to run for `elapsedMs` of real time since the last frame.
    int advance(double elapsedMs) {
        if (elapsedMs > 0) pending_ += elapsedMs;
        int steps = static_cast<int>(pending_ / stepMs_);
        if (steps > kMaxSteps) {
            steps = kMaxSteps;
            pending_ = std::fmod(pending_, stepMs_);
        } else {
            pending_ -= steps * stepMs_;
        }
        return steps;
    }
    double pendingMs() const { return pending_; }

private:
    double stepMs_;
    double pending_ = 0;
};

}  // namespace vz::app
