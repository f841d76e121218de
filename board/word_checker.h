#pragma once
// The game's dictionary: owns the word list (a JSON array of strings, in file
// order), answers whether a played word is accepted, and draws random words
// of a given length for letter swaps.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/random.h"

namespace vz {

class WordChecker {
public:
    // Both loaders replace the current list. On failure (file missing or
    // unreadable, not JSON, not an array) the list is left empty and a warning
    // is logged; the player is told nothing. Array entries that are not
    // strings are skipped.
    bool loadFile(const std::string& path);
    bool loadText(std::string_view json);

    // Whether `word` is in the list, exactly (case counts). A word whose first
    // character is not a..z is never accepted, even if listed.
    bool compare(std::string_view word) const;

    // A word of the list whose length in bytes is `length`, chosen uniformly
    // among all of them. Returns an empty string when the list has no word of
    // that length. Unlike compare, any listed string may come back.
    std::string getWord(int length, Random& rng) const;

    // Number of strings in the list, duplicates and unplayable ones included.
    size_t size() const { return entries_.size(); }
    // The i-th string in file order, i < size(); valid until the next load.
    std::string_view wordAt(size_t i) const {
        return std::string_view(pool_.data() + entries_[i].offset, entries_[i].length);
    }

private:
    struct Entry {
        uint32_t offset;
        uint32_t length;
    };
    struct Slot {
        uint32_t tag;    // high bits of the hash, checked before the bytes
        uint32_t index;  // into entries_, kEmpty when free
    };
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    void clear();
    bool decodePool();
    bool decodeFast();
    bool decodeFallback();
    void buildIndex();

    std::string pool_;             // the text as loaded (strings back to back after a fallback)
    std::vector<Entry> entries_;   // file order
    std::vector<Slot> slots_;      // open addressing, power-of-two size
    std::vector<uint32_t> byLength_;     // entry indices grouped by length, file order within a group
    std::vector<uint32_t> lengthStart_;  // group of length n is [lengthStart_[n], lengthStart_[n+1])
};

}  // namespace vz
