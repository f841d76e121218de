// The fifth boss's first attack.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileFlameball(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileFlameball", 0.5f, "images/projectileFlameball/", "idle", true});
}

}  // namespace vz
