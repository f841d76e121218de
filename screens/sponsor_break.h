#pragma once
// The sponsor break: what the simulated advert network shows in place of a
// video, over everything else on the screen, with its countdown and its
// close button. Nothing below hears a touch or a key while it is up; Escape
// is its close button.
#include "shell/game.h"

namespace vz {

// Lets the game's simulated network (if it runs one) draw its breaks.
void installSponsorBreak(Game& game);

}  // namespace vz
