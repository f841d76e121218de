/*
 * Imitates a rewarded-video network with a few flags and timers. A caller runs init(), then
 * load(), then show(), and hears of each outcome through the listener given to init(). Loading
 * moves from loading_ to loaded_, and show() uses the loaded video up and starts the break. The
 * break ends through its timer or through closeBreak(), both of which meet in endBreak().
 */
#include "shell/simulated_adverts.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/log.h"

namespace vz {

SimulatedAdverts::SimulatedAdverts(Timers& timers, const Clock& clock, std::shared_ptr<Log> log, bool failLoads,
                                   SimulatedAdvertsTiming timing)
    : timers_(timers), clock_(clock), log_(std::move(log)), failLoads_(failLoads), timing_(timing) {}

void SimulatedAdverts::later(double ms, AdEvent event) {
    // The callback also captures this, which may be gone when the timer fires, so the weak pointer
    // has to be checked before any member is touched.
    std::weak_ptr<bool> alive = alive_;
    timers_.after(ms, [this, alive, event] {
        if (!alive.expired()) deliver(event);
    });
}

void SimulatedAdverts::deliver(const AdEvent& event) {
    if (listener_) listener_(event);
}

void SimulatedAdverts::init(const std::string&, Listener listener) {
    listener_ = std::move(listener);
    // Set at once, so load() is accepted even before the "init" event has arrived.
    initialised_ = true;
    later(timing_.initMs, {"init"});
}

void SimulatedAdverts::load(const std::string&) {
    if (!initialised_) {
        log_->warn("sponsor break: a video was asked for before the network was set up");
        return;
    }
    // One video at a time, as the real networks keep it.
    if (loading_ || loaded_) return;
    loading_ = true;
    std::weak_ptr<bool> alive = alive_;
    timers_.after(failLoads_ ? timing_.failMs : timing_.loadMs, [this, alive] {
        if (alive.expired()) return;
        // Cleared before the event goes out, so a listener that answers "failed" by calling load()
        // again isn't turned away by the check above.
        loading_ = false;
        if (failLoads_) {
            // Once: a failing network is asked again after every failure.
            if (!failureNoted_) log_->info("sponsor break: loads fail in this run (rewardedVideoLoadsFail)");
            failureNoted_ = true;
            deliver({"failed", true});
            return;
        }
        loaded_ = true;
        deliver({"loaded"});
    });
}

void SimulatedAdverts::show() {
    if (showing_) return;
    if (!loaded_) {
        // With nothing loaded the caller still gets an answer, whereas a call during a running
        // break is ignored without one.
        later(0, {"failed", true});
        return;
    }
    // The video is spent here, not at the end, so the next one can be loaded while the break is
    // still running.
    loaded_ = false;
    showing_ = true;
    // This end time only feeds msLeft(); the timer below is what ends the break.
    breakEnds_ = clock_.now() + timing_.breakMs;
    log_->info("sponsor break: shown");
    if (presenter_.open) presenter_.open();
    later(0, {"displayed"});
    std::weak_ptr<bool> alive = alive_;
    breakTimer_ = timers_.after(timing_.breakMs, [this, alive] {
        if (alive.expired()) return;
        breakTimer_ = 0;
        endBreak(true);
    });
}

double SimulatedAdverts::msLeft() const { return showing_ ? std::max(0.0, breakEnds_ - clock_.now()) : 0.0; }

void SimulatedAdverts::closeBreak() {
    if (!showing_) return;
    // Without the cancel the timer would still fire and end the break a second time, this time
    // with the reward.
    if (breakTimer_) timers_.cancel(breakTimer_);
    breakTimer_ = 0;
    endBreak(false);
}

void SimulatedAdverts::endBreak(bool rewarded) {
    showing_ = false;
    log_->info(rewarded ? "sponsor break: watched to the end" : "sponsor break: closed early, no reward");
    if (presenter_.close) presenter_.close();
    // The reward is queued ahead of "closed", and showing_ is already false by then, so a listener
    // may start another break from either event.
    if (rewarded) later(0, {"reward"});
    later(0, {"closed"});
}

}  // namespace vz
