// The coin shop: the network test at each opening, the video for 150 coins,
// the four social visits paid on the way back to the game (once each), the
// trips to the background that pay nothing, the buttons' looks, closing,
// its keys and its coin counter.
#include <gtest/gtest.h>

#include "fakes.h"
#include "harness.h"
#include "screens/coin_shop.h"
#include "shell/rewards.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// The order matches the flags array in the network test, which pairs buttons and flags by index.
const std::vector<std::string> kSocial = {"coinShopFacebook", "coinShopTwitter", "coinShopInstagram", "coinShopTwitch"};

class CoinShopTest : public ::testing::Test {
protected:
    CoinShopTest() { h.log().setEcho(false); }

    // The save is written before start-up so that the game loads these coins and slots. The edit
    // comes last and can override them.
    void start(const std::function<void(Record&)>& edit = {}) {
        Record r = startupSave();
        r["currency"] = 500;
        r["inventory"] = Record::array({1, 3, 6, 7, 7});
        if (edit) edit(r);
        h.writeSave(r.dump());
        h.start();
        adverts = &HandAdverts::installIn(*h.engine);
        // The probe works on the fixture's own online and probes, so a test can change the network
        // between openings and count how often it was tested.
        h.engine->network = std::make_unique<FixedProbe>(online, probes);
        below.registerAs(h, "equip");
        h.engine->scenes->gotoScene("equip");
        h.engine->step(Engine::kStepMs);
    }
    void openShop() {
        ASSERT_TRUE(h.engine->scenes->showOverlay("coins", {.effect = Effect::Fade, .time = 400, .isModal = true}));
        // 420 ms runs just past the 400 ms fade, so the shop has finished opening before a test
        // touches it.
        h.runFor(420);
        ASSERT_EQ(h.engine->scenes->overlayName(), "coins");
    }
    void key(const std::string& k) {
        h.engine->postKey(k);
        h.engine->step(Engine::kStepMs);
        h.engine->step(Engine::kStepMs);
    }
    // Away to the browser and back.
    void backFromBackground() {
        // Each event gets its own step, so the game has handled the suspend before the resume is
        // posted.
        h.engine->postSystem(SystemEvent::Suspend);
        h.engine->step(Engine::kStepMs);
        h.engine->postSystem(SystemEvent::Resume);
        h.engine->step(Engine::kStepMs);
    }
    float alphaOf(const std::string& name) { return h.find(name)->alpha; }
    std::string coinsShown() { return static_cast<Text*>(h.find("coinShopCoins"))->text(); }
    const std::vector<std::string>& opened() { return h.engine->links->opened; }
    // Looks through the stage's direct children and passes over boxes already removed that may
    // still be in the list. Null means that no message is open.
    Group* box() {
        for (const auto& c : h.engine->stage->children())
            if (c->name == "msgBox" && !c->removed()) return static_cast<Group*>(c.get());
        return nullptr;
    }
    Globals& g() { return h.game->g; }

    Harness h{"coin-shop"};
    StandIn below{.showing = "screenBelow"};  // the screen the coin shop is opened over
    // Points at the adverts that start() installs in the engine, so it is null until then.
    HandAdverts* adverts = nullptr;
    bool online = true;
    int probes = 0;
};

