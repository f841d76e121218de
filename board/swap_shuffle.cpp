/*
 * Puts the swap and shuffle buttons on the board and changes the rack's tiles when they are used.
 * A swap starts in `hint`, which either refuses or opens a message box; the coin answer pays and
 * calls `swapRack`, and `game.activateSwap` leads to the same method. A shuffle permutes the open
 * slots at once and lets copies of the tiles fly over the finished result. Both paths close slots
 * 5 and 10 for the duration, reopen them as they were, and only then save the rack.
 */
#include "board/swap_shuffle.h"

#include <algorithm>
#include <string>

#include "board/letter_draw.h"
#include "board/letters.h"
#include "board/word_checker.h"
#include "kit/msgbox.h"
#include "shell/analytics_events.h"
#include "shell/rewards.h"
#include "shell/save_keys.h"

namespace vz {

namespace {

constexpr double kFlightMs = 200;
constexpr int kLongestWord = 7;  // the input row's seven boxes
constexpr int kFreshDraws = 3;   // less one per locked slot
constexpr float kButtonX[2] = {46, layout::kBoardWidth - 46};
constexpr float kButtonY = (layout::kControlsTop + layout::kControlsBottom) / 2;

}  // namespace

// Member order matters here: `life_` must exist before the button lambdas call `guard`, and
// `swap_` before `attention_` receives it. The hooks installed in the body hold `this`, so the
// destructor has to take them back.
SwapShuffle::SwapShuffle(Game& game, BattleValues& values, Group& layer, Group& flyLayer, Rack& rack,
                         SpecialHooks& hooks, ShopPort& shop, TurnPort& turns)
    : game_(game),
      values_(values),
      shop_(shop),
      turns_(turns),
      flyLayer_(flyLayer),
      rack_(rack),
      hooks_(hooks),
      swap_([&] {
          ImageButtonOptions o;
          o.id = "swapButton";
          o.defaultFile = "images/btnHintButtonUp.png";
          o.overFile = "images/btnHintButtonDown.png";
          o.onPress = [&game] { game.playSound("buttonTap"); };
          o.onRelease = life_.guard([this] { hint(); });
          return newImageButton(game, std::move(o));
      }()),
      shuffle_([&] {
          ImageButtonOptions o;
          o.id = "shuffleButton";
          o.defaultFile = "images/btnShuffleButtonUp.png";
          o.overFile = "images/btnShuffleButtonDown.png";
          o.onPress = [&game] { game.playSound("buttonTap"); };
          o.onRelease = life_.guard([this] { shuffleLetters(); });
          return newImageButton(game, std::move(o));
      }()),
      attention_(game, rack, swap_) {
    swap_->x = kButtonX[0];
    shuffle_->x = kButtonX[1];
    swap_->y = shuffle_->y = kButtonY;
    layer.insert(swap_);
    layer.insert(shuffle_);
    hooks_.resetAttention = [this] { attention_.reset(); };
    game_.activateSwap = SwapSlot{this};
}

// Space is the shuffle button's tap, so whatever stops the finger stops it too.
bool SwapShuffle::key(const std::string& name) {
    if (name != "Space") return false;
    game_.eng.postTap(*shuffle_);
    return true;
}

SwapShuffle::~SwapShuffle() {
    hooks_.resetAttention = nullptr;
    // `target` finds the functor because `SwapSlot` is a named type, and the owner check leaves
    // alone a slot that another instance has installed since.
    if (auto* mine = game_.activateSwap.target<SwapSlot>(); mine && mine->owner == this) game_.activateSwap = nullptr;
    swap_->removeSelf();
    shuffle_->removeSelf();
}

// Drop slots are left out of the blocked count, so the result is the same before and after
// `benchDropSlots`, and `hint` and `swapRack` judge by the same number. With `lock` 1 and two
// covered letter slots it gives 7 - 1 - 2 = 4.
int SwapShuffle::swapWordLength() const {
    int blocked = 0;
    for (int n = 1; n <= kRackSize; ++n)
        if (!rack_.slot(n).dropSlot() && !rack_.slot(n).unlocked) ++blocked;
    return kLongestWord - game_.g.lock - blocked;
}

// Marks both drop slots as not unlocked so the loops over the rack skip them; their codes stay
// untouched. Every way out of a caller must pass the returned flags to `restoreDropSlots`, or the
// slots stay closed.
std::array<bool, 2> SwapShuffle::benchDropSlots() {
    std::array<bool, 2> was{rack_.slot(5).unlocked, rack_.slot(10).unlocked};
    rack_.slot(5).unlocked = rack_.slot(10).unlocked = false;
    return was;
}

void SwapShuffle::restoreDropSlots(const std::array<bool, 2>& was) {
    rack_.slot(5).unlocked = was[0];
    rack_.slot(10).unlocked = was[1];
}

// ---- swap -----------------------------------------------------------------

void SwapShuffle::hint() {
    if (values_.playerHit) return;
    attention_.reset();
    // Refused before anything is paid: a swap this short would deal no word.
    if (swapWordLength() < 2) {
        showNotice(game_, "Too many letters are blocked to swap. Play a word to clear a blocker first.", "center");
        return;
    }
    // The callbacks are built before the box exists, so they share a holder that is filled once
    // `createMsgBox` returns. It is weak so that the callbacks don't keep the box alive.
    auto box = std::make_shared<std::weak_ptr<Group>>();
    auto close = [box] {
        if (auto b = box->lock()) b->removeSelf();
    };
    MsgBoxOptions o;
    o.messageType = "swap";
    o.height = 250;
    o.func = {close,
              [close, video = life_.guard([this] {
                  game_.eng.analytics->logEvent(event::swapVideo(game_.g.level));
                  showRewardedVideo(game_, VideoRoute::Swap);
              })] {
                  close();
                  video();
              },
              [close, coins = life_.guard([this] {
                  game_.eng.analytics->logEvent(event::swapCoins(game_.g.level));
                  payWithCoins();
              })] {
                  close();
                  coins();
              }};
    *box = createMsgBox(game_, o);
}

// Exactly 150 coins is enough and leaves 0; with fewer, nothing happens. The new balance goes into
// the record before `saveShop` is called.
void SwapShuffle::payWithCoins() {
    if (game_.g.currency < kSwapPrice) return;
    game_.g.currency -= kSwapPrice;
    SaveRecord& r = game_.loadedSettings;
    r.set(key::hintCost, kSwapPrice);
    r.set(key::hintMultip, 1);
    r.set(key::currency, game_.g.currency);
    shop_.saveShop();
    swapRack();
}

bool SwapShuffle::swapRack() {
    const auto was = benchDropSlots();
    const int n = swapWordLength();
    if (n < 2) {
        restoreDropSlots(was);
        return false;
    }
    BattleValues& b = values_;
    const double full = game_.g.enemyHealth;
    // The `full > 0` test comes before the division and keeps it from dividing by zero.
    if (b.meterRatio < 1 && full > 0 && game_.g.curEnemyHealth / full >= kDefeatedRatio) turns_.enemyCharge();
    if (rack_.clearInputs) rack_.clearInputs();

    std::vector<int> list = returnStringTable(game_.dictionary().getWord(std::min(n, kLongestWord), game_.rng));
    // These draws happen before any slot is changed, so they are made against the outgoing
    // letters.
    for (int i = game_.g.lock; i < kFreshDraws; ++i) list.push_back(rack_.draw());
    shuffleTable(list, game_.rng);

    // Codes are taken from the back of the shuffled list, and dealing stops when either the codes
    // or the slots run out.
    for (int s = 1; s <= kRackSize && !list.empty(); ++s) {
        LetterSlot& slot = rack_.slot(s);
        if (slot.id == kLockedSlot || !slot.unlocked) continue;
        // The tile thrown away takes its own state with it.
        if (hooks_.liftTileState) hooks_.liftTileState(slot);
        rack_.setCode(slot, list.back(), true);
        list.pop_back();
        if (hooks_.rollHotPotato) hooks_.rollHotPotato(slot);
    }
    restoreDropSlots(was);
    rack_.saveLetterPool();
    return true;
}

// ---- shuffle --------------------------------------------------------------

void SwapShuffle::shuffleLetters() {
    game_.eng.analytics->logEvent(event::kUsedShuffle);
    const auto was = benchDropSlots();
    // Empty slots, whose letters wait in the input row, are shuffled too.
    std::vector<int> codes, from;
    std::vector<std::function<void(LetterSlot&)>> states;
    for (int n = 1; n <= kRackSize; ++n) {
        LetterSlot& s = rack_.slot(n);
        if (s.id == kLockedSlot || !s.unlocked) continue;
        codes.push_back(s.id);
        from.push_back(n);
        states.push_back(hooks_.liftTileState ? hooks_.liftTileState(s) : nullptr);
    }
    // `from` is permuted together with `codes` and `states`, so this copy keeps the destinations
    // in order. If slots 1, 2, 3 come back as 3, 1, 2, slot 1 takes the letter, state and flying
    // copy of slot 3.
    const std::vector<int> to = from;
    shuffleTable(codes, game_.rng, from, states);

    std::vector<std::shared_ptr<Group>> copies;
    // All copies are taken before the first `setCode`, which rebuilds the picture; otherwise a
    // later copy could show a letter that has just been dealt.
    for (int n : from) copies.push_back(rack_.faceCopy(rack_.slot(n)));
    for (size_t p = 0; p < to.size(); ++p) {
        LetterSlot& s = rack_.slot(to[p]);
        rack_.setCode(s, codes[p], false);
        if (states[p]) states[p](s);
        // Hidden until the copy lands, or the letter would be seen at its destination while still
        // flying there.
        s.image->visible = false;
        auto copy = copies[p];
        flyLayer_.insert(copy);
        std::weak_ptr<Group> picture = s.image, flying = copy;
        game_.eng.tweens.to(copy, {.x = s.holder->x, .y = s.holder->y},
                            {.time = kFlightMs, .onComplete = [picture, flying] {
                                 if (auto c = flying.lock()) c->removeSelf();
                                 // Dealt anew meanwhile: that picture shows itself.
                                 if (auto i = picture.lock()) i->visible = true;
                             }});
    }
    restoreDropSlots(was);
    // The slots already hold their final codes, so the save does not wait for the 200 ms flights.
    rack_.saveLetterPool();
}

}  // namespace vz
