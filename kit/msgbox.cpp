/*
 * Builds the modal message boxes: a dimmer, a framed body and the texts and buttons that the
 * message type asks for. Builder lays everything out once, puts the group on the stage and is then
 * gone, so the button, timer and key handlers carry their own copies or pointers of what they
 * need. A press ends in invoke, which runs the caller's callback by its 1-based number; the box
 * itself stays up until a callback removes it. The notice and alert helpers at the end wrap the
 * callbacks so that they do this removal.
 */
#include "kit/msgbox.h"

#include <algorithm>
#include <memory>

#include "engine/log.h"
#include "kit/image_button.h"
#include "shell/power_up_table.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr const char* kFont = "Rubik-Black.ttf";
const std::string kDir = "images/MessageBox/";
constexpr Color kNavy{0.09f, 0.14f, 0.36f, 1};
constexpr Color kBrown{0.36f, 0.20f, 0.07f, 1};
constexpr Color kRed{0.86f, 0.10f, 0.10f, 1};
constexpr Color kBodyBlue{0.78f, 0.90f, 0.98f, 1};

// Sizes to lay out by while the button art is missing (the art's own size wins).
constexpr float kBlankW = 120, kBlankH = 45;
constexpr float kVideoW = 200, kVideoH = 70;
constexpr float kCoinW = 150, kCoinH = 55;

constexpr int kCountdownStart = 9;
constexpr double kCountdownDelayMs = 500, kCountdownPeriodMs = 1250;

// The "continue" countdown. Its timers may outlive the dialog (a caller can
// drop the box without a press), so every firing first checks it is still up.
struct Countdown {
    int value = kCountdownStart;
    bool stopped = false;
    TimerId startTimer = 0, tick = 0;
    std::weak_ptr<Group> box;
    std::weak_ptr<Text> text;

    // The flag covers a start callback that still runs after this, and zeroing the ids makes a
    // second stop harmless, since 0 means no timer here.
    void stop(Timers& timers) {
        stopped = true;
        if (startTimer) timers.cancel(startTimer);
        if (tick) timers.cancel(tick);
        startTimer = tick = 0;
    }
    // Gone means either freed or taken off the display while somebody still holds a pointer to it,
    // so both are tested.
    bool boxGone() const {
        auto b = box.lock();
        return !b || b->removed();
    }
};

using Funcs = std::shared_ptr<const std::vector<std::function<void()>>>;

// func[n], 1-based as the callers think of it.
void invoke(const Funcs& funcs, const std::string& type, int n, Log& log) {
    // Number 1 maps to index 0. A number of 0 would wrap to a huge unsigned index, fail the bounds
    // test and end in the log line below.
    size_t i = static_cast<size_t>(n - 1);
    if (i < funcs->size() && (*funcs)[i]) {
        (*funcs)[i]();
        return;
    }
    log.error("message box \"" + type + "\": no callback func[" + std::to_string(n) + "] for this press");
}

// Lays out one box and lives only for the build call. It keeps references to the game and the
// caller's options, so no handler may capture the builder itself; callback, button and
// startCountdown copy out what they use.
class Builder {
public:
    Builder(Game& game, const MsgBoxOptions& o)
        : game_(game), o_(o), funcs_(std::make_shared<const std::vector<std::function<void()>>>(o.func)) {
        cx_ = game.eng.contentWidth() / 2;
        cy_ = game.eng.contentHeight() / 2;
        // The body is 14 smaller than the box on each side: a width of 300 gives a body of 272.
        // The frame pieces are centred on the body's edges and so overlap it by half their
        // thickness.
        bodyW_ = o.width - 28;
        bodyH_ = o.height - 28;
        top_ = cy_ - bodyH_ / 2;
        bottom_ = cy_ + bodyH_ / 2;
        left_ = cx_ - bodyW_ / 2;
        right_ = cx_ + bodyW_ / 2;
    }

