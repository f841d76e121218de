// The rack in the real board: first deals, locked slots and their purchase,
// the refill after a word, the save and the resume from it, and what the
// save may hold that the rack must not trust.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board_fixture.h"
#include "case_names.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

// A missing box and a node that is not a Text both give a null cast, so a failed comparison prints
// "(no box)" instead of crashing the run.
std::string msgText(Harness& h) {
    auto* t = dynamic_cast<Text*>(h.find("msgBoxText"));
    return t ? t->text() : "(no box)";
}

TEST_F(BoardTest, LevelOneDealsHandIntoTheFirstFourSlots) {
    open();
    std::set<std::string> orders;
    // One deal proves nothing about order, so twelve are collected. Four different letters have 24
    // orders, which makes three or fewer distinct results very unlikely unless the shuffle has
    // stopped working.
    for (int round = 0; round < 12; ++round) {
        board().resetLetters(std::string("hand"), true);
        std::string first;
        for (int s = 1; s <= 4; ++s) first += giveLetter(rackCode(s));
        std::string sorted = first;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, "adhn") << first;
        orders.insert(first);
        EXPECT_EQ(rackCode(5), kVideoTile);
        EXPECT_EQ(rackCode(10), kVideoTile);
        for (int s = 6; s <= 9; ++s) EXPECT_TRUE(isDrawnCode(rackCode(s))) << s;
    }
    EXPECT_GT(orders.size(), 3u) << "the four letters come in random order";
    h.runFor(400);
    EXPECT_EQ(h.savedFile()["letterPool"].get<std::vector<int>>(), rack());
    // These are the multipliers of the seven word boxes: boxes 4 and 5 count double, boxes 6 and 7
    // triple.
    EXPECT_EQ(h.savedFile()["inputs"].get<std::vector<int>>(), (std::vector<int>{1, 1, 1, 2, 2, 3, 3}));
}

TEST_F(BoardTest, OtherLevelsDealEveryOpenSlotAFreshDrawThatGrowsIn) {
    open();
    // With no word given, the eight open slots are filled by random draws; slots 5 and 10 are left
    // out of the check because they hold drop tiles.
    board().resetLetters(std::nullopt, false);
    for (int s : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(isDrawnCode(rackCode(s))) << s;
    auto* tile = h.find("rackTile1");
    ASSERT_NE(tile, nullptr);
    // The tile starts near zero size, must be about halfway after 150 ms, and must be at exactly
    // full size by 350 ms.
    EXPECT_LT(tile->xScale, 0.1f);
    h.runFor(150);
    EXPECT_GT(tile->xScale, 0.3f);
    EXPECT_LT(tile->xScale, 0.7f);
    h.runFor(200);
    EXPECT_FLOAT_EQ(tile->xScale, 1.0f);
    // A rack of fresh draws always holds a vowel.
    bool vowel = false;
    for (int c : rack()) vowel = vowel || isVowel(c);
    EXPECT_TRUE(vowel);
}

// One row gives the lock count set before the board is built and what must come of it. slot9 shows
// how far the dealt word moved: an open slot 5 uses up a letter although it shows a drop tile, so
// slot 9 gets "h"; a locked one uses none, the later letters land one slot further on, and slot 9
// gets "g".
struct LockCase {
    int lock;
    int slot5, slot10, lockKept;
    const char* slot9;
};

// GoogleTest finds this overload by argument-dependent lookup and prints named fields for a
// failing case rather than raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
    printFields(os, "lock", c.lock, "slot5", c.slot5, "slot10", c.slot10, "lockKept", c.lockKept, "slot9", c.slot9);
}

