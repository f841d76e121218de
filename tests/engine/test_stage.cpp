// Touch delivery on the stage: top-most first, passing down on false,
// groups after their children, what takes no touches, focus, removal during
// dispatch and the transition block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.h"

namespace vz::test {
namespace {

// These words form the part after the colon in the strings the tests compare, so rewording one
// breaks the expected lists. The switch has no default: a value outside the four phases falls out
// of it and gives "?".
const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "?";
}

// The log in got grows across touches in delivery order, so a test with several steps clears it
// between them.
struct StageTest : ::testing::Test {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(320.0f, 568.0f);
    std::vector<std::string> got;

    // A 100 x 100 box centred on (x, y) whose listener logs "name:phase".
    std::shared_ptr<Rect> box(Group& parent, const std::string& name, float x, float y, bool consume = true) {
        auto r = make<Rect>(100, 100);
        r->name = name;
        r->x = x, r->y = y;
        listen(*r, consume);
        parent.insert(r);
        return r;
    }
    void listen(Node& n, bool consume) {
        // The listener holds the node by bare reference, so it does not keep its own node alive.
        // The name is read when the touch arrives, not when the listener is added.
        n.addTouch([this, &n, consume](TouchEvent& e) {
            got.push_back(n.name + ":" + phaseName(e.phase));
            // The target is the node whose listener is running. For a group's listener that means
            // the group, not the child that was hit.
            EXPECT_EQ(e.target, &n);
            return consume;
        });
    }
    void tap(float x, float y) {
        stage->touch(TouchPhase::Began, x, y);
        stage->touch(TouchPhase::Ended, x, y);
    }
};

TEST_F(StageTest, TopMostGetsTheTouchAndFalsePassesItDown) {
    box(*stage, "below", 100, 100);
    // "below" covers 50 to 150 on both axes and "above" covers 100 to 200, so a touch at 130 lies
    // in both and one at 60 only in "below".
    auto above = box(*stage, "above", 150, 150);
    EXPECT_TRUE(stage->touch(TouchPhase::Began, 130, 130));
    EXPECT_EQ(got, std::vector<std::string>{"above:began"});

    got.clear();
    stage->touch(TouchPhase::Began, 60, 60);  // only "below" is there
    EXPECT_EQ(got, std::vector<std::string>{"below:began"});

    got.clear();
    // The consuming listener has to go first. Left in place beside the new one, it would still
    // claim the touch and "below" would never log.
    above->clearTouch();
    listen(*above, false);
    stage->touch(TouchPhase::Began, 130, 130);
    EXPECT_EQ(got, (std::vector<std::string>{"above:began", "below:began"}));

    got.clear();
    EXPECT_FALSE(stage->touch(TouchPhase::Began, 300, 500)) << "nothing there";
    EXPECT_TRUE(got.empty());
}

TEST_F(StageTest, ToFrontChangesWhoIsOnTop) {
    auto first = box(*stage, "first", 100, 100);
    box(*stage, "second", 100, 100);
    // Both boxes cover the same square and "second" was inserted later, so without this call
    // "second" would get the touch.
    first->toFront();
    stage->touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(got, std::vector<std::string>{"first:began"});
}

TEST_F(StageTest, GroupListenersGetTouchesOnTheirChildrenBeforeWhatLiesBelow) {
    box(*stage, "floor", 100, 100, false);
    auto panel = make<Group>();
    panel->name = "panel";
    stage->insert(panel);
    box(*panel, "back", 100, 100, false);
    box(*panel, "front", 100, 100, false);
    // With all four listeners returning false, nothing stops the touch and the log shows the full
    // order: children from the front, then their group, then what lies under the group.
    listen(*panel, false);
    stage->touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(got, (std::vector<std::string>{"front:began", "back:began", "panel:began", "floor:began"}));

    got.clear();
    stage->touch(TouchPhase::Began, 250, 400);  // misses every child: the group is not offered it
    EXPECT_TRUE(got.empty());
}

TEST_F(StageTest, WhatTakesNoTouches) {
    const struct {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // objects it changes as arguments.
        void (*apply)(Group& parent, Rect& r);
        bool touched;
    } cases[] = {
        {"plain", [](Group&, Rect&) {}, true},
        {"alpha 0", [](Group&, Rect& r) { r.alpha = 0; }, false},
        {"alpha 0.01", [](Group&, Rect& r) { r.alpha = 0.01f; }, true},
        {"hidden", [](Group&, Rect& r) { r.visible = false; }, false},
        {"touch disabled", [](Group&, Rect& r) { r.touchEnabled = false; }, false},
        {"parent alpha 0", [](Group& g, Rect&) { g.alpha = 0; }, false},
        {"parent hidden", [](Group& g, Rect&) { g.visible = false; }, false},
        {"parent touch disabled", [](Group& g, Rect&) { g.touchEnabled = false; }, false},
        {"parent clips it away",
         [](Group& g, Rect&) {
             // The clip ends at 10 on both axes while the rect spans 50 to 150, so the point
             // touched at 100 is inside the rect but outside the clip.
             g.clip = Bounds{0, 0, 10, 10};
         },
         false},
    };
    for (const auto& c : cases) {
        // Each case gets its own stage and group, so a hidden or disabled parent cannot carry over
        // into the next case.
        auto st = std::make_shared<Stage>(320.0f, 568.0f);
        auto g = make<Group>();
        st->insert(g);
        auto r = make<Rect>(100, 100);
        r->x = r->y = 100;
        bool touched = false;
        // The assignment is also the return value: it records the call and consumes the touch.
        r->addTouch([&](TouchEvent&) { return touched = true; });
        g->insert(r);
        c.apply(*g, *r);
        st->touch(TouchPhase::Began, 100, 100);
        EXPECT_EQ(touched, c.touched) << c.what;
    }
}

TEST_F(StageTest, FocusKeepsTheTouchUntilItEnds) {
    // The logging listener returns false so that the second listener on the same node, which takes
    // the focus, is also run.
    auto knob = box(*stage, "knob", 100, 100, false);
    box(*stage, "other", 250, 400);
    knob->addTouch([&](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) stage->setFocus(knob.get(), e.id);
        // Checked in all three phases: the start point stays at 100, 100 even when the touch has
        // moved to 250, 400.
        EXPECT_EQ(e.xStart, 100);
        EXPECT_EQ(e.yStart, 100);
        return true;
    });
    stage->touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(stage->focus(), knob.get());
    stage->touch(TouchPhase::Moved, 250, 400);  // over "other", far outside the knob
    stage->touch(TouchPhase::Ended, 250, 400);
    EXPECT_EQ(got, (std::vector<std::string>{"knob:began", "knob:moved", "knob:ended"}));
    // Nobody released the focus by hand; the Ended phase cleared it after being delivered to the
    // knob.
    EXPECT_EQ(stage->focus(), nullptr);

