// The breadbox: fires an energy ball at its "shoot" event.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {
const KindSpec kSpec{
    "enemyBreadbox", 0.3f,        60, -40, "projectileEnergyBall", -30, -50, 100, "images/lifebar/icnBreadBoxPic.png",
    "windup",        "windupLoop"};
}  // namespace

std::shared_ptr<BattleActor> makeEnemyBreadbox(const FighterContext& ctx) {
    return spawnEnemy<RangedEnemy>(ctx, kSpec, "shoot");
}

}  // namespace vz::enemies
