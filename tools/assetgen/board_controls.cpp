// The rack's swap and shuffle buttons and the power-up bar under it: the
// slot buttons with their power-up icons, blank and locked slots, the bar
// and the count badge.
#include "board_common.h"

namespace assetgen::board {
namespace {

// Works in a frame turned by `angle`: u runs forward, v sideways, and `p` rotates both into image
// units. (x, y) is where the shaft meets the head, not the tip. With s = 3 and angle 0 the tip
// lands at x + 3 and the back corners at x - 1.8, y ± 2.25.
void arrowHead(Art& a, double x, double y, double angle, double s, const Rgb& c) {
    double ca = std::cos(angle), sa = std::sin(angle);
    auto p = [&](double u, double v) { return std::pair{x + u * ca - v * sa, y + u * sa + v * ca}; };
    auto [x0, y0] = p(s, 0);
    auto [x1, y1] = p(-s * 0.6, -s * 0.75);
    auto [x2, y2] = p(-s * 0.6, s * 0.75);
    a.polygon({x0, y0, x1, y1, x2, y2}), a.fill(c);
}

// Two arrows chasing round a circle.
double swapIcon(Art& a, double cx, double cy, bool measure) {
    // stackedButton passes measure = false and ignores the returned width; the flag keeps the
    // signature that pillButton's icons use.
    if (measure) return 15;
    cairo_t* cr = a.cr();
    double r = 5.6;
    // Both arrows are inked before either is drawn in white. Outlining them one at a time would
    // let the second arrow's ink cut into the first one's white. The widths 4.4 and 2.2 leave a
    // 1.1 rim on each side.
    for (int pass = 0; pass < 2; ++pass) {
        Rgb c = pass == 0 ? kInk : kWhite;
        double wdt = pass == 0 ? 4.4 : 2.2;
        for (int k = 0; k < 2; ++k) {
            // Each arc spans pi - 0.9 radians, so 0.9 stays free before the other arc starts. At
            // radius 5.6 that is about 5 units, room for the 4.2 ink head.
            double t0 = k * M_PI + 0.35, t1 = t0 + M_PI - 0.9;
            // Without a new sub-path, cairo_arc would draw a straight line from any current point
            // to the start of the arc.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, t0, t1);
            a.stroke(c, wdt);
            // Angles grow along the arc, so t1 + pi/2 is its tangent at the end and the head
            // points the way the arrow travels.
            arrowHead(a, cx + r * std::cos(t1), cy + r * std::sin(t1), t1 + M_PI / 2, pass == 0 ? 4.2 : 3, c);
        }
    }
    return 15;
}

// Two crossing arrows, the card-shuffle sign.
double shuffleIcon(Art& a, double cx, double cy, bool measure) {
    if (measure) return 15;
    cairo_t* cr = a.cr();
    for (int pass = 0; pass < 2; ++pass) {
        Rgb c = pass == 0 ? kInk : kWhite;
        double wdt = pass == 0 ? 4.2 : 2.1, hs = pass == 0 ? 4.2 : 3;
        // The second control point shares the end point's y, so the curve arrives level and the
        // head can sit at angle 0.
        cairo_move_to(cr, cx - 7, cy - 4.5), cairo_curve_to(cr, cx - 1, cy - 4.5, cx + 0, cy + 4.5, cx + 5, cy + 4.5);
        a.stroke(c, wdt);
        cairo_move_to(cr, cx - 7, cy + 4.5), cairo_curve_to(cr, cx - 1, cy + 4.5, cx + 0, cy - 4.5, cx + 5, cy - 4.5);
        a.stroke(c, wdt);
        arrowHead(a, cx + 5.5, cy + 4.5, 0, hs, c);
        arrowHead(a, cx + 5.5, cy - 4.5, 0, hs, c);
    }
    return 15;
}

// Icon over label: side by side, "SHUFFLE" would shrink past reading at 70 wide.
void stackedButton(Art& a, const std::string& label, const Rgb& body, bool down,
                   double (*icon)(Art&, double, double, bool)) {
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    plate(a, 1, 1, w - 2, h - 2, (h - 2) * 0.42, body, kInk, down, 2);
    cairo_save(a.cr());
    // The icon is drawn at the origin, so the scale shrinks it about its own centre. On a 70 x 36
    // button that centre is y = 10.44, or 12.44 pressed; dy has to match the 2 units plate() drops
    // by.
    cairo_translate(a.cr(), w / 2, h * 0.29 + dy);
    cairo_scale(a.cr(), 0.9, 0.9);
    icon(a, 0, 0, false);
    // Restored before the label, which is placed in unscaled button units.
    cairo_restore(a.cr());
    Rgb outline = kInk.alpha(0.75);
    a.text(label, Font::Techno, 12.5, w / 2, h * 0.64 + dy, kWhite, Align::Center, w - 12, &outline, 1.3);
}

// Drawn for the btnHintButton images: the file name says hint, the face says SWAP.
void swapButton(Art& a, const ImageSpec& s) { stackedButton(a, "SWAP", kCyanDark, isDown(s), swapIcon); }
void shuffleButton(Art& a, const ImageSpec& s) {
    stackedButton(a, "SHUFFLE", kPurple.darker(0.1), isDown(s), shuffleIcon);
}

// --- power-up icons, drawn in a box of `s` centred on (cx, cy) ------------

void iconFreeze(Art& a, double cx, double cy, double s) {
    cairo_t* cr = a.cr();
    Rgb ice = hex(0x9fe8ff);
    // A pass gathers the whole snowflake into one path and strokes it once, ink first and ice on
    // top. The ink shows s * 0.045 on each side.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i) {
            // Three full diameters 60 degrees apart give the six arms.
            double t = i * M_PI / 3, r = s * 0.45, dx = r * std::cos(t), dy = r * std::sin(t);
            cairo_move_to(cr, cx - dx, cy - dy), cairo_line_to(cr, cx + dx, cy + dy);
            for (int e = -1; e <= 1; e += 2) {
                double bx = cx + e * dx * 0.6, by = cy + e * dy * 0.6, bl = s * 0.14;
                for (int k = -1; k <= 1; k += 2) {
                    // Barbs start 60% of the way out and turn 2.4 radians (about 137 degrees) from
                    // the arm's outward direction, so they slant back to the hub. The added pi
                    // reverses that direction for the arm's opposite end.
                    double tt = t + (e < 0 ? M_PI : 0) + k * 2.4;
                    cairo_move_to(cr, bx, by), cairo_line_to(cr, bx + bl * std::cos(tt), by + bl * std::sin(tt));
                }
            }
        }
        pass == 0 ? a.stroke(kInk, s * 0.17) : a.stroke(ice, s * 0.08);
    }
    a.circle(cx, cy, s * 0.09), a.fill(kWhite);
}

