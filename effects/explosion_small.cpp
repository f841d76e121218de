// Small explosion: every strike of the hero on the enemy.
#include "effects/kinds.h"

namespace vz {

// Starts at a fixed (148, 375), while the medium and large explosions start at (0, 0) for their
// user to place. firstLoop is left true, and msPerSecond at 1000, which is authored speed.
std::shared_ptr<EffectActor> makeExplosionSmall(const EffectContext& ctx) {
    return spawnEffect<Explosion>(ctx, EffectSpec{.kind = "explosionSmall",
                                                  .exportFile = "explosion_small_refined.json",
                                                  .imageFolder = "images/explosion_small/",
                                                  .scale = 1,
                                                  .position = {148, 375},
                                                  .firstAnimation = "animation"});
}

}  // namespace vz
