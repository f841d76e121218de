#pragma once
// The title menu "menu": the animated title, Play, Resume (only while a battle
// is in progress), Credits and Sound. Constructing it installs the sound-only
// form of saveSettings; building it brings old save records up to date.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

std::unique_ptr<Scene> newMenuScene(Game& game);

// Whether the record holds a battle to resume: a rack, an input row and a
// hero still standing.
bool battleInProgress(const SaveRecord& settings);

}  // namespace vz
