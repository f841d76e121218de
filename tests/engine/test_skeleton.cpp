// The skeleton runtime: reading exports, posing bones, playing timelines and
// reporting animation callbacks on track 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/skeleton.h"
#include "engine/skeleton_view.h"
#include "recording_canvas.h"

namespace vz::test {
namespace {

// What the skeletons of a test report; cleared before each test.
const std::shared_ptr<Log> kLog = std::make_shared<Log>();

// Bones, slots and animations shared by the fixtures below; the skins are
// spliced in so one skeleton can be written in either skin form. Authored in
// the export's y-up convention.
std::string exportWith(const std::string& skins) {
    // Tests index these lists by position: bones root 0, arm 1, hand 2; slots back 0, hand 1,
    // empty 2. A new entry goes at the end, or those indices shift. An animation lasts until its
    // last key: "loopy" gets its one second from a rotate key that turns nothing, and "short" from
    // an attachment key at 1. The "zero" event has no time and so fires at 0.
    return R"({
  "skeleton": { "spine": "3.8.99", "width": 100 },
  "bones": [
    { "name": "root" },
    { "name": "arm", "parent": "root", "x": 10, "rotation": 90, "length": 50 },
    { "name": "hand", "parent": "arm", "x": 20, "scaleX": 2, "shearX": 5 }
  ],
  "slots": [
    { "name": "back", "bone": "root", "attachment": "plate", "color": "ff800080" },
    { "name": "hand", "bone": "hand", "attachment": "fist" },
    { "name": "empty", "bone": "root" }
  ],
  "skins": )" +
           skins + R"(,
  "events": { "hit": { "int": 7, "float": 0.5, "string": "boom" }, "zero": {} },
  "animations": {
    "move": {
      "bones": {
        "arm": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ],
                 "translate": [ { "time": 0, "x": 0, "y": 0, "curve": [0.25, 0, 0.75, 1] }, { "time": 1, "x": 10, "y": 10 } ] },
        "hand": { "rotate": [ { "time": 0, "angle": 0, "curve": "stepped" }, { "time": 1, "angle": 60 } ],
                  "scale": [ { "time": 0.5, "x": 1, "y": 1 }, { "time": 1, "x": 3, "y": 0.5 } ] }
      },
      "slots": {
        "hand": { "attachment": [ { "time": 0.5, "name": "open" }, { "time": 0.75, "name": null } ] },
        "back": { "color": [ { "time": 0, "color": "ff0000ff" }, { "time": 1, "color": "0000ff80" } ] }
      },
      "events": [ { "time": 0.5, "name": "hit", "int": 9 } ]
    },
    "loopy": {
      "bones": { "root": { "rotate": [ { "time": 1, "angle": 0 } ] } },
      "events": [ { "time": 0.5, "name": "hit" }, { "name": "zero" } ]
    },
    "newer": {
      "bones": { "arm": { "rotate": [ { "value": 0 }, { "time": 2, "value": -30 } ] } },
      "slots": { "back": { "rgba": [ { "color": "00ff00ff" } ] } }
    },
    "short": { "events": [ { "time": 0.25, "name": "hit" } ], "slots": { "hand": { "attachment": [ { "time": 1, "name": "fist" } ] } } }
  }
})";
}

// The older form is an object keyed by skin, then slot, then attachment; the newer one is a list
// of skins with a name and an "attachments" object. Both must describe the same images and sizes,
// because one set of expectations is run against the two.
const char* kOldSkins = R"({ "default": {
    "back": { "plate": { "width": 40, "height": 30, "y": 5 } },
    "hand": { "fist": { "width": 4, "height": 2 }, "open": { "width": 6, "height": 6, "path": "hands/open" } } } })";
const char* kNewSkins = R"([ { "name": "default", "attachments": {
    "back": { "plate": { "width": 40, "height": 30, "y": 5 } },
    "hand": { "fist": { "width": 4, "height": 2 }, "open": { "width": 6, "height": 6, "path": "hands/open" } } } } ])";

SkeletonDataPtr load(const std::string& json, float scale = 1) {
    // The first setting is put before image names, and "fixture" is the name that warnings about
    // the export carry.
    return parseSkeletonData(json, {"images/kind/", scale, {}}, "fixture", *kLog);
}

void expectNear(Point p, float x, float y, const char* what) {
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.y, y, 1e-3f) << what;
}

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        kLog->setEcho(false);
        // One log serves all the tests, so without this a contains() check could be met by a
        // warning left over from an earlier test.
        kLog->clear();
    }
};

TEST_F(SkeletonTest, BothSkinFormsGiveTheSameAttachments) {
    for (const char* skins : {kOldSkins, kNewSkins}) {
        SCOPED_TRACE(skins);
        auto d = load(exportWith(skins));
        ASSERT_TRUE(d->loaded);
        ASSERT_TRUE(d->defaultSkin());
        // Attachments are looked up by slot index and name, so the same name may be used under
        // different slots.
        const RegionAttachment* open = d->defaultSkin()->find(d->findSlot("hand"), "open");
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->image, "images/kind/hands/open.png");  // "path" names the file
        const RegionAttachment* plate = d->defaultSkin()->find(d->findSlot("back"), "plate");
        ASSERT_NE(plate, nullptr);
        // Without a "path" the attachment's own name becomes the file name, between the image
        // prefix and ".png".
        EXPECT_EQ(plate->image, "images/kind/plate.png");
        EXPECT_EQ(plate->y, -5);  // y up in the export, down on screen
        // The slot colour ff800080 is read as red, green, blue, alpha, so green is hex 80, or 128
        // of 255.
        EXPECT_EQ(d->slots[0].color.g, 128 / 255.0f);
        EXPECT_EQ(d->events.size(), 2u);
    }
}

TEST_F(SkeletonTest, TwoBoneChainWorldTransformIsUprightOnScreen) {
    auto d = load(exportWith(kOldSkins));
    // The constructor already leaves the world transforms worked out for the setup pose, as the
    // bone is read here with no update or apply in between.
    Skeleton s(d);
    // The arm points up the screen (90 degrees counter-clockwise in the
    // export); the hand sits 20 along it and stretches 2x along its own x.
    const Affine& hand = s.findBone("hand")->world;
    // In the export the arm starts at (10, 0) and points up, which puts the hand at (10, 20), or
    // (10, -20) with y down. Its x axis is doubled by scaleX, hence -22 below. The hand's shearX
    // of 5 does not show in these numbers, which follow from rotation and scale alone.
    expectNear(hand.apply({0, 0}), 10, -20, "hand origin");
    expectNear(hand.apply({1, 0}), 10, -22, "hand x axis");
    expectNear(hand.apply({0, 1}), 11, -20, "hand y axis (down in its own space)");

    SkeletonView view(d, kLog);
    auto quads = view.quads();
    ASSERT_EQ(quads.size(), 2u);  // the slot without attachment draws nothing
    EXPECT_EQ(quads[0].image, "images/kind/plate.png");
    EXPECT_EQ(quads[1].image, "images/kind/fist.png");
    // The image's top edge is the export's +y side: under the hand's rotation
    // the fist's top-left lands at (9, -16) and its bottom-left at (11, -16).
    expectNear(quads[1].corners[0], 9, -16, "top-left");
    // Corners run top-left, top-right, bottom-left, bottom-right. The fist is 4 by 2, so its
    // bottom-left is (-2, 1) in the hand's space; with the x axis at (0, -2) and the y axis at (1,
    // 0) that lands on (10 + 1, -20 + 4).
    expectNear(quads[1].corners[2], 11, -16, "bottom-left");
    expectNear(quads[1].corners[3], 11, -24, "bottom-right");
    // The plate is 40 by 30 around (0, -5), so it spans -20 to 20 across and -20 to 10 down.
    expectNear(quads[0].corners[0], -20, -20, "plate top-left");
    expectNear(quads[0].corners[3], 20, 10, "plate bottom-right");
}

