#pragma once
// The scene manager: named scenes built on demand, moves between them with a
// fade or cross-fade, one overlay at a time (modal or not), and the previous
// scene's name. Moves are requests, carried out at the start of the next step.
// From the request of an overlay until it has faded in, and while one fades
// out, the scene below takes no touches; a modal one keeps it so throughout.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/display.h"

namespace vz {

class Log;
class Tweens;
class Stage;
using Params = nlohmann::json;

enum class ScenePhase { Will, Did };
enum class Effect { None, Fade, CrossFade };

class SceneManager;

// A screen. create() builds its view once per construction; show and hide
// come in a will/did pair around every transition.
class Scene {
public:
    virtual ~Scene() = default;
    virtual void create(const Params& params) {}
    virtual void show(ScenePhase phase, const Params& params) {}
    virtual void hide(ScenePhase phase) {}
    virtual void destroy() {}

    std::shared_ptr<Group> view = std::make_shared<Group>();
    std::string name;
};

struct SceneOptions {
    Effect effect = Effect::None;
    double time = 500;
    Params params;
    bool isModal = false;
};

class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    SceneManager(Stage& stage, Tweens& tweens, Log& log);
    ~SceneManager();

    void registerScene(const std::string& name, Factory factory);
    bool isRegistered(const std::string& name) const;
    std::vector<std::string> registeredNames() const;

    // False (with a logged error) when no scene of that name is registered.
    bool gotoScene(const std::string& name, SceneOptions options = {});
    void removeScene(const std::string& name);
    // Destroys the overlay and every scene now, dropping the moves still
    // queued: for the owner of what the scenes are built on, before it goes.
    void destroyAll();
    bool showOverlay(const std::string& name, SceneOptions options = {});
    void hideOverlay(Effect effect = Effect::None, double time = 0);

    std::string currentName() const { return current_; }
    std::string previousName() const { return previous_; }
    std::string overlayName() const { return overlay_ ? overlay_->name : std::string(); }
    Scene* current() const;
    Scene* overlay() const { return overlay_.get(); }
    Scene* find(const std::string& name) const;
    bool transitioning() const { return transitioning_; }
    // Scenes and overlays destroyed so far: a change tells the renderer their
    // textures may go.
    uint64_t destroyedCount() const { return destroyed_; }

    // Whether the scene or overlay of that name can be built now; unset: all
    // can. A move to one that can't waits, with every move after it and
    // touches blocked, until it can (the browser holds the screens whose
    // files are still downloading).
    std::function<bool(const std::string&)> canBuild;
    // The scene or overlay a move waits for, "" when none does.
    const std::string& waitingFor() const { return waitingFor_; }

    // Applies queued moves; called by the engine at the start of each step.
    void update();

private:
    struct Request {
        enum Kind { Goto, Remove, ShowOverlay, HideOverlay } kind;
        std::string name;
        SceneOptions options;
    };
    void doGoto(const Request& r);
    void doRemove(const std::string& name);
    void doShowOverlay(const Request& r);
    void doHideOverlay(const Request& r);
    void destroyScene(std::unique_ptr<Scene>& s);
    // Puts up or takes down the touch guard under the overlays as they need it.
    void updateGuard();

    Stage& stage_;
    Tweens& tweens_;
    Log& log_;
    std::shared_ptr<Group> sceneLayer_, overlayLayer_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> overlay_;
    std::shared_ptr<Node> guard_;
    int pendingOverlays_ = 0;      // shows requested, not yet carried out
    int fadingOut_ = 0;            // overlays on their way out
    bool overlayGuarded_ = false;  // the overlay up is modal, or still fading in
    uint64_t generation_ = 0;      // destroyAll() orphans the fades still running
    std::vector<Request> queue_;
    std::string current_, previous_;
    bool transitioning_ = false;
    std::string waitingFor_;
    uint64_t destroyed_ = 0;
};

}  // namespace vz
