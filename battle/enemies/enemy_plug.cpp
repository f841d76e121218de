// The plug: lobs an energy ball at its "shoot" event.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {
const KindSpec kSpec{
    "enemyPlug", 0.3f,        60, -30, "projectileEnergyBall", -30, -40, 540, "images/lifebar/icnPlugPic.png",
    "windup",    "windupLoop"};
}  // namespace

std::shared_ptr<BattleActor> makeEnemyPlug(const FighterContext& ctx) {
    return spawnEnemy<RangedEnemy>(ctx, kSpec, "shoot");
}

}  // namespace vz::enemies
