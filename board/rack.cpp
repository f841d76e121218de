/*
 * Holds the rack's slots: fills them with tiles, builds their pictures, writes them to the save
 * and sells locked ones. The constructor makes the slots with hidden pictures; resetLetters and
 * restoreLetters then both lay a full rack through deal, while fillTable only refills emptied
 * slots. Code and picture change together in setCode. Drop tiles and hot potatoes are left to the
 * hooks, each tested before its call, so the rack also works without them.
 */
#include "board/rack.h"

#include <algorithm>

#include "kit/msgbox.h"
#include "shell/save_keys.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr double kGrowMs = 300;
constexpr int kMostLocked = 2;

// A saved timed tile the rack hands on: a "potato" whose fuse has burnt
// 0, 1 or 2 presses. Anything else in the save is ignored.
bool wellFormedPotato(const std::optional<TimedTile>& t) {
    // The last test refuses a fraction such as 1.5, which the range lets through.
    return t && t->name == "potato" && t->duration >= 0 && t->duration <= 2 &&
           t->duration == static_cast<int>(t->duration);
}

}  // namespace

Rack::Rack(Game& game, BattleValues& values, Group& layer, const SpecialHooks& hooks)
    : game_(game), values_(values), layer_(layer), hooks_(hooks) {
    game.g.lock = std::clamp(game.g.lock, 0, kMostLocked);
    // Drop slots open from the left until `count` reaches 2. With a lock of 1 the first one is
    // drawn and makes it 2, so a later one is locked; with a lock of 2 all are locked.
    int count = game.g.lock;
    for (int n = 1; n <= kRackSize; ++n) {
        LetterSlot& s = slot(n);
        s.number = n;
        s.holder = make<Group>();
        s.holder->name = "rackSlot" + std::to_string(n);
        s.holder->x = layout::slotX(n);
        s.holder->y = layout::slotY(n);
        // The listener sits on the holder, so it outlives every change of picture. onTouch is
        // looked up at the touch and may be set after construction.
        s.holder->addTouch([this, n](TouchEvent& e) { return onTouch ? onTouch(slot(n), e) : false; });
        layer_.insert(s.holder);
        int code;
        if (!s.dropSlot()) {
            code = draw();
        } else if (count != kMostLocked) {
            code = draw();
            ++count;
        } else {
            code = kLockedSlot;
        }
        setCode(s, code, false);
        // deal later puts a new picture in place of each hidden one.
        s.image->visible = false;
    }
    built_ = true;
}

RackCodes Rack::codes() const {
    RackCodes c{};
    for (int n = 1; n <= kRackSize; ++n) c[static_cast<size_t>(n - 1)] = slot(n).id;
    return c;
}

// Each draw is given the codes now in the rack, so the slots already filled can affect it. built_
// is false while the constructor is still filling them.
int Rack::draw() { return returnRandomNumber(codes(), game_.rng, built_); }

void Rack::setCode(LetterSlot& s, int code, bool grow) {
    // Set before the picture is rebuilt, which reads the code from the slot.
    s.id = code;
    s.wildCard = code == kWildCard;
    rebuildPicture(s);
    if (grow) this->grow(s.image);
}

void Rack::rebuildPicture(LetterSlot& s) {
    // The old picture must leave the holder first, or it would stay there beside the new one.
    if (s.image) s.image->removeSelf();
    const TileFace& face = tileFace(s.id);
    s.image = make<Group>();
    s.image->name = "rackTile" + std::to_string(s.number);
    s.tileUp = newSizedImageNoDimensions(game_, face.up);
    s.tileDown = newSizedImageNoDimensions(game_, face.down);
    // Both faces are always in the picture; showPressed only swaps which one is visible.
    s.tileDown->visible = false;
    s.image->insert(s.tileUp);
    s.image->insert(s.tileDown);
    // An empty or locked slot has no glyph and must not keep the one of its former tile.
    s.contentLetter.reset();
    if (isDrawnCode(s.id) || s.id == kVideoTile) {
        s.contentLetter = newSizedImageNoDimensions(game_, s.id == kVideoTile ? kVideoTileMark : face.glyph);
        s.image->insert(s.contentLetter);
    }
    s.holder->insert(s.image);
}

void Rack::showPressed(LetterSlot& s, bool pressed) {
    if (!s.tileUp || !s.tileDown) return;
    s.tileUp->visible = !pressed;
    s.tileDown->visible = pressed;
}

// Placed at the holder's position, because the tile's picture lies inside the holder. The copy is
// in no group yet, and a video drop tile comes without its mark.
std::shared_ptr<Group> Rack::faceCopy(const LetterSlot& s) const {
    auto copy = make<Group>();
    const TileFace& face = tileFace(s.id);
    copy->insert(newSizedImageNoDimensions(game_, face.up));
    if (isDrawnCode(s.id)) copy->insert(newSizedImageNoDimensions(game_, face.glyph));
    copy->x = s.holder->x;
    copy->y = s.holder->y;
    return copy;
}

void Rack::grow(const std::shared_ptr<Node>& node) {
    node->xScale = node->yScale = 0.01f;
    game_.eng.tweens.to(node, {.xScale = 1.0f, .yScale = 1.0f}, {.time = kGrowMs});
}

void Rack::resetLetters(const std::optional<std::string>& word, bool shuffle) {
    std::vector<int> list;
    // Without a word the list stays empty, and deal draws for every open slot that is not a drop
    // slot.
    if (word) list = returnStringTable(*word);
    if (shuffle) shuffleTable(list, game_.rng);
    deal(list);
}

