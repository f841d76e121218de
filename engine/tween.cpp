/*
 * Moves node properties from start values to targets as the clock advances. Starting a tween only
 * queues it; update() reads the start values once the delay is over, then eases and writes the
 * properties at each call until the time is up. Cancelling or finishing merely marks a tween dead,
 * and the sweep at the end of update() is what erases it. That keeps indexes valid while
 * completion callbacks start or cancel tweens.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

namespace vz {

// Progress is clamped to 0..1, and the curves run from 0 to 1, though the Back ones leave that
// range on the way.
float applyEase(Ease e, float t) {
    constexpr float kPi = 3.14159265358979f;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet in the middle: at t = 0.5 both give 0.5.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        // Overshoots before settling: t = 0.5 already gives about 1.09.
        case Ease::OutBack: {
            const float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        // Pulls back first: t = 0.5 gives about -0.09.
        case Ease::InBack: {
            const float s = 1.70158f;
            return t * t * ((s + 1) * t - s);
        }
        // Four parabolas that meet at 1, each shifted to the middle of its own bounce. The second
        // dips to 0.75 at t = 1.5 / 2.75 and is back at 1 by t = 2 / 2.75.
        case Ease::OutBounce: {
            if (t < 1 / 2.75f) return 7.5625f * t * t;
            if (t < 2 / 2.75f) {
                t -= 1.5f / 2.75f;
                return 7.5625f * t * t + 0.75f;
            }
            if (t < 2.5f / 2.75f) {
                t -= 2.25f / 2.75f;
                return 7.5625f * t * t + 0.9375f;
            }
            t -= 2.625f / 2.75f;
            return 7.5625f * t * t + 0.984375f;
        }
        case Ease::InExpo:
            // The power alone gives about 0.001 at t = 0, which would make the start jump; OutExpo
            // has the same gap at its end.
            return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    }
    return t;
}

namespace {
// Fills just the fields the target has, which is what lets applyAt dereference the start values
// without checking them.
void readInto(TweenProps& start, const TweenProps& target, const Node& n) {
    if (target.x) start.x = n.x;
    if (target.y) start.y = n.y;
    if (target.xScale) start.xScale = n.xScale;
    if (target.yScale) start.yScale = n.yScale;
    if (target.rotation) start.rotation = n.rotation;
    if (target.alpha) start.alpha = n.alpha;
    if (target.width) start.width = n.width();
    if (target.height) start.height = n.height();
}
}  // namespace

// The start values aren't read here: a delayed tween sets off from wherever the node is when its
// delay ends.
TweenId Tweens::to(const NodePtr& node, TweenProps props, TweenParams params) {
    Tween t;
    t.id = next_++;
    t.node = node;
    t.target = props;
    t.params = std::move(params);
    if (std::isnan(t.params.time)) t.params.time = 0;  // a computed 0/0: done at once, not never
    t.begin = clock_.now() + std::max(0.0, t.params.delay);
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

TweenId Tweens::from(const NodePtr& node, TweenProps props, TweenParams params) {
    TweenProps back;
    // Must come before the writes below, which overwrite the values to return to. A node at x =
    // 100 with props.x = 0 jumps to 0 at once, even with a delay, and then moves to 100.
    readInto(back, props, *node);
    if (props.x) node->x = *props.x;
    if (props.y) node->y = *props.y;
    if (props.xScale) node->xScale = *props.xScale;
    if (props.yScale) node->yScale = *props.yScale;
    if (props.rotation) node->rotation = *props.rotation;
    if (props.alpha) node->alpha = *props.alpha;
    if (props.width) node->setWidth(*props.width);
    if (props.height) node->setHeight(*props.height);
    return to(node, back, std::move(params));
}

// Works from the stored start, not the node's current value, so of two tweens on one property the
// later in the list wins. k may pass 1: from 0 to 100, 1.09 gives 109.
void Tweens::applyAt(Tween& t, Node& n, float k) {
    auto lerp = [k](float a, float b) { return a + (b - a) * k; };
    const auto &s = t.start, &g = t.target;
    if (g.x) n.x = lerp(*s.x, *g.x);
    if (g.y) n.y = lerp(*s.y, *g.y);
    if (g.xScale) n.xScale = lerp(*s.xScale, *g.xScale);
    if (g.yScale) n.yScale = lerp(*s.yScale, *g.yScale);
    if (g.rotation) n.rotation = lerp(*s.rotation, *g.rotation);
    if (g.alpha) n.alpha = lerp(*s.alpha, *g.alpha);
    if (g.width) n.setWidth(lerp(*s.width, *g.width));
    if (g.height) n.setHeight(lerp(*s.height, *g.height));
}

// The op may only change the tween's own fields; adding or erasing tweens would break the loop
// over the vector.
template <class F>
void Tweens::forEach(F pred, std::function<void(Tween&)> op) {
    for (auto& t : tweens_)
        if (!t.dead && pred(t)) op(t);
}

// The node stays where it is and onComplete isn't called.
void Tweens::cancel(TweenId id) {
    forEach([id](const Tween& t) { return t.id == id; }, [](Tween& t) { t.dead = true; });
}
void Tweens::cancelTag(const std::string& tag) {
    // Untagged tweens carry an empty tag, so without the empty check an empty argument would match
    // all of them.
    forEach([&](const Tween& t) { return !tag.empty() && t.params.tag == tag; }, [](Tween& t) { t.dead = true; });
}
void Tweens::cancelNode(const Node* node) {
    forEach([node](const Tween& t) { return t.node.lock().get() == node; }, [](Tween& t) { t.dead = true; });
}
void Tweens::cancelAll() {
    for (auto& t : tweens_) t.dead = true;
}

void Tweens::pauseTag(const std::string& tag) {
    double now = clock_.now();
    // Skipping paused ones keeps the first pausedAt; a second pause would otherwise lose the time
    // already waited.
    forEach([&](const Tween& t) { return !tag.empty() && t.params.tag == tag && !t.paused; },
            [now](Tween& t) { t.paused = true, t.pausedAt = now; });
}
void Tweens::resumeTag(const std::string& tag) {
    double now = clock_.now();
    // Moves the beginning by the time spent paused. Begun at 1000, paused at 1200 and resumed at
    // 1700, it now begins at 1500 and is still 200 ms in. A pause during the delay keeps the rest
    // of the delay likewise.
    forEach([&](const Tween& t) { return !tag.empty() && t.params.tag == tag && t.paused; },
            [now](Tween& t) { t.paused = false, t.begin += now - t.pausedAt; });
}
void Tweens::pauseNode(const Node* node) {
    double now = clock_.now();
    forEach([node](const Tween& t) { return t.node.lock().get() == node && !t.paused; },
            [now](Tween& t) { t.paused = true, t.pausedAt = now; });
}
// Tag and node pauses share one flag, so this also wakes a tween that was paused by its tag.
void Tweens::resumeNode(const Node* node) {
    double now = clock_.now();
    forEach([node](const Tween& t) { return t.node.lock().get() == node && t.paused; },
            [now](Tween& t) { t.paused = false, t.begin += now - t.pausedAt; });
}

bool Tweens::active(TweenId id) const {
    for (const auto& t : tweens_)
        if (t.id == id && !t.dead) return true;
    return false;
}

void Tweens::update() {
    double now = clock_.now();
    // Callbacks may start new tweens: walk by index over the tweens that existed.
    size_t n = tweens_.size();
    // Tweens added by a callback wait for the next update. Elements are reached by index because
    // such an addition may reallocate the vector.
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        if (tweens_[i].dead) continue;
        // Paused or waiting ones too: a removed node's tweens never run again.
        NodePtr node = tweens_[i].node.lock();
        if (!node || node->removed()) {
            tweens_[i].dead = true;
            continue;
        }
        if (tweens_[i].paused || now < tweens_[i].begin) continue;
        if (!tweens_[i].started) {
            readInto(tweens_[i].start, tweens_[i].target, *node);
            tweens_[i].started = true;
        }
        double dur = tweens_[i].params.time;
        // Begun at 1000 with a time of 500, a clock of 1250 gives 0.5. At 1600 it gives 1.2, which
        // counts as done and is cut to 1 for the easing. No duration means done at the first step.
        float k = dur <= 0 ? 1.0f : static_cast<float>((now - tweens_[i].begin) / dur);
        bool done = k >= 1.0f;
        applyAt(tweens_[i], *node, applyEase(tweens_[i].params.ease, std::min(k, 1.0f)));
        if (done) {
            // Marked dead before the callback, so active() is already false inside it.
            tweens_[i].dead = true;
            // Moved out first: a tween started by the callback may reallocate the vector, and the
            // function must not be destroyed while it runs.
            auto cb = std::move(tweens_[i].params.onComplete);
            if (cb) cb();
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.dead; }), tweens_.end());
}

}  // namespace vz
