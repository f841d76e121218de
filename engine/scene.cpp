/*
 * Runs the game's scenes and the single overlay above them from a queue of requests. The public
 * calls mostly just append to it; update() carries the requests out in order and pauses while a
 * scene transition runs or the next scene cannot be built yet. Scenes stay in a map after they are
 * left and are reused on the next visit, while an overlay is built anew each time. A touch guard
 * under the overlays follows from three pieces of state: overlays pending, overlays fading out and
 * the current overlay's own need.
 */
#include "engine/scene.h"

#include "engine/log.h"
#include "engine/stage.h"
#include "engine/tween.h"

namespace vz {

SceneManager::SceneManager(Stage& stage, Tweens& tweens, Log& log)
    : stage_(stage), tweens_(tweens), log_(log), sceneLayer_(make<Group>()), overlayLayer_(make<Group>()) {
    sceneLayer_->name = "scenes";
    overlayLayer_->name = "overlays";
    stage_.insert(sceneLayer_);
    // Inserted after the scene layer, so overlays lie above every scene.
    stage_.insert(overlayLayer_);
}

SceneManager::~SceneManager() {
    if (overlay_) destroyScene(overlay_);
    for (auto& [n, s] : scenes_) destroyScene(s);
}

// Registering a name again replaces its factory, but a scene already built from the old one stays.
void SceneManager::registerScene(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

bool SceneManager::isRegistered(const std::string& name) const { return factories_.count(name) > 0; }

std::vector<std::string> SceneManager::registeredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

// True means queued, not arrived. The name is checked here because doGoto() calls the factory
// without looking.
bool SceneManager::gotoScene(const std::string& name, SceneOptions options) {
    if (!isRegistered(name)) {
        log_.error("cannot go to scene \"" + name + "\": no such scene is registered");
        return false;
    }
    queue_.push_back({Request::Goto, name, std::move(options)});
    return true;
}

void SceneManager::removeScene(const std::string& name) { queue_.push_back({Request::Remove, name, {}}); }

void SceneManager::destroyAll() {
    queue_.clear();
    if (overlay_) destroyScene(overlay_);
    // Overlays still fading out finish later. The new generation tells them that their count was
    // already reset, so they do not push it below zero.
    ++generation_;
    pendingOverlays_ = fadingOut_ = 0;
    overlayGuarded_ = false;
    updateGuard();
    for (auto& [n, s] : scenes_) destroyScene(s);
    scenes_.clear();
    current_.clear();
    transitioning_ = false;
    stage_.blocked = false;
}

bool SceneManager::showOverlay(const std::string& name, SceneOptions options) {
    if (!isRegistered(name)) {
        log_.error("cannot show overlay \"" + name + "\": no such scene is registered");
        return false;
    }
    queue_.push_back({Request::ShowOverlay, name, std::move(options)});
    // A touch that follows the request in the same frame is meant for the overlay.
    ++pendingOverlays_;
    updateGuard();
    return true;
}

void SceneManager::hideOverlay(Effect effect, double time) {
    SceneOptions o;
    o.effect = effect;
    o.time = time;
    queue_.push_back({Request::HideOverlay, "", o});
}

Scene* SceneManager::current() const { return find(current_); }

// The manager keeps ownership: the pointer is good only until the scene is removed.
Scene* SceneManager::find(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

void SceneManager::update() {
    // A move waits for the running transition; requests made while carrying
    // one out run in the same pass, in order.
    while (!queue_.empty() && !transitioning_) {
        const Request& next = queue_.front();
        bool builds = next.kind == Request::Goto || next.kind == Request::ShowOverlay;
        // The request stays at the head of the queue and is tried again on the next update(), so
        // later requests cannot overtake it. Touches are blocked meanwhile.
        if (builds && canBuild && !canBuild(next.name)) {
            waitingFor_ = next.name;
            stage_.blocked = true;
            return;
        }
        if (!waitingFor_.empty()) {
            waitingFor_.clear();
            stage_.blocked = false;
        }
        // Taken out of the queue before it is carried out, because the scene code it runs may
        // queue further requests.
        Request r = std::move(queue_.front());
        queue_.erase(queue_.begin());
        switch (r.kind) {
            case Request::Goto:
                doGoto(r);
                break;
            case Request::Remove:
                doRemove(r.name);
                break;
            case Request::ShowOverlay:
                doShowOverlay(r);
                break;
            case Request::HideOverlay:
                doHideOverlay(r);
                break;
        }
    }
}

// Call this after any change to the three values below; it adds or removes the guard only when the
// answer changes.
void SceneManager::updateGuard() {
    const bool needed = pendingOverlays_ > 0 || fadingOut_ > 0 || (overlay_ && overlayGuarded_);
    if (needed && !guard_) {
        auto guard = make<Rect>(stage_.contentWidth * 2, stage_.contentHeight * 2);
        guard->name = "modalBlocker";
        guard->x = stage_.contentWidth / 2, guard->y = stage_.contentHeight / 2;
        guard->alpha = 0.01f;
        guard->fill = {0, 0, 0, 1};
        // A plain pointer, because a shared one held by the guard's own listener would form a
        // cycle and never be freed.
        Rect* self = guard.get();
        Stage* stage = &stage_;
        guard->addTouch([self, stage](TouchEvent& e) {
            // The rest of this touch stays here, even once the guard has gone.
            if (e.phase == TouchPhase::Began) stage->setFocus(self, e.id);
            return true;
        });
        // Under every overlay: one fading in still takes its own touches.
        overlayLayer_->insertAt(0, guard);
        guard_ = guard;
    } else if (!needed && guard_) {
        guard_->removeSelf();
        guard_.reset();
    }
}

// The view is reached through the scene, so the pointer is reset last. s is the caller's own slot
// and is left null.
void SceneManager::destroyScene(std::unique_ptr<Scene>& s) {
    if (!s) return;
    s->destroy();
    s->view->removeSelf();
    s.reset();
    ++destroyed_;
}

void SceneManager::doRemove(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    destroyScene(it->second);
    scenes_.erase(it);
    // Otherwise current_ would go on naming a scene that no longer exists.
    if (current_ == name) current_.clear();
}

void SceneManager::doGoto(const Request& r) {
    // Done before the test below, so going to the scene already showing still closes an overlay.
    if (overlay_) doHideOverlay({Request::HideOverlay, "", {}});
    if (r.name == current_ && find(r.name)) return;
    auto& slot = scenes_[r.name];
    bool fresh = !slot;
    if (fresh) {
        slot = factories_[r.name]();
        slot->name = r.name;
    }
    Scene* next = slot.get();
    sceneLayer_->insert(next->view);  // on top of the scene being left
    next->view->visible = true;
    // create() runs once per built scene, with its view already in the layer; show() runs on each
    // later visit too.
    if (fresh) next->create(r.options.params);

    std::string leaving = current_;
    previous_ = current_;
    current_ = r.name;
    Scene* old = find(leaving);
    if (old) old->hide(ScenePhase::Will);
    next->show(ScenePhase::Will, r.options.params);

    Params params = r.options.params;
    // Captures names instead of pointers and looks them up again, because either scene may be gone
    // by the time a fade ends.
    auto finish = [this, leaving, name = r.name, params] {
        if (Scene* o = find(leaving); o && leaving != name) {
            o->view->visible = false;
            // Restored once hidden, so a faded-out scene is opaque when it is next shown.
            o->view->alpha = 1;
            o->hide(ScenePhase::Did);
        }
        transitioning_ = false;
        stage_.blocked = false;
        if (Scene* n = find(name)) {
            n->view->alpha = 1;
            n->show(ScenePhase::Did, params);
        }
    };
    double t = r.options.time;
    if (r.options.effect == Effect::None || t <= 0) {
        finish();
        return;
    }
    // Holds back the queue in update() until finish() clears it.
    transitioning_ = true;
    stage_.blocked = true;
    next->view->alpha = 0;
    if (r.options.effect == Effect::CrossFade) {
        if (old) tweens_.to(old->view, {.alpha = 0.0f}, {.time = t});
        tweens_.to(next->view, {.alpha = 1.0f}, {.time = t, .onComplete = finish});
    } else {
        // Fade: the old scene fades out, then the new one fades in.
        auto fadeIn = [this, leaving, name = r.name, t, finish] {
            if (Scene* o = find(leaving); o && leaving != name) o->view->visible = false;
            if (Scene* n = find(name))
                tweens_.to(n->view, {.alpha = 1.0f}, {.time = t / 2, .onComplete = finish});
            else
                finish();
        };
        if (old)
            tweens_.to(old->view, {.alpha = 0.0f}, {.time = t / 2, .onComplete = fadeIn});
        else
            fadeIn();
    }
}

void SceneManager::doShowOverlay(const Request& r) {
    // The old overlay goes while the new one still counts as pending, so the guard stays up in
    // between. For the same reason overlayGuarded_ is set before updateGuard() is called again.
    if (overlay_) doHideOverlay({Request::HideOverlay, "", {}});
    if (pendingOverlays_ > 0) --pendingOverlays_;
    overlay_ = factories_[r.name]();
    overlay_->name = r.name;
    const bool modal = r.options.isModal;
    const bool fades = r.options.effect != Effect::None && r.options.time > 0;
    overlayGuarded_ = modal || fades;
    updateGuard();
    overlayLayer_->insert(overlay_->view);
    overlay_->create(r.options.params);
    overlay_->show(ScenePhase::Will, r.options.params);
    Scene* ov = overlay_.get();
    Params params = r.options.params;
    auto finish = [this, ov, params, modal] {
        // The overlay may have been hidden or replaced during the fade. ov is only compared here,
        // and used only if it is still the current one.
        if (overlay_.get() != ov) return;
        // Faded in: a non-modal overlay lets touches off its own objects through.
        overlayGuarded_ = modal;
        updateGuard();
        ov->show(ScenePhase::Did, params);
    };
    if (fades) {
        ov->view->alpha = 0;
        tweens_.to(ov->view, {.alpha = 1.0f}, {.time = r.options.time, .onComplete = finish});
    } else {
        finish();
    }
}

void SceneManager::doHideOverlay(const Request& r) {
    if (!overlay_) return;
    overlay_->hide(ScenePhase::Will);
    // Shared ownership lets the copyable finish callback keep the scene alive through the fade.
    // overlay_ is empty from here on, so a new overlay can open while this one fades.
    std::shared_ptr<Scene> leaving(overlay_.release());
    overlayGuarded_ = false;
    const bool fades = r.options.effect != Effect::None && r.options.time > 0;
    // While it fades out it is still on screen: the guard holds until it has gone.
    if (fades) ++fadingOut_;
    updateGuard();
    auto finish = [this, leaving, fades, generation = generation_] {
        leaving->hide(ScenePhase::Did);
        leaving->destroy();
        leaving->view->removeSelf();
        ++destroyed_;
        // Only a fade raised the count, so only a fade of the same generation lowers it.
        if (fades && generation == generation_) {
            --fadingOut_;
            updateGuard();
        }
    };
    if (fades) {
        // Its own controls take no more touches; the guard under it takes them all.
        leaving->view->touchEnabled = false;
        tweens_.to(leaving->view, {.alpha = 0.0f}, {.time = r.options.time, .onComplete = finish});
    } else {
        finish();
    }
}

}  // namespace vz
