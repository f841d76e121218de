// Hot potatoes on the real board: who becomes one, the fuse burning down
// one press of submit at a time, the explosion, defusing by use, taking a
// potato back, the wildcard under the chooser, the save, and what the
// shuffle is given to move potatoes with their letters.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "board/hot_potato.h"
#include "board/input_row.h"
#include "board/rack.h"
#include "board_fixture.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

// The colour family of a tint, as a player names it.
std::string hue(const Color& c) {
    // Equal channels are settled first, so white does not pass for yellow. After that green alone
    // divides the warm hues, from high to low: a tint of red 1, green 0.6 and blue 0 misses yellow
    // and comes out orange.
    if (std::abs(c.r - c.g) < 0.1f && std::abs(c.g - c.b) < 0.1f) return c.r < 0.8f ? "grey" : "white";
    if (c.r > 0.8f && c.g > 0.75f) return "yellow";
    if (c.r > 0.8f && c.g > 0.4f) return "orange";
    if (c.r > 0.8f) return "red";
    return "other";
}

// Resumes a chosen rack with chosen fuses, then plays one submit after another and reads each
// tile's picture, the health and the saved record. resumeRack() sets the start, press() burns the
// fuses of the slots it is told to avoid, and look() and savedFuses() tell what came of it.
class PotatoTest : public BoardTest {
protected:
    // A resumed rack at `level`: `eight` on slots 1-4 and 6-9, drop tiles in
    // 5 and 10, and the saved fuses by slot.
    void resumeRack(int level, const std::string& eight, const std::map<int, int>& fuses) {
        // Level and health are set before the board opens, so the board is built with them.
        g().level = level;
        g().curPlayerHealth = g().playerHealth = 20;
        // The letter index moves on only at letter slots, so "catsmnop" puts s in slot 4 and m in
        // slot 6. The string must hold eight characters.
        std::vector<int> pool;
        for (int s = 1, i = 0; s <= kRackSize; ++s)
            pool.push_back(s == 5 || s == 10 ? kVideoTile : codeForLetter(eight[static_cast<size_t>(i++)]));
        Record tiles = Record::array();
        for (int s = 1; s <= kRackSize; ++s) {
            auto f = fuses.find(s);
            // The duration counts the presses already burnt: 0 is a fresh potato with three pips,
            // 2 a red one with a single press left. A slot without a potato is saved as false.
            tiles.push_back(f == fuses.end() ? Record(false) : Record{{"name", "potato"}, {"duration", f->second}});
        }
        h.game->loadedSettings.set(key::letterPool, pool);
        h.game->loadedSettings.json()["tilePowerHolder"] = tiles;
        open();
        // Deals the saved pool and fuses written above, so both must be in the settings by now.
        board().restoreLetters();
        h.runFor(400);
    }

    // The defaults describe a tile with nothing on it, which is also what look() returns when the
    // tile is missing.
    struct Look {
        bool potato = false;  // the potato's face
        int pips = 0;
        std::string tint;
        bool light = false;
    };
    Look look(int slot) {
        Look l;
        const std::string n = std::to_string(slot);
        auto* tile = node<Group>("rackTile" + n);
        if (!tile || tile->children().empty()) return l;
        auto* face = dynamic_cast<Image*>(tile->children().front().get());
        // The face is the tile group's first child, and its path tells a potato from a plain tile.
        l.potato = face && face->path.find("hotpotato") != std::string::npos;
        l.tint = face ? hue(face->tint) : "";
        // "...icnFusePips2.png": the count before the extension.
        if (auto* p = node<Image>("potatoPips" + n); p && p->visible) l.pips = p->path[p->path.size() - 5] - '0';
        auto* light = node<Image>("potatoLight" + n);
        l.light = light && light->visible;
        return l;
    }
    int potatoes() {
        int n = 0;
        // Counted by pips and not by face, so a blown potato, which shows none, is not counted as
        // live.
        for (int s = 1; s <= kRackSize; ++s) n += look(s).pips > 0 ? 1 : 0;
        return n;
    }
    std::vector<Record> savedFuses() {
        std::vector<Record> out;
        // Read from the saved file and not from the live board, so it also shows that the change
        // was written. Slot s is at index s - 1.
        const Record saved = h.savedFile();
        for (auto& t : saved["tilePowerHolder"]) out.push_back(t);
        return out;
    }
    // One press of submit with two letter tiles off `avoid`, potatoes first,
    // so only those in `avoid` burn on.
    void press(const std::set<int>& avoid = {}) {
        // Filled in two passes, slots with pips and then the others. Playing a potato defuses it,
        // so one dealt along the way is used up instead of disturbing the health being measured.
        std::vector<int> order;
        for (int potato : {1, 0})
            for (int s = 1; s <= kRackSize; ++s)
                if ((look(s).pips > 0) == (potato == 1)) order.push_back(s);
        int picked = 0;
        for (int s : order)
            if (picked < 2 && !avoid.count(s) && s != 5 && s != 10 && isLetterCode(rackCode(s))) pick(s), ++picked;
        // With fewer than two letters outside `avoid` there is no word to submit, and the fuses
        // would not burn as the caller expects.
        ASSERT_EQ(picked, 2);
        h.runFor(250);
        submit();
        h.runFor(400);
    }
};

