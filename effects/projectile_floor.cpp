// The third boss's shot along the floor.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileFloor(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileFloor", 0.5f, "images/projectileFloor/", "floorProjectile", false});
}

}  // namespace vz
