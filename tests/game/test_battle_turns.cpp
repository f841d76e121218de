// The turn loop on the battle screen: the windup and attack phases and the
// blow they cost, the defend pose, the shield, the enemy's shots and their
// impact, the agro meter, the charge poses, the hero's attacks by word
// length, the joint moves, the explosions and the live damage preview.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "effects/effect_actor.h"

namespace vz::test {
namespace {

// Drives the battle's turn operations one call at a time and checks what they leave behind in the
// battle state, the globals, the save file and the recorded fakes. A test puts a battle against a
// chosen enemy on screen, sets the defence, shield, meter or health by hand, then calls an
// operation such as enemyPhase. Health is charged when the phase changes, while the hit or death
// shows only when the shot from enemyShoot lands, so tests that check an impact must call both in
// that order. Timings are checked on the virtual clock, often by looking just before and just
// after the moment.
class TurnLoopTest : public BattleTest {
protected:
    // A battle resumed against `kind` in the enemy's turn, its windup banner
    // out of the way and the hero standing.
    void inEnemyTurn(const std::string& kind) {
        // The calls and banners made while resuming are wiped after the 600 ms, so the counts in a
        // test start from zero. The order matters: clearing first would let the resume's own calls
        // into those counts.
        resume(kind, kEnemyTurn);
        h.runFor(600);
        fakes::calls().clear();
        fakes::board().phases.clear();
    }
    // The board's part of a defence word: half its score off the next blow.
    void defend(double score) {
        // Both fields are set because enemyPhase spends both: the first test finds defence back at
        // 0 and defended false after one attack.
        b().defence = defenceOf(score);
        b().defended = true;
    }
};

// A score of six gives a defence of three, which cancels a blow of three: health stays at 20 and
// enemyDamage is 0. The phase change alone hands the turn back and saves the new mode, before a
// shot has been fired.
TEST_F(TurnLoopTest, ADefenceWordOfSixStopsTheBlowAndShowsTheDefendPoseWithTheBlackShield) {
    inEnemyTurn("enemyBreadbox");
    defend(6);
    ops().enemyPhase("attack", true);
    EXPECT_EQ(b().defence, 0) << "spent";
    EXPECT_FALSE(b().defended);
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(b().enemyDamage, 0);
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_EQ(game().loadedSettings.battleMode(), kUserTurn);
    EXPECT_EQ(fakes::count("enemy.attack"), 1);
    EXPECT_FALSE(fakes::board().defenceLook);
    EXPECT_FALSE(hero()->group->visible);
    EXPECT_TRUE(h.find("heroDefend")->visible);
    EXPECT_TRUE(h.find("blackShield")->visible);

    // The shot lands with no damage to show.
    ops().enemyShoot();
    // The breadbox's shot takes 50 ms, so it has landed by now. The hit still plays for a blow of
    // zero.
    h.runFor(100);
    EXPECT_EQ(fakes::count("board.updatePlayerHealth hurt 0"), 1);
    EXPECT_EQ(fakes::count("hero.hit"), 1);

    // The pose lasts the attack's time left (0.5 s) x the kind's 100, and 500 ms more.
    h.runFor(400);
    // The pose is due to end at 0.5 x 100 + 500 = 550 ms after the phase change. These checks fall
    // at 500 and 600 ms, one on either side.
    EXPECT_FALSE(hero()->group->visible);
    h.runFor(100);
    EXPECT_TRUE(hero()->group->visible);
    EXPECT_FALSE(h.find("heroDefend")->visible);
    EXPECT_FALSE(h.find("blackShield")->visible);
}

// A weak defence still shows the pose, but the black shield is kept for a blow that is stopped
// completely. Here 20 health less 2 leaves 18, and the file holds the 18 before the shot is even
// fired.
TEST_F(TurnLoopTest, ADefenceWordOfOneLeavesABlowOfTwoAndTheDefendPoseWithoutTheShield) {
    inEnemyTurn("enemyPlug");
    defend(1);
    ops().enemyPhase("attack", true);
    EXPECT_EQ(g().curPlayerHealth, 18);
    EXPECT_EQ(b().enemyDamage, 2);
    EXPECT_EQ(h.savedFile()["curPlayerHealth"], 18) << "saved with the blow";
    EXPECT_TRUE(h.find("heroDefend")->visible);
    EXPECT_FALSE(h.find("blackShield")->visible);
    // The banner comes a second later.
    h.runFor(900);
    // The checks at 900 and 1050 ms bracket the one-second delay of the banner.
    EXPECT_TRUE(fakes::board().phases.empty());
    h.runFor(150);
    EXPECT_EQ(fakes::board().phases, std::vector<std::string>{"attack"});
}

// Here the attack comes without a windup before it, in the player's own turn. The mode must be the
// player's both right after the call and two seconds later, so nothing delayed may change it
// either.
TEST_F(TurnLoopTest, AnInvalidWordLetsTheEnemyStrikeAtOnceForThreeAndTheTurnStaysThePlayers) {
    resume("enemyCandle");
    h.runFor(600);
    fakes::board().phases.clear();
    // The board's part: no defence, nothing answered, the attack without a banner.
    b().defence = 0;
    b().defended = false;
    ops().enemyPhase("attack", false);
    EXPECT_EQ(g().curPlayerHealth, 17);
    EXPECT_EQ(b().mode, kUserTurn);
    EXPECT_FALSE(h.find("heroDefend")->visible) << "nothing was defended";
    // Two seconds is well past the one-second delay, so a banner that had been scheduled would
    // have shown by now.
    h.runFor(2000);
    EXPECT_TRUE(fakes::board().phases.empty()) << "no banner";
    EXPECT_EQ(b().mode, kUserTurn);
}

// The shield wins over a defence word that was played as well: enemyDamage becomes -1, a marker
// for a blocked blow and not an amount of health. One use clears the flag and takes one from the
// stock, 2 to 1.
TEST_F(TurnLoopTest, TheShieldTakesTheNextAttackAndIsUsedUp) {
    inEnemyTurn("enemyTurtle");
    g().shieldCount = 2;
    b().shield = true;
    defend(1);
    ops().enemyPhase("attack", true);
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(b().enemyDamage, -1);
    EXPECT_FALSE(b().shield);
    EXPECT_EQ(g().shieldCount, 1);
    EXPECT_EQ(h.savedFile()["shieldCount"], 1) << "the stock is written at once";
    // Its impact shows "Blocked" (the board's reading of -1).
    ops().enemyShoot();
    h.runFor(600);
    EXPECT_EQ(fakes::count("board.updatePlayerHealth hurt -1"), 1);

    // The next one costs the full blow again.
    ops().enemyPhase("windup", false);
    ops().enemyPhase("attack", false);
    // 20 - 3 = 17 shows that neither the shield nor the earlier defence word carries over. With
    // the word still counting, the blow would have been smaller.
    EXPECT_EQ(g().curPlayerHealth, 17);
}

// The cost isn't fixed, so the test accepts a range of three to five and asks for a whole number.
// An overflow empties the meter whether the health or the shield pays for it.
TEST_F(TurnLoopTest, AnAgroOverflowCostsThreeToFiveUnlessTheShieldTakesIt) {
    inEnemyTurn("enemyTurtle");
    b().curMeter = 30;
    ops().addAgro(1);
    // The loss is read back from the health so that the board's message can be checked against the
    // very same amount.
    double lost = 20 - g().curPlayerHealth;
    EXPECT_GE(lost, 3);
    EXPECT_LE(lost, 5);
    EXPECT_EQ(lost, std::floor(lost));
    EXPECT_EQ(b().curMeter, 0);
    EXPECT_EQ(b().meterRatio, 0);
    EXPECT_EQ(h.savedFile()["curMeter"], 0);
    EXPECT_EQ(fakes::count("board.updatePlayerHealth hurt " + std::to_string(static_cast<int>(lost))), 1);

    double before = g().curPlayerHealth;
    g().shieldCount = 1;
    b().shield = true;
    b().curMeter = 30;
    // A fill of 2 is well past full, yet it costs one shield and starts the meter again at 0, with
    // nothing left over.
    ops().addAgro(2);
    EXPECT_EQ(g().curPlayerHealth, before);
    EXPECT_FALSE(b().shield);
    EXPECT_EQ(g().shieldCount, 0);
    EXPECT_EQ(b().curMeter, 0);

    // Below full the bar only shows the fill.
    ops().addAgro(0.4);
    EXPECT_DOUBLE_EQ(fakes::board().agroBar, 0.4);
    EXPECT_EQ(g().curPlayerHealth, before);
}

// Three health less a blow of three is 0 as soon as the phase changes, so between that moment and
// the impact the hero has no health but hasn't died on screen. Code that runs in that gap can't
// take zero health to mean that the death has played.
TEST_F(TurnLoopTest, ABlowThatBeatsTheHeroKillsItAtTheImpactNotAtThePhaseChange) {
    inEnemyTurn("enemyPlug");
    g().curPlayerHealth = 3;
    ops().enemyPhase("attack", true);
    EXPECT_EQ(g().curPlayerHealth, 0);
    EXPECT_EQ(fakes::count("hero.death"), 0) << "the attack plays out first";
    ops().enemyShoot();  // the plug's shoot event: flight 0.5 s x 540
    // The flight is 0.5 x 540 = 270 ms, so the looks at 250 and 300 ms fall just before and just
    // after the impact. Death takes the place of the hit and doesn't follow it.
    h.runFor(250);
    EXPECT_EQ(fakes::count("hero.death"), 0);
    h.runFor(50);
    EXPECT_EQ(fakes::count("hero.death"), 1);
    EXPECT_EQ(fakes::count("hero.hit"), 0);
    EXPECT_EQ(fakes::count("board.updatePlayerHealth hurt 3"), 1);
    // The attack asked for a banner, due at 1000 ms. The clock is now at 1300 ms, so an empty list
    // means it was dropped and isn't merely late.
    h.runFor(1000);
    EXPECT_TRUE(fakes::board().phases.empty()) << "no banner over a beaten hero";
}

// The flight time is half a second times the kind's projectileDuration: 540 gives 270 ms, 100
// gives 50 and 1000 gives 500. The muzzle is the enemy's position plus the kind's offsets, and the
// end point is the hero's position plus its own.
TEST_F(TurnLoopTest, AShotFliesFromTheEnemysMuzzleToTheHerosAimPointAndGoesOnArrival) {
    struct Case {
        const char* kind;
        float fromX, fromY;  // the kind's projectile offsets
        double flightMs;     // 0.5 s left of "attack" x projectileDuration
        bool lobbed;
    } cases[] = {{"enemyPlug", -30, -40, 270, true},
                 {"enemyBreadbox", -30, -50, 50, false},
                 {"enemyLoader", -30, -20, 500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        inEnemyTurn(c.kind);
        // Resuming a battle doesn't clear the analytics, so the test remembers how many events
        // there were and asks for a new one at the end of the list.
        const size_t eventsBefore = h.events().size();
        ops().enemyPhase("attack", false);
        h.clearSounds();
        ops().enemyShoot();
        // Kept in a local because the battle sets its own enemyProjectile to null on arrival, and
        // the end position is read after that.
        auto shot = b().enemyProjectile;
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->group->parent()->name, "battleEffects");
        EXPECT_FLOAT_EQ(shot->group->x, enemy()->group->x + c.fromX);
        EXPECT_FLOAT_EQ(shot->group->y, enemy()->group->y + c.fromY);
        EXPECT_EQ(shot->state().animationName() == "lob", c.lobbed);
        EXPECT_EQ(h.countSound("sfx_enemyattack_proj"), 1);
        ASSERT_GT(h.events().size(), eventsBefore);
        EXPECT_EQ(h.events().back(), "enemy_shoot");

        // The looks come 20 ms before and 20 ms after the due time, which leaves room for the
        // clock moving in frames.
        h.runFor(c.flightMs - 20);
        EXPECT_FALSE(shot->group->removed());
        EXPECT_EQ(fakes::count("hero.hit"), 0);
        h.runFor(40);
        EXPECT_TRUE(shot->group->removed());
        EXPECT_FLOAT_EQ(shot->group->x, hero()->group->x + hero()->offsetX);
        EXPECT_FLOAT_EQ(shot->group->y, hero()->group->y + hero()->offsetY);
        EXPECT_EQ(b().enemyProjectile, nullptr);
        EXPECT_EQ(fakes::count("hero.hit"), 1);
        EXPECT_EQ(fakes::count("backdrop.shake"), 1);
        EXPECT_EQ(h.countSound("sfx_vzm_knockback"), 0) << "only a boss knocks back";
    }
}

// For this enemy the impact and the end of the flight are two separate moments. The flight takes
// 0.5 x 1000 = 500 ms and the hit comes after a tenth of it, at 50 ms, so the hero is struck while
// the shot is still on screen.
TEST_F(TurnLoopTest, TheTorrentLandsAtOneTenthOfItsFlightAndAimsLow) {
    inEnemyTurn("enemyBoss4");
    // The tag is set by hand because the knockback sound depends on it; an ordinary enemy's shot
    // makes none.
    b().curEnemyTag = kBossTag;
    ops().enemyPhase("attack", false);
    // As the boss's first attack sets it: placed at the hero, a full second per second left.
    enemy()->projectileOffsetX = hero()->group->x - enemy()->group->x;
    enemy()->projectileOffsetY = 20;
    enemy()->projectileDuration = 1000;
    h.clearSounds();
    ops().enemyShoot();
    auto shot = b().enemyProjectile;
    ASSERT_NE(shot, nullptr);
    h.runFor(40);
    EXPECT_EQ(fakes::count("hero.hit"), 0);
    h.runFor(30);  // 0.5 s left x 100
    EXPECT_EQ(fakes::count("hero.hit"), 1);
    EXPECT_EQ(h.countSound("sfx_vzm_knockback"), 1);
    EXPECT_FALSE(shot->group->removed()) << "the torrent stays for its whole flight";
    // This brings the clock to 570 ms, past the full flight of 500.
    h.runFor(500);
    EXPECT_TRUE(shot->group->removed());
    // The shot ends 20 below the hero's own position, not at the aim point that the ordinary shots
    // fly to.
    EXPECT_FLOAT_EQ(shot->group->y, hero()->group->y + 20);
}

// The mode, the saved mode, the defence look and the charge change within the call; only the
// banner waits. A caller can therefore rely on the new turn as soon as enemyPhase returns.
TEST_F(TurnLoopTest, TheWindupShowsTheDefenceLookChargesAndBannersASecondLater) {
    resume("enemyWheel");
    h.runFor(600);
    fakes::calls().clear();
    fakes::board().phases.clear();
    ops().enemyPhase("windup", true);
    EXPECT_EQ(b().mode, kEnemyTurn);
    EXPECT_EQ(game().loadedSettings.battleMode(), kEnemyTurn);
    EXPECT_TRUE(fakes::board().defenceLook);
    EXPECT_EQ(fakes::count("enemy.charge"), 1);
    EXPECT_EQ(enemy()->state().animationName(), "windup");
    h.runFor(990);
    EXPECT_TRUE(fakes::board().phases.empty());
    h.runFor(30);
    EXPECT_EQ(fakes::board().phases, std::vector<std::string>{"windup"});

    // Without the banner flag none comes.
    ops().enemyPhase("attack", false);
    ops().enemyPhase("windup", false);
    h.runFor(1500);
    // The one entry is the banner from the first windup. The 1500 ms give a banner from either
    // later call time to appear.
    EXPECT_EQ(fakes::board().phases.size(), 1u);
}

// The attack grows at three, five and seven letters. The whole list of calls is compared, so
// heroAttack may not charge the enemy or start the windup itself.
TEST_F(TurnLoopTest, TheHerosAttackFollowsTheWordsLengthAndLeavesTheWindupToItsCaller) {
    struct Case {
        int letters;
        const char* attack;
    } cases[] = {{2, "hero.attack1"}, {3, "hero.attack2"}, {4, "hero.attack2"},
                 {5, "hero.attack3"}, {6, "hero.attack3"}, {7, "hero.attack4"}};
    resume("enemyUFO");
    h.runFor(600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letters);
        fakes::calls().clear();
        ops().heroAttack(c.letters);
        EXPECT_EQ(fakes::calls(), std::vector<std::string>{c.attack});
    }
    // A five-letter word: the board runs the windup right after the attack
    // starts; the blow landing later does not run it again.
    fakes::calls().clear();
    fakes::board().phases.clear();
    ops().heroAttack(5);
    // Same order as on the board: the attack, then the windup, then the blow 300 ms later. If the
    // blow ran the windup again, its banner would be due at about 1300 ms, inside the 2300 ms
    // watched here, and both the charge and the banner would be counted twice.
    ops().enemyPhase("windup", true);
    h.runFor(300);
    EXPECT_FALSE(ops().decreaseEnemyHealth(3, true));
    EXPECT_EQ(fakes::count("backdrop.shake"), 1) << "a critical blow shakes the screen";
    h.runFor(2000);
    EXPECT_EQ(fakes::count("enemy.charge"), 1);
    EXPECT_EQ(fakes::board().phases, std::vector<std::string>{"windup"});
    EXPECT_EQ(b().mode, kEnemyTurn);
}

// The pose changes at two, four and six letters. From four on playerCharge leaves the submit
// button alone, so the button must already have been shown by a call at two or three. The order of
// the calls counts too, as whole lists are compared.
TEST_F(TurnLoopTest, ChargePosesAndTheSubmitButtonFollowTheLettersInTheRow) {
    struct Case {
        int num;
        std::vector<std::string> calls;
    } cases[] = {
        {0, {"board.hideSubmit", "hero.stop"}},
        {1, {"board.hideSubmit", "hero.stop"}},
        {2, {"board.showSubmit", "hero.idleAttack1"}},
        {3, {"board.showSubmit", "hero.idleAttack1"}},
        {4, {"hero.idleAttack2"}},
        {5, {"hero.idleAttack2"}},
        {6, {"hero.idleAttack3"}},
        {7, {"hero.idleAttack3"}},
    };
    resume("enemyUFO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        b().num = c.num;
        fakes::calls().clear();
        ops().playerCharge();
        EXPECT_EQ(fakes::calls(), c.calls);
    }
    // normalize ends the hit state and restores the pose, unless the hero is beaten.
    b().num = 4;
    b().playerHit = true;
    fakes::calls().clear();
    ops().normalize();
    EXPECT_FALSE(b().playerHit);
    EXPECT_EQ(fakes::calls(), std::vector<std::string>{"hero.idleAttack2"});
    // A health of 0.2 already counts as beaten, so the test for a beaten hero isn't a comparison
    // with exactly zero. The hit state ends all the same; only the pose is left out.
    g().curPlayerHealth = 0.2;
    b().playerHit = true;
    fakes::calls().clear();
    ops().normalize();
    EXPECT_FALSE(b().playerHit);
    EXPECT_TRUE(fakes::calls().empty());
}

// Half of 15 is 7.5, which must not set off the charge, while 8 does. The second call at 8 must
// stay silent, because the charge is remembered once it has been given.
TEST_F(TurnLoopTest, TheAgroChargeComesOnceWhenTheMeterIsOverHalf) {
    resume("enemyPlug");
    b().meter = 15;
    b().curMeter = 7.5;
    fakes::calls().clear();
    h.clearSounds();
    ops().enemyCharge();
    EXPECT_EQ(fakes::count("enemy.charge"), 0) << "half is not over half";
    b().curMeter = 8;
    ops().enemyCharge();
    ops().enemyCharge();
    EXPECT_EQ(fakes::count("enemy.charge"), 1);
    auto& calls = h.audio().calls();
    int alerts = 0;
    // The audio fake records other operations besides plays, so the op is checked as well as the
    // path.
    for (const auto& c : calls)
        if (c.op == "play" && c.path.find("sfx_enemyattack_alert") != std::string::npos) {
            ++alerts;
            EXPECT_EQ(c.loops, 3);
        }
    EXPECT_EQ(alerts, 1);
}

struct MoveCase {
    const char* what;
    double ms;
    int direction;
    bool fast;
    const char* backdrop;
    double time;  // how long the fighters move; 0: they don't
    bool eased;   // in-out quadratic rather than linear
};

TEST_F(TurnLoopTest, JointMovesScrollTheBackdropAndBringTheFightersToTheirMarks) {
    // The ms passed in counts only for the plain move back, which scrolls for its own 242. A fast
    // move takes 500 and a walk-in 1000 whatever was passed, which is why the calls after the loop
    // can pass 0.
    const MoveCase cases[] = {
        {"forward, fast", 300, -1, true, "backdrop.move 1 -1 500", 500, true},
        {"forward: a new enemy walks in", 300, -1, false, "backdrop.move 2 -1 1000", 1000, true},
        {"back", 242, 1, false, "backdrop.move 1 1 242", 0, false},
        {"back, fast", 242, 1, true, "backdrop.move 1 1 500", 500, false},
    };
    resume("enemyChopper");
    h.runFor(600);
    const float w = h.engine->contentWidth();
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both away from their marks, as after a dash and a knockback.
        hero()->group->x = 10;
        enemy()->group->x = 300;
        fakes::calls().clear();
        // Set so that the walk-in has something to clear: its arrival is what lets the player
        // submit again.
        b().playerHit = true;
        ops().moveCharacters(c.ms, c.direction, c.fast);
        EXPECT_EQ(fakes::count(c.backdrop), 1);
        if (c.time == 0) {
            h.runFor(600);
            EXPECT_EQ(hero()->group->x, 10);
            EXPECT_EQ(enemy()->group->x, 300);
            continue;
        }
        // A quarter of the way in time: linear has gone a quarter, in-out quadratic an eighth.
        h.runFor(c.time / 4);
        // The share of the way covered from 300 to the mark. On a stage 320 wide the mark is 256,
        // so linear motion has reached 289 after a quarter of the time, and the eased one, at 2 x
        // 0.25 x 0.25 = 0.125, only 294.5.
        float share = (300 - enemy()->group->x) / (300 - w * 0.8f);
        EXPECT_NEAR(share, c.eased ? 0.125 : 0.25, 0.03);
        h.runFor(c.time);
        EXPECT_FLOAT_EQ(enemy()->group->x, w * 0.8f);
        EXPECT_FLOAT_EQ(hero()->group->x, c.fast ? w * 0.2f : 10) << "the walk-in moves only the enemy";
        if (!c.fast) {
            EXPECT_EQ(fakes::count("hero.move"), 1);
            EXPECT_GE(fakes::count("hero.stop"), 1) << "the hero stops when the enemy arrives";
            EXPECT_FALSE(b().playerHit) << "and the next word may go";
        }
    }
    // Every one of them carries the tag "movement".
    hero()->group->x = 10;
    enemy()->group->x = 300;
    ops().moveCharacters(0, -1, true);
    h.runFor(100);
    // Cancelling by tag must stop both fighters in mid-move. A tween without the tag would run on
    // and shift one of them during the next 600 ms.
    h.engine->tweens.cancelTag("movement");
    float heroX = hero()->group->x, enemyX = enemy()->group->x;
    h.runFor(600);
    EXPECT_EQ(hero()->group->x, heroX);
    EXPECT_EQ(enemy()->group->x, enemyX);
    ops().moveCharacters(0, -1, false);
    h.runFor(100);
    h.engine->tweens.cancelTag("movement");
    enemyX = enemy()->group->x;
    // Longer than the whole walk-in of 1000 ms, so an enemy that was still moving would have
    // reached its mark.
    h.runFor(1200);
    EXPECT_EQ(enemy()->group->x, enemyX);
}