TEST_F(CoinShopTest, EachOpeningTestsTheNetworkAndTheSocialButtonsFollowItAndTheirFlags) {
    struct Case {
        bool online;
        bool facebook, twitter, instagram, twitch;
    };
    const Case cases[] = {{true, false, false, false, false},
                          {true, true, false, true, false},
                          {false, false, false, false, false},
                          {true, true, true, true, true}};
    start();
    int opening = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "online " << c.online << " flags " << c.facebook << c.twitter << c.instagram
                                        << c.twitch);
        // The network and the flags are set before the shop opens, because it looks at the network
        // at each opening.
        online = c.online;
        SaveRecord& r = h.game->loadedSettings;
        r.set(key::viewFacebook, c.facebook);
        r.set(key::viewTwitter, c.twitter);
        r.set(key::viewInstagram, c.instagram);
        r.set(key::viewTwitch, c.twitch);
        openShop();
        EXPECT_EQ(probes, ++opening);
        EXPECT_EQ(g().isOnline, c.online);
        const bool flags[] = {c.facebook, c.twitter, c.instagram, c.twitch};
        for (size_t i = 0; i < kSocial.size(); ++i) {
            // A button is active only when online and not yet spent. An inactive one opens at
            // 0.75, unlike the 0.5 it has right after its visit has been paid.
            const bool active = c.online && !flags[i];
            EXPECT_FLOAT_EQ(alphaOf(kSocial[i]), active ? 1.0f : 0.75f) << kSocial[i];
            if (h.find(kSocial[i])->visible) h.tap(kSocial[i]);
        }
        // The flags array keeps the values from before the taps, which themselves mark visits as
        // spent. With Facebook and Instagram spent, two pages open; offline none do, though no
        // flag is set.
        const size_t expected = static_cast<size_t>(std::count(std::begin(flags), std::end(flags), false));
        EXPECT_EQ(opened().size(), c.online ? expected : 0u) << "only active buttons open a page";
        // The list is emptied so that the next opening is counted from zero.
        h.engine->links->opened.clear();
        h.engine->scenes->hideOverlay();
        h.engine->step(Engine::kStepMs);
    }
}

TEST_F(CoinShopTest, TwitchTakesTheMiddleOfItsRowOnlyWhenInstagramIsSpentAndItIsNot) {
    struct Case {
        bool instagram, twitch, centred;
    };
    const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.instagram << c.twitch);
        h.game->loadedSettings.set(key::viewInstagram, c.instagram);
        h.game->loadedSettings.set(key::viewTwitch, c.twitch);
        openShop();
        const float twitch = h.centreOf(h.find("coinShopTwitch")).x;
        const float row = h.centreOf(h.find("coinShopFrame")).x;
        // With Instagram spent and Twitch not, Twitch stands at the frame's centre. In the other
        // three cases the two keep their places, Instagram to the left of the middle and Twitch to
        // the right.
        if (c.centred) {
            EXPECT_NEAR(twitch, row, 0.5f);
        } else {
            EXPECT_GT(twitch, row + 50);
            EXPECT_LT(h.centreOf(h.find("coinShopInstagram")).x, row - 50);
        }
        h.engine->scenes->hideOverlay();
        h.engine->step(Engine::kStepMs);
    }
}

TEST_F(CoinShopTest, AFacebookVisitPaysTwoHundredFiftyOnTheWayBackOnceAndOnlyOnce) {
    start();
    openShop();
    Node* facebook = h.find("coinShopFacebook");
    // The press and the release are sent apart so that the shrunken look in between can be
    // checked.
    h.touchAt(TouchPhase::Began, h.centreOf(facebook));
    EXPECT_FLOAT_EQ(facebook->xScale, 0.9f);
    h.touchAt(TouchPhase::Ended, h.centreOf(facebook));
    EXPECT_FLOAT_EQ(facebook->xScale, 1);
    ASSERT_EQ(opened(), std::vector<std::string>{h.game->config.facebookUrl});
    // The flag is set by the tap and the coins come only on the return, which is why a second tap
    // opens nothing while the balance is still 500.
    EXPECT_TRUE(h.game->loadedSettings.get(key::viewFacebook)) << "spent from the tap";
    h.tap("coinShopFacebook");
    EXPECT_EQ(opened().size(), 1u) << "a second tap opens nothing";
    EXPECT_EQ(g().currency, 500);

    backFromBackground();
    EXPECT_EQ(g().currency, 750);
    EXPECT_EQ(coinsShown(), "750");
    // The payment has already reached the save file here, before the message is answered.
    Record f = h.savedFile();
    EXPECT_EQ(f["currency"], 750);
    EXPECT_EQ(f["viewFacebook"], true);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(static_cast<Text*>(box()->find("msgBoxTitle"))->text(), "Thanks!");
    EXPECT_EQ(static_cast<Text*>(box()->find("msgBoxText"))->text(), "Here's 250 coins, Enjoy!");
    EXPECT_FLOAT_EQ(alphaOf("coinShopFacebook"), 1);
    h.tap("okOnly");
    EXPECT_EQ(box(), nullptr);
    // The button keeps its full look while the thanks are showing and fades to half once they are
    // dismissed; a reopened shop shows it at 0.75.
    EXPECT_FLOAT_EQ(alphaOf("coinShopFacebook"), 0.5f);

    // The first return used up the pending visit, so another trip and another tap must leave 750
    // coins and no message.
    backFromBackground();
    h.tap("coinShopFacebook");
    EXPECT_EQ(g().currency, 750) << "paid once";
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_EQ(box(), nullptr);

    h.engine->scenes->hideOverlay();
    h.engine->step(Engine::kStepMs);
    openShop();
    EXPECT_FLOAT_EQ(alphaOf("coinShopFacebook"), 0.75f);
    for (size_t i = 1; i < kSocial.size(); ++i) EXPECT_FLOAT_EQ(alphaOf(kSocial[i]), 1) << kSocial[i];
}

