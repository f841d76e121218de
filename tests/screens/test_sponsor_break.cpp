// The simulated advert network on the game's clock, and its sponsor break as
// the player meets it: phases and their timing, failing loads, the break
// over everything with its countdown, its close button and Escape, and
// start-up installing it (or not).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "fakes.h"
#include "harness.h"
#include "kit/msgbox.h"
#include "shell/config.h"
#include "shell/rewards.h"
#include "shell/simulated_adverts.h"

namespace vz::test {
namespace {

// These tests drive the simulated network at two levels. NetTest joins it straight to a bare
// engine and keeps each event it reports, with the clock's time and the error flag, so a test can
// compare the whole sequence. BreakTest starts the full game and looks at what the events do
// there: the break's nodes on the stage, the coin payout and the route given back. Time moves only
// through the engine's steps, so delays are exact to about a step.
struct Heard {
    double at;
    std::string phase;
    bool error;
};

// Members are destroyed in reverse order, so the network goes first, while the engine's timers and
// clock that it was given, and the list its callback writes to, still exist. Keep net declared
// last.
struct NetTest {
    Engine eng{320, 568};
    std::vector<Heard> heard;
    std::unique_ptr<SimulatedAdverts> net;

    explicit NetTest(bool failLoads = false) {
        net = std::make_unique<SimulatedAdverts>(eng.timers, eng.clock, eng.log, failLoads);
        net->init("sponsor-break", [this](const AdEvent& e) { heard.push_back({eng.now(), e.phase, e.isError}); });
    }
    // An error event gets a "!" after its phase, so a failed load reads "failed!" and one
    // comparison covers order, number and error flags.
    std::vector<std::string> phases() const {
        std::vector<std::string> out;
        for (const auto& h : heard) out.push_back(h.phase + (h.error ? "!" : ""));
        return out;
    }
};

TEST(SimulatedAdverts, PhasesComeAfterTheirDelaysOnTheGamesClock) {
    NetTest t;
    const SimulatedAdvertsTiming& time = t.net->timing();
    EXPECT_TRUE(t.heard.empty()) << "nothing inside the call";
    t.eng.runFor(time.initMs + 1);
    ASSERT_EQ(t.phases(), std::vector<std::string>{"init"});
    t.net->load("sponsor-break");
    t.net->load("sponsor-break");  // one video at a time
    // The first wait ends 50 ms short of the load time and the next ends 50 ms past it, which
    // brackets the moment of loading. A single "loaded" then shows that the doubled request was
    // answered once.
    t.eng.runFor(time.loadMs - 50);
    EXPECT_FALSE(t.net->isLoaded());
    t.eng.runFor(100);
    EXPECT_TRUE(t.net->isLoaded());
    EXPECT_EQ(t.phases(), (std::vector<std::string>{"init", "loaded"}));

    double shownAt = t.eng.now();
    t.net->show();
    EXPECT_FALSE(t.net->isLoaded()) << "a shown video is used up";
    EXPECT_TRUE(t.net->showing());
    t.eng.runFor(1000);
    EXPECT_NEAR(t.net->msLeft(), time.breakMs - 1000, 20);
    t.net->show();  // a second show while one plays changes nothing
    t.eng.runFor(time.breakMs);
    EXPECT_FALSE(t.net->showing());
    EXPECT_EQ(t.phases(), (std::vector<std::string>{"init", "loaded", "displayed", "reward", "closed"}));
    // Entry 3 is the reward, after init, loaded and displayed. Had the second show restarted the
    // break at 1000 ms, the reward would come about 1000 ms late and fail here.
    EXPECT_NEAR(t.heard[3].at - shownAt, time.breakMs, Engine::kStepMs);
}

TEST(SimulatedAdverts, ClosingTheBreakEndsItWithoutTheReward) {
    NetTest t;
    t.net->load("u");
    // The load was asked for before init had answered, so the wait covers both delays in turn.
    t.eng.runFor(t.net->timing().initMs + t.net->timing().loadMs + 20);
    t.net->show();
    t.eng.runFor(2000);
    t.net->closeBreak();
    // Runs well past the break's natural end, so a reward timer left behind by the close would
    // show up in the list.
    t.eng.runFor(10000);
    EXPECT_EQ(t.phases(), (std::vector<std::string>{"init", "loaded", "displayed", "closed"}));
    EXPECT_FALSE(t.net->isLoaded());
}

TEST(SimulatedAdverts, FailingLoadsAndAShowWithNothingLoadedReportFailures) {
    NetTest t(true);
    t.net->load("u");
    // The load's failure time alone is enough for both events here: init is reported first, then
    // the failure.
    t.eng.runFor(t.net->timing().failMs + 20);
    EXPECT_EQ(t.phases(), (std::vector<std::string>{"init", "failed!"}));
    EXPECT_FALSE(t.net->isLoaded());
    t.net->show();
    t.eng.step(Engine::kStepMs);
    EXPECT_EQ(t.phases(), (std::vector<std::string>{"init", "failed!", "failed!"}));
    EXPECT_FALSE(t.net->showing());
}

TEST(SimulatedAdverts, ANetworkReplacedWhileItsAnswersArePendingSaysNothingMore) {
    NetTest t;
    t.net->load("u");
    // Destroys the network with both its init and its load unanswered. Timers that outlived it
    // would call into a destroyed object during the run that follows.
    t.net.reset();
    t.eng.runFor(5000);
    EXPECT_TRUE(t.heard.empty());
}

// ---- In the game ----

struct BreakTest {
    Harness h;
    int coins = 0;

