// Freeze: plays once on the enemy's attack meter.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makePowerupFreeze(const EffectContext& ctx) {
    return spawnEffect<PowerupEffect>(ctx, "powerupFreeze", 0.1f,
                                      placeOn(ctx.game, ctx.hooks->enemyProgressBar, "the enemy attack meter"), false);
}

}  // namespace vz