    std::shared_ptr<Group> build() {
        box_ = make<Group>();
        box_->name = "msgBox";
        // The dimmer goes in first so that it lies beneath the body, the frame and the buttons;
        // inserted later it would cover them and take their touches.
        dimmer();
        frame();
        // A type that matches none of these gives a box with a frame but no texts or buttons.
        const std::string& t = o_.messageType;
        if (t == "ok")
            buildOk();
        else if (t == "yesno")
            buildYesNo(false);
        else if (t == "yesnocoins")
            buildYesNo(true);
        else if (t == "continue")
            buildContinue();
        else if (t == "swap")
            buildSwap();
        game_.eng.stage->insert(box_);
        return box_;
    }

private:
    void dimmer() {
        auto dim = make<Rect>(game_.eng.contentWidth(), game_.eng.contentHeight());
        dim->name = "msgBoxDimmer";
        dim->bleed = Bleed::Extend;
        dim->x = cx_, dim->y = cy_;
        dim->fill = {0, 0, 0, 1};
        dim->alpha = 0.75f;
        // Modal: nothing below the dialog ever sees a touch.
        dim->addTouch([](TouchEvent&) { return true; });
        box_->insert(dim);
    }

    void piece(const std::string& file, float x, float y, float w, float h) {
        auto img = make<Image>(kDir + file, w, h);
        img->x = x, img->y = y;
        box_->insert(img);
    }

    void frame() {
        auto body = make<Rect>(bodyW_, bodyH_);
        body->name = "msgBoxBody";
        body->x = cx_, body->y = cy_;
        body->fill = kBodyBlue;
        box_->insert(body);
        const float w = o_.width, h = o_.height;
        piece("dialogueN.png", cx_, top_, w - 25, 25);
        piece("dialogueS.png", cx_, bottom_, w - 25, 25);
        piece("dialogueW.png", left_, cy_, 14, h - 19);
        piece("dialogueE.png", right_, cy_, 14, h - 19);
        piece("dialogueNW.png", left_, top_, 14, 25);
        piece("dialogueNE.png", right_, top_, 14, 25);
        piece("dialogueSW.png", left_, bottom_, 14, 25);
        piece("dialogueSE.png", right_, bottom_, 14, 25);
    }

    // A text whose top edge is at y.
    std::shared_ptr<Text> line(const std::string& s, float size, Color color, float y, float wrap = 0,
                               TextAlign align = TextAlign::Center) {
        auto t = game_.eng.newText(s, kFont, size, wrap, align);
        t->color = color;
        // Anchoring at the top lets the layout stack texts by adding heights, while the buttons
        // are placed by their centres.
        t->anchorY = 0;
        t->x = cx_, t->y = y;
        box_->insert(t);
        return t;
    }

    // A caption or price laid over a button, centred on it.
    std::shared_ptr<Text> caption(const std::string& s, float size, float x, float y) {
        auto t = game_.eng.newText(s, kFont, size);
        t->color = kBrown;
        t->x = x, t->y = y;
        box_->insert(t);
        return t;
    }

    // Makes a button at the given scale and leaves its position to the caller, who needs the
    // scaled height first. The fallback size matters only while the art is missing, and not at all
    // for "close", which gets a fixed size.
    std::shared_ptr<ImageButton> button(const std::string& id, const std::string& up, const std::string& down,
                                        float fallbackW, float fallbackH, float scale, std::function<void()> act) {
        ImageButtonOptions b;
        b.id = id;
        b.defaultFile = up;
        b.overFile = down;
        b.fallbackWidth = fallbackW, b.fallbackHeight = fallbackH;
        if (id == "close") b.width = 47, b.height = 43;
        // Any press stops the countdown first, even one before it has started.
        std::weak_ptr<Countdown> cd = countdown_;
        Game* game = &game_;
        // The countdown is held weakly and is empty for every type but "continue", where the lock
        // then simply fails. The stop happens on press, so the offer can't lapse while the finger
        // is still down.
        b.onPress = [cd, game] {
            if (auto c = cd.lock()) c->stop(game->eng.timers);
            game->playSound("buttonTap");
        };
        b.onRelease = std::move(act);
        auto btn = newImageButton(game_, std::move(b));
        btn->xScale = btn->yScale = scale;
        box_->insert(btn);
        return btn;
    }

