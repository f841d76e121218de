// The video drop tiles of slots 5 and 10 and the letter chooser: the cover's
// offer (video or 100 coins), the chooser on a drop tile and on a wildcard,
// the cool-down a valid word starts and its saved countdown, and the keys.
#include <gtest/gtest.h>

#include "board/drop_tiles.h"
#include "board/input_row.h"
#include "board/letter_chooser.h"
#include "board_fixture.h"
#include "fakes.h"
#include "kit/image_button.h"
#include "shell/analytics_events.h"
#include "shell/rewards.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

// Drives a real board by taps, keys and simulated time, and reads the outcome from nodes found by
// name, from the live game state and from the saved settings. The helpers build on each other:
// unlock() goes through touchCover() to the offer and pays with coins, and choose() goes through
// openChooser(), chooseKey() and check(). A drop tile has to be unlocked before choose() can work
// on it, while a wildcard has no cover and can be chosen at once.
class DropTileTest : public BoardTest {
protected:
    // No simulated network: the video flags are the test's to set.
    void SetUp() override {
        // Set ahead of the base SetUp, so whatever that builds from the config already finds the
        // flag off.
        h.game->config.rewardedVideos = false;
        BoardTest::SetUp();
        // An empty scene for reopen() to go to, so that the board is no longer the current scene
        // when it is removed.
        h.engine->scenes->registerScene("elsewhere", [] { return std::make_unique<Scene>(); });
    }
    // The board left and built anew, as a new visit to the battle builds it.
    void reopen(const std::string& rack) {
        SceneManager& scenes = *h.engine->scenes;
        // On the first call in a test no board is current yet, so this is skipped and reopen()
        // does no more than open().
        if (scenes.currentName() == kBoardScene) {
            scenes.gotoScene("elsewhere");
            // A step follows each of the two requests, which gives the switch and then the removal
            // a frame to happen before a new board is built.
            h.engine->step(Engine::kStepMs);
            scenes.removeScene(kBoardScene);
            h.engine->step(Engine::kStepMs);
        }
        while (Node* b = h.find("msgBox")) b->removeSelf();
        // Message boxes are children of the stage, not of the scene, so they are cleared above;
        // otherwise a search by name could find one from the last visit.
        open(rack);
    }

    static std::string n(int slot) { return std::to_string(slot); }
    // A tile's state is read from which node exists: the cover means ready but locked, the
    // cool-down means spent, and neither means unlocked.
    bool covered(int slot) { return h.find("dropCover" + n(slot)) != nullptr; }
    bool cooling(int slot) { return h.find("dropCooldown" + n(slot)) != nullptr; }
    std::string timer(int slot) {
        auto* t = node<Text>("dropTimer" + n(slot));
        return t ? t->text() : "(none)";
    }
    // The seconds still to wait, as saved. The full kDropTileCooldown means that no countdown has
    // begun. Any slot but 5 reads the second key, so pass only 5 or 10.
    double saved(int slot) { return h.game->loadedSettings.get(slot == 5 ? key::vidOne : key::vidTwo); }
    void setCoins(double coins) {
        // The live balance and the saved one are set together, so the two agree before a purchase
        // is tried.
        g().currency = coins;
        h.game->loadedSettings.set(key::currency, coins);
    }
    // The tips the offer brings are dismissed as a player would be done with them.
    void dismissTips() {
        while (Node* t = h.find("tutorial")) t->removeSelf();
    }
    // The default wait is just past the four seconds the offer holds out for a video. With a video
    // ready the box comes after one second, and 1100 is enough.
    void touchCover(int slot, double waitMs = 4100) {
        h.tap("dropCover" + n(slot));
        h.runFor(waitMs);
        dismissTips();
    }
    // Needs a covered slot. The balance of 500 covers the price and leaves 400. A failed ASSERT
    // here ends only this helper, and the calling test goes on.
    void unlock(int slot) {
        setCoins(500);
        touchCover(slot);
        h.tap("coins");
        h.runFor(50);
        ASSERT_FALSE(covered(slot));
    }
    // Opens the chooser on a rack slot and lets it fade in.
    void openChooser(int slot) {
        pick(slot);
        // The wait lets the fade finish, so the keys can take a tap afterwards.
        h.runFor(450);
    }
    // The keys are named by capital letters: 'q' taps "chooserKeyQ".
    void chooseKey(char letter) { h.tap(std::string("chooserKey") + static_cast<char>(letter - 'a' + 'A')); }
    void check() {
        h.tap("chooserCheck");
        h.runFor(450);
    }
    void choose(int slot, char letter) {
        openChooser(slot);
        // Stops before the key is tapped if the tile did not open the chooser, for example because
        // its cover is still on.
        ASSERT_EQ(h.engine->scenes->overlayName(), kLetterChooser);
        chooseKey(letter);
        check();
    }
    // The face the slot's tile shows.
    std::string face(int slot) {
        auto* tile = node<Group>("rackTile" + n(slot));
        if (!tile || tile->children().empty()) return "(none)";
        // The face is the tile group's first child; its image path tells which tile is drawn,
        // apart from the code the slot holds.
        auto* up = dynamic_cast<Image*>(tile->children().front().get());
        return up ? up->path : "(none)";
    }
    // The text of the message box on top.
    std::string topBoxText() {
        std::string text = "(none)";
        // The loop runs on to the end without a break, so the last box added wins, which is the
        // one drawn on top.
        for (const NodePtr& c : h.engine->stage->children())
            if (c->name == "msgBox")
                if (auto* t = dynamic_cast<Text*>(static_cast<Group&>(*c).find("msgBoxText"))) text = t->text();
        return text;
    }
    int points() { return static_cast<int>(board().pendingScore()); }
    // The default wait outlasts the chooser's fade. A key that only selects a letter needs far
    // less, so those calls pass 50.
    void press(const std::string& key, double settleMs = 450) {
        h.engine->postKey(key);
        h.runFor(settleMs);
    }
};

