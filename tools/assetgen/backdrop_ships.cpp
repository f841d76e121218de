// Ships that cross the neon city's sky in the first territory: ten small
// craft, all facing right (the game mirrors those flying left).
#include <cmath>
#include <cstdlib>
#include <string>

#include "backdrop_common.h"

namespace assetgen::backdrop {
namespace {

// Exhaust flame pointing left from (x, y).
void flame(Art& a, double x, double y, double len, double thick, const Rgb& c = kOrange) {
    // Both triangles share the base at x, and the cream core is half as thick and 55% as long. The
    // jet's call (14, 38, 12, 8) puts the outer tip at x 2 and the core's tip at 7.4. Callers draw
    // the flame before the hull, so the hull's outline goes over the base.
    a.polygon({x, y - thick / 2, x - len, y, x, y + thick / 2}), a.fill(c.alpha(0.9));
    a.polygon({x, y - thick / 4, x - len * 0.55, y, x, y + thick / 4}), a.fill(kCream);
}

void glow(Art& a, double cx, double cy, double r, const Rgb& c) {
    // The alpha falls to zero exactly at r, the circle's own edge, so the halo ends without a
    // visible rim.
    a.circle(cx, cy, r), a.fillRadial(cx, cy, r, c.alpha(0.55), c.alpha(0));
}

void window(Art& a, double x, double y, double w, double h) {
    // A corner radius of half the height turns the short ends into half circles.
    a.roundRect(x, y, w, h, h / 2), a.fillVertical(kCyan.lighter(0.5), kCyanDark, true), a.stroke(kInk, 1.2);
}

void blimp(Art& a) {
    a.ellipse(37, 32, 30, 13), a.fillVertical(hex(0x8a9ac8), hex(0x3a4a78), true), a.stroke(kInk, 2);
    a.polygon({10, 26, 2, 18, 4, 32, 10, 36}), a.fill(hex(0x4a5a88), true), a.stroke(kInk, 1.5);
    a.roundRect(22, 27, 30, 9, 2), a.fill(hex(0x0a0a18), true), a.stroke(kInk, 1);
    // Six bars, x 24 to 49 in steps of 5; the last ends at 52, flush with the panel's right edge
    // (22 + 30).
    for (double x = 24; x < 50; x += 5) a.roundRect(x, 29.5, 3, 4, 0.5), a.fill(hex(0xff4fa3));
    a.roundRect(28, 45, 16, 6, 2), a.fill(hex(0x2b3a55), true), a.stroke(kInk, 1.5);
    a.circle(31, 48, 1.2), a.fill(kGold), a.circle(36, 48, 1.2), a.fill(kGold), a.circle(41, 48, 1.2), a.fill(kGold);
    a.circle(66, 32, 2), a.fill(kRed);
}

// Shared body for the plain car, the police car and the taxi. The last two draw their extras
// afterwards and place them against these fixed coordinates, so moving the roof (y 22, x 34 to 52)
// means moving the light bar and the taxi sign too.
void hoverCar(Art& a, const Rgb& body, const Rgb& under) {
    // Drawn first so the body covers much of the upper half and the rest shows beneath the car as
    // underlight.
    glow(a, 37, 48, 24, under);
    a.polygon({8, 44, 12, 34, 26, 32, 34, 22, 52, 22, 60, 32, 68, 35, 68, 44});
    a.fillVertical(body.lighter(0.3), body.darker(0.3), true), a.stroke(kInk, 2);
    a.polygon({36, 25, 50, 25, 56, 32, 32, 32}), a.fillVertical(kCyan.lighter(0.5), kCyanDark, true),
        a.stroke(kInk, 1.2);
    a.roundRect(12, 44, 52, 4, 2), a.fill(under, true), a.stroke(kInk, 1);
    a.circle(66, 38, 2.2), a.fill(kCream);
    a.roundRect(8, 37, 5, 3, 1), a.fill(kRed);
}

void jet(Art& a) {
    flame(a, 14, 38, 12, 8, kCyan);
    a.polygon({12, 32, 50, 30, 70, 38, 50, 44, 12, 44}), a.fillVertical(hex(0xd8e0f0), hex(0x6a7aa0), true),
        a.stroke(kInk, 2);
    a.polygon({26, 42, 42, 42, 30, 56, 22, 56}), a.fill(hex(0x4f6a8f), true), a.stroke(kInk, 1.5);
    a.polygon({14, 32, 24, 32, 16, 20, 11, 20}), a.fill(hex(0x4f6a8f), true), a.stroke(kInk, 1.5);
    window(a, 46, 32, 12, 5);
    a.roundRect(20, 37, 22, 2, 1), a.fill(kOrange);
}

void hauler(Art& a) {
    flame(a, 10, 30, 8, 6), flame(a, 10, 46, 8, 6);
    a.roundRect(10, 26, 40, 24, 3), a.fillVertical(hex(0xff9a3d), hex(0xa04a10), true), a.stroke(kInk, 2);
    for (double x = 16; x < 48; x += 7) a.roundRect(x, 29, 2, 18, 1), a.fill(kInk.alpha(0.35));
    a.polygon({50, 28, 62, 28, 68, 38, 68, 48, 50, 48}), a.fillVertical(hex(0x6a7aa0), hex(0x2b3a55), true),
        a.stroke(kInk, 2);
    window(a, 56, 31, 9, 6);
    a.circle(67, 44, 1.6), a.fill(kCream);
}

void police(Art& a) {
    hoverCar(a, hex(0x2b3a55), hex(0x2f7fe8));
    a.roundRect(40, 17, 10, 5, 1.5), a.fill(kInk);
    a.roundRect(41, 18, 4, 3, 1), a.fill(kRed), a.roundRect(45.5, 18, 4, 3, 1), a.fill(hex(0x2f7fe8));
    // Comes after the lamps so the red light spills over the blue one and the roof as well.
    glow(a, 43, 19, 9, kRed);
    a.roundRect(18, 37, 14, 3, 1), a.fill(kWhite);
}

void racer(Art& a) {
    flame(a, 14, 38, 16, 6, hex(0xff4fa3));
    a.polygon({14, 34, 40, 30, 72, 38, 40, 44, 14, 42}), a.fillVertical(hex(0xff7ad8), hex(0x8a1a6a), true),
        a.stroke(kInk, 2);
    a.polygon({22, 36, 44, 36, 30, 18, 22, 18}), a.fill(hex(0x2b3a55), true), a.stroke(kInk, 1.5);
    a.polygon({22, 41, 44, 41, 30, 58, 22, 58}), a.fill(hex(0x2b3a55), true), a.stroke(kInk, 1.5);
    window(a, 42, 33, 14, 5);
    a.roundRect(24, 19, 4, 2, 1), a.fill(kCyan), a.roundRect(24, 55, 4, 2, 1), a.fill(kCyan);
}

void zeppelin(Art& a) {
    a.ellipse(40, 30, 30, 10), a.fillVertical(hex(0xc8b08a), hex(0x6a5038), true), a.stroke(kInk, 2);
    for (double x : {25.0, 40.0, 55.0}) a.ellipse(x, 30, 2.5, 9.6), a.stroke(kInk.alpha(0.4), 1);
    a.polygon({12, 24, 4, 16, 6, 30, 12, 33}), a.fill(hex(0x8a6a48), true), a.stroke(kInk, 1.5);
    cairo_move_to(a.cr(), 36, 40), cairo_line_to(a.cr(), 34, 46), cairo_move_to(a.cr(), 48, 40),
        cairo_line_to(a.cr(), 50, 46);
    // The two move_to calls above made separate subpaths, so one stroke paints both struts. The
    // gondola follows and hides their lower ends: they stop at y 46, its top is at 45.
    a.stroke(kInk, 1.2);
    a.roundRect(30, 45, 24, 7, 2), a.fill(hex(0x6a4a2e), true), a.stroke(kInk, 1.5);
    for (double x = 33; x < 52; x += 5) a.roundRect(x, 47, 3, 3, 0.5), a.fill(kGold);
    a.ellipse(28, 49, 1.2, 5), a.fill(kInk);
}

void drone(Art& a) {
    for (double x : {16.0, 58.0}) {
        // Both arms start at (37, 38), and the rotors sit 21 units either side of it. The body is
        // drawn after the loop and covers the joint.
        cairo_move_to(a.cr(), 37, 38), cairo_line_to(a.cr(), x, 30), a.stroke(kInk, 3);
        a.ellipse(x, 28, 12, 2.5), a.fill(kWhite.alpha(0.35), true), a.stroke(kInk.alpha(0.7), 1);
        a.circle(x, 30, 3), a.fill(hex(0x2b3a55), true), a.stroke(kInk, 1.2);
    }
    a.roundRect(26, 32, 24, 14, 5), a.fillVertical(hex(0x8a9ac8), hex(0x2b3a55), true), a.stroke(kInk, 2);
    a.circle(44, 48, 5), a.fill(kInk, true), a.stroke(kInk, 1);
    a.circle(45, 48, 2.5), a.fillRadial(45, 48, 2.5, kWhite, kRed);
    a.roundRect(29, 35, 10, 2.5, 1), a.fill(kCyan);
}

void taxi(Art& a) {
    hoverCar(a, hex(0xffc83d), kCyan);
    a.roundRect(37, 16, 12, 6, 1.5), a.fill(kInk, true), a.stroke(kInk, 1);
    a.text("TAXI", Font::Black, 4.2, 43, 19, kGold);
    for (double x = 16; x < 32; x += 4) a.roundRect(x, 39, 2, 2, 0), a.fill(kInk);
}

void rocket(Art& a) {
    flame(a, 14, 37, 14, 9);
    a.polygon({14, 31, 54, 29, 70, 37, 54, 45, 14, 43}), a.fillVertical(hex(0xf0f0f6), hex(0x8a90a8), true),
        a.stroke(kInk, 2);
    // The cone lies over the front of the hull and shares its tip at (70, 37), so the two must
    // move together.
    a.polygon({54, 29.5, 70, 37, 54, 44.5}), a.fill(kRed, true), a.stroke(kInk, 1.5);
    a.polygon({16, 31, 28, 31, 20, 20, 12, 20}), a.fill(kRed, true), a.stroke(kInk, 1.5);
    a.polygon({16, 43, 28, 43, 20, 54, 12, 54}), a.fill(kRed, true), a.stroke(kInk, 1.5);
    a.circle(42, 37, 4.5), a.fillRadial(41, 36, 4.5, kCyan.lighter(0.5), kCyanDark, true), a.stroke(kInk, 1.5);
}

void ship(Art& a, const ImageSpec& s) {
    std::string st = s.stem();  // "ship7"
    // Skips the four letters of the prefix and reads the rest as a number, so "ship10" gives 10. A
    // stem of four characters or fewer counts as 1, and a tail without leading digits gives 0.
    int n = st.size() > 4 ? std::atoi(st.c_str() + 4) : 1;
    // The craft are drawn in a fixed 75 by 75 space; this stretches it to the canvas, so the
    // drawing code needs no size of its own.
    cairo_scale(a.cr(), a.width() / 75, a.height() / 75);
    switch (n) {
        case 1:
            blimp(a);
            break;
        case 2:
            hoverCar(a, hex(0x8a5cf6), kCyan);
            break;
        case 3:
            jet(a);
            break;
        case 4:
            hauler(a);
            break;
        case 5:
            police(a);
            break;
        case 6:
            racer(a);
            break;
        case 7:
            zeppelin(a);
            break;
        case 8:
            drone(a);
            break;
        case 9:
            taxi(a);
            break;
        // Ship 10 lands here, as does 0 or a number past the cases above.
        default:
            rocket(a);
            break;
    }
}

const Register kShips({
    {"images/background/special_effect/level1/ship*.png", 75, 75, ship},
});

}  // namespace
}  // namespace assetgen::backdrop
