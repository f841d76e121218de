// The generated art against what the fighters answer: every kind loads its
// own export with all its images, and carries, by name, the animations it
// plays and the events its blows land at. Placements and lengths are the
// art's to choose; only the names and the counts the rules need are fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/enemies/roster.h"
#include "battle/hero.h"
#include "effects/registry.h"
#include "fighters.h"
#include "harness.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// Loads the fighters' real exports against a fake battle. Members are built in the order they are
// declared and destroyed in reverse, so the harness comes first: the registry needs its game, and
// the fake battle needs the harness, values, calls and health declared above it.
class FighterExportsTest : public ::testing::Test {
protected:
    FighterExportsTest() {
        h.log().setEcho(false);
        h.useFreshRecord();
    }
    // The named events of one animation, in time order.
    static std::vector<std::string> events(EffectActor& a, const std::string& animation) {
        // A missing animation fails the test here but still returns an empty list, so a count made
        // from it is 0 and the caller goes on to its other checks.
        std::vector<std::string> out;
        const Animation* an = a.skeleton().data().findAnimation(animation);
        EXPECT_NE(an, nullptr) << a.kind() << " has no " << animation;
        if (an)
            for (const auto& e : an->events) out.push_back(e.name);
        return out;
    }
    // Names must match exactly, case included: "Hit" on enemyBoss3 would not count as "hit".
    static int countOf(const std::vector<std::string>& v, const std::string& name) {
        return static_cast<int>(std::count(v.begin(), v.end(), name));
    }
    // Walks the default skin's attachments and looks each image up in the engine's resources. The
    // set keeps one entry for an image shared by several attachments.
    void expectAllImages(EffectActor& a) {
        std::set<std::string> missing;
        for (const auto& [key, att] : a.skeleton().data().defaultSkin()->attachments())
            if (!h.engine->resources.findImage(att.image)) missing.insert(att.image);
        // The message is evaluated only on failure, when the set has a first element to read.
        EXPECT_TRUE(missing.empty()) << a.kind() << ": " << *missing.begin();
        EXPECT_GT(a.view().quads().size(), 0u) << a.kind();
    }

    // Built for a faked battle; nothing here plays far enough to call it.
    FighterContext ctx() { return {fx.context(), ports, life, values}; }

    Harness h{"fighter-exports"};
    EffectRegistry fx{*h.game};
    std::vector<FightCall> calls;
    double nextEnemyHealth = 17;
    BattleValues values;
    FakeBattle battle{h, values, calls, nextEnemyHealth};
    // One fake object serves all seven ports.
    BattlePorts ports{battle, battle, battle, battle, battle, battle, battle};
    Lifetime life;
};

TEST_F(FighterExportsTest, TheHeroCarriesItsAttacksAndTheirEvents) {
    auto hero = Hero::create(ctx());
    // Stops the test here, since the checks below all read the loaded data.
    ASSERT_TRUE(hero->skeleton().data().loaded);
    expectAllImages(*hero);
    for (const char* a : {"idle", "hit", "teleportIn", "teleportOut", "charge1", "charge2", "charge3", "move"})
        EXPECT_NE(hero->skeleton().data().findAnimation(a), nullptr) << a;
    EXPECT_EQ(countOf(events(*hero, "attackKick"), "kick"), 1);
    EXPECT_GE(countOf(events(*hero, "attackGun"), "shoot"), 3);  // lands at the third
    EXPECT_GE(countOf(events(*hero, "attackBeam"), "shoot"), 1);
    auto combo = events(*hero, "attackCombo");
    // Must stop the test when it fails, because the loop below indexes the first two events. The
    // combo's blow lands at its second counted event: with kick, slash, shoot, kick that is the
    // slash. A shot in second place would land without damage when shootBack is off.
    ASSERT_GE(combo.size(), 2u);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(combo[i] == "kick" || combo[i] == "slash") << combo[i];
    // The death bursts, the game-over sound and the dialog are all timed from this one event.
    EXPECT_EQ(countOf(events(*hero, "death"), "Death Particles"), 1);
    // A fighter goes on ticking until it is removed.
    hero->remove();
}

TEST_F(FighterExportsTest, EveryEnemyCarriesItsAnimationsAndTheEventsItAnswers) {
    // Lists only what a kind has beyond the names shared by its group, which are added in the loop
    // below.
    struct Row {
        const char* kind;
        std::vector<const char*> animations;
        // Animation, then the event it must carry.
        std::vector<std::pair<const char*, const char*>> events;
    } rows[] = {
        {"enemyPlug", {"windup", "windupLoop"}, {{"attack", "shoot"}}},
        {"enemyBreadbox", {"windup", "windupLoop"}, {{"attack", "shoot"}}},
        {"enemyChopper", {"windup", "windupLoop"}, {{"attack", "hit"}}},
        {"enemyWheel", {"windup", "windupLoop"}, {{"attack", "hit"}}},
        {"enemyTurtle", {"shift", "charge"}, {{"attack", "fireProjectile"}}},
        {"enemyCandle", {"shift", "charge"}, {{"attack", "fireProjectile"}}},
        {"enemyLoader", {"shift", "charge"}, {{"attack", "lob"}}},
        {"enemyUFO", {"shift", "charge"}, {{"attack", "hit"}}},
        {"enemyMiniBoss", {"advancing"}, {{"attack1", "shoot"}, {"attack2", "hit"}}},
        {"enemyBoss1", {"advancing", "brake"}, {{"attack1", "shoot"}, {"attack2", "shoot"}}},
        {"enemyBoss2", {"move", "brake"}, {{"attack1", "fire"}, {"attack2", "hit"}}},
        {"enemyBoss3", {"move", "brake"}, {{"attack1", "shoot"}, {"attack2", "Hit"}}},
        {"enemyBoss4", {"move", "brake"}, {{"attack1", "shoot"}, {"attack2", "hit"}}},
        {"enemyBoss5", {"move", "brake"}, {{"attack1", "shoot"}, {"attack2", "shoot"}}},
        {"enemyBoss6", {"move", "brake"}, {{"attack1", "hit"}, {"attack2", "shoot"}}},
        {"enemyBoss7",
         {"move", "brake"},
         {{"attack1", "move"}, {"attack1", "hit"}, {"attack2", "move"}, {"attack2", "hit"}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        auto e = createEnemy(ctx(), r.kind);
        // A failed ASSERT ends the whole test, so the kinds after this one go unchecked; the trace
        // names the one that failed.
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->skeleton().data().loaded);
        expectAllImages(*e);
        // The substring also matches enemyMiniBoss, so it is held to the guardians' names too.
        bool guardian = std::string(r.kind).find("Boss") != std::string::npos;
        std::vector<const char*> names = {"idle", "hit"};
        // Guardians have two attacks, each with its own shift and charge. Their attack1 and
        // attack2 are missing from this list because looking up their events below already fails
        // if the animation is absent.
        if (guardian)
            names.insert(names.end(), {"shift1", "charge1", "shift2", "charge2"});
        else
            names.push_back("attack");
        names.insert(names.end(), r.animations.begin(), r.animations.end());
        for (const char* a : names) EXPECT_NE(e->skeleton().data().findAnimation(a), nullptr) << a;
        // Exactly one event per row. enemyBoss7 has two rows for each attack, so its attack1 needs
        // one "move" and one "hit".
        for (const auto& [animation, event] : r.events)
            EXPECT_EQ(countOf(events(*e, animation), event), 1) << animation << " / " << event;
        e->remove();
    }
}

}  // namespace
}  // namespace vz::test
