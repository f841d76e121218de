/*
 * Moves letters between the rack and the boxes, keeping what a box holds apart from what it shows.
 * Picking a tile writes the letter into the first free box at once, while a copy flies over and a
 * timer brings up the picture when the copy is due. Taking a letter back works the other way
 * round: the rack slot gets its code first and its picture when the flight lands. Word, score and
 * fullness therefore don't wait for an animation. The count lives in the shared battle values, and
 * this code writes it through setNum.
 */
#include "board/input_row.h"

#include <algorithm>

#include "board/scoring.h"
#include "shell/save_keys.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr double kFlightMs = 200;      // a letter between its slot and its box
constexpr double kLetterShowMs = 200;  // the box shows the letter once it has arrived
constexpr double kCloseGapMs = 100;
constexpr Color kVideoTint{1.0f, 0.55f, 0.72f, 1};  // letters from a drop tile

}  // namespace

int InputBox::effective() const { return effectiveMultiplier(multiplier, bonus); }

InputRow::InputRow(Game& game, BattleValues& values, Group& layer, Group& flyLayer, Rack& rack,
                   const SpecialHooks& hooks)
    : game_(game), values_(values), layer_(layer), flyLayer_(flyLayer), rack_(rack), hooks_(hooks) {
    auto strip = newSizedImageNoDimensions(game, "images/uiInputs.png");
    strip->name = "inputsDisplayBG";
    strip->x = layout::kBoardWidth / 2;
    strip->y = layout::kInputRowY;
    layer_.insert(strip);
    // Collects the boxes' own multipliers, without the bonus, for the settings entry written after
    // the loop.
    std::vector<int> saved;
    for (int n = 1; n <= kInputBoxes; ++n) {
        InputBox& b = box(n);
        b.number = n;
        b.multiplier = kBoxMultipliers[static_cast<size_t>(n - 1)];
        saved.push_back(b.multiplier);
        b.holder = make<Group>();
        b.holder->name = "inputBox" + std::to_string(n);
        b.holder->x = layout::boxX(n);
        b.holder->y = layout::kInputRowY;
        // onTouch is looked up at each touch, so it may be set after construction; until then the
        // handler answers false.
        b.holder->addTouch([this, n](TouchEvent& e) { return onTouch ? onTouch(box(n), e) : false; });
        b.emptyImage = newSizedImageNoDimensions(game, emptyBoxPicture(b.effective(), n == 1));
        b.holder->insert(b.emptyImage);
        layer_.insert(b.holder);
    }
    game.loadedSettings.set(key::inputs, saved);
    poof_ = readEmitterDescription(game.eng.resources, "Poof.json");
}

// A letter counts from the moment it is picked, so the row is already full while the last one is
// still flying.
bool InputRow::inputRowFull() const {
    return std::all_of(boxes_.begin(), boxes_.end(), [](const InputBox& b) { return b.holdsLetter(); });
}

InputBox* InputRow::firstEmpty() {
    for (InputBox& b : boxes_)
        if (!b.holdsLetter()) return &b;
    return nullptr;
}

// numChanged runs inside this call: before addInput has written the new letter, and before
// addLetterPool has cleared the box.
void InputRow::setNum(int n) {
    values_.num = std::clamp(n, 0, kInputBoxes);
    if (numChanged) numChanged();
}

void InputRow::addInput(LetterSlot& slot, bool videoTile) {
    InputBox* b = firstEmpty();
    if (!b) return;
    setNum(values_.num + 1);
    b->id = slot.id;
    // A letter chosen on a drop tile is a real letter, with its points.
    b->wildCard = !videoTile && slot.wildCard;
    // The hook sees the slot still filled, and the box with its id and wildCard set but its letter
    // still blank.
    if (hooks_.tilePicked) hooks_.tilePicked(slot, *b);
    b->arriving = fly(rack_.faceCopy(slot), {b->holder->x, b->holder->y}, layout::kBoxWidth / layout::kTileSize,
                      layout::kBoxHeight / layout::kTileSize, 0.8f, {});
    changeInput(slot.id, b->wildCard, *b, videoTile, slot.number);
    // The slot is emptied last, because the hook, the copied face and the letter's code are all
    // taken from it above.
    rack_.setCode(slot, kEmptySlot, false);
}

// Writes the letter at once and leaves its picture to a timer. The parameter hides the method
// box(), hence this->box in the callback.
void InputRow::changeInput(int code, bool wildCard, InputBox& box, bool videoTile, int fromSlot) {
    box.points = wildCard ? 0 : letterPoints(code);
    box.letter = giveLetter(code);
    box.isVid = videoTile;
    box.fromSlot = fromSlot;
    // A box has one timer at a time; a leftover one would show the new letter too early.
    if (box.pending) game_.eng.timers.cancel(box.pending);
    const int n = box.number;
    box.pending = game_.eng.timers.after(kLetterShowMs, life_.guard([this, n] {
        InputBox& b = this->box(n);
        b.pending = 0;
        if (b.holdsLetter()) showLetter(b);
    }));
}

