#pragma once
// The warp scene "refesher" between a revive and the battle it resumes: a
// white flash clearing from a black screen with a dark square at its heart
// and streaks falling past, about three seconds; the hero's health is 20 as
// it starts, and at its end the battle is built anew from the save.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

inline constexpr double kRevivedHealth = 20;

std::unique_ptr<Scene> newWarpScene(Game& game);

}  // namespace vz
