/*
 * Builds the scrolling level map, where a player picks a level, buys a locked one, opens the piggy
 * bank or goes back. Creating the scene lays out the map and its buttons from the saved settings.
 * Showing it lifts the fog and moves the camera, and only once it is fully shown do the key and
 * frame listeners start. Touches and keys end in the same handlers, because keys post taps on the
 * focused nodes. A button's alpha doubles as its lock state, so drawing, touch and keyboard focus
 * all follow it. Functions at the end share the map geometry with outside callers.
 */
#include "screens/level_select.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scroll_view.h"
#include "kit/art.h"
#include "kit/image_button.h"
#include "kit/msgbox.h"
#include "shell/analytics_events.h"

namespace vz {

namespace {

const std::string kDir = "images/level_select/";
constexpr float kMenuVolume = 0.8f;
constexpr double kCrossFadeMs = 800;
constexpr float kMapWidth = 320;
// A finger that travels further than this up or down is scrolling the map.
constexpr float kDragHandOff = 10;
// Used as full widths, so half a button is 21.5 units for a plain level and 25 for a boss.
constexpr float kButtonSize = 43, kBossSize = 50;
// A lock hangs this far below its level's spot, so the focus ring moves when a purchase swaps the
// lock for the button.
constexpr float kLockDrop = 20;
constexpr float kHighlightY = 768;
// The reveal starts once the cross-fade is under way.
constexpr double kRevealDelay = 250;
constexpr double kHighlightRevealMs = 400;
constexpr Color kDarkBrown{0.36f, 0.20f, 0.07f, 1};
constexpr double kDegreesPerRadian = 57.29577951308232;

// Map units from the map's bottom edge (up) and left edge (x); the road of
// the map art (tools/assetgen) runs through the same points.
struct Spot {
    float x, up;
};
constexpr std::array<Spot, kLevels> kSpots = {{{160, 64},  {208, 114}, {112, 163},  {160, 213},  {208, 262},
                                               {112, 312}, {160, 362}, {208, 411},  {112, 461},  {160, 510},
                                               {208, 560}, {112, 650}, {160, 719},  {208, 788},  {112, 856},
                                               {160, 925}, {208, 994}, {112, 1062}, {160, 1131}, {208, 1200}}};

// The zone signs' top left corners, 56 x 20 each (the map art in
// tools/assetgen draws them at the same points). The back button sweeps the
// left edge of the map's upper 875 units as it scrolls, the piggy badge the
// right edge below 460: the fifth sign stands between them, by the road.
constexpr float kSignW = 56, kSignH = 20;
constexpr std::array<Point, 7> kZoneSigns = {
    {{18, 1335}, {18, 1196.5f}, {18, 1048}, {18, 899}, {150, 700}, {246, 440}, {246, 307}}};

// Coins the unlock offer names; the charge is the record's price.
constexpr std::array<int, kLevels + 1> kDisplayPrice = {0,   0,   0,   100, 100, 100, 200, 200,  200,  300, 300,
                                                        300, 500, 500, 500, 800, 800, 800, 1300, 1300, 1300};

// A run of levels that opens together: `first` is the only one of them that can be bought, and
// only after `boss` is defeated.
struct Territory {
    int first = 0;  // 0: none
    int boss = 0;   // index into the record's boss list; 0: none
};

// Levels 3 to 5, for example, give {3, 1}: boss 1 must be beaten and level 3 is the one for sale.
// Levels up to 2 have no boss to wait for, and level 20 falls through to an empty territory, so
// neither can ever reach the purchase offer.
Territory territoryOf(int level) {
    if (level <= 2) return {2, 0};
    if (level <= 5) return {3, 1};
    if (level <= 8) return {6, 2};
    if (level <= 11) return {9, 3};
    if (level <= 14) return {12, 4};
    if (level <= 17) return {15, 5};
    if (level <= 19) return {18, 6};
    return {};
}

// The table is indexed by level, with 0 where it names no boss picture. Levels 14, 17 and 20 share
// picture 5. The index is not checked, so the level must lie in 0 to kLevels.
std::string bossIconFile(int level) {
    static const std::array<int, kLevels + 1> kIcon = {0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 5, 0, 0, 5};
    return kDir + "icnBoss" + std::to_string(kIcon[static_cast<size_t>(level)]) + ".png";
}

float buttonHalf(int level) { return (isBossLevel(level) ? kBossSize : kButtonSize) / 2; }

// One level's button, and the lock it had when the screen was built.
struct LevelButton {
    int level = 0;
    bool boss = false;
    bool playableAtBuild = false;
    double price = 0;
    std::shared_ptr<Group> node;
    std::shared_ptr<Image> up, down;  // a boss icon has no pressed image
    std::shared_ptr<Group> lock;
    std::shared_ptr<Image> lockUp, lockDown;
    bool pressed = false, lockPressed = false;
};

class LevelSelectScene : public Scene {
public:
    explicit LevelSelectScene(Game& game) : game_(game) {
        // Captures the game and not the scene, so the callback still works after this screen is
        // gone; the game-over overlay calls it too when it is set.
        game.goToMenu = [&game] {
            game.eng.scenes->gotoScene("menu", {.effect = Effect::CrossFade, .time = kCrossFadeMs});
        };
    }

