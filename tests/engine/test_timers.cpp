// Timers on game time: due order inside one large step, repeat counts,
// cancelling and pausing, and timers started from a callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/timers.h"

namespace vz::test {
namespace {

struct TimersTest : ::testing::Test {
    Clock clock;
    Timers timers{clock};
    std::vector<std::string> fired;
    // A callback that records its label and the time it saw.
    std::function<void()> note(const std::string& label) {
        return [this, label] { fired.push_back(label + "@" + std::to_string(static_cast<int>(clock.now()))); };
    }
};

TEST_F(TimersTest, OneLargeStepFiresEverythingInDueOrderAtItsOwnTime) {
    timers.every(1250, 0, note("r"));
    timers.after(3000, note("once"));
    timers.advanceTo(10000);
    EXPECT_EQ(fired, (std::vector<std::string>{"r@1250", "r@2500", "once@3000", "r@3750", "r@5000", "r@6250", "r@7500",
                                               "r@8750", "r@10000"}));
    EXPECT_EQ(clock.now(), 10000);
    EXPECT_EQ(timers.size(), 1u) << "the repeater lives on, the one-shot is gone";
}

TEST_F(TimersTest, SameDueTimeFiresInCreationOrderEvenAfterRescheduling) {
    // The repeater was created first, so at 2000 it goes before the later one-shot,
    // and the one-shot created before the second repeater goes before it at 1000.
    timers.every(1000, 0, note("a"));
    timers.after(1000, note("b"));
    timers.every(500, 0, note("c"));
    timers.after(2000, note("d"));
    timers.advanceTo(2000);
    EXPECT_EQ(fired, (std::vector<std::string>{"c@500", "a@1000", "b@1000", "c@1000", "c@1500", "a@2000", "c@2000",
                                               "d@2000"}));
}

TEST_F(TimersTest, CountLimitedRepeatsStopAfterTheirCountWhateverTheStepSize) {
    const struct {
        int count;
        double step;
        std::vector<std::string> want;
    } cases[] = {
        {1, 10000, {"t@100"}},
        {3, 10000, {"t@100", "t@200", "t@300"}},
        {3, 30, {"t@100", "t@200", "t@300"}},
        {3, 100, {"t@100", "t@200", "t@300"}},
    };
    for (const auto& c : cases) {
        Clock clk;
        Timers ts(clk);
        std::vector<std::string> got;
        TimerId id = ts.every(100, c.count, [&] { got.push_back("t@" + std::to_string(static_cast<int>(clk.now()))); });
        for (double t = c.step; t <= 1000; t += c.step) ts.advanceTo(t);
        ts.advanceTo(10000);
        EXPECT_EQ(got, c.want) << "count " << c.count << ", steps of " << c.step;
        EXPECT_FALSE(ts.active(id));
        EXPECT_EQ(ts.size(), 0u);
    }
}

TEST_F(TimersTest, CancelFromInsideItsOwnCallback) {
    int n = 0;
    TimerId id = 0;
    id = timers.every(100, 0, [&] {
        if (++n == 2) timers.cancel(id);
    });
    int onceRuns = 0;
    TimerId once = 0;
    once = timers.after(150, [&] {
        ++onceRuns;
        timers.cancel(once);  // already finished: must be harmless
    });
    timers.advanceTo(1000);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(onceRuns, 1);
    EXPECT_FALSE(timers.active(id));
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(TimersTest, CancelInsideAStepStopsATimerDueLaterInThatStep) {
    TimerId later = timers.after(800, note("later"));
    timers.after(300, [&] { timers.cancel(later); });
    timers.advanceTo(1000);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimersTest, PauseAndResumeKeepTheRemainingTime) {
    TimerId once = timers.after(1000, note("once"));
    TimerId rep = timers.every(500, 0, note("rep"));
    timers.advanceTo(700);  // rep fired at 500; once has 300 left, rep 300
    timers.pause(once);
    timers.pause(rep);
    timers.advanceTo(5000);
    EXPECT_EQ(fired, std::vector<std::string>{"rep@500"});
    EXPECT_TRUE(timers.active(once)) << "a paused timer is still there";

    timers.resume(once);
    timers.resume(rep);
    timers.advanceTo(5299);
    EXPECT_EQ(fired.size(), 1u);
    timers.advanceTo(5800);
    EXPECT_EQ(fired, (std::vector<std::string>{"rep@500", "once@5300", "rep@5300", "rep@5800"}));
}

TEST_F(TimersTest, PausingTwiceOrResumingARunningTimerChangesNothing) {
    TimerId id = timers.after(1000, note("t"));
    timers.advanceTo(400);
    timers.pause(id);
    timers.advanceTo(600);
    timers.pause(id);  // must not re-measure the remaining time
    timers.advanceTo(900);
    timers.resume(id);
    timers.resume(id);
    timers.advanceTo(2000);
    EXPECT_EQ(fired, std::vector<std::string>{"t@1500"});
}

TEST_F(TimersTest, ATimerCreatedInACallbackCountsFromTheCallbacksTime) {
    timers.after(1000, [&] {
        note("outer")();
        timers.after(500, note("inner"));
        timers.every(2000, 2, note("rep"));
    });
    timers.advanceTo(10000);
    EXPECT_EQ(fired, (std::vector<std::string>{"outer@1000", "inner@1500", "rep@3000", "rep@5000"}));
}

TEST_F(TimersTest, AZeroDelayTimerStartedFromACallbackWaitsForTheNextStep) {
    // Re-arming with no delay is "again next frame", as a zero period is; in the
    // same step it would never let the step end.
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs < 100) timers.after(0, again);
    };
    timers.after(0, again);
    timers.advanceTo(10);
    EXPECT_EQ(runs, 1);
    timers.advanceTo(20);
    timers.advanceTo(30);
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace vz::test
