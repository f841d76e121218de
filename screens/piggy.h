#pragma once
// The piggy-bank overlay "piggy": the coins saved so far on a popup under the
// pig and its turning, pulsing sun rays. A release on the dark layer, or
// Escape, closes it.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newPiggyOverlay(Game& game);

}  // namespace vz
