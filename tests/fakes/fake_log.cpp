/*
 * Keeps one call log and one board state as function-local statics, which last across tests until
 * clear() resets both.
 */
#include <algorithm>

#include "tests/fakes/battle_fakes.h"

namespace vz::fakes {

std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

int count(const std::string& line) { return static_cast<int>(std::count(calls().begin(), calls().end(), line)); }

void clear() {
    calls().clear();
    board() = Board{};
}

Board& board() {
    static Board b;
    return b;
}

}  // namespace vz::fakes
