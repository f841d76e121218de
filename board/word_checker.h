#pragma once
// The game's dictionary: owns the word list (a JSON array of strings, in file
// order), answers whether a played word is accepted, and draws random words
// of a given length for letter swaps. A second, blocked list holds offensive
// words the game never offers of its own accord; players may still play them.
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
    // unreadable, not JSON, not an array, or no playable word in it: one of
    // two or more letters a..z) the list is left empty and loadError() says
    // why; the player is told nothing. Array entries
    // that are not strings are skipped. The blocked list is kept.
    bool loadFile(const std::string& path);
    bool loadText(std::string_view json);
    // Why the last load of the word list failed, naming the file once ("...
    // /words_orig.txt is not a JSON array"); empty after a success and before
    // any load.
    const std::string& loadError() const { return loadError_; }

    // The blocked list: one lower-case a..z word per line, blank lines and
    // surrounding blanks ignored. Replaces the current blocked list; on
    // failure (file missing or unreadable, a line that is not such a word)
    // nothing is blocked and blockedError() says why, naming the file once.
    bool loadBlockedFile(const std::string& path);
    bool loadBlockedText(std::string_view text);
    const std::string& blockedError() const { return blockedError_; }
    // Whether `word` is on the blocked list, exactly (case counts).
    bool offensive(std::string_view word) const;
    // Distinct words on the blocked list.
    size_t blockedCount() const { return blocked_.size(); }

    // Whether `word` is in the list, exactly (case counts). A word whose first
    // character is not a..z is never accepted, even if listed.
    bool compare(std::string_view word) const;

    // A word of the list whose length in bytes is `length`, chosen uniformly
    // among all of them that are not blocked. Returns an empty string when the
    // list has no such word. Unlike compare, unplayable strings may come back.
    std::string getWord(int length, Random& rng) const;

    // Bytes the loaded lists take in memory, the file's text included.
    size_t memoryBytes() const;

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
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    void clear();
    bool fail(std::string reason);
    bool decodePool(const std::string& source);
    bool decodeFast();
    bool decodeFallback();
    void buildIndex();
    void buildDraws();
    void clearBlocked();
    bool setBlocked(std::string_view text, const std::string& source);

    std::string pool_;            // the text as loaded (strings back to back after a fallback)
    std::vector<Entry> entries_;  // file order
    // Open addressing, power-of-two size, 0 when free. A slot holds its
    // entry's index plus one in the low indexBits_ bits and the top bits of
    // the word's hash above them, checked before the bytes are.
    std::vector<uint32_t> slots_;
    int indexBits_ = 0;
    // Entries a swap may deal (blocked words left out), grouped by length,
    // file order within a group.
    std::vector<uint32_t> byLength_;
    std::vector<uint32_t> lengthStart_;  // group of length n is [lengthStart_[n], lengthStart_[n+1])
    std::string loadError_, blockedError_;

    std::string blockedPool_;                // blocked words back to back
    std::vector<Entry> blocked_;             // into blockedPool_, distinct
    std::vector<uint32_t> blockedSlots_;     // into blocked_, kEmpty when free; power-of-two size
    std::vector<uint64_t> blockedPrefixes_;  // bit per length and first two letters of a blocked word
};

}  // namespace vz
