// The candle's flame.
#include "effects/kinds.h"

namespace vz {

// With lobs true, lob() can switch it from "idle" to a looping "lob".
std::shared_ptr<EffectActor> makeProjectileFlame(const EffectContext& ctx) {
    return spawnEffect<Projectile>(ctx,
                                   Projectile::Kind{"projectileFlame", 0.5f, "images/projectileFlame/", "idle", true});
}

}  // namespace vz
