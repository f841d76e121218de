// Tweens: easing, delay, completion, tags, per-node control, removed nodes,
// chains started from onComplete, and `from`.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween.h"

namespace vz::test {
namespace {

// Member order matters: tweens is built from clock, and node's initialiser calls addRect, which
// inserts into root.
struct TweensTest : ::testing::Test {
    Clock clock;
    Tweens tweens{clock};
    std::shared_ptr<Group> root = make<Group>();
    std::shared_ptr<Rect> node = addRect();

    std::shared_ptr<Rect> addRect() {
        auto r = make<Rect>(10, 10);
        root->insert(r);
        return r;
    }
    // The clock must be set before update, which takes no time argument. However far the time
    // jumps, it is one update.
    void at(double ms) {
        clock.set(ms);
        tweens.update();
    }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine, Ease::InOutSine,
          Ease::InCubic, Ease::OutCubic, Ease::OutBack, Ease::InBack, Ease::OutBounce, Ease::InExpo, Ease::OutExpo}) {
        // An exponential curve in its usual form, 2^(10(t-1)), gives about 0.00098 at 0, which
        // this tolerance still admits. The cast is there because a scoped enum does not print by
        // itself.
        EXPECT_NEAR(applyEase(e, 0), 0, 1e-3) << static_cast<int>(e);
        EXPECT_NEAR(applyEase(e, 1), 1, 1e-3) << static_cast<int>(e);
    }
}

TEST_F(TweensTest, ValueAtATimeFollowsTheEasing) {
    const struct {
        Ease ease;
        double at;
        float want;
    } cases[] = {
        {Ease::Linear, 250, 25},      {Ease::Linear, 500, 50},       {Ease::InOutQuad, 250, 12.5f},
        {Ease::InOutQuad, 500, 50},   {Ease::InOutQuad, 750, 87.5f}, {Ease::OutQuad, 500, 75},
        {Ease::InQuad, 500, 25},      {Ease::InSine, 500, 29.289f},  {Ease::Linear, 1000, 100},
        {Ease::InOutQuad, 1400, 100},  // a late step lands exactly on the target
    };
    // Worked values: InOutQuad at a quarter is 2 * 0.25^2 = 0.125, so 12.5; at three quarters it
    // is 1 - 2 * 0.25^2 = 0.875, so 87.5. InSine halfway is 1 - cos(45 degrees) = 0.29289.
    for (const auto& c : cases) {
        Clock clk;
        Tweens tw(clk);
        // This node is never put in a tree and is still tweened; having no parent from the start
        // is not the same as having been removed.
        auto n = make<Rect>(10, 10);
        n->x = 0;
        tw.to(n, {.x = 100.0f}, {.time = 1000, .ease = c.ease});
        clk.set(c.at);
        tw.update();
        EXPECT_NEAR(n->x, c.want, 0.01) << "ease " << static_cast<int>(c.ease) << " at " << c.at;
    }
}

TEST_F(TweensTest, DelayHoldsTheStartThenRunsTheFullTime) {
    node->x = 0;
    node->alpha = 1;
    // The motion runs from 500 to 1500, so at 1000 it is halfway. The delay is added before the
    // time, not taken out of it.
    tweens.to(node, {.x = 100.0f, .alpha = 0.0f}, {.time = 1000, .delay = 500});
    at(400);
    EXPECT_EQ(node->x, 0);
    EXPECT_EQ(node->alpha, 1);
    at(1000);
    EXPECT_NEAR(node->x, 50, 0.01);
    EXPECT_NEAR(node->alpha, 0.5, 0.001);
    at(1500);
    EXPECT_EQ(node->x, 100);
    EXPECT_EQ(node->alpha, 0);
}

TEST_F(TweensTest, OnCompleteRunsOnceAndTheTweenEnds) {
    int done = 0;
    TweenId id = tweens.to(node, {.y = 40.0f}, {.time = 100, .onComplete = [&] { ++done; }});
    at(50);
    EXPECT_EQ(done, 0);
    // The first step lands on the end exactly; the later ones check that a finished tween does not
    // report completion again.
    for (double t : {100.0, 150.0, 300.0, 1000.0}) at(t);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tweens.active(id));
    EXPECT_EQ(tweens.size(), 0u);
    EXPECT_EQ(node->y, 40);
}

