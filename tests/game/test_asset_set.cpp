// The art and sound set against what the game asks for: every file of the
// manifest is built, every file the code names is in the manifest, and the
// screens run without a single missing image or sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "effects/registry.h"
#include "engine/skeleton_data.h"
#include "engine/storage.h"
#include "harness.h"
#include "kit/msgbox.h"
#include "kit/tutorial.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

// Takes the parent of the data folder, so the source folders are found wherever the test is run
// from.
fs::path sourceRoot() { return fs::path(VZ_SOURCE_DATA_DIR).parent_path(); }

// A file that is missing, does not parse or holds something other than an object gives an empty
// object, so callers can index the result without checking for null.
Record manifest() {
    auto text = readTextFile(sourceRoot() / "tools" / "assetgen" / "manifest.json");
    auto json = text ? parseJson(*text) : std::nullopt;
    return json && json->is_object() ? *json : Record::object();
}

std::string listed(const std::vector<std::string>& paths) {
    std::ostringstream out;
    out << paths.size() << " missing:";
    // The first line gives the full count, but at most 40 paths follow: with 50 missing it says 50
    // and lists 40.
    for (size_t i = 0; i < paths.size() && i < 40; ++i) out << "\n  " << paths[i];
    return out.str();
}

// Looks in both the built assets and the source data. A caller that wants to read the warnings
// passes its own log; the others get a private one.
Resources builtSet(std::shared_ptr<Log> log = std::make_shared<Log>()) {
    Resources r(std::move(log));
    r.addRoot(VZ_ASSET_DIR);
    r.addRoot(VZ_SOURCE_DATA_DIR);
    return r;
}

TEST(AssetSet, EveryFileOfTheManifestIsBuilt) {
    Record m = manifest();
    // Without this stop an empty manifest would pass: indexing a missing group yields null, and
    // looping over null does nothing.
    ASSERT_FALSE(m.empty()) << "tools/assetgen/manifest.json unreadable";
    Resources res = builtSet();
    std::vector<std::string> missing;
    for (const auto& e : m["images"])
        if (!res.find(e.value("path", ""))) missing.push_back(e.value("path", ""));
    for (const char* group : {"sounds", "music"})
        for (const auto& e : m[group])
            if (!res.findSound(e.value("path", ""))) missing.push_back(e.value("path", ""));
    for (const auto& e : m["skeletons"]) {
        // An entry without an "export" is named after its kind, so the kind "hero" stands for
        // "hero.json".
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
    // Group 1 is the whole path between the quotes. The closing quote must follow the extension
    // directly, so a path pieced together at run time, such as "images/" plus a name, does not
    // match and is not checked.
    const std::regex literal(R"re("((images|audio)/[^"]+\.(png|jpg|mp3))")re");
    std::vector<std::string> missing;
    for (const char* folder : {"shell", "board", "battle", "screens", "kit", "effects"}) {
        fs::path dir = sourceRoot() / folder;
        // A folder that does not exist is passed over, since the directory iterator would throw on
        // it.
        if (!fs::exists(dir)) continue;
        for (const auto& f : fs::recursive_directory_iterator(dir)) {
            if (!f.is_regular_file()) continue;
            auto text = readTextFile(f.path());
            if (!text) continue;
            // The iterator keeps references to the text and the expression, so both must outlive
            // the loop; the default-built `end` marks the finish.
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
        // The log is shared by all the skeletons, so it is emptied before each read; otherwise one
        // file's warnings would be reported again under the next.
        log->clear();
        auto data = readSkeletonData(res, file, folder, static_cast<float>(e.value("scale", 1.0)));
        if (!data->loaded || data->animations.empty()) missing.push_back(file + " (unreadable or no animations)");
        // A reader's warning counts as a failure even when the skeleton loaded.
        for (const auto& line : log->lines())
            if (line.find("WARNING") != std::string::npos) missing.push_back(file + ": " + line);
        for (const auto& skin : data->skins)
            for (const auto& [key, attachment] : skin->attachments())
                if (!res.findImage(attachment.image)) missing.push_back(attachment.image);
        for (const auto& name : e.value("animations", std::vector<std::string>{}))
            if (!data->findAnimation(name)) missing.push_back(file + " lacks the animation " + name);
        // The events the battle waits for, in the animations that must fire them.
        for (const auto& ev : e.value("events", Record::array())) {
            // An animation that is not found gives null, so `fires` is false and the event is
            // reported as well as the missing animation.
            const Animation* a = data->findAnimation(ev.value("in", ""));
            std::string name = ev.value("name", "");
            bool fires =
                a && std::any_of(a->events.begin(), a->events.end(), [&](const Event& x) { return x.name == name; });
            if (!fires) missing.push_back(file + ": " + ev.value("in", "") + " fires no \"" + name + "\"");
        }
    }
    EXPECT_TRUE(missing.empty()) << listed(missing);
}

// Picks the lines by their wording, so it depends on the log saying exactly "missing resource".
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
    // Three seconds for the opening screen, so files it asks for after its first frame are logged
    // too.
    h.runFor(3000);
    for (const char* overlay : {"soundFX", "credits", "gameOver"}) {
        h.engine->scenes->showOverlay(overlay, {});
        h.runFor(600);
        h.engine->scenes->hideOverlay();
        // The overlay gets time to leave before the next is shown, so each goes through its whole
        // entrance and exit.
        h.runFor(600);
    }
    for (const char* type : {"ok", "yesno", "yesnocoins", "continue", "swap"}) {
        MsgBoxOptions o;
        o.messageType = type;
        o.title = "Notice!";
        o.bodyText = "Check";
        // Four callbacks that do nothing, the same for every type, so no box lacks one whatever
        // its number of buttons.
        o.func = {[] {}, [] {}, [] {}, [] {}};
        auto box = createMsgBox(*h.game, o);
        h.runFor(600);
        if (box) box->removeSelf();
    }
    EffectRegistry fx(*h.game);
    for (const std::string& kind : EffectRegistry::kindNames()) {
        // A kind that gives no object is skipped here; only the log decides whether the test
        // passes.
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
    // Nothing clears the log during this test, so one look at the end covers the start, the
    // overlays, the boxes, the effects and the tutorial steps.
    EXPECT_TRUE(missingResources(h.log()).empty()) << listed(missingResources(h.log()));
}

}  // namespace
}  // namespace vz::test
