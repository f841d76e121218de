#pragma once
// The battle screen, scene "game": built anew on every visit, from the save
// (a battle to resume) or for a level (opened with `level`). It owns the
// word board, the backdrop, the fighters, the turn loop and the level
// sequence, the prize-pool box, the minimap's background and the hero's
// defend pose, plays the battle music, saves when the app is suspended or
// closed, and takes everything down again when it is left.
#include <functional>
#include <memory>

#include "board/battle_ports.h"
#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

// Given the battle's own ports (still being built: keep the reference, call
// nothing yet), the ports its parts are to meet through instead; they must
// outlive the scene. Tests note the calls between the parts with it.
using PortsWrap = std::function<const BattlePorts&(const BattlePorts& real)>;

std::unique_ptr<Scene> newBattleScene(Game& game, PortsWrap wrap = {});

// For tests and tools that drive a battle's parts: the ports of the battle on
// `scene` when it is the battle screen and its battle is up; null otherwise.
const BattlePorts* battlePortsOf(Scene* scene);
// The values of that battle, to set up or read; null the same way.
BattleValues* battleValuesOf(Scene* scene);

}  // namespace vz
