#pragma once
// A software renderer drawing into memory, the display tree it draws and the
// pixels read back, for render tests without a window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sdl/renderer.h"
#include "engine/stage.h"

namespace vz::test {

inline std::filesystem::path sdlTempDir(const std::string& tag) {
    static std::atomic<int> n{0};
    auto dir = std::filesystem::path(VZ_TEST_TMP) /
               ("sdl-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// Writes a PNG of one colour.
inline void writePng(const std::filesystem::path& file, int w, int h, Rgba c) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(c.r), Uint8(c.g), Uint8(c.b), Uint8(c.a)));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class RenderFixture : public ::testing::Test {
protected:
    // Output of outW x outH pixels showing a content area of contentW x contentH.
    void open(int outW, int outH, float contentW, float contentH) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        stage = std::make_shared<Stage>(contentW, contentH);
        renderer = std::make_unique<Renderer>(sdl_, resources);
    }
    void SetUp() override { log->setEcho(false); }
    void TearDown() override {
        renderer.reset();
        stage.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        sdl_ = nullptr;
        surface_ = nullptr;
    }

    void draw() {
        renderer->draw(*stage);
        int w = surface_->w, h = surface_->h;
        pixels_.assign(static_cast<size_t>(w * h * 4), 0);
        ASSERT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels_.data(), w * 4), 0);
    }
    Rgba pixel(int x, int y) const {
        size_t i = static_cast<size_t>((y * surface_->w + x) * 4);
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
    }
    bool isBlack(int x, int y) const {
        Rgba p = pixel(x, y);
        return p.r < 8 && p.g < 8 && p.b < 8;
    }
    // Pixels that are not the black background inside [x0, x1) x [y0, y1).
    int litPixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += isBlack(x, y) ? 0 : 1;
        return n;
    }
    SDL_Renderer* sdl() const { return sdl_; }

    const std::shared_ptr<Log> log = std::make_shared<Log>();
    // What the fixture's texts measure with once fonts are installed.
    const std::shared_ptr<TextMeasure> measure = std::make_shared<TextMeasure>();
    Resources resources{log};
    std::shared_ptr<Stage> stage;
    std::unique_ptr<Renderer> renderer;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::vector<uint8_t> pixels_;
};

}  // namespace vz::test
