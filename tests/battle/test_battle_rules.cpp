// The battle's rules without a screen: defence and blow, the damage
// preview, the enemy choice per encounter and level, reward orbs and the
// piggy bank's share, what the battle reads from a save and how it mends
// it, and what its save writes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "battle/enemies/roster.h"
#include "battle/levels.h"
#include "battle/saved_battle.h"
#include "battle/turn_loop.h"
#include "harness.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

TEST(BattleRules, DefenceIsHalfTheScoreRoundedUpAndTheBlowNeverGoesBelowZero) {
    struct Case {
        double score, defence, blow;
    } cases[] = {{0, 0, 3}, {1, 1, 2}, {2, 1, 2}, {3, 2, 1}, {4, 2, 1}, {5, 3, 0}, {6, 3, 0}, {9, 5, 0}};
    // Score 3 halves to 1.5 and rounds up to a defence of 2, leaving 1 of the blow's 3. Score 9
    // gives a defence of 5, more than the blow, which stops at 0 instead of healing the hero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(defenceOf(c.score), c.defence);
        EXPECT_EQ(blowAfter(defenceOf(c.score)), c.blow);
    }
}

TEST(BattleRules, ThePreviewTakesTheWordOffTheEnemyOrFiveLessTheDefenceOffTheHero) {
    struct Case {
        const char* mode;
        // Whether an enemy is present. The mode alone does not decide the preview: the enemy's
        // turn without an enemy is worked out as the player's.
        bool enemy;
        double hero, enemyHealth, score;
        // Expected fractions of full health for the two bars, 1 being full. The smallest is 0.01,
        // not 0: a word of 30 against 12 health would leave less than nothing, but the preview
        // keeps a sliver.
        double playerShare, enemyShare;
    } cases[] = {
        // The player's turn: the word's score comes off the enemy.
        {kUserTurn, true, 20, 12, 4, 1, 8.0 / 12},
        {kUserTurn, true, 14, 12, 0, 14.0 / 20, 1},
        {kUserTurn, true, 20, 12, 30, 1, 0.01},
        // The enemy's turn: 5 less the defence (half the score, up) off the hero.
        {kEnemyTurn, true, 20, 12, 0, 15.0 / 20, 1},
        {kEnemyTurn, true, 20, 6, 3, 17.0 / 20, 0.5},
        {kEnemyTurn, true, 20, 12, 10, 1, 1},
        {kEnemyTurn, true, 4, 12, 0, 0.01, 1},
        // Without an enemy the enemy's turn previews as the player's.
        {kEnemyTurn, false, 20, 12, 4, 1, 8.0 / 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " score " + std::to_string(c.score));
        Globals g;
        // Full health is 20 for the hero and 12 for the enemy throughout, and the shares divide by
        // these. On the enemy's turn a score of 3 defends 2, the hero loses 5 - 2 = 3, and 17 / 20
        // is shown.
        g.curPlayerHealth = c.hero, g.playerHealth = 20;
        g.curEnemyHealth = c.enemyHealth, g.enemyHealth = 12;
        BattleValues b;
        b.mode = c.mode;
        PreviewShares s = damagePreview(g, b, c.score, c.enemy);
        EXPECT_DOUBLE_EQ(s.player, c.playerShare);
        EXPECT_DOUBLE_EQ(s.enemy, c.enemyShare);
    }
}

