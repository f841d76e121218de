#include "board/word_finder.h"

#include <algorithm>
#include <array>

namespace vz {

namespace {

constexpr int kMaxLetters = 7;
constexpr int kWildcard = 27;

int points(char c) {
    switch (c) {
        case 'b':
        case 'c':
        case 'f':
        case 'h':
        case 'm':
        case 'p':
        case 'v':
        case 'w':
            return 2;
        case 'j':
        case 'k':
        case 'q':
        case 'x':
        case 'y':
        case 'z':
            return 3;
        default:
            return c >= 'a' && c <= 'z' ? 1 : 0;
    }
}

int boxMultiplier(size_t box, bool multiplier) {
    static constexpr int kBase[kMaxLetters] = {1, 1, 1, 2, 2, 3, 3};
    int m = kBase[box];
    return m > 1 && multiplier ? m + 1 : m;
}

}  // namespace

int scoreWord(const std::string& word, const std::vector<bool>& wild, bool multiplier) {
    int score = 0;
    for (size_t i = 0; i < word.size() && i < kMaxLetters; ++i)
        if (i >= wild.size() || !wild[i]) score += points(word[i]) * boxMultiplier(i, multiplier);
    return score;
}

WordFinder::WordFinder(const WordChecker& dictionary) {
    for (size_t i = 0; i < dictionary.size(); ++i) {
        std::string_view w = dictionary.wordAt(i);
        if (w.size() < 2 || w.size() > kMaxLetters || dictionary.offensive(w) || !dictionary.compare(w)) continue;
        uint32_t mask = 0;
        bool plain = true;
        for (char c : w) {
            if (c < 'a' || c > 'z')
                plain = false;
            else
                mask |= 1u << (c - 'a');
        }
        if (!plain) continue;
        words_.push_back({static_cast<uint32_t>(letters_.size()), static_cast<uint8_t>(w.size()), mask});
        letters_.append(w);
    }
}

std::vector<FoundWord> WordFinder::find(const std::vector<int>& rack, size_t limit, bool multiplier) const {
    std::array<int, 26> have{};
    int wildcards = 0;
    uint32_t present = 0;
    for (int code : rack) {
        if (code >= 1 && code <= 26) {
            ++have[code - 1];
            present |= 1u << (code - 1);
        } else if (code == kWildcard) {
            ++wildcards;
        }
    }
    std::vector<FoundWord> out;
    std::array<int, 26> need{};
    for (const Entry& e : words_) {
        // Without wildcards every letter must be on the rack: most words fail here.
        if (wildcards == 0 && (e.mask & ~present)) continue;
        const char* w = letters_.data() + e.offset;
        int missing = 0;
        for (int i = 0; i < e.length; ++i) ++need[w[i] - 'a'];
        for (int i = 0; i < e.length; ++i) {
            int c = w[i] - 'a';
            if (need[c] > have[c]) missing += need[c] - have[c], need[c] = have[c];
        }
        for (int i = 0; i < e.length; ++i) need[w[i] - 'a'] = 0;
        if (missing > wildcards) continue;

        FoundWord f;
        f.word.assign(w, e.length);
        f.wild.assign(e.length, false);
        // A letter short on the rack is made by wildcards in its earliest
        // boxes, where the multipliers are lowest.
        std::array<int, 26> uses{};
        for (int i = 0; i < e.length; ++i) ++uses[w[i] - 'a'];
        for (int i = 0; i < e.length; ++i) {
            int c = w[i] - 'a';
            if (uses[c] > have[c]) {
                f.wild[i] = true;
                --uses[c];
            }
        }
        // The tiles, first in slot order.
        std::vector<bool> used(rack.size(), false);
        for (int i = 0; i < e.length; ++i) {
            int want = f.wild[i] ? kWildcard : w[i] - 'a' + 1;
            for (size_t s = 0; s < rack.size(); ++s) {
                if (used[s] || rack[s] != want) continue;
                used[s] = true;
                f.slots.push_back(static_cast<int>(s) + 1);
                break;
            }
        }
        f.score = scoreWord(f.word, f.wild, multiplier);
        out.push_back(std::move(f));
    }
    std::sort(out.begin(), out.end(), [](const FoundWord& a, const FoundWord& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.word.size() != b.word.size()) return a.word.size() > b.word.size();
        return a.word < b.word;
    });
    if (limit && out.size() > limit) out.resize(limit);
    return out;
}

}  // namespace vz
