// The word board: builds the frame, the rack, the input row and the submit
// button, routes every tile touch through one handler (selectTile), judges
// submitted words (enter) and hands the fight what it needs through the
// ports it was built with: the blow of an attack word (damageReal), the
// defence of a defence word, and the phases an invalid word or a defence
// word starts.
#include "board/word_game.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/blockers.h"
#include "board/board_frame.h"
#include "board/drop_tiles.h"
#include "board/hot_potato.h"
#include "board/input_row.h"
#include "board/letter_chooser.h"
#include "board/powerup_bar.h"
#include "board/rack.h"
#include "board/scoring.h"
#include "board/swap_shuffle.h"
#include "board/word_checker.h"
#include "kit/image_button.h"
#include "shell/services.h"
#include "shell/word_book.h"

namespace vz {

namespace {

constexpr double kSubmitSlideMs = 100;
constexpr double kTutorialDelayMs = 1000;
constexpr double kCriticalInMs = 250, kCriticalStayMs = 1000, kCriticalAfterMs = 250;
constexpr float kVeilAlpha = 0.75f;
constexpr int kComboLength = 7;  // the hero's combo deals its own blows
constexpr double kChooserWaitMs = 3 * Engine::kStepMs;
constexpr float kRefuseShake[] = {5, -5, 3, 0};  // the input row's offsets, one step each
constexpr double kRefuseStepMs = 30;

bool isLetterKey(const std::string& k) { return k.size() == 1 && k[0] >= 'a' && k[0] <= 'z'; }
bool isBoardKey(const std::string& k) {
    return isLetterKey(k) || k == "Backspace" || k == "Escape" || k == "Enter" || k == "Space" ||
           (k.size() == 1 && k[0] >= '1' && k[0] <= '5');  // the power-up bar's slots
}

// Needed at release because the stage focus keeps sending the touch to the node after the finger
// has left it.
bool over(const Node& node, const TouchEvent& e) { return node.contentBounds().contains({e.x, e.y}); }

}  // namespace

struct WordGame::Impl {
    Game& game;
    BoardNeeds battle;
    Lifetime life;
    SpecialHooks hooks;
    std::shared_ptr<Group> board = make<Group>(), top = make<Group>(), lifeBars = make<Group>();
    std::shared_ptr<Group> backLayer = make<Group>(), inputLayer = make<Group>(), controls = make<Group>(),
                           rackLayer = make<Group>(), errorLayer = make<Group>(), flyLayer = make<Group>();
    std::unique_ptr<BoardFrame> frame;
    std::unique_ptr<Rack> rack;
    std::unique_ptr<InputRow> inputs;
    std::unique_ptr<SwapShuffle> swapShuffle;
    std::unique_ptr<PowerUpBar> powerUps;
    std::unique_ptr<HotPotatoes> potatoes;
    std::unique_ptr<Blockers> blockers;
    std::unique_ptr<DropTiles> dropTiles;
    std::shared_ptr<ImageButton> submit;
    // The slot or box each finger pressed, by touch id: two thumbs at once
    // each place their own letter.
    std::map<int, int> pressedSlots, pressedBoxes;
    ListenerId keys = 0, keyTick = 0;
    // Typed keys in the order they came, waiting while something keeps the
    // board from taking them (cover()); applied as soon as nothing does.
    std::deque<std::string> held;
    // A key was handed on as a tap this step: the rest wait for it to land.
    double tapPostedAt = -1;
    // A typed letter opened the letter chooser: keys wait until it has come
    // and gone (or, if it never came, a few frames).
    std::optional<double> chooserAt;
    bool chooserSeen = false;
    // The last attack word's blow, run once when it lands (damageReal).
    std::function<void()> blow;

    Impl(Game& g, BoardNeeds needs, BoardPort& self);
    ~Impl();

    bool key(const std::string& name);
    std::string cover(const std::string& next);
    bool movedOn();
    void drain();
    void apply(const std::string& name);
    void refuse();
    void shakeRow(size_t step);
    bool selectTile(LetterSlot& slot, TouchEvent& e);
    bool selectTile(InputBox& box, TouchEvent& e);
    void pickTile(LetterSlot& slot);

