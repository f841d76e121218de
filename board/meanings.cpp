/*
 * Checks a whole meanings text once, indexes it by line start and answers look-ups by binary
 * search in place. loadText accepts or refuses the text line by line and fills words_ and senses_
 * with 32-bit offsets into text_. lookup finds the word's line, then follows each of its refs
 * through findSense to the line with the glosses. The searches check no format themselves: they
 * depend on the sort order and line shapes loadText has enforced. A failed load empties both
 * indexes, so every word then has no meaning.
 */
#include "board/meanings.h"

#include <algorithm>
#include <charconv>

#include "engine/log.h"
#include "engine/storage.h"

namespace vz {

namespace {

constexpr std::string_view kHeader = "vorrik-meanings 1";
constexpr size_t kMaxKey = 64;
constexpr uint64_t kMaxLines = 10'000'000;

bool isPos(char c) { return c == 'n' || c == 'v' || c == 'a' || c == 'r'; }

// A run of a..z of 1..kMaxKey letters at the start of `s`; its length, or 0.
size_t keyLength(std::string_view s) {
    size_t n = 0;
    while (n < s.size() && s[n] >= 'a' && s[n] <= 'z') ++n;
    // A run that is too long gives 0, just like no run at all, so callers need a single test.
    return n <= kMaxKey ? n : 0;
}

std::string_view keyOf(std::string_view line) { return line.substr(0, line.find('\t')); }

// word TAB ref [TAB ref]...; ref is a part of speech, or one and ":lemma".
bool wordLineOk(std::string_view line) {
    size_t k = keyLength(line);
    // A word with no refs is refused here, as its key is the whole line.
    if (k == 0 || k == line.size()) return false;
    std::string_view rest = line.substr(k);
    while (!rest.empty()) {
        if (rest.size() < 2 || rest[0] != '\t' || !isPos(rest[1])) return false;
        rest.remove_prefix(2);
        if (!rest.empty() && rest[0] == ':') {
            size_t l = keyLength(rest.substr(1));
            if (l == 0) return false;
            // Anything left after the lemma must start with a tab, which the next pass tests: in
            // "harms TAB n:harm2" the 2 is refused there.
            rest.remove_prefix(1 + l);
        }
    }
    return true;
}

// lemma TAB pos TAB gloss [TAB gloss]...; glosses are non-empty, no control characters.
bool senseLineOk(std::string_view line) {
    size_t k = keyLength(line);
    // The shortest tail is TAB, pos, TAB and one character of gloss, hence k + 4: "harm TAB n TAB
    // x" has k = 4 and exactly 8 characters.
    if (k == 0 || line.size() < k + 4 || line[k] != '\t' || !isPos(line[k + 1]) || line[k + 2] != '\t') return false;
    // Starts at the tab before the first gloss, so that every gloss is read in the same form, tab
    // first.
    std::string_view rest = line.substr(k + 2);
    while (!rest.empty()) {
        if (rest[0] != '\t' || rest.size() < 2) return false;
        rest.remove_prefix(1);
        size_t end = rest.find('\t');
        std::string_view gloss = rest.substr(0, end);
        if (gloss.empty()) return false;
        // Read as unsigned, or bytes from 0x80 up, as in UTF-8 text, could be negative and fail as
        // control characters.
        for (unsigned char c : gloss)
            if (c < 0x20 || c == 0x7f) return false;
        rest.remove_prefix(gloss.size());
    }
    return true;
}

// Takes the label and its number off the front of `s`, so calls can follow each other along one
// line: "words 12 senses 9" leaves " senses 9". After a failure `s` may be partly used up.
bool readCount(std::string_view& s, std::string_view label, uint64_t& out) {
    if (s.substr(0, label.size()) != label) return false;
    s.remove_prefix(label.size());
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || p == s.data() || out > kMaxLines) return false;
    s.remove_prefix(static_cast<size_t>(p - s.data()));
    return true;
}

}  // namespace

std::string_view partOfSpeechName(char pos) {
    switch (pos) {
        case 'n':
            return "noun";
        case 'v':
            return "verb";
        case 'a':
            return "adjective";
        case 'r':
            return "adverb";
        default:
            return {};
    }
}

Meanings::Meanings(std::string path, std::shared_ptr<Log> log) : path_(std::move(path)), log_(std::move(log)) {}

// Text and indexes go together, since the offsets mean nothing without the text. Returns false so
// that loadText can return the call itself.
bool Meanings::fail(std::string why) {
    error_ = std::move(why);
    text_.clear();
    text_.shrink_to_fit();
    words_.clear();
    senses_.clear();
    return false;
}

void Meanings::ensureLoaded() {
    if (attempted_) return;
    // Set before the read, so a failed file is neither read nor warned about again at the next
    // look-up.
    attempted_ = true;
    std::string why;
    std::optional<std::string> text;
    if (path_.empty())
        why = "meanings.txt was not found among the game's files";
    else if (!(text = readTextFile(path_, &why)))
        why = path_ + ": " + why;
    else if (!loadText(std::move(*text)))
        why = path_ + " " + error_;
    // After a failed loadText, error_ holds only a reason such as "is cut short"; `why` has the
    // path in front and replaces it.
    if (!why.empty()) {
        error_ = why;
        if (log_) log_->warn("no word meanings: " + why);
    }
}

