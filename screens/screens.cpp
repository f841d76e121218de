#include "screens/screens.h"

#include "battle/battle_screens.h"
#include "screens/credits.h"
#include "screens/game_over.h"
#include "screens/menu.h"
#include "screens/sound_fx.h"
#include "screens/sponsor_break.h"

namespace vz {

void registerScreens(Game& game) {
    auto& scenes = *game.eng.scenes;
    scenes.registerScene("menu", [&game] { return newMenuScene(game); });
    scenes.registerScene("soundFX", [&game] { return newSoundFxOverlay(game); });
    scenes.registerScene("credits", [&game] { return newCreditsOverlay(game); });
    scenes.registerScene("gameOver", [&game] { return newGameOverOverlay(game); });
    registerBattleScenes(game);
    installSponsorBreak(game);
}

}  // namespace vz
