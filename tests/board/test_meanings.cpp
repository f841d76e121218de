#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/meanings.h"
#include "board/word_checker.h"
#include "case_names.h"
#include "engine/log.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

const fs::path kBuilt = fs::path(VZ_ASSET_DIR) / "meanings.txt";

// The file the build wrote, read once for the whole suite.
Meanings& built() {
    static Meanings m(kBuilt.string());
    return m;
}

bool hasMeaning(const std::vector<Meaning>& ms, const std::string& lemma, const std::string& pos) {
    for (const auto& m : ms)
        if (m.lemma == lemma && m.partOfSpeech == pos && !m.glosses.empty()) return true;
    return false;
}

struct LemmaCase {
    std::string word, lemma, pos;
};
void PrintTo(const LemmaCase& c, std::ostream* os) { *os << c.word << " -> " << c.lemma << " (" << c.pos << ")"; }

class MeaningsLemma : public ::testing::TestWithParam<LemmaCase> {};

// Inflected forms reach their entries by WordNet's rules: the detachment
// suffixes (harms) and the exception lists (dunner, travelled, geese, better, was).
TEST_P(MeaningsLemma, InflectedFormFindsItsEntry) {
    const auto& c = GetParam();
    auto ms = built().lookup(c.word);
    ASSERT_TRUE(built().error().empty()) << built().error();
    EXPECT_TRUE(hasMeaning(ms, c.lemma, c.pos)) << c.word << " has " << ms.size() << " meanings";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MeaningsLemma,
    ::testing::Values(LemmaCase{"harms", "harm", "noun"}, LemmaCase{"harms", "harm", "verb"},
                      LemmaCase{"dunner", "dun", "adjective"}, LemmaCase{"travelled", "travel", "verb"},
                      LemmaCase{"geese", "goose", "noun"}, LemmaCase{"better", "good", "adjective"},
                      LemmaCase{"better", "well", "adverb"}, LemmaCase{"was", "be", "verb"},
                      LemmaCase{"harm", "harm", "noun"}),
    [](const auto& info) { return test::caseName(info.param.word + " " + info.param.lemma + " " + info.param.pos); });

TEST(Meanings, AFormNeverLeadsToAProperName) {
    // "was" by the plural rule would be "wa", WordNet's Washington.
    for (const auto& m : built().lookup("was")) EXPECT_NE(m.lemma, "wa");
}

TEST(Meanings, WordsWithoutAnEntryHaveNone) {
    // In the game's list, not in WordNet by any rule; and not a word at all.
    EXPECT_TRUE(built().lookup("abacist").empty());
    EXPECT_TRUE(built().lookup("zzzq").empty());
    EXPECT_TRUE(built().lookup("").empty());
    EXPECT_TRUE(built().error().empty());
}

// No meaning on record is a slur or names one: a slur's only sense leaves the
// word without one, a word with clean senses keeps those, and a plain word of
// the offensive list ("horny plates") does not cost a sound definition.
TEST(Meanings, SlurSensesNeverShow) {
    EXPECT_TRUE(built().lookup("nigger").empty());
    EXPECT_TRUE(built().lookup("kike").empty());
    auto chink = built().lookup("chink");
    ASSERT_FALSE(chink.empty());
    EXPECT_TRUE(hasMeaning(chink, "chink", "noun"));
    EXPECT_FALSE(built().lookup("armadillo").empty());

    WordChecker list;
    ASSERT_TRUE(list.loadFile(VZ_SOURCE_DATA_DIR "/words_orig.txt"));
    std::ifstream blockedFile(VZ_SOURCE_DATA_DIR "/offensive_words.txt");
    std::set<std::string> blocked;
    for (std::string w; blockedFile >> w;) blocked.insert(w);
    ASSERT_GT(blocked.size(), 100u);
    // The list's slurs: the words of it left without any meaning.
    std::set<std::string> slurs;
    for (const std::string& w : blocked)
        if (built().lookup(w).empty()) slurs.insert(w);
    ASSERT_TRUE(slurs.count("kike"));
    // Split into words by hand: GCC 12 warns inside <regex> under the sanitizers.
    auto words = [](const std::string& text) {
        std::vector<std::string> out(1);
        for (char c : text) {
            if (c >= 'a' && c <= 'z')
                out.back() += c;
            else if (!out.back().empty())
                out.emplace_back();
        }
        return out;
    };
    size_t defined = 0;
    std::vector<std::string> bad;
    for (size_t i = 0; i < list.size(); ++i) {
        auto ms = built().lookup(list.wordAt(i));
        defined += !ms.empty();
        for (const auto& m : ms)
            for (std::string g : m.glosses) {
                for (char& c : g) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                bool dirty = g.find("offensive term") != std::string::npos ||
                             g.find("offensive name") != std::string::npos ||
                             g.find("offensive word") != std::string::npos;
                for (const std::string& w : words(g)) dirty = dirty || w == "slur" || slurs.count(w) > 0;
                if (dirty && bad.size() < 10) bad.push_back(std::string(list.wordAt(i)) + ": " + g);
            }
    }
    EXPECT_TRUE(bad.empty()) << bad.front();
    // Most of the list has a meaning; a rebuilt file that lost its senses shows here.
    EXPECT_GT(defined, list.size() * 7 / 10);
}

