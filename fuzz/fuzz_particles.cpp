// A particle description: parsed, then an emitter started, run for a
// second of frames, painted bounds and all, stopped and run out.
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/particles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vz::Log log;
    log.setEcho(false);
    auto description = vz::parseEmitterDescription(std::string(reinterpret_cast<const char*>(data), size), "fuzz", log);
    if (!description->loaded) return 0;
    vz::ParticleEmitter emitter(description, size);
    emitter.start();
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 40) emitter.stop();
        emitter.update(1000.0 / 60.0);
        for (auto& p : emitter.particles()) {
            (void)p.color();
            (void)p.size();
        }
        (void)emitter.contentBounds();
    }
    return 0;
}
