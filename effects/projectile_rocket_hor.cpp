// The first boss's first attack; its art is shared with the vertical rocket.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileRocketHor(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileRocketHor", 0.5f, "images/projectileRocket/", "idle", true});
}

}  // namespace vz
