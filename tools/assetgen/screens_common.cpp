/*
 * Turns file-name parts into drawing choices and paints reusable interface pieces straight onto an
 * Art canvas, keeping no state between calls. Backgrounds and frames such as the banner and wall
 * take their size from the canvas, while icons take a centre and a size and work either in a
 * 100-unit box scaled through cairo or in units of size / 20. Later shapes cover earlier ones, so
 * statement order decides what is visible. A trailing true on a fill or stroke keeps the path for
 * the next call, which is how one outline gets both a body and an ink edge. Y grows downwards
 * throughout.
 */
#include <cctype>
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen::ui {

using namespace palette;

// True for a stem that ends in exactly "Down", case included; a stem that is just "Down" counts
// too.
bool isDown(const ImageSpec& s) {
    std::string st = s.stem();
    // The length test must come first: on a shorter stem, size() - 4 would wrap round and compare
    // would throw.
    return st.size() >= 4 && st.compare(st.size() - 4, 4, "Down") == 0;
}

// Joins the digits of the stem into one number, wherever they stand: "level12_3" gives 123, not 12
// or 3. A stem without digits gives 0, the same as one holding "0". The joined number has to fit
// an int.
int stemNumber(const ImageSpec& s) {
    int n = 0;
    for (char c : s.stem())
        if (std::isdigit(static_cast<unsigned char>(c))) n = n * 10 + (c - '0');
    return n;
}

// Button background filling the canvas. The 1.5 inset leaves room for the half of the 2.5 edge
// that falls outside the shape.
void plate(Art& a, bool down, const Rgb& body, double radius, const Rgb& edge) {
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    // When pressed, the top drops by 2 and the height shrinks by 2, so the bottom edge stays at h
    // - 1.5 and the button seems to sink rather than slide.
    a.panel(1.5, 1.5 + dy, w - 3, h - 3 - dy, radius, down ? body.darker(0.25) : body, edge, 2.5);
}

// Text with an ink outline that grows with the type: size 20 gets 1.8, while anything below about
// 13.3 stays at 1.2 so that small captions keep a visible edge.
void caption(Art& a, const std::string& s, double size, double x, double y, const Rgb& color, double maxWidth,
             Align align) {
    Rgb outline = kInk;
    a.text(s, Font::Techno, size, x, y, color, align, maxWidth, &outline, std::max(1.2, size * 0.09));
}

void banner(Art& a, const std::string& title) {
    double w = a.width(), h = a.height();
    // A full-width bar whose middle hangs 5 units lower as a tab, 180 wide at the top and 160 at
    // the bottom. The canvas must be wider than 180, or the tab's corners pass the bar's ends and
    // the outline folds over itself.
    a.polygon(
        {0, 3, w, 3, w, h - 6, w / 2 + 90, h - 6, w / 2 + 80, h - 1, w / 2 - 80, h - 1, w / 2 - 90, h - 6, 0, h - 6});
    a.fillVertical(kSteelLight, kSteel.darker(0.3), true);
    a.stroke(kInk, 2);
    a.roundRect(0, 5, w, 2, 0), a.fill(kCyan.alpha(0.8));
    a.roundRect(0, h - 10, w, 1.5, 0), a.fill(kCyan.alpha(0.5));
    for (double x : {12.0, w - 12})
        a.circle(x, h / 2 - 1, 3), a.fill(kInk.alpha(0.6)), a.circle(x, h / 2 - 1, 1.6),
            a.fill(kSteelLight.lighter(0.3));
    // The width limit of 180 matches the tab, and the size follows the height: a 40-unit banner
    // gets type of size 22.
    caption(a, title, h * 0.55, w / 2, h / 2 - 1.5, kCream, 180);
}

void metalPanel(Art& a, double x, double y, double w, double h, double r) {
    // The shadow reaches y + h while the steel face stops at y + h - 2, so a 2-unit strip shows
    // below it.
    a.roundRect(x + 2, y + 4, w - 4, h - 4, r), a.fill(kInk.alpha(0.4));
    a.roundRect(x + 1, y + 1, w - 2, h - 3, r);
    a.fillVertical(kSteel.lighter(0.1), kSteel.darker(0.25), true);
    a.stroke(kInk, 2);
    // The inset's radius is 4 less than the frame's, to keep the corners roughly parallel; the
    // floor of 1 stops a small r from going to zero or below.
    a.roundRect(x + 6, y + 6, w - 12, h - 13, std::max(1.0, r - 4));
    a.fillVertical(kPanel.darker(0.2), kPanel.darker(0.45), true);
    a.stroke(kCyan.alpha(0.45), 1.2);
    for (double bx : {x + 4.5, x + w - 4.5})
        for (double by : {y + 4.5, y + h - 6.5}) a.circle(bx, by, 1.3), a.fill(kSteelLight.lighter(0.3));
}

// Paints an opaque backdrop over the whole canvas. The seed alone decides where the pipes stand,
// so the same seed and size repeat the same picture.
void workshopWall(Art& a, unsigned seed) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fillVertical(hex(0x1c2a44), hex(0x0b1120));
    // Riveted wall plates, then pipes and a floor glow, all kept dark behind panels.
    for (double y = 0; y < h; y += 71) {
        // Odd rows start 40 to the left, half a plate, which staggers the joints like brickwork;
        // starting off-canvas leaves no gap at the left edge. Plates of 76 by 67 on an 80 by 71
        // grid leave 4-unit seams.
        for (double x = (static_cast<int>(y / 71) % 2) * -40; x < w; x += 80) {
            a.roundRect(x + 2, y + 2, 76, 67, 4), a.fillVertical(hex(0x22314e), hex(0x182339), true);
            a.stroke(kInk.alpha(0.6), 1.5);
            for (double rx : {x + 7, x + 73})
                for (double ry : {y + 7, y + 64}) a.circle(rx, ry, 1.2), a.fill(kSteelLight.alpha(0.45));
        }
    }
    // Unsigned arithmetic wraps by definition, so large seeds are fine here; the same steps in a
    // signed int would overflow.
    unsigned s = seed * 2654435761u + 7;
    for (int i = 0; i < 3; ++i) {
        s = s * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly, so they are shifted away first. The
        // result is a whole number from 20 to 299, whatever the canvas width, and nothing keeps
        // two pipes apart.
        double px = 20 + (s >> 8) % 280;
        a.roundRect(px, 0, 7, h, 3), a.fillVertical(kSteelLight.darker(0.45), kSteel.darker(0.5));
        // The first bracket sits at 40, 77 or 114 depending on the pipe, so brackets on
        // neighbouring pipes don't line up.
        for (double y = 40 + i * 37; y < h; y += 150) a.roundRect(px - 2, y, 11, 6, 2), a.fill(kSteel.darker(0.3));
    }
    // Goes last because it tints plates and pipes alike: a faint cyan glow near the middle,
    // darkening towards the edges.
    a.roundRect(0, 0, w, h, 0), a.fillRadial(w / 2, h * 0.45, h * 0.6, kCyan.alpha(0.08), kInk.alpha(0.35));
}

