// Scrap lobbed by the loader.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileDebri(const EffectContext& ctx) {
    return spawnEffect<Projectile>(ctx,
                                   Projectile::Kind{"projectileDebri", 0.5f, "images/projectileDebri/", "idle", true});
}

}  // namespace vz
