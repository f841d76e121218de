// The tutorial overlay's balloons and arrow, and the diagram pieces its
// illustrations are built from.
//
// The balloon is drawn at 320 x 265 on the bottom of the screen; the game
// types black text into it from 25 to 295 across and from 165 down (100 above
// the screen's bottom), and puts the arrow 15 in from its lower right corner.
// So the light speech panel fills the lower part and the guide, a hover drone,
// looks out from the upper left.
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {

namespace ui {

using namespace palette;

void diagramBackground(Art& a) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fill(kInk);
    a.roundRect(2, 2, w - 4, h - 4, 10), a.fillVertical(kPanel.lighter(0.08), kPanel.darker(0.35), true);
    a.stroke(kCyan.alpha(0.8), 2);
    for (double x = 20; x < w; x += 20) a.roundRect(x, 4, 0.6, h - 8, 0), a.fill(kCyan.alpha(0.06));
    for (double y = 20; y < h; y += 20) a.roundRect(4, y, w - 8, 0.6, 0), a.fill(kCyan.alpha(0.06));
}

void inputRow(Art& a, double x, double y, double box, double gap, const std::string& letters, bool tinted) {
    for (int i = 0; i < 7; ++i) {
        double bx = x + i * (box + gap);
        Rgb rim = !tinted || i < 3 ? kSteelLight : i < 5 ? kCyan : kGold;
        a.roundRect(bx, y, box, box, box * 0.18), a.fillVertical(kInk, kPanel, true), a.stroke(rim, 1.5);
        char c = i < static_cast<int>(letters.size()) ? letters[static_cast<size_t>(i)] : ' ';
        if (c != ' ') tile(a, bx + 1.5, y + 1.5, box - 3, std::string(1, c));
    }
}

void rackRow(Art& a, double x, double y, double s, double gap, const std::string& letters) {
    for (size_t i = 0; i < letters.size(); ++i) {
        double tx = x + i * (s + gap);
        char c = letters[i];
        if (c == '_') {
            // An empty slot: its letter has gone up into the word.
            a.roundRect(tx + 1, y + 1, s - 2, s - 2, s * 0.18), a.fill(kInk.alpha(0.35), true);
            a.stroke(kSteelLight.alpha(0.7), 1.2);
        } else if (c == '#') {
            tile(a, tx, y, s, "", hex(0x2fb3a6));
            a.roundRect(tx + s * 0.18, y + s * 0.22, s * 0.64, s * 0.5, s * 0.08), a.fill(kInk.alpha(0.6));
            a.polygon({tx + s * 0.42, y + s * 0.32, tx + s * 0.64, y + s * 0.47, tx + s * 0.42, y + s * 0.62});
            a.fill(kWhite);
        } else if (c == '*') {
            tile(a, tx, y, s, "P", hex(0xffd84a));
            cairo_move_to(a.cr(), tx + s * 0.8, y + s * 0.12);
            cairo_curve_to(a.cr(), tx + s * 0.95, y - s * 0.1, tx + s * 1.0, y - s * 0.1, tx + s * 1.05, y - s * 0.25);
            a.stroke(kInk, 2);
            a.circle(tx + s * 1.05, y - s * 0.25, s * 0.12),
                a.fillRadial(tx + s * 1.05, y - s * 0.25, s * 0.12, kWhite, kOrange);
        } else if (c != ' ') {
            tile(a, tx, y, s, std::string(1, c));
        }
    }
}

void tap(Art& a, double x, double y, double size) {
    double u = size / 20;
    for (int i = 1; i <= 2; ++i) a.circle(x, y, (3 + 3 * i) * u), a.stroke(kWhite.alpha(0.7 - 0.25 * i), 1.3 * u);
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.45);
    // Finger, then the back of the hand below it.
    a.roundRect(-2.6 * u, 0, 5.2 * u, 13 * u, 2.6 * u), a.fill(kWhite, true), a.stroke(kInk, 1.2 * u);
    a.roundRect(-4.5 * u, 9 * u, 12 * u, 11 * u, 4 * u), a.fill(kWhite, true), a.stroke(kInk, 1.2 * u);
    a.roundRect(-2.2 * u, 1 * u, 4.4 * u, 11 * u, 2.2 * u), a.fill(kWhite);
    cairo_restore(cr);
}