// BoardTest already derives from the test base class, so only the parameter interface is added to
// make GetParam available.
class LockAtBuild : public BoardTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockAtBuild, LocksSlotTenFirstThenSlotFive) {
    const LockCase& c = GetParam();
    g().lock = c.lock;
    open("abcdefgh");
    EXPECT_EQ(rackCode(5), c.slot5);
    EXPECT_EQ(rackCode(10), c.slot10);
    // The count is clamped to 0-2 in the live state and in the file alike: 7 becomes 2 and -3
    // becomes 0.
    EXPECT_EQ(g().lock, c.lockKept);
    EXPECT_EQ(h.savedFile()["lock"], c.lockKept);
    // Locked slots take no letter of a deal: the word goes on around them.
    EXPECT_EQ(giveLetter(rackCode(9)), c.slot9);
}

INSTANTIATE_TEST_SUITE_P(Rack, LockAtBuild,
                         ::testing::Values(LockCase{0, kVideoTile, kVideoTile, 0, "h"},
                                           LockCase{1, kVideoTile, kLockedSlot, 1, "h"},
                                           LockCase{2, kLockedSlot, kLockedSlot, 2, "g"},
                                           // Out of range: as many as there are, or none.
                                           LockCase{7, kLockedSlot, kLockedSlot, 2, "g"},
                                           LockCase{-3, kVideoTile, kVideoTile, 0, "h"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out: -3 gives "minus3locked".
                             const int lock = info.param.lock;
                             return (lock < 0 ? "minus" + std::to_string(-lock) : std::to_string(lock)) + "locked";
                         });

TEST_F(BoardTest, UnlockingOpensSlotTenFirstThenSlotFive) {
    g().lock = 2;
    // Enough for both purchases: 1600 - 500 leaves 1100, and 1100 - 1000 leaves 100. The price
    // follows the number of slots still locked, 500 with two and 1000 with one.
    g().currency = 1600;
    open("abcdefgh");
    h.clearSounds();
    pick(5);  // either locked slot offers the same purchase
    EXPECT_EQ(msgText(h), "Are you sure you want to unlock a letter slot for 500 coins?");
    h.tap("yes");
    EXPECT_EQ(g().currency, 1100);
    EXPECT_EQ(g().lock, 1);
    EXPECT_EQ(h.countSound("sfx_buy_item"), 1);
    // The tap was on slot 5, but slot 10 is the one that opens. It gets a drawn letter at once,
    // not a drop tile.
    EXPECT_TRUE(isDrawnCode(rackCode(10)));
    EXPECT_EQ(rackCode(5), kLockedSlot);
    EXPECT_EQ(msgText(h), "Successful.");
    // The file is read while the success box is still up, so the purchase must be saved without
    // waiting for okOnly.
    Record saved = h.savedFile();
    EXPECT_EQ(saved["lock"], 1);
    EXPECT_EQ(saved["letterPool"].get<std::vector<int>>(), rack());
    h.tap("okOnly");
    EXPECT_EQ(h.find("msgBox"), nullptr);

    pick(5);
    EXPECT_EQ(msgText(h), "Are you sure you want to unlock a letter slot for 1000 coins?");
    h.tap("yes");
    EXPECT_EQ(g().currency, 100);
    EXPECT_EQ(g().lock, 0);
    EXPECT_TRUE(isDrawnCode(rackCode(5)));
    h.tap("okOnly");

    // The bought slots hold their letters until used; the refill after a
    // word makes them drop tiles.
    pick(10);
    h.runFor(250);
    // Slot 10 was emptied by the pick and comes back as a drop tile; slot 5 was not used, so the
    // refill leaves its bought letter alone.
    board().fillTable();
    EXPECT_EQ(rackCode(10), kVideoTile);
    EXPECT_TRUE(isDrawnCode(rackCode(5)));
}

struct PriceCase {
    int lock;
    double coins;
};

void PrintTo(const PriceCase& c, std::ostream* os) { printFields(os, "lock", c.lock, "coins", c.coins); }

class UnlockRefused : public BoardTest, public ::testing::WithParamInterface<PriceCase> {};

// Having exactly the price is refused too: 500 coins with two slots locked, or 1000 with one. The
// yes tap then swaps the question for the refusal, and coins, lock count, rack and sounds stay as
// they were.
TEST_P(UnlockRefused, WithoutMoreCoinsThanThePrice) {
    const PriceCase& c = GetParam();
    g().lock = c.lock;
    g().currency = c.coins;
    open("abcdefgh");
    const std::vector<int> before = rack();
    h.clearSounds();
    pick(10);
    h.tap("yes");
    EXPECT_EQ(msgText(h), "Not enough coins.");
    EXPECT_EQ(g().currency, c.coins);
    EXPECT_EQ(g().lock, c.lock);
    EXPECT_EQ(rack(), before);
    EXPECT_EQ(h.countSound("sfx_buy_item"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rack, UnlockRefused,
                         ::testing::Values(PriceCase{2, 500}, PriceCase{1, 1000}, PriceCase{2, 499}, PriceCase{1, 0}),
                         [](const auto& info) {
                             // The coins are cast to int because to_string on a double would write
                             // "500.000000", and a dot is not allowed in a test name.
                             return std::to_string(info.param.lock) + "locked" +
                                    std::to_string(static_cast<int>(info.param.coins)) + "coins";
                         });

TEST_F(BoardTest, SayingNoToTheUnlockChangesNothing) {
    g().lock = 1;
    // Well above the price of 1000, so it is the answer no, not a lack of coins, that keeps the
    // slot locked.
    g().currency = 5000;
    open("abcdefgh");
    pick(10);
    h.tap("no");
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_EQ(g().currency, 5000);
    EXPECT_EQ(rackCode(10), kLockedSlot);
}

TEST_F(BoardTest, AfterAWordEveryEmptySlotIsRefilledAndSavedWithItsBlow) {
    open();
    play("catsmnop", "cat");
    // The file's rack as it stood before the word was submitted, kept to show that submitting
    // alone does not change it.
    const std::vector<int> before = h.savedFile()["letterPool"].get<std::vector<int>>();
    submit();
    h.runFor(400);
    for (int s : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(isDrawnCode(rackCode(s))) << s;
    // "cat" used slots 1 to 3 only, so the s dealt to slot 4 must survive the refill.
    EXPECT_EQ(giveLetter(rackCode(4)), "s");
    EXPECT_EQ(rackCode(5), kVideoTile);
    // An attack word's letters are spent in the file with its damage.
    EXPECT_EQ(h.savedFile()["letterPool"].get<std::vector<int>>(), before) << "the blow has not landed";
    // Landing the damage puts the refilled rack into the settings in memory. The checks below read
    // those settings, not the file, because the fight that would write them out is a fake.
    board().damageReal();
    // For the save that lands the damage (the fight's, faked here).
    EXPECT_EQ(h.game->loadedSettings.json()["letterPool"].get<std::vector<int>>(), rack());
    auto tiles = h.game->loadedSettings.json()["tilePowerHolder"];
    // One entry per rack slot, the drop-tile slots included.
    ASSERT_EQ(tiles.size(), 10u);
    for (auto& t : tiles) EXPECT_EQ(t, false);
}

TEST_F(BoardTest, ResumeGivesEachOpenSlotItsSavedLetter) {
    // One locked slot agrees with the kLockedSlot saved for slot 10, so the saved rack can come
    // back unchanged, code for code.
    g().lock = 1;
    // c a t s, a drop tile, a wildcard, h e n, locked.
    const std::vector<int> saved{3, 1, 20, 19, kVideoTile, kWildCard, 8, 5, 14, kLockedSlot};
    h.game->loadedSettings.set(key::letterPool, saved);
    open();
    board().restoreLetters();
    EXPECT_EQ(rack(), saved);
    // The same again from a second board reading the file this one wrote.
    EXPECT_EQ(h.savedFile()["letterPool"].get<std::vector<int>>(), saved);
}

TEST_F(BoardTest, ResumeBringsTheDropTilesBackWhateverTheySaved) {
    const std::vector<int> saved{3, 1, 20, 19, 7, 9, 8, 5, 14, 12};  // letters bought into slots 5 and 10
    h.game->loadedSettings.set(key::letterPool, saved);
    open();
    board().restoreLetters();
    // Slot 5 was saved as 7 and slot 10 as 12, yet both return as drop tiles. Slot 9 still reads
    // 14, so the other letters keep their places.
    EXPECT_EQ(rackCode(5), kVideoTile);
    EXPECT_EQ(rackCode(10), kVideoTile);
    EXPECT_EQ(rackCode(9), 14);
}

TEST_F(BoardTest, ASlotSavedEmptyComesBackAsAFreshDrawNotAWildcard) {
    h.game->loadedSettings.set(key::letterPool, {kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot, kVideoTile, kEmptySlot,
                                                 kEmptySlot, kEmptySlot, kEmptySlot, kVideoTile});
    open();
    board().restoreLetters();
    // isDrawnCode also accepts a wildcard, so letters are counted separately. Up to two wildcards
    // in eight draws are tolerated; turning empty slots into wildcards would give a count of 0.
    int letters = 0;
    for (int s : {1, 2, 3, 4, 6, 7, 8, 9}) {
        EXPECT_TRUE(isDrawnCode(rackCode(s))) << s;
        letters += isLetterCode(rackCode(s)) ? 1 : 0;
    }
    EXPECT_GE(letters, 6) << "fresh draws are seldom wildcards";
}

// The list puts an unusable value at each of the open slots 1-4 and 6-9, so all eight must be
// drawn again. The 5 at slot 10 is a valid letter but gives way to the drop tile, and the last
// three entries lie past the end of the rack.
TEST_F(BoardTest, WhatTheSaveCannotHoldIsDealtAfresh) {
    // Codes outside 1-30, the wrong types, too many entries, a locked code
    // where no slot is locked: nothing of it indexes out of range.
    h.game->loadedSettings.json()["letterPool"] =
        Record::parse(R"([0, 31, -4, 99, "x", 2.5, null, 29, 1e300, 5, 6, 7, 8])");
    h.game->loadedSettings.json()["tilePowerHolder"] = Record::parse(R"([{"name": "potato", "duration": 99}, 7])");
    open();
    board().restoreLetters();
    for (int s : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(isDrawnCode(rackCode(s))) << s;
    EXPECT_EQ(rackCode(5), kVideoTile);
    EXPECT_EQ(rackCode(10), kVideoTile);

    // Here the whole value has the wrong shape: a string, an object, an empty list and a nested
    // list. restoreLetters runs again on the same board for each, and SCOPED_TRACE names the value
    // in a failure.
    for (const char* bad : {R"("hello")", "{}", "[]", "[[1, 2]]"}) {
        SCOPED_TRACE(bad);
        h.game->loadedSettings.json()["letterPool"] = Record::parse(bad);
        board().restoreLetters();
        for (int s : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(isDrawnCode(rackCode(s))) << s;
    }
}

TEST_F(BoardTest, LettersLeftInTheRowComeBackOnResume) {
    open("catsmnop");
    pickAll({1, 2, 3});
    // Hiding must clear the row, send c, a and t home to slots 1 to 3 and save the rack, or the
    // three letters would be missing from the file.
    board().hide();
    EXPECT_EQ(placed(), "");
    EXPECT_EQ(battle().num, 0);
    Record saved = h.savedFile();
    EXPECT_EQ(saved["letterPool"].get<std::vector<int>>(), rack());
    EXPECT_EQ(giveLetter(rackCode(1)) + giveLetter(rackCode(2)) + giveLetter(rackCode(3)), "cat");

    // The next visit builds a new board that reads them back.
    auto* scene = static_cast<BoardScene*>(h.engine->scenes->current());
    scene->dropBoard();
    // The rack read from the file is set after the old board is gone, so nothing done while
    // dropping it can change what the new board restores.
    h.game->loadedSettings.set(key::letterPool, saved["letterPool"].get<std::vector<int>>());
    scene->buildBoard();
    board().restoreLetters();
    EXPECT_EQ(giveLetter(rackCode(1)) + giveLetter(rackCode(2)) + giveLetter(rackCode(3)), "cat");
}

}  // namespace
}  // namespace vz::test
