// The enemy roster and the eight ordinary kinds: the two lists, the kinds by
// name, what each is built with, the actor clock (time left, pause), the
// ranged kinds' shots, the melee blows with their dashes, and that every
// encounter gets an actor of its own.
#include <set>
#include <string>

#include "battle/levels.h"
#include "effects/registry.h"
#include "fighters.h"

namespace vz::test {
namespace {

using EnemiesTest = FighterTest;

TEST(Roster, OrdinaryKindsAreDistinctAndNeverALevelsGuardian) {
    std::set<std::string> names;
    for (const RosterEntry& e : ordinaryEnemies()) {
        SCOPED_TRACE(e.kindName);
        EXPECT_TRUE(names.insert(e.kindName).second) << "listed twice";
        // Anything less could not be beaten by a word or would never strike.
        EXPECT_GT(e.health, 0);
        EXPECT_GT(e.agroMeter, 0);
        for (int level = 1; level <= kLastLevel; ++level) EXPECT_NE(guardianOf(level).kindName, e.kindName);
    }
    EXPECT_EQ(names.size(), 8u);
}

TEST(Roster, EveryThirdLevelFromTheSecondEndsWithTheNextBossInTurn) {
    for (int level = 1; level <= kLastLevel; ++level) {
        SCOPED_TRACE(level);
        const RosterEntry& guardian = guardianOf(level);
        const bool boss = level % 3 == 2;
        EXPECT_EQ(isBossLevel(level), boss);
        EXPECT_EQ(guardian.kindName, boss ? "enemyBoss" + std::to_string((level + 1) / 3) : "enemyMiniBoss");
        // Health grows by 3 a level; a boss fills its meter in 10, the
        // mini-boss after it (and level 1's) is slower at 15, the next at 10.
        EXPECT_EQ(guardian.health, 20 + 3 * (level - 1));
        EXPECT_EQ(guardian.agroMeter, !boss && (level % 3 == 0 || level == 1) ? 15 : 10);
    }
    EXPECT_EQ(guardianOf(kLastLevel).kindName, "enemyBoss7") << "the run ends on the last boss";
    for (int outside : {0, -3, kLastLevel + 1, 1000}) EXPECT_EQ(&guardianOf(outside), &guardianOf(1)) << outside;
}

TEST(Roster, OnlyTheSixteenNamesAreKinds) {
    for (const auto& e : ordinaryEnemies()) EXPECT_TRUE(isEnemyKind(e.kindName)) << e.kindName;
    for (int level = 1; level <= 20; ++level) EXPECT_TRUE(isEnemyKind(guardianOf(level).kindName));
    for (const char* name : {"", "Hero", "enemyplug", "enemyBoss8", "../enemyPlug", "enemyPlug.json", "projectileDrill",
                             "images/enemyPlug/"})
        EXPECT_FALSE(isEnemyKind(name)) << name;
}

TEST_F(EnemiesTest, AnUnknownNameMakesNothing) {
    EXPECT_EQ(createEnemy(ctx(), "enemyBoss8"), nullptr);
    EXPECT_EQ(createEnemy(ctx(), "../Hero"), nullptr);
}

// Whatever the lists name, a battle can build and fight: each kind is built
// by its name and its attack ends in a shot or a blow on the hero.
TEST_F(EnemiesTest, EveryKindTheListsNameIsBuiltByNameAndFights) {
    std::vector<std::string> kinds;
    for (const RosterEntry& e : ordinaryEnemies()) kinds.push_back(e.kindName);
    for (int level = 1; level <= kLastLevel; ++level) kinds.push_back(guardianOf(level).kindName);
    auto hero = addHero();
    Globals& g = h.game->g;
    for (const std::string& kind : kinds) {
        SCOPED_TRACE(kind);
        hero->group->x = 64;
        hero->stop();
        g.enemyHealth = 40, g.curEnemyHealth = 40;
        auto e = addEnemy(kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind(), kind);
        settle();
        calls.clear();
        e->attack();
        h.runFor(3000);
        EXPECT_EQ(count("enemyShoot") + count("updatePlayerHealth"), 1) << "one shot or one blow";
        e->remove();
    }
}

// What the kinds' rows give a player to see: each kind drawn from its own
// export on the battle line, the flyers above the walkers, a portrait of its
// own in the life bar, a shot that leaves from its body on the screen.
TEST_F(EnemiesTest, EveryKindIsDrawnFromItsOwnExportAndStandsReadyToFight) {
    const char* kinds[] = {"enemyPlug",   "enemyBreadbox", "enemyChopper",  "enemyWheel", "enemyTurtle", "enemyCandle",
                           "enemyLoader", "enemyUFO",      "enemyMiniBoss", "enemyBoss1", "enemyBoss2",  "enemyBoss3",
                           "enemyBoss4",  "enemyBoss5",    "enemyBoss6",    "enemyBoss7"};
    const std::set<std::string> flyers = {"enemyChopper", "enemyUFO"};
    const float ground = createEnemy(ctx(), "enemyPlug")->group->y;
    std::set<std::string> portraits;
    std::string largest;
    float largestWidth = 0;
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        auto e = createEnemy(ctx(), kind);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->kind(), kind);
        EXPECT_TRUE(e->skeleton().data().loaded);
        auto quads = e->view().quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].image, std::string("images/") + kind + "/part.png") << "its own export's art";
        EXPECT_EQ(e->state().animationName(), "idle");
        EXPECT_TRUE(e->state().loop());
        EXPECT_TRUE(e->runTime);

        // At four fifths of the width, facing the hero; flyers hover higher.
        EXPECT_FLOAT_EQ(e->group->x, 0.8f * 320);
        if (flyers.count(kind)) {
            EXPECT_LT(e->group->y, ground);
        } else {
            EXPECT_FLOAT_EQ(e->group->y, ground);
        }
        // Smaller than its export, the last boss the largest of all.
        const float width = e->skeleton().slots[0].attachment->width;
        EXPECT_GT(width, 0);
        EXPECT_LT(width, 40);
        if (width > largestWidth) largestWidth = width, largest = kind;
        // The hero stops in front of it, not inside it.
        EXPECT_LT(e->offsetX, 0);

        EXPECT_TRUE(h.engine->resources.findImage(e->fill)) << e->fill << " is in the art set";
        EXPECT_TRUE(portraits.insert(e->fill).second) << "a portrait of its own";
        if (!e->projectile.empty()) {
            EXPECT_TRUE(EffectRegistry::isKind(e->projectile)) << e->projectile;
        }
        const bool guardian = std::string(kind).rfind("enemyBoss", 0) == 0 || std::string(kind) == "enemyMiniBoss";
        if (!guardian && !e->projectile.empty()) {
            // Its shot leaves from its front, on the screen, and takes a while to arrive.
            EXPECT_LT(e->projectileOffsetX, 0);
            EXPECT_GT(e->group->y + e->projectileOffsetY, 0);
            EXPECT_GT(e->projectileDuration, 0);
        }
        e->remove();
    }
    EXPECT_EQ(largest, "enemyBoss7");
}