TEST_F(SkeletonTest, ScaleMultipliesLengthsOnly) {
    auto d = load(exportWith(kNewSkins), 0.5f);
    ASSERT_TRUE(d->loaded);
    Skeleton s(d);
    // Both offsets are halved, the arm's 10 to 5 and the hand's 20 to 10. Scaling the bone
    // matrices as well would halve the hand's offset twice.
    expectNear(s.findBone("hand")->world.apply({0, 0}), 5, -10, "hand origin");
    const RegionAttachment* plate = d->defaultSkin()->find(0, "plate");
    EXPECT_EQ(plate->width, 20);
    EXPECT_EQ(plate->height, 15);
    // Scale factors and angles are not lengths and keep their size; the rotation merely changes
    // sign, because y points down on screen.
    EXPECT_EQ(d->bones[2].scaleX, 2);
    EXPECT_EQ(d->bones[1].rotation, -90);
    // Translate keys scale too.
    AnimationState st(d, kLog);
    st.setAnimation("move", false);
    st.update(1);
    st.apply(s);
    // The setup x of 10 and the key's x of 10 are each halved to 5, then added.
    EXPECT_NEAR(s.bones[1].x, 5 + 5, 1e-4f);
}

TEST_F(SkeletonTest, BrokenExportsGiveAnEmptySkeletonAndAWarning) {
    // In the "unknown parent" case the parent does exist, but after its child. Bones are resolved
    // in list order, so a parent has to come first.
    struct Case {
        const char* what;
        std::string json;
    } cases[] = {
        {"not JSON", "{ \"bones\": [ "},
        {"not an object", "[1, 2]"},
        {"bone without name", R"({ "bones": [ { "x": 1 } ] })"},
        {"unknown parent", R"({ "bones": [ { "name": "a", "parent": "b" }, { "name": "b" } ] })"},
        {"slot on unknown bone", R"({ "bones": [ { "name": "a" } ], "slots": [ { "name": "s", "bone": "z" } ] })"},
        {"bones not a list", R"({ "bones": { "name": "a" } })"},
        {"skins neither form", R"({ "bones": [ { "name": "a" } ], "skins": 3 })"},
        {"animations not an object", R"({ "animations": [ "walk" ] })"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kLog->clear();
        auto d = load(c.json);
        EXPECT_FALSE(d->loaded);
        // Several cases hold good bones ahead of the broken part. They must be dropped too, so
        // that nothing can work with half a skeleton.
        EXPECT_TRUE(d->bones.empty() && d->slots.empty() && d->animations.empty());
        EXPECT_TRUE(kLog->contains("skeleton \"fixture\""));
        // Everything built on it still works and shows nothing; its
        // animations keep time as stand-ins, without a warning per call.
        SkeletonView view(d, kLog);
        size_t warned = kLog->lines().size();
        int completes = 0;
        view.state.onComplete = [&](const std::string&) { ++completes; };
        EXPECT_TRUE(view.state.setAnimation("walk", false));
        EXPECT_TRUE(view.state.addAnimation("run", true));
        EXPECT_FLOAT_EQ(view.state.duration(), AnimationState::kStandInSeconds);
        view.advance(AnimationState::kStandInSeconds * 0.5f);
        EXPECT_EQ(completes, 0);
        view.advance(AnimationState::kStandInSeconds);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(view.state.animationName(), "run");
        EXPECT_TRUE(view.quads().empty());
        EXPECT_EQ(kLog->lines().size(), warned);
    }
}

TEST_F(SkeletonTest, MissingExportFileAndBadReferencesInsideAnimations) {
    Resources res(kLog);
    // A missing file still gives a usable object with `loaded` false, not a null pointer.
    auto d = readSkeletonData(res, "nowhere/none.json", "images/none/", 1);
    EXPECT_FALSE(d->loaded);
    EXPECT_TRUE(kLog->contains("nowhere/none.json"));

    // A timeline on an unknown bone is skipped; the rest of the export stands.
    kLog->clear();
    auto ok = load(
        R"({ "bones": [ { "name": "a" } ], "animations": { "w": { "bones": { "ghost": { "rotate": [ { "angle": 5 } ] },
        "a": { "rotate": [ { "time": 2, "angle": 5 } ] } } } } })");
    // A bad reference inside an animation costs just that timeline, whereas a bad bone or slot
    // reference in the setup empties the whole skeleton.
    ASSERT_TRUE(ok->loaded);
    EXPECT_TRUE(kLog->contains("ghost"));
    ASSERT_NE(ok->findAnimation("w"), nullptr);
    EXPECT_EQ(ok->findAnimation("w")->bones.size(), 1u);
    // The length comes from the keys that were kept, here the one at 2 on bone "a".
    EXPECT_EQ(ok->findAnimation("w")->duration, 2);
}

TEST_F(SkeletonTest, EventIntsAreExactAndOutOfRangeOnesFallBack) {
    auto d = load(R"({ "events": { "big": { "int": 1e20 }, "exact": { "int": 16777217 } },
        "animations": { "a": { "events": [ { "time": 0, "name": "exact", "int": -1e20 } ] } } })");
    ASSERT_TRUE(d->loaded);
    ASSERT_EQ(d->events.size(), 2u);
    EXPECT_EQ(d->events[0].intValue, 0) << "beyond an int: the default";
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; reading it through a float
    // would give 16777216.
    EXPECT_EQ(d->events[1].intValue, 16777217);
    ASSERT_EQ(d->findAnimation("a")->events.size(), 1u);
    // The key's -1e20 does not fit an int, so the event's declared value stands, not 0.
    EXPECT_EQ(d->findAnimation("a")->events[0].intValue, 16777217) << "an unusable key value keeps the declared one";
}