TEST_F(CoinShopTest, ATripToTheBackgroundThatNoVisitBeganPaysNothing) {
    start();
    openShop();
    backFromBackground();
    EXPECT_EQ(g().currency, 500);
    EXPECT_EQ(box(), nullptr);
    // A visit begun in a coin shop that was then closed pays nothing either.
    h.tap("coinShopTwitter");
    // Confirms that a visit really began; otherwise the unpaid return below would prove nothing.
    ASSERT_EQ(opened().size(), 1u);
    h.tap("coinShopClose");
    h.runFor(420);
    ASSERT_EQ(h.engine->scenes->overlayName(), "");
    backFromBackground();
    EXPECT_EQ(g().currency, 500);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(h.savedFile()["currency"], 500);
}

TEST_F(CoinShopTest, AVideoPaysExactlyOneHundredFiftyAndTheCounterShowsItAtOnce) {
    start();
    // With no video ready, the button is dimmed and a tap must not show an advert.
    g().vidLetterOk = false;
    openShop();
    EXPECT_FLOAT_EQ(alphaOf("coinShopVideo"), 0.5f);
    h.tap("coinShopVideo");
    EXPECT_EQ(adverts->shows, 0);
    g().vidLetterOk = true;
    // The button takes up the changed flag during a step, so its look is checked only after one.
    h.engine->step(Engine::kStepMs);
    EXPECT_FLOAT_EQ(alphaOf("coinShopVideo"), 1);
    h.tap("coinShopVideo");
    EXPECT_EQ(adverts->shows, 1);
    EXPECT_FALSE(g().giveBonus || g().adsinGame || g().giveLetterVid || g().giveSwap);
    // The fake advert only counts its showings, so the reward is reported by hand. 500 coins plus
    // 150 make 650, in the game, on the counter and in the file.
    functionAdListener(*h.game, {"reward"});
    EXPECT_EQ(g().currency, 650);
    EXPECT_EQ(coinsShown(), "650");
    EXPECT_EQ(h.savedFile()["currency"], 650);
    EXPECT_FALSE(g().vidLetterOk);
    h.engine->step(Engine::kStepMs);
    EXPECT_FLOAT_EQ(alphaOf("coinShopVideo"), 0.5f) << "until the next one loads";
}

