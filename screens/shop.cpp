/*
 * Sells power-ups for coins from a scrolling list. Finger and keyboard share one path: onKey posts
 * taps, touchRow decides whether a touch is a purchase or a scroll, and buy changes the count and
 * the currency and saves the stock. A frame listener keeps the coin counter and the focus ring up
 * to date, while the slot bar is drawn once and only shows what the equip screen assigned. Leaving
 * by Back drops the old equip screen and opens a fresh one for the same level.
 */
#include "screens/shop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scroll_view.h"
#include "engine/stage.h"
#include "screens/power_ups.h"
#include "shell/analytics_events.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr const char* kAlertTitle = "Vorrik Zenno Mekko";
constexpr const char* kFullText = "Power up is already at max capacity.";
constexpr int kLastLevel = 20;

class ShopScene : public Scene {
public:
    explicit ShopScene(Game& game) : game_(game) {}

    ~ShopScene() override {
        // An id of 0 means that create never registered the listener. Both callbacks hold this
        // scene, so they have to go with it.
        for (ListenerId id : {frameListener_, keyListener_})
            if (id) game_.eng.removeListener(id);
    }

    void create(const Params& params) override {
        level_ = game_.g.level;
        if (params.is_object() && params.contains("level") && params["level"].is_number_integer()) {
            int n = params["level"].get<int>();
            // A level outside 1 to 20 is ignored and the current one stays; 21, for example, falls
            // back to g.level.
            if (n >= 1 && n <= kLastLevel) level_ = n;
        }
        layOut();
        keyListener_ = game_.eng.onKey([this](const std::string& k) { return onKey(k); });
        // Always the coins as they are: after a purchase, and after the coin shop closes over us.
        frameListener_ = game_.eng.onFrame([this](double) {
            refreshCoinCounter(game_, counter_);
            // The row moves when the list scrolls, so the ring is placed again every frame.
            if (ring_->visible) placeFocusRing(*ring_, rows_[static_cast<size_t>(focus_)]->group.get());
        });
    }

private:
    void layOut() {
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight(), cx = w / 2;
        auto bg = make<Image>("images/equipMenuBG.png", w, h);
        bg->name = "shopBG";
        bg->bleed = Bleed::Extend;
        bg->x = cx, bg->y = h / 2;
        bg->addTouch([](TouchEvent&) { return true; });
        view->insert(bg);

        const float titleY = 92, edge = 30;
        // On a screen 568 high the frame ends at 485 and the list runs from 112 to 455, a view of
        // 343. The list is the part that gives way on shorter screens.
        const float frameBottom = h - kSlotBarHeight - 4;
        const float middleTop = titleY + 20, middleBottom = frameBottom - edge;
        auto middle = make<Image>("images/power up/equipMenuMiddle.png", 320, middleBottom - middleTop + 10);
        middle->name = "listFrame";
        middle->x = cx, middle->y = (middleTop + middleBottom) / 2 - 5;
        view->insert(middle);
        auto bottom = make<Image>("images/power up/equipMenuBoxBottom.png", 320, edge);
        bottom->name = "listFrameBottom";
        bottom->x = cx, bottom->y = frameBottom - edge / 2;
        view->insert(bottom);

        list_ = make<ScrollView>(w, middleBottom - middleTop, true);
        list_->name = "shopList";
        list_->y = middleTop;
        list_->moveThreshold = 10;
        view->insert(list_);
        float y = 8 + 57.0f / 2;
        for (const auto& kind : powerUpKinds()) {
            auto row = std::make_shared<PowerUpRow>(makePowerUpRow(game_, kind, RowStyle::Shop));
            row->group->x = cx, row->group->y = y;
            // The touch handler keeps this pointer, so the table behind powerUpKinds() must
            // outlive the scene.
            const PowerUpKind* k = &kind;
            row->group->addTouch([this, row, k](TouchEvent& e) { return touchRow(*row, *k, e); });
            list_->content().insert(row->group);
            rows_.push_back(row);
            y += kRowPitch;
        }
        // A little room under the last row, so it scrolls clear of the frame's edge.
        auto pad = make<Rect>(10, 8);
        pad->fill = {0, 0, 0, 0};
        pad->touchEnabled = false;
        // y is already one pitch past the last row, so the pad begins 16 below that row's lower
        // edge and ends 24 below it.
        pad->x = cx, pad->y = y - 57.0f / 2 + 4;
        list_->content().insert(pad);

        // Over the list's top, which slides under it.
        auto title = make<Image>("images/power up/uiPowerUpTitle.png", 320, 40);
        title->name = "shopTitle";
        title->x = cx, title->y = titleY;
        view->insert(title);

        counter_ = makeCoinCounter(game_, cx);
        view->insert(counter_.group);
        back_ = makeBackButton(game_, "shopBack", [this] { goBack(); });
        view->insert(back_);

        // Drawn once, as the equip screen last wrote it, and not touchable.
        SlotBar bar = makeSlotBar(game_, w, h);
        auto codes = slotCodes(game_.loadedSettings, game_.g.lockedInventory);
        for (int i = 0; i < kInventorySlots; ++i)
            drawSlot(game_, *bar.slots[static_cast<size_t>(i)], codes[static_cast<size_t>(i)], true);
        view->insert(bar.group);

        // Inserted last, so that it is drawn over the rows and the frame.
        ring_ = makeFocusRing();
        view->insert(ring_);
    }

