// The swap and shuffle buttons: the swap deals around a dictionary word of
// the right length and leaves the drop-tile slots, blocked slots and (with
// both slots locked) the last slots alone; a swap that could deal no word is
// refused before it costs anything; the offer's coins and video; the shuffle
// permutes the open tiles with their own state (a potato's fuse) and is
// Space; and the attention pulse.
#include <algorithm>
#include <map>
#include <set>

#include "board/swap_shuffle.h"
#include "board/word_checker.h"
#include "board_fixture.h"
#include "case_names.h"
#include "fakes.h"
#include "shell/rewards.h"

namespace vz::test {
namespace {

// One word of each length the swap may ask for, and longer ones it must not.
constexpr const char* kWords = R"(["ox","fly","quiz","waltz","zephyr","jukebox","crumpled","keyboards"])";

std::string letters(const std::vector<int>& codes) {
    std::string out;
    for (int c : codes) out += isLetterCode(c) ? static_cast<char>('a' + c - 1) : '.';
    return out;
}

// How many letters of `word` the codes hold, each code used once.
int lettersOf(const std::string& word, std::vector<int> codes) {
    int found = 0;
    for (char ch : word) {
        auto it = std::find(codes.begin(), codes.end(), codeForLetter(ch));
        if (it == codes.end()) continue;
        *it = 0;
        ++found;
    }
    return found;
}

// The power-up stock as the swap pays into it: the record written, counted.
struct WrittenShop : ShopPort {
    explicit WrittenShop(Game& game) : game(game) {}
    void saveShop() override {
        ++saves;
        game.writeSettings();
    }
    Game& game;
    int saves = 0;
};

// The rack and the two buttons on their own, with a stand-in special that
// keeps a number per slot (a potato's fuse) through liftTileState.
class SwapBench : public ::testing::Test {
protected:
    void SetUp() override {
        h.log().setEcho(false);
        h.start();
        ASSERT_TRUE(h.game->dictionary().loadText(kWords));
        h.engine->stage->insert(layer);
        h.engine->stage->insert(fly);
        hooks.liftTileState = [this](LetterSlot& s) -> std::function<void(LetterSlot&)> {
            auto it = fuses.find(s.number);
            if (it == fuses.end()) return nullptr;
            const int fuse = it->second;
            fuses.erase(it);
            return [this, fuse](LetterSlot& to) { fuses[to.number] = fuse; };
        };
        hooks.rollHotPotato = [this](LetterSlot& s) { rolled.push_back(s.number); };
    }
    void TearDown() override {
        swap.reset();
        rack.reset();
    }

    // Slots 1-4 and 6-9 take `eight`; the slots in `blocked` are covered.
    void build(int lock, const std::string& eight = "abcdfghi", std::set<int> blocked = {}) {
        h.game->g.lock = lock;
        rack = std::make_unique<Rack>(*h.game, fight.values, *layer, hooks);
        swap = std::make_unique<SwapShuffle>(*h.game, fight.values, *layer, *fly, *rack, hooks, shop, fight);
        rack->resetLetters(eight.substr(0, 4) + "e" + eight.substr(4), false);
        for (int n : blocked) rack->slot(n).unlocked = false;
        h.runFor(400);
        rolled.clear();
    }
    std::vector<int> codes() {
        RackCodes c = rack->codes();
        return {c.begin(), c.end()};
    }
    std::vector<int> codesAt(std::initializer_list<int> slots) {
        std::vector<int> out;
        for (int n : slots) out.push_back(rack->slot(n).id);
        return out;
    }

