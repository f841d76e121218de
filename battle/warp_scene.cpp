/*
 * Plays the passage between a revive and the resumed battle, driven by timers and tweens. Building
 * the scene lays out the layers and writes the revived health to the save; once it is on screen,
 * streaks and rings start looping and a hold timer leads to clear(), then tick(), which replaces
 * the old battle scene. These callbacks use the scene object, so stop() has to end them before it
 * goes, both on hiding and on destruction.
 */
#include "battle/warp_scene.h"

#include <optional>
#include <vector>

#include "shell/save_keys.h"

namespace vz {

namespace {

constexpr int kStreaks = 50;
constexpr float kStreakW = 3, kStreakH = 20;
constexpr float kStreakStart = -100;  // above the top edge
constexpr int kFallFastMs = 500, kFallSlowMs = 1000;
constexpr float kSquareSize = 75, kSquareRise = 28;
constexpr double kFlashHoldMs = 1000, kFlashFadeMs = 1000, kSquareFadeMs = 500;
constexpr double kTickMs = 500;
constexpr int kTicks = 3;
constexpr double kBackMs = 800;
constexpr const char* kTag = "zoomEff";
// Rings of light grow out of the portal, one after another, while it shows.
constexpr int kRings = 3;
constexpr double kRingMs = 1200;
constexpr float kRingFrom = 0.3f, kRingTo = 2.6f;
constexpr Color kStreakColor{0.75f, 0.96f, 1, 1};

// Node pointers are kept for what later steps move or fade; the black backing and the tunnel
// belong to the view alone.
class WarpScene : public Scene {
public:
    explicit WarpScene(Game& game) : game_(game) {}
    ~WarpScene() override { stop(); }

    void create(const Params&) override {
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight();
        auto rect = [&](const char* name, float rw, float rh, Color fill, float x, float y) {
            auto r = make<Rect>(rw, rh);
            r->name = name;
            r->fill = fill;
            r->x = x, r->y = y;
            return r;
        };
        // Black first, in case the art is missing; the tunnel of light over it.
        auto black = rect("warpBlack", w, h, {0, 0, 0, 1}, w / 2, h / 2);
        black->bleed = Bleed::Extend;
        view->insert(black);
        auto tunnel = make<Image>("images/warp/bgWarp.png", w, h);
        tunnel->name = "warpBackground";
        tunnel->bleed = Bleed::Extend;
        tunnel->x = w / 2, tunnel->y = h / 2;
        view->insert(tunnel);
        // Rings and streaks get a group each, inserted before the square and the flash, so pieces
        // added later still draw beneath both.
        rings_ = make<Group>();
        rings_->name = "warpRings";
        view->insert(rings_);
        streaks_ = make<Group>();
        streaks_->name = "warpStreaks";
        view->insert(streaks_);
        // In front of the streaks: the window the hero stands in until it fades.
        square_ = make<Image>("images/warp/warpPortal.png", kSquareSize, kSquareSize);
        square_->name = "warpSquare";
        square_->x = w / 2, square_->y = h / 2 - kSquareRise;
        view->insert(square_);
        flash_ = make<Image>("images/warp/warpFlash.png", w, h);
        flash_->name = "warpFlash";
        flash_->bleed = Bleed::Extend;
        flash_->x = w / 2, flash_->y = h / 2;
        view->insert(flash_);

        // The revive's health, in the save at once: an app closed during the
        // warp resumes the fight it paid for.
        game_.g.curPlayerHealth = kRevivedHealth;
        game_.loadedSettings.set(key::curPlayerHealth, kRevivedHealth);
        // The currency goes out in the same write as the health, so the file does not hold the
        // revive without its price.
        game_.loadedSettings.set(key::currency, game_.g.currency);
        game_.writeSettings();
    }

    void show(ScenePhase phase, const Params&) override {
        // The animation waits until the scene is fully shown, so the time spent on the transition
        // is not taken from the flash's hold.
        if (phase != ScenePhase::Did) return;
        for (int i = 0; i < kStreaks; ++i) {
            auto s = make<Rect>(kStreakW, kStreakH);
            s->name = "zoomEff";
            // Brighter streaks nearer, dimmer farther: a little depth.
            s->fill = kStreakColor;
            s->alpha = 0.4f + 0.6f * static_cast<float>(game_.rng.unit());
            s->anchorY = 1;  // y is its foot: it ends wholly on screen
            streaks_->insert(s);
            fall(s);
        }
        for (int i = 0; i < kRings; ++i) {
            auto r = make<Image>("images/warp/warpRing.png", 120, 120);
            r->name = "warpRing";
            r->x = square_->x, r->y = square_->y;
            // Invisible until its own first pulse() sets the alpha.
            r->alpha = 0;
            rings_->insert(r);
            // Starts are a third of a pulse apart, at 0, 400 and 800 ms. As each pulse lasts 1200
            // ms and then repeats, the rings stay evenly spaced.
            timers_.push_back(game_.eng.timers.after(kRingMs * i / kRings, [this, r] { pulse(r); }));
        }
        // Nothing is drawn while still above the top edge.
        frame_ = game_.eng.onFrame([this](double) {
            // A streak's y is its foot, so it appears as the foot crosses the top edge; fall()
            // hides it again for the next round.
            for (const NodePtr& s : streaks_->children()) s->visible = s->y > 0;
        });
        timers_.push_back(game_.eng.timers.after(kFlashHoldMs, [this] { clear(); }));
    }

