// The save file as start-up meets it: load (or quarantine), repair, fill,
// the mirror globals, then the next save. A second start then reads what
// the first wrote and must find the same record with nothing to repair.
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "fuzz/fuzz_common.h"
#include "shell/game.h"
#include "shell/save_load.h"

namespace {

// One engine for every run: start-up's record steps touch only its storage
// and log, and building a stage per run would be most of the time.
vz::Engine& sharedEngine(const std::filesystem::path& dir) {
    static vz::Engine* engine = [&] {
        auto* e = new vz::Engine(320.0f, 568.0f);
        e->log->setEcho(false);
        e->storage.setSaveDir(dir);
        return e;
    }();
    engine->log->clear();
    return *engine;
}

vz::Record start(const std::filesystem::path& dir, bool* untouched) {
    vz::Engine& engine = sharedEngine(dir);
    vz::GameConfig cfg;
    cfg.loopbackOnly = true;
    vz::Game game(engine, cfg);
    vz::loadSaveRecord(game);
    vz::finishSaveRecordFill(game);
    vz::fillMirrorGlobals(game);
    // False only when the file on disk is kept as it was found.
    *untouched = !game.writeSettings();
    return game.loadedSettings.json();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = vz::fuzz::scratchDir("save");
    vz::fuzz::writeInput(dir, vz::kSettingsFile, data, size);
    bool untouched = false;
    vz::Record first = start(dir, &untouched);
    if (untouched) return 0;
    bool again = false;
    vz::Record second = start(dir, &again);
    VZ_FUZZ_CHECK(!again);
    VZ_FUZZ_CHECK(second == first);
    VZ_FUZZ_CHECK(vz::repairRecord(second).empty());
    return 0;
}