void iconShield(Art& a, double cx, double cy, double s) {
    double r = s * 0.42;
    // The gradient's centre sits up and left of the disc's, which reads as light from that side.
    // Its radius of 1.4 r nearly reaches the far rim, about 1.42 r away.
    a.circle(cx, cy, r), a.fillRadial(cx - r * 0.3, cy - r * 0.3, r * 1.4, hex(0x8fc8ff), hex(0x1f5fc0), true);
    a.stroke(kInk, s * 0.07);
    a.circle(cx, cy, r * 0.68), a.stroke(hex(0xd8ecff), s * 0.06);
    starPath(a, cx, cy, r * 0.42, r * 0.18), a.fill(kWhite);
}

void iconHealth(Art& a, double cx, double cy, double s) {
    cairo_t* cr = a.cr();
    // Coordinates are on a 20-unit grid scaled to `s`; in a 50-high slot s is 31 and u is 1.55.
    double u = s / 20;
    cairo_new_sub_path(cr);
    // Starts at the heart's lower tip, climbs the left side to the notch at -5 u, then mirrors the
    // same curve down the right.
    cairo_move_to(cr, cx, cy + 8 * u);
    cairo_curve_to(cr, cx - 14 * u, cy - 1 * u, cx - 7 * u, cy - 12 * u, cx, cy - 5 * u);
    cairo_curve_to(cr, cx + 7 * u, cy - 12 * u, cx + 14 * u, cy - 1 * u, cx, cy + 8 * u);
    cairo_close_path(cr);
    a.fillVertical(hex(0xff7a8a), kRed.darker(0.2), true), a.stroke(kInk, s * 0.07);
    // Both bars of the cross centre on cy - 1 u, so moving one means moving the other.
    a.roundRect(cx - 1.4 * u, cy - 5 * u, 2.8 * u, 8 * u, 0.6 * u), a.fill(kWhite);
    a.roundRect(cx - 4 * u, cy - 2.4 * u, 8 * u, 2.8 * u, 0.6 * u), a.fill(kWhite);
}

