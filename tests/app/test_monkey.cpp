// The random player and the rules it checks after every step.
#include <gtest/gtest.h>

#include <fstream>

#include "app/flags.h"
#include "app/monkey.h"
#include "app/script.h"
#include "harness.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

using app::Monkey;

// Reads the whole file through stream iterators. A file that cannot be opened gives an empty
// string, not an error.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(MonkeyRulesTest, SaveFileFaults) {
    // The untouched record has to pass first. Otherwise a case below could match a fault that was
    // there before anything was spoiled.
    ASSERT_EQ(app::saveFileFault(freshRecord().dump()), "");
    struct Case {
        const char* what;
        std::function<void(Record&)> spoil;
        const char* fault;  // a fragment of the report
    };
    const Case cases[] = {
        {"a number turned text", [](Record& r) { r["currency"] = "200"; }, "currency"},
        {"coins below 0", [](Record& r) { r["currency"] = -5; }, "currency"},
        {"a rack code out of range",
         [](Record& r) {
             // Ten codes, as many as the battle's rack has slots, so the 31 at the end is the one
             // thing wrong with the list.
             r["letterPool"] = Record::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 31});
         },
         "letterPool"},
        {"a count over 99", [](Record& r) { r["healCount"] = 100; }, "healCount"},
        {"a flag turned number", [](Record& r) { r["sfx"] = 1; }, "sfx"},
        {"a key lost", [](Record& r) { r.erase("currency"); }, "currency is gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils a record of its own, so a report cannot name a key left broken by the
        // case before it.
        Record r = freshRecord();
        c.spoil(r);
        EXPECT_NE(app::saveFileFault(r.dump()).find(c.fault), std::string::npos) << app::saveFileFault(r.dump());
    }
    // Two ways for the text to fail before any key is looked at: an object cut off before its
    // brace does not parse, while an array parses but has no keys to check. Each has its own
    // wording.
    EXPECT_NE(app::saveFileFault("{\"currency\": 2").find("does not parse"), std::string::npos);
    EXPECT_NE(app::saveFileFault("[1, 2]").find("not an object"), std::string::npos);
}

// A battle screen whose board and values read as the test sets them.
struct FakeBattle : BattleInProgress {
    // Ten slots of code 1 pass the rules as they are, so a case that shortens the rack or zeroes a
    // slot brings in the only fault.
    std::vector<int> rack = std::vector<int>(10, 1);
    // An empty cover means that nothing lies over the board. Held keys are then allowed for one
    // more check only.
    std::string placed, cover;
    int held = 0;
    BattleValues battleValues;
    std::vector<int> rackCodes() const override { return rack; }
    std::string placedLetters() const override { return placed; }
    std::string boardCover() const override { return cover; }
    int heldKeys() const override { return held; }
    // The calls that would act on a battle do nothing here. The tests set its fields directly and
    // the rules only read them.
    void chooserCode(int, int) override {}
    void chooserClosed(int, bool, bool) override {}
    void endLevel() override {}
    const BattleValues& values() const override { return battleValues; }

    // Gives the game a scene that answers as a battle host and hands out the fake. It keeps a
    // reference, not a copy, so a test can change the battle's fields after the scene is up and
    // the rules see the new values.
    class Scene : public vz::Scene, public BattleHost {
    public:
        explicit Scene(FakeBattle& battle) : battle_(battle) {}
        BattleInProgress* battleInProgress() override { return &battle_; }

    private:
        FakeBattle& battle_;
    };
    // Puts the fake under the name "game", so going to that scene builds this one. The factory
    // captures this, so the object must stay where it is for as long as the scene may be built or
    // asked for its battle.
    void registerAs(Harness& h) {
        h.engine->scenes->registerScene("game", [this] { return std::make_unique<Scene>(*this); });
    }
};

