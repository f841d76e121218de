// The coin shop and the piggy bank overlay: the frame and title, the video
// and social offers, the close button, the big pig, its popup and sun rays.
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;
using ui::isDown;

// Lays out coin and amount from the text size, so cx is a point inside the pair and not its
// middle. At size 19 the coin is centred 24.7 left of cx and the text starts 10.45 left of it.
void reward(Art& a, double cx, double cy, double size, const std::string& amount) {
    Rgb ink = kInk;
    drawCoin(a, cx - size * 1.3, cy, size * 0.55);
    a.text(amount, Font::Black, size, cx - size * 0.55, cy, kGold.lighter(0.3), Align::Left, 0, &ink, 1.6);
}

// Plain pictograms of each network's idea, not their marks.
void friendsSymbol(Art& a, double cx, double cy, double s) {
    for (int i = 0; i < 2; ++i) {
        // The second figure is painted over the first, at 0.85 of its scale and slightly lower, so
        // it overlaps the left one.
        double x = cx + (i ? 6 : -6) * s / 20, sc = i ? 0.85 : 1;
        double u = s / 20 * sc, y = cy + (i ? 1 : 0) * s / 20;
        a.circle(x, y - 4 * u, 4 * u), a.fill(kWhite, true), a.stroke(kInk, 1.2);
        // cairo_arc draws a line from any current point to its start; a new subpath prevents that.
        // With y growing downwards, the angles from pi to 2 pi trace the upper half, and closing
        // the path gives the shoulders a flat base.
        cairo_new_sub_path(a.cr());
        cairo_arc(a.cr(), x, y + 8 * u, 7 * u, M_PI, 2 * M_PI);
        cairo_close_path(a.cr());
        a.fill(kWhite, true), a.stroke(kInk, 1.2);
    }
}

void birdSymbol(Art& a, double cx, double cy, double s) {
    double u = s / 20;
    cairo_t* cr = a.cr();
    // One closed outline facing right: belly, beak, head, then the wing back to the start. The eye
    // is added after the outline is painted.
    cairo_move_to(cr, cx - 9 * u, cy + 1 * u);
    cairo_curve_to(cr, cx - 6 * u, cy + 8 * u, cx + 4 * u, cy + 8 * u, cx + 7 * u, cy - 1 * u);
    cairo_line_to(cr, cx + 11 * u, cy - 4 * u);
    cairo_line_to(cr, cx + 7 * u, cy - 5 * u);
    cairo_curve_to(cr, cx + 5 * u, cy - 9 * u, cx, cy - 8 * u, cx, cy - 3 * u);
    cairo_curve_to(cr, cx - 4 * u, cy - 3 * u, cx - 7 * u, cy - 5 * u, cx - 9 * u, cy - 8 * u);
    cairo_curve_to(cr, cx - 9 * u, cy - 4 * u, cx - 7 * u, cy - 2 * u, cx - 5 * u, cy - 1 * u);
    cairo_close_path(cr);
    a.fill(kWhite, true), a.stroke(kInk, 1.2);
    a.circle(cx + 4 * u, cy - 4 * u, 0.9 * u), a.fill(kInk);
}

void cameraSymbol(Art& a, double cx, double cy, double s) {
    double u = s / 20;
    a.roundRect(cx - 10 * u, cy - 6 * u, 20 * u, 15 * u, 3.5 * u), a.fill(kWhite, true), a.stroke(kInk, 1.2);
    a.roundRect(cx - 5 * u, cy - 9 * u, 7 * u, 4 * u, 1 * u), a.fill(kWhite, true), a.stroke(kInk, 1.2);
    a.circle(cx, cy + 1.5 * u, 5 * u), a.fill(hex(0xc13584), true), a.stroke(kInk, 1.2);
    a.circle(cx, cy + 1.5 * u, 2.5 * u), a.fill(kWhite.alpha(0.8));
    a.circle(cx + 7 * u, cy - 3 * u, 1.2 * u), a.fill(kInk);
}

void bubbleSymbol(Art& a, double cx, double cy, double s) {
    double u = s / 20;
    a.roundRect(cx - 10 * u, cy - 8 * u, 20 * u, 14 * u, 5 * u), a.fill(kWhite, true), a.stroke(kInk, 1.2);
    // The tail starts one unit above the bubble's bottom edge and has no outline, so its fill
    // covers the border there and the two shapes read as one.
    a.polygon({cx - 5 * u, cy + 5 * u, cx - 6 * u, cy + 11 * u, cx + 1 * u, cy + 5 * u}), a.fill(kWhite);
    for (double x : {-5.0, 0.0, 5.0}) a.circle(cx + x * u, cy - 1 * u, 1.6 * u), a.fill(kPurple.darker(0.2));
}

// The four network cards share this layout and differ in body colour and in the symbol function
// passed in. Offsets are fixed for a card of about 130 by 90: the badge sits at y 32 and the
// reward 22 above the bottom, at y 68.
void social(Art& a, const Rgb& body, void (*symbol)(Art&, double, double, double)) {
    double w = a.width(), h = a.height();
    ui::plate(a, false, body, 16);
    a.circle(w / 2, 32, 21), a.fill(body.darker(0.35), true), a.stroke(kWhite.alpha(0.6), 2);
    symbol(a, w / 2, 32, 26);
    reward(a, w / 2 + 4, h - 22, 19, "+250");
}

