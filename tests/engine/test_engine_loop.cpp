// The engine's step: what runs in which order, 60 Hz stepping, listeners
// removed from inside listeners, system events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace vz::test {
namespace {

// Drives an Engine by hand: a test hooks lambdas to it, advances it with step() or runFor() and
// compares what the lambdas wrote down. Touches, keys and system events are only queued when
// posted and reach their listeners in the next step. Time is simulated, so nothing waits for a
// real clock. The lambdas stay in the engine and refer to the test's locals, which therefore have
// to be alive for every step.
TEST(EngineLoop, StepRunsInputThenTimersThenTweensThenFrameListeners) {
    Engine eng(320, 568);
    std::vector<std::string> order;
    auto button = make<Rect>(50, 50);
    button->x = button->y = 100;
    button->addTouch([&](TouchEvent&) {
        order.push_back("input");
        return true;
    });
    eng.stage->insert(button);
    // The hooks are attached in a different order from the one expected below, so the result
    // reflects the order inside the step and not that of registration.
    eng.onFrame([&](double) { order.push_back("frame"); });
    // The tween and the timer both last 1 ms, well within one step of about 16.7 ms, so all of the
    // stages report in the same step.
    eng.tweens.to(button, {.alpha = 0.5f}, {.time = 1, .onComplete = [&] { order.push_back("tween"); }});
    eng.timers.after(1, [&] { order.push_back("timer"); });
    eng.onSystem([&](SystemEvent) { order.push_back("system"); });
    eng.postTouch(TouchPhase::Began, 100, 100);
    eng.postSystem(SystemEvent::Suspend);
    EXPECT_TRUE(order.empty()) << "input waits for the step";
    eng.step(Engine::kStepMs);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "system", "timer", "tween", "frame"}));
}

TEST(EngineLoop, SceneMovesRequestedByAFrameListenerRunBeforeTheNextTimers) {
    struct Marked : Scene {
        std::vector<std::string>& log;
        explicit Marked(std::vector<std::string>& l) : log(l) {}
        void create(const Params&) override { log.push_back("create"); }
    };
    Engine eng(320, 568);
    std::vector<std::string> log;
    eng.scenes->registerScene("s", [&] { return std::make_unique<Marked>(log); });
    bool asked = false;
    eng.onFrame([&](double) {
        // The flag keeps the result of the request, so the listener asks again until a move is
        // accepted and then stops.
        if (!asked) asked = eng.scenes->gotoScene("s");
    });
    // A count of 0 repeats without limit, and with a period of one step the timer fires in every
    // step.
    eng.timers.every(Engine::kStepMs, 0, [&] { log.push_back("timer"); });
    eng.step(Engine::kStepMs);
    eng.step(Engine::kStepMs);
    // The first step logs a timer and then asks for the scene. Its create has to be logged before
    // the second step's timer; if moves ran after the timers, the second entry would be another
    // timer.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "timer");
    EXPECT_EQ(log[1], "create");
    EXPECT_EQ(eng.scenes->currentName(), "s");
}

TEST(EngineLoop, RunForStepsAtSixtyHertz) {
    const struct {
        double ms;
        size_t steps;
    } cases[] = {{1000, 60}, {100, 6}, {20, 2}, {Engine::kStepMs, 1}, {0, 0}};
    // 20 ms takes one full step of about 16.67 and a remainder of about 3.33. For 1000 ms the
    // count must be exactly 60: rounding left over from the additions may not cause a tiny extra
    // step.
    for (const auto& c : cases) {
        Engine eng(320, 568);
        std::vector<double> dts;
        eng.onFrame([&](double dt) { dts.push_back(dt); });
        eng.runFor(c.ms);
        EXPECT_EQ(dts.size(), c.steps) << c.ms;
        double sum = 0;
        for (size_t i = 0; i < dts.size(); ++i) {
            sum += dts[i];
            // The last step is exempt because it may be a shortened remainder; it still may not
            // exceed a full step.
            if (i + 1 < dts.size()) {
                EXPECT_NEAR(dts[i], Engine::kStepMs, 1e-9) << c.ms;
            }
            EXPECT_LE(dts[i], Engine::kStepMs + 1e-9);
        }
        EXPECT_NEAR(sum, c.ms, 1e-6);
        EXPECT_NEAR(eng.now(), c.ms, 1e-6);
    }
}

TEST(EngineLoop, OneLargeStepFiresTimersAtTheirOwnTimes) {
    Engine eng(320, 568);
    std::vector<double> rep, once;
    eng.timers.every(1250, 0, [&] { rep.push_back(eng.now()); });
    eng.timers.after(3000, [&] { once.push_back(eng.now()); });
    // One step covers eight periods of 1250 ms, the last ending exactly with the step. Within a
    // callback now() must read the moment the timer was due, not the end of the step. The values
    // are whole numbers, so exact comparison works.
    eng.step(10000);
    EXPECT_EQ(rep, (std::vector<double>{1250, 2500, 3750, 5000, 6250, 7500, 8750, 10000}));
    EXPECT_EQ(once, std::vector<double>{3000});
    EXPECT_EQ(eng.now(), 10000);
}