    // Binds a callback number to copies of the list, the type and the log, so the result stays
    // valid after the builder has gone.
    std::function<void()> callback(int n) {
        Funcs funcs = funcs_;
        std::string type = o_.messageType;
        std::shared_ptr<Log> log = game_.eng.log;
        return [funcs, type, n, log] { invoke(funcs, type, n, *log); };
    }

    // The button's own height leaves out its scale: the fallback height of 45 at scale 0.8 takes
    // up 36 in the layout.
    static float scaledHeight(const ImageButton& b) { return b.height() * b.yScale; }

    // A disabled button passes its touches on, and the dimmer beneath swallows them, so a tap on
    // it does nothing.
    static void disable(ImageButton& b, Text* label) {
        b.enabled = false;
        b.alpha = 0.5f;
        if (label) label->alpha = 0.5f;
    }

    bool onDevice() const { return !game_.eng.device->isSimulator(); }

    // Heading and message, stacked from the top of the body; returns the y below them.
    float headingAndMessage() {
        auto heading = line(o_.title, 20, kNavy, top_ + 12);
        heading->name = "msgBoxTitle";
        TextAlign align = o_.align == "center" ? TextAlign::Center : TextAlign::Left;
        auto body = line(o_.bodyText, 15, kNavy, heading->y + heading->height(), o_.width - 50, align);
        body->name = "msgBoxText";
        return body->y + body->height();
    }

    void buildOk() {
        headingAndMessage();
        auto ok =
            button("okOnly", kDir + "btnBlankUp.png", kDir + "btnBlankDown.png", kBlankW, kBlankH, 1.0f, callback(1));
        ok->x = cx_;
        // Places the button's lower edge 12 above the bottom of the body; the half height turns
        // that edge into a centre.
        ok->y = bottom_ - 12 - scaledHeight(*ok) / 2;
        caption("OK", 15, ok->x, ok->y);
    }

    // Lays the buttons out from the bottom up, so the coin button must come first: it decides
    // where the Yes and No row ends. With the fallback sizes the coin button is 44 high and
    // centred 34 above the body's bottom, which puts the row's lower edge at 62 and its centre at
    // 80 above it. Yes is callback 1, No is 2 and coins is 3.
    void buildYesNo(bool withCoins) {
        headingAndMessage();
        float rowBottom = bottom_ - 12;
        if (withCoins) {
            auto coins = button("coins", kDir + "btnBlankCoinUp.png", kDir + "btnBlankCoinDown.png", kCoinW, kCoinH,
                                0.8f, callback(3));
            coins->x = cx_;
            coins->y = bottom_ - 12 - scaledHeight(*coins) / 2;
            // The caller checks the balance on press: this one is always enabled.
            caption("100", 15, coins->x, coins->y)->name = "coinsPrice";
            rowBottom = coins->y - scaledHeight(*coins) / 2 - 6;
        }
        auto yes =
            button("yes", kDir + "btnBlankUp.png", kDir + "btnBlankDown.png", kBlankW, kBlankH, 0.8f, callback(1));
        auto no = button("no", kDir + "btnBlankUp.png", kDir + "btnBlankDown.png", kBlankW, kBlankH, 0.8f, callback(2));
        yes->x = cx_ - bodyW_ / 4;
        no->x = cx_ + bodyW_ / 4;
        yes->y = no->y = rowBottom - scaledHeight(*yes) / 2;
        auto yesLabel = caption("Yes", 15, yes->x, yes->y);
        caption("No", 15, no->x, no->y);
        // Only a free-letter video offer without a ready video is refused, and only on a device.
        if (onDevice() && game_.g.vidLetter && !game_.g.vidLetterOk) disable(*yes, yesLabel.get());
    }

