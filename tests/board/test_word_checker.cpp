#include "board/word_checker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

class WordCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        clearLog();
    }
    void TearDown() override { setLogEcho(true); }

    static WordChecker loaded(std::string_view json) {
        WordChecker wc;
        EXPECT_TRUE(wc.loadText(json)) << json;
        return wc;
    }
    static std::vector<std::string> words(const WordChecker& wc) {
        std::vector<std::string> out;
        for (size_t i = 0; i < wc.size(); ++i) out.emplace_back(wc.wordAt(i));
        return out;
    }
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
    const Case cases[] = {
        {"hand", true},  {"car", true},    {"cart", true},  {"ox", true},    {"zebra", true},
        {"a", true},     {"HAND", false},  {"Hand", false}, {"hAND", false}, {"", false},
        {" ", false},    {" hand", false}, {"hand ", false}, {"ha nd", false}, {"han", false},
        {"hands", false}, {"zebr", false}, {"b", false},    {"-hand", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wc.compare(c.word), c.accepted) << '"' << c.word << '"';
}

TEST_F(WordCheckerTest, ListedStringsNotStartingWithLowerCaseLetterAreNeverAccepted) {
    // Raw UTF-8 here sends the decoder down its nlohmann path.
    WordChecker wc = loaded(R"(["Zulu", "1st", " pad", "_ab", "{x}", "éclair", "", "zulu"])");
    for (const char* w : {"Zulu", "1st", " pad", "_ab", "{x}", "éclair", ""}) EXPECT_FALSE(wc.compare(w)) << w;
    EXPECT_TRUE(wc.compare("zulu"));
    EXPECT_EQ(wc.size(), 8u);
}

TEST_F(WordCheckerTest, GetWordCanReturnUnplayableEntries) {
    WordChecker wc = loaded(R"(["Zulu", "1st2", "cart"])");
    Random rng(7);
    std::set<std::string> seen;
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
        {"[]", {}},
        {" \r\n\t[ \n ] \n", {}},
        {"[\"cat\"]", {"cat"}},
        {"\n[ \"cat\" ,\r\n\t\"dog\"\n]\n", {"cat", "dog"}},
        {R"(["a\"b", "c\\d", "e\/f", "\b\f\n\r\t"])", {"a\"b", "c\\d", "e/f", "\b\f\n\r\t"}},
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
    const char* cases[] = {
        "",
        "   ",
        "cat dog",
        "[\"cat\",",
        "[\"cat\",]",
        "[\"cat\" \"dog\"]",
        "[\"cat\"] x",
        "[\"cat\"][\"dog\"]",
        "[\"ca\tt\"]",      // raw control character
        "[\"c\\qat\"]",     // unknown escape
        "[\"\\u12\"]",      // short \u
        "[\"\\ud800\"]",    // lone surrogate
        "[\"\\udc00x\"]",
        "[\"caf\xe9\"]",    // ISO-8859-1 byte, not UTF-8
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

// What nlohmann reads from the text: the array's strings, or nothing when it
// isn't an array.
std::optional<std::vector<std::string>> nlohmannStrings(const std::string& json) {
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
        "  [\"a\" ,\"b\",\n\"c\"]  ",
        R"(["\\u0041", "\"", "\/\/", "\u00ff\u0100\u07ff\u0800\uffff", "\uD834\uDD1E"])",
        R"(["", "", "x"])",
        R"(["ok", 3, "fine"])",
    };
    const std::string inserts[] = {"\\\"", "\\\\", "\\n", "\\u00e9", "\\ud83d\\ude00", "\t",
                                   "\x01", "\xc3\xa9", "\xe9", "\\x", "\\u12", "\\udc00", "\""};
    const std::string word = "abcdefghijklmnopqr";
    for (const std::string& insert : inserts)
        for (size_t at = 0; at <= word.size(); ++at)
            texts.push_back("[\"" + word.substr(0, at) + insert + word.substr(at) + "\", \"tail\"]");

    Random rng(99);
    const std::string pieces[] = {"\"", "\\", ",", "[", "]", " ", "a", "u", "0", "\x7f", "\x80", "\n"};
    for (int round = 0; round < 400; ++round) {
        nlohmann::json list = nlohmann::json::array();
        const int n = rng.range(0, 6);
        for (int k = 0; k < n; ++k) {
            std::string w;
            const int len = rng.range(0, 20);
            for (int c = 0; c < len; ++c) w += static_cast<char>(rng.range(0x20, 0x7e));
            list.push_back(w);
        }
        std::string text = list.dump();
        const int pos = rng.range(0, static_cast<int>(text.size()) - 1);
        switch (rng.range(0, 3)) {
            case 0: break;
            case 1: text.erase(pos, 1); break;
            case 2: text.insert(pos, pieces[rng.range(0, 11)]); break;
            case 3: text.resize(pos); break;
        }
        texts.push_back(text);
    }

    for (const std::string& json : texts) {
        const auto expected = nlohmannStrings(json);
        WordChecker wc;
        ASSERT_EQ(wc.loadText(json), expected.has_value()) << json;
        if (expected) {
            EXPECT_EQ(words(wc), *expected) << json;
        }
    }
}

TEST_F(WordCheckerTest, EachLoadReplacesTheList) {
    WordChecker wc = loaded(R"(["cat", "dog"])");
    ASSERT_TRUE(wc.loadText(R"(["emu"])"));
    EXPECT_FALSE(wc.compare("cat"));
    EXPECT_TRUE(wc.compare("emu"));
    EXPECT_EQ(wc.size(), 1u);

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
    fs::remove(missing);
    const std::string paths[] = {
        missing.string(),
        tmpFile("empty.txt", "").string(),
        tmpFile("text.txt", "hand\ncart\n").string(),
        tmpFile("object.txt", R"({"hand": true})").string(),
        tmpFile("cut.txt", "[\"hand\", \"ca").string(),
        (fs::path(VZ_TEST_TMP) / "word_checker").string(),  // a directory
    };
    for (const std::string& path : paths) {
        clearLog();
        WordChecker wc;
        EXPECT_FALSE(wc.loadFile(path)) << path;
        EXPECT_EQ(wc.size(), 0u) << path;
        EXPECT_FALSE(wc.compare("hand")) << path;
        EXPECT_TRUE(logContains(path)) << path;
    }
}

TEST_F(WordCheckerTest, ShippedWordList) {
    WordChecker wc;
    ASSERT_TRUE(wc.loadFile(std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt"));
    EXPECT_GT(wc.size(), 100000u);
    for (size_t i = 0; i < wc.size(); ++i) {
        std::string_view w = wc.wordAt(i);
        ASSERT_GE(w.size(), 2u) << i;
        for (char c : w) ASSERT_TRUE(c >= 'a' && c <= 'z') << w;
        ASSERT_TRUE(wc.compare(w)) << w;
    }
    for (const char* w : {"hand", "ox", "go", "cat", "zebra", "abandon"}) EXPECT_TRUE(wc.compare(w)) << w;
    for (const char* w : {"cs", "ts", "kb", "ks", "ln", "Hand", "han"}) EXPECT_FALSE(wc.compare(w)) << w;
    Random rng(5);
    for (int length = 2; length <= 7; ++length) {
        std::string w = wc.getWord(length, rng);
        EXPECT_EQ(w.size(), static_cast<size_t>(length));
        EXPECT_TRUE(wc.compare(w)) << w;
    }
}

}  // namespace
}  // namespace vz
