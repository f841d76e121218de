// The browser's packages (tools/web/first_package.txt, next_package.txt) in
// the order the page downloads them: the title menu and each of its overlays
// play on the first alone, and the way from Play through the level select
// and the equip screen into level 1's battle on the first two, without one
// missing file, with only the @2x images shipped, on a 1x screen as well as
// a 2x one, playing no sound that is still on its way. The music comes with
// the rest: it waits, and starts when its file lands.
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

std::vector<std::string> manifestPrefixes(const char* name) {
    std::ifstream in(fs::path(VZ_SOURCE_DATA_DIR) / ".." / "tools" / "web" / name);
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

bool named(const std::vector<std::string>& prefixes, const std::string& rel) {
    for (const auto& p : prefixes)
        if (rel.compare(0, p.size(), p) == 0) return true;
    return false;
}

// As tools/web/package.py stages it: assets/ and data/ side by side, a plain
// image left out where its @2x is there, each file in the first package
// whose manifest names it. The first `packages` of them are staged; the
// sounds and data files of the others are listed in `coming`, as the page
// tells the game.
void stagePackages(const fs::path& out, int packages, std::vector<fs::path>& coming) {
    const std::vector<std::string> manifests[] = {manifestPrefixes("first_package.txt"),
                                                  manifestPrefixes("next_package.txt")};
    ASSERT_FALSE(manifests[0].empty()) << "no first_package.txt";
    ASSERT_FALSE(manifests[1].empty()) << "no next_package.txt";
    const std::pair<const char*, fs::path> trees[] = {{"assets", VZ_ASSET_DIR}, {"data", VZ_SOURCE_DATA_DIR}};
    int staged = 0;
    for (const auto& [top, root] : trees) {
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (!e.is_regular_file()) continue;
            std::string rel = std::string(top) + "/" + fs::relative(e.path(), root).generic_string();
            int package = 0;
            while (package < 2 && !named(manifests[package], rel)) ++package;
            if (package >= packages) {
                if (rel.rfind("assets/audio/", 0) == 0 || rel.rfind("data/", 0) == 0) coming.push_back(out / rel);
                continue;
            }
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

// The game on the staged packages only, knowing what is still coming.
void useStaged(app::App& game, const fs::path& pkg, const std::vector<fs::path>& coming) {
    game.beforeStartUp = [pkg, coming](Engine& eng) {
        eng.log->setEcho(false);
        eng.resources.clearRoots();
        eng.resources.addRoot(pkg / "assets");
        eng.resources.addRoot(pkg / "data");
        for (const auto& f : coming) eng.resources.expect(f);
    };
}

void expectNothingMissing(Engine& eng) {
    auto* audio = dynamic_cast<RecordingAudio*>(eng.audio.get());
    ASSERT_NE(audio, nullptr);
    for (const auto& sound : audio->played()) EXPECT_TRUE(fs::is_regular_file(sound)) << sound << " is not there yet";
    for (const auto& line : eng.log->lines()) {
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("no bundled fonts"), std::string::npos) << line;
    }
}

bool played(Engine& eng, const std::string& name) {
    for (const auto& sound : dynamic_cast<RecordingAudio&>(*eng.audio).played())
        if (sound.find(name) != std::string::npos) return true;
    return false;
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
    ASSERT_NO_FATAL_FAILURE(stagePackages(dir / "pkg", 1, coming));
    app::Options o;
    o.headless = true;
    o.frames = 200;  // the title's entrance, then the overlay's
    o.drawEveryFrame = true;
    o.scale = GetParam().scale;
    o.seed = 5;
    o.saveDir = (dir / "save").string();
    o.overlay = GetParam().overlay;
    app::App game(o);
    useStaged(game, dir / "pkg", coming);
    ASSERT_FALSE(game.start().has_value());
    while (game.frame()) {
    }
    EXPECT_EQ(game.exitCode(), 0);
    Engine& eng = *game.engine();
    if (!o.overlay.empty()) {
        EXPECT_EQ(eng.scenes->overlayName(), o.overlay);
    }
    expectNothingMissing(eng);
    EXPECT_FALSE(played(eng, "music_menu")) << "the menu's music is still on its way";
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

TEST(NextPackageScreens, HoldTheWayToLevelOneAndNoOtherBattle) {
    struct Case {
        const char* screen;
        int level;
        bool held;
    };
    const Case cases[] = {{"menu", 7, true},   {"credits", 3, true},  {"levelSelect", 4, true}, {"equip", 9, true},
                          {"game", 1, true},   {"game", 2, false},    {"game", 20, false},      {"shop", 1, false},
                          {"prize", 1, false}, {"refesher", 1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(app::inNextPackage(c.screen, c.level), c.held) << c.screen << " on level " << c.level;
}

// The menu's music, asked for before its package is in, starts when it lands.
TEST(NextPackage, TheMenusMusicStartsWhenItLands) {
    auto dir = freshDir("web-package-music");
    std::vector<fs::path> coming;
    ASSERT_NO_FATAL_FAILURE(stagePackages(dir / "pkg", 1, coming));
    app::Options o;
    o.headless = true;
    o.frames = 30;
    o.seed = 5;
    o.saveDir = (dir / "save").string();
    app::App game(o);
    useStaged(game, dir / "pkg", coming);
    ASSERT_FALSE(game.start().has_value());
    while (game.frame()) {
    }
    Engine& eng = *game.engine();
    ASSERT_FALSE(played(eng, "music_menu"));
    game.game()->startWaitingMusic();
    EXPECT_FALSE(played(eng, "music_menu")) << "not before its file is there";
    fs::path music;
    for (const auto& f : coming)
        if (f.filename().string().rfind("music_menu.", 0) == 0) music = f;
    ASSERT_FALSE(music.empty()) << "the menu's music is not in a later package";
    fs::create_directories(music.parent_path());
    fs::create_symlink(fs::path(VZ_ASSET_DIR) / "audio" / music.filename(), music);
    game.game()->startWaitingMusic();
    EXPECT_TRUE(played(eng, "music_menu"));
    EXPECT_TRUE(eng.audio->isPlaying(kMusicChannel));
    fs::remove_all(dir);
}

class NextPackageTest : public ::testing::TestWithParam<float> {};

// A new player's way, tap by tap, as on a phone: Play, level 1 on the map, Go,
// the tutorial's pages, then a word.
TEST_P(NextPackageTest, TheWayToLevelOnePlaysWithoutAMissingFile) {
    auto dir = freshDir("web-package-next");
    std::vector<fs::path> coming;
    ASSERT_NO_FATAL_FAILURE(stagePackages(dir / "pkg", 2, coming));
    {
        std::ofstream script(dir / "way.txt");
        script << "wait 2500\ntap play\nwait 1500\ntap level1\nwait 1500\ntap go\nwait 3000\n";
        for (int i = 0; i < 8; ++i) script << "tap 160 480\nwait 700\n";
        script << "type hand\nwait 500\nkey Enter\nwait 4000\n";
    }
    app::Options o;
    o.headless = true;
    o.drawEveryFrame = true;
    o.scale = GetParam();
    o.seed = 1;
    o.saveDir = (dir / "save").string();
    o.script = (dir / "way.txt").string();
    app::App game(o);
    useStaged(game, dir / "pkg", coming);
    ASSERT_FALSE(game.start().has_value());
    while (game.frame()) {
    }
    EXPECT_EQ(game.exitCode(), 0);
    Engine& eng = *game.engine();
    EXPECT_EQ(eng.scenes->currentName(), "game");
    EXPECT_EQ(game.game()->g.level, 1);
    BattleInProgress* battle = game.game()->battleInProgress();
    ASSERT_NE(battle, nullptr);
    EXPECT_FALSE(battle->values().curEnemyName.empty());
    EXPECT_TRUE(game.game()->dictionary().compare("hand")) << "the word list came with the package";
    expectNothingMissing(eng);
    EXPECT_TRUE(played(eng, "sfx_button_tap"));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scales, NextPackageTest, ::testing::Values(2.0f, 1.0f),
                         [](const auto& info) { return "At" + std::to_string(static_cast<int>(info.param)) + "x"; });

INSTANTIATE_TEST_SUITE_P(MenuAndOverlays, FirstPackageTest, ::testing::ValuesIn(runs()), [](const auto& info) {
    std::string name = info.param.overlay.empty() ? "menu" : info.param.overlay;
    return name + "At" + std::to_string(static_cast<int>(info.param.scale)) + "x";
});

}  // namespace
}  // namespace vz::test
