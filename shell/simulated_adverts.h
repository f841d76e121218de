#pragma once
// The advert network of builds outside the two stores: it answers as a real
// network does (init, loaded, displayed, reward, closed, failed), each after
// a delay on the game's clock, and "plays" a video as a sponsor break of a
// few seconds that the screens draw (screens/sponsor_break.h). A break
// watched to its end grants the reward; its close button ends it without.
#include <functional>
#include <memory>
#include <string>

#include "engine/adverts.h"
#include "engine/timers.h"

namespace vz {

class Clock;
class Log;

struct SimulatedAdvertsTiming {
    double initMs = 300;    // the network starting up
    double loadMs = 2000;   // fetching a video
    double failMs = 3000;   // giving up on a fetch
    double breakMs = 5000;  // the break itself
};

class SimulatedAdverts : public Adverts {
public:
    // `failLoads`: every load fails (tests and headless runs of the failures).
    SimulatedAdverts(Timers& timers, const Clock& clock, std::shared_ptr<Log> log, bool failLoads,
                     SimulatedAdvertsTiming timing = {});

    void init(const std::string& appId, Listener listener) override;
    void load(const std::string& unitId) override;
    bool isLoaded() const override { return loaded_; }
    void show() override;

    // The break on screen, and the time it has left.
    bool showing() const { return showing_; }
    double msLeft() const;
    // The break's close button: it ends now, without the reward.
    void closeBreak();

    // Puts the break on the screen and takes it off again; without one the
    // break still runs its time, unseen.
    struct Presenter {
        std::function<void()> open, close;
    };
    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    const SimulatedAdvertsTiming& timing() const { return timing_; }

private:
    // Every answer comes through the timers, never inside the call that caused it.
    void later(double ms, AdEvent event);
    void deliver(const AdEvent& event);
    void endBreak(bool rewarded);

    Timers& timers_;
    const Clock& clock_;
    std::shared_ptr<Log> log_;
    bool failLoads_;
    SimulatedAdvertsTiming timing_;
    Listener listener_;
    Presenter presenter_;
    bool initialised_ = false, loading_ = false, loaded_ = false, showing_ = false;
    bool failureNoted_ = false;
    double breakEnds_ = 0;
    TimerId breakTimer_ = 0;
    // Timers outlive this network when it is replaced: theirs check it is still here.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vz
