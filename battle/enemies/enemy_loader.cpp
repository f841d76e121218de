// The loader: lobs debris at its "lob" event.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {
const KindSpec kSpec{
    "enemyLoader", 0.3f,    60, -30, "projectileDebri", -30, -20, 1000, "images/lifebar/icnLoaderPic.png",
    "shift",       "charge"};
}  // namespace

std::shared_ptr<BattleActor> makeEnemyLoader(const FighterContext& ctx) {
    return spawnEnemy<RangedEnemy>(ctx, kSpec, "lob");
}

}  // namespace vz::enemies
