#pragma once
// The power-up shop "shop" (parameters `level`, `shop`): coins buy power-ups
// one at a time, up to 99 of a kind; the slot bar shows what the equip
// screen last wrote. Back returns to the equip screen for the same level.
//
// Keys: Up/Down move the focus through the rows, Enter buys the focused
// kind, Escape is Back.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newShopScene(Game& game);

}  // namespace vz
