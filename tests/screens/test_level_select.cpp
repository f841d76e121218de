// The level select, reached from the title menu's Play: which levels are
// playable or locked, the unlock offer and every notice, starting a level,
// a drag that scrolls instead of starting, the hero marker, the fog's reveal,
// the back button, the piggy badge and overlay, and the keys.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/scroll_view.h"
#include "harness.h"
#include "screens/level_select.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// The start-up save with the tutorial seen is the base, and the edit runs last, so whatever a test
// sets wins over the base. An empty function is allowed and leaves the base as it is. The result
// is the text that goes into the save file, not a Record.
std::string saveWith(const std::function<void(Record&)>& edit) {
    Record r = startupSave(tutorialSeen);
    if (edit) edit(r);
    return r.dump();
}

// Levels 1..n playable, the bosses up to n beaten, the hero at n.
std::function<void(Record&)> reached(int n, int coins = 200) {
    // n and coins are captured by value because the returned function runs after this call has
    // ended. Later levels are left untouched, so their locked state comes from the start-up save,
    // while all seven boss flags are written either way. reached(4) opens levels 1 to 4, marks
    // boss 1 (level 2) beaten and boss 2 (level 5) not beaten.
    return [n, coins](Record& r) {
        for (int l = 1; l <= std::min(n, 20); ++l) r["levelsUnlocked"][l - 1]["active"] = true;
        // Boss b sits on level 3 * b - 1, that is on 2, 5, 8, 11, 14, 17 and 20. The record's
        // arrays count from 0, hence the b - 1 here and the l - 1 above.
        for (int b = 1; b <= 7; ++b) r["boss"][b - 1]["isDefeated"] = 3 * b - 1 <= n;
        r["unlockedLevel"] = n;
        r["currency"] = coins;
    };
}

const double kSettle = 2500;  // the cross-fade and the longest reveal

// The screen under test, with the stand-in equip screen registered.
struct Screen {
    explicit Screen(const std::string& tag = "level-select") : h(tag) {}
    // From the title menu's Play, as a player gets here.
    void open(const std::function<void(Record&)>& edit = nullptr, double waitMs = kSettle) {
        // The save has to be written before the game starts, or start-up would not see the edit.
        h.writeSave(saveWith(edit));
        h.start();
        equip.registerAs(h, "equip");
        h.runFor(1500);  // the title animation
        h.tap("play");
        h.runFor(waitMs);
        // The cross-fade from the menu takes 800 ms, so with a shorter wait the level select need
        // not be the current scene yet and the check is skipped. The fatal assertion needs a
        // function that returns nothing, and it leaves this function, not the calling test.
        if (waitMs >= 820) {
            ASSERT_EQ(h.engine->scenes->currentName(), "levelSelect");
        }
    }

    ScrollView& map() { return *static_cast<ScrollView*>(h.find("levelMap")); }
    // The map's position against the screen: 0 shows its top, and contentHeight() -
    // kLevelMapHeight, a negative number, shows its bottom. Adding it to the y of an object on the
    // map gives the object's y on the screen.
    float mapOffset() { return map().content().y; }
    // Records a failure with the name when nothing is found, but still returns the null pointer,
    // so a caller that uses the result at once needs the object to exist. Tests that expect an
    // object to be absent call h.find instead.
    Node* node(const std::string& name) {
        Node* n = h.find(name);
        EXPECT_NE(n, nullptr) << name;
        return n;
    }
    // Scrolls so that the named object sits in the middle of the screen.
    void bringIntoView(const std::string& name) {
        Node* n = node(name);
        // scrollTo takes the map position that goes to the top of the screen, with the opposite
        // sign to mapOffset(). On a screen 568 high, an object at 700 asks for 700 - 284 = 416;
        // the content then stands at -416 and the object at 284, the middle.
        map().scrollTo(0, n->y - h.engine->contentHeight() / 2);
        // A frame has to pass between the scroll and a tap, so that the tap is aimed at where the
        // object now stands.
        h.runFor(20);
    }
    void tapOnMap(const std::string& name) {
        bringIntoView(name);
        h.tap(name);
        h.runFor(20);
    }
    // The text of the message box on screen, "" when none is.
    std::string boxText() {
        auto* t = dynamic_cast<Text*>(h.find("msgBoxText"));
        // A box that has been closed can still be found by name, so removed() is asked too;
        // without it the text of an answered box would count as being on screen.
        return t && !t->removed() ? t->text() : "";
    }
    void answer(const std::string& button) {
        h.tap(button);
        h.runFor(20);
    }
    // Counts exact matches over the whole event log of this harness. The log is not cleared in
    // between, so a test that expects 0 and later 1 is counting from the start both times.
    int events(const std::string& name) {
        int n = 0;
        for (const auto& e : h.events()) n += e == name;
        return n;
    }
    void key(const std::string& k, double ms = 20) {
        // Posting only hands the key to the engine; the run that follows gives it the frame in
        // which the screen answers. A longer time also covers a fade that the key starts.
        h.engine->postKey(k);
        h.runFor(ms);
    }

