// The tutorial overlay: typing pace and tick sound, the tap rules, balloon and
// illustration changes, the completion callback, touch focus, two overlays at
// once, and scripts that can't be shown.
#include <gtest/gtest.h>

#include <fstream>

#include "harness.h"
#include "kit/tutorial.h"

namespace vz::test {
namespace {

// tests/data/tutorial/tutorial.json, by step:
//  1 "Hello there" (uiBalloonA, picOne), "Second page" (uiBalloonB, none)
//  2 "One"
//  3 "Plain" (none), "With a picture" (picTwo), "Another picture" (picThree), "Gone again" (none)
//  4 "" then "After a blank"
//  5 "héllo" (six bytes)
//  6 no pages; 7 a page without a balloon; 8 no EventImages entry; 9-16 absent
const std::filesystem::path kFixture = std::filesystem::path(VZ_SOURCE_DATA_DIR) / "../tests/data/tutorial";

class TutorialTest : public ::testing::Test {
protected:
    TutorialTest() {
        h.log().setEcho(false);
        h.engine->resources.prependRoot(kFixture);
        h.game->sounds["tutorialText"] = h.engine->audio->load("audio/sfx_tutorial_text.mp3");
    }

    std::shared_ptr<Group> open(int step, int* done) {
        return tutorialFunction(*h.game, step, [done] { ++*done; });
    }
    static std::string text(Group& o) { return o.findAs<Text>("tutorialText")->text(); }
    static std::string balloon(Group& o) { return o.findAs<Image>("tutorialBalloon")->path; }
    static std::string picture(Group& o) {
        auto* img = o.findAs<Image>("tutorialImage");
        return img ? img->path : "";
    }
    void tap() { h.tapAt(160, 100); }  // anywhere: the dimmer covers the screen
    int ticks() { return h.countSound("sfx_tutorial_text"); }