void InputRow::showLetter(InputBox& box) {
    if (box.image) box.image->removeSelf();
    box.image = newSizedImageNoDimensions(game_, boxLetterPicture(codeForLetter(box.letter[0]), box.effective()));
    box.image->name = "inputLetter" + std::to_string(box.number);
    if (box.isVid) box.image->tint = kVideoTint;
    box.emptyImage->visible = false;
    box.holder->insert(box.image);
}

// Picks the blank's picture again, since the bonus may have changed while a letter covered it.
void InputRow::showEmpty(InputBox& box) {
    if (box.image) box.image->removeSelf();
    box.image.reset();
    box.emptyImage->path = emptyBoxPicture(box.effective(), box.number == 1);
    box.emptyImage->visible = true;
}

InputBox* InputRow::lastPlaced() {
    for (int n = kInputBoxes; n >= 1; --n)
        if (box(n).holdsLetter()) return &box(n);
    return nullptr;
}

void InputRow::takeBack(InputBox& box) {
    if (!box.holdsLetter()) return;
    if (box.image) box.image->visible = false;
    // The letter still tells which code was chosen once id has become the wildcard's, so a failed
    // return can restore it.
    const int code = codeForLetter(box.letter[0]);
    if (box.wildCard) box.id = kWildCard;
    if (!returnSlotFor(box)) {
        // Nowhere to go (never the case while the letter's own slot waits
        // for it): the letter stays where it is.
        box.id = code;
        if (box.image) box.image->visible = true;
        return;
    }
    addLetterPool(box);
    // Closes the gap from left to right, each move emptying the box the next letter needs. With c,
    // a, t in boxes 1 to 3, taking back c puts a in box 1 and t in box 2, and leaves box 3 empty.
    for (int j = box.number + 1; j <= kInputBoxes && this->box(j).holdsLetter(); ++j)
        moveLetter(this->box(j), this->box(j - 1));
}

// Letters from drop tiles go back to slots 5 and 10 only, the others to the remaining eight first.
// Null means there is no room.
LetterSlot* InputRow::returnSlotFor(const InputBox& box) {
    if (box.isVid) {
        for (int n : {5, 10})
            if (rack_.slot(n).id == kEmptySlot) return &rack_.slot(n);
        return nullptr;
    }
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9})
        if (rack_.slot(n).id == kEmptySlot) return &rack_.slot(n);
    // A letter bought into slot 5 or 10 goes home when the others are full.
    if (box.fromSlot >= 1 && box.fromSlot <= kRackSize && rack_.slot(box.fromSlot).id == kEmptySlot)
        return &rack_.slot(box.fromSlot);
    return nullptr;
}

// A wildcard letter must have its id set back to kWildCard before this call, as takeBack and
// returnAll do; otherwise the slot would get the chosen letter. Without a free slot nothing
// changes.
void InputRow::addLetterPool(InputBox& box, bool quiet) {
    LetterSlot* slot = returnSlotFor(box);
    if (!slot) return;
    if (!quiet) game_.playSound("cancelInput");
    const int code = box.isVid ? kVideoTile : box.id;
    // The code goes in before the flight starts, so the next letter sent back finds this slot
    // taken.
    slot->id = code;
    slot->wildCard = code == kWildCard;
    slot->numberTransfer = slot->number;
    setNum(values_.num - 1);
    const int n = slot->number;
    // Numbers the returns to this slot. If a letter goes back to slot 3 as trip 1, is picked and
    // goes back as trip 2, the first landing finds the same code but another trip and leaves the
    // picture alone.
    const int trip = ++returns_[static_cast<size_t>(n - 1)];
    // The box as it was: by the time the flight lands it may hold another letter.
    auto landed = [this, n, code, trip, was = box]() mutable {
        LetterSlot& s = rack_.slot(n);
        // Dealt or picked again meanwhile: the picture is someone else's now.
        if (s.id != code || returns_[static_cast<size_t>(n - 1)] != trip) return;
        rack_.rebuildPicture(s);
        if (hooks_.tileReturned) hooks_.tileReturned(s, was);
    };
    // Still on its way in: it turns round where it is, without a puff at the box.
    Point from{box.holder->x, box.holder->y};
    if (auto in = box.arriving.lock(); in && !in->removed()) {
        game_.eng.tweens.cancelNode(in.get());
        from = {in->x, in->y};
        in->removeSelf();
    }
    // A quiet return runs the landing step on the spot, so the tile's picture is there at once.
    if (quiet) {
        landed();
    } else {
        auto copy = make<Group>();
        copy->insert(newSizedImageNoDimensions(game_, boxLetterPicture(codeForLetter(box.letter[0]), box.effective())));
        copy->x = from.x;
        copy->y = from.y;
        fly(copy, {slot->holder->x, slot->holder->y}, layout::kTileSize / layout::kBoxWidth,
            layout::kTileSize / layout::kBoxHeight, 1.0f, landed);
    }
    removeInput(box);
}