TEST_F(TweensTest, PauseFreezesAndResumeFinishesTheRemainingTime) {
    // The same story by tag and by node.
    for (bool byTag : {true, false}) {
        Clock clk;
        Tweens tw(clk);
        auto paused = make<Rect>(10, 10), other = make<Rect>(10, 10);
        int done = 0;
        tw.to(paused, {.x = 100.0f}, {.time = 1000, .onComplete = [&] { ++done; }, .tag = "hud"});
        tw.to(other, {.x = 100.0f}, {.time = 1000, .tag = "board"});
        auto step = [&](double t) { clk.set(t), tw.update(); };
        // A quarter is done here: x is 25 and 750 ms remain.
        step(250);
        byTag ? tw.pauseTag("hud") : tw.pauseNode(paused.get());
        step(2000);
        EXPECT_NEAR(paused->x, 25, 0.01) << (byTag ? "tag" : "node");
        EXPECT_EQ(other->x, 100) << "only the paused tween stops";
        EXPECT_EQ(done, 0);

        byTag ? tw.resumeTag("hud") : tw.resumeNode(paused.get());
        // Resumed at 2000 with 750 ms left, the tween ends at 2750. At 2375 it has run 250 + 375 =
        // 625 ms, hence 62.5.
        step(2375);
        EXPECT_NEAR(paused->x, 62.5, 0.01) << (byTag ? "tag" : "node");
        step(2749);
        EXPECT_EQ(done, 0);
        step(2750);
        EXPECT_EQ(paused->x, 100);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(TweensTest, CancelByTagOrNodeStopsWithoutCompleting) {
    auto other = addRect();
    int done = 0;
    auto count = [&] { ++done; };
    tweens.to(node, {.x = 100.0f}, {.time = 1000, .onComplete = count, .tag = "fly"});
    tweens.to(node, {.y = 100.0f}, {.time = 1000, .onComplete = count});
    tweens.to(other, {.x = 100.0f}, {.time = 1000, .onComplete = count, .tag = "fly"});
    tweens.to(other, {.y = 100.0f}, {.time = 1000, .onComplete = count});
    at(500);
    tweens.cancelTag("fly");
    // The two y tweens have no tag. If the empty tag matched them they would stop at 50 here, and
    // the checks for 75 and 100 below would fail.
    tweens.cancelTag("");  // an empty tag names nothing
    at(750);
    EXPECT_NEAR(node->x, 50, 0.01);
    EXPECT_NEAR(other->x, 50, 0.01);
    EXPECT_NEAR(node->y, 75, 0.01);
    // Stops by node whatever the tag; the y tween on the other node runs on to its end.
    tweens.cancelNode(node.get());
    at(2000);
    EXPECT_NEAR(node->y, 75, 0.01);
    EXPECT_EQ(other->y, 100);
    EXPECT_EQ(done, 1) << "only the tween nobody cancelled completes";
}

TEST_F(TweensTest, RemovedNodeStopsItsTweensWithoutCompleting) {
    auto group = make<Group>();
    root->insert(group);
    auto child = make<Rect>(5, 5);
    group->insert(child);
    int done = 0;
    tweens.to(node, {.x = 100.0f}, {.time = 1000, .onComplete = [&] { ++done; }});
    tweens.to(child, {.x = 100.0f}, {.time = 1000, .onComplete = [&] { ++done; }});
    at(500);
    node->removeSelf();
    // removeSelf is never called on the child itself; removing the group above it must be enough
    // to stop its tween.
    group->removeSelf();  // the child goes with its group
    at(1000);
    at(2000);
    EXPECT_EQ(done, 0);
    // The local pointers keep both nodes alive, so their values can be read: they stay where the
    // update at 500 left them.
    EXPECT_NEAR(node->x, 50, 0.01);
    EXPECT_NEAR(child->x, 50, 0.01);
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, TweenOfAFreedNodeIsDroppedSafely) {
    int done = 0;
    {
        auto temp = make<Rect>(5, 5);
        // The node dies at the end of this block, before any update. If the tween kept it alive,
        // the update at 200 would complete it and done would be 1.
        tweens.to(temp, {.x = 100.0f}, {.time = 100, .onComplete = [&] { ++done; }});
    }
    at(200);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, OnCompleteCanChainANewTweenOnTheSameNode) {
    // An endless spin: each lap restarts from 0 when the last one ends.
    int laps = 0;
    // The lambda refers to the spin variable itself, so spin must outlive the updates that may
    // call it.
    std::function<void()> spin = [&] {
        ++laps;
        // Reset before the new tween is made, because a tween starts from the value the node has;
        // left at 360 it would have nowhere to go.
        node->rotation = 0;
        tweens.to(node, {.rotation = 360.0f}, {.time = 1000, .onComplete = spin});
    };
    spin();
    for (double t = 250; t <= 3250; t += 250) {
        at(t);
        // At 1000, 2000 and 3000 the finished lap is replaced within the same update, so the count
        // is neither 0 nor 2.
        EXPECT_EQ(tweens.size(), 1u) << "at " << t;
    }
    // One lap from the direct call plus one at each of those three times. The last began at 3000,
    // so 250 ms later it is a quarter round, at 90.
    EXPECT_EQ(laps, 4);
    EXPECT_NEAR(node->rotation, 90, 0.01);
}

TEST_F(TweensTest, FromSetsTheValuesNowAndTweensBack) {
    node->x = 10;
    node->alpha = 1;
    node->setSize(20, 30);
    tweens.from(node, {.x = 110.0f, .alpha = 0.0f, .width = 60.0f}, {.time = 1000});
    // Read before any update: the given values are applied by the call itself, and the old ones
    // become the targets. Halfway, width is (60 + 20) / 2 = 40.
    EXPECT_EQ(node->x, 110);
    EXPECT_EQ(node->alpha, 0);
    EXPECT_EQ(node->width(), 60);
    at(500);
    EXPECT_NEAR(node->x, 60, 0.01);
    EXPECT_NEAR(node->alpha, 0.5, 0.001);
    EXPECT_NEAR(node->width(), 40, 0.01);
    at(1000);
    EXPECT_EQ(node->x, 10);
    EXPECT_EQ(node->alpha, 1);
    EXPECT_EQ(node->width(), 20);
    EXPECT_EQ(node->height(), 30) << "untouched properties stay";
}

TEST_F(TweensTest, ATimeThatIsNotANumberEndsAtOnceLikeZero) {
    // A computed time of 0/0 must not leave the node at NaN and its completion
    // (a scene transition, say) never coming.
    int done = 0;
    // Comparisons with NaN are false, so a plain test of elapsed against time would never see the
    // end.
    tweens.to(node, {.x = 40.0f}, {.time = std::nan(""), .onComplete = [&] { ++done; }});
    at(16);
    EXPECT_EQ(node->x, 40);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweensTest, APausedTweenOfARemovedNodeIsDroppedToo) {
    auto temp = addRect();
    std::weak_ptr<Rect> watch = temp;
    // The callback holds the node, so the tween keeps its own target alive. Waiting for the node
    // to be freed would never end; its removal from the tree has to be noticed instead.
    tweens.to(temp, {.x = 100.0f}, {.time = 1000, .onComplete = [keep = temp] {}, .tag = "fly"});
    tweens.pauseTag("fly");
    temp->removeSelf();
    temp.reset();
    // The tween is still paused, so this update must look at paused tweens too, even though it
    // does not advance them.
    at(100);
    EXPECT_EQ(tweens.size(), 0u);
    EXPECT_TRUE(watch.expired()) << "nothing holds on to what the tween's callback kept";
}

}  // namespace
}  // namespace vz::test
