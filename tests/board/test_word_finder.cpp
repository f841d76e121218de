// The word finder against a small dictionary: what a rack can spell, with
// wildcards where its letters run short, scored as the input row scores.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/word_finder.h"

namespace vz::test {
namespace {

std::vector<int> codes(const std::string& letters) {
    std::vector<int> out;
    for (char c : letters) out.push_back(c == '?' ? 27 : c == '.' ? 28 : c == '*' ? 30 : c - 'a' + 1);
    return out;
}

WordChecker dictionary() {
    WordChecker wc;
    EXPECT_TRUE(
        wc.loadText(R"(["hand", "and", "an", "ha", "had", "handy", "zap", "a", "Hand", "ox", "damn", "hands"])"));
    EXPECT_TRUE(wc.loadBlockedText("damn\n"));
    return wc;
}

std::vector<std::string> words(const std::vector<FoundWord>& found) {
    std::vector<std::string> out;
    for (const auto& f : found) out.push_back(f.word);
    return out;
}

TEST(WordFinder, FindsWhatTheRackSpellsBestFirst) {
    WordChecker wc = dictionary();
    WordFinder finder(wc);
    // h a n d m x . . . .
    auto found = finder.find(codes("handmx...."));
    EXPECT_EQ(words(found), (std::vector<std::string>{"hand", "had", "and", "ha", "an"}))
        << "by score (hand 6, had 4, and 3, ha 3, an 2), longer first on a tie; no one-letter, capital or blocked "
           "words";
    EXPECT_EQ(found[0].score, 2 + 1 + 1 + 1 * 2);
    EXPECT_EQ(found[0].slots, (PerLetter<int>{1, 2, 3, 4}));
    EXPECT_EQ(finder.find(codes("handmx...."), 2).size(), 2u) << "the limit";
    EXPECT_TRUE(finder.find(codes("..........")).empty());
}

TEST(WordFinder, WildcardsCoverWhatIsMissingInTheCheapestBoxes) {
    WordChecker wc = dictionary();
    WordFinder finder(wc);
    // "handy" needs a y: the wildcard makes it and scores 0 in box 5.
    auto found = finder.find(codes("hand?....."));
    auto it = std::find_if(found.begin(), found.end(), [](const FoundWord& f) { return f.word == "handy"; });
    ASSERT_NE(it, found.end());
    EXPECT_EQ(it->wild, (PerLetter<bool>{false, false, false, false, true}));
    EXPECT_EQ(it->score, 2 + 1 + 1 + 1 * 2 + 0);
    EXPECT_EQ(it->slots, (PerLetter<int>{1, 2, 3, 4, 5}));
    // A wildcard not needed stays unused: "hand" from real tiles.
    auto hand = std::find_if(found.begin(), found.end(), [](const FoundWord& f) { return f.word == "hand"; });
    ASSERT_NE(hand, found.end());
    EXPECT_EQ(hand->wild, (PerLetter<bool>{false, false, false, false}));
    // Two wildcards spell "zap" from an "a" alone.
    std::vector<std::string> fromA = words(finder.find(codes("a??.......")));
    EXPECT_NE(std::find(fromA.begin(), fromA.end(), "zap"), fromA.end());
}

// A drop tile is a letter of free choice at full points, only when open;
// with a wildcard beside it, the drop takes the dearer box.
struct DropCase {
    const char* rack;
    bool dropsOpen;
    const char* word;  // expected among the finds, or "" for absent
    PerLetter<bool> wild, drop;
    int score;
};

TEST(WordFinder, DropTilesStandForAnyLetterAtFullPoints) {
    WordChecker wc = dictionary();
    WordFinder finder(wc);
    const DropCase cases[] = {
        {"hand*.....",
         true,
         "handy",
         {false, false, false, false, false},
         {false, false, false, false, true},
         2 + 1 + 1 + 2 + 3 * 2},
        {"hand*.....", false, "", {}, {}, 0},
        {"han?*.....",
         true,
         "handy",
         {false, false, false, true, false},
         {false, false, false, false, true},
         2 + 1 + 1 + 0 + 3 * 2},
        {"ha**......", true, "hand", {false, false, false, false}, {false, false, true, true}, 2 + 1 + 1 + 2},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(std::string(c.rack) + (c.dropsOpen ? " open" : " closed"));
        auto found = finder.find(codes(c.rack), 0, false, c.dropsOpen);
        auto it = std::find_if(found.begin(), found.end(), [&](const FoundWord& f) { return f.word == "handy"; });
        if (std::string(c.word).empty()) {
            EXPECT_EQ(it, found.end());
            continue;
        }
        it = std::find_if(found.begin(), found.end(), [&](const FoundWord& f) { return f.word == c.word; });
        ASSERT_NE(it, found.end());
        EXPECT_EQ(it->wild, c.wild);
        EXPECT_EQ(it->drop, c.drop);
        EXPECT_EQ(it->score, c.score);
        ASSERT_EQ(it->slots.size(), it->word.size());
        const std::vector<int> rack = codes(c.rack);
        for (size_t i = 0; i < it->word.size(); ++i) {
            const int code = rack[static_cast<size_t>(it->slots[i] - 1)];
            EXPECT_EQ(code, it->wild[i] ? 27 : it->drop[i] ? 30 : it->word[i] - 'a' + 1) << "letter " << i;
        }
    }
}

TEST(WordFinder, ScoresAsTheInputRow) {
    EXPECT_EQ(scoreWord("cat", {}), 4);
    EXPECT_EQ(scoreWord("house", {}), 8);
    EXPECT_EQ(scoreWord("quizzes", {}), 3 + 1 + 1 + 3 * 2 + 3 * 2 + 1 * 3 + 1 * 3);
    EXPECT_EQ(scoreWord("house", {}, true), 2 + 1 + 1 + 1 * 3 + 1 * 3) << "boxes 4-5 count three times";
    EXPECT_EQ(scoreWord("cat", {true, false, false}), 2);
}

}  // namespace
}  // namespace vz::test
