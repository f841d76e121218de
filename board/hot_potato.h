#pragma once
// Hot potatoes: rack tiles with a fuse. From level 2 on a freshly dealt tile
// on a regular slot may become one (two in ten, never more than two live);
// every press of submit ages those left on the rack, and the third press
// blows them up for 5 of the hero's health. A potato moved into the input row
// is defused at the next press; taken back first, it comes home unchanged.
//
// The fuse shows as a tint (yellow, orange, red; dark grey once blown) and,
// for players who can't tell those apart, as pips: one per press it has left.
//
// The fuse lives with the slot's present picture and code: when anyone
// rebuilds the slot with another code (a deal, a refill, a swap), the potato
// goes with the tile it sat on. Only live potatoes on the rack and those
// waiting in the input row count against the limit of two.
//
// For the shuffle, which moves potatoes with their letters (also on
// SpecialHooks as potatoFuse and setPotatoFuse):
//   1. before moving anything, read note(slot) for every slot it collects;
//   2. once a slot holds its new code and rebuilt picture (setCode or
//      rebuildPicture), call apply(slot, the note that travelled with it).
//   The number of live potatoes doesn't change; no roll happens.
// For the swap: set each slot it is about to re-deal to kEmptySlot (as the
// rack's own deal does) before dealing the first, so the potatoes being
// thrown away don't count against new ones; then setCode and the
// rollHotPotato hook for each slot dealt.
#include <array>
#include <memory>
#include <optional>

#include "board/battle_ports.h"
#include "board/board_common.h"
#include "board/input_row.h"
#include "board/rack.h"
#include "engine/particles.h"
#include "kit/skel_mod.h"
#include "shell/game.h"

namespace vz {

class HotPotatoes {
public:
    static constexpr int kFuse = 3;   // presses a potato survives on the rack
    static constexpr int kBlast = 5;  // health an explosion costs
    static constexpr int kMostLive = 2;

    HotPotatoes(Game& game, Rack& rack, InputRow& inputs, BoardFramePort& frame, BattleScreenPort& screen);
    // Joins the rack, the input row and the submit button through their hooks.
    void install(SpecialHooks& hooks);

    // Every press of submit, before the word is read: the potatoes waiting in
    // the input row are defused, the others age and may explode.
    void redPotTIme();
    // A potato waiting in the input row is defused at the next press.
    int live() const;

    // The slot's fuse for the shuffle: 0-2 presses survived while live,
    // kFuse once it has blown (the tile stays grey), nothing on a plain tile.
    std::optional<int> note(const LetterSlot& slot) const;
    void apply(LetterSlot& slot, std::optional<int> note);
    // A fresh potato on the slot when the level and the roll allow it.
    void roll(LetterSlot& slot);
    // The saved fuse back on a resumed battle's tile; false when refused.
    bool restore(LetterSlot& slot, const TimedTile& saved);
    // The wildcard under the chooser loses its potato, neither defused nor counted.
    void lose(LetterSlot& slot);

private:
    struct Fuse {
        int duration = 0;  // presses survived; kFuse once it has blown
        int code = 0;      // the tile it sits on
        std::weak_ptr<Group> picture;
        std::shared_ptr<Image> cornerBox, light, pips;
    };
    struct Waiting {
        int duration = 0;
        int code = 0;
    };

    Fuse* fuseOf(const LetterSlot& slot);
    const Fuse* fuseOf(const LetterSlot& slot) const;
    // Lays the potato's layers on the slot's present picture.
    void dress(LetterSlot& slot, int duration);
    void paint(LetterSlot& slot, Fuse& fuse);
    void blink(const std::shared_ptr<Image>& light, bool in);
    void explode(LetterSlot& slot, Fuse& fuse);
    void firstSeen();

    Game& game_;
    BoardFramePort& frame_;
    BattleScreenPort& screen_;
    Rack& rack_;
    InputRow& inputs_;
    SkelMod skel_;
    EmitterDescriptionPtr bump_;
    std::array<std::optional<Fuse>, kRackSize> fuses_;
    // compareCollector: potatoes moved into the input row, by the slot they left.
    std::array<std::optional<Waiting>, kRackSize> collector_;
    bool loadedAtLevel1_ = false;
    bool tutorialAsked_ = false;
    uint64_t bumpSeed_ = 0;
    Lifetime life_;
};

}  // namespace vz
