// Start-up refuses to run a game that could not judge a single word.
#include <gtest/gtest.h>

#include "board/word_checker.h"
#include "harness.h"
#include "screens/screens.h"

namespace vz::test {
namespace {

// Feeds startUp word lists it cannot use and expects an error text back instead of an open screen.
// Each case gives the file's content and the end of the message; the test puts the file's folder
// in front of the resource roots before calling startUp. The last test adds no root and expects no
// error.
struct WordListCase {
    const char* name;
    const char* text;
    const char* says;  // after the file's path
};
// gtest finds this through argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WordListCase& c, std::ostream* os) { *os << c.name; }

class UnusableWordList : public ::testing::TestWithParam<WordListCase> {};

TEST_P(UnusableWordList, StopsStartUpNamingTheFileOnce) {
    Harness h("startup-words");
    auto root = h.saveDir / "data";
    const auto file = root / "words_orig.txt";
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // startUp reads it.
    std::ofstream(file) << GetParam().text;
    h.engine->resources.prependRoot(root);
    h.log().setEcho(false);
    auto error = startUp(*h.game, registerScreens);
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "the word list " + file.string() + " " + GetParam().says);
    EXPECT_FALSE(h.engine->scenes->current()) << "no screen opens";
}

INSTANTIATE_TEST_SUITE_P(Lists, UnusableWordList,
                         ::testing::Values(WordListCase{"empty", "", "is not a JSON array"},
                                           WordListCase{"notJson", "aardvark\nabacus\n", "is not a JSON array"},
                                           WordListCase{"emptyArray", "[]", "holds no words"},
                                           WordListCase{"noWords", "[1, 2, 3]", "holds no words"},
                                           WordListCase{"noPlayableWord", "[\"a\", \"X\"]",
                                                        "holds no playable word (two or more letters a..z)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartUp, TheBundledWordListIsUsable) {
    Harness h("startup-ok");
    ASSERT_FALSE(startUp(*h.game, registerScreens));
    EXPECT_TRUE(h.game->dictionary().compare("robot"));
}

}  // namespace
}  // namespace vz::test
