#include "screens/game_over.h"

#include <optional>

#include "kit/image_button.h"

namespace vz {

namespace {

class GameOverOverlay : public Scene {
public:
    explicit GameOverOverlay(Game& game) : game_(game) {}
    ~GameOverOverlay() override { stopKeys(); }

    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will) stopKeys();
    }

    void create(const Params&) override {
        // The next run's first coin revive costs the base price again.
        game_.g.multipValueForCoinsRevive = 1;

        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight(), cx = w / 2, cy = h / 2;
        auto dim = make<Rect>(w, h);
        dim->name = "gameOverDim";
        dim->bleed = Bleed::Extend;
        dim->x = cx, dim->y = cy;
        dim->fill = {0, 0, 0, 1};
        dim->alpha = 0.5f;
        dim->addTouch([](TouchEvent&) { return true; });
        view->insert(dim);

        auto box = make<Image>("images/thanksForPlayingBox.png", 284, 326);
        box->name = "thanksForPlayingBox";
        box->x = cx, box->y = cy;
        view->insert(box);

        ImageButtonOptions b;
        b.id = "gameOverBack";
        b.defaultFile = "images/btnShopBackUp.png";
        b.overFile = "images/btnShopBackDown.png";
        b.width = 92, b.height = 42;
        b.onPress = [this] { game_.playSound("buttonTap"); };
        b.onRelease = [this] {
            if (game_.goToMenu)
                game_.goToMenu();
            else
                backToFreshMenu();
        };
        auto back = newImageButton(game_, std::move(b));
        back->x = cx, back->y = cy + 100;
        view->insert(back);

        // Its one button is both the main action and the way out.
        Node* backNode = back.get();
        keys_ = game_.eng.onKey([this, backNode](const std::string& k) {
            if (k == "Enter" || k == "Escape") game_.eng.postTap(*backNode);
            return true;
        });
    }

private:
    void stopKeys() {
        if (keys_) game_.eng.removeListener(*keys_);
        keys_.reset();
    }

    // The battle's way back, for when no screen has installed goToMenu: the
    // title menu is discarded so that the next run starts from a fresh one.
    void backToFreshMenu() {
        game_.eng.scenes->removeScene("menu");
        game_.eng.scenes->gotoScene("menu", {.effect = Effect::CrossFade, .time = 800});
    }

    Game& game_;
    std::optional<ListenerId> keys_;
};

}  // namespace

std::unique_ptr<Scene> newGameOverOverlay(Game& game) { return std::make_unique<GameOverOverlay>(game); }

}  // namespace vz