// ---- dealing ------------------------------------------------------------------

TEST_F(PotatoTest, NoTileBecomesAPotatoAtLevelOneAndNoSavedOneComesBack) {
    resumeRack(1, "catsmnop", {{1, 0}, {2, 1}});
    EXPECT_EQ(potatoes(), 0) << "saved potatoes stay away at level 1";
    EXPECT_FALSE(look(1).potato);
    // Many deals, since one rack without a potato proves little when tiles are chosen by chance.
    for (int i = 0; i < 60; ++i) {
        board().resetLetters(std::nullopt, false);
        ASSERT_EQ(potatoes(), 0) << "deal " << i;
    }
    // The saved potatoes of slots 1 and 2 must be gone from the save as well, not merely hidden on
    // the rack.
    for (auto& t : savedFuses()) EXPECT_EQ(t, false);
}

TEST_F(PotatoTest, FromLevelTwoAboutTwoFreshTilesInTenBecomePotatoesNeverMoreThanTwo) {
    resumeRack(2, "catsmnop", {});
    int racks = 0, withAny = 0, withTwo = 0;
    for (; racks < 300; ++racks) {
        board().resetLetters(std::nullopt, false);
        const int n = potatoes();
        // Checked on each rack, as an average would hide a single deal over the limit.
        ASSERT_LE(n, HotPotatoes::kMostLive);
        withAny += n > 0;
        withTwo += n == 2;
        EXPECT_FALSE(look(5).potato || look(10).potato) << "drop tiles never are";
    }
    // Eight rolls at 20 %: a rack without one is 1 in 6; two or more, with the cap, half of all.
    EXPECT_NEAR(withAny / double(racks), 1 - std::pow(0.8, 8), 0.07);
    // The chance of two or more is one less none and less exactly one: 1 - 0.168 - 0.336, about
    // 0.497. The cap turns three or more into two, so counting n == 2 covers them too.
    EXPECT_NEAR(withTwo / double(racks), 1 - std::pow(0.8, 8) - 8 * 0.2 * std::pow(0.8, 7), 0.07);
}

TEST_F(PotatoTest, TwoLivePotatoesKeepEveryOtherDealtTilePlain) {
    // One fresh and one already burning, so the limit has to count live potatoes whatever their
    // age.
    resumeRack(3, "catsmnop", {{3, 0}, {7, 1}});
    ASSERT_EQ(potatoes(), 2);
    // Each deal gives the saved letters back with their fuses and rolls the rest.
    for (int i = 0; i < 40; ++i) {
        // The rack's eight letters with an e in fifth place, where the drop tile lies, so m and n
        // keep to slots 6 and 7.
        board().resetLetters(std::string("catsemnop"), false);
        ASSERT_EQ(potatoes(), 2) << "deal " << i;
        // The count alone could be right with a lost potato and a new one, so the two slots are
        // checked by name.
        ASSERT_TRUE(look(3).pips > 0 && look(7).pips > 0);
    }
}

// The parameter is the level at which the board is opened, not the one at which the tiles are
// dealt.
class PotatoPage : public PotatoTest, public ::testing::WithParamInterface<int> {};

