#pragma once
// The credits overlay "credits": the scrolling list of who and what made the
// game, the more-games link and a close button that acts on press.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newCreditsOverlay(Game& game);

}  // namespace vz
