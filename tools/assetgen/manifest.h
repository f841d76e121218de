#pragma once
// The manifest's entries as the generator and the index of the set see them.
#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

// The manifest's sections, in the order the index lists what they made.
inline constexpr const char* kSections[] = {"images", "sounds", "music", "skeletons"};

// The name an entry is known by in the index: its path, or a skeleton's export.
inline std::string entryName(const std::string& section, const nlohmann::json& entry) {
    if (section == "skeletons") return entry.value("export", entry.value("kind", "") + ".json");
    return entry.value("path", "");
}

// Paths the generator refuses to write: outside the output folder.
inline bool unsafePath(const std::string& p) { return p.empty() || p[0] == '/' || p.find("..") != std::string::npos; }

}  // namespace assetgen
