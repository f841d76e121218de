#include "battle/battle_screens.h"

#include "battle/battle_scene.h"

namespace vz {

void registerBattleScenes(Game& game) {
    game.eng.scenes->registerScene("game", [&game] { return newBattleScene(game); });
}

}  // namespace vz
