// The keyboard on the board: each key taps what it stands for, so it plays
// and refuses exactly as that tap would; keys land in order however fast
// they come, wait while something covers the board, and a refused one
// shakes the row. Fingers on a touch screen each pick their own tile.
#include "board_fixture.h"
#include "kit/msgbox.h"
#include "kit/tutorial.h"

namespace vz::test {
namespace {

class BoardKeys : public BoardTest {
protected:
    void press(const std::string& key, double settleMs = 250) {
        h.engine->postKey(key);
        h.runFor(settleMs);
    }
};

TEST_F(BoardKeys, LettersPickTheFirstTileHoldingThemInSlotOrder) {
    open("tansadoh");  // slots 1-4 t a n s, 6-9 a d o h
    h.clearSounds();
    press("a");
    EXPECT_EQ(placed(), "a");
    EXPECT_EQ(rackCode(2), kEmptySlot) << "the first a, in slot 2";
    EXPECT_EQ(rackCode(6), codeForLetter('a'));
    EXPECT_EQ(h.countSound("sfx_tap_letter_tile"), 1) << "the pick's own sound";
    press("a");
    EXPECT_EQ(rackCode(6), kEmptySlot) << "then the next one";
    press("q");
    EXPECT_EQ(placed(), "aa") << "a letter the rack lacks does nothing";
}

TEST_F(BoardKeys, BackspaceAndEscapeTakeLettersBackEnterSubmits) {
    open("handxyzq");
    for (const char* k : {"h", "a", "n", "d"}) press(k, 20);
    h.runFor(250);
    EXPECT_EQ(placed(), "hand");
    press("Backspace");
    EXPECT_EQ(placed(), "han");
    press("Escape");
    EXPECT_EQ(placed(), "");
    EXPECT_EQ(battle().num, 0);
    for (const char* k : {"h", "a", "n", "d"}) press(k, 20);
    h.runFor(300);  // the submit button slides in
    press("Enter");
    EXPECT_EQ(fight.count("heroAttack"), 1) << "Enter is the submit button's tap";
    EXPECT_EQ(placed(), "");
}

TEST_F(BoardKeys, KeysAreIgnoredWhereTheirTapWouldBe) {
    open("handxyzq");
    press("a");
    press("Enter");
    EXPECT_EQ(fight.count("heroAttack"), 0) << "one letter: no submit button to tap";
    // Under a message box nothing on the board hears a key.
    MsgBoxOptions o;
    o.messageType = "ok";
    o.func = {[] {}};
    createMsgBox(*h.game, o);
    press("h");
    EXPECT_EQ(placed(), "a");
}

TEST_F(BoardKeys, AWordAndEnterTypedInOneFrameAreSubmitted) {
    open("handxyzq");
    for (const char* k : {"h", "a", "n", "d", "Enter"}) h.engine->postKey(k);
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(fight.count("heroAttack"), 1) << "the button was still sliding in, the letters still flying";
    EXPECT_EQ(placed(), "");
    EXPECT_EQ(battle().num, 0);
}

// A letter taken back while its flight to the box still plays comes home at
// once, and its picture is the rack's again when the flight back lands;
// by Backspace, or by a finger on its box.
TEST_F(BoardKeys, BackspaceOrAFingerTakesBackALetterStillOnItsWayIn) {
    for (bool byTouch : {false, true})
        for (int framesBetween : {0, 1, 5}) {
            SCOPED_TRACE(std::string(byTouch ? "touch " : "Backspace ") + std::to_string(framesBetween));
            open("handxyzq");
            h.engine->postKey("h");
            h.engine->postKey("a");
            for (int i = 0; i < framesBetween; ++i) h.engine->step(Engine::kStepMs);
            if (byTouch) {
                h.engine->step(Engine::kStepMs);
                ASSERT_EQ(h.find("inputLetter2"), nullptr) << "still on its way";
                const Point box = h.centreOf(h.find("inputBox2"));
                h.engine->postTouch(TouchPhase::Began, box.x, box.y);
                h.engine->postTouch(TouchPhase::Ended, box.x, box.y);
            } else {
                h.engine->postKey("Backspace");
            }
            h.engine->step(Engine::kStepMs);
            EXPECT_EQ(placed(), "h");
            EXPECT_EQ(battle().num, 1);
            EXPECT_EQ(rackCode(1), codeForLetter('a')) << "back on the first empty slot at once";
            h.runFor(300);
            EXPECT_EQ(placed(), "h");
            EXPECT_EQ(h.find("inputLetter2"), nullptr) << "box 2 never shows the letter";
            ASSERT_NE(h.find("inputLetter1"), nullptr);
            // The slot's tile is whole again: the same key picks it.
            press("a");
            EXPECT_EQ(placed(), "ha");
            EXPECT_EQ(rackCode(1), kEmptySlot);
        }
}

// Two thumbs on a phone overlap: each finger's release places the tile that
// finger pressed, whichever lets go first.
TEST_F(BoardKeys, TwoOverlappingFingersEachPlaceTheirLetter) {
    struct Case {
        const char* what;
        int firstUp;
        const char* placed;
    } cases[] = {{"the first finger lets go first", 1, "ha"}, {"the second lets go first", 2, "ah"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open("handxyzq");
        const Point one = h.centreOf(h.find("rackSlot1")), two = h.centreOf(h.find("rackSlot2"));
        h.touchAt(TouchPhase::Began, one, 1);
        h.touchAt(TouchPhase::Began, two, 2);
        EXPECT_EQ(placed(), "") << "nothing before a release";
        if (c.firstUp == 1) {
            h.touchAt(TouchPhase::Ended, one, 1);
            h.touchAt(TouchPhase::Ended, two, 2);
        } else {
            h.touchAt(TouchPhase::Ended, two, 2);
            h.touchAt(TouchPhase::Ended, one, 1);
        }
        EXPECT_EQ(placed(), c.placed);
    }
    // A finger that slides off its tile before letting go still places nothing.
    open("handxyzq");
    const Point one = h.centreOf(h.find("rackSlot1")), two = h.centreOf(h.find("rackSlot2"));
    h.touchAt(TouchPhase::Began, one, 1);
    h.touchAt(TouchPhase::Began, two, 2);
    h.touchAt(TouchPhase::Ended, two, 1);
    h.touchAt(TouchPhase::Ended, two, 2);
    EXPECT_EQ(placed(), "a");
}

// Keys typed under a cover wait, in order, and land the moment it goes.
TEST_F(BoardKeys, KeysTypedWhileSomethingCoversTheBoardWaitAndLandInOrder) {
    struct Case {
        const char* cover;
        std::function<void()> raise, lower;
    } cases[] = {
        {"banner", [this] { frame().showPhase("windup"); }, [this] { h.runFor(1600); }},
        {"lesson", [this] { tutorialFunction(*h.game, 1); },
         [this] {
             for (int i = 0; i < 100 && h.find("tutorial"); ++i) {
                 h.tapAt(160, 100);
                 h.runFor(100);
             }
         }},
        {"arrival", [this] { battle().playerHit = true; },
         [this] {
             battle().playerHit = false;
             h.engine->step(Engine::kStepMs);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cover);
        open("handxyzq");
        press("x");
        c.raise();
        h.engine->step(Engine::kStepMs);
        for (const char* k : {"Backspace", "h", "a", "n", "z", "Backspace", "d", "Enter"}) {
            h.engine->postKey(k);
            h.runFor(50);
        }
        EXPECT_EQ(board().boardCover(), c.cover);
        if (std::string(c.cover) == "arrival") {
            // Taking a letter back does not wait for the enemy.
            EXPECT_EQ(placed(), "");
            EXPECT_EQ(board().heldKeys(), 7);
        } else {
            EXPECT_EQ(placed(), "x");
            EXPECT_EQ(board().heldKeys(), 8);
        }
        EXPECT_EQ(fight.count("heroAttack"), 0);
        if (std::string(c.cover) == "lesson") {
            EXPECT_NE(h.find("tutorial"), nullptr) << "keys turn no page";
        }
        c.lower();
        EXPECT_EQ(board().heldKeys(), 0);
        EXPECT_EQ(board().boardCover(), "");
        EXPECT_EQ(fight.count("heroAttack"), 1) << "hand, after the z taken back";
        EXPECT_EQ(placed(), "");
        h.runFor(fight.blowMs + 100);  // the word's blow lands before the next case
        fight.calls.clear();
        battle().mode = kUserTurn;
    }
}

// A keyboard player reads a lesson through with Enter; once letters are
// typed under it, Enter belongs to the word and waits with them.
TEST_F(BoardKeys, EnterWithNothingTypedTurnsALessonsPage) {
    open("handxyzq");
    tutorialFunction(*h.game, 1);
    h.engine->step(Engine::kStepMs);
    ASSERT_NE(h.find("tutorial"), nullptr);
    for (int i = 0; i < 60 && h.find("tutorial"); ++i) {
        h.engine->postKey("Enter");
        h.runFor(100);
    }
    EXPECT_EQ(h.find("tutorial"), nullptr) << "Enter alone read the lesson through";
    EXPECT_EQ(board().heldKeys(), 0);
    EXPECT_EQ(fight.count("heroAttack"), 0);

    tutorialFunction(*h.game, 1);
    h.engine->step(Engine::kStepMs);
    for (const char* k : {"h", "a", "n", "d", "Enter"}) {
        h.engine->postKey(k);
        h.runFor(50);
    }
    EXPECT_NE(h.find("tutorial"), nullptr);
    EXPECT_EQ(board().heldKeys(), 5);
}

// A key the board must turn down shakes the row for a moment.
TEST_F(BoardKeys, RefusedKeysShakeTheRow) {
    struct Case {
        const char* what;
        std::vector<const char*> before;
        const char* key;
    } cases[] = {
        {"a letter no tile holds", {}, "b"},
        {"Enter with one letter", {"h"}, "Enter"},
        {"Backspace on an empty row", {}, "Backspace"},
        {"Escape on an empty row", {}, "Escape"},
        {"a letter for a full row", {"h", "a", "n", "d", "x", "y", "z"}, "q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open("handxyzq");
        for (const char* k : c.before) h.engine->postKey(k);
        h.runFor(300);
        Node* row = h.find("inputRowLayer");
        ASSERT_NE(row, nullptr);
        const std::string before = placed();
        h.engine->postKey(c.key);
        h.runFor(20);
        EXPECT_NE(row->x, 0) << "shaking";
        h.runFor(200);
        EXPECT_EQ(row->x, 0) << "back in place";
        EXPECT_EQ(placed(), before);
        EXPECT_EQ(fight.count("heroAttack"), 0);
    }
    // A key taken makes no shake.
    open("handxyzq");
    h.engine->postKey("h");
    h.runFor(20);
    EXPECT_EQ(h.find("inputRowLayer")->x, 0);
}

// Held keys are for the board they were typed at: a box that comes up over
// it, or the battle being left, throws them away.
TEST_F(BoardKeys, HeldKeysGoWhenABoxComesUpOrTheBoardHides) {
    open("handxyzq");
    frame().showPhase("windup");
    h.engine->step(Engine::kStepMs);
    press("h", 20);
    press("a", 20);
    ASSERT_EQ(board().heldKeys(), 2) << board().boardCover() << " " << placed();
    MsgBoxOptions o;
    o.messageType = "ok";
    o.func = {[] {}};
    auto box = createMsgBox(*h.game, o);
    h.runFor(1600);
    EXPECT_EQ(board().heldKeys(), 0);
    box->removeSelf();
    h.runFor(300);
    EXPECT_EQ(placed(), "") << "nothing typed before the box lands after it";

    frame().showPhase("windup");
    h.engine->step(Engine::kStepMs);
    press("h", 20);
    ASSERT_EQ(board().heldKeys(), 1);
    board().hide();
    EXPECT_EQ(board().heldKeys(), 0);
}

}  // namespace
}  // namespace vz::test