    Harness h{"swap"};
    WrittenShop shop{*h.game};
    FakeFight fight{h};
    std::shared_ptr<Group> layer = make<Group>(), fly = make<Group>();
    SpecialHooks hooks;
    std::map<int, int> fuses;  // slot -> the stand-in's state
    std::vector<int> rolled;
    std::unique_ptr<Rack> rack;
    std::unique_ptr<SwapShuffle> swap;
};

struct DealCase {
    int lock;
    std::set<int> blocked;
    const char* word;    // the one word of the length asked for
    int wordLetters;     // at least this many of its letters end on the rack
    std::set<int> kept;  // open slots the list runs out before
};

void PrintTo(const DealCase& c, std::ostream* os) {
    printFields(os, "lock", c.lock, "blocked", c.blocked, "word", c.word, "wordLetters", c.wordLetters, "kept", c.kept);
}

class SwapDeal : public SwapBench, public ::testing::WithParamInterface<DealCase> {};

TEST_P(SwapDeal, DealsAroundAWordOfTheOpenLength) {
    const DealCase& c = GetParam();
    build(c.lock, "abcdfghi", c.blocked);
    fuses = {{1, 0}, {2, 1}, {8, 2}, {9, 3}};
    const std::vector<int> before = codes();
    ASSERT_TRUE(swap->swapRack());
    const std::vector<int> after = codes();

    std::vector<int> dealt;
    for (int n = 1; n <= kRackSize; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const bool sitsOut = n == 5 || n == 10 || c.blocked.count(n) || c.kept.count(n);
        if (sitsOut) {
            EXPECT_EQ(after[i], before[i]) << "slot " << n << " keeps its tile";
            continue;
        }
        dealt.push_back(after[i]);
        EXPECT_TRUE(isDrawnCode(after[i])) << "slot " << n;
        EXPECT_EQ(fuses.count(n), 0u) << "slot " << n << "'s old tile took its state away";
        EXPECT_NE(std::find(rolled.begin(), rolled.end(), n), rolled.end()) << "slot " << n << " rolls a potato";
    }
    EXPECT_GE(lettersOf(c.word, dealt), c.wordLetters) << letters(after);
    for (int n : c.kept) EXPECT_EQ(fuses.count(n), 1u) << "a kept tile keeps its state";
    EXPECT_TRUE(rack->slot(5).unlocked && rack->slot(10).unlocked);
    EXPECT_EQ(h.savedFile()["letterPool"].get<std::vector<int>>(), after);
}

INSTANTIATE_TEST_SUITE_P(Swap, SwapDeal,
                         ::testing::Values(
                             // Seven open letters at most: 7 of the word and 3 draws for 8 slots.
                             DealCase{0, {}, "jukebox", 5, {}},
                             // One locked slot: a 6-letter word and 2 draws fill the 8 exactly.
                             DealCase{1, {}, "zephyr", 6, {}},
                             // Both locked: 5 letters and 1 draw, and the last two slots keep theirs.
                             DealCase{2, {}, "waltz", 5, {8, 9}},
                             // Blocked slots shorten the word and keep their tiles.
                             DealCase{0, {3, 7}, "waltz", 3, {}}, DealCase{1, {1, 2, 3, 4}, "ox", 2, {}}),
                         [](const auto& info) {
                             const DealCase& c = info.param;
                             std::string name = c.word + std::to_string(c.lock) + "locked";
                             if (!c.blocked.empty()) name += std::to_string(c.blocked.size()) + "blocked";
                             return name;
                         });

TEST_F(SwapBench, ASwapThatCouldDealNoWordIsRefusedBeforeItCosts) {
    struct Case {
        int lock;
        std::set<int> blocked;
    };
    for (const Case& c : {Case{0, {1, 2, 3, 4, 6, 7}}, Case{2, {1, 2, 3, 4}}, Case{1, {1, 2, 3, 4, 6, 7, 8}}}) {
        TearDown();
        h.game->g.currency = 1000;
        build(c.lock, "abcdfghi", c.blocked);
        const std::vector<int> before = codes();
        const size_t eventsBefore = h.events().size();
        EXPECT_LT(swap->swapWordLength(), 2);
        swap->hint();
        EXPECT_EQ(h.find("video"), nullptr) << "no offer";
        auto* text = dynamic_cast<Text*>(h.find("msgBoxText"));
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text().find("blocked"), std::string::npos) << text->text();
        auto* title = dynamic_cast<Text*>(h.find("msgBoxTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), "Notice!");
        h.tap("okOnly");
        EXPECT_EQ(h.find("msgBox"), nullptr);
        // A reward that arrives anyway deals nothing either.
        EXPECT_FALSE(swap->swapRack());
        EXPECT_EQ(codes(), before);
        EXPECT_TRUE(rack->slot(5).unlocked && rack->slot(10).unlocked);
        EXPECT_EQ(h.game->g.currency, 1000);
        EXPECT_EQ(h.events().size(), eventsBefore);
    }
}

TEST_F(SwapBench, TheEnemyChargesOnlyWhileItsMeterIsShortAndItStands) {
    struct Case {
        double ratio, health;
        int charges;
    };
    for (const Case& c : {Case{0.5, 10, 1}, Case{1.0, 10, 0}, Case{0.99, 0.2, 1}, Case{0.5, 0.19, 0}}) {
        TearDown();
        build(0);
        fight.calls.clear();
        fight.values.meterRatio = c.ratio;
        h.game->g.enemyHealth = 20;
        h.game->g.curEnemyHealth = c.health;
        swap->swapRack();
        EXPECT_EQ(fight.count("enemyCharge"), c.charges) << c.ratio << " " << c.health;
    }
}

TEST_F(SwapBench, ShuffleMovesTheOpenTilesWithTheirStateAndLeavesTheRestAlone) {
    build(1, "abcdfghi", {3});
    rack->slot(7).id = kEmptySlot;  // its letter waits in the input row
    rack->rebuildPicture(rack->slot(7));
    fuses = {{1, 0}, {6, 3}};  // a live potato on a, an exploded one on f
    const int onA = codeForLetter('a'), onF = codeForLetter('f');
    std::set<std::string> orders;
    for (int round = 0; round < 6; ++round) {
        const std::vector<int> before = codes();
        swap->shuffleLetters();
        const std::vector<int> after = codes();
        orders.insert(letters(after));
        for (int n : {3, 5, 10}) EXPECT_EQ(after[n - 1], before[n - 1]) << "slot " << n;
        std::vector<int> a = codesAt({1, 2, 4, 6, 7, 8, 9}), b;
        for (int n : {1, 2, 4, 6, 7, 8, 9}) b.push_back(before[n - 1]);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "the same tiles, the empty slot among them";
        ASSERT_EQ(fuses.size(), 2u);
        for (auto [slot, fuse] : fuses) EXPECT_EQ(rack->slot(slot).id, fuse == 0 ? onA : onF);
        EXPECT_TRUE(rack->slot(5).unlocked && rack->slot(10).unlocked);
        EXPECT_EQ(h.savedFile()["letterPool"].get<std::vector<int>>(), after);
        h.runFor(250);
    }
    EXPECT_GT(orders.size(), 3u) << "the tiles really move";
    EXPECT_EQ(std::count(h.events().begin(), h.events().end(), "USED_SHUFFLE"), 6);
}

TEST_F(SwapBench, ShuffledTilesShowWhenTheirFlyingCopiesLand) {
    build(0);
    swap->shuffleLetters();
    h.runFor(100);
    EXPECT_FALSE(rack->slot(1).image->visible);
    EXPECT_EQ(fly->numChildren(), 8u) << "one copy per shuffled tile";
    h.runFor(150);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(rack->slot(n).image->visible) << n;
    EXPECT_EQ(fly->numChildren(), 0u);
}

// ---- on the board -----------------------------------------------------------

class SwapOnBoard : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        ads = &HandAdverts::installIn(*h.engine);
        ASSERT_TRUE(h.game->dictionary().loadText(kWords));
    }
    int events(const std::string& name) {
        return static_cast<int>(std::count(h.events().begin(), h.events().end(), name));
    }
    float scaleOf(const std::string& name) { return h.find(name) ? h.find(name)->xScale : -1; }
    // The largest distance from full size `name` reaches over `ms`.
    float throbOver(const std::string& name, double ms) {
        float most = 0;
        for (double t = 0; t < ms; t += Engine::kStepMs) {
            h.engine->step(Engine::kStepMs);
            most = std::max(most, std::abs(scaleOf(name) - 1.0f));
        }
        return most;
    }
    HandAdverts* ads = nullptr;
};

struct CoinCase {
    double coins;
    bool paid;
};

void PrintTo(const CoinCase& c, std::ostream* os) { printFields(os, "coins", c.coins, "paid", c.paid); }

class SwapForCoins : public SwapOnBoard, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(SwapForCoins, CoinsPayForASwapAtOnceAndTheRowsLettersAreLost) {
    const CoinCase& c = GetParam();
    g().currency = c.coins;
    g().level = 4;
    open("tansadoh");
    pickAll({1, 2});
    const std::vector<int> before = rack();
    h.clearSounds();
    h.tap("swapButton");
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1);
    ASSERT_NE(h.find("coins"), nullptr);
    h.tap("coins");
    h.runFor(400);
    EXPECT_EQ(events("Level_4_SWAP_COINS"), c.paid ? 1 : 0);
    if (!c.paid) {
        EXPECT_EQ(g().currency, c.coins);
        EXPECT_EQ(rack(), before);
        EXPECT_EQ(placed(), "ta");
        EXPECT_NE(h.find("coins"), nullptr) << "the disabled button leaves the offer up";
        h.tap("close");
        EXPECT_EQ(h.find("msgBox"), nullptr);
        return;
    }
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_EQ(g().currency, c.coins - 150);
    Record saved = h.savedFile();
    EXPECT_EQ(saved["currency"], c.coins - 150);
    EXPECT_EQ(saved["hintCost"], 150);
    EXPECT_EQ(saved["hintMultip"], 1);
    EXPECT_EQ(placed(), "");
    EXPECT_EQ(battle().num, 0);
    EXPECT_GE(lettersOf("jukebox", rack()), 5) << letters(rack());
    EXPECT_EQ(saved["letterPool"].get<std::vector<int>>(), rack());
}

