// The message box: its nine-piece frame and its button plates.
//
// The frame pieces sit centred on the edges of the light-blue body: the top
// and bottom pieces (25 high) reach 12.5 into the body, the side pieces
// (14 wide) 7. Each band is drawn as seen from its outer edge, so one profile
// serves all sides by mirroring, and the edge pieces are uniform along their
// length because the game stretches them.
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;
using ui::isDown;

constexpr Rgb kNavyTop = hex(0x34467a), kNavyBottom = hex(0x121a38);
constexpr double kTopBand = 20.5, kSideBand = 11, kCornerR = 5;

// Paints one band across [0, thickness) from the outer edge inwards, along
// the x axis when `alongX` (a top band), else along the y axis (a side band).
void band(Art& a, double thickness, bool alongX) {
    double len = alongX ? a.width() : a.height();
    auto strip = [&](double t0, double t1, const Rgb& top, const Rgb& bottom) {
        if (alongX)
            a.roundRect(-1, t0, len + 2, t1 - t0, 0);
        else
            a.roundRect(t0, -1, t1 - t0, len + 2, 0);
        cairo_t* cr = a.cr();
        cairo_pattern_t* p =
            alongX ? cairo_pattern_create_linear(0, t0, 0, t1) : cairo_pattern_create_linear(t0, 0, t1, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
        cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    strip(0.5, 2, kInk, kInk);
    strip(2, thickness - 1.5, kNavyTop, kNavyBottom);
    strip(2.5, 3.5, kWhite.alpha(0.35), kWhite.alpha(0.1));
    strip(thickness - 4, thickness - 3, kCyan.alpha(0.8), kCyan.alpha(0.8));
    strip(thickness - 1.5, thickness, kInk, kInk);
}

// Flips the canvas so a piece can be drawn as if it were on the top-left side.
void mirror(Art& a, bool flipX, bool flipY) {
    cairo_translate(a.cr(), flipX ? a.width() : 0, flipY ? a.height() : 0);
    cairo_scale(a.cr(), flipX ? -1 : 1, flipY ? -1 : 1);
}

void edge(Art& a, bool horizontal, bool far) {
    cairo_save(a.cr());
    mirror(a, !horizontal && far, horizontal && far);
    band(a, horizontal ? kTopBand : kSideBand, horizontal);
    cairo_restore(a.cr());
}

void corner(Art& a, bool east, bool south) {
    cairo_t* cr = a.cr();
    double w = a.width(), h = a.height();
    cairo_save(cr);
    mirror(a, east, south);
    // The L of the two bands, rounded outside; the bands meet on a mitre so
    // each keeps the profile of the edge piece it continues.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5 + kCornerR, 0.5);
    cairo_line_to(cr, w + 1, 0.5), cairo_line_to(cr, w + 1, kTopBand), cairo_line_to(cr, kSideBand, kTopBand);
    cairo_line_to(cr, kSideBand, h + 1), cairo_line_to(cr, 0.5, h + 1), cairo_line_to(cr, 0.5, 0.5 + kCornerR);
    cairo_arc(cr, 0.5 + kCornerR, 0.5 + kCornerR, kCornerR, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    cairo_clip(cr);
    band(a, kSideBand, false);
    a.polygon({0, 0, w + 1, 0, w + 1, kTopBand, kSideBand, kTopBand});
    cairo_clip(cr);
    band(a, kTopBand, true);
    cairo_reset_clip(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.5 + kCornerR, 0.5 + kCornerR, kCornerR - 0.75, M_PI, 1.5 * M_PI);
    a.stroke(kInk, 1.5);
    a.circle(5.5, 8, 2.4), a.fillRadial(4.8, 7.3, 2.6, kWhite.alpha(0.9), kSteelLight, true), a.stroke(kInk, 0.8);
    cairo_restore(cr);
}

// Caption plates: light amber so the dark brown captions the game writes on them read well.
constexpr Rgb kAmber = hex(0xffd36b);

void blank(Art& a, const ImageSpec& s) { ui::plate(a, isDown(s), kAmber, a.height() * 0.32); }

void blankCoin(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    double h = a.height(), dy = down ? 2 : 0;
    ui::plate(a, down, kAmber, h * 0.32);
    drawCoin(a, 24, h / 2 + dy - 1, 14);
}

void watchAVideo(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    ui::plate(a, down, kGreen.darker(0.15), h * 0.3);
    // A screen with a play triangle, flanked by film perforations.
    double cx = w / 2, cy = h / 2 + dy - 1;
    a.roundRect(cx - 40, cy - 22, 80, 44, 8), a.fillVertical(kPanel.lighter(0.1), kInk, true), a.stroke(kInk, 2.5);
    a.roundRect(cx - 40, cy - 22, 80, 44, 8), a.stroke(kWhite.alpha(0.8), 1.2);
    a.polygon({cx - 10, cy - 13, cx + 15, cy, cx - 10, cy + 13}), a.fill(kWhite, true), a.stroke(kInk, 1.5);
    for (double x : {cx - 62.0, cx + 50.0})
        for (int i = 0; i < 3; ++i)
            a.roundRect(x, cy - 16 + i * 12, 12, 8, 2), a.fill(kWhite.alpha(0.85), true), a.stroke(kInk, 1.2);
}

const Register kMsgBox({
    {"images/MessageBox/dialogueN.png", 275, 25, [](Art& a, const ImageSpec&) { edge(a, true, false); }},
    {"images/MessageBox/dialogueS.png", 275, 25, [](Art& a, const ImageSpec&) { edge(a, true, true); }},
    {"images/MessageBox/dialogueW.png", 14, 181, [](Art& a, const ImageSpec&) { edge(a, false, false); }},
    {"images/MessageBox/dialogueE.png", 14, 181, [](Art& a, const ImageSpec&) { edge(a, false, true); }},
    {"images/MessageBox/dialogueNW.png", 14, 25, [](Art& a, const ImageSpec&) { corner(a, false, false); }},
    {"images/MessageBox/dialogueNE.png", 14, 25, [](Art& a, const ImageSpec&) { corner(a, true, false); }},
    {"images/MessageBox/dialogueSW.png", 14, 25, [](Art& a, const ImageSpec&) { corner(a, false, true); }},
    {"images/MessageBox/dialogueSE.png", 14, 25, [](Art& a, const ImageSpec&) { corner(a, true, true); }},
    {"images/MessageBox/btnBlank*.png", 120, 45, blank},
    {"images/MessageBox/btnBlankCoin*.png", 150, 55, blankCoin},
    {"images/MessageBox/btnWatchAVideo*.png", 200, 70, watchAVideo},
});

}  // namespace
}  // namespace assetgen
