#pragma once
// The words a rack can spell, best first: every dictionary word of 2 to 7
// letters (the input row's seven boxes) that the rack's letter tiles can make,
// each tile used once, a wildcard standing for any letter and scoring 0. A
// word scores as the input row scores it: its letters' points times the box
// multipliers 1, 1, 1, 2, 2, 3, 3 (3 and 4 for the last four while the
// multiplier power-up is on). A video drop tile (code 30) may stand for any
// letter at its full points, when the caller says the drop tiles are open.
// Offensive words are never offered. For bots, hints and tests; the game
// itself never plays a word for the player.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/word_checker.h"

namespace vz {

struct FoundWord {
    std::string word;
    int score = 0;
    // For each letter, the rack slot (1-10) whose tile makes it.
    std::vector<int> slots;
    // Letters made by a wildcard tile.
    std::vector<bool> wild;
    // Letters made by a video drop tile (full points).
    std::vector<bool> drop;
};

class WordFinder {
public:
    // Indexes the playable words of `dictionary` once.
    explicit WordFinder(const WordChecker& dictionary);

    // Every spellable word for these ten rack codes (1-26 letters, 27 a
    // wildcard; any other code holds no letter), highest score first, then
    // longer, then alphabetical; at most `limit` of them (0: all). With
    // `dropTiles` each code 30 on the rack is a letter of free choice.
    std::vector<FoundWord> find(const std::vector<int>& rack, size_t limit = 0, bool multiplier = false,
                                bool dropTiles = false) const;

    size_t indexed() const { return words_.size(); }

private:
    struct Entry {
        uint32_t offset;  // into letters_
        uint8_t length;
        uint32_t mask;                  // the letters it uses, one bit each
        uint32_t rank;                  // its place in alphabetical order
        uint8_t distinct;               // how many different letters
        std::array<uint8_t, 7> letter;  // each different letter (0-25)
        std::array<uint8_t, 7> times;   // and how often it occurs
    };
    std::string letters_;
    std::vector<Entry> words_;
};

// Score of `word` in the input row when the letters flagged in `wild` score 0.
int scoreWord(const std::string& word, const std::vector<bool>& wild, bool multiplier = false);

}  // namespace vz
