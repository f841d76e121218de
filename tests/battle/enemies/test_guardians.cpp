// The mini-boss and the bosses: the two phases split at half health,
// the shot each attack readies, which events each kind answers, the
// knockback and the walk back, the advance, and the last boss's dash.
#include "battle/enemies/enemy_kinds.h"
#include "effects/registry.h"
#include "fighters.h"

namespace vz::test {
namespace {

using GuardiansTest = FighterTest;

// Only the phase test loops over this list. The other tests name their kinds in their own tables,
// so a kind added here gets the half-health check and nothing else.
const char* kGuardians[] = {"enemyMiniBoss", "enemyBoss1", "enemyBoss2", "enemyBoss3",
                            "enemyBoss4",    "enemyBoss5", "enemyBoss6", "enemyBoss7"};

// Needed because move() is called on the Guardian type while addEnemy hands back a BattleActor.
// The reference only borrows from the shared pointer, so the caller must keep e alive while using
// it.
enemies::Guardian& asGuardian(const std::shared_ptr<BattleActor>& e) {
    auto* g = dynamic_cast<enemies::Guardian*>(e.get());
    EXPECT_NE(g, nullptr);
    return *g;
}

// The phase is read off the digit that ends each animation name. With a full health of 40 the
// border is 20: 20.5 still gives "shift1", 20 gives "shift2". The last row goes from 0 back up to
// 30 and expects phase 1 again, so a phase that was latched once reached would fail.
TEST_F(GuardiansTest, TheSecondPhaseStartsAtExactlyHalfHealth) {
    addHero();
    Globals& g = h.game->g;
    g.enemyHealth = 40;
    struct Row {
        double health;
        int phase;
    } rows[] = {{40, 1}, {21, 1}, {20.5, 1}, {20, 2}, {19, 2}, {1, 2}, {0, 2}, {30, 1}};
    for (const char* kind : kGuardians) {
        auto e = addEnemy(kind);
        settle();
        // The phase is asked again every time: rising health returns to the first.
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(kind) + " at " + std::to_string(r.health));
            g.curEnemyHealth = r.health;
            std::string n = std::to_string(r.phase);
            // charge() plays the shift once for 0.6 s and then loops the charge. The 650 ms run
            // ends 50 ms after that change.
            e->charge();
            EXPECT_EQ(e->state().animationName(), "shift" + n);
            EXPECT_FLOAT_EQ(e->timeLeft(), 0.6f);
            h.runFor(650);
            EXPECT_EQ(e->state().animationName(), "charge" + n);
            EXPECT_TRUE(e->state().loop());
            calls.clear();
            // The attack picks its phase by the same health as the charge before it, and after its
            // 1 s the guardian must fall back to idle without being told.
            e->attack();
            EXPECT_EQ(e->state().animationName(), "attack" + n);
            EXPECT_FLOAT_EQ(e->timeLeft(), 1.0f);
            h.runFor(1050);
            EXPECT_EQ(e->state().animationName(), "idle");
            h.runFor(3000);  // knockbacks and advances play out
            // Blows, dashes and walks may have shifted both fighters, so each row puts them back
            // at 64 and 256 before the next attack.
            values.player->group->x = 64;
            e->group->x = 256;
        }
        // The health that decides the phase lives in the shared Globals, not in the actor, so one
        // guardian goes before the next one comes.
        e->remove();
    }
}

