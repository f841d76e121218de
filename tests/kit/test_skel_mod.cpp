// skelMod: decorative skeletons from a parameter record, their animation
// clock, removal (one by one, all at once, by the owner) and preloading.
#include <gtest/gtest.h>

#include <cmath>

#include "harness.h"
#include "kit/skel_mod.h"

namespace vz::test {
namespace {

// pulse.json: one second of "animation" moving the body bone from x 0 to
// 100 with a "hit" event at 0.5 s; fx/pulse.json is the same shifted to x 50.
class SkelModTest : public ::testing::Test {
protected:
    SkelModTest() {
        h.log().setEcho(false);
        h.engine->resources.prependRoot(std::filesystem::path(VZ_SOURCE_DATA_DIR) / "../tests/data/skeletons");
    }

    // Speed, location, locationJSON and the callbacks are left unset, so a test that uses this
    // record as it stands also exercises their defaults.
    SkeletonParams pulse(bool loop = false) {
        SkeletonParams p;
        p.jsonFileName = "pulse";
        p.animationName = "animation";
        p.loop = loop;
        p.x = 100, p.y = 200;
        return p;
    }
    // Looks at the stage's direct children only, so a skeleton moved into another group counts as
    // not on stage even while that group is shown.
    bool onStage(const std::shared_ptr<SkeletonGroup>& g) {
        for (const auto& c : h.engine->stage->children())
            if (c == g) return true;
        return false;
    }

