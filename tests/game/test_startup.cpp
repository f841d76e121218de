// Start-up refuses to run a game that could not judge a single word.
#include <gtest/gtest.h>

#include "board/word_checker.h"
#include "harness.h"
#include "screens/screens.h"

namespace vz::test {
namespace {

struct WordListCase {
    const char* name;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case prints its name instead of
// raw bytes.
void PrintTo(const WordListCase& c, std::ostream* os) { *os << c.name; }

class UnusableWordList : public ::testing::TestWithParam<WordListCase> {};

TEST_P(UnusableWordList, StopsStartUpNamingTheFile) {
    Harness h("startup-words");
    auto root = h.saveDir / "data";
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // startUp looks for it.
    std::ofstream(root / "words_orig.txt") << GetParam().text;
    // Goes ahead of the existing roots, so this list is found before the bundled one.
    h.engine->resources.prependRoot(root);
    h.log().setEcho(false);
    auto error = startUp(*h.game, registerScreens);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find((root / "words_orig.txt").string()), std::string::npos) << *error;
    EXPECT_FALSE(h.engine->scenes->current()) << "no screen opens";
}

// The last two lists are valid JSON yet hold no string. Names become test names, so keep them
// alphanumeric and unique.
INSTANTIATE_TEST_SUITE_P(Lists, UnusableWordList,
                         ::testing::Values(WordListCase{"empty", ""}, WordListCase{"notJson", "aardvark\nabacus\n"},
                                           WordListCase{"emptyArray", "[]"}, WordListCase{"noWords", "[1, 2, 3]"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartUp, TheBundledWordListIsUsable) {
    Harness h("startup-ok");
    ASSERT_FALSE(startUp(*h.game, registerScreens));
    EXPECT_TRUE(h.game->dictionary().compare("robot"));
}

}  // namespace
}  // namespace vz::test
