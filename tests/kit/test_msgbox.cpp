// The message box: wiring of each kind's buttons to the caller's callbacks,
// the enabled rules of the video, Yes and coin buttons, the revive countdown,
// modality and the tap sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "kit/image_button.h"
#include "kit/msgbox.h"

namespace vz::test {
namespace {

// The stock device with one answer changed, so the rules that differ between simulator and phone
// can be tested on a desktop. The inherited constructors let it be built from the engine's log.
class PhoneDevice : public Device {
public:
    using Device::Device;
    bool isSimulator() const override { return false; }
};

// Visits a node before its children and the children in order, so the texts come out in drawing
// order. The pointers are borrowed from the tree and last only as long as its nodes.
void collectTexts(Node& n, std::vector<Text*>& out) {
    if (auto* t = dynamic_cast<Text*>(&n)) out.push_back(t);
    if (auto* g = dynamic_cast<Group*>(&n))
        for (auto& c : g->children()) collectTexts(*c, out);
}

// A caller as the game's callers are: every callback records itself and
// removes the box first.
struct BoxTest {
    Harness h;
    // Shared ownership keeps the box alive after removeSelf(), so a test can still ask whether it
    // was removed.
    std::shared_ptr<Group> box;
    // Callback numbers count from 1: a 2 here means func[1] ran. callTimes gets one entry for each
    // entry here, in milliseconds since the box was opened.
    std::vector<int> calls;
    std::vector<double> callTimes;
    double openedAt = 0;

    explicit BoxTest(const std::string& tag, bool onDevice = false) : h(tag) {
        // The device is swapped before any box is built, so the box's rules see the phone.
        if (onDevice) h.engine->device = std::make_unique<PhoneDevice>(h.engine->log);
        // Registered under the name the game uses, while the tests count plays by the file's name,
        // sfx_button_tap.
        h.game->sounds["buttonTap"] = h.engine->audio->load("audio/sfx_button_tap.mp3");
    }

    MsgBoxOptions options(const std::string& type) {
        MsgBoxOptions o;
        o.width = 300;
        // 300 high for continue, 250 for swap and yesnocoins, and 200 for the rest, unknown types
        // included.
        o.height = type == "continue" ? 300 : type == "swap" || type == "yesnocoins" ? 250 : 200;
        o.messageType = type;
        o.title = "Notice!";
        o.bodyText = "Are you sure you want to unlock a letter slot for 1000 coins?";
        // Three callbacks are supplied whatever the type, so pressing a wrongly wired button shows
        // up as a wrong number and not as a missing callback.
        for (int n = 1; n <= 3; ++n)
            o.func.push_back([this, n] {
                // box is read through this when the callback runs. It is still empty when
                // options() builds the callback, because open() assigns it later.
                if (box) box->removeSelf();
                calls.push_back(n);
                callTimes.push_back(h.engine->now() - openedAt);
            });
        return o;
    }
    void open(const MsgBoxOptions& o) {
        // Taken just before the box is built, so callTimes and the countdown steps are measured
        // from the opening and not from engine start.
        openedAt = h.engine->now();
        box = createMsgBox(*h.game, o);
    }
    void open(const std::string& type) { open(options(type)); }

