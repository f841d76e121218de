#pragma once
// Private to the battle screen: the hero's defeat. Its showGameOver (the
// battle screen's, for the hero's death) pauses the fight and opens the "continue" dialog (give up, a revive
// by video, a revive by coins through the warp scene) or, once a revive has
// been used, the end overlay. A revive video that brings no reward opens the
// dialog again, its countdown from the start, rather than leaving the fight
// paused with nothing to press.
#include <functional>
#include <memory>
#include <optional>

#include "battle/fight.h"
#include "shell/game.h"

namespace vz {

// The coin revive's price at factor 1; it grows by this with each paid revive.
inline constexpr double kReviveBasePrice = 100;
// The warp scene's way in, from the dialog's coins and from a revive video's reward.
inline constexpr double kWarpFadeMs = 1000;

class Defeat {
public:
    explicit Defeat(Fight& fight);
    // Takes down a dialog still up and gives back the video route it took.
    ~Defeat();
    Defeat(const Defeat&) = delete;
    Defeat& operator=(const Defeat&) = delete;

    void showGameOver();

private:
    struct LostVideo;
    void openDialog();
    void addSavingWord();
    void removeDialog();
    void giveUp();
    void reviveByVideo();
    void reviveByCoins();
    void endOverlay();
    void lostVideo(VideoRoute route);

    Fight& fight_;
    Game& game_;
    std::shared_ptr<Group> dialog_;
    std::optional<ListenerId> keys_;
    // A revive video was asked for and has not ended yet.
    bool awaitingVideo_ = false;
    // Whoever heard videos without a reward before the battle did.
    std::function<void(VideoRoute)> previousLostVideo_;
};

}  // namespace vz
