// The bot: its choices on the board (a table of racks), and a fresh save
// played through the real screens by its taps and keys until level 1 is
// cleared and the equip screen of level 2 is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "case_names.h"
#include "harness.h"
#include "tools/bot/bot_brain.h"
#include "tools/bot/bot_player.h"

namespace vz::test {
namespace {

using bot::Move;

// '?' a wildcard, '*' a drop tile, '.' an empty slot.
std::vector<int> rackCodes(const std::string& letters) {
    // Letters become 1 to 26 and the three marks take codes past them, so "ha*" gives 8, 1, 30.
    // Nothing rejects other characters; a capital would come out as a negative code.
    std::vector<int> out;
    for (char c : letters) out.push_back(c == '?' ? 27 : c == '.' ? 28 : c == '*' ? 30 : c - 'a' + 1);
    return out;
}

// One rack with the bot's options and the answer wanted. A case names just the fields that differ
// from these defaults, in the order declared here, which designated initialisers demand. An empty
// slots or a negative score switches that check off, and word counts only for Word and Dump.
struct ChoiceCase {
    const char* what;
    const char* rack;
    bool defence = false;
    // Counted from 1, as are the slots in fuses; the test takes 1 off to index the view.
    std::vector<int> blocked;                // slots
    std::vector<std::pair<int, int>> fuses;  // slot, presses survived
    bool dropOpen = false, dropReady = false, multiplier = false;
    bool canUnlockDrop = false, canSwap = false;
    Move move = Move::Word;
    const char* word = "";
    PerLetter<int> slots;
    int score = -1;  // -1: not checked
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ChoiceCase.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    printFields(os, "what", c.what, "rack", c.rack, "defence", c.defence, "move", static_cast<int>(c.move), "word",
                c.word);
}

class BotChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(BotChoice, PicksTheWordOrMoveAPlayerWould) {
    const ChoiceCase& c = GetParam();
    WordChecker wc;
    ASSERT_TRUE(wc.loadText(R"(["hand", "handy", "and", "an", "ha", "had", "zap"])"));
    WordFinder finder(wc);
    bot::RackView v;
    v.codes = rackCodes(c.rack);
    for (int s : c.blocked) v.blocked[static_cast<size_t>(s - 1)] = true;
    for (auto [s, f] : c.fuses) v.fuse[static_cast<size_t>(s - 1)] = f;
    // A rack here holds at most one '*', and its state is set at index 0 although the tile sits in
    // slot 5.
    v.dropOpen[0] = c.dropOpen;
    v.dropReady[0] = c.dropReady;
    v.multiplier = c.multiplier;
    bot::Options o;
    o.defence = c.defence;
    o.canUnlockDrop = c.canUnlockDrop;
    o.canSwap = c.canSwap;
    bot::Decision d = bot::decide(finder, wc, v, o);
    EXPECT_EQ(static_cast<int>(d.move), static_cast<int>(c.move));
    if (c.move == Move::UnlockDrop) {
        EXPECT_EQ(d.dropSlot, 5);
    }
    if (c.move == Move::Word || c.move == Move::Dump) {
        EXPECT_EQ(d.word.word, c.word);
    }
    if (c.move == Move::Dump) {
        EXPECT_FALSE(wc.compare(d.word.word)) << "a deliberate miss is no word";
    }
    if (!c.slots.empty()) {
        EXPECT_EQ(d.word.slots, c.slots);
    }
    if (c.score >= 0) {
        EXPECT_EQ(d.word.score, c.score);
    }
}

// The scores fit letters 1 to 3 counted once and later ones doubled: hand is 2 + 1 + 1 + 1 * 2 =
// 6, and handy adds 3 * 2 to make 12. With the multiplier the later letters count three times, 16
// for handy. Each what becomes part of a test name, so it must be unique and hold only letters,
// digits and '_'.
INSTANTIATE_TEST_SUITE_P(
    Bot, BotChoice,
    testing::Values(
        ChoiceCase{
            .what = "attackTheBestScore", .rack = "handmx....", .word = "hand", .slots = {1, 2, 3, 4}, .score = 6},
        // hand (6) stops the blow of 3 as well as handy (12) would, for fewer points spent.
        ChoiceCase{.what = "defenceTheCheapestFullBlock", .rack = "handy.....", .defence = true, .word = "hand"},
        ChoiceCase{.what = "defenceTheBestWhenNoneBlocksAll", .rack = "ha........", .defence = true, .word = "ha"},
        ChoiceCase{.what = "blockedSlotsAreNotPicked", .rack = "hand......", .blocked = {4}, .word = "ha"},
        // Two a tiles: the one about to blow goes into the word.
        ChoiceCase{.what = "thePotatoAboutToBlowIsUsed",
                   .rack = "ha.a......",
                   .fuses = {{4, 2}},
                   .word = "ha",
                   .slots = {1, 4}},
        ChoiceCase{.what = "multiplierRaisesTheScore",
                   .rack = "handy.....",
                   .multiplier = true,
                   .word = "handy",
                   .score = 2 + 1 + 1 + 1 * 3 + 3 * 3},
        ChoiceCase{
            .what = "wildcardFillsTheMissingLetter", .rack = "hand?.....", .word = "handy", .slots = {1, 2, 3, 4, 5}},
        ChoiceCase{.what = "anOpenDropTileSpellsAtFullPoints",
                   .rack = "hand*.....",
                   .dropOpen = true,
                   .word = "handy",
                   .slots = {1, 2, 3, 4, 5},
                   .score = 12},
        ChoiceCase{.what = "aClosedDropTileSpellsNothing", .rack = "hand*.....", .word = "hand"},
        ChoiceCase{.what = "stuckBuysTheDropTileOpen",
                   .rack = "zp..*.....",
                   .dropReady = true,
                   .canUnlockDrop = true,
                   .canSwap = true,
                   .move = Move::UnlockDrop},
        ChoiceCase{.what = "stuckSwapsWithoutADropTile",
                   .rack = "zp..*.....",
                   .dropReady = true,
                   .canSwap = true,
                   .move = Move::Swap},
        ChoiceCase{.what = "stuckAndBrokeMissesOnPurpose", .rack = "zp........", .move = Move::Dump, .word = "zp"},
        // Not worth a video or coins: hand (6) against handy (12 less the drop's cost).
        ChoiceCase{.what = "aSmallGainLeavesTheDropTileShut",
                   .rack = "hand*.....",
                   .dropReady = true,
                   .canUnlockDrop = true,
                   .word = "hand"}),
    [](const testing::TestParamInfo<ChoiceCase>& i) { return std::string(i.param.what); });

TEST(BotPlay, AFreshSaveClearsLevelOneThroughTheRealScreens) {
    Harness h("bot");
    h.log().setEcho(false);
    h.start();
    bot::BotPlayer player(*h.game, 7);
    SceneManager& scenes = *h.engine->scenes;
    // Starts with the screen shown before the first step, so the list has the menu even though the
    // loop notes a name only after stepping.
    std::vector<std::string> seen{scenes.currentName()};
    // The equip screen comes up twice on this route, so the level tells the second visit from the
    // first. Waiting for the transition to end keeps the run from stopping half way through the
    // change.
    auto doneLevelOne = [&] {
        return h.game->g.level == 2 && scenes.currentName() == "equip" && !scenes.transitioning();
    };
    // At most 36,000 steps, so a bot that gets stuck fails the assert below instead of hanging the
    // run; a player that reports itself done ends it early as well.
    for (int step = 0; step < 60 * 60 * 10 && !doneLevelOne() && !player.done(); ++step) {
        player.beforeStep();
        h.engine->step(Engine::kStepMs);
        const std::string now = scenes.currentName();
        // Only a change of name is added, so a screen that stays up for many steps counts once and
        // the list can be compared whole.
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    ASSERT_TRUE(doneLevelOne()) << "ended: " << player.stats().end;
    EXPECT_EQ(seen, (std::vector<std::string>{"menu", "levelSelect", "equip", "game", "equip"}))
        << "each screen in turn, by the player's way";
    const bot::RunStats& s = player.stats();
    EXPECT_EQ(s.encounters, 5);
    EXPECT_EQ(s.levelsCleared, 1);
    EXPECT_GE(s.words, 5) << "at least one attack word an enemy";
    EXPECT_EQ(s.defeats, 0);
    // These checks read the save back, so progress that was kept only in memory would fail them.
    // Index 1 of levelsUnlocked is level 2, as the list counts from 0.
    Record f = h.savedFile();
    EXPECT_EQ(f["unlockedLevel"], 2);
    EXPECT_EQ(f["levelsUnlocked"][1]["active"], true);
    EXPECT_GT(f["currency"].get<double>(), 200) << "the level's pool banked";
    EXPECT_NE(std::find(h.events().begin(), h.events().end(), "Level_1_FINISHED"), h.events().end());
    EXPECT_NE(std::find(h.events().begin(), h.events().end(), "SELECTS_1_ONLEVEL_SELECT"), h.events().end())
        << "the level was chosen on the map";
}

}  // namespace
}  // namespace vz::test
