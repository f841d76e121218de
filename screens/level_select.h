#pragma once
// The level select "levelSelect": the scrolling map of the twenty levels, its
// buttons, boss icons and locks with their unlock offers, the hero marker,
// the fog that lifts off the map as far as the player has come, the back
// button (goToMenu) and the piggy-bank badge. Keys: arrows move a focus along
// the path, Enter picks, Escape is Back, P opens the piggy bank.
#include <memory>

#include "effects/battle_hooks.h"  // isBossLevel: the map marks the boss levels
#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newLevelSelectScene(Game& game);

// The map art, 320 wide; level 1 at the bottom.
inline constexpr float kLevelMapHeight = 1369;

// The fog's soft lower edge: from clear at its bottom to opaque this far up.
inline constexpr float kLevelFogBand = 64;

// Where level n's button stands on the map, in map units from the map's top
// left. The map art draws its road through the same points.
Point levelSpot(int level);

// Where territory t's (1-7) "ZONE t" sign stands on the map, in map units
// from the map's top left: off the road and its buttons, and never under the
// back button or the piggy badge, however the map is scrolled. The map art
// draws the signs there.
Bounds zoneSignBounds(int territory);

// How far above the map's bottom edge the fog has lifted once the reveal for
// `unlockedLevel` has played, and how long that takes. Past level 20 the whole
// map is clear.
float revealHeight(int unlockedLevel);
double revealTime(int unlockedLevel);

}  // namespace vz