// Flies a copy to its goal, then removes it, puffs and calls landed, in that order. The layer owns
// the copy and the callback holds it weakly; landed may be empty.
std::shared_ptr<Group> InputRow::fly(const std::shared_ptr<Group>& copy, Point to, float scaleX, float scaleY,
                                     float poofScale, std::function<void()> landed) {
    flyLayer_.insert(copy);
    std::weak_ptr<Group> weak = copy;
    game_.eng.tweens.to(copy, {.x = to.x, .y = to.y, .xScale = scaleX, .yScale = scaleY},
                        {.time = kFlightMs, .onComplete = life_.guard([this, weak, to, poofScale, landed] {
                             if (auto c = weak.lock()) c->removeSelf();
                             if (poof_)
                                 playParticles(game_.eng, flyLayer_, poof_,
                                               {.x = to.x, .y = to.y, .scale = poofScale, .seed = ++poofSeed_});
                             if (landed) landed();
                         })});
    return copy;
}

// Moves the letter but not the multiplier or bonus, which stay with the boxes, so the picture is
// made anew for its new box.
void InputRow::moveLetter(InputBox& from, InputBox& to) {
    to.id = from.id;
    to.letter = from.letter;
    to.points = from.points;
    to.wildCard = from.wildCard;
    to.isVid = from.isVid;
    to.fromSlot = from.fromSlot;
    to.arriving = from.arriving;
    // Must be read before removeInput, which clears the old box's image.
    const bool arrived = from.image != nullptr;
    removeInput(from);
    if (!arrived) {
        // Still in flight: it shows in its new box as it would have in the old.
        changeInput(to.id, to.wildCard, to, to.isVid, to.fromSlot);
        return;
    }
    showLetter(to);
    // The picture is placed relative to its holder: one pitch to the right is where the letter
    // stood in its old box, and 0 is its rest.
    to.image->x = layout::kBoxPitch;
    game_.eng.tweens.to(to.image, {.x = 0.0f}, {.time = kCloseGapMs, .ease = Ease::OutQuad});
}

// Leaves the count alone; addLetterPool lowers it itself, and a move between boxes must not change
// it.
void InputRow::removeInput(InputBox& box) {
    if (box.pending) game_.eng.timers.cancel(box.pending);
    box.pending = 0;
    // 1 is also the code of the letter a, so only the blank letter tells an empty box.
    box.id = 1;
    box.letter.assign(1, ' ');  // not = " ": GCC 12 warns falsely there
    box.points = 0;
    box.wildCard = false;
    box.isVid = false;
    box.fromSlot = 0;
    box.arriving.reset();
    showEmpty(box);
}

void InputRow::returnAll() {
    bool any = false;
    // From the left, so a word goes back to the first free slots in its order.
    for (int n = 1; n <= kInputBoxes; ++n) {
        InputBox& b = box(n);
        if (!b.holdsLetter()) continue;
        if (b.wildCard) b.id = kWildCard;
        addLetterPool(b, true);
        any = true;
    }
    // Saves once, after the last letter, and not at all for an empty row.
    if (any) rack_.saveLetterPool();
}

// Doesn't change num, since removeInput leaves the count as it is.
void InputRow::clearPlaced() {
    for (InputBox& b : boxes_)
        if (b.holdsLetter()) removeInput(b);
}

std::string InputRow::word() const {
    std::string w;
    for (int n = 1; n <= std::min(values_.num, kInputBoxes); ++n) w += box(n).letter;
    return w;
}

int InputRow::score() const {
    std::vector<ScoredLetter> letters;
    for (int n = 1; n <= std::min(values_.num, kInputBoxes); ++n)
        letters.push_back({box(n).points, box(n).effective()});
    return wordScore(letters);
}

// A letter still in flight needs no redraw: its picture is made on arrival, with the bonus set
// here.
void InputRow::setBonus(int bonus) {
    for (InputBox& b : boxes_) {
        b.bonus = bonus;
        if (b.image)
            showLetter(b);
        else if (!b.holdsLetter())
            showEmpty(b);
    }
}

}  // namespace vz
