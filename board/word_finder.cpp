/*
 * Turns a dictionary into a flat index once, then answers what a rack can spell by scanning that
 * index. The constructor filters the words, works out each one's letter counts and full scores,
 * and stores them alphabetically. A search rejects words by letter mask, then by letter counts,
 * scores the survivors, ranks them with a stable counting sort and only then builds the results.
 * Scoring and building both rely on assign to decide which letters the free tiles stand for, so
 * the two agree.
 */
#include "board/word_finder.h"

#include <algorithm>
#include <array>

#include "board/scoring.h"

namespace vz {

namespace {
// Entry's letter and times arrays and PerLetter are fixed at seven, and assign keeps one bit per
// box in a byte, so a longer input row needs those widened too.
constexpr int kMaxLetters = kInputBoxes;

// Points of letters a..z.
const std::array<int, 26>& letterTable() {
    static const std::array<int, 26> table = [] {
        std::array<int, 26> t{};
        for (int c = 0; c < 26; ++c) t[static_cast<size_t>(c)] = letterPoints(c + 1);
        return t;
    }();
    return table;
}
}  // namespace

int scoreWord(const std::string& word, const std::vector<bool>& wild, bool multiplier) {
    std::vector<ScoredLetter> letters;
    for (size_t i = 0; i < word.size() && i < kBoxMultipliers.size(); ++i) {
        // A wild list shorter than the word is fine: letters past its end count as ordinary tiles.
        bool isWild = i < wild.size() && wild[i];
        letters.push_back({isWild ? 0 : letterPoints(codeForLetter(word[i])),
                           effectiveMultiplier(kBoxMultipliers[i], multiplier ? 1 : 0)});
    }
    return wordScore(letters);
}

WordFinder::WordFinder(const WordChecker& dictionary) {
    std::array<std::array<int, kMaxLetters>, 2> mult{};
    for (size_t i = 0; i < kMaxLetters; ++i)
        for (int m = 0; m < 2; ++m) mult[static_cast<size_t>(m)][i] = effectiveMultiplier(kBoxMultipliers[i], m);
    for (size_t i = 0; i < dictionary.size(); ++i) {
        std::string_view w = dictionary.wordAt(i);
        // compare vouches only for the first character being a..z, so a listed string such as
        // "ab-c" gets past this line and is dropped by the plain test below.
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
        // The offset is the pool's length before this word is appended at the end of the loop, so
        // nothing else may be added to letters_ in between.
        Entry e{static_cast<uint32_t>(letters_.size()), static_cast<uint8_t>(w.size()), {}, 0, {}, {}};
        for (size_t k = 0; k < w.size(); ++k) {
            const auto l = static_cast<uint8_t>(w[k] - 'a');
            for (int m = 0; m < 2; ++m)
                e.full[static_cast<size_t>(m)] = static_cast<uint16_t>(
                    e.full[static_cast<size_t>(m)] + letterPoints(l + 1) * mult[static_cast<size_t>(m)][k]);
            // Looks the letter up among those already met and adds it if new: "hello" ends with
            // letters h, e, l, o and times 1, 1, 2, 1.
            int d = 0;
            while (d < e.distinct && e.letter[static_cast<size_t>(d)] != l) ++d;
            if (d == e.distinct) e.letter[static_cast<size_t>(e.distinct++)] = l;
            ++e.times[static_cast<size_t>(d)];
        }
        words_.push_back(e);
        masks_.push_back(mask);
        letters_.append(w);
    }
    // Kept in alphabetical order, so a rack's finds come out alphabetical and
    // one stable pass by score and length ranks them.
    std::vector<uint32_t> order(words_.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    // Only indices are sorted. The comparison reads words_, which must stay put until the sort is
    // done; the text in letters_ never moves, so the offsets remain valid.
    auto textOf = [this](uint32_t i) { return std::string_view(letters_.data() + words_[i].offset, words_[i].length); };
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return textOf(a) < textOf(b); });
    std::vector<Entry> sorted(words_.size());
    std::vector<uint32_t> masks(words_.size());
    for (size_t k = 0; k < order.size(); ++k) {
        sorted[k] = words_[order[k]];
        // find uses one index for both vectors, so masks_ must take the same order as words_.
        masks[k] = masks_[order[k]];
        // Taken from the multiplier scores, the higher of the two: find subtracts a score from
        // this to get an unsigned bucket, so no score may exceed it.
        topScore_ = std::max<int>(topScore_, sorted[k].full[1]);
    }
    words_ = std::move(sorted);
    masks_ = std::move(masks);
}

