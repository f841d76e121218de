#include "board/word_finder.h"

#include <algorithm>
#include <array>

#include "board/scoring.h"

namespace vz {

namespace {
constexpr int kMaxLetters = kInputBoxes;
}  // namespace

int scoreWord(const std::string& word, const std::vector<bool>& wild, bool multiplier) {
    std::vector<ScoredLetter> letters;
    for (size_t i = 0; i < word.size() && i < kBoxMultipliers.size(); ++i) {
        bool isWild = i < wild.size() && wild[i];
        letters.push_back({isWild ? 0 : letterPoints(codeForLetter(word[i])),
                           effectiveMultiplier(kBoxMultipliers[i], multiplier ? 1 : 0)});
    }
    return wordScore(letters);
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

std::vector<FoundWord> WordFinder::find(const std::vector<int>& rack, size_t limit, bool multiplier,
                                        bool dropTiles) const {
    std::array<int, 26> have{};
    int wildcards = 0, drops = 0;
    uint32_t present = 0;
    for (int code : rack) {
        if (code >= 1 && code <= 26) {
            ++have[code - 1];
            present |= 1u << (code - 1);
        } else if (code == kWildCard) {
            ++wildcards;
        } else if (code == kVideoTile && dropTiles) {
            ++drops;
        }
    }
    const int spare = wildcards + drops;
    std::vector<FoundWord> out;
    std::array<int, 26> need{};
    for (const Entry& e : words_) {
        // Without free tiles every letter must be on the rack: most words fail here.
        if (spare == 0 && (e.mask & ~present)) continue;
        const char* w = letters_.data() + e.offset;
        int missing = 0;
        for (int i = 0; i < e.length; ++i) ++need[w[i] - 'a'];
        for (int i = 0; i < e.length; ++i) {
            int c = w[i] - 'a';
            if (need[c] > have[c]) missing += need[c] - have[c], need[c] = have[c];
        }
        for (int i = 0; i < e.length; ++i) need[w[i] - 'a'] = 0;
        if (missing > spare) continue;

        FoundWord f;
        f.word.assign(w, e.length);
        f.wild.assign(e.length, false);
        f.drop.assign(e.length, false);
        // The letters short on the rack: a letter's own tiles take its
        // dearest boxes, the drop tiles (full points) the dearest of the
        // rest, the wildcards (no points) the cheapest.
        std::array<int, kMaxLetters> order{};
        for (int i = 0; i < e.length; ++i) order[static_cast<size_t>(i)] = i;
        auto worth = [&](int i) {
            return letterPoints(w[i] - 'a' + 1) *
                   effectiveMultiplier(kBoxMultipliers[static_cast<size_t>(i)], multiplier ? 1 : 0);
        };
        std::stable_sort(order.begin(), order.begin() + e.length, [&](int a, int b) { return worth(a) > worth(b); });
        std::array<int, 26> uses{};
        std::vector<int> short_;  // boxes no tile of their own letter fills, dearest first
        for (int k = 0; k < e.length; ++k) {
            int i = order[static_cast<size_t>(k)];
            int c = w[i] - 'a';
            if (uses[c] < have[c])
                ++uses[c];
            else
                short_.push_back(i);
        }
        // Wildcards cost nothing to use; drop tiles cost a video or coins,
        // yet score: they take the dearest short letters, wildcards the rest.
        const int useDrops = std::min(drops, static_cast<int>(short_.size()));
        for (size_t k = 0; k < short_.size(); ++k)
            (static_cast<int>(k) < useDrops ? f.drop : f.wild)[static_cast<size_t>(short_[k])] = true;
        // The tiles, first in slot order.
        std::vector<bool> used(rack.size(), false);
        for (int i = 0; i < e.length; ++i) {
            int want = f.wild[i] ? kWildCard : f.drop[i] ? kVideoTile : w[i] - 'a' + 1;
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
