#pragma once
// The battle's scenes, registered by name with the scene manager: "game".
#include "shell/game.h"

namespace vz {

void registerBattleScenes(Game& game);

}  // namespace vz