// Each phase's attack readies its own shot: the kind of projectile a player
// sees, leaving from a point on the screen (straight above the hero for the
// ones that fall on it), with a flight of some length.
TEST_F(GuardiansTest, EachAttackReadiesItsOwnShotFromOnTheScreen) {
    auto hero = addHero();
    // Away from the usual 64, so a falling shot aimed at a fixed place instead of at the hero
    // would miss the check below.
    hero->group->x = 90;
    Globals& g = h.game->g;
    // The order of rows matters. Rows of one kind share one actor, and a "kept" row checks what
    // the row before it left behind, which is why the sixth boss is listed with phase 2 first.
    struct Row {
        const char* kind;
        int phase;
        const char* projectile;  // "": a blow, no shot
        bool overTheHero;
    } rows[] = {
        {"enemyMiniBoss", 1, "projectileDrill", false},
        {"enemyMiniBoss", 2, "projectileDrill", false},  // kept from the first
        {"enemyBoss1", 1, "projectileRocketHor", false},
        {"enemyBoss1", 2, "projectileRocketVert", true},
        {"enemyBoss2", 1, "projectileEnergyBall", false},
        {"enemyBoss3", 1, "projectileFloor", false},
        {"enemyBoss4", 1, "projectileTorrent", true},
        {"enemyBoss5", 1, "projectileFlameball", false},
        {"enemyBoss5", 2, "projectileFirenova", false},
        {"enemyBoss6", 2, "projectileMagnet", false},
        {"enemyBoss6", 1, "projectileMagnet", false},  // kept from the second
        {"enemyBoss7", 1, "", false},
        {"enemyBoss7", 2, "", false},
    };
    std::string current;
    std::shared_ptr<BattleActor> e;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " phase " + std::to_string(r.phase));
        // A new guardian is made only when the kind changes. One made for every row would have no
        // earlier attack to keep a projectile from.
        if (current != r.kind) {
            if (e) e->remove();
            e = addEnemy(r.kind);
            current = r.kind;
            settle();
        }
        g.enemyHealth = 40;
        // 40 of 40 is phase 1, and 10 is under the half of 20, so phase 2.
        g.curEnemyHealth = r.phase == 1 ? 40 : 10;
        e->attack();
        // In place right after the attack starts, before its shoot event.
        EXPECT_EQ(e->projectile, r.projectile);
        // Outside the condition below, so the rows with a blow need a flight time above zero too.
        EXPECT_GT(e->projectileDuration, 0);
        if (*r.projectile) {
            EXPECT_TRUE(EffectRegistry::isKind(e->projectile));
            // The offsets count from the guardian's own position. With the guardian at 256, an
            // offset of -100 puts the start at 156, which is on the 320 by 568 screen and to the
            // right of the hero at 90.
            const float x = e->group->x + e->projectileOffsetX, y = e->group->y + e->projectileOffsetY;
            EXPECT_GE(x, 0);
            EXPECT_LE(x, 320);
            EXPECT_GE(y, 0);
            EXPECT_LE(y, 568);
            if (r.overTheHero) {
                EXPECT_FLOAT_EQ(x, hero->group->x);
            } else {
                EXPECT_GT(x, hero->group->x) << "from the guardian's side";
            }
        }
        // The positions are restored only after everything the attack set going has ended, since a
        // movement still running would overwrite them.
        h.runFor(4000);
        hero->group->x = 90;
        e->group->x = 256;
    }
}

// In its second phase this boss attacks without setting a flight. A first attack at 15 of 40
// health therefore leaves the duration at 0, the phase 1 attack at 35 sets it to 100, and a later
// phase 2 attack still finds 100 and the offset of -100.
TEST_F(GuardiansTest, TheSecondBossKeepsItsStartFlightUntilItsFirstAttack) {
    addHero();
    Globals& g = h.game->g;
    g.enemyHealth = 40;
    auto boss = addEnemy("enemyBoss2");
    settle();
    g.curEnemyHealth = 15;
    boss->attack();
    EXPECT_EQ(boss->projectileDuration, 0);
    EXPECT_EQ(boss->projectile, "projectileEnergyBall");
    // A phase 2 attack of this boss is a knockback, and the throw, walk and brake after it take
    // about three seconds. The shot further down needs only 1500 ms.
    h.runFor(4000);
    g.curEnemyHealth = 35;
    boss->attack();
    EXPECT_EQ(boss->projectileDuration, 100);
    h.runFor(1500);
    g.curEnemyHealth = 15;
    boss->attack();
    EXPECT_EQ(boss->projectileDuration, 100);
    EXPECT_FLOAT_EQ(boss->projectileOffsetX, -100);
}

