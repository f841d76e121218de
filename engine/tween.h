#pragma once
// Tweens of display properties on game time, with easing, delay, completion
// callbacks and tags. A tween on a removed node stops without completing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/display.h"

namespace vz {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    OutBack,
    InBack,
    OutBounce,
    InExpo,
    OutExpo
};
float applyEase(Ease e, float t);

struct TweenProps {
    std::optional<float> x, y, xScale, yScale, rotation, alpha, width, height;
};

struct TweenParams {
    double time = 500;
    double delay = 0;
    Ease ease = Ease::Linear;
    std::function<void()> onComplete;
    std::string tag;
};

using TweenId = uint64_t;

class Tweens {
public:
    explicit Tweens(Clock& clock) : clock_(clock) {}

    TweenId to(const NodePtr& node, TweenProps props, TweenParams params = {});
    // Sets the properties now and tweens back to the values the node had.
    TweenId from(const NodePtr& node, TweenProps props, TweenParams params = {});

    void cancel(TweenId id);
    void cancelTag(const std::string& tag);
    void pauseTag(const std::string& tag);
    void resumeTag(const std::string& tag);
    void cancelNode(const Node* node);
    void pauseNode(const Node* node);
    void resumeNode(const Node* node);
    void cancelAll();
    bool active(TweenId id) const;
    size_t size() const { return tweens_.size(); }

    void update();

private:
    struct Tween {
        TweenId id;
        std::weak_ptr<Node> node;
        TweenProps target, start;
        TweenParams params;
        double begin;  // time the movement starts (after the delay)
        bool started = false;
        bool paused = false;
        double pausedAt = 0;
        bool dead = false;
    };
    void applyAt(Tween& t, Node& n, float k);
    template <class F>
    void forEach(F pred, std::function<void(Tween&)> op);
    Clock& clock_;
    std::vector<Tween> tweens_;
    TweenId next_ = 1;
};

}  // namespace vz
