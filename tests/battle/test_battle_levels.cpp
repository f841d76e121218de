// The level sequence on the battle screen, played with real words: a
// level's start, the enemies that arrive and their health, reward orbs and
// the prize pool, the minimap, the "Level" banner, the guardian's defeat
// (the next level opened, the boss marked, the loot box, the prize screen),
// the end of the game after the last boss, and the way on to the equip
// screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/enemies/roster.h"
#include "battle/levels.h"
#include "battle_fixture.h"
#include "effects/minimap.h"
#include "screens/menu.h"
#include "shell/services.h"

namespace vz::test {
namespace {

// Stands in for an overlay a later screen owns, registered by the test
// only: keeps the parameters it was opened with.
class Recorder : public Scene {
public:
    // Holds references to the fixture's prizes and prizeParams, so what was recorded outlives the
    // scene object; the fixture must outlive the scene in turn.
    Recorder(int& opened, Params& params) : opened_(opened), params_(params) {}
    void create(const Params& p) override {
        ++opened_;
        params_ = p;
    }

private:
    int& opened_;
    Params& params_;
};

class LevelsTest : public BattleTest {
protected:
    // Starts the game with the given save, then registers a factory under the name "prize".
    // Opening that scene adds one to prizes and overwrites prizeParams, so a test can tell how
    // often the prize screen was asked for and what it was last given.
    void startAndRecordPrize(const Record& save = battleSave()) {
        start(save);
        h.engine->scenes->registerScene("prize", [this] { return std::make_unique<Recorder>(prizes, prizeParams); });
    }
    // Finds an ordinary kind by name. An unknown name, a guardian's included, fails the test but
    // still returns the first entry, since a reference has to come back; the numbers compared
    // after that mean nothing.
    const RosterEntry& rosterOf(const std::string& kind) {
        for (const RosterEntry& e : ordinaryEnemies())
            if (e.kindName == kind) return e;
        ADD_FAILURE() << kind << " is not an ordinary kind";
        return ordinaryEnemies().front();
    }
    // Counts whole-name matches, so a longer event name that merely contains this one does not
    // count.
    int eventCount(const std::string& name) {
        int n = 0;
        for (const auto& e : h.events()) n += e == name;
        return n;
    }
    std::string lifeBarFrame() { return node<Image>("enemyLifeBarOuter")->path; }

