// The two kinds of two-state button: the game's own (separate touch box, the
// caller sees every raw phase) and the up/over button that acts on a release
// over it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "harness.h"
#include "kit/buttonv2.h"
#include "kit/image_button.h"

namespace vz::test {
namespace {

// Writes just enough of a PNG for its size to be read.
void writePng(const std::filesystem::path& file, int w, int h) {
    // The stream below does not create folders, and a failed open would go unnoticed here, so the
    // folder has to exist first.
    std::filesystem::create_directories(file.parent_path());
    // Width and height each go in high byte first, with only their low two bytes filled from the
    // arguments. 200 gives 0 and 200, and sizes up to 65535 survive.
    const unsigned char png[] = {0x89,
                                 'P',
                                 'N',
                                 'G',
                                 '\r',
                                 '\n',
                                 0x1a,
                                 '\n',
                                 0,
                                 0,
                                 0,
                                 13,
                                 'I',
                                 'H',
                                 'D',
                                 'R',
                                 0,
                                 0,
                                 static_cast<unsigned char>(w >> 8),
                                 static_cast<unsigned char>(w),
                                 0,
                                 0,
                                 static_cast<unsigned char>(h >> 8),
                                 static_cast<unsigned char>(h),
                                 8,
                                 6,
                                 0,
                                 0,
                                 0};
    // Binary mode keeps the newline bytes from being translated on platforms that do so. The
    // temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
}

// A scene built afresh inside a test body rather than a gtest fixture class, so one test can hold
// two of them or build one per table row. Listeners capture its address, so it must stay where it
// was constructed.
struct ButtonTest {
    Harness h;
    // Filled in step with targets by the listener from options(). A test that installs its own
    // listener has to record the phases itself.
    std::vector<TouchPhase> phases;
    std::vector<Node*> targets;
    // Counts phases, not taps: a tap that falls through adds 2, one for the press and one for the
    // release.
    int below = 0;

    explicit ButtonTest(const std::string& tag) : h(tag) {
        // The two images differ in size from each other and from the 100 x 40 touch box, so a size
        // check tells which of them was measured.
        writePng(h.saveDir / "res/images/t/bigUp.png", 200, 80);
        writePng(h.saveDir / "res/images/t/bigDown.png", 190, 76);
        // The option paths start at images/, so the root handed over is the res folder above it.
        h.engine->resources.prependRoot(h.saveDir / "res");
        // Something beneath the button, to see which touches fall through.
        auto under = make<Rect>(320, 568);
        // Nodes are placed by their centre, so this one covers the whole 320 x 568 screen.
        under->x = 160, under->y = 284;
        under->addTouch([this](TouchEvent&) {
            ++below;
            return true;
        });
        // Inserted before any button, which leaves it beneath whatever add() inserts later.
        h.engine->stage->insert(under);
    }

