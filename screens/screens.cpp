/*
 * Ties screen names to functions that build them, so that other code can open a screen by name
 * without knowing its class. The scene manager calls such a function when it needs the screen, and
 * the new scene gets the shared Game.
 */
#include "screens/screens.h"

#include "battle/battle_screens.h"
#include "kit/msgbox.h"
#include "screens/coin_shop.h"
#include "screens/credits.h"
#include "screens/equip.h"
#include "screens/game_over.h"
#include "screens/level_select.h"
#include "screens/menu.h"
#include "screens/piggy.h"
#include "screens/prize.h"
#include "screens/shop.h"
#include "screens/sound_fx.h"
#include "screens/sponsor_break.h"
#include "screens/word_book.h"

namespace vz {

void registerScreens(Game& game) {
    auto& scenes = *game.eng.scenes;
    // These functions, and the alert handler below, keep a reference to the game, so the Game
    // object must outlive the scene manager and the device. A name here has to match the string
    // used to open the screen.
    scenes.registerScene("menu", [&game] { return newMenuScene(game); });
    scenes.registerScene("soundFX", [&game] { return newSoundFxOverlay(game); });
    scenes.registerScene("credits", [&game] { return newCreditsOverlay(game); });
    scenes.registerScene("gameOver", [&game] { return newGameOverOverlay(game); });
    scenes.registerScene("prize", [&game] { return newPrizeOverlay(game); });
    scenes.registerScene("coins", [&game] { return newCoinShopOverlay(game); });
    scenes.registerScene("equip", [&game] { return newEquipScene(game); });
    scenes.registerScene("shop", [&game] { return newShopScene(game); });
    scenes.registerScene("levelSelect", [&game] { return newLevelSelectScene(game); });
    scenes.registerScene("piggy", [&game] { return newPiggyOverlay(game); });
    scenes.registerScene(kWordBookOverlay, [&game] { return newWordBookOverlay(game); });
    registerBattleScenes(game);
    installSponsorBreak(game);
    // For platforms without an alert dialog of their own: the desktop and the browser.
    game.eng.device->drawAlert = [&game](const std::string& title, const std::string& message) {
        showAlertBox(game, title, message);
    };
}

}  // namespace vz
