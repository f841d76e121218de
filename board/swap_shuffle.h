#pragma once
// The two buttons above the rack: swap (`hint`: a video or 150 coins
// re-deal the rack around a dictionary word) and shuffle (`shuffleLetters`:
// the tiles permuted for free), with Space for the shuffle (handed over by
// the board in its turn), and the
// attention pulse that points a hesitating player at them. Installs
// `game.activateSwap` while it lives. Leans on the rack's dealing and on
// SpecialHooks for the tiles' own state.
//
// Tile state and the shuffle. A tile that carries state of its own (a hot
// potato's fuse, its tint, an exploded potato's grey) moves with its letter.
// The special that owns the state installs SpecialHooks::liftTileState:
//   - lift(slot) takes the state off `slot` at once (counts such as the live
//     potatoes drop) and returns a function, or an empty one when the slot
//     carries nothing;
//   - the returned function lays the state on the slot it is called with,
//     after that slot has taken its new code and picture (so it draws on
//     the new picture and counts again);
//   - a lifted state that is never laid is gone: the swap lifts every tile
//     it throws away and drops what it lifted.
// The shuffle lifts every slot it moves before any slot changes, so lifting
// never sees a half-shuffled rack.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/attention.h"
#include "board/battle_ports.h"
#include "board/board_common.h"
#include "board/rack.h"
#include "kit/image_button.h"
#include "shell/game.h"

namespace vz {

inline constexpr double kSwapPrice = 150;

class SwapShuffle {
public:
    // The buttons go into `layer` (board-local), at the ends of the
    // controls row; the flying tile copies of a shuffle into `flyLayer`.
    SwapShuffle(Game& game, BattleValues& values, Group& layer, Group& flyLayer, Rack& rack, SpecialHooks& hooks,
                ShopPort& shop, TurnPort& turns);
    ~SwapShuffle();  // hands back game.activateSwap if it is still ours
    SwapShuffle(const SwapShuffle&) = delete;
    SwapShuffle& operator=(const SwapShuffle&) = delete;

    // The swap button's release: the offer, or why there is none.
    void hint();
    // Re-deals the rack around a word; false when too few slots are open.
    bool swapRack();
    void shuffleLetters();
    // The length of the word a swap would deal now; below 2 there is no swap.
    int swapWordLength() const;

    // Space taps the shuffle button; false for any other key.
    bool key(const std::string& name);

    // The battle screen hides: the pulse stops.
    void hide() { attention_.stop(); }

    ImageButton& swapButton() { return *swap_; }

private:
    struct SwapSlot {
        SwapShuffle* owner;
        void operator()() const { owner->swapRack(); }
    };

    void payWithCoins();
    // Slots 5 and 10 sit out a swap or shuffle; restored as they were.
    std::array<bool, 2> benchDropSlots();
    void restoreDropSlots(const std::array<bool, 2>& was);

    Lifetime life_;  // first: the buttons' callbacks are guarded by it
    Game& game_;
    BattleValues& values_;  // the battle's
    ShopPort& shop_;
    TurnPort& turns_;
    Group& flyLayer_;
    Rack& rack_;
    SpecialHooks& hooks_;
    std::shared_ptr<ImageButton> swap_, shuffle_;
    Attention attention_;
};

}  // namespace vz
