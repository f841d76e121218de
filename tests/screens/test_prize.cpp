// The level-clear prize screen: what it grants and when it is written, its
// rows and statistics, the leaderboard, the double-coins video, the way on
// after a mini-boss and after a boss (the territory offer and its first-time
// lesson), its keys, and the handover to the battle from a level won.
#include <gtest/gtest.h>

#include <map>

#include "battle_fixture.h"
#include "board/meanings.h"
#include "board/word_checker.h"
#include "board/word_finder.h"
#include "fakes.h"
#include "screens/prize.h"
#include "shell/rewards.h"

namespace vz::test {
namespace {

// Answers signed in at all times, so whether a score goes out in the leaderboard test turns on
// g().loggedIntoGC alone. Each submission is kept as an id and score pair, which lets a test
// compare the whole list and so also notice one sent twice or sent when none was due.
class RecordingBoard : public Leaderboard {
public:
    bool signedIn() const override { return true; }
    void submitScore(const std::string& id, double score) override { submits.push_back({id, score}); }
    std::vector<std::pair<std::string, double>> submits;
};

// Keeps what it was opened with.
class LevelSelectStandIn : public Scene {
public:
    // The vector belongs to the fixture because the scene itself is built by the scene manager's
    // factory. Each create appends one entry, so the vector's size is the number of openings.
    explicit LevelSelectStandIn(std::vector<Params>& opened) : opened_(opened) {}
    void create(const Params& p) override { opened_.push_back(p); }

private:
    std::vector<Params>& opened_;
};

// The battle screen under the prize screen, as the prize screen's Next
// reaches it: it counts the level ends, and its values are the test's.
class BattleUnderThePrize : public Scene, public BattleHost, public BattleInProgress {
public:
    // Both arguments are references to fixture members. A test can therefore change the battle's
    // values between two openings of the prize screen without building this scene again.
    BattleUnderThePrize(int& endLevels, const BattleValues& values) : endLevels_(endLevels), values_(values) {}
    BattleInProgress* battleInProgress() override { return this; }
    std::vector<int> rackCodes() const override { return std::vector<int>(10, 1); }
    std::string placedLetters() const override { return ""; }
    std::string boardCover() const override { return ""; }
    int heldKeys() const override { return 0; }
    void chooserCode(int, int) override {}
    void chooserClosed(int, bool, bool) override {}
    // Counts and does nothing else. No transition starts, so the scene stays in place and a test
    // can open the prize screen over it again and again.
    void endLevel() override { ++endLevels_; }
    const BattleValues& values() const override { return values_; }

private:
    int& endLevels_;
    const BattleValues& values_;
};

class PrizeTest : public BattleTest {
protected:
    void startPrize(const std::function<void(Record&)>& edit = {}) {
        start(battleSave(edit));
        adverts = &HandAdverts::installIn(*h.engine);
        g().vidLetterOk = false;
        h.engine->scenes->registerScene("game",
                                        [this] { return std::make_unique<BattleUnderThePrize>(endLevels, won); });
        h.engine->scenes->gotoScene("game");
        h.engine->step(Engine::kStepMs);
        h.engine->scenes->registerScene("levelSelect",
                                        [this] { return std::make_unique<LevelSelectStandIn>(levelSelects); });
    }
    // As the battle opens it: the pool won, the level already advanced.
    void openPrize(double pool, int num, std::optional<int> isBoss = std::nullopt, int cleared = 4) {
        // The pool is set both in the stored settings and in the running state, and both are
        // expected to be 0 once Next has credited it.
        game().loadedSettings.set(key::pool, pool);
        g().tentativePool = pool;
        // The level stands one past the one cleared: boss 5 gives level 6, and a mini-boss on the
        // default level 4 gives 5.
        g().level = (isBoss ? *isBoss : cleared) + 1;
        Params p = {{"num", num}};
        // A mini-boss leaves the key out altogether instead of passing a zero; its presence is
        // what marks a boss clear.
        if (isBoss) p["isBoss"] = *isBoss;
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // checks still run after it and may fail as well.
        ASSERT_TRUE(h.engine->scenes->showOverlay("prize", {.params = p, .isModal = true}));
        h.engine->step(Engine::kStepMs);
        ASSERT_EQ(h.engine->scenes->overlayName(), "prize");
    }
    std::string textOf(const std::string& name) {
        auto* t = node<Text>(name);
        // A missing node gives a text that names it, so a comparison fails with a readable message
        // instead of a null pointer.
        return t ? t->text() : "<no " + name + ">";
    }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        // Rows are numbered from 1 and the count stops at the first missing name, so a gap in the
        // numbering would hide the rows behind it.
        for (int i = 1; h.find("prizeRow" + std::to_string(i)); ++i)
            out.push_back(textOf("prizeRow" + std::to_string(i)));
        return out;
    }
    std::vector<Group*> boxes() {
        std::vector<Group*> out;
        // Looks at the stage's direct children in their drawing order, so a later entry lies over
        // an earlier one: boxes()[1] is the notice on top of the question in boxes()[0]. Boxes
        // already marked removed are passed over even if they are still in the list.
        for (const auto& c : h.engine->stage->children())
            if (c->name == "msgBox" && !c->removed()) out.push_back(static_cast<Group*>(c.get()));
        return out;
    }
    std::string boxText(Group* box) {
        auto* t = dynamic_cast<Text*>(box->find("msgBoxText"));
        return t ? t->text() : "";
    }
    // Whether `panel` lies over the other one.
    bool inFront(const std::string& panel) {
        Node* a = h.find(panel);
        Node* b = h.find(panel == "prizeRewards" ? "prizeStats" : "prizeRewards");
        // Siblings are drawn in list order, so the panel with the higher index is in front. Both
        // panels must exist and share this parent; one found elsewhere would get the list's size
        // as its index and look frontmost.
        const auto& kids = a->parent()->children();
        auto at = [&](Node* n) {
            return std::find_if(kids.begin(), kids.end(), [n](const NodePtr& c) { return c.get() == n; }) -
                   kids.begin();
        };
        return at(a) > at(b);
    }
    // The sum does not depend on which kinds were drawn, so a boss clear can be checked as three
    // more in total whatever the seed.
    int counts() { return g().freezeCount + g().shieldCount + g().healCount + g().multiplyCount + g().cureCount; }

