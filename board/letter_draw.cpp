#include "board/letter_draw.h"

#include <algorithm>
#include <initializer_list>

namespace vz {

namespace {

constexpr int kRollMax = 80;
constexpr int kVowelRoll = 100;

int code(char c) { return c - 'a' + 1; }

// A group of codes as a bit set over 1-27.
struct CodeSet {
    unsigned bits = 0;
    CodeSet(std::initializer_list<int> codes) {
        for (int c : codes) bits |= 1u << c;
    }
    bool has(int c) const { return c >= 0 && c < 32 && (bits >> c) & 1u; }
};

// A rule fires when the rack holds at least `atLeast` codes of `group` and
// the pick is in `trigger`; the re-pick then comes from codes 1-27 outside
// the group.
struct Rule {
    CodeSet group, trigger;
    int atLeast;
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> r = [] {
        CodeSet nrt{code('n'), code('r'), code('t')};
        CodeSet dlsu{code('d'), code('l'), code('s'), code('u')};
        CodeSet g{code('g')};
        CodeSet pairs{code('b'), code('c'), code('f'), code('h'), code('m'),
                      code('p'), code('v'), code('w'), code('y')};
        CodeSet rare{code('j'), code('k'), code('q'), code('x'), code('z')};
        // z counts towards the rare group but is never itself re-picked.
        CodeSet rareTrigger{code('j'), code('k'), code('q'), code('x')};
        CodeSet wild{kWildCard};
        return std::vector<Rule>{{nrt, nrt, 6},     {dlsu, dlsu, 4},        {g, g, 3},
                                 {pairs, pairs, 2}, {rare, rareTrigger, 1}, {wild, wild, 3}};
    }();
    return r;
}

int pickOutside(const CodeSet& group, Random& rng) {
    int choices[kWildCard];
    int n = 0;
    for (int c = kFirstLetter; c <= kWildCard; ++c)
        if (!group.has(c)) choices[n++] = c;
    return choices[rng.range(0, n - 1)];
}

}  // namespace

int returnRate(Random& rng) { return rng.range(1, kRollMax); }

bool checkVowels(const RackCodes& rack) {
    return std::any_of(rack.begin(), rack.end(), [](int c) { return isVowel(c); });
}

int weightedPick(const RackCodes& rack, Random& rng) {
    int roll = returnRate(rng);
    if (!checkVowels(rack)) roll = kVowelRoll;
    int candidates[kWildCard];
    int n = 0;
    for (int c = kFirstLetter; c <= kWildCard; ++c)
        if (letterRate(c) >= roll) candidates[n++] = c;
    return candidates[rng.range(0, n - 1)];
}

int balancePick(int pick, const RackCodes& rack, Random& rng) {
    const auto& all = rules();
    std::vector<int> counts(all.size(), 0);
    for (size_t r = 0; r < all.size(); ++r)
        for (int c : rack)
            if (all[r].group.has(c)) ++counts[r];
    // Every re-pick leaves a, e, i and o possible and they belong to no
    // group, so a pass that fires nothing comes almost at once.
    for (size_t r = 0; r < all.size();) {
        if (counts[r] >= all[r].atLeast && all[r].trigger.has(pick)) {
            pick = pickOutside(all[r].group, rng);
            r = 0;
        } else {
            ++r;
        }
    }
    return pick;
}

int returnRandomNumber(const RackCodes& rack, Random& rng, bool balance) {
    int pick = weightedPick(rack, rng);
    return balance ? balancePick(pick, rack, rng) : pick;
}

}  // namespace vz
