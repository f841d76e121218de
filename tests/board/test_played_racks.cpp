// What the level's racks allowed that the player did not play.
#include <gtest/gtest.h>

#include "board/played_racks.h"

namespace vz::test {
namespace {

PlayedRack rackOf(const std::string& letters, const std::string& word, int score) {
    PlayedRack p;
    for (size_t i = 0; i < p.rack.size(); ++i) {
        const char c = i < letters.size() ? letters[i] : '.';
        p.rack[i] = c == '?' ? kWildCard : c == '*' ? kVideoTile : c == '.' ? kEmptySlot : c - 'a' + 1;
    }
    p.word = word;
    p.score = score;
    return p;
}

std::vector<std::string> words(const std::vector<MissedWord>& missed) {
    std::vector<std::string> out;
    for (const auto& m : missed) out.push_back(m.word + " " + std::to_string(m.score));
    return out;
}

class PlayedRacks : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(wc.loadText(R"(["hand", "and", "an", "ha", "had", "handy", "zap", "ox", "damn", "hands", "zax"])"));
        ASSERT_TRUE(wc.loadBlockedText("damn\n"));
        finder = std::make_unique<WordFinder>(wc);
    }
    WordChecker wc;
    std::unique_ptr<WordFinder> finder;
};

TEST_F(PlayedRacks, OnlyWordsBetterThanTheOnePlayedFromTheirRackNeverOnePlayedOrOffensive) {
    // From the first rack hand, had, and and ha beat "an", but "had" was
    // played from the second and damn is blocked; the second rack spells
    // nothing better than its "had".
    std::vector<PlayedRack> racks = {rackOf("handmx", "an", 2), rackOf("hadox", "had", 4)};
    EXPECT_EQ(words(missedWords(racks, *finder, 3)), (std::vector<std::string>{"hand 6", "and 3", "ha 3"}));
    // Best first across the racks, a tie going to the longer word.
    racks[1] = rackOf("hadzpx", "ha", 3);
    EXPECT_EQ(words(missedWords(racks, *finder, 3)), (std::vector<std::string>{"zax 7", "hand 6", "zap 6"}));
}

TEST_F(PlayedRacks, WildcardsScoreNothingAndOpenDropTilesStandForAnyLetter) {
    EXPECT_EQ(words(missedWords({rackOf("z?p", "", 0)}, *finder, 3)), (std::vector<std::string>{"zap 5"}))
        << "6 with a real a";
    PlayedRack drop = rackOf("z*x", "", 0);
    EXPECT_EQ(words(missedWords({drop}, *finder, 3)), (std::vector<std::string>{"zax 7", "ox 4"}));
    drop.dropTiles = false;
    EXPECT_TRUE(missedWords({drop}, *finder, 3).empty());
    EXPECT_TRUE(missedWords({rackOf("hand", "hand", 6)}, *finder, 3).empty()) << "nothing beat the word played";
}

}  // namespace
}  // namespace vz::test
