#include "engine/timers.h"

#include <algorithm>

namespace vz {

TimerId Timers::every(double periodMs, int count, std::function<void()> fn) {
    Timer t;
    t.id = next_++;
    t.period = std::max(0.0, periodMs);
    t.due = clock_.now() + t.period;
    // Started with no delay from a timer's callback: next step, or a timer that
    // re-arms itself would keep the step from ever ending.
    if (t.period == 0 && firingTo_) t.due = *firingTo_ + 1e-6;
    t.remaining = count;
    t.fn = std::move(fn);
    timers_.push_back(std::move(t));
    return timers_.back().id;
}

Timers::Timer* Timers::find(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) return &t;
    return nullptr;
}

void Timers::cancel(TimerId id) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; }),
                  timers_.end());
}

void Timers::pause(TimerId id) {
    if (Timer* t = find(id); t && !t->paused) {
        t->paused = true;
        t->leftWhenPaused = std::max(0.0, t->due - clock_.now());
    }
}

void Timers::resume(TimerId id) {
    if (Timer* t = find(id); t && t->paused) {
        t->paused = false;
        t->due = clock_.now() + t->leftWhenPaused;
    }
}

void Timers::cancelAll() { timers_.clear(); }

bool Timers::active(TimerId id) const {
    for (const auto& t : timers_)
        if (t.id == id) return true;
    return false;
}

void Timers::advanceTo(double target) {
    firingTo_ = target;
    for (;;) {
        // Earliest due timer; ties go to the one created first.
        const Timer* best = nullptr;
        for (const auto& t : timers_)
            if (!t.paused && t.due <= target && (!best || t.due < best->due || (t.due == best->due && t.id < best->id)))
                best = &t;
        if (!best) break;
        TimerId id = best->id;
        clock_.set(std::max(clock_.now(), best->due));
        std::function<void()> fn = best->fn;  // the callback may cancel its own timer
        Timer* t = find(id);
        if (t->remaining == 1) {
            cancel(id);
        } else {
            if (t->remaining > 1) --t->remaining;
            // A zero period would loop forever inside one step: push it to the next step.
            t->due = t->period > 0 ? t->due + t->period : target + 1e-6;
        }
        fn();
    }
    firingTo_.reset();
    clock_.set(std::max(clock_.now(), target));
}

}  // namespace vz
