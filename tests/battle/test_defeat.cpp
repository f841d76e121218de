// The hero's defeat in a real battle: the "continue" dialog and its
// countdown, the coin revive and its price, the video revive through an
// advert service driven by hand, a video that brings nothing, the warp scene
// and the battle it resumes, the second defeat that ends the run, and the
// dialog's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/warp_scene.h"
#include "battle_fixture.h"
#include "case_names.h"
#include "fakes.h"
#include "kit/image_button.h"
#include "shell/rewards.h"

namespace vz::test {
namespace {

// Plays the hero's defeat through a real battle stepped frame by frame. A case usually takes the
// battle from fighting, brings the defeat about with lose, then answers the dialog by a tap, a key
// or an advert phase, and reads the outcome from the scene and overlay names, the event log, the
// live game state and the saved file. The adverts move only when a case sends a phase through ad,
// so each test decides whether and when a reward comes. Since ads is set by fighting, a case that
// reads it must call that first.
class DefeatTest : public BattleTest {
protected:
    // A battle at level 3 against the candle (10 of 16 health left), with `coins`.
    void fighting(double coins) {
        start(battleSave([coins](Record& r) { r["currency"] = coins; }));
        ads = &HandAdverts::installIn(*h.engine, /*loaded=*/true, /*spentOnShow=*/true);
        resume("enemyCandle");
        h.runFor(1800);
    }
    // The enemy wins: the hero at 1 health, a word that is none, the blow
    // lands; then frames until the dialog or the end overlay is up.
    void lose() {
        // With one health point left, any blow that does damage is fatal, so the enemy's strength
        // does not matter.
        g().curPlayerHealth = 1;
        submit(nonWord());
        // Stops at whichever comes up first. Which one it was is left to the caller: a first
        // defeat should bring the dialog, a second one the end overlay.
        for (int i = 0; i < 900 && !dialog() && overlay().empty(); ++i) h.engine->step(Engine::kStepMs);
        // A fatal assertion only leaves this helper, and the test goes on after it. That is why
        // callers assert dialog() again before they use it.
        ASSERT_TRUE(dialog() || !overlay().empty()) << "the defeat opened nothing";
    }
    // Looked up afresh at each call, so a null result means the box is no longer to be found, not
    // that an old pointer went stale.
    Node* dialog() { return h.find("msgBox"); }
    std::string overlay() { return h.engine->scenes->overlayName(); }
    std::string scene() { return h.engine->scenes->currentName(); }
    // A missing node gives "(none)", so a comparison fails with a readable text instead of a null
    // dereference.
    std::string textOf(const std::string& name) {
        auto* t = node<Text>(name);
        return t ? t->text() : "(none)";
    }
    // Counts over the whole log, which is not cleared between defeats: a second defeat in the same
    // test makes Level_3_FAILED 2.
    int events(const std::string& name) {
        const auto& e = h.events();
        return static_cast<int>(std::count(e.begin(), e.end(), name));
    }
    bool flag(const FlagKey& k) { return game().loadedSettings.get(k); }
    void ad(const std::string& phase) { functionAdListener(game(), AdEvent{phase, false}); }
    // From the warp's way in to the battle standing again (about five seconds).
    void throughTheWarp() {
        // The two waits must stay in this order. When this is called the scene may still be
        // "game", fading out, so waiting for "game" alone would end at once without any warp.
        for (int i = 0; i < 600 && scene() != "refesher"; ++i) h.engine->step(Engine::kStepMs);
        ASSERT_EQ(scene(), "refesher");
        for (int i = 0; i < 600 && scene() != "game"; ++i) h.engine->step(Engine::kStepMs);
        ASSERT_EQ(scene(), "game");
        h.runFor(2000);  // the cross-fade, the teleport, the opening banner
        ASSERT_FALSE(h.engine->scenes->transitioning());
    }
    // The offer is both the name of the node to tap and the parameter of SecondDefeat. Coins need
    // nothing more after the tap, while a video needs its phases sent by hand. Expecting exactly
    // one show means the video can be taken this way only as the first one of a test.
    void reviveBy(const std::string& offer) {
        ASSERT_NE(dialog(), nullptr);
        h.tap(offer);
        if (offer == "video") {
            ASSERT_EQ(ads->shows, 1);
            ad("displayed");
            ad("reward");
            ad("closed");
        }
        throughTheWarp();
    }

