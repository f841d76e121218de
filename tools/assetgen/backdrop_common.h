#pragma once
// What the battle backdrop's layers share: the seven territories' colours,
// a seeded random source, and wrap-around drawing so every strip that the
// game lays side by side joins without a seam.
//
// How the layers are meant to stand (content units, field = screen height
// - 313, the part above the word board): the sky from the top of the screen;
// the ground tiles with their foot on the field's foot; the floor strip with
// its foot 4 units into the ground's top; the near, middle and far city with
// their feet 10, 20 and 30 units above the floor's foot. The fighters stand
// on the ground tiles' lit top band.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "registry.h"

namespace assetgen::backdrop {

using namespace palette;

// City pieces stand 320 apart whatever their width, so a wider piece's extra
// strip must repeat its own left edge.
constexpr double kCityPeriod = 320;

struct Rand {
    unsigned s;
    explicit Rand(unsigned seed) : s(seed * 2654435761u + 12345u) {}
    double next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
    bool chance(double p) { return next() < p; }
};

// The territory a file belongs to: the digit after the last '_' of its stem.
inline int themeOf(const ImageSpec& s) {
    std::string st = s.stem();
    auto u = st.rfind('_');
    if (u == std::string::npos || u + 1 >= st.size()) return 1;
    int t = st[u + 1] - '0';
    return t >= 1 && t <= 7 ? t : 1;
}

// Each territory's colours: sky, the three city depths, lit windows and
// neon accents, and the ground it is fought on.
struct Theme {
    Rgb skyTop, skyBottom, haze;
    Rgb far, mid, nearBody, nearEdge;
    Rgb window, accent, accent2;
    Rgb groundTop, groundBottom, groundLine, arena, arenaLine;
};

inline Theme theme(int t) {
    switch (t) {
        case 2:  // desert dusk
            return {hex(0x1a1440), hex(0x4a1d3a), hex(0xff8a3d), hex(0x231c4d), hex(0x1a163d),
                    hex(0x141230), hex(0x2a2352), kGold,         kCyan,         hex(0xff4fa3),
                    hex(0xe0a458), hex(0x9c5a2c), hex(0xf7c77a), hex(0xc98a45), hex(0xffe08a)};
        case 3:  // toxic swamp
            return {hex(0x1a1440), hex(0x0a0f1e), hex(0x7dff6a), hex(0x231c4d), hex(0x1a163d),
                    hex(0x141230), hex(0x2a2352), kGold,         kCyan,         hex(0xff4fa3),
                    hex(0x3b5a2a), hex(0x15240f), hex(0x8dff5a), hex(0x34433a), hex(0x9dff6a)};
        case 4:  // ice fields
            return {hex(0x0f2a55), hex(0x7fc8e8), hex(0xc8f4ff), hex(0x9fc6e0), hex(0x4f7fae),
                    hex(0x2a4d7a), hex(0x6d9cc8), hex(0xaef6ff), hex(0xffffff), hex(0x5ee0ff),
                    hex(0xe6f6ff), hex(0x8fb8d8), hex(0xffffff), hex(0x6fa4d0), hex(0xd8fbff)};
        case 5:  // volcanic
            return {hex(0x0a0506), hex(0x5a1208), hex(0xff5a1f), hex(0x3a1410), hex(0x24100e),
                    hex(0x160b0b), hex(0x4a1a12), hex(0xffa13d), hex(0xff5a1f), hex(0xffd23d),
                    hex(0x3a2a28), hex(0x120a0a), hex(0xff6a1f), hex(0x241816), hex(0xff8a2d)};
        case 6:  // factory
            return {hex(0x2a2422), hex(0x8a5a3a), hex(0xffa060), hex(0x5a4a44), hex(0x3a302c),
                    hex(0x2a2220), hex(0x6a4a3a), hex(0xffc060), hex(0xff8a1f), hex(0xffd23d),
                    hex(0x5a5a5e), hex(0x2a2a2e), hex(0xffc83d), hex(0x44464c), hex(0xffc83d)};
        case 7:  // space station
            return {hex(0x05030f), hex(0x3a1a6a), hex(0xc08aff), hex(0x3a2a6a), hex(0x261a4a),
                    hex(0x1a1236), hex(0x5a3a9a), hex(0xc8b0ff), kCyan,         hex(0xff5ad2),
                    hex(0x3a3560), hex(0x15122a), hex(0xb07aff), hex(0x221d40), hex(0xd09aff)};
        default:  // neon city at night
            return {hex(0x1a1440), hex(0x0a0f1e), hex(0x8a5cf6), hex(0x231c4d), hex(0x1a163d),
                    hex(0x141230), hex(0x2a2352), kGold,         kCyan,         hex(0xff4fa3),
                    hex(0x2a2f4a), hex(0x10131f), kCyan,         hex(0x24143a), hex(0xff4fa3)};
    }
}

// Runs `draw` once per copy needed to cover [0, width) of a pattern that
// repeats every `period`, with the copy's x offset.
inline void wrap(double width, double period, const std::function<void(double)>& draw) {
    for (int k = -1; k * period < width + period; ++k) draw(k * period);
}

// Cuts [0, period) into blocks of random width and height (fractions of
// maxH), scaled so they fill the period exactly and the strip wraps.
struct Block {
    double x, w, h;
    unsigned seed;
};
inline std::vector<Block> blocks(double period, double minW, double maxW, double minH, double maxH, unsigned seed) {
    Rand r(seed);
    std::vector<Block> out;
    double x = 0;
    while (x < period) {
        Block b{x, r.range(minW, maxW), r.range(minH, maxH), static_cast<unsigned>(r.next() * 1e9)};
        out.push_back(b);
        x += b.w;
    }
    double k = period / x;
    for (auto& b : out) b.x *= k, b.w *= k;
    return out;
}

// A grid of windows over a building face, some lit.
inline void windows(Art& a, double x, double top, double w, double bottom, double cellW, double cellH, double ww,
                    double wh, const Rgb& lit, double litChance, unsigned seed, const Rgb& unlit = {0, 0, 0, 0}) {
    Rand r(seed);
    int cols = static_cast<int>((w - 4) / cellW);
    if (cols < 1) return;
    double x0 = x + (w - cols * cellW) / 2 + (cellW - ww) / 2;
    for (double wy = top + 5; wy + wh < bottom - 3; wy += cellH)
        for (int c = 0; c < cols; ++c) {
            double wx = x0 + c * cellW;
            if (r.chance(litChance))
                a.roundRect(wx, wy, ww, wh, 0.5), a.fill(lit.alpha(lit.a * r.range(0.55, 1.0)));
            else if (unlit.a > 0)
                a.roundRect(wx, wy, ww, wh, 0.5), a.fill(unlit);
        }
}

// Small stars scattered over [0, w) x [y0, y1), wrapping at `period`.
inline void stars(Art& a, double w, double period, double y0, double y1, int count, unsigned seed, double bright = 1) {
    Rand r(seed);
    for (int i = 0; i < count; ++i) {
        double x = r.next() * period, y = r.range(y0, y1), rad = 0.4 + r.next() * 0.8,
               al = (0.3 + r.next() * 0.6) * bright;
        wrap(w, period, [&](double o) { a.circle(x + o, y, rad), a.fill(kWhite.alpha(al)); });
    }
}

// A full-width rectangle filled with a vertical gradient.
inline void band(Art& a, double y, double h, const Rgb& top, const Rgb& bottom) {
    a.roundRect(0, y, a.width(), h, 0), a.fillVertical(top, bottom);
}

}  // namespace assetgen::backdrop
