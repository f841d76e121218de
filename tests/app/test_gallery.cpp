// The skeleton gallery: which files count as exports, the animations played
// one after another with their events shown, paging, and the headless sheet.
#include <gtest/gtest.h>

#include <fstream>

#include "app/app.h"
#include "app/gallery.h"
#include "engine/skeleton_view.h"
#include "harness.h"

namespace vz::test {
namespace {

// One bone moving right over a second, with a "hit" halfway; a second
// animation turning it.
const char* kExport = R"({
  "skeleton": {"spine": "4.0"},
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 10}],
  "slots": [{"name": "body", "bone": "body", "attachment": "dot"}],
  "skins": [{"name": "default", "attachments": {"body": {"dot": {"width": 20, "height": 10}}}}],
  "events": {"hit": {}},
  "animations": {
    "walk": {"bones": {"body": {"translate": [{"x": 0}, {"time": 1, "x": 100}]}},
             "events": [{"time": 0.5, "name": "hit"}]},
    "spin": {"bones": {"body": {"rotate": [{"value": 0}, {"time": 2, "value": -90}]}}}
  }
})";

// Gives each test a fresh folder of small files as a resource root, and an engine to show the
// gallery in. Tests add their own files before they list the entries or open the scene.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshDir("gallery");
        // One real export among three files that must be passed over: valid JSON that is no
        // skeleton, JSON cut short, and plain text.
        write("robotA.json", kExport);
        write("tutorial.json", R"({"steps": []})");
        write("broken.json", "{\"bones\": [");
        write("notes.txt", "not json");
        engine.resources.addRoot(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    void open(int page = 1) {
        // The factory is kept by the scenes after open returns, so page is captured by value. One
        // step then runs before a test looks for nodes on the stage.
        engine.scenes->registerScene("gallery", [this, page] { return newGalleryScene(engine, page); });
        engine.scenes->gotoScene("gallery");
        engine.step(Engine::kStepMs);
    }
    std::string textOf(const std::string& name) {
        auto* t = dynamic_cast<Text*>(engine.stage->find(name));
        // "(none)" tells a node that is missing or is no Text from a label that is there but
        // empty, which the event test relies on.
        return t ? t->text() : "(none)";
    }

    std::filesystem::path dir;
    Engine engine{320, 568};
};

TEST_F(GalleryTest, ListsOnlyFilesThatReadAsSkeletons) {
    std::string shared = kExport;
    // 14 is the length of the text replaced, "spine": "4.0" with its quotes, so the header keeps
    // its version and gains an image folder.
    shared.replace(shared.find(R"("spine": "4.0")"), 14, R"("spine": "4.0", "images": "./images/sharedFolder")");
    write("robotB.json", shared);
    std::filesystem::create_directories(dir / "images" / "bugs");
    std::string bug = kExport;
    bug.replace(bug.find(R"("spine": "4.0")"), 14, R"("spine": "4.0", "images": "./images/bugs/")");
    write("images/bugs/Bug1.json", bug);
    std::vector<std::string> names, folders;
    for (const auto& e : galleryEntries(engine.resources))
        names.push_back(e.jsonPath), folders.push_back(e.imageFolder);
    // Entries come in path order, with subfolders searched too. The image folder is the export's
    // own with "./" dropped and one slash at its end; an export that names none gets images/ and
    // its file name, as robotA does.
    EXPECT_EQ(names, (std::vector<std::string>{"images/bugs/Bug1.json", "robotA.json", "robotB.json"}));
    EXPECT_EQ(folders, (std::vector<std::string>{"images/bugs/", "images/robotA/", "images/sharedFolder/"}));
    // Twelve entries fill a page, a thirteenth starts the next, and an empty gallery still has one
    // page.
    EXPECT_EQ(galleryPageCount(0), 1);
    EXPECT_EQ(galleryPageCount(12), 1);
    EXPECT_EQ(galleryPageCount(13), 2);
}

TEST_F(GalleryTest, PlaysEachAnimationInTurnAndShowsItsEvents) {
    open();
    Node* view = engine.stage->find("skeleton:robotA");
    ASSERT_NE(view, nullptr);
    // Animations come in the export's order, each played once.
    auto* skeleton = dynamic_cast<SkeletonView*>(view);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->state.animationName(), "walk") << "the export's first animation first";
    // Empty, not "(none)": the label exists before any event has fired.
    EXPECT_EQ(textOf("galleryEvent"), "");
    // The waits follow the export's times: about 0.6 s is past the hit at 0.5 s, 1.2 s is past the
    // end of the 1 s walk, and 3.3 s is past the 2 s spin that follows it.
    engine.runFor(600);
    EXPECT_EQ(textOf("galleryEvent"), "hit");
    EXPECT_GT(engine.stage->find("galleryEvent")->alpha, 0.5f);
    engine.runFor(600);
    EXPECT_EQ(skeleton->state.animationName(), "spin") << "moves on once the first has played";
    engine.runFor(2100);
    EXPECT_EQ(skeleton->state.animationName(), "walk") << "and round again";
}

TEST_F(GalleryTest, TapsTurnThePagesRoundAndAPageOutOfRangeIsClamped) {
    // Thirteen files and the fixture's robotA make 14 entries: k00 to k11 on page 1, k12 and
    // robotA on page 2. The two-digit numbers keep name order the same as number order.
    for (int i = 0; i < 13; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "k%02d.json", i);
        write(name, kExport);
    }
    // Page 9 of 2 opens as the last page, so the tap below also shows the turn from there round to
    // page 1.
    open(9);
    EXPECT_NE(textOf("galleryTitle").find("2 / 2"), std::string::npos) << textOf("galleryTitle");
    Node* bg = engine.stage->find("galleryBackground");
    ASSERT_NE(bg, nullptr);
    engine.postTouch(TouchPhase::Began, 5, 300);
    engine.postTouch(TouchPhase::Ended, 5, 300);
    engine.step(Engine::kStepMs);
    engine.step(Engine::kStepMs);
    EXPECT_NE(textOf("galleryTitle").find("1 / 2"), std::string::npos) << textOf("galleryTitle");
    EXPECT_NE(engine.stage->find("skeleton:k00"), nullptr);
    EXPECT_EQ(engine.stage->find("skeleton:robotA"), nullptr) << "on page 2";
}

TEST(GalleryAppTest, HeadlessGalleryWritesASheet) {
    auto dir = freshDir("gallery-app");
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "robotA.json") << kExport;
    app::Options o;
    o.headless = true;
    // The frame limit is what ends the loop below, as a headless run has nobody to close it.
    o.frames = 40;
    o.galleryPage = 1;
    o.dataDir = (dir / "data").string();
    o.saveDir = (dir / "save").string();
    o.screenshot = (dir / "sheet.png").string();
    {
        // The block destroys the app before the sheet is measured and the folder it worked in is
        // removed.
        app::App game(o);
        // An empty result means the app started and has frames to run.
        ASSERT_FALSE(game.start().has_value());
        while (game.frame()) {
        }
        EXPECT_EQ(game.exitCode(), 0);
    }
    // file_size throws when there is no file, so a sheet never written fails here as well as one
    // too small to hold a picture.
    EXPECT_GT(std::filesystem::file_size(o.screenshot), 1000u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vz::test
