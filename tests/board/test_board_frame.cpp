// The board's frame in the real display tree: the hero's health and its
// bar, the blinks, the enemy bar's styles, the preview, the error shake, the
// phase banners, the look of each turn, the back button and coin counter.
#include <gtest/gtest.h>

#include <cmath>

#include "board_fixture.h"
#include "case_names.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

// Walks depth first and puts a node in the list before its children, so same-named nodes come out
// in tree order. The floating number test relies on that: its two copies share one name, and index
// 0 has to be the black one.
void collect(Node& n, const std::string& name, std::vector<Node*>& out) {
    if (n.name == name) out.push_back(&n);
    if (auto* g = dynamic_cast<Group*>(&n))
        for (auto& c : g->children()) collect(*c, name, out);
}

// The tests drive the frame through the board a real open() builds, then read the result from the
// nodes' scale, alpha, position and picture. Nodes are looked up by name, so renaming one in the
// board breaks the tests that ask for it.
class FrameTest : public BoardTest {
protected:
    // The counter goes in after the base set-up, so nothing done there can replace it. A test then
    // sees that a save was asked for by the rise in the count.
    void SetUp() override {
        BoardTest::SetUp();
        h.game->saveSettings = [this] { ++saves; };
    }
    std::vector<Node*> all(const std::string& name) {
        std::vector<Node*> out;
        collect(*h.engine->stage, name, out);
        return out;
    }
    // The cast is unchecked, so the name "floatingText" must stay reserved for Text nodes. One
    // number shown on screen gives two entries, because its black and white copies are both
    // listed.
    std::vector<std::string> floatingTexts() {
        std::vector<std::string> out;
        for (Node* n : all("floatingText")) out.push_back(static_cast<Text*>(n)->text());
        return out;
    }
    // Hands out a reference into the live tree, so the name must already be there: call it after
    // open(). The reference is good only as long as the node itself.
    Image& image(const std::string& name) {
        auto* i = node<Image>(name);
        EXPECT_NE(i, nullptr) << name;
        return *i;
    }
    // Compare this with a value read just before the step under test, not with zero, since it
    // counts from set-up on.
    int saves = 0;
};

TEST_F(FrameTest, ABlowTakesHealthAndIsRecordedAndSaved) {
    struct Case {
        double amount, healthAfter;
    };
    open();
    // The cases share one battle and build on each other: 20 - 3 leaves 17, then 0 and -1 take
    // nothing, and 25 stops at 0 instead of going to -8. The recorded damage is the amount as
    // given, so it reads -1 and 25 even where less health was lost.
    for (Case c : {Case{3, 17}, {0, 17}, {-1, 17}, {25, 0}}) {
        SCOPED_TRACE(c.amount);
        const int before = saves;
        frame().decreasePlayerHealth(c.amount);
        EXPECT_EQ(g().curPlayerHealth, c.healthAfter);
        EXPECT_EQ(battle().enemyDamage, c.amount);
        // One save per blow, also for the two that leave the health as it was.
        EXPECT_EQ(saves, before + 1);
    }
}

TEST_F(FrameTest, TheBlowShowsAsANumberOrBlockedOrNothing) {
    struct Case {
        std::optional<double> amount;
        std::vector<std::string> texts;
        int hitSounds;
    };
    open();
    // 12 of 20 gives the 0.6 expected of both bars in each case. The share holds even for the blow
    // of 5, because this call only shows a blow; taking the health off is the job of
    // decreasePlayerHealth.
    g().curPlayerHealth = 12;
    for (const Case& c : {Case{5.0, {"5", "5"}, 1}, Case{0.0, {}, 0}, Case{std::nullopt, {}, 0},
                          Case{-1.0, {"Blocked", "Blocked"}, 0}}) {
        // 999 only labels the case that has no amount.
        SCOPED_TRACE(c.amount ? *c.amount : 999);
        h.clearSounds();
        frame().updatePlayerHealth(false, c.amount);
        EXPECT_EQ(floatingTexts(), c.texts);
        EXPECT_EQ(h.countSound("sfx_player_hit"), c.hitSounds);
        EXPECT_FLOAT_EQ(image("playerLifeBar").yScale, 0.6f);
        EXPECT_FLOAT_EQ(image("playerLifeBarTemp").yScale, 0.6f);
        // Runs past the 1500 ms life of the number, which also keeps one case's texts out of the
        // next case's list.
        h.runFor(1600);
        EXPECT_TRUE(floatingTexts().empty()) << "the number goes after 1500 ms";
    }
}

