#pragma once
// The word board ("word-Game"): the lower 313 units of the battle screen.
// It owns the rack of ten letter tiles, the seven-box input row and the
// submit button, the coin counter and back button, the attack/defence strip,
// both life bars, the error bar and the phase banners, and the submitted
// word's scoring. Built anew each time the battle screen is, it installs its
// operations on game.battleOps (resetLetters, fillTable, saveLetterPool,
// returnAll, showSubmit/hideSubmit, damageReal for each attack word, and the
// frame's life-bar, banner and look operations) and reaches the fight only
// through the others there, so it can be tested against a faked fight.
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "shell/game.h"

namespace vz {

class WordGame : public BattleInProgress {
public:
    explicit WordGame(Game& game);
    ~WordGame();  // takes its operations off game.battleOps
    WordGame(const WordGame&) = delete;
    WordGame& operator=(const WordGame&) = delete;

    // Inserts the board, its top group and the life-bar group into the
    // battle scene's view.
    void setParent(Group& sceneGroup);
    // When the battle screen hides: held keys dropped, every placed letter
    // back to the rack, the life-bar blinks and the banner follower stopped.
    void hide();

    std::vector<int> rackCodes() const override;
    std::string placedLetters() const override;
    std::string boardCover() const override;
    int heldKeys() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vz
