// The letters table: codes and letters both ways, points, draw rates and
// the picture of every code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/letters.h"

namespace vz {
namespace {

// Maps 'a' to 'z' onto 1 to 26 by distance from 'a', so 'm' gives 12 + 1 = 13. There is no range
// check, so pass lower-case letters only.
int code(char c) { return c - 'a' + 1; }

TEST(Letters, CodesAndLettersBothWays) {
    EXPECT_EQ(giveLetter(1), "a");
    EXPECT_EQ(giveLetter(26), "z");
    // Codes on both sides of 1 to 26 give one space, not an empty string.
    for (int c : {-1, 0, kWildCard, kEmptySlot, kLockedSlot, kVideoTile, 31}) EXPECT_EQ(giveLetter(c), " ") << c;
    struct Case {
        char c;
        int code;
    };
    // A space reads back as the wildcard, so only the wildcard survives the trip through
    // giveLetter's " "; an empty or locked slot would come back as a wildcard. Capitals, signs and
    // NUL become empty slots.
    for (Case k : {Case{'a', 1},
                   {'m', 13},
                   {'z', 26},
                   {' ', kWildCard},
                   {'A', kEmptySlot},
                   {'#', kEmptySlot},
                   {'\0', kEmptySlot}})
        EXPECT_EQ(codeForLetter(k.c), k.code) << k.c;
    // One code per character, in order: h is 8, a is 1, the space is a wildcard, d is 4 and the
    // question mark, being no letter, is an empty slot.
    EXPECT_EQ(returnStringTable("ha d?"), (std::vector<int>{8, 1, kWildCard, 4, kEmptySlot}));
    EXPECT_TRUE(returnStringTable("").empty());
}

TEST(Letters, PointsByGroup) {
    struct Group {
        const char* letters;
        int points;
    };
    // The groups hold 12, 8 and 6 letters, so all 26 are checked once.
    for (Group g : {Group{"adegilnorstu", 1}, {"bcfhmpvw", 2}, {"jkqxyz", 3}})
        for (const char* p = g.letters; *p; ++p) EXPECT_EQ(letterPoints(code(*p)), g.points) << *p;
    for (int c : {0, kWildCard, kEmptySlot, kLockedSlot, kVideoTile, 99}) EXPECT_EQ(letterPoints(c), 0) << c;
}

TEST(Letters, DrawRatesKeepTheVowelsAloneAtTheTop) {
    struct Row {
        const char* letters;
        int rate;
    };
    // The fixed rows, then our own for v-z.
    for (Row r : {Row{"aeiou", 100}, {"dglnrst", 80}, {"bcfhmp", 60}, {"jkq", 40}, {"vwy", 60}, {"xz", 40}})
        for (const char* p = r.letters; *p; ++p) EXPECT_EQ(letterRate(code(*p)), r.rate) << *p;
    EXPECT_GT(letterRate(kWildCard), 0);
    EXPECT_LT(letterRate(kWildCard), 40) << "the wildcard is rarer than any letter";
    // Checked in both directions: a vowel below 100 fails, and so does a consonant or the wildcard
    // at 100.
    for (int c = 1; c <= kWildCard; ++c) EXPECT_EQ(letterRate(c) == 100, isVowel(c)) << c;
    for (int c : {0, kEmptySlot, kLockedSlot, kVideoTile}) EXPECT_EQ(letterRate(c), 0) << c;
}

TEST(Letters, PicturesOfEveryCode) {
    EXPECT_EQ(tileFace(1).up, "images/letters/btnLetterBoxUp.png");
    EXPECT_EQ(tileFace(21).up, "images/letters/btnLetterBoxUp.png");
    EXPECT_EQ(tileFace(26).glyph, "images/letters/primary/icnPrimaryLetterZ.png");
    EXPECT_EQ(tileFace(kWildCard).up, "images/letters/btnWildCardTileUp.png");
    EXPECT_EQ(tileFace(kEmptySlot).up, "images/letters/btnLetterBoxEmpty.png");
    EXPECT_EQ(tileFace(kLockedSlot).up, "images/letters/btnLetterBoxLocked.png");
    EXPECT_EQ(tileFace(kVideoTile).up, "images/letters/specials/video/btnDropTileUp.png");
    // A code no slot can hold shows as an empty slot instead of reading past the table.
    for (int c : {-5, 0, 31, 1000}) EXPECT_EQ(tileFace(c).up, tileFace(kEmptySlot).up) << c;

    EXPECT_EQ(boxLetterPicture(26, 4), "images/letters/x4/icnX4LetterZ.png");
    EXPECT_EQ(boxLetterPicture(1, 1), "images/letters/x1/icnX1LetterA.png");
    // A multiplier of 9 falls back to the x4 picture, the highest there is.
    EXPECT_EQ(boxLetterPicture(3, 9), "images/letters/x4/icnX4LetterC.png");
    EXPECT_EQ(boxLetterPicture(kWildCard, 1), "");
    EXPECT_EQ(emptyBoxPicture(1), "images/letters/icnBlank.png");
    EXPECT_EQ(emptyBoxPicture(1, true), "images/letters/icnBlankLeft.png");
    EXPECT_EQ(emptyBoxPicture(3), "images/letters/icnBlankX3.png");
    // Multiplier 0 gives the same blank as 1.
    EXPECT_EQ(emptyBoxPicture(0), "images/letters/icnBlank.png");
}

// Every picture the table names is in the art set the build draws.
TEST(Letters, EveryPictureIsDrawnByTheArtSet) {
    const std::filesystem::path art = VZ_ASSET_DIR;
    // The table's paths are relative to the art folder, so they are joined to it before the
    // lookup.
    auto has = [&](const std::string& path) { return std::filesystem::exists(art / path); };
    for (int c = 1; c <= kVideoTile; ++c) {
        EXPECT_TRUE(has(tileFace(c).up)) << c;
        EXPECT_TRUE(has(tileFace(c).down)) << c;
        EXPECT_TRUE(has(tileFace(c).glyph)) << c;
    }
    EXPECT_TRUE(has(kVideoTileMark));
    // Four multipliers by 26 letters make 104 pictures, plus one empty box for each multiplier.
    for (int m = 1; m <= 4; ++m) {
        EXPECT_TRUE(has(emptyBoxPicture(m))) << m;
        for (int c = 1; c <= 26; ++c) EXPECT_TRUE(has(boxLetterPicture(c, m))) << c << " x" << m;
    }
    EXPECT_TRUE(has(emptyBoxPicture(1, true)));
}

}  // namespace
}  // namespace vz
