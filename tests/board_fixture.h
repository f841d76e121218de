#pragma once
// The word board on its own, in an otherwise empty scene of the real game,
// against a faked fight: the fight's ports record what the board asked of
// them and answer as the turn loop would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/battle_ports.h"
#include "board/letters.h"
#include "board/word_game.h"
#include "harness.h"

namespace vz::test {

// The fight as the board meets it: every call noted with the clock reading,
// the few the board waits on answered as the turn loop and the levels would.
class FakeFight : public TurnPort, public LevelsPort, public BattleScreenPort {
public:
    struct Call {
        std::string what;
        double at = 0;
        bool flag = false;
        double value = 0;
    };
    std::vector<Call> calls;
    double heroTimeLeftS = 0.5;  // seconds
    double blowMs = 400;         // from the hero's attack to its blow
    bool enemyBeaten = false;    // what decreaseEnemyHealth answers
    NodePtr hero;                // the hero's view, none by default
    BattleValues values;         // the battle's, as the board is handed them

    explicit FakeFight(Harness& h) : h_(h) {}
    // The board built against it, while there is one.
    BoardPort* board = nullptr;

    std::vector<Call> named(const std::string& what) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }
    int count(const std::string& what) const { return static_cast<int>(named(what).size()); }

    void enemyPhase(const std::string& phase, bool banner) override {
        note(phase, banner);
        values.mode = phase == "windup" ? kEnemyTurn : kUserTurn;
    }
    void enemyShoot() override { note("enemyShoot"); }
    void addAgro(double ratio) override { note("addAgro", false, ratio); }
    void enemyCharge() override { note("enemyCharge"); }
    void playerCharge() override {
        const int n = values.num;
        note("playerCharge", false, n);
        if (!board) return;
        if (n >= 2)
            board->showSubmit();
        else
            board->hideSubmit();
    }
    void normalize() override {
        note("normalize");
        values.playerHit = false;
    }
    void moveCharacters(double ms, int, bool fast) override { note("moveCharacters", fast, ms); }
    void enemyDeathParticles(bool killed) override { note("enemyDeathParticles", killed); }
    void heroDeathParticles() override { note("heroDeathParticles"); }
    // The hero's blow lands a little later, as a kick's does; a test may
    // land it sooner by hand (a blow lands once).
    void heroAttack(int letters) override {
        note("heroAttack", false, letters);
        h_.engine->timers.after(blowMs, [this] {
            if (board) board->damageReal();
        });
    }
    double heroTimeLeft() override { return heroTimeLeftS; }
    NodePtr heroView() override { return hero; }

    bool decreaseEnemyHealth(double damage, bool critical) override {
        note("decreaseEnemyHealth", critical, damage);
        return enemyBeaten;
    }
    void updateNextEnemy(bool walkIn) override { note("updateNextEnemy", walkIn); }
    void updateEnemyHealth(bool refill, std::optional<double> n) override {
        note("updateEnemyHealth", refill, n.value_or(0));
    }
    void endLevel() override { note("endLevel"); }

    void tutorialOnce(int step, std::function<void()> then) override {
        note("tutorial", false, step);
        if (then) then();
    }
    void resumeGame() override { note("resumeGame"); }
    void showGameOver() override { note("showGameOver"); }

private:
    void note(const std::string& what, bool flag = false, double value = 0) {
        calls.push_back({what, h_.engine->now(), flag, value});
    }
    Harness& h_;
};

