/*
 * Builds skeleton groups on the stage and drives each from its own frame listener. The listeners
 * share one state block with the module, so a single flag there ends the created skeletons at
 * their next tick. Creation loads the data through the cache, starts the animation, then registers
 * the tick that turns elapsed milliseconds into animation seconds. Preloading runs alongside: it
 * plays a hidden skeleton briefly and keeps its images until they are removed.
 */
#include "kit/skel_mod.h"

#include <cmath>

#include "engine/log.h"
#include "shell/services.h"

namespace vz {

// Shared with every tick, so skeletons keep working if the module goes first.
struct SkelMod::State {
    bool removeAll = false;
    // Strong references keep these images alive; the groups below are weak because the stage holds
    // them.
    std::vector<std::shared_ptr<Image>> preloaded;
    std::vector<std::weak_ptr<Group>> preloadGroups;
    SkeletonCache cache;
};

namespace {
constexpr double kDefaultSpeed = 1000;
constexpr double kPreloadMs = 100;
}  // namespace

SkelMod::SkelMod(Game& game) : game_(game), state_(std::make_shared<State>()) {}

SkeletonDataPtr SkelMod::load(const SkeletonParams& p) {
    return state_->cache.get(game_.eng.resources, p.locationJSON + p.jsonFileName + ".json", p.location, 1);
}

std::shared_ptr<SkeletonGroup> SkelMod::createSkeleton(const SkeletonParams& p) {
    state_->removeAll = false;
    Engine& eng = game_.eng;

    auto g = make<SkeletonGroup>();
    g->view = make<SkeletonView>(load(p), game_.eng.log);
    g->insert(g->view);
    eng.stage->insert(g);
    g->x = p.x, g->y = p.y;
    g->xScale = p.xScale, g->yScale = p.yScale;

    AnimationState& state = g->view->state;
    g->view->skeleton.setToSetupPose();
    g->view->skeleton.updateWorldTransform();
    state.setAnimation(p.animationName, p.loop);

    // Adapts a callback without arguments to one taking a string. The check matters because
    // calling an empty std::function throws.
    auto relay = [](std::function<void()> fn) {
        return [fn](const std::string&) {
            if (fn) fn();
        };
    };
    state.onStart = relay(p.onStart);
    state.onEnd = relay(p.onEnd);
    state.onComplete = relay(p.onComplete);
    // The state owns this callback, so it outlives every call of it.
    state.onEvent = [fn = p.onEvent, st = &state](const std::string&, const Event& e) {
        if (fn) fn(st->animationName(), e);
    };

    g->totalTime = 0;
    g->lastTime = eng.now();
    g->isPlaying = true;
    g->speed = p.speed;
    // Written as a negated comparison so NaN is caught too, since comparing NaN with > is false.
    // Infinity passes it and needs the second test.
    if (!(g->speed > 0) || !std::isfinite(g->speed)) {
        // Zero or negative would stop or reverse the clock by a division; play at authored speed.
        eng.log->warn("skeleton \"" + p.jsonFileName + "\": speed " + std::to_string(p.speed) +
                      " is not positive; using 1000");
        g->speed = kDefaultSpeed;
    }

    // The id is known once onFrame returns, yet the listener needs it to remove itself, so both
    // share this cell.
    auto id = std::make_shared<ListenerId>(0);
    std::weak_ptr<SkeletonGroup> weak = g;
    *id = eng.onFrame([weak, id, st = state_, &eng](double) {
        auto g = weak.lock();
        if (!g || g->removed()) {  // gone with its owner's group
            eng.removeListener(*id);
            return;
        }
        if (st->removeAll) {
            eng.removeListener(*id);
            g->removeSelf();
            return;
        }
        if (!g->isPlaying) return;  // lastTime stays: the paused interval counts on resuming
        double now = eng.now();
        g->totalTime += now - g->lastTime;
        g->lastTime = now;
        // Speed is a public field and may have changed since creation, so the divisor is tested
        // again.
        double speed = g->speed > 0 && std::isfinite(g->speed) ? g->speed : kDefaultSpeed;
        double clock = g->totalTime / speed;
        // The view takes increments while the clock is absolute. At speed 2000, 3000 ms played
        // gives 1.5 s; 20 ms later it is 1.51, a step of 0.01.
        double step = clock - g->clock_;
        g->clock_ = clock;
        g->view->advance(static_cast<float>(step));
    });
    // Captures the group weakly, since the group owns this function and a strong capture would
    // form a cycle.
    g->removeSkeleton = [weak, id, &eng] {
        eng.removeListener(*id);
        if (auto g = weak.lock()) g->removeSelf();
    };
    return g;
}

void SkelMod::removeAllImages() { state_->removeAll = true; }

bool SkelMod::removeAllPending() const { return state_->removeAll; }

void SkelMod::preloadImage(const SkeletonParams& p) {
    Engine& eng = game_.eng;
    auto g = make<Group>();
    g->alpha = 0;
    eng.stage->insert(g);
    auto view = make<SkeletonView>(load(p), game_.eng.log);
    g->insert(view);
    for (const auto& slot : view->skeleton.slots) {
        if (!slot.attachment) continue;
        auto img = newSizedImageNoDimensions(game_, slot.attachment->image);
        g->insert(img);
        state_->preloaded.push_back(img);
    }
    state_->preloadGroups.push_back(g);

    double start = eng.now();
    auto id = std::make_shared<ListenerId>(0);
    std::weak_ptr<SkeletonView> weak = view;
    *id = eng.onFrame([weak, id, start, &eng](double dtMs) {
        auto v = weak.lock();
        if (v) v->advance(static_cast<float>(dtMs / 1000));
        // Stops after 100 ms or once the view is gone; the hidden group stays until
        // removePreloadedImages.
        if (!v || eng.now() - start >= kPreloadMs) eng.removeListener(*id);
    });
}

void SkelMod::removePreloadedImages() {
    for (auto& img : state_->preloaded) img->removeSelf();
    state_->preloaded.clear();
    // The hidden skeletons that held them have nothing left to do.
    for (auto& w : state_->preloadGroups)
        if (auto g = w.lock()) g->removeSelf();
    state_->preloadGroups.clear();
}

const std::vector<std::shared_ptr<Image>>& SkelMod::preloadedImages() const { return state_->preloaded; }

}  // namespace vz