// The tag comes from prevEnemyTag, the enemy just beaten, and not from the current one. Only a
// kill sets playerHit, which holds back the next word.
TEST_F(TurnLoopTest, ExplosionsSitOnTheEnemyAndGoWhenTheyHavePlayed) {
    struct Case {
        bool killed;
        const char* beatenTag;
        const char* kind;
    } cases[] = {{false, kNormalTag, "explosionSmall"},
                 {true, kNormalTag, "explosionMedium"},
                 {true, kMiniBossTag, "explosionLarge"},
                 {true, kBossTag, "explosionLarge"}};
    resume("enemyPlug");
    Group* fx = static_cast<Group*>(h.find("battleEffects"));
    ASSERT_NE(fx, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        b().prevEnemyTag = c.beatenTag;
        b().playerHit = false;
        h.clearSounds();
        // The new explosion is found as the last child, so the count is taken first to prove that
        // exactly one was added.
        size_t before = fx->numChildren();
        ops().enemyDeathParticles(c.killed);
        ASSERT_EQ(fx->numChildren(), before + 1);
        NodePtr boom = fx->children().back();
        EXPECT_FLOAT_EQ(boom->x, enemy()->group->x);
        EXPECT_FLOAT_EQ(boom->y, enemy()->group->y - 30);
        EXPECT_EQ(b().playerHit, c.killed) << "a beaten enemy stops the next submission";
        EXPECT_EQ(h.countSound("sfx_explode"), 1);
        h.runFor(3000);
        EXPECT_TRUE(boom->removed());
    }
}

