// The battle screen's lifecycle: what it takes from the save and how it
// checks it, resuming in either turn, the first start without an enemy, the
// rack given back, the prize pool emptied, the music by the enemy's tag, the
// hero's teleport, saving when the app is suspended, and what leaving the
// screen takes down.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/enemies/roster.h"
#include "battle_fixture.h"
#include "screens/menu.h"
#include "shell/services.h"

namespace vz::test {
namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class BattleScreenTest : public BattleTest {};

TEST_F(BattleScreenTest, ResumingInTheEnemysTurnShowsTheDefenceLookChargesAndBannersAfterAQuarterSecond) {
    start(battleSave(midBattle("enemyCandle", "enemyTurn")));
    open();
    EXPECT_EQ(b().mode, kEnemyTurn);
    EXPECT_TRUE(fakes::board().defenceLook);
    // The charge comes with opening the screen, while the banner is still to come.
    EXPECT_EQ(fakes::count("enemy.charge"), 1);
    EXPECT_EQ(enemy()->kind(), "enemyCandle");
    EXPECT_EQ(g().curEnemyHealth, 10) << "the enemy keeps the damage it had taken";
    // The quarter second is bracketed: no phase yet after 220 ms, and exactly one after 30 more.
    h.runFor(220);
    EXPECT_TRUE(fakes::board().phases.empty());
    h.runFor(30);
    EXPECT_EQ(fakes::board().phases, std::vector<std::string>{"windup"});
    // It waits for a defence word: nothing strikes by itself.
    h.runFor(5000);
    // Five seconds on, the turn, the missing attack and the hero's full health together show that
    // time alone does not end the enemy's turn.
    EXPECT_EQ(b().mode, kEnemyTurn);
    EXPECT_EQ(fakes::count("enemy.attack"), 0);
    EXPECT_EQ(g().curPlayerHealth, 20);
}

TEST_F(BattleScreenTest, ResumingInThePlayersTurnShowsTheAttackLookAndBanner) {
    start(battleSave(midBattle("enemyCandle", "userTurn")));
    open();
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_FALSE(fakes::board().defenceLook);
    EXPECT_EQ(fakes::count("enemy.charge"), 0);
    // 260 ms takes the clock past the same quarter-second delay as in the enemy's turn.
    h.runFor(260);
    EXPECT_EQ(fakes::board().phases, std::vector<std::string>{"attack"});
}

TEST_F(BattleScreenTest, AResumedBattleAlwaysShowsAnEmptyPrizePool) {
    start(battleSave([](Record& r) {
        // The usual mid-battle record is laid down first and edited afterwards, so the 120 is what
        // the screen really finds.
        midBattle("enemyWheel")(r);
        r["pool"] = 120;
    }));
    open();
    // The empty pool is checked in three places, since each could keep the old 120: the settings
    // in memory, the text on screen and the file.
    EXPECT_EQ(game().loadedSettings.get(key::pool), 0);
    EXPECT_EQ(static_cast<Text*>(h.find("prizePoolText"))->text(), "0");
    EXPECT_EQ(h.savedFile()["pool"], 0) << "the resume's own save writes it";
}

TEST_F(BattleScreenTest, AFirstStartWithoutAnEnemyChoosesItFromCountAndLevel) {
    struct Case {
        const char* what;
        std::function<void(Record&)> edit;
        int level, count;
    } cases[] = {
        {"no enemy name", [](Record& r) { r.erase("enemyName"); }, 6, 3},
        {"an unknown enemy name", [](Record& r) { r["enemyName"] = "enemyPlug/../../secret"; }, 6, 3},
        {"the guardian's encounter", [](Record& r) { r.erase("enemyName"); }, 8, 5},
    };
    // All cases share one running game. Only the first starts it; each then edits the loaded
    // settings in memory and opens the screen again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!started_) start();
        c.edit(game().loadedSettings.json());
        // A saved enemy turn and a leftover health of 3 are planted on purpose: both must be
        // ignored when the enemy is newly chosen.
        game().loadedSettings.json()["battleMode"] = "enemyTurn";
        g().level = c.level, g().count = c.count;
        g().curEnemyHealth = 3;
        fakes::clear();
        open();
        ASSERT_NE(enemy(), nullptr);
        EXPECT_EQ(enemy()->kind(), b().curEnemyName);
        if (c.count < 5) {
            EXPECT_EQ(b().curEnemyTag, kNormalTag);
            bool ordinary = false;
            // The choice may fall on any ordinary enemy, so the test looks up the one it got and
            // checks it against its own entry. `ordinary` proves that a match was found; without
            // it, an unlisted name would skip the checks and pass.
            for (const RosterEntry& e : ordinaryEnemies()) {
                if (e.kindName != b().curEnemyName) continue;
                ordinary = true;
                // Two points of health for each level: at level 6 an ordinary enemy has 12 more
                // than its roster entry.
                EXPECT_EQ(g().enemyHealth, e.health + 2 * c.level);
                EXPECT_EQ(b().meter, e.agroMeter);
            }
            EXPECT_TRUE(ordinary) << b().curEnemyName;
        } else {
            // At level 8 with count 5 the choice is fixed, so name, tag and health can be checked
            // exactly.
            EXPECT_EQ(b().curEnemyName, "enemyBoss3");
            EXPECT_EQ(b().curEnemyTag, kBossTag);
            EXPECT_EQ(g().enemyHealth, 41);
        }
        EXPECT_EQ(g().curEnemyHealth, g().enemyHealth) << "a new enemy at full health";
        EXPECT_EQ(b().curMeter, 0);
        EXPECT_FALSE(fakes::board().defenceLook) << "without an enemy, no saved turn";
        EXPECT_EQ(b().mode, kUserTurn);
        EXPECT_EQ(h.savedFile()["battleMode"], "userTurn");
        EXPECT_EQ(h.savedFile()["enemyName"], b().curEnemyName);
    }
}