    // Close runs callback 1, the same one the countdown runs when it lapses, so a caller of
    // "continue" handles both alike.
    void closeButton() {
        auto close = button("close", "images/coinShop/btnXButtonUp.png", "images/coinShop/btnXButtonDown.png", 47, 43,
                            1.0f, callback(1));
        close->x = right_ - 8;
        close->y = top_ + 8;
    }

    // The video and coin offer shared by "continue" and "swap".
    void offers(const std::string& videoText, float videoScale, const std::string& coinText, float coinScale,
                double price, std::function<void()> onCoins, float y) {
        line(videoText, 18, kNavy, y);
        // One line of text is taken as 1.2 times its size, plus a gap of 4: size 18 moves y down
        // by 25.6.
        y += 18 * 1.2f + 4;
        auto video = button("video", kDir + "btnWatchAVideoUp.png", kDir + "btnWatchAVideoDown.png", kVideoW, kVideoH,
                            videoScale, callback(2));
        video->x = cx_;
        video->y = y + scaledHeight(*video) / 2;
        y += scaledHeight(*video) + 8;
        line(coinText, 18, kNavy, y);
        y += 18 * 1.2f + 4;
        auto coins = button("coins", kDir + "btnBlankCoinUp.png", kDir + "btnBlankCoinDown.png", kCoinW, kCoinH,
                            coinScale, std::move(onCoins));
        coins->x = cx_;
        coins->y = y + scaledHeight(*coins) / 2;
        auto priceText = caption(numberText(price), 18, coins->x, coins->y);
        priceText->name = "coinsPrice";
        // Strictly below the price: a balance exactly at it may pay.
        if (game_.g.currency < price) disable(*coins, priceText.get());
        // Kept for the two callers, which each apply their own rule for disabling the video
        // button.
        video_ = video;
    }

    void buildContinue() {
        // This must exist before any button is made, because button() takes its weak pointer at
        // that moment; created later, a press would not stop the countdown.
        countdown_ = std::make_shared<Countdown>();
        line("Continue?", 20, kNavy, top_ + 12)->name = "msgBoxTitle";
        auto count = line(std::to_string(kCountdownStart), 30, kNavy, top_ + 12 + 20 * 1.2f + 2);
        count->name = "countdown";
        // The price grows with the multiplier: a value of 2 asks for 200 coins.
        double price = 100.0 * game_.g.multipValueForCoinsRevive;
        Funcs funcs = funcs_;
        std::string type = o_.messageType;
        Game* game = &game_;
        // The setting is stored before callback 3 runs, so the callback already finds it set.
        auto onCoins = [game, funcs, type] {
            game->loadedSettings.set(key::payReviveTicker, true);
            invoke(funcs, type, 3, *game->eng.log);
        };
        // Remembers where the offers' objects begin among the children, so that spreadDown can
        // move them without touching the frame and title.
        const size_t videoFrom = box_->children().size();
        offers("Watch a video to revive", 0.6f, "Pay to revive", 0.7f, price, onCoins, count->y + count->height() + 4);
        // The close button is added after the spreading, since everything from videoFrom onward is
        // shifted and it has to stay in its corner.
        spreadDown(count, videoFrom);
        closeButton();

        bool videoUsed = game_.loadedSettings.get(key::videoReviveTicker);
        // On a device the video is refused only when vidLetterOk is unset and the video revive has
        // been used; in the simulator having used it is enough.
        bool disabled = onDevice() ? (!game_.g.vidLetterOk && videoUsed) : videoUsed;
        if (disabled) disable(*video_, nullptr);

        startCountdown(count);
    }

