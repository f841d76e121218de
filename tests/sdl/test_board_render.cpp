// The word board drawn with its art at 2x: every picture it shows exists,
// and the sheets land in the build tree (board-shots/) for people to look at.
#include <SDL.h>

#include <filesystem>

#include "engine/sdl/renderer.h"
#include "game/board_fixture.h"

namespace vz::test {
namespace {

// Adds a software renderer to the board tests, drawing into a surface of 640 x 1136 pixels: the
// 320 x 568 content at twice its size, matching the image scale.
class BoardRender : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        h.engine->resources.imageScale = 2;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer_ = std::make_unique<Renderer>(sdl_, h.engine->resources);
        ASSERT_TRUE(renderer_->installTextMeasurer(h.engine->textMeasure, 2));
    }
    void TearDown() override {
        // The renderer goes before the SDL renderer it draws with, and that before the surface it
        // draws on. The checks for null matter because this also runs after a failed assertion in
        // SetUp.
        BoardTest::TearDown();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // Draws the stage as it stands and advances no time, so the test runs the game for a while
    // before each shot.
    void shot(const std::string& name) {
        renderer_->draw(*h.engine->stage);
        auto dir = std::filesystem::path(VZ_TEST_TMP).parent_path() / "board-shots";
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(saveScreenshot(sdl_, dir / (name + ".png"), &error)) << error;
    }
    // Missing pictures are known only from the log, so this counts once the shots have been drawn.
    // A line that holds both phrases counts once.
    int missingArt() {
        int n = 0;
        for (const std::string& line : h.log().lines())
            if (line.find("missing") != std::string::npos || line.find("not found") != std::string::npos) ++n;
        return n;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(BoardRender, EveryPictureOfTheBoardIsInTheArtSet) {
    g().lock = 1;
    g().currency = 1234;
    open();
    ops().resetLetters(std::string("hand"), true);
    h.runFor(400);
    shot("board-at-rest");
    pickAll({1, 2, 3, 4});
    h.runFor(200);
    ops().setEnemyPortrait("images/lifebar/icnPlugPic.png");
    shot("board-word-placed");
    ops().setBoardLook(true);
    ops().setEnemyLifeBarStyle(kBossTag);
    ops().setEnemyLifeBar(0.4);
    ops().showPhase("windup");
    h.runFor(600);
    shot("board-windup-banner");
    h.runFor(1000);
    ops().showError();
    h.runFor(200);
    shot("board-error");
    h.runFor(500);
    ops().setBoardLook(false);
    play("housemnt", "house");
    submit();
    h.runFor(400);
    shot("board-critical-overlay");
    // The lambda runs only when the expectation fails, and then prints the whole log.
    EXPECT_EQ(missingArt(), 0) << [&] {
        std::string all;
        for (auto& l : h.log().lines()) all += l + "\n";
        return all;
    }();
}

}  // namespace
}  // namespace vz::test