    int prizes = 0;
    Params prizeParams;
};

TEST_F(LevelsTest, ALevelStartsAtEncounterOneWithAFreshHeroTheRackDealtAndNoBanner) {
    // The save holds 9 health so that the refill to 20 shows; a save already at full health would
    // prove nothing.
    start(battleSave([](Record& r) { r["curPlayerHealth"] = 9; }));
    // Ruled out as a cause of the refill: with this flag set a later level refills too, as the
    // next test shows.
    g().clickedPlayButton = false;
    open(1);
    EXPECT_EQ(g().level, 1);
    EXPECT_EQ(g().count, 1);
    EXPECT_EQ(b().curEnemyTag, kNormalTag);
    // The kind is drawn at random, so the expected figures are looked up by the name that came up
    // instead of being fixed. Level 1 adds 2 to the roster health: a kind of 10 stands at 12.
    const RosterEntry& e = rosterOf(b().curEnemyName);
    EXPECT_EQ(g().enemyHealth, e.health + 2);
    EXPECT_EQ(g().curEnemyHealth, g().enemyHealth);
    EXPECT_EQ(b().meter, e.agroMeter);
    EXPECT_EQ(b().curMeter, 0);
    // The full health of level 1's guardian, against which orb counts are scaled: an enemy of 12
    // is worth 12 / 20 of ten orbs, which is 6.
    EXPECT_DOUBLE_EQ(b().orbReference, 20);
    EXPECT_EQ(g().curPlayerHealth, 20) << "level 1 always starts at full health";
    EXPECT_FLOAT_EQ(node<Image>("playerLifeBar")->yScale, 1);
    EXPECT_EQ(g().tutorialNum, 1);
    // The starter hand, shuffled into the first four slots.
    EXPECT_EQ(count("resetLetters \"hand\" shuffled"), 1);
    std::vector<int> codes = rack();
    std::vector<int> firstFour(codes.begin(), codes.begin() + 4);
    // Sorted because the shuffle leaves the order open; only which four codes were dealt is fixed.
    std::sort(firstFour.begin(), firstFour.end());
    EXPECT_EQ(firstFour, (std::vector<int>{1, 4, 8, 14}));
    ASSERT_NE(enemy(), nullptr);
    EXPECT_EQ(enemy()->kind(), b().curEnemyName);
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_EQ(countNodes("levelAnnounce"), 0) << "no Level banner for encounter 1";
    EXPECT_EQ(eventCount("Level_1_START"), 1);
    EXPECT_EQ(g().forAnalytics, "1_NORMAL");
    // The test never saves by hand, so opening the level must have written the file itself. The
    // letter pool is compared with the unsorted rack, so slot order counts as well.
    Record f = h.savedFile();
    EXPECT_EQ(f["level"], 1);
    EXPECT_EQ(f["count"], 1);
    EXPECT_EQ(f["enemyName"], b().curEnemyName);
    EXPECT_EQ(f["battleMode"], "userTurn");
    EXPECT_EQ(f["letterPool"], Record(codes));
}

TEST_F(LevelsTest, ALaterLevelKeepsTheHerosHealthUnlessTheRunBeganFromPlay) {
    struct Case {
        bool fromPlay;
        double health;
    } cases[] = {{false, 9}, {true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromPlay);
        // Only the first round starts the game; the second opens the level again in the same run.
        // That is why health, the play flag and the call log are set anew in each round.
        if (!started_) start(battleSave([](Record& r) { r["tutorialNum"] = 4; }));
        g().curPlayerHealth = 9;
        g().clickedPlayButton = c.fromPlay;
        clearCalls();
        open(7);
        EXPECT_EQ(g().curPlayerHealth, c.health);
        EXPECT_EQ(count("resetLetters -"), 1) << "a random rack";
        EXPECT_EQ(g().tutorialNum, 4) << "carried over";
        // Ordinary enemies on level 7: their roster health + 14.
        EXPECT_EQ(g().enemyHealth, rosterOf(b().curEnemyName).health + 14);
    }
}

TEST_F(LevelsTest, LevelOnesLaterArrivalsComeWithAFifthMoreHealthAndOneAgroCharge) {
    start();
    open(1);
    h.clearSounds();
    auto* bar = node<Image>("enemyLifeBar");
    int alerts = 0;
    // Encounter 1 is left out because it stands at exactly its full health. Arrivals 2 to 5 get
    // the extra fifth: a kind with 12 full arrives with 14.4.
    for (int count = 2; count <= 5; ++count) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(beatEnemy());
        h.runFor(2500);  // the walk-in
        ASSERT_EQ(g().count, count);
        EXPECT_DOUBLE_EQ(g().curEnemyHealth, g().enemyHealth * 1.2);
        EXPECT_EQ(b().curMeter, 2 * b().meter);
        EXPECT_FLOAT_EQ(bar->yScale, 1) << "the bar shows full";
        // A hit that leaves it above full keeps the bar full.
        EXPECT_FALSE(levels().decreaseEnemyHealth(1, false));
        // With 12 full, 14.4 less the hit of 1 is 13.4, still more than full. The unclamped ratio
        // would stretch the bar past its frame, so the scale has to stop at 1.
        levels().updateEnemyHealth(false, 1.0);
        EXPECT_FLOAT_EQ(bar->yScale, 1);
        // After the hit the agro check: the first arrival charges, once only.
        turns().enemyCharge();
        // A running total since clearSounds, overwritten each round. Its last value being 1 means
        // that one of the four arrivals charged and the other three did not.
        alerts = h.countSound("sfx_enemyattack_alert");
    }
    EXPECT_EQ(b().curEnemyTag, kMiniBossTag);
    // The mini-boss has 20 full and arrives with 20 * 1.2 = 24; the loop's one hit took 1 off.
    EXPECT_DOUBLE_EQ(g().curEnemyHealth, 24 - 1);
    EXPECT_EQ(alerts, 1);
}

TEST_F(LevelsTest, BeatingAnEnemyThrowsOrbsToThePoolAndTheNextOneWalksIn) {
    start();
    open(1);
    waitForBoard();
    // Set by hand so that the orb count does not depend on the kind drawn: 10 * 12 / 20 = 6.
    g().enemyHealth = 12;  // an ordinary kind of health 10
    h.clearSounds();
    clearCalls();
    ASSERT_TRUE(beatEnemy());
    EXPECT_EQ(countNodes("yellowOrb"), 6);
    double pool = game().loadedSettings.get(key::pool);
    // The gain is not a fixed number, so only its range is checked. The settings, the globals, the
    // text on screen and the save file must then all agree on the same value.
    EXPECT_GE(pool, 30);
    EXPECT_LE(pool, 50);
    EXPECT_EQ(g().tentativePool, pool);
    EXPECT_EQ(node<Text>("prizePoolText")->text(), numberText(pool));
    EXPECT_EQ(h.savedFile()["pool"], pool);
    EXPECT_TRUE(b().playerHit) << "no word until the next enemy stands";

    // The next enemy: 358 to the right, walking in after the hero's current animation.
    const float w = h.engine->contentWidth();
    ASSERT_NE(enemy(), nullptr);
    EXPECT_FLOAT_EQ(enemy()->group->x, w * 0.8f + 358);
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_FALSE(shown("wordGameDef"));
    EXPECT_EQ(node<Image>("enemyLifeIcon")->path, enemy()->fill);
    EXPECT_EQ(count("setEnemyLifeBarStyle normal"), 1);
    // Checked before any time has passed: the new enemy and count are saved as it is placed, not
    // after the walk-in, so a game closed in between resumes at encounter 2.
    EXPECT_EQ(h.savedFile()["enemyName"], b().curEnemyName);
    EXPECT_EQ(h.savedFile()["count"], 2);
    h.runFor(2500);
    EXPECT_FLOAT_EQ(enemy()->group->x, w * 0.8f);
    EXPECT_EQ(count("moveBackgrounds 2 -1 1000"), 1);
    EXPECT_FALSE(b().playerHit);
    // The orbs reached the box, each with its coin sound.
    EXPECT_EQ(countNodes("yellowOrb"), 0);
    EXPECT_EQ(h.countSound("sfx_get_coin"), 6);

    // The pool grows with every enemy.
    ASSERT_TRUE(beatEnemy());
    // Measured from the first pool, which shows that gains add up: after 40, the second enemy
    // leaves 70 to 90.
    EXPECT_GE(game().loadedSettings.get(key::pool), pool + 30);
    EXPECT_LE(game().loadedSettings.get(key::pool), pool + 50);
}

TEST_F(LevelsTest, TheMiniBossOfLevelOneIsWorthTenOrbs) {
    start();
    open(1);
    reachEncounter(5);
    ASSERT_EQ(b().curEnemyTag, kMiniBossTag);
    // Orbs go by full health, 20 of a reference of 20, not by the 24 the mini-boss arrives with on
    // level 1.
    EXPECT_EQ(g().enemyHealth, 20);
    ASSERT_TRUE(beatEnemy());
    EXPECT_EQ(countNodes("yellowOrb"), 10);
}

TEST_F(LevelsTest, TheLevelBannerAnnouncesEveryEncounterAfterTheFirst) {
    start();
    open(3);
    EXPECT_EQ(countNodes("levelAnnounce"), 0);
    ASSERT_TRUE(beatEnemy());
    ASSERT_EQ(countNodes("levelAnnounce"), 1);
    // The references to the text and its plate are used only while the banner is up. After the
    // wait the test looks the nodes up by name again, since they have been removed by then.
    const Text& text = *node<Text>("levelAnnounce");
    EXPECT_EQ(text.text(), "Level 3-2");
    // The black text sits on a light plate, not on the dark input row.
    ASSERT_EQ(countNodes("levelAnnouncePlate"), 1);
    const Rect& plate = *node<Rect>("levelAnnouncePlate");
    // A shared parent is what makes the two comparisons below valid: order among siblings and raw
    // x and y mean nothing across different groups.
    EXPECT_EQ(plate.parent(), text.parent());
    // Gives a node's index among its parent's children. Later children are drawn over earlier
    // ones, so the smaller index lies underneath. The node must have a parent.
    auto place = [](const Node& n) {
        const auto& kids = n.parent()->children();
        return std::find_if(kids.begin(), kids.end(), [&](const NodePtr& k) { return k.get() == &n; }) - kids.begin();
    };
    EXPECT_LT(place(plate), place(text)) << "under the text";
    EXPECT_GE(plate.width(), text.width());
    EXPECT_GE(plate.height(), text.height());
    EXPECT_FLOAT_EQ(plate.x, text.x);
    EXPECT_FLOAT_EQ(plate.y, text.y);
    // The darkest colour channel times the opacity must exceed 0.8, so a plate that is pale but
    // too transparent fails too: white at 0.7 gives 0.7.
    EXPECT_GT(std::min({plate.fill.r, plate.fill.g, plate.fill.b}) * plate.fill.a, 0.8f);
    // The two waits close in on the banner's 1.5 seconds: still there at 1490 ms, gone at 1510 ms.
    h.runFor(1490);
    EXPECT_EQ(countNodes("levelAnnounce"), 1);
    h.runFor(20);
    EXPECT_EQ(countNodes("levelAnnounce"), 0);
    EXPECT_EQ(countNodes("levelAnnouncePlate"), 0);
}

TEST_F(LevelsTest, TheMinimapShowsTheEncounterJustWonInTheLevelsVariant) {
    // Level 3 ends in a mini-boss and level 5 in a boss, and the map has an animation set for
    // each. The first name is expected after encounter 1 is won, the second after encounter 2.
    struct Case {
        int level;
        const char* first;
        const char* second;
    } cases[] = {{3, "stage1miniboss", "stage2miniboss"}, {5, "stage1boss", "stage2boss"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        if (!started_) start();
        open(c.level);
        Node* bg = h.find("minimapBackground");
        ASSERT_NE(bg, nullptr);
        EXPECT_FALSE(bg->visible);
        for (const char* animation : {c.first, c.second}) {
            ASSERT_TRUE(beatEnemy());
            EXPECT_TRUE(bg->visible);
            Group* view = static_cast<Group*>(bg->parent());
            // Right over its background.
            auto it = std::find_if(view->children().begin(), view->children().end(),
                                   [bg](const NodePtr& n) { return n.get() == bg; });
            // The map is added as the sibling right after its background; if the background were
            // the last child there would be nothing to read there.
            ASSERT_NE(it + 1, view->children().end());
            // A copy of the pointer, not a reference into the child list: it keeps the group alive
            // after it leaves the tree, so removed() can still be asked below.
            NodePtr mapGroup = *(it + 1);
            auto* map = dynamic_cast<SkeletonView*>(static_cast<Group&>(*mapGroup).children().front().get());
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(map->state.animationName(), animation);
            // timeLeft is in seconds and runFor takes milliseconds; the extra 50 ms carries past
            // the animation's end, when the map is removed and its background hidden.
            h.runFor(map->state.timeLeft() * 1000 + 50);
            EXPECT_FALSE(bg->visible);
            EXPECT_TRUE(mapGroup->removed());
            // Lets the next enemy finish walking in before the next round beats it.
            h.runFor(2000);
        }
    }
}

TEST_F(LevelsTest, BeatingTheMiniBossOfLevelFourOpensLevelFiveAtOnceAndShowsThePrizeScreen) {
    startAndRecordPrize();
    open(4);
    reachEncounter(5);
    ASSERT_EQ(b().curEnemyName, "enemyMiniBoss");
    EXPECT_EQ(lifeBarFrame(), "images/lifebar/icnMiniBossLifeBar.png");
    // The list is zero-based, so index 4 is level 5. Checked as locked first, or the later check
    // for true could pass without the victory having done anything.
    EXPECT_EQ(h.savedFile()["levelsUnlocked"][4]["active"], false);
    h.clearSounds();
    const double pool = game().loadedSettings.get(key::pool);
    // Set to true so that the check below proves the victory clears it.
    g().clickedPlayButton = true;
    ASSERT_TRUE(beatEnemy());
    // Written at once, before the prize screen opens.
    EXPECT_EQ(h.savedFile()["levelsUnlocked"][4]["active"], true);
    EXPECT_EQ(g().level, 5);
    EXPECT_EQ(g().count, 1);
    EXPECT_EQ(countNodes("lootbox"), 0);
    EXPECT_EQ(h.countSound("sfx_beat_final_boss"), 1);
    EXPECT_FALSE(g().clickedPlayButton);
    const double grown = game().loadedSettings.get(key::pool);
    // The share is taken from the pool with the mini-boss's gain already in it, not from the pool
    // before the fight.
    EXPECT_EQ(game().loadedSettings.get(key::piggybank), piggybankShare(grown));
    EXPECT_GT(grown, pool);
    EXPECT_EQ(prizes, 0);
    // Together with the 30 ms that follow, this places the prize screen's opening at about one
    // second after the defeat.
    h.runFor(990);
    EXPECT_EQ(prizes, 0);
    h.runFor(30);
    EXPECT_EQ(prizes, 1);
    EXPECT_EQ(h.engine->scenes->overlayName(), "prize");
    EXPECT_EQ(prizeParams["num"], 0) << "no extra prizes after a mini-boss";
    EXPECT_FALSE(prizeParams.contains("isBoss"));
    // Boss entries untouched.
    for (int i = 0; i < kBosses; ++i) EXPECT_EQ(h.savedFile()["boss"][i]["isDefeated"], false);
}

TEST_F(LevelsTest, TheBossOfLevelFourteenArrivesIsMarkedDefeatedAndOpensItsLootBox) {
    startAndRecordPrize();
    open(14);
    // Stops one encounter short of the boss, so that its arrival happens after the sounds and
    // calls were cleared and can be counted alone.
    reachEncounter(4);
    h.clearSounds();
    clearCalls();
    ASSERT_TRUE(beatEnemy());
    // Its arrival.
    EXPECT_EQ(b().curEnemyName, "enemyBoss5");
    EXPECT_EQ(b().curEnemyTag, kBossTag);
    EXPECT_EQ(g().enemyHealth, 59);
    // Set as soon as the boss arrives, before it is beaten.
    EXPECT_TRUE(g().fromBossFight);
    EXPECT_EQ(h.countSound("sfx_finalboss_intro"), 1);
    EXPECT_NE(h.audio().pathOn(kMusicChannel).find("BossTheme"), std::string::npos);
    EXPECT_FLOAT_EQ(h.audio().volume(kMusicChannel), 0.5f);
    EXPECT_EQ(count("setEnemyLifeBarStyle boss"), 1);
    EXPECT_EQ(lifeBarFrame(), "images/lifebar/icnBossLifeBar.png");
    h.runFor(2500);

    ASSERT_TRUE(beatEnemy());
    EXPECT_EQ(g().level, 15);
    EXPECT_EQ(h.savedFile()["levelsUnlocked"][14]["active"], false) << "the next territory is the prize's offer";
    ASSERT_EQ(countNodes("lootbox"), 1);
    EXPECT_EQ(h.find("lootbox")->parent()->name, "lootLayer");
    EXPECT_EQ(h.savedFile()["boss"][4]["isDefeated"], false) << "not before the box has opened";
    // Steps in tenths of a second for at most 20 seconds, and stops as soon as the prize screen is
    // asked for. If the box never opens, the assertion after the loop fails instead of hanging.
    for (int i = 0; i < 200 && prizes == 0; ++i) h.runFor(100);
    ASSERT_EQ(prizes, 1);
    // Index 4 is the fifth boss, whose level is 14 in the row 2, 5, 8, 11, 14.
    EXPECT_EQ(h.savedFile()["boss"][4]["isDefeated"], true);
    for (int i = 0; i < kBosses; ++i) {
        if (i == 4) continue;
        EXPECT_EQ(h.savedFile()["boss"][i]["isDefeated"], false) << i;
    }
    EXPECT_EQ(prizeParams["num"], 3);
    // Carries the number of the level just beaten, not a plain yes or no; the current level is
    // already 15 by this time.
    EXPECT_EQ(prizeParams["isBoss"], 14);
}

TEST_F(LevelsTest, BeatingTheLastBossEndsTheRunWithNoBattleLeftToResume) {
    start(battleSave([](Record& r) { r["levelsUnlocked"][19]["active"] = true; }));  // as the map left it
    open(20);
    // Makes sure a battle counts as in progress beforehand, so the opposite result at the end
    // comes from the victory.
    ASSERT_TRUE(battleInProgress(game().loadedSettings));
    reachEncounter(5);
    ASSERT_EQ(b().curEnemyName, "enemyBoss7");
    ASSERT_TRUE(beatEnemy());
    for (int i = 0; i < 200 && h.engine->scenes->overlayName().empty(); ++i) h.runFor(100);
    h.runFor(500);
    EXPECT_EQ(h.engine->scenes->overlayName(), "gameOver");
    // One past the last level, 20, so there is no level with this number to open.
    EXPECT_EQ(g().level, 21);
    // The hero won, yet health ends at 0, both in memory and in the save.
    EXPECT_EQ(g().curPlayerHealth, 0);
    Record f = h.savedFile();
    EXPECT_EQ(f["curPlayerHealth"], 0);
    EXPECT_EQ(f["boss"][6]["isDefeated"], false) << "the end overlay, not the prize screen's marks";
    EXPECT_EQ(eventCount("GAME_FINSISHED_LEVEL"), 1);
    EXPECT_FALSE(battleInProgress(game().loadedSettings)) << "the title menu offers no resume";
}

TEST_F(LevelsTest, NextLeavesTheLevelForTheEquipScreenAfterTheTeleport) {
    startAndRecordPrize();
    open(4);
    reachEncounter(5);
    ASSERT_TRUE(beatEnemy());
    h.runFor(1100);
    ASSERT_EQ(prizes, 1);
    // Events from earlier in the test are dropped, so the counts below belong to endLevel alone.
    h.log().clear();
    clearCalls();
    levels().endLevel();
    // Names level 4, the one just finished, although the current level has been 5 since the
    // mini-boss fell.
    EXPECT_EQ(eventCount("Level_4_FINISHED"), 1);
    EXPECT_EQ(hero()->state().animationName(), "teleportOut");
    EXPECT_EQ(h.savedFile()["level"], 5);
    // Twice the teleport's 0.6 s left.
    h.runFor(1150);
    EXPECT_EQ(eventCount("GOTO_EQUIP_SCREEN_WHILE_GAME_MODE"), 0);
    h.runFor(100);
    EXPECT_EQ(eventCount("GOTO_EQUIP_SCREEN_WHILE_GAME_MODE"), 1);
    EXPECT_EQ(h.engine->scenes->currentName(), "equip");
    // The battle's music went with it; the map's plays on the equip screen.
    h.runFor(900);
    EXPECT_NE(h.audio().pathOn(kMusicChannel).find("music_level_select"), std::string::npos);
}

TEST_F(LevelsTest, AfterABossHasBeenMetTheFirstLevelClearShowsItsTutorialBeforeTheEquipScreen) {
    startAndRecordPrize(battleSave([](Record& r) { r["inTutorial"][8] = false; }));
    open(4);
    reachEncounter(5);
    ASSERT_TRUE(beatEnemy());
    h.runFor(1100);
    // Set by hand because level 4 ends in a mini-boss, while this tutorial also depends on a boss
    // having been met.
    g().fromBossFight = true;
    h.engine->scenes->hideOverlay();
    levels().endLevel();
    // Longer than the 1.2 seconds after which the equip screen would otherwise open, so the zero
    // count below shows that the tutorial is holding it back.
    h.runFor(1300);
    ASSERT_NE(h.find("tutorial"), nullptr);
    EXPECT_EQ(eventCount("GOTO_EQUIP_SCREEN_WHILE_GAME_MODE"), 0) << "the tutorial first";
    dismissTutorial();
    EXPECT_EQ(h.find("tutorial"), nullptr);
    EXPECT_EQ(h.savedFile()["inTutorial"][8], true);
    EXPECT_EQ(eventCount("GOTO_EQUIP_SCREEN_WHILE_GAME_MODE"), 1);
}

TEST_F(LevelsTest, TheFirstLevelAndTheFirstDefeatShowTheirTutorialStepsOnce) {
    start(battleSave([](Record& r) {
        // Indexes 0 and 3 are steps 1 and 4, marked as not yet seen so that they can appear.
        r["inTutorial"][0] = false;
        r["inTutorial"][3] = false;
    }));
    open(1);
    ASSERT_NE(h.find("tutorial"), nullptr) << "step 1 at the start of a level";
    dismissTutorial();
    EXPECT_EQ(h.savedFile()["inTutorial"][0], true);
    ASSERT_TRUE(beatEnemy());
    // With the 150 ms below, this brackets the one-second delay: nothing at 900 ms, the step on
    // screen at 1050 ms.
    h.runFor(900);
    EXPECT_EQ(h.find("tutorial"), nullptr);
    h.runFor(150);
    ASSERT_NE(h.find("tutorial"), nullptr) << "step 4 a second after the first defeat";
    dismissTutorial();
    EXPECT_EQ(h.savedFile()["inTutorial"][3], true);
    h.runFor(2000);
    ASSERT_TRUE(beatEnemy());
    // Well past the one-second delay, so an absent tutorial means it was skipped and not merely
    // late.
    h.runFor(1500);
    EXPECT_EQ(h.find("tutorial"), nullptr) << "once only";
}

}  // namespace
}  // namespace vz::test