    // Set by startPrize, so it stays null in the tests that begin with start() and a real battle.
    HandAdverts* adverts = nullptr;
    int endLevels = 0;
    BattleValues won;  // the battle's under the prize screen
    std::vector<Params> levelSelects;
};

// ---- rules ----

TEST(PrizeRules, RatingsIncludeEachBandsLowerBound) {
    struct Case {
        Rated what;
        double value;
        const char* rating;
    };
    // The values sit on and just under the edges of the bands. For a best word, 25 has the top
    // rating and 24 drops one, 18 still holds that band and 17 falls out of it. The averages use
    // steps of a tenth, as with 16 and 15.9, because the means shown are rounded to one decimal.
    const Case cases[] = {
        {Rated::BestWord, 25, "Vorrik!"},
        {Rated::BestWord, 24, "Amazing!"},
        {Rated::BestWord, 18, "Amazing!"},
        {Rated::BestWord, 17, "Great!"},
        {Rated::BestWord, 12, "Great!"},
        {Rated::BestWord, 8, "Good!"},
        {Rated::BestWord, 7, "Ok!"},
        {Rated::BestWord, 0, "Ok!"},
        {Rated::AverageDamage, 16, "Vorrik!"},
        {Rated::AverageDamage, 15.9, "Amazing!"},
        {Rated::AverageDamage, 11.5, "Great!"},
        {Rated::AverageDamage, 4, "Good!"},
        {Rated::AverageDamage, 3.9, "Ok!"},
        {Rated::AverageLength, 6, "Vorrik!"},
        {Rated::AverageLength, 5.5, "Amazing!"},
        {Rated::AverageLength, 4, "Great!"},
        {Rated::AverageLength, 3, "Good!"},
        {Rated::AverageLength, 2.9, "Ok!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ratingFor(c.what, c.value), c.rating) << static_cast<int>(c.what) << " " << c.value;
}

TEST(PrizeRules, MeansRoundToOneDecimalHalvesUp) {
    struct Case {
        std::vector<double> values;
        double mean;
    };
    // 7, 8 and 8 make 23 / 3 = 7.67, shown as 7.7, and 11.4 with 11.5 gives 11.45, where the half
    // goes up to 11.5. A result can reach the next whole number, as 2.95 does with 3. An empty
    // list gives 0 instead of a division by zero.
    const Case cases[] = {{{7}, 7},        {{7, 8}, 7.5}, {{7, 8, 8}, 7.7}, {{11.4, 11.5}, 11.5},
                          {{15.94}, 15.9}, {{2.95}, 3},   {{}, 0},          {{3, 3, 4, 4, 4, 4}, 3.7}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(roundedMean(c.values), c.mean) << c.values.size();
}

TEST(PrizeRules, TheListIsCoinsFirstThenTheDrawsMergedByFirstAppearance) {
    Random rng(3);
    auto list = buildPrizeList(40, 3, rng);
    // Coins plus three draws make four entries. Each draw is an entry of its own with amount 1,
    // even when a kind repeats; adding them up is left to mergePrizes.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].type, "currency");
    EXPECT_EQ(list[0].amount, 40);
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_NE(std::find(prizes().begin(), prizes().end(), list[i].type), prizes().end()) << list[i].type;
        EXPECT_EQ(list[i].amount, 1);
    }
    // Shield comes second and fourth. The two merge into one entry of 2 that keeps the earlier
    // place, so shield stays ahead of heal.
    auto rows = mergePrizes({{"currency", 40}, {"shield", 1}, {"heal", 1}, {"shield", 1}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].type, "currency");
    EXPECT_EQ(rows[1].type, "shield");
    EXPECT_EQ(rows[1].amount, 2);
    EXPECT_EQ(rows[2].type, "heal");
    // Every kind is drawn in time.
    std::map<std::string, int> seen;
    // Two hundred draws from a fixed seed, so the outcome is the same on every run. The six types
    // are the coin entry, which is there even for 0 coins, and the five power-up kinds that
    // counts() adds up.
    for (const auto& e : buildPrizeList(0, 200, rng)) ++seen[e.type];
    EXPECT_EQ(seen.size(), 6u);
}

// ---- the screen ----

TEST_F(PrizeTest, AMiniBossPoolOfFortyIsOneCoinRowAndNextCreditsItAndLeavesTheLevel) {
    startPrize();
    const double coins = g().currency;
    openPrize(40, 0);
    EXPECT_EQ(rows(), std::vector<std::string>{"X    40"});
    EXPECT_EQ(node<Image>("prizeIcon1")->path, "images/icons/icnLootCoin.png");
    EXPECT_EQ(g().currency, coins) << "coins come on the way out";
    // The pool is in the file from the moment the screen opens, although the coins have not been
    // credited yet.
    EXPECT_EQ(h.savedFile()["pool"], 40);

    h.tap("prizeNext");
    EXPECT_EQ(g().currency, coins + 40);
    // The pool has to be cleared along with the credit, in memory and in the file, or the same 40
    // coins could be paid out a second time.
    EXPECT_EQ(g().tentativePool, 0);
    Record f = h.savedFile();
    EXPECT_EQ(f["currency"], coins + 40);
    EXPECT_EQ(f["pool"], 0);
    EXPECT_EQ(endLevels, 1);
    EXPECT_TRUE(boxes().empty()) << "no question after a mini-boss";
    h.runFor(120);
    EXPECT_EQ(h.engine->scenes->overlayName(), "") << "gone after its 100 ms fade";
    // Checked again after the fade, since the end of the fade must not end the level a second
    // time.
    EXPECT_EQ(endLevels, 1);
}

TEST_F(PrizeTest, QuittingOnThePrizeScreenKeepsTheCoinsWonAndNextThenAddsNothingMore) {
    startPrize();
    const double coins = g().currency;
    openPrize(40, 0);
    // Going to the background and quitting are told apart. Suspend leaves the coins uncredited,
    // because the player can still come back and press Next.
    h.engine->postSystem(SystemEvent::Suspend);
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(h.savedFile()["currency"], coins) << "a trip to the background is no way out";
    // Exit credits the 40 and leaves a pool of 0. The Next that follows therefore has nothing to
    // add but still ends the level: the total is coins + 40, not coins + 80.
    h.engine->postSystem(SystemEvent::Exit);
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(h.savedFile()["currency"], coins + 40);
    EXPECT_EQ(h.savedFile()["pool"], 0);
    h.tap("prizeNext");
    EXPECT_EQ(g().currency, coins + 40);
    EXPECT_EQ(endLevels, 1);
}

TEST_F(PrizeTest, ABossClearWritesThreePowerUpsAtOnceAndMergesRepeatedKinds) {
    startPrize();
    bool sawTwo = false;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed for each pass makes the draws repeatable. The counters are read afresh
        // after it, because the grants of earlier passes stay in them.
        game().rng.seed(seed);
        const int before = counts();
        openPrize(120, 3, 5);
        EXPECT_EQ(counts(), before + 3);
        Record f = h.savedFile();
        int saved = 0;
        for (const char* k : {"freezeCount", "shieldCount", "healCount", "multiplyCount", "cureCount"})
            saved += f[k].get<int>();
        EXPECT_EQ(saved, before + 3) << "written before Next";
        std::vector<std::string> r = rows();
        // Three draws merge into one to three rows, depending on repeats, and the coin row comes
        // on top of that, hence two to four.
        ASSERT_GE(r.size(), 2u);
        ASSERT_LE(r.size(), 4u);
        EXPECT_EQ(r[0], "X    120");
        int granted = 0;
        for (size_t i = 1; i < r.size(); ++i) {
            ASSERT_EQ(r[i].substr(0, 5), "X    ");
            // The amount starts at the sixth character, after "X" and four spaces, so "X    2"
            // counts as two power-ups. Over all rows the amounts must still come to three, which
            // shows that merging loses none.
            granted += std::stoi(r[i].substr(5));
            // Collected over all the seeds, as a single seed may draw three different kinds and
            // never reach the merging.
            sawTwo |= r[i] == "X    2";
            EXPECT_NE(node<Image>("prizeIcon" + std::to_string(i + 1))->path, "images/icons/icnLootCoin.png");
        }
        EXPECT_EQ(granted, 3);
        // Closed without Next, so the power-ups counted above can only have come from opening the
        // screen.
        h.engine->scenes->hideOverlay();
        h.engine->step(Engine::kStepMs);
    }
    EXPECT_TRUE(sawTwo) << "some seed drew a kind twice";
}

TEST_F(PrizeTest, TheStatisticsShowTheBestWordTheRoundedMeansAndTheirRatings) {
    struct Case {
        // The best word as text and points: a BestWord in the table trips GCC 12's
        // maybe-uninitialized check on its string.
        const char* best;
        double bestPoints;
        std::vector<double> damage;
        std::vector<int> lengths;
        const char *word, *wordRating, *damageText, *damageRating, *lengthText, *lengthRating;
    };
    // The means are rounded as in roundedMean: 16, 16 and 17 give 49 / 3, shown as 16.3, and
    // lengths 3, 3 and 2 give 8 / 3, shown as 2.7, which stays under the 3 needed for "Good!". A
    // whole mean is written without a decimal, as "2".
    const Case cases[] = {
        {"robot", 12, {7, 8}, {5, 6}, "ROBOT (12 pts)", "Great!", "7.5", "Good!", "5.5", "Amazing!"},
        {"quartz", 25, {16, 16, 17}, {3, 3, 2}, "QUARTZ (25 pts)", "Vorrik!", "16.3", "Vorrik!", "2.7", "Ok!"},
        {"at", 2, {2}, {2}, "AT (2 pts)", "Ok!", "2", "Ok!", "2", "Ok!"},
    };
    startPrize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        won.highestWordScored = BestWord{c.best, c.bestPoints};
        won.averageDamageTable = c.damage;
        won.averageWordLength = c.lengths;
        // Each pass opens the screen anew, after the values under it have changed, since the texts
        // are compared as they stand on opening.
        openPrize(50, 0, std::nullopt, 7);
        EXPECT_EQ(textOf("prizeBestWord"), c.word);
        EXPECT_EQ(textOf("prizeBestWordRating"), c.wordRating);
        EXPECT_EQ(textOf("prizeDamage"), c.damageText);
        EXPECT_EQ(textOf("prizeDamageRating"), c.damageRating);
        EXPECT_EQ(textOf("prizeLength"), c.lengthText);
        EXPECT_EQ(textOf("prizeLengthRating"), c.lengthRating);
        EXPECT_EQ(node<Text>("prizeBestWordRating")->color.r, node<Text>("prizeDamageRating")->color.r);
        EXPECT_GT(node<Text>("prizeBestWordRating")->color.r, 0.5f) << "ratings are red";
        h.engine->scenes->hideOverlay();
        h.engine->step(Engine::kStepMs);
    }
}

// Builds a played rack from lowercase letters, with a as 1, b as 2 and so on. Slots past the end
// of the text are marked empty, and letters beyond the rack's size are dropped. The score comes
// from scoreWord, the same function the expected texts use, so the test does not depend on the
// letter values.
PlayedRack playedFrom(const std::string& letters, const std::string& word, bool attack = true) {
    PlayedRack p;
    for (size_t i = 0; i < p.rack.size(); ++i) p.rack[i] = i < letters.size() ? letters[i] - 'a' + 1 : kEmptySlot;
    p.word = word;
    p.score = scoreWord(word, {});
    p.attack = attack;
    return p;
}

TEST_F(PrizeTest, TheStatisticsShowTheRunAndTheBetterWordsItsRacksAllowedWithTheirMeanings) {
    startPrize();
    // The test brings its own small word list, so the better words to be found are known exactly
    // and do not shift with the game's dictionary.
    ASSERT_TRUE(game().dictionary().loadText(R"(["honk", "goose", "hog", "go", "shone", "hone", "on"])"));
    ASSERT_TRUE(game().dictionary().loadBlockedText("goose\n"));
    ASSERT_TRUE(
        game().meanings().loadText("vorrik-meanings 1\n"
                                   "words 1 senses 1\n"
                                   "honk\tv\n"
                                   "honk\tv\tmake a loud noise like a goose\n"));
    // All three plays count towards "WORDS 3", including "on", which was not an attack. The second
    // rack offers nothing better, because its best word, shone, is the one that was played.
    game().playedRacks = {playedFrom("goosehnk", "go"), playedFrom("shonex", "shone"), playedFrom("on", "on", false)};
    openPrize(50, 0);
    EXPECT_EQ(textOf("prizeRun"), "WORDS 3   LONGEST SHONE   CRITICALS 1");
    // From the first rack: goose is offensive, shone was played elsewhere;
    // honk and hone beat "go", hog too but it would be the third.
    EXPECT_EQ(textOf("prizeMissed1"), "You could have played HONK for " + std::to_string(scoreWord("honk", {})));
    EXPECT_EQ(textOf("prizeMissedMeaning1"), "verb: make a loud noise like a goose");
    EXPECT_EQ(textOf("prizeMissed2"), "You could have played HONE for " + std::to_string(scoreWord("hone", {})));
    // Hone is in the word list but not in the meanings loaded above, so the line falls back to
    // this text and is not left out.
    EXPECT_EQ(textOf("prizeMissedMeaning2"), "No meaning on record.");
    EXPECT_EQ(h.find("prizeMissed3"), nullptr);
    h.engine->scenes->hideOverlay();
    h.engine->step(Engine::kStepMs);

    // The played racks belong to the game and outlast the screen, so they must be cleared by hand
    // before the second opening.
    game().playedRacks.clear();  // a level won without a word of its own
    openPrize(50, 0);
    // Without a word the part for the longest one is left out, not shown empty.
    EXPECT_EQ(textOf("prizeRun"), "WORDS 0   CRITICALS 0");
    EXPECT_EQ(h.find("prizeMissed1"), nullptr);
}

TEST_F(PrizeTest, ThePanelSwitchBringsTheOtherPanelForwardByTouchAndByArrowKeys) {
    startPrize();
    openPrize(40, 0);
    EXPECT_TRUE(inFront("prizeRewards"));
    // The button shows the panel it leads to, not the one in front: the statistics picture while
    // the rewards are forward, and the other way round.
    EXPECT_EQ(node<Image>("prizeSwitch")->path, "images/icons/btnEndStats.png");
    h.tap("prizeSwitch");
    EXPECT_TRUE(inFront("prizeStats"));
    EXPECT_EQ(node<Image>("prizeSwitch")->path, "images/icons/btnEndRewards.png");
    // Each arrow stands for a fixed panel, Left for the rewards and Right for the statistics.
    key("Left");
    EXPECT_TRUE(inFront("prizeRewards"));
    EXPECT_EQ(node<Image>("prizeSwitch")->path, "images/icons/btnEndStats.png");
    key("Right");
    EXPECT_TRUE(inFront("prizeStats"));
    // Switching panels, by touch or by key, must never count as leaving the level.
    EXPECT_EQ(endLevels, 0);
}

TEST_F(PrizeTest, EnterAndEscapeAreNext) {
    startPrize();
    for (const char* k : {"Enter", "Escape"}) {
        SCOPED_TRACE(k);
        endLevels = 0;
        const double coins = g().currency;
        openPrize(40, 0);
        key(k);
        EXPECT_EQ(endLevels, 1);
        EXPECT_EQ(g().currency, coins + 40);
        // The second press comes while the screen is still fading out, when its keys could
        // otherwise end the level or credit the pool again.
        key(k);
        EXPECT_EQ(endLevels, 1) << "once only";
        // Longer than the fade, so the overlay is gone before the next pass opens it again.
        h.runFor(200);
        EXPECT_EQ(h.engine->scenes->overlayName(), "");
    }
}

TEST_F(PrizeTest, ANewBestWordGoesToTheLeaderboardOnlyWhenSignedInAndAlwaysIntoTheRecord) {
    struct Case {
        double stored, best;
        bool signedIn;
        const char* platform;
        std::vector<std::pair<std::string, double>> submits;
        double record;
    };
    GameConfig cfg;
    // Equalling the record is not a new best, so 30 over 30 sends nothing. 31 goes out under the
    // id of the platform at hand. Without a sign-in nothing is sent, yet the record still rises to
    // 31, and a weaker 12 leaves it at 30.
    const Case cases[] = {
        {30, 30, true, "desktop", {}, 30},
        {30, 31, true, "desktop", {{cfg.leaderboardIdOther, 31}}, 31},
        {30, 31, true, "apple", {{cfg.leaderboardIdApple, 31}}, 31},
        {30, 31, false, "desktop", {}, 31},
        {30, 12, true, "desktop", {}, 30},
    };
    startPrize();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.best << " over " << c.stored << " " << c.platform);
        g().highscore = c.stored;
        game().loadedSettings.set(key::highscore, c.stored);
        auto board = std::make_unique<RecordingBoard>();
        // The engine takes over the board, so a plain pointer is kept to read it afterwards. It is
        // good until the next pass installs a new board, whose list starts empty.
        RecordingBoard* rec = board.get();
        h.engine->leaderboard = std::move(board);
        g().loggedIntoGC = c.signedIn;
        g().platform = c.platform;
        won.highestWordScored = {"word", c.best};
        openPrize(40, 0);
        EXPECT_EQ(rec->submits, c.submits);
        // The record is raised in memory as soon as the screen opens; the file is checked only
        // after Next, whose write carries it along.
        EXPECT_EQ(game().loadedSettings.get(key::highscore), c.record);
        h.tap("prizeNext");
        EXPECT_EQ(h.savedFile()["highscore"], c.record) << "with the next write";
        h.runFor(200);
    }
}