    void hide(ScenePhase phase) override {
        if (phase != ScenePhase::Did) return;
        // Callbacks are ended first, since removing the scene may destroy what they use.
        stop();
        game_.eng.scenes->removeScene(name);
    }

private:
    // Runs one fall and starts the next when it ends, with a new column and a new duration each
    // time. Half a streak's width is kept free at both sides: with a width of 320 the centre lies
    // between 1.5 and 318.5.
    void fall(const std::shared_ptr<Rect>& s) {
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight();
        s->x = kStreakW / 2 + static_cast<float>(game_.rng.unit()) * (w - kStreakW);
        s->y = kStreakStart;
        s->visible = false;
        std::weak_ptr<Rect> weak = s;
        game_.eng.tweens.to(s, {.y = h},
                            {.time = static_cast<double>(game_.rng.range(kFallFastMs, kFallSlowMs)),
                             .onComplete =
                                 [this, weak] {
                                     // The callback does not own the streak; one that is gone or
                                     // removed ends its loop here.
                                     if (auto again = weak.lock(); again && !again->removed()) fall(again);
                                 },
                             .tag = kTag});
    }

    // One ring's loop: back to 0.3 of its size, then out to 2.6 while fading from 0.9 to nothing.
    // At 120 across, that is from 36 to 312.
    void pulse(const std::shared_ptr<Image>& r) {
        r->xScale = r->yScale = kRingFrom;
        r->alpha = 0.9f;
        std::weak_ptr<Image> weak = r;
        game_.eng.tweens.to(r, {.xScale = kRingTo, .yScale = kRingTo, .alpha = 0.0f},
                            {.time = kRingMs,
                             .ease = Ease::OutQuad,
                             .onComplete =
                                 [this, weak] {
                                     if (auto again = weak.lock(); again && !again->removed()) pulse(again);
                                 },
                             .tag = kTag});
    }

    // The flash clears and the square goes with it, then three beats and back to the fight.
    void clear() {
        Tweens& tw = game_.eng.tweens;
        std::weak_ptr<Image> flash = flash_;
        tw.to(flash_, {.alpha = 0.0f}, {.time = kFlashFadeMs, .onComplete = [flash] {
                                            if (auto f = flash.lock()) f->removeSelf();
                                        }});
        // The beats start when the square has faded, while the flash is still clearing. Counted
        // from the full showing, the square is gone at 1500 ms and the beats fall at 2000, 2500
        // and 3000 ms.
        tw.to(square_, {.alpha = 0.0f},
              {.time = kSquareFadeMs, .onComplete = [this] {
                   ticks_ = 0;
                   timers_.push_back(game_.eng.timers.every(kTickMs, kTicks, [this] { tick(); }));
               }});
    }

    void tick() {
        // The first two beats only count; the third changes the scene.
        if (++ticks_ < kTicks) return;
        SceneManager& scenes = *game_.eng.scenes;
        // The old battle scene is removed first, so that going to "game" builds a new one from the
        // save rather than showing the one left behind.
        scenes.removeScene("game");
        scenes.gotoScene("game", {.effect = Effect::CrossFade, .time = kBackMs});
    }

    // Can be called repeatedly, and before the scene is built: the pointers are checked and the
    // lists emptied. Streaks and rings are cancelled by their tag; the fades of flash and square
    // carry none and are cancelled by node.
    void stop() {
        Tweens& tw = game_.eng.tweens;
        tw.cancelTag(kTag);
        if (flash_) tw.cancelNode(flash_.get());
        if (square_) tw.cancelNode(square_.get());
        for (TimerId t : timers_) game_.eng.timers.cancel(t);
        timers_.clear();
        if (frame_) game_.eng.removeListener(*frame_);
        frame_.reset();
    }

    Game& game_;
    std::shared_ptr<Group> rings_, streaks_;
    std::shared_ptr<Image> square_, flash_;
    std::vector<TimerId> timers_;
    std::optional<ListenerId> frame_;
    int ticks_ = 0;
};

}  // namespace

std::unique_ptr<Scene> newWarpScene(Game& game) { return std::make_unique<WarpScene>(game); }

}  // namespace vz
