// The run through the real screens, as a player goes: the title menu's Play,
// the level map, the equip screen's Go, the battle, the prize screen's Next
// and the equip screen of the next level; a boss clear with the next
// territory's offer; the last boss and the end of the game. Only taps and
// keys move the game on; what is checked is the save file and the analytics
// file the run leaves in the save folder.
#include <gtest/gtest.h>

#include <fstream>

#include "battle_fixture.h"
#include "case_names.h"

namespace vz::test {
namespace {

class WholeRunTest : public BattleTest {
protected:
    SceneManager& scenes() { return *h.engine->scenes; }
    std::string overlay() { return scenes().overlayName(); }
    // From the title menu to the battle of `level`: Play, the level on the map
    // (a tap on it, or Enter on the hero marker's level), Go.
    void playFromTheMenu(int level, bool byEnter = false) {
        ASSERT_EQ(scenes().currentName(), "menu");
        h.tap("play");
        ASSERT_TRUE(reachScene("levelSelect"));
        h.runFor(1500);  // the map's reveal
        if (byEnter) {
            key("Enter");
        } else {
            h.tap("level" + std::to_string(level));
        }
        ASSERT_TRUE(reachScene("equip"));
        h.tap("go");
        ASSERT_TRUE(reachScene("game"));
        entered();
        ASSERT_EQ(g().level, level);
    }
    // The analytics file's events, line by line.
    std::vector<std::string> analyticsFile() {
        std::vector<std::string> out;
        std::ifstream in(h.saveDir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(Record::parse(line)["event"].get<std::string>());
        return out;
    }
    bool waitForOverlay(const std::string& name, double ms) {
        for (double end = h.engine->now() + ms; overlay() != name && h.engine->now() < end;) h.runFor(100);
        return overlay() == name;
    }
    std::string textOf(const std::string& name) {
        auto* t = node<Text>(name);
        return t ? t->text() : "<no " + name + ">";
    }
    std::vector<Group*> boxes() {
        std::vector<Group*> out;
        for (const auto& c : h.engine->stage->children())
            if (c->name == "msgBox" && !c->removed()) out.push_back(static_cast<Group*>(c.get()));
        return out;
    }
    static double piggyTenth(double pool) { return std::floor(pool / 10 + 0.5); }
};

TEST_F(WholeRunTest, AFreshSaveWinsLevelOneBanksThePoolAndReachesTheEquipScreenOfLevelTwo) {
    start(std::nullopt, false);  // a first start, on the game's own art
    const double startCoins = g().currency;
    ASSERT_EQ(startCoins, 200);
    playFromTheMenu(1);

    Played p = playUntil([&] { return g().level == 2; }, 600000);
    ASSERT_EQ(g().level, 2) << "level 1 not won";
    ASSERT_TRUE(waitForOverlay("prize", 3000));
    const double pool = h.savedFile()["pool"].get<double>();
    EXPECT_GE(pool, 5 * 30);
    EXPECT_LE(pool, 5 * 50);
    EXPECT_EQ(textOf("prizeRow1"), "X    " + numberText(pool));
    EXPECT_EQ(h.find("prizeRow2"), nullptr) << "a mini-boss brings coins only";
    EXPECT_EQ(g().currency, startCoins) << "banked only on the way out";

    h.tap("prizeNext");
    ASSERT_TRUE(reachScene("equip"));
    EXPECT_EQ(overlay(), "");
    h.runFor(1100);
    dismissTutorial();  // the first arrival from a battle explains the slots

    Record f = h.savedFile();
    EXPECT_EQ(f["unlockedLevel"], 2);
    EXPECT_EQ(f["levelsUnlocked"][1]["active"], true);
    EXPECT_EQ(f["currency"], startCoins + pool);
    EXPECT_EQ(f["pool"], 0);
    EXPECT_EQ(f["piggybank"], piggyTenth(pool));

    // Every event in the order sent, the enemy's shots (as many as its turns
    // made) set apart; the file holds what was sent, line for line.
    const std::vector<std::string> file = analyticsFile();
    EXPECT_EQ(file, h.events());
    std::vector<std::string> named;
    int shots = 0;
    for (const std::string& e : file) {
        if (e == "enemy_shoot") {
            ++shots;
            EXPECT_EQ(named.empty() ? "" : named.back(), "Level_1_START") << "a shot outside the fight";
            continue;
        }
        named.push_back(e);
    }
    const std::vector<std::string> expected = {"level_select", "SELECTS_1_ONLEVEL_SELECT", "Level_1_START",
                                               "Level_1_FINISHED", "GOTO_EQUIP_SCREEN_WHILE_GAME_MODE"};
    EXPECT_EQ(named, expected);
    EXPECT_GE(p.attacks, 5);
    EXPECT_GE(shots, 1);
    EXPECT_EQ(shots, count("enemyShoot")) << "one event for each shot the enemies fired";

    // This equip screen is level 2's: Go fights it, with the hero as it left level 1.
    const double health = g().curPlayerHealth;
    h.tap("go");
    ASSERT_TRUE(reachScene("game"));
    EXPECT_EQ(h.events().back(), "Level_2_START");
    EXPECT_EQ(g().level, 2);
    EXPECT_EQ(g().count, 1);
    EXPECT_EQ(g().curPlayerHealth, health);
}

// A boss clear: the loot box, the prize screen with three power-ups, then
// the next territory: a lesson that opens it free the first time, later a
// price asked and taken; either way the equip screen of level 3 follows.
struct BossClear {
    const char* what;
    bool lessonPending;
    double coins;
    double price;  // taken for the territory
};

void PrintTo(const BossClear& c, std::ostream* os) {
    printFields(os, "what", c.what, "lessonPending", c.lessonPending, "coins", c.coins, "price", c.price);
}

class BossClearTest : public WholeRunTest, public testing::WithParamInterface<BossClear> {};

TEST_P(BossClearTest, OpensTheNextTerritoryAndLandsOnTheEquipScreenOfLevelThree) {
    const BossClear& c = GetParam();
    start(battleSave([&](Record& r) {
              r["levelsUnlocked"][1]["active"] = true;
              r["unlockedLevel"] = 2;
              r["currency"] = c.coins;
              r["inTutorial"][15] = !c.lessonPending;
          }),
          false);
    playFromTheMenu(2);
    reachEncounter(5);
    ASSERT_EQ(b().curEnemyTag, "boss");
    ASSERT_TRUE(beatEnemy());
    ASSERT_TRUE(waitForOverlay("prize", 20000)) << "after the loot box";
    ASSERT_NE(h.find("lootbox"), nullptr);
    const double pool = h.savedFile()["pool"].get<double>();
    EXPECT_EQ(h.savedFile()["boss"][0]["isDefeated"], true);
    int powerUps = 0;
    for (const char* k : {"freezeCount", "shieldCount", "healCount", "multiplyCount", "cureCount"})
        powerUps += h.savedFile()[k].get<int>();
    EXPECT_EQ(powerUps, 3) << "written as the screen opens";

    h.tap("prizeNext");
    if (c.lessonPending) {
        EXPECT_TRUE(boxes().empty()) << "no question the first time";
        ASSERT_NE(h.find("tutorial"), nullptr);
        dismissTutorial();
    } else {
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(textOf("msgBoxText"), "To Next Territory costs 100. Proceed? ");
        h.tap("yes");
    }
    ASSERT_TRUE(reachScene("equip", 8000));
    h.runFor(1100);
    dismissTutorial();
    Record f = h.savedFile();
    EXPECT_EQ(f["levelsUnlocked"][2]["active"], true);
    EXPECT_EQ(f["inTutorial"][15], true);
    EXPECT_EQ(f["currency"], c.coins - c.price + pool);
    EXPECT_EQ(f["unlockedLevel"], 3);
    EXPECT_EQ(f["piggybank"], piggyTenth(pool));
    const auto& e = h.events();
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[e.size() - 2], "Level_2_FINISHED");
    EXPECT_EQ(e.back(), "GOTO_EQUIP_SCREEN_WHILE_GAME_MODE");

