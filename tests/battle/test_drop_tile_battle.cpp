// The drop tiles in the real battle screen: a battle resumed with a tile
// cooling down from its saved seconds, the countdown kept across leaving and
// closing, and a free letter bought, typed and spent in a word.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "board/letter_chooser.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

class DropTileBattle : public BattleTest {
protected:
    // The battle in progress of the fixture with both letter slots open:
    // h a n d [drop] e s t r [drop], tile 1 with `vidOne` seconds to go.
    void resumeWithDropTiles(int vidOne, const std::string& enemy = "enemyPlug", int slot9 = 18) {
        start(battleSave([=](Record& r) {
            midBattle(enemy)(r);
            r["lock"] = 0;
            r["letterPool"] = Record::array({8, 1, 14, 4, 30, 5, 19, 20, slot9, 30});
            r["vidOne"] = vidOne;
            r["vidTwo"] = 300;
            r["currency"] = 300;
        }));
        open();
    }
    std::string timer(int slot) {
        auto* t = node<Text>("dropTimer" + std::to_string(slot));
        return t ? t->text() : "(none)";
    }
};

TEST_F(DropTileBattle, AResumedBattleCoolsTheTileDownFromItsSavedSeconds) {
    resumeWithDropTiles(120);
    EXPECT_EQ(rack()[4], kVideoTile);
    EXPECT_EQ(rack()[9], kVideoTile);
    ASSERT_NE(h.find("dropCooldown5"), nullptr);
    EXPECT_EQ(timer(5), "02:00");
    EXPECT_NE(h.find("dropCover10"), nullptr) << "tile 2 is ready";
    EXPECT_EQ(h.find("dropCooldown10"), nullptr);
    h.runFor(3000);
    EXPECT_EQ(timer(5), "01:57");

    // Closing the app keeps the seconds left for the next start.
    h.engine->postSystem(SystemEvent::Exit);
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(h.savedFile()["vidOne"], 117);
    EXPECT_EQ(h.savedFile()["vidTwo"], 300);

    // Away from the battle the countdown waits; back in, it goes on.
    game().goToMenu();
    h.runFor(5000);
    open();
    EXPECT_EQ(timer(5), "01:57");
    EXPECT_NE(h.find("dropCover10"), nullptr);
}

TEST_F(DropTileBattle, ABoughtLetterIsTypedIntoAWordAndSpent) {
    resumeWithDropTiles(300);
    ASSERT_TRUE(game().dictionary().compare("handy"));
    waitForBoard();
    h.tap("dropCover10");
    h.runFor(4100);
    dismissTutorial();
    h.tap("coins");
    h.runFor(50);
    EXPECT_EQ(g().currency, 200);
    EXPECT_EQ(h.find("dropCover10"), nullptr);

    type("hand");
    key("y");  // no tile holds it: the unlocked drop tile's chooser opens with it
    h.runFor(450);
    ASSERT_EQ(h.engine->scenes->overlayName(), kLetterChooser);
    key("Enter");
    h.runFor(450);
    ASSERT_EQ(placed(), "handy");
    key("Enter");
    ASSERT_NE(h.find("dropCooldown10"), nullptr);
    EXPECT_EQ(timer(10), "05:00");
    h.runFor(2000);
    EXPECT_EQ(timer(10), "04:58");
    EXPECT_EQ(game().loadedSettings.get(key::vidTwo), 298);
    EXPECT_NE(h.find("dropCover5"), nullptr) << "tile 1 untouched";
}

// A blocker saved on a drop tile's slot, either of the two.
class BlockedDropTile : public DropTileBattle, public ::testing::WithParamInterface<int> {};

TEST_P(BlockedDropTile, ItsCoverTakesNoTouchTillTheBlockerGoes) {
    const int slot = GetParam();
    start(battleSave([=](Record& r) {
        midBattle("enemyPlug")(r);
        r["lock"] = 0;
        r["letterPool"] = Record::array({8, 1, 14, 4, 30, 5, 19, 20, 18, 30});
        r["vidOne"] = 300;
        r["vidTwo"] = 300;
        r["currency"] = 300;
        r["blockers"] = Record::array({slot});
    }));
    open();
    waitForBoard();
    const std::string cover = "dropCover" + std::to_string(slot);
    ASSERT_NE(h.find(cover), nullptr);
    h.tap(cover);
    h.runFor(4100);
    EXPECT_EQ(h.find("coins"), nullptr) << "no offer for a blocked tile";
    EXPECT_EQ(g().currency, 300);

    // A word takes the blocker away: the cover is for sale again.
    submit(wordOfLength(2));
    h.runFor(3000);
    ASSERT_EQ(h.savedFile()["blockers"], Record::array());
    waitForBoard();
    h.tap(cover);
    h.runFor(4100);
    dismissTutorial();
    ASSERT_NE(h.find("coins"), nullptr);
    h.tap("coins");
    h.runFor(50);
    EXPECT_EQ(g().currency, 200);
    EXPECT_EQ(h.find(cover), nullptr) << "bought and open";
}

INSTANTIATE_TEST_SUITE_P(Slots, BlockedDropTile, ::testing::Values(5, 10),
                         [](const auto& info) { return "slot" + std::to_string(info.param); });

TEST_F(DropTileBattle, TheEnemysShotWaitsWhileTheChooserIsOpen) {
    resumeWithDropTiles(300, "enemyCandle", kWildCard);
    waitForBoard();
    submit(nonWord());
    for (int i = 0; i < 120 && !b().enemyProjectile; ++i) h.engine->step(Engine::kStepMs);
    auto shot = b().enemyProjectile;
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(rack()[8], kWildCard);
    h.tap("rackSlot9");
    h.runFor(50);
    ASSERT_EQ(h.engine->scenes->overlayName(), kLetterChooser);
    const float x = shot->group->x;
    clearCalls();
    h.runFor(3000);  // longer than any flight
    EXPECT_EQ(shot->group->x, x) << "paused under the chooser";
    EXPECT_EQ(count("hero.hit"), 0) << "no blow lands under the chooser";
    EXPECT_TRUE(linesOf("updatePlayerHealth hurt").empty());
    key("Escape");
    h.runFor(100);
    EXPECT_NE(shot->group->x, x) << "on its way again";
    ASSERT_TRUE(runUntil("hero.hit", 3000)) << "the blow lands when the shot arrives";
    EXPECT_EQ(linesOf("updatePlayerHealth hurt").size(), 1u);
    EXPECT_EQ(b().enemyProjectile, nullptr) << "the shot arrived with its blow, not after it";
}

}  // namespace
}  // namespace vz::test