TEST_F(EnemiesTest, TimeLeftRunsOutAtZeroAndNeverBelow) {
    auto plug = addEnemy("enemyPlug");
    settle();
    EXPECT_NEAR(plug->timeLeft(), 1.0f, 1e-4f);  // "idle"
    h.runFor(600);
    EXPECT_NEAR(plug->timeLeft(), 0.4f, 0.02f);
    // A looping animation has no time left after its first cycle.
    for (int i = 0; i < 4; ++i) {
        h.runFor(700);
        EXPECT_EQ(plug->timeLeft(), 0);
        EXPECT_EQ(plug->state().animationName(), "idle");
    }
}

TEST_F(EnemiesTest, ChargeAndAttackGiveTheNewAnimationsFullLength) {
    struct Row {
        const char* kind;
        const char* windup;
        const char* windupLoop;
        const char* attack;
    } rows[] = {{"enemyPlug", "windup", "windupLoop", "attack"},    {"enemyBreadbox", "windup", "windupLoop", "attack"},
                {"enemyChopper", "windup", "windupLoop", "attack"}, {"enemyWheel", "windup", "windupLoop", "attack"},
                {"enemyTurtle", "shift", "charge", "attack"},       {"enemyCandle", "shift", "charge", "attack"},
                {"enemyLoader", "shift", "charge", "attack"},       {"enemyUFO", "shift", "charge", "attack"},
                {"enemyMiniBoss", "shift1", "charge1", "attack1"},  {"enemyBoss4", "shift1", "charge1", "attack1"}};
    addHero();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        auto e = addEnemy(r.kind);
        settle();
        h.runFor(300);  // part-way through "idle"
        e->charge();
        EXPECT_EQ(e->state().animationName(), r.windup);
        EXPECT_FLOAT_EQ(e->timeLeft(), 0.6f);  // not the queued loop's 0.5
        EXPECT_FLOAT_EQ(e->duration(), 0.6f);
        h.runFor(650);
        EXPECT_EQ(e->state().animationName(), r.windupLoop);
        EXPECT_TRUE(e->state().loop());
        e->attack();
        EXPECT_EQ(e->state().animationName(), r.attack);
        EXPECT_FLOAT_EQ(e->timeLeft(), 1.0f);
        h.runFor(1050);
        EXPECT_EQ(e->state().animationName(), "idle");
        EXPECT_TRUE(e->state().loop());
        e->hit();
        EXPECT_EQ(e->state().animationName(), "hit");
        EXPECT_FLOAT_EQ(e->timeLeft(), 0.5f);
        h.runFor(550);
        EXPECT_EQ(e->state().animationName(), "idle");
        e->remove();
    }
}

