// The portable stream: the same seed gives the same numbers on every
// standard library, and its ranges are fair.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/portable_random.h"

namespace vz {
namespace {

// Computed by an independent implementation of xoshiro256** seeded by
// splitmix64; libstdc++ and libc++ builds must both deal exactly these.
TEST(PortableRandom, KnownAnswers) {
    struct Case {
        uint64_t seed;
        std::vector<uint64_t> first;
    };
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull, 0x6aa594f1262d2d2cull}},
        {1, {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull, 0x92f89756082a4514ull, 0x642e1c7bc266a3a7ull}},
        {20270104, {0x88228f72072e916cull, 0x52db06010fad1b40ull, 0x4a733aa1083e0d73ull, 0x19666057b2ad21d2ull}},
    };
    for (const Case& c : cases) {
        PortableRandom rng(c.seed);
        for (uint64_t want : c.first) EXPECT_EQ(rng.next(), want) << "seed " << c.seed;
    }
    PortableRandom dice(42);
    std::vector<int> rolls;
    for (int i = 0; i < 12; ++i) rolls.push_back(dice.range(1, 6));
    EXPECT_EQ(rolls, (std::vector<int>{1, 1, 6, 6, 5, 1, 5, 4, 5, 6, 2, 2}));
    PortableRandom wide(42);
    EXPECT_EQ(wide.range(INT_MIN, INT_MAX), -1943091434);
    EXPECT_EQ(wide.range(INT_MIN, INT_MAX), -317638018);
    PortableRandom unit(7);
    EXPECT_DOUBLE_EQ(unit.unit(), 0.7005764821796896);
    EXPECT_DOUBLE_EQ(unit.unit(), 0.2787512294737843);
}

TEST(PortableRandom, ReseedingStartsTheSequenceAgain) {
    PortableRandom a(99);
    const uint64_t first = a.next();
    a.next();
    a.seed(99);
    EXPECT_EQ(a.next(), first);
}

TEST(PortableRandom, RangesAreFairAndReachBothEnds) {
    // A span that does not divide 2^64, over enough draws that a bias of a
    // few per cent would show.
    PortableRandom rng(5);
    constexpr int kSides = 7, kDraws = 70000;
    int counts[kSides] = {};
    for (int i = 0; i < kDraws; ++i) {
        const int r = rng.range(0, kSides - 1);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, kSides);
        ++counts[r];
    }
    for (int c : counts) EXPECT_NEAR(c, kDraws / kSides, kDraws / kSides * 0.05);

    struct Span {
        int a, b;
    };
    for (Span s : {Span{1, 2}, Span{-3, 3}, Span{INT_MAX - 1, INT_MAX}, Span{INT_MIN, INT_MIN + 1}}) {
        bool low = false, high = false;
        for (int i = 0; i < 200; ++i) {
            const int r = rng.range(s.a, s.b);
            ASSERT_GE(r, s.a);
            ASSERT_LE(r, s.b);
            low |= r == s.a;
            high |= r == s.b;
        }
        EXPECT_TRUE(low && high) << s.a << ".." << s.b;
    }
    EXPECT_EQ(rng.range(4, 4), 4);
    EXPECT_EQ(rng.range(9, 2), 9);
    for (int i = 0; i < 1000; ++i) {
        const double u = rng.unit();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}

}  // namespace
}  // namespace vz