    ~LevelSelectScene() override { stopListening(); }

    void create(const Params&) override {
        game_.playMusic("levelSelectSounds", kMenuVolume);
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight();

        map_ = make<ScrollView>(w, h, true);
        map_->name = "levelMap";
        view->insert(map_);
        Group& content = map_->content();
        // The map goes on into the bands of a taller screen, buttons and all
        // (they take touches inside the box alone); its art beyond its ends mirrored.
        content.bleed = Bleed::Draw;
        auto bg = make<Image>(kDir + "bgLevelSelectColored.png", kMapWidth, kLevelMapHeight);
        bg->name = "levelMapArt";
        bg->bleed = Bleed::Extend;
        bg->x = kMapWidth / 2, bg->y = kLevelMapHeight / 2;
        content.insert(bg);

        highlight_ = artImage(game_, kDir + "icnLevelSelectHighlight.png", 36, 78);
        highlight_->name = "levelHighlight";
        highlight_->anchorY = 1;
        // Centred on the road from level 11 up to 12, which crosses the centre
        // line here, and turned along it; it grows from its lower end.
        const Point from = levelSpot(11), to = levelSpot(12);
        const double turn = std::atan2(to.x - from.x, from.y - to.y);
        // The anchor is the lower end, so the position is moved back along the road by half the
        // length to put the middle on the centre line. From level 11 (208, up 560) to level 12
        // (112, up 650) the turn is about -46.8 degrees, and with a half length of 39 the lower
        // end lands near (188.4, 794.7).
        const float half = highlight_->height() / 2;
        highlight_->rotation = static_cast<float>(turn * kDegreesPerRadian);
        highlight_->x = kMapWidth / 2 - static_cast<float>(std::sin(turn)) * half;
        highlight_->y = kHighlightY + static_cast<float>(std::cos(turn)) * half;
        content.insert(highlight_);

        // Must run in rising order from 1: buttons_[n - 1] is taken to be level n in the purchase
        // and focus code.
        for (int n = 1; n <= kLevels; ++n) addLevel(content, n);

        // The screen works with a level clamped at both ends, while the shared value is only
        // capped at the top. This must come before the hero marker, which is placed by unlocked_.
        unlocked_ = std::clamp(game_.g.unlockedLevel, 1, kLevels);
        game_.g.unlockedLevel = std::min(game_.g.unlockedLevel, kLevels);
        addHeroMarker(content);

        // Anchored at its lower edge, so raising y uncovers the map from the bottom up. It starts
        // by covering the map from its very bottom.
        fog_ = make<Image>(kDir + "bgLevelSelectMask.png", kMapWidth, kLevelMapHeight);
        fog_->name = "levelFog";
        fog_->bleed = Bleed::Extend;
        fog_->anchorY = 1;
        fog_->x = kMapWidth / 2, fog_->y = kLevelMapHeight;
        content.insert(fog_);

        focusRing_ = artImage(game_, kDir + "uiLevelFocus.png", 60, 60);
        focusRing_->name = "levelFocus";
        focusRing_->visible = false;
        content.insert(focusRing_);

        // Opens at the bottom, so the first frame of the cross-fade already shows level 1.
        content.y = bottomOffset();

        // Sees every touch first and lets it through: a finger on the map takes the camera back.
        auto spy = make<Rect>(w, h);
        spy->name = "levelMapSpy";
        // Nearly invisible rather than fully so, because a node with alpha 0 takes no touches.
        spy->anchorX = spy->anchorY = 0;
        spy->alpha = 0.01f;
        spy->fill = {0, 0, 0, 1};
        spy->addTouch([this](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) stopCamera();
            return false;
        });
        view->insert(spy);

