/*
 * Lets the player fill the inventory slots with owned power-ups before a battle, and unlock
 * further slots for coins. The working state is codes_, one code for each slot; touches change it
 * first, and the list and slot pictures are then redrawn from it, partly at the end of a short
 * flight animation. The codes are handed to saveEquipment when the player presses Go, goes to the
 * shop or unlocks a slot. Keyboard input is turned into posted taps on the focused node, so it
 * runs through the same touch handlers. Timers, listeners and tween callbacks capture the scene,
 * and their ids are set to 0 once they are done.
 */
#include "screens/equip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scroll_view.h"
#include "engine/stage.h"
#include "kit/buttonv2.h"
#include "kit/msgbox.h"
#include "kit/tutorial.h"
#include "screens/power_ups.h"
#include "shell/save_load.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr int kEquipTutorialStep = 10;
constexpr double kTutorialDelayMs = 1000;
constexpr double kFlightMs = 200;
constexpr float kMenuVolume = 0.8f;
constexpr double kPulseTickMs = 1000;
// Four ticks of one second are the rest between two pulses.
constexpr int kPulseTicks = 4;
constexpr int kPulseSwings = 7;  // up and down again, each
constexpr double kPulseStepMs = 100;
// Upper bound for a level passed in as a parameter.
constexpr int kLastLevel = 20;

// Where the keyboard focus is: a list entry, Go, or a slot.
enum class Spot { List, Go, Slots };

class EquipScene : public Scene {
public:
    explicit EquipScene(Game& game) : game_(game) {}

    // The callbacks registered here capture this, so they must be cancelled before the members go.
    // An id of 0 means nothing is registered.
    ~EquipScene() override {
        Engine& eng = game_.eng;
        for (ListenerId id : {frameListener_, keyListener_})
            if (id) eng.removeListener(id);
        for (TimerId id : {tutorialTimer_, pulseTimer_})
            if (id) eng.timers.cancel(id);
        // The overlays sit on the stage, not in the view: they go with the screen.
        if (tutorial_) tutorial_->removeSelf();
        if (auto box = box_.lock()) box->removeSelf();
    }

    void create(const Params& params) override {
        // Has to come first: the slot codes and the tutorial check below both read the record it
        // may replace.
        reloadRecord();
        Globals& g = game_.g;
        codes_ = slotCodes(game_.loadedSettings, g.lockedInventory);
        level_ = g.level;
        // The type is tested before get, which throws on a string. A level outside 1 to 20 is
        // ignored and the one in the globals stays: 20 is taken, 21 is not.
        if (params.is_object() && params.contains("level") && params["level"].is_number_integer()) {
            int n = params["level"].get<int>();
            if (n >= 1 && n <= kLastLevel) level_ = n;
        }
        // While this screen is built, the scene being left is still the current one.
        const bool fromBattle = game_.eng.scenes->currentName() == "game";
        if (fromBattle && !game_.loadedSettings.tutorialSeen(kEquipTutorialStep))
            tutorialTimer_ = game_.eng.timers.after(kTutorialDelayMs, [this] { runTutorial(); });
        ownedAny_ = false;
        // Each kind names its counter by a pointer to a member of Globals. Worked out once here
        // and true even if all owned kinds sit in slots, so an empty list alone does not bring up
        // the "none available" picture.
        for (const auto& k : powerUpKinds()) ownedAny_ = ownedAny_ || g.*(k.count) > 0;

        layOut();
        // Needs the slot groups from layOut and the codes from above; showEquips likewise needs
        // the list to exist.
        for (int i = 0; i < kInventorySlots; ++i) redrawSlot(i);
        showEquips();
        startPulse();
        keyListener_ = game_.eng.onKey([this](const std::string& k) { return onKey(k); });
    }

    void show(ScenePhase phase, const Params&) override {
        // The map's music plays on from the level select and the shop; the
        // battle stops its own as it goes, so after a fight it starts again.
        if (phase == ScenePhase::Did && !game_.eng.audio->isPlaying(kMusicChannel))
            game_.playMusic("levelSelectSounds", kMenuVolume);
        // The second test keeps a repeated show from registering a second frame listener and
        // losing the id of the first.
        if (phase != ScenePhase::Will || frameListener_) return;
        // Coins the coin shop credits show at once.
        frameListener_ = game_.eng.onFrame([this](double) {
            refreshCoinCounter(game_, counter_);
            // Placed again each frame because the focused entry moves with the list while it
            // scrolls.
            if (ring_->visible) placeFocusRing(*ring_, focusTarget());
        });
    }

