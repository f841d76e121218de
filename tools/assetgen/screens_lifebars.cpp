// The enemy's life bars by class (normal, mini-boss, boss) and the reward orb.
// They match the hero's bar: a 16-wide window centred in a 24-wide frame,
// the fill scaled from its bottom by the game.
#include <algorithm>
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;

void fill(Art& a, const Rgb& c) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    Rgb l = c.lighter(0.35), d = c.darker(0.4);
    cairo_pattern_add_color_stop_rgb(p, 0, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    a.roundRect(0, 0, w, 1.5, 0), a.fill(kWhite.alpha(0.5));
}

// A frame around a window of 16 x `window`; the trim colour and, for the boss,
// spikes down both sides tell the classes apart.
void frame(Art& a, double window, const Rgb& trim, bool spikes) {
    double w = a.width(), h = a.height(), wx = (w - 16) / 2, wy = (h - window) / 2;
    cairo_t* cr = a.cr();
    a.roundRect(1, 1, w - 2, h - 2, 6), a.fillVertical(kSteelLight, kSteel.darker(0.3), true), a.stroke(kInk, 2);
    a.roundRect(2.5, 2.5, w - 5, h - 5, 5), a.stroke(trim, 1.2);
    a.roundRect(wx - 1, wy - 1, 18, window + 2, 2), a.fill(kInk);
    a.roundRect(wx, wy, 16, window, 1.5), a.fillVertical(hex(0x0a0d14), hex(0x1b2233));
    // Caps: a gem for the mini-boss; a spiked gold crown at each end for the boss.
    for (int end = 0; end < 2; ++end) {
        double y = end ? h - wy / 2 - 0.5 : wy / 2 + 0.5;
        if (spikes) {
            cairo_save(cr);
            if (end) cairo_translate(cr, 0, h), cairo_scale(cr, 1, -1);
            a.polygon({3, wy - 1.5, 3, 5, 7.5, 9, 12, 0.5, 16.5, 9, 21, 5, 21, wy - 1.5});
            a.fillVertical(kGold.lighter(0.4), kOrange.darker(0.1), true), a.stroke(kInk, 1.2);
            a.circle(12, wy - 5.5, 2.2), a.fill(kRed, true), a.stroke(kInk, 0.8);
            cairo_restore(cr);
        } else {
            a.polygon({w / 2, y - 5, w / 2 + 5, y, w / 2, y + 5, w / 2 - 5, y});
            a.fillRadial(w / 2 - 1, y - 1.5, 5, kCream, trim, true), a.stroke(kInk, 1.2);
        }
    }
    cairo_new_path(cr);
    a.roundRect(3, 3, 3, h - 6, 1.5), a.fill(kWhite.alpha(0.18));
}

void orb(Art& a, const ImageSpec&) {
    double c = a.width() / 2;
    a.circle(c, c, c), a.fillRadial(c, c, c, kGold.alpha(0.7), kGold.alpha(0));
    a.circle(c, c, c * 0.5), a.fillRadial(c - c * 0.15, c - c * 0.15, c * 0.6, kWhite, kGold.darker(0.1), true);
    a.stroke(kOrange.darker(0.2), 1.5);
    a.circle(c - c * 0.18, c - c * 0.2, c * 0.14), a.fill(kWhite.alpha(0.9));
}

const Register kLifeBars({
    {"images/lifebar/icnNormalEnemyLife.png", 16, 61, [](Art& a, const ImageSpec&) { fill(a, kRed); }},
    {"images/lifebar/icnMiniBossLife.png", 16, 91, [](Art& a, const ImageSpec&) { fill(a, kOrange); }},
    {"images/lifebar/icnBossLife.png", 16, 121, [](Art& a, const ImageSpec&) { fill(a, kPurple); }},
    {"images/lifebar/icnMiniBossLifeBar.png", 24, 123, [](Art& a, const ImageSpec&) { frame(a, 91, kOrange, false); }},
    {"images/lifebar/icnBossLifeBar.png", 24, 152, [](Art& a, const ImageSpec&) { frame(a, 121, kGold, true); }},
    {"images/lifebar/icnMiniBossLifeBarTiles.png", 16, 91, [](Art& a, const ImageSpec&) { drawLifeBarTiles(a); }},
    {"images/lifebar/icnBossLifeBarTiles.png", 16, 121, [](Art& a, const ImageSpec&) { drawLifeBarTiles(a); }},
    {"images/icnYellowOrb.png", 43, 43, orb},
});

}  // namespace
}  // namespace assetgen