void WordFinder::assign(const Entry& e, const std::array<int, 26>& have, int drops, bool multiplier, uint8_t& wild,
                        uint8_t& drop) const {
    // The letters short on the rack: a letter's own tiles take its dearest
    // boxes; drop tiles (full points, but a video or coins each) the dearest
    // of the rest, wildcards (no points) the others.
    const char* w = letters_.data() + e.offset;
    const std::array<int, 26>& points = letterTable();
    std::array<int, kMaxLetters> order{}, worth{};
    for (int i = 0; i < e.length; ++i) {
        order[static_cast<size_t>(i)] = i;
        worth[static_cast<size_t>(i)] =
            points[static_cast<size_t>(w[i] - 'a')] *
            effectiveMultiplier(kBoxMultipliers[static_cast<size_t>(i)], multiplier ? 1 : 0);
    }
    // Insertion sort, stable, over seven boxes at most.
    for (int k = 1; k < e.length; ++k)
        for (int j = k; j > 0 && worth[static_cast<size_t>(order[static_cast<size_t>(j)])] >
                                     worth[static_cast<size_t>(order[static_cast<size_t>(j - 1)])];
             --j)
            std::swap(order[static_cast<size_t>(j)], order[static_cast<size_t>(j - 1)]);
    std::array<int, 26> uses{};
    wild = drop = 0;
    // With one l on the rack, "level" puts it in the fifth box, which counts double, and leaves
    // the first box short: bit 0 is set in drop if a drop tile is left, else in wild.
    for (int k = 0; k < e.length; ++k) {
        const int i = order[static_cast<size_t>(k)];
        const int c = w[i] - 'a';
        if (uses[static_cast<size_t>(c)] < have[static_cast<size_t>(c)]) {
            ++uses[static_cast<size_t>(c)];
        } else if (drops > 0) {
            --drops;
            drop |= static_cast<uint8_t>(1u << i);
        } else {
            // Wildcards are not counted here; the caller must already have checked that the free
            // tiles cover every missing letter.
            wild |= static_cast<uint8_t>(1u << i);
        }
    }
}

