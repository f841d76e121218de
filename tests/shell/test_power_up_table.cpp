// The power-up table every screen, the battle's bar and the bot read: each
// kind's count goes to its own save key, the prize types and file names
// name art that exists, and the equipment save keeps the slots.
#include <gtest/gtest.h>

#include <set>

#include "harness.h"
#include "shell/power_up_table.h"

namespace vz::test {
namespace {

TEST(PowerUpTable, CodesRunOneToFiveAndNothingElseIsAKind) {
    for (int code = 1; code <= 5; ++code) EXPECT_EQ(powerUpKind(code)->code, code);
    for (int code : {0, kInventoryEmpty, kInventoryLocked, -1, 99}) EXPECT_EQ(powerUpKind(code), nullptr) << code;
    EXPECT_EQ(powerUpForPrize("coins"), nullptr);
    EXPECT_EQ(powerUpForPrize(""), nullptr);
}

TEST(PowerUpTable, EveryKindHasItsOwnCountKeyFieldPrizeAndAnalyticsName) {
    std::set<std::string> keys, prizes, events;
    Globals g;
    for (const PowerUpKind& k : powerUpKinds()) {
        SCOPED_TRACE(k.kind);
        keys.insert(k.saveKey->name), prizes.insert(k.prize), events.insert(k.event);
        g.*(k.count) = k.code;
        EXPECT_EQ(powerUpForPrize(k.prize), &k);
        EXPECT_GT(k.price, 0);
    }
    for (const auto* set : {&keys, &prizes, &events}) EXPECT_EQ(set->size(), 5u);
    // Two rows on one field would leave a code overwritten.
    for (const PowerUpKind& k : powerUpKinds()) EXPECT_EQ(g.*(k.count), k.code) << k.kind;
}

TEST(PowerUpTable, EveryKindsArtIsInTheAssetSet) {
    Harness h("power_up_table_art");
    for (const PowerUpKind& k : powerUpKinds()) {
        SCOPED_TRACE(k.kind);
        EXPECT_TRUE(h.engine->resources.findImage(powerUpIcon(k)));
        EXPECT_TRUE(h.engine->resources.findImage("images/icons/" + lootIcon(k)));
        for (const char* look : {"Up.png", "Down.png"})
            EXPECT_TRUE(h.engine->resources.findImage(std::string("images/inventory/btnInventory") + k.kind + look));
    }
}

class StockSave : public ::testing::Test {
protected:
    void SetUp() override { h.start(); }
    Harness h{"power_up_stock"};
    Game& game() { return *h.game; }
};

// Distinct counts: a row whose key and field do not match writes another
// kind's number.
TEST_F(StockSave, EachCountAndTheCoinsReachTheFileUnderTheirOwnKeys) {
    for (const PowerUpKind& k : powerUpKinds()) game().g.*(k.count) = 10 * k.code + 1;
    game().g.currency = 1234;
    saveStock(game());
    Record f = h.savedFile();
    for (const PowerUpKind& k : powerUpKinds()) {
        EXPECT_EQ(f[k.saveKey->name], 10 * k.code + 1) << k.kind;
        EXPECT_EQ(game().loadedSettings.get(*k.saveKey), 10 * k.code + 1) << k.kind;
    }
    EXPECT_EQ(f["currency"], 1234);
}

TEST_F(StockSave, TheEquipmentSaveKeepsTheSlotsAndTheLockedCountWithTheStock) {
    game().g.lockedInventory = 1;
    game().g.shieldCount = 4;
    saveEquipment(game(), {2, 6, 5, 1, 7});
    Record f = h.savedFile();
    EXPECT_EQ(f["inventory"], Record({2, 6, 5, 1, 7}));
    EXPECT_EQ(f["lockedInventory"], 1);
    EXPECT_EQ(f["shieldCount"], 4);
    // Read back, the locked slot is the fifth whatever the save held there.
    EXPECT_EQ(slotCodes(game().loadedSettings, 1), (std::array<int, 5>{2, 6, 5, 1, kInventoryLocked}));
    EXPECT_EQ(slotCodes(game().loadedSettings, 0), (std::array<int, 5>{2, 6, 5, 1, kInventoryEmpty}));
}

}  // namespace
}  // namespace vz::test