// The board alone as the battle screen "game", so that what reaches the
// battle in progress (the letter chooser) reaches it.
class BoardScene : public Scene, public BattleHost, public BattleInProgress {
public:
    // The scene outlives the test's fake: the test takes the board down first (dropBoard).
    BoardScene(Game& game, FakeFight& fight) : game_(game), fight_(fight) {}
    void create(const Params&) override { buildBoard(); }
    // A fresh board, as the next visit to the battle builds one.
    void buildBoard() {
        board = std::make_unique<WordGame>(game_, BoardNeeds{fight_, fight_, fight_, fight_.values});
        fight_.board = board.get();
        board->setParent(*view);
    }
    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will && board) board->hide();
    }
    // Takes the board down before the scene goes.
    void dropBoard() {
        fight_.board = nullptr;
        board.reset();
    }
    BattleInProgress* battleInProgress() override { return board ? this : nullptr; }
    std::vector<int> rackCodes() const override { return board->rackCodes(); }
    std::string placedLetters() const override { return board->placedLetters(); }
    std::string boardCover() const override { return board->boardCover(); }
    int heldKeys() const override { return board->heldKeys(); }
    void chooserCode(int slot, int code) override { board->chooserCode(slot, code); }
    void chooserClosed(int slot, bool chosen, bool videoTile) override {
        board->chooserClosed(slot, chosen, videoTile);
    }
    void endLevel() override { fight_.endLevel(); }
    const BattleValues& values() const override { return fight_.values; }

    std::unique_ptr<WordGame> board;

private:
    Game& game_;
    FakeFight& fight_;
};

class BoardTest : public ::testing::Test {
protected:
    explicit BoardTest(uint64_t seed = 7) : h("board", seed) {}

    void SetUp() override {
        h.log().setEcho(false);
        h.start();
        fight.values.mode = kUserTurn;
        h.engine->scenes->registerScene(kBoardScene, [this] { return std::make_unique<BoardScene>(*h.game, fight); });
    }

    // The scenes outlive the Game in the harness; the board leans on it.
    void TearDown() override {
        if (auto* s = dynamic_cast<BoardScene*>(h.engine->scenes->find(kBoardScene))) s->dropBoard();
    }

    // Builds the board (after the test has set up the save and globals it
    // reads) and deals it `rack` when given: letters for slots 1-4 and 6-9.
    void open(const std::optional<std::string>& rack = std::nullopt) {
        h.engine->scenes->gotoScene(kBoardScene);
        h.engine->step(Engine::kStepMs);
        if (rack) deal(*rack);
    }
    void deal(const std::string& eight) {
        std::string word = eight.substr(0, 4) + "e" + eight.substr(4);
        board().resetLetters(word, false);
        h.runFor(400);
    }

    static constexpr const char* kBoardScene = "game";
    BoardFramePort& frame() { return board().frame(); }
    BattleValues& battle() { return fight.values; }
    Globals& g() { return h.game->g; }
    WordGame& board() { return *static_cast<BoardScene*>(h.engine->scenes->current())->board; }

    std::vector<int> rack() { return board().rackCodes(); }
    int rackCode(int slot) { return rack()[static_cast<size_t>(slot - 1)]; }
    std::string placed() { return board().placedLetters(); }

    // Slot n's letter into the input row; the box shows it 200 ms later.
    void pick(int slot) { h.tap("rackSlot" + std::to_string(slot)); }
    void pickAll(std::initializer_list<int> slots) {
        for (int s : slots) pick(s);
        h.runFor(250);
    }
    void takeBack(int box) {
        h.tap("inputBox" + std::to_string(box));
        h.runFor(250);
    }
    // Once the submit button has slid in.
    void submit() {
        h.runFor(150);
        h.tap("submit");
    }
    // Rack slots 1-4 and 6-9 holding the letters of `word`, picked in order.
    void play(const std::string& eight, const std::string& word) {
        deal(eight);
        std::string used = eight;
        for (char c : word) {
            size_t at = used.find(c);
            ASSERT_NE(at, std::string::npos) << c;
            used[at] = '.';
            pick(static_cast<int>(at < 4 ? at + 1 : at + 2));
        }
        h.runFor(250);
    }

    template <class T>
    T* node(const std::string& name) {
        return dynamic_cast<T*>(h.find(name));
    }

    Harness h;
    FakeFight fight{h};
};

}  // namespace vz::test