TEST_F(EnemiesTest, PauseFreezesTheFrameAndResumeGoesOnFromIt) {
    auto plug = addEnemy("enemyPlug");
    settle();
    plug->attack();
    h.runFor(200);
    plug->pause();
    EXPECT_FALSE(plug->runTime);
    float left = plug->timeLeft();
    float bone = plug->skeleton().bones[1].x;
    h.runFor(5000);
    EXPECT_EQ(plug->timeLeft(), left);
    EXPECT_EQ(plug->skeleton().bones[1].x, bone);
    EXPECT_EQ(count("enemyShoot"), 0);  // its event at 0.4 s is still ahead
    plug->resume();
    h.runFor(100);
    // No jump over the pause: a tenth of a second on from the frozen frame.
    EXPECT_NEAR(plug->timeLeft(), left - 0.1f, 0.02f);
    EXPECT_EQ(count("enemyShoot"), 0);
    h.runFor(150);
    EXPECT_EQ(count("enemyShoot"), 1);
}

TEST_F(EnemiesTest, RangedKindsFireAtTheirOwnEventOnly) {
    // Every fixture attack carries a stranger's event at 0.2 s and the kind's own at 0.4 s.
    addHero();
    for (const char* kind : {"enemyPlug", "enemyBreadbox", "enemyTurtle", "enemyCandle", "enemyLoader"}) {
        SCOPED_TRACE(kind);
        calls.clear();
        h.clearSounds();
        auto e = addEnemy(kind);
        settle();
        e->attack();
        double start = now();
        h.runFor(300);
        EXPECT_EQ(count("enemyShoot"), 0);
        h.runFor(150);
        auto shots = all("enemyShoot");
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_NEAR(shots[0].at - start, 400, 20);
        h.runFor(1000);
        EXPECT_EQ(count("enemyShoot"), 1);
        // Nothing else: the turn loop's shot lands the blow.
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(values.player->state().animationName(), "idle");
        EXPECT_TRUE(h.sounds().empty());
        EXPECT_FLOAT_EQ(e->group->x, 256);
        e->remove();
    }
}

