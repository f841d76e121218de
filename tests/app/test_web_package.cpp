// The browser's first package (tools/web/first_package.txt) on its own: the
// title menu and each of its overlays play on it without one missing file,
// with only the @2x images shipped, on a 1x screen as well as a 2x one, and
// play no sound that is still on its way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/first_package.h"
#include "case_names.h"
#include "harness.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> manifestPrefixes() {
    std::ifstream in(fs::path(VZ_SOURCE_DATA_DIR) / ".." / "tools" / "web" / "first_package.txt");
    std::vector<std::string> prefixes;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        if (!line.empty()) prefixes.push_back(line);
    }
    return prefixes;
}

bool isImage(const fs::path& p) {
    auto ext = p.extension().string();
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// As tools/web/package.py stages it: assets/ and data/ side by side, only
// what the manifest names, a plain image left out where its @2x is there.
// The sounds left out are listed in `coming`, as the page tells the game.
void stageFirstPackage(const fs::path& out, std::vector<fs::path>& coming) {
    auto prefixes = manifestPrefixes();
    ASSERT_FALSE(prefixes.empty()) << "no first_package.txt";
    const std::pair<const char*, fs::path> trees[] = {{"assets", VZ_ASSET_DIR}, {"data", VZ_SOURCE_DATA_DIR}};
    int staged = 0;
    for (const auto& [top, root] : trees) {
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            std::string rel = std::string(top) + "/" + fs::relative(e.path(), root).generic_string();
            bool named = false;
            for (const auto& p : prefixes) named = named || rel.compare(0, p.size(), p) == 0;
            if (!named && rel.rfind("assets/audio/", 0) == 0) coming.push_back(out / rel);
            if (!named) continue;
            const fs::path& src = e.path();
            if (isImage(src) &&
                fs::exists(src.parent_path() / (src.stem().string() + "@2x" + src.extension().string())))
                continue;
            fs::create_directories((out / rel).parent_path());
            fs::create_symlink(src, out / rel);
            ++staged;
        }
    }
    ASSERT_GT(staged, 0);
}

struct Run {
    std::string overlay;
    float scale;
};

void PrintTo(const Run& r, std::ostream* os) { printFields(os, "overlay", r.overlay, "scale", r.scale); }

class FirstPackageTest : public ::testing::TestWithParam<Run> {};

TEST_P(FirstPackageTest, PlaysWithoutAMissingFile) {
    auto dir = freshDir("web-package");
    std::vector<fs::path> coming;
    ASSERT_NO_FATAL_FAILURE(stageFirstPackage(dir / "pkg", coming));
    app::Options o;
    o.headless = true;
    o.frames = 200;  // the title's entrance, then the overlay's
    o.drawEveryFrame = true;
    o.scale = GetParam().scale;
    o.seed = 5;
    o.saveDir = (dir / "save").string();
    o.overlay = GetParam().overlay;
    app::App game(o);
    game.beforeStartUp = [&](Engine& eng) {
        eng.log->setEcho(false);
        eng.resources.clearRoots();
        eng.resources.addRoot(dir / "pkg" / "assets");
        eng.resources.addRoot(dir / "pkg" / "data");
        for (const auto& f : coming) eng.resources.expect(f);
    };
    ASSERT_FALSE(game.start().has_value());
    while (game.frame()) {
    }
    EXPECT_EQ(game.exitCode(), 0);
    Engine& eng = *game.engine();
    if (!o.overlay.empty()) {
        EXPECT_EQ(eng.scenes->overlayName(), o.overlay);
    }
    auto* audio = dynamic_cast<RecordingAudio*>(eng.audio.get());
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->played().empty()) << "the menu's music plays";
    for (const auto& sound : audio->played()) EXPECT_TRUE(fs::is_regular_file(sound)) << sound << " is not there yet";
    for (const auto& line : eng.log->lines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("no bundled fonts"), std::string::npos) << line;
    }
    fs::remove_all(dir);
}

// Every screen of the first package at 2x; the menu and the credits at 1x too.
std::vector<Run> runs() {
    std::vector<Run> out;
    for (const char* screen : app::kFirstPackageScreens) {
        std::string overlay = screen == std::string("menu") ? "" : screen;
        out.push_back({overlay, 2});
        if (overlay.empty() || overlay == "credits") out.push_back({overlay, 1});
    }
    return out;
}

TEST(FirstPackageScreens, AreTheMenuAndOverlaysItOpens) {
    for (const char* screen : app::kFirstPackageScreens)
        EXPECT_TRUE(screen == std::string("menu") || app::findOverlay(screen)) << screen << " cannot be opened here";
}

INSTANTIATE_TEST_SUITE_P(MenuAndOverlays, FirstPackageTest, ::testing::ValuesIn(runs()), [](const auto& info) {
    std::string name = info.param.overlay.empty() ? "menu" : info.param.overlay;
    return name + "At" + std::to_string(static_cast<int>(info.param.scale)) + "x";
});

}  // namespace
}  // namespace vz::test