    got.clear();
    tap(250, 400);
    EXPECT_EQ(got, (std::vector<std::string>{"other:began", "other:ended"})) << "the focus ended with its touch";
}

TEST_F(StageTest, TakingTheFocusStopsTheTouchGoingFurtherDown) {
    box(*stage, "below", 100, 100);
    auto above = box(*stage, "above", 100, 100, false);
    above->addTouch([&](TouchEvent& e) {
        stage->setFocus(above.get(), e.id);
        // False would normally pass the touch to "below", which logs and consumes. Its absence
        // from the log shows that taking the focus stops the descent by itself.
        return false;
    });
    stage->touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(got, std::vector<std::string>{"above:began"});
}

TEST_F(StageTest, FocusIsPerTouchAndCanBeReleased) {
    auto a = box(*stage, "a", 100, 100, false);
    box(*stage, "b", 250, 400);
    a->addTouch([&](TouchEvent& e) {
        if (e.phase == TouchPhase::Began) stage->setFocus(a.get(), e.id);
        return true;
    });
    stage->touch(TouchPhase::Began, 100, 100, 1);
    stage->touch(TouchPhase::Began, 250, 400, 2);
    stage->touch(TouchPhase::Moved, 250, 400, 2);  // the second finger has no focus
    // Touch 1 is now over "b", yet "a" gets it, because the focus is looked up by touch id and not
    // by position.
    stage->touch(TouchPhase::Moved, 250, 400, 1);
    stage->setFocus(nullptr, 1);
    stage->touch(TouchPhase::Ended, 250, 400, 1);  // released: goes by hit test again
    EXPECT_EQ(got, (std::vector<std::string>{"a:began", "b:began", "b:moved", "a:moved", "b:ended"}));
}

