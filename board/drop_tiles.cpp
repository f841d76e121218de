#include "board/drop_tiles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/letter_chooser.h"
#include "effects/effect_actor.h"
#include "kit/art.h"
#include "kit/msgbox.h"
#include "kit/tutorial.h"
#include "shell/analytics_events.h"
#include "shell/rewards.h"
#include "shell/save_keys.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr double kTickMs = 1000, kGrowMs = 300, kChooserFadeMs = 400;
constexpr int kVideoChecks = 3;  // seconds the offer waits for a video at most, then it opens anyway
constexpr float kTimerY = 17;    // the countdown on the cover's lower band
constexpr const char* kFace = "images/letters/specials/video/btnDropTileUp.png";
constexpr const char* kFaceDown = "images/letters/specials/video/btnDropTileDown.png";
// The tap a typed letter posts lands within the next two steps.
constexpr double kTypedLetterMs = 3 * Engine::kStepMs;

const NumberKey& saveKey(int slot) { return slot == 5 ? key::vidOne : key::vidTwo; }

// game.openFreeLetter while a board lives; recognised so that only its own is cleared.
struct FreeLetterSlot {
    DropTiles* owner;
    void operator()() const { owner->openFreeLetter(); }
};

}  // namespace

DropTiles::DropTiles(Game& game, BattleValues& values, Rack& rack, InputRow& inputs, Group& layer, SpecialHooks& hooks,
                     BattleScreenPort& screen)
    : game_(game), values_(values), screen_(screen), rack_(rack), inputs_(inputs) {
    layer_->name = "dropTiles";
    layer.insert(layer_);
    for (int n : {1, 2}) {
        Tile& t = tiles_[static_cast<size_t>(n - 1)];
        t.slot = n == 1 ? 5 : 10;
        const double saved = game.loadedSettings.get(saveKey(t.slot));
        t.counter = std::clamp(static_cast<int>(std::lround(saved)), 0, kDropTileCooldown);
    }
    // Chained behind whatever another special put there first.
    hooks.layDropTile = [this, before = hooks.layDropTile](LetterSlot& s, bool afterWord) {
        if (before) before(s, afterWord);
        lay(s, afterWord);
    };
    hooks.openLetterChooser = [this, before = hooks.openLetterChooser](LetterSlot& s, bool videoTile) {
        if (before) before(s, videoTile);
        openChooser(s, videoTile);
    };
    hooks.startDropCooldown = [this, before = hooks.startDropCooldown] {
        if (before) before();
        startCooldown();
    };
    hooks.letterKey = [this, before = hooks.letterKey](int code) {
        return (before && before(code)) || letterKey(code);
    };
    // Taken back before it was used: no cool-down for a letter not spent.
    hooks.tileReturned = [this, before = hooks.tileReturned](LetterSlot& s, InputBox& b) {
        if (before) before(s, b);
        if (Tile* t = tileOf(s.number); t && s.id == kVideoTile) t->selected = false;
    };
    game.openFreeLetter = FreeLetterSlot{this};
}

DropTiles::~DropTiles() {
    if (auto* slot = game_.openFreeLetter.target<FreeLetterSlot>(); slot && slot->owner == this)
        game_.openFreeLetter = nullptr;
    for (Tile& t : tiles_)
        if (t.main) game_.eng.timers.cancel(t.main);
    if (offerWait_) {
        game_.eng.timers.cancel(offerWait_);
        game_.eng.device->setBusy(false);
    }
    layer_->removeSelf();
}

DropTiles::Tile* DropTiles::tileOf(int slot) {
    if (slot == 5) return &tiles_[0];
    if (slot == 10) return &tiles_[1];
    return nullptr;
}

// ---- laying the tile --------------------------------------------------------

void DropTiles::lay(LetterSlot& s, bool afterWord) {
    Tile* t = tileOf(s.number);
    if (!t) return;
    clearCovers(*t);
    // A word spent this tile's letter: it waits under the cool-down cover,
    // counting once a valid word has started it.
    if (afterWord && (t->selected || t->enabled)) {
        layCooldown(*t, s);
        return;
    }
    // A deal loses any letter in play.
    t->selected = false;
    if (t->enabled || t->counter < kDropTileCooldown) {
        layCooldown(*t, s);
        t->enabled = true;
        startTick(*t);
    } else {
        layCover(*t, s);
    }
}

