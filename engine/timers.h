#pragma once
// One-shot and repeating timers on game time. A large step fires every due
// timer in due-time order, each seeing the clock at its own due time.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/clock.h"

namespace vz {

using TimerId = uint64_t;

class Timers {
public:
    explicit Timers(Clock& clock) : clock_(clock) {}

    TimerId after(double delayMs, std::function<void()> fn) { return every(delayMs, 1, std::move(fn)); }
    // count <= 0 repeats forever.
    TimerId every(double periodMs, int count, std::function<void()> fn);
    void cancel(TimerId id);
    void pause(TimerId id);
    void resume(TimerId id);
    void cancelAll();
    bool active(TimerId id) const;
    size_t size() const { return timers_.size(); }

    // Fires everything due up to `target`, then leaves the clock at `target`.
    void advanceTo(double target);

private:
    struct Timer {
        TimerId id;
        double due;
        double period;
        int remaining;  // <= 0: forever
        std::function<void()> fn;
        bool paused = false;
        double leftWhenPaused = 0;
    };
    Timer* find(TimerId id);
    Clock& clock_;
    std::vector<Timer> timers_;
    TimerId next_ = 1;
    std::optional<double> firingTo_;  // the target of the advanceTo in progress
};

}  // namespace vz
