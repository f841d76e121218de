#pragma once
// The word board on its own, in an otherwise empty scene of the real game,
// against a faked fight: the fight's operations on game.battleOps record
// what the board asked of them and answer as the turn loop would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/letters.h"
#include "board/word_game.h"
#include "harness.h"

namespace vz::test {

struct FakeFight {
    struct Call {
        std::string what;
        double at = 0;
        bool flag = false;
        double value = 0;
    };
    std::vector<Call> calls;
    double heroTimeLeft = 0.5;  // seconds
    double blowMs = 400;        // from the hero's attack to its blow
    bool enemyBeaten = false;   // what decreaseEnemyHealth answers

    std::vector<Call> named(const std::string& what) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }
    int count(const std::string& what) const { return static_cast<int>(named(what).size()); }
};

class BoardScene : public Scene {
public:
    explicit BoardScene(Game& game) : game_(game) {}
    void create(const Params&) override {
        board = std::make_unique<WordGame>(game_);
        board->setParent(*view);
    }
    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will && board) board->hide();
    }
    std::unique_ptr<WordGame> board;

private:
    Game& game_;
};

class BoardTest : public ::testing::Test {
protected:
    explicit BoardTest(uint64_t seed = 7) : h("board", seed) {}

    void SetUp() override {
        h.log().setEcho(false);
        h.start();
        installFight();
        h.engine->scenes->registerScene("boardTest", [this] { return std::make_unique<BoardScene>(*h.game); });
    }

    // The scenes outlive the Game in the harness; the board leans on it.
    void TearDown() override {
        if (auto* s = dynamic_cast<BoardScene*>(h.engine->scenes->find("boardTest"))) s->board.reset();
    }

    // Builds the board (after the test has set up the save and globals it
    // reads) and deals it `rack` when given: letters for slots 1-4 and 6-9.
    void open(const std::optional<std::string>& rack = std::nullopt) {
        h.engine->scenes->gotoScene("boardTest");
        h.engine->step(Engine::kStepMs);
        if (rack) deal(*rack);
    }
    void deal(const std::string& eight) {
        std::string word = eight.substr(0, 4) + "e" + eight.substr(4);
        ops().resetLetters(word, false);
        h.runFor(400);
    }

    void installFight() {
        BattleOps& o = h.game->battleOps;
        BattleValues& b = h.game->battle;
        auto note = [this](const std::string& what, bool flag = false, double value = 0) {
            fight.calls.push_back({what, h.engine->now(), flag, value});
        };
        b.mode = kUserTurn;
        o.enemyPhase = [&b, note](const std::string& phase, bool banner) {
            note(phase, banner);
            b.mode = phase == "windup" ? kEnemyTurn : kUserTurn;
        };
        // The hero's blow lands a little later, as a kick's does; a test may
        // land it sooner by hand (a blow lands once).
        o.heroAttack = [this, note](int letters) {
            note("heroAttack", false, letters);
            h.engine->timers.after(fight.blowMs, [this] {
                if (h.game->battleOps.damageReal) h.game->battleOps.damageReal();
            });
        };
        o.heroTimeLeft = [this] { return fight.heroTimeLeft; };
        o.normalize = [&b, note] {
            note("normalize");
            b.playerHit = false;
        };
        o.playerCharge = [this, &b, note] {
            note("playerCharge", false, b.num);
            BattleOps& ops = h.game->battleOps;
            if (b.num >= 2 && ops.showSubmit) ops.showSubmit();
            if (b.num < 2 && ops.hideSubmit) ops.hideSubmit();
        };
        o.decreaseEnemyHealth = [this, note](double damage, bool critical) {
            note("decreaseEnemyHealth", critical, damage);
            return fight.enemyBeaten;
        };
        o.tutorialOnce = [note](int step, std::function<void()> then) {
            note("tutorial", false, step);
            if (then) then();
        };
    }

    BattleOps& ops() { return h.game->battleOps; }
    BattleValues& battle() { return h.game->battle; }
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
    FakeFight fight;
};

}  // namespace vz::test
