#pragma once
// Start-up: the fixed order of steps run once before the first screen, from
// reading the device to going to the title menu.
#include "shell/game.h"

namespace vz {

// Registers every scene and overlay that exists under its name.
void registerScenes(Game& game);

// Runs the start-up steps; the title menu appears at the next engine step.
void startUp(Game& game);

}  // namespace vz
