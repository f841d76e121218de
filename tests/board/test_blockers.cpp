// Blockers on the real board: back from the save over their slots, one off
// with every submitted word, all off with a Cure, the newest off when a level
// deals, and a shape of their own beside the locked slots.
#include <gtest/gtest.h>

#include "board/blockers.h"
#include "board_fixture.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

class BlockerTest : public BoardTest {
protected:
    // A resumed rack: c a t s, a drop tile, m n o p, a drop tile or a locked
    // slot, and the saved blockers.
    void resumeWith(const std::vector<int>& blockers, int lock = 0) {
        g().lock = lock;
        std::vector<int> pool{3, 1, 20, 19, kVideoTile, 13, 14, 15, 16, lock ? kLockedSlot : kVideoTile};
        h.game->loadedSettings.set(key::letterPool, pool);
        h.game->loadedSettings.set(key::blockers, blockers);
        open();
        board().restoreLetters();
        h.runFor(400);
    }
    std::vector<int> saved() { return h.savedFile()["blockers"].get<std::vector<int>>(); }
    std::vector<Node*> pictures() {
        std::vector<Node*> out;
        std::function<void(Node&)> walk = [&](Node& n) {
            if (n.name == "blocker") out.push_back(&n);
            if (auto* g = dynamic_cast<Group*>(&n))
                for (auto& c : g->children()) walk(*c);
        };
        walk(*h.engine->stage);
        return out;
    }
    // Whether slot n's letter can be picked, by touch and by its key.
    bool pickable(int n) {
        const int code = rackCode(n);
        pick(n);
        h.runFor(250);
        bool byTouch = rackCode(n) == kEmptySlot;
        if (byTouch) takeBack(battle().num);
        // The key takes the first tile with its letter: only ask it of that one.
        for (int s = 1; s < n; ++s)
            if (rackCode(s) == code) return byTouch;
        h.engine->postKey(giveLetter(code));
        h.runFor(250);
        bool byKey = rackCode(n) == kEmptySlot;
        if (byKey) takeBack(battle().num);
        EXPECT_EQ(byTouch, byKey) << "slot " << n;
        return byTouch;
    }
    void word(std::initializer_list<int> slots) {
        pickAll(slots);
        submit();
        h.runFor(400);
    }
};

TEST_F(BlockerTest, SavedBlockersComeBackOverTheirSlotsWhichCannotBePicked) {
    resumeWith({3, 7});
    auto blockers = pictures();
    ASSERT_EQ(blockers.size(), 2u);
    EXPECT_EQ(blockers[0]->x, h.find("rackSlot3")->x);
    EXPECT_EQ(blockers[1]->y, h.find("rackSlot7")->y);
    EXPECT_FALSE(pickable(3));
    EXPECT_FALSE(pickable(7));
    EXPECT_TRUE(pickable(2));
    EXPECT_EQ(saved(), (std::vector<int>{3, 7}));
}

TEST_F(BlockerTest, ABlockedSlotDiffersInShapeFromALockedOne) {
    resumeWith({2}, 1);
    auto* blocker = dynamic_cast<Group*>(pictures().at(0));
    ASSERT_NE(blocker, nullptr);
    ASSERT_EQ(blocker->numChildren(), 2u);
    auto* plate = dynamic_cast<Image*>(blocker->children()[0].get());
    auto* straps = dynamic_cast<Image*>(blocker->children()[1].get());
    ASSERT_TRUE(plate && straps);
    EXPECT_EQ(plate->path, tileFace(kLockedSlot).up);
    EXPECT_FLOAT_EQ(plate->xScale, 0.7f);
    EXPECT_FLOAT_EQ(plate->alpha, 0.7f);
    EXPECT_NE(straps->path, plate->path);
    EXPECT_EQ(rackCode(10), kLockedSlot);
    EXPECT_EQ(giveLetter(rackCode(2)), "a") << "the blocked letter stays under its cover";
}

TEST_F(BlockerTest, EverySubmittedWordValidOrNotFreesTheFirstBlockerInTurn) {
    resumeWith({9, 6, 8});
    struct Step {
        std::initializer_list<int> slots;
        bool valid;
        std::vector<int> left;
        int freed;
    };
    // "cs" and "np" are no words, "at" is; the slots were never refilled.
    for (const Step& s : {Step{{1, 4}, false, {6, 8}, 9}, Step{{2, 3}, true, {8}, 6}, Step{{7, 9}, false, {}, 8}}) {
        SCOPED_TRACE(s.freed);
        const int errors = fight.count("normalize");
        word(s.slots);
        h.runFor(600);
        EXPECT_EQ(fight.count("normalize") > errors, !s.valid);
        EXPECT_EQ(saved(), s.left);
        EXPECT_EQ(pictures().size(), s.left.size());
        EXPECT_TRUE(pickable(s.freed));
    }
}

TEST_F(BlockerTest, ACureTakesThemAllAndSavesAtOnce) {
    resumeWith({1, 9, 4});
    board().removeAllBlockers();
    EXPECT_TRUE(pictures().empty());
    EXPECT_TRUE(saved().empty());
    for (int n : {1, 4, 9}) EXPECT_TRUE(pickable(n)) << n;
    board().removeAllBlockers();  // with none left
    EXPECT_TRUE(saved().empty());
}

TEST_F(BlockerTest, ALevelsDealTakesTheNewestBlockerAndKeepsTheOthersCovering) {
    resumeWith({2, 6});
    board().resetLetters(std::nullopt, false);
    h.runFor(400);
    EXPECT_EQ(saved(), (std::vector<int>{2}));
    ASSERT_EQ(pictures().size(), 1u);
    EXPECT_FALSE(pickable(2)) << "the deal opened it, the blocker still lies there";
    EXPECT_TRUE(pickable(6));
}

TEST_F(BlockerTest, WhatTheSaveCannotCoverIsDropped) {
    // Slot 10 is locked, 3 is listed twice.
    resumeWith({3, 10, 3}, 1);
    EXPECT_EQ(pictures().size(), 1u);
    EXPECT_EQ(saved(), (std::vector<int>{3}));
    EXPECT_EQ(rackCode(10), kLockedSlot);
}

TEST_F(BlockerTest, ARandomBlockerGoesOnlyOnAnOpenSlotWithATile) {
    open();
    Group layer;
    SpecialHooks hooks;
    Rack rack(*h.game, battle(), layer, hooks);
    Blockers blockers(*h.game, rack, layer);
    rack.resetLetters(std::nullopt, false);
    for (int n = 1; n <= kRackSize; ++n)
        if (n != 4 && n != 6) rack.setCode(rack.slot(n), n % 2 ? kEmptySlot : kLockedSlot, false);
    rack.slot(6).unlocked = false;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(blockers.randomOpenSlot(), 4);
    blockers.createBlock();
    EXPECT_TRUE(blockers.blocked(4));
    EXPECT_FALSE(rack.slot(4).unlocked);
    blockers.createBlock();  // nowhere left
    EXPECT_EQ(blockers.count(), 1);
    EXPECT_EQ(blockers.randomOpenSlot(), std::nullopt);
}

}  // namespace
}  // namespace vz::test
