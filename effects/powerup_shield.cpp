// Shield: loops on the hero until a blow is blocked.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makePowerupShield(const EffectContext& ctx) {
    return spawnEffect<PowerupEffect>(ctx, "powerupShield", 0.3f, placeOn(ctx.game, ctx.hooks->playerGroup, "the hero"),
                                      true);
}

}  // namespace vz
