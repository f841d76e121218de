#pragma once
// What the battle effects need from the battle screen that owns them: the
// level reward, the tutorial overlay, and the elements some effects are
// placed on. The battle fills these in; an empty slot means "not there".
#include <functional>
#include <memory>

#include "engine/display.h"

namespace vz {

struct BattleHooks {
    // The level reward and prize screen; the loot box calls it once it has opened.
    std::function<void()> getPrize;
    // Shows a tutorial step (1-16) and calls `onComplete` when it is dismissed.
    std::function<void(int step, std::function<void()> onComplete)> tutorialFunction;
    // Battle elements, read once when an effect placed on them is created.
    std::function<NodePtr()> playerGroup, enemyProgressBar, inputsDisplayBG;
};

// The levels that end with a boss rather than a mini-boss.
inline bool isBossLevel(int level) { return level >= 2 && level <= 20 && (level - 2) % 3 == 0; }

}  // namespace vz