// The list frame: steel rails down both sides around a dark inset; the top
// and bottom pieces close it with rounded corners.
void listFrame(Art& a) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fill(kPanel.darker(0.35).alpha(0.94));
    for (double x : {0.0, w - 10}) {
        // The rail runs 2 units past the canvas at both ends, which pushes its top and bottom
        // strokes out of sight. Only the side lines remain, so stacked pieces join without a seam.
        a.roundRect(x, -2, 10, h + 4, 0), a.fillVertical(kSteel.lighter(0.1), kSteel.darker(0.1), true);
        a.stroke(kInk, 2);
        // Starting at half the step keeps the rivet spacing even across stacked pieces when the
        // height is a multiple of 40.
        for (double y = 20; y < h; y += 40) a.circle(x + 5, y, 1.4), a.fill(kSteelLight.lighter(0.3));
    }
    a.roundRect(11, 0, 1.2, h, 0), a.fill(kCyan.alpha(0.5));
    a.roundRect(w - 12.2, 0, 1.2, h, 0), a.fill(kCyan.alpha(0.5));
}

// Fills half of each sector and leaves the other half open: a count of 12 gives 15-degree rays
// with 15-degree gaps. Colour fades to transparent at r, and a count of zero or less draws
// nothing.
void rays(Art& a, double cx, double cy, double r, int count, const Rgb& color) {
    for (int i = 0; i < count; ++i) {
        double t0 = i * 2 * M_PI / count, t1 = t0 + M_PI / count;
        cairo_move_to(a.cr(), cx, cy);
        // The arc joins itself to the centre with a straight line, and closing the path adds the
        // other side of the wedge.
        cairo_arc(a.cr(), cx, cy, r, t0, t1);
        cairo_close_path(a.cr());
        a.fillRadial(cx, cy, r, color, color.alpha(0));
    }
}

