/*
 * Turns one word into a JSON line, an error text and an exit status for the caller to print: the
 * word list must load and hold the word, or the status is 1 with no JSON, while trouble with the
 * meanings leaves the status 0.
 */
#include "app/define.h"

#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>

#include "board/meanings.h"
#include "board/word_checker.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace vz::app {

DefineResult defineWord(const std::string& asked, const std::vector<std::string>& roots) {
    DefineResult r;
    auto log = std::make_shared<Log>();
    log->setEcho(false);
    Resources res(log);
    for (const auto& root : roots) res.addRoot(root);
    std::string word;
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 can be.
    for (char c : asked) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    WordChecker words;
    auto list = res.find("words_orig.txt");
    if (!list || !words.loadFile(list->string())) {
        r.exitCode = 1;
        r.err = "vorrik: cannot read the word list" + (list ? ": " + words.loadError() : std::string()) + "\n";
        return r;
    }
    if (!words.compare(word)) {
        r.exitCode = 1;
        r.err = "vorrik: \"" + asked + "\" is not a word of the game's list\n";
        return r;
    }
    auto file = res.find("meanings.txt");
    Meanings meanings(file ? file->string() : std::string(), log);
    nlohmann::ordered_json line;
    line["word"] = word;
    // Set up front so that a word without meanings prints [] rather than null.
    line["meanings"] = nlohmann::ordered_json::array();
    for (const Meaning& m : meanings.lookup(word))
        line["meanings"].push_back({{"lemma", m.lemma}, {"partOfSpeech", m.partOfSpeech}, {"glosses", m.glosses}});
    if (line["meanings"].empty()) line["note"] = "No meaning on record.";
    // An unusable file is said, but the word is still a word.
    if (!meanings.error().empty()) r.err = "vorrik: no word meanings: " + meanings.error() + "\n";
    // Indent -1 keeps everything on one line, and replace swaps invalid UTF-8 for U+FFFD where
    // dump would otherwise throw.
    r.out = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    return r;
}

}  // namespace vz::app
