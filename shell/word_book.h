#pragma once
// The word book: every word the player has played (how often, the best score
// it made, when it was last played) and the all-time figures, kept in
// wordbook.json beside settings.json and written whole and atomically by
// flush() (the owner calls it a moment after a change, and it runs when the
// book goes), never with the settings' saves. Read the
// first time it is asked for. A file that does not decode is kept aside as
// wordbook.json.corrupt and a fresh book starts; one that cannot be read at
// all is left as it is and this run does not write the book.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vz {

class Storage;
class Log;

struct WordBookEntry {
    std::string word;
    int count = 0;
    double best = 0;   // the best score the word made
    int64_t last = 0;  // the order of its last play: the higher, the more recent
};

struct WordBookStats {
    int64_t played = 0;  // words played, each play counted
    double scoreSum = 0;
    int64_t criticals = 0;
    std::string longest;   // the longest word played (the first one of that length)
    std::string bestWord;  // the word of the best score
    double bestScore = 0;
    double meanScore() const { return played > 0 ? scoreSum / static_cast<double>(played) : 0; }
};

class WordBook {
public:
    static constexpr const char* kFile = "wordbook.json";

    WordBook(Storage& storage, Log& log) : storage_(storage), log_(log) {}
    ~WordBook() { flush(); }
    WordBook(const WordBook&) = delete;
    WordBook& operator=(const WordBook&) = delete;

    // A word the player submitted and the game scored.
    void record(const std::string& word, double score, bool critical);
    // Whether words were recorded since the last write.
    bool dirty() const { return dirty_; }
    // Writes the book when it changed.
    void flush();

    enum class Order { Recent, Score, Alphabet };
    // The words whose text contains `search` (all for an empty one), in `order`.
    std::vector<WordBookEntry> words(Order order, const std::string& search = {});
    const WordBookStats& stats();
    size_t size();

private:
    void ensureLoaded();
    void write();

    Storage& storage_;
    Log& log_;
    bool loaded_ = false;
    bool untouchable_ = false;  // the file could not be read: never write over it
    bool dirty_ = false;
    std::map<std::string, WordBookEntry> entries_;
    WordBookStats stats_;
    int64_t order_ = 0;
};

// "recent", "score", "az"; and back (Recent for anything else).
const char* orderName(WordBook::Order order);
WordBook::Order orderFromName(const std::string& name);

}  // namespace vz