TEST_F(BattleScreenTest, UnsoundHealthsAndTurnsInTheSaveAreMendedBeforeTheBattleUsesThem) {
    start(battleSave([](Record& r) {
        midBattle("enemyTurtle", "whoseTurn")(r);
        // Each value is wrong in its own way: a health below zero, a health above the enemy's 16,
        // a negative meter and, above, a turn name that does not exist.
        r["curPlayerHealth"] = -7;
        r["curEnemyHealth"] = 900;
        r["meter"] = -2;
    }));
    open();
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(g().curEnemyHealth, 16);
    EXPECT_EQ(b().meter, 20);
    // The file is read back as well, since mending only the values in memory would leave the bad
    // ones for the next resume.
    Record f = h.savedFile();
    EXPECT_EQ(f["curPlayerHealth"], 20);
    EXPECT_EQ(f["curEnemyHealth"], 16);
    EXPECT_EQ(f["meter"], 20);
}

TEST_F(BattleScreenTest, TheSavedRackIsDealtBackSlotBySlot) {
    struct Case {
        std::vector<int> pool;
        const char* deal;
        bool refill;
    } cases[] = {
        // Locked slots are left out; an emptied slot gets a fresh letter.
        {{8, 1, 14, 4, 30, 28, 20, 27, 9, 29}, "board.resetLetters \"hand..t i\"", true},
        {{3, 1, 20, 19, 30, 4, 15, 7, 19, 30}, "board.resetLetters \"cats.dogs.\"", false},
        {{}, "board.resetLetters -", false},
    };
    // In these cases the codes up to 26 read as places in the alphabet: 3, 1, 20, 19 become "cats"
    // and the 30 after them a dot. In the first case 27 becomes a space, and the 29 at the end
    // adds no character. An empty pool is dealt as "-", without a given rack.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deal);
        if (!started_) start(battleSave(midBattle("enemyPlug")));
        // Set in the loaded settings after the start, so each case replaces the pool of the one
        // before.
        game().loadedSettings.set(key::letterPool, c.pool);
        fakes::clear();
        open();
        EXPECT_EQ(fakes::count(c.deal), 1);
        EXPECT_EQ(fakes::count("board.fillTable"), c.refill ? 1 : 0);
    }
}

