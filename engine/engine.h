#pragma once
// The engine: everything a scene leans on, stepped one frame at a time.
// step(dt) runs, in order: input, scene moves, due timers, tweens and the
// per-frame listeners. The app calls it at 60 Hz; tests call runFor().
#include <functional>
#include <memory>
#include <vector>

#include "engine/adverts.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/leaderboard.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "engine/storage.h"
#include "engine/timers.h"
#include "engine/tween.h"

namespace vz {

enum class SystemEvent { Suspend, Resume, Exit };

struct InputEvent {
    enum Type { Touch, System, Key } type = Touch;
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;
    int id = 0;
    SystemEvent system = SystemEvent::Suspend;
    // A pressed key: "a".."z", "0".."9", "Enter", "Backspace", "Escape", "Space",
    // "Up", "Down", "Left", "Right".
    std::string key;
};

using ListenerId = uint64_t;

class Engine {
public:
    static constexpr double kStepMs = 1000.0 / 60.0;
    // The touch a key's tap is made with, apart from any real finger or the mouse.
    static constexpr int kKeyTouchId = 1000;

    Engine(float contentWidth, float contentHeight);
    ~Engine();

    // First: everything below reports to it.
    const std::shared_ptr<Log> log = std::make_shared<Log>();
    // How this engine's texts are measured.
    const std::shared_ptr<TextMeasure> textMeasure = std::make_shared<TextMeasure>();
    Clock clock;
    Timers timers{clock};
    Tweens tweens{clock};
    std::shared_ptr<Stage> stage;
    std::unique_ptr<SceneManager> scenes;
    Resources resources{log};
    Storage storage{log};
    std::unique_ptr<Audio> audio = std::make_unique<RecordingAudio>();
    std::unique_ptr<Device> device = std::make_unique<Device>(log);
    std::unique_ptr<LinkOpener> links = std::make_unique<LinkOpener>(log);
    std::unique_ptr<Clipboard> clipboard = std::make_unique<RecordingClipboard>();
    std::unique_ptr<NetworkProbe> network;
    std::unique_ptr<Analytics> analytics = std::make_unique<Analytics>();
    std::unique_ptr<Adverts> adverts = std::make_unique<NoAdverts>();
    std::unique_ptr<Leaderboard> leaderboard = std::make_unique<NoLeaderboard>();

    // A text measured as this engine measures.
    std::shared_ptr<Text> newText(std::string text, std::string font, float size, float wrapWidth = 0,
                                  TextAlign align = TextAlign::Left) const {
        return make<Text>(textMeasure, std::move(text), std::move(font), size, wrapWidth, align);
    }

    double now() const { return clock.now(); }
    float contentWidth() const { return stage->contentWidth; }
    float contentHeight() const { return stage->contentHeight; }

    // Per-frame listeners get the frame time in ms.
    ListenerId onFrame(std::function<void(double)> fn);
    ListenerId onSystem(std::function<void(SystemEvent)> fn);
    // Key listeners are asked newest first (a dialog opened later hears first)
    // until one returns true.
    ListenerId onKey(std::function<bool(const std::string& key)> fn);
    void removeListener(ListenerId id);

    // Input is queued and delivered at the start of the next step, in order.
    void post(const InputEvent& e) {
        if (inputObserver) inputObserver(e);
        input_.push_back(e);
    }
    // Hears every input as it is posted (recording a session).
    std::function<void(const InputEvent&)> inputObserver;
    void postTouch(TouchPhase phase, float x, float y, int id = 0) { post({InputEvent::Touch, phase, x, y, id}); }
    void postSystem(SystemEvent s) { post({InputEvent::System, TouchPhase::Began, 0, 0, 0, s}); }
    void postKey(std::string key) {
        post({InputEvent::Key, TouchPhase::Began, 0, 0, 0, SystemEvent::Suspend, std::move(key)});
    }
    // A press and a release at the middle of `node`, next step: what a key
    // that stands for a tap does, so it meets every rule the tap meets.
    void postTap(const Node& node);

    void step(double dtMs);
    // Steps at 60 Hz for `ms` of game time.
    void runFor(double ms);

private:
    template <class F>
    struct Listener {
        ListenerId id;
        F fn;
    };
    std::vector<InputEvent> input_;
    std::vector<Listener<std::function<void(double)>>> frame_;
    std::vector<Listener<std::function<void(SystemEvent)>>> system_;
    std::vector<Listener<std::function<bool(const std::string&)>>> key_;
    ListenerId nextListener_ = 1;
};

}  // namespace vz