// "x+1": the power-up adds one to every raised box (x2 to x3, x3 to x4).
void iconMultiplier(Art& a, double cx, double cy, double s) {
    // The burst's radius is over half of `s`, so it spills a little out of the icon box.
    starPath(a, cx, cy, s * 0.56, s * 0.38, 8, -M_PI / 2);
    a.fillVertical(hex(0xfff09a), kGold.darker(0.15), true), a.stroke(kInk, s * 0.06);
    Rgb outline = kInk;
    // "x" is right-aligned and "+1" left-aligned to nearly the same x, so the two meet at a seam
    // left of centre whatever the glyph widths.
    a.text("x", Font::Black, s * 0.42, cx - s * 0.17, cy + s * 0.02, kWhite, Align::Right, 0, &outline, s * 0.06);
    a.text("+1", Font::Black, s * 0.5, cx - s * 0.16, cy, hex(0x7dff6a), Align::Left, 0, &outline, s * 0.06);
}

void iconCure(Art& a, double cx, double cy, double s) {
    cairo_t* cr = a.cr();
    double u = s / 20;
    // Round flask, neck and cork.
    a.roundRect(cx - 2.6 * u, cy - 9 * u, 5.2 * u, 6 * u, 1 * u), a.fill(hex(0xd9d2ff), true), a.stroke(kInk, s * 0.06);
    a.roundRect(cx - 3.2 * u, cy - 10.5 * u, 6.4 * u, 2.6 * u, 1 * u), a.fill(hex(0xa0724a), true),
        a.stroke(kInk, s * 0.05);
    // Painted after the neck so that it covers the neck's lower end: the neck reaches -3 u and the
    // flask's top is at -4.5 u.
    a.circle(cx, cy + 2.5 * u, 7 * u), a.fill(hex(0xd9d2ff), true), a.stroke(kInk, s * 0.07);
    cairo_save(cr);
    // The clip circle is 1 u smaller than the flask, leaving a band of glass round the liquid. The
    // rectangle's top edge at +1 u becomes the flat surface.
    a.circle(cx, cy + 2.5 * u, 6 * u);
    cairo_clip(cr);
    a.roundRect(cx - 8 * u, cy + 1 * u, 16 * u, 10 * u, 0), a.fillVertical(hex(0xc08aff), kPurple.darker(0.25));
    // Drops the clip, which would otherwise cut whatever is drawn next.
    cairo_restore(cr);
    a.circle(cx - 2.4 * u, cy + 0.5 * u, 1.4 * u), a.fill(kWhite.alpha(0.85));
    a.circle(cx + 2 * u, cy + 4.5 * u, 1 * u), a.fill(kWhite.alpha(0.6));
}

// --- slots ----------------------------------------------------------------

void slotPlate(Art& a, bool down, const Rgb& body) {
    double w = a.width(), h = a.height();
    // plate() shifts only itself when pressed; callers must add the same 2 units to what they draw
    // on it.
    plate(a, 1, 1, w - 2, h - 2, 9, body, kInk, down, 2.2);
}

