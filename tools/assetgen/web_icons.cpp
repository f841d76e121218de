// assetgen_icons: the browser build's home-screen icons, the hero's head and
// shoulders on the title backdrop's night sky, in the sizes phones ask for.
//   assetgen_icons --out DIR
// writes icon-192.png and icon-512.png (a rounded plate, for the launcher to
// show as it is), maskable-192.png and maskable-512.png (full bleed, the head
// within the middle 80 % that every launcher mask keeps) and
// apple-touch-icon.png (180 px, opaque: iOS rounds its corners itself).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "art.h"
#include "figures.h"
#include "writer.h"

namespace fs = std::filesystem;
using namespace assetgen;
using namespace assetgen::palette;

namespace {

// The title menu's sky, its glow low behind the hero, and a few stars, on a
// 100 x 100 box; `r` rounds the corners (0: full bleed).
void backdrop(Art& a, double r) {
    a.roundRect(0, 0, 100, 100, r), a.fillVertical(hex(0x1a1440), hex(0x0a0f1e));
    a.roundRect(0, 0, 100, 100, r);
    a.fillRadial(50, 62, 50, kCyan.alpha(0.35), kCyan.alpha(0));
    const double stars[][3] = {{14, 16, 0.9}, {30, 9, 0.6}, {78, 14, 0.8}, {88, 30, 0.5}, {9, 40, 0.5}, {66, 6, 0.5}};
    for (const auto& s : stars) a.circle(s[0], s[1], s[2]), a.fill(kWhite.alpha(0.6));
}

// The hero's figure is drawn in a 100 x 100 box; its head and antenna span
// x -22..22 and y -57..-14 of it, the shoulders start below. `width` is the
// head's width in the icon's units, centred on (50, cy).
void hero(Art& a, double width, double cy) {
    double size = width / 44 * 100;
    cairo_save(a.cr());
    a.roundRect(0, 0, 100, 100, 0);
    cairo_clip(a.cr());
    drawHero(a, 50, cy + 35.5 * size / 100, size);
    cairo_restore(a.cr());
}

struct Icon {
    const char* name;
    int pixels;
    double corner, headWidth, headY;
};

// The maskable ones keep the head and the antenna inside the 40-unit circle
// around the middle: the smallest mask (a circle) cuts nothing of them.
const Icon kIcons[] = {
    {"icon-192.png", 192, 18, 60, 44},        {"icon-512.png", 512, 18, 60, 44},
    {"maskable-192.png", 192, 0, 46, 47},     {"maskable-512.png", 512, 0, 46, 47},
    {"apple-touch-icon.png", 180, 0, 54, 45},
};

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    for (int i = 1; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    if (out.empty()) {
        std::fprintf(stderr, "usage: %s --out DIR\n", argv[0]);
        return 2;
    }
    for (const Icon& icon : kIcons) {
        Art a(100, 100, icon.pixels / 100.0);
        backdrop(a, icon.corner);
        if (icon.corner > 0) {
            // The figure stays on the plate.
            a.roundRect(0, 0, 100, 100, icon.corner);
            cairo_clip(a.cr());
        }
        hero(a, icon.headWidth, icon.headY);
        a.save(fs::path(out) / icon.name);
    }
    Written written = finishWriting();
    if (written.failed) {
        std::fprintf(stderr, "assetgen icons: %d icons not written in %s\n", written.failed, out.c_str());
        return 1;
    }
    std::printf("assetgen icons: %zu icons in %s\n", written.files.size(), out.c_str());
    return 0;
}
