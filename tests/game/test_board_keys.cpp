// The keyboard on the board: each key taps what it stands for, so it plays
// and refuses exactly as that tap would.
#include "board_fixture.h"
#include "kit/msgbox.h"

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

}  // namespace
}  // namespace vz::test
