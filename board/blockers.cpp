/*
 * Covers a rack slot by clearing its `unlocked` flag and laying a picture over it, and opens it by
 * undoing both. The list pairs slot number with picture and is what gets saved. Laying a blocker
 * does not write the save by itself; restoring, removing and a new deal do. A weak pointer
 * remembers the latest picture so that a new deal can find and lift that one.
 */
#include "board/blockers.h"

#include <algorithm>

#include "shell/save_keys.h"
#include "shell/services.h"

namespace vz {

namespace {
constexpr float kShrink = 0.7f, kOpacity = 0.7f;
constexpr const char* kStraps = "images/letters/specials/blocker/icnBlockerStraps.png";
}  // namespace

Blockers::Blockers(Game& game, Rack& rack, Group& layer) : game_(game), rack_(rack), layer_(layer) {}

std::optional<int> Blockers::randomOpenSlot() {
    std::vector<int> open;
    for (int n = 1; n <= kRackSize; ++n) {
        const LetterSlot& s = rack_.slot(n);
        if (s.unlocked && s.id != kEmptySlot && s.id != kLockedSlot) open.push_back(n);
    }
    if (open.empty()) return std::nullopt;
    // The draw starts at 1, so one is taken off for the index: with slots 2, 4 and 9 open, a draw
    // of 3 gives index 2, slot 9.
    return open[static_cast<size_t>(game_.rng.range(1, static_cast<int>(open.size())) - 1)];
}

void Blockers::createBlock(std::optional<int> slot) {
    if (!slot) slot = randomOpenSlot();
    // A slot already covered, a locked one or none at all takes no blocker.
    if (!slot || *slot < 1 || *slot > kRackSize || blocked(*slot)) return;
    LetterSlot& s = rack_.slot(*slot);
    if (s.id == kLockedSlot) return;
    s.unlocked = false;
    auto picture = make<Group>();
    picture->name = "blocker";
    picture->x = s.holder->x;
    picture->y = s.holder->y;
    auto plate = newSizedImageNoDimensions(game_, tileFace(kLockedSlot).up);
    plate->xScale = plate->yScale = kShrink;
    plate->alpha = kOpacity;
    picture->insert(plate);
    picture->insert(newSizedImageNoDimensions(game_, kStraps));
    layer_.insert(picture);
    list_.push_back({*slot, picture});
    block_ = picture;
}

void Blockers::removeBlock() {
    if (list_.empty()) return;
    // Copied, not referenced, because the erase below destroys the list's own entry.
    Blocker first = list_.front();
    list_.erase(list_.begin());
    rack_.slot(first.number).unlocked = true;
    first.picture->removeSelf();
    saveBlockers();
}

void Blockers::removeBlocks() {
    while (!list_.empty()) removeBlock();
}

void Blockers::saveBlockers() {
    std::vector<int> numbers;
    for (const Blocker& b : list_) numbers.push_back(b.number);
    game_.loadedSettings.set(key::blockers, numbers);
    game_.writeSettings();
}

void Blockers::restore() {
    const std::vector<int> saved = game_.loadedSettings.get(key::blockers);
    for (int n : saved) createBlock(n);
    // Numbers that createBlock refused, such as repeats or locked slots, drop out of the save
    // here.
    saveBlockers();
}

void Blockers::levelDealt() {
    if (auto newest = block_.lock()) {
        auto it = std::find_if(list_.begin(), list_.end(), [&](const Blocker& b) { return b.picture == newest; });
        if (it != list_.end()) {
            rack_.slot(it->number).unlocked = true;
            newest->removeSelf();
            list_.erase(it);
        }
        // Further deals lift nothing more until another blocker is laid.
        block_.reset();
    }
    for (const Blocker& b : list_) rack_.slot(b.number).unlocked = false;
    saveBlockers();
}

bool Blockers::blocked(int slot) const {
    return std::any_of(list_.begin(), list_.end(), [slot](const Blocker& b) { return b.number == slot; });
}

}  // namespace vz
