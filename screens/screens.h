#pragma once
// The screens outside battle and their overlays, registered by name with the
// scene manager: "menu", "soundFX", "credits", "gameOver", "prize" and "coins",
// and with them the battle's ("game").
#include "shell/game.h"

namespace vz {

void registerScreens(Game& game);

}  // namespace vz