// ---- the cover and its offer ----------------------------------------------

TEST_F(DropTileTest, ANewSaveShowsBothDropTilesReadyUnderTheirCovers) {
    open("catsdogs");
    for (int slot : {5, 10}) {
        EXPECT_EQ(rackCode(slot), kVideoTile);
        EXPECT_TRUE(covered(slot)) << slot;
        EXPECT_FALSE(cooling(slot)) << slot;
        EXPECT_EQ(saved(slot), kDropTileCooldown);
    }
    // The cover takes the touch: no chooser opens under it.
    h.tap("dropCover5");
    // As long as openChooser() waits, so a chooser opened by mistake would be up by now.
    h.runFor(450);
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
}

TEST_F(DropTileTest, TheOfferWaitsForAVideoUpToFourSeconds) {
    struct Case {
        bool videoReady;
        // Checked from both sides: for 1000 the box must be absent at 900 ms and present at 1100
        // ms, for 4000 absent at 3900 and present at 4100.
        double opensAfterMs;
    } cases[] = {{true, 1000}, {false, 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.videoReady);
        reopen("catsdogs");
        // Set after the board is rebuilt and before the touch, so the offer meets this case's
        // value from its first moment.
        g().vidLetterOk = c.videoReady;
        h.tap("dropCover5");
        EXPECT_TRUE(g().vidLetter) << "the box is told it is the free letter's offer";
        h.runFor(c.opensAfterMs - 100);
        EXPECT_EQ(h.find("msgBox"), nullptr);
        h.runFor(200);
        ASSERT_NE(h.find("msgBox"), nullptr);
        EXPECT_NE(h.find("coins"), nullptr);
        auto* text = node<Text>("msgBoxText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), "Watch a video to enable this Vi. ZidodiDiz");
        // A tip over the offer every time; tapped through, the drop tile's own step follows.
        ASSERT_NE(h.find("tutorial"), nullptr);
        // Forgets the calls made so far, so the count below holds only what follows the tip being
        // tapped through.
        fight.calls.clear();
        // The limit of 200 taps keeps a tip that will not close from hanging the test.
        for (int i = 0; i < 200 && h.find("tutorial"); ++i) {
            h.tapAt(160, 100);
            h.runFor(100);
        }
        ASSERT_EQ(fight.count("tutorial"), 1);
        EXPECT_EQ(fight.named("tutorial")[0].value, 11);
        h.tap("no");
        // No also has to clear the flag the touch set, or a later box would still pass for the
        // free letter's offer.
        EXPECT_FALSE(g().vidLetter);
        EXPECT_TRUE(covered(5)) << "No leaves the tile covered";
    }
}

TEST_F(DropTileTest, CoinsUnlockTheTileFromABalanceOfOneHundred) {
    struct Case {
        double balance;
        bool unlocked;
    } cases[] = {{99, false}, {100, true}, {250, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        reopen("catsdogs");
        setCoins(c.balance);
        touchCover(10);
        h.tap("coins");
        // Short on purpose: the unlock and the saved payment must not depend on any long delay.
        h.runFor(50);
        EXPECT_EQ(!covered(10), c.unlocked);
        EXPECT_TRUE(covered(5)) << "the other tile keeps its cover";
        if (c.unlocked) {
            EXPECT_EQ(g().currency, c.balance - 100);
            EXPECT_EQ(h.savedFile()["currency"], c.balance - 100) << "the payment is written at once";
            EXPECT_EQ(h.find("msgBox"), nullptr);
        } else {
            EXPECT_EQ(g().currency, c.balance);
            EXPECT_EQ(topBoxText(), "Insufficient Coins");
            // Closes only the message about the coins; the offer lies under it and must still be
            // there.
            h.tap("okOnly");
            EXPECT_NE(h.find("coins"), nullptr) << "the offer stays open";
            while (Node* b = h.find("msgBox")) b->removeSelf();
        }
    }
}

TEST_F(DropTileTest, AWatchedVideoUnlocksTheTileWhoseCoverWasTouched) {
    // Installed before the board opens. This network counts the shows and gives no reward by
    // itself, so the test decides when the reward comes.
    HandAdverts* net = &HandAdverts::installIn(*h.engine);
    open("catsdogs");
    g().vidLetterOk = true;
    touchCover(10, 1100);
    h.tap("yes");
    EXPECT_EQ(net->shows, 1);
    EXPECT_TRUE(g().giveLetterVid);
    EXPECT_TRUE(covered(10)) << "not before the reward";
    // Reports the reward as the network would. The message names no slot, so the game has to
    // remember that the cover of slot 10 was the one touched.
    functionAdListener(*h.game, {"reward"});
    EXPECT_FALSE(covered(10));
    EXPECT_TRUE(covered(5));
    openChooser(10);
    EXPECT_EQ(h.engine->scenes->overlayName(), kLetterChooser) << "the exposed tile opens the chooser";
}

TEST_F(DropTileTest, TheFreeLetterSlotIsTheBoardsOnlyWhileItLives) {
    open("catsdogs");
    EXPECT_TRUE(static_cast<bool>(h.game->openFreeLetter));
    reopen("catsdogs");
    // The old board is dropped and a new one built here, so an old board clearing the slot too
    // late would leave it empty.
    EXPECT_TRUE(static_cast<bool>(h.game->openFreeLetter)) << "the new board's";
    // Another owner's slot is left alone when the board goes.
    h.game->openFreeLetter = [] {};
    // Drops the board directly, with the slot now holding a function that is not the board's own.
    if (auto* s = dynamic_cast<BoardScene*>(h.engine->scenes->find(kBoardScene))) s->dropBoard();
    EXPECT_TRUE(static_cast<bool>(h.game->openFreeLetter));
}

// ---- the chooser --------------------------------------------------------------

TEST_F(DropTileTest, TheChooserOpensOverTheTileWithTheEmptyPlaceShowing) {
    open("catsdog ");  // slot 9 a wildcard
    unlock(5);
    // The unlocking above made its own sounds and events, so sounds are cleared and events are
    // counted from here.
    h.clearSounds();
    const size_t events = h.events().size();
    for (int slot : {5, 9}) {
        SCOPED_TRACE(slot);
        // kVideoTile for slot 5 and the wildcard's code for slot 9; cancel must bring back the
        // right one of the two.
        const int start = rackCode(slot);
        openChooser(slot);
        EXPECT_EQ(h.engine->scenes->overlayName(), kLetterChooser);
        // Only the picture is emptied at this point; the code changes when a key is tapped.
        EXPECT_EQ(face(slot), tileFace(kEmptySlot).up);
        EXPECT_NE(h.find("chooserKeyZ"), nullptr);
        chooseKey('k');
        EXPECT_EQ(rackCode(slot), codeForLetter('k')) << "the slot holds the chosen letter";
        h.tap("chooserCancel");
        h.runFor(450);
        EXPECT_EQ(h.engine->scenes->overlayName(), "");
        EXPECT_EQ(rackCode(slot), start) << "cancel gives back the starting code";
        EXPECT_EQ(face(slot), tileFace(start).up) << "and its tile";
        EXPECT_EQ(placed(), "");
    }
    // One sound for each opening; the key taps and the cancels add none of this kind.
    EXPECT_EQ(h.countSound("sfx_tap_letter_tile"), 2);
    ASSERT_EQ(h.events().size(), events + 2);
    // Slot 9 was opened last, so the last event is the wildcard's.
    EXPECT_EQ(h.events().back(), event::kUsedWildcard);
}

TEST_F(DropTileTest, ADropTileLetterScoresItsPointsAWildcardLetterNone) {
    struct Case {
        int slot;
        int points;
        bool tinted;
    } cases[] = {{5, letterPoints(codeForLetter('q')), true}, {9, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        reopen("catsdog ");
        if (c.slot == 5) unlock(5);
        choose(c.slot, 'q');
        EXPECT_EQ(placed(), "q");
        EXPECT_EQ(points(), c.points);
        auto* letter = node<Image>("inputLetter1");
        ASSERT_NE(letter, nullptr);
        // An untinted image has its green at 1, so anything lower counts as tinted.
        EXPECT_EQ(letter->tint.g < 1.0f, c.tinted) << "drop letters are tinted";
        EXPECT_EQ(rackCode(c.slot), kEmptySlot);
        takeBack(1);
        // Taking the letter back must not leave a q on the rack, or it could be played as a plain
        // letter without a new choice.
        EXPECT_EQ(rackCode(c.slot), c.slot == 5 ? kVideoTile : kWildCard) << "it comes back as the tile it was";
    }
}

TEST_F(DropTileTest, DeselectingOnADropTileKeepsTheDropTileMark) {
    open("catsdogs");
    unlock(5);
    openChooser(5);
    chooseKey('q');
    // The same key a second time deselects, and the chooser stays open for another choice.
    chooseKey('q');
    EXPECT_EQ(rackCode(5), kVideoTile) << "the choice is taken back";
    chooseKey('z');
    check();
    EXPECT_EQ(placed(), "z");
    // Scored and tinted as a drop letter, which shows the deselection did not turn the tile into a
    // wildcard.
    EXPECT_EQ(points(), letterPoints(codeForLetter('z')));
    auto* letter = node<Image>("inputLetter1");
    ASSERT_NE(letter, nullptr);
    EXPECT_LT(letter->tint.g, 1.0f);
    takeBack(1);
    EXPECT_EQ(rackCode(5), kVideoTile);
}

TEST_F(DropTileTest, CheckWithoutALetterPutsTheTileBack) {
    open("catsdogs");
    unlock(10);
    openChooser(10);
    check();
    EXPECT_EQ(placed(), "");
    EXPECT_EQ(rackCode(10), kVideoTile);
    // Nothing was spent: a valid word starts no cool-down.
    pickAll({1, 2, 3});
    submit();
    h.runFor(1500);
    EXPECT_FALSE(cooling(10));
    EXPECT_EQ(saved(10), kDropTileCooldown);
}

// ---- the cool-down --------------------------------------------------------------

TEST_F(DropTileTest, AValidWordWithTheLetterCoolsTheTileDownForFiveMinutes) {
    open("catsdogs");
    unlock(5);
    pickAll({1, 2});  // c a
    choose(5, 'b');
    submit();  // "cab"
    // Long enough for the cool-down to appear, too short for its first second to pass.
    h.runFor(100);
    ASSERT_EQ(fight.count("heroAttack"), 1);
    ASSERT_TRUE(cooling(5));
    EXPECT_EQ(timer(5), "05:00");
    EXPECT_FALSE(covered(5));
    EXPECT_TRUE(covered(10)) << "the other tile is untouched";
    h.runFor(1000);
    EXPECT_EQ(timer(5), "04:59");
    EXPECT_EQ(saved(5), 299);
    // 299 seconds are left, so 298 more bring the timer to its last second.
    h.runFor(298 * 1000);
    EXPECT_EQ(timer(5), "00:01");
    h.runFor(1000);
    EXPECT_EQ(timer(5), "00:00");
    // Zero is shown for a full second; the tile is ready on the tick after it.
    EXPECT_TRUE(cooling(5));
    h.runFor(1000);
    EXPECT_FALSE(cooling(5));
    EXPECT_TRUE(covered(5)) << "ready again, under its cover";
    // The saved value goes back to the full length instead of staying at 0, because the full
    // length is what marks a ready tile.
    EXPECT_EQ(saved(5), kDropTileCooldown);
    EXPECT_EQ(saved(10), kDropTileCooldown);
}

TEST_F(DropTileTest, TheCoolingCoverTakesTheTouches) {
    // Saved before the board is built: a value short of the full length makes the tile come up
    // cooling.
    h.game->loadedSettings.set(key::vidTwo, 90);
    open("catsdogs");
    h.tap("rackSlot10");
    h.runFor(450);
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    EXPECT_EQ(h.find("msgBox"), nullptr);
}

TEST_F(DropTileTest, AFailedWordLeavesTheTileWaitingForTheNextValidWord) {
    open("catsdogs");
    unlock(5);
    pickAll({1, 2});
    choose(5, 'x');
    submit();  // "cax"
    h.runFor(1500);
    ASSERT_TRUE(cooling(5));
    // Three ticks' worth of waiting: a running countdown would show 04:57 by now.
    h.runFor(3000);
    EXPECT_EQ(timer(5), "05:00") << "no countdown after an invalid word";
    EXPECT_EQ(saved(5), kDropTileCooldown);
    pickAll({6, 7, 8});  // d o g
    submit();
    // This word uses no drop letter, yet it starts the waiting countdown. Three full seconds fit
    // in 3100 ms, so 300 becomes 297.
    h.runFor(3100);
    EXPECT_EQ(timer(5), "04:57") << "the next valid word starts it";
}

// The mends: a chosen letter taken back is not spent, and a chooser cancel
// unmarks only its own tile.
TEST_F(DropTileTest, ALetterTakenBackStartsNoCooldown) {
    open("catsdogs");
    unlock(5);
    choose(5, 'b');
    takeBack(1);
    // A valid word without the drop letter. If the b taken back still counted as spent, the tile
    // would cool down here.
    pickAll({1, 2, 3});  // c a t
    submit();
    h.runFor(1500);
    EXPECT_FALSE(cooling(5));
    EXPECT_FALSE(covered(5)) << "still unlocked, to be chosen again";
    EXPECT_EQ(saved(5), kDropTileCooldown);
    openChooser(5);
    EXPECT_EQ(h.engine->scenes->overlayName(), kLetterChooser);
}

TEST_F(DropTileTest, CancellingAWildcardChooserKeepsTheDropTileMark) {
    open("catsdog ");
    unlock(5);
    pickAll({1, 2});
    // The b is in the row, so its tile is marked as used; the wildcard's chooser opens and is
    // cancelled with that mark pending.
    choose(5, 'b');  // c a b
    openChooser(9);
    h.tap("chooserCancel");
    h.runFor(450);
    submit();
    h.runFor(1100);
    ASSERT_EQ(fight.count("heroAttack"), 1);
    EXPECT_TRUE(cooling(5));
    // One second has passed since the valid word, so the countdown is running and not merely
    // waiting at 05:00.
    EXPECT_EQ(timer(5), "04:59");
}

// ---- the saved countdown ------------------------------------------------------

TEST_F(DropTileTest, ASavedCountdownGoesOnWhenTheBoardIsBuiltAgain) {
    h.game->loadedSettings.set(key::vidOne, 120);
    open("catsdogs");
    ASSERT_TRUE(cooling(5));
    EXPECT_EQ(timer(5), "02:00");
    EXPECT_TRUE(covered(10));
    h.runFor(5000);
    EXPECT_EQ(timer(5), "01:55");
    EXPECT_EQ(saved(5), 115);
    // Unlocked but not chosen: the unlock is not kept.
    unlock(10);
    // Read only now, because the unlocking waits over four seconds and the countdown of slot 5
    // runs on meanwhile.
    const std::string left = timer(5);
    reopen("catsdogs");
    EXPECT_EQ(timer(5), left);
    EXPECT_TRUE(covered(10));
}

// ---- keys ------------------------------------------------------------------

TEST_F(DropTileTest, InTheChooserLettersPickEnterChecksEscapeCancels) {
    open("catsdog ");
    openChooser(9);
    press("m", 50);
    // The letter goes into the slot before it is confirmed, so Escape has something to undo.
    EXPECT_EQ(rackCode(9), codeForLetter('m'));
    press("Escape");
    EXPECT_EQ(h.engine->scenes->overlayName(), "");
    EXPECT_EQ(rackCode(9), kWildCard);
    openChooser(9);
    press("m", 50);
    press("Enter");
    EXPECT_EQ(placed(), "m");
    // Without the overlay the same kind of key goes to the board and picks the c from the rack.
    press("c");
    EXPECT_EQ(placed(), "mc") << "the board hears keys again";
}

// A key is hit where it is drawn, with its art or without any image at all
// (stand-ins at the size the art would have had, not wider than the key bed's
// pitch): a tap on E picks E, near any edge of the key. The same for the drop
// tile's cover on the rack.
TEST_F(DropTileTest, TheChoosersKeysAndTheDropCoverAreHitWhereTheyAreDrawnWithOrWithoutArt) {
    // The run with art comes first, because the image roots are cleared for the second run and not
    // put back.
    for (bool art : {true, false}) {
        SCOPED_TRACE(art ? "with art" : "without images");
        if (!art) {
            // Fonts and words only: every image is missing.
            h.engine->resources.clearRoots();
            h.engine->resources.addRoot(VZ_SOURCE_DATA_DIR);
        }
        // The drop tile's cover keeps to its slot: its neighbours take their own taps.
        reopen("catsdog ");
        ASSERT_TRUE(covered(5));
        const Bounds cover = h.find("dropCover5")->contentBounds();
        EXPECT_LE(cover.xMax - cover.xMin, layout::kTileSize + 0.5f);
        // The tiles on either side of slot 5; a cover wider than its slot would take one of these
        // taps and open the offer.
        pickAll({4, 6});
        EXPECT_EQ(placed(), "sd");
        EXPECT_EQ(h.find("msgBox"), nullptr) << "the cover's offer did not open";

        // Built again so the two letters just placed do not carry over into the chooser's part.
        reopen("catsdog ");
        openChooser(9);
        ASSERT_EQ(h.engine->scenes->overlayName(), kLetterChooser);
        for (char letter = 'a'; letter <= 'z'; ++letter) {
            SCOPED_TRACE(letter);
            // Subtracting 32 turns a small ASCII letter into its capital, so 'e' looks up
            // "chooserKeyE".
            auto* key = dynamic_cast<ImageButton*>(h.find(std::string("chooserKey") + static_cast<char>(letter - 32)));
            ASSERT_NE(key, nullptr);
            const Point drawn = key->localToContent({0, 0});
            const Bounds image = key->upImage().contentBounds();
            // The picture has to be centred on the key's own origin, since the taps below are
            // measured from there.
            EXPECT_NEAR((image.xMin + image.xMax) / 2, drawn.x, 0.5f);
            EXPECT_LE(image.xMax - image.xMin, 46.0f) << "no wider than the pitch";
            EXPECT_LE(image.yMax - image.yMin, 46.0f);
            // The centre and four points 15 units out both ways, well inside a pitch of 46, so a
            // neighbour that answers reaches too far.
            for (Point off : {Point{0, 0}, Point{-15, -15}, Point{15, -15}, Point{-15, 15}, Point{15, 15}}) {
                h.tapAt(drawn.x + off.x, drawn.y + off.y);
                EXPECT_EQ(rackCode(9), codeForLetter(letter)) << "at " << off.x << ", " << off.y;
                h.tapAt(drawn.x + off.x, drawn.y + off.y);  // the same key again takes it back
                // Back to the wildcard after each pair of taps, so the next point starts from the
                // same state and a wrong toggle cannot hide.
                EXPECT_EQ(rackCode(9), kWildCard);
            }
        }
        h.tap("chooserCancel");
        h.runFor(450);
        EXPECT_EQ(h.engine->scenes->overlayName(), "");
    }
}

TEST_F(DropTileTest, ALetterNoTileHoldsOpensTheChooserOnAWildcardFirst) {
    struct Case {
        const char* rack;
        bool unlockDrop;
        int slot;  // where the chooser opens, 0: nowhere
    } cases[] = {{"catsdog ", true, 9}, {"catsdogs", true, 5}, {"catsdogs", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rack);
        reopen(c.rack);
        if (c.unlockDrop) unlock(5);
        press("q");
        if (!c.slot) {
            EXPECT_EQ(h.engine->scenes->overlayName(), "");
            continue;
        }
        ASSERT_EQ(h.engine->scenes->overlayName(), kLetterChooser);
        EXPECT_EQ(rackCode(c.slot), codeForLetter('q')) << "the typed letter is selected";
        // The typed letter is already selected, so Enter alone places it.
        press("Enter");
        EXPECT_EQ(placed(), "q");
    }
}

}  // namespace
}  // namespace vz::test
