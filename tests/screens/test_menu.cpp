// The title menu: the record upgrade and save on build, when Resume shows,
// what Play and Resume write, log and open, the shared pressed marker, the
// title animation and its tap sounds, music, the version text, the sound and
// credits buttons, and the sound-only saveSettings.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "harness.h"
#include "screens/credits.h"
#include "screens/menu.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// A save an earlier run left: start-up's keys plus whatever the case sets.
std::string saveWith(const std::function<void(Record&)>& edit) { return startupSave(edit).dump(); }

// The least a battle needs for Resume to show: an input row, a rack and a hero with health left.
// The level is not set, so it stays at the save's own value of 1 unless the case changes it.
void inBattle(Record& r) {
    r["inputs"] = {1, 1, 1, 2, 2, 3, 3};
    r["letterPool"] = {1, 5, 9, 15, 21, 20, 19, 18, 14, 30};
    r["curPlayerHealth"] = 12;
}

// Counts exact matches since the harness was made. Nothing clears the events between the steps of
// a test, so later counts include earlier ones.
int countEvent(Harness& h, const std::string& name) {
    int n = 0;
    for (const auto& e : h.events()) n += e == name;
    return n;
}

Point spotOnBackground() { return {160, 330}; }  // on the hero art, which takes no touches

TEST(MenuBuild, FirstStartAddsSocialAndReviveKeysAndWritesThem) {
    // No save is written first, so start-up has to make its own record.
    Harness h("menu-fresh");
    h.start();
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
    // Read from disk without touching the menu, which shows that the keys are saved by the build
    // and not by a later action.
    Record f = h.savedFile();
    for (const char* key :
         {"viewTwitter", "viewFacebook", "viewInstagram", "viewTwitch", "videoReviveTicker", "payReviveTicker"}) {
        ASSERT_TRUE(f.contains(key)) << key;
        EXPECT_EQ(f[key], false) << key;
    }
    EXPECT_EQ(f["sfx"], true);
    EXPECT_EQ(f["music"], true);
    EXPECT_FALSE(h.game->g.clickedPlayButton);
}

