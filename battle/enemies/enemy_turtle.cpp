// The turtle: sends a wave at its "fireProjectile" event.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {
const KindSpec kSpec{
    "enemyTurtle", 0.5f,    60, -30, "projectileWave", -30, -20, 1000, "images/lifebar/icnTurtlePic.png",
    "shift",       "charge"};
}  // namespace

std::shared_ptr<BattleActor> makeEnemyTurtle(const FighterContext& ctx) {
    return spawnEnemy<RangedEnemy>(ctx, kSpec, "fireProjectile");
}

}  // namespace vz::enemies
