// The ordinary ranged kinds: each fires its projectile at one named event of
// its own attack and does nothing else, so each is only its row and its event.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

std::shared_ptr<BattleActor> ranged(const FighterContext& ctx, const char* kind, const char* shootEvent) {
    return spawnEnemy<RangedEnemy>(ctx, kindSpec(kind), shootEvent);
}

}  // namespace

// An energy ball at "shoot".
std::shared_ptr<BattleActor> makeEnemyPlug(const FighterContext& ctx) { return ranged(ctx, "enemyPlug", "shoot"); }
std::shared_ptr<BattleActor> makeEnemyBreadbox(const FighterContext& ctx) {
    return ranged(ctx, "enemyBreadbox", "shoot");
}
// A wave and a flame at "fireProjectile".
std::shared_ptr<BattleActor> makeEnemyTurtle(const FighterContext& ctx) {
    return ranged(ctx, "enemyTurtle", "fireProjectile");
}
std::shared_ptr<BattleActor> makeEnemyCandle(const FighterContext& ctx) {
    return ranged(ctx, "enemyCandle", "fireProjectile");
}
// Debris lobbed at "lob".
std::shared_ptr<BattleActor> makeEnemyLoader(const FighterContext& ctx) { return ranged(ctx, "enemyLoader", "lob"); }

}  // namespace vz::enemies