TEST(MenuBuild, UpgradesOlderRecordsGroupByGroupKeepingExistingValues) {
    struct Case {
        const char* what;
        std::function<void(Record&)> edit;
        Record expected;  // the six keys after the build
    };
    // Two groups are added independently, each when its leading key is absent: viewTwitter brings
    // viewFacebook and both revive keys, viewInstagram brings viewTwitch. The values that are
    // already there are set to true, so that a group wrongly filled in again would show up as
    // false.
    const Case cases[] = {
        {"no viewTwitter",
         [](Record& r) {
             r["viewInstagram"] = true;
             r["viewTwitch"] = true;
         },
         {{"viewTwitter", false},
          {"viewFacebook", false},
          {"videoReviveTicker", false},
          {"payReviveTicker", false},
          {"viewInstagram", true},
          {"viewTwitch", true}}},
        {"no viewInstagram",
         [](Record& r) {
             r["viewTwitter"] = true;
             r["viewFacebook"] = true;
             r["videoReviveTicker"] = true;
             r["payReviveTicker"] = false;
         },
         {{"viewTwitter", true},
          {"viewFacebook", true},
          {"videoReviveTicker", true},
          {"payReviveTicker", false},
          {"viewInstagram", false},
          {"viewTwitch", false}}},
        {"both present",
         [](Record& r) {
             for (const char* k : {"viewTwitter", "viewFacebook", "viewInstagram", "viewTwitch"}) r[k] = true;
             r["videoReviveTicker"] = true;
             r["payReviveTicker"] = true;
         },
         {{"viewTwitter", true},
          {"viewFacebook", true},
          {"videoReviveTicker", true},
          {"payReviveTicker", true},
          {"viewInstagram", true},
          {"viewTwitch", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h("menu-upgrade");
        // Besides the case's own keys, sfx is turned off and an unknown key is added. Both have to
        // come through the upgrade, which shows that the record is extended and not written afresh
        // from known keys.
        h.writeSave(saveWith([&](Record& r) {
            c.edit(r);
            r["sfx"] = false;
            r["someFutureKey"] = "kept";
        }));
        h.start();
        Record f = h.savedFile();
        for (const auto& [key, value] : c.expected.items()) EXPECT_EQ(f[key], value) << key;
        EXPECT_EQ(f["sfx"], false);
        EXPECT_EQ(f["someFutureKey"], "kept");
    }
}

TEST(MenuBuild, ResumeShowsOnlyForABattleInProgress) {
    struct Case {
        const char* what;
        std::function<void(Record&)> edit;
        bool resume;
    };
    // Each refused battle spoils a single condition of inBattle or adds a territory that is not
    // open, so a failure points at the one rule that broke.
    const Case cases[] = {
        {"fresh save", [](Record&) {}, false},
        {"battle in progress", inBattle, true},
        {"a level whose territory was left unbought",
         [](Record& r) {
             // Level 3 is the first level behind boss 1. With that boss beaten and
             // levelsUnlocked[2] still inactive, the player won but did not buy the way on, so
             // there is no battle to return to. The next case differs just in that flag.
             inBattle(r);
             r["level"] = 3;
             r["boss"][0]["isDefeated"] = true;
         },
         false},
        {"a level whose territory was bought",
         [](Record& r) {
             inBattle(r);
             r["level"] = 3;
             r["boss"][0]["isDefeated"] = true;
             r["levelsUnlocked"][2]["active"] = true;
         },
         true},
        {"hero beaten",
         [](Record& r) {
             inBattle(r);
             r["curPlayerHealth"] = 0;
         },
         false},
        {"no input row",
         [](Record& r) {
             inBattle(r);
             r["inputs"] = Record::array();
         },
         false},
        {"no rack",
         [](Record& r) {
             inBattle(r);
             r["letterPool"] = Record::array();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h("menu-resume");
        h.writeSave(saveWith(c.edit));
        h.start();
        Node* resume = h.find("resume");
        // Compares presence with the expectation in both directions, so an unwanted button fails
        // as well as an absent one. It is fatal because the position checks below need the
        // pointer.
        ASSERT_EQ(resume != nullptr, c.resume);
        if (!resume) continue;
        Node* play = h.find("play");
        ASSERT_NE(play, nullptr);
        EXPECT_FLOAT_EQ(h.centreOf(resume).x, h.centreOf(play).x);
        // y grows downwards, so the lower edge of Resume being less than the upper edge of Play
        // means above it with no overlap.
        EXPECT_LT(resume->contentBounds().yMax, play->contentBounds().yMin) << "directly above Play";
    }
}

TEST(MenuPlay, ResetsRunMarkersLogsAndOpensAFreshLevelSelect) {
    Harness h("menu-play");
    // All four values differ from what Play writes, so the checks after the tap can tell a reset
    // from a value that was merely left alone.
    h.writeSave(saveWith([](Record& r) {
        r["videoReviveTicker"] = true;
        r["payReviveTicker"] = true;
        r["hintCost"] = 150;
        r["hintMultip"] = 1;
    }));
    h.start();
    // In place of the level select start-up registered.
    StandIn levelSelect;
    levelSelect.registerAs(h, "levelSelect");
    // Makes sure that music was playing, or the check that Play stops it would pass for the wrong
    // reason.
    ASSERT_NE(h.audio().pathOn(kMusicChannel), "");

    h.tap("play");
    // No time has run since the tap, so the save, the event, the flag and the music stop all have
    // to happen on the release itself, ahead of the cross-fade.
    Record f = h.savedFile();
    EXPECT_EQ(f["videoReviveTicker"], false);
    EXPECT_EQ(f["payReviveTicker"], false);
    EXPECT_EQ(f["hintCost"], 500);
    EXPECT_DOUBLE_EQ(f["hintMultip"].get<double>(), 0.05);
    EXPECT_EQ(countEvent(h, "level_select"), 1);
    EXPECT_TRUE(h.game->g.clickedPlayButton);
    EXPECT_EQ(h.audio().pathOn(kMusicChannel), "") << "music stopped";

    // A cross-fade of 800 ms.
    h.runFor(400);
    EXPECT_TRUE(h.engine->scenes->transitioning());
    h.runFor(420);
    EXPECT_FALSE(h.engine->scenes->transitioning());
    EXPECT_EQ(h.engine->scenes->currentName(), "levelSelect");
    EXPECT_EQ(levelSelect.builds, 1);

    // Back to the menu as it was left, then Play again: the level select is built anew.
    Scene* menu = h.engine->scenes->find("menu");
    // Going back without an effect takes effect within a few frames, so 50 ms is enough here where
    // the cross-fade needs 820.
    h.engine->scenes->gotoScene("menu");
    h.runFor(50);
    EXPECT_EQ(h.engine->scenes->find("menu"), menu);
    h.tap("play");
    h.runFor(820);
    EXPECT_EQ(h.engine->scenes->currentName(), "levelSelect");
    EXPECT_EQ(levelSelect.builds, 2);
}

TEST(MenuResume, ResumeFollowsTheBattleAsItStandsWhenTheMenuIsBack) {
    // The menu stays built under the level select; what happened since (a
    // battle begun, a territory left unbought) decides Resume when it is back.
    struct Case {
        const char* what;
        std::function<void(Record&)> atStart, since;
        bool resume;
    };
    // Both cases turn the answer round between start and return, so a Resume decided once at build
    // time would fail either of them.
    const Case cases[] = {
        {"a battle begun since", [](Record&) {}, inBattle, true},
        {"a battle left on an unbought territory", inBattle,
         [](Record& r) {
             r["level"] = 3;
             r["boss"][0]["isDefeated"] = true;
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h("menu-back");
        h.writeSave(saveWith(c.atStart));
        h.start();
        // Before anything happens the button has to be in the opposite state to the one expected
        // at the end.
        ASSERT_EQ(h.find("resume") != nullptr, !c.resume);
        StandIn levelSelect;
        levelSelect.registerAs(h, "levelSelect");
        h.tap("play");
        h.runFor(820);
        ASSERT_EQ(h.engine->scenes->currentName(), "levelSelect");
        // Edits the live record in memory and leaves the file alone, so the menu has to decide
        // from the loaded settings when it comes back.
        c.since(h.game->loadedSettings.json());
        Scene* menu = h.engine->scenes->find("menu");
        h.engine->scenes->gotoScene("menu", {.effect = Effect::CrossFade, .time = 800});
        h.runFor(820);
        ASSERT_EQ(h.engine->scenes->find("menu"), menu) << "the same menu, not built anew";
        Node* resume = h.find("resume");
        EXPECT_EQ(resume != nullptr, c.resume);
        if (!resume) {
            // Without Resume the focus stays on Play, so the Enter below starts Play. A focus list
            // kept from the first build would still lead to Resume and log its event.
            h.engine->postKey("Up");  // the focus has no Resume to go to
            h.runFor(50);
            h.engine->postKey("Enter");
            h.runFor(50);
            EXPECT_EQ(countEvent(h, "resume_game"), 0);
            continue;
        }
        h.tap("resume");
        EXPECT_EQ(countEvent(h, "resume_game"), 1);
    }
}

TEST(MenuResume, LogsStopsMusicAndOpensAFreshBattleWithoutParameters) {
    Harness h("menu-resume-go");
    h.writeSave(saveWith(inBattle));
    // The battle in the save is what makes Resume available; the tap below would find nothing to
    // press without it.
    h.start();
    // In place of the battle start-up registered.
    StandIn battle;
    battle.registerAs(h, "game");
    h.tap("resume");
    EXPECT_EQ(countEvent(h, "resume_game"), 1);
    EXPECT_EQ(countEvent(h, "level_select"), 0);
    // The flag belongs to Play and has to stay false here.
    EXPECT_FALSE(h.game->g.clickedPlayButton);
    EXPECT_EQ(h.audio().pathOn(kMusicChannel), "");
    h.runFor(820);
    EXPECT_EQ(h.engine->scenes->currentName(), "game");
    EXPECT_EQ(battle.builds, 1);
    // Null and an empty record both mean that no parameters were handed over.
    EXPECT_TRUE(battle.params.is_null() || battle.params.empty());
}

TEST(MenuMoves, AnUnregisteredTargetLogsAnErrorAndLeavesTheMenuWorking) {
    Harness h("menu-missing");
    h.writeSave(saveWith(inBattle));
    // The menu and its credits, but no level select.
    auto error = startUp(*h.game, [](Game& g) {
        g.eng.scenes->registerScene("menu", [&g] { return newMenuScene(g); });
        g.eng.scenes->registerScene("credits", [&g] { return newCreditsOverlay(g); });
    });
    // The error text is read only when the assertion fails, and then there is an error to read.
    ASSERT_FALSE(error) << *error;
    h.engine->step(Engine::kStepMs);
    // Cleared after the menu is up, so that the message checked below can only come from the tap.
    h.log().clear();
    h.tap("play");
    // Longer than the 800 ms cross-fade, so a move that had started in spite of the error would
    // have ended on another scene by now.
    h.runFor(900);
    EXPECT_TRUE(h.log().contains("levelSelect")) << "an error names the missing scene";
    EXPECT_EQ(h.engine->scenes->currentName(), "menu");
    EXPECT_FALSE(h.engine->scenes->transitioning());
    // The menu stays as it was, its music included.
    EXPECT_NE(h.audio().pathOn(kMusicChannel).find("music_menu"), std::string::npos);
    // The event is logged although the move fails, while the music keeps playing. A change to the
    // order of steps in Play has to keep both.
    EXPECT_EQ(countEvent(h, "level_select"), 1);

    // And it still answers.
    h.tap("credits");
    h.runFor(150);
    EXPECT_EQ(h.engine->scenes->overlayName(), "credits");
}

TEST(MenuTouch, PlayActsOnlyOnAReleaseAfterAPressOnASharedControl) {
    struct Gesture {
        const char* from;  // nullptr: the background
        const char* to;
    };
    struct Case {
        const char* what;
        std::vector<Gesture> gestures;
        bool opens;
    };
    // Play and Resume share one pressed marker, so a press on either arms a release on the other.
    // Credits and the sound button do not set it. The last two cases need two gestures: the first
    // leaves a press behind, and the second shows that it was forgotten.
    const Case cases[] = {
        {"press and release on Play", {{"play", "play"}}, true},
        {"from the background onto Play", {{nullptr, "play"}}, false},
        {"from Play onto the background", {{"play", nullptr}}, false},
        {"from Resume onto Play (one marker)", {{"resume", "play"}}, true},
        {"from the sound button onto Play", {{"soundButton", "play"}}, false},
        // A press whose release went elsewhere must not arm a later touch.
        {"Play dropped on Credits, then the background onto Play", {{"play", "credits"}, {nullptr, "play"}}, false},
        {"Play dropped on Credits, then the sound button onto Play",
         {{"play", "credits"}, {"soundButton", "play"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h("menu-marker");
        h.writeSave(saveWith(inBattle));
        h.start();
        // A null name stands for the background, so that the table can describe touches which
        // begin or end on nothing.
        auto at = [&](const char* name) { return name ? h.centreOf(h.find(name)) : spotOnBackground(); };
        for (const auto& g : c.gestures) {
            h.touchAt(TouchPhase::Began, at(g.from));
            // The finger is moved to the target before it is lifted, as on a real screen, which
            // gives the pressed control the chance to see it leave.
            h.touchAt(TouchPhase::Moved, at(g.to));
            h.touchAt(TouchPhase::Ended, at(g.to));
        }
        EXPECT_EQ(countEvent(h, "level_select"), c.opens ? 1 : 0);
        EXPECT_EQ(h.game->g.clickedPlayButton, c.opens);
        EXPECT_EQ(h.engine->scenes->overlayName(), "") << "Credits opens only on its own press";
        // A touch that went nowhere leaves the menu ready for a real tap.
        if (!c.opens) {
            // After the wrong gestures a normal tap has to work at the first try, so a marker
            // cleared too late or a touch still held by a control would show here.
            h.tap("play");
            EXPECT_EQ(countEvent(h, "level_select"), 1);
        }
    }
}

TEST(MenuTitle, PiecesArriveOnTimeAndTheGearKeepsTurning) {
    Harness h("menu-title");
    h.start();
    auto y = [&](const std::string& n) { return h.find(n)->y; };
    auto box = [&](const std::string& n) { return h.find(n)->contentBounds(); };
    // The middle of a screen 320 wide.
    const float cx = 160;

    // At the start everything waits off screen; the glow is clear, the gear hidden.
    EXPECT_LE(box("logoTriangle").yMax, 0);
    EXPECT_GE(box("logoMekko").xMin, 320);
    EXPECT_LE(box("logoZenno").xMax, 0);
    for (int i = 1; i <= 6; ++i) EXPECT_LE(box("logoLetter" + std::to_string(i)).yMax, 0) << i;
    EXPECT_EQ(h.find("logoGlow")->alpha, 0);
    EXPECT_FALSE(h.find("logoGear")->visible);

    h.runFor(480);  // 500 ms after the build: nothing has moved yet
    EXPECT_LE(box("logoTriangle").yMax, 0);
    h.runFor(320);  // 816 ms: triangle and both logo halves in place
    const float logoY = y("logoZenno");
    EXPECT_FLOAT_EQ(y("logoTriangle"), logoY);
    // The halves meet exactly on the centre line, zenno ending where mekko begins.
    EXPECT_FLOAT_EQ(box("logoZenno").xMax, cx);
    EXPECT_FLOAT_EQ(box("logoMekko").xMin, cx);
    EXPECT_NE(static_cast<Image*>(h.find("logoMekko"))->path.find("menu_logo_mekko2.png"), std::string::npos);
    EXPECT_TRUE(h.find("logoGear")->visible);

    // Letters land 100, 200 ... 600 ms later, in one centred row above the logo.
    h.runFor(534);  // 1350 ms: the sixth is still falling
    EXPECT_LT(y("logoLetter6"), y("logoLetter1"));
    EXPECT_EQ(h.find("logoGlow")->alpha, 0);
    h.runFor(90);  // 1440 ms
    const float row = y("logoLetter1");
    for (int i = 2; i <= 6; ++i) EXPECT_FLOAT_EQ(y("logoLetter" + std::to_string(i)), row) << i;
    EXPECT_LT(row, logoY);
    EXPECT_NEAR((box("logoLetter1").xMin + box("logoLetter6").xMax) / 2, cx, 0.5f);
    // The glow starts after the last letter has landed, so it is barely lit at this point; 500 ms
    // later it is full.
    EXPECT_LT(h.find("logoGlow")->alpha, 0.2f);
    h.runFor(500);  // 1940 ms: the glow is at full strength
    EXPECT_FLOAT_EQ(h.find("logoGlow")->alpha, 1);

    // The gear: a full turn every 3000 ms from 800 ms, and still turning turns later.
    const double started = 800;
    // Runs up to an absolute time, so the waits above do not matter. Three turns of 3000 ms and
    // half a turn more end at 800 + 9000 + 1500 = 11300 ms, where the angle is 180.
    h.runFor(started + 3 * 3000 + 1500 - h.engine->now());
    EXPECT_NEAR(h.find("logoGear")->rotation, 180, 10);
    // A quarter of a turn, which adds 90. Checking twice tells a gear that still turns from one
    // that stopped at a lucky angle.
    h.runFor(750);
    EXPECT_NEAR(h.find("logoGear")->rotation, 270, 10);
}

TEST(MenuTitle, HeroPopsAndTheLightTurns) {
    Harness h("menu-hero");
    h.start();
    // The time is measured from engine start, and what start() has already run is taken off. At
    // 300 ms the hero is at the top of its pop and the light has just finished turning.
    h.runFor(300 - h.engine->now());
    EXPECT_NEAR(h.find("hero")->xScale, 1.1f, 0.01f);
    EXPECT_NEAR(h.find("heroLight")->rotation, 45, 0.5f);
    // By 420 ms the hero is back at its normal size, and the light has not gone on past 45.
    h.runFor(120);
    EXPECT_FLOAT_EQ(h.find("hero")->xScale, 1);
    EXPECT_FLOAT_EQ(h.find("heroLight")->rotation, 45);
    EXPECT_EQ(h.find("chip")->rotation, 0);
}

TEST(MenuSound, TapSoundsFollowSfxAndMusicFollowsMusic) {
    struct Case {
        bool sfx, music;
    };
    // All four combinations, so that one flag wrongly switching both effects and music is caught.
    for (auto c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "sfx " << c.sfx << " music " << c.music);
        Harness h("menu-sounds");
        h.writeSave(saveWith([&](Record& r) {
            r["sfx"] = c.sfx;
            r["music"] = c.music;
        }));
        h.start();
        // Past the landing of the last letter near 1400 ms, so the title's sounds are complete
        // before they are counted.
        h.runFor(2000);
        // The triangle and six letters each land with a tap.
        EXPECT_EQ(h.countSound("sfx_button_tap"), c.sfx ? 7 : 0);
        // Starts the count again, or the seven title sounds would be added to those of the
        // buttons.
        h.clearSounds();
        for (const char* control : {"play", "credits", "soundButton"}) {
            Point p = h.centreOf(h.find(control));
            h.touchAt(TouchPhase::Began, p);
            // Released away from the control, so nothing opens and the next press still reaches
            // the menu. The three sounds counted below therefore come from the press and not from
            // the action.
            h.touchAt(TouchPhase::Ended, spotOnBackground());
        }
        EXPECT_EQ(h.countSound("sfx_button_tap"), c.sfx ? 3 : 0);
        if (c.music) {
            EXPECT_NE(h.audio().pathOn(kMusicChannel).find("music_menu"), std::string::npos);
            EXPECT_FLOAT_EQ(h.audio().volume(kMusicChannel), 0.8f);
        } else {
            EXPECT_EQ(h.countSound("music_"), 0);
            EXPECT_FALSE(h.audio().isPlaying(kMusicChannel));
        }
    }
}

TEST(MenuLayout, VersionTextTopLeft) {
    Harness h("menu-version");
    h.start();
    auto* t = dynamic_cast<Text*>(h.find("versionText"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), "v1.16i");
    EXPECT_EQ(t->font(), "Rubik-Regular.ttf");
    EXPECT_EQ(t->fontSize(), 18);
    // With channels that run from 0 to 1, a sum of 4 is possible only when all are 1: opaque
    // white.
    EXPECT_EQ(t->color.r + t->color.g + t->color.b + t->color.a, 4);
    Bounds b = t->contentBounds();
    EXPECT_LT(b.xMin, 10);
    EXPECT_LT(b.yMin, 10);
}

TEST(MenuLayout, SoundLeftAndCreditsRightOfPlay) {
    Harness h("menu-row");
    h.start();
    Point play = h.centreOf(h.find("play")), sound = h.centreOf(h.find("soundButton")),
          credits = h.centreOf(h.find("credits"));
    EXPECT_LT(h.find("soundButton")->contentBounds().xMax, h.find("play")->contentBounds().xMin);
    EXPECT_GT(h.find("credits")->contentBounds().xMin, h.find("play")->contentBounds().xMax);
    EXPECT_NEAR(sound.y, play.y, 1);
    EXPECT_NEAR(credits.y, play.y, 1);
    // On a screen 568 high this asks for a centre below 426.
    EXPECT_GT(play.y, 568 * 0.75f) << "bottom of the screen";
}

TEST(MenuSoundButton, ShrinksOnPressAndOpensTheSoundOverlayWithAFade) {
    Harness h("menu-soundbtn");
    // With effects off the button has to show its off picture, which later makes a stale icon
    // distinguishable from a rebuilt one.
    h.writeSave(saveWith([](Record& r) { r["sfx"] = false; }));
    h.start();
    auto* icon = dynamic_cast<Image*>(h.find("soundButton"));
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->path.find("SoundsOffUp.png"), std::string::npos);

    Point p = h.centreOf(icon);
    h.touchAt(TouchPhase::Began, p);
    EXPECT_FLOAT_EQ(icon->xScale, 0.9f);
    EXPECT_EQ(h.engine->scenes->overlayName(), "") << "opens on release";
    h.touchAt(TouchPhase::Ended, p);
    EXPECT_FLOAT_EQ(icon->xScale, 1);
    // About halfway through the fade-in, which is why the alpha is checked against a wide range
    // and not a value. The further 300 ms bring it to the end.
    h.runFor(250);
    ASSERT_EQ(h.engine->scenes->overlayName(), "soundFX");
    float half = h.engine->scenes->overlay()->view->alpha;
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.8f);
    h.runFor(300);
    EXPECT_FLOAT_EQ(h.engine->scenes->overlay()->view->alpha, 1);

    // Switching effects on shows on the icon only when the menu is built again.
    h.tap("sfxSwitch");
    // The switch takes effect in the game at once, but the picture was chosen when the menu was
    // built and stays as it was.
    EXPECT_TRUE(h.game->g.sfx);
    EXPECT_NE(icon->path.find("SoundsOffUp.png"), std::string::npos);
    h.engine->scenes->removeScene("menu");
    h.engine->scenes->gotoScene("menu");
    h.runFor(50);
    // Removing the scene ended the life of the old icon, so it has to be looked up again; the
    // earlier pointer must not be used from here on.
    auto* rebuilt = dynamic_cast<Image*>(h.find("soundButton"));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt->path.find("SoundsOnUp.png"), std::string::npos);
}

TEST(MenuSoundButton, ReleaseOffTheButtonOpensNothing) {
    Harness h("menu-soundbtn-off");
    h.start();
    Node* icon = h.find("soundButton");
    h.touchAt(TouchPhase::Began, h.centreOf(icon));
    // The press shrinks the icon; a release elsewhere has to bring it back to full size as well as
    // open nothing.
    h.touchAt(TouchPhase::Ended, spotOnBackground());
    h.runFor(600);
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    EXPECT_FLOAT_EQ(icon->xScale, 1);
}

TEST(MenuCredits, OpensModalWithAShortFadeAndClosesAgain) {
    Harness h("menu-credits");
    h.start();
    // In place of the level select start-up registered.
    StandIn levelSelect;
    levelSelect.registerAs(h, "levelSelect");
    // Taken before the overlay opens, because the later tap has to aim at the place where Play
    // stands and not look for the button.
    Point play = h.centreOf(h.find("play"));
    h.tap("credits");
    h.runFor(50);
    ASSERT_EQ(h.engine->scenes->overlayName(), "credits");
    EXPECT_EQ(countEvent(h, "USER_VIEW_CREDITS"), 1);
    EXPECT_NE(h.find("modalBlocker"), nullptr);
    float a = h.engine->scenes->overlay()->view->alpha;
    EXPECT_GT(a, 0.1f);
    EXPECT_LT(a, 0.9f);
    // 110 ms in all, just beyond a fade of 100 ms. Credits comes in much faster than the sound
    // overlay.
    h.runFor(60);
    EXPECT_FLOAT_EQ(h.engine->scenes->overlay()->view->alpha, 1);

    // The menu below takes no touches.
    h.tapAt(play.x, play.y);
    EXPECT_EQ(countEvent(h, "level_select"), 0);

    h.tap("creditsClose");
    h.runFor(120);
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    // The blocker has to go together with the overlay, or the menu would stay deaf; the tap on
    // Play below confirms that it answers again.
    EXPECT_EQ(h.find("modalBlocker"), nullptr);
    h.tap("play");
    EXPECT_EQ(countEvent(h, "level_select"), 1);
}

TEST(MenuKeys, EnterTakesTheFocusedControlAndArrowsMoveAVisibleFocus) {
    struct Case {
        std::vector<const char*> keys;  // before the Enter
        bool withResume;
        const char* focused;  // where the ring stands; none before any arrow
        const char* outcome;
    };
    // Play has the focus from the start although no ring is drawn. The row is sound, Play,
    // credits, and stops at both ends: Left, Left, Right, Right, Right goes sound, sound, Play,
    // credits, credits. Up leads to Resume from Play and from credits alike, and stays on Play
    // without it.
    const Case cases[] = {
        {{}, true, nullptr, "levelSelect"},
        {{"Right"}, true, "credits", "credits"},
        {{"Left"}, true, "soundButton", "soundFX"},
        {{"Left", "Left", "Right", "Right", "Right"}, true, "credits", "credits"},
        {{"Up"}, true, "resume", "game"},
        {{"Up", "Down"}, true, "play", "levelSelect"},
        {{"Up"}, false, "play", "levelSelect"},
        {{"Right", "Up"}, true, "resume", "game"},
    };
    for (const Case& c : cases) {
        std::string keys;
        for (const char* k : c.keys) keys += std::string(k) + " ";
        SCOPED_TRACE(keys + "Enter" + (c.withResume ? ", with Resume" : ""));
        Harness h("menu-keys");
        StandIn levelSelect, game;
        levelSelect.registerAs(h, "levelSelect");
        game.registerAs(h, "game");
        h.writeSave(saveWith([&](Record& r) {
            if (c.withResume) inBattle(r);
        }));
        h.start();
        // Lets the title animation finish, so that the ring is compared with controls at rest.
        h.runFor(2000);
        ASSERT_EQ(h.find("resume") != nullptr, c.withResume);
        for (const char* k : c.keys) {
            h.engine->postKey(k);
            // One frame per key, so that every arrow is handled before the next is posted.
            h.engine->step(Engine::kStepMs);
        }
        Node* ring = h.find("menuFocus");
        if (!c.focused) {
            EXPECT_EQ(ring, nullptr) << "no ring until an arrow is pressed";
        } else {
            // Even when the arrow cannot move the focus, as with Up and no Resume, it has to bring
            // the ring into view.
            ASSERT_NE(ring, nullptr);
            EXPECT_TRUE(ring->visible);
            Point at = h.centreOf(ring), on = h.centreOf(h.find(c.focused));
            EXPECT_NEAR(at.x, on.x, 0.5f);
            EXPECT_NEAR(at.y, on.y, 0.5f);
            // The ring goes round the control, so it has to be wider than what it marks.
            EXPECT_GT(ring->contentBounds().width(), h.find(c.focused)->contentBounds().width());
        }
        h.engine->postKey("Enter");
        // Covers the 800 ms cross-fade to a scene as well as the shorter fade of an overlay.
        h.runFor(900);
        // An overlay leaves the menu as the current scene, so its name has to be asked first;
        // otherwise the credits and sound cases would both report the menu.
        const std::string outcome = !h.engine->scenes->overlayName().empty() ? h.engine->scenes->overlayName()
                                                                             : h.engine->scenes->currentName();
        EXPECT_EQ(outcome, c.outcome);
    }
}

TEST(MenuKeys, TheMenuLeftBehindHearsNoKeys) {
    Harness h("menu-keys-behind");
    h.start();
    StandIn levelSelect;
    levelSelect.registerAs(h, "levelSelect");
    h.engine->postKey("Enter");
    h.runFor(900);
    ASSERT_EQ(h.engine->scenes->currentName(), "levelSelect");
    ASSERT_NE(h.engine->scenes->find("menu"), nullptr) << "kept built";
    // If the menu still listened, the first Enter would start Play again, and Right with the
    // second Enter would open credits. The event count, the overlay name and the number of builds
    // below cover both.
    for (const char* k : {"Enter", "Right", "Enter"}) {
        h.engine->postKey(k);
        h.runFor(100);
    }
    EXPECT_EQ(countEvent(h, "level_select"), 1);
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    EXPECT_EQ(levelSelect.builds, 1);
}

TEST(MenuSaveSettings, TheMenuFormCopiesOnlyTheSoundFlags) {
    Harness h("menu-savesettings");
    h.start();
    // The function is put in place by building the menu, so it has to be there as soon as the game
    // has started.
    ASSERT_TRUE(h.game->saveSettings);
    h.game->g.sfx = false;
    // Changed in the running game but no concern of the menu. After the save the file still has to
    // hold level 1, while the changed sfx has to arrive.
    h.game->g.level = 9;
    h.game->saveSettings();
    Record f = h.savedFile();
    EXPECT_EQ(f["sfx"], false);
    EXPECT_EQ(f["music"], true);
    EXPECT_EQ(f["level"], 1);

    // Another screen's form wins until the menu is built anew.
    h.game->saveSettings = [&h] {
        h.game->loadedSettings.set(key::level, h.game->g.level);
        h.game->writeSettings();
    };
    h.game->saveSettings();
    EXPECT_EQ(h.savedFile()["level"], 9);
    // Puts the loaded settings back to 1 after the other form has stored 9 there; otherwise the
    // menu's next save would write that 9 again and the last check could not hold.
    h.game->loadedSettings.set(key::level, 1);
    // Just going to the menu would keep the old scene; removing it forces the build that installs
    // the menu's own form again.
    h.engine->scenes->removeScene("menu");
    h.engine->scenes->gotoScene("menu");
    h.runFor(50);
    h.game->g.level = 12;
    h.game->saveSettings();
    // The 12 in the running game was not copied, so the menu's form is back in force.
    EXPECT_EQ(h.savedFile()["level"], 1);
}

}  // namespace
}  // namespace vz::test
