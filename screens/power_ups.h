#pragma once
// What the equip screen and the power-up shop share: the slot bar, a list
// row, the coin counter, and the keyboard focus ring. The power-up kinds and
// the inventory slots themselves are shell/power_up_table.h's.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/display.h"
#include "shell/game.h"
#include "shell/power_up_table.h"

namespace vz {

inline constexpr float kRowPitch = 73;
inline constexpr float kSlotBarHeight = 79;

// The slot bar at the bottom edge: the bar image and five slot groups named
// "slot1".."slot5", each 60 x 50. `pressedLook`: kinds show their Down image
// (the shop's untouchable bar).
struct SlotBar {
    std::shared_ptr<Group> group;
    std::array<std::shared_ptr<Group>, kInventorySlots> slots;
};
SlotBar makeSlotBar(Game& game, float screenWidth, float screenHeight);
// Redraws slot n (1-5) for `code`: its image and, for a kind whose count is
// not 0, the count badge.
void drawSlot(Game& game, Group& slot, int code, bool pressedLook);

// A list row, 301 x 57, centred on its origin. The equip screen's rows end in
// the Equip tag, the shop's in the price.
enum class RowStyle { Equip, Shop };
struct PowerUpRow {
    std::shared_ptr<Group> group;  // named "row" + kind
    std::shared_ptr<Image> boxUp, boxDown, icon, tagUp, tagDown;
    std::shared_ptr<Text> count;
    void pressed(bool on);  // the box's (and tag's) pressed look
};
PowerUpRow makePowerUpRow(Game& game, const PowerUpKind& kind, RowStyle style);

// The coin counter at the top centre, named "coinCounter"; touching it opens
// the coin shop. Its text ("coinText") follows the record's currency every
// frame while `follow` runs.
struct CoinCounter {
    std::shared_ptr<Group> group;
    std::shared_ptr<Text> text;
};
CoinCounter makeCoinCounter(Game& game, float centreX);
void refreshCoinCounter(Game& game, CoinCounter& counter);

// A visible frame around what the keyboard has picked; it takes no touches.
std::shared_ptr<Rect> makeFocusRing();
// Puts the ring around `target` (content bounds), in `into`'s coordinates;
// hides it for nullptr.
void placeFocusRing(Rect& ring, const Node* target);

}  // namespace vz

namespace vz {

// Back and Go: an Up/Down image pair that plays the tap sound and shrinks to
// 95 % on press, and acts on a release over it. A move restores the size:
// any move, or only a vertical one of more than 10 (`anyMoveRestores` false).
struct PressButtonOptions {
    std::string name, upFile, downFile;
    float width = 0, height = 0;
    bool anyMoveRestores = true;
    std::function<void()> onRelease;
};
std::shared_ptr<Group> makePressButton(Game& game, PressButtonOptions options);
// The top-left Back of the equip screen and the shop, drawn small so the
// coin counter beside it fits a 320-wide screen.
std::shared_ptr<Group> makeBackButton(Game& game, const std::string& name, std::function<void()> onRelease);

}  // namespace vz