TEST_F(PrizeTest, TheDoubleCoinsVideoDoublesThePoolAndItsOfferGoes) {
    startPrize();
    const double coins = g().currency;
    openPrize(40, 0);
    EXPECT_EQ(h.find("prizeDouble")->alpha, 0) << "no video ready";
    // A hidden offer must be dead as well as invisible: neither the touch nor its key may start a
    // video.
    h.tap("prizeDoubleButton");
    key("Space");
    EXPECT_EQ(adverts->shows, 0);
    g().vidLetterOk = true;
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(h.find("prizeDouble")->alpha, 1) << "a video has come in";
    key("Space");
    EXPECT_EQ(adverts->shows, 1) << "Space is the offer's key";

    Node* button = h.find("prizeDoubleButton");
    g().adsinGame = true;  // a revive's request left over must not take this reward
    h.touchAt(TouchPhase::Began, h.centreOf(button));
    EXPECT_FLOAT_EQ(button->xScale, 0.9f);
    h.touchAt(TouchPhase::Ended, h.centreOf(button));
    EXPECT_FLOAT_EQ(button->xScale, 1);
    // The video started with Space brought no reward, so it changed nothing and the offer could be
    // used again.
    EXPECT_EQ(adverts->shows, 2);
    EXPECT_TRUE(g().giveBonus);
    EXPECT_FALSE(g().adsinGame);

    // The reward is delivered by hand, as the advert service would report it. The pool goes from
    // 40 to 80 and the row already on screen is rewritten.
    functionAdListener(game(), {"reward"});
    EXPECT_EQ(rows(), std::vector<std::string>{"X    80"});
    EXPECT_EQ(h.find("prizeDouble")->alpha, 0);
    // A second video becomes ready after the reward. The offer must stay hidden all the same, or
    // the pool could be doubled again to 160.
    g().vidLetterOk = true;  // the next video
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(h.find("prizeDouble")->alpha, 0) << "once per level";
    h.tap("prizeNext");
    EXPECT_EQ(g().currency, coins + 80);
    EXPECT_EQ(h.savedFile()["currency"], coins + 80);
    EXPECT_EQ(h.savedFile()["pool"], 0);
    h.runFor(200);
    EXPECT_FALSE(game().pasaFunc) << "the handler went with the screen";
}