    Harness h;
    // Takes the place of the real equip screen. builds tells whether the scene was made anew, and
    // params holds what the latest build was given, which is how the tests learn which level was
    // started.
    StandIn equip;
};

TEST(LevelSelect, AFreshSaveOpensOnLevelOneWithEveryOtherLevelLocked) {
    Screen s;
    // 820 ms ends just after the cross-fade, so the opening position is read as early as the scene
    // check in open() allows.
    s.open(nullptr, 820);
    EXPECT_FLOAT_EQ(s.mapOffset(), s.h.engine->contentHeight() - kLevelMapHeight) << "opens at the bottom";
    EXPECT_NE(s.h.audio().pathOn(kMusicChannel).find("music_level_select"), std::string::npos);
    EXPECT_FLOAT_EQ(s.h.audio().volume(kMusicChannel), 0.8f);

    EXPECT_GT(s.node("level1")->alpha, 0);
    EXPECT_EQ(s.h.find("lock1"), nullptr);
    for (int n = 2; n <= 20; ++n) {
        SCOPED_TRACE(n);
        Node* level = s.node("level" + std::to_string(n));
        Node* lock = s.node("lock" + std::to_string(n));
        // A locked level has both objects built: the button at alpha 0 and the lock in view.
        // Buying the level swaps the two alphas, so neither has to be created then. Level 1 starts
        // unlocked and has no lock at all.
        EXPECT_EQ(level->alpha, 0) << "takes no touches";
        EXPECT_GT(lock->alpha, 0);
        EXPECT_FLOAT_EQ(lock->y, level->y + 20);
        EXPECT_LT(level->y, s.node("level" + std::to_string(n - 1))->y) << "the path climbs";
        EXPECT_LE(std::fabs(level->x - 160), 57);
    }
    // y grows downwards, so subtracting from the map's height gives the distance from its bottom
    // edge: level 1 stands 64 above it and level 20 stands 1200 above it.
    EXPECT_FLOAT_EQ(kLevelMapHeight - s.node("level1")->y, 64);
    EXPECT_FLOAT_EQ(kLevelMapHeight - s.node("level20")->y, 1200);
    // Boss positions get the boss icons.
    auto* boss = dynamic_cast<Image*>(static_cast<Group*>(s.node("level11"))->children().front().get());
    ASSERT_NE(boss, nullptr);
    // Level 11 is the fourth boss, since 3 * 4 - 1 = 11, and the icon is the first child of the
    // button's group.
    EXPECT_EQ(boss->path, "images/level_select/icnBoss4.png");

    // The marker stands on level 1's top edge and bobs 10 up.
    Node* hero = s.node("heroMarker");
    // An ordinary level button is 43 high, so half of that above its centre is the top edge.
    const float rest = s.node("level1")->y - 43.0f / 2;
    s.h.runFor(kSettle);
    float top = rest;
    // Sampling frame by frame finds the top of the bob without knowing its phase. 130 frames of
    // about 16.7 ms are roughly 2.2 s. The smallest y is the highest point, and since a sample can
    // fall beside the exact peak, half a unit is allowed below.
    for (int i = 0; i < 130; ++i) {
        s.h.runFor(Engine::kStepMs);
        top = std::min(top, hero->y);
        EXPECT_LE(hero->y, rest + 0.01f);
    }
    EXPECT_NEAR(top, rest - 10, 0.5f);
}

TEST(LevelSelect, StartingALevelLogsItAndOpensAFreshEquipScreenWithTheLevel) {
    Screen s;
    s.open(reached(4));
    s.tapOnMap("level3");
    EXPECT_EQ(s.events("SELECTS_3_ONLEVEL_SELECT"), 1);
    s.h.runFor(820);
    EXPECT_EQ(s.h.engine->scenes->currentName(), "equip");
    EXPECT_EQ(s.equip.builds, 1);
    EXPECT_EQ(s.equip.params.value("level", 0), 3);

    // Back through a fresh level select: the equip screen is built anew although it was still there.
    s.h.engine->scenes->removeScene("levelSelect");
    // With the old scene removed, gotoScene has to build a new level select. The equip scene is
    // not removed, so a second build there can only come from starting the level.
    s.h.engine->scenes->gotoScene("levelSelect");
    s.h.runFor(kSettle);
    s.tapOnMap("level4");
    s.h.runFor(820);
    EXPECT_EQ(s.equip.builds, 2);
    EXPECT_EQ(s.equip.params.value("level", 0), 4);
}