    // The box is taller than what "continue" stacks in it: the room left
    // goes evenly between the countdown, the video offer and the coin offer
    // and under them, rather than all at the bottom.
    void spreadDown(const std::shared_ptr<Text>& count, size_t videoFrom) {
        const auto& kids = box_->children();
        float lowest = 0;
        for (size_t i = videoFrom; i < kids.size(); ++i) lowest = std::max(lowest, kids[i]->contentBounds().yMax);
        const float room = bottom_ - 12 - lowest;
        // When the content already reaches the bottom margin nothing moves, as a negative step
        // would push the parts into each other.
        if (room <= 0) return;
        // Four equal gaps share the room. With 40 left the step is 10: the countdown moves down
        // 10, the video offer 20 and the coin offer 30, which leaves 10 beneath. The title keeps
        // its place.
        const float step = room / 4;
        count->y += step;
        // The coin offer starts at its caption, the third object the offers add.
        const size_t coinFrom = videoFrom + 2;
        for (size_t i = videoFrom; i < kids.size(); ++i) kids[i]->y += i < coinFrom ? 2 * step : 3 * step;
    }

    // Unlike "continue" this has a fixed price of 150, no title and no countdown, so the offers
    // start near the top. On a device only vidLetterOk decides about the video; earlier use counts
    // only in the simulator.
    void buildSwap() {
        offers("Watch a video to swap", 0.8f, "Pay to swap", 1.0f, 150, callback(3), top_ + 16);
        closeButton();
        bool disabled = onDevice() ? !game_.g.vidLetterOk : game_.loadedSettings.get(key::videoReviveTicker);
        if (disabled) disable(*video_, nullptr);
    }

    void startCountdown(const std::shared_ptr<Text>& count) {
        auto cd = countdown_;
        // Weak pointers keep the timers from holding a dismissed box and its text in memory.
        cd->box = box_;
        cd->text = count;
        Timers* timers = &game_.eng.timers;
        Funcs funcs = funcs_;
        std::string type = o_.messageType;
        std::shared_ptr<Log> log = game_.eng.log;
        cd->startTimer = timers->after(kCountdownDelayMs, [cd, timers, funcs, type, log] {
            // This timer has fired, so its id is cleared and a later stop won't cancel a spent
            // one.
            cd->startTimer = 0;
            if (cd->stopped || cd->boxGone()) return;
            cd->tick = timers->every(kCountdownPeriodMs, 0, [cd, timers, funcs, type, log] {
                if (cd->boxGone()) {
                    cd->stop(*timers);
                    return;
                }
                auto text = cd->text.lock();
                // Counting starts from the 9 already on show: nine ticks display 8 down to 0, and
                // the tenth takes the value to -1 and ends the offer.
                if (--cd->value < 0) {
                    if (text) text->setText("0");
                    // The timers are stopped before the callback runs, so it is free to remove the
                    // box and no further tick can lapse the offer twice.
                    cd->stop(*timers);
                    invoke(funcs, type, 1, *log);  // the offer lapses
                    return;
                }
                if (text) {
                    text->setText(std::to_string(cd->value));
                    // The last five numbers, 4 to 0, are shown in red.
                    text->color = cd->value <= 4 ? kRed : kNavy;
                }
            });
        });
    }

    Game& game_;
    // A reference to the caller's options, good only while the build runs.
    const MsgBoxOptions& o_;
    Funcs funcs_;
    std::shared_ptr<Group> box_;
    // Set by buildContinue alone; null for the other types.
    std::shared_ptr<Countdown> countdown_;
    std::shared_ptr<ImageButton> video_;
    float cx_, cy_, bodyW_, bodyH_, top_, bottom_, left_, right_;
};

}  // namespace

