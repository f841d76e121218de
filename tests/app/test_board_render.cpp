// The word board drawn with its art at 2x: every picture it shows exists,
// the letters on the hot potatoes stand out from their tinted faces, and the
// sheets land in the build tree (board-shots/) for people to look at.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "board_fixture.h"
#include "engine/sdl/renderer.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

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
        BoardTest::TearDown();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    void shot(const std::string& name) {
        renderer_->draw(*h.engine->stage);
        auto dir = std::filesystem::path(VZ_TEST_TMP).parent_path() / "board-shots";
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(saveScreenshot(sdl_, dir / (name + ".png"), &error)) << error;
    }
    // The frame as drawn, RGBA, 640 x 1136.
    std::vector<uint8_t> pixels() {
        renderer_->draw(*h.engine->stage);
        std::vector<uint8_t> out(static_cast<size_t>(surface_->w * surface_->h * 4));
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), surface_->w * 4), 0);
        return out;
    }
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
    board().resetLetters(std::string("hand"), true);
    h.runFor(400);
    shot("board-at-rest");
    pickAll({1, 2, 3, 4});
    h.runFor(200);
    frame().setEnemyPortrait("images/lifebar/icnPlugPic.png");
    shot("board-word-placed");
    frame().setBoardLook(true);
    frame().setEnemyLifeBarStyle(kBossTag);
    frame().setEnemyLifeBar(0.4);
    frame().showPhase("windup");
    h.runFor(600);
    shot("board-windup-banner");
    h.runFor(1000);
    frame().showError();
    h.runFor(200);
    shot("board-error");
    h.runFor(500);
    frame().setBoardLook(false);
    play("housemnt", "house");
    submit();
    h.runFor(400);
    shot("board-critical-overlay");
    EXPECT_EQ(missingArt(), 0) << [&] {
        std::string all;
        for (auto& l : h.log().lines()) all += l + "\n";
        return all;
    }();
}

// WCAG relative luminance of an sRGB pixel.
double luminance(const uint8_t* p) {
    auto lin = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

// A rack tile's letter against the face behind it, as drawn at 2x: the
// letter's pixels are those its glyph changes; its darkest one against the
// darkest face pixel under the letter (the worst pair a player can meet).
// The points in the corner and the fuse's pips lie outside the box measured.
TEST_F(BoardRender, TheLetterOnEveryTileStandsOutFromItsFace) {
    struct Case {
        int slot;
        const char* tile;
    };
    g().level = 3;
    g().lock = 1;
    // Slot 1 a fresh potato, slot 2 one press from blowing; the rest plain.
    h.game->loadedSettings.set(key::letterPool, std::vector<int>{8, 1, 14, 4, 30, 5, 19, 20, 18, 29});
    Record tiles = Record::array();
    for (int s = 1; s <= kRackSize; ++s)
        tiles.push_back(s == 1   ? Record{{"name", "potato"}, {"duration", 0}}
                        : s == 2 ? Record{{"name", "potato"}, {"duration", 2}}
                                 : Record(false));
    h.game->loadedSettings.json()["tilePowerHolder"] = tiles;
    open();
    board().restoreLetters();
    h.runFor(400);

    auto measure = [&](const Case& c) {
        SCOPED_TRACE(c.tile);
        const std::string n = std::to_string(c.slot);
        auto* tile = node<Group>("rackTile" + n);
        if (!tile) return ADD_FAILURE() << "no tile", 0.0;
        Image* glyph = nullptr;
        for (auto& child : tile->children())
            if (auto* i = dynamic_cast<Image*>(child.get()); i && i->path.find("icnPrimaryLetter") != std::string::npos)
                glyph = i;
        if (!glyph) return ADD_FAILURE() << "no glyph", 0.0;
        // The blinking light is not what the letter is read against.
        auto* light = node<Image>("potatoLight" + n);
        const bool lightWas = light && light->visible;
        if (light) light->visible = false;
        const Bounds b = tile->contentBounds();
        const auto with = pixels();
        glyph->visible = false;
        const auto without = pixels();
        glyph->visible = true;
        if (light) light->visible = lightWas;
        // The letter's box: the middle of the tile, clear of the corners.
        const int x0 = static_cast<int>((b.xMin + b.width() * 0.2f) * 2),
                  x1 = static_cast<int>((b.xMin + b.width() * 0.72f) * 2);
        const int y0 = static_cast<int>((b.yMin + b.height() * 0.15f) * 2),
                  y1 = static_cast<int>((b.yMin + b.height() * 0.72f) * 2);
        double letter = 1, face = 1;
        int changed = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const size_t i = static_cast<size_t>((y * surface_->w + x) * 4);
                const double lw = luminance(&with[i]), lo = luminance(&without[i]);
                if (std::abs(lw - lo) < 0.02) continue;
                ++changed;
                letter = std::min(letter, lw);
                face = std::min(face, lo);
            }
        EXPECT_GT(changed, 200) << "the letter is drawn";
        return (std::max(letter, face) + 0.05) / (std::min(letter, face) + 0.05);
    };

    std::vector<std::pair<Case, double>> figures;
    auto check = [&](const Case& c) {
        const double ratio = measure(c);
        figures.push_back({c, ratio});
        EXPECT_GE(ratio, 4.5) << c.tile << " tile: the letter's contrast is " << ratio << ":1";
    };
    check({3, "plain"});
    check({1, "yellow"});
    check({2, "red"});
    // One press: the fresh one turns orange, the red one blows and goes grey.
    pickAll({3, 4});
    submit();
    h.runFor(3000);
    check({1, "orange"});
    check({2, "grey"});
    for (auto& [c, ratio] : figures) std::printf("  %-7s %.2f:1\n", c.tile, ratio);
}

// The chooser's selected key against the others with the colour taken away:
// its yellow and their pale grey are close in grey, so the selected key must
// differ in shape, here along its rim, composited over the dark key bed.
TEST(ChooserKeys, TheSelectedKeyStandsOutWithoutItsColour) {
    auto rimGrey = [](const std::string& file) {
        SDL_Surface* raw = IMG_Load((std::string(VZ_ASSET_DIR) + "/" + file).c_str());
        if (!raw) return ADD_FAILURE() << file << ": " << IMG_GetError(), 0.0;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        double sum = 0;
        int n = 0;
        const auto* px = static_cast<const uint8_t*>(s->pixels);
        // A band two pixels wide, one in from the edge, on all four sides (corners left out).
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                const bool side = x >= s->w / 4 && x < s->w * 3 / 4, upright = y >= s->h / 4 && y < s->h * 3 / 4;
                const int dx = std::min(x, s->w - 1 - x), dy = std::min(y, s->h - 1 - y);
                if (!((side && dy >= 1 && dy <= 2) || (upright && dx >= 1 && dx <= 2))) continue;
                const uint8_t* p = px + y * s->pitch + x * 4;
                sum += luminance(p) * p[3] / 255.0;
                ++n;
            }
        SDL_FreeSurface(s);
        return n ? sum / n : 0.0;
    };
    for (char l : std::string("AMQW")) {
        SCOPED_TRACE(std::string(1, l));
        const double up = rimGrey(std::string("images/wildCard/up/btnWildCardLetter") + l + "Up.png");
        const double down = rimGrey(std::string("images/wildCard/down/btnWildCardLetter") + l + "Down.png");
        EXPECT_GT(down - up, 0.3) << "rim luminance: selected " << down << ", others " << up;
    }
}

}  // namespace
}  // namespace vz::test