    // Null until fighting has run, and not owned here.
    HandAdverts* ads = nullptr;
};

TEST_F(DefeatTest, TheDialogPausesTheFightAndItsCountdownGivesUpExactlyOnce) {
    fighting(150);
    // A shield effect up on the hero goes with the defeat.
    auto shield = make<Group>();
    // The local handle outlives the node's place in the tree, so removed() can still be asked
    // after the defeat.
    shield->name = "powerupShield";
    static_cast<Group*>(h.find("battleEffects"))->insert(shield);
    lose();
    // The times below are measured from here, at most a frame after the dialog came up.
    const double opened = h.engine->now();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(events("Level_3_FAILED"), 1);
    EXPECT_TRUE(shield->removed());
    ASSERT_TRUE(enemy() && hero());
    EXPECT_FALSE(enemy()->runTime);
    EXPECT_FALSE(hero()->runTime);
    EXPECT_EQ(textOf("msgBoxTitle"), "Continue?");
    EXPECT_EQ(textOf("countdown"), "9");
    EXPECT_EQ(textOf("coinsPrice"), "100");
    auto* coins = node<Group>("coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->alpha, 1) << "150 coins pay the 100";
    Bounds frame = h.find("msgBoxBody")->contentBounds();
    EXPECT_FLOAT_EQ(frame.width(), 300 - 28);
    EXPECT_FLOAT_EQ(frame.height(), 300 - 28);
    // The offers fill the box, top to bottom, inside it.
    float last = frame.yMin;
    for (const char* name : {"msgBoxTitle", "countdown", "video", "coins"}) {
        Bounds b = h.find(name)->contentBounds();
        EXPECT_GT(b.yMin, last) << name;
        EXPECT_LT(b.yMax, frame.yMax) << name;
        last = b.yMax;
    }
    EXPECT_LT(frame.yMax - last, 50) << "no empty half under the coin offer";

    // runFor takes a duration, so the wanted moment is turned into the time still to go. With the
    // 200 ms that follow, the give-up has to fall between 12.9 and 13.1 s.
    h.runFor(opened + 12900 - h.engine->now());
    EXPECT_EQ(textOf("countdown"), "0");
    EXPECT_EQ(overlay(), "") << "not before 13 s";
    h.runFor(200);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(overlay(), "gameOver");
    // Ten seconds more, so that a countdown still running after the give-up would show as a second
    // event.
    h.runFor(10000);
    EXPECT_EQ(events("Level_3_GAME_OVER"), 1) << "given up once, and only once";
    EXPECT_EQ(overlay(), "gameOver");
    Record f = h.savedFile();
    EXPECT_EQ(f["payReviveTicker"], false);
    EXPECT_EQ(f["videoReviveTicker"], false);
    EXPECT_EQ(g().currency, 150) << "nothing paid";
    EXPECT_EQ(g().multipValueForCoinsRevive, 1);
}

// The death's own event opens the defeat: a pose asked for while it plays
// (a letter placed or taken back) must not take its place.
TEST_F(DefeatTest, TheDialogNamesTheBestWordTheLastRackAllowedWhenThereWasOne) {
    fighting(150);
    lose();
    ASSERT_NE(dialog(), nullptr);
    // The rack standing under the dialog, its letter tiles.
    const std::vector<FoundWord> best = words();
    ASSERT_FALSE(best.empty());
    std::string word = best[0].word;
    // Shifts lower-case ASCII letters to capitals, 'c' - 'a' + 'A' giving 'C'. It holds for a to z
    // only.
    for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
    EXPECT_EQ(textOf("defeatSavingWord"),
              "You could have played " + word + " for " + std::to_string(best[0].score) + ".");
    EXPECT_GT(node<Text>("defeatSavingWord")->y, node<Node>("coins")->y) << "under the last offer";
}

TEST_F(DefeatTest, ARackThatSpelledNothingNamesNoWord) {
    fighting(150);
    // The only word loaded needs four q's, which the rack is not expected to hold. It has to be
    // loaded before the defeat, since the dialog picks its word when it opens.
    ASSERT_TRUE(game().dictionary().loadText(R"(["qqqq"])"));
    lose();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(h.find("defeatSavingWord"), nullptr);
}

TEST_F(DefeatTest, APoseAskedForAsTheHeroFallsStillLeadsToTheDialog) {
    fighting(0);
    g().curPlayerHealth = 1;
    submit(nonWord());
    // Waits for the fall itself, not for the dialog, so that the poses below are asked for while
    // the death is still playing.
    for (int i = 0; i < 900 && b().hero != HeroState::Down; ++i) h.engine->step(Engine::kStepMs);
    ASSERT_EQ(b().hero, HeroState::Down);
    for (int n : {0, 3, 6}) {
        b().num = n;
        turns().playerCharge();
    }
    // The loop leaves num at 6, so it is put back before the battle runs on.
    b().num = 0;
    for (int i = 0; i < 900 && !dialog() && overlay().empty(); ++i) h.engine->step(Engine::kStepMs);
    EXPECT_TRUE(dialog() || !overlay().empty()) << "the battle waits for a death that never ends";
}

TEST_F(DefeatTest, ACoinReviveWarpsBackWithTheDamageKeptAndTheNextCostsMore) {
    fighting(150);
    lose();
    // A mark on the lost battle's view: a new battle at the same address
    // would pass a pointer comparison.
    auto lostMark = make<Group>();
    lostMark->name = "lostBattleMark";
    h.engine->scenes->current()->view->insert(lostMark);
    h.tap("coins");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(events("Level_3_REVIVE_COINS"), 1);
    // 150 coins less the price of 100.
    EXPECT_EQ(g().currency, 50);
    EXPECT_EQ(textOf("currencyText"), "50");
    // The price is 100 times this factor, so the next coin revive costs 200, as the second defeat
    // below shows.
    EXPECT_EQ(g().multipValueForCoinsRevive, 2);
    EXPECT_TRUE(flag(key::payReviveTicker));
    EXPECT_EQ(h.savedFile()["currency"], 50) << "paid is written at once";
    // A 1000 ms fade: the battle goes to black first, then the warp comes.
    h.runFor(250);
    ASSERT_NE(h.engine->scenes->find("game"), nullptr);
    // The first half of the fade, 500 ms, takes the battle to black, so 250 ms in it stands at
    // about half.
    EXPECT_NEAR(h.engine->scenes->find("game")->view->alpha, 0.5, 0.1);
    throughTheWarp();

    EXPECT_EQ(lostMark->parent(), nullptr) << "the battle built anew, the lost one gone";
    EXPECT_EQ(h.engine->scenes->find("refesher"), nullptr) << "the warp discarded itself";
    EXPECT_EQ(b().curEnemyName, "enemyCandle");
    // The enemy keeps the damage done, 10 of 16, while the hero comes back with 20 and the prize
    // pool is emptied.
    EXPECT_EQ(g().curEnemyHealth, 10);
    EXPECT_EQ(g().enemyHealth, 16);
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_EQ(textOf("prizePoolText"), "0");
    Record f = h.savedFile();
    EXPECT_EQ(f["pool"], 0);
    EXPECT_EQ(f["curPlayerHealth"], 20);
    EXPECT_EQ(f["curEnemyHealth"], 10);
    EXPECT_EQ(f["currency"], 50);
    EXPECT_EQ(f["payReviveTicker"], true);
    ASSERT_TRUE(enemy() && hero());
    EXPECT_TRUE(enemy()->runTime);
    EXPECT_TRUE(hero()->runTime);
    // The fight goes on: a word still lands.
    ASSERT_FALSE(words().empty());

    // Play on the title menu clears the markers, not the price.
    ASSERT_TRUE(game().goToMenu);
    game().goToMenu();
    h.runFor(1000);
    ASSERT_EQ(scene(), "menu");
    h.tap("play");
    // Checked right after the tap, before the level list is up: the marker is cleared by the
    // button itself.
    EXPECT_FALSE(flag(key::payReviveTicker));
    h.runFor(1000);
    ASSERT_EQ(scene(), "levelSelect");
    resume("enemyCandle");
    h.runFor(1800);
    lose();
    ASSERT_NE(dialog(), nullptr) << "a new run's first defeat offers the revive again";
    EXPECT_EQ(textOf("coinsPrice"), "200");
    auto* coins = node<ImageButton>("coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->enabled) << "50 coins do not pay 200";
    // A disabled offer must swallow the tap: the dialog stays and no coin is taken.
    h.tap("coins");
    EXPECT_NE(dialog(), nullptr);
    EXPECT_EQ(g().currency, 50);
}

TEST_F(DefeatTest, AVideoReviveWarpsWhenItsRewardArrives) {
    fighting(0);
    lose();
    auto* coins = node<ImageButton>("coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(coins->enabled) << "no coins";
    h.tap("video");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(events("Level_3_REVIVE_VIDEO"), 1);
    EXPECT_EQ(ads->shows, 1);
    // Set by the tap and cleared when the video has ended, whether or not it brought a reward;
    // LostVideo checks the other endings.
    EXPECT_TRUE(g().adsinGame);
    ad("displayed");
    // Three seconds with the video on show and no reward, to prove that showing it is not enough
    // to revive.
    h.runFor(3000);
    EXPECT_EQ(scene(), "game") << "nothing happens before the reward";
    ad("reward");
    // The close comes after the reward and must not count as a video that brought nothing, which
    // would reopen the dialog.
    ad("closed");
    EXPECT_TRUE(flag(key::videoReviveTicker));
    EXPECT_FALSE(g().adsinGame);
    throughTheWarp();
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(g().curEnemyHealth, 10);
    EXPECT_EQ(h.savedFile()["pool"], 0);
    EXPECT_EQ(h.savedFile()["videoReviveTicker"], true);
    EXPECT_EQ(g().currency, 0);
    EXPECT_EQ(dialog(), nullptr) << "the video's end reopens nothing after its reward";
}

TEST_F(DefeatTest, TheWarpFlashesClearsAndGoesBackToTheBattleInAboutThreeSeconds) {
    fighting(150);
    lose();
    h.tap("coins");
    const double tapped = h.engine->now();
    // Runs on to a moment counted from the tap, so small overshoots of single steps do not add up.
    auto at = [&](double ms) { h.runFor(tapped + ms - h.engine->now()); };
    // The warp is shown once the 1000 ms fade is over; the 40 ms on top allow for whole frames.
    at(1040);  // the fade in: the warp has been shown
    ASSERT_EQ(scene(), "refesher");
    EXPECT_EQ(g().curPlayerHealth, kRevivedHealth);
    EXPECT_EQ(h.savedFile()["curPlayerHealth"], kRevivedHealth) << "the revive survives the app going now";
    Bounds screen{0, 0, 320, 568};
    // Compares exactly with the 320 by 568 screen, so a picture that is too large fails as well as
    // one that leaves a gap.
    auto covers = [&](const char* name) {
        Node* n = h.find(name);
        if (!n) return false;
        Bounds b = n->contentBounds();
        return b.xMin == 0 && b.yMin == 0 && b.xMax == 320 && b.yMax == 568;
    };
    EXPECT_TRUE(covers("warpBackground"));
    EXPECT_TRUE(covers("warpFlash"));
    // Drawn from the warp's own art, none of it a stand-in for a missing file.
    for (const char* name : {"warpBackground", "warpFlash", "warpSquare", "warpRing"}) {
        auto* image = dynamic_cast<Image*>(h.find(name));
        ASSERT_NE(image, nullptr) << name;
        EXPECT_TRUE(h.engine->resources.imageSize(image->path)) << name << ": " << image->path;
    }
    Bounds square = h.find("warpSquare")->contentBounds();
    EXPECT_FLOAT_EQ(square.width(), 75);
    EXPECT_FLOAT_EQ(square.height(), 75);
    EXPECT_FLOAT_EQ((square.xMin + square.xMax) / 2, 160);
    // The centre of the screen is at 284, and the square sits 28 above it.
    EXPECT_FLOAT_EQ((square.yMin + square.yMax) / 2, 284 - 28);
    EXPECT_EQ(countNodes("zoomEff"), 50);

    // Every frame of the warp: no streak is drawn off the screen, and they fall.
    float lowest = 0;
    int offScreen = 0, wrongSize = 0;
    // Steps single frames up to a moment counted from the tap and inspects the streaks after each.
    // It returns early if they are gone, so the scene checks after the last call are what prove
    // that the warp lasted.
    auto watch = [&](double untilMs) {
        while (h.engine->now() < tapped + untilMs) {
            h.engine->step(Engine::kStepMs);
            Node* streaks = h.find("warpStreaks");
            if (!streaks) return;
            for (const NodePtr& s : static_cast<Group*>(streaks)->children()) {
                Bounds b = s->contentBounds();
                // Measured before the visibility test, so hidden streaks must have the right size
                // too.
                if (std::abs(b.width() - 3) > 0.01f || std::abs(b.height() - 20) > 0.01f) ++wrongSize;
                if (!s->visible) continue;
                // A streak may be cut by the top or bottom edge and counts as off the screen only
                // when wholly past it. At the sides it must lie fully inside.
                if (b.yMax <= screen.yMin || b.yMin >= screen.yMax || b.xMin < 0 || b.xMax > 320) ++offScreen;
                lowest = std::max(lowest, b.yMax);
            }
        }
    };
    watch(1940);
    EXPECT_FLOAT_EQ(h.find("warpFlash")->alpha, 1) << "the flash holds a second";
    watch(2290);
    // The flash fades over about a second from some 2000 ms after the tap, so at 2290 ms about 1 -
    // 0.29 = 0.71 is left.
    EXPECT_NEAR(h.find("warpFlash")->alpha, 0.72, 0.08);
    EXPECT_NEAR(h.find("warpSquare")->alpha, 0.45, 0.15);
    watch(3060);
    EXPECT_EQ(h.find("warpFlash"), nullptr) << "removed once faded";
    EXPECT_EQ(h.find("warpSquare")->alpha, 0);
    watch(3960);
    EXPECT_EQ(scene(), "refesher") << "three beats of 500 ms after the square";
    EXPECT_EQ(offScreen, 0);
    EXPECT_EQ(wrongSize, 0) << "streaks of 3 by 20";
    EXPECT_GT(lowest, 560) << "the streaks reach the bottom edge";
    // From 3960 to about 4060 ms: the return to the battle has to fall within these 100 ms.
    h.runFor(100);
    EXPECT_EQ(scene(), "game");
    EXPECT_TRUE(h.engine->scenes->transitioning()) << "an 800 ms cross-fade";
    h.runFor(850);
    EXPECT_FALSE(h.engine->scenes->transitioning());
    // One more frame after the cross-fade, before the warp is expected to be gone with all its
    // streaks.
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(h.engine->scenes->find("refesher"), nullptr);
    EXPECT_EQ(countNodes("zoomEff"), 0);
}

TEST_F(DefeatTest, AShotInFlightStopsWhereItIs) {
    fighting(150);
    // The candle's flame on its way to the hero, as a word that is none lets it strike.
    submit(nonWord());
    for (int i = 0; i < 120 && !b().enemyProjectile; ++i) h.engine->step(Engine::kStepMs);
    auto shot = b().enemyProjectile;
    ASSERT_NE(shot, nullptr);
    h.runFor(50);
    // The defeat is called directly, because waiting for the blow to land would end the flight
    // this test is about.
    screen().showGameOver();
    // Taken after the defeat, so any movement in the second that follows shows up, even a small
    // one.
    const float x = shot->group->x, y = shot->group->y;
    h.runFor(1000);
    EXPECT_FALSE(shot->runTime);
    EXPECT_EQ(shot->group->x, x);
    EXPECT_EQ(shot->group->y, y);
    EXPECT_NE(dialog(), nullptr);
}

TEST_F(DefeatTest, VideosOfOtherBenefitsGoOnToWhoeverHeardThemBefore) {
    std::vector<VideoRoute> heard;
    start();
    // Set before the battle is entered, so the battle finds a listener already there and has to
    // pass on what is not its own.
    game().onVideoWithoutReward = [&heard](VideoRoute r) { heard.push_back(r); };
    resume("enemyCandle");
    ASSERT_TRUE(game().onVideoWithoutReward);
    game().onVideoWithoutReward(VideoRoute::Swap);
    game().onVideoWithoutReward(VideoRoute::Revive);  // no revive was asked for
    EXPECT_EQ(heard, (std::vector<VideoRoute>{VideoRoute::Swap, VideoRoute::Revive}));
    EXPECT_EQ(dialog(), nullptr);
    // The battle left, the slot is what it was.
    game().goToMenu();
    h.runFor(1000);
    ASSERT_EQ(scene(), "menu");
    game().onVideoWithoutReward(VideoRoute::Revive);
    // The third call arrives exactly once, so the battle's own handler is no longer in between.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(battlePortsOf(h.engine->scenes->find("game")), nullptr) << "no defeat is left to show";
}

class SecondDefeat : public DefeatTest, public testing::WithParamInterface<const char*> {};

TEST_P(SecondDefeat, EndsTheRunWithoutTheDialog) {
    // 500 coins leave 400 after a coin revive, enough for the next price of 200. The missing
    // dialog is therefore due to the revive already used, not to a lack of money.
    fighting(500);
    lose();
    reviveBy(GetParam());
    lose();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(overlay(), "gameOver");
    EXPECT_EQ(events("Level_3_FAILED"), 2);
    EXPECT_EQ(events("Level_3_GAME_OVER"), 0) << "that is the dialog's give-up";
    Record f = h.savedFile();
    EXPECT_EQ(f["payReviveTicker"], false);
    EXPECT_EQ(f["videoReviveTicker"], false);
    EXPECT_EQ(g().multipValueForCoinsRevive, 1) << "the end overlay resets the price";
    // Its button leads to a title menu with nothing to resume.
    h.runFor(500);  // its fade-in
    h.tap("gameOverBack");
    h.runFor(1000);
    EXPECT_EQ(scene(), "menu");
    EXPECT_EQ(h.find("resume"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AfterEitherRevive, SecondDefeat, testing::Values("coins", "video"),
                         [](const auto& info) { return std::string(info.param); });

struct LostVideoCase {
    const char* what;
    bool loaded;
    const char* end;  // the phase the service ends with; none when nothing was loaded
};

// Found by GoogleTest through the argument's type; a failing case is then printed by its fields
// and not as raw bytes.
void PrintTo(const LostVideoCase& c, std::ostream* os) {
    printFields(os, "what", c.what, "loaded", c.loaded, "end", c.end);
}

class LostVideo : public DefeatTest, public testing::WithParamInterface<LostVideoCase> {};

TEST_P(LostVideo, ReopensTheDialogWithItsCountdownFromTheStart) {
    const LostVideoCase& c = GetParam();
    fighting(0);
    lose();
    // Switched after the defeat and before the tap, so it is the tap that meets a service with
    // nothing loaded.
    ads->loaded = c.loaded;
    // Lets the countdown move off 9, otherwise a restart could not be told from a countdown that
    // merely went on.
    h.runFor(3000);
    ASSERT_NE(textOf("countdown"), "9");
    h.tap("video");
    // With nothing loaded no phase will ever come, so the dialog must be back by the time the tap
    // returns.
    if (c.end) {
        EXPECT_EQ(dialog(), nullptr);
        ad("displayed");
        ad(c.end);
    }
    EXPECT_FALSE(g().adsinGame) << "the revive route is down";
    ASSERT_NE(dialog(), nullptr) << "not a dead end";
    const double reopened = h.engine->now();
    EXPECT_EQ(textOf("countdown"), "9") << "the countdown starts again";
    auto* video = node<ImageButton>("video");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->enabled) << "no video revive was used";
    EXPECT_FALSE(flag(key::videoReviveTicker));
    EXPECT_EQ(scene(), "game");
    EXPECT_EQ(events("Level_3_FAILED"), 1) << "still the same defeat";
    // A later reward (the next video's) is no revive: its route is down.
    ad("reward");
    h.runFor(1500);
    EXPECT_EQ(scene(), "game");
    EXPECT_FALSE(flag(key::videoReviveTicker));
    // Counted from the reopening. A countdown carried over from the first opening, over 3 s
    // earlier, would end too soon, but the single give-up event would look the same; the "9" above
    // is what shows the restart.
    h.runFor(reopened + 13100 - h.engine->now());
    EXPECT_EQ(overlay(), "gameOver");
    EXPECT_EQ(events("Level_3_GAME_OVER"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, LostVideo,
                         testing::Values(LostVideoCase{"none loaded", false, nullptr},
                                         LostVideoCase{"closed before its reward", true, "closed"},
                                         LostVideoCase{"failed while showing", true, "failed"}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the spaces are replaced.
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

struct KeyCase {
    const char* key;
    const char* outcome;
};

void PrintTo(const KeyCase& c, std::ostream* os) { printFields(os, "key", c.key, "outcome", c.outcome); }

class DialogKeys : public DefeatTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, AnswerAsTheirButtons) {
    // 300 coins cover the price of 100, so the "c" key is not refused for want of money.
    fighting(300);
    lose();
    ASSERT_NE(dialog(), nullptr);
    // Kept to show that a letter key such as "e" or "c" does not also place a tile on the board
    // under the dialog.
    const std::vector<int> rackBefore = rack();
    key(GetParam().key);
    h.runFor(100);
    // A count of zero reads as false, so the first event that was logged names the outcome, and
    // "nothing" means none of the three was.
    const std::string outcome = events("Level_3_GAME_OVER")      ? "gave up"
                                : events("Level_3_REVIVE_COINS") ? "paid"
                                : events("Level_3_REVIVE_VIDEO") ? "video"
                                                                 : "nothing";
    EXPECT_EQ(outcome, GetParam().outcome);
    EXPECT_EQ(rack(), rackBefore) << "no key reached the board";
    EXPECT_EQ(placed(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys,
                         testing::Values(KeyCase{"Escape", "gave up"}, KeyCase{"c", "paid"}, KeyCase{"v", "video"},
                                         KeyCase{"Enter", "video"}, KeyCase{"e", "nothing"}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace vz::test
