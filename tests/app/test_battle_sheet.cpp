// The battle-scale sheet: what counts as the visible part of a pose, how far
// past the screen it reaches, the headless pages, and the generated art
// measured as the battle places it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>

#include "app/app.h"
#include "app/battle_sheet.h"
#include "engine/skeleton_data.h"
#include "harness.h"

namespace vz::test {
namespace {

// A 20 x 10 dot on a bone 10 below the root; a second bone turned a quarter.
const char* kExport = R"({
  "skeleton": {"spine": "4.0"},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": -10},
            {"name": "arm", "parent": "root", "x": 100, "rotation": 90}],
  "slots": [{"name": "body", "bone": "body", "attachment": "dot"},
            {"name": "arm", "bone": "arm", "attachment": "dot"}],
  "skins": [{"name": "default", "attachments": {
    "body": {"dot": {"width": 20, "height": 10}},
    "arm": {"dot": {"width": 20, "height": 10}}}}],
  "animations": {"idle": {}}
})";

// Parses the small export above and poses it. The order of members matters: data is parsed with
// log, and view is built from data. Slot 0 is the upright body, slot 1 the turned arm.
struct Fixture {
    Log log;
    SkeletonDataPtr data = parseSkeletonData(kExport, {"images/t/", 1, nullptr}, "test", log);
    SkeletonView view{data, std::make_shared<Log>()};
    Fixture() {
        view.skeleton.setToSetupPose();
        // Bounds are taken from the bones' world positions, which are not valid until this has run
        // after the pose is set.
        view.skeleton.updateWorldTransform();
    }
    // Hides the other slots by setting their alpha to 0, so the bounds come from one image. It
    // does not show them again; a test that needs another slot makes a new Fixture.
    void only(int slot) {
        for (size_t i = 0; i < view.skeleton.slots.size(); ++i)
            if (static_cast<int>(i) != slot) view.skeleton.slots[i].color.a = 0;
    }
};

TEST(BattleSheetTest, VisibleBoundsFollowTheOpaquePartOfEachTurnedImage) {
    {
        Fixture f;
        f.only(0);
        auto b = visibleBounds(f.view, wholeImages());
        ASSERT_TRUE(b);
        // The export counts y upwards and the screen downwards, so the bone at -10 lies 10 below
        // the root. A 20 x 10 image centred there covers -10 to 10 across and 5 to 15 down.
        EXPECT_FLOAT_EQ(b->xMin, -10);
        EXPECT_FLOAT_EQ(b->xMax, 10);
        EXPECT_FLOAT_EQ(b->yMin, 5);
        EXPECT_FLOAT_EQ(b->yMax, 15);
        // Only the left half of the image is opaque.
        auto leftHalf = [](const std::string&, float) { return std::optional<Bounds>(Bounds{0, 0, 0.5f, 1}); };
        b = visibleBounds(f.view, leftHalf);
        ASSERT_TRUE(b);
        EXPECT_FLOAT_EQ(b->xMin, -10);
        // The opaque part is given in fractions of the image: 0 to 0.5 of a width of 20 is -10 to
        // 0. The transparent half no longer counts.
        EXPECT_FLOAT_EQ(b->xMax, 0);
    }
    {
        // Turned a quarter, the image's width runs down the screen: its
        // left half is one end of the upright bar.
        Fixture f;
        f.only(1);
        auto b = visibleBounds(f.view, wholeImages());
        ASSERT_TRUE(b);
        // A quarter turn swaps the sides, so the 20 x 10 image measures 10 wide and 20 high.
        EXPECT_NEAR(b->width(), 10, 1e-3);
        EXPECT_NEAR(b->height(), 20, 1e-3);
        auto leftHalf = [](const std::string&, float) { return std::optional<Bounds>(Bounds{0, 0, 0.5f, 1}); };
        auto half = visibleBounds(f.view, leftHalf);
        ASSERT_TRUE(half);
        EXPECT_NEAR(half->width(), 10, 1e-3);
        EXPECT_NEAR(half->height(), 10, 1e-3);
        // The half must share its top or its bottom with the whole bar. Bounds of the right size
        // but floating in the middle would mean the trim was applied before the turn in the wrong
        // place.
        EXPECT_TRUE(std::fabs(half->yMin - b->yMin) < 1e-3 || std::fabs(half->yMax - b->yMax) < 1e-3);
    }
}

TEST(BattleSheetTest, AFaintSlotAsksForMoreOpaquePixelsAndAnInvisibleOneShowsNothing) {
    Fixture f;
    f.only(0);
    // Keeps the opacity that visibleBounds() asked the trim for, which is the value under test
    // here.
    float asked = 0;
    auto record = [&](const std::string&, float minAlpha) {
        asked = minAlpha;
        return std::optional<Bounds>(Bounds{0, 0, 1, 1});
    };
    f.view.skeleton.slots[0].color.a = 0.5f;
    EXPECT_TRUE(visibleBounds(f.view, record));
    // A pixel counts as visible from a tenth of full opacity as drawn. Through a slot of 0.5 the
    // image itself needs 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(asked, 0.2f, 1e-6) << "a tenth of what shows, through a half-transparent slot";
    f.view.skeleton.slots[0].color.a = 0.05f;
    // At 0.05 even a fully opaque pixel is drawn fainter than a tenth, so no bounds come back
    // although the trim offers the whole image.
    EXPECT_FALSE(visibleBounds(f.view, record)) << "fainter than a tenth all over";
    f.view.skeleton.slots[0].color.a = 1;
    auto none = [](const std::string&, float) { return std::optional<Bounds>(); };
    EXPECT_FALSE(visibleBounds(f.view, none)) << "an image with no pixel that opaque";
}