TEST(LevelSelect, BuyingTheFirstLevelOfATerritory) {
    struct Case {
        int coins;
        bool bought;
    };
    // One coin short, the exact price, and more than the price: 99 is refused, 100 leaves 0 and
    // 250 leaves 150.
    for (Case c : {Case{99, false}, Case{100, true}, Case{250, true}}) {
        SCOPED_TRACE(c.coins);
        Screen s;
        // Boss 1 on level 2 is beaten and level 3 is still locked, which is the state in which the
        // lock of level 3 makes an offer instead of giving a notice.
        s.open(reached(2, c.coins));
        s.tapOnMap("lock3");
        EXPECT_EQ(s.boxText(), "This level is locked, you need 100 coins to proceed.");
        s.answer("yes");
        // Read back from disk right after the answer, so the checks below show that the purchase
        // was written at once and not only kept in memory. A refusal has to leave both places
        // alone.
        Record f = s.h.savedFile();
        if (!c.bought) {
            EXPECT_EQ(s.boxText(), "Insufficient Coins");
            EXPECT_EQ(s.h.game->g.currency, 99);
            EXPECT_EQ(f["currency"], 99);
            EXPECT_EQ(f["levelsUnlocked"][2]["active"], false);
            EXPECT_GT(s.node("lock3")->alpha, 0);
            EXPECT_EQ(s.node("level3")->alpha, 0);
            continue;
        }
        EXPECT_EQ(s.boxText(), "Level Unlocked Thanks");
        EXPECT_EQ(s.h.game->g.currency, c.coins - 100);
        EXPECT_EQ(f["currency"], c.coins - 100);
        EXPECT_EQ(f["levelsUnlocked"][2]["active"], true);
        // The open screen changes over to the button without being rebuilt, and the tap further
        // down shows that the button now takes touches.
        EXPECT_EQ(s.node("lock3")->alpha, 0);
        EXPECT_GT(s.node("level3")->alpha, 0);
        s.answer("okOnly");
        EXPECT_EQ(s.boxText(), "");
        s.tapOnMap("level3");
        s.h.runFor(820);
        EXPECT_EQ(s.equip.params.value("level", 0), 3);
    }
}

TEST(LevelSelect, SayingNoToTheOfferChangesNothing) {
    Screen s;
    // 500 coins would cover the price of 100, so the answer alone is what keeps the level locked.
    s.open(reached(2, 500));
    s.tapOnMap("lock3");
    s.answer("no");
    EXPECT_EQ(s.boxText(), "");
    EXPECT_EQ(s.h.game->g.currency, 500);
    EXPECT_EQ(s.h.savedFile()["levelsUnlocked"][2]["active"], false);
    EXPECT_GT(s.node("lock3")->alpha, 0);
}

// Boss b guards levels 3 * b to 3 * b + 2. With that boss unbeaten the notice sends the player to
// the boss; with it beaten, a level that is not the first of its three asks for the previous
// level. Level 20 is the exception and names the boss even when all seven are beaten.
TEST(LevelSelect, LocksThatCannotBeBoughtYetAnswerWithANotice) {
    const std::string notCleared = "Previous Level has not been cleared!";
    const std::string bossFirst = "This level is locked! Go and defeat the boss first!";
    struct Case {
        const char* what;
        std::function<void(Record&)> edit;
        int lock;
        std::string text;
    };
    const Case cases[] = {
        {"level 2", reached(1), 2, notCleared},
        {"level 4, boss of 2 beaten", reached(2), 4, notCleared},
        {"level 5, boss of 2 beaten", reached(2), 5, notCleared},
        {"level 6, boss of 5 not beaten", reached(4), 6, bossFirst},
        {"level 4, boss of 2 not beaten", reached(1), 4, bossFirst},
        {"level 19, boss of 17 beaten", reached(17), 19, notCleared},
        {"level 20, every boss beaten",
         [](Record& r) {
             // This has to run before the loop, because it writes all the boss flags itself: with
             // n = 19 it sets the boss of level 20 to unbeaten. The 5000 coins rule out money as
             // the reason for the refusal.
             reached(19, 5000)(r);
             for (int b = 1; b <= 7; ++b) r["boss"][b - 1]["isDefeated"] = true;
         },
         20, bossFirst},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        s.open(c.edit);
        const double coins = s.h.game->g.currency;
        // The whole record is kept and compared afterwards, so a change to any key shows, not just
        // one to the coins or the level.
        const Record before = s.h.savedFile();
        s.tapOnMap("lock" + std::to_string(c.lock));
        EXPECT_EQ(s.boxText(), c.text);
        EXPECT_EQ(s.h.find("yes"), nullptr) << "no offer";
        s.answer("okOnly");
        EXPECT_EQ(s.boxText(), "");
        EXPECT_EQ(s.h.game->g.currency, coins);
        EXPECT_EQ(s.h.savedFile(), before);
        EXPECT_EQ(s.h.engine->scenes->currentName(), "levelSelect");
    }
}

