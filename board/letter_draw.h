#pragma once
// How one rack tile is drawn: a weighted roll over the letters table, the
// vowel rule (a rack without a vowel gets one), and six balancing rules that
// keep any one group of letters from crowding the rack. Pure over the ten
// slot codes and the game's generator; also the list shuffle the rack uses.
#include <array>
#include <cstddef>
#include <vector>

#include "board/letters.h"
#include "engine/random.h"

namespace vz {

using RackCodes = std::array<int, kRackSize>;

// A whole number 1-80.
int returnRate(Random& rng);
// Whether any slot holds a, e, i, o or u.
bool checkVowels(const RackCodes& rack);
// The weighted pick: every code of rate at least the roll is a candidate,
// the roll being 100 (vowels only) when the rack has no vowel.
int weightedPick(const RackCodes& rack, Random& rng);
// The balancing rules on a pick, against the codes on the rack: a pick that
// would crowd its group is re-picked uniformly from the rule's list, and the
// rules are tried again from the first until none fires.
int balancePick(int pick, const RackCodes& rack, Random& rng);
// One drawn code 1-27. `balance` is false only for the provisional draws
// taken while the rack is first built.
int returnRandomNumber(const RackCodes& rack, Random& rng, bool balance = true);

namespace detail {
template <class T>
void exchange(std::vector<T>& v, size_t a, size_t b) {
    if (a >= v.size() || b >= v.size()) return;
    T tmp = v[a];
    v[a] = v[b];
    v[b] = tmp;
}
}  // namespace detail

// Fisher-Yates from the end, as the rack has always shuffled: for i from the
// length down to 2, exchange entry i with a uniform j in 1..i. Companion
// lists get the same exchanges (entries they lack are left alone).
template <class T, class... Companions>
void shuffleTable(std::vector<T>& list, Random& rng, std::vector<Companions>&... companions) {
    for (size_t i = list.size(); i >= 2; --i) {
        size_t j = static_cast<size_t>(rng.range(1, static_cast<int>(i)));
        detail::exchange(list, i - 1, j - 1);
        (detail::exchange(companions, i - 1, j - 1), ...);
    }
}

}  // namespace vz