TEST(BattleRules, OrdinaryEncountersDrawEveryKindWithTwoHealthPerLevel) {
    // A fixed seed makes the draws the same on each run, so the frequency check at the end cannot
    // fail by chance now and then.
    Random rng(3);
    std::map<std::string, int> seen;
    for (int i = 0; i < 800; ++i) {
        // Runs through encounters 1 to 4 and never reaches 5, the guardian's, which is chosen by
        // other rules. The level runs from 1 to the last independently of it.
        int count = 1 + i % 4;
        int level = 1 + i % kLastLevel;
        SCOPED_TRACE(level);
        EnemyChoice c = chooseEnemy(rng, count, level);
        ++seen[c.kind];
        EXPECT_EQ(c.tag, kNormalTag);
        bool found = false;
        for (const RosterEntry& e : ordinaryEnemies()) {
            if (e.kindName != c.kind) continue;
            found = true;
            // Two health per level on top of the roster's own: a kind of 15 on level 3 has 21. The
            // meter does not grow with the level.
            EXPECT_EQ(c.health, e.health + 2 * level) << c.kind;
            EXPECT_EQ(c.meter, e.agroMeter) << c.kind;
        }
        EXPECT_TRUE(found) << c.kind;
    }
    // A kind that was never drawn has no entry in the map, so the loop below could not notice it;
    // the size check does.
    ASSERT_EQ(seen.size(), 8u);
    // 800 draws over 8 kinds average 100 each. The bound of 60 leaves room for the spread of a
    // fair draw but catches a kind that is clearly favoured less.
    for (auto& [kind, n] : seen) EXPECT_GT(n, 60) << kind << " drawn far less often than 1 in 8";
}

TEST(BattleRules, TheFifthEncounterIsTheLevelsGuardianTaggedByTheBossLevels) {
    struct Case {
        int level;
        const char* kind;
        double health, meter;
        const char* tag;
    } cases[] = {
        {1, "enemyMiniBoss", 20, 15, kMiniBossTag}, {2, "enemyBoss1", 23, 10, kBossTag},
        {4, "enemyMiniBoss", 29, 10, kMiniBossTag}, {5, "enemyBoss2", 32, 10, kBossTag},
        {14, "enemyBoss5", 59, 10, kBossTag},       {19, "enemyMiniBoss", 74, 10, kMiniBossTag},
        {20, "enemyBoss7", 77, 10, kBossTag},
    };
    Random rng(1);
    // The healths in the table follow 17 + 3 per level: 20 on level 1, 59 on level 14, 77 on level
    // 20. The meter is 15 on level 1 and 10 on the other levels listed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EnemyChoice e = chooseEnemy(rng, kGuardianEncounter, c.level);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.health, c.health);
        EXPECT_EQ(e.meter, c.meter);
        EXPECT_EQ(e.tag, c.tag);
    }
    // Collects the boss levels over the whole range, so the comparison catches an extra one as
    // well as a missing one. They are every third level from 2; the levels between end in a
    // mini-boss.
    std::set<int> bossLevels;
    for (int level = 1; level <= kLastLevel; ++level)
        if (tagFor(kGuardianEncounter, level) == kBossTag) bossLevels.insert(level);
    EXPECT_EQ(bossLevels, (std::set<int>{2, 5, 8, 11, 14, 17, 20}));
}

TEST(BattleRules, OrbsAreTenPerGuardiansHealthRoundedUp) {
    struct Case {
        double full, reference;
        int orbs;
    } cases[] = {
        {12, 20, 6},   // level 1, an ordinary kind of health 10
        {20, 20, 10},  // level 1's mini-boss
        {7, 20, 4},    // 3.5 rounds up
        {26, 26, 10}, {50, 77, 7},
    };
    // The count is 10 * full / reference, rounded up and not to the nearest: 50 against 77 gives
    // 6.49 and still makes 7 orbs.
    for (const Case& c : cases) EXPECT_EQ(orbCount(c.full, c.reference), c.orbs) << c.full << "/" << c.reference;
}

TEST(BattleRules, ThePiggyBankTakesATenthOfThePoolHalvesUp) {
    EXPECT_EQ(piggybankShare(0), 0);
    EXPECT_EQ(piggybankShare(44), 4);
    // Rounds to the nearest, unlike the orbs, which round up: 44 gives 4.4 and so 4. A half goes
    // up even from an even number, so 4.5 becomes 5, not 4.
    EXPECT_EQ(piggybankShare(45), 5);
    EXPECT_EQ(piggybankShare(35), 4);
    EXPECT_EQ(piggybankShare(123), 12);
}

// ---- What the battle takes from a save ----

