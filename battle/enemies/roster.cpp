/*
 * Holds the enemy lists and answers questions about a kind by its name: its tag, full health, agro
 * meter and maker. The lookups try the ordinary list first, then resolve a guardian's level with
 * guardianLevel and read that level's row through guardianOf. Creation goes through a separate
 * name-to-maker table, so a kind needs an entry there as well as in a list. The lists are
 * function-local statics, built on first use.
 */
#include "battle/enemies/roster.h"

#include <algorithm>
#include <utility>

#include "battle/enemies/enemy_kinds.h"
#include "effects/battle_hooks.h"

namespace vz {

namespace {

using enemies::EnemyMaker;

// The kinds by the names the lists and the save use; a name from elsewhere
// only ever selects one of these.
const std::pair<const char*, EnemyMaker> kKinds[] = {
    {"enemyPlug", enemies::makeEnemyPlug},         {"enemyBreadbox", enemies::makeEnemyBreadbox},
    {"enemyChopper", enemies::makeEnemyChopper},   {"enemyWheel", enemies::makeEnemyWheel},
    {"enemyTurtle", enemies::makeEnemyTurtle},     {"enemyCandle", enemies::makeEnemyCandle},
    {"enemyLoader", enemies::makeEnemyLoader},     {"enemyUFO", enemies::makeEnemyUFO},
    {"enemyMiniBoss", enemies::makeEnemyMiniBoss}, {"enemyBoss1", enemies::makeEnemyBoss1},
    {"enemyBoss2", enemies::makeEnemyBoss2},       {"enemyBoss3", enemies::makeEnemyBoss3},
    {"enemyBoss4", enemies::makeEnemyBoss4},       {"enemyBoss5", enemies::makeEnemyBoss5},
    {"enemyBoss6", enemies::makeEnemyBoss6},       {"enemyBoss7", enemies::makeEnemyBoss7},
};

EnemyMaker findMaker(const std::string& kindName) {
    for (const auto& [name, maker] : kKinds)
        if (kindName == name) return maker;
    return nullptr;
}

const std::vector<RosterEntry>& guardianRows() {
    // Mini-bosses alternate their meter between 15 and 10; health grows by 3 a level.
    static const std::vector<RosterEntry> kBosses = {
        {"enemyMiniBoss", 15, 20}, {"enemyBoss1", 10, 23},    {"enemyMiniBoss", 15, 26}, {"enemyMiniBoss", 10, 29},
        {"enemyBoss2", 10, 32},    {"enemyMiniBoss", 15, 35}, {"enemyMiniBoss", 10, 38}, {"enemyBoss3", 10, 41},
        {"enemyMiniBoss", 15, 44}, {"enemyMiniBoss", 10, 47}, {"enemyBoss4", 10, 50},    {"enemyMiniBoss", 15, 53},
        {"enemyMiniBoss", 10, 56}, {"enemyBoss5", 10, 59},    {"enemyMiniBoss", 15, 62}, {"enemyMiniBoss", 10, 65},
        {"enemyBoss6", 10, 68},    {"enemyMiniBoss", 15, 71}, {"enemyMiniBoss", 10, 74}, {"enemyBoss7", 10, 77},
    };
    // The position is the level: row 0 belongs to level 1, and the row count sets guardedLevels.
    // Inserting or removing a row therefore shifts the guardian of each level after it.
    return kBosses;
}

int guardedLevels() { return static_cast<int>(guardianRows().size()); }

}  // namespace

const std::vector<RosterEntry>& ordinaryEnemies() {
    static const std::vector<RosterEntry> kEnemies = {
        {"enemyPlug", 15, 10},   {"enemyBreadbox", 15, 10}, {"enemyChopper", 10, 5}, {"enemyWheel", 10, 5},
        {"enemyTurtle", 20, 15}, {"enemyCandle", 10, 5},    {"enemyLoader", 20, 15}, {"enemyUFO", 15, 10},
    };
    return kEnemies;
}

const RosterEntry& guardianOf(int level) {
    const std::vector<RosterEntry>& rows = guardianRows();
    if (level < 1 || level > guardedLevels()) return rows.front();
    return rows[static_cast<size_t>(level - 1)];
}

std::vector<std::string> guardianKinds() {
    std::vector<std::string> kinds;
    for (int level = 1; level <= guardedLevels(); ++level) {
        const std::string& kind = guardianOf(level).kindName;
        // Keeps the first meeting only: levels 1 and 2 add the mini-boss and enemyBoss1, level 3
        // finds the mini-boss already there, and the 20 rows end as 8 names.
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    return kinds;
}

const RosterEntry* ordinaryEnemy(const std::string& kindName) {
    for (const RosterEntry& e : ordinaryEnemies())
        if (e.kindName == kindName) return &e;
    return nullptr;
}

int guardianLevel(const std::string& kindName, int level) {
    // The range test matters because guardianOf answers with the level 1 row outside 1-20; without
    // it, enemyMiniBoss on level 25 would return 25.
    if (level >= 1 && level <= guardedLevels() && guardianOf(level).kindName == kindName) return level;
    // Reached when the kind does not guard the given level: enemyMiniBoss on level 5 gives 1,
    // since enemyBoss2 stands there, and enemyBoss3 on level 2 gives 8.
    for (int l = 1; l <= guardedLevels(); ++l)
        if (guardianOf(l).kindName == kindName) return l;
    return 0;
}

// For enemyPlug on level 6 this is 10 + 2 * 6 = 22.
double ordinaryHealthOn(const RosterEntry& entry, int level) { return entry.health + 2.0 * level; }

std::string tagOfKind(const std::string& kindName, int level) {
    if (ordinaryEnemy(kindName)) return kNormalTag;
    int l = guardianLevel(kindName, level);
    if (l == 0) return "";
    return isBossLevel(l) ? kBossTag : kMiniBossTag;
}

double fullHealthOfKind(const std::string& kindName, int level) {
    if (const RosterEntry* e = ordinaryEnemy(kindName)) return ordinaryHealthOn(*e, level);
    int l = guardianLevel(kindName, level);
    // Uses the level found, not the one passed in, so enemyBoss3 asked about on level 2 still has
    // its level 8 health of 41.
    return l ? guardianOf(l).health : 0;
}

double meterOfKind(const std::string& kindName, int level) {
    // Unlike health, an ordinary kind's meter does not change with the level.
    if (const RosterEntry* e = ordinaryEnemy(kindName)) return e->agroMeter;
    int l = guardianLevel(kindName, level);
    return l ? guardianOf(l).agroMeter : 0;
}

bool isEnemyKind(const std::string& kindName) { return findMaker(kindName) != nullptr; }

std::shared_ptr<BattleActor> createEnemy(const FighterContext& ctx, const std::string& kindName) {
    EnemyMaker maker = findMaker(kindName);
    if (!maker) return nullptr;
    return maker(ctx);
}

}  // namespace vz