void arrow(Art& a, double x0, double y0, double x1, double y1, double bend, const Rgb& color) {
    cairo_t* cr = a.cr();
    double mx = (x0 + x1) / 2, my = (y0 + y1) / 2, dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len, cx = mx + nx * bend, cy = my + ny * bend;
    double tx = x1 - cx, ty = y1 - cy, tl = std::hypot(tx, ty);
    tx /= tl, ty /= tl;
    double bx = x1 - tx * 9, by = y1 - ty * 9;
    cairo_move_to(cr, x0, y0), cairo_curve_to(cr, cx, cy, cx, cy, bx, by);
    a.stroke(kInk, 6.5, true), a.stroke(color, 3.5);
    a.polygon({x1, y1, bx - ty * 6, by + tx * 6, bx + ty * 6, by - tx * 6}), a.fill(color, true), a.stroke(kInk, 1.5);
}

void enemy(Art& a, double cx, double cy, double size, const Rgb& body) {
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 100, size / 100);
    for (double x : {-20.0, 8.0})
        a.roundRect(x, 22, 14, 26, 4), a.fillVertical(body.darker(0.2), body.darker(0.5), true), a.stroke(kInk, 2.5);
    a.roundRect(-32, -20, 64, 46, 10), a.fillVertical(body.lighter(0.2), body.darker(0.3), true), a.stroke(kInk, 3);
    a.roundRect(-40, -4, 14, 26, 6), a.fillVertical(body, body.darker(0.4), true), a.stroke(kInk, 2.5);
    a.roundRect(-26, -48, 46, 30, 8), a.fillVertical(body.lighter(0.3), body.darker(0.2), true), a.stroke(kInk, 3);
    a.roundRect(-22, -40, 22, 11, 4), a.fill(kInk, true);
    a.circle(-15, -34.5, 4), a.fillRadial(-15, -34.5, 4, kWhite, kRed);
    a.roundRect(-18, -2, 28, 6, 3), a.fill(kOrange.alpha(0.8));
    cairo_restore(cr);
}

void submitButton(Art& a, double cx, double cy, double w, double h) {
    a.panel(cx - w / 2, cy - h / 2, w, h, h / 2, kGreen.darker(0.15), kInk, 2);
    caption(a, "SUBMIT", h * 0.45, cx, cy - 1, kWhite, w - 12);
}

void lifeBar(Art& a, double x, double y, double w, double h, double fraction, const Rgb& fill) {
    a.roundRect(x - 3, y - 3, w + 6, h + 6, 4), a.fillVertical(kSteelLight, kSteel.darker(0.3), true),
        a.stroke(kInk, 1.5);
    a.roundRect(x, y, w, h, 1.5), a.fill(kInk);
    double fh = h * fraction;
    a.roundRect(x, y + h - fh, w, fh, 1.5), a.fillVertical(fill.lighter(0.3), fill.darker(0.3));
}

}  // namespace ui

