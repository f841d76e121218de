// The turtle's wave.
#include "effects/kinds.h"

namespace vz {

// With lobs false it stays in "idle"; one second of animation takes 400 ms.
std::shared_ptr<EffectActor> makeProjectileWave(const EffectContext& ctx) {
    return spawnEffect<Projectile>(ctx,
                                   Projectile::Kind{"projectileWave", 0.5f, "images/projectileWave/", "idle", false});
}

}  // namespace vz