TEST_F(EnemiesTest, AMeleeBlowOnALivingHeroPushesBackAndNormalizesAfterTheHit) {
    struct Row {
        const char* kind;
        float dashTo;     // hero x + this
        double blowAt;    // its "hit"
        bool pushesBack;  // moveCharacters
        bool dashes;
    } rows[] = {
        {"enemyChopper", 60, 400, true, true}, {"enemyWheel", 40, 150, true, true}, {"enemyUFO", 0, 400, false, false}};
    auto hero = addHero();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        calls.clear();
        h.clearSounds();
        values.enemyDamage = 2;
        auto e = addEnemy(r.kind);
        settle();
        e->attack();
        double start = now();
        EXPECT_EQ(sound(r.dashes ? "enemyMelee" : "enemyProjectile"), 1);
        h.runFor(r.blowAt - 30);
        EXPECT_EQ(hero->state().animationName(), "idle");
        EXPECT_EQ(count("updatePlayerHealth"), 0);
        h.runFor(50);
        EXPECT_EQ(hero->state().animationName(), "hit");
        auto health = all("updatePlayerHealth");
        ASSERT_EQ(health.size(), 1u);
        EXPECT_NEAR(health[0].at - start, r.blowAt, 20);
        EXPECT_EQ(health[0].args, (std::vector<double>{0, 2}));
        auto agro = all("setAgroBar");
        ASSERT_EQ(agro.size(), 1u);
        EXPECT_DOUBLE_EQ(agro[0].args[0], 0.01);
        auto moves = all("moveCharacters");
        if (r.pushesBack) {
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_EQ(moves[0].args, (std::vector<double>{242, 1, 1}));
        } else {
            EXPECT_TRUE(moves.empty());
        }
        // normalize one hero "hit" (0.5 s) after the blow.
        double blow = health[0].at;
        h.runFor(440);
        EXPECT_EQ(count("normalize"), 0);
        h.runFor(60);
        auto norm = all("normalize");
        ASSERT_EQ(norm.size(), 1u);
        EXPECT_NEAR(norm[0].at - blow, 500, 20);
        h.runFor(1000);
        // The stranger "Hit" and "shoot" events did nothing.
        EXPECT_EQ(count("updatePlayerHealth"), 1);
        EXPECT_EQ(count("enemyShoot"), 0);
        if (!r.dashes) {
            EXPECT_FLOAT_EQ(e->group->x, 256);
        }
        e->remove();
    }
}

TEST_F(EnemiesTest, AMeleeBlowOnABeatenHeroCallsDeathAndStillShowsTheBlow) {
    auto hero = addHero();
    Globals& g = h.game->g;
    g.playerHealth = 100;
    struct Row {
        double health;
        bool dies;
    } rows[] = {{1, true}, {0, true}, {-2, true}, {2, false}};
    for (const char* kind : {"enemyChopper", "enemyWheel", "enemyUFO", "enemyMiniBoss", "enemyBoss7"}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(kind) + " at " + std::to_string(r.health));
            calls.clear();
            hero->stop();
            g.curPlayerHealth = r.health;
            g.curEnemyHealth = 1, g.enemyHealth = 20;  // guardians in their melee phase
            auto e = addEnemy(kind);
            settle();
            e->attack();
            h.runFor(1200);
            EXPECT_EQ(count("updatePlayerHealth"), 1);
            EXPECT_EQ(count("setAgroBar"), 1);
            if (r.dies) {
                EXPECT_EQ(hero->state().animationName(), "death");
                EXPECT_EQ(count("moveCharacters"), 0);
                EXPECT_EQ(count("normalize"), 0);
            } else {
                EXPECT_EQ(count("normalize"), 1);
            }
            e->remove();
            h.runFor(2000);  // the death plays out
        }
    }
}

