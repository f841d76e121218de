#pragma once
// The thanks-for-playing overlay "gameOver": closes a run, resets the revive
// price factor and leads back to a freshly built title menu via goToMenu.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newGameOverOverlay(Game& game);

}  // namespace vz
