// The word book: what a played word leaves in it, its orders and search, the
// all-time figures, and a damaged wordbook.json kept aside without touching
// the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "board_fixture.h"
#include "engine/log.h"
#include "engine/storage.h"
#include "shell/word_book.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> names(const std::vector<WordBookEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.word);
    return out;
}

class WordBookTest : public ::testing::Test {
protected:
    WordBookTest() : dir(freshDir("word-book")), log(std::make_shared<Log>()), storage(log, dir) {
        log->setEcho(false);
    }
    fs::path dir;
    std::shared_ptr<Log> log;
    Storage storage;
};

TEST_F(WordBookTest, KeepsEachWordsCountBestAndLastPlayAcrossRuns) {
    {
        WordBook book(storage, *log);
        book.record("cat", 4, false);
        book.record("zebra", 15, true);
        book.record("cat", 6, false);
        book.record("bee", 2, false);
        book.record("Not-A-Word", 9, false);  // never from the board; kept out all the same
    }
    WordBook book(storage, *log);  // a later run reads the file
    ASSERT_EQ(book.size(), 3u);
    auto az = book.words(WordBook::Order::Alphabet);
    EXPECT_EQ(names(az), (std::vector<std::string>{"bee", "cat", "zebra"}));
    EXPECT_EQ(az[1].count, 2);
    EXPECT_EQ(az[1].best, 6);
    EXPECT_EQ(names(book.words(WordBook::Order::Recent)), (std::vector<std::string>{"bee", "cat", "zebra"}));
    EXPECT_EQ(names(book.words(WordBook::Order::Score)), (std::vector<std::string>{"zebra", "cat", "bee"}));
    EXPECT_EQ(names(book.words(WordBook::Order::Alphabet, "e")), (std::vector<std::string>{"bee", "zebra"}));
    EXPECT_TRUE(book.words(WordBook::Order::Recent, "q").empty());

    const WordBookStats& s = book.stats();
    EXPECT_EQ(s.played, 4);
    EXPECT_DOUBLE_EQ(s.meanScore(), (4 + 15 + 6 + 2) / 4.0);
    EXPECT_EQ(s.longest, "zebra");
    EXPECT_EQ(s.bestWord, "zebra");
    EXPECT_EQ(s.bestScore, 15);
    EXPECT_EQ(s.criticals, 1);
    // A word played again after others is the most recent one.
    book.record("zebra", 1, false);
    EXPECT_EQ(book.words(WordBook::Order::Recent).front().word, "zebra");
    EXPECT_EQ(book.words(WordBook::Order::Score).front().best, 15);
}

// A word book that does not decode goes aside whole and a fresh one starts;
// the save beside it is never read nor written for it.
class WordBookDamaged : public WordBookTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WordBookDamaged, IsKeptAsideAndTheSaveStaysAsItWas) {
    const std::string save = R"({"currency":1234,"level":7})";
    std::ofstream(dir / "settings.json", std::ios::binary) << save;
    const std::string damaged = GetParam();
    std::ofstream(dir / "wordbook.json", std::ios::binary) << damaged;

    WordBook book(storage, *log);
    EXPECT_EQ(book.size(), 0u);
    EXPECT_EQ(slurp(dir / "wordbook.json.corrupt"), damaged);
    EXPECT_TRUE(log->contains("kept aside as wordbook.json.corrupt"));
    book.record("dog", 5, false);
    book.flush();
    auto fresh = parseJson(slurp(dir / "wordbook.json"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ((*fresh)["words"][0]["word"], "dog");
    EXPECT_EQ((*fresh)["words"][0]["count"], 1);
    EXPECT_EQ(slurp(dir / "settings.json"), save);
    EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt"));
}

INSTANTIATE_TEST_SUITE_P(Files, WordBookDamaged,
                         ::testing::Values(R"({"words":[{"word":"cat","count":2,"best":4,"la)",  // cut short
                                           "[1,2,3]",                                            // not an object
                                           R"({"words":{"cat":{"count":2}}})",                   // not a list
                                           "\x01\xff garbage"));

TEST_F(WordBookTest, EntriesOfTheWrongShapeAreLeftOutAndTheRestKept) {
    std::ofstream(dir / "wordbook.json") << R"({"words":[{"word":"cat","count":3,"best":7,"last":2},
        {"word":"DOG","count":1},"emu",{"count":2},{"word":"owl","count":"many","best":-4,"last":-5}],
        "stats":{"played":"x","longest":"n0t","criticals":2}})";
    WordBook book(storage, *log);
    auto az = book.words(WordBook::Order::Alphabet);
    ASSERT_EQ(names(az), (std::vector<std::string>{"cat", "owl"}));
    EXPECT_EQ(az[0].count, 3);
    EXPECT_EQ(az[1].count, 1);
    EXPECT_EQ(az[1].best, 0);
    EXPECT_EQ(book.stats().played, 0);
    EXPECT_EQ(book.stats().longest, "");
    EXPECT_EQ(book.stats().criticals, 2);
}

// A folder where the file should be: unreadable, so it is neither moved nor written over.
TEST_F(WordBookTest, AnUnreadableFileIsLeftAsItIs) {
    fs::create_directories(dir / "wordbook.json");
    WordBook book(storage, *log);
    book.record("cat", 3, false);
    EXPECT_TRUE(fs::is_directory(dir / "wordbook.json"));
    EXPECT_FALSE(fs::exists(dir / "wordbook.json.corrupt"));
    EXPECT_TRUE(log->contains("cannot be read"));
}

// The board records a submitted word where it scores it; an invalid one is not recorded.
TEST_F(BoardTest, ASubmittedWordGoesIntoTheWordBook) {
    open();
    play("catsmnop", "cat");
    h.runFor(150);
    h.tap("submit");
    h.runFor(11000);
    auto words = h.game->wordBook().words(WordBook::Order::Recent);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].word, "cat");
    EXPECT_EQ(words[0].best, battle().playerDamage);
    EXPECT_TRUE(fs::exists(h.saveDir / "wordbook.json"));
}

}  // namespace
}  // namespace vz::test
