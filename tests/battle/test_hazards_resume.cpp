// A battle left with hot potatoes burning and a blocker on the rack, resumed
// from the title menu's Resume on the real battle screen: both fuses and the
// blocker are back, and the next word ages, blows and frees as in play.
#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace vz::test {
namespace {

class HazardResumeTest : public BattleTest {
protected:
    int pips(int slot) {
        auto* p = node<Image>("potatoPips" + std::to_string(slot));
        return p && p->visible ? p->path[p->path.size() - 5] - '0' : 0;
    }
    int blockers() {
        int n = 0;
        std::function<void(Node&)> walk = [&](Node& node) {
            n += node.name == "blocker";
            if (auto* g = dynamic_cast<Group*>(&node))
                for (auto& c : g->children()) walk(*c);
        };
        walk(*h.engine->stage);
        return n;
    }
};

TEST_F(HazardResumeTest, TwoPotatoesWithTheirFusesAndABlockerComeBackAndBurnOn) {
    // h a n d, locked, e s t r, locked: the a one press old, the s two.
    start(battleSave([](Record& r) {
        midBattle("enemyPlug")(r);
        r["tilePowerHolder"] = Record::parse(
            R"([false, {"name": "potato", "duration": 1}, false, false, false,
                false, {"name": "potato", "duration": 2}, false, false, false])");
        r["blockers"] = Record::array({3});
    }));
    open();
    waitForBoard();
    EXPECT_EQ(pips(2), 2);
    EXPECT_EQ(pips(7), 1);
    EXPECT_EQ(blockers(), 1);
    Record saved = h.savedFile();
    EXPECT_EQ(saved["blockers"], Record::array({3}));
    EXPECT_EQ(saved["tilePowerHolder"][1]["duration"], 1);
    EXPECT_EQ(saved["tilePowerHolder"][6]["duration"], 2);

    // The n under the blocker can't be typed.
    key("n");
    EXPECT_EQ(placed(), "");
    // "he" leaves both potatoes on the rack.
    submit("he");
    h.runFor(400);
    EXPECT_EQ(g().curPlayerHealth, 15) << "the s blew";
    EXPECT_EQ(pips(7), 0);
    EXPECT_EQ(pips(2), 1) << "the a burns on, red";
    EXPECT_EQ(blockers(), 0) << "the word freed the slot";
    saved = h.savedFile();
    EXPECT_EQ(saved["blockers"], Record::array());
    EXPECT_EQ(saved["curPlayerHealth"], 15);
    EXPECT_EQ(saved["tilePowerHolder"][1]["duration"], 2);
    EXPECT_EQ(saved["tilePowerHolder"][6], false);
}

// The shuffle moves the tiles; each potato goes with its letter, fuse and
// all, on screen and in the save.
TEST_F(HazardResumeTest, AShuffleCarriesEachPotatoWithItsLetter) {
    start(battleSave([](Record& r) {
        midBattle("enemyPlug")(r);
        r["tilePowerHolder"] = Record::parse(
            R"([false, {"name": "potato", "duration": 1}, false, false, false,
                false, {"name": "potato", "duration": 2}, false, false, false])");
    }));
    open();
    waitForBoard();
    h.tap("shuffleButton");
    h.runFor(400);
    Record saved = h.savedFile();
    const auto pool = saved["letterPool"].get<std::vector<int>>();
    const std::map<int, int> fuseOfLetter = {{codeForLetter('a'), 1}, {codeForLetter('s'), 2}};
    int potatoes = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
        const Record& holder = saved["tilePowerHolder"][i];
        auto it = fuseOfLetter.find(pool[i]);
        if (it == fuseOfLetter.end()) {
            EXPECT_EQ(holder, false) << "slot " << i + 1;
            continue;
        }
        ++potatoes;
        EXPECT_EQ(holder["duration"], it->second) << "slot " << i + 1;
        EXPECT_EQ(pips(static_cast<int>(i) + 1), 3 - it->second) << "slot " << i + 1;
    }
    EXPECT_EQ(potatoes, 2);
}

// Everything the rack keeps of its specials, in one battle left and resumed:
// two burning potatoes, a blocker and a drop tile cooling down.
TEST_F(HazardResumeTest, PotatoesABlockerAndACoolingDropTileAllComeBack) {
    start(battleSave([](Record& r) {
        midBattle("enemyPlug")(r);
        r["lock"] = 0;
        // h a n d [drop] e s t r [drop]
        r["letterPool"] = Record::array({8, 1, 14, 4, 30, 5, 19, 20, 18, 30});
        r["tilePowerHolder"] = Record::parse(
            R"([false, {"name": "potato", "duration": 1}, false, false, false,
                false, {"name": "potato", "duration": 2}, false, false, false])");
        r["blockers"] = Record::array({3});
        r["vidOne"] = 90;
        r["vidTwo"] = 300;
    }));
    open();
    const double opened = h.engine->now();
    auto* timer = node<Text>("dropTimer5");
    ASSERT_NE(timer, nullptr) << "tile 1 under its cool-down cover";
    EXPECT_EQ(timer->text(), "01:30");
    EXPECT_NE(h.find("dropCover10"), nullptr) << "tile 2 ready";
    h.runFor(2000);
    EXPECT_EQ(timer->text(), "01:28");
    waitForBoard();
    EXPECT_EQ(pips(2), 2);
    EXPECT_EQ(pips(7), 1);
    EXPECT_EQ(blockers(), 1);
    const int left = 90 - static_cast<int>((h.engine->now() - opened) / 1000);

    // The same again after the app is closed and started anew.
    h.engine->postSystem(SystemEvent::Exit);
    h.engine->step(Engine::kStepMs);
    Record saved = h.savedFile();
    EXPECT_NEAR(saved["vidOne"].get<double>(), left, 1);
    EXPECT_EQ(saved["blockers"], Record::array({3}));
    EXPECT_EQ(saved["tilePowerHolder"][1]["duration"], 1);
    EXPECT_EQ(saved["tilePowerHolder"][6]["duration"], 2);
}

}  // namespace
}  // namespace vz::test
