#pragma once
// The scrolling landscape behind the fighters ("adventure"): eight layers of
// the territory's theme, the decorations of some territories, the boss
// arena's ground, and the screen shake. Built once per battle screen for the
// level current then; the battle's BackdropPort (moveBackgrounds, shakeScreen).
#include <memory>

#include "board/battle_ports.h"
#include "engine/display.h"
#include "engine/timers.h"
#include "shell/game.h"

namespace vz {

class Backdrop final : public BackdropPort {
public:
    Backdrop(Game& game, const BattleValues& values, int level);
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    // Puts the backdrop into `sceneGroup`, behind everything else.
    void setParentAdventure(Group& sceneGroup);
    // steps 1 or 2; direction -1 forward, 1 back.
    void moveBackgrounds(int steps, int direction, double ms) override;
    void shakeScreen() override;
    // The decoration timer for `level` in decoration group `group` (1-8); the
    // caller cancels it.
    TimerId startAnimatedFunction(int level, int group);

    const std::shared_ptr<Group>& root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vz