TEST_F(SkeletonTest, ReadsByTheKindConventionFromTheResources) {
    Resources res(kLog);
    res.addRoot(std::filesystem::path(VZ_SOURCE_DATA_DIR) / "../tests/data/skeletons");
    auto d = readSkeletonKind(res, "pulse", 0.5f);
    ASSERT_TRUE(d->loaded);
    // The kind's name supplies both the export to read and the image folder.
    EXPECT_EQ(d->defaultSkin()->find(0, "dot")->image, "images/pulse/dot.png");
    EXPECT_EQ(d->bones[1].y, -5);
    SkeletonCache cache;
    // Comparing the shared pointers shows that the second call returns the same object. Scale is
    // part of the key, since lengths are scaled while parsing and data read at 0.5 cannot serve a
    // caller who wants 1.
    EXPECT_EQ(cache.get(res, "pulse.json", "x/", 1), cache.get(res, "pulse.json", "x/", 1));
    EXPECT_NE(cache.get(res, "pulse.json", "x/", 1), cache.get(res, "pulse.json", "x/", 0.5f));
}

TEST_F(SkeletonTest, TimelinesFollowTheirCurvesOrHoldWhenStepped) {
    auto d = load(exportWith(kOldSkins));
    Skeleton s(d);
    AnimationState st(d, kLog);
    ASSERT_TRUE(st.setAnimation("move", false));
    // The back slot's alpha runs from ff to 80.
    auto backAlpha = [](float t) { return 1 + (128 / 255.0f - 1) * t; };
    // Keys are relative to the setup pose: rotation and translation add to it, scale multiplies
    // it. At 0.75 the hand's x scale is halfway between 1 and 3, so 2, times the setup's 2. Before
    // the first scale key at 0.5 the setup scale stands. Angles and y are negated from the export.
    struct Sample {
        float time;
        float armRotation, armX, armY;  // in content convention
        float handRotation, handScaleX, handScaleY;
        const char* handAttachment;
        Color back;
    } samples[] = {
        // The translate eases in and out along its bezier (0.25, 0, 0.75, 1):
        // 18.24% of the way at a quarter of the time. The stepped key holds
        // until the next key.
        {0.25f, -90 - 22.5f, 10 + 1.8236f, -1.8236f, 0, 2 * 1, 1, "fist", {0.75f, 0, 0.25f, backAlpha(0.25f)}},
        {0.5f, -90 - 45, 10 + 5, -5, 0, 2 * 1, 1, "open", {0.5f, 0, 0.5f, backAlpha(0.5f)}},
        {0.75f, -90 - 67.5f, 10 + 8.1764f, -8.1764f, 0, 2 * 2, 0.75f, "", {0.25f, 0, 0.75f, backAlpha(0.75f)}},
        {1.0f, -180, 20, -10, -60, 2 * 3, 0.5f, "", {0, 0, 1, backAlpha(1)}},
        {5.0f, -180, 20, -10, -60, 2 * 3, 0.5f, "", {0, 0, 1, backAlpha(1)}},  // held on the last frame
    };
    float t = 0;
    for (const auto& c : samples) {
        SCOPED_TRACE(c.time);
        // update takes elapsed time, so the table must stay in rising order and each sample
        // advances by the difference from the last one.
        st.update(c.time - t);
        t = c.time;
        st.apply(s);
        EXPECT_NEAR(s.bones[1].rotation, c.armRotation, 1e-3f);
        EXPECT_NEAR(s.bones[1].x, c.armX, 1e-3f);
        EXPECT_NEAR(s.bones[1].y, c.armY, 1e-3f);
        EXPECT_NEAR(s.bones[2].rotation, c.handRotation, 1e-3f);
        EXPECT_NEAR(s.bones[2].scaleX, c.handScaleX, 1e-3f);
        EXPECT_NEAR(s.bones[2].scaleY, c.handScaleY, 1e-3f);
        // An attachment key takes effect at its own time: "open" already shows at exactly 0.5, and
        // the null name at 0.75 clears the slot.
        EXPECT_EQ(s.slots[1].attachmentKey, c.handAttachment);
        EXPECT_EQ(s.slots[1].attachment != nullptr, std::string(c.handAttachment) != "");
        EXPECT_NEAR(s.slots[0].color.r, c.back.r, 1e-3f);
        EXPECT_NEAR(s.slots[0].color.b, c.back.b, 1e-3f);
        EXPECT_NEAR(s.slots[0].color.a, c.back.a, 1e-3f);
    }
}

