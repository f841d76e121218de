#pragma once
// The sound settings overlay "soundFX": music and effects switches, stored
// in the record at once. Parameter "passMusicBG" ("normal" or "boss", from
// the battle) picks the track that switching music on starts.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newSoundFxOverlay(Game& game);

}  // namespace vz