void powerSlot(Art& a, const ImageSpec& s, void (*icon)(Art&, double, double, double)) {
    bool down = isDown(s);
    slotPlate(a, down, kSteel);
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    // At 60 x 50 the icon is 31 units in size, centred at y = 24.75, or 26.75 when pressed.
    icon(a, w / 2, (h - 2.5) / 2 + 1 + dy, h * 0.62);
}

void blankSlot(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    socket(a, 2, 2, w - 4, h - 5, 9, kPanel, 0.55);
}

// Light on purpose: the battle tints the locked slot grey.
void lockSlot(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    slotPlate(a, down, hex(0xe4e8ee));
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    padlock(a, w / 2, (h - 2.5) / 2 + 1 + dy, h * 0.56, hex(0xb8c0cc), kInk);
}

// Five sockets for the 60 x 50 slots, centred at x = 36 + 62 (i - 1), y = 40.
void inventoryBar(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    // The bar's body begins at y = 4; above it there is only the soft shadow drawn two lines down.
    a.roundRect(0, 4, w, h - 4, 0), a.fillVertical(kSteel, kPanel.darker(0.35));
    a.roundRect(0, 4, w, 3, 0), a.fill(kSteelLight);
    a.roundRect(0, 0, w, 5, 0), a.fillVertical(kInk.alpha(0), kInk.alpha(0.5));
    // On the 320-wide bar this puts rivets at x = 6, 162 and 318.
    for (double x = 4; x < w; x += 156) a.circle(x + 2, 11, 1.4), a.fill(kInk.alpha(0.6));
    for (int i = 0; i < 5; ++i) {
        double cx = 36 + 62 * i;
        // Each socket is one unit larger than its slot on every side. The width equals the 62
        // pitch, so neighbours touch: the first starts at x = 5 and the last ends at 315, an equal
        // margin on a 320 bar.
        socket(a, cx - 31, 40 - 26, 62, 52, 10, kPanel, 0.6);
    }
    a.roundRect(0, h - 3, w, 3, 0), a.fill(kCyan.alpha(0.35));
}

void quantityBadge(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    // The 0.75 inset exceeds half the 1.2 stroke, so the rim is not cut at the image edge. A
    // radius of half the height makes the ends round.
    a.roundRect(0.75, 0.75, w - 1.5, h - 1.5, (h - 1.5) / 2), a.fillVertical(kPanel.lighter(0.1), kInk, true);
    a.stroke(kCream.alpha(0.85), 1.2);
}

// The lambdas capture nothing; they bind an icon to powerSlot to fit the painter signature. One
// painter serves both button states, telling them apart by a stem ending in "Down". inventoryBar's
// fixed positions rely on the 320 x 79 size given here.
const Register kControls({
    {"images/btnHintButton*.png", 70, 36, swapButton},
    {"images/btnShuffleButton*.png", 70, 36, shuffleButton},
    {"images/inventory/btnInventoryFreeze*.png", 60, 50,
     [](Art& a, const ImageSpec& s) { powerSlot(a, s, iconFreeze); }},
    {"images/inventory/btnInventoryShield*.png", 60, 50,
     [](Art& a, const ImageSpec& s) { powerSlot(a, s, iconShield); }},
    {"images/inventory/btnInventoryHealth*.png", 60, 50,
     [](Art& a, const ImageSpec& s) { powerSlot(a, s, iconHealth); }},
    {"images/inventory/btnInventoryMultiplier*.png", 60, 50,
     [](Art& a, const ImageSpec& s) { powerSlot(a, s, iconMultiplier); }},
    {"images/inventory/btnInventoryCureDebuff*.png", 60, 50,
     [](Art& a, const ImageSpec& s) { powerSlot(a, s, iconCure); }},
    {"images/inventory/btnInventoryBlank.png", 60, 50, blankSlot},
    {"images/inventory/btnInventoryLock*.png", 60, 50, lockSlot},
    {"images/inventory/uiInventoryBar.png", 320, 79, inventoryBar},
    {"images/power up/icnPowerUpQuantity.png", 23, 15, quantityBadge},
});

}  // namespace
}  // namespace assetgen::board