void DropTiles::layCover(Tile& t, LetterSlot& s) {
    const int n = t.slot == 5 ? 1 : 2;
    ImageButtonOptions o;
    o.id = "dropCover" + std::to_string(t.slot);
    o.defaultFile = kFace;
    o.overFile = kFaceDown;
    // A tile's size while the art is missing: the button default would reach over the next slot.
    o.fallbackWidth = o.fallbackHeight = layout::kTileSize;
    o.onRelease = life_.guard([this, n] { touchCover(tiles_[static_cast<size_t>(n - 1)]); });
    t.btn = newImageButton(game_, std::move(o));
    t.btn->insert(artImage(game_, "images/letters/specials/video/btnDrop1.png", layout::kTileSize, layout::kTileSize));
    t.btn->x = s.holder->x, t.btn->y = s.holder->y;
    t.btn->xScale = t.btn->yScale = 0.01f;
    game_.eng.tweens.to(t.btn, {.xScale = 1.0f, .yScale = 1.0f}, {.time = kGrowMs});
    layer_->insert(t.btn);
    t.covered = true;
}

void DropTiles::layCooldown(Tile& t, LetterSlot& s) {
    if (s.image) s.image->visible = false;
    t.eimage = make<Group>();
    t.eimage->name = "dropCooldown" + std::to_string(t.slot);
    t.eimage->insert(newSizedImageNoDimensions(game_, kFace));
    t.eimage->insert(newSizedImageNoDimensions(game_, "images/letters/specials/video/btnDrop3.png"));
    // The tile below waits out its cool-down: nothing under the cover is touched.
    t.eimage->addTouch([](TouchEvent&) { return true; });
    t.timerText = game_.eng.newText(convertToShort(t.counter), "Rubik-Black.ttf", 11);
    t.timerText->name = "dropTimer" + std::to_string(t.slot);
    t.timerText->color = {1, 1, 1, 1};
    t.timerText->y = kTimerY;
    t.eimage->insert(t.timerText);
    t.eimage->x = s.holder->x, t.eimage->y = s.holder->y;
    layer_->insert(t.eimage);
    t.cooling = true;
}

void DropTiles::clearCovers(Tile& t) {
    for (NodePtr n : {NodePtr(t.btn), NodePtr(t.eimage)})
        if (n) n->removeSelf();
    t.btn.reset();
    t.eimage.reset();
    t.timerText.reset();
    t.covered = t.cooling = false;
}

// ---- the countdown ----------------------------------------------------------

void DropTiles::startTick(Tile& t) {
    if (t.main) return;
    const size_t i = t.slot == 5 ? 0 : 1;
    t.main = game_.eng.timers.every(kTickMs, 0, life_.guard([this, i] { tick(tiles_[i]); }));
}

void DropTiles::tick(Tile& t) {
    if (t.enabled) {
        if (t.counter <= 0) {
            becomeReady(t);
            return;
        }
        if (t.btn) t.btn->visible = false;
        --t.counter;
    }
    save(t);
    if (t.timerText) t.timerText->setText(convertToShort(t.counter));
}

void DropTiles::becomeReady(Tile& t) {
    t.enabled = false;
    t.counter = kDropTileCooldown;
    game_.eng.timers.cancel(t.main);
    t.main = 0;
    save(t);
    LetterSlot& s = rack_.slot(t.slot);
    clearCovers(t);
    if (s.image) s.image->visible = true;
    layCover(t, s);
}

// The record only: the file takes it with the next save.
void DropTiles::save(const Tile& t) { game_.loadedSettings.set(saveKey(t.slot), t.counter); }

// ---- the offer on the cover -------------------------------------------------

void DropTiles::touchCover(Tile& t) {
    // A blocker on the slot covers the offer too: a letter bought there could never be picked.
    if (!rack_.slot(t.slot).unlocked) return;
    lastTouched_ = t.slot == 5 ? 1 : 2;
    if (t.counter < kDropTileCooldown || !t.covered || offerPending_) return;
    offerPending_ = true;
    game_.g.vidLetter = true;
    game_.eng.device->setBusy(true);
    offerChecks_ = 0;
    offerWait_ = game_.eng.timers.every(kTickMs, kVideoChecks + 1, life_.guard([this] {
        if (!game_.g.vidLetterOk && ++offerChecks_ <= kVideoChecks) return;
        game_.eng.timers.cancel(offerWait_);
        offerWait_ = 0;
        game_.eng.device->setBusy(false);
        offerPending_ = false;
        openOffer();
    }));
}

void DropTiles::openOffer() {
    auto box = std::make_shared<std::weak_ptr<Group>>();
    auto close = [box] {
        if (auto b = box->lock()) b->removeSelf();
    };
    Game* game = &game_;
    // The coins stay refused, the offer up, while the balance is short.
    *box = showNoticeBox(game_, {.messageType = "yesnocoins",
                                 .text = "Watch a video to enable this Vi. ZidodiDiz",
                                 .then = {[close, game] {
                                              close();
                                              game->g.vidLetter = false;
                                              showRewardedVideo(*game, VideoRoute::FreeLetter);
                                          },
                                          [close, game] {
                                              close();
                                              game->g.vidLetter = false;
                                          },
                                          life_.guard([this, box] { payCoins(box); })},
                                 .closes = false});

    // A tip on the free letter each time, and the first time the drop tile's own.
    static constexpr int kTips[] = {12, 13, 14};
    const int tip = kTips[game_.rng.range(0, 2)];
    tutorialFunction(game_, tip, life_.guard([this] { screen_.tutorialOnce(11, {}); }));
}

