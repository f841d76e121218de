// The warp scene of a revive: the flash it opens on, the tunnel of light the
// hero is beamed through, the portal window with the hero in it, and the ring
// that pulses out of it.
// Night blues with the hero's cyan, as the battle's own light.
#include <cmath>
#include <initializer_list>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;

// Where the portal stands on the 320 x 568 screen: 28 above the centre.
constexpr double kPortalX = 160, kPortalY = 284 - 28;

struct Stop {
    double at, r, g, b;
};

// The whole image in a radial gradient about the portal, out to `reach` of its height.
void fillAboutPortal(Art& a, double reach, std::initializer_list<Stop> stops) {
    double w = a.width(), h = a.height(), cx = kPortalX * w / 320, cy = kPortalY * h / 568;
    cairo_t* cr = a.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, h * reach);
    for (const Stop& s : stops) cairo_pattern_add_color_stop_rgb(p, s.at, s.r, s.g, s.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void warpBackground(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), sx = w / 320, sy = h / 568;
    double cx = kPortalX * sx, cy = kPortalY * sy;
    cairo_t* cr = a.cr();
    fillAboutPortal(a, 0.75,
                    {{0, 0.16, 0.34, 0.52}, {0.18, 0.09, 0.14, 0.32}, {0.55, 0.05, 0.07, 0.17}, {1, 0.02, 0.03, 0.08}});
    // The tunnel's walls: rings drawn nearer and wider towards the edges.
    for (int i = 1; i <= 9; ++i) {
        double t = i / 9.0, rx = (30 + 320 * t * t) * sx, ry = (24 + 420 * t * t) * sy;
        a.ellipse(cx, cy, rx, ry);
        a.stroke((i % 3 == 0 ? kPurple : kCyan).alpha(0.32 - 0.025 * i), (1 + 2.5 * t) * sx);
    }
    // Light rushing past: streaks pointing at the portal, longer farther out.
    for (int i = 0; i < 72; ++i) {
        double an = i * (2 * M_PI / 72) + 0.37 * std::sin(i * 7.1);
        double r0 = (70 + 40 * std::fmod(i * 0.618, 1.0)) * sx, r1 = r0 + (60 + 120 * std::fmod(i * 0.381, 1.0)) * sx;
        cairo_move_to(cr, cx + r0 * std::cos(an), cy + r0 * std::sin(an) * 1.3);
        cairo_line_to(cr, cx + r1 * std::cos(an), cy + r1 * std::sin(an) * 1.3);
        a.stroke((i % 4 == 0 ? kGold : kCyan.lighter(0.4)).alpha(0.35), (i % 5 == 0 ? 2.2 : 1.2) * sx);
    }
    // Far stars.
    for (int i = 0; i < 90; ++i) {
        double x = std::fmod(i * 97.31, 320.0) * sx, y = std::fmod(i * 61.7 + i * i * 0.37, 568.0) * sy;
        a.circle(x, y, (i % 7 == 0 ? 1.3 : 0.7) * sx), a.fill(kWhite.alpha(i % 3 == 0 ? 0.8 : 0.45));
    }
    // The glow the hero comes out of.
    a.circle(cx, cy, 90 * sx), a.fillRadial(cx, cy, 90 * sx, kCyan.lighter(0.5).alpha(0.55), kCyan.alpha(0));
}

// The window of the warp, the hero standing in its light.
void warpPortal(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), k = w / 75;
    a.roundRect(2 * k, 2 * k, w - 4 * k, h - 4 * k, 12 * k);
    a.fillRadial(w / 2, h * 0.45, w * 0.6, kCyan.lighter(0.65), kCyanDark.darker(0.4), true);
    a.stroke(kInk, 3.5 * k);
    cairo_save(a.cr());
    a.roundRect(2 * k, 2 * k, w - 4 * k, h - 4 * k, 12 * k);
    cairo_clip(a.cr());
    // Scan lines of the beam.
    for (double y = 8 * k; y < h; y += 9 * k) a.roundRect(0, y, w, 1.6 * k, 0.8 * k), a.fill(kWhite.alpha(0.22));
    drawHero(a, w / 2, h * 0.54, h * 0.8);
    cairo_restore(a.cr());
    a.roundRect(4.5 * k, 4.5 * k, w - 9 * k, h - 9 * k, 10 * k), a.stroke(kCyan.lighter(0.3), 2.5 * k);
    // Corner brackets of the frame.
    for (int i = 0; i < 4; ++i) {
        double x = i % 2 ? w - 4 * k : 4 * k, y = i / 2 ? h - 4 * k : 4 * k, dx = i % 2 ? -1 : 1, dy = i / 2 ? -1 : 1;
        cairo_move_to(a.cr(), x, y + dy * 16 * k), cairo_line_to(a.cr(), x, y),
            cairo_line_to(a.cr(), x + dx * 16 * k, y);
        a.stroke(kInk, 5.5 * k), cairo_move_to(a.cr(), x, y + dy * 16 * k), cairo_line_to(a.cr(), x, y),
            cairo_line_to(a.cr(), x + dx * 16 * k, y), a.stroke(kGold, 3 * k);
    }
}

// The flash the warp opens on: white at the portal, the hero's cyan at the
// edges, rays bursting out of it.
void warpFlash(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), sx = w / 320, sy = h / 568;
    double cx = kPortalX * sx, cy = kPortalY * sy;
    cairo_t* cr = a.cr();
    fillAboutPortal(a, 0.7, {{0, 1, 1, 1}, {0.3, 0.92, 0.99, 1}, {1, 0.62, 0.88, 0.96}});
    for (int i = 0; i < 16; ++i) {
        double an = i * (2 * M_PI / 16) + 0.1, spread = 0.06;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 700 * sx * std::cos(an - spread), cy + 700 * sx * std::sin(an - spread));
        cairo_line_to(cr, cx + 700 * sx * std::cos(an + spread), cy + 700 * sx * std::sin(an + spread));
        cairo_close_path(cr);
        a.fill(kWhite.alpha(0.45));
    }
    a.circle(cx, cy, 70 * sx), a.fillRadial(cx, cy, 70 * sx, kWhite, kWhite.alpha(0));
}

// A ring of light; the scene grows it out of the portal and fades it.
void warpRing(Art& a, const ImageSpec&) {
    double w = a.width(), c = w / 2;
    a.circle(c, c, c * 0.86), a.stroke(kCyan.alpha(0.35), c * 0.16);
    a.circle(c, c, c * 0.86), a.stroke(kCyan.lighter(0.6), c * 0.05);
}

const Register kWarp({
    {"images/warp/bgWarp.png", 320, 568, warpBackground},
    {"images/warp/warpPortal.png", 75, 75, warpPortal},
    {"images/warp/warpRing.png", 120, 120, warpRing},
    {"images/warp/warpFlash.png", 320, 568, warpFlash},
});

}  // namespace
}  // namespace assetgen
