#pragma once
// The letters table ("letters"): tile codes, letter points, draw rates and
// the picture of every code, on a rack tile and in an input box. Pure data,
// read by the rack, the input row and the draw.
//
// Codes: 1-26 the letters a-z, 27 wildcard, 28 empty slot, 29 locked slot,
// 30 video drop tile.
#include <string>
#include <string_view>
#include <vector>

namespace vz {

inline constexpr int kFirstLetter = 1, kLastLetter = 26;
inline constexpr int kWildCard = 27, kEmptySlot = 28, kLockedSlot = 29, kVideoTile = 30;
inline constexpr int kRackSize = 10, kInputBoxes = 7;

inline bool isLetterCode(int code) { return code >= kFirstLetter && code <= kLastLetter; }
// A code the draw can give: a letter or the wildcard.
inline bool isDrawnCode(int code) { return code >= kFirstLetter && code <= kWildCard; }
// Any code a slot or a save may hold.
inline bool isTileCode(int code) { return code >= kFirstLetter && code <= kVideoTile; }

// "a".."z" for 1-26, a blank for every other code.
std::string giveLetter(int code);
// 1-26 for a-z, 27 for a blank, 28 for anything else.
int codeForLetter(char c);
std::vector<int> returnStringTable(std::string_view word);

// 1, 2 or 3 for a letter, 0 for any other code.
int letterPoints(int code);
bool isVowel(int code);
// The draw threshold of codes 1-27; 0 for any other code. The vowels are the
// only codes of rate 100, which the vowel rule of the draw relies on.
int letterRate(int code);

// A rack tile: face, pressed face and the glyph drawn over the face.
struct TileFace {
    std::string up, down, glyph;
};
// keyboardLettersUp / Down / Primary of `code`; a code outside 1-30 shows
// as an empty slot.
const TileFace& tileFace(int code);
// The overlay a video drop tile shows in its slot.
inline constexpr const char* kVideoTileMark = "images/letters/specials/video/btnDrop2.png";

// `inputs`: the empty box of an effective multiplier 1-4 (clamped). The
// first box keeps its rounded left end.
std::string emptyBoxPicture(int multiplier, bool firstBox = false);
// regularInputs, x2Inputs, x3Inputs, x4Inputs: letter `code` as it stands
// in a box of effective multiplier 1-4 (clamped); "" for a code that is not
// a letter.
std::string boxLetterPicture(int code, int multiplier);

}  // namespace vz
