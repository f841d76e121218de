// The mini-boss's drill.
#include "effects/kinds.h"

namespace vz {

// Starts in "drill" rather than "idle"; with lobs false, lob() does nothing to it.
std::shared_ptr<EffectActor> makeProjectileDrill(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileDrill", 0.5f, "images/projectileDrill/", "drill", false});
}

}  // namespace vz
