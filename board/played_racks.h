#pragma once
// The racks of the level's run as the player submitted them, each with the
// word played from it, so the prize screen can show what the racks allowed.
// Kept in memory for the battle shown, like its best word.
#include <cstddef>
#include <string>
#include <vector>

#include "board/letter_draw.h"
#include "board/word_finder.h"

namespace vz {

struct PlayedRack {
    // The ten slots as the finder takes them: the placed letters back in the
    // slots they came from (a wildcard letter as a wildcard, a drop tile's as
    // code 30); a covered slot holds nothing.
    RackCodes rack{};
    bool dropTiles = true;  // an open drop tile could stand for any letter
    bool multiplier = false;
    std::string word;  // lowercase, as the dictionary has it
    int score = 0;
    bool attack = true;
};

struct MissedWord {
    std::string word;
    int score = 0;
};

// The best words the racks allowed that scored more than the word played from
// that rack and were played nowhere in the run, best first, each once, at
// most `count` of them.
std::vector<MissedWord> missedWords(const std::vector<PlayedRack>& racks, const WordFinder& finder, size_t count);

}  // namespace vz
