// Stand-in for the word board: installs the board's operations on
// game.battleOps, records them, and applies a blow to the hero's health the
// way the board frame does.
#include "board/word_game.h"
#include "shell/services.h"
#include "tests/fakes/battle_fakes.h"

namespace vz {

struct WordGame::Impl {
    Game& game;
    std::shared_ptr<Group> root = make<Group>();
};

namespace {
void note(const std::string& line) { fakes::calls().push_back("board." + line); }
}  // namespace

// The operations keep what they show in fakes::board(), not in this object, so tests can read it
// without holding the WordGame. Only decreasePlayerHealth captures something, the game, which must
// outlive the slot.
WordGame::WordGame(Game& game) : impl_(std::make_unique<Impl>(Impl{game})) {
    impl_->root->name = "fakeBoard";
    BattleOps& ops = game.battleOps;
    fakes::Board& b = fakes::board();
    // Each new board starts from the defaults, so a test has to set pendingScore after
    // construction. The call log is left as it was.
    b = fakes::Board{};
    ops.showSubmit = [] { note("showSubmit"); };
    ops.hideSubmit = [] { note("hideSubmit"); };
    // Resetting to "hand" with a shuffle logs resetLetters "hand" shuffled, quotes included;
    // without a word or shuffle the line is "resetLetters -".
    ops.resetLetters = [](std::optional<std::string> word, bool shuffle) {
        note("resetLetters " + (word ? "\"" + *word + "\"" : std::string("-")) + (shuffle ? " shuffled" : ""));
    };
    ops.fillTable = [] { note("fillTable"); };
    ops.saveLetterPool = [] { note("saveLetterPool"); };
    ops.returnAll = [] { note("returnAll"); };
    // A blow of 3 takes health from 20 to 17. Zero or less leaves health alone but is still stored
    // as enemyDamage and saved. Saving comes last so that it sees both new values, and is skipped
    // when no saveSettings is installed.
    ops.decreasePlayerHealth = [&game](double amount) {
        note("decreasePlayerHealth " + numberText(amount));
        if (amount > 0) game.g.curPlayerHealth -= amount;
        game.battle.enemyDamage = amount;
        if (game.saveSettings) game.saveSettings();
    };
    // Only logs: the hero's health is not changed here, even when an amount is given.
    ops.updatePlayerHealth = [](bool heal, std::optional<double> amount) {
        note(std::string("updatePlayerHealth ") + (heal ? "heal" : "hurt") + " " +
             (amount ? numberText(*amount) : std::string("-")));
    };
    ops.showError = [] { note("showError"); };
    ops.showPhase = [](const std::string& phase) {
        note("showPhase " + phase);
        fakes::board().phases.push_back(phase);
    };
    ops.blinkPlayerLifeBar = [] { note("blinkPlayerLifeBar"); };
    ops.blinkEnemyLifeBar = [] { note("blinkEnemyLifeBar"); };
    ops.setBoardLook = [](bool defence) {
        note(std::string("setBoardLook ") + (defence ? "defence" : "attack"));
        fakes::board().defenceLook = defence;
    };
    // Not logged, like the enemy bar's share, the portraits and the preview bars; tests read the
    // latest value from board(), and count() finds no line for them.
    ops.setAgroBar = [](double scale) { fakes::board().agroBar = scale; };
    ops.setEnemyLifeBarStyle = [](const std::string& tag) {
        note("setEnemyLifeBarStyle " + tag);
        fakes::board().enemyStyle = tag;
    };
    ops.setEnemyLifeBar = [](double share) { fakes::board().enemyBar = share; };
    ops.refillEnemyLifeBar = [] {
        note("refillEnemyLifeBar");
        fakes::board().enemyBar = 1;
    };
    ops.setEnemyPortrait = [](const std::string& image) { fakes::board().enemyPortrait = image; };
    ops.setPlayerPortrait = [](const std::string& image) { fakes::board().playerPortrait = image; };
    ops.drawLifeBars = [] { note("drawLifeBars"); };
    ops.pendingScore = [] { return fakes::board().pendingScore; };
    ops.setPreviewBars = [](double player, double enemy) {
        fakes::board().previewPlayer = player;
        fakes::board().previewEnemy = enemy;
    };
}

// Clears every slot the constructor fills, so an operation added there needs its reset here. It
// does not check who installed them, so the next board must be built after this one is gone.
WordGame::~WordGame() {
    BattleOps& ops = impl_->game.battleOps;
    ops.showSubmit = ops.hideSubmit = ops.fillTable = ops.saveLetterPool = ops.returnAll = nullptr;
    ops.resetLetters = nullptr;
    ops.decreasePlayerHealth = nullptr;
    ops.updatePlayerHealth = nullptr;
    ops.showError = ops.blinkPlayerLifeBar = ops.blinkEnemyLifeBar = ops.refillEnemyLifeBar = ops.drawLifeBars =
        nullptr;
    ops.showPhase = nullptr;
    ops.setBoardLook = nullptr;
    ops.setAgroBar = ops.setEnemyLifeBar = nullptr;
    ops.setEnemyLifeBarStyle = ops.setEnemyPortrait = ops.setPlayerPortrait = nullptr;
    ops.pendingScore = nullptr;
    ops.setPreviewBars = nullptr;
    // The scene group shares ownership of the root, so releasing impl_ alone would leave it in the
    // tree.
    impl_->root->removeSelf();
}

void WordGame::setParent(Group& sceneGroup) {
    note("setParent");
    sceneGroup.insert(impl_->root);
}

// Leaves the root's visibility unchanged; a test can only see the log line.
void WordGame::hide() { note("hide"); }

}  // namespace vz