// One bone "b" (setup rotation `setup` in the export's sense) with one slot,
// and one animation "a" in the export of the given version.
std::string curveExport(const char* version, const std::string& animation, float setup = 0) {
    // The version text decides how curves and rotate keys are read, so the same keys can be tried
    // under either set of rules. `animation` is the complete JSON object for "a". Slot "s" has a
    // second attachment "y" for animations that swap it.
    return std::string(R"({ "skeleton": { "spine": ")") + version + R"(" },
  "bones": [ { "name": "root" }, { "name": "b", "parent": "root", "rotation": )" +
           std::to_string(setup) + R"( } ],
  "slots": [ { "name": "s", "bone": "b", "attachment": "x" } ],
  "skins": { "default": { "s": { "x": { "width": 2, "height": 2 }, "y": { "width": 4, "height": 4 } } } },
  "animations": { "a": )" +
           animation + " } }";
}

// A pose property of bone "b" or slot "s", in content convention.
enum Prop { X, Y, Rotation, ScaleX, Red, Alpha };

float propOf(const Skeleton& s, Prop p) {
    // These indices rely on curveExport, which puts "b" after the root and makes "s" its one slot.
    const Skeleton::Bone& b = s.bones[1];
    const Color& c = s.slots[0].color;
    switch (p) {
        case X:
            return b.x;
        case Y:
            return b.y;
        case Rotation:
            return b.rotation;
        case ScaleX:
            return b.scaleX;
        case Red:
            return c.r;
        case Alpha:
            return c.a;
    }
    // All the enumerators return above; this covers a value outside them and keeps the compiler
    // from warning about a missing return.
    return 0;
}

// `scale` comes last with a default, so cases that do not care about it can leave it out.
struct PoseCase {
    const char* what;
    std::string json;
    float time;
    Prop prop;
    float expected;
    float scale = 1;
};

void expectPoses(const std::vector<PoseCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = parseSkeletonData(c.json, {"images/kind/", c.scale, {}}, "fixture", *kLog);
        // A fatal failure leaves the whole helper, so an export that does not load also ends the
        // cases after it.
        ASSERT_TRUE(d->loaded);
        // A new skeleton and state for each case keep poses from carrying over, and one update
        // from 0 reaches the sampled time.
        Skeleton s(d);
        AnimationState st(d, kLog);
        ASSERT_TRUE(st.setAnimation("a", false));
        st.update(c.time);
        st.apply(s);
        EXPECT_NEAR(propOf(s, c.prop), c.expected, 1e-3f);
    }
}

TEST_F(SkeletonTest, BezierCurvesInEachFormAndTimelineKind) {
    // Along the bezier (0.25, 0, 0.75, 1) a quarter of the time goes 18.2356%
    // of the way and three quarters 81.7644% (played linearly: 25% and 75%;
    // y read at u = f without solving x: 15.6%). Along (0.1, 0.9, 0.2, 1) a
    // quarter goes 84.947%.
    const float q = 0.182356f, tq = 0.817644f, fast = 0.849470f;
    // From (0, 0) to (100, y).
    auto translate = [](const char* curve, int y = 100) {
        // `curve` is spliced into the first key as whole JSON members, which lets a case pass "c3"
        // or other fields along with it.
        return std::string(R"({ "bones": { "b": { "translate": [ { "x": 0, "y": 0, )") + curve +
               R"( }, { "time": 1, "x": 100, "y": )" + std::to_string(y) + " } ] } } }";
    };
    // Older curves give handles as fractions of the segment, shared by all values; 4.0 gives
    // absolute times and values, four numbers per value. So a 90 degree turn has its second handle
    // at 90, and a segment from 1 to 3 puts fractions 0.25 and 0.75 at times 1.5 and 2.5. For y
    // with handles at 10, a quarter of the time is reached at u = 0.2726, where 30 * u * (1 - u) =
    // 5.948, negated on screen.
    std::vector<PoseCase> cases = {
        {"older array, translate x", curveExport("3.6.53", translate(R"("curve": [0.25, 0, 0.75, 1])")), 0.25f, X,
         100 * q},
        {"older array, translate y", curveExport("3.6.53", translate(R"("curve": [0.25, 0, 0.75, 1])")), 0.75f, Y,
         -100 * tq},
        {"3.8 number with c2..c4 (c2 and c4 left to their defaults)",
         curveExport("3.8.99", translate(R"("curve": 0.25, "c3": 0.75)")), 0.25f, X, 100 * q},
        {"older rotate", curveExport("3.8.99", R"({ "bones": { "b": { "rotate": [
            { "angle": 0, "curve": 0.1, "c2": 0.9, "c3": 0.2 }, { "time": 1, "angle": 90 } ] } } })"),
         0.25f, Rotation, -90 * fast},
        {"older scale", curveExport("3.8.99", R"({ "bones": { "b": { "scale": [
            { "x": 1, "curve": [0.25, 0, 0.75, 1] }, { "time": 1, "x": 3 } ] } } })"),
         0.75f, ScaleX, 1 + 2 * tq},
        {"older colour", curveExport("3.8.99", R"({ "slots": { "s": { "color": [
            { "color": "ffffffff", "curve": [0.25, 0, 0.75, 1] }, { "time": 1, "color": "000000ff" } ] } } })"),
         0.25f, Red, 1 - q},
        {"older colour overshooting its keys is clamped", curveExport("3.8.99", R"({ "slots": { "s": { "color": [
            { "color": "000000ff", "curve": [0.3, 1.6, 0.7, 1.6] }, { "time": 1, "color": "ffffffff" } ] } } })"),
         0.5f, Red, 1},
        {"4.0 rotate, absolute time and angle", curveExport("4.0.64", R"({ "bones": { "b": { "rotate": [
            { "value": 0, "curve": [0.25, 0, 0.75, 90] }, { "time": 1, "value": 90 } ] } } })"),
         0.25f, Rotation, -90 * q},
        // Each value has its own curve; y stays keyed at 0 but swings out to
        // 5.948 along handles at 10.
        {"4.0 translate, x's curve",
         curveExport("4.0.64", translate(R"("curve": [0.25, 0, 0.75, 100, 0.25, 10, 0.75, 10])", 0)), 0.25f, X,
         100 * q},
        {"4.0 translate, y's curve between equal keys",
         curveExport("4.0.64", translate(R"("curve": [0.25, 0, 0.75, 100, 0.25, 10, 0.75, 10])", 0)), 0.25f, Y,
         -5.948f},
        {"4.0 handles are lengths and scale with the export",
         curveExport("4.0.64", translate(R"("curve": [0.25, 0, 0.75, 100, 0.25, 10, 0.75, 10])", 0)), 0.25f, Y,
         -5.948f / 2, 0.5f},
        {"4.0 handles in absolute time off a later key", curveExport("4.0.64", R"({ "bones": { "b": { "rotate": [
            { "time": 1, "value": 0, "curve": [1.5, 0, 2.5, 90] }, { "time": 3, "value": 90 } ] } } })"),
         1.5f, Rotation, -90 * q},
        {"4.0 curve leaving out a value plays it linearly",
         curveExport("4.0.64", translate(R"("curve": [0.25, 0, 0.75, 100])")), 0.25f, Y, -25},
        // Red holds at 1 while alpha eases from 1 to 0 along (0.5, 1, 0.9, 1).
        {"4.0 rgba, one curve per channel", curveExport("4.0.64", R"({ "slots": { "s": { "rgba": [
            { "color": "ffffffff", "curve": [0.5, 1, 0.9, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0.5, 1, 0.9, 1] },
            { "time": 1, "color": "ffffff00" } ] } } })"),
         0.25f, Alpha, 0.994789f},
        {"stepped holds", curveExport("4.0.64", translate(R"("curve": "stepped")")), 0.75f, X, 0},
        {"a broken curve plays linearly", curveExport("3.8.99", translate(R"("curve": [0.25, "x", 0.75, 1])")), 0.25f,
         X, 25},
    };
    // Two results are easier to check by hand. The overshooting colour reaches 0.75 * 1.6 + 0.125
    // = 1.325 at its middle and is clamped to 1. The alpha with both handles at 1 is 1 - u^3, and
    // u is about 0.1734 at a quarter of the time, which gives 0.9948.
    expectPoses(cases);
}