// At least the price pays; a coin short does not.
INSTANTIATE_TEST_SUITE_P(Swap, SwapForCoins,
                         ::testing::Values(CoinCase{400, true}, CoinCase{150, true}, CoinCase{149, false}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.coins)) + "coins"; });

TEST_F(SwapOnBoard, AVideoSwapIsDealtOnceWhenItsRewardArrives) {
    g().currency = 40;
    g().level = 7;
    open("tansadoh");
    const std::vector<int> before = rack();
    h.tap("swapButton");
    h.tap("video");
    EXPECT_EQ(events("Level_7_SWAP_VIDEO"), 1);
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_TRUE(g().giveSwap);
    h.runFor(500);
    EXPECT_EQ(rack(), before) << "nothing before the reward";
    functionAdListener(*h.game, {"reward"});
    h.runFor(400);
    const std::vector<int> swapped = rack();
    EXPECT_NE(swapped, before);
    EXPECT_GE(lettersOf("jukebox", swapped), 5) << letters(swapped);
    EXPECT_EQ(g().currency, 40);
    // The next reward is someone else's.
    functionAdListener(*h.game, {"reward"});
    h.runFor(400);
    EXPECT_EQ(rack(), swapped);
}

TEST_F(SwapOnBoard, NoOfferWhileABeatenEnemyIsReplaced) {
    open("tansadoh");
    battle().playerHit = true;
    h.tap("swapButton");
    EXPECT_EQ(h.find("msgBox"), nullptr);
}