// Each box is xMin, yMin, xMax, yMax on a 320 x 568 screen. 346 is 26 past the right edge and 600
// is 32 past the bottom; worst() is the larger. The half-unit allowance applies only to the words:
// 0.4 past reads "on screen", but worst() still returns 0.4.
TEST(BattleSheetTest, ReachIsMeasuredPastEachEdgeAndIgnoresLessThanHalfAUnit) {
    struct Case {
        Bounds b;
        const char* says;
        float worst;
    };
    const Case cases[] = {
        {{10, 10, 310, 558}, "on screen", 0},
        {{-11, 50, 100, 100}, "off: left 11", 11},
        {{200, 0, 346, 600}, "off: right 26, bottom 32", 32},
        {{-0.4f, -0.3f, 320.2f, 568.4f}, "on screen", 0.4f},
        {{100, -20, 150, 40}, "off: top 20", 20},
    };
    for (const Case& c : cases) {
        ScreenReach r;
        r.add(c.b, 320, 568);
        EXPECT_EQ(r.describe(), c.says);
        EXPECT_NEAR(r.worst(), c.worst, 1e-4);
    }
    ScreenReach a, b;
    a.add({-5, 0, 100, 100}, 320, 568);
    b.add({0, 0, 330, 100}, 320, 568);
    // Adding one reach to another keeps the larger value for each edge, so 5 on the left from a
    // and 10 on the right from b both survive.
    a.add(b);
    EXPECT_EQ(a.describe(), "off: left 5, right 10") << "the worst of both, side by side";
}

TEST(BattleSheetTest, AlphaTrimReadsThePixelsOfTheImage) {
    auto dir = freshDir("alpha-trim");
    std::filesystem::create_directories(dir / "images");
    // Ten pixels a side, so each pixel is 0.1 in the fractions the trim returns.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0x00000000);
    // Columns 2 to 4 and rows 6 to 7. The far edges are exclusive, which gives 0.2 to 0.5 across
    // and 0.6 to 0.8 down.
    SDL_Rect solid{2, 6, 3, 2};
    SDL_FillRect(s, &solid, 0xffffffff);
    SDL_Rect faint{9, 0, 1, 1};
    SDL_FillRect(s, &faint, 0x14ffffff);  // alpha 20 of 255
    ASSERT_EQ(IMG_SavePNG(s, (dir / "images" / "dot.png").string().c_str()), 0);
    SDL_FreeSurface(s);
    Resources res(std::make_shared<Log>());
    res.addRoot(dir);
    AlphaTrim trim = imageAlphaTrim(res);
    auto solidBox = trim("images/dot.png", 0.5f);
    // The faint pixel's alpha of 20 / 255 is about 0.08, below the 0.5 asked for, so only the
    // solid block is measured.
    ASSERT_TRUE(solidBox);
    EXPECT_FLOAT_EQ(solidBox->xMin, 0.2f);
    EXPECT_FLOAT_EQ(solidBox->xMax, 0.5f);
    EXPECT_FLOAT_EQ(solidBox->yMin, 0.6f);
    EXPECT_FLOAT_EQ(solidBox->yMax, 0.8f);
    auto withFaint = trim("images/dot.png", 0.05f);
    ASSERT_TRUE(withFaint);
    // At a limit of 0.05 the faint pixel in the top right corner counts too, and stretches the box
    // to the right and top edges.
    EXPECT_FLOAT_EQ(withFaint->xMax, 1);
    EXPECT_FLOAT_EQ(withFaint->yMin, 0);
    EXPECT_FALSE(trim("images/dot.png", 1.5f)) << "no pixel is more than opaque";
    auto missing = trim("images/none.png", 0.1f);
    ASSERT_TRUE(missing) << "an image it cannot read counts as opaque all over";
    EXPECT_FLOAT_EQ(missing->xMax, 1);
    std::filesystem::remove_all(dir);
}

TEST(BattleSheetTest, HeadlessPagesAndOnePastTheLast) {
    auto dir = freshDir("battle-sheet-app");
    // Returns the status of start() when it refuses, and the exit code after the last frame
    // otherwise. The App ends with the call, so its files can be checked afterwards.
    auto run = [&](int page, const std::string& shot) {
        app::Options o;
        o.headless = true;
        o.frames = 3;
        o.battleSheetPage = page;
        o.saveDir = (dir / "save").string();
        o.screenshot = shot;
        app::App game(o);
        if (auto status = game.start()) return *status;
        while (game.frame()) {
        }
        return game.exitCode();
    };
    std::string shot = (dir / "sheet.png").string();
    EXPECT_EQ(run(1, shot), 0);
    EXPECT_GT(std::filesystem::file_size(shot), 10000u);
    // The first page past the end is worked out from the page count, so the test stays right when
    // pages are added.
    EXPECT_EQ(run(battleSheetPageCount() + 1, (dir / "none.png").string()), 2);
    // A refused page must stop before anything is drawn or written.
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
    std::filesystem::remove_all(dir);
}

