/*
 * Holds the process-wide rule tables that drawing units fill and bestRule searches, plus the
 * wildcard match that search relies on. Each table is a function-local static built on first use,
 * so a Register object constructed during static initialisation can append to it whatever order
 * the units start in. Rules keep their registration order within a table.
 */
#include "registry.h"

#include <filesystem>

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
        if (p < pattern.size() && pattern[p] == '*')
            star = p++, mark = t;
        else if (p < pattern.size() && pattern[p] == text[t])
            ++p, ++t;
        else if (star != std::string::npos)
            p = star + 1, t = ++mark;
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

SoundWriter& soundWriter() {
    // Null until someone assigns through the returned reference, so test it before calling.
    static SoundWriter writer = nullptr;
    return writer;
}

}  // namespace assetgen
