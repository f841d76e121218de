// Drawing a tile: the weighted roll, the vowel rule, the six balancing rules
// and the list shuffle, checked over many draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "board/letter_draw.h"
#include "case_names.h"

namespace vz {
namespace {

constexpr int kDraws = 20000;

// Ten slots from a picture: a-z letters, '?' wildcard, '.' empty, '#' locked, '@' drop tile.
RackCodes rackOf(const std::string& s) {
    RackCodes r{};
    for (size_t i = 0; i < r.size(); ++i) {
        char c = i < s.size() ? s[i] : '.';
        r[i] = c == '?'   ? kWildCard
               : c == '.' ? kEmptySlot
               : c == '#' ? kLockedSlot
               : c == '@' ? kVideoTile
                          : c - 'a' + 1;
    }
    return r;
}

std::set<char> lettersOf(const std::string& s) { return {s.begin(), s.end()}; }

char letterOf(int code) { return code == kWildCard ? '?' : static_cast<char>('a' + code - 1); }

// What `kDraws` draws against `rack` gave, by letter ('?' for the wildcard).
std::map<char, int> drawMany(const RackCodes& rack, uint64_t seed, bool balance = true) {
    Random rng(seed);
    std::map<char, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        int c = returnRandomNumber(rack, rng, balance);
        EXPECT_TRUE(isDrawnCode(c)) << c;
        ++seen[letterOf(c)];
    }
    return seen;
}

TEST(LetterDraw, TheRollRunsFromOneToEighty) {
    Random rng(3);
    int lo = 100, hi = 0;
    for (int i = 0; i < kDraws; ++i) {
        int r = returnRate(rng);
        lo = std::min(lo, r), hi = std::max(hi, r);
    }
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 80);
}

TEST(LetterDraw, ARackWithoutAVowelAlwaysGetsOne) {
    for (const char* rack : {"..........", "bcdfgh#..@", "xyzqkjwvbc", "????nnrrtt", "#........#"}) {
        SCOPED_TRACE(rack);
        EXPECT_FALSE(checkVowels(rackOf(rack)));
        for (auto [letter, n] : drawMany(rackOf(rack), 11)) EXPECT_TRUE(lettersOf("aeiou").count(letter)) << letter;
    }
    EXPECT_TRUE(checkVowels(rackOf("bcdfgh...u")));
}

// Against a rack on which no rule can fire, each code comes as often as the
// rates say: every code of rate at least the roll is a candidate, picked
// uniformly among them.
TEST(LetterDraw, PicksFollowTheRates) {
    const RackCodes neutral = rackOf("aeioaeio..");
    std::map<char, double> expected;
    for (int roll = 1; roll <= 80; ++roll) {
        std::vector<int> candidates;
        for (int c = 1; c <= kWildCard; ++c)
            if (letterRate(c) >= roll) candidates.push_back(c);
        for (int c : candidates) expected[letterOf(c)] += 1.0 / 80 / static_cast<double>(candidates.size());
    }
    auto seen = drawMany(neutral, 5);
    for (auto [letter, p] : expected) {
        double share = static_cast<double>(seen[letter]) / kDraws;
        EXPECT_NEAR(share, p, 0.006) << letter;
    }
    // Rate 100 and 80 letters are always candidates; rate 40 in half the rolls.
    EXPECT_GT(seen['a'], seen['j'] * 2);
    EXPECT_NEAR(static_cast<double>(seen['a']) / seen['d'], 1.0, 0.12);
    // The wildcard stays rare: well under one draw in a hundred.
    EXPECT_GT(seen['?'], 0);
    EXPECT_LT(static_cast<double>(seen['?']) / kDraws, 0.01);
}

struct RuleCase {
    const char* rack;
    const char* never;      // letters the draw may no longer give
    const char* stillSeen;  // letters it still gives
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    test::printFields(os, "rack", c.rack, "never", c.never, "stillSeen", c.stillSeen);
}

class BalancingRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(BalancingRule, KeepsItsGroupOffACrowdedRack) {
    const RuleCase& k = GetParam();
    auto seen = drawMany(rackOf(k.rack), 17);
    for (const char* p = k.never; *p; ++p) EXPECT_EQ(seen[*p], 0) << *p;
    for (const char* p = k.stillSeen; *p; ++p) EXPECT_GT(seen[*p], 0) << *p;
}

