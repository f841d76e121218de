#pragma once
// What the save-file tests share: the record's part of start-up on its own,
// and a file as an earlier version of the game wrote it.
#include "harness.h"
#include "shell/save_load.h"

namespace vz::test {

// Runs the record's part of start-up only.
inline void fill(Harness& h) {
    loadSaveRecord(*h.game);
    finishSaveRecordFill(*h.game);
    fillMirrorGlobals(*h.game);
}

// A file an earlier version of the game wrote: everything but the title menu's keys.
inline Record upToDate() {
    return startupSave([](Record& r) { r["piggybank"] = 5; });
}

}  // namespace vz::test
