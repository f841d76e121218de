#pragma once
// Start-up's part of the save record: reading settings.json (and what
// becomes of a file that can't be read or decoded), the repair of every key
// by the key table, the fill that brings an older file up to date, and the
// mirror globals filled from the record.
#include <string>
#include <vector>

#include "shell/game.h"

namespace vz {

inline constexpr const char* kSettingsFile = "settings.json";

// The record a first start makes, before the fill.
Record freshRecord();

// Loads settings.json into game.loadedSettings, after removing temporary
// saves that killed runs left behind. An absent file gives a fresh record.
// One that can't be decoded, or isn't an object, is kept aside
// ("settings.json.corrupt", the one before as ".corrupt.1" ...) and what can
// still be read of it plays on, or else a fresh record. One that exists but
// can't be read, or that can't be kept aside, stays where it is: the game
// plays on and never writes over it, and the title menu says so. Every key
// is repaired by the key table, one log line per key; an unknown key too
// large for any save keeps the file aside and is left out.
void loadSaveRecord(Game& game);
// Fills the keys a file lacks, as the older-file steps say and then from the
// key table; writes the file only when the level table had to be made.
void finishSaveRecordFill(Game& game);
// Copies the record into the mirror globals.
void fillMirrorGlobals(Game& game);

// Brings every known key of `record` into shape; returns one note per key
// changed (its first few repairs and their count).
std::vector<std::string> repairRecord(Record& record);

}  // namespace vz