    bool touchRow(PowerUpRow& row, const PowerUpKind& kind, TouchEvent& e) {
        Node* g = row.group.get();
        Tweens& tw = game_.eng.tweens;
        switch (e.phase) {
            case TouchPhase::Began:
                // Remembers which row the press began on; 0 stands for none, so a kind's code must
                // not be 0.
                pressed_ = kind.code;
                game_.playSound("buttonTap");
                game_.eng.stage->setFocus(g, e.id);
                row.pressed(true);
                tw.cancelNode(g);
                tw.to(row.group, {.xScale = 0.95f, .yScale = 0.95f}, {.time = 100});
                break;
            case TouchPhase::Moved:
                if (pressed_ != kind.code) break;
                row.pressed(false);
                tw.cancelNode(g);
                tw.to(row.group, {.xScale = 1.0f, .yScale = 1.0f}, {.time = 100});
                // Up to 10 of vertical movement still counts as a tap, so a finger that wavers by
                // 8 can buy. Beyond that the press is dropped and the list takes over the touch as
                // a scroll.
                if (std::abs(e.y - e.yStart) > 10) {
                    pressed_ = 0;
                    list_->takeFocus(e);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                row.pressed(false);
                // A running tween would overwrite the scale set next. It is set directly, not
                // eased, so that the bounds test below sees the full-size row.
                tw.cancelNode(g);
                g->xScale = g->yScale = 1;
                const bool act =
                    pressed_ == kind.code && e.phase == TouchPhase::Ended && g->contentBounds().contains({e.x, e.y});
                // The press is cleared before buy runs.
                pressed_ = 0;
                game_.eng.stage->setFocus(nullptr, e.id);
                if (act) buy(row, kind);
                break;
            }
        }
        return true;
    }

    void buy(PowerUpRow& row, const PowerUpKind& kind) {
        Globals& g = game_.g;
        // Too few coins: nothing changes and nothing is shown. A balance equal to the price is
        // enough and leaves 0.
        if (g.currency < kind.price) return;
        int& count = g.*(kind.count);
        // At the limit no coins are taken; the player only gets the alert.
        if (count < kMaxPowerUps) {
            ++count;
            changeText(*row.count, count);
            g.currency -= kind.price;
            changeText(*counter_.text, g.currency);
            game_.eng.analytics->logEvent(event::bought(kind.kind));
            game_.playSound("buyItem");
        } else {
            game_.eng.device->systemAlert(kAlertTitle, kFullText);
        }
        // The slot assignment stays as the equip screen wrote it.
        saveStock(game_);
    }

    void goBack() {
        SceneManager& s = *game_.eng.scenes;
        // Removed first, so that the equip screen is built again with the counts just bought.
        s.removeScene("equip");
        s.gotoScene("equip", {.effect = Effect::CrossFade, .time = 800, .params = {{"level", level_}}});
    }

    void scrollIntoView(const Node& row) {
        Group& content = list_->content();
        float top = row.y - 57.0f / 2, bottom = row.y + 57.0f / 2;
        // The content moves up as the list scrolls, so its negated y is the scroll offset. In a
        // view of 343 at offset 0, the fifth row ends at 357, so the offset becomes 357 - 343 + 8
        // = 22. A row already in view leaves it unchanged.
        float offset = -content.y;
        if (top < offset) offset = top - 8;
        if (bottom > offset + list_->height()) offset = bottom - list_->height() + 8;
        list_->scrollTo(0, std::max(0.0f, offset));
    }

    bool onKey(const std::string& k) {
        // Left for another screen, this one stays built but hears nothing.
        if (game_.eng.scenes->current() != this) return false;
        const int last = static_cast<int>(rows_.size()) - 1;
        if (k == "Escape") {
            game_.eng.postTap(*back_);
            return true;
        }
        if (k == "Up" || k == "Down") {
            // The first arrow shows the focus where it starts, on the first row.
            if (ring_->visible) focus_ = std::clamp(focus_ + (k == "Up" ? -1 : 1), 0, last);
        } else if (k != "Enter") {
            return false;
        }
        Node& row = *rows_[static_cast<size_t>(focus_)]->group;
        // Scrolled before the ring is placed and the tap is posted, since both depend on where the
        // row is on screen.
        scrollIntoView(row);
        ring_->visible = true;
        placeFocusRing(*ring_, &row);
        // Goes through touchRow like a finger's tap. Enter as the first key buys from the first
        // row, as focus_ starts at 0.
        if (k == "Enter") game_.eng.postTap(row);
        return true;
    }

    Game& game_;
    int level_ = 1;
    std::shared_ptr<ScrollView> list_;
    std::vector<std::shared_ptr<PowerUpRow>> rows_;
    CoinCounter counter_;
    std::shared_ptr<Group> back_;
    std::shared_ptr<Rect> ring_;
    // The code of the row being pressed, or 0, and the index of the row the keyboard is on.
    int pressed_ = 0, focus_ = 0;
    ListenerId frameListener_ = 0, keyListener_ = 0;
};

}  // namespace

std::unique_ptr<Scene> newShopScene(Game& game) { return std::make_unique<ShopScene>(game); }

}  // namespace vz