// The offset has to cancel the boss's own position. For a hero at 64 and a boss at 256 it is 64 -
// 256 = -192, plus the hero's offsetX. The nine pairs include a hero off the screen at -40 and a
// boss moved from its place, while the height stays at -125.
TEST_F(GuardiansTest, TheFallingRocketStartsAboveTheHerosAimPoint) {
    auto hero = addHero();
    Globals& g = h.game->g;
    g.enemyHealth = 40, g.curEnemyHealth = 5;
    auto boss = addEnemy("enemyBoss1");
    settle();
    for (float heroX : {64.0f, 180.0f, -40.0f}) {
        for (float bossX : {256.0f, 300.0f, 120.0f}) {
            SCOPED_TRACE(std::to_string(heroX) + " / " + std::to_string(bossX));
            hero->group->x = heroX;
            boss->group->x = bossX;
            // No time runs between the attacks, so the checks see just what attack() sets before
            // it returns.
            boss->attack();
            EXPECT_EQ(boss->projectile, "projectileRocketVert");
            EXPECT_FLOAT_EQ(bossX + boss->projectileOffsetX, heroX + hero->offsetX);
            EXPECT_FLOAT_EQ(boss->projectileOffsetY, -125);
        }
    }
}

// Silence until shortly before the kind's own event shows that the strangers' events were ignored.
// Then exactly one reaction must come within 20 ms of the expected time, and no second one in the
// four seconds after it.
TEST_F(GuardiansTest, EachKindAnswersOnlyItsOwnEvents) {
    // The fixture's attacks carry strangers' events at 0.2 s (0.1-0.3 s for
    // the last boss) before the kind's own at 0.4 s (0.5 s).
    enum Reaction { Shot, Melee, Knockback };
    // A shot shows up as enemyShoot, both kinds of blow as updatePlayerHealth. What tells the
    // blows apart is moveCharacters: a melee sends it together with the blow, a knockback not
    // until the walk that follows.
    struct Row {
        const char* kind;
        int phase;
        Reaction reaction;
        double at;
    } rows[] = {
        {"enemyMiniBoss", 1, Shot, 400},   {"enemyMiniBoss", 2, Melee, 400}, {"enemyBoss1", 1, Shot, 400},
        {"enemyBoss1", 2, Shot, 400},      {"enemyBoss2", 1, Shot, 400},     {"enemyBoss2", 2, Knockback, 400},
        {"enemyBoss3", 1, Shot, 400},      {"enemyBoss3", 2, Melee, 400},    {"enemyBoss4", 1, Shot, 400},
        {"enemyBoss4", 2, Knockback, 400}, {"enemyBoss5", 1, Shot, 400},     {"enemyBoss5", 2, Shot, 400},
        {"enemyBoss6", 1, Knockback, 400}, {"enemyBoss6", 2, Shot, 400},     {"enemyBoss7", 1, Melee, 500},
        {"enemyBoss7", 2, Melee, 500},
    };
    auto hero = addHero();
    Globals& g = h.game->g;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " phase " + std::to_string(r.phase));
        hero->group->x = 64;
        // Ends whatever the previous row left the hero doing, because the check before the blow
        // expects it idle.
        hero->stop();
        auto e = addEnemy(r.kind);
        settle();
        g.enemyHealth = 40;
        g.curEnemyHealth = r.phase == 1 ? 40 : 10;
        calls.clear();
        e->attack();
        double start = now();
        // Stops at 360 ms, or 460 ms for the last boss, which is after the strangers' events and
        // before the kind's own. The next 60 ms go 20 ms past that event.
        h.runFor(r.at - 40);
        EXPECT_EQ(count("enemyShoot"), 0);
        EXPECT_EQ(count("updatePlayerHealth"), 0);
        EXPECT_EQ(hero->state().animationName(), "idle");
        h.runFor(60);
        const char* op = r.reaction == Shot ? "enemyShoot" : "updatePlayerHealth";
        auto hits = all(op);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NEAR(hits[0].at - start, r.at, 20);
        // The other call must be absent: a shot takes no health at the moment it leaves, and a
        // blow sends no shot.
        EXPECT_EQ(count(r.reaction == Shot ? "updatePlayerHealth" : "enemyShoot"), 0);
        if (r.reaction != Shot) {
            EXPECT_EQ(hero->state().animationName(), "hit");
            EXPECT_EQ(count("moveCharacters"), r.reaction == Melee ? 1 : 0);
        }
        h.runFor(4000);
        EXPECT_EQ(count(op), 1);
        e->remove();
    }
}

