// Whole levels played as a player plays them, on the game's own art: a
// fresh save, the battle opened as the equip screen's Go opens it, every
// tutorial step tapped away, and every word typed on the keyboard (a key
// per letter, then Enter): the best word the rack's letter tiles spell, an
// attack in the player's turn and a defence in the enemy's. Nothing is set
// by hand once the level has begun.
#include <gtest/gtest.h>

#include <tuple>

#include "battle/levels.h"
#include "battle_fixture.h"

namespace vz::test {
namespace {

class PlayTest : public BattleTest {
protected:
    Record saved() { return h.savedFile(); }
};

TEST_F(PlayTest, LevelOneIsWonByTypedWordsThroughAllFiveEncounters) {
    start(std::nullopt, false);  // no save yet: a first start
    ASSERT_EQ(saved()["levelsUnlocked"][1]["active"], false);
    open(1, Effect::CrossFade, 800);
    // Each encounter as it comes: level, count and kind.
    std::vector<std::tuple<int, int, std::string>> met;
    Played p = playUntil(
        [&] {
            std::tuple<int, int, std::string> now{g().level, g().count, b().curEnemyName};
            if (met.empty() || std::get<0>(met.back()) != g().level || std::get<1>(met.back()) != g().count)
                met.push_back(now);
            return g().level == 2;
        },
        600000);
    // The mini-boss's defeat opens level 2 at once, with the prize screen's offer to follow.
    h.runFor(1500);
    Record f = saved();
    EXPECT_EQ(f["levelsUnlocked"][1]["active"], true);
    EXPECT_EQ(f["level"], 2);
    EXPECT_EQ(f["count"], 1);
    const double pool = f["pool"].get<double>();
    EXPECT_GE(pool, 5 * 30) << "five enemies beaten";
    EXPECT_LE(pool, 5 * 50);
    EXPECT_EQ(f["piggybank"], piggybankShare(pool));
    EXPECT_GT(f["curPlayerHealth"].get<double>(), 0);
    ASSERT_EQ(met.size(), 6u) << "five encounters, then the next level's first";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(std::get<1>(met[static_cast<size_t>(i)]), i + 1);
    EXPECT_EQ(std::get<2>(met[4]), "enemyMiniBoss");
    EXPECT_EQ(std::get<0>(met[5]), 2);
    EXPECT_GE(p.attacks, 5);
    EXPECT_GE(p.defences, 1) << "the enemy had its turns";
    EXPECT_TRUE(f["inTutorial"][0]) << "step 1 was shown and tapped away";
    EXPECT_GE(p.tutorials, 3);
}

TEST_F(PlayTest, TheBossOfLevelTwoIsBeatenAndItsLootBoxOpens) {
    // Level 1 cleared as the test above leaves it: level 2 open, the hero at full health.
    start(battleSave([](Record& r) {
              r["levelsUnlocked"][1]["active"] = true;
              r["curPlayerHealth"] = 20;
              for (auto& seen : r["inTutorial"]) seen = false;
          }),
          false);
    open(2, Effect::CrossFade, 800);
    bool opened = false;
    Played p = playUntil(
        [&] {
            if (Node* box = h.find("lootbox"))
                if (auto* view = dynamic_cast<SkeletonView*>(static_cast<Group*>(box)->children().front().get()))
                    opened |= view->state.animationName() == "open";
            return saved()["boss"][0]["isDefeated"] == true;
        },
        600000);
    EXPECT_TRUE(opened) << "the loot box opened before the boss was marked";
    EXPECT_EQ(g().level, 3);
    Record f = saved();
    EXPECT_EQ(f["boss"][0]["num"], 2);
    for (int i = 1; i < kBosses; ++i) EXPECT_EQ(f["boss"][i]["isDefeated"], false) << i;
    EXPECT_EQ(f["levelsUnlocked"][2]["active"], false) << "the next territory is the prize screen's offer";
    EXPECT_GE(f["pool"].get<double>(), 5 * 30);
    EXPECT_GE(p.defences, 1);
    EXPECT_TRUE(g().fromBossFight);
}

}  // namespace
}  // namespace vz::test