TEST_P(PotatoPage, TheFirstPotatoOfAVisitShowsItsTutorialPageOnceUnlessTheBoardOpenedAtLevelOne) {
    const int openedAt = GetParam();
    g().level = openedAt;
    open();
    // Raised after opening in both cases, so potatoes can be dealt in both and only the opening
    // level differs.
    g().level = 3;
    // About one rack in six has no potato, so thirty deals without a single one are practically
    // ruled out.
    for (int i = 0; i < 30; ++i) board().resetLetters(std::nullopt, false);
    int pages = 0;
    for (auto& c : fight.named("tutorial")) pages += c.value == 15;
    // Several potatoes turn up over the deals, so exactly one page also shows that it is not
    // repeated.
    EXPECT_EQ(pages, openedAt == 1 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Potato, PotatoPage, ::testing::Values(1, 3),
                         [](const auto& info) { return "openedAtLevel" + std::to_string(info.param); });

// ---- the fuse -----------------------------------------------------------------

TEST_F(PotatoTest, AFreshPotatoLeftOnTheRackTurnsOrangeThenRedThenBlowsUpForFiveHealth) {
    resumeRack(3, "catsmnop", {{1, 0}});
    Look fresh = look(1);
    EXPECT_TRUE(fresh.potato);
    EXPECT_EQ(fresh.tint, "yellow");
    EXPECT_EQ(fresh.pips, 3);
    struct Step {
        std::string tint;
        int pips;
        bool light;
        double health;
    };
    // What each press must leave behind. Two presses cost nothing, and the third takes five
    // health, from 20 to 15.
    const Step steps[] = {{"orange", 2, true, 20}, {"red", 1, true, 20}, {"grey", 0, false, 15}};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE("press " + std::to_string(p + 1));
        // Cleared before each press, so the explosion is counted for that press alone and the hit
        // checked after the loop belongs to the last one.
        h.clearSounds();
        press({1});
        const Look l = look(1);
        EXPECT_EQ(l.tint, steps[p].tint);
        EXPECT_EQ(l.pips, steps[p].pips);
        EXPECT_EQ(l.light, steps[p].light);
        EXPECT_EQ(g().curPlayerHealth, steps[p].health);
        EXPECT_EQ(giveLetter(rackCode(1)), "c") << "the tile keeps its letter";
        const bool blown = p == 2;
        EXPECT_EQ(h.countSound("sfx_explode"), blown ? 1 : 0);
        EXPECT_EQ(h.find("potatoBlast1") != nullptr, blown);
        // The saved duration follows the presses: 1, then 2, and then false, since a blown tile is
        // no potato any more.
        EXPECT_EQ(savedFuses()[0], blown ? Record(false) : Record({{"name", "potato"}, {"duration", p + 1}}));
    }
    EXPECT_EQ(h.countSound("sfx_player_hit"), 1) << "the life bar shows the hit";
    h.runFor(3000);
    EXPECT_EQ(h.find("potatoBlast1"), nullptr) << "the blast removes itself";
    // Blown, it burns no more and can still be played.
    press({1});
    EXPECT_EQ(g().curPlayerHealth, 15);
    EXPECT_EQ(look(1).tint, "grey");
    pick(1);
    h.runFor(250);
    EXPECT_EQ(placed(), "c");
    takeBack(1);
    EXPECT_EQ(look(1).tint, "grey") << "still grey back on the rack";
}

TEST_F(PotatoTest, TwoPotatoesBlowingOnOnePressCostTenHealthAndShowBothNumbers) {
    // Both are one press from blowing, so a single submit sets off the two together.
    resumeRack(4, "catsmnop", {{2, 2}, {8, 2}});
    press({2, 8});
    EXPECT_EQ(g().curPlayerHealth, 10);
    EXPECT_NE(h.find("potatoBlast2"), nullptr);
    EXPECT_NE(h.find("potatoBlast8"), nullptr);
    // The white face of each floating number (a black copy lies under it).
    std::vector<const Text*> numbers;
    // A std::function, because the lambda has to call itself by name to go down through the
    // groups.
    std::function<void(const Node&)> walk = [&](const Node& n) {
        auto* t = dynamic_cast<const Text*>(&n);
        // Nodes already removed are passed over, and the blue channel tells the white face from
        // its black copy, so each number is counted once.
        if (t && t->name == "floatingText" && !t->removed() && t->color.b > 0.5f) numbers.push_back(t);
        if (auto* group = dynamic_cast<const Group*>(&n))
            for (const auto& c : group->children()) walk(*c);
    };
    walk(*h.engine->stage);
    // An ASSERT, since the bounds below read both entries.
    ASSERT_EQ(numbers.size(), 2u);
    double shown = 0;
    for (const Text* t : numbers) shown += std::stod(t->text());
    EXPECT_EQ(shown, 20 - g().curPlayerHealth) << "the numbers add up to the health lost";
    const Bounds a = numbers[0]->contentBounds(), b = numbers[1]->contentBounds();
    // Two boxes are apart if one ends before the other begins on either axis; touching edges are
    // allowed.
    EXPECT_TRUE(a.yMax <= b.yMin || b.yMax <= a.yMin || a.xMax <= b.xMin || b.xMax <= a.xMin)
        << "one number hides the other";
}