TEST_F(BattleScreenTest, TheMusicFollowsTheEnemysTag) {
    struct Case {
        const char* kind;
        const char* music;
    } cases[] = {{"enemyLoader", "BGM3Default"}, {"enemyMiniBoss", "BGM3Default"}, {"enemyBoss1", "BossTheme"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        resume(c.kind);
        // Compares only part of the path, so the folder and the extension do not matter. The mini
        // boss shares the ordinary music; only the boss has its own.
        EXPECT_NE(h.audio().pathOn(kMusicChannel).find(c.music), std::string::npos) << h.audio().pathOn(kMusicChannel);
        EXPECT_FLOAT_EQ(h.audio().volume(kMusicChannel), 0.5f);
    }
    // With the music off, none.
    g().music = false;
    // The boss music of the last case is still on the channel, so it is stopped first; otherwise
    // the empty path below would not show that nothing new was started.
    h.audio().stop(kMusicChannel);
    resume("enemyBoss1");
    EXPECT_EQ(h.audio().pathOn(kMusicChannel), "");
}

TEST_F(BattleScreenTest, TheHeroTeleportsInOnceTheScreenHasAppeared) {
    start(battleSave(midBattle("enemyWheel")));
    SceneManager& scenes = *h.engine->scenes;
    // The scene is removed so that the next line builds it afresh, under a cross-fade whose 800 ms
    // the test can count against.
    scenes.removeScene("game");
    scenes.gotoScene("game", {.effect = Effect::CrossFade, .time = 800});
    h.engine->step(Engine::kStepMs);
    ASSERT_NE(hero(), nullptr);
    const float w = h.engine->contentWidth(), hgt = h.engine->contentHeight();
    // y grows downward, so a value above the content height is off the bottom edge.
    EXPECT_GT(hero()->group->y, hgt) << "below the screen until it teleports in";
    EXPECT_FLOAT_EQ(hero()->group->x, w * 0.2f + 20);
    // Mirrors the hero's place: the two x values add up to the width, for example 220 and 780 when
    // it is 1000.
    EXPECT_FLOAT_EQ(enemy()->group->x, w * 0.8f - 20);
    EXPECT_EQ(fakes::count("hero.teleportIn"), 0);
    EXPECT_EQ(fakes::count("board.hideSubmit"), 1);
    h.runFor(760);  // the first step ran 17 ms of the fade
    EXPECT_EQ(fakes::count("hero.teleportIn"), 0);
    // 17 + 760 = 777 ms falls short of the 800 ms fade; these 40 bring it to 817, so the teleport
    // is tied to the end of the fade.
    h.runFor(40);
    EXPECT_EQ(fakes::count("hero.teleportIn"), 1);
    EXPECT_EQ(fakes::count("backdrop.decorations 3 6"), 1);
    h.runFor(20);
    // With a content height of 613 this gives (613 - 313) / 2 + 60 = 210.
    EXPECT_FLOAT_EQ(hero()->group->y, (hgt - 313) / 2 + 60);
    // A single space with 0 points is the state before any word has been scored.
    EXPECT_EQ(b().highestWordScored.word, " ");
    EXPECT_EQ(b().highestWordScored.points, 0);
    EXPECT_EQ(fakes::board().playerPortrait, hero()->fill);
    EXPECT_EQ(fakes::board().enemyPortrait, enemy()->fill);
    EXPECT_EQ(fakes::board().enemyStyle, kNormalTag);
}

TEST_F(BattleScreenTest, SuspendingOrClosingTheAppSavesTheBattleWhileTheScreenShows) {
    resume("enemyPlug");
    for (SystemEvent e : {SystemEvent::Suspend, SystemEvent::Exit}) {
        // The amount changes before each event, so a file left from an earlier save cannot match.
        g().currency += 11;
        h.engine->postSystem(e);
        h.engine->step(Engine::kStepMs);
        EXPECT_EQ(h.savedFile()["currency"], g().currency);
    }
    h.engine->postSystem(SystemEvent::Resume);
    h.engine->step(Engine::kStepMs);

    game().goToMenu();
    h.runFor(900);
    ASSERT_EQ(h.engine->scenes->currentName(), "menu");
    // Read after the menu has taken over, so saves made while leaving are already in it; the 5
    // added next must not reach the file.
    double saved = h.savedFile()["currency"].get<double>();
    g().currency += 5;
    h.engine->postSystem(SystemEvent::Suspend);
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(h.savedFile()["currency"], saved) << "the battle's handler went with it";
}

TEST_F(BattleScreenTest, LeavingTheScreenReturnsTheLettersAndTakesEverythingDown) {
    resume("enemyPlug");
    h.runFor(600);
    // Both records are emptied, so what opening the screen did cannot be mistaken for what leaving
    // it does.
    fakes::calls().clear();
    h.audio().clearCalls();
    game().goToMenu();
    h.engine->step(Engine::kStepMs);
    // Before the move: the letters back to the rack, the board told.
    auto& calls = fakes::calls();
    // Gives the position of the first such call. A missing line would give the list's length, so
    // the two counts are asserted before the positions are compared.
    auto at = [&](const std::string& line) { return std::find(calls.begin(), calls.end(), line) - calls.begin(); };
    ASSERT_EQ(fakes::count("board.returnAll"), 1);
    ASSERT_EQ(fakes::count("board.hide"), 1);
    EXPECT_LT(at("board.returnAll"), at("board.hide"));
    // Only one step has run: the letters go back at once, while the actors stay until the fade is
    // over.
    EXPECT_NE(hero(), nullptr) << "still shown while the cross-fade runs";

    h.runFor(850);
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
    EXPECT_EQ(hero(), nullptr);
    // An operation that has been cleared tests as false, which shows that its owner took it back.
    EXPECT_FALSE(ops().showPhase) << "the board is gone";
    EXPECT_FALSE(ops().moveBackgrounds) << "the backdrop is gone";
    bool stopped = false;
    for (const auto& c : h.audio().calls()) stopped |= c.op == "stop" && c.channel == kMusicChannel;
    EXPECT_TRUE(stopped);
    // The battle's save stays the one every screen reaches until the menu installs its own.
    EXPECT_NE(h.engine->scenes->find("menu"), nullptr);
}

TEST_F(BattleScreenTest, TheTitleMenusResumeOpensTheSavedBattle) {
    start(battleSave(midBattle("enemyUFO", "enemyTurn")));
    ASSERT_TRUE(battleInProgress(game().loadedSettings));
    // Goes in by the menu's own button instead of the fixture's open(), so the path from the title
    // to the battle is covered too.
    h.tap("resume");
    h.runFor(820);
    EXPECT_EQ(h.engine->scenes->currentName(), "game");
    ASSERT_NE(enemy(), nullptr);
    EXPECT_EQ(enemy()->kind(), "enemyUFO");
    EXPECT_EQ(b().mode, kEnemyTurn);
    EXPECT_EQ(fakes::count("hero.teleportIn"), 1);
    // Back to a title menu built anew.
    h.engine->scenes->find("menu")->view->name = "menuLeftForTheBattle";
    game().goToMenu();
    h.runFor(820);
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
    EXPECT_EQ(h.find("menuLeftForTheBattle"), nullptr);
}

TEST_F(BattleScreenTest, AfterAnOverlayThatPausedTheFightEverythingGoesOn) {
    resume("enemyPlug", kEnemyTurn);
    h.runFor(600);
    ops().enemyPhase("attack", false);
    ops().enemyShoot();
    // Kept in a local, since the test still asks about the shot after it has landed.
    auto shot = b().enemyProjectile;
    ASSERT_NE(shot, nullptr);
    // As the letter chooser pauses them.
    shot->pause();
    // The flight is paused separately from the shot itself, so both have to be held still here and
    // both set going again by resumeGame.
    h.engine->tweens.pauseNode(shot->group.get());
    enemy()->pause();
    hero()->pause();
    const float x = shot->group->x;
    // Half a second without movement proves that the pause holds; otherwise the landing below
    // could come from a shot that had never stopped.
    h.runFor(500);
    EXPECT_EQ(shot->group->x, x);
    ops().resumeGame();
    EXPECT_TRUE(shot->runTime);
    EXPECT_TRUE(enemy()->runTime);
    EXPECT_TRUE(hero()->runTime);
    // The 400 ms count from the resume, since the shot did not move during the pause.
    h.runFor(400);
    EXPECT_TRUE(shot->group->removed()) << "the shot flew on and landed";
}

}  // namespace
}  // namespace vz::test
