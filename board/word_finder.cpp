/*
 * Scores typed words and lists the dictionary words a rack can spell, best first. The constructor
 * copies each usable word into one shared letter string, with a letter mask, letter counts and an
 * alphabetical rank worked out once. A search then rejects words by mask and by counts, hands the
 * free tiles to boxes, ranks the survivors by a single packed number, and builds strings and slot
 * lists just for the results it returns.
 */
#include "board/word_finder.h"

#include <algorithm>
#include <array>
#include <bitset>

#include "board/scoring.h"

namespace vz {

namespace {
// The wild and drop sets of a candidate hold one bit per box in a uint8_t, and the sort key
// subtracts the length from 8, so both rely on this staying at 8 or less.
constexpr int kMaxLetters = kInputBoxes;
}  // namespace

// Letters past the last box are ignored, and a `wild` shorter than the word counts the remaining
// letters as ordinary tiles.
int scoreWord(const std::string& word, const std::vector<bool>& wild, bool multiplier) {
    std::vector<ScoredLetter> letters;
    for (size_t i = 0; i < word.size() && i < kBoxMultipliers.size(); ++i) {
        bool isWild = i < wild.size() && wild[i];
        // A wildcard scores 0 points but still enters the list with its box's multiplier, so
        // wordScore sees one item per scored letter.
        letters.push_back({isWild ? 0 : letterPoints(codeForLetter(word[i])),
                           effectiveMultiplier(kBoxMultipliers[i], multiplier ? 1 : 0)});
    }
    return wordScore(letters);
}

// The words are copied, so later changes to the dictionary or its blocked list don't reach the
// ones gathered here.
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
        // The offset is the length of letters_ before this word is appended, so it must be taken
        // ahead of the append below.
        Entry e{static_cast<uint32_t>(letters_.size()), static_cast<uint8_t>(w.size()), mask, 0, 0, {}, {}};
        for (char c : w) {
            const auto l = static_cast<uint8_t>(c - 'a');
            // Tallies letters in order of first appearance: "tattoo" ends with distinct 3, letters
            // t, a, o and times 3, 1, 2.
            int k = 0;
            while (k < e.distinct && e.letter[static_cast<size_t>(k)] != l) ++k;
            if (k == e.distinct) e.letter[static_cast<size_t>(e.distinct++)] = l;
            ++e.times[static_cast<size_t>(k)];
        }
        words_.push_back(e);
        letters_.append(w);
    }
    // Each word's alphabetical place, so ranking a rack's finds compares numbers.
    std::vector<uint32_t> byText(words_.size());
    for (uint32_t i = 0; i < byText.size(); ++i) byText[i] = i;
    auto textOf = [this](uint32_t i) { return std::string_view(letters_.data() + words_[i].offset, words_[i].length); };
    std::sort(byText.begin(), byText.end(), [&](uint32_t a, uint32_t b) { return textOf(a) < textOf(b); });
    // Ranks are distinct, so no two sort keys in find can be equal and the order of results is
    // fully determined.
    for (uint32_t k = 0; k < byText.size(); ++k) words_[byText[k]].rank = k;
}