TEST_F(PrizeTest, TheFirstTerritoryOfferIsALessonThatOpensTheTerritoryFree) {
    // Clears the flag that marks the territory lesson as seen, which is what makes the first offer
    // a lesson instead of a question.
    startPrize([](Record& r) { r["inTutorial"][15] = false; });
    int saves = 0;
    auto realSave = game().saveSettings;
    // Counts the saves but still calls the real one, because the checks below read the file it
    // writes.
    game().saveSettings = [&] {
        ++saves;
        if (realSave) realSave();
    };
    const double coins = g().currency;
    openPrize(150, 3, 2);
    h.tap("prizeNext");
    EXPECT_TRUE(boxes().empty()) << "no question";
    ASSERT_NE(h.find("tutorial"), nullptr);
    // The lesson lies over the screen and must take all input. If Next got through, the level
    // would end before the territory was opened.
    h.tap("prizeNext");  // under the lesson: nothing
    key("Enter");
    EXPECT_EQ(endLevels, 0);
    dismissTutorial();
    EXPECT_EQ(h.find("tutorial"), nullptr);
    EXPECT_EQ(endLevels, 1);
    // One write carries the lesson's flag, the opened territory and the coins, so the file can't
    // hold one of them without the others.
    EXPECT_EQ(saves, 1);
    Record f = h.savedFile();
    EXPECT_EQ(f["inTutorial"][15], true);
    // The list counts from 0, so index 2 is level 3, the one after boss 2.
    EXPECT_EQ(f["levelsUnlocked"][2]["active"], true);
    EXPECT_EQ(f["currency"], coins + 150) << "nothing taken for the territory";
}

