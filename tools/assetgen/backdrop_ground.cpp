// The battle backdrop's front layers per territory: the floor strip behind
// the fighters, the ground tiles they stand on, and the boss arena's
// entrance and floor. Every piece repeats at its own width; the entrance
// starts as ordinary ground and ends as arena, so both joins hold.
#include <cmath>

#include "backdrop_common.h"

namespace assetgen::backdrop {
namespace {

// Draws the front layers as small tiles, with one switch case per territory and the default case
// for territory 1. Ground and arena tiles both start from surface(), which covers the whole
// canvas, so their details must come after it. entranceTile() calls the same two base functions on
// one canvas, clipping the arena to the part beyond the threshold. Joins hold because waves and
// spacings divide the tile width evenly, or because wrap() repeats a detail one width to either
// side. Random details use fixed seeds, so repeated runs draw the same tile.
void rect(Art& a, double x, double y, double w, double h, const Rgb& c) { a.roundRect(x, y, w, h, 0), a.fill(c); }

// ---- Floor strips (63 x 30) --------------------------------------------

void floorStrip(Art& a, const ImageSpec& s) {
    int t = themeOf(s);
    Theme th = theme(t);
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    switch (t) {
        case 2: {  // sand ridge with a rope fence
            cairo_move_to(cr, 0, h);
            for (int i = 0; i <= 32; ++i) {
                double x = w * i / 32;
                // One and two whole waves fit the width, so the ridge has the same height at both
                // ends: at x = 0 and x = 63 it stands about 17.5 units down. A fractional number
                // of waves would leave a step at the join.
                cairo_line_to(cr, x,
                              h * 0.55 + 2.5 * std::sin(2 * M_PI * x / w) + 1.2 * std::sin(4 * M_PI * x / w + 1));
            }
            cairo_line_to(cr, w, h), cairo_close_path(cr);
            a.fillVertical(th.groundLine, th.groundTop);
            // The posts are 3.5 wide, so their centres are at 9.75 and 41.75, where the rope is
            // tied. Move the posts and the rope's ends together.
            for (double px : {8.0, 40.0}) {
                a.roundRect(px, h * 0.2, 3.5, h * 0.5, 1), a.fill(hex(0x6a3a1a), true), a.stroke(kInk, 1);
            }
            // The second span ends at 72.75, which is the first post of the next tile (9.75 + 63).
            // Drawing both spans again one width to the left brings its missing tail in at this
            // tile's left edge.
            for (double o : {-w, 0.0}) {
                cairo_move_to(cr, 9.75 + o, h * 0.3),
                    cairo_curve_to(cr, 20 + o, h * 0.45, 30 + o, h * 0.45, 41.75 + o, h * 0.3);
                cairo_move_to(cr, 41.75 + o, h * 0.3),
                    cairo_curve_to(cr, 52 + o, h * 0.45, 62 + o, h * 0.45, 72.75 + o, h * 0.3);
            }
            a.stroke(hex(0xc89a60), 1.2);
            a.circle(25, h * 0.78, 2.5), a.fill(th.groundBottom);
            a.circle(55, h * 0.82, 1.8), a.fill(th.groundBottom);
            break;
        }
        case 3: {  // slimy pipe among reeds
            for (double x : {4.0, 11.0, 27.0, 35.0, 50.0, 58.0}) {
                // The remainder scatters the tips between 5% and 35% of the height without a
                // random source. For x = 4, 1.48 leaves 0.28, so that reed's tip is 9.9 units
                // down.
                double top = h * (0.05 + std::fmod(x * 0.37, 0.3));
                cairo_move_to(cr, x, h), cairo_curve_to(cr, x + 1, h * 0.6, x - 1, top + 6, x + 1.5, top);
                a.stroke(hex(0x2a4a1e), 1.6);
                // Of the six positions only 27 divides by 3, so a single reed carries a head.
                if (static_cast<int>(x) % 3 == 0) a.roundRect(x - 0.5, top, 3.5, 7, 1.7), a.fill(hex(0x5a3a1e));
            }
            // The pipe starts and ends a unit outside the tile, which keeps the outline of its
            // ends off the canvas. Otherwise a dark line would cross the pipe at every join.
            a.roundRect(-1, h * 0.5, w + 2, 9, 0), a.fillVertical(hex(0x6a5a4a), hex(0x2a2420), true),
                a.stroke(kInk, 1.2);
            rect(a, 20, h * 0.5 - 1, 5, 11, hex(0x4a3a2e));
            for (double x : {14.0, 36.0, 52.0})
                a.roundRect(x, h * 0.5 + 7, 2.4, 6 + std::fmod(x, 5.0), 1.2), a.fill(th.groundLine.alpha(0.85));
            // Painted last, so the dark strip hides the feet of the reeds and the lower ends of
            // the drips.
            rect(a, 0, h - 6, w, 6, hex(0x1a2a12));
            break;
        }
        case 4: {  // snow bank with ice shards
            // Shards come before the snow because the bank has to bury their feet. They stand 21
            // units down, and the snow's edge never dips lower than that: 18, plus at most 2 and 1
            // from the waves.
            for (double x : {6.0, 22.0, 45.0}) {
                double hh = 8 + std::fmod(x * 1.7, 8.0);
                a.polygon({x - 5, h * 0.7, x - 1, h * 0.7 - hh, x + 2, h * 0.7 - hh * 0.6, x + 6, h * 0.7});
                a.fillVertical(kWhite, th.accent2.alpha(0.8), true), a.stroke(th.nearEdge, 0.8);
            }
            cairo_move_to(cr, 0, h);
            for (int i = 0; i <= 32; ++i) {
                double x = w * i / 32;
                // One and three whole waves fit the width, so both ends of the bank meet the next
                // tile at the same height.
                cairo_line_to(cr, x, h * 0.6 + 2 * std::sin(2 * M_PI * x / w + 0.6) + std::sin(6 * M_PI * x / w));
            }
            cairo_line_to(cr, w, h), cairo_close_path(cr);
            a.fillVertical(kWhite, th.groundTop);
            break;
        }
        case 5: {  // jagged rocks with glowing cracks
            // The outline's upright sides lie at -2 and 65, outside the tile, so its stroke
            // doesn't draw a vertical line at the joins.
            a.polygon({-2,      h,  -2,       h * 0.55, 6,        h * 0.3, 14,       h * 0.45, 22,       h * 0.2, 31,
                       h * 0.5, 40, h * 0.35, 50,       h * 0.15, 58,      h * 0.45, 65,       h * 0.55, 65,      h});
            a.fillVertical(hex(0x3a2a28), hex(0x120a0a), true), a.stroke(kInk, 1.2);
            cairo_move_to(cr, 22, h * 0.3), cairo_line_to(cr, 20, h * 0.6), cairo_line_to(cr, 25, h * 0.8);
            cairo_move_to(cr, 50, h * 0.25), cairo_line_to(cr, 53, h * 0.55), cairo_line_to(cr, 49, h * 0.9);
            // The first stroke keeps the path so the second can follow the same cracks: wide and
            // faint for the glow, then thin and bright. Swapped, the glow would veil the bright
            // line.
            a.stroke(th.accent.alpha(0.3), 3.5, true), a.stroke(th.accent2, 1.2);
            break;
        }
        case 6: {  // pipes on brackets over a hazard curb
            a.roundRect(-1, h * 0.25, w + 2, 6, 0), a.fillVertical(hex(0x9a9aa0), hex(0x4a4a50), true),
                a.stroke(kInk, 1);
            a.roundRect(-1, h * 0.48, w + 2, 4, 0), a.fillVertical(hex(0xc0703a), hex(0x6a3a1a), true),
                a.stroke(kInk, 1);
            a.roundRect(28, h * 0.2, 7, 16, 1), a.fill(hex(0x6a6a70), true), a.stroke(kInk, 1);
            rect(a, 0, h * 0.7, w, h * 0.3, kInk);
            // Six stripes of 10.5 make up the 63 unit width, so the pattern carries on into the
            // next tile. Starting at -9 draws the tail of the stripe that the right edge cuts off
            // at 54.
            for (double x = -9; x < w + 9; x += 10.5)
                a.polygon({x, h, x + 5.25, h * 0.72, x + 10.5, h * 0.72, x + 5.25, h}), a.fill(th.accent2.alpha(0.9));
            break;
        }
        case 7: {  // force rail on a hull lip
            rect(a, 0, h * 0.62, w, h * 0.38, hex(0x2a2448));
            rect(a, 0, h * 0.62, w, 1.5, th.groundLine);
            // The posts are 31.5 apart, half the tile, so they stay evenly spaced from one tile to
            // the next. The energy field is painted later and passes in front of them.
            for (double x : {2.5, 34.0}) {
                a.roundRect(x - 2, h * 0.18, 4, h * 0.46, 1.5), a.fillVertical(hex(0x8a80b0), hex(0x3a3460), true),
                    a.stroke(kInk, 1);
                a.circle(x, h * 0.18, 2), a.fill(th.accent);
            }
            a.roundRect(-1, h * 0.25, w + 2, 6, 0), a.fillVertical(th.accent.alpha(0.35), th.accent.alpha(0.05));
            rect(a, 0, h * 0.3, w, 1.2, th.accent.alpha(0.9));
            for (double x = 6; x < w; x += 12) a.roundRect(x, h * 0.78, 6, 2, 1), a.fill(th.accent2.alpha(0.7));
            break;
        }
        default: {  // neon guard rail on a kerb
            rect(a, 0, h * 0.6, w, h * 0.4, hex(0x1e2238));
            rect(a, 0, h * 0.6, w, 1.5, hex(0x4f5a8a));
            for (double x : {2.0, 33.5}) {
                a.roundRect(x - 1.5, h * 0.2, 3, h * 0.42, 1), a.fillVertical(hex(0x6a7aa8), hex(0x2a3050), true),
                    a.stroke(kInk, 0.8);
            }
            // This faint band is the rail's glow. It spans 4.2 to 11.2 units down, around the
            // solid rail at 6, and must be laid before it.
            a.roundRect(-1, h * 0.14, w + 2, 7, 0), a.fill(kCyan.alpha(0.18));
            rect(a, 0, h * 0.2, w, 2.2, kCyan);
            rect(a, 0, h * 0.4, w, 1.2, hex(0xff4fa3, 0.8));
            // A step of 21 fits three times into 63, so the dashes keep their rhythm across the
            // join.
            for (double x = 8; x < w; x += 21) a.roundRect(x, h * 0.75, 10, 2, 1), a.fill(kGold.alpha(0.55));
            break;
        }
    }
}

// ---- Ground (189 x 70) ---------------------------------------------------

// The walking surface every ground and arena tile shares: a lit top band the
// fighters stand on, a darker body beneath.
void surface(Art& a, const Rgb& top, const Rgb& bottom, const Rgb& line) {
    double w = a.width(), h = a.height();
    rect(a, 0, 0, w, h, bottom);
    a.roundRect(0, 0, w, h, 0), a.fillVertical(top, bottom);
    // These two strips cover the top 6 units, the lit band. Several territories begin their
    // grooves and seams at 6 so as not to cut through it.
    rect(a, 0, 0, w, 2, line.alpha(0.9));
    rect(a, 0, 2, w, 4, line.alpha(0.18));
}

// Takes the territory number instead of the file, so entranceTile() can call it as well. In the
// wrap() calls below, width and period are both the tile width, so a detail that runs off one side
// comes back in on the other.
void groundBase(Art& a, int t) {
    Theme th = theme(t);
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    surface(a, th.groundTop, th.groundBottom, th.groundLine);
    switch (t) {
        case 2:
            for (int i = 0; i < 5; ++i) {  // wind ripples
                double y = 12 + i * 11;
                cairo_move_to(cr, 0, y);
                for (int k = 0; k <= 60; ++k) {
                    double x = w * k / 60;
                    // Two whole waves fit the tile, so each ripple leaves at the height where it
                    // entered. The i * 1.3 shifts the rows against one another and doesn't disturb
                    // the join.
                    cairo_line_to(cr, x, y + 2.2 * std::sin(2 * M_PI * 2 * x / w + i * 1.3));
                }
                a.stroke(th.groundLine.alpha(0.35 - i * 0.04), 1.4);
            }
            {
                Rand r(221);
                for (int i = 0; i < 14; ++i) {
                    // Position and size are drawn outside the lambda. Inside it, each wrapped copy
                    // would get new values and a pebble cut by the edge would not match its other
                    // half.
                    double x = r.next() * w, y = r.range(10, h - 4), rr = r.range(1, 2.6);
                    wrap(w, w,
                         [&](double o) { a.circle(x + o, y, rr), a.fill(th.groundBottom.darker(0.2).alpha(0.7)); });
                }
            }
            break;
        case 3: {
            Rand r(321);
            for (int i = 0; i < 5; ++i) {  // glowing puddles
                double x = i * w / 5 + r.range(0, 15), y = r.range(18, h - 12), rx = r.range(10, 18), ry = rx * 0.3;
                wrap(w, w, [&](double o) {
                    cairo_save(cr);
                    // The stretch is rx / ry, which is 1 / 0.3, so a circle of radius ry becomes
                    // an ellipse rx wide and ry high to each side. With rx = 15 and ry = 4.5 the
                    // factor is 3.33. The bubble is drawn after the restore and so stays round.
                    cairo_translate(cr, x + o, y), cairo_scale(cr, rx / ry, 1);
                    a.circle(0, 0, ry * 1.6), a.fill(th.groundLine.alpha(0.15));
                    a.circle(0, 0, ry), a.fillRadial(0, 0, ry, th.groundLine.alpha(0.9), hex(0x3a8a2a, 0.8));
                    cairo_restore(cr);
                    a.circle(x + o + rx * 0.3, y - 1, 1.2), a.stroke(kWhite.alpha(0.6), 0.6);
                });
            }
            for (int i = 0; i < 20; ++i) {
                double x = r.next() * w, y = r.range(8, h);
                wrap(w, w, [&](double o) { a.circle(x + o, y, 1.5), a.fill(hex(0x0a1406, 0.5)); });
            }
            break;
        }
        case 4: {
            Rand r(421);
            for (int i = 0; i < 6; ++i) {  // cracks in the ice
                double x = r.next() * w, y = r.range(12, h - 10);
                wrap(w, w, [&](double o) {
                    cairo_move_to(cr, x + o, y);
                    cairo_rel_line_to(cr, 8, 3), cairo_rel_line_to(cr, 6, -2), cairo_rel_line_to(cr, 7, 4);
                    // The branch starts at (8, 3) from the crack's origin, exactly its first bend.
                    // If the first segment changes, this point has to change with it.
                    cairo_move_to(cr, x + o + 8, y + 3), cairo_rel_line_to(cr, 2, 6);
                    a.stroke(kWhite.alpha(0.7), 0.9);
                });
            }
            for (double x = 0; x < w; x += 63) rect(a, x, 8, 1, h - 8, th.groundLine.alpha(0.25));
            // The snow goes on last and covers the lit band from surface(), along with any crack
            // or seam that reaches it.
            rect(a, 0, 0, w, 6, kWhite.alpha(0.9));
            break;
        }
        case 5: {
            Rand r(521);
            for (int i = 0; i < 4; ++i) {  // lava veins
                double x = i * w / 4 + r.range(0, 20), y = r.range(14, h - 14);
                // The bends are drawn once and captured, so the copies at either side follow the
                // same line and a vein cut by the edge continues on the other.
                double dx[3] = {r.range(8, 14), r.range(8, 14), r.range(8, 14)},
                       dy[3] = {r.range(-5, 5), r.range(-5, 5), r.range(-5, 5)};
                wrap(w, w, [&](double o) {
                    cairo_move_to(cr, x + o, y);
                    for (int k = 0; k < 3; ++k) cairo_rel_line_to(cr, dx[k], dy[k]);
                    a.stroke(th.groundLine.alpha(0.3), 4, true), a.stroke(hex(0xffd23d), 1.2);
                });
            }
            break;
        }
        case 6:
            // Three plates of 63 fill the 189 unit tile. The rivets sit 6 units from each side of
            // a plate, since 63 - 57 = 6. The grooves are h tall from 6 down, so they run off the
            // foot.
            for (double x = 0; x < w; x += 63) {
                rect(a, x, 6, 1.2, h, kInk.alpha(0.6));
                rect(a, x + 1.2, 6, 1, h, kWhite.alpha(0.12));
                for (double y : {12.0, 38.0, 62.0})
                    for (double rx : {6.0, 57.0})
                        a.circle(x + rx, y, 1.5), a.fill(hex(0x8a8a90), true), a.stroke(kInk.alpha(0.6), 0.6);
            }
            rect(a, 0, 30, w, 1, kInk.alpha(0.5));
            // The step of 10.5 goes into 189 eighteen times, so the warning marks line up at the
            // join. The loop starts half a step early and runs past the right edge to fill both
            // ends.
            for (double x = -5.25; x < w + 6; x += 10.5)
                a.polygon({x, 3, x + 5.25, 3, x + 2.6, 6, x - 2.6, 6}), a.fill(th.groundLine.alpha(0.8));
            break;
        case 7:
            // Four panels of 47.25 make up the tile, so the groove at x = 0 also serves as the
            // right border of the tile before.
            for (double x = 0; x < w; x += 47.25) {
                rect(a, x, 6, 1.2, h, th.groundLine.alpha(0.45));
                a.roundRect(x + 12, 20, 23, 4, 2), a.fill(kInk.alpha(0.45));
                a.circle(x + 23.6, 46, 2), a.fill(th.accent.alpha(0.6));
            }
            rect(a, 0, 32, w, 0.8, th.groundLine.alpha(0.3));
            break;
        default:
            // Night street: a pavement edge, then asphalt with lane marks and neon puddles.
            rect(a, 0, 6, w, 12, hex(0x3a4060));
            for (double x = 0; x < w; x += 31.5) rect(a, x, 6, 1, 12, kInk.alpha(0.5));
            rect(a, 0, 18, w, 2, kInk.alpha(0.7));
            for (double x = 10; x < w; x += 63) a.roundRect(x, 42, 30, 3, 1.5), a.fill(hex(0xd8e0ff, 0.55));
            for (double x : {40.0, 130.0}) {
                cairo_save(cr);
                // Stretched four times, a radius of 3.5 becomes a pool 28 wide and 7 high. Around
                // 40 and 130 the pools stay clear of the tile's sides, so they need no wrapping.
                cairo_translate(cr, x, 58), cairo_scale(cr, 4, 1);
                a.circle(0, 0, 3.5), a.fill((x < 100 ? kCyan : hex(0xff4fa3)).alpha(0.25));
                cairo_restore(cr);
            }
            break;
    }
}

// Arena floor: three ornate slabs of 63 with the territory's emblem.
void arenaBase(Art& a, int t) {
    Theme th = theme(t);
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    surface(a, th.arena.lighter(0.1), th.arena.darker(0.35), th.arenaLine);
    for (double x = 0; x < w; x += 63) {
        a.roundRect(x + 2.5, 8.5, 58, h - 11, 3), a.stroke(th.arenaLine.alpha(0.55), 1.2);
        rect(a, x, 6, 1.4, h, kInk.alpha(0.6));
        // The centre of the framed slab: the frame spans 2.5 to 60.5 across and 8.5 to h - 2.5
        // down. In a 70 unit tile that puts cy at 38, and the emblems are placed around this
        // point.
        double cx = x + 31.5, cy = 8.5 + (h - 11) / 2;
        switch (t) {
            case 2:  // sun-eye inlay in sandstone
                cairo_save(cr), cairo_translate(cr, cx, cy), cairo_scale(cr, 2.2, 1);
                // The stroke is made while the scale is still on, so it stretches too: the ring's
                // line is 2.2 times thicker at its sides than at its top.
                a.circle(0, 0, 7), a.stroke(th.arenaLine, 1.2);
                cairo_restore(cr);
                a.circle(cx, cy, 4), a.fill(th.arenaLine);
                a.polygon({cx - 24, cy + 14, cx, cy + 9, cx + 24, cy + 14}), a.fill(th.arenaLine.alpha(0.6));
                break;
            case 3:  // hazard trefoil on grating
                for (double gy = 12; gy < h - 3; gy += 5) rect(a, x + 4, gy, 55, 1.2, kInk.alpha(0.5));
                a.circle(cx, cy, 12), a.fill(hex(0xf7d23a), true), a.stroke(kInk, 1.2);
                for (int k = 0; k < 3; ++k) {
                    // Each blade is 1 radian wide. Subtracting 0.5 centres the first one on
                    // straight up, and the others follow at thirds of a turn. The hub drawn
                    // afterwards covers the point where they meet.
                    double t0 = -M_PI / 2 + k * 2 * M_PI / 3 - 0.5;
                    cairo_move_to(cr, cx, cy), cairo_arc(cr, cx, cy, 10, t0, t0 + 1.0), cairo_close_path(cr);
                    a.fill(kInk);
                }
                a.circle(cx, cy, 2.6), a.fill(hex(0xf7d23a), true), a.stroke(kInk, 1);
                break;
            case 4:  // snowflake in an ice tile
                for (int k = 0; k < 6; ++k) {
                    double an = k * M_PI / 3;
                    // The 0.8 on the vertical part flattens the flake a little. All six arms and
                    // their twigs collect in one path, which the single stroke after the loop
                    // draws.
                    cairo_move_to(cr, cx, cy), cairo_line_to(cr, cx + 14 * std::cos(an), cy + 14 * std::sin(an) * 0.8);
                    cairo_move_to(cr, cx + 8 * std::cos(an), cy + 8 * std::sin(an) * 0.8);
                    cairo_line_to(cr, cx + 11 * std::cos(an + 0.4), cy + 11 * std::sin(an + 0.4) * 0.8);
                }
                a.stroke(th.arenaLine, 1.6);
                break;
            case 5:  // obsidian with a molten rune
                a.polygon({cx, cy - 13, cx + 16, cy, cx, cy + 13, cx - 16, cy});
                a.stroke(th.arenaLine.alpha(0.3), 5, true), a.stroke(th.arenaLine, 1.6);
                a.circle(cx, cy, 3.5), a.fill(hex(0xffd23d));
                break;
            case 6:  // diamond checker plate
                for (double py = 12; py < h - 4; py += 7)
                    for (double px = x + 6 + (static_cast<int>(py) % 2) * 3.5; px < x + 58; px += 7)
                        a.roundRect(px, py, 3.5, 1.3, 0.6), a.fill(kWhite.alpha(0.18));
                a.circle(cx, cy, 10), a.stroke(th.arenaLine, 2);
                a.text("!", Font::Black, 14, cx, cy, th.arenaLine);
                break;
            case 7:  // energy hexes
                for (int k = 0; k < 6; ++k) {
                    // The added sixth of pi turns the hexagon so that its points face straight up
                    // and down. The first corner starts the path, and closing it later draws the
                    // sixth side.
                    double an = k * M_PI / 3 + M_PI / 6;
                    double px = cx + 13 * std::cos(an), py = cy + 13 * std::sin(an) * 0.8;
                    k == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
                }
                cairo_close_path(cr);
                a.stroke(th.arenaLine.alpha(0.35), 5, true), a.stroke(th.arenaLine, 1.6);
                a.circle(cx, cy, 4), a.fill(kCyan);
                break;
            default:  // neon ring
                cairo_save(cr), cairo_translate(cr, cx, cy), cairo_scale(cr, 2, 1);
                a.circle(0, 0, 9), a.stroke(th.arenaLine.alpha(0.3), 5, true), a.stroke(th.arenaLine, 1.4);
                cairo_restore(cr);
                a.polygon({cx, cy - 5, cx + 6, cy, cx, cy + 5, cx - 6, cy}), a.fill(kCyan);
                break;
        }
    }
}

void groundTile(Art& a, const ImageSpec& s) { groundBase(a, themeOf(s)); }
void arenaTile(Art& a, const ImageSpec& s) { arenaBase(a, themeOf(s)); }

// Ordinary ground up to a lit threshold with warning chevrons, arena beyond.
void entranceTile(Art& a, const ImageSpec& s) {
    int t = themeOf(s);
    Theme th = theme(t);
    double w = a.width(), h = a.height(), gx = 63;
    cairo_t* cr = a.cr();
    // Ordinary ground fills the whole tile first, so the left edge matches a plain ground tile of
    // the same territory. The arena and the threshold then cover everything from 63 onwards.
    groundBase(a, t);
    cairo_save(cr);
    a.roundRect(gx + 18, 0, w - gx - 18, h, 0);
    // The clip limits arenaBase() to x = 81 and beyond. Its slabs are still laid out from x = 0,
    // so the right edge matches a full arena tile. The restore lifts the clip; without it the
    // threshold could not be painted.
    cairo_clip(cr);
    arenaBase(a, t);
    cairo_restore(cr);
    // The threshold: a hazard band between two glowing sills.
    rect(a, gx, 0, 18, h, kInk);
    cairo_save(cr);
    a.roundRect(gx, 0, 18, h, 0);
    // Chevrons start above the tile and run past its foot to leave no empty ends; the clip trims
    // them to the hazard band.
    cairo_clip(cr);
    for (double y = -18; y < h; y += 12)
        a.polygon({gx, y, gx + 9, y + 6, gx + 18, y, gx + 18, y + 6, gx + 9, y + 12, gx, y + 6}), a.fill(kOrange);
    cairo_restore(cr);
    // The sills are 2 wide at 61 and 81, so they touch the band's sides at 63 and 81 without
    // covering it. Each glow reaches 2 units further out on both sides.
    for (double x : {gx - 2.0, gx + 18.0}) {
        a.roundRect(x - 2, 0, 6, h, 0), a.fill(th.arenaLine.alpha(0.25));
        rect(a, x, 0, 2, h, th.arenaLine);
    }
    // Gate lamps on the sill.
    for (double x : {gx - 1.0, gx + 19.0}) a.circle(x, 4, 3.2), a.fill(kRed, true), a.stroke(kInk, 1);
}

// Tiles 1, 2 and 3 are ground, entrance and arena, all 189 wide, the length of three floor strips.
// The loops above rely on these widths: steps of 63, 47.25, 31.5 and 10.5 fit only because they
// divide 189.
const Register kGround({
    {"images/background/floor_*.png", 63, 30, floorStrip},
    {"images/background/bgTile1_*.png", 189, 70, groundTile},
    {"images/background/bgTile2_*.png", 189, 70, entranceTile},
    {"images/background/bgTile3_*.png", 189, 70, arenaTile},
});

}  // namespace
}  // namespace assetgen::backdrop