namespace {

// Enter is the box's first positive answer, Escape its close or No; while the
// box is up no other key reaches what lies under it. A key taps the button it
// stands for, so it plays and acts exactly as the tap.
void listenForKeys(Engine& eng, const std::shared_ptr<Group>& box) {
    // The listener holds the box weakly, so waiting for keys doesn't keep it alive.
    std::weak_ptr<Group> weak = box;
    // The handler needs its own id to remove itself, but the id is known only once onKey has
    // returned; the shared cell is captured first and filled afterwards.
    auto id = std::make_shared<ListenerId>(0);
    *id = eng.onKey([&eng, weak, id](const std::string& key) {
        auto b = weak.lock();
        if (!b || b->removed()) {
            // Nothing unregisters the listener when the box closes. The first key after that does
            // it, and returning false lets that key go on to others.
            eng.removeListener(*id);
            return false;
        }
        // Order decides which button a key stands for: in a "continue" box Enter means the video
        // before the coins. okOnly is in both lists, so either key answers a box with a single OK.
        static const char* const kPositive[] = {"okOnly", "yes", "video", "coins"};
        static const char* const kNegative[] = {"close", "no", "okOnly"};
        auto tapFirst = [&](const auto& names) {
            for (const char* name : names)
                if (Node* n = b->find(name); n && n->visible && n->alpha > 0) {
                    eng.postTap(*n);
                    return;
                }
        };
        if (key == "Enter")
            tapFirst(kPositive);
        else if (key == "Escape")
            tapFirst(kNegative);
        return true;
    });
}

}  // namespace

// Returns the box already on the stage. Presses and the countdown only run the callbacks in
// options.func, so the caller has to remove the box in them.
std::shared_ptr<Group> createMsgBox(Game& game, const MsgBoxOptions& options) {
    auto box = Builder(game, options).build();
    if (box) listenForKeys(game.eng, box);
    return box;
}

std::shared_ptr<Group> showNoticeBox(Game& game, NoticeOptions options) {
    MsgBoxOptions o;
    o.messageType = options.messageType;
    o.title = "Notice!";
    o.bodyText = options.text;
    o.align = options.align;
    // Without closes the callbacks are passed on unwrapped, and taking the box down is left to
    // them.
    if (!options.closes) {
        o.func = std::move(options.then);
        return createMsgBox(game, o);
    }
    // The callbacks must exist before the box they close, so they share this empty cell, which is
    // filled once the box has been made.
    auto box = std::make_shared<std::weak_ptr<Group>>();
    // One wrapper for each callback number the type uses, so that No and coins close the box too
    // even when the caller gave no callback for them.
    const size_t buttons = o.messageType == "yesnocoins" ? 3 : o.messageType == "yesno" ? 2 : 1;
    for (size_t i = 0; i < buttons; ++i) {
        // Buttons beyond the end of the caller's list get an empty function and merely close the
        // box.
        std::function<void()> then = i < options.then.size() ? std::move(options.then[i]) : nullptr;
        o.func.push_back([box, then = std::move(then)] {
            // The box goes before the caller's function runs, so whatever that function puts up
            // doesn't share the screen with it.
            if (auto b = box->lock()) b->removeSelf();
            if (then) then();
        });
    }
    auto made = createMsgBox(game, o);
    *box = made;
    return made;
}

std::shared_ptr<Group> showNotice(Game& game, const std::string& text, const std::string& align) {
    return showNoticeBox(game, {.text = text, .align = align});
}

// The price is worked out when the box is made and only goes into the text. It isn't handed to
// onYes, which has to find the amount itself.
std::shared_ptr<Group> askToUnlockInventorySlot(Game& game, std::function<void()> onYes) {
    return showNoticeBox(game, {.messageType = "yesno",
                                .text = "Are you sure you want to unlock an inventory slot for " +
                                        std::to_string(inventorySlotPrice(game.g.lockedInventory)) + " coins?",
                                .then = {std::move(onYes)}});
}

std::shared_ptr<Group> showAlertBox(Game& game, const std::string& title, const std::string& message) {
    auto box = std::make_shared<std::weak_ptr<Group>>();
    MsgBoxOptions o;
    o.messageType = "ok";
    o.title = title;
    o.bodyText = message;
    o.align = "center";
    // The cell is still empty here and gets the box below, before a press can come in.
    o.func = {[box] {
        if (auto b = box->lock()) b->removeSelf();
    }};
    auto made = createMsgBox(game, o);
    *box = made;
    return made;
}

}  // namespace vz