TEST_F(PrizeTest, TheTerritoryOfferTakesItsPriceFromTheCoinsBeforeThePool) {
    struct Case {
        int boss;
        double coins;
        const char* question;
        bool affordable;
    };
    // Exactly the price is enough: 100 coins pay for a territory of 100. With 99 it is refused
    // although the pool of 120 would cover it, because the pool is credited only after the price
    // has been taken.
    const Case cases[] = {
        {2, 150, "To Next Territory costs 100. Proceed? ", true},
        {2, 100, "To Next Territory costs 100. Proceed? ", true},
        {14, 800, "To Next Territory costs 800. Proceed? ", true},
        {2, 99, "To Next Territory costs 100. Proceed? ", false},
    };
    startPrize();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " with " << c.coins);
        endLevels = 0;
        g().currency = c.coins;
        // An earlier pass with the same boss has bought this territory, so it is locked again;
        // otherwise there would be nothing to offer.
        game().loadedSettings.setLevelActive(c.boss + 1, false);
        const double price = game().loadedSettings.levelEntry(c.boss + 1).price;
        openPrize(120, 3, c.boss);
        h.tap("prizeNext");
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxText(boxes()[0]), c.question);
        h.tap("yes");
        if (c.affordable) {
            EXPECT_TRUE(boxes().empty());
            // For 150 coins this is 150 - 100 + 120 = 170: the price comes off the old coins and
            // the whole pool is added.
            EXPECT_EQ(g().currency, c.coins - price + 120);
            Record f = h.savedFile();
            EXPECT_EQ(f["currency"], c.coins - price + 120);
            EXPECT_EQ(f["levelsUnlocked"][c.boss]["active"], true);
            EXPECT_EQ(endLevels, 1);
        } else {
            ASSERT_EQ(boxes().size(), 2u) << "the notice over the question";
            EXPECT_EQ(boxText(boxes()[1]), "Insufficient Coins");
            EXPECT_EQ(g().currency, c.coins);
            h.tap("okOnly");
            ASSERT_EQ(boxes().size(), 1u) << "the question stays";
            EXPECT_EQ(h.savedFile()["levelsUnlocked"][c.boss]["active"], false);
            EXPECT_EQ(endLevels, 0);
            // Saying no leaves the battle for the level select, so a case added after this one
            // would no longer open over the battle.
            h.tap("no");
        }
        h.runFor(900);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(PrizeTest, NoToTheTerritoryCreditsThePoolAndGoesToTheLevelSelectWithTheLevelLocked) {
    startPrize([](Record& r) { r["currency"] = 99; });
    openPrize(120, 3, 5);
    h.tap("prizeNext");
    // Tries to buy first with 99 coins, so the way out is also checked after a refusal and not
    // only from a fresh question.
    h.tap("yes");
    ASSERT_EQ(boxes().size(), 2u);
    h.tap("okOnly");
    h.tap("no");
    h.runFor(900);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(endLevels, 0) << "the battle's level transition is not run";
    ASSERT_EQ(levelSelects.size(), 1u);
    // The level after boss 5, passed on although it is still locked; in the saved list it is the
    // entry at index 5.
    EXPECT_EQ(levelSelects[0]["level"], 6);
    EXPECT_EQ(h.engine->scenes->currentName(), "levelSelect");
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    Record f = h.savedFile();
    // The pool is credited in full on this way out too: 99 + 120 = 219.
    EXPECT_EQ(f["currency"], 99 + 120);
    EXPECT_EQ(f["pool"], 0);
    EXPECT_EQ(f["levelsUnlocked"][5]["active"], false);
}

