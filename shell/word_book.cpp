/*
 * Keeps the played words and their running totals in memory and moves them to and from one JSON
 * file. Calls that need the data go through ensureLoaded first, so new plays add to the stored
 * book instead of replacing it. record updates entries_ and stats_ together and raises dirty_;
 * flush then has write rebuild the whole file from memory. Recency comes from the counter order_
 * rather than a clock.
 */
#include "shell/word_book.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/storage.h"
#include "shell/side_file.h"

namespace vz {

namespace {

constexpr size_t kMaxWordLength = 64;

// Accepts 1 to 64 characters, all lower-case a to z. The same test guards loading and recording,
// so every key in entries_ has this form.
bool plainWord(const std::string& w) {
    if (w.empty() || w.size() > kMaxWordLength) return false;
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A finite number of the member, or `fallback` (wrong types read as absent).
double number(const Record& o, const char* key, double fallback = 0) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return std::isfinite(v) ? v : fallback;
}

std::string text(const Record& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const char* orderName(WordBook::Order order) {
    switch (order) {
        case WordBook::Order::Score:
            return "score";
        case WordBook::Order::Alphabet:
            return "az";
        case WordBook::Order::Recent:
            break;
    }
    return "recent";
}

WordBook::Order orderFromName(const std::string& name) {
    if (name == "score") return WordBook::Order::Score;
    if (name == "az") return WordBook::Order::Alphabet;
    return WordBook::Order::Recent;
}

void WordBook::ensureLoaded() {
    if (loaded_) return;
    // Set before the read, so whatever the outcome, the file is read at most once per book.
    loaded_ = true;
    SideFile file = readSideFile(storage_, log_, {kFile, "words", "the words played this run", "a fresh word book"});
    untouchable_ = file.untouchable;
    if (!file.value) return;
    const Record& root = *file.value;
    // An array, not an object keyed by word: the record's ordered objects
    // look their keys up one by one, so a book of thousands would build slowly.
    auto words = root.find("words");
    if (words != root.end() && words->is_array()) {
        for (auto it = words->begin(); it != words->end(); ++it) {
            // Bad entries are skipped one by one rather than failing the whole book; the next
            // write leaves them out of the file.
            if (!it->is_object() || !plainWord(text(*it, "word"))) continue;
            WordBookEntry e;
            e.word = text(*it, "word");
            // Clamped while still a double, because converting an out-of-range double to int is
            // undefined. A missing count reads as 1 and a stored 0 is raised to 1.
            e.count = static_cast<int>(std::clamp(number(*it, "count", 1), 1.0, 1e9));
            e.best = std::max(0.0, number(*it, "best"));
            e.last = static_cast<int64_t>(std::clamp(number(*it, "last"), 0.0, 1e15));
            // Resumes the counter at the highest stamp in the file: with stamps 4 and 9 loaded,
            // the next play gets 10 and sorts as the newest.
            order_ = std::max(order_, e.last);
            // If the file lists a word twice, the later entry replaces the earlier one.
            entries_[e.word] = e;
        }
    }
    auto stats = root.find("stats");
    if (stats != root.end() && stats->is_object()) {
        stats_.played = static_cast<int64_t>(std::clamp(number(*stats, "played"), 0.0, 1e15));
        stats_.scoreSum = std::max(0.0, number(*stats, "scoreSum"));
        stats_.criticals = static_cast<int64_t>(std::clamp(number(*stats, "criticals"), 0.0, 1e15));
        stats_.longest = text(*stats, "longest");
        if (!plainWord(stats_.longest)) stats_.longest.clear();
        stats_.bestWord = text(*stats, "bestWord");
        if (!plainWord(stats_.bestWord)) stats_.bestWord.clear();
        stats_.bestScore = std::max(0.0, number(*stats, "bestScore"));
    }
}

void WordBook::record(const std::string& word, double score, bool critical) {
    ensureLoaded();
    if (!plainWord(word)) return;
    // A NaN or infinite score would spoil scoreSum for good, so the play still counts but adds 0.
    if (!std::isfinite(score) || score < 0) score = 0;
    // A new word gets an entry with count 0 here, which the increment below turns into 1.
    WordBookEntry& e = entries_[word];
    e.word = word;
    ++e.count;
    e.best = std::max(e.best, score);
    e.last = ++order_;
    ++stats_.played;
    stats_.scoreSum += score;
    stats_.criticals += critical;
    if (word.size() > stats_.longest.size()) stats_.longest = word;
    // The empty test lets a first word scoring 0 take the place, since 0 > 0 is false. On a later
    // tie the earlier word stays.
    if (stats_.bestWord.empty() || score > stats_.bestScore) {
        stats_.bestWord = word;
        stats_.bestScore = score;
    }
    dirty_ = true;
}

void WordBook::flush() {
    if (!dirty_) return;
    dirty_ = false;
    write();
}

void WordBook::write() {
    // An untouchable book still records and answers for this run; only the saving is skipped.
    if (untouchable_) return;
    Record root = Record::object();
    root["version"] = 1;
    Record words = Record::array();
    for (const auto& [w, e] : entries_)
        words.push_back({{"word", w}, {"count", e.count}, {"best", e.best}, {"last", e.last}});
    root["words"] = std::move(words);
    root["stats"] = {{"played", stats_.played},   {"scoreSum", stats_.scoreSum}, {"criticals", stats_.criticals},
                     {"longest", stats_.longest}, {"bestWord", stats_.bestWord}, {"bestScore", stats_.bestScore}};
    storage_.saveJson(kFile, root);
}

std::vector<WordBookEntry> WordBook::words(Order order, const std::string& search) {
    ensureLoaded();
    std::vector<WordBookEntry> out;
    for (const auto& [w, e] : entries_)
        if (search.empty() || w.find(search) != std::string::npos) out.push_back(e);
    // entries_ is in A-Z order already; ties of the other orders stay A-Z.
    if (order == Order::Recent)
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.last > b.last; });
    else if (order == Order::Score)
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.best > b.best; });
    return out;
}

// The reference is to the live totals, so later calls to record show through it, and it must not
// outlive the book.
const WordBookStats& WordBook::stats() {
    ensureLoaded();
    return stats_;
}

size_t WordBook::size() {
    ensureLoaded();
    return entries_.size();
}

}  // namespace vz
