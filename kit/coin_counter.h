#pragma once
// What touching a coin counter does, on every screen that shows one.
#include "engine/display.h"
#include "shell/game.h"

namespace vz {

// Tap sound on press; on release the coin shop when online, otherwise the
// "No Internet Connection!" box.
bool goToCoinShop(Game& game, TouchEvent& event);

}  // namespace vz