    ButtonV2Options options() {
        ButtonV2Options o;
        o.x = 160, o.y = 300;
        o.boxWidth = 100, o.boxHeight = 40;
        o.defaultFile = "images/t/bigUp.png";
        o.overFile = "images/t/bigDown.png";
        // Returning true claims the touch. That keeps it from the rectangle below, so tests can
        // expect below to stay 0.
        o.onEvent = [this](TouchEvent& e) {
            phases.push_back(e.phase);
            targets.push_back(e.target);
            return true;
        };
        return o;
    }
    // A refused button comes back as null and nothing is inserted, so the caller has to check the
    // result before using it.
    std::shared_ptr<ButtonV2> add(const ButtonV2Options& o) {
        auto b = newButton(*h.game, o);
        if (b) h.engine->stage->insert(b);
        return b;
    }
    // Looks at both images, so a state with both visible or both hidden counts neither as pressed
    // nor as at rest.
    bool showsPressed(ButtonV2& b) { return b.box().overImage->visible && !b.box().defaultImage->visible; }
    bool showsRest(ButtonV2& b) { return !b.box().overImage->visible && b.box().defaultImage->visible; }
};

TEST(ButtonV2, BuildsImagesAtTheirOwnSizeUnderAnInvisibleTouchBox) {
    ButtonTest t("v2-build");
    ButtonV2Options o = t.options();
    o.width = 10, o.height = 10;  // accepted and ignored
    auto b = t.add(o);
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->x, 160);
    EXPECT_FLOAT_EQ(b->y, 300);
    // Child order matters: rest image, pressed image, then the touch box last and so above both
    // pictures.
    ASSERT_EQ(b->numChildren(), 3u);
    EXPECT_EQ(b->children()[0], b->box().defaultImage);
    EXPECT_EQ(b->children()[1], b->box().overImage);
    EXPECT_EQ(b->children()[2].get(), &b->box());
    EXPECT_FLOAT_EQ(b->box().defaultImage->width(), 200);
    EXPECT_FLOAT_EQ(b->box().overImage->height(), 76);
    EXPECT_FLOAT_EQ(b->box().width(), 100);
    EXPECT_FLOAT_EQ(b->box().height(), 40);
    EXPECT_FLOAT_EQ(b->box().alpha, 0.01f);
    // The group reports the rest image's size, not the box's or the union.
    EXPECT_FLOAT_EQ(b->width(), 200);
    EXPECT_FLOAT_EQ(b->height(), 80);
    EXPECT_TRUE(t.showsRest(*b));
    EXPECT_FALSE(b->box().isClicked);
}

TEST(ButtonV2, PressedFromPressToReleaseAndTheCallerSeesEveryPhase) {
    ButtonTest t("v2-press");
    auto b = t.add(t.options());
    t.h.touchAt(TouchPhase::Began, {160, 300});
    EXPECT_TRUE(b->box().isClicked);
    EXPECT_TRUE(t.showsPressed(*b));
    // The button takes no focus of its own.
    EXPECT_EQ(t.h.engine->stage->focus(0), nullptr);
    // Half a second passes with the finger still down, which shows that the pressed look has no
    // time limit.
    t.h.runFor(500);
    EXPECT_TRUE(t.showsPressed(*b));
    t.h.touchAt(TouchPhase::Ended, {160, 300});
    EXPECT_FALSE(b->box().isClicked);
    EXPECT_TRUE(t.showsRest(*b));
    EXPECT_EQ(t.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    // The target is the touch box, not the group that newButton returns. A caller that passes the
    // target to setFocus therefore focuses the box.
    for (Node* target : t.targets) EXPECT_EQ(target, &b->box());
    EXPECT_EQ(t.below, 0);
}

// The box spans x 110 to 210, so moving from 160 to 161 stays well inside it. The move itself ends
// the pressed look, not leaving the box.
TEST(ButtonV2, TheSmallestMoveEndsThePressedLook) {
    ButtonTest t("v2-move");
    auto b = t.add(t.options());
    t.h.touchAt(TouchPhase::Began, {160, 300});
    t.h.touchAt(TouchPhase::Moved, {161, 300});
    EXPECT_FALSE(b->box().isClicked);
    EXPECT_TRUE(t.showsRest(*b));
    // The release after the move still reaches the caller, although the button already looks at
    // rest.
    t.h.touchAt(TouchPhase::Ended, {161, 300});
    EXPECT_TRUE(t.showsRest(*b));
    EXPECT_EQ(t.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST(ButtonV2, CancelRestoresTheRestLook) {
    ButtonTest t("v2-cancel");
    auto b = t.add(t.options());
    t.h.touchAt(TouchPhase::Began, {160, 300});
    // A cancelled touch gets no Ended phase, so the rest look has to come back on this phase
    // alone.
    t.h.touchAt(TouchPhase::Cancelled, {160, 300});
    EXPECT_FALSE(b->box().isClicked);
    EXPECT_TRUE(t.showsRest(*b));
    EXPECT_EQ(t.phases.back(), TouchPhase::Cancelled);
}

// The box ends at x 210 and the rest image at x 260, so the touch at x 240 lands on visible
// picture that does not respond.
TEST(ButtonV2, OnlyTheBoxTakesTouchesNotTheLargerImage) {
    ButtonTest t("v2-outside");
    auto b = t.add(t.options());
    // On the image (200 x 80) but outside the box (100 x 40).
    t.h.touchAt(TouchPhase::Began, {160 + 80, 300});
    EXPECT_TRUE(t.showsRest(*b));
    t.h.touchAt(TouchPhase::Ended, {160 + 80, 300});
    EXPECT_TRUE(t.phases.empty());
    EXPECT_EQ(t.below, 2) << "the touch falls through to what lies below";
}

TEST(ButtonV2, AReleaseOffTheBoxReachesNoOneWithoutTheCallersFocus) {
    ButtonTest t("v2-release-off");
    auto b = t.add(t.options());
    t.h.touchAt(TouchPhase::Began, {160, 300});
    // The box covers y 280 to 320, so a release at 400 is outside it and, with no focus set, the
    // listener never hears it.
    t.h.touchAt(TouchPhase::Ended, {160, 400});
    EXPECT_EQ(t.phases, std::vector<TouchPhase>{TouchPhase::Began});

    // A caller that takes the focus on press hears the release anywhere.
    ButtonTest f("v2-focus");
    ButtonV2Options o = f.options();
    // A plain pointer is enough, because f owns the engine and outlives the listener's last call.
    Stage* stage = f.h.engine->stage.get();
    o.onEvent = [&f, stage](TouchEvent& e) {
        // Focus is tied to this touch's id and set on the press, so later phases of the same
        // finger go to the box wherever they happen.
        if (e.phase == TouchPhase::Began) stage->setFocus(e.target, e.id);
        f.phases.push_back(e.phase);
        return true;
    };
    auto fb = f.add(o);
    f.h.touchAt(TouchPhase::Began, {160, 300});
    f.h.touchAt(TouchPhase::Moved, {160, 400});
    // At y 400 the finger is off the box, yet the focused box receives the move and drops its
    // pressed look.
    EXPECT_TRUE(f.showsRest(*fb));
    f.h.touchAt(TouchPhase::Ended, {160, 400});
    EXPECT_EQ(f.phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    // Focus also withholds the move and the release from the rectangle, although both happen right
    // over it.
    EXPECT_EQ(f.below, 0);
}

// Listeners are tried in the order onEvent, onRelease, onClick, and the first one set is the only
// one used. The slot does not filter phases: an onRelease or onClick listener hears the press as
// well.
TEST(ButtonV2, TheFirstListenerPresentIsUsed) {
    enum Which { None, Event, Release, Click };
    struct Case {
        bool event, release, click;
        Which used;
    };
    const Case cases[] = {{true, true, true, Event},
                          {false, true, true, Release},
                          {false, false, true, Click},
                          {true, false, false, Event},
                          {false, true, false, Release}};
    for (const Case& c : cases) {
        ButtonTest t("v2-listener");
        Which heard = None;
        int calls = 0;
        // The declared return type matters: a bare lambda and nullptr have no common type, so the
        // conditionals below would not compile. The result variables are captured by reference,
        // but w by value, because it is gone once this helper returns.
        auto make = [&](Which w) -> TouchListener {
            return [&heard, &calls, w](TouchEvent&) {
                heard = w;
                ++calls;
                return true;
            };
        };
        ButtonV2Options o = t.options();
        o.onEvent = c.event ? make(Event) : nullptr;
        o.onRelease = c.release ? make(Release) : nullptr;
        o.onClick = c.click ? make(Click) : nullptr;
        ASSERT_TRUE(t.add(o));
        t.h.tapAt(160, 300);
        EXPECT_EQ(heard, c.used);
        EXPECT_EQ(calls, 2) << "press and release, to one listener only";
    }
}

TEST(ButtonV2, MisuseIsReportedOnTheConsole) {
    ButtonTest t("v2-misuse");
    t.h.log().setEcho(false);
    // A null table and a table without a listener both give a null button plus a console line, not
    // an exception.
    EXPECT_EQ(newButton(*t.h.game, nullptr), nullptr);
    EXPECT_TRUE(t.h.log().contains("ERROR: Table must not be nil"));
    t.h.log().clear();
    ButtonV2Options o = t.options();
    // options() sets only onEvent, so clearing it leaves no listener in any of the three slots.
    o.onEvent = nullptr;
    EXPECT_EQ(newButton(*t.h.game, o), nullptr);
    EXPECT_TRUE(t.h.log().contains("ERROR: No Event Listener"));
}

// The up/over button.
struct ImageButtonTest : ButtonTest {
    // Callback names in the order they ran, so a comparison with the whole list also catches
    // repeats and extra calls.
    std::vector<std::string> said;
    std::shared_ptr<ImageButton> button;

    // The base constructor runs first. It writes the image files that the button loads and puts
    // the counting rectangle on the stage, beneath the button.
    explicit ImageButtonTest(const std::string& tag) : ButtonTest(tag) {
        ImageButtonOptions o;
        o.id = "ib";
        o.defaultFile = "images/t/bigUp.png";
        o.overFile = "images/t/bigDown.png";
        o.onPress = [this] { said.push_back("press"); };
        o.onRelease = [this] { said.push_back("release"); };
        o.onCancel = [this] { said.push_back("cancel"); };
        button = newImageButton(*h.game, std::move(o));
        button->x = 160, button->y = 300;
        h.engine->stage->insert(button);
    }
    // As with showsPressed(), both images must agree before the button counts as pressed.
    bool looksPressed() { return button->overImage().visible && !button->upImage().visible; }
};

TEST(ImageButton, ActsOnAReleaseOverIt) {
    ImageButtonTest t("ib-tap");
    EXPECT_EQ(t.button->name, "ib");
    EXPECT_FLOAT_EQ(t.button->upImage().width(), 200);
    t.h.touchAt(TouchPhase::Began, {160, 300});
    EXPECT_TRUE(t.looksPressed());
    EXPECT_EQ(t.said, std::vector<std::string>{"press"});
    // The touch area here is the image itself, x 60 to 260 and y 260 to 340. A release 10 points
    // away from the press is still over it and acts.
    t.h.touchAt(TouchPhase::Ended, {170, 310});
    EXPECT_FALSE(t.looksPressed());
    EXPECT_EQ(t.said, (std::vector<std::string>{"press", "release"}));
    EXPECT_EQ(t.below, 0);
}

TEST(ImageButton, SlidingOffAndBackFollowsTheFingerAndAReleaseOutsideDoesNotAct) {
    ImageButtonTest t("ib-slide");
    t.h.touchAt(TouchPhase::Began, {160, 300});
    // Y 450 is below the image's lower edge at 340, while 310 in the next move is back inside.
    t.h.touchAt(TouchPhase::Moved, {160, 450});
    EXPECT_FALSE(t.looksPressed());
    t.h.touchAt(TouchPhase::Moved, {160, 310});
    EXPECT_TRUE(t.looksPressed());
    t.h.touchAt(TouchPhase::Moved, {20, 20});
    t.h.touchAt(TouchPhase::Ended, {20, 20});
    EXPECT_FALSE(t.looksPressed());
    // The finger leaves twice, yet there is one cancel for the whole touch, and sliding back on
    // does not repeat the press.
    EXPECT_EQ(t.said, (std::vector<std::string>{"press", "cancel"}));
    EXPECT_EQ(t.below, 0) << "the button keeps the touch it began";
}

TEST(ImageButton, ACancelledTouchDoesNotAct) {
    ImageButtonTest t("ib-cancel");
    t.h.touchAt(TouchPhase::Began, {160, 300});
    // The point is still over the button, so the phase and not the position decides that this is a
    // cancel.
    t.h.touchAt(TouchPhase::Cancelled, {160, 300});
    EXPECT_FALSE(t.looksPressed());
    EXPECT_EQ(t.said, (std::vector<std::string>{"press", "cancel"}));
}

TEST(ImageButton, ADisabledButtonLetsTouchesThrough) {
    ImageButtonTest t("ib-disabled");
    t.button->enabled = false;
    t.h.tapAt(160, 300);
    EXPECT_TRUE(t.said.empty());
    EXPECT_FALSE(t.looksPressed());
    // Press and release both reach the rectangle: a disabled button does not claim touches.
    EXPECT_EQ(t.below, 2);
}

TEST(ImageButton, DisabledDuringAPressItDropsThePressedLookAndDoesNotAct) {
    ImageButtonTest t("ib-disabled-mid");
    t.h.touchAt(TouchPhase::Began, {160, 300});
    ASSERT_TRUE(t.looksPressed());
    // Switched off while the finger is down, so the button has already claimed the touch and must
    // still finish it.
    t.button->enabled = false;
    t.h.touchAt(TouchPhase::Ended, {160, 300});
    EXPECT_FALSE(t.looksPressed());
    EXPECT_FALSE(t.button->pressed());
    // Neither release nor cancel is reported once the button is disabled, so a caller cannot count
    // on an end callback for each press.
    EXPECT_EQ(t.said, std::vector<std::string>{"press"});
}

}  // namespace
}  // namespace vz::test