    void showSubmit();
    void hideSubmit();
    void enter();
    void validWord(const std::string& word);
    // The rack as the word was submitted from it, with the word.
    PlayedRack rackAsPlayed(const std::string& word, int score, bool attack) const;
    void invalidWord();
    void prepareBlow(double damage, int letters);
    void criticalOverlay(int letters, std::function<void()> then);
    void tutorialLater(int step);
    void tutorialNow(int step);
};

WordGame::Impl::Impl(Game& g, BoardNeeds needs, BoardPort& self) : game(g), battle(needs) {
    const float screenH = game.eng.contentHeight();
    board->name = "wordBoard";
    board->y = screenH - layout::kBoardHeight;
    top->name = "boardTop";
    lifeBars->name = "lifeBars";
    for (auto& layer : {backLayer, inputLayer, controls, rackLayer, errorLayer, flyLayer}) board->insert(layer);
    // The submit button slides in and out of its row, shown only inside it.
    controls->clip = Bounds{0, layout::kControlsTop, layout::kBoardWidth, layout::kControlsBottom};

    frame = std::make_unique<BoardFrame>(game, battle.values, *backLayer, *errorLayer, *top, *lifeBars, hooks,
                                         battle.turns);
    rack = std::make_unique<Rack>(game, battle.values, *rackLayer, hooks);
    inputs = std::make_unique<InputRow>(game, battle.values, *inputLayer, *flyLayer, *rack, hooks);
    potatoes = std::make_unique<HotPotatoes>(game, *rack, *inputs, *frame, battle.screen);
    potatoes->install(hooks);
    // A potato travels with its letter through a shuffle; the fuse stays on
    // the slot until the slot takes its new tile, then is laid on the new one.
    hooks.liftTileState = [this](LetterSlot& slot) -> std::function<void(LetterSlot&)> {
        std::optional<int> fuse = hooks.potatoFuse ? hooks.potatoFuse(slot) : std::nullopt;
        if (!fuse) return {};
        return [this, fuse](LetterSlot& to) {
            if (hooks.setPotatoFuse) hooks.setPotatoFuse(to, fuse);
        };
    };
    blockers = std::make_unique<Blockers>(game, *rack, *rackLayer);
    hooks.removeBlocker = [this] { blockers->removeBlock(); };
    dropTiles = std::make_unique<DropTiles>(game, battle.values, *rack, *inputs, *rackLayer, hooks, battle.screen);
    rack->clearInputs = [this] {
        const bool had = battle.values.num > 0;
        inputs->clearPlaced();
        battle.values.num = 0;
        if (had) hideSubmit();
    };
    rack->onTouch = [this](LetterSlot& s, TouchEvent& e) { return selectTile(s, e); };
    inputs->onTouch = [this](InputBox& b, TouchEvent& e) { return selectTile(b, e); };
    inputs->numChanged = [this] { battle.turns.playerCharge(); };

    PowerUpBar::InputRowAccess row;
    row.setBonus = [this](int bonus) { inputs->setBonus(bonus); };
    row.hasMultiplierBox = [this] {
        for (int n = 1; n <= kInputBoxes; ++n)
            if (inputs->box(n).multiplier > 1) return true;
        return false;
    };
    powerUps = std::make_unique<PowerUpBar>(game, battle.values, *backLayer, *flyLayer, hooks, std::move(row), self,
                                            *frame, battle.turns);

    ImageButtonOptions o;
    o.id = "submit";
    o.defaultFile = "images/btnSubmitUp.png";
    o.overFile = "images/btnSubmitDown.png";
    o.onRelease = life.guard([this] { enter(); });
    submit = newImageButton(game, std::move(o));
    submit->x = layout::kBoardWidth / 2;
    submit->y = layout::kSubmitY + layout::kSubmitSlide;
    submit->enabled = false;
    controls->insert(submit);
    swapShuffle = std::make_unique<SwapShuffle>(game, battle.values, *rackLayer, *flyLayer, *rack, hooks, *powerUps,
                                                battle.turns);

    frame->blinkPlayerLifeBar();
    keys = game.eng.onKey([this](const std::string& k) { return key(k); });
    keyTick = game.eng.onFrame([this](double) { drain(); });
    inputLayer->name = "inputRowLayer";
}

WordGame::Impl::~Impl() {
    game.eng.removeListener(keys);
    game.eng.removeListener(keyTick);
    for (auto& g : {board, top, lifeBars}) g->removeSelf();
}

// ---- keys ---------------------------------------------------------------

// A key taps what it stands for, so it meets every rule the tap meets: a
// letter the first pickable tile holding it, Backspace the row's last
// letter, Escape every letter from the right, Enter the submit button,
// Space the shuffle, 1-5 the power-up slots. A typist is faster than the
// board's pictures and banners, so keys are taken in the order they come
// and held while something covers the board, never dropped on the floor.
bool WordGame::Impl::key(const std::string& name) {
    if (!isBoardKey(name)) return false;
    // Enter with nothing typed under a lesson turns its page, as a tap does:
    // a keyboard player would else need the mouse for every lesson.
    if (name == "Enter" && held.empty()) {
        if (Node* lesson = game.eng.stage->findShown("tutorial")) {
            game.eng.postTap(*lesson);
            return true;
        }
    }
    held.push_back(name);
    drain();
    return true;
}

// What keeps the board from taking `next` now; "" when nothing does.
std::string WordGame::Impl::cover(const std::string& next) {
    Engine& eng = game.eng;
    Stage& stage = *eng.stage;
    if (stage.findShown("tutorial")) return "lesson";
    if (frame->bannerShown()) return "banner";
    if (stage.findShown("criticalVeil")) return "critical";
    if (stage.findShown("minimapBackground")) return "minimap";
    if (chooserAt) {
        if (!eng.scenes->overlayName().empty())
            chooserSeen = true;
        else if (chooserSeen || eng.now() - *chooserAt > kChooserWaitMs)
            chooserAt.reset();
        if (chooserAt) return "chooser";
    }
    if (!eng.scenes->overlayName().empty() || eng.scenes->transitioning() || stage.blocked) return "scene";
    // A key handed on as a tap lands at the start of the next step; the
    // keys after it wait for it, to stay in order.
    if (tapPostedAt == eng.now()) return "tap";
    // An attack word's blow is on its way: the next word is sent once it has
    // landed, else it would take that blow's place.
    if (next == "Enter" && battle.values.blowPending) return "attack";
    // A beaten enemy's successor walks in: no picking and no submitting yet,
    // though a letter may still be taken back.
    if (battle.values.playerHit && next != "Backspace" && next != "Escape") return "arrival";
    return "";
}

// The board has moved on to something the keys were not typed for: the
// hero falling, a box asking the player (the defeat's among them), or
// another screen over the battle. Keys then go, with the row's shake.
bool WordGame::Impl::movedOn() {
    if (battle.values.hero == HeroState::Down) return true;
    for (const auto& child : game.eng.stage->children())
        if (child->name == "msgBox" && !child->removed() && child->visible) return true;
    const std::string overlay = game.eng.scenes->overlayName();
    return !overlay.empty() && overlay != kLetterChooser;
}

void WordGame::Impl::drain() {
    while (!held.empty()) {
        if (movedOn()) {
            held.clear();
            refuse();
            return;
        }
        if (!cover(held.front()).empty()) return;
        const std::string next = held.front();
        held.pop_front();
        apply(next);
    }
}

void WordGame::Impl::apply(const std::string& name) {
    Engine& eng = game.eng;
    if (isLetterKey(name)) {
        const int code = name[0] - 'a' + 1;
        if (inputs->inputRowFull()) return refuse();
        for (int n = 1; n <= kRackSize; ++n) {
            LetterSlot& s = rack->slot(n);
            if (s.id == code && s.unlocked && s.holder) return pickTile(s);
        }
        // No tile holds it: a wildcard or drop tile may take it, by a tap.
        if (hooks.letterKey && hooks.letterKey(code)) {
            tapPostedAt = eng.now();
            chooserAt = eng.now();
            chooserSeen = false;
            return;
        }
        return refuse();
    }
    if (name == "Backspace" || name == "Escape") {
        InputBox* last = inputs->lastPlaced();
        if (!last) return refuse();
        do {
            const int before = battle.values.num;
            inputs->takeBack(*last);
            if (battle.values.num == before) break;  // a letter with nowhere to go stays
            last = inputs->lastPlaced();
        } while (last && name == "Escape");
        return;
    }
    if (name == "Enter") {
        // The button is there from two letters on, whether or not it has
        // finished sliding in.
        if (battle.values.num < 2) return refuse();
        return enter();
    }
    if (swapShuffle->key(name) || powerUps->key(name)) tapPostedAt = eng.now();
}

// A key the board must turn down: the row gives a short shake, so a typist
// sees the key arrived and was not taken.
void WordGame::Impl::refuse() {
    game.eng.tweens.cancelNode(inputLayer.get());
    inputLayer->x = 0;
    shakeRow(0);
}

void WordGame::Impl::shakeRow(size_t step) {
    if (step >= std::size(kRefuseShake)) return;
    game.eng.tweens.to(inputLayer, {.x = kRefuseShake[step]},
                       {.time = kRefuseStepMs, .onComplete = life.guard([this, step] { shakeRow(step + 1); })});
}

// ---- touches ------------------------------------------------------------

// A tile acts on a release over it after a press on it by the same finger;
// the pressed face shows while some finger is down on it.
bool WordGame::Impl::selectTile(LetterSlot& slot, TouchEvent& e) {
    Stage& stage = *game.eng.stage;
    switch (e.phase) {
        case TouchPhase::Began:
            pressedSlots[e.id] = slot.number;
            rack->showPressed(slot, true);
            stage.setFocus(slot.holder.get(), e.id);
            return true;
        case TouchPhase::Moved:
            return true;
        case TouchPhase::Cancelled:
        case TouchPhase::Ended: {
            auto it = pressedSlots.find(e.id);
            const bool mine = it != pressedSlots.end() && it->second == slot.number;
            if (it != pressedSlots.end()) pressedSlots.erase(it);
            const bool act = e.phase == TouchPhase::Ended && mine && over(*slot.holder, e);
            const bool stillDown = std::any_of(pressedSlots.begin(), pressedSlots.end(),
                                               [&](const auto& p) { return p.second == slot.number; });
            if (!stillDown) rack->showPressed(slot, false);
            stage.setFocus(nullptr, e.id);
            if (act) pickTile(slot);
            return true;
        }
    }
    return true;
}

void WordGame::Impl::pickTile(LetterSlot& slot) {
    if (slot.id == kLockedSlot) {
        rack->offerUnlock();
        return;
    }
    // A falling hero has no word left to play.
    if (inputs->inputRowFull() || battle.values.playerHit || battle.values.hero == HeroState::Down || !slot.unlocked)
        return;
    frame->blinkEnemyLifeBar();  // which also restarts the hesitation count
    if (isLetterCode(slot.id)) {
        inputs->addInput(slot, false);
        game.playSound("selectLetter");
    } else if (slot.id == kWildCard || slot.id == kVideoTile) {
        if (slot.id == kWildCard && hooks.loseHotPotato) hooks.loseHotPotato(slot);
        if (hooks.openLetterChooser) hooks.openLetterChooser(slot, slot.id == kVideoTile);
    }
}

bool WordGame::Impl::selectTile(InputBox& box, TouchEvent& e) {
    Stage& stage = *game.eng.stage;
    auto it = pressedBoxes.find(e.id);
    const bool mine = it != pressedBoxes.end() && it->second == box.number;
    switch (e.phase) {
        case TouchPhase::Began:
            // A letter still flying in can be taken back, as by Backspace.
            if (!box.holdsLetter()) return false;
            pressedBoxes[e.id] = box.number;
            stage.setFocus(box.holder.get(), e.id);
            return true;
        case TouchPhase::Moved:
            return mine;
        case TouchPhase::Cancelled:
        case TouchPhase::Ended: {
            if (!mine) return false;
            const bool act = e.phase == TouchPhase::Ended && box.holdsLetter() && over(*box.holder, e);
            pressedBoxes.erase(it);
            stage.setFocus(nullptr, e.id);
            if (act) inputs->takeBack(box);
            return true;
        }
    }
    return false;
}

// ---- the submit button ----------------------------------------------------

void WordGame::Impl::showSubmit() {
    // Stops a slide still running the other way, so that two tweens do not pull at the same y. The
    // button accepts presses only once it has arrived.
    game.eng.tweens.cancelNode(submit.get());
    game.eng.tweens.to(submit, {.y = layout::kSubmitY},
                       {.time = kSubmitSlideMs, .onComplete = life.guard([this] { submit->enabled = true; })});
}

void WordGame::Impl::hideSubmit() {
    // Disabled at once rather than at the end of the slide, so no second press gets in. A show
    // slide still under way is cancelled because its completion would enable the button again.
    submit->enabled = false;
    game.eng.tweens.cancelNode(submit.get());
    game.eng.tweens.to(submit, {.y = layout::kSubmitY + layout::kSubmitSlide}, {.time = kSubmitSlideMs});
}

void WordGame::Impl::enter() {
    // A press on the button while the last word's blow is still on its way
    // (a key waits for it instead).
    if (battle.values.blowPending) return refuse();
    // Every press ages the hot potatoes, whatever the word turns out to be.
    if (hooks.advanceHotPotatoes) hooks.advanceHotPotatoes();
    const std::string word = inputs->word();
    if (battle.values.num < 2 || battle.values.playerHit) return;
    hideSubmit();
    if (game.dictionary().compare(word))
        validWord(word);
    else
        invalidWord();
}

void WordGame::Impl::validWord(const std::string& word) {
    BattleValues& b = battle.values;
    game.playSound("correct");
    if (hooks.removeBlocker) hooks.removeBlocker();
    const int letters = static_cast<int>(word.size());
    const double score = inputs->score();
    const bool attack = b.mode != kEnemyTurn;
    game.playedRacks.push_back(rackAsPlayed(word, static_cast<int>(score), attack));
    inputs->clearPlaced();

    game.wordBook().record(word, score, attack && letters >= kCriticalLength);
    b.playerDamage = score;
    if (replacesBest(b.highestWordScored.points, b.highestWordScored.word.size(), score, word.size()))
        b.highestWordScored = {word, score};
    if (attack) {
        b.defence = 0;
        b.shootBack = letters < kComboLength;
        prepareBlow(score, letters);
        if (hooks.endMultiplier) hooks.endMultiplier();
        auto strike = [this, letters] { battle.turns.heroAttack(letters); };
        if (letters >= kCriticalLength) {
            criticalOverlay(letters, [this, strike] {
                strike();
                battle.turns.enemyPhase("windup", true);
            });
        } else {
            strike();
        }
    } else {
        b.defence = defenceValue(score);
    }
    b.averageDamageTable.push_back(score);
    b.averageWordLength.push_back(letters);
    if (hooks.startDropCooldown) hooks.startDropCooldown();
    rack->fillTable();
    if (b.prevEnemyTag == kMiniBossTag) tutorialLater(6);
    b.num = 0;
    b.defended = true;
    if (!attack) {
        battle.turns.enemyPhase("attack", true);
        tutorialLater(3);
    } else {
        tutorialLater(2);
    }
}

PlayedRack WordGame::Impl::rackAsPlayed(const std::string& word, int score, bool attack) const {
    PlayedRack p;
    for (int n = 1; n <= kRackSize; ++n) {
        const LetterSlot& s = rack->slot(n);
        p.rack[static_cast<size_t>(n - 1)] = s.unlocked ? s.id : kEmptySlot;
    }
    for (int n = 1; n <= 7; ++n) {
        const InputBox& box = inputs->box(n);
        if (!box.holdsLetter() || box.fromSlot < 1 || box.fromSlot > kRackSize) continue;
        p.rack[static_cast<size_t>(box.fromSlot - 1)] = box.wildCard ? kWildCard : box.isVid ? kVideoTile : box.id;
    }
    p.multiplier = battle.values.multiply;
    p.word = word;
    p.score = score;
    p.attack = attack;
    return p;
}

// The blow the hero runs when it lands, once, with the damage of its word.
void WordGame::Impl::prepareBlow(double damage, int letters) {
    auto spent = std::make_shared<bool>(false);
    battle.values.blowPending = true;
    blow = [this, spent, damage, letters] {
        if (*spent) return;
        *spent = true;
        // The rack as it is now goes with the save that lands the damage.
        battle.values.blowPending = false;
        rack->recordLetterPool();
        const bool beaten = battle.levels.decreaseEnemyHealth(damage, letters >= kCriticalLength);
        if (beaten)
            battle.turns.enemyPhase("windup", false);
        else if (letters < kCriticalLength)
            battle.turns.enemyPhase("windup", true);  // longer words went into the windup after their overlay
    };
}

void WordGame::Impl::invalidWord() {
    BattleValues& b = battle.values;
    frame->showError();
    tutorialNow(5);
    const double heroLeft = battle.turns.heroTimeLeft();
    game.eng.timers.after(heroLeft * 1000, life.guard([this] { battle.turns.normalize(); }));
    game.playSound("incorrect");
    if (hooks.removeBlocker) hooks.removeBlocker();
    inputs->clearPlaced();
    rack->fillTable();
    b.num = 0;
    b.defence = 0;
    b.defended = false;
    battle.turns.enemyPhase("attack", false);
}

void WordGame::Impl::criticalOverlay(int letters, std::function<void()> then) {
    const float w = game.eng.contentWidth(), h = game.eng.contentHeight();
    frame->bringToFront();
    game.playSound("critical");
    Group& layer = frame->overlayLayer();
    auto veil = make<Rect>(w, h);
    veil->name = "criticalVeil";
    veil->bleed = Bleed::Extend;
    veil->fill = {0, 0, 0, 1};
    veil->alpha = kVeilAlpha;
    veil->x = w / 2, veil->y = h / 2;
    veil->addTouch([](TouchEvent&) { return true; });
    layer.insert(veil);
    const int n = std::clamp(letters - kCriticalLength + 1, 1, 3);
    auto picture = newSizedImageNoDimensions(game, "images/overlayP/overlay" + std::to_string(n) + ".png");
    picture->name = "criticalOverlay";
    picture->x = -picture->width() / 2, picture->y = h / 2;
    layer.insert(picture);
    game.eng.tweens.to(picture, {.x = w / 2}, {.time = kCriticalInMs, .ease = Ease::InSine});
    std::weak_ptr<Node> v = veil, p = picture;
    game.eng.timers.after(kCriticalInMs + kCriticalStayMs, [v, p] {
        if (auto n = v.lock()) n->removeSelf();
        if (auto n = p.lock()) n->removeSelf();
    });
    game.eng.timers.after(kCriticalInMs + kCriticalStayMs + kCriticalAfterMs, life.guard(std::move(then)));
}

void WordGame::Impl::tutorialNow(int step) {
    battle.screen.tutorialOnce(step, [] {});
}

void WordGame::Impl::tutorialLater(int step) {
    // The operation is looked up when the delay ends, so a tutorial taken away meanwhile is simply
    // skipped.
    game.eng.timers.after(kTutorialDelayMs, life.guard([this, step] { tutorialNow(step); }));
}

// ---- the public face ------------------------------------------------------

WordGame::WordGame(Game& game, BoardNeeds battle) : impl_(std::make_unique<Impl>(game, battle, *this)) {}
WordGame::~WordGame() = default;

BoardFramePort& WordGame::frame() { return *impl_->frame; }
ShopPort& WordGame::shop() { return *impl_->powerUps; }

void WordGame::showSubmit() { impl_->showSubmit(); }
void WordGame::hideSubmit() { impl_->hideSubmit(); }
void WordGame::resetLetters(std::optional<std::string> word, bool shuffle) {
    impl_->rack->resetLetters(word, shuffle);
    impl_->blockers->levelDealt();
}
void WordGame::restoreLetters() {
    impl_->rack->restoreLetters();
    impl_->blockers->restore();
}
void WordGame::fillTable() { impl_->rack->fillTable(); }
void WordGame::saveLetterPool() { impl_->rack->saveLetterPool(); }
void WordGame::returnAll() { impl_->inputs->returnAll(); }
double WordGame::pendingScore() { return static_cast<double>(impl_->inputs->score()); }
void WordGame::damageReal() {
    // Its own copy: the blow may prepare the next one.
    if (auto blow = impl_->blow) blow();
}
void WordGame::removeAllBlockers() { impl_->blockers->removeBlocks(); }

void WordGame::chooserCode(int slot, int code) { impl_->dropTiles->chooserCode(slot, code); }
void WordGame::chooserClosed(int slot, bool chosen, bool videoTile) {
    impl_->dropTiles->chooserClosed(slot, chosen, videoTile);
}

std::vector<int> WordGame::rackCodes() const {
    RackCodes c = impl_->rack->codes();
    return std::vector<int>(c.begin(), c.end());
}
std::string WordGame::placedLetters() const { return impl_->inputs->word(); }
std::string WordGame::boardCover() const {
    return impl_->cover(impl_->held.empty() ? std::string() : impl_->held.front());
}
int WordGame::heldKeys() const { return static_cast<int>(impl_->held.size()); }

// The board keeps its own hold on these groups and takes them out of the scene in its destructor.
void WordGame::setParent(Group& sceneGroup) {
    sceneGroup.insert(impl_->board);
    sceneGroup.insert(impl_->lifeBars);
    sceneGroup.insert(impl_->top);
}

void WordGame::hide() {
    impl_->held.clear();  // typed for this battle, not the next
    impl_->inputs->returnAll();
    impl_->frame->stopForHide();
    impl_->swapShuffle->hide();
    impl_->powerUps->hide();
}

}  // namespace vz
