#include "engine/engine.h"

#include <algorithm>

namespace vz {

Engine::Engine(float contentWidth, float contentHeight) : stage(std::make_shared<Stage>(contentWidth, contentHeight)) {
    stage->name = "stage";
    stage->anchorX = stage->anchorY = 0;
    scenes = std::make_unique<SceneManager>(*stage, tweens, *log);
}

Engine::~Engine() {
    // Scenes go first: their destroy steps may still touch timers and tweens.
    scenes.reset();
}

ListenerId Engine::onFrame(std::function<void(double)> fn) {
    frame_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId Engine::onSystem(std::function<void(SystemEvent)> fn) {
    system_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

ListenerId Engine::onKey(std::function<bool(const std::string& key)> fn) {
    key_.push_back({nextListener_, std::move(fn)});
    return nextListener_++;
}

void Engine::postTap(const Node& node) {
    Bounds b = node.contentBounds();
    float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    postTouch(TouchPhase::Began, x, y, kKeyTouchId);
    postTouch(TouchPhase::Ended, x, y, kKeyTouchId);
}

void Engine::removeListener(ListenerId id) {
    // Blank rather than erase: this may be called from inside a listener.
    for (auto& l : frame_)
        if (l.id == id) l.fn = nullptr;
    for (auto& l : system_)
        if (l.id == id) l.fn = nullptr;
    for (auto& l : key_)
        if (l.id == id) l.fn = nullptr;
}

void Engine::step(double dtMs) {
    std::vector<InputEvent> input;
    input.swap(input_);
    for (const auto& e : input) {
        if (e.type == InputEvent::Touch) {
            stage->touch(e.phase, e.x, e.y, e.id);
        } else if (e.type == InputEvent::Key) {
            // Newest first; one added meanwhile is not asked for this key.
            for (size_t i = key_.size(); i-- > 0;) {
                auto fn = key_[i].fn;
                if (fn && fn(e.key)) break;
            }
        } else {
            // By index, reading each slot afresh: a listener may remove a later one
            // (blanked, so it is skipped) or add one (not called for this event).
            size_t n = system_.size();
            for (size_t i = 0; i < n && i < system_.size(); ++i)
                if (auto fn = system_[i].fn) fn(e.system);
        }
    }
    scenes->update();
    timers.advanceTo(clock.now() + std::max(0.0, dtMs));
    tweens.update();
    size_t n = frame_.size();
    for (size_t i = 0; i < n && i < frame_.size(); ++i) {
        auto fn = frame_[i].fn;
        if (fn) fn(dtMs);
    }
    frame_.erase(std::remove_if(frame_.begin(), frame_.end(), [](const auto& l) { return !l.fn; }), frame_.end());
    system_.erase(std::remove_if(system_.begin(), system_.end(), [](const auto& l) { return !l.fn; }), system_.end());
    key_.erase(std::remove_if(key_.begin(), key_.end(), [](const auto& l) { return !l.fn; }), key_.end());
    scenes->update();
}

void Engine::runFor(double ms) {
    double end = clock.now() + ms;
    while (clock.now() + 1e-9 < end) step(std::min(kStepMs, end - clock.now()));
}

}  // namespace vz