TEST_F(SkeletonTest, OlderRotateKeysTurnTheShorterWayNewerOnesAsKeyed) {
    auto rotate = [](const char* keys) {
        return std::string(R"({ "bones": { "b": { "rotate": [ )") + keys + " ] } } }";
    };
    // Expectations in content convention: the export's angles negated.
    std::vector<PoseCase> cases = {
        {"170 to -170 crosses 180, not 0",
         curveExport("3.8.99", rotate(R"({ "angle": 170 }, { "time": 1, "angle": -170 })")), 0.25f, Rotation, -175},
        {"no version reads as older", curveExport("", rotate(R"({ "angle": 170 }, { "time": 1, "angle": -170 })")),
         0.25f, Rotation, -175},
        {"0 to 270 turns back 90", curveExport("3.8.99", rotate(R"({ "angle": 0 }, { "time": 1, "angle": 270 })")),
         0.5f, Rotation, 45},
        {"a half turn goes the export's negative way",
         curveExport("3.8.99", rotate(R"({ "angle": 0 }, { "time": 1, "angle": 180 })")), 0.5f, Rotation, 90},
        {"keys round the dial keep spinning one way",
         curveExport("3.8.99", rotate(R"({ "angle": 0 }, { "time": 1, "angle": 120 }, { "time": 2, "angle": 240 },
                                         { "time": 3, "angle": 0 }, { "time": 4, "angle": 120 })")),
         3.5f, Rotation, -420},
        {"a bezier along the shorter way",
         curveExport("3.8.99",
                     rotate(R"({ "angle": 170, "curve": [0.25, 0, 0.75, 1] }, { "time": 1, "angle": -170 })")),
         0.25f, Rotation, -173.6471f},
        {"the setup rotation adds after",
         curveExport("3.8.99", rotate(R"({ "angle": 170 }, { "time": 1, "angle": -170 })"), 30), 0.25f, Rotation, -205},
        {"4.0 goes straight from value to value",
         curveExport("4.0.64", rotate(R"({ "value": 170 }, { "time": 1, "value": -170 })")), 0.25f, Rotation, -85},
        {"4.0 keys a whole turn", curveExport("4.0.64", rotate(R"({ "value": 0 }, { "time": 1, "value": 360 })")), 0.5f,
         Rotation, -180},
    };
    // Older keys are unwrapped against the key before: from 170 to -170 is -340, taken as +20, so
    // a quarter of the way is 175. The unwrapped angle carries on from key to key, so 0, 120, 240,
    // 0, 120 runs to 480 and stands at 420 by 3.5. A difference of exactly 180 is taken as -180.
    // Version 4.0 keys are interpolated as written, so a whole turn can be keyed.
    expectPoses(cases);
}

TEST_F(SkeletonTest, ApplyMixesOverTheSetupPoseAndRotationsTheShorterWay) {
    // Setup at 170 in the export; the animation turns it by -340 to -170,
    // and moves, recolours and swaps the attachment.
    auto d = load(curveExport("4.0.64", R"({
      "bones": { "b": { "rotate": [ { "value": -340 } ], "translate": [ { "x": 10, "y": 20 } ] } },
      "slots": { "s": { "rgba": [ { "color": "00000000" } ], "attachment": [ { "name": "y" } ] } } })",
                              170));
    ASSERT_TRUE(d->loaded);
    Skeleton s(d);
    AnimationState st(d, kLog);
    st.setAnimation("a", false);
    // The keys all sit at time 0, so the moment does not matter and the cases differ in alpha
    // alone.
    st.update(0.1f);
    // On screen the setup is -170 and the animated angle 170. The difference of 340 wraps to -20,
    // so alpha 0.5 gives -180 and 0.25 gives -175. An attachment cannot be blended: any of the
    // positive alphas here switches it fully, while 0 and below leave the setup pose.
    struct Case {
        float alpha;
        float rotation, x, y, red;
        const char* attachment;
    } cases[] = {
        {1, -170 + 340, 10, -20, 0, "y"},
        // Halfway from -170 to 170 on screen the short way is through 180, not 0.
        {0.5f, -180, 5, -10, 0.5f, "y"},
        {0.25f, -175, 2.5f, -5, 0.75f, "y"},
        {0, -170, 0, 0, 1, "x"},
        {-1, -170, 0, 0, 1, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        // The same skeleton is posed again and again, so these numbers hold only if apply starts
        // from the setup pose and does not build on the last result.
        st.apply(s, c.alpha);
        EXPECT_NEAR(s.bones[1].rotation, c.rotation, 1e-3f);
        EXPECT_NEAR(s.bones[1].x, c.x, 1e-4f);
        EXPECT_NEAR(s.bones[1].y, c.y, 1e-4f);
        EXPECT_NEAR(s.slots[0].color.r, c.red, 1e-4f);
        EXPECT_EQ(s.slots[0].attachmentKey, c.attachment);
    }
}

TEST_F(SkeletonTest, NewerKeyFormsAndUnkeyedPropertiesReturnToSetup) {
    auto d = load(exportWith(kNewSkins));
    Skeleton s(d);
    AnimationState st(d, kLog);
    st.setAnimation("move", false);
    st.update(0.6f);
    st.apply(s);
    // This makes sure that the attachment had really changed, or finding "fist" again below would
    // prove nothing.
    ASSERT_EQ(s.slots[1].attachmentKey, "open");
    // "value" keys, a first key without "time", and an "rgba" colour timeline.
    st.setAnimation("newer", false);
    st.update(1);
    st.apply(s);
    // One second into the two second turn to -30 is -15 in the export, so +15 on screen, on top of
    // the arm's setup angle of -90.
    EXPECT_NEAR(s.bones[1].rotation, -90 + 15, 1e-3f);
    EXPECT_NEAR(s.bones[1].x, 10, 1e-4f);         // no longer translated
    EXPECT_EQ(s.slots[1].attachmentKey, "fist");  // back to the setup attachment
    EXPECT_NEAR(s.slots[0].color.g, 1, 1e-4f);
    EXPECT_EQ(st.duration(), 2);
}

TEST_F(SkeletonTest, DurationTrackTimeAndTimeLeft) {
    auto d = load(exportWith(kOldSkins));
    struct Case {
        const char* animation;
        bool loop;
        float played, timeLeft;
    } cases[] = {
        {"move", false, 0, 1},    {"move", false, 0.25f, 0.75f}, {"move", false, 1, 0},
        {"move", false, 1.5f, 0}, {"loopy", true, 0.25f, 0.75f}, {"loopy", true, 1.25f, 0},
        {"loopy", true, 2.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " " + std::to_string(c.played));
        AnimationState st(d, kLog);
        // With nothing on the track both values are 0, so callers need no check for a current
        // animation.
        EXPECT_EQ(st.duration(), 0);
        EXPECT_EQ(st.timeLeft(), 0);
        st.setAnimation(c.animation, c.loop);
        st.update(c.played);
        EXPECT_EQ(st.duration(), 1);
        // Track time is the total played and does not wrap: 2.5 seconds of a one second loop reads
        // 2.5.
        EXPECT_FLOAT_EQ(st.trackTime(), c.played);
        // The time left runs to the end of the first pass and stops at 0. A loop at 1.25 therefore
        // reports 0, not the 0.75 left in its current cycle.
        EXPECT_FLOAT_EQ(st.timeLeft(), c.timeLeft);
    }
}

