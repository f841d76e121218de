#pragma once
// The score of a word: each letter's points times the multiplier of the box
// it stands in (boxes 4-5 double, 6-7 triple; one more for each while the
// Multiplier power-up is on; boxes 1-3 always once), the defence a word
// gives in the enemy's turn, and the best-word rule. Pure.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "board/letters.h"

namespace vz {

inline constexpr std::array<int, kInputBoxes> kBoxMultipliers{1, 1, 1, 2, 2, 3, 3};
// Words of this many letters or more are critical.
inline constexpr int kCriticalLength = 5;

// 1 for a box of multiplier 1, otherwise the multiplier plus the bonus.
inline int effectiveMultiplier(int multiplier, int bonus) { return multiplier <= 1 ? 1 : multiplier + bonus; }

// One placed letter: its points (0 for a wildcard letter) and its box's
// effective multiplier.
struct ScoredLetter {
    int points = 0;
    int multiplier = 1;
};
int wordScore(const std::vector<ScoredLetter>& letters);
// `word` laid from box 1 on, every letter with its own points; `bonus` 1
// while the Multiplier power-up is on.
int scoreOfWord(std::string_view word, int bonus = 0);

// Half the score, rounded up.
inline int defenceValue(double score) { return static_cast<int>((static_cast<long long>(score) + 1) / 2); }

// A word replaces the best one when it scores at least as much and is at
// least as long.
inline bool replacesBest(double bestPoints, size_t bestLength, double points, size_t length) {
    return points >= bestPoints && length >= bestLength;
}

}  // namespace vz