// ---- from a level won ----

TEST_F(PrizeTest, AMiniBossBeatenInBattleOpensThePrizeAndNextLeavesForTheEquipScreen) {
    start();
    open(4);
    reachEncounter(5);
    ASSERT_TRUE(beatEnemy());
    // Both sums are read between the win and Next, since Next moves the pool into the coins and
    // sets it to 0.
    const double pool = game().loadedSettings.get(key::pool);
    const double coins = g().currency;
    // Waits up to three seconds in steps and stops as soon as the overlay appears, so the test
    // does not hang on the exact length of the win animation.
    for (int i = 0; i < 30 && h.engine->scenes->overlayName().empty(); ++i) h.runFor(100);
    ASSERT_EQ(h.engine->scenes->overlayName(), "prize");
    EXPECT_EQ(textOf("prizeRow1"), "X    " + numberText(pool));
    EXPECT_EQ(rows().size(), 1u);
    h.tap("prizeNext");
    EXPECT_EQ(g().currency, coins + pool);
    EXPECT_EQ(std::count(h.events().begin(), h.events().end(), "Level_4_FINISHED"), 1);
    EXPECT_EQ(hero()->state().animationName(), "teleportOut");
    h.runFor(1500);
    EXPECT_EQ(std::count(h.events().begin(), h.events().end(), "GOTO_EQUIP_SCREEN_WHILE_GAME_MODE"), 1);
    EXPECT_EQ(h.savedFile()["pool"], 0);
}