// Counted from the attack, the blow falls at 400 ms, the throw ends and the walk starts at 1400,
// the advance starts at 1600, walk and advance end at 2600, and the brake follows. The runs below
// stop between these points at 420, 920, 1440, 1690, 2790 and 3240 ms.
TEST_F(GuardiansTest, AKnockbackThrowsTheHeroBackThenBothWalkIn) {
    // The throw is 121 units long. From 200 it ends at 79, but from 150 and 120 it would reach 29
    // and -1, so those two stop at kHeroRearmostX.
    struct Row {
        const char* kind;
        int phase;
        bool sound;
        float from, thrownTo;
    } rows[] = {{"enemyBoss2", 2, true, 200, 200 - 121},
                {"enemyBoss4", 2, true, 150, kHeroRearmostX},
                {"enemyBoss6", 1, false, 120, kHeroRearmostX}};
    auto hero = addHero();
    Globals& g = h.game->g;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        hero->group->x = r.from;
        hero->stop();
        // This amount must come back as the second argument of updatePlayerHealth.
        values.enemyDamage = 3;
        auto e = addEnemy(r.kind);
        settle();
        g.enemyHealth = 40;
        g.curEnemyHealth = r.phase == 1 ? 40 : 10;
        calls.clear();
        h.clearSounds();
        e->attack();
        h.runFor(420);  // the blow at 0.4 s
        EXPECT_EQ(sound("enemyProjectile"), r.sound ? 1 : 0);
        EXPECT_EQ(sound("enemyMelee"), r.sound ? 0 : 1);  // the sixth boss's attack start
        EXPECT_EQ(hero->state().animationName(), "hit");
        ASSERT_EQ(count("updatePlayerHealth"), 1);
        EXPECT_EQ(all("updatePlayerHealth")[0].args, (std::vector<double>{0, 3}));
        EXPECT_DOUBLE_EQ(all("setAgroBar")[0].args[0], 0.01);
        double blow = all("updatePlayerHealth")[0].at;
        // Back 121 units over twice the hit's 0.5 s, but not past the mark.
        h.runFor(500);
        EXPECT_LT(hero->group->x, r.from);
        EXPECT_GT(hero->group->x, r.thrownTo);
        // The guardian has to wait until the hero has landed before it walks in.
        EXPECT_NE(e->state().animationName(), "move");
        h.runFor(520);
        EXPECT_FLOAT_EQ(hero->group->x, r.thrownTo);
        EXPECT_EQ(hero->state().animationName(), "move");
        EXPECT_EQ(e->state().animationName(), "move");
        double walk = blow + 1000;
        // The walk's advance event (0.2 s into its 1.2 s) walks the hero to its
        // mark in the remaining second, the landscape a step back with it.
        h.runFor(250);
        auto moves = all("moveCharacters");
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_NEAR(moves[0].args[0], 1000, 20);
        EXPECT_EQ(moves[0].args[1], 1);
        EXPECT_EQ(moves[0].args[2], 0);
        EXPECT_NEAR(moves[0].at - walk, 200, 25);
        // Reaches 2790 ms, about 190 ms after the walk ended, while the brake is still playing.
        h.runFor(1100);
        EXPECT_FLOAT_EQ(hero->group->x, 64);
        EXPECT_EQ(hero->state().animationName(), "idle");  // stopped on arrival
        EXPECT_EQ(e->state().animationName(), "brake");
        h.runFor(450);
        EXPECT_EQ(e->state().animationName(), "idle");
        // One normalize a walk cycle (0.6 s) after the walk starts, one at the advance's end.
        auto norm = all("normalize");
        // Two are expected in this order, about 2000 and 2600 ms after the attack began. The
        // second is measured from the advance's own start and the duration it was given.
        ASSERT_EQ(norm.size(), 2u);
        EXPECT_NEAR(norm[0].at - walk, 600, 25);
        EXPECT_NEAR(norm[1].at - moves[0].at, moves[0].args[0], 25);
        e->remove();
    }
}