struct SavedCase {
    const char* what;
    // Spoils a value in an otherwise sound save. It gets both objects because some values are read
    // from the record, while level and healths are already in the globals by then.
    std::function<void(Record&, Globals&)> edit;
    // Looks at both results: the battle values that were returned, and the globals, which the
    // reading mends in place.
    std::function<void(const SavedBattle&, const Globals&)> check;
};

TEST(SavedBattleChecks, EveryValueReadFromTheSaveIsCheckedBeforeUse) {
    // A consistent battle to start from: on level 3 the turtle's full health is 15 + 2 * 3 = 21
    // and its own meter is 20. Each case then changes only what it is about, so a different result
    // comes from that change.
    auto base = [](Record& r, Globals& g) {
        r["enemyName"] = "enemyTurtle";
        r["enemyTag"] = "normal";
        r["battleMode"] = "enemyTurn";
        r["meter"] = 20;
        r["curMeter"] = 4;
        r["lock"] = 1;
        g.level = 3, g.count = 2;
        g.playerHealth = 20, g.curPlayerHealth = 12;
        g.enemyHealth = 21, g.curEnemyHealth = 9;
    };
    SavedCase cases[] = {
        {"a sound save is taken as it is", [](Record&, Globals&) {},
         [](const SavedBattle& s, const Globals& g) {
             // The control case: with nothing edited, nothing may be replaced. Without it, a
             // reader that swapped everything for defaults could pass many of the cases below.
             EXPECT_EQ(s.enemyName, "enemyTurtle");
             EXPECT_EQ(s.enemyTag, kNormalTag);
             EXPECT_EQ(s.mode, kEnemyTurn);
             EXPECT_EQ(s.meter, 20);
             EXPECT_EQ(s.curMeter, 4);
             EXPECT_EQ(s.lock, 1);
             EXPECT_EQ(g.curPlayerHealth, 12);
             EXPECT_EQ(g.curEnemyHealth, 9);
         }},
        {"an unknown enemy name is no enemy", [](Record& r, Globals&) { r["enemyName"] = "../images/evil"; },
         [](const SavedBattle& s, const Globals&) {
             EXPECT_EQ(s.enemyName, "");
             // The record still says enemyTurn here; the mode is dropped because there is nobody
             // to take the turn.
             EXPECT_EQ(s.mode, "") << "no enemy, no battle mode";
         }},
        {"an enemy name of the wrong shape is no enemy", [](Record& r, Globals&) { r["enemyName"] = 42; },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.enemyName, ""); }},
        {"another battle mode is the player's turn", [](Record& r, Globals&) { r["battleMode"] = "sideways"; },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.mode, kUserTurn); }},
        {"a battle mode of false is the player's turn", [](Record& r, Globals&) { r["battleMode"] = false; },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.mode, kUserTurn); }},
        {"a wrong tag gives way to the kind's own",
         [](Record& r, Globals&) {
             r["enemyName"] = "enemyBoss3";
             r["enemyTag"] = "normal";
         },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.enemyTag, kBossTag); }},
        {"the mini-boss is a mini-boss", [](Record& r, Globals&) { r["enemyName"] = "enemyMiniBoss"; },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.enemyTag, kMiniBossTag); }},
        {"a hero's health of nothing is refilled", [](Record&, Globals& g) { g.curPlayerHealth = 0; },
         [](const SavedBattle&, const Globals& g) { EXPECT_EQ(g.curPlayerHealth, 20); }},
        {"a hero's health above full is refilled", [](Record&, Globals& g) { g.curPlayerHealth = 35; },
         [](const SavedBattle&, const Globals& g) { EXPECT_EQ(g.curPlayerHealth, 20); }},
        {"a hero's full health below zero is the hero's own",
         [](Record&, Globals& g) {
             // Full health has to be mended before the current value is measured against it.
             // Checked against -4, the hero's 7 would count as too much and be refilled; against
             // 20 it is in range and stays.
             g.playerHealth = -4;
             g.curPlayerHealth = 7;
         },
         [](const SavedBattle&, const Globals& g) {
             EXPECT_EQ(g.playerHealth, 20);
             EXPECT_EQ(g.curPlayerHealth, 7);
         }},
        {"an enemy's negative health is refilled", [](Record&, Globals& g) { g.curEnemyHealth = -3; },
         [](const SavedBattle&, const Globals& g) { EXPECT_EQ(g.curEnemyHealth, 21); }},
        {"an enemy's health above full is refilled", [](Record&, Globals& g) { g.curEnemyHealth = 22; },
         [](const SavedBattle&, const Globals& g) { EXPECT_EQ(g.curEnemyHealth, 21); }},
        {"level 1's arrivals may stand at a fifth over full",
         [](Record&, Globals& g) {
             g.level = 1;
             g.enemyHealth = 12;
             // The highest value level 1 allows, 12 * 1.2 = 14.4, because arrivals there come with
             // a fifth more. On other levels anything above full is refilled.
             g.curEnemyHealth = 12 + 12.0 / 5;
         },
         [](const SavedBattle&, const Globals& g) { EXPECT_DOUBLE_EQ(g.curEnemyHealth, 14.4); }},
        {"but no more",
         [](Record&, Globals& g) {
             g.level = 1;
             g.enemyHealth = 12;
             g.curEnemyHealth = 15;
         },
         [](const SavedBattle&, const Globals& g) { EXPECT_EQ(g.curEnemyHealth, 12); }},
        {"an enemy's full health of nothing is its kind's",
         [](Record&, Globals& g) {
             g.enemyHealth = 0;
             g.curEnemyHealth = 5;
         },
         [](const SavedBattle&, const Globals& g) {
             // The missing full health is worked out from the kind and the current level, 21 on
             // level 3. The current health of 5 fits under it and is kept.
             EXPECT_EQ(g.enemyHealth, 15 + 2 * 3);
             EXPECT_EQ(g.curEnemyHealth, 5);
         }},
        {"an enemy's full health above its kind's on any level is that",
         [](Record&, Globals& g) {
             g.enemyHealth = 1e300;
             g.curEnemyHealth = 1e300;
         },
         [](const SavedBattle&, const Globals& g) {
             // The cap is the kind's health on the last level, 15 + 2 * 20 = 55, not the 21 it
             // would have on level 3. The current health is then brought down to the mended full
             // value.
             EXPECT_EQ(g.enemyHealth, 15 + 2 * 20);
             EXPECT_EQ(g.curEnemyHealth, 15 + 2 * 20);
         }},
        {"a guardian's full health above its own is its own",
         [](Record& r, Globals& g) {
             r["enemyName"] = "enemyBoss6";
             g.enemyHealth = 1e300;
         },
         [](const SavedBattle&, const Globals& g) { EXPECT_EQ(g.enemyHealth, 68); }},
        {"a hero's full health above the hero's is the hero's",
         [](Record&, Globals& g) {
             g.playerHealth = 1e300;
             g.curPlayerHealth = 1e300;
         },
         [](const SavedBattle&, const Globals& g) {
             EXPECT_EQ(g.playerHealth, 20);
             EXPECT_EQ(g.curPlayerHealth, 20);
         }},
        {"a meter of nothing is the kind's", [](Record& r, Globals&) { r["meter"] = 0; },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.meter, 20); }},
        {"a meter of the wrong shape is the kind's", [](Record& r, Globals&) { r["meter"] = "lots"; },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.meter, 20); }},
        {"a negative fill is empty", [](Record& r, Globals&) { r["curMeter"] = -8; },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.curMeter, 0); }},
        {"lock outside 0-2 is held there", [](Record& r, Globals&) { r["lock"] = 7; },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.lock, 2); }},
        {"an absent lock is two locked slots", [](Record& r, Globals&) { r.erase("lock"); },
         [](const SavedBattle& s, const Globals&) { EXPECT_EQ(s.lock, 2); }},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Record and globals are built new for each case, so no edit leaks into the next one. The
        // sound base goes in before the edit; the other way round it would overwrite the edit.
        Record r = freshRecord();
        Globals g;
        base(r, g);
        c.edit(r, g);
        SavedBattle s = readSavedBattle(SaveRecord(r), g);
        c.check(s, g);
    }
}