TEST_F(FrameTest, TheFloatingNumberRisesAndGrows) {
    open();
    frame().updatePlayerHealth(false, 3.0);
    auto texts = all("floatingText");
    ASSERT_EQ(texts.size(), 2u);
    // The white copy sits 2 units up and left of the black one.
    EXPECT_FLOAT_EQ(texts[1]->x, texts[0]->x - 2);
    EXPECT_FLOAT_EQ(texts[1]->y, texts[0]->y - 2);
    const float startY = texts[0]->y;
    // Stops just short of the 1500 ms at which the texts are removed, as the pointers must still
    // be good. A steady rise of 50 units would have reached about 49.3 by now, hence the
    // tolerance.
    h.runFor(1480);
    EXPECT_NEAR(texts[0]->y, startY - 50, 1.5);
    EXPECT_NEAR(texts[0]->xScale, 1.5, 0.03);
}

TEST_F(FrameTest, LifeBarsStayBetweenOnePercentAndFull) {
    struct Case {
        double cur, full;
        float share;
    };
    open();
    // The share is health over full health, held between 0.01 and 1. So -4 of 20 and 0.1 of 20
    // (0.005) both give 0.01, 30 of 20 gives 1, and a full health of 0 gives 0.01 instead of a
    // division by zero.
    for (Case c :
         {Case{10, 20, 0.5f}, {0, 20, 0.01f}, {-4, 20, 0.01f}, {0.1, 20, 0.01f}, {30, 20, 1.0f}, {5, 0, 0.01f}}) {
        SCOPED_TRACE(c.cur);
        g().curPlayerHealth = c.cur, g().playerHealth = c.full;
        g().curEnemyHealth = c.cur, g().enemyHealth = c.full;
        frame().updatePlayerHealth(false, std::nullopt);
        EXPECT_FLOAT_EQ(image("playerLifeBar").yScale, c.share);
        frame().drawLifeBars();
        EXPECT_FLOAT_EQ(image("enemyLifeBar").yScale, c.share);
        EXPECT_FLOAT_EQ(image("enemyLifeBarTemp").yScale, c.share);
        // These setters take a finished share, so the test guards the division here. The two calls
        // above work from the health fields and must cope with a full health of 0 themselves.
        frame().setPreviewBars(c.full > 0 ? c.cur / c.full : 0, c.full > 0 ? c.cur / c.full : 0);
        EXPECT_FLOAT_EQ(image("playerLifeBarTemp").yScale, c.share);
        frame().setEnemyLifeBar(c.full > 0 ? c.cur / c.full : 0);
        EXPECT_FLOAT_EQ(image("enemyLifeBar").yScale, c.share);
    }
}

TEST_F(FrameTest, AHealGrowsTheLiveBarBackWhileThePreviewWaits) {
    g().curPlayerHealth = 5;
    open();
    frame().updatePlayerHealth(false, std::nullopt);
    // The health stays at 5 of 20, so it is the flag that sends the live bar up to full. The
    // preview bar keeps the real share, 5 / 20 = 0.25.
    frame().updatePlayerHealth(true, std::nullopt);
    h.runFor(100);
    EXPECT_GT(image("playerLifeBar").yScale, 0.3f);
    EXPECT_LT(image("playerLifeBar").yScale, 1.0f);
    h.runFor(120);
    EXPECT_FLOAT_EQ(image("playerLifeBar").yScale, 1.0f);
    EXPECT_FLOAT_EQ(image("playerLifeBarTemp").yScale, 0.25f);
}

TEST_F(FrameTest, ThePreviewBarsTakeTheirSharesAndTheEnemyBarLosesItsTint) {
    open();
    // A red tint has no green in it, so a green of 1 afterwards shows that the call put the tint
    // back.
    image("enemyLifeBar").tint = {1, 0, 0, 1};
    frame().setPreviewBars(0.35, 0.8);
    EXPECT_FLOAT_EQ(image("playerLifeBarTemp").yScale, 0.35f);
    EXPECT_FLOAT_EQ(image("enemyLifeBarTemp").yScale, 0.8f);
    EXPECT_FLOAT_EQ(image("enemyLifeBar").tint.g, 1.0f);
    frame().setPreviewBars(-2, 7);
    EXPECT_FLOAT_EQ(image("playerLifeBarTemp").yScale, 0.01f);
    EXPECT_FLOAT_EQ(image("enemyLifeBarTemp").yScale, 1.0f);
}