// The hero has 1 health left, so the blow kills. Neither the throw nor the walk may begin, and
// 3000 ms runs well past the 1400 ms at which the walk would have started.
TEST_F(GuardiansTest, AKnockbackOnABeatenHeroIsDeathAndNothingMore) {
    auto hero = addHero();
    Globals& g = h.game->g;
    g.playerHealth = 100, g.curPlayerHealth = 1;
    for (const char* kind : {"enemyBoss2", "enemyBoss4", "enemyBoss6"}) {
        SCOPED_TRACE(kind);
        // Takes the hero out of the death that the previous kind left it in.
        hero->stop();
        auto e = addEnemy(kind);
        settle();
        g.enemyHealth = 40;
        // The sixth boss knocks back in phase 1, the other two in phase 2, so the health has to
        // differ.
        g.curEnemyHealth = std::string(kind) == "enemyBoss6" ? 40 : 10;
        calls.clear();
        e->attack();
        h.runFor(3000);
        EXPECT_EQ(hero->state().animationName(), "death");
        EXPECT_FLOAT_EQ(hero->group->x, 64);
        EXPECT_EQ(e->state().animationName(), "idle");
        EXPECT_EQ(count("normalize"), 0);
        EXPECT_EQ(count("moveCharacters"), 0);
        EXPECT_EQ(count("updatePlayerHealth"), 1);
        EXPECT_EQ(count("setAgroBar"), 1);
        e->remove();
    }
}

TEST_F(GuardiansTest, TheWalkInsAndTheirAdvances) {
    // The sequence holds the animation at the start, after 1250 ms and after 1650 ms. A walk lasts
    // 1.2 s, so a kind with two entries goes straight to idle and one with three brakes in
    // between.
    struct Row {
        const char* kind;
        std::vector<std::string> sequence;
        bool advances;
    } rows[] = {
        {"enemyMiniBoss", {"advancing", "idle"}, false},  {"enemyBoss1", {"advancing", "brake", "idle"}, true},
        {"enemyBoss3", {"move", "brake", "idle"}, true},  {"enemyBoss5", {"move", "brake", "idle"}, true},
        {"enemyBoss7", {"move", "brake", "idle"}, false},
    };
    auto hero = addHero();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        calls.clear();
        // Short of the mark at 64, so that an advance shows as an arrival at 64 and its absence as
        // a hero still at -20.
        hero->group->x = -20;
        auto e = addEnemy(r.kind);
        settle();
        asGuardian(e).move();
        EXPECT_EQ(e->state().animationName(), r.sequence[0]);
        double start = now();
        h.runFor(1250);
        EXPECT_EQ(e->state().animationName(), r.sequence[1]);
        if (r.sequence.size() > 2) {
            h.runFor(400);
            EXPECT_EQ(e->state().animationName(), r.sequence[2]);
        }
        EXPECT_TRUE(e->state().loop());
        if (r.advances) {
            auto moves = all("moveCharacters");
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_NEAR(moves[0].at - start, 200, 25);
            EXPECT_NEAR(moves[0].args[0], 1000, 20);
            EXPECT_EQ(moves[0].args[1], 1);
            EXPECT_EQ(moves[0].args[2], 0);
            EXPECT_FLOAT_EQ(hero->group->x, 64);
            // Just one here, whereas the walk after a knockback sends two.
            EXPECT_EQ(count("normalize"), 1);
        } else {
            EXPECT_EQ(count("moveCharacters"), 0);
            EXPECT_FLOAT_EQ(hero->group->x, -20);
        }
        e->remove();
    }
}

