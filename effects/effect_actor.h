#pragma once
// The battle's short-lived skeletons: projectiles and effects. Each is a
// reduced battle actor that owns its skeleton, one animation state and its
// own frame tick; where it stands and when it goes is up to its user, who
// calls remove() and then takes `group` off the display.
//
// The shared machinery lives here (the tick, pause/resume, timeLeft and
// duration, removal) together with the small families the kinds come in;
// the kinds themselves are one unit each, created by name through
// effects/registry.h.
#include <memory>
#include <optional>
#include <string>

#include "effects/battle_hooks.h"
#include "engine/skeleton_view.h"
#include "shell/game.h"

namespace vz {

// What every kind is built from.
struct EffectSpec {
    std::string kind;         // the name it is created by
    std::string exportFile;   // skeleton export at the resource root
    std::string imageFolder;  // prefix of every attachment's PNG
    float scale = 1;
    // Milliseconds of frame time per second of animation: 1000 plays at
    // authored speed, 400 two and a half times as fast.
    double msPerSecond = 1000;
    Point position;              // where `group` stands at creation
    std::string firstAnimation;  // "" shows the setup pose until told otherwise
    bool firstLoop = true;
};

// Handed to every kind's maker.
struct EffectContext {
    Game& game;
    SkeletonCache& cache;
    std::shared_ptr<BattleHooks> hooks;  // never null
};

class EffectActor : public std::enable_shared_from_this<EffectActor> {
public:
    EffectActor(const EffectContext& ctx, EffectSpec spec);
    virtual ~EffectActor() = default;
    EffectActor(const EffectActor&) = delete;
    EffectActor& operator=(const EffectActor&) = delete;

    // Holds the skeleton view; not inserted anywhere, the user does that.
    std::shared_ptr<Group> group;
    // False: the tick keeps its clock reading but the animation stands still.
    bool runTime = true;

    const std::string& kind() const { return spec_.kind; }
    void pause() { runTime = false; }
    void resume() { runTime = true; }
    // Stops this object's tick, and only this object's. Safe to call again
    // and from inside any callback, including this object's own animation
    // callbacks.
    virtual void remove();
    bool removed() const { return removed_; }

    // Seconds left in track 0's current animation (0 after its first cycle)
    // and its full length.
    float timeLeft() const { return view_->state.timeLeft(); }
    float duration() const { return view_->state.duration(); }

    SkeletonView& view() { return *view_; }
    AnimationState& state() { return view_->state; }
    Skeleton& skeleton() { return view_->skeleton; }

    // Starts the tick. Makers call it once the object is owned by a shared_ptr.
    void start();

protected:
    // Restarts the current animation from its first frame.
    void rewind();
    Game& game_;
    std::shared_ptr<BattleHooks> hooks_;

private:
    void tick();
    EffectSpec spec_;
    std::shared_ptr<SkeletonView> view_;
    ListenerId tick_ = 0;
    bool started_ = false, removed_ = false;
    std::optional<double> lastReading_;
};

// Builds an effect and starts its tick.
template <class T, class... Args>
std::shared_ptr<T> spawnEffect(Args&&... args) {
    auto e = std::make_shared<T>(std::forward<Args>(args)...);
    e->start();
    return e;
}

// The content point of an element's origin, or the screen centre (with a
// warning) when the battle does not have it.
Point placeOn(Game& game, const std::function<NodePtr()>& element, const std::string& what);

// A missile thrown at the hero. Before the battle loop places it, it stands
// at (450, 375), off the right edge.
class Projectile : public EffectActor {
public:
    struct Kind {
        const char* name;
        float scale;
        const char* imageFolder;
        const char* firstAnimation;
        bool lobs;                 // has the "lob" switch
        double msPerSecond = 400;  // most kinds play 2.5 times faster than authored
    };
    Projectile(const EffectContext& ctx, const Kind& kind);

    bool canLob() const { return lobs_; }
    // From "idle" to a looping "lob"; otherwise queues a looping "idle". Does
    // nothing on the kinds that have no lob.
    void lob();
    // Stops the tick and rewinds; it does not pause.
    void remove() override;

private:
    bool lobs_;
};

// Shown when the player uses a power-up: the setup pose until move(), then
// "use" once or, for the lasting ones, "loop" for as long as the user keeps it.
class PowerupEffect : public EffectActor {
public:
    // Export "<kind>.json", images in the power-ups' shared folder.
    PowerupEffect(const EffectContext& ctx, const std::string& kind, float scale, Point position, bool lasting);
    void move();

private:
    bool lasting_;
};

// An explosion on the enemy; stop() plays it again from the start.
class Explosion : public EffectActor {
public:
    using EffectActor::EffectActor;
    void stop();
};

}  // namespace vz
