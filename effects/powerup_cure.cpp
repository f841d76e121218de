// Cure: plays once over the word board.
#include "effects/kinds.h"

namespace vz {

std::shared_ptr<EffectActor> makePowerupCure(const EffectContext& ctx) {
    return spawnEffect<PowerupEffect>(
        ctx, "powerupCure", 0.25f, Point{ctx.game.eng.contentWidth() / 2, ctx.game.eng.contentHeight() - 152}, false);
}

}  // namespace vz