TEST_F(SwapOnBoard, TheBoardHandsBackTheSwapSlotOnlyWhileItIsStillItsOwn) {
    open("tansadoh");
    ASSERT_TRUE(h.game->activateSwap);
    auto* scene = static_cast<BoardScene*>(h.engine->scenes->current());
    scene->dropBoard();
    EXPECT_FALSE(h.game->activateSwap);

    scene->buildBoard();
    int other = 0;
    h.game->activateSwap = [&other] { ++other; };
    scene->dropBoard();
    ASSERT_TRUE(h.game->activateSwap);
    h.game->activateSwap();
    EXPECT_EQ(other, 1);
}

TEST_F(SwapOnBoard, SpaceIsTheShuffleButtonsTap) {
    open("tansadoh");
    std::vector<int> before = rack();
    h.engine->postKey("Space");
    h.runFor(250);
    EXPECT_EQ(events("USED_SHUFFLE"), 1);
    std::vector<int> now = rack();
    std::sort(before.begin(), before.end());
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, before) << "the same tiles";
    // Letters in the row stay there; their empty slots take part and they
    // come home to whichever slots are empty now.
    pickAll({1, 2});
    const std::string word = placed();
    h.engine->postKey("Space");
    h.runFor(250);
    EXPECT_EQ(placed(), word);
    now = rack();
    EXPECT_EQ(std::count(now.begin(), now.end(), kEmptySlot), 2);
    h.engine->postKey("Escape");
    h.runFor(400);
    now = rack();
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, before);
    // Under a box the tap would not reach the button, nor does the key.
    h.tap("swapButton");
    h.engine->postKey("Space");
    h.runFor(250);
    EXPECT_EQ(events("USED_SHUFFLE"), 2);
}

