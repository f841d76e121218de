// The energy ball of the plug (lobbed), the breadbox and the second boss.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileEnergyBall(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileEnergyBall", 0.5f, "images/projectileEnergyBall/", "idle", true});
}

}  // namespace vz
