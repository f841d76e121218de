#pragma once
// The equip screen "equip" (parameter `level`): the five inventory slots,
// the list of owned power-ups to put in them, buying locked slots, the way
// to the power-up shop, Back to the level select and Go into the battle.
// Slot changes are written only by Go, Go-to-shop and a slot purchase.
//
// Keys: Left/Right move the focus along the slots, Up/Down through the list,
// Go and the slots; Enter picks what has the focus (it starts on Go);
// Escape is Back.
#include <array>
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newEquipScene(Game& game);

}  // namespace vz
