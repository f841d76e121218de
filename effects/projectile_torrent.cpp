// The fourth boss's torrent, the one kind played at authored speed.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeProjectileTorrent(const EffectContext& ctx) {
    return spawnEffect<Projectile>(
        ctx, Projectile::Kind{"projectileTorrent", 0.5f, "images/projectileTorrent/", "idle", false, 1000});
}

}  // namespace vz