TEST_F(CoinShopTest, CreditingOverTheEquipScreenLeavesItsSlotsAsTheyWere) {
    start();
    openShop();
    g().vidLetterOk = true;
    h.engine->step(Engine::kStepMs);
    h.tap("coinShopVideo");
    functionAdListener(*h.game, {"reward"});
    h.tap("coinShopInstagram");
    backFromBackground();
    h.tap("okOnly");
    Record f = h.savedFile();
    EXPECT_EQ(f["currency"], 500 + 150 + 250);
    // Both payments write the save while the equip screen lies underneath, and the inventory must
    // come through unchanged, its repeated 7 included.
    EXPECT_EQ(f["inventory"], Record::array({1, 3, 6, 7, 7}));
    h.tap("coinShopClose");
    h.runFor(420);
    EXPECT_EQ(h.engine->scenes->currentName(), "equip");
    EXPECT_TRUE(h.find("screenBelow")->visible);
    EXPECT_FALSE(h.game->adFunctionInCoins) << "the reward handler went with the shop";
}

TEST_F(CoinShopTest, CloseFadesOutInFourHundredMillisecondsAndEscapeIsClose) {
    start();
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "close button");
        openShop();
        if (byKey)
            key("Escape");
        else
            h.tap("coinShopClose");
        // At 350 ms the 400 ms fade is still running: the shop is no longer the overlay, but its
        // nodes are still there. Another 100 ms takes it past the end.
        h.runFor(350);
        EXPECT_EQ(h.engine->scenes->overlayName(), "") << "no longer the overlay";
        EXPECT_NE(h.find("coinShopDim"), nullptr) << "still fading";
        h.runFor(100);
        EXPECT_EQ(h.find("coinShopDim"), nullptr);
    }
}

TEST_F(CoinShopTest, ArrowsMoveAVisibleFocusOverTheOffersAndEnterPicks) {
    start();
    g().vidLetterOk = true;
    openShop();
    Node* focus = h.find("coinShopFocus");
    EXPECT_FALSE(focus->visible);
    key("Down");
    ASSERT_TRUE(focus->visible);
    // Compares centres to within one unit, so it checks where the focus is drawn and not just
    // which offer is recorded as chosen.
    auto on = [&](const std::string& name) {
        Point f = h.centreOf(focus), n = h.centreOf(h.find(name));
        return std::abs(f.x - n.x) < 1 && std::abs(f.y - n.y) < 1;
    };
    EXPECT_TRUE(on("coinShopVideo"));
    key("Down");
    EXPECT_TRUE(on("coinShopFacebook"));
    key("Right");
    EXPECT_TRUE(on("coinShopTwitter"));
    key("Down");
    EXPECT_TRUE(on("coinShopTwitch"));
    // From Twitch, Up returns to Twitter in the same column, and Enter must then open Twitter's
    // page and no other.
    key("Up");
    key("Enter");
    EXPECT_EQ(opened(), std::vector<std::string>{h.game->config.twitterUrl});
    key("Up");
    key("Up");
    EXPECT_TRUE(on("coinShopVideo"));
    key("Enter");
    EXPECT_EQ(adverts->shows, 1);
}

TEST_F(CoinShopTest, ItsOwnCoinCounterFollowsTheCoinsAndReopensTheShopAfresh) {
    start();
    openShop();
    EXPECT_EQ(coinsShown(), "500");
    // The coins are changed directly, with no payment, so the counter has to notice the new value
    // by itself at the next step.
    g().currency = 512;
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(coinsShown(), "512");
    h.tap("coinShopTwitch");
    ASSERT_EQ(opened().size(), 1u);
    // The Twitch visit is pending when the shop is rebuilt, so the trip that follows pays nothing,
    // though the visit stays spent.
    h.tap("coinShopCoinBar");
    h.runFor(420);
    EXPECT_EQ(h.engine->scenes->overlayName(), "coins");
    EXPECT_EQ(probes, 2) << "a fresh network test";
    backFromBackground();
    EXPECT_EQ(g().currency, 512) << "the rebuilt shop has no pending visit";
    EXPECT_FLOAT_EQ(alphaOf("coinShopTwitch"), 0.75f) << "spent at the tap";
}

}  // namespace
}  // namespace vz::test
