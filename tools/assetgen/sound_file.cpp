// How the synthesised sounds are stored: 16-bit mono WAV.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "registry.h"
#include "writer.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

// Full scale: a little below 16 bits' 32767, for headroom.
constexpr float kFullScale = 32000.0f;

bool writeWav(const fs::path& file, const std::vector<float>& samples) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(kSampleRate), u32(kSampleRate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (float s : samples) {
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kFullScale));
        u16(static_cast<uint16_t>(v));
    }
    return static_cast<bool>(out);
}

bool writeSound(const std::string& outDir, const SoundSpec& spec, const std::vector<float>& samples) {
    fs::path file = fs::path(outDir) / spec.path;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    file.replace_extension(".wav");
    bool ok = writeWav(file, samples);
    wrote(file, ok);
    return ok;
}

const bool kWriterSet = (soundWriter() = writeSound, true);

}  // namespace

}  // namespace assetgen
