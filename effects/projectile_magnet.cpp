// The sixth boss's magnet; drawn smaller than the rest.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileMagnet(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileMagnet", 0.4f, "images/projectileMagnet/", "idle", false});
}

}  // namespace vz
