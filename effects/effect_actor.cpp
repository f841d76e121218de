#include "effects/effect_actor.h"

#include "effects/stand_ins.h"
#include "engine/log.h"

namespace vz {

EffectActor::EffectActor(const EffectContext& ctx, EffectSpec spec)
    : game_(ctx.game), hooks_(ctx.hooks), spec_(std::move(spec)) {
    SkeletonDataPtr data = ctx.cache.get(game_.eng.resources, spec_.exportFile, spec_.imageFolder, spec_.scale);
    // The battle waits on this kind's events: without its art they come by time.
    if (!data->loaded) data = standInSkeleton(*data, standInPlan(spec_.kind));
    view_ = make<SkeletonView>(data, game_.eng.log);
    group = make<Group>();
    group->insert(view_);
    group->x = spec_.position.x;
    group->y = spec_.position.y;
    view_->skeleton.setToSetupPose();
    view_->skeleton.updateWorldTransform();
    if (!spec_.firstAnimation.empty()) view_->state.setAnimation(spec_.firstAnimation, spec_.firstLoop);
}

// The object must already be owned by a shared_ptr, or the weak pointer is empty and the listener
// retires at its first frame. An effect starts once; remove() does not make it startable again.
void EffectActor::start() {
    if (started_) return;
    started_ = true;
    Engine& eng = game_.eng;
    // The listener holds the object weakly: a user that drops it without
    // remove() only leaves a tick that retires itself on its next frame.
    auto id = std::make_shared<ListenerId>(0);
    std::weak_ptr<EffectActor> weak = weak_from_this();
    *id = eng.onFrame([weak, id, &eng](double) {
        auto self = weak.lock();  // also keeps it alive through its own callbacks
        if (!self) {
            // The id is shared because onFrame returns it only after this closure has been made.
            eng.removeListener(*id);
            return;
        }
        self->tick();
    });
    tick_ = *id;
}

void EffectActor::tick() {
    if (removed_) return;
    // The clock is the frame time scaled to animation seconds; the first
    // reading only sets the baseline, and the baseline moves on while paused
    // so a resumed animation does not jump.
    double reading = game_.eng.now() / spec_.msPerSecond;
    // With 1000 ms per second, clock readings of 2000 and 2016 give a step of 0.016; a larger
    // msPerSecond plays slower.
    double step = lastReading_ ? reading - *lastReading_ : 0;
    lastReading_ = reading;
    if (runTime) view_->advance(static_cast<float>(step));
}

// Stops the ticking only; the group stays wherever it was inserted.
void EffectActor::remove() {
    if (removed_) return;
    removed_ = true;
    if (started_) game_.eng.removeListener(tick_);
}

void EffectActor::rewind() {
    AnimationState& st = view_->state;
    if (!st.hasAnimation()) return;
    // Copied, so the name does not depend on the state being reset.
    std::string name = st.animationName();
    st.setAnimation(name, st.loop());
}

// Gives the element's origin in content coordinates, or the screen centre with a warning when
// there is none.
Point placeOn(Game& game, const std::function<NodePtr()>& element, const std::string& what) {
    NodePtr node = element ? element() : nullptr;
    if (node) return node->localToContent({0, 0});
    game.eng.log->warn("effect placed on " + what + ", which the battle does not show; using the screen centre");
    return {game.eng.contentWidth() / 2, game.eng.contentHeight() / 2};
}

Projectile::Projectile(const EffectContext& ctx, const Kind& kind)
    : EffectActor(ctx, {.kind = kind.name,
                        .exportFile = std::string(kind.name) + ".json",
                        .imageFolder = kind.imageFolder,
                        .scale = kind.scale,
                        .msPerSecond = kind.msPerSecond,
                        .position = {450, 375},
                        .firstAnimation = kind.firstAnimation}),
      lobs_(kind.lobs) {}

// From idle the lob starts at once and loops; otherwise idle is queued behind the current
// animation.
void Projectile::lob() {
    if (!lobs_) return;
    if (state().animationName() == "idle")
        state().setAnimation("lob", true);
    else
        state().addAnimation("idle", true);
}

void Projectile::remove() {
    // Checked before the base call sets the flag, so the rewind happens once.
    if (removed()) return;
    EffectActor::remove();
    rewind();
}

PowerupEffect::PowerupEffect(const EffectContext& ctx, const std::string& kind, float scale, Point position,
                             bool lasting)
    : EffectActor(ctx, {.kind = kind,
                        .exportFile = kind + ".json",
                        .imageFolder = "images/powerUpEffects/",
                        .scale = scale,
                        .position = position}),
      lasting_(lasting) {}

// A lasting effect loops, any other plays through once.
void PowerupEffect::move() {
    if (lasting_)
        state().setAnimation("loop", true);
    else
        state().setAnimation("use", false);
}

void Explosion::stop() { state().setAnimation("animation", true); }

}  // namespace vz
