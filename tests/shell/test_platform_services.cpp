// The platform services as start-up leaves them: the leaderboard signed in
// and kept in the save folder, analytics in the save folder's file, the
// store the device names, and the battle asking ahead for a video where that
// store's network needs it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fakes.h"
#include "harness.h"
#include "shell/battle_values.h"

namespace vz::test {
namespace {

class StoreDevice : public Device {
public:
    StoreDevice(std::shared_ptr<Log> log, std::string store) : Device(std::move(log)), store_(std::move(store)) {}
    std::string targetStore() const override { return store_; }

private:
    std::string store_;
};

class SignedOut : public Leaderboard {
public:
    bool signedIn() const override { return false; }
    void submitScore(const std::string&, double) override { ++submitted; }
    int submitted = 0;
};

TEST(PlatformServices, TheLocalLeaderboardSignsInAndKeepsScoresInTheSaveFolder) {
    Harness h("services-board");
    h.start();
    EXPECT_TRUE(h.game->g.loggedIntoGC);
    h.game->eng.leaderboard->submitScore(h.game->config.leaderboardIdOther, 31);
    std::ifstream in(h.saveDir / "leaderboard.json");
    ASSERT_TRUE(in);
    auto saved = nlohmann::json::parse(in);
    EXPECT_EQ(saved[h.game->config.leaderboardIdOther]["best"], 31);
}

TEST(PlatformServices, APlatformLeaderboardStaysAndItsSignInIsWhatStartUpReads) {
    Harness h("services-signed-out");
    auto board = std::make_unique<SignedOut>();
    SignedOut* mine = board.get();
    h.engine->leaderboard = std::move(board);
    h.start();
    EXPECT_EQ(h.engine->leaderboard.get(), mine);
    EXPECT_FALSE(h.game->g.loggedIntoGC);
}

TEST(PlatformServices, EveryAnalyticsEventIsAppendedToTheSaveFoldersFile) {
    Harness h("services-analytics");
    h.start();
    h.tap("credits");
    h.runFor(500);
    h.engine->analytics->logEvent("Level_1_START");
    ASSERT_FALSE(h.events().empty());
    std::ifstream in(h.saveDir / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line)["event"]);
    EXPECT_EQ(lines, h.events());
    EXPECT_EQ(lines.back(), "Level_1_START");
}

// The store's network loads nothing after a video closed unrewarded, so the
// battle asks for one as it is built; no other store does.
TEST(PlatformServices, TheBattleAsksAheadForAVideoOnlyForTheGoogleStore) {
    for (const char* store : {"google", "apple", "desktop"}) {
        Harness h("services-battle");
        h.log().setEcho(false);
        h.engine->device = std::make_unique<StoreDevice>(h.engine->log, store);
        HandAdverts* net = &HandAdverts::installIn(*h.engine, /*loaded=*/false);
        h.game->config.adUnitIdGoogle = "unit-google";
        h.start();
        EXPECT_EQ(h.game->g.tarStore, store);
        ASSERT_TRUE(net->loads.empty()) << store;
        h.game->g.level = 1;
        h.game->loadedSettings.setBattleMode(std::string(kUserTurn));
        h.engine->scenes->removeScene("game");
        ASSERT_TRUE(h.engine->scenes->gotoScene("game", {.params = {{"level", 1}}}));
        h.engine->step(Engine::kStepMs);
        ASSERT_EQ(h.engine->scenes->currentName(), "game") << store;
        if (std::string(store) == "google")
            EXPECT_EQ(net->loads, std::vector<std::string>{"unit-google"});
        else
            EXPECT_TRUE(net->loads.empty()) << store;
    }
}

}  // namespace
}  // namespace vz::test