    void hide(ScenePhase phase) override {
        if (phase != ScenePhase::Did) return;
        // Stops a pulse that is under way: between startPulse calls it lives in chained tweens,
        // which cancelling the timer does not reach.
        hidden_ = true;
        if (frameListener_) game_.eng.removeListener(frameListener_);
        frameListener_ = 0;
        // Nobody comes back to a hidden equip screen: every way in builds it anew.
        if (pulseTimer_) game_.eng.timers.cancel(pulseTimer_);
        pulseTimer_ = 0;
    }

private:
    // The file is the truth between screens; a file that can't be read now,
    // or one that saves are not reaching, leaves the copy in memory as it was.
    void reloadRecord() {
        if (!game_.saveFileIsCurrent()) return;
        JsonLoad loaded = game_.eng.storage.loadJson("settings.json");
        if (loaded.status != LoadStatus::Ok || !loaded.value.is_object()) return;
        // Repaired before it becomes the live record, so the rest of the game does not see the raw
        // file contents.
        repairRecord(loaded.value);
        game_.loadedSettings = SaveRecord(std::move(loaded.value));
    }

    // ---- layout ----

    void layOut() {
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight(), cx = w / 2;
        auto bg = make<Image>("images/equipMenuBG.png", w, h);
        bg->name = "equipBG";
        bg->bleed = Bleed::Extend;
        bg->x = cx, bg->y = h / 2;
        bg->addTouch([](TouchEvent&) { return true; });
        view->insert(bg);

        // The list frame runs from under the top controls to just above Go,
        // whose middle sits on the frame's bottom edge.
        const float frameTop = 78, edge = 30;
        const float goY = h - kSlotBarHeight - 44;
        // The two edge pictures are 30 high and the middle part fills the gap between them. With
        // goY = 380 the top edge covers 78 to 108, the middle 108 to 365, and the bottom edge,
        // centred on goY, 365 to 395.
        const float middleTop = frameTop + edge, middleBottom = goY - edge / 2;
        auto middle = make<Image>("images/power up/equipMenuMiddle.png", 320, middleBottom - middleTop);
        middle->name = "listFrame";
        middle->x = cx, middle->y = (middleTop + middleBottom) / 2;
        view->insert(middle);
        auto top = make<Image>("images/power up/equipMenuBoxTop.png", 320, edge);
        top->name = "listFrameTop";
        top->x = cx, top->y = frameTop + edge / 2;
        view->insert(top);
        auto bottom = make<Image>("images/power up/equipMenuBoxBottom.png", 320, edge);
        bottom->name = "listFrameBottom";
        bottom->x = cx, bottom->y = goY;
        view->insert(bottom);

        // The list stops 2 above the Go button, which is 85 high and centred on goY. With goY =
        // 380 it runs from 110 to 335.5, so entries do not scroll under the button.
        const float listTop = middleTop + 2, listBottom = goY - 85.0f / 2 - 2;
        list_ = make<ScrollView>(w, listBottom - listTop, true);
        list_->name = "equipList";
        list_->y = listTop;
        // The same distance at which rows and the shop button give up their press and hand the
        // drag to the list.
        list_->moveThreshold = 10;
        view->insert(list_);

        counter_ = makeCoinCounter(game_, cx);
        view->insert(counter_.group);

        back_ = makeBackButton(game_, "equipBack", [this] { goBack(); });
        view->insert(back_);

        go_ = makePressButton(game_, {.name = "go",
                                      .upFile = "images/btnGoUp.png",
                                      .downFile = "images/btnGoDown.png",
                                      .width = 131,
                                      .height = 85,
                                      .anyMoveRestores = false,
                                      .onRelease = [this] { go(); }});
        go_->x = cx, go_->y = goY;
        view->insert(go_);

        bar_ = makeSlotBar(game_, w, h);
        view->insert(bar_.group);
        for (int i = 0; i < kInventorySlots; ++i) {
            // A raw pointer on purpose: a shared one held by the slot's own handler would keep the
            // slot alive for ever. The bar holds the slots as long as the scene lives.
            Group* slot = bar_.slots[static_cast<size_t>(i)].get();
            slot->addTouch([this, i, slot](TouchEvent& e) { return touchSlot(i, *slot, e); });
        }

        // Flying icons get a group of their own, inserted after the list and slots so that they
        // pass over both; the focus ring comes after that.
        flights_ = make<Group>();
        flights_->name = "flights";
        view->insert(flights_);
        ring_ = makeFocusRing();
        view->insert(ring_);
    }

