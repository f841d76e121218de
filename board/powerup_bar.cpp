#include "board/powerup_bar.h"

#include <algorithm>
#include <vector>

#include "effects/registry.h"
#include "kit/msgbox.h"
#include "shell/analytics_events.h"
#include "shell/power_up_table.h"
#include "shell/services.h"

namespace vz {

namespace {

const std::string kInventoryDir = "images/inventory/";
constexpr float kSlotWidth = 60, kSlotHeight = 50, kBarHeight = 79;
constexpr float kSlotPitch = 62, kSlotDrop = 2;  // the bar art's sockets
constexpr Color kLockedTint{0.6f, 0.6f, 0.6f, 1};
constexpr double kFreezeShare = 0.4;  // of the meter's capacity

// What using each kind plays and shows, by slot code 1-5.
struct Use {
    const char* sound;   // in the sound table
    const char* effect;  // the effect kind
};
constexpr std::array<Use, 5> kUses = {{
    {"powerupFreeze", "powerupFreeze"},
    {"powerupShield", "powerupShield"},
    {"powerupHeal", "powerupHealth"},
    {"powerupMultiplier", "powerupMultiplier"},
    {"powerupCure", "powerupCure"},
}};
constexpr int kFreeze = 1, kShield = 2, kHeal = 3, kMultiplier = 4, kCure = 5;

}  // namespace

PowerUpBar::PowerUpBar(Game& game, BattleValues& values, Group& layer, Group& overBoard, SpecialHooks& hooks,
                       InputRowAccess inputRow, BoardPort& board, BoardFramePort& frame, TurnPort& turns)
    : game_(game),
      values_(values),
      board_(board),
      frame_(frame),
      turns_(turns),
      overBoard_(overBoard),
      hooks_(hooks),
      inputRow_(std::move(inputRow)) {
    effects_ = std::make_unique<EffectRegistry>(game);
    BattleHooks& fx = effects_->hooks();
    fx.playerGroup = [&turns]() -> NodePtr { return turns.heroView(); };
    fx.enemyProgressBar = [this]() -> NodePtr {
        Node* n = sceneNode("enemyProgressBar");
        return n ? n->shared_from_this() : nullptr;
    };
    fx.inputsDisplayBG = [this]() -> NodePtr {
        Node* n = sceneNode("inputsDisplayBG");
        return n ? n->shared_from_this() : nullptr;
    };

    bar_ = make<Group>();
    bar_->name = "powerUpBar";
    auto back = make<Image>(kInventoryDir + "uiInventoryBar.png", layout::kBoardWidth, kBarHeight);
    back->name = "inventoryBar";
    back->x = layout::kBoardWidth / 2, back->y = layout::kPowerBarY;
    // Touches between the slots stop at the bar.
    back->addTouch([](TouchEvent&) { return true; });
    bar_->insert(back);
    layer.insert(bar_);

    // The saved slots; each kind's slot spends its own copy of the stock.
    const std::array<int, kInventorySlots> codes = slotCodes(game.loadedSettings, game.g.lockedInventory);
    for (int n = 1; n <= kInventorySlots; ++n) {
        Slot& s = at(n);
        s.id = codes[static_cast<size_t>(n - 1)];
        if (const PowerUpKind* k = powerUpKind(s.id)) s.count = game.g.*(k->count);
        s.button = make<Group>();
        s.button->name = "inventorySlot" + std::to_string(n);
        s.button->x = layout::kBoardWidth / 2 + kSlotPitch * static_cast<float>(n - 3);
        s.button->y = layout::kPowerBarY + kSlotDrop;
        s.button->addTouch([this, n](TouchEvent& e) { return onTouch(n, e); });
        bar_->insert(s.button);
        drawSlot(n, false);
    }

    hooks_.endMultiplier = life_.guard([this] { revertMultiplier(); });
    hooks_.shieldBlocked = life_.guard([this] {
        if (shields_.empty()) return;
        removeLater(shields_.front());
        shields_.pop_front();
    });
}

PowerUpBar::~PowerUpBar() {
    hooks_.endMultiplier = nullptr;
    hooks_.shieldBlocked = nullptr;
    for (auto e : std::vector(playing_)) removeNow(e);
    bar_->removeSelf();
}

void PowerUpBar::hide() {
    // Takes down the standing pictures without waiting for their animation. The shield and
    // multiply flags stay as they are, so the power-ups themselves still count.
    for (auto& s : shields_) removeNow(s);
    shields_.clear();
    if (multiplier_) removeNow(multiplier_);
    // With this cleared, a later revertMultiplier skips the picture but still ends the bonus and
    // charges the stock.
    multiplier_.reset();
}

// ---- the slots -------------------------------------------------------------

void PowerUpBar::drawSlot(int n, bool pressed) {
    Slot& s = at(n);
    Group& b = *s.button;
    b.removeAll();  // the touch listener lives on the group itself
    std::string file;
    if (const PowerUpKind* k = powerUpKind(s.id))
        file = std::string("btnInventory") + k->kind + (pressed ? "Down.png" : "Up.png");
    else if (s.id == kInventoryLocked)
        file = pressed ? "btnInventoryLockDown.png" : "btnInventoryLockUp.png";
    else
        file = "btnInventoryBlank.png";
    auto image = make<Image>(kInventoryDir + file, kSlotWidth, kSlotHeight);
    image->name = "inventorySlotImage";
    if (s.id == kInventoryLocked) image->tint = kLockedTint;
    b.insert(image);
    // An unset count and a zero count both leave the slot without a badge.
    if (s.count && *s.count != 0) {
        auto badge = make<Group>();
        badge->name = "inventoryCount";
        badge->insert(make<Image>("images/power up/icnPowerUpQuantity.png", 23, 15));
        auto text = game_.eng.newText(std::to_string(*s.count), "Rubik-Black.ttf", 14, 0, TextAlign::Center);
        text->name = "inventoryCountText";
        badge->insert(text);
        badge->x = kSlotWidth / 2 - 10, badge->y = kSlotHeight / 2 - 7;
        b.insert(badge);
    }
}

// A slot acts on a release over it after a press on it.
bool PowerUpBar::onTouch(int n, TouchEvent& e) {
    Stage& stage = *game_.eng.stage;
    Group& b = *at(n).button;
    const bool over = b.contentBounds().contains({e.x, e.y});
    switch (e.phase) {
        case TouchPhase::Began:
            pressed_ = n;
            drawSlot(n, true);
            game_.playSound("buttonTap");
            // With the focus set, the touch keeps coming here after the finger has left the slot,
            // so a release outside is still seen.
            stage.setFocus(&b, e.id);
            return true;
        case TouchPhase::Moved:
            // The slot looks pressed just while the finger is over it, which shows whether a
            // release would use it.
            if (pressed_ == n) drawSlot(n, over);
            return true;
        case TouchPhase::Cancelled:
        case TouchPhase::Ended: {
            if (pressed_ != n) return true;
            pressed_ = 0;
            stage.setFocus(nullptr, e.id);
            // Redrawn before useSlot, which may change the slot and draw it again.
            drawSlot(n, false);
            // A cancelled touch releases the slot but doesn't use it.
            if (e.phase == TouchPhase::Ended && over) useSlot(n);
            return true;
        }
    }
    return true;
}

bool PowerUpBar::key(const std::string& name) {
    // A digit beyond the last slot is not consumed and stays free for other listeners.
    if (name.size() != 1 || name[0] < '1' || name[0] > '0' + kInventorySlots) return false;
    game_.eng.postTap(*at(name[0] - '0').button);
    return true;
}

void PowerUpBar::useSlot(int n) {
    Slot& s = at(n);
    if (s.id == kInventoryLocked) {
        if (game_.g.lockedInventory > 0) askToUnlock();
        return;
    }
    if (!powerUpKind(s.id) || !s.count || *s.count == 0) return;
    // A hero a blow has beaten is past saving: its death is already on its
    // way. At 0 health from a hot potato it is not, and may still heal.
    if (pastSaving(values_.hero)) return;
    BattleValues& b = values_;
    if (s.id == kShield && b.shield) return;
    if (s.id == kMultiplier && (b.multiply || !inputRow_.hasMultiplierBox || !inputRow_.hasMultiplierBox())) return;

    const Use& use = kUses[static_cast<size_t>(s.id - 1)];
    game_.playSound(use.sound);
    game_.eng.analytics->logEvent(event::usedPowerUp(powerUpKind(s.id)->event, game_.g.forAnalytics));
    Globals& g = game_.g;
    auto usedOne = [&g](int Globals::*count) { g.*count = std::max(0, g.*count - 1); };
    switch (s.id) {
        case kFreeze:
            useFreeze();
            usedOne(&Globals::freezeCount);
            spend(n);
            saveShop();
            break;
        case kShield:  // the stock goes down when the shield blocks a blow
            useShield();
            spend(n);
            break;
        case kHeal:
            useHeal();
            usedOne(&Globals::healCount);
            spend(n);
            if (game_.saveSettings) game_.saveSettings();
            saveShop();
            break;
        case kMultiplier:  // and this one when it ends
            useMultiplier();
            spend(n);
            break;
        case kCure:
            curePlayer();
            usedOne(&Globals::cureCount);
            spend(n);
            saveShop();
            break;
    }
}

// One unit of the slot gone; the last one leaves an empty slot at once.
void PowerUpBar::spend(int n) {
    Slot& s = at(n);
    // A count of 2 becomes 1 and the badge is redrawn. A count of 1 becomes 0, so the code changes
    // to empty and the count is unset, which makes the next tap on the slot do nothing.
    if (!s.count) return;
    *s.count = std::max(0, *s.count - 1);
    if (*s.count == 0) {
        s.id = kInventoryEmpty;
        s.count.reset();
    }
    drawSlot(n, false);
}

// ---- the power-ups -----------------------------------------------------------

void PowerUpBar::useFreeze() {
    BattleValues& b = values_;
    // The meter may go below zero: the enemy then needs longer to fill it.
    b.curMeter -= kFreezeShare * b.meter;
    b.meterRatio = b.meter > 0 ? b.curMeter / b.meter : 0.01;
    removeLater(playEffect(kUses[kFreeze - 1].effect));
    // Still over the top (level 1's later enemies arrive at twice the meter):
    // the bar stays full. A Freeze only ever delays the enemy, so it never
    // lets the overflow's blow fall.
    if (b.meterRatio >= 1)
        frame_.setAgroBar(1);
    else
        turns_.addAgro(std::max(b.meterRatio, 0.01));
    if (game_.saveSettings) game_.saveSettings();
}

void PowerUpBar::useShield() {
    values_.shield = true;
    if (auto e = playEffect(kUses[kShield - 1].effect)) shields_.push_back(e);
}

void PowerUpBar::useHeal() {
    game_.g.curPlayerHealth = game_.g.playerHealth;
    frame_.updatePlayerHealth(true, std::nullopt);
    removeLater(playEffect(kUses[kHeal - 1].effect));
}

void PowerUpBar::useMultiplier() {
    values_.multiply = true;
    multiplier_ = playEffect(kUses[kMultiplier - 1].effect);
    if (inputRow_.setBonus) inputRow_.setBonus(1);
}

void PowerUpBar::revertMultiplier() {
    BattleValues& b = values_;
    if (!b.multiply) return;
    b.multiply = false;
    if (multiplier_) removeLater(multiplier_);
    multiplier_.reset();
    if (inputRow_.setBonus) inputRow_.setBonus(0);
    game_.g.multiplyCount = std::max(0, game_.g.multiplyCount - 1);
    saveShop();
}

void PowerUpBar::curePlayer() {
    game_.eng.tweens.cancelTag("curable");
    removeLater(playEffect(kUses[kCure - 1].effect));
    board_.removeAllBlockers();
}

// ---- buying a slot -------------------------------------------------------------

void PowerUpBar::askToUnlock() {
    askToUnlockInventorySlot(game_, life_.guard([this] { buyInventorySlot(); }));
}

void PowerUpBar::buyInventorySlot() {
    Globals& g = game_.g;
    if (g.lockedInventory <= 0) return;
    const int price = inventorySlotPrice(g.lockedInventory);
    // More than the price: a balance equal to it is refused.
    if (!(g.currency > price)) {
        showNotice(game_, "Not enough coins.");
        return;
    }
    g.currency -= price;  // the coin counter follows the balance every frame
    game_.playSound("buyItem");
    g.lockedInventory -= 1;
    const int opened = kInventorySlots - g.lockedInventory;  // the leftmost locked slot
    at(opened).id = kInventoryEmpty;
    at(opened).count.reset();
    drawSlot(opened, false);
    saveShop();
    showNotice(game_, "Successful.");
}

// The same keys as the equip screen's save: the slots as they stand now.
void PowerUpBar::saveShop() {
    std::array<int, kInventorySlots> ids{};
    for (int n = 1; n <= kInventorySlots; ++n) ids[static_cast<size_t>(n - 1)] = slot(n).id;
    saveEquipment(game_, ids);
}

// ---- effects -------------------------------------------------------------------

Node* PowerUpBar::sceneNode(const std::string& name) {
    // Climbs from the bar to the top of its tree and searches down from there, so it reaches nodes
    // outside the bar only while the bar is attached. The result may be null.
    Group* root = bar_.get();
    while (root->parent()) root = root->parent();
    return root->find(name);
}

// Made, placed and started. Those on the fighters go with the battle's other
// effects, under the board; those on the board over it.
std::shared_ptr<EffectActor> PowerUpBar::playEffect(const std::string& kind) {
    std::shared_ptr<EffectActor> e = effects_->create(kind);
    if (!e) return nullptr;
    e->group->name = kind;
    const bool onBoard = kind == kUses[kMultiplier - 1].effect || kind == kUses[kCure - 1].effect;
    auto* battleLayer = dynamic_cast<Group*>(sceneNode("battleEffects"));
    // Without a battle layer the fighters' effects also go over the board.
    Group& into = onBoard || !battleLayer ? overBoard_ : *battleLayer;
    // The effect is created at a position in content coordinates, which must be turned into the
    // layer's own before it is inserted.
    const Point at = into.contentToLocal({e->group->x, e->group->y});
    e->group->x = at.x, e->group->y = at.y;
    into.insert(e->group);
    if (auto* fx = dynamic_cast<PowerupEffect*>(e.get())) fx->move();
    playing_.push_back(e);
    return e;
}

// Once its animation has run (at once for a loop past its first cycle).
void PowerUpBar::removeLater(const std::shared_ptr<EffectActor>& effect) {
    // Callers pass the result of playEffect straight in, and that can be null.
    if (!effect) return;
    std::weak_ptr<EffectActor> weak = effect;
    // timeLeft is in seconds and the timer in milliseconds: 0.5 gives 500. If hide or the
    // destructor removes the effect earlier, the weak pointer finds nothing to remove.
    game_.eng.timers.after(effect->timeLeft() * 1000.0, life_.guard([this, weak] {
        if (auto e = weak.lock()) removeNow(e);
    }));
}

void PowerUpBar::removeNow(const std::shared_ptr<EffectActor>& effect) {
    effect->pause();
    effect->remove();
    effect->group->removeSelf();
    // Comes last, as this may release the last owner. The argument must not refer to an element of
    // playing_ itself, since erasing shifts the elements while they are being compared with it.
    std::erase(playing_, effect);
}

}  // namespace vz
