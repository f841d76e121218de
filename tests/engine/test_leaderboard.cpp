// The local leaderboard: scores kept per board in the save folder across
// runs, the best apart from the recent ones, and a damaged file set aside.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/leaderboard.h"
#include "engine/log.h"
#include "scratch.h"

namespace vz::test {
namespace {

// Gives each test a folder and a Storage of its own on which leaderboards are built. A second
// leaderboard on the same storage plays the next run: it knows only what the first one saved. The
// storage is constructed from the log and the folder, so both must be declared before it.
struct BoardTest {
    ScratchDir dir;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    Storage storage{log, dir.path()};
    BoardTest() { log->setEcho(false); }
};

TEST(LocalLeaderboard, ScoresAreKeptPerBoardAndReadBackByTheNextRun) {
    BoardTest t;
    {
        LocalLeaderboard board(t.storage);
        EXPECT_TRUE(board.signedIn());
        board.submitScore("vorrik_best_word", 12);
        board.submitScore("vorrik_best_word", 31);
        board.submitScore("vorrik_best_word", 20);
        board.submitScore("vorrik.bestword", 7);
        // Checked while the board is still alive, so scores have to be saved as they are submitted
        // and not on destruction.
        EXPECT_TRUE(std::filesystem::exists(t.dir / LocalLeaderboard::kFile));
    }
    LocalLeaderboard again(t.storage);
    EXPECT_EQ(again.scores("vorrik_best_word"), (std::vector<double>{12, 31, 20}));
    // The best is the highest score, 31, not the latest, 20.
    EXPECT_EQ(again.best("vorrik_best_word"), 31);
    EXPECT_EQ(again.best("vorrik.bestword"), 7);
    EXPECT_TRUE(again.scores("nosuch").empty());
    // An unknown board reads as 0, so only the empty score list tells it apart from a real best of
    // 0.
    EXPECT_EQ(again.best("nosuch"), 0);
}

TEST(LocalLeaderboard, OnlyTheRecentScoresAreKeptButTheBestStays) {
    BoardTest t;
    LocalLeaderboard board(t.storage);
    board.submitScore("b", 500);
    // This makes one score more than is kept, so the oldest, 500, falls out and the list starts at
    // 1.
    for (size_t i = 1; i <= LocalLeaderboard::kKeptScores; ++i) board.submitScore("b", static_cast<double>(i));
    LocalLeaderboard again(t.storage);
    auto kept = again.scores("b");
    ASSERT_EQ(kept.size(), LocalLeaderboard::kKeptScores);
    EXPECT_EQ(kept.front(), 1);
    EXPECT_EQ(kept.back(), static_cast<double>(LocalLeaderboard::kKeptScores));
    EXPECT_EQ(again.best("b"), 500);
}

TEST(LocalLeaderboard, ADamagedFileIsSetAsideAndScoringGoesOn) {
    // The first text breaks off midway; the second is valid JSON but an array where an object is
    // needed.
    const char* damaged[] = {"{\"b\": {\"best\": 3, \"sco", "[1, 2]"};
    for (const char* text : damaged) {
        BoardTest t;
        t.dir.write(LocalLeaderboard::kFile, text);
        LocalLeaderboard board(t.storage);
        board.submitScore("b", 9);
        EXPECT_TRUE(std::filesystem::exists(t.dir / (std::string(LocalLeaderboard::kFile) + ".corrupt"))) << text;
        LocalLeaderboard again(t.storage);
        EXPECT_EQ(again.scores("b"), std::vector<double>{9}) << text;
    }
}

TEST(LocalLeaderboard, AMalformedBoardIsDroppedAndTheOthersKept) {
    BoardTest t;
    t.dir.write(LocalLeaderboard::kFile,
                R"({"good": {"best": 30, "scores": [30, "x"]}, "bad": {"best": "high"}, "worse": 4})");
    LocalLeaderboard board(t.storage);
    // Only the unusable entry "x" is lost, not the board around it.
    EXPECT_EQ(board.scores("good"), std::vector<double>{30});
    board.submitScore("bad", 5);
    EXPECT_EQ(board.best("bad"), 5);
    EXPECT_EQ(board.best("good"), 30);
}

}  // namespace
}  // namespace vz::test
