// The first boss's second attack; its art is shared with the horizontal rocket.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileRocketVert(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileRocketVert", 0.5f, "images/projectileRocket/", "idle", true});
}

}  // namespace vz