// The sparks go at about 1800 ms, checked at 1790 and 1820. Just before the end they are nearly
// 250 from the hero, hence the tolerance of 3.
TEST_F(TurnLoopTest, TheHerosDeathBurstFliesEightSparksOutwardForAboutTwoSeconds) {
    resume("enemyPlug");
    h.runFor(600);
    Group* fx = static_cast<Group*>(h.find("battleEffects"));
    size_t before = fx->numChildren();
    const float hx = hero()->group->x, hy = hero()->group->y;
    ops().heroDeathParticles();
    ASSERT_EQ(fx->numChildren(), before + 8);
    // New effects are added at the end of the group, so the last eight children are the sparks in
    // the order they were made. The checks on the third and the fifth depend on that order.
    std::vector<NodePtr> sparks(fx->children().end() - 8, fx->children().end());
    h.runFor(1790);
    for (auto& s : sparks) EXPECT_FALSE(s->removed());
    EXPECT_NEAR(sparks[2]->y, hy - 250, 3) << "straight up";
    EXPECT_NEAR(sparks[4]->x, hx + 250, 3) << "straight right";
    h.runFor(30);
    for (auto& s : sparks) EXPECT_TRUE(s->removed());
}

// The same pending word is read in two ways. In the player's turn its 4 points come off the enemy,
// 10 - 4 = 6 of 16; in the enemy's turn they soften the blow and the enemy's bar goes back to 10
// of 16.
TEST_F(TurnLoopTest, ThePreviewRunsEveryFrameOnThePendingWordsScore) {
    resume("enemyPlug");  // the enemy at 10 of 16
    fakes::board().pendingScore = 4;
    h.runFor(20);
    EXPECT_DOUBLE_EQ(fakes::board().previewEnemy, 6.0 / 16);
    EXPECT_DOUBLE_EQ(fakes::board().previewPlayer, 1);
    ops().enemyPhase("windup", false);
    h.runFor(20);
    // Five less a defence of 2 previewed off 20.
    EXPECT_DOUBLE_EQ(fakes::board().previewPlayer, 17.0 / 20);
    EXPECT_DOUBLE_EQ(fakes::board().previewEnemy, 10.0 / 16);
    fakes::board().pendingScore = 0;
    h.runFor(20);
    // With no word pending the full five come off: 20 - 5 = 15.
    EXPECT_DOUBLE_EQ(fakes::board().previewPlayer, 15.0 / 20);
}

}  // namespace
}  // namespace vz::test
