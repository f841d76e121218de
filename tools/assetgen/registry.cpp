#include "registry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace assetgen {

std::string ImageSpec::stem() const { return std::filesystem::path(path).stem().string(); }
std::string ImageSpec::folder() const {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::vector<ImageRule>& imageRules() {
    static std::vector<ImageRule> rules;
    return rules;
}
std::vector<SoundRule>& soundRules() {
    static std::vector<SoundRule> rules;
    return rules;
}
std::vector<SkeletonRule>& skeletonRules() {
    static std::vector<SkeletonRule> rules;
    return rules;
}

Register::Register(std::vector<ImageRule> images, std::vector<SoundRule> sounds, std::vector<SkeletonRule> skeletons) {
    for (auto& r : images) imageRules().push_back(std::move(r));
    for (auto& r : sounds) soundRules().push_back(std::move(r));
    for (auto& r : skeletons) skeletonRules().push_back(std::move(r));
}

bool globMatch(const std::string& pattern, const std::string& text) {
    // Iterative '*' matching with backtracking to the last star.
    size_t p = 0, t = 0, star = std::string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') star = p++, mark = t;
        else if (p < pattern.size() && pattern[p] == text[t]) ++p, ++t;
        else if (star != std::string::npos) p = star + 1, t = ++mark;
        else return false;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool writeWav(const std::string& file, const std::vector<float>& samples) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(kSampleRate), u32(kSampleRate * 2), u16(2), u16(16);
    out.write("data", 4), u32(bytes);
    for (float s : samples) {
        auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32000.0f));
        u16(static_cast<uint16_t>(v));
    }
    return static_cast<bool>(out);
}

}  // namespace assetgen