TEST_F(PotatoTest, ARedPotatoPlayedInAnInvalidWordIsDefusedAndNothingBlowsUp) {
    // A duration of 2 is the last stage: left on the rack, this potato would blow on the coming
    // submit.
    resumeRack(3, "xqtsmnop", {{1, 2}});
    pickAll({1, 2});
    ASSERT_EQ(placed(), "xq");
    h.clearSounds();
    submit();
    h.runFor(400);
    EXPECT_EQ(fight.count("attack"), 1) << "the word was invalid";
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(h.find("potatoBlast1"), nullptr);
    EXPECT_EQ(h.countSound("sfx_explode"), 0);
    // Gone for good: the next presses cost nothing for it.
    for (int i = 0; i < 2; ++i) press();
    // A red potato would have blown on the first of these presses. New ones cannot spoil the
    // check, as a fresh fuse needs three presses and press() plays potatoes first.
    EXPECT_EQ(g().curPlayerHealth, 20);
}

TEST_F(PotatoTest, TakenBackBeforeSubmitAPotatoKeepsItsColourCountAndBlink) {
    resumeRack(3, "catsmnop", {{1, 1}});
    // Picked second, so it shifts left when the first letter goes back and
    // comes home to another slot than it left.
    pickAll({2, 1});
    ASSERT_EQ(placed(), "ac");
    // The letter has left for the row, and its slot must not go on showing a potato.
    EXPECT_FALSE(look(1).potato);
    // The first call returns the a and moves the c to the front, so the second call with the same
    // place returns the c.
    takeBack(1);
    takeBack(1);
    // Found by its letter, since either of the two emptied slots may receive it.
    int home = 0;
    for (int s : {1, 2})
        if (giveLetter(rackCode(s)) == "c") home = s;
    ASSERT_NE(home, 0);
    const Look back = look(home);
    EXPECT_EQ(back.tint, "orange");
    EXPECT_EQ(back.pips, 2);
    EXPECT_FALSE(look(home == 1 ? 2 : 1).potato) << "the a is a plain tile";
    auto* light = node<Image>("potatoLight" + std::to_string(home));
    ASSERT_NE(light, nullptr);
    float lo = 1, hi = 0;
    // Samples the light for 2.5 seconds at 50 ms steps; the lowest and highest alpha together show
    // that it still blinks and is not merely visible.
    for (int i = 0; i < 50; ++i, h.runFor(50)) lo = std::min(lo, light->alpha), hi = std::max(hi, light->alpha);
    EXPECT_LT(lo, 0.1f);
    EXPECT_GT(hi, 0.9f);
    // Still live: the next press ages it.
    press({home});
    // The duration goes from 1 to 2, so the potato went on from its old age instead of starting
    // afresh.
    EXPECT_EQ(look(home).tint, "red");
}

TEST_F(PotatoTest, AWildcardPotatoTouchedForTheChooserLosesItsPotato) {
    resumeRack(3, " atsmnop", {{1, 1}});
    ASSERT_EQ(rackCode(1), kWildCard);
    ASSERT_TRUE(look(1).potato);
    pick(1);
    h.runFor(50);
    EXPECT_FALSE(look(1).potato);
    // Touching it takes away only the potato; the tile remains a wildcard.
    EXPECT_EQ(rackCode(1), kWildCard);
    // With a duration of 1, two more presses would have been just enough to blow it, so unchanged
    // health shows the fuse is gone.
    press({1});
    press({1});
    EXPECT_EQ(g().curPlayerHealth, 20) << "a lost potato never blows";
}

TEST_F(PotatoTest, LettersLeftInTheRowComeBackWithTheirFusesWhenTheScreenHides) {
    resumeRack(3, "catsmnop", {{1, 0}, {2, 2}});
    pickAll({1, 2, 3});
    // Hiding has to give the row's letters back before it saves, or the fuses of slots 1 and 2
    // would be missing from the file.
    board().hide();
    EXPECT_EQ(savedFuses()[0], Record({{"name", "potato"}, {"duration", 0}}));
    EXPECT_EQ(savedFuses()[1], Record({{"name", "potato"}, {"duration", 2}}));
    // The plain t came back along with the potatoes and must not have picked up a fuse from
    // either.
    EXPECT_EQ(savedFuses()[2], false);
}