TEST_F(FrameTest, TheHerosBarBlinksFromTheStartTheEnemysFromTheFirstPick) {
    open();
    Image& hero = image("playerLifeBar");
    Image& enemy = image("enemyLifeBar");
    // The samples at 480 and 980 ms fall near the bottom and the top of a blink that takes about
    // half a second each way.
    h.runFor(480);
    EXPECT_LT(hero.alpha, 0.1f);
    h.runFor(500);
    EXPECT_GT(hero.alpha, 0.9f);
    deal("catsmnop");
    EXPECT_FLOAT_EQ(enemy.alpha, 1.0f);
    pick(1);
    h.runFor(250);
    EXPECT_LT(enemy.alpha, 0.75f);
    // A second start does not restart it: it keeps fading.
    const float was = enemy.alpha;
    frame().blinkEnemyLifeBar();
    h.runFor(50);
    EXPECT_LT(enemy.alpha, was);

    // Hiding must end both blinks and restore full alpha, or a bar could stay half faded. The 400
    // ms that follow would show a blink still running.
    board().hide();
    EXPECT_FLOAT_EQ(hero.alpha, 1.0f);
    h.runFor(400);
    EXPECT_FLOAT_EQ(hero.alpha, 1.0f);
    EXPECT_FLOAT_EQ(enemy.alpha, 1.0f);
    // Both may blink again later.
    frame().blinkPlayerLifeBar();
    h.runFor(300);
    EXPECT_LT(hero.alpha, 0.9f);
}

TEST_F(FrameTest, TheEnemyBarTakesTheStyleOfItsTag) {
    struct Case {
        std::string tag, fill, frame, tiles;
        float fillHeight, frameHeight;
    };
    open();
    const std::string dir = "images/lifebar/";
    // An unknown tag falls back to the normal style. The heights matter for the placing below: the
    // boss fill of 121 in its frame of 152 leaves 31, so the fill's foot stands 15.5 above the
    // frame's.
    for (const Case& c :
         {Case{kBossTag, "icnBossLife.png", "icnBossLifeBar.png", "icnBossLifeBarTiles.png", 121, 152},
          Case{kMiniBossTag, "icnMiniBossLife.png", "icnMiniBossLifeBar.png", "icnMiniBossLifeBarTiles.png", 91, 123},
          Case{kNormalTag, "icnNormalEnemyLife.png", "icnNormalLifeBar.png", "icnNormalLifeBarTiles.png", 61, 93},
          Case{"nonsense", "icnNormalEnemyLife.png", "icnNormalLifeBar.png", "icnNormalLifeBarTiles.png", 61, 93}}) {
        SCOPED_TRACE(c.tag);
        frame().setEnemyLifeBarStyle(c.tag);
        EXPECT_EQ(image("enemyLifeBar").path, dir + c.fill);
        EXPECT_EQ(image("enemyLifeBarTemp").path, dir + c.fill);
        EXPECT_EQ(image("enemyLifeBarOuter").path, dir + c.frame);
        EXPECT_EQ(image("enemyLifeBarOverlay").path, dir + c.tiles);
        EXPECT_FLOAT_EQ(image("enemyLifeBar").height(), c.fillHeight);
        EXPECT_FLOAT_EQ(image("enemyLifeBarOverlay").height(), c.fillHeight);
        EXPECT_FLOAT_EQ(image("enemyLifeBarOuter").height(), c.frameHeight);
        // Bars stand on their foot just above the board, the fill centred in its frame.
        const float foot = image("enemyLifeBarOuter").y;
        EXPECT_LT(foot, h.engine->contentHeight() - 313);
        EXPECT_FLOAT_EQ(image("enemyLifeBar").y, foot - (c.frameHeight - c.fillHeight) / 2);
        // Smaller y is higher up, so foot minus frame height is the frame's top edge. The portrait
        // must move with the style to stay clear of a taller bar.
        EXPECT_LT(image("enemyLifeIcon").y, foot - c.frameHeight);
    }
    frame().setEnemyLifeBar(0.3);
    frame().refillEnemyLifeBar();
    h.runFor(100);
    EXPECT_LT(image("enemyLifeBar").yScale, 1.0f);
    h.runFor(120);
    EXPECT_FLOAT_EQ(image("enemyLifeBar").yScale, 1.0f);
}

