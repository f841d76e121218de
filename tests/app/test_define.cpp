/*
 * Looks words up through app::defineWord, the code behind the --define flag, and compares the exit
 * code, the output and the error text. A listed word exits with 0 and prints JSON, with or without
 * meanings; an unlisted one exits with 1 and prints only an error. The last test parses the flag
 * without looking anything up.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/define.h"
#include "app/flags.h"

namespace vz {
namespace {

const std::vector<std::string> kRoots = {VZ_ASSET_DIR, VZ_SOURCE_DATA_DIR};

TEST(Define, PrintsTheLemmaPartOfSpeechAndGlossesAsOneJsonLine) {
    auto r = app::defineWord("Geese", kRoots);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.empty()) << r.err;
    ASSERT_FALSE(r.out.empty());
    // The first newline must also be the last character, so the output is exactly one line. The
    // check for empty output above keeps size() - 1 from wrapping round.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);
    auto line = nlohmann::json::parse(r.out);
    EXPECT_EQ(line["word"], "geese");
    ASSERT_FALSE(line["meanings"].empty());
    EXPECT_EQ(line["meanings"][0]["lemma"], "goose");
    EXPECT_EQ(line["meanings"][0]["partOfSpeech"], "noun");
    EXPECT_FALSE(line["meanings"][0]["glosses"].empty());
}

TEST(Define, AWordWithoutAMeaningSaysSoAndIsStillAWord) {
    auto r = app::defineWord("abacist", kRoots);
    EXPECT_EQ(r.exitCode, 0);
    auto line = nlohmann::json::parse(r.out);
    EXPECT_TRUE(line["meanings"].empty());
    EXPECT_EQ(line["note"], "No meaning on record.");
}

TEST(Define, AWordOutsideTheListFailsPlainly) {
    for (const char* w : {"zzzq", "be-", "x"}) {
        auto r = app::defineWord(w, kRoots);
        EXPECT_EQ(r.exitCode, 1) << w;
        EXPECT_TRUE(r.out.empty()) << w;
        EXPECT_NE(r.err.find("is not a word of the game's list"), std::string::npos) << r.err;
    }
}

TEST(Define, FlagTakesAWordAndRunsNothingElse) {
    auto r = app::parseFlags({"--define", "harms"});
    EXPECT_TRUE(r.run());
    EXPECT_EQ(r.options.define, "harms");
    // Nothing is played, so --headless needs no --frames.
    EXPECT_TRUE(app::parseFlags({"--headless", "--define=was"}).run());
    // A flag without its word exits with 2, apart from the 1 of an unlisted word.
    EXPECT_EQ(app::parseFlags({"--define"}).exitCode, 2);
}

}  // namespace
}  // namespace vz
