// The art and sound set against what the game asks for: every file of the
// manifest is built, every file the code names is in the manifest, the
// screens run without a single missing image or sound, and the Ogg music
// decodes to whole loops that join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
// GCC 12 warns inside libstdc++'s own regex compiler (a std::function it
// moves "may be used uninitialized") when optimising with the sanitizers on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>

#include "battle/enemies/roster.h"
#include "decoded_sound.h"
#include "effects/registry.h"
#include "engine/skeleton_data.h"
#include "engine/skeleton_view.h"
#include "engine/storage.h"
#include "harness.h"
#include "kit/msgbox.h"
#include "kit/tutorial.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

fs::path sourceRoot() { return fs::path(VZ_SOURCE_DATA_DIR).parent_path(); }

Record manifest() {
    auto text = readTextFile(sourceRoot() / "tools" / "assetgen" / "manifest.json");
    auto json = text ? parseJson(*text) : std::nullopt;
    return json && json->is_object() ? *json : Record::object();
}

std::string listed(const std::vector<std::string>& paths) {
    std::ostringstream out;
    out << paths.size() << " missing:";
    for (size_t i = 0; i < paths.size() && i < 40; ++i) out << "\n  " << paths[i];
    return out.str();
}

Resources builtSet(std::shared_ptr<Log> log = std::make_shared<Log>()) {
    Resources r(std::move(log));
    r.addRoot(VZ_ASSET_DIR);
    r.addRoot(VZ_SOURCE_DATA_DIR);
    return r;
}

TEST(AssetSet, EveryFileOfTheManifestIsBuilt) {
    Record m = manifest();
    ASSERT_FALSE(m.empty()) << "tools/assetgen/manifest.json unreadable";
    Resources res = builtSet();
    std::vector<std::string> missing;
    for (const auto& e : m["images"])
        if (!res.find(e.value("path", ""))) missing.push_back(e.value("path", ""));
    for (const char* group : {"sounds", "music"})
        for (const auto& e : m[group])
            if (!res.findSound(e.value("path", ""))) missing.push_back(e.value("path", ""));
    for (const auto& e : m["skeletons"]) {
        std::string file = e.value("export", e.value("kind", "") + ".json");
        if (!res.find(file)) missing.push_back(file);
    }
    EXPECT_TRUE(missing.empty()) << listed(missing);
}

