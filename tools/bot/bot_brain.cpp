#include "tools/bot/bot_brain.h"

#include <algorithm>

#include "board/letters.h"

namespace vz::bot {

namespace {

// A potato about to blow costs 5 health; defusing it is worth most.
constexpr int kFuseWorth[3] = {1, 2, 6};
// A drop tile's letter costs a video or 100 coins and five minutes' cool-down.
constexpr int kDropCost = 4;
// Buy a drop tile open only for a clearly better word.
constexpr int kDropGain = 5;

std::vector<int> usable(const RackView& r, bool dropsAsOpen) {
    std::vector<int> codes = r.codes;
    codes.resize(10, kEmptySlot);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (r.blocked[i]) codes[i] = kEmptySlot;
        if (codes[i] == kVideoTile) {
            const size_t t = i == 4 ? 0 : 1;
            const bool open = (i == 4 || i == 9) && (r.dropOpen[t] || (dropsAsOpen && r.dropReady[t]));
            if (!open) codes[i] = kEmptySlot;
        }
    }
    return codes;
}

int dropsUsed(const FoundWord& w) { return static_cast<int>(std::count(w.drop.begin(), w.drop.end(), true)); }

struct Ranked {
    FoundWord word;
    int value = 0;
};

std::vector<Ranked> ranked(const WordFinder& finder, const RackView& r, bool dropsAsOpen) {
    std::vector<int> codes = usable(r, dropsAsOpen);
    const bool drops = std::find(codes.begin(), codes.end(), kVideoTile) != codes.end();
    std::vector<Ranked> out;
    for (FoundWord& w : finder.find(codes, 0, r.multiplier, drops)) {
        int bonus = preferPotatoes(w, r);
        int value = w.score + bonus - kDropCost * dropsUsed(w);
        out.push_back({std::move(w), value});
    }
    return out;
}

// Attack: the most damage. Defence: the cheapest word that stops the whole
// blow (a potato defused first), else the strongest there is.
const Ranked* pick(const std::vector<Ranked>& list, bool defence) {
    const Ranked* best = nullptr;
    for (const Ranked& r : list)
        if (!best || r.value > best->value) best = &r;
    if (!defence || !best) return best;
    const Ranked* cheap = nullptr;
    auto cost = [](const Ranked& r) { return r.word.score - 2 * (r.value - r.word.score); };
    for (const Ranked& r : list) {
        if (r.word.score < kFullDefence || dropsUsed(r.word) > 0) continue;
        if (!cheap || cost(r) < cost(*cheap)) cheap = &r;
    }
    return cheap ? cheap : best;
}

// Two letter tiles that spell no word, for a deliberate miss.
Decision dump(const WordChecker& dictionary, const RackView& r) {
    std::vector<int> codes = usable(r, false);
    Decision d;
    d.move = Move::Dump;
    for (size_t i = 0; i < codes.size(); ++i)
        for (size_t j = 0; j < codes.size(); ++j) {
            if (i == j || !isLetterCode(codes[i]) || !isLetterCode(codes[j])) continue;
            std::string w = std::string(giveLetter(codes[i])) + giveLetter(codes[j]);
            if (dictionary.compare(w)) continue;
            d.word.word = w;
            d.word.slots = {static_cast<int>(i) + 1, static_cast<int>(j) + 1};
            d.word.wild = d.word.drop = {false, false};
            return d;
        }
    return d;  // no two letters at all: an empty dump, the caller waits
}

}  // namespace

int preferPotatoes(FoundWord& w, const RackView& r) {
    std::vector<bool> taken(10, false);
    PerLetter<int> slots;
    slots.resize(w.word.size());
    // Wildcards and drop tiles keep their slots; letters go to the tile of
    // their letter with the most presses survived.
    for (size_t i = 0; i < w.word.size() && i < w.slots.size(); ++i)
        if ((i < w.wild.size() && w.wild[i]) || (i < w.drop.size() && w.drop[i])) {
            slots[i] = w.slots[i];
            taken[static_cast<size_t>(w.slots[i] - 1)] = true;
        }
    int bonus = 0;
    for (size_t i = 0; i < w.word.size(); ++i) {
        if (slots[i]) continue;
        const int code = codeForLetter(w.word[i]);
        int best = 0;
        for (int s = 1; s <= 10; ++s) {
            const size_t k = static_cast<size_t>(s - 1);
            if (taken[k] || r.blocked[k] || r.codes[k] != code) continue;
            if (!best || r.fuse[k] > r.fuse[static_cast<size_t>(best - 1)]) best = s;
        }
        if (!best) return 0;  // not on the rack after all: leave the finder's slots
        slots[i] = best;
        taken[static_cast<size_t>(best - 1)] = true;
        const int f = r.fuse[static_cast<size_t>(best - 1)];
        if (f >= 0 && f <= 2) bonus += kFuseWorth[f];
    }
    w.slots = slots;
    return bonus;
}

Decision decide(const WordFinder& finder, const WordChecker& dictionary, const RackView& r, const Options& o) {
    std::vector<Ranked> now = ranked(finder, r, false);
    const Ranked* best = pick(now, o.defence);
    if (o.canUnlockDrop && (r.dropReady[0] || r.dropReady[1])) {
        std::vector<Ranked> bought = ranked(finder, r, true);
        const Ranked* better = pick(bought, o.defence);
        const bool needed = better && dropsUsed(better->word) > 0;
        const bool worth =
            needed && (!best || better->value >= best->value + kDropGain ||
                       (o.defence && best->word.score < kFullDefence && better->word.score >= kFullDefence));
        if (worth) {
            Decision d;
            d.move = Move::UnlockDrop;
            for (size_t i = 0; i < better->word.drop.size(); ++i)
                if (better->word.drop[i]) {
                    const int slot = better->word.slots[i];
                    if (r.dropReady[slot == 5 ? 0 : 1]) d.dropSlot = slot;
                }
            if (d.dropSlot) return d;
        }
    }
    if (best) {
        Decision d;
        d.word = best->word;
        d.value = best->value;
        return d;
    }
    if (o.canSwap) {
        Decision d;
        d.move = Move::Swap;
        return d;
    }
    return dump(dictionary, r);
}

}  // namespace vz::bot
