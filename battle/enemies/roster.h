#pragma once
// The enemy lists and the enemy kinds by name: eight ordinary kinds drawn at
// random for encounters 1-4, and the guardian closing each level 1-20 (the
// mini-boss, or a boss on levels 2, 5, 8, 11, 14, 17 and 20). A name read
// from the save is looked up here and never used to build a path: an unknown
// name makes nothing.
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_actor.h"

namespace vz {

struct RosterEntry {
    std::string kindName;
    int agroMeter = 0;
    int health = 0;
};

const std::vector<RosterEntry>& ordinaryEnemies();  // `enemies`, eight entries
// `bosses[level]`, level 1-20; the level-1 entry for any level outside.
const RosterEntry& guardianOf(int level);
// The guardian kinds, each once, in the order the levels first meet them.
std::vector<std::string> guardianKinds();

// The ordinary kind of that name; null for a guardian or any other name.
const RosterEntry* ordinaryEnemy(const std::string& kindName);
// The level whose guardian is `kindName`: `level` itself when it is, else the
// first that has it; 0 for none.
int guardianLevel(const std::string& kindName, int level);
// An ordinary kind's full health on `level`: it grows by 2 a level.
double ordinaryHealthOn(const RosterEntry& entry, int level);

// The tag a kind carries on `level`: "normal" for the ordinary kinds, the
// guardian's tag for the others, "" for a name that is no kind.
std::string tagOfKind(const std::string& kindName, int level);
// A kind's full health and agro meter as met on `level`; 0 for no kind.
double fullHealthOfKind(const std::string& kindName, int level);
double meterOfKind(const std::string& kindName, int level);

bool isEnemyKind(const std::string& kindName);
// A new enemy actor standing at its place, "idle" looping, its tick running;
// null for a name that is not a kind.
std::shared_ptr<BattleActor> createEnemy(const FighterContext& ctx, const std::string& kindName);

}  // namespace vz