TEST(MonkeyRulesTest, GameFaults) {
    Harness h("monkey");
    h.start();
    Game& game = *h.game;
    ASSERT_EQ(app::gameFault(game), "");
    struct Case {
        const char* what;
        std::function<void(Game&, FakeBattle&)> spoil;
        const char* fault;
    };
    const Case cases[] = {
        {"coins below 0", [](Game& g, FakeBattle&) { g.g.currency = -1; }, "coins below 0"},
        {"player over full", [](Game& g, FakeBattle&) { g.g.curPlayerHealth = g.g.playerHealth + 1; }, "player health"},
        {"player below 0", [](Game& g, FakeBattle&) { g.g.curPlayerHealth = -0.5; }, "player health"},
        {"enemy below 0",
         [](Game& g, FakeBattle& b) {
             // The enemy cases name an enemy as well as spoiling its health, so the battle has
             // someone for that health to belong to.
             b.battleValues.curEnemyName = "grunt";
             g.g.curEnemyHealth = -1;
         },
         "enemy health"},
        {"enemy over full past level 1",
         [](Game& g, FakeBattle& b) {
             b.battleValues.curEnemyName = "grunt";
             // Past level 1 an enemy may not exceed its full health, so 1.1 times full is a fault
             // here. The level 1 check further down accepts 1.2 times.
             g.g.level = 2, g.g.count = 3;
             g.g.curEnemyHealth = g.g.enemyHealth * 1.1;
         },
         "enemy health"},
        {"a count over 99", [](Game& g, FakeBattle&) { g.g.shieldCount = 100; }, "shield count"},
        {"a count below 0", [](Game& g, FakeBattle&) { g.g.cureCount = -1; }, "cure count"},
        {"a short rack", [](Game&, FakeBattle& b) { b.rack.resize(9); }, "9 slots"},
        {"a rack code 0",
         [](Game&, FakeBattle& b) {
             // Ten good codes with a zero put at index 3. The report counts slots from one, so it
             // must say slot 4.
             b.rack.assign(10, 5);
             b.rack[3] = 0;
         },
         "slot 4 holds code 0"},
        {"num off the row",
         [](Game&, FakeBattle& b) {
             // Three letters lie on the row while num claims 2, and the report quotes the wrong
             // count.
             b.placed = "cat";
             b.battleValues.num = 2;
         },
         "num 2"},
    };
    // The battle's values are judged in the battle (a stand-in for it here).
    auto inBattle = [](Harness& h, FakeBattle& battle) {
        // The scene has to be registered before anyone goes to it. The 50 ms run then lets the
        // change of scene happen before values are spoiled.
        battle.registerAs(h);
        h.engine->scenes->gotoScene("game");
        h.runFor(50);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case keeps the faults apart. The value is spoiled once the battle is
        // up and judged with no step in between, so the game has no chance to change it back.
        Harness fresh("monkey");
        fresh.start();
        FakeBattle battle;
        inBattle(fresh, battle);
        c.spoil(*fresh.game, battle);
        EXPECT_NE(app::gameFault(*fresh.game).find(c.fault), std::string::npos) << app::gameFault(*fresh.game);
    }
    // Level 1 toughens its later enemies past full: that is a rule, not a fault.
    Harness tough("monkey");
    tough.start();
    FakeBattle battle;
    inBattle(tough, battle);
    Game& t = *tough.game;
    battle.battleValues.curEnemyName = "grunt";
    // The second enemy of level 1 at 1.2 times its full health must pass, though a smaller excess
    // at level 2 was reported above.
    t.g.level = 1, t.g.count = 2;
    t.g.curEnemyHealth = t.g.enemyHealth * 1.2;
    EXPECT_EQ(app::gameFault(t), "");
    // Away from the battle there is no enemy to judge, while the equip
    // screen's Go already names the next level and the healths are still
    // the left battle's.
    Harness left("monkey");
    left.start();
    Game& l = *left.game;
    // The same excess at level 2 would be a fault in a battle. No battle scene was entered here,
    // so it must go unreported.
    l.g.level = 2, l.g.count = 5;
    l.g.curEnemyHealth = l.g.enemyHealth * 1.2;
    EXPECT_EQ(app::gameFault(l), "");
}

// Plays `steps` steps; false as soon as a rule breaks.
bool play(Harness& h, Monkey& m, int steps) {
    for (int i = 0; i < steps; ++i) {
        // The two monkey calls bracket the engine's step: inputs go in before it and the rules are
        // checked on what it left. Stopping at the first fault leaves that fault for the caller to
        // print.
        m.beforeStep();
        h.engine->step(Engine::kStepMs);
        if (!m.afterStep()) return false;
    }
    return true;
}

