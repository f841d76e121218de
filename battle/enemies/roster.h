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

bool isEnemyKind(const std::string& kindName);
// A new enemy actor standing at its place, "idle" looping, its tick running;
// null for a name that is not a kind.
std::shared_ptr<BattleActor> createEnemy(const EffectContext& ctx, const std::string& kindName);

}  // namespace vz