// Every whole file name in the game's code is one the set provides.
TEST(AssetSet, EveryFileTheCodeNamesIsInTheManifest) {
    Record m = manifest();
    std::set<std::string> known;
    for (const char* group : {"images", "sounds", "music"})
        for (const auto& e : m[group]) known.insert(e.value("path", ""));
    const std::regex literal(R"re("((images|audio)/[^"]+\.(png|jpg|mp3))")re");
    std::vector<std::string> missing;
    for (const char* folder : {"shell", "board", "battle", "screens", "kit", "effects"}) {
        fs::path dir = sourceRoot() / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& f : fs::recursive_directory_iterator(dir)) {
            if (!f.is_regular_file()) continue;
            auto text = readTextFile(f.path());
            if (!text) continue;
            for (std::sregex_iterator it(text->begin(), text->end(), literal), end; it != end; ++it)
                if (!known.count((*it)[1]))
                    missing.push_back((*it)[1].str() + "  (" + f.path().filename().string() + ")");
        }
    }
    EXPECT_TRUE(missing.empty()) << listed(missing);
}

// Every export reads cleanly, with an image for each of its attachments.
TEST(AssetSet, EverySkeletonReadsWithAllItsImages) {
    Record m = manifest();
    auto log = std::make_shared<Log>();
    Resources res = builtSet(log);
    std::vector<std::string> missing;
    for (const auto& e : m["skeletons"]) {
        std::string file = e.value("export", e.value("kind", "") + ".json");
        std::string folder = e.value("attachmentsFolder", "images/" + e.value("kind", "") + "/");
        log->clear();
        auto data = readSkeletonData(res, file, folder, static_cast<float>(e.value("scale", 1.0)));
        if (!data->loaded || data->animations.empty()) missing.push_back(file + " (unreadable or no animations)");
        for (const auto& line : log->lines())
            if (line.find("WARNING") != std::string::npos) missing.push_back(file + ": " + line);
        for (const auto& skin : data->skins)
            for (const auto& [key, attachment] : skin->attachments())
                if (!res.findImage(attachment.image)) missing.push_back(attachment.image);
        for (const auto& name : e.value("animations", std::vector<std::string>{}))
            if (!data->findAnimation(name)) missing.push_back(file + " lacks the animation " + name);
        // The events the battle waits for, in the animations that must fire them.
        for (const auto& ev : e.value("events", Record::array())) {
            const Animation* a = data->findAnimation(ev.value("in", ""));
            std::string name = ev.value("name", "");
            bool fires =
                a && std::any_of(a->events.begin(), a->events.end(), [&](const Event& x) { return x.name == name; });
            if (!fires) missing.push_back(file + ": " + ev.value("in", "") + " fires no \"" + name + "\"");
        }
    }
    EXPECT_TRUE(missing.empty()) << listed(missing);
}

// A fighter at rest still reads as alive at battle size: over its idle loop
// some part moves at least 3 units (3 pixels at 1x) from where it starts.
TEST(AssetSet, EveryFightersIdleVisiblyMoves) {
    Record m = manifest();
    Resources res = builtSet();
    int fighters = 0;
    for (const auto& e : m["skeletons"]) {
        std::string kind = e.value("kind", "");
        if (kind != "Hero" && !isEnemyKind(kind)) continue;
        ++fighters;
        std::string file = e.value("export", kind + ".json");
        std::string folder = e.value("attachmentsFolder", "images/" + kind + "/");
        auto data = readSkeletonData(res, file, folder, static_cast<float>(e.value("scale", 1.0)));
        const Animation* idle = data->findAnimation("idle");
        ASSERT_NE(idle, nullptr) << kind;
        SkeletonView view(data, std::make_shared<Log>());
        view.state.setAnimation("idle", true);
        view.advance(0);
        // Each part by its image (a puff of smoke may come and go).
        std::map<std::string, SkeletonView::Quad> first;
        for (const auto& q : view.quads()) first.emplace(q.image, q);
        float range = 0;
        for (int i = 0; i < 48; ++i) {
            view.advance(idle->duration / 48);
            for (const auto& q : view.quads()) {
                auto was = first.find(q.image);
                if (was == first.end()) continue;
                for (int c = 0; c < 4; ++c)
                    range = std::max(range, std::hypot(q.corners[c].x - was->second.corners[c].x,
                                                       q.corners[c].y - was->second.corners[c].y));
            }
        }
        EXPECT_GE(range, 3.0f) << kind << ": its idle moves nothing further than " << range << " units";
    }
    EXPECT_EQ(fighters, 1 + 8 + 8) << "the hero, every enemy and every guardian";
}

std::vector<std::string> missingResources(const Log& log) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.find("missing resource") != std::string::npos) out.push_back(line);
    return out;
}

// Every screen that exists, every overlay, message box and tutorial step.
TEST(AssetSet, TheScreensFindAllTheirFiles) {
    Harness h("assets");
    h.start();
    h.runFor(3000);
    for (const char* overlay : {"soundFX", "credits", "gameOver"}) {
        h.engine->scenes->showOverlay(overlay, {});
        h.runFor(600);
        h.engine->scenes->hideOverlay();
        h.runFor(600);
    }
    for (const char* type : {"ok", "yesno", "yesnocoins", "continue", "swap"}) {
        MsgBoxOptions o;
        o.messageType = type;
        o.title = "Notice!";
        o.bodyText = "Check";
        o.func = {[] {}, [] {}, [] {}, [] {}};
        auto box = createMsgBox(*h.game, o);
        h.runFor(600);
        if (box) box->removeSelf();
    }
    EffectRegistry fx(*h.game);
    for (const std::string& kind : EffectRegistry::kindNames()) {
        auto e = fx.create(kind);
        h.runFor(100);
        if (e) e->remove();
    }
    for (int step = 1; step <= 16; ++step) {
        auto overlay = tutorialFunction(*h.game, step, [] {});
        h.runFor(200);
        if (overlay) overlay->removeSelf();
    }
    h.runFor(100);
    EXPECT_TRUE(missingResources(h.log()).empty()) << listed(missingResources(h.log()));
}