    Harness h{"tutorial"};
};

TEST_F(TutorialTest, TypesOneByteEveryFiftyMillisecondsWithATick) {
    struct Case {
        double ms;
        std::string shown;
    };
    const Case cases[] = {
        {30, ""}, {75, "H"}, {275, "Hello"}, {540, "Hello ther"}, {560, "Hello there"}, {3000, "Hello there"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        Harness local("tutorial-pace");
        local.engine->resources.prependRoot(kFixture);
        local.game->sounds["tutorialText"] = local.engine->audio->load("audio/sfx_tutorial_text.mp3");
        auto o = tutorialFunction(*local.game, 1, {});
        ASSERT_NE(o, nullptr);
        local.runFor(c.ms);
        EXPECT_EQ(text(*o), c.shown);
        EXPECT_EQ(local.countSound("sfx_tutorial_text"), static_cast<int>(c.shown.size()));
    }
}

TEST_F(TutorialTest, SilentWithSoundEffectsOffButSamePace) {
    h.game->g.sfx = false;
    int done = 0;
    auto o = open(1, &done);
    h.runFor(275);
    EXPECT_EQ(text(*o), "Hello");
    h.runFor(400);
    EXPECT_EQ(text(*o), "Hello there");
    EXPECT_EQ(ticks(), 0);
}

TEST_F(TutorialTest, CountsBytesButNeverShowsHalfALetter) {
    struct Case {
        double ms;
        std::string shown;
    };
    // "h", then the two bytes of "é": after two ticks only "h" can be shown.
    const Case cases[] = {{75, "h"}, {125, "h"}, {175, "h\u00e9"}, {325, "h\u00e9llo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        Harness local("tutorial-utf8");
        local.engine->resources.prependRoot(kFixture);
        local.game->sounds["tutorialText"] = local.engine->audio->load("audio/sfx_tutorial_text.mp3");
        auto o = tutorialFunction(*local.game, 5, {});
        ASSERT_NE(o, nullptr);
        local.runFor(c.ms);
        EXPECT_EQ(text(*o), c.shown);
        EXPECT_EQ(local.countSound("sfx_tutorial_text"), static_cast<int>(c.ms / kTutorialTypeMs));
    }
}

TEST_F(TutorialTest, TapWhileTypingCompletesThePageAndTheNextTapTurnsIt) {
    int done = 0;
    auto o = open(1, &done);
    EXPECT_EQ(text(*o), "");
    EXPECT_EQ(balloon(*o), "images/tutorial/uiBalloonA.png");
    EXPECT_EQ(picture(*o), "images/tutorial/picOne.jpg");
    h.runFor(120);
    EXPECT_EQ(text(*o), "He");

    tap();
    EXPECT_EQ(text(*o), "Hello there");
    EXPECT_EQ(ticks(), 2);
    h.runFor(1000);  // typing stopped: no more letters or ticks, still page 1
    EXPECT_EQ(ticks(), 2);
    EXPECT_EQ(balloon(*o), "images/tutorial/uiBalloonA.png");
    EXPECT_EQ(picture(*o), "images/tutorial/picOne.jpg");

    tap();
    // Page 2's balloon at once; page 1's text until page 2's first letter.
    EXPECT_EQ(balloon(*o), "images/tutorial/uiBalloonB.png");
    EXPECT_EQ(picture(*o), "");
    EXPECT_EQ(text(*o), "Hello there");
    h.runFor(40);
    EXPECT_EQ(text(*o), "S");
    EXPECT_EQ(done, 0);
}

TEST_F(TutorialTest, LastPageNeedsATapAfterItsTextBeforeOnDoneRunsOnce) {
    int done = 0;
    bool overlayUpAtDone = false;
    std::shared_ptr<Group> o;
    o = tutorialFunction(*h.game, 2, [&] {
        ++done;
        overlayUpAtDone = o && !o->removed() && h.find("tutorial") != nullptr;
    });
    h.runFor(60);
    tap();  // completes the typing only
    EXPECT_EQ(text(*o), "One");
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(o->removed());

    tap();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(overlayUpAtDone);
    EXPECT_TRUE(o->removed());
    EXPECT_EQ(h.find("tutorial"), nullptr);

    tap();
    h.runFor(1000);
    EXPECT_EQ(done, 1);
}

TEST_F(TutorialTest, OnePageFullyTypedClosesOnTheFirstTap) {
    int done = 0;
    auto o = open(2, &done);
    h.runFor(500);
    tap();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(o->removed());
}

TEST_F(TutorialTest, IllustrationFollowsThePagesAndAnEmptyNameRemovesIt) {
    int done = 0;
    auto o = open(3, &done);
    const std::string expected[] = {"", "images/tutorial/picTwo.jpg", "images/tutorial/picThree.jpg", ""};
    const std::string balloons[] = {"uiBalloonA", "uiBalloonB", "uiBalloonA", "uiBalloonB"};
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(picture(*o), expected[page]);
        EXPECT_EQ(balloon(*o), "images/tutorial/" + balloons[page] + ".png");
        if (o->find("tutorialImage")) {
            // The text and the arrow stay readable over the picture.
            auto& kids = o->children();
            auto at = [&](const char* n) {
                for (size_t i = 0; i < kids.size(); ++i)
                    if (kids[i]->name == n) return i;
                return kids.size();
            };
            EXPECT_LT(at("tutorialImage"), at("tutorialText"));
            EXPECT_LT(at("tutorialImage"), at("tutorialArrow"));
        }
        h.runFor(1000);
        tap();
    }
    EXPECT_EQ(done, 1);
}

TEST_F(TutorialTest, ABlankPageIsShownAtOnceAndTypesNothing) {
    int done = 0;
    auto o = open(4, &done);
    h.runFor(500);
    EXPECT_EQ(ticks(), 0);
    EXPECT_EQ(text(*o), "");
    tap();  // already complete: turns the page
    h.runFor(40);
    EXPECT_EQ(text(*o), "A");
}

TEST_F(TutorialTest, AStepWithoutIllustrationsShowsNone) {
    int done = 0;
    auto o = open(8, &done);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(picture(*o), "");
    h.runFor(1000);
    EXPECT_EQ(text(*o), "Nine bytes");
}

TEST_F(TutorialTest, LayoutOnTheScreen) {
    int done = 0;
    auto o = open(1, &done);
    const float w = h.engine->contentWidth(), hgt = h.engine->contentHeight();
    Bounds b = o->find("tutorialDimmer")->contentBounds();
    EXPECT_FLOAT_EQ(b.width(), w);
    EXPECT_FLOAT_EQ(b.height(), hgt);
    EXPECT_FLOAT_EQ(o->find("tutorialDimmer")->alpha, 0.75f);
    b = o->find("tutorialBalloon")->contentBounds();
    EXPECT_FLOAT_EQ(b.xMin, (w - 320) / 2);
    EXPECT_FLOAT_EQ(b.yMax, hgt);
    EXPECT_FLOAT_EQ(b.height(), 265);
    b = o->find("tutorialImage")->contentBounds();
    EXPECT_FLOAT_EQ(b.width(), 290);
    EXPECT_FLOAT_EQ(b.height(), 170);
    EXPECT_FLOAT_EQ((b.xMin + b.xMax) / 2, w / 2);
    EXPECT_LE(b.yMax, hgt / 2);
    auto* t = o->findAs<Text>("tutorialText");
    EXPECT_EQ(t->font(), "ManMachineBB_bolditalic.ttf");
    EXPECT_FLOAT_EQ(t->fontSize(), 15);
    EXPECT_FLOAT_EQ(t->wrapWidth(), w - 50);
    EXPECT_EQ(t->align(), TextAlign::Left);
    h.runFor(1000);
    EXPECT_FLOAT_EQ(t->contentBounds().yMin, hgt - 100);
    b = o->find("tutorialArrow")->contentBounds();
    EXPECT_EQ(o->findAs<Image>("tutorialArrow")->path, "images/tutorial/tutorialArrow.png");
    EXPECT_FLOAT_EQ((b.xMin + b.xMax) / 2, w / 2 + 160 - 15);
    EXPECT_FLOAT_EQ((b.yMin + b.yMax) / 2, hgt - 15);
}

// A control beneath that counts every touch phase it is offered.
std::shared_ptr<Rect> counterBeneath(Harness& h, int* touches) {
    auto r = make<Rect>(320, 568);
    r->x = 160, r->y = 284;
    r->addTouch([touches](TouchEvent&) {
        ++*touches;
        return true;
    });
    h.engine->stage->insert(r);
    return r;
}

TEST_F(TutorialTest, TakesEveryTouchWhileOpenAndOnlyReleasesMoveIt) {
    int beneath = 0, done = 0;
    auto under = counterBeneath(h, &beneath);
    auto o = open(1, &done);
    h.runFor(120);
    // A press, a drag and a cancelled touch do nothing but are kept from below.
    h.touchAt(TouchPhase::Began, {100, 400});
    h.touchAt(TouchPhase::Moved, {200, 100});
    h.touchAt(TouchPhase::Cancelled, {200, 100});
    EXPECT_EQ(beneath, 0);
    EXPECT_NE(text(*o), "Hello there");  // still typing
    h.runFor(1000);
    tap();
    tap();
    h.runFor(1000);
    tap();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(beneath, 0);
    // Closed: the control below is reachable again.
    tap();
    EXPECT_EQ(beneath, 2);
}

TEST_F(TutorialTest, AReleaseComesBackToTheOverlayThatWasPressed) {
    int doneA = 0, doneB = 0;
    auto a = open(1, &doneA);
    h.runFor(120);
    h.touchAt(TouchPhase::Began, {160, 300});
    // Another step opens above while the finger is down (a caller's timer).
    auto b = open(2, &doneB);
    h.touchAt(TouchPhase::Ended, {160, 300});
    EXPECT_EQ(text(*a), "Hello there");  // the release completed A's typing
    EXPECT_NE(text(*b), "One");
    // The next touch begins on B, the top one.
    h.runFor(1000);
    tap();
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(doneA, 0);
    EXPECT_FALSE(a->removed());
}

TEST_F(TutorialTest, TwoOverlaysTypeOnTheirOwnAndCloseIndependently) {
    int doneA = 0, doneB = 0;
    auto a = open(1, &doneA);
    auto b = open(2, &doneB);
    h.runFor(1000);
    EXPECT_EQ(text(*a), "Hello there");
    EXPECT_EQ(text(*b), "One");
    EXPECT_EQ(ticks(), 11 + 3);

    tap();  // the later one lies on top
    EXPECT_EQ(doneB, 1);
    EXPECT_TRUE(b->removed());
    EXPECT_FALSE(a->removed());
    EXPECT_EQ(balloon(*a), "images/tutorial/uiBalloonA.png");

    tap();  // now A's: to page 2
    EXPECT_EQ(balloon(*a), "images/tutorial/uiBalloonB.png");
    h.runFor(1000);
    tap();
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);
    EXPECT_EQ(h.find("tutorial"), nullptr);
}

TEST_F(TutorialTest, AStepOpenedFromOnDoneTakesTheNextTaps) {
    int doneFirst = 0, doneSecond = 0;
    std::shared_ptr<Group> second;
    auto first = tutorialFunction(*h.game, 2, [&] {
        ++doneFirst;
        second = tutorialFunction(*h.game, 1, [&] { ++doneSecond; });
    });
    h.runFor(500);
    tap();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->removed());
    EXPECT_FALSE(second->removed());
    h.runFor(1000);
    EXPECT_EQ(text(*second), "Hello there");
    tap();
    EXPECT_EQ(balloon(*second), "images/tutorial/uiBalloonB.png");
    EXPECT_EQ(doneFirst, 1);
    EXPECT_EQ(doneSecond, 0);
}

TEST_F(TutorialTest, RemovedFromOutsideItStopsWithoutOnDone) {
    int done = 0;
    auto o = open(1, &done);
    h.runFor(120);
    o->removeSelf();  // its screen was left
    h.runFor(1000);
    EXPECT_EQ(ticks(), 2);
    EXPECT_EQ(done, 0);
}

// Scripts that can't be shown: a warning, no overlay, and onDone on the next
// frame (never inside the call), exactly once.
TEST_F(TutorialTest, AStepThatCantBeShownIsSkippedAndStillCompletes) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no tutorial.json at all; "": the fixture
        int step;
    };
    const Case cases[] = {
        {"missing file", nullptr, 1},
        {"not JSON", "{\"Scripts\": [[\"Hi\"", 1},
        {"not an object", "[[\"Hi\"]]", 1},
        {"Scripts not a list", "{\"Scripts\": 3, \"BalloonImages\": [[\"b\"]]}", 1},
        {"page text not a string", "{\"Scripts\": [[7]], \"BalloonImages\": [[\"b\"]]}", 1},
        {"no BalloonImages", "{\"Scripts\": [[\"Hi\"]]}", 1},
        {"step with no pages", "", 6},
        {"page without balloon", "", 7},
        {"step absent from the script", "", 9},
        {"step 0", "", 0},
        {"step 17", "", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness local("tutorial-bad");
        std::filesystem::path dir = local.saveDir / "res";
        std::filesystem::create_directories(dir);
        if (c.file && *c.file) std::ofstream(dir / "tutorial.json") << c.file;
        local.engine->resources.clearRoots();
        local.engine->resources.addRoot(c.file && !*c.file ? kFixture : dir);
        local.log().setEcho(false);
        int done = 0;
        auto o = tutorialFunction(*local.game, c.step, [&done] { ++done; });
        EXPECT_EQ(o, nullptr);
        EXPECT_EQ(done, 0);
        EXPECT_TRUE(local.log().contains("tutorial step " + std::to_string(c.step) + " skipped"));
        EXPECT_EQ(local.find("tutorial"), nullptr);
        local.runFor(Engine::kStepMs);
        EXPECT_EQ(done, 1);
        local.runFor(1000);
        EXPECT_EQ(done, 1);
        // And without a callback nothing breaks.
        EXPECT_EQ(tutorialFunction(*local.game, c.step), nullptr);
        local.runFor(100);
    }
}

