#pragma once
// A file of the game's own beside settings.json (the word book, the daily
// record), read once. One that does not decode, or whose list is not a list,
// is kept aside like a damaged save and a fresh one starts; one that exists
// but cannot be read is left alone and must never be written over.
#include <optional>
#include <string>

#include "engine/storage.h"

namespace vz {

class Log;

struct SideFileNames {
    const char* file;     // "wordbook.json"
    const char* listKey;  // the key of its one list: "words"
    const char* lost;     // what a file that cannot be kept costs: "the words played this run"
    const char* fresh;    // what starts instead of a damaged one: "a fresh word book"
};

struct SideFile {
    std::optional<Record> value;  // the file's object, when it was there and sound
    bool untouchable = false;     // never write the file: it could not be read or moved aside
};

SideFile readSideFile(Storage& storage, Log& log, const SideFileNames& names);

}  // namespace vz