    explicit BreakTest(const std::string& config = "") : h("sponsor") {
        // The settings have to be in place before start(), which decides from them whether to
        // install the network and whether its loads fail.
        if (!config.empty()) {
            readConfigFromText(config);
        }
        h.start();
        h.game->adFunctionInCoins = [this] { ++coins; };
    }
    void readConfigFromText(const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is on file
        // before the next line reads it. A named stream would still hold it in its buffer.
        std::ofstream(h.saveDir / "config.json") << text;
        readConfigFile(h.saveDir / "config.json", h.game->config, h.log());
    }
    // Null when the engine holds another kind of network, as with rewarded videos turned off.
    // untilLoaded() uses the result unchecked, so call that only with the simulated network in
    // place.
    SimulatedAdverts* net() { return dynamic_cast<SimulatedAdverts*>(h.engine->adverts.get()); }
    void untilLoaded() { h.runFor(net()->timing().initMs + net()->timing().loadMs + 50); }
    // A node already marked as removed can still be found by name, so it is counted as gone.
    Node* breakView() {
        Node* n = h.find("sponsorBreak");
        return n && !n->removed() ? n : nullptr;
    }
    std::string countdown() {
        auto* t = dynamic_cast<Text*>(h.find("sponsorBreakCountdown"));
        return t ? t->text() : "";
    }
};

TEST(SponsorBreak, AStartedGameLoadsAVideoAndAWatchedBreakPaysTheCoinShop) {
    BreakTest t;
    ASSERT_NE(t.net(), nullptr) << "the desktop's own network";
    EXPECT_EQ(t.h.game->g.tarStore, "desktop");
    EXPECT_FALSE(t.h.game->g.vidLetterOk);
    t.untilLoaded();
    ASSERT_TRUE(t.h.game->g.vidLetterOk);

    showRewardedVideo(*t.h.game, VideoRoute::Coins);
    t.h.engine->step(Engine::kStepMs);
    ASSERT_NE(t.breakView(), nullptr);
    EXPECT_EQ(t.h.engine->stage->children().back().get(), t.breakView()) << "above everything";
    auto* line = dynamic_cast<Text*>(t.h.find("sponsorBreakText"));
    ASSERT_NE(line, nullptr);
    std::string said = line->text();
    // The text may be broken over lines to fit, so line breaks become spaces before the phrase is
    // looked for.
    std::replace(said.begin(), said.end(), '\n', ' ');
    EXPECT_NE(said.find("sponsor's video would play here"), std::string::npos) << said;
    std::vector<std::string> counted;
    // Each reading is taken before its second runs. The first comes one step into the break, when
    // slightly under five seconds are left and "5" still shows, so the count is rounded up.
    for (int s = 0; s < 5; ++s) {
        counted.push_back(t.countdown());
        t.h.runFor(1000);
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    // The five seconds are over by now; the extra 100 ms lets the break close and its node go.
    t.h.runFor(100);
    EXPECT_EQ(t.breakView(), nullptr);
    EXPECT_EQ(t.coins, 1);
    // The next video is on its way, and comes.
    EXPECT_FALSE(t.h.game->g.vidLetterOk);
    t.h.runFor(t.net()->timing().loadMs + 50);
    EXPECT_TRUE(t.h.game->g.vidLetterOk);
}

TEST(SponsorBreak, ItsCloseButtonAndEscapeEndItWithoutTheRewardAndGiveTheRouteBack) {
    for (bool byKey : {false, true}) {
        BreakTest t;
        std::vector<VideoRoute> unrewarded;
        t.h.game->onVideoWithoutReward = [&](VideoRoute r) { unrewarded.push_back(r); };
        t.untilLoaded();
        showRewardedVideo(*t.h.game, VideoRoute::Revive);
        t.h.runFor(1500);
        ASSERT_NE(t.breakView(), nullptr);
        if (byKey) {
            t.h.engine->postKey("Escape");
            t.h.runFor(100);
        } else {
            t.h.tap("sponsorBreakClose");
        }
        t.h.runFor(100);
        std::string what = byKey ? "Escape" : "close button";
        EXPECT_EQ(t.breakView(), nullptr) << what;
        // Comparing the whole list also proves that the route came back once, not once for the
        // close and again at the break's planned end.
        EXPECT_EQ(unrewarded, std::vector<VideoRoute>{VideoRoute::Revive}) << what;
        EXPECT_FALSE(t.h.game->g.adsinGame) << what;
        EXPECT_FALSE(t.h.game->loadedSettings.get(key::videoReviveTicker)) << what;
        // Longer than the whole break, so a reward still pending would have been paid by now. It
        // also leaves time for the next load to finish.
        t.h.runFor(6000);
        EXPECT_EQ(t.coins, 0) << what;
        EXPECT_NE(t.h.engine->scenes->currentName(), "refesher") << what;
        // Closed early, a new video is still asked for.
        EXPECT_TRUE(t.h.game->g.vidLetterOk) << what;
    }
}

TEST(SponsorBreak, NothingBelowHearsATouchOrAKeyWhileItIsUp) {
    BreakTest t;
    t.untilLoaded();
    showRewardedVideo(*t.h.game, VideoRoute::Coins);
    t.h.runFor(100);
    // A dialog opened during the break, as a timer of the game might open one.
    int answered = 0;
    MsgBoxOptions o;
    o.width = 300, o.height = 200, o.messageType = "ok", o.title = "Notice!", o.bodyText = "Below the break";
    std::shared_ptr<Group> box;
    o.func.push_back([&] {
        ++answered;
        // The lambda holds box by reference, and box is filled only when createMsgBox returns,
        // hence the null check.
        if (box) box->removeSelf();
    });
    box = createMsgBox(*t.h.game, o);
    // And a screen listening for keys of its own since.
    int keysBelow = 0;
    // The count is raised before it is compared, so this returns true for any key it hears, and
    // one leaked key is enough to fail the test.
    ListenerId below = t.h.engine->onKey([&](const std::string&) { return ++keysBelow > 0; });
    t.h.runFor(100);
    EXPECT_EQ(t.h.engine->stage->children().back().get(), t.breakView()) << "the dialog goes under the break";
    Node* ok = t.h.find("okOnly");
    ASSERT_NE(ok, nullptr);
    Point p = t.h.centreOf(ok);
    // Touches the exact spot of the dialog's button, which lies under the break, so only the break
    // can keep it from answering.
    t.h.touchAt(TouchPhase::Began, p);
    t.h.touchAt(TouchPhase::Ended, p);
    for (const char* k : {"Enter", "Space", "a", "Backspace"}) t.h.engine->postKey(k);
    t.h.runFor(100);
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(keysBelow, 0);
    EXPECT_NE(t.breakView(), nullptr) << "only Escape closes it";
    // Taken off before the last Enter, which is meant for the dialog and would otherwise have this
    // listener in its way.
    t.h.engine->removeListener(below);
    // Once the break is over, the dialog answers again.
    t.h.runFor(5000);
    EXPECT_EQ(t.breakView(), nullptr);
    EXPECT_EQ(t.coins, 1);
    t.h.engine->postKey("Enter");
    t.h.runFor(100);
    EXPECT_EQ(answered, 1);
}

// Either setting must leave the player in the same place: no video on offer, no break shown, and a
// request that hands its route straight back. They differ in whether a network object exists at
// all.
TEST(SponsorBreak, SettingsTurnTheNetworkOffOrMakeItsLoadsFail) {
    struct Case {
        const char* config;
        bool network;
    };
    const Case cases[] = {{R"({"rewardedVideos": false})", false}, {R"({"rewardedVideoLoadsFail": true})", true}};
    for (const Case& c : cases) {
        BreakTest t(c.config);
        EXPECT_EQ(t.net() != nullptr, c.network) << c.config;
        // Long enough for several load attempts, so the flag is seen to stay down and not merely
        // to be late.
        t.h.runFor(10000);
        EXPECT_FALSE(t.h.game->g.vidLetterOk) << c.config;
        std::vector<VideoRoute> unrewarded;
        t.h.game->onVideoWithoutReward = [&](VideoRoute r) { unrewarded.push_back(r); };
        showRewardedVideo(*t.h.game, VideoRoute::Swap);
        t.h.runFor(100);
        EXPECT_EQ(t.breakView(), nullptr) << c.config;
        EXPECT_EQ(unrewarded, std::vector<VideoRoute>{VideoRoute::Swap}) << c.config;
        EXPECT_FALSE(t.h.game->g.giveSwap) << c.config;
    }
}

TEST(SponsorBreak, ANetworkReplacedMidBreakTakesItsBreakAlong) {
    BreakTest t;
    t.untilLoaded();
    showRewardedVideo(*t.h.game, VideoRoute::Coins);
    t.h.runFor(100);
    ASSERT_NE(t.breakView(), nullptr);
    // The assignment destroys the old network in the middle of its break. From here net() gives
    // null.
    t.h.engine->adverts = std::make_unique<NoAdverts>();
    int keys = 0;
    t.h.engine->onKey([&](const std::string&) { return ++keys > 0; });
    t.h.engine->postKey("Enter");
    t.h.runFor(6000);
    EXPECT_EQ(t.breakView(), nullptr);
    // Enter reaching this new listener shows that the break's hold on the keys went with its
    // network, not just its picture.
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(t.coins, 0);
}

TEST(SponsorBreak, StartUpKeepsANetworkThePlatformPutIn) {
    Harness h("sponsor-own");
    // Installed before start(), which must leave the same object in the engine and initialise it
    // once. The engine owns it; mine is only a pointer for looking at it.
    HandAdverts* mine = &HandAdverts::installIn(*h.engine, /*loaded=*/false);
    h.start();
    EXPECT_EQ(h.engine->adverts.get(), mine);
    EXPECT_EQ(mine->inits.size(), 1u);
}

}  // namespace
}  // namespace vz::test