TEST(EngineLoop, FrameListenersCanRemoveThemselvesAndOthers) {
    Engine eng(320, 568);
    std::vector<std::string> calls;
    // The lambdas capture these ids by reference and read them only during a step, by which time
    // the real ids have been stored.
    ListenerId self = 0, victim = 0;
    self = eng.onFrame([&](double) {
        calls.push_back("self");
        eng.removeListener(self);
    });
    eng.onFrame([&](double) {
        calls.push_back("killer");
        // The victim comes later in the list, so it is removed before its first turn and never
        // logs. In the second step this names an id already gone, which must do no harm.
        eng.removeListener(victim);
    });
    victim = eng.onFrame([&](double) { calls.push_back("victim"); });
    eng.onFrame([&](double) { calls.push_back("late"); });
    eng.step(Engine::kStepMs);
    eng.step(Engine::kStepMs);
    // That late is heard in both steps shows that a removal does not make the loop skip a
    // listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "killer", "late", "killer", "late"}));
}

TEST(EngineLoop, SystemEventsReachListenersInOrder) {
    Engine eng(320, 568);
    std::vector<SystemEvent> seen;
    ListenerId victim = 0;
    eng.onSystem([&](SystemEvent e) {
        seen.push_back(e);
        // All three events are delivered in one step, and this listener runs ahead of the victim,
        // so the victim must miss Resume itself and not just Exit.
        if (e == SystemEvent::Resume) eng.removeListener(victim);
    });
    std::vector<SystemEvent> victimSeen;
    victim = eng.onSystem([&](SystemEvent e) { victimSeen.push_back(e); });
    eng.postSystem(SystemEvent::Suspend);
    eng.postSystem(SystemEvent::Resume);
    eng.postSystem(SystemEvent::Exit);
    eng.step(Engine::kStepMs);
    EXPECT_EQ(seen, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Exit}));
    EXPECT_EQ(victimSeen, std::vector<SystemEvent>{SystemEvent::Suspend})
        << "a listener removed while an event is delivered gets nothing more";
}

TEST(EngineLoop, TouchesPostedInOneFrameArriveInOrder) {
    Engine eng(320, 568);
    std::vector<TouchPhase> phases;
    auto r = make<Rect>(50, 50);
    r->x = r->y = 100;
    r->addTouch([&](TouchEvent& e) {
        phases.push_back(e.phase);
        return true;
    });
    eng.stage->insert(r);
    eng.postTouch(TouchPhase::Began, 100, 100);
    eng.postTouch(TouchPhase::Ended, 100, 100);
    eng.step(Engine::kStepMs);
    // Both phases fall into one step and must not be merged into the last one, or a quick tap
    // would be lost.
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

TEST(EngineLoop, KeysGoToTheNewestListenerThatTakesThem) {
    Engine eng(320, 568);
    std::vector<std::string> heard;
    eng.onKey([&](const std::string& k) {
        heard.push_back("old " + k);
        return true;
    });
    // Registered last, so it is asked first. Returning true ends the delivery of a key, and false
    // lets the older listener have it.
    ListenerId dialog = eng.onKey([&](const std::string& k) {
        heard.push_back("new " + k);
        return k == "Enter";  // passes the others on
    });
    eng.postKey("Enter");
    eng.postKey("a");
    eng.step(Engine::kStepMs);
    EXPECT_EQ(heard, (std::vector<std::string>{"new Enter", "new a", "old a"}));
    heard.clear();
    eng.removeListener(dialog);
    eng.postKey("Enter");
    eng.step(Engine::kStepMs);
    EXPECT_EQ(heard, std::vector<std::string>{"old Enter"});
}

TEST(EngineLoop, AKeysTapIsAPressAndAReleaseOnTheNodesMiddle) {
    Engine eng(320, 568);
    auto r = make<Rect>(40, 20);
    r->x = 200, r->y = 300;
    std::vector<std::pair<TouchPhase, Point>> got;
    r->addTouch([&](TouchEvent& e) {
        got.push_back({e.phase, {e.x, e.y}});
        return true;
    });
    eng.stage->insert(r);
    // One call queues both halves of the tap, and a single step delivers them. The rect is
    // anchored at its centre, so its middle is its position, (200, 300).
    eng.postTap(*r);
    eng.step(Engine::kStepMs);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, TouchPhase::Began);
    EXPECT_EQ(got[1].first, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(got[0].second.x, 200);
    EXPECT_FLOAT_EQ(got[0].second.y, 300);
}

}  // namespace
}  // namespace vz::test
