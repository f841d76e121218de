#include "board/letters.h"

#include <algorithm>
#include <array>

namespace vz {

namespace {

// Draw rates by code, a to z and then the wildcard. v, w and y come as
// often as the common consonants of rate 60, x and z as rarely as j, k, q;
// the wildcard is rare: a candidate in one roll out of eight, and then one
// among all twenty-seven codes (about one draw in two hundred).
constexpr std::array<int, 28> kRates{
    0,  100, 60, 60, 80, 100, 60, 80,  60, 100, 40, 40, 80, 60,  // a-m
    80, 100, 60, 40, 80, 80,  80, 100, 60, 60,  40, 60, 40,      // n-z
    10,                                                          // wildcard
};

constexpr std::array<int, 27> kPoints{
    0, 1, 2, 2, 1, 1, 2, 1, 2, 1, 3, 3, 1, 2,  // a-m
    1, 1, 2, 3, 1, 1, 1, 1, 2, 2, 3, 3, 3,     // n-z
};

std::string capital(int code) { return std::string(1, static_cast<char>('A' + code - 1)); }

std::array<TileFace, 31> buildFaces() {
    const std::string dir = "images/letters/";
    std::array<TileFace, 31> faces;
    for (int c = kFirstLetter; c <= kLastLetter; ++c)
        faces[c] = {dir + "btnLetterBoxUp.png", dir + "btnLetterBoxDown.png",
                    dir + "primary/icnPrimaryLetter" + capital(c) + ".png"};
    const std::string none = dir + "primary/icnPrimaryLetterNone.png";
    faces[kWildCard] = {dir + "btnWildCardTileUp.png", dir + "btnWildCardTileDown.png",
                        dir + "primary/icnPrimaryLetterWildCard.png"};
    faces[kEmptySlot] = {dir + "btnLetterBoxEmpty.png", dir + "btnLetterBoxEmpty.png", none};
    faces[kLockedSlot] = {dir + "btnLetterBoxLocked.png", dir + "btnLetterBoxLocked.png", none};
    faces[kVideoTile] = {dir + "specials/video/btnDropTileUp.png", dir + "specials/video/btnDropTileDown.png", none};
    faces[0] = faces[kEmptySlot];
    return faces;
}

}  // namespace

std::string giveLetter(int code) {
    return isLetterCode(code) ? std::string(1, static_cast<char>('a' + code - 1)) : " ";
}

int codeForLetter(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 1;
    if (c == ' ') return kWildCard;
    return kEmptySlot;
}

std::vector<int> returnStringTable(std::string_view word) {
    std::vector<int> codes;
    codes.reserve(word.size());
    for (char c : word) codes.push_back(codeForLetter(c));
    return codes;
}

int letterPoints(int code) { return isLetterCode(code) ? kPoints[code] : 0; }

bool isVowel(int code) {
    switch (code) {
        case 1:
        case 5:
        case 9:
        case 15:
        case 21:
            return true;
        default:
            return false;
    }
}

int letterRate(int code) { return isDrawnCode(code) ? kRates[code] : 0; }

const TileFace& tileFace(int code) {
    static const std::array<TileFace, 31> faces = buildFaces();
    return faces[isTileCode(code) ? code : 0];
}

std::string emptyBoxPicture(int multiplier, bool firstBox) {
    multiplier = std::clamp(multiplier, 1, 4);
    if (multiplier == 1) return firstBox ? "images/letters/icnBlankLeft.png" : "images/letters/icnBlank.png";
    return "images/letters/icnBlankX" + std::to_string(multiplier) + ".png";
}

std::string boxLetterPicture(int code, int multiplier) {
    if (!isLetterCode(code)) return "";
    const std::string m = std::to_string(std::clamp(multiplier, 1, 4));
    return "images/letters/x" + m + "/icnX" + m + "Letter" + capital(code) + ".png";
}

}  // namespace vz
