#pragma once
// Start-up: the fixed order of steps run once before the first screen, from
// reading the device to going to the title menu.
#include <functional>
#include <optional>
#include <string>

#include "shell/game.h"

namespace vz {

// Registers every scene and overlay under its name; the app passes the
// screens' registrar, so the shell needn't know them.
using SceneRegistrar = std::function<void(Game&)>;

// Runs the start-up steps; the title menu appears at the next engine step.
// Returns why the game cannot run (its word list is missing or unusable),
// or nullopt.
std::optional<std::string> startUp(Game& game, const SceneRegistrar& registerScenes);

}  // namespace vz
