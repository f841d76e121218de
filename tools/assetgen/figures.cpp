/*
 * Paints pictures onto an Art canvas from simple shapes, working back to front so that later
 * shapes cover earlier ones. Most shapes are one path that is filled and then outlined; the
 * trailing true on a fill keeps that path for the stroke, so the fill has to come first. Nothing
 * is remembered between calls: the same arguments on a canvas of the same size give the same
 * picture, random-looking parts included.
 */
#include "figures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

using namespace palette;

// At size 200 the scale is 2, so the soles at y 50 land 100 below cy. The antenna ball reaches y
// -56.5 and sticks out above the box, so leave room for it.
void drawHero(Art& a, double cx, double cy, double size) {
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100, size / 100);
    // The figure is drawn in a 100 x 100 box centred on the origin.
    Rgb body = kSteelLight, trim = kCyan, dark = kSteel.darker(0.3);
    // Legs.
    a.roundRect(-22, 18, 16, 30, 5), a.fillVertical(body, dark, true), a.stroke(kInk, 2);
    a.roundRect(6, 18, 16, 30, 5), a.fillVertical(body, dark, true), a.stroke(kInk, 2);
    a.roundRect(-26, 42, 24, 8, 3), a.fill(dark, true), a.stroke(kInk, 2);
    a.roundRect(2, 42, 24, 8, 3), a.fill(dark, true), a.stroke(kInk, 2);
    // Arm behind.
    a.roundRect(-36, -12, 12, 30, 6), a.fillVertical(body.darker(0.2), dark, true), a.stroke(kInk, 2);
    // Torso with the chest core.
    a.roundRect(-26, -16, 52, 40, 10), a.fillVertical(body.lighter(0.2), body.darker(0.3), true), a.stroke(kInk, 2.4);
    a.circle(0, 2, 8), a.fillRadial(0, 2, 8, kWhite, trim, true), a.stroke(kInk, 1.5);
    a.roundRect(-20, 16, 40, 5, 2), a.fill(trim.alpha(0.8));
    // Arm in front, the blaster fist.
    a.roundRect(24, -12, 12, 28, 6), a.fillVertical(body, dark, true), a.stroke(kInk, 2);
    a.roundRect(26, 12, 22, 11, 4), a.fillVertical(kSteel, kInk, true), a.stroke(kInk, 2);
    a.circle(48, 17.5, 3), a.fill(kOrange);
    // Head: a rounded helmet with a wide visor and an antenna.
    cairo_move_to(cr, 0, -40), cairo_line_to(cr, 6, -52), a.stroke(kInk, 3);
    a.circle(6, -53, 3.5), a.fill(kOrange, true), a.stroke(kInk, 1.2);
    a.roundRect(-22, -44, 44, 30, 12), a.fillVertical(body.lighter(0.35), body.darker(0.15), true), a.stroke(kInk, 2.4);
    a.roundRect(-14, -36, 34, 12, 6), a.fillVertical(trim.lighter(0.4), trim.darker(0.2), true), a.stroke(kInk, 1.8);
    a.roundRect(-10, -34, 12, 3.5, 1.7), a.fill(kWhite.alpha(0.8));
    // Drops the shift and scale, so the caller's later drawing keeps its own coordinates.
    cairo_restore(cr);
}

void drawGear(Art& a, double cx, double cy, double r, int teeth, const Rgb& body, const Rgb& edge) {
    cairo_t* cr = a.cr();
    double inner = r * 0.78;
    for (int i = 0; i < teeth * 2; ++i) {
        // Two steps per tooth: 8 teeth give 16 steps of 22.5 degrees, even ones at r and odd ones
        // at the inner radius. Neighbours share an angle, so the line between them forms the
        // tooth's flank.
        double t0 = M_PI * i / teeth, t1 = M_PI * (i + 1) / teeth;
        double rr = i % 2 ? inner : r;
        if (i == 0) cairo_move_to(cr, cx + rr * std::cos(t0), cy + rr * std::sin(t0));
        cairo_line_to(cr, cx + rr * std::cos(t0), cy + rr * std::sin(t0));
        cairo_line_to(cr, cx + rr * std::cos(t1), cy + rr * std::sin(t1));
    }
    cairo_close_path(cr);
    a.fillRadial(cx, cy, r, body.lighter(0.3), body.darker(0.2), true);
    a.stroke(edge, r * 0.08);
    a.circle(cx, cy, r * 0.3), a.fill(edge, true), a.stroke(body.darker(0.4), r * 0.05);
}

void drawCoin(Art& a, double cx, double cy, double r) {
    // The gradient's centre sits up and to the left, so the coin looks lit from there.
    a.circle(cx, cy, r), a.fillRadial(cx - r * 0.3, cy - r * 0.3, r * 1.3, kGold.lighter(0.5), kGold.darker(0.3), true);
    a.stroke(kGold.darker(0.5), r * 0.12);
    a.circle(cx, cy, r * 0.62), a.stroke(kGold.darker(0.35), r * 0.08);
    a.text("Z", Font::Black, r * 1.0, cx, cy, kGold.darker(0.45));
}

void drawLifeBarTiles(Art& a) {
    double w = a.width(), h = a.height();
    // Cells are about 9 units high: a height of 90 gives 10, while 20 would round to 2 and is
    // raised to 3.
    int cells = std::max(3, static_cast<int>(std::lround(h / 9)));
    for (int i = 1; i < cells; ++i) {
        double y = h * i / cells;
        a.roundRect(0, y - 0.75, w, 1.5, 0), a.fill(kInk.alpha(0.55));
        a.roundRect(0, y + 0.75, w, 0.75, 0), a.fill(kWhite.alpha(0.25));
    }
    a.roundRect(2, 1, 3, h - 2, 1.5), a.fill(kWhite.alpha(0.28));
}

void drawSkyline(Art& a, double x, double bottom, double w, double h, const Rgb& color, unsigned seed, bool windows) {
    unsigned s = seed * 2654435761u + 1;
    // Advances s by unsigned wraparound and returns its top 24 bits as a value from 0 up to, but
    // not including, 1.
    auto rnd = [&s] {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0;
    };
    double px = x;
    while (px < x + w) {
        double bw = w * (0.05 + rnd() * 0.09), bh = h * (0.35 + rnd() * 0.65);
        a.roundRect(px, bottom - bh, bw, bh + 2, 1);
        a.fill(color);
        if (rnd() < 0.35) {  // antenna
            a.roundRect(px + bw / 2 - 0.8, bottom - bh - h * 0.12, 1.6, h * 0.12, 0.5);
            a.fill(color);
        }
        // Windows draw extra random numbers, so switching them on changes the later buildings for
        // the same seed.
        if (windows) {
            for (double wy = bottom - bh + 5; wy < bottom - 4; wy += 7)
                for (double wx = px + 3; wx < px + bw - 4; wx += 6)
                    if (rnd() < 0.3) a.roundRect(wx, wy, 2.5, 3, 0.5), a.fill(kGold.alpha(0.55 + rnd() * 0.4));
        }
        // Only the left edge is tested against the end, so the last building can overhang x + w.
        px += bw + w * 0.005;
    }
}

}  // namespace assetgen
