/*
 * Sums points times box multiplier, either for letters already placed or for a plain word laid
 * from the first box; characters beyond the last box are ignored.
 */
#include "board/scoring.h"

namespace vz {

int wordScore(const std::vector<ScoredLetter>& letters) {
    int score = 0;
    for (const ScoredLetter& l : letters) score += l.points * l.multiplier;
    return score;
}

// Six one-point letters score 1+1+1+2+2+3 = 10, or 1+1+1+3+3+4 = 13 with bonus 1.
int scoreOfWord(std::string_view word, int bonus) {
    std::vector<ScoredLetter> letters;
    for (size_t i = 0; i < word.size() && i < kBoxMultipliers.size(); ++i)
        letters.push_back({letterPoints(codeForLetter(word[i])), effectiveMultiplier(kBoxMultipliers[i], bonus)});
    return wordScore(letters);
}

}  // namespace vz
