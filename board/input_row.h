#pragma once
// The input row: seven boxes (`inputBoxes`) on their strip, letters moving
// in from the rack and back, and the word and score they hold. The placed
// letters are always boxes 1 to `num`: a letter taken back from the middle
// closes the gap, the letters right of it moving one box left.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "board/board_common.h"
#include "board/rack.h"
#include "engine/particles.h"
#include "shell/game.h"

namespace vz {

struct InputBox {
    int number = 0;  // 1-7
    int id = 1;      // tile code of the letter; 1 while empty
    std::string letter = " ";
    int points = 0;  // 0 for a wildcard letter and while empty
    int multiplier = 1;
    int bonus = 0;  // 1 while the Multiplier power-up is on
    bool wildCard = false;
    bool isVid = false;
    int fromSlot = 0;  // the rack slot the letter came from
    // Stands at the box; named "inputBox1".."inputBox7".
    std::shared_ptr<Group> holder;
    std::shared_ptr<Image> emptyImage;
    // The letter's picture: null while the box is empty and until the letter
    // has arrived. The box takes touches while it holds a letter, arrived or
    // still flying in.
    std::shared_ptr<Image> image;
    TimerId pending = 0;
    // The tile's copy on its way in; a letter taken back before it lands
    // turns round where the copy is.
    std::weak_ptr<Group> arriving;

    bool holdsLetter() const { return letter != " "; }
    int effective() const;
};

class InputRow {
public:
    // The strip and the empty boxes go into `layer`, flying copies and puffs
    // into `flyLayer` (both board-local); writes the save key `inputs`.
    InputRow(Game& game, BattleValues& values, Group& layer, Group& flyLayer, Rack& rack, const SpecialHooks& hooks);

    InputBox& box(int n) { return boxes_[static_cast<size_t>(n - 1)]; }
    const InputBox& box(int n) const { return boxes_[static_cast<size_t>(n - 1)]; }
    bool inputRowFull() const;

    // The slot's letter into the first empty box; the slot becomes empty.
    void addInput(LetterSlot& slot, bool videoTile);
    void changeInput(int code, bool wildCard, InputBox& box, bool videoTile, int fromSlot);
    // A touch on a box holding a letter: back to the rack, the gap closed.
    // Works while the letter is still on its way in (a fast Backspace).
    void takeBack(InputBox& box);
    // The last box holding a letter, arrived or not; nullptr for an empty row.
    InputBox* lastPlaced();
    // The box's letter back to its rack slot; quiet: no sound, no flight.
    void addLetterPool(InputBox& box, bool quiet = false);
    void removeInput(InputBox& box);
    // Every placed letter back to the rack (wildcard letters as wildcard tiles).
    void returnAll();
    // Empties every box; the letters are lost.
    void clearPlaced();

    // The letters of boxes 1 to num, and their score.
    std::string word() const;
    int score() const;
    // The Multiplier power-up: every box's bonus, the multiplied boxes redrawn.
    void setBonus(int bonus);

    // Touches on a box, for the board's one tile handler.
    std::function<bool(InputBox&, TouchEvent&)> onTouch;
    // After every change of num.
    std::function<void()> numChanged;

private:
    InputBox* firstEmpty();
    LetterSlot* returnSlotFor(const InputBox& box);
    void showLetter(InputBox& box);
    void showEmpty(InputBox& box);
    void moveLetter(InputBox& from, InputBox& to);
    std::shared_ptr<Group> fly(const std::shared_ptr<Group>& copy, Point to, float scaleX, float scaleY,
                               float poofScale, std::function<void()> landed);
    void setNum(int n);

    Game& game_;
    BattleValues& values_;  // the battle's
    Group& layer_;
    Group& flyLayer_;
    Rack& rack_;
    const SpecialHooks& hooks_;
    std::array<InputBox, kInputBoxes> boxes_;
    EmitterDescriptionPtr poof_;
    uint64_t poofSeed_ = 0;  // puffs vary without drawing on the game's generator
    // Letters sent back to each rack slot: a flight that lands after the
    // slot's letter has left and come back again is not the one it waits for.
    std::array<int, kRackSize> returns_{};
    Lifetime life_;
};

}  // namespace vz