// ---- what the shuffle is given (its hooks) -------------------------------------

// A frame that shows nothing: the potatoes' own rack and row, without a board.
struct BlankFrame : BoardFramePort {
    void decreasePlayerHealth(double) override {}
    void updatePlayerHealth(bool, std::optional<double>) override {}
    void showError() override {}
    void showPhase(const std::string&) override {}
    void blinkPlayerLifeBar() override {}
    void blinkEnemyLifeBar() override {}
    void setBoardLook(bool) override {}
    void setAgroBar(double) override {}
    void setEnemyLifeBarStyle(const std::string&) override {}
    void setEnemyLifeBar(double) override {}
    void refillEnemyLifeBar() override {}
    void setEnemyPortrait(const std::string&) override {}
    void setPlayerPortrait(const std::string&) override {}
    void drawLifeBars() override {}
    void setPreviewBars(double, double) override {}
};

TEST_F(PotatoTest, ANotedFuseMovesWithItsLetterToAnotherSlot) {
    g().level = 3;
    Group layer, fly;
    // Declared before the rack, the row and the potatoes, which share it; locals are destroyed in
    // reverse order, so it outlives them.
    SpecialHooks hooks;
    Rack rack(*h.game, battle(), layer, hooks);
    InputRow inputs(*h.game, battle(), layer, fly, rack, hooks);
    BlankFrame frame;
    HotPotatoes hot(*h.game, rack, inputs, frame, fight);
    hot.install(hooks);
    // Cleared after install(), which fills in the hooks; done earlier it would be overwritten.
    hooks.rollHotPotato = nullptr;  // no fresh potato muddles the count
    h.game->loadedSettings.json()["tilePowerHolder"] = Record::parse(
        R"([{"name": "potato", "duration": 1}, false, false, false, false, false, false, false, false, false])");
    rack.resetLetters(std::string("catsemnop"), false);
    ASSERT_EQ(hooks.potatoFuse(rack.slot(1)), 1);
    // The base for the counts below, where one potato is moved and may or may not stay live.
    const int live = hot.live();

    struct Case {
        std::optional<int> note;
        bool live;
        int pips;
    };
    // The note given to the letter in slot 3: 1 stays live with two pips, kFuse is burnt out and
    // no longer live, and no note means a plain tile.
    for (const Case& c : {Case{1, true, 2}, Case{HotPotatoes::kFuse, false, 0}, Case{std::nullopt, false, 0}}) {
        SCOPED_TRACE(c.note ? *c.note : -1);
        // Slots 1 and 3 change tiles as the shuffle would.
        const std::optional<int> n1 = hooks.potatoFuse(rack.slot(1)), n3 = hooks.potatoFuse(rack.slot(3));
        const int c1 = rack.slot(1).id, c3 = rack.slot(3).id;
        rack.setCode(rack.slot(1), c3, false);
        rack.setCode(rack.slot(3), c1, false);
        // The fuse is set after the code, so it lands on the letter now in the slot. Slot 3 had no
        // note, which leaves slot 1 plain.
        hooks.setPotatoFuse(rack.slot(1), n3);
        hooks.setPotatoFuse(rack.slot(3), c.note);
        EXPECT_EQ(hooks.potatoFuse(rack.slot(3)), c.note);
        EXPECT_EQ(hooks.potatoFuse(rack.slot(1)), std::nullopt);
        ASSERT_EQ(n1, 1);
        // The potato leaves slot 1, which takes one away, and slot 3 adds one back only when the
        // case's note is live.
        EXPECT_EQ(hot.live(), live - 1 + c.live);
        auto* pips = rack.slot(3).image->findAs<Image>("potatoPips3");
        EXPECT_EQ(pips && pips->visible ? 3 - *c.note : 0, c.pips);
        // Back to the start for the next case.
        rack.setCode(rack.slot(1), c1, false);
        rack.setCode(rack.slot(3), c3, false);
        // Gives slot 1 its fuse again, so each case starts with one live potato and `live` remains
        // the right base.
        hooks.setPotatoFuse(rack.slot(1), 1);
        hooks.setPotatoFuse(rack.slot(3), std::nullopt);
    }
}

}  // namespace
}  // namespace vz::test
