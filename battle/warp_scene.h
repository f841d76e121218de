#pragma once
// The warp scene "refesher" between a revive and the battle it resumes: a
// pale flash clearing from a tunnel of light, the hero in a portal window at
// its heart with rings of light pulsing out of it and streaks of light
// falling past, about three seconds; the hero's health is 20 as it starts,
// and at its end the battle is built anew from the save.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

inline constexpr double kRevivedHealth = 20;

std::unique_ptr<Scene> newWarpScene(Game& game);

}  // namespace vz
