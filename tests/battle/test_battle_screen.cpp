// The battle screen's lifecycle, with the real board, fighters and backdrop:
// what it takes from the save and how it checks it, resuming in either turn,
// the first start without an enemy, the rack given back slot by slot, the
// prize pool emptied, the music by the enemy's tag, the hero's teleport,
// saving when the app is suspended, and what leaving the screen takes down.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/enemies/roster.h"
#include "battle_fixture.h"
#include "screens/menu.h"
#include "shell/services.h"

namespace vz::test {
namespace {

// The tests put a save record in place, through start with an edit, through resume or by writing
// into loadedSettings, and open the battle screen on it. They then run the engine for a stated
// number of milliseconds and compare the live values from b() and g(), the nodes on the stage and
// the file read back by savedFile. Calls are counted from a log, so a test that counts again after
// reopening the screen clears the log first. Leaving is checked after the cross-fade has ended,
// since the old screen stays up until then.
class BattleScreenTest : public BattleTest {};

TEST_F(BattleScreenTest, ResumingInTheEnemysTurnShowsTheDefenceLookChargesAndBannersAfterAQuarterSecond) {
    start(battleSave(midBattle("enemyCandle", "enemyTurn")));
    open();
    EXPECT_EQ(b().mode, kEnemyTurn);
    EXPECT_TRUE(shown("wordGameDef"));
    EXPECT_EQ(enemy()->kind(), "enemyCandle");
    EXPECT_EQ(enemy()->state().animationName(), "shift") << "the candle's charge";
    EXPECT_EQ(g().curEnemyHealth, 10) << "the enemy keeps the damage it had taken";
    // The bar's scale is the health left over the full health, so a saved 10 of 16 gives 0.625; a
    // new enemy would show 1.
    EXPECT_FLOAT_EQ(node<Image>("enemyLifeBar")->yScale, 10.0f / 16);
    // 220 ms falls short of the quarter second and the 30 ms that follow reach it, so the two
    // checks close in on the banner's delay from both sides.
    h.runFor(220);
    EXPECT_EQ(count("enemy.shift"), 1);
    EXPECT_TRUE(banners().empty());
    h.runFor(30);
    EXPECT_EQ(banners(), std::vector<std::string>{"showPhase windup"});
    // It waits for a defence word: nothing strikes by itself.
    h.runFor(5000);
    EXPECT_EQ(b().mode, kEnemyTurn);
    EXPECT_EQ(count("enemy.attack"), 0);
    EXPECT_EQ(g().curPlayerHealth, 20);
    // The defence word releases the blow.
    submit(wordOfScore(2));
    EXPECT_EQ(count("enemy.attack"), 1);
    // The full blow is 3 and a defence word takes off half its score, rounded up: a score of 2
    // takes off 1, the blow is 2, and 20 becomes 18.
    EXPECT_EQ(g().curPlayerHealth, 18);
}

TEST_F(BattleScreenTest, ResumingInThePlayersTurnShowsTheAttackLookAndBanner) {
    start(battleSave(midBattle("enemyCandle", "userTurn")));
    open();
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_FALSE(shown("wordGameDef"));
    EXPECT_TRUE(shown("wordGameAtk"));
    // The same quarter second as in the enemy's turn, with 10 ms to spare. The enemy must not have
    // charged by then, as the turn is not its own.
    h.runFor(260);
    EXPECT_EQ(count("enemy.shift"), 0);
    EXPECT_EQ(banners(), std::vector<std::string>{"showPhase attack"});
}

TEST_F(BattleScreenTest, AResumedBattleAlwaysShowsAnEmptyPrizePool) {
    start(battleSave([](Record& r) {
        midBattle("enemyWheel")(r);
        r["pool"] = 120;
    }));
    open();
    // The 120 could survive in the loaded settings, in the text on the board or in the file, so
    // each is checked by itself.
    EXPECT_EQ(game().loadedSettings.get(key::pool), 0);
    EXPECT_EQ(node<Text>("prizePoolText")->text(), "0");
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
    // The first case starts the game and the later ones reopen the screen in the same game, so
    // each must set all it relies on: level, count, turn and health.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!started_) start();
        // The edit works on the settings already in memory. The second case's name begins with a
        // known kind but is not one, and must count as no enemy at all.
        c.edit(game().loadedSettings.json());
        // A saved enemy's turn that has to be dropped along with the missing enemy; the checks at
        // the end expect the player's turn on the screen and in the file.
        game().loadedSettings.json()["battleMode"] = "enemyTurn";
        g().level = c.level, g().count = c.count;
        // A leftover health that would show up below if the newly chosen enemy took over the old
        // one's damage.
        g().curEnemyHealth = 3;
        clearCalls();
        open();
        ASSERT_NE(enemy(), nullptr);
        EXPECT_EQ(enemy()->kind(), b().curEnemyName);
        if (c.count < 5) {
            EXPECT_EQ(b().curEnemyTag, kNormalTag);
            bool ordinary = false;
            // Which ordinary enemy comes is not fixed, so its roster entry is looked up and the
            // expected values are worked out from it: at level 6 the health is the entry's own
            // plus 12.
            for (const RosterEntry& e : ordinaryEnemies()) {
                if (e.kindName != b().curEnemyName) continue;
                ordinary = true;
                EXPECT_EQ(g().enemyHealth, e.health + 2 * c.level);
                EXPECT_EQ(b().meter, e.agroMeter);
            }
            EXPECT_TRUE(ordinary) << b().curEnemyName;
        } else {
            // Count 5 on level 8 leaves nothing to chance, so the kind, tag and health can be
            // named outright.
            EXPECT_EQ(b().curEnemyName, "enemyBoss3");
            EXPECT_EQ(b().curEnemyTag, kBossTag);
            EXPECT_EQ(g().enemyHealth, 41);
        }
        EXPECT_EQ(g().curEnemyHealth, g().enemyHealth) << "a new enemy at full health";
        EXPECT_EQ(b().curMeter, 0);
        EXPECT_FALSE(shown("wordGameDef")) << "without an enemy, no saved turn";
        EXPECT_EQ(b().mode, kUserTurn);
        // The choice has to be in the file as soon as the screen is open; a game stopped now then
        // resumes against this enemy and does not choose another.
        EXPECT_EQ(h.savedFile()["battleMode"], "userTurn");
        EXPECT_EQ(h.savedFile()["enemyName"], b().curEnemyName);
    }
}

// An unsound number is replaced by the full value and not clipped to the nearest bound: a player's
// health of -7 becomes 20, not 0, which would open the battle with a beaten hero. A turn that is
// neither side's becomes the player's.
TEST_F(BattleScreenTest, UnsoundHealthsAndTurnsInTheSaveAreMendedBeforeTheBattleUsesThem) {
    start(battleSave([](Record& r) {
        midBattle("enemyTurtle", "whoseTurn")(r);
        r["curPlayerHealth"] = -7;
        r["curEnemyHealth"] = 900;
        r["meter"] = -2;
    }));
    open();
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(g().curEnemyHealth, 16);
    EXPECT_EQ(b().meter, 20);
    EXPECT_FLOAT_EQ(node<Image>("playerLifeBar")->yScale, 1);
    EXPECT_FLOAT_EQ(node<Image>("enemyLifeBar")->yScale, 1);
    // Mending the values in memory is not enough: opening the screen must also write them, or the
    // next start would read the unsound ones again.
    Record f = h.savedFile();
    EXPECT_EQ(f["curPlayerHealth"], 20);
    EXPECT_EQ(f["curEnemyHealth"], 16);
    EXPECT_EQ(f["meter"], 20);
    EXPECT_EQ(f["battleMode"], "userTurn");
}

// The board's own reading of the save: locked slots skipped, a slot saved
// empty dealt a fresh letter, not a wildcard, codes that are no tile too.
TEST_F(BattleScreenTest, TheSavedRackIsDealtBackSlotBySlot) {
    constexpr int kFresh = -1;  // any drawn code
    struct Case {
        const char* what;
        // How many slots are locked: 1 locks slot 10, 2 locks slot 5 as well. A locked slot reads
        // 29 in the rack, whatever the rest of the saved pool holds.
        int lock;
        // The codes as saved and the codes expected in the rack, slot for slot. The empty pool of
        // the last case must still give a rack of ten.
        std::vector<int> pool, dealt;
    } cases[] = {
        {"slot 10 locked, an empty slot, a wildcard",
         1,
         {8, 1, 14, 4, 30, 28, 20, 27, 9, 29},
         {8, 1, 14, 4, 30, kFresh, 20, 27, 9, 29}},
        {"every slot open", 0, {3, 1, 20, 19, 30, 4, 15, 7, 19, 30}, {3, 1, 20, 19, 30, 4, 15, 7, 19, 30}},
        {"codes that are no tile",
         2,
         {8, 99, 14, -4, 29, 0, 20, 31, 9, 29},
         {8, kFresh, 14, kFresh, 29, kFresh, 20, kFresh, 9, 29}},
        {"nothing saved", 2, {}, {kFresh, kFresh, kFresh, kFresh, 29, kFresh, kFresh, kFresh, kFresh, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!started_) start(battleSave(midBattle("enemyPlug")));
        // The pool and lock are written into the loaded settings before each opening, so the save
        // used for the start matters just for the enemy and the turn.
        game().loadedSettings.json()["letterPool"] = Record(c.pool);
        game().loadedSettings.json()["lock"] = c.lock;
        clearCalls();
        open();
        // Exactly one restore and no reset: a reset would deal a whole new rack over the slots
        // just given back.
        EXPECT_EQ(count("restoreLetters"), 1);
        EXPECT_EQ(linesOf("resetLetters").size(), 0u);
        std::vector<int> codes = rack();
        ASSERT_EQ(codes.size(), c.dealt.size());
        for (size_t i = 0; i < codes.size(); ++i) {
            if (c.dealt[i] == kFresh)
                EXPECT_TRUE(isDrawnCode(codes[i])) << "slot " << i + 1 << ": " << codes[i];
            else
                EXPECT_EQ(codes[i], c.dealt[i]) << "slot " << i + 1;
        }
        // The file must hold the very letters dealt, the fresh ones included; otherwise leaving
        // and resuming would draw those slots again.
        EXPECT_EQ(h.savedFile()["letterPool"], Record(codes)) << "and saved as dealt";
    }
}

TEST_F(BattleScreenTest, TheMusicFollowsTheEnemysTag) {
    struct Case {
        const char* kind;
        const char* music;
    } cases[] = {{"enemyLoader", "BGM3Default"}, {"enemyMiniBoss", "BGM3Default"}, {"enemyBoss1", "BossTheme"}};
    // The mini-boss keeps the ordinary track, so it is the boss tag alone that changes the music
    // among these three.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        resume(c.kind);
        EXPECT_NE(h.audio().pathOn(kMusicChannel).find(c.music), std::string::npos) << h.audio().pathOn(kMusicChannel);
        EXPECT_FLOAT_EQ(h.audio().volume(kMusicChannel), 0.5f);
    }
    // With the music off, none.
    g().music = false;
    // The boss's track from the last case is still on the channel. Without this stop, the empty
    // path expected below could not show that the new screen started nothing.
    h.audio().stop(kMusicChannel);
    resume("enemyBoss1");
    EXPECT_EQ(h.audio().pathOn(kMusicChannel), "");
}

TEST_F(BattleScreenTest, TheHeroTeleportsInOnceTheScreenHasAppeared) {
    start(battleSave(midBattle("enemyWheel", "userTurn", 2)));
    SceneManager& scenes = *h.engine->scenes;
    // Any battle scene already built is dropped, so that gotoScene creates a new one and its hero
    // starts from below the screen.
    scenes.removeScene("game");
    scenes.gotoScene("game", {.effect = Effect::CrossFade, .time = 800});
    h.engine->step(Engine::kStepMs);
    ASSERT_NE(hero(), nullptr);
    const float w = h.engine->contentWidth(), hgt = h.engine->contentHeight();
    EXPECT_GT(hero()->group->y, hgt) << "below the screen until it teleports in";
    EXPECT_FLOAT_EQ(hero()->group->x, w * 0.2f + 20);
    EXPECT_FLOAT_EQ(enemy()->group->x, w * 0.8f - 20);
    EXPECT_EQ(count("hideSubmit"), 1);
    auto* ships = node<Group>("backdropDecor6");
    ASSERT_NE(ships, nullptr);
    // 17 and 760 make 777 ms, still inside the 800 ms fade; the 40 ms after that carry it past the
    // end, where the teleport and the decorations may begin.
    h.runFor(760);  // the first step ran 17 ms of the fade
    EXPECT_NE(hero()->state().animationName(), "teleportIn");
    EXPECT_EQ(ships->numChildren(), 0u) << "the level's decorations wait for the screen";
    h.runFor(40);
    EXPECT_EQ(hero()->state().animationName(), "teleportIn");
    h.runFor(20);
    // The hero's standing height comes from the content height: with 480, for instance, (480 -
    // 313) / 2 + 60 is 143.5.
    EXPECT_FLOAT_EQ(hero()->group->y, (hgt - 313) / 2 + 60);
    EXPECT_EQ(b().highestWordScored.word, " ");
    EXPECT_EQ(b().highestWordScored.points, 0);
    EXPECT_EQ(node<Image>("playerLifeIcon")->path, hero()->fill);
    EXPECT_EQ(node<Image>("enemyLifeIcon")->path, enemy()->fill);
    EXPECT_EQ(node<Image>("enemyLifeBarOuter")->path, "images/lifebar/icnNormalLifeBar.png");
    // Level 2's ships start crossing the sky, one every 250 ms.
    h.runFor(260);
    EXPECT_GE(ships->numChildren(), 1u);
}

TEST_F(BattleScreenTest, SuspendingOrClosingTheAppSavesTheBattleWhileTheScreenShows) {
    resume("enemyPlug");
    for (SystemEvent e : {SystemEvent::Suspend, SystemEvent::Exit}) {
        // A new amount before each event, so that the second save cannot pass on what the first
        // one wrote.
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
    double saved = h.savedFile()["currency"].get<double>();
    // This amount must stay out of the file: on the menu, a suspend no longer reaches the battle's
    // save.
    g().currency += 5;
    h.engine->postSystem(SystemEvent::Suspend);
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(h.savedFile()["currency"], saved) << "the battle's handler went with it";
}

TEST_F(BattleScreenTest, LeavingTheScreenReturnsTheLettersAndTakesEverythingDown) {
    resume("enemyPlug");
    waitForBoard();
    type("hand");
    ASSERT_EQ(placed(), "hand");
    clearCalls();
    h.audio().clearCalls();
    game().goToMenu();
    // One step is enough for the letters to go back and be saved, while the cross-fade has hardly
    // begun and the fighters are still there.
    h.engine->step(Engine::kStepMs);
    // Before the move: the letters back in the rack, as the save has them.
    EXPECT_EQ(count("returnAll"), 1);
    EXPECT_EQ(placed(), "");
    EXPECT_EQ(b().num, 0);
    std::vector<int> codes = rack();
    // The codes of h, a, n and d, by their places in the alphabet. They are looked for anywhere in
    // the rack, as the slot they return to is not what is tested.
    for (int letter : {8, 1, 14, 4}) EXPECT_NE(std::find(codes.begin(), codes.end(), letter), codes.end()) << letter;
    EXPECT_EQ(h.savedFile()["letterPool"], Record(codes));
    EXPECT_NE(hero(), nullptr) << "still shown while the cross-fade runs";

    h.runFor(850);
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
    EXPECT_EQ(hero(), nullptr);
    EXPECT_EQ(h.game->battleInProgress(), nullptr) << "the battle is gone";
    EXPECT_EQ(battlePortsOf(h.engine->scenes->find("game")), nullptr);
    EXPECT_EQ(h.find("backdrop"), nullptr) << "the backdrop is gone";
    EXPECT_EQ(h.find("wordBoard"), nullptr);
    bool stopped = false;
    // The log holds other sound calls too, so it is searched for one stop on the music channel.
    for (const auto& c : h.audio().calls()) stopped |= c.op == "stop" && c.channel == kMusicChannel;
    EXPECT_TRUE(stopped);
    EXPECT_NE(h.engine->scenes->find("menu"), nullptr);
}

// A screen that installs no save routine of its own (the equip screen)
// saves with the battle's: once the battle has gone it still saves the
// values the battle left.
TEST_F(BattleScreenTest, TheSaveRoutineOutlivesTheBattleWithTheValuesItLeft) {
    resume("enemyPlug");
    waitForBoard();
    // Values set straight in the live battle, chosen to be recognised in the file after the battle
    // object itself has gone.
    b().meter = 12, b().curMeter = 3, b().meterRatio = 0.25;
    // A bare scene that sets no save routine, which leaves the battle's routine in place for the
    // call below.
    h.engine->scenes->registerScene("elsewhere", [] { return std::make_unique<Scene>(); });
    h.engine->scenes->gotoScene("elsewhere");
    h.runFor(100);
    ASSERT_EQ(h.game->battleInProgress(), nullptr);
    ASSERT_EQ(battleValuesOf(h.engine->scenes->find("game")), nullptr) << "no values outside a battle";
    // Wrong values planted in the settings: the file can hold the right ones just if the routine
    // writes the battle's last values over them.
    game().loadedSettings.set(key::enemyName, std::string("stale"));
    game().loadedSettings.set(key::meter, 0);
    ASSERT_TRUE(game().saveSettings);
    game().saveSettings();
    Record f = h.savedFile();
    EXPECT_EQ(f["enemyName"], "enemyPlug");
    EXPECT_EQ(f["meter"], 12);
    EXPECT_EQ(f["curMeter"], 3);
    EXPECT_DOUBLE_EQ(f["meterRatio"].get<double>(), 0.25);
}

TEST_F(BattleScreenTest, LeavingTheScreenCancelsWhatTheFightHadScheduled) {
    // Stands in for the prize screen and counts how often it is created, which tells a cancelled
    // opening from one that came and closed again.
    struct Overlay : Scene {
        explicit Overlay(int& opened) : opened(opened) {}
        void create(const Params&) override { ++opened; }
        int& opened;
    };
    int prizes = 0;
    start(battleSave(midBattle("enemyMiniBoss", kUserTurn, 4, 5)));
    h.engine->scenes->registerScene("prize", [&prizes] { return std::make_unique<Overlay>(prizes); });
    open();
    // One point of health left, so that beating the enemy takes a single blow; the win raises the
    // level from 4 to 5 and sets the prize timer going.
    g().curEnemyHealth = 1;
    ASSERT_TRUE(beatEnemy());
    ASSERT_EQ(g().level, 5);
    // The prize screen is due in a second; the player leaves first.
    game().goToMenu();
    // Longer than the second until the prize and the fade to the menu together, so a timer left
    // running would have fired by now.
    h.runFor(3000);
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
    EXPECT_EQ(prizes, 0);
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    // The list counts from zero, so index 4 is level 5, the one opened by the win.
    EXPECT_EQ(h.savedFile()["levelsUnlocked"][4]["active"], true) << "the level won stays won";
}

TEST_F(BattleScreenTest, TheTitleMenusResumeOpensTheSavedBattle) {
    start(battleSave([](Record& r) {
        midBattle("enemyUFO", "enemyTurn")(r);
        r["levelsUnlocked"][2]["active"] = true;  // level 3, bought on the map
    }));
    ASSERT_TRUE(battleInProgress(game().loadedSettings));
    h.tap("resume");
    h.runFor(820);
    EXPECT_EQ(h.engine->scenes->currentName(), "game");
    ASSERT_NE(enemy(), nullptr);
    EXPECT_EQ(enemy()->kind(), "enemyUFO");
    EXPECT_EQ(b().mode, kEnemyTurn);
    EXPECT_EQ(count("hero.teleportIn"), 1);
    EXPECT_EQ(count("restoreLetters"), 1);
    // Back to a title menu built anew.
    h.engine->scenes->find("menu")->view->name = "menuLeftForTheBattle";
    game().goToMenu();
    h.runFor(820);
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
    EXPECT_EQ(h.find("menuLeftForTheBattle"), nullptr);
}

TEST_F(BattleScreenTest, AfterAnOverlayThatPausedTheFightEverythingGoesOn) {
    resume("enemyPlug", kEnemyTurn);
    h.runFor(1800);
    clearCalls();
    turns().enemyPhase("attack", false);
    ASSERT_TRUE(runUntil("enemyShoot", 1000));
    auto shot = b().enemyProjectile;
    ASSERT_NE(shot, nullptr);
    // As the letter chooser pauses them.
    shot->pause();
    // The shot's animation clock and the tween that moves its group are paused separately; pausing
    // the shot alone would let it fly on.
    h.engine->tweens.pauseNode(shot->group.get());
    enemy()->pause();
    hero()->pause();
    const float x = shot->group->x;
    const std::string pose = enemy()->state().animationName();
    const float left = enemy()->timeLeft();
    h.runFor(500);
    EXPECT_EQ(shot->group->x, x);
    EXPECT_EQ(enemy()->timeLeft(), left);
    // This one call has to set going again all that was paused by hand above: the shot, its tween
    // and both fighters.
    screen().resumeGame();
    EXPECT_TRUE(shot->runTime);
    EXPECT_TRUE(enemy()->runTime);
    EXPECT_TRUE(hero()->runTime);
    // The plug's shot flies for the attack's time left times 540 ms. The time spent paused must
    // not count, and 50 ms are added for the landing.
    h.runFor(shotTimeLeft * 540 + 50);
    EXPECT_TRUE(shot->group->removed()) << "the shot flew on and landed";
    EXPECT_EQ(pose, "attack");
}

}  // namespace
}  // namespace vz::test