        // The back button and the badge go into the view and not the map content, so they stay in
        // place while the map scrolls.
        addBackButton();
        addPiggyBadge(w, h);
    }

    void show(ScenePhase phase, const Params&) override {
        if (phase == ScenePhase::Will) {
            auto content = map_->content().shared_from_this();
            // This move lasts 100 ms and the camera waits 250 ms, so the two tweens never pull on
            // the map's y at the same time.
            game_.eng.tweens.to(content, {.y = bottomOffset()}, {.time = 100});
            playReveal();
            return;
        }
        // Keys and the per-frame badge refresh start only after the transition, and stop as soon
        // as the screen begins to hide.
        frameListener_ = game_.eng.onFrame([this](double) { refreshPiggy(); });
        keyListener_ = game_.eng.onKey([this](const std::string& key) { return onKey(key); });
    }

    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will) {
            stopListening();
            return;
        }
        // The bobbing and the focus pulse restart themselves from their completion callbacks,
        // which hold `this`, so they have to be cancelled or they would go on without end.
        game_.eng.tweens.cancelNode(hero_.get());
        game_.eng.tweens.cancelNode(focusRing_.get());
    }

    void destroy() override { stopListening(); }

private:
    // ---- The map ----

    float bottomOffset() const { return game_.eng.contentHeight() - kLevelMapHeight; }

    void addLevel(Group& content, int n) {
        LevelButton b;
        b.level = n;
        b.boss = isBossLevel(n);
        LevelEntry entry = game_.loadedSettings.levelEntry(n);
        b.playableAtBuild = entry.active;
        b.price = entry.price;
        const Point at = levelSpot(n);

        b.node = make<Group>();
        b.node->name = "level" + std::to_string(n);
        b.node->x = at.x, b.node->y = at.y;
        if (b.boss) {
            b.up = make<Image>(bossIconFile(n), kBossSize, kBossSize);
            b.node->insert(b.up);
        } else {
            const std::string stem = kDir + "btnLevel" + std::to_string(n);
            b.up = make<Image>(stem + "Up.png", kButtonSize, kButtonSize);
            b.down = make<Image>(stem + "Down.png", kButtonSize, kButtonSize);
            b.down->visible = false;
            b.node->insert(b.up);
            b.node->insert(b.down);
        }
        content.insert(b.node);
        const size_t index = buttons_.size();
        // The handler keeps an index and not a reference, since `b` is moved into the vector below
        // and the vector may reallocate as more levels are added.
        b.node->addTouch([this, index](TouchEvent& e) { return onLevelTouch(buttons_[index], e); });

        if (!b.playableAtBuild) {
            // The button and its lock trade places through alpha: the hidden one gets no touches,
            // so only one of the two answers at a time.
            b.node->alpha = 0;  // takes no touches
            b.lock = make<Group>();
            b.lock->name = "lock" + std::to_string(n);
            b.lock->x = at.x, b.lock->y = at.y + kLockDrop;
            b.lockUp = make<Image>(kDir + "btnLockedLevelUp.png", kButtonSize, kButtonSize);
            b.lockDown = make<Image>(kDir + "btnLockedLevelDown.png", kButtonSize, kButtonSize);
            b.lockDown->visible = false;
            b.lock->insert(b.lockUp);
            b.lock->insert(b.lockDown);
            content.insert(b.lock);
            b.lock->addTouch([this, index](TouchEvent& e) { return onLockTouch(buttons_[index], e); });
        }
        buttons_.push_back(std::move(b));
    }

    void addHeroMarker(Group& content) {
        hero_ = artImage(game_, kDir + "icnLevelSelectZennoMekko.png", 46, 54);
        hero_->name = "heroMarker";
        hero_->anchorY = 1;
        const Point at = levelSpot(unlocked_);
        // Anchored at the feet, the marker stands on the top edge of the level's button, which is
        // 25 units above the spot for a boss and 21.5 otherwise.
        hero_->x = at.x, hero_->y = at.y - buttonHalf(unlocked_);
        content.insert(hero_);
        bob(true);
    }

    // Each tween's completion starts the opposite one, swinging the marker between its rest height
    // and 10 units above it, one second each way. The check at the top ends the chain once the
    // marker has been removed.
    void bob(bool upwards) {
        if (!hero_ || hero_->removed()) return;
        const Point at = levelSpot(unlocked_);
        const float rest = at.y - buttonHalf(unlocked_);
        game_.eng.tweens.to(hero_, {.y = upwards ? rest - 10 : rest},
                            {.time = 1000, .ease = Ease::InOutSine, .onComplete = [this, upwards] { bob(!upwards); }});
    }

    // The fog lifts as far as the player has come, the camera riding along
    // until the hero's level is in view; past level 11 the highlight on the
    // road to the second half lights up once the fog is gone from it.
    void playReveal() {
        Tweens& tw = game_.eng.tweens;
        const double time = revealTime(unlocked_);
        tw.to(fog_, {.y = kLevelMapHeight - revealHeight(unlocked_)},
              {.time = time, .delay = kRevealDelay, .ease = Ease::InOutSine});

        const float h = game_.eng.contentHeight();
        // Aims to put the hero's level at 55% of the screen height, but never scrolls past either
        // end of the map. With a height of 480, level 1 would need 264 - (H - 64) = 328 - H for a
        // map of height H; that is below the limit 480 - H, so the camera stays at the bottom.
        const float target = std::clamp(h * 0.55f - levelSpot(unlocked_).y, bottomOffset(), 0.0f);
        camera_ = tw.to(map_->content().shared_from_this(), {.y = target},
                        {.time = time, .delay = kRevealDelay, .ease = Ease::InOutSine});

        highlight_->alpha = 0;
        // Below level 12 the highlight simply stays at alpha 0. At level 12 the fog takes 1050 ms
        // after a 250 ms delay, so the highlight starts growing at 1300 ms and is complete at 1700
        // ms.
        if (unlocked_ >= 12) {
            highlight_->yScale = 0.05f;
            tw.to(highlight_, {.yScale = 1.0f, .alpha = 1.0f},
                  {.time = kHighlightRevealMs, .delay = kRevealDelay + time, .ease = Ease::OutQuad});
        }
    }

    // Called whenever the player takes over the view, by touch or by key; otherwise the running
    // tween would drag the map back to its own target. An id of 0 means no camera tween is held.
    void stopCamera() {
        if (camera_) game_.eng.tweens.cancel(camera_);
        camera_ = 0;
    }

    // ---- Level and lock buttons ----

    void pressLook(LevelButton& b, bool lock, bool on) {
        if (lock) {
            b.lockUp->visible = !on;
            b.lockDown->visible = on;
        } else if (b.boss) {
            b.node->xScale = b.node->yScale = on ? 0.9f : 1.0f;
        } else {
            b.up->visible = !on;
            b.down->visible = on;
        }
    }

    // Shared by level buttons and locks: press, a drag that hands the touch to
    // the map, and a release over the button that acts. Always consumes.
    bool track(LevelButton& b, bool lock, TouchEvent& e, void (LevelSelectScene::*act)(LevelButton&)) {
        bool& pressed = lock ? b.lockPressed : b.pressed;
        Node* node = lock ? b.lock.get() : b.node.get();
        switch (e.phase) {
            case TouchPhase::Began:
                game_.playSound("buttonTap");
                pressed = true;
                pressLook(b, lock, true);
                // Focus keeps the rest of this finger's events coming to the button, even once it
                // has slid off.
                game_.eng.stage->setFocus(node, e.id);
                break;
            case TouchPhase::Moved:
                if (!pressed) break;
                if (b.boss && !lock) pressLook(b, lock, false);
                // Only vertical travel counts: 10 units is still a press, 10.5 becomes a scroll.
                // The press is cleared before the map takes the touch, so the later release cannot
                // start the level or open an offer. A sideways drag keeps the press, and the
                // bounds test at release decides.
                if (std::fabs(e.y - e.yStart) > kDragHandOff) {
                    pressed = false;
                    pressLook(b, lock, false);
                    stopCamera();
                    map_->takeFocus(e);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                bool was = pressed;
                pressed = false;
                pressLook(b, lock, false);
                // Acts last, after the press state and the look are reset, because the action may
                // leave the scene or open a box. A cancelled touch resets the button but never
                // acts.
                if (was && e.phase == TouchPhase::Ended && node->contentBounds().contains({e.x, e.y})) (this->*act)(b);
                break;
            }
        }
        return true;
    }

    bool onLevelTouch(LevelButton& b, TouchEvent& e) { return track(b, false, e, &LevelSelectScene::startLevel); }
    bool onLockTouch(LevelButton& b, TouchEvent& e) { return track(b, true, e, &LevelSelectScene::unlockRules); }

    void startLevel(LevelButton& b) {
        if (b.node->alpha <= 0) return;
        game_.eng.analytics->logEvent(event::selectsOnLevelSelect(b.level));
        SceneManager& s = *game_.eng.scenes;
        // Any equip screen left from before is dropped first, so the new one is built with this
        // level as its parameter.
        s.removeScene("equip");
        s.gotoScene("equip", {.effect = Effect::CrossFade, .time = kCrossFadeMs, .params = {{"level", b.level}}});
    }

    // Decides what a tap on a lock says. With boss 1 defeated, level 3 brings the purchase offer,
    // while levels 4 and 5 report the uncleared previous level; with the boss still standing, all
    // three ask for the boss. Level 2 has no boss, so it gets the previous-level text.
    void unlockRules(LevelButton& b) {
        const int n = b.level;
        const Territory t = territoryOf(n);
        if (t.boss > 0 && game_.loadedSettings.bossEntry(t.boss).isDefeated) {
            if (n != t.first) {
                notice("Previous Level has not been cleared!");
                return;
            }
            offerUnlock(b);
            return;
        }
        notice(n == 2 ? "Previous Level has not been cleared!" : "This level is locked! Go and defeat the boss first!");
    }

    void notice(const std::string& text) { showNotice(game_, text, "center"); }

    void offerUnlock(LevelButton& b) {
        const int n = b.level;
        const std::string text = "This level is locked, you need " +
                                 std::to_string(kDisplayPrice[static_cast<size_t>(n)]) + " coins to proceed.";
        // The offer appears whether or not the player can pay; the coins are checked only when the
        // callback runs. It keeps the level number, which buy uses to look everything up again.
        showNoticeBox(game_,
                      {.messageType = "yesno", .text = text, .align = "center", .then = {[this, n] { buy(n); }}});
    }

    void buy(int n) {
        const double price = game_.loadedSettings.levelEntry(n).price;
        // Exactly the price is enough. On too few coins nothing has been changed yet, so returning
        // here leaves both the balance and the level as they were.
        if (game_.g.currency < price) {
            notice("Insufficient Coins");
            return;
        }
        // The live balance, the saved balance and the level's active flag are all updated before
        // the single write, so the payment and the unlocked level are stored together.
        game_.g.currency -= price;
        game_.loadedSettings.set(key::currency, game_.g.currency);
        game_.loadedSettings.setLevelActive(n, true);
        game_.writeSettings();
        LevelButton& b = buttons_[static_cast<size_t>(n - 1)];
        // Swaps the lock for the button without rebuilding the screen. The hero marker does not
        // move, since unlocked_ is left alone.
        b.node->alpha = 1;
        if (b.lock) b.lock->alpha = 0;
        // The focused node has just changed from the lock to the button, which sits 20 units
        // higher and may need a larger ring.
        if (focus_ == n) showFocus();
        notice("Level Unlocked Thanks");
    }

    // ---- Back and the piggy badge ----

    void addBackButton() {
        ImageButtonOptions o;
        o.id = "levelSelectBack";
        o.defaultFile = "images/btnBackUp.png";
        o.overFile = "images/btnBackDown.png";
        o.width = 92, o.height = 74;
        o.onPress = [this] { game_.playSound("buttonTap"); };
        o.onRelease = [this] {
            if (game_.goToMenu) game_.goToMenu();
        };
        back_ = newImageButton(game_, std::move(o));
        back_->x = 92.0f / 2, back_->y = 74.0f / 2;
        view->insert(back_);
    }

    void addPiggyBadge(float w, float h) {
        const float cx = w - 46, boxY = h - 20;
        piggyBox_ = artImage(game_, "images/piggy/piggyBankBoxNumber.png", 80, 28);
        piggyBox_->name = "piggyBox";
        piggyBox_->x = cx, piggyBox_->y = boxY;

        // Chosen once: the badge shows the savings the screen opened with.
        const int saved = game_.loadedSettings.whole(key::piggybank);
        // Savings of 0 show the first picture, 1 to 100 the second and 101 or more the third.
        const char* pig = saved == 0 ? "piggy1.png" : saved <= 100 ? "piggy2.png" : "piggy3.png";
        piggyPig_ = artImage(game_, std::string("images/piggy/") + pig, 70, 60);
        piggyPig_->name = "piggyPig";
        piggyPig_->anchorY = 1;
        piggyPig_->x = cx, piggyPig_->y = boxY - 8;

        piggyAmount_ = game_.eng.newText(std::to_string(saved), "Rubik-Black.ttf", 13);
        piggyAmount_->name = "piggyAmount";
        piggyAmount_->color = kDarkBrown;
        piggyCoin_ = make<Image>("images/icons/icnLootCoin.png", 120, 120);
        piggyCoin_->name = "piggyCoin";
        piggyCoin_->xScale = piggyCoin_->yScale = 0.15f;

        // A nearly invisible rectangle takes the touches for the whole badge. It keeps its size
        // while the pictures shrink under a press, so the area tested at release stays the same.
        piggyArea_ = make<Rect>(piggyPig_->width(), piggyPig_->height());
        piggyArea_->name = "piggyBadge";
        piggyArea_->anchorY = 1;
        piggyArea_->x = piggyPig_->x, piggyArea_->y = piggyPig_->y;
        piggyArea_->fill = {0, 0, 0, 1};
        piggyArea_->alpha = 0.01f;
        piggyArea_->addTouch([this](TouchEvent& e) { return onPiggyTouch(e); });

        for (const NodePtr& n :
             std::initializer_list<NodePtr>{piggyPig_, piggyBox_, piggyAmount_, piggyCoin_, piggyArea_})
            view->insert(n);
        // Needs all five badge nodes to exist; it also greys the badge at once when the screen
        // opens with no savings.
        refreshPiggy();
    }

    void layOutAmount() {
        // The amount and its coin, centred together on the box.
        const float coinW = 120 * 0.15f, gap = 3, textW = piggyAmount_->width();
        // The coin is drawn at 120 x 0.15 = 18 units. With text 22 wide the row is 18 + 3 + 22 =
        // 43, so the coin's centre lies 12.5 left of the box's centre and the text's 10.5 right of
        // it.
        const float left = piggyBox_->x - (coinW + gap + textW) / 2;
        piggyCoin_->x = left + coinW / 2, piggyCoin_->y = piggyBox_->y;
        piggyAmount_->x = left + coinW + gap + textW / 2, piggyAmount_->y = piggyBox_->y;
    }

    // Runs every frame while the screen is up, so the number follows savings changed elsewhere,
    // such as in an overlay. The text is set again only when it differs.
    void refreshPiggy() {
        const int saved = game_.loadedSettings.whole(key::piggybank);
        const std::string text = std::to_string(saved);
        if (piggyAmount_->text() != text) piggyAmount_->setText(text);
        layOutAmount();
        // Once greyed it stays so while the screen lives.
        if (saved == 0 && piggyArea_->touchEnabled) {
            for (Node* n : {static_cast<Node*>(piggyPig_.get()), static_cast<Node*>(piggyBox_.get()),
                            static_cast<Node*>(piggyAmount_.get()), static_cast<Node*>(piggyCoin_.get())})
                n->alpha = 0.5f;
            piggyArea_->touchEnabled = false;
            piggyPressed_ = false;
        }
    }

    // The coin is handled apart because its resting scale is 0.15 and not 1; the shared factor
    // would blow it up to nearly full size.
    void piggyLook(bool pressed) {
        const float s = pressed ? 0.9f : 1.0f;
        for (Node* n : {static_cast<Node*>(piggyPig_.get()), static_cast<Node*>(piggyBox_.get()),
                        static_cast<Node*>(piggyAmount_.get())})
            n->xScale = n->yScale = s;
        piggyCoin_->xScale = piggyCoin_->yScale = pressed ? 0.05f : 0.15f;
    }

    bool onPiggyTouch(TouchEvent& e) {
        if (e.phase == TouchPhase::Began) {
            piggyPressed_ = true;
            piggyLook(true);
            game_.eng.stage->setFocus(piggyArea_.get(), e.id);
            return true;
        }
        piggyLook(false);
        const bool open =
            piggyPressed_ && e.phase == TouchPhase::Ended && piggyArea_->contentBounds().contains({e.x, e.y});
        // A move brings back the normal look but keeps the press, so a finger that wanders and is
        // lifted inside the badge still opens the piggy bank. Ending or cancelling the touch
        // clears it.
        if (e.phase != TouchPhase::Moved) piggyPressed_ = false;
        if (open) game_.eng.scenes->showOverlay("piggy", {.effect = Effect::Fade, .time = 500, .isModal = true});
        return true;
    }

    // ---- Keys ----

    Node* focusTarget(int level) {
        LevelButton& b = buttons_[static_cast<size_t>(level - 1)];
        if (b.node->alpha > 0 || !b.lock) return b.node.get();
        return b.lock.get();
    }

    void showFocus() {
        Node* target = focusTarget(focus_);
        focusRing_->visible = true;
        focusRing_->x = target->x, focusRing_->y = target->y;
        const float base =
            isBossLevel(focus_) && target == buttons_[static_cast<size_t>(focus_ - 1)].node.get() ? 1.15f : 1.0f;
        // The old pulse is cancelled before the scale is reset and a new one begins; otherwise
        // each key press would add another chain working on the same ring.
        game_.eng.tweens.cancelNode(focusRing_.get());
        focusRing_->xScale = focusRing_->yScale = base;
        pulseFocus(base, true);
        scrollIntoView(target->y);
    }

    // Swings between the base size and 110% of it, 450 ms each way: 1.0 to 1.1 on a plain button
    // or a lock, 1.15 to 1.265 on a boss icon.
    void pulseFocus(float base, bool grow) {
        const float s = grow ? base * 1.1f : base;
        game_.eng.tweens.to(
            focusRing_, {.xScale = s, .yScale = s},
            {.time = 450, .ease = Ease::InOutSine, .onComplete = [this, base, grow] { pulseFocus(base, !grow); }});
    }

    // Keeps the focused button clear of the back button and the badge.
    void scrollIntoView(float mapY) {
        stopCamera();
        const float h = game_.eng.contentHeight(), top = 100, bottom = h - 110;
        Group& content = map_->content();
        float y = content.y;
        // With a height of 480 the target has to lie between 100 and 370 on screen. A button at
        // map y 500 with the content at -450 shows at 50, so y becomes -400, and the scroll view
        // is given the positive distance 400.
        if (mapY + y < top) y = top - mapY;
        if (mapY + y > bottom) y = bottom - mapY;
        map_->scrollTo(0, -std::clamp(y, bottomOffset(), 0.0f));
    }

    bool onKey(const std::string& key) {
        // Keys are swallowed during a transition, so a second press cannot start another scene
        // change.
        if (game_.eng.scenes->transitioning()) return true;
        if (key == "Escape") {
            game_.eng.postTap(*back_);
            return true;
        }
        if (key == "p" || key == "P") {
            if (piggyArea_->touchEnabled) game_.eng.postTap(*piggyArea_);
            return true;
        }
        int step = 0;
        if (key == "Up" || key == "Right") step = 1;
        if (key == "Down" || key == "Left") step = -1;
        if (step != 0 || key == "Enter") {
            // The first arrow key only shows the ring on the player's furthest level and does not
            // step from it. Enter has a step of 0, so it keeps the current focus, and as a first
            // key it both shows the ring and taps that level. At either end the focus stops and
            // does not wrap.
            if (focus_ == 0)
                focus_ = unlocked_;
            else
                focus_ = std::clamp(focus_ + step, 1, kLevels);
            showFocus();
            if (key == "Enter") game_.eng.postTap(*focusTarget(focus_));
            return true;
        }
        return false;
    }

    // Reached from hiding, destroying and the destructor. Setting the ids to 0 makes repeated
    // calls harmless.
    void stopListening() {
        if (frameListener_) game_.eng.removeListener(frameListener_);
        if (keyListener_) game_.eng.removeListener(keyListener_);
        frameListener_ = keyListener_ = 0;
    }

    Game& game_;
    int unlocked_ = 1;
    std::shared_ptr<ScrollView> map_;
    std::vector<LevelButton> buttons_;
    std::shared_ptr<Image> highlight_, hero_, fog_, focusRing_;
    TweenId camera_ = 0;
    std::shared_ptr<ImageButton> back_;
    std::shared_ptr<Image> piggyBox_, piggyPig_, piggyCoin_;
    std::shared_ptr<Text> piggyAmount_;
    std::shared_ptr<Rect> piggyArea_;
    bool piggyPressed_ = false;
    int focus_ = 0;  // 0 until the first key
    ListenerId frameListener_ = 0, keyListener_ = 0;
};

}  // namespace