TEST_F(PrizeTest, AfterABossTheLootBoxClosesAndSlidesOffAsTheLevelIsLeft) {
    // Enough coins for the territory after level 2, so that yes is accepted and the level is left
    // by way of the battle.
    start(battleSave([](Record& r) { r["currency"] = 500; }));
    open(2);
    reachEncounter(5);
    ASSERT_TRUE(beatEnemy());
    for (int i = 0; i < 200 && h.engine->scenes->overlayName().empty(); ++i) h.runFor(100);
    ASSERT_EQ(h.engine->scenes->overlayName(), "prize");
    ASSERT_NE(h.find("lootbox"), nullptr);
    EXPECT_EQ(rows().size() >= 2 && rows().size() <= 4, true);
    h.tap("prizeNext");
    h.tap("yes");
    EXPECT_EQ(h.savedFile()["levelsUnlocked"][2]["active"], true);
    auto* box = dynamic_cast<SkeletonView*>(static_cast<Group*>(h.find("lootbox"))->children().front().get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->state.animationName(), "close");
    // The resting position is taken before the box moves. The loop below then waits for the first
    // change of x, for four seconds at most, and stops early if the box has already gone.
    const float startX = h.find("lootbox")->x;
    h.runFor(400);
    for (int i = 0; i < 40 && h.find("lootbox") && h.find("lootbox")->x == startX; ++i) h.runFor(100);
    ASSERT_NE(h.find("lootbox"), nullptr) << "still sliding";
    EXPECT_LT(h.find("lootbox")->x, startX);
    // The box must be removed from the scene, not just moved out of sight, so it is looked up by
    // name and not by position.
    h.runFor(2100);
    EXPECT_EQ(h.find("lootbox"), nullptr) << "gone once off the screen";
}

}  // namespace
}  // namespace vz::test