TEST_F(FrameTest, PortraitsAgroBarAndTheLookOfEachTurn) {
    open();
    EXPECT_EQ(image("playerLifeIcon").path, "images/lifebar/icnVorrikZennoMekkoPic.png");
    EXPECT_FALSE(image("enemyLifeIcon").visible);
    frame().setEnemyPortrait("images/lifebar/icnPlugPic.png");
    EXPECT_TRUE(image("enemyLifeIcon").visible);
    EXPECT_EQ(image("enemyLifeIcon").path, "images/lifebar/icnPlugPic.png");
    frame().setPlayerPortrait("images/lifebar/icnBoss4Pic.png");
    EXPECT_EQ(image("playerLifeIcon").path, "images/lifebar/icnBoss4Pic.png");

    EXPECT_FALSE(image("enemyProgress").visible);
    EXPECT_FALSE(image("enemyProgressBar").visible);
    for (auto [in, out] : {std::pair{0.5, 0.5f}, {0.0, 0.01f}, {-3.0, 0.01f}, {1.7, 1.0f}}) {
        // The same limits as the life bars, but this bar grows sideways, along x.
        frame().setAgroBar(in);
        EXPECT_FLOAT_EQ(image("enemyProgress").xScale, out) << in;
    }

    EXPECT_TRUE(image("wordGameAtk").visible);
    EXPECT_FALSE(image("wordGameDef").visible);
    frame().setBoardLook(true);
    EXPECT_FALSE(image("wordGameAtk").visible);
    EXPECT_TRUE(image("wordGameDef").visible);
    // Green drops while red stays full, so the background turns reddish for the defending turn.
    // The look must be undone completely by the call with false.
    EXPECT_LT(image("wordGameBG").tint.g, 0.8f);
    EXPECT_FLOAT_EQ(image("wordGameBG").tint.r, 1.0f);
    frame().setBoardLook(false);
    EXPECT_TRUE(image("wordGameAtk").visible);
    EXPECT_FLOAT_EQ(image("wordGameBG").tint.g, 1.0f);
}

TEST_F(FrameTest, TheErrorBarFadesInShakesAndGoes) {
    open();
    Image& bar = image("errorBar");
    auto* backing = node<Rect>("errorBacking");
    ASSERT_NE(backing, nullptr);
    const Point home{bar.x, bar.y};
    EXPECT_FALSE(bar.visible);
    const double t0 = h.engine->now();
    // Times count from t0, and only the time still missing is run, so the waits do not add up. The
    // calls must come in rising order.
    auto at = [&](double ms) { h.runFor(t0 + ms - h.engine->now()); };
    frame().showError();
    EXPECT_TRUE(backing->visible);
    EXPECT_FLOAT_EQ(backing->alpha, 0.75f);
    at(50);
    EXPECT_GT(bar.alpha, 0.2f);
    EXPECT_LT(bar.alpha, 0.8f);
    // Twenty jumps of 10 ms, up to 10 units each way.
    bool moved = false;
    // Goes frame by frame, since a longer run would skip over single jumps. After a fade-in of
    // about 100 ms, twenty jumps of 10 ms last until about 300, so the window from 120 to 290 lies
    // inside the shake.
    while (h.engine->now() < t0 + 290) {
        h.engine->step(Engine::kStepMs);
        if (h.engine->now() < t0 + 120) continue;
        EXPECT_LE(std::fabs(bar.x - home.x), 10.0f);
        EXPECT_LE(std::fabs(bar.y - home.y), 10.0f);
        // Collected over the whole window, because a bar that never moved would also pass the two
        // limits above.
        moved = moved || bar.x != home.x || bar.y != home.y;
    }
    EXPECT_TRUE(moved);
    // Back in its place in 100 ms, then a fade of 100 ms.
    at(450);
    EXPECT_FLOAT_EQ(bar.x, home.x);
    EXPECT_FLOAT_EQ(bar.y, home.y);
    EXPECT_TRUE(bar.visible);
    at(570);
    EXPECT_FALSE(bar.visible);
    EXPECT_FALSE(backing->visible);
}

// Positions are x values of the word picture, while drift is an offset from the middle at 160. The
// "windup" word starts at 750, reaches 160, and has crept to 140 before it leaves.
struct BannerCase {
    std::string phase, word, band;
    float from, drift, to;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside BannerCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BannerCase& c, std::ostream* os) {
    printFields(os, "phase", c.phase, "word", c.word, "band", c.band, "from", c.from, "drift", c.drift, "to", c.to);
}

