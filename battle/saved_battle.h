#pragma once
// What the battle screen takes from the save when it is built, checked
// before use: the save is outside input. An enemy name that is not a kind
// of the roster counts as no enemy (the battle then chooses one, as on a
// first start); a health that is not positive or above its full value is
// refilled, and a full health above the fighter's own is brought down to it; a battle mode other than the two is the
// player's turn; a meter that is not positive is the kind's own.
#include <string>

#include "shell/game.h"

namespace vz {

struct SavedBattle {
    std::string enemyName;  // a roster kind, or "" for none
    std::string enemyTag;   // the kind's tag; "" without an enemy
    std::string mode;       // kUserTurn or kEnemyTurn; "" without an enemy
    double meter = 0, curMeter = 0, meterRatio = 0.01;
    int lock = 2;
    BestWord best;
};

// Reads the record's battle and mends the health mirrors in `g` to match.
SavedBattle readSavedBattle(const SaveRecord& record, Globals& g);

}  // namespace vz
