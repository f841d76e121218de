#pragma once
// Blockers: covers laid over rack slots so that their tiles can't be picked.
// They only ever come back from the save (`blockers`); one goes with every
// submitted word, valid or not, and the Cure power-up takes them all.
//
// A blocker is the locked-slot picture at 70% size and opacity with crossed
// straps over it, so a blocked slot never reads as a locked one, in any
// colour vision: a locked slot is a full-size padlock plate, a blocked one
// shows its letter through a smaller strapped plate.
#include <memory>
#include <optional>
#include <vector>

#include "board/rack.h"
#include "shell/game.h"

namespace vz {

class Blockers {
public:
    // Blocker pictures go into `layer`, the rack's tile layer, over the slots.
    Blockers(Game& game, Rack& rack, Group& layer);

    // On the given slot, or on a random open one; nothing when there is none.
    void createBlock(std::optional<int> slot = std::nullopt);
    // The first blocker in the layer; nothing (and no save) without one.
    void removeBlock();
    void removeBlocks();
    // `blockers` as the layer has them, and the file written.
    void saveBlockers();
    // A random slot that can be picked and holds a tile, or nothing.
    std::optional<int> randomOpenSlot();

    // A resumed battle: the saved blockers back over the dealt rack.
    void restore();
    // A level's fresh deal: the newest blocker goes, the others cover
    // their slots again (the deal opened every slot).
    void levelDealt();

    bool blocked(int slot) const;
    int count() const { return static_cast<int>(list_.size()); }

private:
    struct Blocker {
        int number = 0;
        std::shared_ptr<Group> picture;
    };

    Game& game_;
    Rack& rack_;
    Group& layer_;
    std::vector<Blocker> list_;   // in layer order
    std::weak_ptr<Group> block_;  // the most recently laid
};

}  // namespace vz