class Banner : public FrameTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(Banner, SlidesInDriftsAndLeavesInFifteenHundredMilliseconds) {
    const BannerCase& c = GetParam();
    open("catsmnop");
    Image& word = image(c.word);
    Image& glow = image("phaseGlow");
    auto* veil = node<Rect>("phaseVeil");
    ASSERT_NE(veil, nullptr);
    const double t0 = h.engine->now();
    auto at = [&](double ms) { h.runFor(t0 + ms - h.engine->now()); };
    frame().showPhase(c.phase);
    EXPECT_TRUE(veil->visible);
    EXPECT_FLOAT_EQ(veil->alpha, 0.75f);
    EXPECT_TRUE(glow.visible);
    EXPECT_TRUE(image(c.band).visible);
    EXPECT_FLOAT_EQ(word.x, c.from);
    at(250);
    EXPECT_NEAR(word.x, 160, 1);
    EXPECT_FLOAT_EQ(glow.x, word.x) << "the glow follows the word every frame";
    // Touches stop at the veil.
    pick(1);
    EXPECT_EQ(placed(), "");
    at(1240);
    EXPECT_NEAR(word.x, 160 + c.drift, 1);
    EXPECT_FLOAT_EQ(glow.x, word.x);
    at(1400);
    EXPECT_TRUE(veil->visible);
    at(1520);
    EXPECT_FALSE(veil->visible);
    EXPECT_FALSE(word.visible);
    EXPECT_FALSE(glow.visible);
    EXPECT_FALSE(image(c.band).visible);
    EXPECT_FLOAT_EQ(word.x, c.from) << "back at its start for the next banner";
    // The same tap that the veil swallowed now places the c of slot 1, which shows that the board
    // takes touches again once the veil has gone.
    pick(1);
    EXPECT_EQ(placed(), "c");
}

// The phase doubles as the test's name, so it must be unique among the cases and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FrameTest, Banner,
                         ::testing::Values(BannerCase{"windup", "phaseDefendWord", "phaseDefendBand", 750, -20, -1000},
                                           BannerCase{"attack", "phaseAttackWord", "phaseAttackBand", -750, 20, 1000}),
                         [](const auto& info) { return info.param.phase; });

TEST_F(FrameTest, TheBannerStopsFollowingWhenTheScreenHides) {
    open();
    frame().showPhase("attack");
    h.runFor(100);
    board().hide();
    // Read after the hide, while the word is still sliding. The word moves on and the glow must
    // not, which shows that the per-frame following was taken off.
    const float glowX = image("phaseGlow").x;
    h.runFor(100);
    EXPECT_NE(image("phaseAttackWord").x, glowX);
    EXPECT_FLOAT_EQ(image("phaseGlow").x, glowX);
}

TEST_F(FrameTest, BackButtonAndCoinCounter) {
    int menus = 0;
    h.game->goToMenu = [&menus] { ++menus; };
    g().currency = 250;
    open();
    auto* coins = node<Text>("currencyText");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->text(), "250");
    // Nothing tells the label about the new amount; it has to pick the change up by itself within
    // 20 ms.
    g().currency = 1999;
    h.runFor(20);
    EXPECT_EQ(coins->text(), "1999");

    h.clearSounds();
    Point p = h.centreOf(h.find("backButton"));
    // The sound belongs to the press and the action to the release, so the two halves of the tap
    // are sent apart.
    h.touchAt(TouchPhase::Began, p);
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1);
    EXPECT_EQ(menus, 0);
    h.touchAt(TouchPhase::Ended, p);
    EXPECT_EQ(menus, 1);

    // Offline, the coin counter says why the shop cannot open.
    g().isOnline = false;
    h.tap("coinCounter");
    auto* title = node<Text>("msgBoxTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "No Internet Connection!");
}

TEST_F(FrameTest, TheBoardTakesItsNodesAwayWhenItGoes) {
    open();
    ASSERT_NE(h.game->battleInProgress(), nullptr);
    // The scene stays current and only its board goes. The cast relies on open() having left a
    // BoardScene there.
    static_cast<BoardScene*>(h.engine->scenes->current())->dropBoard();
    EXPECT_EQ(h.find("wordBoard"), nullptr);
    EXPECT_EQ(h.game->battleInProgress(), nullptr) << "automation reads no board that has gone";
}

}  // namespace
}  // namespace vz::test
