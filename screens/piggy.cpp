/*
 * Builds a popup that shows the piggy-bank total over the current screen and stays until it is
 * dismissed. Touches on the dark layer and key presses both lead to close(), which fades the whole
 * view and hides the overlay only when the fade has ended. Meanwhile two tweens keep the rays
 * moving by starting their successors from their own completion callbacks. The flags closing_ and
 * closed_ tie these together: the first blocks a second dismissal, the second ends the ray loops.
 */
#include "screens/piggy.h"

#include <string>

#include "kit/art.h"

namespace vz {

namespace {

constexpr double kFadeMs = 500;
constexpr Color kDarkBrown{0.36f, 0.20f, 0.07f, 1};

class PiggyOverlay : public Scene {
public:
    explicit PiggyOverlay(Game& game) : game_(game) {}
    ~PiggyOverlay() override { stopKeys(); }

    void create(const Params&) override {
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight(), cx = w / 2;

        auto dim = make<Rect>(w, h);
        dim->name = "piggyDim";
        dim->bleed = Bleed::Extend;
        dim->x = cx, dim->y = h / 2;
        dim->fill = {0, 0, 0, 1};
        dim->alpha = 0.75f;
        dim->addTouch([this](TouchEvent& e) {
            // Only a touch that began on the overlay closes it.
            if (e.phase == TouchPhase::Began) touchBegan_ = true;
            if (e.phase == TouchPhase::Ended && touchBegan_) close();
            return true;
        });
        view->insert(dim);

        auto popup = artImage(game_, "images/piggy/piggyBankPopUp.png", 220, 140);
        // The popup grows by 100 each way before its height is read for popTop, so the rays and
        // pig line up with the enlarged edge. At 240 high its top is at h / 2 - 70 and the rays
        // centre on h / 2 - 100.
        popup->setSize(popup->width() + 100, popup->height() + 100);
        popup->name = "piggyPopUp";
        popup->x = cx, popup->y = h / 2 + 50;
        // A press here arms the closing flag, but the popup keeps its own release to itself, so a
        // plain tap on it leaves the overlay open.
        popup->addTouch([this](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) touchBegan_ = true;
            return true;
        });
        const float popTop = popup->y - popup->height() / 2;

        rays_ = artImage(game_, "images/piggy/piggySunrays.png", 200, 200);
        rays_->name = "piggyRays";
        rays_->x = cx, rays_->y = popTop - 30;
        view->insert(rays_);
        // Sits behind the popup's rim, its feet out of sight.
        auto pig = artImage(game_, "images/piggy/piggy4.png", 120, 100);
        pig->name = "piggyBig";
        pig->x = cx, pig->y = rays_->y;
        view->insert(pig);
        view->insert(popup);

        auto heading = game_.eng.newText("Coins Earned:", "Rubik-Black.ttf", 20);
        heading->name = "piggyHeading";
        heading->color = kDarkBrown;
        heading->x = cx, heading->y = popup->y - 28;
        view->insert(heading);

        // Read once while building; a total that changes while the overlay is up is not redrawn.
        const int saved = game_.loadedSettings.whole(key::piggybank);
        auto amount = game_.eng.newText(std::to_string(saved), "Rubik-Black.ttf", 27, 0, TextAlign::Center);
        amount->name = "piggySaved";
        amount->color = kDarkBrown;
        auto coin = make<Image>("images/icons/icnLootCoin.png", 120, 120);
        coin->name = "piggySavedCoin";
        coin->xScale = coin->yScale = 0.3f;
        // The amount centred with its coin to the left.
        const float coinW = 120 * 0.3f, gap = 6, total = coinW + gap + amount->width();
        const float left = cx - total / 2, rowY = popup->y + 22;
        coin->x = left + coinW / 2, coin->y = rowY;
        amount->x = left + coinW + gap + amount->width() / 2, amount->y = rowY;
        view->insert(coin);
        view->insert(amount);

        // Both loops drive the same node but different properties: a turn takes 5 seconds, a full
        // swell and shrink 2.
        turn();
        pulse(true);
    }

    void show(ScenePhase phase, const Params&) override {
        if (phase != ScenePhase::Will) return;
        // Heard before the screen underneath while the overlay is up.
        keys_ = game_.eng.onKey([this](const std::string& key) {
            if (key == "Escape" || key == "Enter") close();
            // Reports every key as handled, so none reaches the screen underneath.
            return true;
        });
    }

    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will) stopKeys();
        // Needed here as well as in close(): closed_ is set only at the end of the fade, so an
        // overlay hidden any other way would keep its ray loops going.
        game_.eng.tweens.cancelNode(rays_.get());
    }

    void destroy() override { stopKeys(); }

private:
    // One turn at a time from 0, so the angle never grows.
    void turn() {
        if (closed_) return;
        rays_->rotation = 0;
        // The callback holds a bare this, so the tween must be cancelled before the scene is gone.
        game_.eng.tweens.to(rays_, {.rotation = 360.0f}, {.time = 5000, .onComplete = [this] { turn(); }});
    }

    void pulse(bool grow) {
        if (closed_) return;
        const float s = grow ? 2.0f : 1.0f;
        game_.eng.tweens.to(rays_, {.xScale = s, .yScale = s},
                            {.time = 1000, .onComplete = [this, grow] { pulse(!grow); }});
    }

    // Fades out over the screen while still catching every touch, then goes.
    void close() {
        if (closing_) return;
        closing_ = true;
        game_.eng.tweens.cancelNode(view.get());  // a fade-in still running
        game_.eng.tweens.to(view, {.alpha = 0.0f}, {.time = kFadeMs, .onComplete = [this] {
                                                        // Set before the cancel, so a turn() or pulse()
                                                        // called from here on returns without starting a new
                                                        // tween.
                                                        closed_ = true;
                                                        game_.eng.tweens.cancelNode(rays_.get());
                                                        game_.eng.scenes->hideOverlay();
                                                    }});
    }

    // May run several times, from hide(), destroy() and the destructor; an id of 0 means nothing
    // is registered.
    void stopKeys() {
        if (keys_) game_.eng.removeListener(keys_);
        keys_ = 0;
    }

    Game& game_;
    std::shared_ptr<Image> rays_;
    ListenerId keys_ = 0;
    bool touchBegan_ = false, closing_ = false, closed_ = false;
};

}  // namespace

std::unique_ptr<Scene> newPiggyOverlay(Game& game) { return std::make_unique<PiggyOverlay>(game); }

}  // namespace vz