// How far the step from a loop's last sample back to its first stands out
// from the steps either side of it: at most 1 when it is no larger than the
// largest of them. A click is a step many times the music's own; steps below
// -60 dB are inaudible whatever their neighbours.
double seamRatio(const std::vector<float>& s, size_t window = 64) {
    if (s.size() < 2 * window + 2) return 1e9;
    size_t n = s.size();
    double largest = 1.0 / 1024;
    for (size_t i = n - window; i + 1 < n; ++i) largest = std::max(largest, double(std::fabs(s[i + 1] - s[i])));
    for (size_t i = 0; i < window; ++i) largest = std::max(largest, double(std::fabs(s[i + 1] - s[i])));
    return std::fabs(s[0] - s[n - 1]) / largest;
}

std::vector<float> sine(size_t frames, double period, double phase = 1) {
    std::vector<float> s(frames);
    for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(0.8 * std::sin(6.283185307 * i / period + phase));
    return s;
}

TEST(LoopSeam, TellsAWholeLoopFromABrokenOne) {
    std::vector<float> faded = sine(2000, 50);
    for (size_t i = 0; i < 200; ++i) faded[i] *= i / 200.0f;  // an encoder's lead-in left in
    std::vector<float> padded = sine(2000, 50);
    padded.resize(2300, 0.0f);  // padding of the last block left in
    const struct {
        const char* name;
        std::vector<float> samples;
        bool joins;
    } kCases[] = {
        {"whole cycles", sine(2000, 50), true},
        {"cut mid-cycle", sine(2025, 50), false},
        {"fading in from silence", faded, false},
        {"padded with silence", padded, false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(seamRatio(c.samples) <= 1.5, c.joins) << c.name << ": " << seamRatio(c.samples);
}

// Music and long effects are Ogg Vorbis: each decodes to exactly the frames
// the generator synthesised, so a loop keeps its length, and a loop's end
// flows into its start.
TEST(AssetSet, OggSoundsDecodeToTheirWholeLength) {
    Record m = manifest();
    Resources res = builtSet();
    int oggs = 0;
    for (const char* group : {"sounds", "music"}) {
        for (const auto& e : m[group]) {
            std::string path = e.value("path", "");
            auto file = res.findSound(path);
            if (!file) continue;  // EveryFileOfTheManifestIsBuilt says so
            bool music = std::string(group) == "music";
            if (file->extension() != ".ogg") {
                EXPECT_FALSE(music) << path << " is not Ogg Vorbis";
                continue;
            }
            ++oggs;
            Decoded d = decodeOgg(*file);
            ASSERT_TRUE(d.ok) << *file << " does not decode";
            EXPECT_EQ(d.channels, 1) << path;
            ASSERT_GT(d.declaredFrames, 0) << path << " does not say its length";
            EXPECT_EQ(static_cast<long>(d.samples.size()), d.declaredFrames) << path;
            float peak = 0;
            for (float v : d.samples) peak = std::max(peak, std::fabs(v));
            EXPECT_GT(peak, 0.1f) << path << " is all but silent";
            EXPECT_LT(peak, 1.0f) << path << " clips once decoded";
            bool loop = d.loopLength >= 0;
            if (music) {
                EXPECT_TRUE(loop) << path << " is not written as a loop";
            }
            if (loop) {
                EXPECT_EQ(d.loopStart, 0) << path;
                EXPECT_EQ(d.loopLength, static_cast<long>(d.samples.size()))
                    << path << ": the loop is not the whole file";
                EXPECT_LE(seamRatio(d.samples), 1.5) << path << " clicks where it loops";
            }
        }
    }
    EXPECT_GE(oggs, static_cast<int>(m["music"].size()));
}

}  // namespace
}  // namespace vz::test
