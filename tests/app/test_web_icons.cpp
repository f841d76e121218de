// The home-screen icons as a launcher uses them: the size each name says,
// full bleed where a mask or iOS cuts the corners, a plate with clear
// corners where the icon is shown as it is, and the hero's antenna (its
// topmost, orange part) inside the circle every mask keeps.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "case_names.h"

namespace vz::test {
namespace {

struct IconCase {
    const char* file;
    int size;
    bool fullBleed;  // masked by the launcher (maskable) or by iOS
    bool masked;     // the safe zone applies
};

const IconCase kIcons[] = {
    {"icon-192.png", 192, false, false},        {"icon-512.png", 512, false, false},
    {"maskable-192.png", 192, true, true},      {"maskable-512.png", 512, true, true},
    {"apple-touch-icon.png", 180, true, false},
};

void PrintTo(const IconCase& c, std::ostream* os) { printFields(os, "file", std::string(c.file), "size", c.size); }

class WebIconTest : public ::testing::TestWithParam<IconCase> {};

TEST_P(WebIconTest, FitsTheLauncher) {
    const IconCase& c = GetParam();
    auto path = std::filesystem::path(VZ_WEB_ICON_DIR) / c.file;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, c.size);
    ASSERT_EQ(s->h, c.size);
    auto at = [s](int x, int y) { return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4; };

    int clear = 0, orangeIn = 0, orangeOut = 0;
    const double middle = c.size / 2.0, safe = c.size * 0.4;
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x) {
            const uint8_t* p = at(x, y);
            if (p[3] < 255) ++clear;
            // Orange above the middle is the antenna (the blaster's muzzle glows low in a corner).
            if (y < middle && p[3] > 200 && p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 80) {
                bool inside = std::hypot(x + 0.5 - middle, y + 0.5 - middle) <= safe;
                ++(inside ? orangeIn : orangeOut);
            }
        }
    if (c.fullBleed) {
        EXPECT_EQ(clear, 0) << "a masked icon shows the launcher's black through its clear pixels";
    } else {
        EXPECT_EQ(at(0, 0)[3], 0) << "the plate's corners are clear";
        EXPECT_EQ(at(c.size / 2, c.size / 2)[3], 255);
    }
    EXPECT_GT(orangeIn, 0) << "the antenna is drawn";
    if (c.masked) {
        EXPECT_EQ(orangeOut, 0) << "the antenna leaves the safe zone";
    }
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Icons, WebIconTest, ::testing::ValuesIn(kIcons), [](const auto& info) {
    std::string file = info.param.file;
    return caseName(file.substr(0, file.find('.')));
});

}  // namespace
}  // namespace vz::test