struct PulseCase {
    double coins;
    int lock;
    bool swapThrobs, slotThrobs;
};

void PrintTo(const PulseCase& c, std::ostream* os) {
    printFields(os, "coins", c.coins, "lock", c.lock, "swapThrobs", c.swapThrobs, "slotThrobs", c.slotThrobs);
}

class Pulse : public SwapOnBoard, public ::testing::WithParamInterface<PulseCase> {};

TEST_P(Pulse, ThrobsOnlyWhatThePlayerCanAfford) {
    const PulseCase& c = GetParam();
    g().currency = c.coins;
    g().lock = c.lock;
    open("tansadoh");
    // The first locked slot: slot 5 when both are locked.
    const std::string slot = c.lock == 1 ? "rackTile10" : "rackTile5";
    // The board was built as the deal began, 400 ms ago: nine idle seconds.
    EXPECT_EQ(throbOver("swapButton", 8500), 0) << "nothing for nine seconds";
    const float swapMost = throbOver("swapButton", 1800);
    EXPECT_EQ(scaleOf("swapButton"), 1.0f) << "back to full size";
    // The locked slot's turn comes 3.6 s after the first.
    EXPECT_EQ(throbOver(slot, 1800), 0);
    const float slotMost = throbOver(slot, 1800);
    EXPECT_EQ(scaleOf(slot), 1.0f);
    EXPECT_NEAR(swapMost, c.swapThrobs ? 0.3f : 0, 0.02f);
    EXPECT_NEAR(slotMost, c.slotThrobs ? 0.3f : 0, 0.02f);
    // Then the swap button again.
    EXPECT_NEAR(throbOver("swapButton", 3600), c.swapThrobs ? 0.3f : 0, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Swap, Pulse,
                         ::testing::Values(PulseCase{400, 1, false, false}, PulseCase{500, 1, true, false},
                                           PulseCase{999, 1, true, false}, PulseCase{1000, 1, true, true},
                                           PulseCase{500, 2, true, true}, PulseCase{5000, 0, true, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.lock) + "locked" +
                                    std::to_string(static_cast<int>(info.param.coins)) + "coins";
                         });

TEST_F(SwapOnBoard, AnUnseenPulseStillTakesItsTurn) {
    g().currency = 400;
    g().lock = 1;
    open("tansadoh");
    EXPECT_EQ(throbOver("swapButton", 10300), 0);
    // Rich now: the next turn, 3.6 s after the unseen one, is the slot's.
    g().currency = 1000;
    EXPECT_EQ(throbOver("rackTile10", 1800), 0);
    EXPECT_GT(throbOver("rackTile10", 1800), 0.2f);
}

TEST_F(SwapOnBoard, PickingALetterOrAskingForASwapRestartsTheCount) {
    g().currency = 1000;
    g().lock = 1;
    open("tansadoh");
    h.runFor(5000);
    // The count restarts at once and ticks on the board's own seconds, so
    // the pulse comes 8.5 s after these, rather than the 4 s left before.
    pick(1);
    EXPECT_EQ(throbOver("swapButton", 8400), 0) << "nine counted seconds from the pick";
    EXPECT_GT(throbOver("swapButton", 400), 0.2f);
    h.runFor(2000);
    h.tap("swapButton");
    h.tap("close");
    // The turn after the swap button's is the locked slot's.
    EXPECT_EQ(throbOver("rackTile10", 8200), 0) << "nine counted seconds from the press";
    EXPECT_GT(throbOver("rackTile10", 400), 0.2f);
    // The battle screen hiding stops the count.
    board().hide();
    EXPECT_EQ(throbOver("swapButton", 12000), 0);
}

}  // namespace
}  // namespace vz::test
