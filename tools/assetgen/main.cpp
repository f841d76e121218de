// assetgen: draws the game's images, synthesises its sounds and writes its
// skeleton exports into the build tree, from the manifest of every file the
// game asks for.
//   assetgen --manifest manifest.json --fonts data/fonts --out build/assets
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "registry.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace assetgen;

namespace {

std::string variant(const std::string& path, const char* suffix) {
    auto dot = path.rfind('.');
    return path.substr(0, dot) + suffix + path.substr(dot);
}

std::string soundFile(const std::string& path) {
    auto dot = path.rfind('.');
    return path.substr(0, dot) + ".wav";
}

bool unsafe(const std::string& p) { return p.empty() || p[0] == '/' || p.find("..") != std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
    std::string manifestFile, fontDir, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--manifest") manifestFile = argv[i + 1];
        else if (a == "--fonts") fontDir = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
    }
    if (manifestFile.empty() || out.empty()) {
        std::fprintf(stderr, "usage: assetgen --manifest FILE --fonts DIR --out DIR\n");
        return 2;
    }
    std::ifstream in(manifestFile);
    json manifest = json::parse(in, nullptr, false);
    if (!manifest.is_object()) {
        std::fprintf(stderr, "assetgen: %s is not a JSON object\n", manifestFile.c_str());
        return 1;
    }
    setFontDir(fontDir);
    auto started = std::chrono::steady_clock::now();
    json produced = json::array();
    int images = 0, sounds = 0, skeletons = 0, failed = 0;
    std::vector<std::string> unclaimed;

    for (const json& e : manifest.value("images", json::array())) {
        ImageSpec spec;
        spec.path = e.value("path", "");
        if (unsafe(spec.path)) continue;
        if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2) {
            spec.width = e["size"][0].get<double>();
            spec.height = e["size"][1].get<double>();
        }
        spec.look = e.value("look", "");
        const ImageRule* rule = bestRule(imageRules(), spec.path);
        if (!rule) {
            unclaimed.push_back(spec.path);
            continue;
        }
        if (spec.width <= 0 || spec.height <= 0) spec.width = rule->width, spec.height = rule->height;
        for (double scale : {1.0, 2.0}) {
            Art art(spec.width, spec.height, scale);
            rule->draw(art, spec);
            std::string rel = scale == 1 ? spec.path : variant(spec.path, "@2x");
            if (!art.save(fs::path(out) / rel)) ++failed;
        }
        produced.push_back(spec.path);
        ++images;
    }

    for (const char* group : {"sounds", "music"}) {
        for (const json& e : manifest.value(group, json::array())) {
            SoundSpec spec{e.value("path", ""), e.value("key", ""), e.value("look", ""), std::string(group) == "music"};
            if (unsafe(spec.path)) continue;
            const SoundRule* rule = bestRule(soundRules(), spec.path);
            if (!rule) {
                unclaimed.push_back(spec.path);
                continue;
            }
            if (!writeWav((fs::path(out) / soundFile(spec.path)).string(), rule->synth(spec))) ++failed;
            produced.push_back(spec.path);
            ++sounds;
        }
    }

    for (const json& e : manifest.value("skeletons", json::array())) {
        SkeletonSpec spec{e.value("kind", ""), e.value("scale", 1.0), e};
        if (unsafe(spec.kind)) continue;
        const SkeletonRule* rule = bestRule(skeletonRules(), spec.kind);
        if (!rule) {
            unclaimed.push_back(e.value("export", spec.kind + ".json"));
            continue;
        }
        rule->make(spec, out);
        produced.push_back(e.value("export", spec.kind + ".json"));
        ++skeletons;
    }

    std::ofstream(fs::path(out) / "assets.json") << produced.dump(1) << "\n";
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen: %d images, %d sounds, %d skeletons in %.0f ms\n", images, sounds, skeletons, ms);
    for (const auto& u : unclaimed) std::printf("assetgen: nothing draws %s yet\n", u.c_str());
    if (failed) std::fprintf(stderr, "assetgen: %d files could not be written\n", failed);
    return failed ? 1 : 0;
}
