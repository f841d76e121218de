// Medium explosion: an ordinary enemy destroyed; its user puts it on the enemy.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeExplosionMedium(const EffectContext& ctx) {
    return spawnEffect<Explosion>(ctx, EffectSpec{.kind = "explosionMedium",
                                                  .exportFile = "explosion_medium_refined.json",
                                                  .imageFolder = "images/explosion_medium/",
                                                  .scale = 1,
                                                  .position = {0, 0},
                                                  .firstAnimation = "animation"});
}

}  // namespace vz
