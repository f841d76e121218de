// The rewarded-video listener and reward router, driven by a network the
// test answers by hand: what each phase does to the ready flag and to the
// load requests, which benefit a reward reaches for each set of route flags,
// and a video that ends without its reward giving its route back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes.h"
#include "harness.h"
#include "shell/rewards.h"

namespace vz::test {
namespace {

// Drives the rewarded-video code by emitting ad phases by hand and watching what the game does in
// answer. Most tests build a RewardTest, whose constructor fills the game's callbacks with
// recorders and then calls initRewardedVideos, so each phase emitted afterwards reaches the
// listener. The route flags in Globals are the shared state: showRewardedVideo raises one, and a
// reward or an unrewarded end takes it down again. Warp is an empty scene that gives the revive
// somewhere to go.
class Warp : public Scene {};

struct RewardTest {
    Harness h{"rewards"};
    HandAdverts* net;
    std::vector<std::string> benefits;
    std::vector<VideoRoute> unrewarded;

    // The callbacks capture this, so a RewardTest must stay where it was built and not be copied
    // or moved. The network has to be installed before initRewardedVideos, which talks to whatever
    // network the engine holds.
    RewardTest() {
        net = &HandAdverts::installIn(*h.engine, /*loaded=*/false);
        // The revive route changes to this scene, and the routing test recognises a revive by its
        // name.
        h.engine->scenes->registerScene("refesher", [] { return std::make_unique<Warp>(); });
        Game& game = *h.game;
        game.pasaFunc = [this] { benefits.push_back("bonus"); };
        game.adFunctionInCoins = [this] { benefits.push_back("coins"); };
        game.openFreeLetter = [this] { benefits.push_back("letter"); };
        game.activateSwap = [this] { benefits.push_back("swap"); };
        game.onVideoWithoutReward = [this](VideoRoute r) { unrewarded.push_back(r); };
        initRewardedVideos(game);
    }
    Globals& g() { return h.game->g; }
};

// Each row raises a set of flags, emits one reward and checks who was paid. The order of
// precedence is revive, bonus, letter, swap, with coins when no flag is up. With bonus, letter and
// swap all raised, for example, the bonus is paid and only giveBonus falls, so the other two still
// stand for later rewards.
TEST(RewardRouting, TheFirstRaisedFlagTakesTheRewardAndOnlyItIsCleared) {
    struct Case {
        bool revive, bonus, letter, swap;
        const char* benefit;
        bool reviveAfter, bonusAfter, letterAfter, swapAfter;
    };
    const Case cases[] = {
        {false, false, false, false, "coins", false, false, false, false},
        {true, false, false, false, "revive", false, false, false, false},
        {true, true, false, false, "revive", false, true, false, false},
        {false, true, false, false, "bonus", false, false, false, false},
        {false, true, true, true, "bonus", false, false, true, true},
        {false, false, true, true, "letter", false, false, false, true},
        {false, false, false, true, "swap", false, false, false, false},
    };
    for (const Case& c : cases) {
        RewardTest t;
        Game& game = *t.h.game;
        game.loadedSettings.set(key::pool, 40);
        Globals& g = t.g();
        g.adsinGame = c.revive, g.giveBonus = c.bonus, g.giveLetterVid = c.letter, g.giveSwap = c.swap;
        t.h.audio().clearCalls();
        // Requests made before the reward are dropped here, so the count of one checked below
        // belongs to the reward alone.
        t.net->loads.clear();
        t.net->emit("reward");
        // A scene change is carried out by the engine's step, so the revive's new scene is looked
        // for only after one.
        t.h.engine->step(Engine::kStepMs);
        std::string what = std::string("expected ") + c.benefit;
        bool revived = game.loadedSettings.get(key::videoReviveTicker);
        EXPECT_EQ(revived, std::string(c.benefit) == "revive") << what;
        EXPECT_EQ(t.h.engine->scenes->currentName() == "refesher", revived) << what;
        // The revive has no recorder in the fixture. It shows through its save key and the scene
        // instead, so its rows expect an empty benefits list.
        std::vector<std::string> others;
        if (!revived) others.push_back(c.benefit);
        EXPECT_EQ(t.benefits, others) << what;
        // The pool was set to 40 above, and the bonus doubles it: 40 becomes 80.
        if (std::string(c.benefit) == "bonus") {
            EXPECT_EQ(g.tentativePool, 80) << what;
        }
        EXPECT_EQ(g.adsinGame, c.reviveAfter) << what;
        EXPECT_EQ(g.giveBonus, c.bonusAfter) << what;
        EXPECT_EQ(g.giveLetterVid, c.letterAfter) << what;
        EXPECT_EQ(g.giveSwap, c.swapAfter) << what;
        // The coin shop's reward had paused the music.
        bool resumed = false;
        for (const auto& call : t.h.audio().calls()) resumed |= call.op == "resume" && call.channel == kMusicChannel;
        EXPECT_EQ(resumed, std::string(c.benefit) == "coins") << what;
        // Every reward is followed by a request for the next video.
        EXPECT_EQ(t.net->loads.size(), 1u) << what;
        EXPECT_FALSE(g.vidLetterOk) << what;
    }
}

// Loaded and closed copy the network's own answer into the flag. Init and expired lower it and ask
// for a video, displayed leaves it alone, and failed leaves it up but asks again. An error on
// loaded also asks again.
TEST(RewardRouting, EachPhaseSetsTheReadyFlagAndAsksForVideosAsTheListenerShould) {
    struct Case {
        const char* phase;
        bool error;
        bool loadedAnswer;  // what the network says when asked
        bool readyAfter;
        size_t loads;
    };
    const Case cases[] = {
        {"init", false, true, false, 1},   {"loaded", false, true, true, 0},   {"loaded", false, false, false, 0},
        {"closed", false, true, true, 0},  {"closed", false, false, false, 0}, {"displayed", false, false, true, 0},
        {"failed", false, false, true, 1}, {"loaded", true, true, true, 1},    {"expired", false, true, false, 1},
    };
    for (const Case& c : cases) {
        RewardTest t;
        // Raised beforehand, so that a row ending in false proves the phase lowered it.
        t.g().vidLetterOk = true;
        t.net->loaded = c.loadedAnswer;
        t.net->emit(c.phase, c.error);
        std::string what = std::string(c.phase) + (c.error ? " with error" : "");
        EXPECT_EQ(t.g().vidLetterOk, c.readyAfter) << what;
        EXPECT_EQ(t.net->loads.size(), c.loads) << what;
        EXPECT_TRUE(t.benefits.empty()) << what;
        // No video was requested through showRewardedVideo here, so even a close must not be
        // reported as a video without reward.
        EXPECT_TRUE(t.unrewarded.empty()) << what;
    }
}

TEST(RewardRouting, TheStorePicksTheIdsAndOnlyTheTwoStoresOrTheSimulatedNetworkLoad) {
    struct Case {
        const char* store;
        bool rewardedVideos;
        const char* unit;  // nullptr: nothing is loaded
    };
    // The rewardedVideos switch matters only for the simulated network: the google row has it off
    // and still loads its unit, while desktop with it off loads nothing. An empty store name
    // behaves like desktop.
    const Case cases[] = {{"apple", true, "unit-apple"},
                          {"google", false, "unit-google"},
                          {"desktop", true, "sponsor-break"},
                          {"desktop", false, nullptr},
                          {"", true, "sponsor-break"}};
    for (const Case& c : cases) {
        Harness h("rewards-store");
        HandAdverts* net = &HandAdverts::installIn(*h.engine, /*loaded=*/false);
        Game& game = *h.game;
        game.config.adUnitIdApple = "unit-apple", game.config.adUnitIdGoogle = "unit-google";
        game.config.adAppIdApple = "app-apple", game.config.adAppIdGoogle = "app-google";
        game.config.rewardedVideos = c.rewardedVideos;
        game.g.tarStore = c.store;
        // The store and the ids must be in place before this call, which is why the test uses a
        // bare Harness; RewardTest would already have initialised.
        initRewardedVideos(game);
        std::string what = std::string(c.store) + (c.rewardedVideos ? " on" : " off");
        if (!c.unit) {
            EXPECT_TRUE(net->inits.empty()) << what;
            // A direct request must also do nothing when no network was initialised.
            loadRewardedVideo(game);
            EXPECT_TRUE(net->loads.empty()) << what;
            continue;
        }
        ASSERT_EQ(net->inits.size(), 1u) << what;
        std::string store = c.store;
        EXPECT_EQ(net->inits[0], store == "apple"    ? "app-apple"
                                 : store == "google" ? "app-google"
                                                     : "sponsor-break")
            << what;
        net->emit("init");
        EXPECT_EQ(net->loads, std::vector<std::string>{c.unit}) << what;
    }
}

// Our mend: a video that ends without its reward gives its route back, so a
// later video pays what that one was asked for.
TEST(RewardRouting, AVideoEndedWithoutItsRewardClearsItsFlagAndTellsItsRequester) {
    // The flag is null for coins, the route taken when no flag is raised.
    struct Case {
        VideoRoute route;
        bool Globals::*flag;
        const char* end;
    };
    const Case cases[] = {
        {VideoRoute::Revive, &Globals::adsinGame, "closed"},         {VideoRoute::Bonus, &Globals::giveBonus, "closed"},
        {VideoRoute::FreeLetter, &Globals::giveLetterVid, "failed"}, {VideoRoute::Swap, &Globals::giveSwap, "closed"},
        {VideoRoute::Revive, &Globals::adsinGame, "failed"},         {VideoRoute::Coins, nullptr, "closed"},
    };
    for (const Case& c : cases) {
        RewardTest t;
        // A loaded video is needed for the request to reach the network; without one nothing is
        // shown.
        t.net->loaded = true;
        showRewardedVideo(*t.h.game, c.route);
        EXPECT_EQ(t.net->shows, 1);
        if (c.flag) {
            EXPECT_TRUE(t.g().*c.flag);
        }
        // The video is used up once shown, so the network now answers that it has none.
        t.net->loaded = false;
        t.net->loads.clear();
        t.net->emit("displayed");
        t.net->emit(c.end, std::string(c.end) == "failed");
        std::string what = std::string("ended by ") + c.end;
        if (c.flag) {
            EXPECT_FALSE(t.g().*c.flag) << what;
        }
        EXPECT_EQ(t.unrewarded, std::vector<VideoRoute>{c.route}) << what;
        // Nothing else would ask for the next video.
        EXPECT_EQ(t.net->loads.size(), 1u) << what;
        // The next video, from the coin shop, pays its coins.
        t.net->emit("reward");
        // This close follows a reward, so the unrewarded list must stay at the single entry from
        // the first video.
        t.net->emit("closed");
        EXPECT_EQ(t.benefits, std::vector<std::string>{"coins"}) << what;
        EXPECT_FALSE(t.h.game->loadedSettings.get(key::videoReviveTicker)) << what;
        EXPECT_EQ(t.unrewarded.size(), 1u) << what;
    }
}

// The reward settles the route, so the close that follows finds nothing outstanding to give back.
TEST(RewardRouting, ARewardedVideoIsNotAlsoCountedAsOneWithoutReward) {
    RewardTest t;
    t.net->loaded = true;
    showRewardedVideo(*t.h.game, VideoRoute::Swap);
    t.net->loaded = false;
    t.net->emit("reward");
    t.net->emit("closed");
    EXPECT_EQ(t.benefits, std::vector<std::string>{"swap"});
    EXPECT_TRUE(t.unrewarded.empty());
    // The reward asked for the next video; the close does not ask again.
    EXPECT_EQ(t.net->loads.size(), 1u);
}

// With nothing to show, the load request goes out at once but the requester is told only on the
// next step. It therefore never has its callback run while it is still inside showRewardedVideo.
TEST(RewardRouting, ARequestWithNoVideoLoadedEndsUnrewardedOnTheNextStepAndAsksForOne) {
    RewardTest t;
    t.g().adsinGame = true;
    showRewardedVideo(*t.h.game, VideoRoute::Bonus);
    // The double-coins route takes over from a revive left standing.
    EXPECT_FALSE(t.g().adsinGame);
    EXPECT_EQ(t.net->shows, 0);
    EXPECT_TRUE(t.unrewarded.empty()) << "not inside the requester's own call";
    EXPECT_EQ(t.net->loads.size(), 1u);
    t.h.engine->step(Engine::kStepMs);
    EXPECT_EQ(t.unrewarded, std::vector<VideoRoute>{VideoRoute::Bonus});
    EXPECT_FALSE(t.g().giveBonus);
}

// With no flag raised the reward falls to the coin route, whose callback is empty here. The router
// has to check for that before calling, and the request for the next video must still follow.
TEST(RewardRouting, ARewardWithNoOneToTakeItIsLoggedNotLost) {
    RewardTest t;
    t.h.game->adFunctionInCoins = nullptr;
    t.net->emit("reward");
    EXPECT_TRUE(t.h.log().contains("no coin shop to take the reward"));
    EXPECT_EQ(t.net->loads.size(), 1u);
}

}  // namespace
}  // namespace vz::test
