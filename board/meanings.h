#pragma once
// What the words of the game's list mean: a reader of meanings.txt, built
// from WordNet by tools/make_meanings.py (its header says the format). The
// file is read on the first look-up, not before, and searched in place; a
// damaged or missing file leaves every word without a meaning, with one
// logged warning. Slurs were left out when the file was built.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

class Log;

struct Meaning {
    std::string lemma;                 // the word WordNet files it under: "harm" for "harms"
    std::string partOfSpeech;          // "noun", "verb", "adjective" or "adverb"
    std::vector<std::string> glosses;  // one or two short definitions, most used first
};

class Meanings {
public:
    // `path` is read on the first look-up; an empty one means no file.
    // Warnings go to `log` when given.
    explicit Meanings(std::string path = {}, std::shared_ptr<Log> log = nullptr);

    // The meanings of `word` (a word of the game's list), most used first;
    // empty when there is none on record or the file is unusable.
    std::vector<Meaning> lookup(std::string_view word);

    // Replaces whatever was loaded with `text`; false (and no meanings) when
    // it is not a whole, well-formed file, with error() saying why.
    bool loadText(std::string text);
    // Whether the file has been read yet (successfully or not).
    bool attempted() const { return attempted_; }
    const std::string& error() const { return error_; }
    // Words with a meaning on record; 0 before the first look-up.
    size_t wordCount() const { return words_.size(); }

private:
    void ensureLoaded();
    bool fail(std::string why);
    std::string_view line(uint32_t start) const;
    // Index into senses_ of (lemma, pos), or -1.
    int64_t findSense(std::string_view lemma, char pos) const;

    std::string path_;
    std::shared_ptr<Log> log_;
    bool attempted_ = false;
    std::string error_;
    std::string text_;
    std::vector<uint32_t> words_;   // line starts, sorted by word
    std::vector<uint32_t> senses_;  // line starts, sorted by lemma then part of speech
};

// "noun" for 'n' and so on; empty for any other letter.
std::string_view partOfSpeechName(char pos);

}  // namespace vz
