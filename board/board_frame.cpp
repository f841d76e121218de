/*
 * Builds and animates what surrounds the fight: board background, coin counter, life bars, error
 * bar and phase banners. The constructor puts the nodes into the groups it is given, then two
 * frame listeners keep the coin text and the banner's glow up to date. Health itself is kept in
 * `game_.g` and the bars only picture it, so a change made by `decreasePlayerHealth` shows once
 * `updatePlayerHealth` or `drawLifeBars` has run. Blinks, the error bar and the banners are chains
 * in which the end of one tween or timer starts the next, each link wrapped by `life_`. Showing
 * the error bar or a banner again cancels the chain under way and starts over.
 */
#include "board/board_frame.h"

#include <algorithm>

#include "kit/coin_counter.h"
#include "shell/services.h"

namespace vz {

namespace {

const std::string kLifeDir = "images/lifebar/";
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDefenceTint{1.0f, 0.6f, 0.6f, 1};  // the board in the enemy's turn
constexpr float kVeilAlpha = 0.75f;
// Least scale of a bar: an empty one keeps a hundredth of its length.
constexpr float kBarMin = 0.01f;

// The life bars stand just above the board, the portraits on top of them.
constexpr float kBarGap = 6, kBarEdge = 18, kIconGap = 20;

// One fade, out or in; a full blink takes two, so one second.
constexpr double kBlinkMs = 500;
constexpr double kHealMs = 200;
constexpr double kFloatMs = 1500;
constexpr float kFloatRise = 50, kFloatGrow = 1.5f;
// A float this young still covers the start point; the next one stacks above it.
constexpr double kFloatStackMs = 600;
constexpr float kFloatStackStep = 24;

// With the jumps below, one showing takes about half a second: 100 ms fading in, 20 jumps of 10
// ms, 100 ms back home and 100 ms fading out.
constexpr double kErrorFadeMs = 100, kErrorJumpMs = 10, kErrorBackMs = 100;
constexpr int kErrorJumps = 20, kErrorReach = 10;

// A banner runs 1.5 seconds in all, and its veil takes touches for that long.
constexpr double kBannerInMs = 250, kBannerDriftMs = 1000, kBannerOutMs = 250;
constexpr float kBannerFrom = 750, kBannerTo = 1000, kBannerDrift = 20;

// File names are relative to `kLifeDir`. The heights are the layout's sizes; `styleBar` sets the
// fill within the frame by them.
struct BarStyle {
    const char *fill, *frame, *tiles;
    float fillHeight, frameHeight;
};
// An unknown tag falls back to the normal style. The styles are static, so the returned reference
// stays valid after the call.
const BarStyle& styleOf(const std::string& tag) {
    static const BarStyle normal{"icnNormalEnemyLife.png", "icnNormalLifeBar.png", "icnNormalLifeBarTiles.png", 61, 93};
    static const BarStyle miniBoss{"icnMiniBossLife.png", "icnMiniBossLifeBar.png", "icnMiniBossLifeBarTiles.png", 91,
                                   123};
    static const BarStyle boss{"icnBossLife.png", "icnBossLifeBar.png", "icnBossLifeBarTiles.png", 121, 152};
    if (tag == kBossTag) return boss;
    if (tag == kMiniBossTag) return miniBoss;
    return normal;
}

// The part of full health left, as a bar scale from 0.01 to 1: 30 of 120 gives 0.25, 0 of 120
// gives 0.01 and 150 of 120 gives 1. A full value of zero or less counts as empty, which also
// avoids dividing by it.
float share(double remaining, double full) {
    double s = full > 0 ? remaining / full : 0;
    return static_cast<float>(std::clamp(s, static_cast<double>(kBarMin), 1.0));
}

// The picture at the art's own size, or at the size the layout expects
// while the art is missing.
void setPicture(Game& game, Image& image, const std::string& path, float w, float h) {
    image.path = path;
    // No picture is a valid state, such as a portrait not yet set, so it gets the layout size
    // without a missing-art warning.
    if (path.empty()) {
        image.setSize(w, h);
        return;
    }
    if (auto size = game.eng.resources.imageSize(path))
        image.setSize(static_cast<float>(size->width), static_cast<float>(size->height));
    else
        image.setSize(w, h), game.eng.resources.warnMissing(path);
}

}  // namespace

// The order matters: the screen measures come first because the bars and banners are placed by
// them, `buildTop` makes the group that `buildBanners` fills, and the listeners come last because
// they use the coin text and the glow. `hooks` is kept by reference, so it must outlive the frame,
// and a hook filled in later is still found.
BoardFrame::BoardFrame(Game& game, BattleValues& values, Group& back, Group& errorLayer, Group& top, Group& lifeBars,
                       const SpecialHooks& hooks, TurnPort& turns)
    : game_(game), values_(values), turns_(turns), hooks_(hooks) {
    screenW_ = game.eng.contentWidth();
    screenH_ = game.eng.contentHeight();
    boardTop_ = screenH_ - layout::kBoardHeight;
    buildBoard(back, errorLayer);
    buildLifeBars(lifeBars);
    buildTop(top);
    buildBanners();
    // Compares on each frame instead of being told of a change, so any code may alter the currency
    // directly. The text is rebuilt only when the number reads differently.
    coinListener_ = game.eng.onFrame(life_.guard([this](double) {
        std::string shown = numberText(game_.g.currency);
        if (coinText_->text() != shown) changeText(*coinText_, shown);
    }));
    // The glow has no tween of its own; it copies the x of the moving word, so the two can't drift
    // apart.
    followListener_ = game.eng.onFrame(life_.guard([this](double) {
        if (sliding_) glow_->x = sliding_->x;
    }));
}

// The engine holds the listeners and the shake timer, so they are taken back here. Tweens still
// running are left to the guard on their callbacks.
BoardFrame::~BoardFrame() {
    game_.eng.removeListener(coinListener_);
    game_.eng.removeListener(followListener_);
    if (shakeTimer_) game_.eng.timers.cancel(shakeTimer_);
}

void BoardFrame::buildBoard(Group& back, Group& errorLayer) {
    const float cx = layout::kBoardWidth / 2;
    bg_ = newSizedImageNoDimensions(game_, "images/backgroundLetter.jpg");
    bg_->name = "wordGameBG";
    bg_->bleed = Bleed::Extend;
    bg_->x = cx, bg_->y = layout::kBoardHeight / 2;
    back.insert(bg_);
    atk_ = newSizedImageNoDimensions(game_, "images/atk-def01.png");
    atk_->name = "wordGameAtk";
    def_ = newSizedImageNoDimensions(game_, "images/atk-def02.png");
    def_->name = "wordGameDef";
    for (auto& strip : {atk_, def_}) {
        strip->x = cx, strip->y = layout::kStripY;
        back.insert(strip);
    }
    def_->visible = false;

    errorHome_ = {cx, layout::kInputRowY};
    errorBar_ = newSizedImageNoDimensions(game_, "images/error-bar.png");
    errorBar_->name = "errorBar";
    // Takes its size from the bar's picture, so the bar has to exist first. The backing goes in
    // beneath the bar and stays still while the bar shakes.
    errorBacking_ = make<Rect>(errorBar_->width(), errorBar_->height());
    errorBacking_->name = "errorBacking";
    errorBacking_->fill = {0, 0, 0, 1};
    for (const NodePtr& n : {NodePtr(errorBacking_), NodePtr(errorBar_)}) {
        n->x = errorHome_.x, n->y = errorHome_.y;
        n->visible = false;
        errorLayer.insert(n);
    }
}

void BoardFrame::buildTop(Group& top) {
    // `shared_from_this` needs `top` to be owned by a shared pointer already; on a group that
    // isn't, it throws. The pointer is kept so that `bringToFront` can raise the whole group
    // later.
    topGroup_ = std::static_pointer_cast<Group>(top.shared_from_this());

    ImageButtonOptions b;
    b.id = "backButton";
    b.defaultFile = "images/btnBackUp.png";
    b.overFile = "images/btnBackDown.png";
    b.width = 46, b.height = 37;
    b.onPress = [this] { game_.playSound("buttonTap"); };
    b.onRelease = life_.guard([this] {
        // Looked up at the release, so the menu callback may be set after the board is built, or
        // not at all.
        if (game_.goToMenu) game_.goToMenu();
    });
    backButton_ = newImageButton(game_, std::move(b));
    backButton_->x = 27, backButton_->y = 24;
    top.insert(backButton_);

    auto coins = make<Group>();
    coins->name = "coinCounter";
    coins->x = 112, coins->y = 25;
    auto bar = newSizedImageNoDimensions(game_, "images/uiCoinBar.png");
    bar->name = "currencyIcon";
    bar->setSize(94, 53);
    bar->addTouch([this](TouchEvent& e) { return goToCoinShop(game_, e); });
    coins->insert(bar);
    auto coin = newSizedImageNoDimensions(game_, "images/icnLootCoin.png");
    coin->name = "currencyRealIcon";
    coin->x = -27, coin->y = -1;
    coins->insert(coin);
    auto shop = newSizedImageNoDimensions(game_, "images/btnCoinShop.png");
    shop->name = "currencyShop";
    shop->x = -20, shop->y = 6;
    coins->insert(shop);
    coinText_ = game_.eng.newText(numberText(game_.g.currency), "Rubik-Black.ttf", 15);
    coinText_->name = "currencyText";
    coinText_->color = {0, 0, 0, 1};
    coinText_->x = 9, coinText_->y = -1;
    coins->insert(coinText_);
    top.insert(coins);

    // Floats, overlays and the banner go in last and in this order, so a banner covers the other
    // two and the coin counter.
    float_ = make<Group>();
    float_->name = "floatingTexts";
    top.insert(float_);
    overlay_ = make<Group>();
    overlay_->name = "boardOverlays";
    top.insert(overlay_);
    banner_ = make<Group>();
    banner_->name = "phaseBanner";
    top.insert(banner_);
}

// Makes the five nodes with empty pictures; `styleBar` gives them art and height. The order of
// insertion is the stacking: `temp` lies under `live`, so the previewed length shows through while
// the live bar is faded out by a blink.
BoardFrame::LifeBar BoardFrame::makeBar(Group& into, const std::string& prefix, float x) {
    LifeBar bar;
    bar.x = x;
    bar.outer = make<Image>("", 24, 93);
    bar.temp = make<Image>("", 16, 61);
    bar.live = make<Image>("", 16, 61);
    bar.overlay = make<Image>("", 16, 61);
    bar.icon = make<Image>("", 36, 36);
    bar.outer->name = prefix + "LifeBarOuter";
    bar.temp->name = prefix + "LifeBarTemp";
    bar.live->name = prefix + "LifeBar";
    bar.overlay->name = prefix + "LifeBarOverlay";
    bar.icon->name = prefix + "LifeIcon";
    // Bars grow from their foot: the height share is the vertical scale.
    for (auto& n : {bar.outer, bar.temp, bar.live, bar.overlay}) {
        n->anchorY = 1;
        n->x = x;
        into.insert(n);
    }
    bar.icon->x = x;
    bar.icon->visible = false;
    into.insert(bar.icon);
    return bar;
}

// Lays a bar out upwards from its foot, 6 above the board. The frame's picture must be set first,
// because the window and the icon are placed by its real height.
void BoardFrame::styleBar(LifeBar& bar, const std::string& fill, const std::string& frame, const std::string& tiles,
                          float fillHeight, float frameHeight) {
    const float foot = boardTop_ - kBarGap;
    setPicture(game_, *bar.outer, kLifeDir + frame, 24, frameHeight);
    bar.outer->y = foot;
    // Centres the fill in the frame by lifting its foot by half the difference: a frame of 93 and
    // a fill of 61 leave 32, so the fill stands 16 above the frame's foot.
    const float window = foot - (bar.outer->height() - fillHeight) / 2;
    setPicture(game_, *bar.temp, kLifeDir + fill, 16, fillHeight);
    setPicture(game_, *bar.live, kLifeDir + fill, 16, fillHeight);
    setPicture(game_, *bar.overlay, kLifeDir + tiles, 16, fillHeight);
    for (auto& n : {bar.temp, bar.live, bar.overlay}) n->y = window;
    bar.icon->y = foot - bar.outer->height() - kIconGap;
}

void BoardFrame::buildLifeBars(Group& lifeBars) {
    player_ = makeBar(lifeBars, "player", kBarEdge);
    styleBar(player_, "icnVorrikZennoMekkoLife.png", "icnNormalLifeBar.png", "icnNormalLifeBarTiles.png", 61, 93);
    setPlayerPortrait(kLifeDir + "icnVorrikZennoMekkoPic.png");
    enemy_ = makeBar(lifeBars, "enemy", screenW_ - kBarEdge);
    setEnemyLifeBarStyle(kNormalTag);

    // The agro meter: kept on the board but never shown.
    agroBack_ = newSizedImageNoDimensions(game_, "images/uiTimerBlack.png");
    agroBack_->name = "enemyProgressBar";
    agroFill_ = newSizedImageNoDimensions(game_, "images/uiTimer.png");
    agroFill_->name = "enemyProgress";
    for (auto& n : {agroBack_, agroFill_}) {
        n->anchorX = 0;
        // The left edge, 136 in from the right side of the screen. With `anchorX` at 0 the fill
        // grows to the right from there.
        n->x = screenW_ - kBarEdge - 12 - 100 - 6;
        n->y = boardTop_ - kBarGap - 4;
        n->visible = false;
        lifeBars.insert(n);
    }
    agroFill_->xScale = kBarMin;
    drawLifeBars();
}

void BoardFrame::buildBanners() {
    veil_ = make<Rect>(screenW_, screenH_);
    veil_->name = "phaseVeil";
    veil_->bleed = Bleed::Extend;
    veil_->fill = {0, 0, 0, 1};
    veil_->alpha = kVeilAlpha;
    veil_->x = screenW_ / 2, veil_->y = screenH_ / 2;
    veil_->visible = false;
    // Nothing behind a banner takes a touch.
    veil_->addTouch([](TouchEvent&) { return true; });
    banner_->insert(veil_);
    auto picture = [this](const std::string& file, const std::string& name) {
        auto img = newSizedImageNoDimensions(game_, "images/phases/" + file);
        img->name = name;
        img->x = screenW_ / 2, img->y = screenH_ / 2;
        img->visible = false;
        banner_->insert(img);
        return img;
    };
    glow_ = picture("phase.png", "phaseGlow");
    atkBand_ = picture("atk-phase02.png", "phaseAttackBand");
    defBand_ = picture("def-phase02.png", "phaseDefendBand");
    atkWord_ = picture("atk-phase01.png", "phaseAttackWord");
    defWord_ = picture("def-phase01.png", "phaseDefendWord");
    // The words wait off screen, each on the side it enters from.
    atkWord_->x = -kBannerFrom;
    defWord_->x = kBannerFrom;
}

// ---- health -----------------------------------------------------------

void BoardFrame::decreasePlayerHealth(double amount) {
    if (amount > 0) game_.g.curPlayerHealth = std::max(0.0, game_.g.curPlayerHealth - amount);
    values_.enemyDamage = amount;
    if (game_.saveSettings) game_.saveSettings();
}

// Pictures a change and leaves the health value alone. Healing runs the live bar up to full and
// ignores the amount. Otherwise a positive amount floats the number with the hit sound, a negative
// one means the shield stopped the blow, and zero or none just redraws both bars from the current
// health.
void BoardFrame::updatePlayerHealth(bool heal, std::optional<double> amount) {
    if (heal) {
        game_.eng.tweens.to(player_.live, {.yScale = 1.0f}, {.time = kHealMs});
        return;
    }
    if (amount && *amount > 0) {
        floatText(numberText(*amount));
        game_.playSound("playerHit");
    } else if (amount && *amount < 0) {
        floatText("Blocked");
        if (hooks_.shieldBlocked) hooks_.shieldBlocked();
    }
    const float s = share(game_.g.curPlayerHealth, game_.g.playerHealth);
    player_.live->yScale = player_.temp->yScale = s;
}

void BoardFrame::floatText(const std::string& text) {
    // The start point when there is no hero on screen; otherwise the float starts 90 above the
    // hero.
    Point at{screenW_ * 0.2f, boardTop_ - 120};
    if (NodePtr hero = turns_.heroView()) at = {hero->x, hero->y - 90};
    // Hits in quick succession (two potatoes on one press) would print on
    // top of each other and read as one: each new one starts a line lower,
    // where the sky above the hero leaves room (higher up is the coin bar).
    const double now = game_.eng.now();
    floatsStarted_.erase(std::remove_if(floatsStarted_.begin(), floatsStarted_.end(),
                                        [now](double t) { return now - t >= kFloatStackMs; }),
                         floatsStarted_.end());
    // Counts the floats younger than 600 ms: the first starts at the base point, a second in the
    // same moment 24 lower, a third 48 lower.
    at.y += kFloatStackStep * static_cast<float>(floatsStarted_.size());
    floatsStarted_.push_back(now);
    // Two copies make a shadowed text: black first, then white shifted 2 up and to the left. Both
    // rise and grow alike, so they stay together.
    for (int layer = 0; layer < 2; ++layer) {
        auto t = game_.eng.newText(text, "Rubik-Black.ttf", 16);
        t->name = "floatingText";
        const bool white = layer == 1;
        t->color = white ? kWhite : Color{0, 0, 0, 1};
        t->x = at.x - (white ? 2.0f : 0.0f);
        t->y = at.y - (white ? 2.0f : 0.0f);
        float_->insert(t);
        // Held weakly, so the callback neither keeps the text alive nor fails if it has already
        // gone. It doesn't touch the frame and so needs no guard.
        std::weak_ptr<Text> weak = t;
        game_.eng.tweens.to(t, {.y = t->y - kFloatRise, .xScale = kFloatGrow, .yScale = kFloatGrow},
                            {.time = kFloatMs, .onComplete = [weak] {
                                 if (auto n = weak.lock()) n->removeSelf();
                             }});
    }
}

// ---- life bars ----------------------------------------------------------

void BoardFrame::blinkPlayerLifeBar() { blink(player_, kPlayerBlinkTag); }
void BoardFrame::blinkEnemyLifeBar() { blink(enemy_, kEnemyBlinkTag); }

// The hesitation counter restarts on every call, even when the bar already blinks. The flag keeps
// a second chain from running on the same bar; only `stopForHide` clears it.
void BoardFrame::blink(LifeBar& bar, const char* tag) {
    if (hooks_.resetAttention) hooks_.resetAttention();
    if (bar.blinking) return;
    bar.blinking = true;
    blinkStep(bar.live, tag, 0);
}

// Fades to `toAlpha`, then calls itself with the opposite value: 0, 1, 0 and so on. There is no
// last step; the chain ends when its tag is cancelled or the bar is gone. Each tween carries the
// tag so that it can be found at any point of the chain.
void BoardFrame::blinkStep(const std::weak_ptr<Image>& bar, const std::string& tag, float toAlpha) {
    auto node = bar.lock();
    if (!node) return;
    game_.eng.tweens.to(node, {.alpha = toAlpha},
                        {.time = kBlinkMs,
                         .onComplete = life_.guard([this, bar, tag, toAlpha] { blinkStep(bar, tag, 1 - toAlpha); }),
                         .tag = tag});
}

void BoardFrame::setEnemyLifeBarStyle(const std::string& tag) {
    const BarStyle& s = styleOf(tag);
    styleBar(enemy_, s.fill, s.frame, s.tiles, s.fillHeight, s.frameHeight);
}

// Moves only the live bar; the preview bar beneath keeps its length until `drawLifeBars` or
// `setPreviewBars` sets it.
void BoardFrame::setEnemyLifeBar(double s) {
    enemy_.live->yScale = static_cast<float>(std::clamp(s, static_cast<double>(kBarMin), 1.0));
}

void BoardFrame::refillEnemyLifeBar() { game_.eng.tweens.to(enemy_.live, {.yScale = 1.0f}, {.time = kHealMs}); }

void BoardFrame::setEnemyPortrait(const std::string& image) {
    setPicture(game_, *enemy_.icon, image, 36, 36);
    enemy_.icon->visible = !image.empty();
}

void BoardFrame::setPlayerPortrait(const std::string& image) {
    setPicture(game_, *player_.icon, image, 36, 36);
    player_.icon->visible = !image.empty();
}

void BoardFrame::drawLifeBars() {
    const Globals& g = game_.g;
    player_.live->yScale = player_.temp->yScale = share(g.curPlayerHealth, g.playerHealth);
    enemy_.live->yScale = enemy_.temp->yScale = share(g.curEnemyHealth, g.enemyHealth);
}

// Moves the `temp` bars alone, so the live bars go on showing the actual health beside the
// forecast. `drawLifeBars` brings both back to the same length.
void BoardFrame::setPreviewBars(double playerShare, double enemyShare) {
    enemy_.live->tint = kWhite;
    player_.temp->yScale = static_cast<float>(std::clamp(playerShare, static_cast<double>(kBarMin), 1.0));
    enemy_.temp->yScale = static_cast<float>(std::clamp(enemyShare, static_cast<double>(kBarMin), 1.0));
}

void BoardFrame::setAgroBar(double scale) {
    agroFill_->xScale = static_cast<float>(std::clamp(scale, static_cast<double>(kBarMin), 1.0));
}

void BoardFrame::setBoardLook(bool defence) {
    def_->visible = defence;
    atk_->visible = !defence;
    bg_->tint = defence ? kDefenceTint : kWhite;
}

// ---- error bar ----------------------------------------------------------

void BoardFrame::showError() {
    const int gen = ++errorGen_;
    if (shakeTimer_) game_.eng.timers.cancel(shakeTimer_);
    shakeTimer_ = 0;
    game_.eng.tweens.cancelNode(errorBar_.get());
    errorBacking_->visible = true;
    errorBacking_->alpha = kVeilAlpha;
    errorBar_->visible = true;
    errorBar_->alpha = 0;
    errorBar_->x = errorHome_.x, errorBar_->y = errorHome_.y;
    game_.eng.tweens.to(errorBar_, {.alpha = 1.0f}, {.time = kErrorFadeMs, .onComplete = life_.guard([this, gen] {
                                                         if (gen == errorGen_) shakeStep(gen, kErrorJumps);
                                                     })});
}

// One jump per call, counting `left` down to zero, then the way home and the fade. `gen` is the
// showing this chain belongs to.
void BoardFrame::shakeStep(int gen, int left) {
    if (left > 0) {
        // Each jump is measured from the home position, not from the last one, so the shake can't
        // wander off.
        errorBar_->x = errorHome_.x + static_cast<float>(game_.rng.range(-kErrorReach, kErrorReach));
        errorBar_->y = errorHome_.y + static_cast<float>(game_.rng.range(-kErrorReach, kErrorReach));
        shakeTimer_ = game_.eng.timers.after(kErrorJumpMs, life_.guard([this, gen, left] {
            if (gen == errorGen_) shakeStep(gen, left - 1);
        }));
        return;
    }
    // No timer is pending from here on; the rest of the chain runs on tweens.
    shakeTimer_ = 0;
    auto fadeOut = life_.guard([this, gen] {
        if (gen != errorGen_) return;
        game_.eng.tweens.to(errorBar_, {.alpha = 0.0f}, {.time = kErrorFadeMs, .onComplete = life_.guard([this, gen] {
                                                             if (gen != errorGen_) return;
                                                             errorBar_->visible = false;
                                                             errorBacking_->visible = false;
                                                         })});
    });
    game_.eng.tweens.to(errorBar_, {.x = errorHome_.x, .y = errorHome_.y},
                        {.time = kErrorBackMs, .onComplete = fadeOut});
}

// ---- phase banners --------------------------------------------------------

void BoardFrame::showPhase(const std::string& phase) {
    bringToFront();
    // A banner called over a running one starts again from the beginning.
    for (auto& w : {atkWord_, defWord_}) game_.eng.tweens.cancelNode(w.get());
    for (auto& n : {atkBand_, defBand_, atkWord_, defWord_}) n->visible = false;
    atkWord_->x = -kBannerFrom;
    defWord_->x = kBannerFrom;

    const bool windup = phase == "windup";
    const float side = windup ? 1.0f : -1.0f;  // where the word enters from
    auto band = windup ? defBand_ : atkBand_;
    auto word = windup ? defWord_ : atkWord_;
    const float centre = screenW_ / 2, start = side * kBannerFrom;
    veil_->visible = true;
    glow_->visible = true;
    band->visible = true;
    word->visible = true;
    word->x = start;
    // Set by hand, so the glow doesn't show at its old place before the follower next runs.
    glow_->x = start;
    sliding_ = word;

    Tweens& tw = game_.eng.tweens;
    // The steps are written last to first, because each one hands the next to its tween. This last
    // one parks the word again, lifts the veil and lets go of `sliding_`, so the follower has
    // nothing to copy.
    auto done = life_.guard([this, word, start] {
        word->x = start;
        for (auto& n : {atkBand_, defBand_, atkWord_, defWord_, glow_}) n->visible = false;
        veil_->visible = false;
        sliding_.reset();
    });
    auto leave = life_.guard(
        [&tw, word, side, done] { tw.to(word, {.x = -side * kBannerTo}, {.time = kBannerOutMs, .onComplete = done}); });
    auto drift = life_.guard([&tw, word, centre, side, leave] {
        tw.to(word, {.x = centre - side * kBannerDrift}, {.time = kBannerDriftMs, .onComplete = leave});
    });
    tw.to(word, {.x = centre}, {.time = kBannerInMs, .ease = Ease::InSine, .onComplete = drift});
}

// The veil is visible from the start of a banner to its last step, so it stands for the whole run.
bool BoardFrame::bannerShown() const { return veil_ && veil_->visible; }

void BoardFrame::bringToFront() {
    if (topGroup_) topGroup_->toFront();
}

// A cancelled blink can stop at any alpha, so both live bars are made opaque again, and clearing
// the flags lets a later blink start. The follower is added only in the constructor, so the glow
// stays where it is after this.
void BoardFrame::stopForHide() {
    game_.eng.tweens.cancelTag(kPlayerBlinkTag);
    game_.eng.tweens.cancelTag(kEnemyBlinkTag);
    player_.blinking = enemy_.blinking = false;
    player_.live->alpha = enemy_.live->alpha = 1;
    game_.eng.removeListener(followListener_);
    followListener_ = 0;
}

}  // namespace vz
