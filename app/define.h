#pragma once
// --define WORD: what a word of the game's list means, as one JSON line,
// without starting the game. Reads the word list and the meanings from the
// same folders the game does (--data-dir first).
#include <string>
#include <vector>

namespace vz::app {

struct DefineResult {
    int exitCode = 0;
    std::string out, err;
};

// `roots`: the folders searched for words_orig.txt and meanings.txt, in order.
DefineResult defineWord(const std::string& word, const std::vector<std::string>& roots);

}  // namespace vz::app