// Turns the table's height above the bottom edge into a y counted from the top, so level 1 lies at
// kLevelMapHeight - 64. Levels out of range give the first or last spot.
Point levelSpot(int level) {
    const Spot& s = kSpots[static_cast<size_t>(std::clamp(level, 1, kLevels) - 1)];
    return {s.x, kLevelMapHeight - s.up};
}

// Territories count from 1 and are clamped to 7. The signs are stored from the top already, so
// nothing is flipped: territory 5 gives 150, 700 to 206, 720.
Bounds zoneSignBounds(int territory) {
    const Point& p = kZoneSigns[static_cast<size_t>(std::clamp(territory, 1, 7) - 1)];
    return {p.x, p.y, p.x + kSignW, p.y + kSignH};
}

// The height above the map's bottom that the fog uncovers. The table starts at 0, so index n is
// the level after n: for level 5 that is level 6 at 312, and with a plain button there the result
// is 312 + 21.5 + 6 = 339.5. The last level has no successor and lifts the fog past the top of the
// map.
float revealHeight(int unlockedLevel) {
    const int n = std::clamp(unlockedLevel, 1, kLevels);
    if (n == kLevels) return kLevelMapHeight + kLevelFogBand;
    // The next level in the clear, the one after it glimpsed through the fog's edge.
    const Spot& next = kSpots[static_cast<size_t>(n)];
    return next.up + buttonHalf(n + 1) + 6;
}

// Grows with the distance to uncover, from 500 ms at level 1 to 1450 ms at level 20. The fog and
// the camera use the same time, so they move together.
double revealTime(int unlockedLevel) { return 450 + 50.0 * std::clamp(unlockedLevel, 1, kLevels); }

std::unique_ptr<Scene> newLevelSelectScene(Game& game) { return std::make_unique<LevelSelectScene>(game); }

}  // namespace vz