// Finds the kind's name anywhere in the text, case included. If several occur, the first in table
// order wins, not the first in the text; without a match, out is left untouched.
bool powerUpFromName(const std::string& text, PowerUp& out) {
    static const std::pair<const char*, PowerUp> kNames[] = {{"Freeze", PowerUp::Freeze},
                                                             {"Shield", PowerUp::Shield},
                                                             {"Health", PowerUp::Health},
                                                             {"Multiplier", PowerUp::Multiplier},
                                                             {"CureDebuff", PowerUp::CureDebuff}};
    for (auto& [name, kind] : kNames)
        if (text.find(name) != std::string::npos) return out = kind, true;
    return false;
}

// Draws one kind centred on (cx, cy). Scaling the context scales line widths as well, so at size
// 50 a 4-unit outline comes out 2 wide. Cases must leave by break, not return, to reach the
// restore that undoes the transform.
void powerUpIcon(Art& a, PowerUp kind, double cx, double cy, double size) {
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100, size / 100);
    // Each kind in a 100-unit box: a bold silhouette with an ink outline.
    switch (kind) {
        case PowerUp::Freeze: {
            Rgb ice = hex(0x9fe8ff);
            a.circle(0, 0, 44), a.fillRadial(0, -10, 50, ice.alpha(0.55), hex(0x2a7fc0).alpha(0.25));
            for (int i = 0; i < 6; ++i) {
                cairo_save(cr);
                // The arm is described once, pointing up, and turned by 60 degrees per pass; the
                // inner save and restore keep the turns from adding up.
                cairo_rotate(cr, i * M_PI / 3);
                a.polygon({-6, 0, 0, -42, 6, 0}), a.fill(ice, true), a.stroke(kInk, 3.5);
                cairo_move_to(cr, 0, -26), cairo_line_to(cr, -11, -35), cairo_move_to(cr, 0, -26),
                    cairo_line_to(cr, 11, -35);
                // The first stroke uses up the path, so the barbs are laid out again for the
                // narrower ice line, leaving 1.75 units of ink on either side.
                a.stroke(kInk, 8), cairo_move_to(cr, 0, -26), cairo_line_to(cr, -11, -35), cairo_move_to(cr, 0, -26),
                    cairo_line_to(cr, 11, -35), a.stroke(ice, 4.5);
                cairo_restore(cr);
            }
            // Drawn after the arms to cover the point where their bases meet.
            a.circle(0, 0, 11), a.fill(kWhite, true), a.stroke(kInk, 3.5);
            break;
        }
        case PowerUp::Shield: {
            Rgb blue = hex(0x3d8bff);
            // Scales the coordinates rather than the context, so the smaller inner rim keeps its
            // full line width.
            auto shape = [&](double s) {
                cairo_move_to(cr, 0, -44 * s);
                cairo_curve_to(cr, 16 * s, -34 * s, 30 * s, -34 * s, 40 * s, -34 * s);
                cairo_curve_to(cr, 40 * s, 6 * s, 28 * s, 30 * s, 0, 46 * s);
                cairo_curve_to(cr, -28 * s, 30 * s, -40 * s, 6 * s, -40 * s, -34 * s);
                cairo_curve_to(cr, -30 * s, -34 * s, -16 * s, -34 * s, 0, -44 * s);
                cairo_close_path(cr);
            };
            shape(1), a.fillVertical(blue.lighter(0.4), blue.darker(0.35), true), a.stroke(kInk, 4);
            shape(0.7), a.stroke(kCyan.lighter(0.4), 3.5);
            a.polygon({0, -24, 6, -8, 22, -8, 9, 2, 14, 18, 0, 8, -14, 18, -9, 2, -22, -8, -6, -8}),
                a.fill(kCream, true), a.stroke(kInk, 2.5);
            break;
        }
        case PowerUp::Health: {
            // Two mirrored curves run from the bottom point (0, 40) to the notch at (0, -24) and
            // back.
            cairo_move_to(cr, 0, 40);
            cairo_curve_to(cr, -60, 0, -40, -50, 0, -24);
            cairo_curve_to(cr, 40, -50, 60, 0, 0, 40);
            cairo_close_path(cr);
            a.fillVertical(kGreen.lighter(0.3), kGreen.darker(0.35), true), a.stroke(kInk, 4);
            a.polygon({-7, -20, 7, -20, 7, -7, 20, -7, 20, 7, 7, 7, 7, 20, -7, 20, -7, 7, -20, 7, -20, -7, -7, -7});
            a.fill(kRed, true), a.stroke(kWhite, 3);
            break;
        }
        case PowerUp::Multiplier: {
            cairo_new_path(cr);
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart, starting straight up and alternating between radius
                // 46 and 22, make a five-pointed star.
                double t = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 22 : 46;
                if (i == 0)
                    cairo_move_to(cr, r * std::cos(t), r * std::sin(t));
                else
                    cairo_line_to(cr, r * std::cos(t), r * std::sin(t));
            }
            cairo_close_path(cr);
            a.fillRadial(0, -10, 50, kGold.lighter(0.5), kOrange, true), a.stroke(kInk, 4);
            // "x+1": it adds one to every raised box (x2 to x3, x3 to x4).
            Rgb ink = kInk;
            // The "x" ends at -14 and the "+1" starts at -16, so the two stay joined whatever
            // widths the font gives them.
            a.text("x", Font::Black, 30, -14, 8, kWhite, Align::Right, 0, &ink, 3.5);
            a.text("+1", Font::Black, 38, -16, 5, hex(0x7dff6a), Align::Left, 0, &ink, 3.5);
            break;
        }
        case PowerUp::CureDebuff: {
            Rgb purple = kPurple;
            a.roundRect(-11, -44, 22, 30, 3), a.fillVertical(kSteelLight.lighter(0.3), kSteelLight, true),
                a.stroke(kInk, 3.5);
            a.roundRect(-14, -46, 28, 9, 3), a.fill(kOrange.darker(0.2), true), a.stroke(kInk, 3);
            // The round body starts at y = -18 and the neck ends at -14, so painting the body
            // after the neck hides the join.
            a.circle(0, 14, 32), a.fillRadial(-8, 4, 40, purple.lighter(0.5), purple.darker(0.35), true),
                a.stroke(kInk, 4);
            a.circle(-10, 4, 6), a.fill(kWhite.alpha(0.7));
            a.circle(10, 22, 4), a.fill(kWhite.alpha(0.5));
            a.circle(-2, 28, 2.5), a.fill(kWhite.alpha(0.5));
            break;
        }
    }
    cairo_restore(cr);
}

