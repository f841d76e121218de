// The tutorial script: every step read as the overlay reads it.
#include <cstdint>

#include "engine/log.h"
#include "engine/resources.h"
#include "fuzz/fuzz_common.h"
#include "kit/tutorial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = vz::fuzz::scratchDir("tutorial");
    vz::fuzz::writeInput(dir, "tutorial.json", data, size);
    auto log = std::make_shared<vz::Log>();
    log->setEcho(false);
    vz::Resources resources(log);
    resources.addRoot(dir);
    // Eighteen steps are asked for, 0 to 17. A step that yields nothing for this input is skipped;
    // one that yields pages must have at least one, and the balloon of each page must be filled.
    for (int step = 0; step <= 17; ++step) {
        auto pages = vz::readTutorialStep(resources, step);
        if (!pages) continue;
        VZ_FUZZ_CHECK(!pages->empty());
        for (auto& page : *pages) VZ_FUZZ_CHECK(!page.balloon.empty());
    }
    return 0;
}