    // ---- slots ----

    void redrawSlot(int i) {
        drawSlot(game_, *bar_.slots[static_cast<size_t>(i)], codes_[static_cast<size_t>(i)], false);
    }

    bool touchSlot(int i, Group& slot, TouchEvent& e) {
        switch (e.phase) {
            case TouchPhase::Began:
                game_.playSound("buttonTap");
                slotPressed_ = i;
                // Focus brings the rest of this touch here even if the finger leaves the slot, so
                // the release is seen and slotPressed_ gets reset.
                game_.eng.stage->setFocus(&slot, e.id);
                break;
            case TouchPhase::Moved:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                // Acts only if the press began on this slot, was not cancelled and ends inside it.
                // The state and the focus are cleared before acting, so a box opened by the action
                // finds no touch still held.
                const bool act =
                    slotPressed_ == i && e.phase == TouchPhase::Ended && slot.contentBounds().contains({e.x, e.y});
                slotPressed_ = -1;
                game_.eng.stage->setFocus(nullptr, e.id);
                if (act) actOnSlot(i);
                break;
            }
        }
        return true;
    }

    // A filled slot is emptied and a locked one offers the unlock; an empty one falls through both
    // tests and does nothing.
    void actOnSlot(int i) {
        int code = codes_[static_cast<size_t>(i)];
        if (powerUpKind(code))
            removeInventory(i);
        else if (code == kInventoryLocked)
            askToUnlock();
    }

    // Empties a filled slot; the kind's row comes back when its icon lands.
    void removeInventory(int i) {
        const PowerUpKind* kind = powerUpKind(codes_[static_cast<size_t>(i)]);
        if (!kind) return;
        Group& slot = *bar_.slots[static_cast<size_t>(i)];
        // The slot is free from this moment, not from the landing, so another power-up can be
        // equipped into it while the icon is still flying.
        codes_[static_cast<size_t>(i)] = kInventoryEmpty;
        redrawSlot(i);

        auto icon = make<Image>(powerUpIcon(*kind), 60, 50);
        icon->name = "flyingIcon";
        Point from = flights_->contentToLocal(slot.localToContent({0, 0}));
        icon->x = from.x, icon->y = from.y;
        flights_->insert(icon);
        // To the left of the list's last entry, kept inside the list's box.
        Point to = {42, list_->localToContent({0, list_->height() / 2}).y};
        // The last entry is the shop button, which may be scrolled out of sight. The clamp keeps
        // the icon's centre 25 inside the list: for a list from 110 to 335.5, a button at 400
        // gives 310.5.
        if (!entries_.empty()) {
            Bounds box = list_->contentBounds();
            Point last = entries_.back()->localToContent({0, 0});
            to.y = std::clamp(last.y, box.yMin + 25, box.yMax - 25);
        }
        // Positions are worked out in content coordinates and turned into the flight group's own
        // only at the end, as the icon is a child of that group.
        to = flights_->contentToLocal(to);
        // Weak, so that the callback itself does not keep the icon alive.
        std::weak_ptr<Image> weak = icon;
        game_.eng.tweens.to(icon, {.x = to.x, .y = to.y, .width = 46.0f, .height = 49.5f},
                            {.time = kFlightMs, .onComplete = [this, weak] {
                                 if (auto ic = weak.lock()) ic->removeSelf();
                                 showEquips();
                             }});
    }

    void askToUnlock() {
        box_ = askToUnlockInventorySlot(game_, [this] { buyInventorySlot(); });
    }

    void buyInventorySlot() {
        Globals& g = game_.g;
        // Checked again here because the box was open in between and the coins or the locked count
        // may have changed.
        if (g.lockedInventory <= 0) return;
        // Read before the count goes down, since the price depends on how many slots are still
        // locked.
        const int price = inventorySlotPrice(g.lockedInventory);
        // More than the price: the last coin stays.
        if (!(g.currency > price)) return;
        g.currency -= price;
        changeText(*counter_.text, g.currency);
        game_.playSound("buyItem");
        g.lockedInventory -= 1;
        // Slots unlock from left to right. With five slots of which two were locked, the count is
        // now 1, opened is 4 and index 3 becomes empty, while index 4 stays locked.
        const int opened = kInventorySlots - g.lockedInventory;  // the leftmost locked slot, 1-based
        codes_[static_cast<size_t>(opened - 1)] = kInventoryEmpty;
        redrawSlot(opened - 1);
        // Saved at once rather than on leaving, so the coins spent and the slot gained are
        // recorded together.
        saveEquipment(game_, codes_);

        box_ = showNotice(game_, "Successful.");
    }

    // ---- the list ----

    bool held(int code) const { return std::find(codes_.begin(), codes_.end(), code) != codes_.end(); }

    // Rebuilds the list from the counts and codes_. The entries are raw pointers to nodes in the
    // content, so they are cleared along with it and must not be kept across a call.
    void showEquips() {
        Group& content = list_->content();
        content.removeAll();
        rows_.clear();
        entries_.clear();
        const float cx = game_.eng.contentWidth() / 2;
        // The first row's centre: a gap of 8 plus half the row height of 57, which is 36.5. Each
        // row then adds kRowPitch.
        float y = 8 + 57.0f / 2;
        for (const auto& kind : powerUpKinds()) {
            if (game_.g.*(kind.count) == 0 || held(kind.code)) continue;
            PowerUpRow row = makePowerUpRow(game_, kind, RowStyle::Equip);
            row.group->x = cx, row.group->y = y;
            content.insert(row.group);
            const int code = kind.code;
            auto r = std::make_shared<PowerUpRow>(row);
            row.group->addTouch([this, r, code](TouchEvent& e) { return select(*r, code, e); });
            rows_.push_back(r);
            entries_.push_back(row.group.get());
            y += kRowPitch;
        }
        if (!ownedAny_) {
            auto none = make<Image>("images/power up/textNoAvailable.png", 224, 223);
            none->name = "noneAvailable";
            none->x = cx, none->y = 30 + 223.0f / 2;
            content.insert(none);
            // The picture's centre is at 141.5 and its lower edge at 253, so the shop button below
            // gets its centre at 283.
            y = none->y + 223.0f / 2 + 30;
        } else {
            // y is already at the centre of the row that would come next. Going back 28.5 finds
            // that row's top; 4 is the gap and 25 half the button's height. With no rows the
            // button is centred at 37.
            y += 25 + 4 - 57.0f / 2;
        }
        addGoToShop(cx, y);
        if (!ownedAny_) {
            // Ends a scroll still running on the content, which would otherwise fight this one
            // over y. A y of -30 shows the list scrolled down by 30.
            game_.eng.tweens.cancelNode(&content);
            game_.eng.tweens.to(content.shared_from_this(), {.y = -30.0f}, {.time = 100});
        }
        // The list may have shrunk. With three rows and the shop button the focus can be at 3;
        // after one row goes, the last index is 2. The shop button is there each time, so the
        // index does not fall below 0.
        listIndex_ = std::min(listIndex_, static_cast<int>(entries_.size()) - 1);
    }

    void addGoToShop(float cx, float y) {
        ButtonV2Options o;
        o.x = cx, o.y = y;
        o.boxWidth = 200, o.boxHeight = 50;
        o.defaultFile = "images/power up/btnGoToShopUp.png";
        o.overFile = "images/power up/btnGoToShopDown.png";
        // Shared, so that copies of the handler see one flag. Each rebuild makes a new button with
        // a new flag, so a press on an old button cannot count for the new one.
        auto ours = std::make_shared<bool>(false);
        o.onEvent = [this, ours](TouchEvent& e) {
            switch (e.phase) {
                case TouchPhase::Began:
                    *ours = true;
                    game_.eng.stage->setFocus(e.target, e.id);
                    game_.playSound("buttonTap");
                    break;
                case TouchPhase::Moved:
                    // The flag is cleared before the list takes over, so the end of the drag does
                    // not open the shop. Moving from 200 to 210 is still a press; 211 is a drag.
                    if (*ours && std::abs(e.y - e.yStart) > 10) {
                        *ours = false;
                        list_->takeFocus(e);
                    }
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Cancelled: {
                    const bool act = *ours && e.phase == TouchPhase::Ended && e.target &&
                                     e.target->contentBounds().contains({e.x, e.y});
                    *ours = false;
                    game_.eng.stage->setFocus(nullptr, e.id);
                    if (act) goToShop();
                    break;
                }
            }
            return true;
        };
        auto button = newButton(game_, o);
        button->name = "goToShop";
        list_->content().insert(button);
        // Added after the rows, so entries_ runs in the order seen on screen; the arrow keys rely
        // on that.
        entries_.push_back(button.get());
    }

    // A row's touch: the press look, a drag of more than 10 handed to the
    // list, and the equip on release.
    bool select(PowerUpRow& row, int code, TouchEvent& e) {
        Node* g = row.group.get();
        auto restore = [&] {
            // The shrinking tween has to be cancelled first, or it would go on and overwrite the
            // scale set here.
            game_.eng.tweens.cancelNode(g);
            g->xScale = g->yScale = 1;
            row.pressed(false);
        };
        switch (e.phase) {
            case TouchPhase::Began:
                rowPressed_ = code;
                game_.playSound("buttonTap");
                game_.eng.stage->setFocus(g, e.id);
                game_.eng.tweens.to(row.group, {.xScale = 0.95f, .yScale = 0.95f}, {.time = 100});
                row.pressed(true);
                break;
            case TouchPhase::Moved:
                // Once the drag has gone to the list rowPressed_ is 0, and later moves must not
                // hand it over again.
                if (rowPressed_ != code) break;
                restore();
                if (std::abs(e.y - e.yStart) > 10) {
                    rowPressed_ = 0;
                    list_->takeFocus(e);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                restore();
                const bool act =
                    rowPressed_ == code && e.phase == TouchPhase::Ended && g->contentBounds().contains({e.x, e.y});
                // Press and focus are given up before equip, because equip rebuilds the list and
                // takes the touched row out of it.
                rowPressed_ = 0;
                game_.eng.stage->setFocus(nullptr, e.id);
                if (act) equip(row, code);
                break;
            }
        }
        return true;
    }

    void equip(const PowerUpRow& row, int code) {
        // The leftmost empty slot is used; with none left the tap has no effect.
        auto empty = std::find(codes_.begin(), codes_.end(), kInventoryEmpty);
        if (empty == codes_.end()) return;
        const int i = static_cast<int>(empty - codes_.begin());
        *empty = code;
        const PowerUpKind& kind = *powerUpKind(code);
        // Measured while the row is still in the list; after the rebuild below its icon has no
        // place on screen.
        Point from = flights_->contentToLocal(row.icon->localToContent({0, 0}));
        Group& slot = *bar_.slots[static_cast<size_t>(i)];
        Point to = flights_->contentToLocal(slot.localToContent({0, 0}));
        showEquips();

        auto copy = make<Image>(std::string("images/inventory/btnInventory") + kind.kind + "Up.png", 46, 49.5f);
        copy->name = "flyingCopy";
        copy->x = from.x, copy->y = from.y;
        flights_->insert(copy);
        std::weak_ptr<Image> weak = copy;
        // Grows from the row icon's size to the slot's during the flight, the reverse of what
        // removeInventory does.
        game_.eng.tweens.to(copy, {.x = to.x, .y = to.y, .width = 60.0f, .height = 50.0f},
                            {.time = kFlightMs, .onComplete = [this, weak, i] {
                                 if (auto c = weak.lock()) c->removeSelf();
                                 // The slot as it is now: it may have been emptied meanwhile.
                                 redrawSlot(i);
                             }});
    }

    // ---- leaving ----

    void goBack() {
        SceneManager& s = *game_.eng.scenes;
        // Taking the old scene out first makes gotoScene build the level select anew.
        s.removeScene("levelSelect");
        s.gotoScene("levelSelect", {.effect = Effect::CrossFade, .time = 800});
    }

    void go() {
        saveEquipment(game_, codes_);
        // The level shown here reaches the globals only now; until Go it is kept in level_.
        game_.g.level = level_;
        // Left playing on the other ways out, as show starts the music only when the channel is
        // silent.
        game_.eng.audio->stop(kMusicChannel);
        // The battle writes it with its first save.
        game_.loadedSettings.setBattleMode(std::string(kUserTurn));
        SceneManager& s = *game_.eng.scenes;
        s.removeScene("game");
        s.gotoScene("game", {.effect = Effect::CrossFade, .time = 800, .params = {{"level", level_}}});
    }

    void goToShop() {
        saveEquipment(game_, codes_);
        SceneManager& s = *game_.eng.scenes;
        s.removeScene("shop");
        // The level travels as a parameter, since this path does not set it in the globals.
        s.gotoScene("shop", {.effect = Effect::CrossFade, .time = 400, .params = {{"shop", true}, {"level", level_}}});
    }

    // ---- the tutorial and the pulse ----

    void runTutorial() {
        // The timer has fired, so the destructor has nothing left to cancel.
        tutorialTimer_ = 0;
        Game* game = &game_;
        // Captures only the game, so finishing the tutorial does not depend on this scene's
        // members. The saveSettings hook is used when one is set, writeSettings otherwise.
        tutorial_ = tutorialFunction(game_, kEquipTutorialStep, [game] {
            game->loadedSettings.markTutorialSeen(kEquipTutorialStep);
            if (game->saveSettings)
                game->saveSettings();
            else
                game->writeSettings();
        });
    }

    // Every fourth second the leftmost locked slot swells and shrinks seven times.
    void startPulse() {
        pulseTicks_ = 0;
        pulseTimer_ = game_.eng.timers.every(kPulseTickMs, 0, [this] {
            if (++pulseTicks_ < kPulseTicks) return;
            auto locked = std::find(codes_.begin(), codes_.end(), kInventoryLocked);
            // The count stays past four, so from here on a locked slot is looked for at each tick.
            if (locked == codes_.end()) return;  // nothing to pulse: keep counting
            game_.eng.timers.cancel(pulseTimer_);
            pulseTimer_ = 0;
            pulse(bar_.slots[static_cast<size_t>(locked - codes_.begin())], 0);
        });
    }

    void pulse(const std::shared_ptr<Group>& slot, int step) {
        // Steps 0..13 alternate 120 % and 100 %; step 14 settles at 100 %.
        const float scale = step < 2 * kPulseSwings && step % 2 == 0 ? 1.2f : 1.0f;
        std::weak_ptr<Group> weak = slot;
        game_.eng.tweens.to(slot, {.xScale = scale, .yScale = scale},
                            {.time = kPulseStepMs, .onComplete = [this, weak, step] {
                                 auto s = weak.lock();
                                 if (!s || hidden_) return;
                                 if (step < 2 * kPulseSwings)
                                     pulse(s, step + 1);
                                 else
                                     startPulse();
                             }});
    }

    // ---- keys ----

    Node* focusTarget() const {
        switch (spot_) {
            case Spot::List:
                // An index outside the entries falls back to Go, so callers get a node for each of
                // the three spots.
                if (listIndex_ >= 0 && listIndex_ < static_cast<int>(entries_.size()))
                    return entries_[static_cast<size_t>(listIndex_)];
                return go_.get();
            case Spot::Go:
                return go_.get();
            case Spot::Slots:
                return bar_.slots[static_cast<size_t>(slotIndex_)].get();
        }
        return nullptr;
    }

    void moveFocus(Spot spot) {
        spot_ = spot;
        // listIndex_ must be valid here; onKey sets it within the entries before it moves the
        // focus to the list.
        if (spot_ == Spot::List) scrollIntoView(entries_[static_cast<size_t>(listIndex_)]);
        ring_->visible = true;
        placeFocusRing(*ring_, focusTarget());
    }

    void scrollIntoView(const Node* entry) {
        Group& content = list_->content();
        // A running scroll would change the offset while it is being read.
        game_.eng.tweens.cancelNode(&content);
        Bounds b = entry->contentBounds();
        // Measured in the content's own coordinates, so the result does not depend on the present
        // scroll position.
        float top = content.contentToLocal({b.xMin, b.yMin}).y, bottom = content.contentToLocal({b.xMax, b.yMax}).y;
        float offset = -content.y;  // what the view's top shows
        const float span = list_->height();
        if (top < offset) offset = top - 4;
        // Leaves a margin of 4. With a view 225.5 high at offset 0, an entry from 240 to 297 gives
        // 75.5, which shows 75.5 to 301.
        if (bottom > offset + span) offset = bottom - span + 4;
        list_->scrollTo(0, std::max(0.0f, offset));
    }

    bool onKey(const std::string& k) {
        // Left for another screen, this one stays built but hears nothing.
        if (game_.eng.scenes->current() != this) return false;
        const int last = static_cast<int>(entries_.size()) - 1;
        if (k == "Escape") {
            game_.eng.postTap(*back_);
        } else if (k == "Enter") {
            // The player may have dragged the focused entry out of view since the focus was set.
            if (spot_ == Spot::List) scrollIntoView(focusTarget());
            game_.eng.postTap(*focusTarget());
        } else if (k == "Left" || k == "Right") {
            // Coming from the list or Go, the first press only moves the focus to the slot last
            // chosen; later ones step along and stop at either end.
            if (spot_ == Spot::Slots) slotIndex_ = std::clamp(slotIndex_ + (k == "Left" ? -1 : 1), 0, 4);
            moveFocus(Spot::Slots);
        } else if (k == "Up") {
            if (spot_ == Spot::Slots) {
                moveFocus(Spot::Go);
            } else if (spot_ == Spot::Go) {
                // Coming up from Go lands on the shop button, the entry just above it; further
                // presses climb to the first row and stay there.
                listIndex_ = last;
                moveFocus(Spot::List);
            } else {
                listIndex_ = std::max(0, listIndex_ - 1);
                moveFocus(Spot::List);
            }
        } else if (k == "Down") {
            // Down runs through the entries, then Go, then the slots, where it stays.
            if (spot_ == Spot::List && listIndex_ < last) {
                ++listIndex_;
                moveFocus(Spot::List);
            } else if (spot_ == Spot::List) {
                moveFocus(Spot::Go);
            } else {
                moveFocus(Spot::Slots);
            }
        } else {
            return false;
        }
        return true;
    }

    Game& game_;
    int level_ = 1;
    // Each slot holds a power-up's code, kInventoryEmpty or kInventoryLocked.
    std::array<int, kInventorySlots> codes_{};
    bool ownedAny_ = false;
    bool hidden_ = false;

    std::shared_ptr<ScrollView> list_;
    std::vector<std::shared_ptr<PowerUpRow>> rows_;
    std::vector<Node*> entries_;  // the rows, then Go-to-shop
    SlotBar bar_;
    CoinCounter counter_;
    std::shared_ptr<Group> back_, go_, flights_;
    std::shared_ptr<Rect> ring_;
    std::shared_ptr<Group> tutorial_;
    std::weak_ptr<Group> box_;

    // The values for no press differ: slots are known by index, where 0 is a real one, and rows by
    // code.
    int slotPressed_ = -1, rowPressed_ = 0;
    int pulseTicks_ = 0;
    TimerId pulseTimer_ = 0, tutorialTimer_ = 0;
    ListenerId frameListener_ = 0, keyListener_ = 0;

    // The focus begins on Go, so Enter as the first key starts the battle.
    Spot spot_ = Spot::Go;
    int listIndex_ = 0, slotIndex_ = 0;
};

}  // namespace

std::unique_ptr<Scene> newEquipScene(Game& game) { return std::make_unique<EquipScene>(game); }

}  // namespace vz
