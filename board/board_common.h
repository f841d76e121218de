#pragma once
// What the board's own units share (not for the rest of the game): the
// layout, a guard for callbacks that may outlive the board, and the points
// where the special tiles join the rack, the input row and the submit.
//
// Layout. The board is 320 x 313 at the bottom of the screen; board-local y
// runs from its top edge. Top to bottom: the attack/defence strip, the input
// row, the controls row (submit in the middle, room for swap and shuffle at
// its ends), the rack's two rows of five, the power-up bar.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/lifetime.h"
#include "shell/save_record.h"

namespace vz {

struct LetterSlot;
struct InputBox;

namespace layout {
inline constexpr float kBoardWidth = 320, kBoardHeight = 313;
inline constexpr float kStripY = 12;     // attack/defence strip, 24 high
inline constexpr float kInputRowY = 50;  // the input strip (52 high) and its boxes
inline constexpr float kBoxX0 = 28, kBoxPitch = 44;
inline constexpr float kControlsTop = 77, kControlsBottom = 119;
inline constexpr float kSubmitY = 98, kSubmitSlide = 44;
inline constexpr float kRackRowY[2] = {148, 206};
inline constexpr float kRackX0 = 36, kRackPitch = 62;  // over the power-up bar's sockets
inline constexpr float kPowerBarY = 273.5f;
inline constexpr float kTileSize = 54, kBoxWidth = 40, kBoxHeight = 44;

// Rack slot 1-10: slots 1-5 the top row left to right, 6-10 the bottom row.
inline float slotX(int slot) { return kRackX0 + kRackPitch * static_cast<float>((slot - 1) % 5); }
inline float slotY(int slot) { return kRackRowY[(slot - 1) / 5]; }
inline float boxX(int box) { return kBoxX0 + kBoxPitch * static_cast<float>(box - 1); }
}  // namespace layout

// Where hot potatoes, blockers, the video drop tiles with their chooser,
// the swap, the shuffle and the power-up bar join in. Each is optional: an
// empty one means that special is not on the board.
struct SpecialHooks {
    // A regular slot (not 5 or 10) was dealt a fresh tile: it may become a hot potato.
    std::function<void(LetterSlot&)> rollHotPotato;
    // A dealt slot got back its saved letter; false when it holds no potato.
    std::function<bool(LetterSlot&, const TimedTile&)> restoreHotPotato;
    // The slot's timed tile as the rack saves it.
    std::function<std::optional<TimedTile>(const LetterSlot&)> timedTile;
    // Takes a tile's own state (a potato's fuse) off its slot and returns
    // what lays that state on the slot the tile moves to, once that slot has
    // its new code and picture; state lifted and never laid is gone with its
    // tile. Empty when no tile carries state. Contract in board/swap_shuffle.h.
    std::function<std::function<void(LetterSlot&)>(LetterSlot&)> liftTileState;
    // Slot 5 or 10 became a drop tile again: at a deal, or under its
    // cool-down cover after a word.
    std::function<void(LetterSlot&, bool afterWord)> layDropTile;
    // A letter left its slot for the input row, or came back to a slot.
    // More than one special listens: an installer calls the one it replaces.
    std::function<void(LetterSlot&, InputBox&)> tilePicked, tileReturned;
    // A wildcard or drop tile was touched: the letter chooser.
    std::function<void(LetterSlot&, bool videoTile)> openLetterChooser;
    // A wildcard touched for the chooser drops its hot potato first.
    std::function<void(LetterSlot&)> loseHotPotato;
    // The shuffle carries each tile's hot-potato fuse with its letter: read
    // before moving (0-2 live, 3 blown, none), laid on the slot it went to
    // once that slot has its new code and picture (board/hot_potato.h).
    std::function<std::optional<int>(const LetterSlot&)> potatoFuse;
    std::function<void(LetterSlot&, std::optional<int>)> setPotatoFuse;
    // A typed letter that no pickable tile holds; true when a special took it.
    std::function<bool(int code)> letterKey;
    // The player did something: the hesitation counter starts again.
    std::function<void()> resetAttention;
    // The submit press, before the word is read; a submitted word, valid or not.
    std::function<void()> advanceHotPotatoes, removeBlocker;
    // A valid word with a chosen drop-tile letter.
    std::function<void()> startDropCooldown;
    // An attack word ends the Multiplier; the shield stopped a blow.
    std::function<void()> endMultiplier, shieldBlocked;
};

}  // namespace vz