void DropTiles::payCoins(const std::shared_ptr<std::weak_ptr<Group>>& offer) {
    const double balance = game_.loadedSettings.get(key::currency);
    if (balance < kFreeLetterPrice) {
        showNotice(game_, "Insufficient Coins");
        return;
    }
    if (auto b = offer->lock()) b->removeSelf();
    game_.g.currency = balance - kFreeLetterPrice;
    game_.loadedSettings.set(key::currency, game_.g.currency);
    game_.writeSettings();
    // Left raised, it would refuse the Yes of every later box while no video is loaded.
    game_.g.vidLetter = false;
    game_.g.giveLetterVid = false;
    openFreeLetter();
}

void DropTiles::openFreeLetter() {
    if (lastTouched_ == 0) return;
    Tile& t = tiles_[static_cast<size_t>(lastTouched_ - 1)];
    if (!t.covered) return;  // dealt anew or cooling meanwhile: nothing to open
    if (t.btn) t.btn->removeSelf();
    t.btn.reset();
    t.covered = false;
    startTick(t);
}

// ---- the chooser ------------------------------------------------------------

void DropTiles::openChooser(LetterSlot& s, bool videoTile) {
    Tile* t = videoTile ? tileOf(s.number) : nullptr;
    if (videoTile && (!t || !t->open())) return;
    game_.eng.analytics->logEvent(event::kUsedWildcard);
    if (t) t->selected = true;
    if (Node* shield = game_.eng.stage->find("powerupShield")) shield->alpha = 0;
    // The slot shows an empty place while its letter is chosen.
    const int start = s.id;
    s.id = kEmptySlot;
    rack_.rebuildPicture(s);
    s.id = start;
    BattleValues& b = values_;
    if (b.enemyProjectile) {
        b.enemyProjectile->pause();
        game_.eng.tweens.pauseNode(b.enemyProjectile->group.get());
        game_.eng.timers.pause(b.eImpact);
    }
    game_.playSound("selectLetter");
    int letter = 0;
    if (typed_ && typed_->slot == s.number && game_.eng.now() - typed_->at <= kTypedLetterMs) letter = typed_->code;
    typed_.reset();
    game_.eng.scenes->showOverlay(
        kLetterChooser, {.effect = Effect::Fade,
                         .time = kChooserFadeMs,
                         .params = {{"slot", s.number}, {"pts", videoTile}, {"start", start}, {"letter", letter}},
                         .isModal = true});
}

void DropTiles::chooserCode(int slot, int code) {
    if (slot >= 1 && slot <= kRackSize) rack_.slot(slot).id = code;
}

void DropTiles::chooserClosed(int slot, bool chosen, bool videoTile) {
    if (slot < 1 || slot > kRackSize) return;
    screen_.resumeGame();
    LetterSlot& s = rack_.slot(slot);
    if (chosen && isLetterCode(s.id) && !inputs_.inputRowFull()) {
        inputs_.addInput(s, videoTile);
        return;
    }
    // Only the tile it was opened on loses its mark.
    if (Tile* t = tileOf(slot); t && videoTile) t->selected = false;
    if (!isLetterCode(s.id)) rack_.rebuildPicture(s);
}

bool DropTiles::letterKey(int code) {
    if (typed_ && game_.eng.now() - typed_->at <= kTypedLetterMs) return true;  // this frame's chooser is claimed
    LetterSlot* target = nullptr;
    // A wildcard first: the drop tile's letter costs its cool-down.
    for (int n = 1; n <= kRackSize && !target; ++n) {
        LetterSlot& s = rack_.slot(n);
        if (s.id == kWildCard && s.unlocked && s.holder) target = &s;
    }
    for (int n : {5, 10}) {
        if (target) break;
        LetterSlot& s = rack_.slot(n);
        if (Tile* t = tileOf(n); t && t->open() && s.id == kVideoTile && s.unlocked && s.holder) target = &s;
    }
    if (!target) return false;
    typed_ = TypedLetter{target->number, code, game_.eng.now()};
    game_.eng.postTap(*target->holder);
    return true;
}

// A valid word: each drop tile whose chosen letter it spent starts counting.
// One whose letter came back to the rack is only unmarked.
void DropTiles::startCooldown() {
    for (Tile& t : tiles_) {
        if (!t.selected) continue;
        t.selected = false;
        const LetterSlot& s = rack_.slot(t.slot);
        if (s.id == kEmptySlot || t.cooling) {
            t.enabled = true;
            startTick(t);
        }
    }
}

}  // namespace vz
