#pragma once
// The battle's scenes, registered by name with the scene manager: "game" and
// the revive's warp "refesher".
#include "shell/game.h"

namespace vz {

void registerBattleScenes(Game& game);

}  // namespace vz