// Records every callback as "kind:animation[:event]".
struct Recorder {
    std::vector<std::string> calls;
    // The callbacks capture `this`, so the recorder must stay in place for as long as the state
    // may call them. attach overwrites all four handlers; a test that wants its own sets it
    // afterwards.
    void attach(AnimationState& st) {
        st.onStart = [this](const std::string& a) { calls.push_back("start:" + a); };
        st.onEnd = [this](const std::string& a) { calls.push_back("end:" + a); };
        st.onComplete = [this](const std::string& a) { calls.push_back("complete:" + a); };
        st.onEvent = [this](const std::string& a, const Event& e) { calls.push_back("event:" + a + ":" + e.name); };
    }
    // Moving out of the vector leaves it empty, so the next take() returns just the calls made
    // since this one.
    std::vector<std::string> take() { return std::move(calls); }
};

using Calls = std::vector<std::string>;

TEST_F(SkeletonTest, CallbacksComeInOrderAndACompletionOnce) {
    auto d = load(exportWith(kOldSkins));
    AnimationState st(d, kLog);
    Recorder r;
    r.attach(st);
    Event fired;
    // This replaces the recorder's event handler to keep the whole event, but still logs it so
    // that the order can be checked.
    st.onEvent = [&](const std::string& a, const Event& e) {
        fired = e;
        r.calls.push_back("event:" + a + ":" + e.name);
    };
    st.setAnimation("move", false);
    EXPECT_TRUE(r.calls.empty());  // delivered during update, not from inside setAnimation
    st.update(0.25f);
    EXPECT_EQ(r.take(), (Calls{"start:move"}));
    // From 0.25 to 0.75 the step passes the event at 0.5.
    st.update(0.5f);
    EXPECT_EQ(r.take(), (Calls{"event:move:hit"}));
    // The key overrides the int, the declared defaults fill the rest.
    EXPECT_EQ(fired.intValue, 9);
    EXPECT_EQ(fired.floatValue, 0.5f);
    EXPECT_EQ(fired.stringValue, "boom");
    // The first step crosses the end at 1 and the second starts beyond it, so a finished animation
    // must not complete again.
    st.update(0.5f);
    st.update(3);
    EXPECT_EQ(r.take(), (Calls{"complete:move"}));
    st.setAnimation("newer", false);
    // A step of no time still delivers what is waiting. "end" is reported when the animation is
    // replaced, not when it reached its last frame.
    st.update(0);
    EXPECT_EQ(r.take(), (Calls{"end:move", "start:newer"}));
}

TEST_F(SkeletonTest, LoopingEventsFireOncePerCrossingUnderAnyStep) {
    auto d = load(exportWith(kOldSkins));
    AnimationState st(d, kLog);
    Recorder r;
    r.attach(st);
    st.setAnimation("loopy", true);
    st.update(0);
    EXPECT_EQ(r.take(), (Calls{"start:loopy", "event:loopy:zero"}));
    // One step across three cycle ends.
    st.update(3.25f);
    // Time runs from 0 to 3.25, passing three ends. At a boundary the completion comes first and
    // the new cycle's key at 0 second. The "zero" reported above for the first cycle is not
    // repeated.
    EXPECT_EQ(r.take(),
              (Calls{"event:loopy:hit", "complete:loopy", "event:loopy:zero", "event:loopy:hit", "complete:loopy",
                     "event:loopy:zero", "event:loopy:hit", "complete:loopy", "event:loopy:zero"}));
    // This lands exactly on the key at 3.5, which counts as reached.
    st.update(0.25f);
    EXPECT_EQ(r.take(), (Calls{"event:loopy:hit"}));
    // Small steps over the wrap: each key once.
    for (int i = 0; i < 4; ++i) st.update(0.125f);
    // The steps leave from 3.5, where "hit" was already reported. A step includes its end but not
    // its start, which is what keeps a key from firing twice. The times used here are exact in
    // binary, so no rounding blurs the edge.
    EXPECT_EQ(r.take(), (Calls{"complete:loopy", "event:loopy:zero"}));
    EXPECT_FLOAT_EQ(st.trackTime(), 4.0f);
}

TEST_F(SkeletonTest, QueuedAnimationFollowsTheCompletion) {
    auto d = load(exportWith(kOldSkins));
    Recorder r;
    {
        AnimationState st(d, kLog);
        r.attach(st);
        st.setAnimation("move", false);
        st.addAnimation("loopy", true);
        EXPECT_EQ(st.queued(), 1u);
        st.update(0.75f);
        EXPECT_EQ(st.animationName(), "move");
        st.update(0.5f);  // crosses the end at 1.0; the rest plays on the next one
        EXPECT_EQ(st.animationName(), "loopy");
        EXPECT_TRUE(st.loop());
        // The clock went from 0.75 to 1.25; the 0.25 beyond the end is carried into the next
        // animation, so no time is lost in the handover.
        EXPECT_FLOAT_EQ(st.trackTime(), 0.25f);
        EXPECT_EQ(r.take(), (Calls{"start:move", "event:move:hit", "complete:move", "end:move", "start:loopy",
                                   "event:loopy:zero"}));
    }
    {
        // A looping animation hands over at the end of the cycle in progress.
        AnimationState st(d, kLog);
        st.setAnimation("loopy", true);
        // Halfway through the second cycle, the next handover point is 2.0. The steps below reach
        // 1.75, still "loopy", and then 2.25, which leaves 0.25 for "move".
        st.update(1.5f);
        st.addAnimation("move", false);
        st.update(0.25f);
        EXPECT_EQ(st.animationName(), "loopy");
        st.update(0.5f);
        EXPECT_EQ(st.animationName(), "move");
        EXPECT_FLOAT_EQ(st.trackTime(), 0.25f);
    }
    {
        // Queued after a non-looping animation already ended: plays at once.
        AnimationState st(d, kLog);
        st.setAnimation("move", false);
        st.update(2);
        st.addAnimation("short", false);
        st.update(0.5f);
        EXPECT_EQ(st.animationName(), "short");
        // "move" had run a full second past its end, but that time is not charged to "short",
        // which plays just the step made after it was queued.
        EXPECT_FLOAT_EQ(st.trackTime(), 0.5f);
        // Queued on an empty track: current at once.
        AnimationState empty(d, kLog);
        empty.addAnimation("short", false);
        EXPECT_EQ(empty.animationName(), "short");
        // Setting drops the queue.
        empty.addAnimation("move", false);
        empty.setAnimation("loopy", true);
        EXPECT_EQ(empty.queued(), 0u);
    }
}

TEST_F(SkeletonTest, UnknownAnimationLeavesTheTrackAsItWas) {
    auto d = load(exportWith(kOldSkins));
    AnimationState st(d, kLog);
    st.setAnimation("move", false);
    st.addAnimation("loopy", true);
    st.update(0.5f);
    EXPECT_FALSE(st.setAnimation("dance", true));
    // A refused name must not take a place in the queue, which still holds "loopy" alone below.
    EXPECT_FALSE(st.addAnimation("dance", true));
    EXPECT_TRUE(kLog->contains("dance"));
    EXPECT_EQ(st.animationName(), "move");
    EXPECT_FLOAT_EQ(st.trackTime(), 0.5f);
    EXPECT_EQ(st.queued(), 1u);
}