const std::string kSmall =
    "vorrik-meanings 1\n"
    "words 3 senses 2\n"
    "geese\tn:goose\n"
    "goose\tn\tv\n"
    "honk\tn:nothing\tv\n"
    "goose\tn\tweb-footed bird\ta silly person\n"
    "honk\tv\tmake a loud noise like a goose\n";

TEST(Meanings, ReadsRefsToLemmasAndSkipsRefsToNothing) {
    Meanings m;
    ASSERT_TRUE(m.loadText(kSmall)) << m.error();
    auto geese = m.lookup("geese");
    ASSERT_EQ(geese.size(), 1u);
    EXPECT_EQ(geese[0].lemma, "goose");
    EXPECT_EQ(geese[0].partOfSpeech, "noun");
    EXPECT_EQ(geese[0].glosses, (std::vector<std::string>{"web-footed bird", "a silly person"}));
    // goose's verb has no sense line, honk's noun points at a missing lemma.
    EXPECT_EQ(m.lookup("goose").size(), 1u);
    auto honk = m.lookup("honk");
    ASSERT_EQ(honk.size(), 1u);
    EXPECT_EQ(honk[0].partOfSpeech, "verb");
    EXPECT_TRUE(m.lookup("gee").empty());
    EXPECT_TRUE(m.lookup("geesex").empty());
}

struct Damage {
    std::string name, text;
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

class MeaningsDamaged : public ::testing::TestWithParam<Damage> {};

// A damaged file gives no meanings at all, rather than some wrong ones.
TEST_P(MeaningsDamaged, DegradesToNoMeanings) {
    Meanings m;
    EXPECT_FALSE(m.loadText(GetParam().text));
    EXPECT_FALSE(m.error().empty());
    EXPECT_TRUE(m.lookup("geese").empty());
    EXPECT_TRUE(m.lookup("goose").empty());
    EXPECT_EQ(m.wordCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MeaningsDamaged,
    ::testing::Values(Damage{"empty", ""}, Damage{"cut mid line", kSmall.substr(0, kSmall.size() - 9)},
                      Damage{"cut at a line", kSmall.substr(0, kSmall.find("honk\tv"))},
                      Damage{"no header", kSmall.substr(kSmall.find('\n') + 1)},
                      Damage{"other version", replaced(kSmall, "meanings 1", "meanings 2")},
                      Damage{"counts too high", replaced(kSmall, "senses 2", "senses 3")},
                      Damage{"counts too low", replaced(kSmall, "senses 2", "senses 1")},
                      Damage{"huge count", replaced(kSmall, "words 3", "words 99999999999999999999")},
                      Damage{"words out of order", replaced(kSmall, "geese\tn:goose", "hoot\tn:goose")},
                      Damage{"bad part of speech", replaced(kSmall, "goose\tn\tv", "goose\tn\tx")},
                      Damage{"ref without lemma", replaced(kSmall, "n:goose", "n:")},
                      Damage{"empty gloss", replaced(kSmall, "\ta silly person", "\t")},
                      Damage{"control byte", replaced(kSmall, "silly", std::string("si\0ly", 5))},
                      Damage{"upper case word", replaced(kSmall, "geese", "Geese")},
                      Damage{"binary", std::string(64, '\xff') + "\n"}),
    [](const auto& info) { return test::caseName(info.param.name); });

TEST(Meanings, AnUnreadableFileIsOneWarningAndNoCrash) {
    fs::path dir = fs::path(VZ_TEST_TMP) / "meanings";
    fs::create_directories(dir);
    fs::path bad = dir / "meanings.txt";
    std::ofstream(bad, std::ios::binary) << kSmall.substr(0, 40);
    for (const fs::path& path : {bad, dir / "missing.txt", fs::path()}) {
        auto log = std::make_shared<Log>();
        log->setEcho(false);
        Meanings m(path.string(), log);
        EXPECT_FALSE(m.attempted());  // nothing read before it is asked
        EXPECT_TRUE(m.lookup("geese").empty());
        EXPECT_TRUE(m.lookup("goose").empty());
        EXPECT_EQ(log->lines().size(), 1u) << path;
        EXPECT_TRUE(log->contains("no word meanings")) << path;
    }
}

}  // namespace
}  // namespace vz