// The attack's events come at 0.1 s (shoot), 0.2 s (move) and 0.5 s (hit). The dash takes 250 ms
// from 0.2 s, so the boss stands at 64 + 40 = 104 by 0.45 s, before the blow falls. Both phases
// must behave alike.
TEST_F(GuardiansTest, TheLastBossBacksOffDashesAtMoveAndStrikesAtHit) {
    auto hero = addHero();
    Globals& g = h.game->g;
    g.enemyHealth = 40;
    for (int phase : {1, 2}) {
        SCOPED_TRACE(phase);
        hero->group->x = 64;
        auto boss = addEnemy("enemyBoss7");
        settle();
        g.curEnemyHealth = phase == 1 ? 40 : 10;
        calls.clear();
        h.clearSounds();
        boss->attack();
        h.runFor(150);
        float back = boss->group->x;
        EXPECT_GT(back, 256);  // on its way to 276 over the 1 s attack
        EXPECT_EQ(sound("enemyMelee"), 0);
        EXPECT_EQ(count("enemyShoot"), 0);  // "shoot" at 0.1 s means nothing to it
        h.runFor(100);                      // "move" at 0.2 s: the dash
        EXPECT_EQ(sound("enemyMelee"), 1);
        h.runFor(300);  // 250 ms to hero x + 40, then "hit" at 0.5 s
        EXPECT_FLOAT_EQ(boss->group->x, 104);
        EXPECT_EQ(hero->state().animationName(), "hit");
        ASSERT_EQ(count("updatePlayerHealth"), 1);
        auto moves = all("moveCharacters");
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0].args, (std::vector<double>{242, 1, 1}));
        // Ends 1350 ms after the attack began, past the second the back-off was given. Had that
        // movement gone on beneath the dash, it would have carried the boss away from 104.
        h.runFor(800);
        EXPECT_FLOAT_EQ(boss->group->x, 104);  // the back-off was cancelled for good
        EXPECT_EQ(count("normalize"), 1);
        boss->remove();
    }
}

// In phase 2 these two dash as soon as attack() is called, not at an event. The hero stands at 80,
// so the mini-boss must stop at 140 after 300 ms and the third boss at 120 after 250 ms, which a
// target fixed to the usual 64 would not give.
TEST_F(GuardiansTest, TheirDashesGoToTheHero) {
    auto hero = addHero();
    Globals& g = h.game->g;
    g.enemyHealth = 40, g.curEnemyHealth = 10;
    struct Row {
        const char* kind;
        float to;
        double ms;
    } rows[] = {{"enemyMiniBoss", 60, 300}, {"enemyBoss3", 40, 250}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        hero->group->x = 80;
        h.clearSounds();
        auto e = addEnemy(r.kind);
        settle();
        e->attack();
        EXPECT_EQ(sound("enemyMelee"), 1);
        // Half-way in time the guardian must be somewhere between its start and its goal, whatever
        // the easing. This rules out a jump.
        h.runFor(r.ms / 2);
        EXPECT_LT(e->group->x, 256);
        EXPECT_GT(e->group->x, 80 + r.to);
        h.runFor(r.ms / 2 + 40);
        EXPECT_FLOAT_EQ(e->group->x, 80 + r.to);
        h.runFor(2000);
        e->remove();
    }
}

}  // namespace
}  // namespace vz::test
