// The candle: throws a flame at its "fireProjectile" event.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {
const KindSpec kSpec{
    "enemyCandle", 0.5f,    60, -30, "projectileFlame", -60, -35, 200, "images/lifebar/icnCandlePic.png",
    "shift",       "charge"};
}  // namespace

std::shared_ptr<BattleActor> makeEnemyCandle(const FighterContext& ctx) {
    return spawnEnemy<RangedEnemy>(ctx, kSpec, "fireProjectile");
}

}  // namespace vz::enemies
