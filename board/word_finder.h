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
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "board/word_checker.h"

namespace vz {

// One value per letter of a found word, in place: a drop-tile rack spells
// thousands of words, and a heap list per word was most of the time taken.
template <class T>
class PerLetter {
public:
    static constexpr size_t kCapacity = 7;  // the input row's boxes
    PerLetter() = default;
    PerLetter(std::initializer_list<T> values) {
        for (T v : values) push_back(v);
    }
    void push_back(T v) {
        if (size_ < kCapacity) values_[size_++] = v;
    }
    void resize(size_t n) {
        for (size_t i = size_; i < n && i < kCapacity; ++i) values_[i] = T{};
        size_ = static_cast<uint8_t>(n < kCapacity ? n : kCapacity);
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](size_t i) { return values_[i]; }
    const T& operator[](size_t i) const { return values_[i]; }
    const T* begin() const { return values_.data(); }
    const T* end() const { return values_.data() + size_; }
    friend bool operator==(const PerLetter& a, const PerLetter& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    std::array<T, kCapacity> values_{};
    uint8_t size_ = 0;
};

struct FoundWord {
    std::string word;
    int score = 0;
    // For each letter, the rack slot (1-10) whose tile makes it.
    PerLetter<int> slots;
    // Letters made by a wildcard tile.
    PerLetter<bool> wild;
    // Letters made by a video drop tile (full points).
    PerLetter<bool> drop;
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
        std::array<uint16_t, 2> full;   // score with every letter at its points, without and with the multiplier
        uint8_t distinct;               // how many different letters
        std::array<uint8_t, 7> letter;  // each different letter (0-25)
        std::array<uint8_t, 7> times;   // and how often it occurs
    };
    // Which boxes of word `e` the drop tiles and the wildcards fill (one bit
    // per box) when the rack holds `have` of each letter.
    void assign(const Entry& e, const std::array<int, 26>& have, int drops, bool multiplier, uint8_t& wild,
                uint8_t& drop) const;

    std::string letters_;
    std::vector<Entry> words_;
    // The letters each word uses, one bit each, apart from the entries: the
    // scan over every word reads only these for most of them.
    std::vector<uint32_t> masks_;
    int topScore_ = 0;  // the highest score any word can make
};

// Score of `word` in the input row when the letters flagged in `wild` score 0.
int scoreWord(const std::string& word, const std::vector<bool>& wild, bool multiplier = false);

}  // namespace vz