INSTANTIATE_TEST_SUITE_P(LetterDraw, BalancingRule,
                         ::testing::Values(
                             // 1: six of n, r, t; five are not yet too many.
                             RuleCase{"nnrrtta...", "nrt", "ae"}, RuleCase{"nnrrta....", "", "nrt"},
                             // 2: four of d, l, s, u, the d counting like the others.
                             RuleCase{"dlsua.....", "dlsu", "ae"}, RuleCase{"ddlsa.....", "dlsu", "gn"},
                             RuleCase{"dlsa......", "", "dlsu"},
                             // 3: three g.
                             RuleCase{"ggga......", "g", "a"}, RuleCase{"gga.......", "", "g"},
                             // 4: two of b c f h m p v w y.
                             RuleCase{"bya.......", "bcfhmpvwy", "ajz"}, RuleCase{"ba........", "", "bcfhmpvwy"},
                             // 5: one of j k q x z keeps j, k, q and x away, but never z.
                             RuleCase{"za........", "jkqx", "z"}, RuleCase{"qa........", "jkqx", "z"},
                             RuleCase{"a.........", "", "jkqxz"},
                             // 6: three wildcards.
                             RuleCase{"???a......", "?", "a"}, RuleCase{"??a.......", "", "?"},
                             // A re-pick landing in another crowded group is picked again.
                             RuleCase{"nnrrttbcae", "nrtbcfhmpvwy", "aeiou"}),
                         // The rack's letters, W for a wildcard.
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.rack; *p; ++p)
                                 if (*p != '.') name += *p == '?' ? 'W' : *p;
                             return name;
                         });

TEST(LetterDraw, ARePickIgnoresTheVowelRule) {
    // No vowel, but four of d, l, s, u: a picked u is re-picked among all
    // codes outside its group, consonants included.
    auto seen = drawMany(rackOf("dlss......"), 23);
    EXPECT_EQ(seen['u'], 0);
    EXPECT_GT(seen['a'], 0);
    int consonants = 0;
    for (auto [letter, n] : seen)
        if (!lettersOf("aeiou").count(letter)) consonants += n;
    EXPECT_GT(consonants, 0);
}

TEST(LetterDraw, ProvisionalDrawsSkipTheBalancing) {
    auto seen = drawMany(rackOf("nnrrtta..."), 29, false);
    EXPECT_GT(seen['n'] + seen['r'] + seen['t'], 0);
}

TEST(LetterDraw, TheSameSeedDrawsTheSameTiles) {
    EXPECT_EQ(drawMany(rackOf("bcdaei...."), 41), drawMany(rackOf("bcdaei...."), 41));
}

TEST(ShuffleTable, PermutesAndCarriesItsCompanionsAlong) {
    Random rng(9);
    std::vector<int> list{1, 2, 3, 4, 5, 6};
    std::vector<std::string> names{"1", "2", "3", "4", "5", "6"};
    std::vector<bool> flags{true, false, false, false, false, false};
    shuffleTable(list, rng, names, flags);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(names[i], std::to_string(list[i]));
        EXPECT_EQ(flags[i], list[i] == 1);
    }
}

TEST(ShuffleTable, EveryOrderComesAboutEquallyOften) {
    Random rng(13);
    std::map<std::vector<int>, int> orders;
    const int rounds = 24000;
    for (int i = 0; i < rounds; ++i) {
        std::vector<int> v{1, 2, 3, 4};
        shuffleTable(v, rng);
        ++orders[v];
    }
    EXPECT_EQ(orders.size(), 24u);
    for (auto& [order, n] : orders) EXPECT_NEAR(n, rounds / 24, 150);
}

TEST(ShuffleTable, ShortListsAndShortCompanionsAreSafe) {
    Random rng(1);
    std::vector<int> none, one{7};
    shuffleTable(none, rng);
    shuffleTable(one, rng);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> list{1, 2, 3, 4, 5};
    std::vector<int> shortCompanion{9};
    shuffleTable(list, rng, shortCompanion);
    EXPECT_EQ(shortCompanion.size(), 1u);
}

}  // namespace
}  // namespace vz
