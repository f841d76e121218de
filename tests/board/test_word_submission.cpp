// Letters into the input row and back, and what a submitted word does: the
// attack by its length with the critical overlay, the prepared blow, the
// defence in the enemy's turn, an invalid word, and the refusals.
#include <gtest/gtest.h>

#include "board/input_row.h"
#include "board/rack.h"
#include "board_fixture.h"
#include "case_names.h"
#include "kit/image_button.h"

namespace vz::test {
namespace {

// Gives the path an Image node shows. A name that is absent, or that belongs to a node of another
// type, gives "(none)", so a mismatch fails the comparison with a readable value instead of
// dereferencing null.
std::string picture(Harness& h, const std::string& name) {
    auto* i = dynamic_cast<Image*>(h.find(name));
    return i ? i->path : "(none)";
}

// ---- the input row --------------------------------------------------------

TEST_F(BoardTest, APickedLetterGoesToTheFirstEmptyBoxAndShowsOnArrival) {
    // The deal puts an "e" in slot 5, so these eight letters fill slots 1-4 and 6-9: c a t s in
    // the first four, then m n o p. That is why 6, 7 and 8 below pick "mno".
    open("catsmnop");
    h.clearSounds();
    fight.calls.clear();
    pick(1);
    EXPECT_EQ(placed(), "c");
    EXPECT_EQ(battle().num, 1);
    EXPECT_EQ(rackCode(1), kEmptySlot);
    EXPECT_EQ(h.countSound("sfx_tap_letter_tile"), 1);
    // The calls were cleared after the deal, so this one charge comes from the pick alone. The
    // board must count the letter before it tells the fight, since the fake reads the battle's num
    // inside the call.
    ASSERT_EQ(fight.count("playerCharge"), 1);
    EXPECT_EQ(fight.named("playerCharge")[0].value, 1);
    EXPECT_EQ(h.find("inputLetter1"), nullptr) << "not before the letter has flown in";
    h.runFor(250);
    EXPECT_EQ(picture(h, "inputLetter1"), "images/letters/x1/icnX1LetterC.png");
    pickAll({6, 7, 8});
    EXPECT_EQ(placed(), "cmno");
    EXPECT_EQ(picture(h, "inputLetter4"), "images/letters/x2/icnX2LetterO.png");
    // c and m give 2 each and n gives 1. The o is worth 1 but sits in box 4, which counts double,
    // so the total is 7.
    EXPECT_EQ(board().pendingScore(), 2 + 2 + 1 + 1 * 2);
}

TEST_F(BoardTest, AFullRowTakesNoMoreLetters) {
    open("catsmnop");
    // Seven picks fill all the boxes. Slot 5 is passed over, which leaves the p in slot 9 as a
    // known letter for the eighth pick; refused, it must still be in its slot afterwards.
    pickAll({1, 2, 3, 4, 6, 7, 8});
    EXPECT_EQ(placed(), "catsmno");
    pick(9);
    h.runFor(250);
    EXPECT_EQ(placed(), "catsmno");
    EXPECT_EQ(giveLetter(rackCode(9)), "p");
}

TEST_F(BoardTest, WhileAnEnemyIsReplacedLettersOnlyComeBack) {
    open("catsmnop");
    pickAll({1, 2});
    // The flag goes up only after two letters are in the row, because it blocks picking. Taking
    // back has to keep working while it is set.
    battle().playerHit = true;
    pick(3);
    h.runFor(250);
    EXPECT_EQ(placed(), "ca");
    takeBack(2);
    EXPECT_EQ(placed(), "c");
}

TEST_F(BoardTest, ALetterTakenBackGoesToTheFirstEmptySlot) {
    open("catsmnop");
    // Picked as "tc", so slots 3 and 1 are both empty when box 2 is taken back. The c lands in
    // slot 1 because that is the lowest empty one, and the t then finds slot 3 as the next.
    pickAll({3, 1});
    h.clearSounds();
    takeBack(2);
    EXPECT_EQ(placed(), "t");
    EXPECT_EQ(battle().num, 1);
    EXPECT_EQ(giveLetter(rackCode(1)), "c");
    EXPECT_EQ(rackCode(3), kEmptySlot);
    EXPECT_EQ(h.countSound("sfx_cancel_letter_tile"), 1);
    auto* tile = dynamic_cast<Group*>(h.find("rackTile1"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(static_cast<Image&>(*tile->children()[0]).path, "images/letters/btnLetterBoxUp.png");
    takeBack(1);
    EXPECT_EQ(giveLetter(rackCode(3)), "t");
    EXPECT_EQ(battle().num, 0);
    EXPECT_EQ(fight.named("playerCharge").back().value, 0);
}

TEST_F(BoardTest, TakingBackFromTheMiddleClosesTheGap) {
    open();
    // The deal's own "e" is in slot 5, but the word's e is the fifth letter given and is picked
    // from slot 6. With the h gone, s moves from box 4 to box 3 and loses its doubling, while e
    // moves from 5 to 4 and keeps it: 1 + 1 + 1 + 2 = 5.
    play("housemnt", "house");
    takeBack(1);
    EXPECT_EQ(placed(), "ouse");
    EXPECT_EQ(battle().num, 4);
    // Each letter that moved left shows as its new box counts it.
    EXPECT_EQ(picture(h, "inputLetter3"), "images/letters/x1/icnX1LetterS.png");
    EXPECT_EQ(picture(h, "inputLetter4"), "images/letters/x2/icnX2LetterE.png");
    EXPECT_EQ(h.find("inputLetter5"), nullptr);
    EXPECT_EQ(board().pendingScore(), 1 + 1 + 1 + 1 * 2);
    takeBack(2);
    EXPECT_EQ(placed(), "ose");
    // The next letter goes to the end of the word.
    pick(1);
    h.runFor(250);
    // Slot 1 holds the h again: it was the first letter taken back, when slots 1-4 and 6 were all
    // empty.
    EXPECT_EQ(placed(), "oseh");
}

TEST_F(BoardTest, ALetterFromABoughtSlotGoesHomeWhenTheOthersAreFull) {
    // The lock and the money must be set before open, which builds the board from them.
    g().lock = 1;
    g().currency = 5000;
    open("abcdefgh");
    pick(10);
    h.tap("yes");
    h.tap("okOnly");
    h.runFor(400);
    const int bought = rackCode(10);
    ASSERT_TRUE(isDrawnCode(bought));
    pickAll({10});
    // Slots 1-9 are all full here, so slot 10 is the only place left for the letter. Further down
    // slot 1 has been emptied as well, and the lower slot wins over the one the letter came from.
    takeBack(1);
    EXPECT_EQ(rackCode(10), bought);
    // With an ordinary slot free, the letter goes there instead.
    pickAll({1, 10});
    takeBack(2);
    EXPECT_EQ(rackCode(1), bought);
    EXPECT_EQ(rackCode(10), kEmptySlot);
}

// The letter chooser is not on the board yet: these set up its result by hand.
class RowTest : public BoardTest {
protected:
    // No board is opened: the rack and the row are built straight onto a layer of the stage, so a
    // test can change slots and boxes directly. Ten letters are passed, yet slot 10 remains a drop
    // tile, which the drop tile test relies on.
    void SetUp() override {
        BoardTest::SetUp();
        h.engine->stage->insert(layer);
        rackPart = std::make_unique<Rack>(*h.game, fight.values, *layer, hooks);
        row = std::make_unique<InputRow>(*h.game, fight.values, *layer, *layer, *rackPart, hooks);
        rackPart->resetLetters(std::string("catsecatse"), false);
    }
    // The order of these members matters. They are destroyed from the last to the first, so the
    // row goes before the rack it was given, and both go before the layer and the hooks they were
    // built with.
    SpecialHooks hooks;
    std::shared_ptr<Group> layer = make<Group>();
    std::unique_ptr<Rack> rackPart;
    std::unique_ptr<InputRow> row;
};

TEST_F(RowTest, AWildcardLetterScoresNothingButCountsAndGoesBackAsAWildcard) {
    LetterSlot& wild = rackPart->slot(1);
    rackPart->setCode(wild, kWildCard, false);
    wild.id = 8;  // the chooser's h, the slot still a wildcard
    row->addInput(wild, false);
    row->addInput(rackPart->slot(2), false);
    row->addInput(rackPart->slot(3), false);
    EXPECT_EQ(row->word(), "hat");
    EXPECT_EQ(row->box(1).points, 0);
    EXPECT_EQ(row->score(), 0 + 1 + 1);
    h.runFor(250);
    row->takeBack(row->box(1));
    // The chosen h is forgotten on the way back: the slot's id is the wildcard code again rather
    // than 8, so the tile can stand for another letter next time.
    EXPECT_EQ(rackPart->slot(1).id, kWildCard);
    EXPECT_TRUE(rackPart->slot(1).wildCard);
    EXPECT_EQ(row->word(), "at");
}

TEST_F(RowTest, ADropTileLetterKeepsItsPointsAndGoesBackAsADropTile) {
    LetterSlot& drop = rackPart->slot(10);
    ASSERT_EQ(drop.id, kVideoTile);
    drop.id = 26;  // the chooser's z
    // The second argument marks the letter as coming from a drop tile. Unlike the wildcard above,
    // the z keeps its full 3 points.
    row->addInput(drop, true);
    EXPECT_EQ(row->box(1).points, 3);
    EXPECT_TRUE(row->box(1).isVid);
    EXPECT_FALSE(row->box(1).wildCard);
    h.runFor(250);
    ASSERT_NE(row->box(1).image, nullptr);
    EXPECT_LT(row->box(1).image->tint.g, 0.8f) << "tinted red-pink";
    // Back to slot 5 when it is free, as a drop tile again.
    rackPart->setCode(rackPart->slot(5), kEmptySlot, false);
    row->takeBack(row->box(1));
    EXPECT_EQ(rackPart->slot(5).id, kVideoTile);
    EXPECT_EQ(rackPart->slot(10).id, kEmptySlot);
}

TEST_F(RowTest, TheMultiplierRaisesBoxesFourToSevenOnly) {
    for (int s : {1, 2, 3, 4}) row->addInput(rackPart->slot(s), false);
    h.runFor(250);
    // Boxes 4 and 5 go from double to triple, and box 6 from triple to four times. Both the
    // letters already placed and the pictures of the empty boxes must follow, and go back when the
    // bonus is set to 0. For "cats" only the s in box 4 changes, so the score moves from 6 to 7.
    row->setBonus(1);
    EXPECT_EQ(row->box(4).image->path, "images/letters/x3/icnX3LetterS.png");
    EXPECT_EQ(row->box(1).image->path, "images/letters/x1/icnX1LetterC.png");
    EXPECT_EQ(row->box(5).emptyImage->path, "images/letters/icnBlankX3.png");
    EXPECT_EQ(row->box(6).emptyImage->path, "images/letters/icnBlankX4.png");
    EXPECT_EQ(row->box(1).emptyImage->path, "images/letters/icnBlankLeft.png");
    EXPECT_EQ(row->score(), 2 + 1 + 1 + 1 * 3);
    row->setBonus(0);
    EXPECT_EQ(row->box(4).image->path, "images/letters/x2/icnX2LetterS.png");
    EXPECT_EQ(row->box(6).emptyImage->path, "images/letters/icnBlankX3.png");
    EXPECT_EQ(row->score(), 2 + 1 + 1 + 1 * 2);
}

// ---- submitting ----------------------------------------------------------

struct AttackCase {
    const char* rack;
    const char* word;
    int score;
    const char* overlay;  // "" for none
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing case by its
// fields instead of its raw bytes, so it has to stay in the namespace of AttackCase.
void PrintTo(const AttackCase& c, std::ostream* os) {
    printFields(os, "rack", c.rack, "word", c.word, "score", c.score, "overlay", c.overlay);
}

class AttackWord : public BoardTest, public ::testing::WithParamInterface<AttackCase> {};

// Up to four letters the attack starts with the tap and the test returns early. From five on the
// critical overlay plays first and the attack follows about 1500 ms after the tap, so the rest
// checks a timeline.
TEST_P(AttackWord, TheHeroAttacksByTheWordsLength) {
    const AttackCase& c = GetParam();
    const int letters = static_cast<int>(std::string(c.word).size());
    const bool critical = letters >= 5;
    open();
    play(c.rack, c.word);
    h.runFor(150);
    h.clearSounds();
    fight.calls.clear();
    const double t0 = h.engine->now();
    h.tap("submit");
    EXPECT_EQ(h.countSound("sfx_word_correct"), 1);
    EXPECT_EQ(battle().playerDamage, c.score);
    EXPECT_EQ(battle().shootBack, letters < 7);
    EXPECT_EQ(battle().defence, 0);
    EXPECT_EQ(battle().num, 0);
    EXPECT_EQ(placed(), "");
    EXPECT_TRUE(battle().defended);
    if (!critical) {
        ASSERT_EQ(fight.count("heroAttack"), 1);
        EXPECT_EQ(fight.named("heroAttack")[0].value, letters);
        EXPECT_EQ(h.find("criticalOverlay"), nullptr);
        EXPECT_EQ(h.countSound("audio/critical"), 0);
        EXPECT_EQ(fight.count("windup"), 0) << "a short word's windup waits for the blow";
        return;
    }
    // Runs the clock up to a given time after the tap. Measuring from t0 keeps time already spent
    // from adding up, but the times must be asked for in rising order, as the clock can't go back.
    auto at = [&](double ms) { h.runFor(t0 + ms - h.engine->now()); };
    EXPECT_EQ(h.countSound("audio/critical"), 1);
    auto* overlay = dynamic_cast<Image*>(h.find("criticalOverlay"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->path, std::string("images/overlayP/") + c.overlay);
    EXPECT_LT(overlay->x, 0.0f) << "it slides in from the left";
    auto* veil = dynamic_cast<Rect*>(h.find("criticalVeil"));
    ASSERT_NE(veil, nullptr);
    EXPECT_FLOAT_EQ(veil->alpha, 0.75f);
    at(270);
    EXPECT_FLOAT_EQ(overlay->x, 160);
    at(1230);
    EXPECT_NE(h.find("criticalOverlay"), nullptr);
    at(1270);
    EXPECT_EQ(h.find("criticalOverlay"), nullptr);
    EXPECT_EQ(h.find("criticalVeil"), nullptr);
    at(1480);
    EXPECT_EQ(fight.count("heroAttack"), 0);
    at(1520);
    ASSERT_EQ(fight.count("heroAttack"), 1);
    EXPECT_EQ(fight.named("heroAttack")[0].value, letters);
    // The enemy winds up right after the attack starts, with its banner, once.
    ASSERT_EQ(fight.count("windup"), 1);
    EXPECT_TRUE(fight.named("windup")[0].flag);
    EXPECT_GE(fight.named("windup")[0].at, fight.named("heroAttack")[0].at);
    // The fake lands the blow 400 ms after the attack, so this wait covers it. The critical word
    // has already started the windup, and the blow must not start another.
    h.runFor(2000);
    EXPECT_EQ(fight.count("windup"), 1);
}

// There is one word for each length from two to seven, which covers both sides of the critical
// limit at five and each overlay. "example" shows the box multipliers: e, x and a give 1 + 3 + 1,
// m and p double to 8, and l and e triple to 6, 19 in all. The words also become test names, so
// they must be unique and plain letters.
INSTANTIATE_TEST_SUITE_P(BoardTest, AttackWord,
                         ::testing::Values(AttackCase{"atmnbcdf", "at", 2, ""},    // kick
                                           AttackCase{"catsmnop", "cat", 4, ""},   // gun
                                           AttackCase{"handmnop", "hand", 6, ""},  // gun
                                           AttackCase{"housemnt", "house", 8, "overlay1.png"},
                                           AttackCase{"threadmn", "thread", 4 + 2 * 2 + 3, "overlay2.png"},
                                           AttackCase{"examplet", "example", 19, "overlay3.png"}),
                         [](const auto& info) { return std::string(info.param.word); });

TEST_F(BoardTest, TheBlowLandsOnceWithItsWordsDamage) {
    open();
    play("catsmnop", "cat");
    submit();
    // Landed by hand, ahead of the fake's own timer. The second call below finds the blow already
    // spent and must do no further damage, which is also what protects against the timer firing
    // later.
    board().damageReal();
    ASSERT_EQ(fight.count("decreaseEnemyHealth"), 1);
    EXPECT_EQ(fight.named("decreaseEnemyHealth")[0].value, 4);
    EXPECT_FALSE(fight.named("decreaseEnemyHealth")[0].flag) << "a three-letter word is no critical blow";
    ASSERT_EQ(fight.count("windup"), 1);
    EXPECT_TRUE(fight.named("windup")[0].flag);
    board().damageReal();
    EXPECT_EQ(fight.count("decreaseEnemyHealth"), 1);
}

TEST_F(BoardTest, ABlowThatBeatsTheEnemyWindsUpWithoutABanner) {
    // Makes decreaseEnemyHealth answer true. The windup is still asked for, but its banner flag
    // turns false.
    fight.enemyBeaten = true;
    open();
    play("catsmnop", "cat");
    submit();
    board().damageReal();
    ASSERT_EQ(fight.count("windup"), 1);
    EXPECT_FALSE(fight.named("windup")[0].flag);
}

TEST_F(BoardTest, ACriticalBlowShakesAndDoesNotWindUpTwice) {
    open();
    play("housemnt", "house");
    submit();
    // Long enough for the attack at about 1500 ms and its windup, but short of the fake's blow 400
    // ms later, so the call below is the one that lands the damage.
    h.runFor(1600);
    ASSERT_EQ(fight.count("windup"), 1);
    board().damageReal();
    ASSERT_EQ(fight.count("decreaseEnemyHealth"), 1);
    EXPECT_EQ(fight.named("decreaseEnemyHealth")[0].value, 8);
    EXPECT_TRUE(fight.named("decreaseEnemyHealth")[0].flag);
    EXPECT_EQ(fight.count("windup"), 1);
}

TEST_F(BoardTest, AValidWordInTheEnemysTurnDefends) {
    open();
    battle().mode = kEnemyTurn;
    play("cabsmnop", "cab");
    submit();
    // The score is worked out as in an attack, 2 + 1 + 2, though the hero doesn't strike. The word
    // goes into defence instead, and the enemy's attack phase is asked for at once with its
    // banner; the tutorial step follows about a second later.
    EXPECT_EQ(battle().playerDamage, 5);
    EXPECT_EQ(battle().defence, 3);
    EXPECT_TRUE(battle().defended);
    EXPECT_EQ(fight.count("heroAttack"), 0);
    ASSERT_EQ(fight.count("attack"), 1);
    EXPECT_TRUE(fight.named("attack")[0].flag);
    EXPECT_EQ(fight.count("tutorial"), 0);
    h.runFor(1050);
    ASSERT_EQ(fight.count("tutorial"), 1);
    EXPECT_EQ(fight.named("tutorial")[0].value, 3);
}

TEST_F(BoardTest, AnInvalidWordCostsTheLettersAndBringsTheBlowAtOnce) {
    open();
    // Starts with a defence in place so the test can see the invalid word wipe it out.
    battle().defence = 2;
    battle().defended = true;
    play("xqzkmnop", "xqz");
    h.runFor(150);
    h.clearSounds();
    const double t0 = h.engine->now();
    h.tap("submit");
    EXPECT_EQ(h.countSound("sfx_word_incorrect"), 1);
    EXPECT_EQ(h.countSound("sfx_word_correct"), 0);
    EXPECT_TRUE(h.find("errorBar")->visible);
    EXPECT_EQ(placed(), "");
    EXPECT_EQ(battle().num, 0);
    EXPECT_EQ(battle().defence, 0);
    EXPECT_FALSE(battle().defended);
    for (int s : {1, 2, 3}) EXPECT_TRUE(isDrawnCode(rackCode(s))) << "refilled: " << s;
    ASSERT_EQ(fight.count("attack"), 1);
    EXPECT_FALSE(fight.named("attack")[0].flag);
    // The fake sets this mode itself: any phase other than "windup" hands the turn back to the
    // user.
    EXPECT_EQ(battle().mode, kUserTurn);
    EXPECT_EQ(fight.count("heroAttack"), 0);
    ASSERT_EQ(fight.count("tutorial"), 1);
    EXPECT_EQ(fight.named("tutorial")[0].value, 5);
    // The charge pose comes back once the hero's animation has run out.
    h.runFor(t0 + 450 - h.engine->now());
    // The fake hero reports 0.5 s left in its animation, so the reset must come after 450 ms and
    // before 550 ms.
    EXPECT_EQ(fight.count("normalize"), 0);
    h.runFor(100);
    EXPECT_EQ(fight.count("normalize"), 1);
}

TEST_F(BoardTest, SubmittingNeedsTwoLettersAndNoEnemyBeingReplaced) {
    open("catsmnop");
    pickAll({1});
    // With one letter the fake's playerCharge has hidden the button. Showing it by hand lets the
    // tap through, so the refusal tested is the submit's own and not just a disabled button.
    board().showSubmit();
    submit();
    EXPECT_EQ(placed(), "c");
    pickAll({2});
    battle().playerHit = true;
    h.clearSounds();
    submit();
    EXPECT_EQ(placed(), "ca");
    EXPECT_EQ(h.countSound("sfx_word"), 0);
    EXPECT_EQ(fight.count("attack") + fight.count("heroAttack"), 0);
    battle().playerHit = false;
    h.tap("submit");
    // The row empties for a valid and an invalid word alike, so this shows that the submit was
    // accepted without depending on whether "ca" is in the dictionary.
    EXPECT_EQ(placed(), "");
}

TEST_F(BoardTest, TheSubmitButtonSlidesInAndTakesTouchesOnlyWhenShown) {
    open("catsmnop");
    auto* button = dynamic_cast<ImageButton*>(h.find("submit"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->enabled);
    // The y of the hidden button, kept to compare with later. Showing and hiding are driven by the
    // fake's playerCharge: the second letter calls showSubmit, and dropping back to one calls
    // hideSubmit.
    const float hidden = button->y;
    pickAll({1, 2});
    EXPECT_TRUE(button->enabled);
    EXPECT_LT(button->y, hidden);
    takeBack(2);
    EXPECT_FALSE(button->enabled);
    h.runFor(150);
    EXPECT_FLOAT_EQ(button->y, hidden);
}

// Keys arrive in bursts (a script's "type", a fast typist between two
// frames): each must take its own tile or letter, as one key a frame does.
TEST_F(BoardTest, KeysHeardInOneFrameEachTakeTheirOwnTileOrLetter) {
    struct Case {
        const char* what;
        bool oneFrame;
    } cases[] = {{"one key a frame", false}, {"all in one frame", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The board is opened for the first case only. The second deals onto the same board, which
        // works because Escape has emptied the row.
        if (h.engine->scenes->currentName() != kBoardScene) open();
        deal("addsmnop");
        auto keys = [&](std::initializer_list<const char*> names) {
            for (const char* k : names) {
                h.engine->postKey(k);
                if (!c.oneFrame) h.engine->step(Engine::kStepMs);
            }
            h.runFor(300);
        };
        // The doubled d is the point: within one frame the second must skip the tile the first has
        // just taken, so slots 2 and 3 are both used.
        keys({"a", "d", "d", "s"});
        EXPECT_EQ(placed(), "adds");
        for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(rackCode(slot), kEmptySlot) << slot;
        keys({"Backspace", "Backspace"});
        EXPECT_EQ(placed(), "ad");
        keys({"m"});
        keys({"Escape"});
        EXPECT_EQ(placed(), "");
        EXPECT_EQ(battle().num, 0);
    }
    // Enter is the submit button, there from the second letter on, though
    // it is still sliding in and the letters still flying.
    fight.calls.clear();
    h.engine->postKey("a");
    h.engine->postKey("d");
    h.engine->postKey("Enter");
    // A single step handles all three keys. Enter can only succeed if both letters count from the
    // moment they are picked rather than when they arrive.
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(placed(), "");
    EXPECT_EQ(fight.count("heroAttack"), 1);
}

TEST_F(BoardTest, TheBestWordGivesWayToAsMuchAndAsLong) {
    open();
    battle().highestWordScored = {"hand", 6};
    play("boxsmnpt", "box");  // 6 points, but shorter
    submit();
    EXPECT_EQ(battle().highestWordScored.word, "hand");
    battle().highestWordScored = {"box", 6};
    // Also 6 points, but with four letters against three, so it takes the place of "box". While
    // this word is dealt the first word's blow lands and winds the enemy up, so it is submitted in
    // the enemy's turn; the damage and length tables below grow all the same.
    play("handmnop", "hand");
    submit();
    EXPECT_EQ(battle().highestWordScored.word, "hand");
    EXPECT_EQ(battle().highestWordScored.points, 6);
    EXPECT_EQ(battle().averageDamageTable, (std::vector<double>{6, 6}));
    EXPECT_EQ(battle().averageWordLength, (std::vector<int>{3, 4}));
}

TEST_F(BoardTest, EachValidWordKeepsTheRackItWasPlayedFrom) {
    open();
    deal("handmnop");
    const std::vector<int> dealt = rack();
    play("handmnop", "hand");
    submit();
    // Makes "box" a defending word, so its record must have attack false while "hand" has it true.
    battle().mode = kEnemyTurn;
    play("boxsmnpt", "box");
    submit();
    play("qqqqqqqq", "qq");
    submit();  // not a word: nothing kept
    const auto& racks = h.game->playedRacks;
    ASSERT_EQ(racks.size(), 2u);
    // Entry n - 1 belongs to slot n. Slots 5 and 10 are left out, as they don't hold letters from
    // the deal's eight.
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9})
        EXPECT_EQ(racks[0].rack[static_cast<size_t>(n - 1)], dealt[static_cast<size_t>(n - 1)])
            << "slot " << n << ": the placed letters are back in their slots";
    EXPECT_EQ(racks[0].word, "hand");
    EXPECT_EQ(racks[0].score, 6);
    EXPECT_TRUE(racks[0].attack);
    EXPECT_EQ(racks[1].word, "box");
    EXPECT_FALSE(racks[1].attack);
    EXPECT_EQ(racks[1].rack[0], 'b' - 'a' + 1);
}

TEST_F(BoardTest, TutorialStepsFollowAValidWordBySecond) {
    open();
    // A mini boss as the previous enemy adds step 6 ahead of the usual step 2. The fake runs what
    // follows a step at once, so both are noted by the 1100 ms mark and in that order.
    battle().prevEnemyTag = kMiniBossTag;
    play("catsmnop", "cat");
    submit();
    h.runFor(900);
    EXPECT_EQ(fight.count("tutorial"), 0);
    h.runFor(200);
    std::vector<double> steps;
    for (auto& c : fight.named("tutorial")) steps.push_back(c.value);
    EXPECT_EQ(steps, (std::vector<double>{6, 2}));
}

}  // namespace
}  // namespace vz::test