TEST(SavedBattleChecks, KindsKnowTheirTagHealthAndMeterAsMetOnALevel) {
    EXPECT_EQ(tagOfKind("enemyWheel", 8), kNormalTag);
    EXPECT_EQ(fullHealthOfKind("enemyWheel", 8), 5 + 16);
    EXPECT_EQ(meterOfKind("enemyWheel", 8), 10);
    // The mini-boss of the level itself, or of the first level that has one.
    EXPECT_EQ(fullHealthOfKind("enemyMiniBoss", 4), 29);
    // Level 5 ends in a boss, so the mini-boss is taken as met on level 1, where it has 20.
    EXPECT_EQ(fullHealthOfKind("enemyMiniBoss", 5), 20);
    // Boss 6 guards level 17, giving 17 + 3 * 17 = 68; the level passed in makes no difference to
    // a boss.
    EXPECT_EQ(fullHealthOfKind("enemyBoss6", 1), 68);
    EXPECT_EQ(tagOfKind("enemyBoss6", 1), kBossTag);
    // An unknown kind gets an empty tag, which matches none of the real ones.
    EXPECT_EQ(tagOfKind("nothing", 1), "");
}

// ---- The battle's save ----

TEST(BattleSave, CopiesTheBattleIntoTheRecordAndRaisesTheUnlockedLevel) {
    Harness h("battle-save");
    h.start();
    Game& game = *h.game;
    // The unlocked level starts below the current one, so the save has something to raise.
    game.g.level = 6, game.g.count = 3, game.g.unlockedLevel = 4;
    game.g.currency = 321, game.g.enemyHealth = 18, game.g.curEnemyHealth = 7;
    game.g.playerHealth = 20, game.g.curPlayerHealth = 11, game.g.lock = 1, game.g.tutorialNum = 1;
    BattleValues b;
    b.curEnemyName = "enemyCandle", b.curEnemyTag = kNormalTag;
    b.meter = 10, b.curMeter = 4, b.meterRatio = 0.4;
    b.highestWordScored = {"quiz", 17};
    // Gathers from two places: level, healths, currency, lock and tutorial number from the game's
    // globals, enemy, meter and best word from the values passed in. It also changes the globals,
    // lifting unlockedLevel to 6, and the file is written by the time it returns.
    saveBattle(game, b);
    Record f = h.savedFile();
    EXPECT_EQ(f["unlockedLevel"], 6);
    EXPECT_EQ(game.g.unlockedLevel, 6);
    EXPECT_EQ(f["level"], 6);
    EXPECT_EQ(f["count"], 3);
    EXPECT_EQ(f["enemyName"], "enemyCandle");
    EXPECT_EQ(f["enemyTag"], "normal");
    EXPECT_EQ(f["currency"], 321);
    EXPECT_EQ(f["enemyHealth"], 18);
    EXPECT_EQ(f["curEnemyHealth"], 7);
    EXPECT_EQ(f["playerHealth"], 20);
    EXPECT_EQ(f["curPlayerHealth"], 11);
    EXPECT_EQ(f["lock"], 1);
    EXPECT_EQ(f["meter"], 10);
    EXPECT_EQ(f["curMeter"], 4);
    EXPECT_DOUBLE_EQ(f["meterRatio"].get<double>(), 0.4);
    EXPECT_EQ(f["tutorialNum"], 1);
    EXPECT_EQ(f["highestWordScored"]["word"], "quiz");
    EXPECT_EQ(f["highestWordScored"]["points"], 17);

    // A lower level leaves the unlocked one where it is.
    game.g.level = 2;
    saveBattle(game, b);
    EXPECT_EQ(h.savedFile()["unlockedLevel"], 6);
}

}  // namespace
}  // namespace vz::test
