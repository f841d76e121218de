// Heal: plays once on the hero.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makePowerupHealth(const EffectContext& ctx) {
    return spawnEffect<PowerupEffect>(ctx, "powerupHealth", 0.5f, placeOn(ctx.game, ctx.hooks->playerGroup, "the hero"),
                                      false);
}

}  // namespace vz