void padlock(Art& a, double cx, double cy, double size, const Rgb& body) {
    double u = size / 20;
    // Without a new sub-path, cairo would draw a line from any leftover current point to the start
    // of the arc.
    cairo_new_sub_path(a.cr());
    // With y pointing down, the angles from pi to 2 pi trace the upper half, left to right, so the
    // path ends where the right leg begins.
    cairo_arc(a.cr(), cx, cy - 2 * u, 5.5 * u, M_PI, 2 * M_PI);
    cairo_line_to(a.cr(), cx + 5.5 * u, cy + 1 * u);
    a.stroke(kInk, 4.4 * u, true), a.stroke(body.lighter(0.3), 2.2 * u);
    cairo_new_path(a.cr());
    cairo_move_to(a.cr(), cx - 5.5 * u, cy - 2 * u), cairo_line_to(a.cr(), cx - 5.5 * u, cy + 1 * u);
    a.stroke(kInk, 4.4 * u, true), a.stroke(body.lighter(0.3), 2.2 * u);
    // The body starts at cy and the shackle's legs end 1u lower, so it has to be drawn after them
    // to cover their ends.
    a.roundRect(cx - 8 * u, cy, 16 * u, 12 * u, 2.5 * u), a.fillVertical(body.lighter(0.2), body.darker(0.3), true);
    a.stroke(kInk, 1.6 * u);
    a.circle(cx, cy + 5 * u, 1.8 * u), a.fill(kInk);
    a.roundRect(cx - 0.8 * u, cy + 5 * u, 1.6 * u, 4 * u, 0.6 * u), a.fill(kInk);
}

void cross(Art& a, double cx, double cy, double size, const Rgb& color, double width) {
    double d = size / 2;
    cairo_move_to(a.cr(), cx - d, cy - d), cairo_line_to(a.cr(), cx + d, cy + d);
    cairo_move_to(a.cr(), cx + d, cy - d), cairo_line_to(a.cr(), cx - d, cy + d);
    // Both diagonals share one path, so the ink goes down whole before the colour and neither bar
    // is cut by the other's outline. The border is 1.25 on each side.
    a.stroke(kInk, width + 2.5, true), a.stroke(color, width);
}

