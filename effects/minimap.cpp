/*
 * Stands the map at mid-width, 166 units above the bottom of the content area, in its setup pose
 * until move() picks an animation from the game's current state.
 */
#include "effects/minimap.h"

#include "effects/kinds.h"

namespace vz {

Minimap::Minimap(const EffectContext& ctx)
    : EffectActor(ctx, {.kind = "minimap",
                        .exportFile = "minimap.json",
                        .imageFolder = "images/minimap/",
                        .scale = 0.5f,
                        .position = {ctx.game.eng.contentWidth() / 2, ctx.game.eng.contentHeight() - 166}}) {}

// Count 3 gives "stage3boss" on a boss level and "stage3miniboss" on any other.
std::string Minimap::stageAnimation() const {
    // `count` is still the number of the encounter just won.
    return "stage" + std::to_string(game_.g.count) + (isBossLevel(game_.g.level) ? "boss" : "miniboss");
}

void Minimap::move() { state().setAnimation(stageAnimation(), false); }

std::shared_ptr<EffectActor> makeMinimap(const EffectContext& ctx) { return spawnEffect<Minimap>(ctx); }

}  // namespace vz
