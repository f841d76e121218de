// Shared services: display configuration, clock text, number text, the
// network probe, the sound gating and the coin counter's offline answer.
#include <gtest/gtest.h>

#include "fakes.h"
#include "harness.h"
#include "kit/coin_counter.h"
#include "shell/services.h"

namespace vz::test {
namespace {

// Checks the shared functions from the outside. The pure conversions run over tables of input and
// expected result; the other tests build a Harness under a name of their own, set fields on its
// game, then read the log, the recorded sounds or the stage. Probe host and port go into the
// config before the probe or start() runs, because the answer is worked out at that moment. A game
// with no host set counts as offline.
TEST(DisplayConfig, ContentHeightByPixelHeight) {
    // Only 960, 1024 and 2048 give 480 here; the other heights, 0 among them, come out as 568.
    const std::pair<int, float> cases[] = {{1136, 568}, {1334, 568}, {1920, 568}, {960, 480},
                                           {1024, 480}, {2048, 480}, {2436, 568}, {0, 568}};
    for (auto [px, h] : cases) EXPECT_EQ(contentHeightForPixelHeight(px), h) << px;
}

// The text shows two neighbouring units: minutes and seconds below 3600, hours and minutes below
// 86400, then days and hours. So 90000 is one day and one hour, 01:01, and both 3600 and 86400
// read 01:00. Days may take three digits, and a negative count reads as zero.
TEST(ClockText, ConvertToShort) {
    const std::pair<long long, const char*> cases[] = {
        {0, "00:00"},     {59, "00:59"},    {300, "05:00"},   {3599, "59:59"},     {3600, "01:00"},
        {86399, "23:59"}, {90000, "01:01"}, {86400, "01:00"}, {8640000, "100:00"}, {-5, "00:00"}};
    for (auto [s, text] : cases) EXPECT_EQ(convertToShort(s), text) << s;
}

TEST(NumberText, WholeNumbersHaveNoPoint) {
    EXPECT_EQ(numberText(200), "200");
    EXPECT_EQ(numberText(-3), "-3");
    EXPECT_EQ(numberText(0.05), "0.05");
    EXPECT_EQ(numberText(1.5), "1.5");
}

TEST(NetworkProbe, ConnectsToALoopbackListener) {
    LoopbackSocket l;
    ASSERT_TRUE(l.ok());
    Harness h("probe-open");
    h.game->config.probeHost = "127.0.0.1";
    h.game->config.probePort = l.port();
    EXPECT_TRUE(testNetworkConnection(*h.game));
}

TEST(NetworkProbe, ClosedPortIsOffline) {
    LoopbackSocket l;
    ASSERT_TRUE(l.ok());
    // The port is read while the listener is open and then released, so the probe gets a real port
    // number that nothing is expected to answer on.
    int port = l.port();
    l.close();
    Harness h("probe-closed");
    h.game->config.probeHost = "127.0.0.1";
    h.game->config.probePort = port;
    EXPECT_FALSE(testNetworkConnection(*h.game));
}

TEST(NetworkProbe, NoHostOrAForeignHostInATestRunIsOfflineWithoutConnecting) {
    Harness h("probe-none");
    EXPECT_FALSE(testNetworkConnection(*h.game));
    Harness h2("probe-foreign");
    h2.game->config.probeHost = "example.com";
    EXPECT_FALSE(testNetworkConnection(*h2.game));
    EXPECT_TRUE(h2.log().contains("only loopback"));
    EXPECT_FALSE(h.log().contains("only loopback")) << "each game has its own log";
}

TEST(NetworkProbe, StartUpStoresTheAnswer) {
    LoopbackSocket l;
    ASSERT_TRUE(l.ok());
    Harness h("probe-start");
    h.game->config.probeHost = "127.0.0.1";
    h.game->config.probePort = l.port();
    h.start();
    EXPECT_TRUE(h.game->g.isOnline);
}

TEST(SoundGating, SfxAndMusicFlags) {
    Harness h("gating");
    h.start();
    h.clearSounds();
    h.game->g.sfx = false;
    h.game->playSound("buttonTap");
    EXPECT_EQ(h.countSound("sfx_button_tap"), 0);
    h.game->g.sfx = true;
    h.game->playSound("buttonTap");
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1);

    // Music left running from start-up would make the isPlaying check below fail whatever the flag
    // did.
    h.engine->audio->stop(0);
    h.game->g.music = false;
    h.game->playMusic("menuMusic", 0.8f);
    EXPECT_FALSE(h.audio().isPlaying(kMusicChannel));
    h.game->g.music = true;
    h.game->playMusic("bossroomMusic", 0.5f);
    EXPECT_NE(h.audio().pathOn(kMusicChannel).find("BossTheme"), std::string::npos);
    EXPECT_FLOAT_EQ(h.audio().volume(kMusicChannel), 0.5f);
}

TEST(SizedImage, TakesTheFileSizeOrAPlaceholderSize) {
    Harness h("sized");
    std::filesystem::create_directories(h.saveDir / "res/images");
    // A PNG header is enough: only the size is read.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,  0, 0, 13, 'I', 'H', 'D',
                                 'R',  0,   0,   0,   47,   0,    0,    0,    43, 8, 6, 0,  0,   0};
    std::ofstream(h.saveDir / "res/images/x.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
    h.engine->resources.prependRoot(h.saveDir / "res");
    auto img = newSizedImageNoDimensions(*h.game, "images/x.png");
    // After the IHDR tag come width and height as big-endian 32-bit numbers: 0 0 0 47, then 0 0 0
    // 43.
    EXPECT_EQ(img->width(), 47);
    EXPECT_EQ(img->height(), 43);
    EXPECT_EQ(img->parent(), nullptr);
    h.log().clear();
    auto missing = newSizedImageNoDimensions(*h.game, "images/none.png");
    EXPECT_GT(missing->width(), 0);
    EXPECT_TRUE(h.log().contains("images/none.png"));
}

TEST(CoinShopEntry, OfflineShowsTheNoticeAndKeepsTheScreen) {
    Harness h("coins-offline");
    h.start();
    h.runFor(100);
    auto counter = make<Rect>(60, 30);
    counter->name = "coinCounter";
    counter->x = 160, counter->y = 20;
    Game* game = h.game.get();
    counter->addTouch([game](TouchEvent& e) { return goToCoinShop(*game, e); });
    h.engine->stage->insert(counter);
    std::string scene = h.engine->scenes->currentName();
    h.clearSounds();
    h.tap("coinCounter");
    h.runFor(500);
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1);
    EXPECT_EQ(h.engine->scenes->currentName(), scene);
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    Node* ok = h.find("okOnly");
    ASSERT_NE(ok, nullptr) << "the No Internet Connection box is shown";
    h.tap("okOnly");
    // The box is searched for by name again because the tap may have destroyed the node that ok
    // points to.
    EXPECT_EQ(h.find("okOnly"), nullptr) << "OK removes the box";
}

}  // namespace
}  // namespace vz::test