void playBadge(Art& a, double cx, double cy, double r, const Rgb& body) {
    a.circle(cx, cy, r), a.fillVertical(body.lighter(0.3), body.darker(0.3), true),
        a.stroke(kInk, std::max(1.5, r * 0.14));
    // The triangle reaches further right than left, which puts its centre of mass within 0.04r of
    // the badge's centre; centring its bounding box would make it look shifted left.
    a.polygon({cx - r * 0.3, cy - r * 0.45, cx + r * 0.5, cy, cx - r * 0.3, cy + r * 0.45});
    a.fill(kWhite, true), a.stroke(kInk, std::max(1.0, r * 0.08));
}

// Occupies only -9u to 2u across, leaving the right part of the box empty.
void speaker(Art& a, double cx, double cy, double size, const Rgb& color) {
    double u = size / 20;
    a.polygon({cx - 9 * u, cy - 3.5 * u, cx - 4 * u, cy - 3.5 * u, cx + 2 * u, cy - 9 * u, cx + 2 * u, cy + 9 * u,
               cx - 4 * u, cy + 3.5 * u, cx - 9 * u, cy + 3.5 * u});
    a.fill(color, true), a.stroke(kInk, 1.4 * u);
}

void musicNote(Art& a, double cx, double cy, double size, const Rgb& color) {
    double u = size / 20;
    a.polygon({cx - 3 * u, cy + 6 * u, cx - 3 * u, cy - 8 * u, cx + 8 * u, cy - 10 * u, cx + 8 * u, cy + 4 * u,
               cx + 6 * u, cy + 4 * u, cx + 6 * u, cy - 6 * u, cx - 1 * u, cy - 4.5 * u, cx - 1 * u, cy + 6 * u});
    a.fill(color, true), a.stroke(kInk, 1.2 * u);
    for (double x : {-5.5, 5.5}) {
        // The note heads follow the stems, which end at 6u on the left and 4u on the right because
        // the beam slants.
        double y = x < 0 ? 6.5 : 4.5;
        cairo_save(a.cr());
        cairo_translate(a.cr(), cx + x * u, cy + y * u);
        // Flattening after the move squashes the head around its own centre and leaves its
        // position alone.
        cairo_scale(a.cr(), 1, 0.75);
        a.circle(0, 0, 3.6 * u), a.fill(color, true), a.stroke(kInk, 1.4 * u);
        cairo_restore(a.cr());
    }
}

void arrowRight(Art& a, double cx, double cy, double size, const Rgb& color) {
    double u = size / 20;
    a.polygon({cx - 9 * u, cy - 4 * u, cx, cy - 4 * u, cx, cy - 9 * u, cx + 10 * u, cy, cx, cy + 9 * u, cx, cy + 4 * u,
               cx - 9 * u, cy + 4 * u});
    a.fill(color, true), a.stroke(kInk, 1.6 * u);
}

void cart(Art& a, double cx, double cy, double size, const Rgb& color) {
    double u = size / 20;
    cairo_t* cr = a.cr();
    cairo_move_to(cr, cx - 10 * u, cy - 8 * u), cairo_line_to(cr, cx - 6 * u, cy - 8 * u);
    cairo_line_to(cr, cx - 3 * u, cy + 4 * u), cairo_line_to(cr, cx + 8 * u, cy + 4 * u);
    // Handle and rail are one open line, stroked before the basket so that the basket hides its
    // middle; the rail at 4u still shows below the basket's floor at 2u.
    a.stroke(kInk, 4 * u, true), a.stroke(color, 2 * u);
    a.polygon({cx - 5 * u, cy - 5 * u, cx + 10 * u, cy - 5 * u, cx + 8 * u, cy + 2 * u, cx - 3 * u, cy + 2 * u});
    a.fill(color, true), a.stroke(kInk, 1.4 * u);
    for (double x : {-1.5, 6.5})
        a.circle(cx + x * u, cy + 7.5 * u, 2 * u), a.fill(color, true), a.stroke(kInk, 1.2 * u);
}