TEST_F(EnemiesTest, ADashCutShortByTheBlowStopsWhereItIs) {
    auto hero = addHero();
    auto wheel = addEnemy("enemyWheel");
    settle();
    wheel->attack();  // 250 ms to hero x + 40; the fixture's blow comes at 0.15 s
    h.runFor(200);
    float stoppedAt = wheel->group->x;
    EXPECT_LT(stoppedAt, 256);
    EXPECT_GT(stoppedAt, hero->group->x + 40);
    h.runFor(600);
    // The way back is the turn loop's joint move (faked here).
    EXPECT_FLOAT_EQ(wheel->group->x, stoppedAt);
    EXPECT_EQ(count("moveCharacters"), 1);
}

TEST_F(EnemiesTest, TheChopperDashesInFiftyMilliseconds) {
    auto hero = addHero();
    auto chopper = addEnemy("enemyChopper");
    settle();
    chopper->attack();
    h.runFor(70);
    EXPECT_FLOAT_EQ(chopper->group->x, hero->group->x + 60);
}

TEST_F(EnemiesTest, TheWheelBacksOffThroughItsWindupUntilItAttacks) {
    auto hero = addHero();
    auto wheel = addEnemy("enemyWheel");
    settle();
    wheel->charge();
    h.runFor(300);
    float halfway = wheel->group->x;
    EXPECT_GT(halfway, 256);
    EXPECT_LT(halfway, 276);
    h.runFor(350);
    EXPECT_FLOAT_EQ(wheel->group->x, 276);  // 0.8 of the width + 20, over the 0.6 s windup
    EXPECT_EQ(wheel->state().animationName(), "windupLoop");

    // An attack in mid back-off cancels it and dashes at the hero.
    wheel->group->x = 256;
    wheel->charge();
    h.runFor(200);
    wheel->attack();
    h.runFor(100);
    EXPECT_LT(wheel->group->x, 256);
    h.runFor(500);
    EXPECT_GT(wheel->group->x, hero->group->x + 40 - 1);
    EXPECT_LT(wheel->group->x, 256);
}

TEST_F(EnemiesTest, MeleeSoundsOnlyWithSoundEffectsOn) {
    addHero();
    h.game->g.sfx = false;
    for (const char* kind : {"enemyChopper", "enemyWheel", "enemyUFO"}) {
        auto e = addEnemy(kind);
        settle();
        e->attack();
        h.runFor(1200);
        e->remove();
    }
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_EQ(count("updatePlayerHealth"), 3);
}

TEST_F(EnemiesTest, EachEncounterGetsAFreshActor) {
    auto first = addEnemy("enemyPlug");
    settle();
    first->attack();
    h.runFor(500);
    ASSERT_NE(first->skeleton().bones[1].x, 0);
    ASSERT_EQ(count("enemyShoot"), 1);
    first->pause();
    first->remove();
    // Removed: its clock stops and its animation is back at the start.
    EXPECT_TRUE(first->removed());
    EXPECT_FALSE(first->runTime);
    EXPECT_EQ(first->state().trackTime(), 0);
    h.runFor(300);
    EXPECT_EQ(first->state().trackTime(), 0);
    EXPECT_EQ(count("enemyShoot"), 1);

    auto second = createEnemy(ctx(), "enemyPlug");
    ASSERT_NE(second, first);
    EXPECT_NE(&second->skeleton(), &first->skeleton());
    EXPECT_EQ(second->state().animationName(), "idle");
    EXPECT_EQ(second->state().trackTime(), 0);
    EXPECT_EQ(second->skeleton().bones[1].x, 0);  // the setup pose
    EXPECT_EQ(second->projectileDuration, 540);
    h.runFor(200);
    EXPECT_GT(second->state().trackTime(), 0);
    second->remove();
}

}  // namespace
}  // namespace vz::test