    h.tap("go");
    ASSERT_TRUE(reachScene("game"));
    EXPECT_EQ(g().level, 3);
    EXPECT_EQ(h.events().back(), "Level_3_START");
}

INSTANTIATE_TEST_SUITE_P(WholeRun, BossClearTest,
                         testing::Values(BossClear{"lesson", true, 50, 0}, BossClear{"paid", false, 500, 100}),
                         [](const testing::TestParamInfo<BossClear>& i) { return std::string(i.param.what); });

TEST_F(WholeRunTest, TheLastBossEndsTheGameOnTheEndOverlayWithNothingToResume) {
    start(battleSave([](Record& r) {
              for (auto& l : r["levelsUnlocked"]) l["active"] = true;
              for (auto& boss : r["boss"]) boss["isDefeated"] = true;
              r["boss"][6]["isDefeated"] = false;
              r["unlockedLevel"] = 20;
          }),
          false);
    playFromTheMenu(20, true);  // Enter plays the hero marker's level, off the screen at the map's top
    reachEncounter(5);
    ASSERT_EQ(b().curEnemyTag, "boss");
    ASSERT_TRUE(beatEnemy());
    ASSERT_TRUE(waitForOverlay("gameOver", 20000));
    EXPECT_EQ(h.find("prizeNext"), nullptr) << "no prize screen after the last boss";
    EXPECT_EQ(std::count(h.events().begin(), h.events().end(), "GAME_FINSISHED_LEVEL"), 1);
    Record f = h.savedFile();
    EXPECT_EQ(f["curPlayerHealth"], 0);

    key("Enter");  // the end overlay's one button: back to the title menu
    ASSERT_TRUE(reachScene("menu"));
    h.runFor(500);
    EXPECT_EQ(overlay(), "");
    EXPECT_NE(h.find("play"), nullptr);
    EXPECT_EQ(h.find("resume"), nullptr) << "the finished run cannot be resumed";
}

// The battle stops its music as it goes; the screens between fights have the map's.
class MusicAfterTheFight : public WholeRunTest, public testing::WithParamInterface<bool> {};

TEST_P(MusicAfterTheFight, TheEquipScreenOfTheNextLevelPlaysTheMapsMusicWhenMusicIsOn) {
    const bool music = GetParam();
    start(battleSave([music](Record& r) { r["music"] = music; }));
    open(4);
    reachEncounter(5);
    ASSERT_TRUE(beatEnemy());
    ASSERT_TRUE(waitForOverlay("prize", 3000));
    h.tap("prizeNext");
    ASSERT_TRUE(reachScene("equip"));
    h.runFor(100);
    const std::string track = h.audio().pathOn(kMusicChannel);
    EXPECT_EQ(track.find("music_level_select") != std::string::npos, music) << track;
    if (!music) {
        EXPECT_EQ(track, "");
    }
    // On to the shop and back: the same piece plays on.
    h.tap("goToShop");
    ASSERT_TRUE(reachScene("shop"));
    h.tap("shopBack");
    ASSERT_TRUE(reachScene("equip"));
    EXPECT_EQ(h.audio().pathOn(kMusicChannel), track);
}

INSTANTIATE_TEST_SUITE_P(WholeRun, MusicAfterTheFight, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "musicOn" : "musicOff"; });

TEST_F(WholeRunTest, LeftOnThePrizeScreenTheNextLevelResumesInThePlayersTurn) {
    start();
    open(4);
    reachEncounter(5);
    // A five-letter blow winds the enemy up at once, beaten or not.
    waitForBoard();
    g().curEnemyHealth = 1;
    submit(wordOfLength(5));
    ASSERT_TRUE(waitForOverlay("prize", 8000));
    h.engine->postSystem(SystemEvent::Exit);  // the window closed on the prize screen
    h.engine->step(Engine::kStepMs);
    Record f = h.savedFile();
    EXPECT_EQ(f["level"], 5);
    EXPECT_EQ(f["count"], 1);
    EXPECT_EQ(f["battleMode"], "userTurn") << "a level opens with the player's turn";

    // Resume, as the title menu does: the next level's first enemy waits for the player's word.
    scenes().hideOverlay();
    clearCalls();
    open();
    h.runFor(2000);
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_EQ(banners(), std::vector<std::string>{"showPhase attack"});
}

}  // namespace
}  // namespace vz::test