// The generated set, placed as the battle places it.
class BattleArtTest : public ::testing::Test {
protected:
    // Measuring needs a whole game, so it is done once for all tests of the suite. The Harness
    // ends with this function and only the findings live on; the tests just read them.
    static void SetUpTestSuite() {
        Harness h("battle-art");
        findings_ = new std::vector<SheetFinding>(measureBattleSheet(*h.game, imageAlphaTrim(h.engine->resources)));
    }
    static void TearDownTestSuite() {
        delete findings_;
        // Cleared so that no test can reach the freed list if the suite is run again.
        findings_ = nullptr;
    }
    static std::vector<SheetFinding>* findings_;
};
std::vector<SheetFinding>* BattleArtTest::findings_ = nullptr;

TEST_F(BattleArtTest, EveryPanelFindsItsExportsAnimationsAndEvents) {
    // An empty list would let the loop below pass without looking at anything.
    ASSERT_FALSE(findings_->empty());
    for (const SheetFinding& f : *findings_) EXPECT_EQ(f.problem, "") << f.page << ", " << f.panel;
}

TEST_F(BattleArtTest, ProjectilesAndEffectsStayOnScreen) {
    int seen = 0;
    for (const SheetFinding& f : *findings_) {
        if (f.family != SheetFamily::Projectile && f.family != SheetFamily::Effect) continue;
        ++seen;
        // Half a unit is the same allowance that describe() uses for "on screen".
        EXPECT_LT(f.worst.worst(), 0.5f) << f.panel << ": " << f.subject << " " << f.worst.describe();
    }
    // The count shows that nothing was left out of the measuring. A new projectile or effect has
    // to be added to these numbers.
    EXPECT_EQ(seen, 12 + 11) << "every projectile kind, every effect and the death burst";
}

// At the standing point, in every animation a panel shows, and for the
// wheel and the last boss also where they back off to.
TEST_F(BattleArtTest, FightersStayOnScreen) {
    int seen = 0;
    for (const SheetFinding& f : *findings_) {
        // Findings at the end of a dash are skipped here; the melee test below checks them.
        if (f.family != SheetFamily::Fighter || f.atDash) continue;
        ++seen;
        EXPECT_LT(f.worst.worst(), 0.5f) << f.panel << ": " << f.subject << " " << f.worst.describe() << ", widest at "
                                         << f.moment;
    }
    // The count is of findings, 24 in all, so a new enemy, guardian or hero panel changes it.
    EXPECT_EQ(seen, 8 + 8 + 8) << "the hero's panels, every enemy and every guardian";
}

// Where the melee kinds' dashes take them, by the hero, from the moment they
// dash to the end of the attack, and idling there after a blow that fells it.
TEST_F(BattleArtTest, MeleeStrikesStayOnScreen) {
    std::set<std::string> struck;
    for (const SheetFinding& f : *findings_) {
        if (!f.atDash) continue;
        EXPECT_EQ(f.family, SheetFamily::Fighter) << f.panel;
        // One finding per subject: a second would make insert() report false.
        EXPECT_TRUE(struck.insert(f.subject).second) << f.subject << " measured twice";
        // The moment's text must place the fighter relative to the hero, which shows that it was
        // measured where the dash ends and not at its standing point.
        EXPECT_NE(f.moment.find(", hero + "), std::string::npos) << f.subject << ": " << f.moment;
        EXPECT_LT(f.worst.worst(), 0.5f) << f.subject << " where it strikes: " << f.worst.describe() << ", furthest at "
                                         << f.moment;
    }
    // Whole sets are compared, so a kind that stops dashing fails here just as a new one does.
    EXPECT_EQ(struck,
              (std::set<std::string>{"enemyChopper", "enemyWheel", "enemyMiniBoss", "enemyBoss3", "enemyBoss7"}))
        << "every kind that dashes at the hero";
}

TEST_F(BattleArtTest, LobbedShotsLandOnTheAimPoint) {
    int lobs = 0;
    for (const SheetFinding& f : *findings_) {
        // Only findings with a landing offset are lobbed shots; for the others there is nothing to
        // compare.
        if (!f.landingOffset) continue;
        ++lobs;
        EXPECT_GT(f.flightMs, 0) << f.subject;
        // The shot may miss by less than one unit to either side. A change to its flight time or
        // speed that is not matched in the aim shows up here.
        EXPECT_LT(std::fabs(*f.landingOffset), 1.0f) << f.subject << " after a flight of " << f.flightMs << " ms";
    }
    // Without the count the test would pass if no landing had been measured at all.
    EXPECT_EQ(lobs, 2) << "the plug's energy ball and the loader's debris";
}

}  // namespace
}  // namespace vz::test