    // Must stay declared before mod: members are built in declaration order and mod takes *h.game,
    // and they are destroyed in reverse, so mod goes first.
    Harness h{"skelmod"};
    SkelMod mod{*h.game};
};

TEST_F(SkelModTest, RecordFieldsAndDefaults) {
    h.runFor(250);  // so the creation time is not 0
    SkeletonParams p = pulse(true);
    p.location = "images/pulse_art/";
    p.xScale = 0.3f, p.yScale = -1;
    auto g = mod.createSkeleton(p);
    EXPECT_TRUE(onStage(g));
    EXPECT_EQ(g->x, 100);
    EXPECT_EQ(g->y, 200);
    EXPECT_EQ(g->xScale, 0.3f);
    EXPECT_EQ(g->yScale, -1);
    EXPECT_TRUE(g->isPlaying);
    EXPECT_EQ(g->speed, 1000);
    EXPECT_EQ(g->totalTime, 0);
    // The clock starts at the creation time, not at 0; otherwise the first frame would add the 250
    // ms that passed before the skeleton existed.
    EXPECT_DOUBLE_EQ(g->lastTime, h.engine->now());
    EXPECT_EQ(g->state().animationName(), "animation");
    EXPECT_TRUE(g->state().loop());
    // An assertion, not an expectation, because the lines below index quads()[0]. The image path
    // checked next is location and the attachment's file name joined directly, hence the trailing
    // slash in location.
    ASSERT_EQ(g->view->quads().size(), 1u);
    EXPECT_EQ(g->view->quads()[0].image, "images/pulse_art/dot.png");
    g->setFColor(1, 0.5f, 0);
    EXPECT_EQ(g->view->quads()[0].color.g, 0.5f);
    EXPECT_EQ(g->view->quads()[0].color.a, 1);  // alpha defaults to 1
}

TEST_F(SkelModTest, SpeedIsMillisecondsPerAnimationSecond) {
    // Track time is elapsed milliseconds divided by speed. After 500 ms, speed 2000 gives 500 /
    // 2000 = 0.25 s and speed 500 gives 1.0 s, the very end of the animation.
    struct Case {
        const char* what;
        double speed;  // 0: left out
        float animationSeconds;
    } cases[] = {
        {"authored", 1000, 0.5f}, {"left out", 0, 0.5f}, {"half speed", 2000, 0.25f}, {"double speed", 500, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonParams p = pulse();
        // Zero only marks the case here: p.speed is then not assigned at all, so the record's
        // default is tested. An explicit zero has its own test below.
        if (c.speed) p.speed = c.speed;
        auto g = mod.createSkeleton(p);
        h.runFor(500);
        // totalTime is real elapsed time and is not scaled by speed, so it is 500 in all four
        // cases.
        EXPECT_NEAR(g->totalTime, 500, 1e-6);
        EXPECT_NEAR(g->state().trackTime(), c.animationSeconds, 1e-4f);
        // The pose follows the clock: the body moves 100 per second.
        EXPECT_NEAR(g->skeleton().bones[1].x, 100 * c.animationSeconds, 0.05f);
        g->removeSkeleton();
    }
}

TEST_F(SkelModTest, ZeroSpeedPlaysAtAuthoredSpeedInsteadOfDividingByZero) {
    // NaN is listed because it compares false with everything: a guard written as speed <= 0 would
    // catch the other two values and let it through.
    for (double speed : {0.0, -5.0, std::nan("")}) {
        SCOPED_TRACE(speed);
        // Cleared on each pass so that every bad value has to log its own warning, not lean on the
        // one before.
        h.log().clear();
        SkeletonParams p = pulse();
        p.speed = speed;
        auto g = mod.createSkeleton(p);
        h.runFor(250);
        EXPECT_NEAR(g->state().trackTime(), 0.25f, 1e-4f);
        EXPECT_TRUE(h.log().contains("speed"));
        g->removeSkeleton();
    }
}

TEST_F(SkelModTest, ExportFolderEmptyOrAbsentIsTheResourceRoot) {
    SkeletonParams absent = pulse();
    SkeletonParams empty = pulse();
    empty.locationJSON = "";
    SkeletonParams folder = pulse();
    folder.locationJSON = "fx/";
    // No frame is run before the bones are read: the pose, x 50 for the shifted export, must
    // already be in place when createSkeleton returns.
    for (auto [p, bodyX] : {std::pair{absent, 0.0f}, std::pair{empty, 0.0f}, std::pair{folder, 50.0f}}) {
        auto g = mod.createSkeleton(p);
        ASSERT_TRUE(g->skeleton().data().loaded) << p.locationJSON;
        EXPECT_EQ(g->skeleton().bones[1].x, bodyX) << p.locationJSON;
    }
    // A missing export still gives a group, empty, with a warning.
    SkeletonParams missing = pulse();
    missing.jsonFileName = "nothing";
    auto g = mod.createSkeleton(missing);
    EXPECT_FALSE(g->skeleton().data().loaded);
    EXPECT_TRUE(h.log().contains("nothing.json"));
    // Running frames over the empty group checks that its tick copes with a skeleton that has no
    // data.
    h.runFor(100);
}

TEST_F(SkelModTest, PausedIntervalCountsOnTheFirstFrameAfterResuming) {
    auto g = mod.createSkeleton(pulse(true));
    h.runFor(200);
    double lastTime = g->lastTime;
    SkelMod::pauseAnimation(*g);
    h.runFor(300);
    EXPECT_NEAR(g->totalTime, 200, 1e-6);
    // Because lastTime stands still during the pause, the first frame after resuming measures its
    // delta from before it: 200 + 300 + one step.
    EXPECT_EQ(g->lastTime, lastTime);
    EXPECT_NEAR(g->state().trackTime(), 0.2f, 1e-4f);
    SkelMod::resumeAnimation(*g);
    // A single step rather than runFor, so the whole jump is seen to land in one frame.
    h.engine->step(Engine::kStepMs);
    EXPECT_NEAR(g->totalTime, 500 + Engine::kStepMs, 1e-6);
    EXPECT_NEAR(g->state().trackTime(), (500 + Engine::kStepMs) / 1000, 1e-4f);
}

TEST_F(SkelModTest, CompletionOnceWhenPlayedOnceAndEveryCycleWhenLooping) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        int starts = 0, completes = 0;
        std::vector<std::string> events;
        SkeletonParams p = pulse(loop);
        p.onStart = [&] { ++starts; };
        p.onComplete = [&] { ++completes; };
        p.onEvent = [&](const std::string& animation, const Event& e) { events.push_back(animation + ":" + e.name); };
        auto g = mod.createSkeleton(p);
        // Looping cycles end at 1000, 2000 and 3000 ms and the hits fall at 500, 1500 and 2500 ms,
        // three of each. The extra 100 ms steps clear of the last boundary and stays short of the
        // hit at 3500.
        h.runFor(3100);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(completes, loop ? 3 : 1);
        EXPECT_EQ(events.size(), loop ? 3u : 1u);
        EXPECT_EQ(events[0], "animation:hit");
        // A non-looping animation stays on its last frame.
        if (!loop) {
            EXPECT_NEAR(g->skeleton().bones[1].x, 100, 1e-3f);
        }
        // The callbacks hold references to this pass's locals, so the skeleton has to stop ticking
        // before they go out of scope.
        g->removeSkeleton();
    }
}

TEST_F(SkelModTest, EndIsReportedWhenTheAnimationIsReplaced) {
    int ends = 0;
    SkeletonParams p = pulse(true);
    p.onEnd = [&] { ++ends; };
    auto g = mod.createSkeleton(p);
    h.runFor(100);
    g->state().setAnimation("idle", true);
    h.runFor(100);
    EXPECT_EQ(ends, 1);
}

TEST_F(SkelModTest, RemovedFromItsOwnCompletionOrAsATweenCompletion) {
    // The hot-potato way: the skeleton removes itself when its animation completes.
    auto holder = std::make_shared<std::weak_ptr<SkeletonGroup>>();
    SkeletonParams p = pulse();
    // The callback has to be in the record before the skeleton exists, so it reaches the group
    // through a holder filled in after creation. The pointer is weak so that the group's own
    // callback doesn't keep the group alive.
    p.onComplete = [holder] {
        if (auto g = holder->lock()) g->removeSkeleton();
    };
    auto boom = mod.createSkeleton(p);
    *holder = boom;
    h.runFor(1100);
    EXPECT_FALSE(onStage(boom));
    EXPECT_TRUE(boom->removed());

    // The backdrop way: a tween across the screen, then removeSkeleton.
    auto bug = mod.createSkeleton(pulse(true));
    TweenParams tp;
    tp.time = 300;
    // removeSkeleton is a callable object held by the group, not a member function, so it can be
    // handed over as a completion without a lambda.
    tp.onComplete = bug->removeSkeleton;
    h.engine->tweens.to(bug, TweenProps{.x = 0}, tp);
    h.runFor(320);
    EXPECT_FALSE(onStage(bug));
    float frozen = bug->state().trackTime();
    h.runFor(200);
    EXPECT_EQ(bug->state().trackTime(), frozen);  // its tick stopped too
    bug->removeSkeleton();                        // a second call is harmless
}

TEST_F(SkelModTest, RemovingTheOwnersGroupStopsTheTick) {
    auto slot = make<Group>();
    h.engine->stage->insert(slot);
    auto g = mod.createSkeleton(pulse(true));
    // createSkeleton put the group on the stage; this moves it under slot, whose removal below is
    // the only one made. The skeleton's own removeSkeleton is not called.
    slot->insert(g);
    h.runFor(100);
    // Shows that the clock was running, without which the frozen comparison below would prove
    // nothing.
    EXPECT_GT(g->state().trackTime(), 0);
    slot->removeSelf();
    float frozen = g->state().trackTime();
    h.runFor(200);
    EXPECT_EQ(g->state().trackTime(), frozen);
}

TEST_F(SkelModTest, RemoveAllImagesTakesEveryModuleSkeletonAtTheNextFrame) {
    auto a = mod.createSkeleton(pulse(true));
    auto b = mod.createSkeleton(pulse(true));
    mod.removeAllImages();
    EXPECT_TRUE(onStage(a));  // nothing happens before the next frame
    h.engine->step(Engine::kStepMs);
    EXPECT_FALSE(onStage(a));
    EXPECT_FALSE(onStage(b));
    // Still 0 after a full step: the pending removal takes effect before the skeletons' clocks
    // advance in that frame.
    EXPECT_EQ(a->state().trackTime(), 0);
    // The flag stays set until the next createSkeleton, which clears it.
    EXPECT_TRUE(mod.removeAllPending());
    auto c = mod.createSkeleton(pulse(true));
    EXPECT_FALSE(mod.removeAllPending());
    h.runFor(100);
    EXPECT_TRUE(onStage(c));
}

TEST_F(SkelModTest, CreateSkeletonBeforeTheNextFrameCancelsRemoveAll) {
    auto older = mod.createSkeleton(pulse(true));
    mod.removeAllImages();
    auto newer = mod.createSkeleton(pulse(true));
    h.runFor(100);
    EXPECT_TRUE(onStage(older));
    EXPECT_TRUE(onStage(newer));
    // Being on stage isn't enough: the older skeleton must also have kept its tick after the
    // cancelled removal.
    EXPECT_GT(older->state().trackTime(), 0);
}

TEST_F(SkelModTest, PreloadKeepsTheSetupPoseImagesUntilRemoved) {
    SkeletonParams p;
    p.locationJSON = "fx/";
    p.jsonFileName = "pulse";
    p.location = "images/fx/";
    size_t before = h.engine->stage->numChildren();
    mod.preloadImage(p);
    ASSERT_EQ(mod.preloadedImages().size(), 1u);
    auto img = mod.preloadedImages()[0];
    EXPECT_EQ(img->path, "images/fx/dot.png");
    EXPECT_FALSE(img->effectivelyVisible());  // loaded, never shown
    // The preloaded image is a real child of the stage, though hidden, so it counts in numChildren
    // until removePreloadedImages takes it off.
    EXPECT_EQ(h.engine->stage->numChildren(), before + 1);
    h.runFor(300);
    EXPECT_FALSE(img->removed());
    mod.removePreloadedImages();
    EXPECT_TRUE(mod.preloadedImages().empty());
    EXPECT_TRUE(img->removed());
    EXPECT_EQ(h.engine->stage->numChildren(), before);
}

TEST_F(SkelModTest, AddAttachmentsAddsEachEntryInOrder) {
    auto g = mod.createSkeleton(pulse());
    auto skin = std::make_shared<Skin>("extra");
    RegionAttachment first, second;
    first.image = "images/a.png";
    second.image = "images/b.png";
    second.width = second.height = 4;
    // Entries are keyed by slot index and name together: the two "spark" entries in slot 0 share
    // one key, so three entries leave a skin of size 2.
    addAttachments(*skin, AttachmentList{{{0, "spark", first}, {0, "spark", second}, {0, "glow", first}}});
    EXPECT_EQ(skin->size(), 2u);
    EXPECT_EQ(skin->find(0, "spark")->image, "images/b.png");  // the later entry wins
    g->skeleton().setSkin(skin);
    ASSERT_TRUE(g->skeleton().setAttachment("body", "spark"));
    // Read without running a frame: the view reflects the new attachment as soon as setAttachment
    // returns.
    EXPECT_EQ(g->view->quads()[0].image, "images/b.png");
}

}  // namespace
}  // namespace vz::test