TEST(MonkeyTest, ASeedPlaysTheSameInputsAndItsScriptReplaysTheGame) {
    // At 60 steps to the second, as the flag test below counts them, this is 100 seconds of play.
    constexpr int kSteps = 6000;
    Harness a("monkey", 11);
    a.start();
    Monkey m(*a.game, 11);
    ASSERT_TRUE(play(a, m, kSteps)) << m.fault();
    std::string script = m.script();
    // The run must have used every kind of input, or the replay below would prove nothing about
    // the missing one.
    for (const char* kind : {"press ", "release ", "key ", "wait ", "suspend\n", "resume\n"})
        EXPECT_NE(script.find(kind), std::string::npos) << kind;
    EXPECT_GT(m.screens().size(), 1u) << "it leaves the title menu";

    Harness b("monkey", 11);
    b.start();
    Monkey same(*b.game, 11);
    ASSERT_TRUE(play(b, same, kSteps));
    EXPECT_EQ(same.script(), script);

    Harness c("monkey", 11);
    c.start();
    // Only the player's seed differs. The game keeps seed 11, so a different script comes from the
    // player's own choices.
    Monkey other(*c.game, 12);
    ASSERT_TRUE(play(c, other, kSteps));
    EXPECT_NE(other.script(), script);

    // The script through the script runner, from a fresh save and the same
    // seed, leaves the same save file behind.
    Harness r("monkey", 11);
    r.start();
    std::filesystem::path file = r.saveDir / "replay.script";
    std::ofstream(file) << script;
    auto source = app::ScriptSource::open(file.string(), nullptr);
    ASSERT_TRUE(source);
    app::ScriptRunner runner(std::move(source), {});
    Monkey checker(*r.game, 11);
    // With play off the checker adds no inputs of its own. It judges the rules while the script
    // supplies the input.
    checker.play = false;
    for (int i = 0; i < kSteps; ++i) {
        // The script goes first, so its inputs are in place for this step. Only a failure stops
        // the loop: the script may end early, and the game then runs on to the same number of
        // steps as the recorded run.
        ASSERT_NE(runner.beforeStep(*r.game, true), app::ScriptRunner::Status::Failed) << runner.error();
        checker.beforeStep();
        r.engine->step(Engine::kStepMs);
        ASSERT_TRUE(checker.afterStep()) << checker.fault();
    }
    EXPECT_EQ(readAll(r.saveDir / "settings.json"), readAll(a.saveDir / "settings.json"));
}

TEST(MonkeyTest, StopsOnAnErrorLineAndOnABrokenSave) {
    {
        Harness h("monkey");
        h.start();
        Monkey m(*h.game, 3);
        ASSERT_TRUE(play(h, m, 200));
        // Logged between two steps after 200 good ones, so the very next check has to find it.
        h.engine->log->error("the rack lost a tile");
        EXPECT_FALSE(play(h, m, 1));
        EXPECT_NE(m.fault().find("the rack lost a tile"), std::string::npos) << m.fault();
        EXPECT_FALSE(m.lastInputs(5).empty());
        EXPECT_LE(m.lastInputs(5).size(), 5u);
    }
    {
        Harness h("monkey");
        h.start();
        Monkey m(*h.game, 3);
        ASSERT_TRUE(play(h, m, 200));
        Record r = freshRecord();
        r["currency"] = "lots";
        // Valid JSON under the name the game saves to, but with text where a number belongs, so
        // only the check on types can object.
        ASSERT_TRUE(h.engine->storage.saveJson("settings.json", r));
        // The game's own next save could mend the file: the check runs after the step.
        m.beforeStep();
        EXPECT_FALSE(m.afterStep());
        EXPECT_NE(m.fault().find("currency changed type"), std::string::npos) << m.fault();
    }
}

// Keys may wait while something covers the board, and for a step after it
// has gone; not longer.
TEST(MonkeyTest, StopsWhenTypedKeysWaitOnABoardThatTakesThem) {
    Harness h("monkey");
    h.start();
    Monkey m(*h.game, 3);
    m.play = false;
    FakeBattle battle;
    battle.registerAs(h);
    h.engine->scenes->gotoScene("game");
    h.runFor(50);
    battle.cover = "banner";
    battle.held = 2;
    // No engine step runs between these checks, so the cover and the two held keys stay as set.
    // Waiting under a cover is accepted however often it is checked.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(m.afterStep()) << m.fault();
    battle.cover = "";
    EXPECT_TRUE(m.afterStep()) << "the cover went at the end of this step";
    // The second check in a row with keys held and no cover. The first, just above, was the step
    // of grace.
    EXPECT_FALSE(m.afterStep());
    EXPECT_NE(m.fault().find("typed keys wait on a board that takes them"), std::string::npos) << m.fault();
}

TEST(MonkeyTest, TheFlagRunsHeadlessForTheGivenGameTime) {
    app::FlagResult r = app::parseFlags({"--monkey", "90", "--seed", "4"});
    ASSERT_TRUE(r.run()) << r.err;
    EXPECT_TRUE(r.options.headless);
    // Seconds become frames at 60 to the second, so 90 gives 5400.
    EXPECT_EQ(r.options.frames, 90 * 60);
    // Zero, a fraction, one second more than a day holds, and a second mode beside the monkey. The
    // first entry spells out its type because the loop's list cannot deduce one from bare braces.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--monkey", "0"},
                                         {"--monkey", "1.5"},
                                         {"--monkey", "86401"},
                                         {"--monkey", "5", "--gallery"}}) {
        app::FlagResult b = app::parseFlags(bad);
        EXPECT_EQ(b.exitCode, 2) << bad[1];
    }
}

}  // namespace
}  // namespace vz::test