// Piggy bank facing left. Fullness widens the body by 6 percent a step and adds coins: none at 0,
// one at 1, five from 2 upwards. Beyond 2 only the width still grows.
void pig(Art& a, double cx, double cy, double size, int fullness, bool happy) {
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100, size / 100);
    Rgb pink = hex(0xff9ec4), pinkDark = hex(0xd9628f);
    double fat = 1 + 0.06 * fullness;
    // Legs, body, ear, snout, eye, coin slot; coins piled on top as it fills.
    for (double x : {-26.0, -8.0, 12.0, 28.0})
        a.roundRect(x - 6, 30, 12, 16, 4), a.fill(pinkDark, true), a.stroke(kInk, 3);
    cairo_save(cr);
    // The stretch is undone before painting: the path keeps its oval shape, but the outline stays
    // equally thick all round. At fullness 2 the half-width is 38 * 1.12, about 42.6.
    cairo_scale(cr, fat, 1);
    a.circle(0, 6, 38);
    cairo_restore(cr);
    a.fillRadial(-10, -10, 56, pink.lighter(0.35), pink.darker(0.15), true), a.stroke(kInk, 3.5);
    // Tail and snout multiply their x by fat to stay attached to the sides; legs, ear and eye stay
    // where they are.
    cairo_move_to(cr, 38 * fat, 2), cairo_curve_to(cr, 52 * fat, -8, 50 * fat, 14, 42 * fat, 8);
    a.stroke(kInk, 5, true), a.stroke(pinkDark, 2.5);
    a.polygon({-22, -24, -12, -44, -4, -28}), a.fill(pinkDark, true), a.stroke(kInk, 3);
    cairo_save(cr);
    cairo_translate(cr, -40 * fat, 4);
    cairo_scale(cr, 0.75, 1);
    a.circle(0, 0, 13), a.fill(pink.lighter(0.15), true), a.stroke(kInk, 3.5);
    cairo_restore(cr);
    for (double y : {-1.0, 9.0}) a.circle(-40 * fat, y, 2.5), a.fill(pinkDark.darker(0.3));
    if (happy) {
        // This arc passes over the top, giving a closed, smiling eye.
        cairo_new_sub_path(cr), cairo_arc(cr, -22, -8, 5, M_PI * 1.1, M_PI * 1.9), a.stroke(kInk, 3.2);
        a.circle(-28, 8, 5), a.fill(kRed.alpha(0.35));
    } else {
        a.circle(-22, -8, 4.5), a.fill(kInk), a.circle(-23.5, -9.5, 1.5), a.fill(kWhite);
    }
    a.roundRect(-8, -33, 26, 5, 2.5), a.fill(pinkDark.darker(0.45));
    if (fullness >= 1) drawCoin(a, 6, -38, 9);
    if (fullness >= 2) {
        drawCoin(a, -10, -40, 8), drawCoin(a, 20, -44, 8), drawCoin(a, 6, -52, 9);
        drawCoin(a, 34, -30, 7);
    }
    cairo_restore(cr);
}

// Letter tile whose details follow its side: at s = 40 the corner radius is 7.2 and the letter's
// size 24. An empty letter leaves a blank tile. The shadow ends half a unit below the square, so
// neighbours need a little room.
void tile(Art& a, double x, double y, double s, const std::string& letter, const Rgb& face) {
    a.roundRect(x + 0.5, y + 1.5, s - 1, s - 1, s * 0.18), a.fill(kInk.alpha(0.5));
    a.roundRect(x + 0.5, y + 0.5, s - 1, s - 1.5, s * 0.18), a.fillVertical(face.lighter(0.3), face.darker(0.12), true);
    a.stroke(kTileEdge.darker(0.3), std::max(1.0, s * 0.06));
    if (!letter.empty()) a.text(letter, Font::Black, s * 0.6, x + s / 2, y + s * 0.47, kInk);
}

// Robot head in a 100-unit box, though the antenna rises to about -62 and so passes the box's top;
// leave space above when placing it.
void heroHead(Art& a, double cx, double cy, double size) {
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100, size / 100);
    Rgb body = kSteelLight;
    // The antenna comes first so that the head, whose top is at -40, covers its foot at -38.
    cairo_move_to(cr, 4, -38), cairo_line_to(cr, 14, -54), a.stroke(kInk, 5);
    a.circle(14, -55, 6), a.fill(kOrange, true), a.stroke(kInk, 2.5);
    a.roundRect(-44, -40, 88, 72, 26), a.fillVertical(body.lighter(0.35), body.darker(0.2), true), a.stroke(kInk, 4.5);
    // The visor is centred on x = 4 rather than 0, which turns the face slightly to the right.
    a.roundRect(-30, -22, 68, 26, 13), a.fillVertical(kCyan.lighter(0.4), kCyan.darker(0.2), true), a.stroke(kInk, 3.5);
    a.roundRect(-22, -17, 24, 7, 3.5), a.fill(kWhite.alpha(0.8));
    a.roundRect(-16, 14, 32, 6, 3), a.fill(kInk.alpha(0.5));
    a.circle(-44, -2, 9), a.fill(kSteel, true), a.stroke(kInk, 3.5);
    cairo_restore(cr);
}

}  // namespace assetgen::ui
