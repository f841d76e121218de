#pragma once
// The word board ("word-Game"): the lower 313 units of the battle screen.
// It owns the rack of ten letter tiles, the seven-box input row and the
// submit button, the coin counter and back button, the attack/defence strip,
// both life bars, the error bar and the phase banners, and the submitted
// word's scoring. Built anew each time the battle screen is, it is the
// battle's BoardPort (resetLetters, fillTable, saveLetterPool, returnAll,
// showSubmit/hideSubmit, damageReal for each attack word), hands out its
// frame and its power-up stock, and reaches the fight only through the
// BoardNeeds it is built with, so it can be tested against a faked fight.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/battle_ports.h"
#include "engine/display.h"
#include "shell/game.h"

namespace vz {

class WordGame final : public BoardPort {
public:
    WordGame(Game& game, BoardNeeds battle);
    ~WordGame();
    WordGame(const WordGame&) = delete;
    WordGame& operator=(const WordGame&) = delete;

    // Inserts the board, its top group and the life-bar group into the
    // battle scene's view.
    void setParent(Group& sceneGroup);
    // When the battle screen hides: held keys dropped, every placed letter
    // back to the rack, the life-bar blinks and the banner follower stopped.
    void hide();

    BoardFramePort& frame();
    ShopPort& shop();

    void showSubmit() override;
    void hideSubmit() override;
    void resetLetters(std::optional<std::string> word, bool shuffle) override;
    void restoreLetters() override;
    void fillTable() override;
    void saveLetterPool() override;
    void returnAll() override;
    double pendingScore() override;
    void damageReal() override;
    void removeAllBlockers() override;

    // What automation reads (BattleInProgress).
    std::vector<int> rackCodes() const;
    std::string placedLetters() const;
    std::string boardCover() const;
    int heldKeys() const;
    // The letter chooser's (BattleInProgress).
    void chooserCode(int slot, int code);
    void chooserClosed(int slot, bool chosen, bool videoTile);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vz