// A `limit` of 0 returns every find. Without `dropTiles`, video tiles on the rack are ignored.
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
    std::array<int, 26> points{};
    for (int c = 0; c < 26; ++c) points[static_cast<size_t>(c)] = letterPoints(c + 1);
    std::array<int, kMaxLetters> mult{};
    for (size_t i = 0; i < mult.size(); ++i) mult[i] = effectiveMultiplier(kBoxMultipliers[i], multiplier ? 1 : 0);

    // Scored first, built afterwards: a rack with free letters spells thousands.
    struct Candidate {
        uint32_t entry;
        int score;
        uint8_t wild, drop;  // one bit per box
        uint64_t key;        // best first: higher score, then longer, then alphabetical
    };
    std::vector<Candidate> cands;
    for (uint32_t n = 0; n < words_.size(); ++n) {
        const Entry& e = words_[n];
        // Each letter the rack lacks needs a free tile: most words fail here.
        const uint32_t lacking = e.mask & ~present;
        // Counts distinct absent letters, so it is a lower bound on the free tiles needed;
        // repeated letters are left to the exact count below.
        if (lacking && (spare == 0 || std::bitset<26>(lacking).count() > static_cast<size_t>(spare))) continue;
        const char* w = letters_.data() + e.offset;
        int missing = 0;
        // With two t, one a and one o on the rack, "tattoo" has no absent letter yet is short one
        // t and one o, so missing is 2.
        for (int k = 0; k < e.distinct; ++k)
            missing += std::max(0, e.times[static_cast<size_t>(k)] - have[e.letter[static_cast<size_t>(k)]]);
        if (missing > spare) continue;

        Candidate cand{n, 0, 0, 0, 0};
        if (missing > 0) {
            // The letters short on the rack: a letter's own tiles take its
            // dearest boxes; drop tiles (full points, but a video or coins
            // each) the dearest of the rest, wildcards (no points) the others.
            std::array<int, kMaxLetters> order{}, worth{};
            for (int i = 0; i < e.length; ++i) {
                order[static_cast<size_t>(i)] = i;
                worth[static_cast<size_t>(i)] = points[w[i] - 'a'] * mult[static_cast<size_t>(i)];
            }
            // Insertion sort, stable, over seven boxes at most.
            for (int k = 1; k < e.length; ++k)
                for (int j = k; j > 0 && worth[static_cast<size_t>(order[static_cast<size_t>(j)])] >
                                             worth[static_cast<size_t>(order[static_cast<size_t>(j - 1)])];
                     --j)
                    std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(j - 1)]);
            std::array<int, 26> uses{};
            int dropsLeft = drops;
            // Say "tat" has worths 4, 1, 8 and the rack holds one t and one a: boxes are visited
            // 2, 0, 1, the real t takes box 2, and box 0 gets the free tile. Free tiles used equal
            // `missing`, which is at most `spare`, so the wildcards can't run out.
            for (int k = 0; k < e.length; ++k) {
                const int i = order[static_cast<size_t>(k)];
                const int c = w[i] - 'a';
                if (uses[c] < have[c]) {
                    ++uses[c];
                } else if (dropsLeft > 0) {
                    --dropsLeft;
                    cand.drop |= static_cast<uint8_t>(1u << i);
                } else {
                    cand.wild |= static_cast<uint8_t>(1u << i);
                }
            }
        }
        for (int i = 0; i < e.length; ++i)
            if (!(cand.wild & (1u << i))) cand.score += points[w[i] - 'a'] * mult[static_cast<size_t>(i)];
        // Smaller keys rank first. Scores of 12 give 988 in the top part, and then length 5 (3)
        // beats length 4 (4), with rank deciding last. The score must not exceed 1000, or the
        // subtraction goes negative and breaks the order.
        cand.key =
            (static_cast<uint64_t>(1000 - cand.score) << 40) | (static_cast<uint64_t>(8 - e.length) << 32) | e.rank;
        cands.push_back(cand);
    }
    auto text = [this](const Candidate& c) {
        const Entry& e = words_[c.entry];
        return std::string_view(letters_.data() + e.offset, e.length);
    };
    auto better = [](const Candidate& a, const Candidate& b) { return a.key < b.key; };
    // Only the best `limit` candidates need to be in order, so the rest are dropped without a full
    // sort.
    if (limit && cands.size() > limit) {
        std::partial_sort(cands.begin(), cands.begin() + static_cast<std::ptrdiff_t>(limit), cands.end(), better);
        cands.resize(limit);
    } else {
        std::sort(cands.begin(), cands.end(), better);
    }

    std::vector<FoundWord> out;
    out.reserve(cands.size());
    for (const Candidate& c : cands) {
        FoundWord f;
        f.word = std::string(text(c));
        const size_t len = f.word.size();
        f.wild.resize(len);
        f.drop.resize(len);
        f.slots.reserve(len);
        // The tiles, first in slot order.
        std::array<bool, 32> used{};
        for (size_t i = 0; i < len; ++i) {
            f.wild[i] = (c.wild >> i) & 1u;
            f.drop[i] = (c.drop >> i) & 1u;
            const int want = f.wild[i] ? kWildCard : f.drop[i] ? kVideoTile : f.word[i] - 'a' + 1;
            // Takes the first unused tile of the wanted code, so a repeated letter gets separate
            // tiles: codes 20, 1, 20 spell "tat" from slots 1, 2, 3. Slots are numbered from 1,
            // and just the first 32 are searched.
            for (size_t s = 0; s < rack.size() && s < used.size(); ++s) {
                if (used[s] || rack[s] != want) continue;
                used[s] = true;
                f.slots.push_back(static_cast<int>(s) + 1);
                break;
            }
        }
        f.score = c.score;
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace vz