std::vector<FoundWord> WordFinder::find(const std::vector<int>& rack, size_t limit, bool multiplier,
                                        bool dropTiles) const {
    std::array<int, 26> have{};
    int wildcards = 0, drops = 0;
    uint32_t present = 0;
    for (int code : rack) {
        if (code >= 1 && code <= 26) {
            ++have[static_cast<size_t>(code - 1)];
            present |= 1u << (code - 1);
        } else if (code == kWildCard) {
            ++wildcards;
        } else if (code == kVideoTile && dropTiles) {
            ++drops;
        }
    }
    const int spare = wildcards + drops;
    const size_t m = multiplier ? 1 : 0;
    const std::array<int, 26>& points = letterTable();
    std::array<int, kMaxLetters> mult{};
    for (size_t i = 0; i < mult.size(); ++i) mult[i] = effectiveMultiplier(kBoxMultipliers[i], multiplier ? 1 : 0);

    // Scored first, built afterwards: a rack with free letters spells
    // thousands. The scan meets them in alphabetical order; a counting sort
    // by score and length, stable, then ranks them best first (higher score,
    // then longer, then alphabetical).
    struct Candidate {
        uint32_t entry;
        uint32_t bucket;  // (top score - score) * 8 + 7 - length: best first
    };
    std::vector<Candidate> cands;
    cands.reserve(spare ? 4096 : 256);
    const uint32_t* const masks = masks_.data();
    const auto count = static_cast<uint32_t>(masks_.size());
    for (uint32_t n = 0; n < count; ++n) {
        // Each letter the rack lacks needs a free tile: most words fail here.
        uint32_t lacking = masks[n] & ~present;
        if (lacking) {
            // Strikes out one lacking letter per free tile. With one free tile and both q and z
            // lacking, q is cleared, z remains and the word is skipped.
            int left = spare;
            while (lacking && left-- > 0) lacking &= lacking - 1;
            if (lacking) continue;
        }
        const Entry& e = words_[n];
        // The mask ignores repeats, so "hello" passes it with a single l on the rack; here that
        // counts as one missing letter.
        int missing = 0;
        for (int k = 0; k < e.distinct; ++k)
            missing += std::max(0, e.times[static_cast<size_t>(k)] - have[e.letter[static_cast<size_t>(k)]]);
        if (missing > spare) continue;
        int score = e.full[m];
        // When drop tiles cover every missing letter the word keeps its full score, and assign can
        // be skipped.
        if (missing > drops) {
            // Some letters come from wildcards and score nothing.
            uint8_t wild = 0, drop = 0;
            assign(e, have, drops, multiplier, wild, drop);
            const char* w = letters_.data() + e.offset;
            for (int i = 0; i < e.length; ++i)
                if (wild & (1u << i)) score -= points[static_cast<size_t>(w[i] - 'a')] * mult[static_cast<size_t>(i)];
        }
        // With a top score of 50, a five-letter word scoring 48 gets 2 * 8 + 7 - 5 = 18 and a
        // six-letter one 17. Lengths 2 to 7 add 5 down to 0, so length never outweighs a point.
        cands.push_back({n, static_cast<uint32_t>((topScore_ - score) * 8 + 7 - e.length)});
    }
    std::vector<uint32_t> start(static_cast<size_t>(topScore_ + 1) * 8 + 1, 0);
    // Counting one place further on makes the running sum give each bucket's first position:
    // counts 2, 0, 1 become starts 0, 2, 2, 3.
    for (const Candidate& c : cands) ++start[c.bucket + 1];
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<uint32_t> ranked(cands.size());
    for (const Candidate& c : cands) ranked[start[c.bucket]++] = c.entry;
    // Cut before building, so words past the limit cost no strings.
    if (limit && ranked.size() > limit) ranked.resize(limit);

    std::vector<FoundWord> out(ranked.size());
    for (size_t k = 0; k < ranked.size(); ++k) {
        const Entry& e = words_[ranked[k]];
        FoundWord& f = out[k];
        f.word.assign(letters_.data() + e.offset, e.length);
        uint8_t wild = 0, drop = 0;
        // Worked out again because a candidate keeps only its index and bucket; this also finds
        // the drop-tile letters that scoring could skip.
        if (spare > 0) assign(e, have, drops, multiplier, wild, drop);
        f.score = e.full[m];
        for (size_t i = 0; i < e.length; ++i)
            if (wild & (1u << i)) f.score -= points[static_cast<size_t>(f.word[i] - 'a')] * mult[i];
        const size_t len = e.length;
        f.wild.resize(len);
        f.drop.resize(len);
        // The tiles, first in slot order.
        std::array<bool, 32> used{};
        for (size_t i = 0; i < len; ++i) {
            f.wild[i] = (wild >> i) & 1u;
            f.drop[i] = (drop >> i) & 1u;
            const int want = f.wild[i] ? kWildCard : f.drop[i] ? kVideoTile : f.word[i] - 'a' + 1;
            for (size_t s = 0; s < rack.size() && s < used.size(); ++s) {
                // A tile already taken is passed over, so a double letter gets two different
                // slots.
                if (used[s] || rack[s] != want) continue;
                used[s] = true;
                f.slots.push_back(static_cast<int>(s) + 1);
                break;
            }
        }
    }
    return out;
}

}  // namespace vz
