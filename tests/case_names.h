#pragma once
// Names and printouts for parameterised cases. Left alone, gtest prints a
// struct as a dump of its bytes, pointers included, and the names ctest
// takes from the listing then change from one build to the next.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace vz::test {

// "closed before its reward" -> "closedBeforeItsReward": a case's name may
// hold only letters, digits and '_'.
inline std::string caseName(const std::string& text) {
    std::string out;
    bool wordStarts = false;
    for (unsigned char c : text) {
        if (!std::isalnum(c)) {
            wordStarts = !out.empty();
            continue;
        }
        out += static_cast<char>(wordStarts ? std::toupper(c) : c);
        wordStarts = false;
    }
    return out;
}

// A case's PrintTo: printFields(os, "coins", c.coins, "paid", c.paid)
// prints "coins 400, paid true".
inline void printFields(std::ostream*) {}
template <class Value, class... Rest>
void printFields(std::ostream* os, const char* key, const Value& value, const Rest&... rest) {
    *os << key << ' ' << ::testing::PrintToString(value);
    if constexpr (sizeof...(rest) > 0) {
        *os << ", ";
        printFields(os, rest...);
    }
}

}  // namespace vz::test
