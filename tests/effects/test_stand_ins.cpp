// Fighters whose export is missing still hand the battle every event it
// waits on: for each kind, the events its art carries arrive from the timed
// stand-in in the same order, within the animation, before its completion,
// and the missing export is reported once, not once per frame.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/enemies/roster.h"
#include "battle/hero.h"
#include "effects/registry.h"
#include "effects/stand_ins.h"
#include "fighters.h"
#include "harness.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

using EventsByAnimation = std::map<std::string, std::vector<std::string>>;

class StandInTest : public ::testing::Test {
protected:
    StandInTest() {
        h.log().setEcho(false);
        h.useFreshRecord();
    }
    // Every kind the battle takes events from: the hero and the whole roster.
    static std::vector<std::string> fighterKinds() {
        std::set<std::string> kinds = {"Hero"};
        for (const auto& e : ordinaryEnemies()) kinds.insert(e.kindName);
        for (int level = 1; level <= 20; ++level) kinds.insert(guardianOf(level).kindName);
        return {kinds.begin(), kinds.end()};
    }
    // For a faked battle, which notes what their events ask of it.
    std::shared_ptr<BattleActor> make(EffectRegistry& fx, const std::string& kind) {
        FighterContext ctx{fx.context(), ports, life, values};
        if (kind == "Hero") return Hero::create(ctx);
        return createEnemy(ctx, kind);
    }
    static EventsByAnimation artEvents(const SkeletonData& data) {
        EventsByAnimation out;
        for (const auto& a : data.animations)
            for (const auto& e : a.events) out[a.name].push_back(e.name);
        return out;
    }
    size_t warningsAbout(const std::string& file) {
        size_t n = 0;
        for (const auto& line : h.log().lines())
            if (line.find("\"" + file + "\"") != std::string::npos) ++n;
        return n;
    }

    Harness h{"stand-ins"};
    std::vector<FightCall> calls;
    double nextEnemyHealth = 17;
    BattleValues values;
    FakeBattle battle{h, values, calls, nextEnemyHealth};
    BattlePorts ports{battle, battle, battle, battle, battle, battle, battle};
    Lifetime life;
};

TEST_F(StandInTest, EveryFighterWithoutItsExportStillHandsOnItsEventsInOrder) {
    // What the art carries, read with the real art set.
    std::map<std::string, EventsByAnimation> expected;
    {
        EffectRegistry fx{*h.game};
        for (const std::string& kind : fighterKinds()) {
            auto a = make(fx, kind);
            ASSERT_NE(a, nullptr) << kind;
            ASSERT_TRUE(a->skeleton().data().loaded) << kind;
            expected[kind] = artEvents(a->skeleton().data());
            a->remove();
        }
    }
    // Every kind with events in its art has a stand-in, and nothing else does.
    std::set<std::string> withEvents;
    for (const auto& [kind, events] : expected)
        if (!events.empty()) withEvents.insert(kind);
    auto rows = standInKinds();
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()), withEvents);

    auto empty = freshDir("stand-ins-no-art");
    h.engine->resources.clearRoots();
    h.engine->resources.addRoot(empty);
    for (const std::string& kind : fighterKinds()) {
        SCOPED_TRACE(kind);
        h.log().clear();
        EffectRegistry fx{*h.game};
        auto a = make(fx, kind);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->skeleton().data().loaded);
        EXPECT_TRUE(a->view().quads().empty());
        for (const auto& [animation, names] : expected[kind]) {
            SCOPED_TRACE(animation);
            std::vector<std::string> got;
            std::vector<double> at;
            double clock = 0, completedAt = -1;
            a->state().onEvent = [&](const std::string&, const Event& e) {
                got.push_back(e.name);
                at.push_back(clock);
            };
            a->state().onComplete = [&](const std::string& name) {
                if (name == animation && completedAt < 0) completedAt = clock;
            };
            ASSERT_TRUE(a->state().setAnimation(animation, false));
            const double length = a->duration();
            EXPECT_GT(length, 0.1);
            EXPECT_LE(length, 5);
            for (int frame = 0; frame < 6 * 60 && completedAt < 0; ++frame) {
                clock += 1.0 / 60;
                a->view().advance(1.0f / 60);
            }
            EXPECT_EQ(got, names);
            for (size_t i = 0; i < at.size(); ++i) {
                EXPECT_GT(at[i], 0);
                EXPECT_LE(at[i], length + 1.0 / 60);
                if (i > 0) {
                    EXPECT_GE(at[i], at[i - 1]);
                }
            }
            EXPECT_GE(completedAt, length - 1.0 / 60);
            EXPECT_LE(completedAt, length + 1.0 / 60);
            if (!at.empty()) {
                EXPECT_LE(at.back(), completedAt);
            }
        }
        // Plain animations keep time too, and frames of play add no warnings.
        a->state().onEvent = nullptr;
        a->state().onComplete = nullptr;
        a->state().setAnimation("idle", true);
        a->state().addAnimation("hit", false);
        h.runFor(3000);
        EXPECT_EQ(warningsAbout(kind + ".json"), 1u);
        a->remove();
    }
}

}  // namespace
}  // namespace vz::test
