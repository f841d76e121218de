#pragma once
// Every key of the save file, in one table: its name, its shape, the value a
// fresh record holds, what it reads as when absent, and the range it keeps.
// Screens name keys by these constants (key::currency, key::boss...) and
// read and write them through SaveRecord (shell/save_record.h); the repair at
// load (shell/save_record.h) walks the same table.
#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage.h"

namespace vz {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct FlagKey {
    const char* name;
    bool fallback;  // absent, or not a boolean
};

// A number outside its range is brought to the nearest allowed value at
// load: a level past the last is the finished game, not a fresh start.
struct NumberKey {
    const char* name;
    double fallback;  // absent, or not a finite number
    double lo = -kUnbounded, hi = kUnbounded;
    bool whole = false;  // a fraction is rounded down
};

// A string whose default is its absence.
struct TextKey {
    const char* name;
};

// A list of small whole numbers: tile codes, slot numbers, power-up codes.
struct CodeListKey {
    const char* name;
    int lo, hi;        // allowed codes
    size_t size;       // the most entries the game writes
    bool emptyOrFull;  // a list that is not empty holds exactly `size` entries
    // Per position, the code that replaces a bad entry or fills a short
    // list; 0 drops a bad entry instead.
    std::array<int, 10> fill;
};

namespace key {

inline constexpr FlagKey sfx{"sfx", true};
inline constexpr FlagKey music{"music", true};
inline constexpr FlagKey videoReviveTicker{"videoReviveTicker", false};
inline constexpr FlagKey payReviveTicker{"payReviveTicker", false};
inline constexpr FlagKey viewFacebook{"viewFacebook", false};
inline constexpr FlagKey viewTwitter{"viewTwitter", false};
inline constexpr FlagKey viewInstagram{"viewInstagram", false};
inline constexpr FlagKey viewTwitch{"viewTwitch", false};

inline constexpr NumberKey currency{"currency", 200, 0, kUnbounded, true};
inline constexpr NumberKey level{"level", 1, 1, 21, true};
inline constexpr NumberKey count{"count", 1, 1, 5, true};
inline constexpr NumberKey unlockedLevel{"unlockedLevel", 1, 1, 21, true};
inline constexpr NumberKey enemyHealth{"enemyHealth", 15};
inline constexpr NumberKey curEnemyHealth{"curEnemyHealth", 15};
inline constexpr NumberKey playerHealth{"playerHealth", 20};
inline constexpr NumberKey curPlayerHealth{"curPlayerHealth", 20};
inline constexpr NumberKey meter{"meter", 0};
inline constexpr NumberKey curMeter{"curMeter", 0};
inline constexpr NumberKey meterRatio{"meterRatio", 0.01};
// At most two letter slots and three power-up slots are ever locked (the
// rack reads any more as two).
inline constexpr NumberKey lock{"lock", 0, 0, 2, true};
inline constexpr NumberKey lockedInventory{"lockedInventory", 3, 0, 3, true};
inline constexpr NumberKey freezeCount{"freezeCount", 0, 0, 99, true};
inline constexpr NumberKey shieldCount{"shieldCount", 0, 0, 99, true};
inline constexpr NumberKey healCount{"healCount", 0, 0, 99, true};
inline constexpr NumberKey multiplyCount{"multiplyCount", 0, 0, 99, true};
inline constexpr NumberKey cureCount{"cureCount", 0, 0, 99, true};
inline constexpr NumberKey highscore{"highscore", 0};
inline constexpr NumberKey piggybank{"piggybank", 0, 0, kUnbounded, true};
inline constexpr NumberKey pool{"pool", 0, 0, kUnbounded, true};
inline constexpr NumberKey tutorialNum{"tutorialNum", 0};
inline constexpr NumberKey vidOne{"vidOne", 300, 0, 300};
inline constexpr NumberKey vidTwo{"vidTwo", 300, 0, 300};
inline constexpr NumberKey hintCost{"hintCost", 500};
inline constexpr NumberKey hintMultip{"hintMultip", 0.05};

inline constexpr TextKey enemyName{"enemyName"};
inline constexpr TextKey enemyTag{"enemyTag"};

// Power-up per equipped slot: 1-5 the kinds, 6 empty, 7 locked.
inline constexpr CodeListKey inventory{"inventory", 1, 7, 5, false, {6, 6, 6, 6, 6}};
// Tile code per rack slot; a bad one becomes an empty slot (28), which the rack refills.
inline constexpr CodeListKey letterPool{"letterPool", 1, 30, 10, true, {28, 28, 28, 28, 28, 28, 28, 28, 28, 28}};
// Multiplier per input box; a bad one becomes the box's own.
inline constexpr CodeListKey inputs{"inputs", 1, 4, 7, true, {1, 1, 1, 2, 2, 3, 3}};
// Rack slot numbers under a blocker; a bad one is dropped.
inline constexpr CodeListKey blockers{"blockers", 1, 10, 10, false, {}};

// Keys of their own shape, read through SaveRecord's named accessors.
inline constexpr const char* battleMode = "battleMode";                // false or "userTurn"/"enemyTurn"
inline constexpr const char* highestWordScored = "highestWordScored";  // {word, points}
inline constexpr const char* tilePowerHolder = "tilePowerHolder";      // ten false or {name, duration}
inline constexpr const char* inTutorial = "inTutorial";                // sixteen booleans
inline constexpr const char* boss = "boss";                            // seven {name, num, isDefeated}
inline constexpr const char* levelsUnlocked = "levelsUnlocked";        // twenty {active, price, name}

}  // namespace key

inline constexpr int kLevels = 20, kBosses = 7, kTutorialSteps = 16, kRackSlots = 10;

// One row of the table.
struct KeySpec {
    std::string name;
    // The value the start-up fill gives a file that lacks the key; null: the
    // key's default is its absence (or a screen adds it when first needed).
    std::function<Record()> fresh;
    // Part of the record a first start makes before the older-file steps.
    bool inNewRecord = false;
    // Brings a present value into shape, entry by entry where it is a list.
    // Adds one note per change, naming what was replaced; returns false when
    // the key must go.
    std::function<bool(Record& value, std::vector<std::string>& notes)> repair;
};

// Every key the game reads or writes, in the order a fresh record lists them.
const std::vector<KeySpec>& saveKeyTable();

// The default tables.
Record bossTable();
Record levelTable();

}  // namespace vz
