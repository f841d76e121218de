#pragma once
// The battle screen, scene "game": built anew on every visit, from the save
// (a battle to resume) or for a level (opened with `level`). It owns the
// word board, the backdrop, the fighters, the turn loop and the level
// sequence, the prize-pool box, the minimap's background and the hero's
// defend pose, plays the battle music, saves when the app is suspended or
// closed, and takes everything down again when it is left.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newBattleScene(Game& game);

}  // namespace vz