TEST_F(SkeletonTest, CallbacksMayReplaceTheAnimationOrDestroyTheState) {
    auto d = load(exportWith(kOldSkins));
    {
        // Replaced at its first event: the rest of the long step's keys are dropped.
        AnimationState st(d, kLog);
        Recorder r;
        r.attach(st);
        st.onEvent = [&](const std::string& a, const Event& e) {
            r.calls.push_back("event:" + a + ":" + e.name);
            // This call comes from inside update, so the state has to notice after each callback
            // that its current animation may have changed.
            if (a == "loopy" && e.name == "hit") st.setAnimation("short", false);
        };
        st.setAnimation("loopy", true);
        st.update(3);
        // "start:short" arrives within the same update, but the remaining 2.5 seconds are not
        // played on it: its event at 0.25 waits for the next step.
        EXPECT_EQ(r.take(), (Calls{"start:loopy", "event:loopy:zero", "event:loopy:hit", "end:loopy", "start:short"}));
        EXPECT_EQ(st.animationName(), "short");
        st.update(0.5f);
        EXPECT_EQ(r.take(), (Calls{"event:short:hit"}));
    }
    {
        auto st = std::make_unique<AnimationState>(d, kLog);
        int events = 0;
        st->onEvent = [&](const std::string&, const Event&) {
            ++events;
            // This destroys the state while its update is still running. After a callback returns,
            // update must find out that the state is gone before touching any member; otherwise it
            // would read freed memory.
            st.reset();
        };
        st->setAnimation("loopy", true);
        st->update(5);
        EXPECT_EQ(st, nullptr);
        // The key at 0 fires first and destroys the state, so none of the events of the remaining
        // cycles may follow.
        EXPECT_EQ(events, 1);
    }
}

// One looping animation of any length with keys at its start and middle,
// and a plain one to queue after it. Built in code: an export cannot spell
// NaN or a negative length.
SkeletonDataPtr cycling(float length) {
    auto d = std::make_shared<SkeletonData>();
    d->loaded = true;
    d->bones.push_back({"root"});
    Animation a;
    a.name = "cycle";
    a.duration = length;
    // The second key sits at the length itself, so an odd length also reaches the interpolation in
    // apply, not just the cycle counting.
    a.bones.push_back({BoneTimeline::Translate, 0, {{0, {0, 0}}, {length, {10, 0}}}});
    a.events = {{"zero", 0, 0, "", 0}, {"half", 0, 0, "", length / 2}};
    d->animations.push_back(a);
    Animation next;
    next.name = "next";
    next.duration = 1;
    d->animations.push_back(next);
    return d;
}

