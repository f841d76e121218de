#include "battle/saved_battle.h"

#include <algorithm>
#include <cmath>

#include "battle/enemies/roster.h"
#include "battle/levels.h"
#include "effects/battle_hooks.h"

namespace vz {

namespace {

constexpr double kHeroFullHealth = 20;
constexpr int kMostLockedSlots = 2;

bool usable(double v) { return std::isfinite(v) && v > 0; }

}  // namespace

SavedBattle readSavedBattle(const SaveRecord& r, Globals& g) {
    SavedBattle s;
    std::optional<std::string> name = r.get(key::enemyName);
    // A name is only ever looked up, never used to build anything.
    if (name && isEnemyKind(*name)) {
        s.enemyName = *name;
        // The kind decides its tag; a saved tag can only agree with it or be wrong.
        s.enemyTag = tagOfKind(s.enemyName, g.level);
        std::optional<std::string> mode = r.battleMode();
        s.mode = mode && *mode == kEnemyTurn ? kEnemyTurn : kUserTurn;
    }

    // No health is above its fighter's full one: a hand-edited 1e300 would
    // make a fight that never ends.
    if (!usable(g.playerHealth) || g.playerHealth > kHeroFullHealth) g.playerHealth = kHeroFullHealth;
    if (!usable(g.curPlayerHealth) || g.curPlayerHealth > g.playerHealth) g.curPlayerHealth = g.playerHealth;

    s.meter = r.get(key::meter);
    s.curMeter = std::max(0.0, r.get(key::curMeter));
    s.meterRatio = r.get(key::meterRatio);
    if (!s.enemyName.empty()) {
        // Bounded by the most the kind has on any level, so a file of an
        // earlier version whose levels were tougher keeps its battle.
        const double most = ordinaryEnemy(s.enemyName) ? fullHealthOfKind(s.enemyName, kLastLevel)
                                                       : fullHealthOfKind(s.enemyName, g.level);
        if (!usable(g.enemyHealth)) g.enemyHealth = fullHealthOfKind(s.enemyName, g.level);
        if (most > 0 && g.enemyHealth > most) g.enemyHealth = most;
        // Level 1's enemies after the first arrive with a fifth more than full.
        double top = g.enemyHealth;
        if (g.level == 1 && g.count >= 2) top += g.enemyHealth / 5;
        if (!usable(g.curEnemyHealth) || g.curEnemyHealth > top + 1e-9) g.curEnemyHealth = g.enemyHealth;
        if (!usable(s.meter)) s.meter = meterOfKind(s.enemyName, g.level);
    }

    s.lock = r.has(key::lock) ? std::clamp(r.whole(key::lock), 0, kMostLockedSlots) : kMostLockedSlots;
    s.best = r.highestWordScored();
    return s;
}

}  // namespace vz
