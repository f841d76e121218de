// The score of a word, the defence it gives and the best-word rule.
#include <gtest/gtest.h>

#include "board/scoring.h"

namespace vz {
namespace {

TEST(Scoring, PointsTimesTheBoxesMultipliers) {
    struct Case {
        const char* word;
        int score;
    };
    // cat 2+1+1; house 2+1+1 + 2x1 + 2x1; the last two of a seven-letter word count thrice.
    for (Case c : {Case{"cat", 4},
                   {"house", 8},
                   {"example", 1 + 3 + 1 + 2 * 2 + 2 * 2 + 1 * 3 + 1 * 3},
                   {"ab", 3},
                   {"jazz", 3 + 1 + 3 + 3 * 2},
                   {"", 0}})
        EXPECT_EQ(scoreOfWord(c.word), c.score) << c.word;
}

TEST(Scoring, TheMultiplierPowerUpRaisesOnlyTheMultipliedBoxes) {
    EXPECT_EQ(effectiveMultiplier(1, 1), 1);
    EXPECT_EQ(effectiveMultiplier(2, 1), 3);
    EXPECT_EQ(effectiveMultiplier(3, 1), 4);
    EXPECT_EQ(effectiveMultiplier(2, 0), 2);
    // A d in box 1, box 4 and box 6.
    EXPECT_EQ(scoreOfWord("deedede", 1), 1 + 1 + 1 + 3 + 3 + 4 + 4);
}

TEST(Scoring, AWildcardLetterScoresNothingButCounts) {
    std::vector<ScoredLetter> word{{2, 1}, {0, 1}, {1, 1}, {1, 2}};
    EXPECT_EQ(wordScore(word), 2 + 0 + 1 + 2);
}

TEST(Scoring, DefenceIsHalfTheScoreRoundedUp) {
    struct Case {
        double score;
        int defence;
    };
    for (Case c : {Case{0, 0}, {1, 1}, {4, 2}, {5, 3}, {6, 3}, {19, 10}})
        EXPECT_EQ(defenceValue(c.score), c.defence) << c.score;
}

TEST(Scoring, TheBestWordGivesWayOnlyToAsMuchAndAsLong) {
    struct Case {
        double points;
        size_t length;
        bool replaces;
    };
    // Best so far: 8 points, 5 letters.
    for (Case c : {Case{8, 5, true}, {8, 6, true}, {9, 5, true}, {8, 4, false}, {20, 3, false}, {7, 7, false}})
        EXPECT_EQ(replacesBest(8, 5, c.points, c.length), c.replaces) << c.points << " " << c.length;
    // The empty best word (" ", 0) gives way to any two-letter word.
    EXPECT_TRUE(replacesBest(0, 1, 2, 2));
}

}  // namespace
}  // namespace vz