size_t countOf(const Calls& calls, const std::string& call) {
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

TEST_F(SkeletonTest, AStepReportsABoundedNumberOfCyclesWhateverTheLength) {
    constexpr float kFrame = 1 / 60.0f, kHuge = std::numeric_limits<float>::max();
    // Expectations use the constant itself, so the table follows the cap if it changes, as long as
    // it stays between 4 and 1000: the quarter frame case must fit under it and the thousandth of
    // a frame must exceed it.
    const size_t cap = AnimationState::kMaxCycleEnds;
    struct Case {
        const char* what;
        float length;
        size_t completesFirst, completesLater;  // in the first frame, in each frame after it
    } cases[] = {
        {"1e-7 s", 1e-7f, cap, cap},
        {"1e-9 s", 1e-9f, cap, cap},
        {"1e-30 s", 1e-30f, cap, cap},
        {"the smallest float", std::numeric_limits<float>::denorm_min(), cap, cap},
        {"a thousandth of a frame", kFrame / 1000, cap, cap},
        {"a quarter frame", kFrame / 4, 4, 4},
        // No length: it completes once, as a non-looping one would.
        {"zero", 0, 1, 0},
        {"negative", -1, 1, 0},
        {"NaN", std::nanf(""), 1, 0},
        {"infinite", std::numeric_limits<float>::infinity(), 0, 0},
        {"the largest float", kHuge, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = cycling(c.length);
        Skeleton s(d);
        AnimationState st(d, kLog);
        Recorder r;
        r.attach(st);
        ASSERT_TRUE(st.setAnimation("cycle", true));
        st.update(kFrame);
        Calls first = r.take();
        // Whatever the length: start once, then at most the cap of cycles.
        EXPECT_EQ(countOf(first, "start:cycle"), 1u);
        EXPECT_EQ(countOf(first, "complete:cycle"), c.completesFirst);
        // One start, then up to three calls a cycle: "zero", "half" and "complete". The extra
        // cycle allows for the one the step begins or ends in.
        EXPECT_LE(first.size(), 1 + 3 * (cap + 1));
        for (int frame = 0; frame < 3; ++frame) {
            st.update(kFrame);
            Calls calls = r.take();
            // Without a usable length the animation completes in the first frame and then stays
            // silent, while tiny lengths reach the cap again in each frame.
            EXPECT_EQ(countOf(calls, "complete:cycle"), c.completesLater);
            EXPECT_LE(calls.size(), 3 * (cap + 1));
        }
        // A huge step, then a normal one: still bounded, and the clock holds.
        st.update(kHuge);
        EXPECT_LE(r.take().size(), 3 * (cap + 1));
        st.update(kFrame);
        EXPECT_LE(r.take().size(), 3 * (cap + 1));
        // Adding a sixtieth of a second to the largest float rounds back to the same value, so the
        // clock stays finite and does not run to infinity.
        EXPECT_EQ(st.trackTime(), kHuge);
        // A NaN fails this comparison as well, so it also checks that an odd length does not leak
        // into the result.
        EXPECT_GE(st.timeLeft(), 0);
        st.apply(s);
        EXPECT_TRUE(std::isfinite(s.bones[0].x));

        // Queued behind it, the next animation takes over at the first completion ahead.
        st.setAnimation("cycle", true);
        st.addAnimation("next", false);
        st.update(kFrame);
        Calls calls = r.take();
        // Written as a negated "greater than" so that NaN, for which any such comparison is false,
        // counts as ending, together with zero and negative lengths.
        bool ends = !(c.length > kFrame);
        EXPECT_EQ(st.animationName(), ends ? "next" : "cycle");
        // Even a length that would fill the cap completes just once here, because the queued
        // animation takes over at the first end.
        EXPECT_EQ(countOf(calls, "complete:cycle"), ends ? 1u : 0u);
    }
}

TEST_F(SkeletonTest, PastTheCapTheMiddleCyclesAreSkippedAndTheEdgesKept) {
    auto d = load(exportWith(kOldSkins));
    AnimationState st(d, kLog);
    Recorder r;
    r.attach(st);
    st.setAnimation("loopy", true);
    st.update(0.75f);
    r.take();
    // Exactly the cap: every cycle, as with a short step.
    st.update(AnimationState::kMaxCycleEnds);
    Calls all = r.take();
    // The animation lasts one second, so a step of that many seconds crosses that many ends.
    // Starting at 0.75, past "hit", it also meets "hit" once in each of the cycles that follow.
    EXPECT_EQ(countOf(all, "complete:loopy"), static_cast<size_t>(AnimationState::kMaxCycleEnds));
    EXPECT_EQ(countOf(all, "event:loopy:hit"), static_cast<size_t>(AnimationState::kMaxCycleEnds));
    // Twenty cycle ends: the cap's worth, beginning with the end of the cycle
    // in progress and finishing in the one the step lands in.
    st.update(20);
    Calls capped = r.take();
    EXPECT_EQ(countOf(capped, "complete:loopy"), static_cast<size_t>(AnimationState::kMaxCycleEnds));
    // "hit" at 0.5 had already passed at 0.75, so the end of the cycle is the first thing due.
    EXPECT_EQ(capped.front(), "complete:loopy");
    // The step lands at 0.75 of a cycle again, so its last calls are the boundary and that cycle's
    // two keys. The skipped cycles must come out of the middle.
    EXPECT_EQ(std::vector<std::string>(capped.end() - 3, capped.end()),
              (Calls{"complete:loopy", "event:loopy:zero", "event:loopy:hit"}));
    // Skipping callbacks must not skip time: the clock moves by the full 20 seconds.
    EXPECT_FLOAT_EQ(st.trackTime(), 0.75f + AnimationState::kMaxCycleEnds + 20);
    // The next step picks up exactly where the capped one stopped.
    st.update(0.5f);
    EXPECT_EQ(r.take(), (Calls{"complete:loopy", "event:loopy:zero"}));
}

TEST_F(SkeletonTest, FrameStepsOverAnInexactLengthReportEachKeyOnce) {
    // A tenth of a second is not exact in binary, nor is a frame.
    auto d = cycling(0.1f);
    AnimationState st(d, kLog);
    Recorder r;
    r.attach(st);
    st.setAnimation("cycle", true);
    // A separate clock in double precision gives the expected number of cycles without relying on
    // the state's own counting.
    double t = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        st.update(1 / 60.0f);
        // The float value is widened, not recomputed as a double, so this adds up exactly the
        // steps that update was given.
        t += static_cast<double>(1 / 60.0f);
    }
    Calls calls = r.take();
    ASSERT_GT(calls.size(), 3u);
    EXPECT_EQ(calls[0], "start:cycle");
    // zero, half, complete, zero, half, complete... with nothing doubled or lost.
    const char* order[] = {"event:cycle:zero", "event:cycle:half", "complete:cycle"};
    // Call 0 is the start, so the repeating pattern of three begins at index 1.
    for (size_t i = 1; i < calls.size(); ++i) ASSERT_EQ(calls[i], order[(i - 1) % 3]) << "call " << i;
    // The sum ends near 100.000005, which over 0.1f is just above 1000. Using a double 0.1 or 1/60
    // could tip the quotient to the other side and change the expected count by one.
    auto cycles = static_cast<size_t>(std::floor(t / static_cast<double>(0.1f)));
    EXPECT_EQ(countOf(calls, "complete:cycle"), cycles);
}

TEST_F(SkeletonTest, TintAndSkinsChangeWhatIsPainted) {
    auto d = load(exportWith(kOldSkins));
    SkeletonView view(d, kLog);
    view.skeleton.setFColor(0.5f, 1, 0.25f);
    auto q = view.quads();
    ASSERT_EQ(q.size(), 2u);
    // The plate's slot colour (ff800080) times the tint.
    EXPECT_NEAR(q[0].color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(q[0].color.g, 128 / 255.0f, 1e-4f);
    EXPECT_NEAR(q[0].color.b, 0, 1e-4f);
    EXPECT_NEAR(q[0].color.a, 128 / 255.0f, 1e-4f);
    EXPECT_NEAR(q[1].color.b, 0.25f, 1e-4f);
    // With a tint alpha of 0 the quads are left out altogether, not returned as transparent ones.
    view.skeleton.setFColor(1, 1, 1, 0);
    EXPECT_TRUE(view.quads().empty());

    // A skin of one's own replaces what it names and falls back to the default.
    view.skeleton.setFColor(1, 1, 1);
    auto skin = std::make_shared<Skin>("gold");
    RegionAttachment gold;
    gold.image = "images/kind/gold.png";
    gold.width = gold.height = 8;
    // The skin names just this one attachment; the plate and "open" must still be found in the
    // default skin.
    skin->addAttachment(d->findSlot("hand"), "fist", gold);
    // The hand already shows "fist", so setting the skin has to look the current attachments up
    // again, without a setAttachment call.
    view.skeleton.setSkin(skin);
    q = view.quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].image, "images/kind/plate.png");
    EXPECT_EQ(q[1].image, "images/kind/gold.png");
    EXPECT_TRUE(view.skeleton.setAttachment("hand", "open"));
    // A name that neither skin has is refused and leaves "open" in place, as the next line shows.
    EXPECT_FALSE(view.skeleton.setAttachment("hand", "nothing"));
    EXPECT_EQ(view.quads()[1].image, "images/kind/hands/open.png");
}

TEST_F(SkeletonTest, PaintsTwoTexturedTrianglesPerSlotThroughTheNodeTransform) {
    auto d = load(exportWith(kOldSkins));
    SkeletonView view(d, kLog);
    RecordingCanvas canvas;
    // The canvas transform scales by 2 and moves by (100, 50), so the fist's top-left corner at
    // (9, -16) should arrive at (118, 18).
    canvas.m = Affine{2, 0, 0, 2, 100, 50};
    view.paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 2u);
    const auto& fist = canvas.calls[1];
    EXPECT_EQ(fist.image, "images/kind/fist.png");
    ASSERT_EQ(fist.vertices.size(), 4u);
    // With the corners in the order top-left, top-right, bottom-left, bottom-right, these two
    // triangles share the diagonal from 1 to 2. Changing the corner order would mean changing the
    // indices too.
    EXPECT_EQ(fist.indices, (std::vector<int>{0, 1, 2, 1, 3, 2}));
    EXPECT_NEAR(fist.vertices[0].x, 100 + 2 * 9, 1e-3f);
    EXPECT_NEAR(fist.vertices[0].y, 50 + 2 * -16, 1e-3f);
    // Texture coordinates run from (0, 0) at the top-left to (1, 1) at the bottom-right, so the
    // whole image is drawn whatever its pixel size.
    EXPECT_EQ(fist.vertices[0].u, 0);
    EXPECT_EQ(fist.vertices[0].v, 0);
    EXPECT_EQ(fist.vertices[3].u, 1);
    EXPECT_EQ(fist.vertices[3].v, 1);
}

}  // namespace
}  // namespace vz::test
