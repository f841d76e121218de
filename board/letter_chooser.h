#pragma once
// The letter chooser, the modal overlay "keyboard" that a wildcard or an
// unlocked video drop tile opens: a veil, a panel of the 26 letter keys in
// rows of six, cancel and check. It changes its rack slot's code through
// the battle in progress (chooserCode) as keys are picked and reports its
// close there (chooserClosed); the board does the rest. Typed letters pick keys,
// Enter checks, Escape cancels.
//
// Params: "slot" (1-10), "pts" (true for a drop tile), "start" (the slot's
// code when it opened), "letter" (a letter code to open selected, 0: none).
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

inline constexpr const char* kLetterChooser = "keyboard";

std::unique_ptr<Scene> newLetterChooserOverlay(Game& game);

}  // namespace vz
