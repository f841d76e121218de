/*
 * Registers a factory for each battle scene; the factories hold the game by reference, so it must
 * outlive the scene manager's use of them.
 */
#include "battle/battle_screens.h"

#include "battle/battle_scene.h"
#include "battle/warp_scene.h"
#include "board/letter_chooser.h"

namespace vz {

void registerBattleScenes(Game& game) {
    game.eng.scenes->registerScene("game", [&game] { return newBattleScene(game); });
    game.eng.scenes->registerScene("refesher", [&game] { return newWarpScene(game); });
    game.eng.scenes->registerScene(kLetterChooser, [&game] { return newLetterChooserOverlay(game); });
}

}  // namespace vz
