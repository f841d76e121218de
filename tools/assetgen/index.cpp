// assetgen_index: the list of the whole set (assets.json), in the manifest's
// order, from what each group says it made. A file two groups both claim is
// an error: their rules overlap, and which one drew the file last would
// depend on the build's timing.
//   assetgen_index --manifest manifest.json --out build/assets LIST...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "manifest.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace assetgen;

// Returns 2 for missing arguments and 1 for unreadable input or a clash. Names that no group made
// are only reported and still end in 0.
int main(int argc, char** argv) {
    std::string manifestFile, out;
    std::vector<std::string> lists;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A flag with no value after it falls through to the list files; if it wasn't given
        // earlier, the usage check below then stops the run.
        if (a == "--manifest" && i + 1 < argc)
            manifestFile = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else
            lists.push_back(a);
    }
    if (manifestFile.empty() || out.empty()) {
        std::fprintf(stderr, "usage: assetgen_index --manifest FILE --out DIR LIST...\n");
        return 2;
    }
    std::ifstream in(manifestFile);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // object test catches.
    json manifest = json::parse(in, nullptr, false);
    if (!manifest.is_object()) {
        std::fprintf(stderr, "assetgen_index: %s is not a JSON object\n", manifestFile.c_str());
        return 1;
    }
    // section -> name -> the groups that made it
    std::map<std::string, std::map<std::string, std::vector<std::string>>> makers;
    for (const auto& file : lists) {
        std::ifstream lin(file);
        json list = json::parse(lin, nullptr, false);
        if (!list.is_object()) {
            std::fprintf(stderr, "assetgen_index: %s is unreadable\n", file.c_str());
            return 1;
        }
        // The file name without folder and extension names the group: "lists/fx.json" becomes
        // "fx".
        std::string group = fs::path(file).stem().string();
        for (const char* section : kSections)
            for (const auto& name : list["made"].value(section, std::vector<std::string>{}))
                makers[section][name].push_back(group);
    }

    json produced = json::array();
    std::vector<std::string> unclaimed;
    int clashes = 0;
    std::map<std::string, int> counts;
    for (const char* section : kSections) {
        for (const json& e : manifest.value(section, json::array())) {
            std::string name = entryName(section, e);
            // Skeletons are tested by their kind, other entries by name. A skipped entry appears
            // neither in assets.json nor among the unclaimed names.
            if (unsafePath(std::string(section) == "skeletons" ? e.value("kind", "") : name)) continue;
            auto it = makers[section].find(name);
            if (it == makers[section].end()) {
                unclaimed.push_back(name);
                continue;
            }
            if (it->second.size() > 1) {
                std::fprintf(stderr, "assetgen_index: %s is drawn by both %s and %s; move its rules into one group\n",
                             name.c_str(), it->second[0].c_str(), it->second[1].c_str());
                // Counting instead of returning lets one run report every clash; with three makers
                // the message names the first two.
                ++clashes;
            }
            produced.push_back(name);
            ++counts[section];
        }
    }
    // Leaves before the write, so a clash doesn't touch an existing assets.json.
    if (clashes) return 1;
    // The temporary stream closes at the end of this statement, before the summary is printed.
    std::ofstream(fs::path(out) / "assets.json") << produced.dump(1) << "\n";
    // A section with nothing produced reads as 0, since the map creates missing counters at zero.
    std::printf("assetgen: %d images, %d sounds, %d skeletons from %zu groups\n", counts["images"],
                counts["sounds"] + counts["music"], counts["skeletons"], lists.size());
    for (const auto& u : unclaimed) std::printf("assetgen: nothing draws %s yet\n", u.c_str());
    return 0;
}