    // Searches this box only and gives null when the kind has no such button, so tests check the
    // result before tapping.
    ImageButton* button(const std::string& id) { return box->findAs<ImageButton>(id); }
    // Matches the whole current string and returns the first hit in drawing order. A text that
    // changes, such as the countdown, can be found only by what it shows now, so keep the pointer
    // if it is needed later.
    Text* text(const std::string& s) {
        std::vector<Text*> all;
        collectTexts(*box, all);
        for (Text* t : all)
            if (t->text() == s) return t;
        return nullptr;
    }
    std::vector<std::string> texts() {
        std::vector<Text*> all;
        collectTexts(*box, all);
        std::vector<std::string> out;
        for (Text* t : all) out.push_back(t->text());
        return out;
    }
};

TEST(MsgBox, EachButtonCallsItsOwnCallbackOnRelease) {
    struct Case {
        const char* type;
        const char* id;
        // Counted from 1, as BoxTest records it.
        int func;
    };
    const Case cases[] = {{"ok", "okOnly", 1},      {"yesno", "yes", 1},      {"yesno", "no", 2},
                          {"yesnocoins", "yes", 1}, {"yesnocoins", "no", 2},  {"yesnocoins", "coins", 3},
                          {"continue", "close", 1}, {"continue", "video", 2}, {"continue", "coins", 3},
                          {"swap", "close", 1},     {"swap", "video", 2},     {"swap", "coins", 3}};
    for (const Case& c : cases) {
        BoxTest t(std::string("wiring-") + c.type);
        // Enough for the dearest offer in the table, the swap at 150, so no coin button is refused
        // for lack of money.
        t.h.game->g.currency = 1000;
        t.open(c.type);
        ASSERT_NE(t.button(c.id), nullptr) << c.type << " " << c.id;
        t.h.tap(c.id);
        // Comparing the whole list also rules out a second callback from the same tap.
        EXPECT_EQ(t.calls, std::vector<int>{c.func}) << c.type << " " << c.id;
        EXPECT_TRUE(t.box->removed());
    }
}

TEST(MsgBox, EachKindShowsItsOwnButtonsAndTexts) {
    struct Case {
        const char* type;
        std::vector<std::string> buttons;
        std::vector<std::string> texts;  // in drawing order
    };
    const std::string title = "Notice!", body = "Are you sure you want to unlock a letter slot for 1000 coins?";
    // The continue and swap kinds show their own wording and ignore the caller's title and body.
    // An unknown kind shows no text and no button at all.
    const Case cases[] = {
        {"ok", {"okOnly"}, {title, body, "OK"}},
        {"yesno", {"yes", "no"}, {title, body, "Yes", "No"}},
        {"yesnocoins", {"yes", "no", "coins"}, {title, body, "100", "Yes", "No"}},
        {"continue",
         {"video", "coins", "close"},
         {"Continue?", "9", "Watch a video to revive", "Pay to revive", "100"}},
        {"swap", {"video", "coins", "close"}, {"Watch a video to swap", "Pay to swap", "150"}},
        {"nonsense", {}, {}},
    };
    const std::vector<std::string> allIds = {"okOnly", "yes", "no", "coins", "video", "close"};
    for (const Case& c : cases) {
        BoxTest t(std::string("kinds-") + c.type);
        t.h.game->g.currency = 1000;
        t.open(c.type);
        for (const auto& id : allIds) {
            // Each known id is looked up for each kind, so a button that should not be there fails
            // as surely as one that is missing.
            bool wanted = std::find(c.buttons.begin(), c.buttons.end(), id) != c.buttons.end();
            EXPECT_EQ(t.button(id) != nullptr, wanted) << c.type << " " << id;
        }
        EXPECT_EQ(t.texts(), c.texts) << c.type;
    }
}

TEST(MsgBox, LayoutOfTheFrameAndTheTexts) {
    BoxTest t("layout");
    MsgBoxOptions o = t.options("ok");
    // The body comes out 28 smaller than the requested size each way: 280 x 220 gives 252 x 192.
    o.width = 280, o.height = 220;
    t.open(o);
    Node* body = t.box->find("msgBoxBody");
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->width(), 252);
    EXPECT_FLOAT_EQ(body->height(), 192);
    EXPECT_FLOAT_EQ(body->x, 160);
    EXPECT_FLOAT_EQ(body->y, 284);

    // Every frame piece is centred on the body's edge or corner.
    struct Piece {
        const char* file;
        float x, y, w, h;
    };
    // Half the body size on either side of the centre (160, 284): left 34, right 286, top 188,
    // bottom 380.
    const float l = 160 - 126, r = 160 + 126, top = 284 - 96, bot = 284 + 96;
    const Piece pieces[] = {{"dialogueNW.png", l, top, 14, 25},   {"dialogueNE.png", r, top, 14, 25},
                            {"dialogueSW.png", l, bot, 14, 25},   {"dialogueSE.png", r, bot, 14, 25},
                            {"dialogueN.png", 160, top, 255, 25}, {"dialogueS.png", 160, bot, 255, 25},
                            {"dialogueW.png", l, 284, 14, 201},   {"dialogueE.png", r, 284, 14, 201}};
    for (const Piece& p : pieces) {
        Image* found = nullptr;
        // Frame pieces are recognised by image path among the box's direct children, so moving
        // them into a subgroup would make this search fail.
        for (auto& c : t.box->children())
            if (auto* img = dynamic_cast<Image*>(c.get());
                img && img->path == std::string("images/MessageBox/") + p.file)
                found = img;
        ASSERT_NE(found, nullptr) << p.file;
        EXPECT_FLOAT_EQ(found->x, p.x) << p.file;
        EXPECT_FLOAT_EQ(found->y, p.y) << p.file;
        // The long edges run slightly past the body: 255 against its width of 252, and 201 against
        // its height of 192.
        EXPECT_FLOAT_EQ(found->width(), p.w) << p.file;
        EXPECT_FLOAT_EQ(found->height(), p.h) << p.file;
    }

