#pragma once
// The bot's choices on the battle board, from what the board shows: the
// ten rack codes, the hot potatoes' fuses, the blocked slots and the drop
// tiles. Pure rules over the word finder; the bot (bot_player.h) carries
// them out by taps. No engine, no SDL.
#include <array>
#include <string>
#include <vector>

#include "board/word_checker.h"
#include "board/word_finder.h"

namespace vz::bot {

struct RackView {
    std::vector<int> codes = std::vector<int>(10, 28);                 // slot 1-10's tile codes
    std::array<int, 10> fuse{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // a live potato's presses survived, or -1
    std::array<bool, 10> blocked{};
    std::array<bool, 2> dropOpen{};   // slot 5's and 10's drop tile exposed, ready to pick
    std::array<bool, 2> dropReady{};  // under its ready cover, to be bought open
    bool multiplier = false;          // the multiplier power-up is on
};

enum class Move {
    Word,        // tap `word.slots` in order (wildcards and drop tiles through the chooser), then submit
    UnlockDrop,  // buy drop tile `dropSlot` open (a video or coins), then choose again
    Swap,        // the rack spells nothing: re-deal it
    Dump,        // nothing to spell and no swap: two letters that are no word, to refill the rack
};

struct Decision {
    Move move = Move::Word;
    FoundWord word;
    int value = 0;  // score plus what defusing its potatoes is worth
    int dropSlot = 0;
};

struct Options {
    bool defence = false;  // the enemy's turn: a word that stops the blow, spending as little as it can
    bool canUnlockDrop = false;
    bool canSwap = false;
};

// A defence word of this score or more stops the enemy's blow of 3.
inline constexpr int kFullDefence = 5;

Decision decide(const WordFinder& finder, const WordChecker& dictionary, const RackView& rack, const Options& o);

// Moves the word's letters onto the rack tiles with the shortest fuses
// left (the same letter on several tiles) and returns what defusing is worth.
int preferPotatoes(FoundWord& word, const RackView& rack);

}  // namespace vz::bot
