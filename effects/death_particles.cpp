// One of the particles that burst from the hero when it dies; its user flies it outwards.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makeDeathParticles(const EffectContext& ctx) {
    return spawnEffect<EffectActor>(ctx, EffectSpec{.kind = "deathParticles",
                                                    .exportFile = "DeathParticles.json",
                                                    .imageFolder = "images/DeathParticle/",
                                                    .scale = 1,
                                                    .position = {148, 375},
                                                    .firstAnimation = "DeathParticles"});
}

}  // namespace vz
