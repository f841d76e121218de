// The fifth boss's second attack.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileFirenova(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileFirenova", 0.5f, "images/projectileFirenova/", "idle", true});
}

}  // namespace vz
