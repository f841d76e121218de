// assetgen_<group>: draws the images, synthesises the sounds and writes the
// skeleton exports that one group of drawing units owns (the units it is
// linked with register what they make), from the manifest of every file the
// game asks for. The build runs one per group, so an edit redraws only its
// own group; assetgen_index then lists the whole set.
//   assetgen_board --manifest manifest.json --fonts data/fonts --out build/assets --list LIST
// LIST says what the group made and fingerprints what it made it from (the
// program itself, its manifest entries, the fonts). When those are unchanged
// and its files are all there, as after an edit to another group's part of
// the manifest, a run only checks and returns.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "manifest.h"
#include "registry.h"
#include "writer.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace assetgen;

namespace {

struct Claim {
    std::string section;
    const json* entry;
    const void* rule;
};

// 64-bit FNV-1a: enough to tell one build's inputs from another's.
struct Hash {
    uint64_t h = 14695981039346656037ull;
    void add(const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
    }
    void add(const std::string& s) { add(s.data(), s.size() + 1); }
    bool addFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        std::vector<char> buf(1 << 16);
        while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
            add(buf.data(), static_cast<size_t>(in.gcount()));
        return true;
    }
    std::string hex() const {
        char s[17];
        std::snprintf(s, sizeof s, "%016" PRIx64, h);
        return s;
    }
};

std::string variant(const std::string& path, const char* suffix) {
    auto dot = path.rfind('.');
    return path.substr(0, dot) + suffix + path.substr(dot);
}

std::vector<Claim> claims(const json& manifest) {
    std::vector<Claim> out;
    for (const char* section : kSections) {
        if (!manifest.contains(section) || !manifest[section].is_array()) continue;
        for (const json& e : manifest[section]) {
            std::string s = section;
            const void* rule = nullptr;
            if (s == "images") {
                std::string path = e.value("path", "");
                if (!unsafePath(path)) rule = bestRule(imageRules(), path);
            } else if (s == "skeletons") {
                std::string kind = e.value("kind", "");
                if (!unsafePath(kind)) rule = bestRule(skeletonRules(), kind);
            } else {
                std::string path = e.value("path", "");
                if (!unsafePath(path)) rule = bestRule(soundRules(), path);
            }
            if (rule) out.push_back({s, &e, rule});
        }
    }
    return out;
}

// Everything the group's files are made from; empty when the program cannot read itself.
std::string fingerprint(const std::vector<Claim>& todo, const fs::path& fontDir) {
    Hash h;
    if (!h.addFile("/proc/self/exe")) return "";
    bool draws = false;
    for (const Claim& c : todo) {
        h.add(c.section), h.add(c.entry->dump());
        draws = draws || c.section == "images" || c.section == "skeletons";
    }
    if (draws && fs::is_directory(fontDir)) {
        std::vector<fs::path> fonts;
        for (const auto& f : fs::directory_iterator(fontDir))
            if (f.path().extension() == ".ttf") fonts.push_back(f.path());
        std::sort(fonts.begin(), fonts.end());
        for (const auto& f : fonts) h.add(f.filename().string()), h.addFile(f);
    }
    return h.hex();
}

bool upToDate(const fs::path& listFile, const std::string& print, const fs::path& out) {
    if (print.empty()) return false;
    std::ifstream in(listFile);
    json list = json::parse(in, nullptr, false);
    if (!list.is_object() || list.value("fingerprint", "") != print) return false;
    for (const auto& f : list.value("files", std::vector<std::string>{}))
        if (!fs::exists(out / f)) return false;
    return true;
}

void make(const Claim& c, const std::string& out) {
    const json& e = *c.entry;
    if (c.section == "images") {
        const auto* rule = static_cast<const ImageRule*>(c.rule);
        ImageSpec spec;
        spec.path = e.value("path", "");
        if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2) {
            spec.width = e["size"][0].get<double>();
            spec.height = e["size"][1].get<double>();
        }
        spec.look = e.value("look", "");
        if (spec.width <= 0 || spec.height <= 0) spec.width = rule->width, spec.height = rule->height;
        for (double scale : {1.0, 2.0}) {
            Art art(spec.width, spec.height, scale);
            rule->draw(art, spec);
            art.save(fs::path(out) / (scale == 1 ? spec.path : variant(spec.path, "@2x")));
        }
    } else if (c.section == "skeletons") {
        const auto* rule = static_cast<const SkeletonRule*>(c.rule);
        rule->make(SkeletonSpec{e.value("kind", ""), e.value("scale", 1.0), e}, out);
    } else {
        const auto* rule = static_cast<const SoundRule*>(c.rule);
        bool music = c.section == "music";
        SoundSpec spec{e.value("path", ""), e.value("key", ""), e.value("look", ""), music,
                       music || rule->loop, e.value("role", "")};
        std::vector<float> samples = rule->synth(spec);
        if (!soundWriter() || !soundWriter()(out, spec, samples)) wrote(fs::path(out) / spec.path, false);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifestFile, fontDir, out, listFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--manifest")
            manifestFile = argv[i + 1];
        else if (a == "--fonts")
            fontDir = argv[i + 1];
        else if (a == "--out")
            out = argv[i + 1];
        else if (a == "--list")
            listFile = argv[i + 1];
    }
    if (manifestFile.empty() || out.empty() || listFile.empty()) {
        std::fprintf(stderr, "usage: %s --manifest FILE --fonts DIR --out DIR --list FILE\n", argv[0]);
        return 2;
    }
    std::string group = fs::path(listFile).stem().string();
    std::ifstream in(manifestFile);
    json manifest = json::parse(in, nullptr, false);
    if (!manifest.is_object()) {
        std::fprintf(stderr, "assetgen %s: %s is not a JSON object\n", group.c_str(), manifestFile.c_str());
        return 1;
    }
    auto started = std::chrono::steady_clock::now();
    std::vector<Claim> todo = claims(manifest);
    std::string print = fingerprint(todo, fontDir);
    if (upToDate(listFile, print, out)) {
        // Newer than its inputs again, so the build stops asking.
        std::error_code ec;
        fs::last_write_time(listFile, fs::file_time_type::clock::now(), ec);
        std::printf("assetgen %s: up to date\n", group.c_str());
        return 0;
    }

    setFontDir(fontDir);
    json made = json::object();
    for (const char* section : kSections) made[section] = json::array();
    for (const Claim& c : todo) {
        // Drawing stays on this thread, as the units were written for; the
        // sounds share no files and no state, so each is synthesised on the pool.
        if (c.section == "sounds" || c.section == "music")
            runLater([&c, &out] { make(c, out); });
        else
            make(c, out);
        made[c.section].push_back(entryName(c.section, *c.entry));
    }
    Written written = finishWriting();

    json files = json::array();
    for (const auto& f : written.files) files.push_back(f.lexically_relative(out).generic_string());
    std::error_code ec;
    fs::create_directories(fs::path(listFile).parent_path(), ec);
    // A failed run leaves no fingerprint, so the next build tries again.
    json list = {{"fingerprint", written.failed ? "" : print}, {"made", made}, {"files", files}};
    std::ofstream(listFile) << list.dump(1) << "\n";

    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("assetgen %s: %zu images, %zu sounds, %zu skeletons (%zu files) in %.0f ms\n", group.c_str(),
                made["images"].size(), made["sounds"].size() + made["music"].size(), made["skeletons"].size(),
                written.files.size(), ms);
    if (written.failed)
        std::fprintf(stderr, "assetgen %s: %d files could not be written\n", group.c_str(), written.failed);
    return written.failed ? 1 : 0;
}