TEST_F(TutorialTest, TheScriptIsReadAfreshOnEveryCall) {
    Harness local("tutorial-fresh");
    std::filesystem::path dir = local.saveDir / "res";
    std::filesystem::create_directories(dir);
    local.engine->resources.clearRoots();
    local.engine->resources.addRoot(dir);
    auto write = [&](const char* s) {
        std::ofstream(dir / "tutorial.json") << "{\"Scripts\": [[\"" << s << "\"]], \"BalloonImages\": [[\"b\"]]}";
    };
    write("first");
    auto a = tutorialFunction(*local.game, 1);
    write("second");
    auto b = tutorialFunction(*local.game, 1);
    local.runFor(1000);
    EXPECT_EQ(text(*a), "first");
    EXPECT_EQ(text(*b), "second");
}

// The game's own script: all sixteen steps can be shown, and every page fits
// its balloon.
TEST(TutorialScript, EveryStepOfTheGamesScriptLoads) {
    auto log = std::make_shared<Log>();
    log->setEcho(false);
    Resources res(log);
    res.addRoot(VZ_SOURCE_DATA_DIR);
    for (int step = 1; step <= kTutorialSteps; ++step) {
        SCOPED_TRACE(step);
        auto pages = readTutorialStep(res, step);
        ASSERT_TRUE(pages.has_value());
        EXPECT_FALSE(pages->empty());
        for (const TutorialPage& p : *pages) {
            EXPECT_FALSE(p.text.empty());
            EXPECT_EQ(p.balloon.rfind("ui", 0), 0u) << p.balloon;
            // From the text's top to the balloon's bottom edge, above the arrow.
            EXPECT_LE(TextMeasure{}("ManMachineBB_bolditalic.ttf", 15, p.text, 320 - 50).height, 80) << p.text;
        }
    }
    EXPECT_FALSE(log->contains("tutorial step"));
}

}  // namespace
}  // namespace vz::test
