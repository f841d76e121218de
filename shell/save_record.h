#pragma once
// The save record: its keys and defaults, the start-up fill that brings an
// older file up to date, the repair of values of the wrong shape, and the
// mirror globals filled from it.
#include "engine/storage.h"
#include "shell/game.h"

namespace vz {

inline constexpr const char* kSettingsFile = "settings.json";

Record freshRecord();
Record bossTable();
Record levelTable();

// Loads settings.json into game.loadedSettings. An absent file gives a fresh
// record; one that can't be decoded, or isn't an object, is moved aside as
// "settings.json.corrupt" and a fresh record starts. Known keys of the wrong
// shape are replaced by their defaults.
void loadSaveRecord(Game& game);
// Fills the keys an older file lacks; writes the file only when the level
// table had to be made.
void finishSaveRecordFill(Game& game);
// Copies the record into the mirror globals.
void fillMirrorGlobals(Game& game);

// Replaces known keys whose value has the wrong shape by their default (or
// drops them where the default is absence). Returns the keys repaired.
std::vector<std::string> repairRecord(Record& record);

// Whole number from a JSON value, clamped so that any number converts safely.
int recordInt(const Record& value, int fallback);
double recordNumber(const Record& value, double fallback);

}  // namespace vz