bool Meanings::loadText(std::string text) {
    // Also marks the file as dealt with, so the first look-up does not replace a text given
    // directly.
    attempted_ = true;
    error_.clear();
    words_.clear();
    senses_.clear();
    text_ = std::move(text);
    // Line starts are kept as uint32_t, so every offset must fit in one.
    if (text_.size() >= UINT32_MAX) return fail("is too large");
    // With a newline at the very end, each search for a line's end in the loop below finds one.
    if (text_.empty() || text_.back() != '\n') return fail("is cut short");
    std::string_view all(text_);
    size_t eol = all.find('\n');
    if (all.substr(0, eol) != kHeader) return fail("is not a meanings file");
    size_t pos = eol + 1;
    // When the header is the only line, `counts` comes out empty and the check of the counts
    // refuses the text.
    eol = all.find('\n', pos);
    std::string_view counts = all.substr(pos, eol - pos);
    uint64_t nWords = 0, nSenses = 0;
    if (!readCount(counts, "words ", nWords) || !readCount(counts, " senses ", nSenses) || !counts.empty())
        return fail("has no line of counts");
    pos = eol + 1;
    // The counts come from the text itself, so its size caps the reserve: the shortest word line,
    // "a TAB n" and a newline, takes 4 bytes. Too small a reserve only makes the vector grow.
    words_.reserve(static_cast<size_t>(std::min<uint64_t>(nWords, text_.size() / 4)));
    senses_.reserve(static_cast<size_t>(std::min<uint64_t>(nSenses, text_.size() / 8)));
    std::string_view prevKey;
    char prevPos = 0;
    while (pos < all.size()) {
        eol = all.find('\n', pos);
        std::string_view l = all.substr(pos, eol - pos);
        uint64_t lineNo = words_.size() + senses_.size() + 3;
        if (words_.size() < nWords) {
            if (!wordLineOk(l)) return fail("line " + std::to_string(lineNo) + " is not a word's line");
            std::string_view key = keyOf(l);
            // Equal keys are refused too, so a word has one line at most.
            if (!words_.empty() && key <= prevKey) return fail("line " + std::to_string(lineNo) + " is out of order");
            prevKey = key;
            words_.push_back(static_cast<uint32_t>(pos));
        } else if (senses_.size() < nSenses) {
            if (!senseLineOk(l)) return fail("line " + std::to_string(lineNo) + " is not a sense's line");
            std::string_view key = keyOf(l);
            char p = l[key.size() + 1];
            // A lemma may repeat with a rising part of speech, a < n < r < v. The first sense is
            // not compared, because prevKey still holds the last word then.
            if (!senses_.empty() && (key < prevKey || (key == prevKey && p <= prevPos)))
                return fail("line " + std::to_string(lineNo) + " is out of order");
            prevKey = key;
            prevPos = p;
            senses_.push_back(static_cast<uint32_t>(pos));
        } else {
            return fail("has more lines than it counts");
        }
        pos = eol + 1;
    }
    if (words_.size() != nWords || senses_.size() != nSenses) return fail("is cut short");
    return true;
}

// `start` must come from words_ or senses_. The view points into text_ and ends with it.
std::string_view Meanings::line(uint32_t start) const {
    std::string_view all(text_);
    size_t eol = all.find('\n', start);
    return all.substr(start, eol - start);
}

int64_t Meanings::findSense(std::string_view lemma, char pos) const {
    // The 0 is a dummy the comparison ignores. The order tested here must stay the one loadText
    // enforces, lemma first and then part of speech.
    auto it = std::lower_bound(senses_.begin(), senses_.end(), 0, [&](uint32_t start, int) {
        std::string_view l = line(start);
        std::string_view key = keyOf(l);
        return key < lemma || (key == lemma && l[key.size() + 1] < pos);
    });
    if (it == senses_.end()) return -1;
    std::string_view l = line(*it);
    std::string_view key = keyOf(l);
    // The search gives the first sense not below the one wanted, which may be a different one.
    if (key != lemma || l[key.size() + 1] != pos) return -1;
    return it - senses_.begin();
}

std::vector<Meaning> Meanings::lookup(std::string_view word) {
    ensureLoaded();
    std::vector<Meaning> out;
    auto it = std::lower_bound(words_.begin(), words_.end(), word,
                               [&](uint32_t start, std::string_view w) { return keyOf(line(start)) < w; });
    if (it == words_.end() || keyOf(line(*it)) != word) return out;
    std::string_view refs = line(*it).substr(word.size());
    while (!refs.empty()) {
        // Each ref is "\tp" or "\tp:lemma" (checked when the file was read).
        refs.remove_prefix(1);
        size_t end = refs.find('\t');
        std::string_view ref = refs.substr(0, end);
        refs.remove_prefix(ref.size());
        char p = ref[0];
        // "n:harm" names the lemma from its third character on; a bare "n" means the word is its
        // own lemma.
        std::string_view lemma = ref.size() > 2 ? ref.substr(2) : word;
        int64_t s = findSense(lemma, p);
        if (s < 0) continue;  // a ref to nothing: that meaning is not on record
        Meaning m{std::string(lemma), std::string(partOfSpeechName(p)), {}};
        // Skips the lemma, a tab and the part of speech: 6 characters for "harm", leaving the tab
        // before the first gloss.
        std::string_view glosses = line(senses_[static_cast<size_t>(s)]).substr(lemma.size() + 2);
        while (!glosses.empty()) {
            glosses.remove_prefix(1);
            std::string_view g = glosses.substr(0, glosses.find('\t'));
            m.glosses.emplace_back(g);
            glosses.remove_prefix(g.size());
        }
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace vz