void Rack::restoreLetters() {
    std::vector<int> saved = game_.loadedSettings.get(key::letterPool);
    if (saved.empty()) {
        deal({});
        return;
    }
    std::vector<int> list;
    for (size_t i = 0; i < saved.size() && i < static_cast<size_t>(kRackSize); ++i) {
        // deal counts open slots only, so locked ones are left out: 5, 29, 7 becomes 5, 7, and the
        // second open slot gets the 7. Other unusable codes must keep their place as empty.
        if (saved[i] == kLockedSlot) continue;
        // An empty slot, a drop tile or a code that is no tile is dealt afresh.
        list.push_back(isDrawnCode(saved[i]) ? saved[i] : kEmptySlot);
    }
    deal(list);
}

void Rack::deal(const std::vector<int>& list) {
    if (clearInputs) clearInputs();
    // Emptied before the first draw, so that the old rack's tiles do not count in it.
    for (LetterSlot& s : slots_)
        if (s.id != kLockedSlot) s.id = kEmptySlot;
    const std::vector<std::optional<TimedTile>> saved = game_.loadedSettings.tilePowerHolder();
    size_t p = 0;  // open slots so far
    std::vector<LetterSlot*> roll;
    for (LetterSlot& s : slots_) {
        if (s.id == kLockedSlot) {
            rebuildPicture(s);
            continue;
        }
        // Drop slots count as well, so one uses up its entry of the list although it ignores the
        // code.
        ++p;
        const bool given = p <= list.size() && isDrawnCode(list[p - 1]);
        s.unlocked = true;
        if (s.dropSlot()) {
            setCode(s, kVideoTile, true);
            if (hooks_.layDropTile) hooks_.layDropTile(s, false);
            continue;
        }
        setCode(s, given ? list[p - 1] : draw(), true);
        // Saved tiles go by slot number, the list by open slots: with only slot 4 locked, slot 5
        // takes list[3] but saved[4].
        const size_t at = static_cast<size_t>(s.number - 1);
        bool restored = false;
        // Only a slot that got its letter from the list takes its potato back; a freshly drawn
        // letter goes to the roll.
        if (given && at < saved.size() && wellFormedPotato(saved[at]) && hooks_.restoreHotPotato)
            restored = hooks_.restoreHotPotato(s, *saved[at]);
        if (!restored) roll.push_back(&s);
    }
    // Rolls after every saved potato is back, so none is refused for a fresh one.
    if (hooks_.rollHotPotato)
        for (LetterSlot* s : roll) hooks_.rollHotPotato(*s);
    saveLetterPool();
}

void Rack::fillTable() {
    for (LetterSlot& s : slots_) {
        // Touches only emptied slots; tiles still on the rack and locked slots stay as they are.
        if (s.id != kEmptySlot) continue;
        if (s.dropSlot()) {
            setCode(s, kVideoTile, true);
            if (hooks_.layDropTile) hooks_.layDropTile(s, true);
        } else {
            setCode(s, draw(), true);
            if (hooks_.rollHotPotato) hooks_.rollHotPotato(s);
        }
    }
    saveLetterPool();
}

void Rack::saveLetterPool() {
    // While a blow is pending, neither the record nor the file takes the new rack.
    if (values_.blowPending) return;
    recordLetterPool();
    game_.writeSettings();
}

void Rack::recordLetterPool() {
    std::vector<int> pool;
    std::vector<std::optional<TimedTile>> tiles;
    // Every slot adds an entry to both lists, locked ones too, so an entry's index is always the
    // slot number less one.
    for (const LetterSlot& s : slots_) {
        pool.push_back(s.id);
        tiles.push_back(hooks_.timedTile ? hooks_.timedTile(s) : std::nullopt);
    }
    SaveRecord& r = game_.loadedSettings;
    r.set(key::letterPool, pool);
    r.set(key::lock, game_.g.lock);
    r.setTilePowerHolder(tiles);
}

void Rack::offerUnlock() {
    // The price is worked out again in unlockLetterSlot, from the lock count at the time of the
    // answer.
    showNoticeBox(game_, {.messageType = "yesno",
                          .text = "Are you sure you want to unlock a letter slot for " +
                                  numberText(unlockPrice(game_.g.lock)) + " coins?",
                          .then = {life_.guard([this] { unlockLetterSlot(); })}});
}

void Rack::unlockLetterSlot() {
    LetterSlot* target = nullptr;
    // Searched from the end, so the locked slot with the highest number opens first.
    for (auto it = slots_.rbegin(); it != slots_.rend() && !target; ++it)
        if (it->id == kLockedSlot) target = &*it;
    if (!target) return;
    const double price = unlockPrice(game_.g.lock);
    // A balance equal to the price is not enough.
    if (!(game_.g.currency > price)) {
        showNotice(game_, "Not enough coins.");
        return;
    }
    game_.g.currency -= price;
    // The record takes the balance with the slot, so a save of one never
    // goes to the file without the other.
    game_.loadedSettings.set(key::currency, game_.g.currency);
    game_.playSound("buyItem");
    target->unlocked = true;
    setCode(*target, draw(), true);
    // Lowered before the save, which records the lock count along with the codes.
    game_.g.lock = std::max(0, game_.g.lock - 1);
    saveLetterPool();
    showNotice(game_, "Successful.");
}

}  // namespace vz