namespace {

using namespace palette;

// The guide who talks the hero through the fight: a little hover drone with
// one big eye, gold where the hero is cyan, so it never reads as the hero.
void guide(Art& a, double cx, double cy, bool alert) {
    cairo_t* cr = a.cr();
    const Rgb shell = hex(0xf2c040), shellDark = hex(0xb07818);
    // The thruster's glow under it: it hovers.
    cairo_move_to(cr, cx - 12, cy + 30), cairo_line_to(cr, cx, cy + 54), cairo_line_to(cr, cx + 12, cy + 30);
    a.fillVertical(kCyan.lighter(0.6), kCyan.alpha(0), true);
    a.roundRect(cx - 14, cy + 24, 28, 10, 4), a.fillVertical(kSteelLight, kSteel, true), a.stroke(kInk, 2.5);
    // Side fins.
    for (double s : {-1.0, 1.0}) {
        a.polygon({cx + s * 30, cy - 8, cx + s * 46, cy - 2, cx + s * 44, cy + 14, cx + s * 28, cy + 12});
        a.fillVertical(kSteelLight, kSteel, true), a.stroke(kInk, 2.5);
    }
    // Antenna with its lamp, blinking red when the guide warns.
    cairo_move_to(cr, cx + 4, cy - 32), cairo_line_to(cr, cx + 12, cy - 50), a.stroke(kInk, 3);
    a.circle(cx + 13, cy - 52, 5), a.fill(alert ? kRed : kGreen, true), a.stroke(kInk, 2);
    // The round body.
    a.circle(cx, cy, 34), a.fillRadial(cx - 10, cy - 14, 44, shell.lighter(0.45), shellDark, true), a.stroke(kInk, 3);
    a.roundRect(cx - 33, cy + 8, 66, 7, 3.5), a.fill(shellDark.darker(0.2).alpha(0.8));
    // The eye, looking down at the panel.
    a.circle(cx + 4, cy - 4, 19), a.fill(kInk, true), a.stroke(kInk, 2);
    a.circle(cx + 6, cy, 13), a.fillRadial(cx + 4, cy - 3, 13, kWhite, alert ? kRed : kCyan);
    a.circle(cx + 7, cy + 2, 5), a.fill(kInk);
    a.circle(cx + 1, cy - 6, 3.5), a.fill(kWhite.alpha(0.9));
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 28, M_PI * 1.12, M_PI * 1.38);
    a.stroke(kWhite.alpha(0.6), 3);
}

void balloon(Art& a, bool alert) {
    double w = a.width(), h = a.height();
    double top = 146, bottom = h - 4;
    Rgb rim = alert ? kRed : kCyan;
    // The guide hovers in at the upper left, behind the panel's edge.
    a.circle(64, 100, 58), a.fillRadial(64, 100, 58, rim.alpha(0.45), rim.alpha(0));
    guide(a, 64, 96, alert);
    // Speech panel with its tail pointing up at the guide: tail first, the
    // panel over its base, then the seam filled over.
    a.polygon({80, top + 6, 88, top - 16, 108, top + 6}), a.fill(kCream, true), a.stroke(kInk, 2.5);
    a.roundRect(8, top + 3, w - 16, bottom - top, 16), a.fill(kInk.alpha(0.45));
    a.roundRect(6, top, w - 12, bottom - top - 2, 16), a.fillVertical(kCream, kTile, true), a.stroke(kInk, 2.5);
    a.polygon({82.5, top + 4, 88, top - 11, 104.5, top + 4}), a.fill(kCream);
    a.roundRect(12, top + 6, w - 24, bottom - top - 14, 12), a.stroke(rim.alpha(0.7), 1.5);
    a.roundRect(22, top + 9, w - 44, 3, 1.5), a.fill(kWhite.alpha(0.8));
    // Name plate above the panel's top edge, clear of the typed text.
    a.roundRect(118, top - 20, 82, 22, 6), a.fill(kPanel, true), a.stroke(kInk, 2);
    a.text("GUIDE", Font::Techno, 13, 159, top - 9, kGold);
    if (alert) {
        // A warning sign next to the guide.
        double ax = 132, ay = 74;
        a.polygon({ax, ay - 22, ax + 24, ay + 18, ax - 24, ay + 18}),
            a.fillVertical(kRed.lighter(0.2), kRed.darker(0.25), true);
        a.stroke(kInk, 3);
        a.text("!", Font::Black, 28, ax, ay + 3, kWhite);
    }
}

void nextArrow(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.polygon({1, 1, w - 1, 1, w / 2, h - 1}), a.fill(kCyanDark, true), a.stroke(kInk, 1.2);
}

const Register kTutorial({
    {"images/tutorial/uiTutorialBalloon.png", 320, 265, [](Art& a, const ImageSpec&) { balloon(a, false); }},
    {"images/tutorial/uiTutorialBalloonAlert.png", 320, 265, [](Art& a, const ImageSpec&) { balloon(a, true); }},
    {"images/tutorial/tutorialArrow.png", 16, 8, nextArrow},
});

}  // namespace
}  // namespace assetgen
