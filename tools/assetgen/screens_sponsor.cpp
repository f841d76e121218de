// The sponsor break of the simulated advert network: a monitor whose screen
// stands where a sponsor's video would play, and the countdown's dial.
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;

// The screen's inset inside the bezel; the game writes its line on the lower part.
constexpr double kBezel = 10, kTop = 34;

void monitor(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    ui::metalPanel(a, 0, 0, w, h, 16);
    // The screen: deep blue, lit from the middle, with faint scan lines.
    double sx = kBezel, sy = kTop, sw = w - 2 * kBezel, sh = h - kTop - kBezel - 2;
    a.roundRect(sx, sy, sw, sh, 8), a.fillVertical(hex(0x0c1a33), hex(0x060b17), true), a.stroke(kInk, 2.5);
    a.roundRect(sx, sy, sw, sh, 8), a.fillRadial(w / 2, sy + sh * 0.38, sw * 0.55, kCyan.alpha(0.2), kCyan.alpha(0));
    for (double y = sy + 3; y < sy + sh - 2; y += 3)
        a.roundRect(sx + 3, y, sw - 6, 0.7, 0), a.fill(kWhite.alpha(0.035));
    // The video that would be: a big play badge in soft rays.
    double cy = sy + sh * 0.38;
    ui::rays(a, w / 2, cy, 70, 12, kCyan.alpha(0.16));
    ui::playBadge(a, w / 2, cy, 32, kOrange);
    // The game draws the player's track under the badge, and its line below that.
    // A soft glare along the glass's top edge.
    a.roundRect(sx + 6, sy + 4, sw - 12, 10, 5), a.fillVertical(kWhite.alpha(0.08), kWhite.alpha(0));
    // The label plate on the bezel.
    double lw = 170, lh = 22, lx = w / 2 - lw / 2, ly = 7;
    a.panel(lx, ly, lw, lh, 11, kCyanDark.darker(0.15), kInk, 2);
    ui::caption(a, "SPONSOR BREAK", 15, w / 2, ly + lh / 2, kCream, lw - 20);
    for (double x : {lx - 10, lx + lw + 10}) a.circle(x, ly + lh / 2, 3.2), a.fill(kRed, true), a.stroke(kInk, 1.2);
}

void dial(Art& a, const ImageSpec&) {
    double c = a.width() / 2, r = c - 3;
    a.circle(c, c + 2, r), a.fill(kInk.alpha(0.45));
    a.circle(c, c, r), a.fillVertical(kSteelLight.lighter(0.15), kSteel.darker(0.3), true), a.stroke(kInk, 2.5);
    a.circle(c, c, r - 7), a.fillVertical(hex(0x0a1428), kPanel.darker(0.3), true), a.stroke(kCyan.alpha(0.6), 1.5);
    // Twelve ticks round the face; the game's number stands in the middle.
    cairo_t* cr = a.cr();
    for (int i = 0; i < 12; ++i) {
        double t = i * M_PI / 6;
        double r0 = r - 11, r1 = r - (i % 3 == 0 ? 17 : 14);
        cairo_move_to(cr, c + std::sin(t) * r0, c - std::cos(t) * r0);
        cairo_line_to(cr, c + std::sin(t) * r1, c - std::cos(t) * r1);
        a.stroke(i % 3 == 0 ? kCyan : kCyan.alpha(0.5), i % 3 == 0 ? 2.2 : 1.4);
    }
    a.circle(c, c, r - 20), a.fillRadial(c, c, r - 20, kCyan.alpha(0.12), kCyan.alpha(0));
}

const Register kSponsor({
    {"images/sponsor/bgSponsorBreak.png", 288, 232, monitor},
    {"images/sponsor/uiSponsorCountdown.png", 76, 76, dial},
});

}  // namespace
}  // namespace assetgen
