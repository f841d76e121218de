#pragma once
// The rack: ten letter slots in two rows of five (`letterBoxes`), their tile
// pictures, dealing (resetLetters, and the resume from the save), refilling
// after a word (fillTable), saving (saveLetterPool) and the locked slots 5
// and 10 with their purchase (unlockLetterSlot). Slots 5 and 10, when open,
// hold the video drop tiles; what those do is theirs (SpecialHooks).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_common.h"
#include "board/letter_draw.h"
#include "engine/display.h"
#include "shell/game.h"

namespace vz {

struct LetterSlot {
    int number = 0;  // 1-10
    int id = kEmptySlot;
    bool unlocked = true;  // false while something covers the slot
    bool wildCard = false;
    int numberTransfer = 0;  // set when a letter comes back to it
    // Stands at the slot and takes its touches; named "rackSlot1".."rackSlot10".
    std::shared_ptr<Group> holder;
    // The tile picture, rebuilt with every code: face, pressed face, glyph.
    std::shared_ptr<Group> image;
    std::shared_ptr<Image> tileUp, tileDown, contentLetter;
    // A drop tile's cool-down cover, laid by the drop tiles.
    std::shared_ptr<Node> eImage;

    bool dropSlot() const { return number == 5 || number == 10; }
};

class Rack {
public:
    // Builds the ten slots into `layer` (board-local coordinates): provisional
    // codes, slots 5 and 10 locked as `lock` says (clamped to 0-2), pictures
    // hidden until the first deal.
    Rack(Game& game, BattleValues& values, Group& layer, const SpecialHooks& hooks);

    LetterSlot& slot(int n) { return slots_[static_cast<size_t>(n - 1)]; }
    const LetterSlot& slot(int n) const { return slots_[static_cast<size_t>(n - 1)]; }
    RackCodes codes() const;

    // One code drawn against the rack as it stands now.
    int draw();
    // The slot takes `code` (and `wildCard` from it) and a new picture, which
    // grows in over 300 ms when `grow`.
    void setCode(LetterSlot& s, int code, bool grow);
    // The picture of the slot's present code, shown at once.
    void rebuildPicture(LetterSlot& s);
    void showPressed(LetterSlot& s, bool pressed);
    // A copy of the slot's tile face (face and glyph) for a flight.
    std::shared_ptr<Group> faceCopy(const LetterSlot& s) const;

    // Deals every open slot anew: the letters of `word` first (shuffled when
    // asked), fresh draws for the rest; slots 5 and 10 become drop tiles.
    void resetLetters(const std::optional<std::string>& word, bool shuffle);
    // Resume: every open slot gets back the letter the save holds for it;
    // a slot saved empty, or a code that is not a tile, gets a fresh draw.
    void restoreLetters();
    // Refills every empty slot after a word.
    void fillTable();
    // Writes the rack, except while an attack word's blow is on its way: its
    // letters are spent in the file by the save that lands its damage.
    void saveLetterPool();
    // The rack into the record only, for a save about to be written.
    void recordLetterPool();

    // The yes/no offer on a locked slot, and the purchase it leads to.
    void offerUnlock();
    void unlockLetterSlot();
    static int unlockPrice(int lock) { return 1500 - 500 * lock; }

    // resetLetters' first step: the input row is emptied, its letters lost.
    std::function<void()> clearInputs;
    // Touches on a slot's holder, for the board's one tile handler.
    std::function<bool(LetterSlot&, TouchEvent&)> onTouch;

private:
    void deal(const std::vector<int>& list);
    void grow(const std::shared_ptr<Node>& node);

    Game& game_;
    BattleValues& values_;  // the battle's
    Group& layer_;
    const SpecialHooks& hooks_;
    std::array<LetterSlot, kRackSize> slots_;
    bool built_ = false;  // balancing applies from the first deal on
    Lifetime life_;
};

}  // namespace vz
