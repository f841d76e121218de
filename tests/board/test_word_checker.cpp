/*
 * Checks how WordChecker loads a JSON array of strings, answers whether a word is accepted, and
 * deals random words of a given length while skipping a separate blocked list. Tests build a
 * checker through the fixture or call the load methods themselves, then question it with compare,
 * getWord, offensive and size. A word-list load replaces the previous list and succeeds only if
 * some entry is playable; the blocked list loads on its own and stays in force across word-list
 * loads. Later tests run the same calls on the shipped data files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "board/word_checker.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Holds only static helpers, so tests share no checker. They do share the word_checker directory
// under VZ_TEST_TMP, where written files stay after the run, so a new test should pick file names
// no other test uses.
class WordCheckerTest : public ::testing::Test {
protected:
    // A failed load is recorded with the JSON text, but the checker is still returned, so the
    // calling test goes on with an empty list and may report further failures.
    static WordChecker loaded(std::string_view json) {
        WordChecker wc;
        EXPECT_TRUE(wc.loadText(json)) << json;
        return wc;
    }
    // Reads the entries back through wordAt in index order, unplayable ones and duplicates
    // included, so a comparison with an expected vector also checks order and count.
    static std::vector<std::string> words(const WordChecker& wc) {
        std::vector<std::string> out;
        for (size_t i = 0; i < wc.size(); ++i) out.emplace_back(wc.wordAt(i));
        return out;
    }
    // Creates the directory first because an ofstream can't. The stream is a temporary, so the
    // file is flushed and closed at the end of that statement, before the path is returned. Binary
    // mode keeps bytes such as \n exactly as given.
    static fs::path tmpFile(const std::string& name, const std::string& content) {
        fs::path dir = fs::path(VZ_TEST_TMP) / "word_checker";
        fs::create_directories(dir);
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
};

TEST_F(WordCheckerTest, CompareAcceptsOnlyExactListedWords) {
    WordChecker wc = loaded(R"(["hand", "car", "cart", "ox", "zebra", "a"])");
    struct Case {
        const char* word;
        bool accepted;
    };
    // Besides the listed words, these cover wrong case, stray spaces, and words one letter short
    // or long: "han" and "hands" must fail although "hand" is listed, while "car" and "cart" must
    // both pass although one begins the other.
    const Case cases[] = {
        {"hand", true},   {"car", true},    {"cart", true},   {"ox", true},     {"zebra", true},
        {"a", true},      {"HAND", false},  {"Hand", false},  {"hAND", false},  {"", false},
        {" ", false},     {" hand", false}, {"hand ", false}, {"ha nd", false}, {"han", false},
        {"hands", false}, {"zebr", false},  {"b", false},     {"-hand", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wc.compare(c.word), c.accepted) << '"' << c.word << '"';
}

TEST_F(WordCheckerTest, ListedStringsNotStartingWithLowerCaseLetterAreNeverAccepted) {
    // Raw UTF-8 here sends the decoder down its nlohmann path.
    WordChecker wc = loaded(R"(["Zulu", "1st", " pad", "_ab", "{x}", "éclair", "", "zulu"])");
    // These seven entries are refused by compare yet still counted by size, which stays at 8.
    // Being in the list and being accepted are separate things.
    for (const char* w : {"Zulu", "1st", " pad", "_ab", "{x}", "éclair", ""}) EXPECT_FALSE(wc.compare(w)) << w;
    EXPECT_TRUE(wc.compare("zulu"));
    EXPECT_EQ(wc.size(), 8u);
}

TEST_F(WordCheckerTest, GetWordCanReturnUnplayableEntries) {
    WordChecker wc = loaded(R"(["Zulu", "1st2", "cart"])");
    Random rng(7);
    std::set<std::string> seen;
    // All three entries have four characters, so getWord picks by length alone and ignores whether
    // compare would accept the result. With 200 draws, the chance of missing one of three equally
    // likely entries is negligible.
    for (int i = 0; i < 200; ++i) seen.insert(wc.getWord(4, rng));
    EXPECT_EQ(seen, (std::set<std::string>{"Zulu", "1st2", "cart"}));
}

TEST_F(WordCheckerTest, GetWordWithSingleCandidateAlwaysReturnsIt) {
    WordChecker wc = loaded(R"(["ox", "cart", "zebra", "hand", "at", "Zulu"])");
    Random rng(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(wc.getWord(5, rng), "zebra");
    for (int i = 0; i < 100; ++i) ASSERT_EQ(wc.getWord(4, rng).size(), 4u);
}

TEST_F(WordCheckerTest, GetWordIsRoughlyUniformOverWordsOfThatLength) {
    WordChecker wc = loaded(R"(["cat", "ox", "dog", "hand", "emu", "at", "yak"])");
    Random rng(2024);
    std::map<std::string, int> counts;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++counts[wc.getWord(3, rng)];
    // Must come before the loop below, because counts[w] inserts a zero entry for a word that was
    // never drawn and would hide its absence from the size.
    ASSERT_EQ(counts.size(), 4u);
    for (const char* w : {"cat", "dog", "emu", "yak"}) {
        // Expect ~1000 each; 800..1200 is beyond six standard deviations.
        EXPECT_GT(counts[w], 800) << w;
        EXPECT_LT(counts[w], 1200) << w;
    }
}

TEST_F(WordCheckerTest, GetWordWithoutCandidatesReturnsEmpty) {
    WordChecker wc = loaded(R"(["cat", "hand"])");
    WordChecker empty;
    Random rng(1);
    // The list has only lengths 3 and 4, so each of these has no candidate. The negative and very
    // large values check that a length outside the list's range is answered with an empty string
    // too.
    for (int length : {-1, 0, 1, 2, 5, 1000}) {
        EXPECT_EQ(wc.getWord(length, rng), "") << length;
        EXPECT_EQ(empty.getWord(length, rng), "") << length;
    }
}

TEST_F(WordCheckerTest, DecodesWhitespaceAndEscapes) {
    struct Case {
        const char* json;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"[\"cat\"]", {"cat"}},
        {"\n[ \"cat\" ,\r\n\t\"dog\"\n]\n", {"cat", "dog"}},
        {R"(["a\"b", "c\\d", "e\/f", "\b\f\n\r\t", "hand"])", {"a\"b", "c\\d", "e/f", "\b\f\n\r\t", "hand"}},
        {R"(["\u0063at", "caf\u00e9", "\u20AC", "\ud83d\ude00", "x\u0000y"])",
         {"cat", "caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", std::string("x\0y", 3)}},
        {"[\"caf\xc3\xa9\", \"cat\"]", {"caf\xc3\xa9", "cat"}},
        {"\xef\xbb\xbf[\"cat\"]", {"cat"}},  // byte-order mark
        {R"([1, "cat", null, {"dog": 1}, ["emu"], true, 2.5, "yak"])", {"cat", "yak"}},
    };
    for (const Case& c : cases) {
        WordChecker wc = loaded(c.json);
        EXPECT_EQ(words(wc), c.expected) << c.json;
    }
    EXPECT_TRUE(loaded(R"(["\u0063at"])").compare("cat"));
}

TEST_F(WordCheckerTest, RejectsTextThatIsNotAnArrayOfJson) {
    // Several of these contain a complete "cat" before the error, so a loader that kept what it
    // had read so far would fail the size and compare checks below. The last five groupings of
    // valid or near-valid text also show that an object, string, number or null at the top level
    // is refused, not just broken JSON.
    const char* cases[] = {
        "",
        "   ",
        "cat dog",
        "[\"cat\",",
        "[\"cat\",]",
        "[\"cat\" \"dog\"]",
        "[\"cat\"] x",
        "[\"cat\"][\"dog\"]",
        "[\"ca\tt\"]",    // raw control character
        "[\"c\\qat\"]",   // unknown escape
        "[\"\\u12\"]",    // short \u
        "[\"\\ud800\"]",  // lone surrogate
        "[\"\\udc00x\"]",
        "[\"caf\xe9\"]",  // ISO-8859-1 byte, not UTF-8
        "['cat']",
        R"({"words": ["cat"]})",
        R"("cat")",
        "42",
        "null",
    };
    for (const char* json : cases) {
        WordChecker wc;
        EXPECT_FALSE(wc.loadText(json)) << json;
        EXPECT_EQ(wc.size(), 0u) << json;
        EXPECT_FALSE(wc.compare("cat")) << json;
        Random rng(1);
        EXPECT_EQ(wc.getWord(3, rng), "") << json;
    }
}

// Reference rule for a playable word: at least two characters, all a to z. The size test also
// keeps out the empty string, for which all_of would return true. Comparing with the letters
// directly avoids the locale and rejects UTF-8 bytes whether char is signed or not.
bool isPlayable(const std::string& w) {
    return w.size() >= 2 && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// What nlohmann reads from the text: the array's strings, or nothing when it
// isn't an array.
std::optional<std::vector<std::string>> nlohmannStrings(const std::string& json) {
    // The false argument turns exceptions off, so malformed text yields a discarded value instead
    // of a throw, and the next line can treat it like any other text that isn't an array.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : doc)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

TEST_F(WordCheckerTest, DecoderAgreesWithNlohmann) {
    // The hand-written decoder reads eight bytes at a time, so every special
    // byte is tried at every offset within a word, and then whole lists are
    // cut and corrupted at random.
    std::vector<std::string> texts = {
        R"(["hand","cart"])",
        "  [\"a\" ,\"b\",\n\"c\", \"tail\"]  ",
        R"(["\\u0041", "\"", "\/\/", "\u00ff\u0100\u07ff\u0800\uffff", "\uD834\uDD1E", "tail"])",
        R"(["", "", "x", "tail"])",
        R"(["ok", 3, "fine"])",
        R"(["", "x", "\u0041b"])",  // an array, but nothing playable
    };
    const std::string inserts[] = {"\\\"",     "\\\\", "\\n", "\\u00e9", "\\ud83d\\ude00", "\t", "\x01",
                                   "\xc3\xa9", "\xe9", "\\x", "\\u12",   "\\udc00",        "\""};
    // Eighteen letters give 19 insertion points, 0 to 18, which spans more than two eight-byte
    // steps. The extra "tail" entry makes the list playable whenever the insert leaves the JSON
    // valid, even though the changed word itself may not be.
    const std::string word = "abcdefghijklmnopqr";
    for (const std::string& insert : inserts)
        for (size_t at = 0; at <= word.size(); ++at)
            texts.push_back("[\"" + word.substr(0, at) + insert + word.substr(at) + "\", \"tail\"]");

    // Each list holds one playable word somewhere, so most survive the
    // corruption as lists the loader must take.
    Random rng(99);
    // Twelve single bytes, matching the 0 to 11 range used to pick one. Quotes, brackets and
    // backslashes upset the structure, \x80 is invalid UTF-8 alone, and \n is legal between
    // entries but not inside a string.
    const std::string pieces[] = {"\"", "\\", ",", "[", "]", " ", "a", "u", "0", "\x7f", "\x80", "\n"};
    for (int round = 0; round < 400; ++round) {
        nlohmann::json list = nlohmann::json::array();
        const int n = rng.range(0, 6);
        const int tailAt = rng.range(0, n);
        // Runs to n inclusive, so a list has n + 1 entries and tailAt always falls on one of them.
        for (int k = 0; k <= n; ++k) {
            std::string w = "tail";
            if (k != tailAt) {
                w.clear();
                const int len = rng.range(0, 20);
                // Printable ASCII includes the quote and the backslash, which dump turns into
                // escapes. Staying within ASCII also matters because dump throws on invalid UTF-8
                // by default.
                for (int c = 0; c < len; ++c) w += static_cast<char>(rng.range(0x20, 0x7e));
            }
            list.push_back(w);
        }
        std::string text = list.dump();
        // The shortest possible text is ["tail"], eight characters, so the upper bound is never
        // negative and pos always names an existing character.
        const int pos = rng.range(0, static_cast<int>(text.size()) - 1);
        switch (rng.range(0, 3)) {
            case 0:
                break;
            case 1:
                text.erase(pos, 1);
                break;
            case 2:
                text.insert(pos, pieces[rng.range(0, 11)]);
                break;
            case 3:
                // Since pos is at most the last index, this always drops at least the closing
                // bracket, so a cut text is never a valid array.
                text.resize(pos);
                break;
        }
        texts.push_back(text);
    }

    int taken = 0;
    for (const std::string& json : texts) {
        const auto expected = nlohmannStrings(json);
        // Both broken text and a valid array without a playable word must make loadText return
        // false, so the two cases are folded into one flag. The optional is tested first, before
        // it is dereferenced.
        const bool playable = expected && std::any_of(expected->begin(), expected->end(), isPlayable);
        WordChecker wc;
        ASSERT_EQ(wc.loadText(json), playable) << json;
        if (playable) {
            // Every string must match nlohmann's, in order, including the unplayable ones kept
            // beside the playable word.
            EXPECT_EQ(words(wc), *expected) << json;
            ++taken;
        } else {
            EXPECT_EQ(wc.size(), 0u) << json;
            EXPECT_FALSE(wc.loadError().empty()) << json;
        }
    }
    // Guards the test itself: if nearly all texts were rejected, agreement would say little about
    // how accepted lists are decoded.
    EXPECT_GT(taken, static_cast<int>(texts.size()) / 2);
}

TEST_F(WordCheckerTest, EachLoadReplacesTheList) {
    WordChecker wc = loaded(R"(["cat", "dog"])");
    ASSERT_TRUE(wc.loadText(R"(["emu"])"));
    EXPECT_FALSE(wc.compare("cat"));
    EXPECT_TRUE(wc.compare("emu"));
    EXPECT_EQ(wc.size(), 1u);

    // A failed load empties the checker instead of keeping the earlier list. The file case below
    // shows the same when the file can't be opened at all.
    EXPECT_FALSE(wc.loadText("not json"));
    EXPECT_FALSE(wc.compare("emu"));
    EXPECT_EQ(wc.size(), 0u);

    ASSERT_TRUE(wc.loadText(R"(["yak"])"));
    EXPECT_FALSE(wc.loadFile((fs::path(VZ_TEST_TMP) / "no-such-dir" / "words.txt").string()));
    EXPECT_FALSE(wc.compare("yak"));
}

TEST_F(WordCheckerTest, DuplicatesStillAnswerAndCountInDraws) {
    WordChecker wc = loaded(R"(["cat", "cat", "cat", "dog"])");
    EXPECT_TRUE(wc.compare("cat"));
    EXPECT_TRUE(wc.compare("dog"));
    EXPECT_EQ(wc.size(), 4u);
    Random rng(9);
    int cats = 0;
    // The comparison binds tighter than +=, so each draw adds 1 or 0. Duplicates are not merged,
    // which gives "cat" a weight of 3 in 4.
    for (int i = 0; i < 4000; ++i) cats += wc.getWord(3, rng) == "cat";
    EXPECT_GT(cats, 2800);  // three entries in four: ~3000
    EXPECT_LT(cats, 3200);
}

TEST_F(WordCheckerTest, LoadsFromFile) {
    fs::path p = tmpFile("ok.txt", "[\"hand\",\n\"cart\"]\n");
    WordChecker wc;
    ASSERT_TRUE(wc.loadFile(p.string()));
    EXPECT_TRUE(wc.compare("hand"));
    EXPECT_TRUE(wc.compare("cart"));
    EXPECT_EQ(wc.size(), 2u);
}

TEST_F(WordCheckerTest, BadFilesLeaveAnEmptyListAndLogAWarning) {
    const fs::path missing = fs::path(VZ_TEST_TMP) / "word_checker" / "missing.txt";
    // Clears any leftover from an earlier run; removing a file that isn't there is not an error.
    fs::remove(missing);
    // The initialisers run left to right, so the tmpFile calls have created the directory by the
    // time its own path is used as the last case. "cut.txt" holds a complete "hand" before the
    // cut, which must not survive.
    const std::string paths[] = {
        missing.string(),
        tmpFile("empty.txt", "").string(),
        tmpFile("text.txt", "hand\ncart\n").string(),
        tmpFile("object.txt", R"({"hand": true})").string(),
        tmpFile("cut.txt", "[\"hand\", \"ca").string(),
        (fs::path(VZ_TEST_TMP) / "word_checker").string(),  // a directory
    };
    for (const std::string& path : paths) {
        WordChecker wc;
        EXPECT_FALSE(wc.loadFile(path)) << path;
        EXPECT_EQ(wc.size(), 0u) << path;
        EXPECT_FALSE(wc.compare("hand")) << path;
        const std::string& e = wc.loadError();
        const size_t at = e.find(path);
        EXPECT_NE(at, std::string::npos) << e;
        // Searching again from one past the first match finds a second mention of the path, if the
        // message had one.
        EXPECT_EQ(e.find(path, at + 1), std::string::npos) << "the file is named once: " << e;
    }
}

// Start-up refuses to run on these, so each must fail with a reason.
TEST_F(WordCheckerTest, ListsWithoutAPlayableWordAreFailures) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The reason depends on whether the array has any string directly in it: nested strings don't
    // count, while a single empty string is enough to move from "no words" to "no playable word".
    const Case cases[] = {
        {"[]", "no words"},
        {" \r\n\t[ \n ] \n", "no words"},
        {"[1, null, {\"hand\": 1}, [\"hand\"]]", "no words"},
        {R"([""])", "no playable word"},
        {R"(["a", "b", "x"])", "no playable word"},
        {R"(["Hand", "HAND", "1st", " ox", "ha nd", "ox-bow", "caf\u00e9"])", "no playable word"},
    };
    for (const Case& c : cases) {
        WordChecker wc;
        EXPECT_FALSE(wc.loadText(c.json)) << c.json;
        EXPECT_EQ(wc.size(), 0u) << c.json;
        EXPECT_NE(wc.loadError().find(c.reason), std::string::npos) << c.json << ": " << wc.loadError();
        Random rng(1);
        // A length of 1 is asked for because the "a", "b", "x" case would return one of them if
        // the rejected list were still held.
        EXPECT_EQ(wc.getWord(1, rng), "") << c.json;
    }

    // One playable word is enough, and a success clears the reason.
    WordChecker wc;
    EXPECT_FALSE(wc.loadFile(tmpFile("empty-array.txt", "[]\n").string()));
    EXPECT_NE(wc.loadError().find("empty-array.txt"), std::string::npos) << wc.loadError();
    EXPECT_TRUE(wc.loadText(R"(["a", "Zulu", "ox"])"));
    EXPECT_EQ(wc.loadError(), "");
    EXPECT_TRUE(wc.compare("ox"));
    // A one-letter word can't make a list loadable by itself, but is accepted once another entry
    // such as "ox" does.
    EXPECT_TRUE(wc.compare("a"));
}

TEST_F(WordCheckerTest, GetWordSkipsBlockedWordsAndStaysUniformOverTheRest) {
    // Seven entries have four letters and four of those are blocked, duplicates included. Sliding
    // from a blocked entry to the next open one, wrapping at the end, would give "hand" 3 chances
    // in 7, about 1286 of 3000 draws, and break the upper bound below.
    WordChecker wc = loaded(R"(["damn", "hand", "crap", "cart", "damn", "zulu", "ox", "crap"])");
    ASSERT_TRUE(wc.loadBlockedText("damn\ncrap\n"));
    Random rng(31337);
    std::map<std::string, int> counts;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) ++counts[wc.getWord(4, rng)];
    EXPECT_EQ(counts.size(), 3u);
    for (const char* w : {"hand", "cart", "zulu"}) {
        // ~1000 each; 850..1150 is beyond five standard deviations.
        EXPECT_GT(counts[w], 850) << w;
        EXPECT_LT(counts[w], 1150) << w;
    }
    // Uses count, not counts[...], so that asking doesn't insert the word.
    EXPECT_EQ(counts.count("damn"), 0u);
    EXPECT_EQ(counts.count("crap"), 0u);

    // Blocking decides dealing only: a player may still play the word.
    for (const char* w : {"damn", "crap", "hand"}) EXPECT_TRUE(wc.compare(w)) << w;
    EXPECT_TRUE(wc.offensive("damn"));
    EXPECT_TRUE(wc.offensive("crap"));
    for (const char* w : {"hand", "Damn", "dam", "damns", "", "ox"}) EXPECT_FALSE(wc.offensive(w)) << w;

    // A length whose every word is blocked has nothing to deal.
    ASSERT_TRUE(wc.loadBlockedText("ox"));
    EXPECT_EQ(wc.getWord(2, rng), "");
    EXPECT_EQ(wc.getWord(4, rng).size(), 4u);
}

TEST_F(WordCheckerTest, BlockedListHoldsAcrossWordListLoads) {
    WordChecker wc;
    // The blocked list is loaded before any words exist, and must then apply to both word lists
    // loaded after it.
    ASSERT_TRUE(wc.loadBlockedText("damn"));
    ASSERT_TRUE(wc.loadText(R"(["damn", "hand"])"));
    Random rng(3);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(wc.getWord(4, rng), "hand");
    ASSERT_TRUE(wc.loadText(R"(["damn", "cart"])"));
    for (int i = 0; i < 200; ++i) ASSERT_EQ(wc.getWord(4, rng), "cart");

    // Replacing the blocked list lets the word be dealt again.
    ASSERT_TRUE(wc.loadBlockedText(""));
    EXPECT_FALSE(wc.offensive("damn"));
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) seen.insert(wc.getWord(4, rng));
    EXPECT_EQ(seen, (std::set<std::string>{"damn", "cart"}));
}

TEST_F(WordCheckerTest, BlockedTextIsOneLowerCaseWordPerLine) {
    struct Good {
        std::string text;
        size_t count;
    };
    // Blanks around a word and blank lines are ignored, and repeats count once. The byte-order
    // mark sits in its own literal because a hex escape would otherwise run on into the d and a of
    // "damn".
    const Good good[] = {
        {"", 0},
        {"\n\n \t\r\n", 0},
        {"damn", 1},
        {"damn\ncrap\n", 2},
        {"  damn \r\n\tcrap\t\r\n\r\n", 2},
        {std::string("\xef\xbb\xbf") + "damn\n", 1},  // byte-order mark
        {"damn\ndamn\ncrap\ndamn\n", 2},
    };
    for (const Good& g : good) {
        WordChecker wc;
        EXPECT_TRUE(wc.loadBlockedText(g.text)) << g.text;
        EXPECT_EQ(wc.blockedCount(), g.count) << g.text;
        // Holds for all cases because each non-empty list here contains "damn".
        EXPECT_EQ(wc.offensive("damn"), g.count > 0) << g.text;
    }

    struct Bad {
        std::string text;
        const char* line;
    };
    const Bad bad[] = {
        {"two words\n", "line 1 "},
        {"damn\nDamn\n", "line 2 "},
        {"damn\n\nd4mn\n", "line 3 "},
        {R"(["damn", "crap"])", "line 1 "},
        {"damn,crap", "line 1 "},
        {"caf\xc3\xa9", "line 1 "},
        {std::string("da\0mn", 5), "line 1 "},
        {"damn\n-\n", "line 2 "},
    };
    for (const Bad& b : bad) {
        WordChecker wc = loaded(R"(["damn", "hand"])");
        ASSERT_TRUE(wc.loadBlockedText("damn"));
        EXPECT_FALSE(wc.loadBlockedText(b.text)) << b.text;
        EXPECT_NE(wc.blockedError().find(b.line), std::string::npos) << b.text << ": " << wc.blockedError();
        // A failed load blocks nothing, not the list before it.
        EXPECT_EQ(wc.blockedCount(), 0u) << b.text;
        EXPECT_FALSE(wc.offensive("damn")) << b.text;
        Random rng(8);
        std::set<std::string> seen;
        for (int i = 0; i < 100; ++i) seen.insert(wc.getWord(4, rng));
        // With nothing blocked, "damn" is one of two candidates, so 100 draws are all but certain
        // to show it.
        EXPECT_EQ(seen.count("damn"), 1u) << b.text;
    }
}

TEST_F(WordCheckerTest, BlockedFiles) {
    WordChecker wc = loaded(R"(["damn", "hand"])");
    ASSERT_TRUE(wc.loadBlockedFile(tmpFile("blocked.txt", "damn\n").string()));
    EXPECT_TRUE(wc.offensive("damn"));

    const fs::path missing = fs::path(VZ_TEST_TMP) / "word_checker" / "no-blocked.txt";
    fs::remove(missing);
    const std::string paths[] = {
        missing.string(),
        (fs::path(VZ_TEST_TMP) / "word_checker").string(),  // a directory
        tmpFile("blocked-json.txt", R"(["damn"])").string(),
    };
    for (const std::string& path : paths) {
        // Reloaded each round, since the failed load before it cleared the list and there would be
        // nothing left for the next failure to clear.
        ASSERT_TRUE(wc.loadBlockedText("damn"));
        EXPECT_FALSE(wc.loadBlockedFile(path)) << path;
        EXPECT_NE(wc.blockedError().find(path), std::string::npos) << path << ": " << wc.blockedError();
        EXPECT_FALSE(wc.offensive("damn")) << path;
        // The word list itself is untouched.
        EXPECT_TRUE(wc.compare("damn")) << path;
        EXPECT_EQ(wc.size(), 2u) << path;
    }
}

TEST_F(WordCheckerTest, ShippedWordList) {
    WordChecker wc;
    ASSERT_TRUE(wc.loadFile(std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt"));
    EXPECT_GT(wc.size(), 100000u);
    // The shipped list is held to a stricter rule than loadText enforces: each entry must be
    // playable, not just one. ASSERT stops at the first bad word instead of reporting one after
    // another.
    for (size_t i = 0; i < wc.size(); ++i) {
        std::string_view w = wc.wordAt(i);
        ASSERT_GE(w.size(), 2u) << i;
        for (char c : w) ASSERT_TRUE(c >= 'a' && c <= 'z') << w;
        ASSERT_TRUE(wc.compare(w)) << w;
    }
    for (const char* w : {"hand", "ox", "go", "cat", "zebra", "abandon"}) EXPECT_TRUE(wc.compare(w)) << w;
    // Every English spelling: American, British -ise and -ize, Canadian,
    // Australian, and the common variants.
    for (const char* w : {"colour",  "color",   "centre",    "center",   "theatre", "theater", "grey", "gray",
                          "realise", "realize", "travelled", "traveled", "cheque",  "check",   "tyre", "tire",
                          "kerb",    "curb",    "judgement", "judgment", "gaol",    "waggon",  "ute"})
        EXPECT_TRUE(wc.compare(w)) << w;
    for (const char* w : {"cs", "ts", "kb", "ks", "ln", "Hand", "han"}) EXPECT_FALSE(wc.compare(w)) << w;
    Random rng(5);
    for (int length = 2; length <= 7; ++length) {
        std::string w = wc.getWord(length, rng);
        EXPECT_EQ(w.size(), static_cast<size_t>(length));
        EXPECT_TRUE(wc.compare(w)) << w;
    }
}

// Everyday words SCOWL files among its abbreviations are in; the
// abbreviations, Roman numerals and jargon it keeps out stay out, and the
// allow-list never lets in a word of the offensive list.
TEST_F(WordCheckerTest, ShippedListTakesEverydayWordsButNoAbbreviations) {
    const std::string data = VZ_SOURCE_DATA_DIR;
    WordChecker wc;
    ASSERT_TRUE(wc.loadFile(data + "/words_orig.txt"));
    ASSERT_TRUE(wc.loadBlockedFile(data + "/offensive_words.txt"));
    struct Case {
        const char* word;
        bool accepted;
    };
    const Case cases[] = {
        {"app", true},     {"bot", true},    {"admin", true}, {"admins", true}, {"intro", true},   {"tech", true},
        {"stat", true},    {"max", true},    {"maths", true}, {"zen", true},    {"aw", true},      {"droid", true},
        {"nanobot", true}, {"apps", true},   {"bots", true},  {"abbr", false},  {"abbrev", false}, {"adj", false},
        {"cf", false},     {"clii", false},  {"xiv", false},  {"xxx", false},   {"viii", false},   {"etc", false},
        {"ibid", false},   {"govt", false},  {"mph", false},  {"tbsp", false},  {"approx", false}, {"grep", false},
        {"foo", false},    {"cruft", false}, {"cum", false},  {"boink", false}, {"App", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wc.compare(c.word), c.accepted) << c.word;

    std::ifstream allowed(data + "/words_allowed.txt");
    ASSERT_TRUE(allowed) << "data/words_allowed.txt";
    size_t listed = 0;
    for (std::string line; std::getline(allowed, line);) {
        // Blank lines and lines starting with # are not words. Other lines are compared whole, so
        // a trailing space would make the word fail.
        if (line.empty() || line[0] == '#') continue;
        ++listed;
        EXPECT_TRUE(wc.compare(line)) << line << " is on the allow-list but not in words_orig.txt";
        EXPECT_FALSE(wc.offensive(line)) << line << " is on the offensive list";
    }
    EXPECT_GT(listed, 0u);
}

// Near misses of every shipped word against a plain set of the list: the
// table's slots share their bits between a word's place and its hash.
TEST_F(WordCheckerTest, ShippedWordListNearMissesAgreeWithASet) {
    WordChecker wc;
    ASSERT_TRUE(wc.loadFile(std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt"));
    std::unordered_set<std::string> all;
    for (size_t i = 0; i < wc.size(); ++i) all.emplace(wc.wordAt(i));
    size_t listed = 0;
    for (size_t i = 0; i < wc.size(); ++i) {
        std::string w(wc.wordAt(i));
        // For "cart" this tries "carts", "car", "art" and "qcart". The entry must not be empty, as
        // substr(1) would throw, and a one-letter entry would give empty strings, which is why the
        // next line tests for that before reading miss[0].
        for (std::string miss : {w + "s", w.substr(0, w.size() - 1), w.substr(1), std::string(1, 'q') + w}) {
            // Some near misses are listed words themselves, so the set decides the expected
            // answer. The first-letter test mirrors compare, which refuses entries that don't
            // start with a lower-case letter.
            const bool expected = !miss.empty() && miss[0] >= 'a' && miss[0] <= 'z' && all.count(miss) > 0;
            listed += expected;
            ASSERT_EQ(wc.compare(miss), expected) << miss;
        }
    }
    EXPECT_GT(listed, 10000u) << "some of the changed words are words too";
}

TEST_F(WordCheckerTest, ShippedOffensiveListIsNeverDealt) {
    WordChecker wc;
    ASSERT_TRUE(wc.loadFile(std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt"));
    ASSERT_TRUE(wc.loadBlockedFile(std::string(VZ_SOURCE_DATA_DIR) + "/offensive_words.txt"));
    EXPECT_GT(wc.blockedCount(), 200u);
    EXPECT_TRUE(wc.blockedError().empty()) << wc.blockedError();
    size_t listed = 0;
    for (size_t i = 0; i < wc.size(); ++i) listed += wc.offensive(wc.wordAt(i));
    EXPECT_GT(listed, 100u);  // many are dictionary words, so the block matters
    EXPECT_TRUE(wc.compare("shit"));
    EXPECT_TRUE(wc.offensive("shit"));
    Random rng(77);
    for (int length = 2; length <= 7; ++length)
        for (int i = 0; i < 2000; ++i) {
            std::string w = wc.getWord(length, rng);
            // Also catches a length with nothing left to deal, since getWord would then return an
            // empty string.
            ASSERT_EQ(w.size(), static_cast<size_t>(length));
            ASSERT_FALSE(wc.offensive(w)) << w;
        }
}

}  // namespace
}  // namespace vz
