// Large explosion: a mini-boss or boss destroyed; its user puts it on the enemy.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeExplosionLarge(const EffectContext& ctx) {
    return spawnEffect<Explosion>(ctx, EffectSpec{.kind = "explosionLarge",
                                                  .exportFile = "explosion_large_refined.json",
                                                  .imageFolder = "images/explosion_large/",
                                                  .scale = 0.5f,
                                                  .position = {0, 0},
                                                  .firstAnimation = "animation"});
}

}  // namespace vz
