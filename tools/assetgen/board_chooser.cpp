// The video drop tiles of rack slots 5 and 10 with their three overlays, and
// the letter chooser they and the wildcards open: its panel, its 26 keys
// and its cancel and check buttons.
#include "board_common.h"
#include "figures.h"

namespace assetgen::board {
namespace {

constexpr Rgb kTeal = hex(0x1fb5a8);

// Teal plate with film-strip perforations top and bottom; the middle stays
// clear for the overlay of the moment.
void dropTile(Art& a, const ImageSpec& s) {
    double w = a.width(), h = a.height(), dy = isDown(s) ? 2 : 0;
    plate(a, 2, 2, w - 4, h - 4, 8, kTeal, kInk, isDown(s), 2.2);
    for (double y : {7.5, h - 14.0}) {
        a.roundRect(6, y + dy, w - 12, 5, 1.5), a.fill(kInk.alpha(0.45));
        for (double x = 9; x < w - 9; x += 6.5) a.roundRect(x, y + 1.2 + dy, 3, 2.6, 0.8), a.fill(kCream.alpha(0.85));
    }
}

// Ready: a play button with a coin, "watch or pay to open".
void dropReady(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), cx = w / 2 - 1, cy = h / 2 - 1.5;
    a.circle(cx, cy, 12), a.fill(kInk.alpha(0.55), true), a.stroke(kCream, 2);
    a.polygon({cx - 4, cy - 6.5, cx + 7.5, cy, cx - 4, cy + 6.5}), a.fill(kWhite);
    drawCoin(a, cx + 12, cy + 9, 6);
}

// Unlocked: the free letter waits, a glowing star with a '?'.
void dropOpen(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), cx = w / 2, cy = h / 2 - 1.5;
    a.circle(cx, cy, 17), a.fillRadial(cx, cy, 17, kGold.alpha(0.85), kGold.alpha(0));
    starPath(a, cx, cy, 15, 7.5), a.fillVertical(hex(0xfff3a0), kGold.darker(0.1), true), a.stroke(kInk, 1.6);
    a.text("?", Font::Black, 14, cx, cy + 0.5, kInk);
}

// Cooling down: a greyed clock; the game writes the time under the tile.
void dropCooldown(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), cx = w / 2, cy = h / 2 - 1.5;
    a.roundRect(4, 4, w - 8, h - 10, 7), a.fill(kInk.alpha(0.5));
    a.circle(cx, cy, 12), a.fill(hex(0x9aa3b0), true), a.stroke(kInk, 2);
    a.circle(cx, cy, 9.5), a.fill(hex(0xd8dde4));
    cairo_t* cr = a.cr();
    cairo_move_to(cr, cx, cy), cairo_line_to(cr, cx, cy - 7), a.stroke(kInk, 1.8);
    cairo_move_to(cr, cx, cy), cairo_line_to(cr, cx + 5, cy + 2), a.stroke(kInk, 1.8);
    for (int i = 0; i < 12; i += 3) {
        double t = i * M_PI / 6;
        a.circle(cx + 8 * std::cos(t), cy + 8 * std::sin(t), 0.9), a.fill(kInk);
    }
}

// Chooser keys: light keycaps; the selected key is yellow and pressed in.
// Yellow and the keys' pale grey are nearly the same grey, so the selected
// key also wears a ring, white on a dark gap, that reads without colour.
void chooserKey(Art& a, const ImageSpec& s) {
    std::string l = letterAfter(s, "Letter");
    bool sel = isDown(s);
    double w = a.width(), h = a.height(), dy = sel ? 2 : 0;
    if (!sel) {
        plate(a, 1.5, 1.5, w - 3, h - 3, 7, hex(0xe9eef5), kInk, false, 2, 0);
        a.text(l, Font::Black, h * 0.52, w / 2, (h - 2.5) / 2 + 1, kGlyph);
        return;
    }
    a.roundRect(1.5, 1.5, w - 3, h - 3, 9), a.fill(kInk, true), a.stroke(kWhite, 3);
    const double in = 5;
    plate(a, in, in - 0.5, w - 2 * in, h - 2 * in + 1.5, 6, hex(0xffd93a), kGold.darker(0.6), true, 2, 0);
    a.text(l, Font::Black, h * 0.46, w / 2, (h - 2.5) / 2 + 1 + dy, kGlyph);
}

// Panel for the 26 keys in rows of six, under its title.
void chooserPanel(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.panel(2, 2, w - 4, h - 4, 14, kPanel, kInk, 3);
    a.roundRect(6, 6, w - 12, h - 12, 11), a.stroke(kCyan.alpha(0.7), 1.5);
    // Title plate.
    a.roundRect(w / 2 - 110, 12, 220, 32, 10), a.fillVertical(kCyanDark.lighter(0.1), kCyanDark.darker(0.3), true);
    a.stroke(kInk, 2);
    Rgb outline = kInk;
    a.text("CHOOSE A LETTER", Font::Techno, 19, w / 2, 28, kWhite, Align::Center, 200, &outline, 1.6);
    // The key bed: six columns of 42 on a 46 pitch, five rows.
    double bw = 6 * 46 + 8, bh = 5 * 46 + 8;
    // Opaque, so the panel's gloss does not cut across the keys' rows.
    a.roundRect((w - bw) / 2, 52, bw, bh, 10), a.fill(kPanel.darker(0.45), true), a.stroke(kSteelLight.alpha(0.5), 1);
}

double checkIcon(Art& a, double cx, double cy, bool measure) {
    if (measure) return 0;
    cairo_t* cr = a.cr();
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx - 10, cy + 0.5), cairo_line_to(cr, cx - 3, cy + 7), cairo_line_to(cr, cx + 11, cy - 8);
        pass == 0 ? a.stroke(kInk, 8) : a.stroke(kWhite, 4.5);
    }
    return 0;
}

void checkButton(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    pillButton(a, "", kGreen.darker(0.15), down, 16, noIcon);
    checkIcon(a, a.width() / 2, (a.height() - 2.5) / 2 + 1 + (down ? 2 : 0), false);
}

void cancelButton(Art& a, const ImageSpec& s) { pillButton(a, "CANCEL", kRed, isDown(s), 17, noIcon); }

const Register kChooser({
    {"images/letters/specials/video/btnDropTile*.png", 54, 54, dropTile},
    {"images/letters/specials/video/btnDrop1.png", 54, 54, dropReady},
    {"images/letters/specials/video/btnDrop2.png", 54, 54, dropOpen},
    {"images/letters/specials/video/btnDrop3.png", 54, 54, dropCooldown},
    {"images/wildCard/up/btnWildCardLetter*Up.png", 42, 42, chooserKey},
    {"images/wildCard/down/btnWildCardLetter*Down.png", 42, 42, chooserKey},
    {"images/wildCard/uiWildCardMenu.png", 300, 330, chooserPanel},
    {"images/btnWildCardCheck*.png", 100, 40, checkButton},
    {"images/btnCancel*.png", 100, 40, cancelButton},
});

}  // namespace
}  // namespace assetgen::board
