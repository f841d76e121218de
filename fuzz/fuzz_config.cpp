// config.json from the save folder, read over the built-in settings.
#include <cstdint>

#include "engine/log.h"
#include "fuzz/fuzz_common.h"
#include "shell/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = vz::fuzz::scratchDir("config");
    vz::fuzz::writeInput(dir, "config.json", data, size);
    vz::Log log;
    log.setEcho(false);
    vz::GameConfig cfg;
    vz::readConfigFile(dir / "config.json", cfg, log);
    return 0;
}