void watchVideo(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    // The contents move down by the same 2 units as the top of the pressed plate; change both
    // together or they slide apart.
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    ui::plate(a, down, kGreen.darker(0.2), h * 0.3);
    ui::playBadge(a, 21, h / 2 + dy - 1, 13, kRed);
    // The text starts at x 40, so a limit of w - 48 keeps 8 units free on the right: 99 units on a
    // plate 147 wide.
    ui::caption(a, "WATCH VIDEO", 12, 40, 13 + dy, kWhite, w - 48, Align::Left);
    Rgb ink = kInk;
    drawCoin(a, 47, 28 + dy, 6.5);
    a.text("+150", Font::Black, 14, 57, 28 + dy, kGold.lighter(0.3), Align::Left, 0, &ink, 1.4);
}

void closeButton(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    ui::plate(a, down, kRed, 9);
    ui::cross(a, w / 2, h / 2 + dy - 1, 15, kWhite, 4.5);
}

// The list frame on a solid ground: the shop is read over a busy battle.
void opaqueFrame(Art& a, const ImageSpec&) {
    // listFrame paints its own ground at 0.94 alpha, so this opaque layer has to go down first to
    // stop the scene showing through.
    a.roundRect(0, 0, a.width(), a.height(), 0), a.fill(kPanel.darker(0.35));
    ui::listFrame(a);
}

// Fullness 2 brings the whole pile of coins. The pig is set 6 below the middle because the coins
// reach further above its centre than the legs do below.
void bigPig(Art& a, const ImageSpec&) { ui::pig(a, a.width() / 2 + 2, a.height() / 2 + 6, a.height() * 0.98, 2, true); }

void popup(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    Rgb brown = hex(0x5c3312);
    // The shadow ends at h - 1 and the gold frame at h - 4, which leaves a strip of 3 units
    // showing underneath.
    a.roundRect(3, 5, w - 6, h - 6, 18), a.fill(kInk.alpha(0.45));
    a.roundRect(2, 2, w - 4, h - 6, 18), a.fillVertical(kGold.lighter(0.2), kOrange.darker(0.25), true),
        a.stroke(kInk, 2.5);
    a.roundRect(10, 10, w - 20, h - 22, 12), a.fillVertical(kCream, kTile, true), a.stroke(brown, 1.5);
    a.roundRect(14, 13, w - 28, 3, 1.5), a.fill(kWhite.alpha(0.7));
    // The lower studs use h - 10 and not h - 7 because the frame stops short of the bottom to
    // leave room for the shadow.
    for (double x : {7.0, w - 7})
        for (double y : {7.0, h - 10}) a.circle(x, y, 1.8), a.fill(kCream, true), a.stroke(brown, 0.8);
}

void sunrays(Art& a, const ImageSpec&) {
    // Half the width serves as both centre coordinates and as the radius, so the image must be
    // square. The glow is painted last, over the point where the rays meet.
    double c = a.width() / 2;
    ui::rays(a, c, c, c, 16, kGold.alpha(0.75));
    a.circle(c, c, c * 0.5), a.fillRadial(c, c, c * 0.5, kCream.alpha(0.7), kGold.alpha(0));
}

// Constructing this object adds the rules to the shared image table. A star also matches nothing,
// so "btnXButton*.png" takes both "btnXButton.png" and "btnXButtonDown.png", and isDown then picks
// the look. The two numbers are the default size for entries that give none.
const Register kCoins({
    {"images/coinShop/btnFacebook.png", 130, 90,
     [](Art& a, const ImageSpec&) { social(a, hex(0x3b5bb5), friendsSymbol); }},
    {"images/coinShop/btnTwitter.png", 130, 90, [](Art& a, const ImageSpec&) { social(a, hex(0x2aa3e6), birdSymbol); }},
    {"images/coinShop/btnInstagram.png", 130, 90,
     [](Art& a, const ImageSpec&) { social(a, hex(0xc2388f), cameraSymbol); }},
    {"images/coinShop/btnTwitch.png", 130, 90,
     [](Art& a, const ImageSpec&) { social(a, hex(0x7447c9), bubbleSymbol); }},
    {"images/coinShop/btnVorrikCoinWatchVideo*.png", 147, 43, watchVideo},
    {"images/coinShop/btnXButton*.png", 47, 43, closeButton},
    {"images/coinShop/bgCoinMenuMiddle.png", 320, 444, opaqueFrame},
    {"images/coinShop/uiVorrikCoinsTitle.png", 320, 40,
     [](Art& a, const ImageSpec&) { ui::banner(a, "VORRIK COINS"); }},
    {"images/piggy/piggy4.png", 120, 100, bigPig},
    {"images/piggy/piggyBankPopUp.png", 220, 140, popup},
    {"images/piggy/piggySunrays.png", 200, 200, sunrays},
});

}  // namespace
}  // namespace assetgen