TEST(LevelSelect, ADragOfMoreThanTenScrollsTheMapInsteadOfStartingTheLevel) {
    struct Case {
        const char* what;
        std::vector<Point> moves;  // finger offsets from the press
        bool starts;
        float scrolled;
    };
    // Only vertical travel counts, and exactly 10 is still a tap. The map starts to follow at the
    // move that passes the limit, not at the press: 11 and then 51 scrolls 51 - 11 = 40, and -12
    // and then 30 scrolls 30 + 12 = 42.
    const Case cases[] = {
        {"still", {}, true, 0},
        {"10 down", {{0, 10}}, true, 0},
        {"10 up", {{0, -10}}, true, 0},
        {"sideways 15", {{15, 0}}, true, 0},
        {"11 down, then on", {{0, 11}, {0, 51}}, false, 40},
        {"back and forth past 10", {{0, -12}, {0, 30}}, false, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        // After the settling time the camera is at rest, so any change of offset below comes from
        // the finger.
        s.open(reached(1));
        const float before = s.mapOffset();
        Point p = s.h.centreOf(s.node("level1"));
        s.h.touchAt(TouchPhase::Began, p);
        Point last = p;
        // The assignment inside the call keeps the latest position, so that the finger is lifted
        // where it last was. With no moves, last is still the press point and the gesture is a
        // plain tap.
        for (Point m : c.moves) s.h.touchAt(TouchPhase::Moved, last = {p.x + m.x, p.y + m.y});
        s.h.touchAt(TouchPhase::Ended, last);
        s.h.runFor(20);
        EXPECT_EQ(s.events("SELECTS_1_ONLEVEL_SELECT"), c.starts ? 1 : 0);
        EXPECT_FLOAT_EQ(s.mapOffset() - before, c.scrolled);
        s.h.runFor(820);
        EXPECT_EQ(s.equip.builds, c.starts ? 1 : 0);
    }
}

TEST(LevelSelect, ABossIconShrinksWhilePressedAndAReleaseOffTheButtonStartsNothing) {
    Screen s;
    s.open(reached(2));
    Node* boss = s.node("level2");
    Point p = s.h.centreOf(boss);
    s.h.touchAt(TouchPhase::Began, p);
    EXPECT_FLOAT_EQ(boss->xScale, 0.9f);
    // A boss button reaches 25 from its centre, so 40 is clear of it. Going sideways keeps the map
    // from taking the touch over as a scroll, which leaves the button itself to notice that the
    // finger has left.
    s.h.touchAt(TouchPhase::Moved, {p.x + 40, p.y});
    EXPECT_FLOAT_EQ(boss->xScale, 1.0f);
    s.h.touchAt(TouchPhase::Ended, {p.x + 40, p.y});
    s.h.runFor(820);
    EXPECT_EQ(s.equip.builds, 0);
}

TEST(LevelSelect, AnUnlockedLevelPastTwentyPutsTheMarkerOnLevelTwenty) {
    Screen s;
    s.open([](Record& r) {
        reached(20)(r);
        r["unlockedLevel"] = 21;  // the end of the game
    });
    // Set in the running game after start-up, so nothing done while loading can have capped it.
    // The level select built next has to bring 25 down to 20 itself.
    s.h.game->g.unlockedLevel = 25;
    s.h.engine->scenes->removeScene("levelSelect");
    s.h.engine->scenes->gotoScene("levelSelect");
    s.h.runFor(kSettle);
    EXPECT_EQ(s.h.game->g.unlockedLevel, 20);
    Node* hero = s.node("heroMarker");
    EXPECT_FLOAT_EQ(hero->x, s.node("level20")->x);
    // 25 is half the height of a boss icon, and level 20 is a boss. The tolerance covers the bob
    // of 10 whatever its phase.
    EXPECT_NEAR(hero->y, s.node("level20")->y - 25, 10.01f);
}

TEST(LevelSelect, TheMarkerNeverCoversTheLevelsAheadOrTheirLocks) {
    for (int n = 1; n < 20; ++n) {
        SCOPED_TRACE(n);
        Screen s;
        s.open(reached(n));
        Bounds hero = s.node("heroMarker")->contentBounds();
        // Bounds are taken at some unknown point of the bob; 10 more upwards reaches at least as
        // far as the highest point from any phase.
        hero.yMin -= 10;  // at the top of its bob
        for (int ahead = n + 1; ahead <= std::min(n + 3, 20); ++ahead) {
            const std::string l = std::to_string(ahead);
            // Locks are built for locked levels only, so an open level ahead is checked by its
            // button. Marker and target scroll together, which makes the map's position irrelevant
            // to the comparison.
            Node* target = s.h.find("lock" + l);
            if (!target) target = s.node("level" + l);
            Bounds b = target->contentBounds();
            // Strict comparisons: boxes that merely share an edge do not count as covering.
            EXPECT_FALSE(hero.xMin < b.xMax && b.xMin < hero.xMax && hero.yMin < b.yMax && b.yMin < hero.yMax)
                << "covers " << ahead;
        }
    }
}

// Where the fog's soft edge starts, in map units from the map's top.
float fogEdge(Node* fog) { return fog->y; }

TEST(LevelSelect, TheFogLiftsAsFarAsThePlayerHasComeAndTheCameraFollows) {
    for (int n : {1, 2, 6, 11, 12, 17, 19, 20}) {
        SCOPED_TRACE(n);
        Screen s;
        // No wait at all, so the clock below starts at the tap. It also skips the scene check in
        // open(), which could not hold yet.
        s.open(reached(n), 0);
        Node* fog = s.node("levelFog");
        Node* highlight = s.node("levelHighlight");
        const double revealEnds = 250 + revealTime(n);  // counted from the start of the cross-fade
        // Halfway the fog is still on its way.
        s.h.runFor(revealEnds / 2);
        const float halfway = fogEdge(fog);
        // The edge starts at the map's bottom, y = kLevelMapHeight, and climbs by revealHeight(n).
        // One unit of margin at both ends proves that it has left the start and has not yet
        // arrived.
        EXPECT_GT(halfway, kLevelMapHeight - revealHeight(n) + 1);
        EXPECT_LT(halfway, kLevelMapHeight - 1);
        s.h.runFor(revealEnds / 2 + 20);
        const float edge = fogEdge(fog);
        EXPECT_FLOAT_EQ(edge, kLevelMapHeight - revealHeight(n));
        // Everything up to the next level is in the clear; two levels on lies under the fog.
        for (int l = 1; l <= std::min(n + 1, 20); ++l)
            EXPECT_GT(s.node("level" + std::to_string(l))->y - 25, edge) << l;
        // The soft band reaches kLevelFogBand above the edge, so a level counts as covered when it
        // lies beyond the band too. Level n + 2 is checked by neither loop.
        for (int l = n + 3; l <= 20; ++l) EXPECT_LT(s.node("level" + std::to_string(l))->y, edge - kLevelFogBand) << l;
        if (n == 20) {
            EXPECT_LE(edge + kLevelFogBand, 0) << "the whole map is clear";
        }

        // The camera has brought the hero's level into view.
        const float heroFeet = s.node("heroMarker")->y + s.mapOffset();
        EXPECT_GT(heroFeet - 54, 74) << "below the back button";
        EXPECT_LT(heroFeet, s.h.engine->contentHeight());

        // The highlight on the road into the second half lights up from level 12 on, after the fog.
        if (n < 12) {
            // 600 ms is longer than the 420 ms in which the highlight reaches full strength in the
            // other branch, so a highlight that had started would be seen.
            s.h.runFor(600);
            EXPECT_EQ(highlight->alpha, 0);
        } else {
            EXPECT_LT(highlight->alpha, 0.2f);
            s.h.runFor(420);
            EXPECT_FLOAT_EQ(highlight->alpha, 1);
            EXPECT_FLOAT_EQ(highlight->yScale, 1);
        }
    }
}

TEST(LevelSelect, TouchingTheMapDuringTheRevealStopsTheCamera) {
    Screen s;
    s.open(reached(15), 820);
    // The reveal for level 15 is still running at this point, so the press catches the camera in
    // motion.
    s.h.runFor(300);
    Point p{60, 300};
    s.h.touchAt(TouchPhase::Began, p);
    const float held = s.mapOffset();
    // The view takes over at the first clear move and follows the finger from there.
    s.h.touchAt(TouchPhase::Moved, {p.x, p.y + 30});
    s.h.touchAt(TouchPhase::Moved, {p.x, p.y + 60});
    s.h.touchAt(TouchPhase::Ended, {p.x, p.y + 60});
    s.h.runFor(1500);
    // The move to 30 passes the drag limit and hands the touch to the view, which then follows
    // from 30 to 60. A camera that was still running would have added its own travel in the 1500
    // ms.
    EXPECT_FLOAT_EQ(s.mapOffset(), held + 30) << "only the finger moved the map";
}

TEST(LevelSelect, BackGoesToTheMenuAsItWasLeft) {
    Screen s;
    s.open();
    Scene* menu = s.h.engine->scenes->find("menu");
    // The pieces of the title make tap sounds as they land, so those have to be dropped before
    // counting the one from the button.
    s.h.clearSounds();
    s.h.tap("levelSelectBack");
    EXPECT_EQ(s.h.countSound("audio/sfx_"), 1) << "the tap sound";
    s.h.runFor(820);
    EXPECT_EQ(s.h.engine->scenes->currentName(), "menu");
    EXPECT_EQ(s.h.engine->scenes->find("menu"), menu) << "not built anew";
    // Hidden: the marker stops bobbing.
    Node* hero = s.h.engine->scenes->find("levelSelect")->view->find("heroMarker");
    // The hidden scene stays built and its marker can still be read. 1500 ms is long enough for a
    // running bob to show as a changed y.
    const float y = hero->y;
    s.h.runFor(1500);
    EXPECT_EQ(hero->y, y);
}

// Every "ZONE n" sign of the map art, at every resting scroll of the map:
// never under the back button or the piggy badge, both fixed on the screen,
// and never on a level's button.
TEST(LevelSelect, NoZoneSignIsCoveredAtAnyScroll) {
    Screen s;
    s.open(reached(20));
    const Bounds back = s.node("levelSelectBack")->contentBounds();
    const Bounds pig = s.node("piggyPig")->contentBounds(), box = s.node("piggyBox")->contentBounds();
    auto overlap = [](const Bounds& a, const Bounds& b) {
        return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
    };
    Group& content = s.map().content();
    // The resting scrolls run from this negative offset, with the map's bottom on screen, up to 0
    // with its top on screen. The loop works out where the sign would be at every whole step from
    // there instead of scrolling the view.
    const float lowest = s.h.engine->contentHeight() - kLevelMapHeight;
    for (int t = 1; t <= 7; ++t) {
        SCOPED_TRACE("zone " + std::to_string(t));
        const Bounds sign = zoneSignBounds(t);
        EXPECT_GE(sign.xMin, 0);
        EXPECT_LE(sign.xMax, 320);
        for (int n = 1; n <= 20; ++n) {
            const Point at = levelSpot(n);
            // Half the size of the button: boss icons are 50 across and ordinary ones 43.
            const float r = isBossLevel(n) ? 25 : 21.5f;
            EXPECT_FALSE(overlap(sign, {at.x - r, at.y - r, at.x + r, at.y + r})) << "on level " << n;
        }
        int covered = 0;
        for (float y = lowest; y <= 0; y += 1) {
            Bounds shown{sign.xMin + content.x, sign.yMin + y, sign.xMax + content.x, sign.yMax + y};
            // A position counts once even if the sign is under two things there. Counting gives
            // one failure with the number of bad positions instead of one per position.
            covered += overlap(shown, back) || overlap(shown, pig) || overlap(shown, box);
        }
        EXPECT_EQ(covered, 0) << "scroll positions that hide it";
    }
}

TEST(LevelSelect, ThePiggyBadgeShowsTheSavingsAndGreysOutAtZero) {
    struct Case {
        int saved;
        const char* pig;
    };
    // The picture changes between 0 and 1 and again between 100 and 101. Only an empty bank greys
    // the badge and keeps it from opening the overlay.
    for (Case c : {Case{0, "piggy1"}, Case{1, "piggy2"}, Case{100, "piggy2"}, Case{101, "piggy3"}}) {
        SCOPED_TRACE(c.saved);
        Screen s;
        s.open([&](Record& r) { r["piggybank"] = c.saved; });
        auto* pig = dynamic_cast<Image*>(s.node("piggyPig"));
        EXPECT_EQ(pig->path, std::string("images/piggy/") + c.pig + ".png");
        EXPECT_EQ(static_cast<Text*>(s.node("piggyAmount"))->text(), std::to_string(c.saved));
        const float alpha = c.saved == 0 ? 0.5f : 1.0f;
        for (const char* part : {"piggyPig", "piggyBox", "piggyAmount", "piggyCoin"})
            EXPECT_FLOAT_EQ(s.node(part)->alpha, alpha) << part;
        s.h.tap("piggyBadge");
        s.h.runFor(520);
        EXPECT_EQ(s.h.engine->scenes->overlayName(), c.saved == 0 ? "" : "piggy");
    }
}

TEST(LevelSelect, ThePiggyBadgeFollowsTheSavingsEveryFrame) {
    Screen s;
    s.open([](Record& r) { r["piggybank"] = 30; });
    auto* amount = static_cast<Text*>(s.node("piggyAmount"));
    // Changed in memory alone, with no write and no event, so the badge has to read the settings
    // itself on the next frame.
    s.h.game->loadedSettings.set(key::piggybank, 42);
    s.h.runFor(20);
    EXPECT_EQ(amount->text(), "42");
    s.h.game->loadedSettings.set(key::piggybank, 0);
    s.h.runFor(20);
    EXPECT_EQ(amount->text(), "0");
    EXPECT_FLOAT_EQ(s.node("piggyPig")->alpha, 0.5f);
    // Once greyed it stays inactive while the screen lives.
    s.h.game->loadedSettings.set(key::piggybank, 7);
    s.h.runFor(20);
    EXPECT_EQ(amount->text(), "7");
    s.h.tap("piggyBadge");
    s.h.runFor(520);
    EXPECT_EQ(s.h.engine->scenes->overlayName(), "");
}

TEST(LevelSelect, PressingTheBadgeShrinksItAndOnlyAReleaseOnItOpens) {
    Screen s;
    s.open([](Record& r) { r["piggybank"] = 12; });
    Point p = s.h.centreOf(s.node("piggyBadge"));
    s.h.touchAt(TouchPhase::Began, p);
    EXPECT_FLOAT_EQ(s.node("piggyPig")->xScale, 0.9f);
    // The coin rests at 0.15, not 1. Both parts lose 0.1 of scale when pressed: 1 becomes 0.9 and
    // 0.15 becomes 0.05.
    EXPECT_FLOAT_EQ(s.node("piggyCoin")->xScale, 0.05f);
    s.h.touchAt(TouchPhase::Moved, {p.x, p.y - 200});
    EXPECT_FLOAT_EQ(s.node("piggyPig")->xScale, 1.0f);
    EXPECT_FLOAT_EQ(s.node("piggyCoin")->xScale, 0.15f);
    s.h.touchAt(TouchPhase::Ended, {p.x, p.y - 200});
    s.h.runFor(520);
    EXPECT_EQ(s.h.engine->scenes->overlayName(), "");
}

// saved has to be above 0, because a greyed badge does not open. 520 ms sees the fade-in through,
// so callers start with the overlay fully shown.
void openPiggy(Screen& s, int saved) {
    s.open([saved](Record& r) { r["piggybank"] = saved; });
    s.h.tap("piggyBadge");
    s.h.runFor(520);
    ASSERT_EQ(s.h.engine->scenes->overlayName(), "piggy");
}

TEST(PiggyOverlay, ShowsTheSavingsUnderTurningPulsingRays) {
    Screen s;
    openPiggy(s, 345);
    EXPECT_EQ(static_cast<Text*>(s.node("piggySaved"))->text(), "345");
    EXPECT_EQ(static_cast<Text*>(s.node("piggyHeading"))->text(), "Coins Earned:");
    auto* popup = s.node("piggyPopUp");
    EXPECT_FLOAT_EQ(popup->width(), 320);
    EXPECT_FLOAT_EQ(popup->height(), 240);
    Node* rays = s.node("piggyRays");
    // Sampled over two turns: a full circle each 5 s, 100 % to 200 % and back each 2 s.
    float lo = 10, hi = 0, turned = 0, last = rays->rotation;
    for (int i = 0; i < 600; ++i) {
        s.h.runFor(Engine::kStepMs);
        lo = std::min(lo, rays->xScale), hi = std::max(hi, rays->xScale);
        // The angle drops back by 360 after a full turn, so a smaller value than before means it
        // wrapped: from 358 to 1 adds 1 + 360 - 358 = 3. 600 frames make 10 s, two turns of 5 s.
        turned += rays->rotation >= last ? rays->rotation - last : rays->rotation + 360 - last;
        last = rays->rotation;
    }
    EXPECT_NEAR(lo, 1, 0.02f);
    EXPECT_NEAR(hi, 2, 0.02f);
    EXPECT_NEAR(turned, 360 * 2, 8);
}

TEST(PiggyOverlay, ClosesOnAReleaseOnTheDarkLayerAndNotOnThePopup) {
    Screen s;
    openPiggy(s, 10);
    s.h.tap("piggyPopUp");
    s.h.runFor(600);
    EXPECT_EQ(s.h.engine->scenes->overlayName(), "piggy");

    s.h.tapAt(20, 60);  // dark layer, over the back button below
    s.h.runFor(250);
    EXPECT_EQ(s.h.engine->scenes->overlayName(), "piggy") << "fading out";
    // Touches during the fade-out stay on the overlay.
    s.h.tap("level1");
    // With the 250 ms above this makes 520 ms, enough for the fade-out to end.
    s.h.runFor(270);
    EXPECT_EQ(s.h.engine->scenes->overlayName(), "");
    EXPECT_EQ(s.events("SELECTS_1_ONLEVEL_SELECT"), 0);
    // The closing tap was over the back button, so a touch that went through the overlay would
    // have started the move to the menu.
    EXPECT_EQ(s.h.engine->scenes->currentName(), "levelSelect");
    // And the map answers again.
    s.h.tap("level1");
    EXPECT_EQ(s.events("SELECTS_1_ONLEVEL_SELECT"), 1);
}

TEST(PiggyOverlay, AReleaseOfATouchThatBeganBeforeItOpenedLeavesItOpen) {
    Screen s;
    s.open([](Record& r) { r["piggybank"] = 10; });
    const Point p{40, 120};  // on the map, and later on the dark layer above the popup
    s.h.touchAt(TouchPhase::Began, p);
    s.key("p", 520);
    ASSERT_EQ(s.h.engine->scenes->overlayName(), "piggy");
    // The finger comes up on the dark layer, but its press belonged to the map. Closing needs a
    // press that the overlay itself has seen.
    s.h.touchAt(TouchPhase::Ended, p);
    s.h.runFor(600);
    EXPECT_EQ(s.h.engine->scenes->overlayName(), "piggy");
}

TEST(LevelSelect, KeysMoveAFocusAlongThePathPickAndGoBack) {
    Screen s;
    // 100 coins is exactly the price, so the purchase by keys further down succeeds.
    s.open(reached(2, 100));
    Node* ring = s.node("levelFocus");
    EXPECT_FALSE(ring->visible) << "no focus until a key is used";
    // The first arrow only shows the ring on the hero's level and does not move it; the second one
    // takes the first step.
    s.key("Up");
    EXPECT_TRUE(ring->visible);
    EXPECT_FLOAT_EQ(ring->y, s.node("level2")->y) << "starts on the hero's level";
    s.key("Up");
    EXPECT_FLOAT_EQ(ring->y, s.node("lock3")->y) << "a locked level's lock";
    // Left steps back like Down, and Right steps on like Up. Two steps lead from 3 to 1, and the
    // third finds nowhere to go.
    s.key("Down"), s.key("Down"), s.key("Left");
    EXPECT_FLOAT_EQ(ring->y, s.node("level1")->y) << "stops at level 1";

    // All the way up: the map scrolls to keep the focus clear of the back button and the badge.
    for (int i = 0; i < 25; ++i) {
        s.key("Right");
        const float onScreen = ring->y + s.mapOffset();
        EXPECT_GE(onScreen, 100 - 0.01f);
        EXPECT_LE(onScreen, s.h.engine->contentHeight() - 110 + 0.01f);
    }
    EXPECT_FLOAT_EQ(ring->y, s.node("lock20")->y);
    s.key("Enter");
    EXPECT_EQ(s.boxText(), "This level is locked! Go and defeat the boss first!");
    s.key("Escape");
    EXPECT_EQ(s.boxText(), "") << "Escape closes the box first";
    EXPECT_EQ(s.h.engine->scenes->currentName(), "levelSelect");

    // Down to the lock of level 3 and buy it by keys.
    for (int i = 0; i < 17; ++i) s.key("Down");
    EXPECT_FLOAT_EQ(ring->y, s.node("lock3")->y);
    s.key("Enter");
    s.key("Enter");  // Yes
    EXPECT_EQ(s.boxText(), "Level Unlocked Thanks");
    s.key("Enter");
    EXPECT_EQ(s.boxText(), "");
    // A lock stands 20 below its button, so the ring's y tells the two apart: after the purchase
    // it must have moved up by 20.
    EXPECT_FLOAT_EQ(ring->y, s.node("level3")->y) << "the focus is on the button now";
    s.key("Enter");
    EXPECT_EQ(s.events("SELECTS_3_ONLEVEL_SELECT"), 1);
    s.h.runFor(820);
    EXPECT_EQ(s.equip.params.value("level", 0), 3);
}

TEST(LevelSelect, EnterPlaysTheHerosLevelAndEscapeIsBack) {
    Screen s;
    s.open(reached(4));
    // No arrow was pressed, so there is no ring in view; Enter still works and takes the hero's
    // level.
    s.key("Enter");
    EXPECT_EQ(s.events("SELECTS_4_ONLEVEL_SELECT"), 1);
    s.h.runFor(820);
    EXPECT_EQ(s.h.engine->scenes->currentName(), "equip");

    s.h.engine->scenes->removeScene("levelSelect");
    s.h.engine->scenes->gotoScene("levelSelect");
    s.h.runFor(kSettle);
    s.key("Escape");
    s.h.runFor(820);
    EXPECT_EQ(s.h.engine->scenes->currentName(), "menu");
}

TEST(PiggyOverlay, POpensItAndEscapeClosesItWithoutLeavingTheMap) {
    Screen s;
    s.open([](Record& r) { r["piggybank"] = 55; });
    s.key("p", 520);
    ASSERT_EQ(s.h.engine->scenes->overlayName(), "piggy");
    s.key("Up"), s.key("Enter");
    EXPECT_EQ(s.events("SELECTS_1_ONLEVEL_SELECT"), 0) << "the map hears no keys under the overlay";
    s.key("Escape", 520);
    EXPECT_EQ(s.h.engine->scenes->overlayName(), "");
    EXPECT_EQ(s.h.engine->scenes->currentName(), "levelSelect");
    // If the Escape had also reached the map, the move to the menu would be finished after another
    // 820 ms.
    s.h.runFor(820);
    EXPECT_EQ(s.h.engine->scenes->currentName(), "levelSelect");
}

}  // namespace
}  // namespace vz::test
