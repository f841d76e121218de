#pragma once
// The coin-shop overlay "coins": a rewarded video for 150 coins and one-time
// visits to the maker's four social pages for 250 each, paid when the player
// comes back to the game. Tests the network each time it opens; a close
// button and its own coin counter. Installs game.adFunctionInCoins while it
// lives.
#include <memory>

#include "engine/scene.h"
#include "shell/game.h"

namespace vz {

inline constexpr double kVideoCoins = 150, kVisitCoins = 250;

// The coin shop's save routine: the coins into the record, written now.
void saveCoinShop(Game& game);

std::unique_ptr<Scene> newCoinShopOverlay(Game& game);

}  // namespace vz