    Text* heading = t.text("Notice!");
    Text* message = t.text(o.bodyText);
    ASSERT_TRUE(heading && message);
    EXPECT_EQ(heading->font(), "Rubik-Black.ttf");
    EXPECT_FLOAT_EQ(heading->fontSize(), 20);
    EXPECT_FLOAT_EQ(message->fontSize(), 15);
    EXPECT_FLOAT_EQ(message->wrapWidth(), 230);
    EXPECT_EQ(message->align(), TextAlign::Left);
    // The message starts right under the heading.
    EXPECT_NEAR(message->contentBounds().yMin, heading->contentBounds().yMax, 0.5f);
    // The heading must not rise above the body's top edge at y 188.
    EXPECT_GE(heading->contentBounds().yMin, top);

    // The first box left align unset and got left-aligned text. This one asks for centring.
    BoxTest c("layout-centre");
    MsgBoxOptions oc = c.options("ok");
    oc.align = "center";
    c.open(oc);
    EXPECT_EQ(c.text(oc.bodyText)->align(), TextAlign::Center);
}

TEST(MsgBox, ButtonsAreDrawnAtTheirKindsScale) {
    struct Case {
        const char* type;
        const char* id;
        float scale;
    };
    const Case cases[] = {{"ok", "okOnly", 1},         {"yesno", "yes", 0.8f},        {"yesno", "no", 0.8f},
                          {"yesnocoins", "yes", 0.8f}, {"yesnocoins", "coins", 0.8f}, {"continue", "video", 0.6f},
                          {"continue", "coins", 0.7f}, {"swap", "video", 0.8f},       {"swap", "close", 1}};
    for (const Case& c : cases) {
        BoxTest t(std::string("scale-") + c.type);
        t.open(c.type);
        ImageButton* b = t.button(c.id);
        ASSERT_NE(b, nullptr) << c.type << " " << c.id;
        // The scale sits on the button node, so picture and touch area shrink together, while
        // upImage() sizes stay unscaled.
        EXPECT_FLOAT_EQ(b->xScale, c.scale) << c.type << " " << c.id;
        EXPECT_FLOAT_EQ(b->yScale, c.scale) << c.type << " " << c.id;
    }
    BoxTest t("scale-close");
    t.open("continue");
    EXPECT_FLOAT_EQ(t.button("close")->upImage().width(), 47);
    EXPECT_FLOAT_EQ(t.button("close")->upImage().height(), 43);
    EXPECT_EQ(t.button("close")->upImage().path, "images/coinShop/btnXButtonUp.png");
}

// Tapping a disabled button reaches neither its callback nor anything else.
void expectEnabled(BoxTest& t, const std::string& id, bool enabled, const std::string& what) {
    ImageButton* b = t.button(id);
    ASSERT_NE(b, nullptr) << what;
    EXPECT_FLOAT_EQ(b->alpha, enabled ? 1.0f : 0.5f) << what;
    // The tap is part of the check: an enabled button runs its callback, which removes the box.
    // Call this once per BoxTest, and look at anything else in the box beforehand.
    t.h.tap(id);
    EXPECT_EQ(!t.calls.empty(), enabled) << what;
}

TEST(MsgBox, YesIsRefusedOnlyForAVideoOfferWithoutAVideoOnADevice) {
    struct Case {
        bool device, vidLetter, vidLetterOk, enabled;
    };
    // Yes is enabled unless three things hold together: a real device, a video offer (vidLetter)
    // and no video ready (vidLetterOk false). In the simulator it stays enabled even for an offer
    // with no video ready.
    const Case cases[] = {{false, true, false, true}, {false, false, false, true}, {true, false, false, true},
                          {true, false, true, true},  {true, true, false, false},  {true, true, true, true}};
    for (const char* type : {"yesno", "yesnocoins"}) {
        for (const Case& c : cases) {
            BoxTest t("yes", c.device);
            t.h.game->g.vidLetter = c.vidLetter;
            t.h.game->g.vidLetterOk = c.vidLetterOk;
            t.open(type);
            std::string what = std::string(type) + (c.device ? " device" : " simulator") +
                               " vidLetter=" + std::to_string(c.vidLetter) +
                               " vidLetterOk=" + std::to_string(c.vidLetterOk);
            // Read before expectEnabled(), whose tap removes the box when Yes is enabled. The
            // label dims along with its button.
            EXPECT_FLOAT_EQ(t.text("Yes")->alpha, c.enabled ? 1.0f : 0.5f) << what;
            expectEnabled(t, "yes", c.enabled, what);
            // Building the box leaves the video's ready flag alone.
            EXPECT_EQ(t.h.game->g.vidLetterOk, c.vidLetterOk) << what;
        }
    }
}

// The least favourable state: a device, no coins, and a video offer with nothing ready. Yes would
// be refused here, but the coin button still calls the third callback.
TEST(MsgBox, TheFreeLetterCoinButtonIsAlwaysEnabled) {
    BoxTest t("yesnocoins-broke", true);
    t.h.game->g.currency = 0;
    t.h.game->g.vidLetter = true;
    t.h.game->g.vidLetterOk = false;
    t.open("yesnocoins");
    expectEnabled(t, "coins", true, "yesnocoins coins with no coins");
    EXPECT_EQ(t.calls, std::vector<int>{3});
}

TEST(MsgBox, VideoButtonRulesOfTheReviveAndTheSwapOffers) {
    struct Case {
        const char* type;
        bool device, vidLetterOk, videoUsed, enabled;
    };
    // In the simulator both offers depend only on videoUsed: once used, the button is refused,
    // even with a video ready. On a device a ready video is enough for both. Without one, the
    // revive is still allowed if no video was used, whereas the swap is refused.
    const Case cases[] = {
        {"continue", true, false, true, false},
        {"continue", true, false, false, true},
        {"continue", true, true, true, true},
        {"continue", false, true, true, false},
        {"continue", false, false, false, true},
        // A device without a ready video refuses the swap video even when no revive by video was used.
        {"swap", true, false, false, false},
        {"swap", true, true, true, true},
        {"swap", false, false, false, true},
        {"swap", false, true, true, false},
    };
    for (const Case& c : cases) {
        BoxTest t(std::string("video-") + c.type, c.device);
        t.h.game->g.vidLetterOk = c.vidLetterOk;
        // Set before the box is opened, together with the ready flag, so both are in place when
        // the box is built.
        t.h.game->loadedSettings.set(key::videoReviveTicker, c.videoUsed);
        t.open(c.type);
        std::string what = std::string(c.type) + (c.device ? " device" : " simulator") +
                           " vidLetterOk=" + std::to_string(c.vidLetterOk) +
                           " videoUsed=" + std::to_string(c.videoUsed);
        expectEnabled(t, "video", c.enabled, what);
        if (c.enabled) {
            EXPECT_EQ(t.calls, std::vector<int>{2}) << what;
        }
    }
}

TEST(MsgBox, CoinOfferIsRefusedOnlyBelowThePrice) {
    struct Case {
        const char* type;
        // Raises only the revive price: 100 times 3 makes 300, while a swap stays at 150 even with
        // a multiplier of 4.
        int multiplier;
        double currency;
        // Also the key by which the price label is found, so a wrongly computed price fails as a
        // missing text.
        const char* price;
        bool enabled;
    };
    // Rows sit on both sides of the limit: 99 coins are refused for a price of 100 and exactly 100
    // are accepted.
    const Case cases[] = {{"continue", 1, 99, "100", false},  {"continue", 1, 100, "100", true},
                          {"continue", 2, 199, "200", false}, {"continue", 2, 200, "200", true},
                          {"continue", 3, 1000, "300", true}, {"swap", 1, 149, "150", false},
                          {"swap", 1, 150, "150", true},      {"swap", 4, 150, "150", true}};
    for (const Case& c : cases) {
        BoxTest t(std::string("coins-") + c.type);
        t.h.game->g.currency = c.currency;
        t.h.game->g.multipValueForCoinsRevive = c.multiplier;
        t.open(c.type);
        std::string what = std::string(c.type) + " x" + std::to_string(c.multiplier) + " with " +
                           std::to_string(static_cast<int>(c.currency));
        Text* price = t.text(c.price);
        ASSERT_NE(price, nullptr) << what;
        // Checked before the tap below, which removes the box when the offer is affordable.
        EXPECT_FLOAT_EQ(price->alpha, c.enabled ? 1.0f : 0.5f) << what;
        EXPECT_FLOAT_EQ(price->fontSize(), 18) << what;
        expectEnabled(t, "coins", c.enabled, what);
        // The box takes no coins: the caller does.
        EXPECT_EQ(t.h.game->g.currency, c.currency) << what;
    }
}

TEST(MsgBox, PayingForAReviveMarksItBeforeTheCallbackRuns) {
    BoxTest t("pay-revive");
    // Exactly the price of a first revive, so the coin button is enabled.
    t.h.game->g.currency = 100;
    t.h.game->loadedSettings.set(key::payReviveTicker, false);
    MsgBoxOptions o = t.options("continue");
    bool markedFirst = false;
    // Replaced before open(), since the box is built from these options. This is the third
    // callback, the one behind the coin button.
    o.func[2] = [&] {
        t.box->removeSelf();
        // The setting is read inside the callback. Reading it after the tap could not tell whether
        // the box marked it before or after calling back.
        markedFirst = t.h.game->loadedSettings.get(key::payReviveTicker);
    };
    t.open(o);
    t.h.tap("coins");
    EXPECT_TRUE(markedFirst);

    // Giving up or the video leave it alone.
    for (const char* id : {"close", "video"}) {
        BoxTest other(std::string("no-pay-") + id);
        other.h.game->loadedSettings.set(key::payReviveTicker, false);
        other.open("continue");
        other.h.tap(id);
        EXPECT_FALSE(other.h.game->loadedSettings.get(key::payReviveTicker)) << id;
    }
}

TEST(MsgBox, CountdownGivesUpOnceThirteenSecondsAfterOpening) {
    BoxTest t("countdown");
    t.h.runFor(1000);  // the box need not open at time 0
    t.open("continue");
    // Looked up while it still shows 9 and then kept, because after the first tick that string no
    // longer finds it.
    Text* count = t.text("9");
    ASSERT_NE(count, nullptr);
    // Compares channels loosely, so the exact shades may change as long as the warning colour is
    // mostly red with little blue.
    auto isRed = [&] { return count->color.r > 0.5f && count->color.b < 0.3f; };
    EXPECT_FALSE(isRed());

    // Ticks at 1750, 3000, ... ms: 5 is still navy, 4 turns red.
    struct Step {
        double at;
        const char* shown;
        bool red;
    };
    // The first tick comes at 1750 ms and the others 1250 ms apart, so 4 appears at 1750 + 4 x
    // 1250 = 6750. The ninth tick shows 0 at 11750, and giving up follows one interval later, at
    // 13000. The steps sample shortly before or after these moments.
    const Step steps[] = {{1700, "9", false}, {1800, "8", false}, {5550, "5", false}, {6800, "4", true},
                          {11700, "1", true}, {11800, "0", true}, {12950, "0", true}};
    for (const Step& s : steps) {
        // Runs only the time still left to the step's moment, so the steps share one clock and no
        // error adds up.
        t.h.runFor(t.openedAt + s.at - t.h.engine->now());
        EXPECT_EQ(count->text(), s.shown) << "at " << s.at;
        EXPECT_EQ(isRed(), s.red) << "at " << s.at;
        EXPECT_TRUE(t.calls.empty()) << "at " << s.at;
    }
    // Goes from 12950 to 13050 ms, just across the moment of giving up.
    t.h.runFor(100);
    ASSERT_EQ(t.calls, std::vector<int>{1});
    EXPECT_NEAR(t.callTimes[0], 13000, 1);
    // The give-up callback removed the box, and the countdown text with it.
    t.h.runFor(20000);
    // Twenty more seconds would hold another full countdown, so a timer left running would show up
    // as a second call.
    EXPECT_EQ(t.calls.size(), 1u);
}

TEST(MsgBox, CountdownLapsesEvenWhenTheCallerKeepsTheBox) {
    // A caller that does not remove the box on give-up still hears it once.
    BoxTest t("countdown-kept");
    MsgBoxOptions o = t.options("continue");
    int gaveUp = 0;
    // Replaces the recording callback with one that leaves the box up, so only the countdown's own
    // end can stop it.
    o.func[0] = [&] { ++gaveUp; };
    t.open(o);
    // Two full countdowns would take 26 s, so a countdown that started again would make this count
    // 2.
    t.h.runFor(30000);
    EXPECT_EQ(gaveUp, 1);
}

TEST(MsgBox, NoGiveUpAfterThePlayerActedOrTheBoxWasClosed) {
    {
        // Video chosen at 3 s: only the video callback runs.
        BoxTest t("countdown-video");
        t.open("continue");
        // Past the first tick at 1750 ms, so the countdown is already running when the video is
        // chosen.
        t.h.runFor(3000);
        t.h.tap("video");
        t.h.runFor(20000);
        EXPECT_EQ(t.calls, std::vector<int>{2});
    }
    {
        // A press that slides off before the countdown even started: it never starts.
        BoxTest t("countdown-early");
        // The revive costs 100, and a refused coin button would not take the press this case
        // depends on.
        t.h.game->g.currency = 100;
        t.open("continue");
        Point p = t.h.centreOf(t.button("coins"));
        // No time has passed since the box opened, so this press comes before the first tick. The
        // press alone calls off the countdown, although the slide means that no button acts.
        t.h.touchAt(TouchPhase::Began, p);
        t.h.touchAt(TouchPhase::Moved, {p.x, 20});
        t.h.touchAt(TouchPhase::Ended, {p.x, 20});
        t.h.runFor(20000);
        EXPECT_TRUE(t.calls.empty());
        // The text still shows its starting number, so not even the first tick happened.
        EXPECT_NE(t.text("9"), nullptr);
    }
    {
        // The caller takes the box away without a press.
        BoxTest t("countdown-removed");
        t.open("continue");
        t.h.runFor(4000);
        // Removing the box has to stop its countdown too. Otherwise give-up would be reported for
        // a box that is gone.
        t.box->removeSelf();
        t.h.runFor(20000);
        EXPECT_TRUE(t.calls.empty());
    }
}

TEST(MsgBox, TouchesNeverPassTheDimmer) {
    BoxTest t("modal");
    int below = 0;
    auto under = make<Rect>(320, 568);
    under->x = 160, under->y = 284;
    under->addTouch([&](TouchEvent&) {
        ++below;
        return true;
    });
    // Inserted before the box is opened, so it lies beneath the dimmer and would catch whatever
    // leaks through.
    t.h.engine->stage->insert(under);
    t.open("yesno");

    // The dim area all round and the heading inside the frame both stay in the box.
    const Point spots[] = {{10, 10}, {300, 550}, {160, 284 - 80}};
    for (Point p : spots) {
        // Each spot gets a plain tap and then a press with a short slide, so moves are tested as
        // well as presses and releases.
        t.h.tapAt(p.x, p.y);
        t.h.touchAt(TouchPhase::Began, p);
        t.h.touchAt(TouchPhase::Moved, {p.x + 5, p.y + 5});
        t.h.touchAt(TouchPhase::Ended, {p.x + 5, p.y + 5});
    }
    EXPECT_EQ(below, 0);
    EXPECT_TRUE(t.calls.empty());

    // An unknown kind is just as modal, and only the caller can take it away.
    BoxTest u("modal-unknown");
    // The same rectangle serves the second stage, so one counter covers both halves of the test.
    u.h.engine->stage->insert(under);
    u.open("nonsense");
    u.h.tapAt(160, 284);
    u.h.tapAt(5, 5);
    EXPECT_EQ(below, 0);
    // This kind has no buttons and therefore no callback that could close it, so removal is up to
    // the test.
    u.box->removeSelf();
    u.h.tapAt(5, 5);
    EXPECT_EQ(below, 2) << "press and release reach the screen below takes touches again once the box is gone";
}

TEST(MsgBox, DimmerCoversTheScreenAtThreeQuarters) {
    BoxTest t("dimmer");
    t.open("ok");
    Node* dim = t.box->find("msgBoxDimmer");
    ASSERT_NE(dim, nullptr);
    EXPECT_FLOAT_EQ(dim->alpha, 0.75f);
    // Compared with inequalities: the dimmer may reach beyond the 320 x 568 screen but must not
    // fall short of it.
    Bounds b = dim->contentBounds();
    EXPECT_LE(b.xMin, 0);
    EXPECT_LE(b.yMin, 0);
    EXPECT_GE(b.xMax, 320);
    EXPECT_GE(b.yMax, 568);
    // First child means bottom of the box, so the dimmer darkens the game and not the frame or the
    // buttons.
    EXPECT_EQ(t.box->children().front().get(), dim);
    // On top of everything.
    EXPECT_EQ(t.h.engine->stage->children().back(), t.box);
}

TEST(MsgBox, AReleaseAwayFromTheButtonDoesNotAct) {
    BoxTest t("release-off");
    t.open("ok");
    ImageButton* ok = t.button("okOnly");
    Point p = t.h.centreOf(ok);
    t.h.touchAt(TouchPhase::Began, p);
    EXPECT_TRUE(ok->pressed());
    EXPECT_TRUE(ok->overImage().visible);
    // 100 points below the centre is off the button. The pressed look goes as soon as the finger
    // leaves, before the release.
    t.h.touchAt(TouchPhase::Moved, {p.x, p.y + 100});
    EXPECT_FALSE(ok->overImage().visible);
    t.h.touchAt(TouchPhase::Ended, {p.x, p.y + 100});
    EXPECT_TRUE(t.calls.empty());
    // No callback ran, so nothing removed the box, and the player can try again.
    EXPECT_FALSE(t.box->removed());
    EXPECT_TRUE(ok->upImage().visible);
}

TEST(MsgBox, TapSoundOnPressOnlyWithSoundEffectsOn) {
    for (bool sfx : {true, false}) {
        BoxTest t(sfx ? "tap-on" : "tap-off");
        t.h.game->g.sfx = sfx;
        t.open("ok");
        Point p = t.h.centreOf(t.button("okOnly"));
        t.h.touchAt(TouchPhase::Began, p);
        // Counted before the release, so the sound belongs to the press. The count after the
        // release shows that it is not played again.
        EXPECT_EQ(t.h.countSound("sfx_button_tap"), sfx ? 1 : 0) << "sfx " << sfx;
        t.h.touchAt(TouchPhase::Ended, p);
        EXPECT_EQ(t.h.countSound("sfx_button_tap"), sfx ? 1 : 0) << "one tap per press, sfx " << sfx;
    }
    // A refused button makes no sound.
    BoxTest t("tap-refused");
    // A swap costs 150, so with no coins its coin button is refused.
    t.h.game->g.currency = 0;
    t.open("swap");
    t.h.tap("coins");
    EXPECT_EQ(t.h.countSound("sfx_button_tap"), 0);
}

TEST(MsgBox, ACallbackMayOpenTheNextBox) {
    // "Insufficient Coins" from inside Yes, after the first box is removed.
    BoxTest t("chain");
    MsgBoxOptions o = t.options("yesno");
    // Declared out here because it must outlive the first box's callback: the test and the second
    // box's own callback both use it later.
    std::shared_ptr<Group> second;
    bool okPressed = false;
    o.func[0] = [&] {
        // The first box goes away while the callback of its own button is still running, so box
        // and button must survive being removed at that point.
        t.box->removeSelf();
        MsgBoxOptions n;
        n.messageType = "ok";
        n.title = "Notice!";
        n.bodyText = "Insufficient Coins";
        // These captures refer to variables of the test body, not to locals of the outer callback,
        // so they are still valid when OK is tapped later.
        n.func = {[&] {
            second->removeSelf();
            okPressed = true;
        }};
        second = createMsgBox(*t.h.game, n);
    };
    t.open(o);
    t.h.tap("yes");
    ASSERT_TRUE(second);
    // The search covers the whole harness, so this shows that the first box's buttons are gone and
    // that the next tap can only meet the second box.
    EXPECT_EQ(t.h.find("yes"), nullptr);
    t.h.tap("okOnly");
    EXPECT_TRUE(okPressed);
    EXPECT_TRUE(second->removed());
}

TEST(MsgBox, AMissingCallbackIsReportedAndTheBoxStays) {
    BoxTest t("missing");
    MsgBoxOptions o = t.options("yesno");
    // Keeps the callback for Yes and drops the one for No.
    o.func.resize(1);
    t.open(o);
    t.h.log().setEcho(false);
    t.h.tap("no");
    // The message counts from 1, as the tests do: func[2] is the second callback, which has index
    // 1 in the vector.
    EXPECT_TRUE(t.h.log().contains("func[2]"));
    // createMsgBox leaves closing to the caller's callback, so without one the box stays on
    // screen.
    EXPECT_FALSE(t.box->removed());
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

// Enter is the first positive answer, Escape the close or No, each acting as
// the tap on that button; nothing under an open box hears a key.
TEST(MsgBox, KeysAnswerAsTheirButtons) {
    struct Case {
        const char* type;
        const char* key;
        int call;  // func[n] expected, 0 for none
    };
    // With a single button both keys give the same answer. In yesno they part: Enter is 1 and
    // Escape is 2. The q row is a key with no meaning to the box.
    const Case cases[] = {{"ok", "Enter", 1},     {"ok", "Escape", 1}, {"yesno", "Enter", 1},
                          {"yesno", "Escape", 2}, {"yesno", "q", 0},   {"yesnocoins", "Enter", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.key);
        BoxTest t(std::string("keys-") + c.type);
        std::vector<std::string> heardBelow;
        // Registered before the box opens, as a screen's handler would be, so the box comes later
        // and gets keys first. It claims each key it hears.
        t.h.engine->onKey([&](const std::string& k) {
            heardBelow.push_back(k);
            return true;
        });
        t.open(c.type);
        // Starts the count afresh, so the one sound expected below can only come from the key.
        t.h.clearSounds();
        t.h.engine->postKey(c.key);
        // A posted key is dealt with while the engine runs, so time has to pass before the results
        // are read.
        t.h.runFor(100);
        if (c.call) {
            EXPECT_EQ(t.calls, std::vector<int>{c.call});
            EXPECT_EQ(t.h.countSound("sfx_button_tap"), 1) << "the key's tap plays as a tap does";
        } else {
            EXPECT_TRUE(t.calls.empty());
        }
        EXPECT_TRUE(heardBelow.empty()) << "the open box takes every key";
        // Once the box is gone, keys reach what lies below again.
        if (!c.call) t.box->removeSelf();
        // By now the box is gone in each case, closed by its callback or by the test. The same key
        // that answered the box now goes to the handler below.
        t.h.engine->postKey("Enter");
        t.h.runFor(50);
        EXPECT_EQ(heardBelow, std::vector<std::string>{"Enter"});
    }
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

// The "Notice!" box every screen and the board open: a press closes it before
// the caller's callback runs, a missing callback is no error, and an offer that
// may refuse stays up.
TEST(Notice, EachPressClosesTheBoxThenRunsItsCallback) {
    // One row is one press. When callbacks is smaller than the pressed button's position, that
    // button has none: the box should still close and nothing be called.
    struct Case {
        const char* type;
        const char* press;
        size_t callbacks;  // of the caller's, in button order
        // When false, the press runs the callback but leaves the box up, for an offer that may
        // still be refused.
        bool closes;
        int expectCall;  // 0: none
        bool expectGone;
    };
    const Case cases[] = {
        {"ok", "okOnly", 1, true, 1, true},  {"ok", "okOnly", 0, true, 0, true}, {"yesno", "yes", 2, true, 1, true},
        {"yesno", "no", 2, true, 2, true},   {"yesno", "no", 1, true, 0, true},  {"yesno", "yes", 2, false, 1, false},
        {"yesno", "no", 2, false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.press + " closes=" + std::to_string(c.closes) +
                     " callbacks=" + std::to_string(c.callbacks));
        Harness h("notice");
        h.log().setEcho(false);
        std::shared_ptr<Group> box;
        int called = 0;
        bool goneFirst = false;
        // Fields not named here keep their defaults. Designated initialisers must follow the order
        // in which the struct declares its fields.
        NoticeOptions o{.messageType = c.type, .text = "Insufficient Coins", .closes = c.closes};
        for (size_t i = 0; i < c.callbacks; ++i)
            o.then.push_back([&, n = static_cast<int>(i) + 1] {
                // n is a copy made for this callback, because the loop counter no longer exists
                // when the button is pressed.
                called = n;
                // box is captured by reference, since it is assigned only after the callbacks are
                // stored. Asking here, during the call, shows whether the box was removed first.
                goneFirst = box->removed();
            });
        box = showNoticeBox(*h.game, o);
        EXPECT_EQ(dynamic_cast<Text*>(box->find("msgBoxTitle"))->text(), "Notice!");
        EXPECT_EQ(dynamic_cast<Text*>(box->find("msgBoxText"))->text(), "Insufficient Coins");
        h.tap(c.press);
        EXPECT_EQ(called, c.expectCall);
        // Whether the box goes depends on closes alone: it goes even without a callback, and it
        // stays when closes is false although one ran.
        EXPECT_EQ(box->removed(), c.expectGone);
        if (c.expectCall) {
            // Checked only if a callback ran, because otherwise goneFirst still holds its starting
            // value.
            EXPECT_EQ(goneFirst, c.closes);
        }
        // A notice with fewer callbacks than buttons is allowed, so nothing may be logged, whereas
        // a plain message box reports the gap.
        EXPECT_FALSE(h.log().contains("no callback"));
    }
}

}  // namespace
}  // namespace vz::test
