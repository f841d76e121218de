#pragma once
// A small rules-level player for tests and benchmarks: it plays the highest
// scoring word the word finder sees on the unblocked tiles, raises the shield
// and the multiplier early, heals when low, cures blockers and swaps when the
// rack spells nothing. Its moves go through DailyBattle::apply like anyone's.
#include <algorithm>
#include <vector>

#include "board/word_finder.h"
#include "rules/daily_battle.h"

namespace vz::daily::testing {

// Plays `battle` to its end (or until nothing is left to try) and returns
// every action taken.
inline std::vector<Action> playGreedy(DailyBattle& battle, const WordFinder& finder, int maxActions = 500) {
    std::vector<Action> taken;
    auto take = [&](const Action& a) {
        if (battle.apply(a)) return false;
        taken.push_back(a);
        return true;
    };
    while (!battle.over() && static_cast<int>(taken.size()) < maxActions) {
        const Kit& kit = battle.kitLeft();
        if (!battle.shieldUp() && kit.shield > 0 && battle.turn() == Turn::Enemy) take(Action::use(PowerUp::Shield));
        if (battle.heroHealth() <= 8 && kit.heal > 0) take(Action::use(PowerUp::Heal));
        std::vector<int> codes = battle.rackCodes();
        bool blocked = false;
        for (size_t i = 0; i < codes.size(); ++i)
            if (battle.rack()[i].blocked) codes[i] = kEmptySlot, blocked = true;
        if (blocked && kit.cure > 0 && take(Action::use(PowerUp::Cure))) continue;
        std::vector<FoundWord> words = finder.find(codes, 1, battle.multiplierOn());
        if (words.empty()) {
            if (kit.swaps > 0 && take(Action::swap())) continue;
            break;
        }
        const FoundWord& best = words.front();
        if (best.word.size() >= 5 && battle.turn() == Turn::Player && !battle.multiplierOn() && kit.multiplier > 0 &&
            take(Action::use(PowerUp::Multiplier)))
            continue;
        if (!take(Action::submit(best.word, std::vector<int>(best.slots.begin(), best.slots.end())))) break;
    }
    return taken;
}

}  // namespace vz::daily::testing