TEST_F(StageTest, ListenerRemovingItsOwnNodeDuringDispatch) {
    box(*stage, "below", 100, 100);
    auto panel = make<Group>();
    stage->insert(panel);
    auto self = make<Rect>(100, 100);
    self->x = self->y = 100;
    panel->insert(self);
    // A raw pointer, since a shared_ptr captured in the node's own listener would form a cycle and
    // keep the node alive after removal.
    Rect* raw = self.get();
    self->addTouch([raw](TouchEvent&) {
        // This drops the tree's reference while the node's listener is still running, so the node
        // may be destroyed here unless the dispatch holds a reference of its own.
        raw->removeSelf();
        return false;
    });
    self.reset();  // the tree held the only reference
    stage->touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(panel->numChildren(), 0u);
    EXPECT_EQ(got, std::vector<std::string>{"below:began"});
}

TEST_F(StageTest, ObjectRemovedByAListenerAboveIsNotOfferedTheTouch) {
    auto below = box(*stage, "below", 100, 100);
    auto above = make<Rect>(100, 100);
    above->x = above->y = 100;
    above->addTouch([&](TouchEvent&) {
        // The test still holds "below", so it is alive with its listener attached. Only its
        // removal from the tree keeps it from being offered the touch.
        below->removeSelf();
        return false;
    });
    stage->insert(above);
    EXPECT_FALSE(stage->touch(TouchPhase::Began, 100, 100));
    EXPECT_TRUE(got.empty());
}

TEST_F(StageTest, FocusedNodeRemovedOrFreedMidTouch) {
    // In the first round the local shared_ptr keeps the knob alive after removal; in the second
    // the tree has the only reference, so removal frees it.
    for (bool freed : {false, true}) {
        auto st = std::make_shared<Stage>(320.0f, 568.0f);
        int calls = 0;
        auto knob = make<Rect>(100, 100);
        knob->x = knob->y = 100;
        Stage* s = st.get();
        Rect* raw = knob.get();
        knob->addTouch([s, raw, &calls](TouchEvent& e) {
            ++calls;
            if (e.phase == TouchPhase::Began) s->setFocus(raw, e.id);
            if (e.phase == TouchPhase::Moved) raw->removeSelf();
            return true;
        });
        st->insert(knob);
        if (freed) knob.reset();
        st->touch(TouchPhase::Began, 100, 100);
        st->touch(TouchPhase::Moved, 100, 100);
        if (freed) {
            EXPECT_EQ(st->focus(), nullptr) << "a freed node is not handed out";
        }
        st->touch(TouchPhase::Moved, 100, 100);
        EXPECT_FALSE(st->touch(TouchPhase::Ended, 100, 100));
        // The two calls are Began and the first Moved, which removes the node. The second Moved
        // and the Ended must reach no listener.
        EXPECT_EQ(calls, 2) << (freed ? "freed" : "removed");
    }
}

TEST_F(StageTest, BlockedStageIgnoresTouchesEvenAfterUnblocking) {
    box(*stage, "button", 100, 100);
    stage->blocked = true;
    EXPECT_FALSE(stage->touch(TouchPhase::Began, 100, 100));
    stage->blocked = false;
    // The button is under this point and the stage is open again, but delivering here would give
    // it a Moved with no Began before it.
    stage->touch(TouchPhase::Moved, 100, 100);  // the rest of a touch that began while blocked
    stage->touch(TouchPhase::Ended, 100, 100);
    EXPECT_TRUE(got.empty());
    tap(100, 100);
    EXPECT_EQ(got, (std::vector<std::string>{"button:began", "button:ended"}));
}

}  // namespace
}  // namespace vz::test
