// What the save file holds at the moments a player's game may be killed in
// a battle: just after the enemy's windup, and between an attack word and
// the landing of its blow. Each file is played on by a fresh game started
// from it, as the player's next start would.
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace vz::test {
namespace {

class BattleSaveTest : public BattleTest {
protected:
    // The fixture's battle on level 3, opened on the map so the title menu offers Resume.
    void SetUp() override {
        start(battleSave([](Record& r) { r["levelsUnlocked"][2]["active"] = true; }));
    }
    // A new start-up on the file as it is now, then the title menu's Resume.
    std::unique_ptr<Harness> restartFromFile() {
        auto again = std::make_unique<Harness>("battle-again");
        again->log().setEcho(false);
        again->writeSave(h.savedFile().dump());
        again->engine->resources.prependRoot(testData("fighters"));
        again->start();
        again->tap("resume");
        again->runFor(820);
        EXPECT_EQ(again->engine->scenes->currentName(), "game");
        return again;
    }
    double scoreOf(const std::string& word) {
        for (const FoundWord& w : words())
            if (w.word == word) return w.score;
        ADD_FAILURE() << word << " is not on the rack";
        return 0;
    }
    std::vector<int> savedPool() { return h.savedFile()["letterPool"].get<std::vector<int>>(); }
};

TEST_F(BattleSaveTest, AWindupIsSavedAtOnceSoABattleLeftThenResumesInTheEnemysTurn) {
    resume("enemyPlug");
    waitForBoard();
    const std::string word = wordWhere([](const FoundWord& w) { return w.word.size() <= 4 && w.score < 10; });
    const double damage = scoreOf(word);
    submit(word);
    ASSERT_TRUE(runUntil("enemyPhase windup banner", 4000));
    Record saved = h.savedFile();
    EXPECT_EQ(saved["battleMode"], kEnemyTurn);
    EXPECT_EQ(saved["curEnemyHealth"], 10 - damage);
    EXPECT_EQ(savedPool(), rack());

    // Killed here, the game starts again in the enemy's turn: no free attack.
    auto again = restartFromFile();
    ASSERT_NE(again->game->battleInProgress(), nullptr);
    EXPECT_EQ(again->game->battleInProgress()->values().mode, kEnemyTurn);
    EXPECT_EQ(again->game->g.curEnemyHealth, 10 - damage);
    EXPECT_EQ(again->game->battleInProgress()->rackCodes(), rack());
    auto* defence = dynamic_cast<Image*>(again->find("wordGameDef"));
    ASSERT_NE(defence, nullptr);
    EXPECT_TRUE(defence->visible) << "the defence look";
}

// Between the word and its blow the file keeps the rack with the word's
// letters and the enemy's health before it; the save that lands the blow
// writes both, with the turn it leads to.
TEST_F(BattleSaveTest, AnAttackWordsLettersReachTheFileWithItsDamage) {
    struct Case {
        size_t letters;
        bool beats;
    };
    for (Case c : {Case{3, false}, Case{5, false}, Case{2, true}}) {
        SCOPED_TRACE(std::to_string(c.letters) + (c.beats ? " letters, beating the enemy" : " letters"));
        resume("enemyPlug");
        waitForBoard();
        if (c.beats) {
            g().curEnemyHealth = 1;
            game().saveSettings();
        }
        const std::string word = wordOfLength(c.letters);
        const double damage = scoreOf(word);
        if (!c.beats) {
            ASSERT_LT(damage, g().curEnemyHealth) << word;
        }
        const std::vector<int> before = savedPool();
        const double health = g().curEnemyHealth;
        submit(word);
        h.engine->step(Engine::kStepMs);
        ASSERT_FALSE(timeOf("decreaseEnemyHealth " + numberText(damage)) ||
                     timeOf("decreaseEnemyHealth " + numberText(damage) + " critical"))
            << "the blow is still on its way";
        EXPECT_EQ(savedPool(), before) << "the word's letters are still in the file";
        EXPECT_EQ(h.savedFile()["curEnemyHealth"], health);
        EXPECT_EQ(h.savedFile()["battleMode"], kUserTurn);
        if (c.letters >= 5) {
            // A critical word winds the enemy up before its blow lands: the file still waits.
            ASSERT_TRUE(runUntil("enemyPhase windup banner", 4000));
            EXPECT_EQ(h.savedFile()["battleMode"], kUserTurn);
            EXPECT_EQ(savedPool(), before);
        }
        {
            // Killed here, the word is there to play again, against the enemy as it was.
            auto again = restartFromFile();
            ASSERT_NE(again->game->battleInProgress(), nullptr);
            EXPECT_EQ(again->game->battleInProgress()->values().mode, kUserTurn);
            EXPECT_EQ(again->game->battleInProgress()->rackCodes(), before);
            EXPECT_EQ(again->game->g.curEnemyHealth, health);
        }

        for (int i = 0; i < 600 && linesOf("decreaseEnemyHealth").empty(); ++i) h.engine->step(Engine::kStepMs);
        ASSERT_FALSE(linesOf("decreaseEnemyHealth").empty()) << "the blow never landed";
        Record landed = h.savedFile();
        if (c.beats) {
            EXPECT_EQ(landed["count"], 3) << "the next enemy";
            EXPECT_EQ(landed["battleMode"], kUserTurn);
        } else {
            EXPECT_EQ(landed["curEnemyHealth"], health - damage);
            EXPECT_EQ(landed["battleMode"], kEnemyTurn);
        }
        EXPECT_NE(landed["letterPool"].get<std::vector<int>>(), before) << "the letters are spent";
        h.runFor(3000);
        EXPECT_EQ(savedPool(), rack());
        game().goToMenu();
        h.runFor(900);
    }
}

}  // namespace
}  // namespace vz::test
