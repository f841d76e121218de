// Multiplier: loops on the word input row while the multiplier lasts.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makePowerupMultiplier(const EffectContext& ctx) {
    return spawnEffect<PowerupEffect>(ctx, "powerupMultiplier", 0.42f,
                                      placeOn(ctx.game, ctx.hooks->inputsDisplayBG, "the input row"), true);
}

}  // namespace vz
