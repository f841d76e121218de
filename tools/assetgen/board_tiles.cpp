// The rack's tiles: letter faces and their glyphs (points in the corner),
// the wildcard, empty and locked slots, the hot potato layers the game
// tints by fuse with its pips, the blocker's straps, and the blast and puff textures the rack plays.
#include "board_common.h"

namespace assetgen::board {
namespace {

// Faces are a 54-unit plate with 2 units of margin for the shadow; the glyph
// images share that frame, so the letter and its points sit on the plate.
constexpr double kM = 2, kR = 8;

void letterFace(Art& a, const ImageSpec& s) {
    plate(a, kM, kM, a.width() - 2 * kM, a.height() - 2 * kM, kR, kTile, kTileEdge.darker(0.35), isDown(s), 2.2);
}

// The letter big in the middle; its points small in the lower right corner,
// where letter games put them, clear of the widest capitals (W, M).
void letterGlyph(Art& a, const ImageSpec& s) {
    std::string l = letterAfter(s, "Letter");
    if (l.empty()) return;
    double w = a.width(), h = a.height();
    a.text(l, Font::Black, h * 0.6, w * 0.46, h * 0.45, kGlyph, Align::Center, w * 0.64);
    int pts = letterPoints(l[0]);
    if (pts > 0) a.text(std::to_string(pts), Font::Black, h * 0.24, w - kM - 9, h - kM - 12, kGlyph);
}

void wildFace(Art& a, const ImageSpec& s) {
    double w = a.width(), h = a.height(), dy = isDown(s) ? 2 : 0;
    plate(a, kM, kM, w - 2 * kM, h - 2 * kM, kR, kPurple, kInk, isDown(s), 2.2);
    // Faint sparkles in the corners; the glyph's '?' takes the middle.
    for (auto [x, y] : {std::pair{11.0, 12.0}, {w - 11, 12.0}, {11.0, h - 15}, {w - 11, h - 15}})
        starPath(a, x, y + dy, 4, 1.6, 4, 0), a.fill(kCream.alpha(0.55));
}

void wildGlyph(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    Rgb outline = kInk;
    a.text("?", Font::Black, h * 0.62, w / 2, h * 0.45, kCream, Align::Center, 0, &outline, 2.2);
}

void emptySlot(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(kM + 1, kM + 1, w - 2 * kM - 2, h - 2 * kM - 2, kR), a.fill(kInk.alpha(0.14), true);
    a.stroke(kInk.alpha(0.22), 1.5);
    a.roundRect(kM + 2, kM + 3.5, w - 2 * kM - 4, h - 2 * kM - 5, kR - 1), a.stroke(kWhite.alpha(0.25), 1);
}

void lockedSlot(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    plate(a, kM, kM, w - 2 * kM, h - 2 * kM, kR, hex(0x4a5060), kInk, false, 2.2);
    // Hazard stripes along the foot say "closed" before the lock is read.
    cairo_save(a.cr());
    a.roundRect(kM + 3, h - 15, w - 2 * kM - 6, 7, 2);
    cairo_clip(a.cr());
    for (double x = -10; x < w + 10; x += 8)
        a.polygon({x, h - 8, x + 4, h - 8, x + 10, h - 16, x + 6, h - 16}), a.fill(kGold.alpha(0.8));
    cairo_restore(a.cr());
    padlock(a, w / 2, h * 0.41, h * 0.46, hex(0xc9ced8), kInk);
}

// The game never shows a glyph on empty, locked and drop slots.
void noGlyph(Art&, const ImageSpec&) {}

// Hot potato: white layers, so the game's yellow, orange, red and grey tints
// carry the fuse state.
void potatoFace(Art& a, const ImageSpec& s) {
    bool pressed = s.stem() == "btnHotPotatoWhiteBox";  // the pressed face, despite its name
    plate(a, kM, kM, a.width() - 2 * kM, a.height() - 2 * kM, kR, hex(0xf4f4f4), hex(0x5a5a5a), pressed, 2.2);
}

// Warning brackets in the four corners, tinted with the face.
void potatoCorners(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), l = 9, in = kM + 2.2;
    cairo_t* cr = a.cr();
    auto corner = [&](double x, double y, double sx, double sy) {
        cairo_move_to(cr, x + sx * l, y), cairo_line_to(cr, x, y), cairo_line_to(cr, x, y + sy * l);
    };
    for (int pass = 0; pass < 2; ++pass) {
        corner(in, in, 1, 1), corner(w - in, in, -1, 1), corner(in, h - in - 2.5, 1, -1),
            corner(w - in, h - in - 2.5, -1, -1);
        pass == 0 ? a.stroke(kInk.alpha(0.8), 4.6) : a.stroke(hex(0xf0f0f0), 2.4);
    }
    // A small fuse cap on the top edge, where the spark burns.
    a.roundRect(w - 19, kM - 1, 10, 6, 2), a.fill(hex(0xe8e8e8), true), a.stroke(kInk.alpha(0.8), 1.4);
    cairo_move_to(cr, w - 14, kM - 1), cairo_curve_to(cr, w - 13, kM - 5, w - 9, kM - 3, w - 8, kM + 2);
    a.stroke(kInk.alpha(0.8), 1.6);
}

void potatoLight(Art& a, const ImageSpec&) {
    double w = a.width(), cx = w - 10, cy = 8;
    a.circle(cx, cy, 10), a.fillRadial(cx, cy, 10, hex(0xfff8c0, 0.95), hex(0xffd040, 0));
    starPath(a, cx, cy, 7, 2.2, 4, M_PI / 4), a.fill(kWhite.alpha(0.9));
    starPath(a, cx, cy, 6, 1.6, 4, 0), a.fill(kWhite);
    a.circle(cx, cy, 2.2), a.fill(hex(0xfff2a0));
}

// Presses left on the fuse as dots along the foot, clear of the points in
// the lower right: the count reads without the tint.
void potatoPips(Art& a, const ImageSpec& s) {
    const std::string stem = s.stem();
    const int n = stem.empty() ? 0 : stem.back() - '0';
    const double h = a.height(), y = h - kM - 9.5, r = 3.1;
    for (int i = 0; i < n; ++i) {
        const double x = kM + 9 + 8.5 * i;
        a.circle(x, y, r + 1.3), a.fill(kWhite.alpha(0.95));
        a.circle(x, y, r), a.fill(kInk);
    }
}

// Two crossed straps with rivets: a shape no locked slot has.
void blockerStraps(Art& a, const ImageSpec&) {
    const double w = a.width(), h = a.height(), in = kM + 5;
    cairo_t* cr = a.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, in, in), cairo_line_to(cr, w - in, h - in);
        cairo_move_to(cr, w - in, in), cairo_line_to(cr, in, h - in);
        pass == 0 ? a.stroke(kInk.alpha(0.9), 9) : a.stroke(hex(0x8a92a4), 5.5);
    }
    for (auto [x, y] : {std::pair{in, in}, {w - in, in}, {in, h - in}, {w - in, h - in}, {w / 2, h / 2}})
        a.circle(x, y, 2.6), a.fill(hex(0xd8dce6), true), a.stroke(kInk, 1.2);
}

const Register kTiles({
    {"images/letters/btnLetterBox*.png", 54, 54, letterFace},
    {"images/letters/btnLetterBoxEmpty.png", 54, 54, emptySlot},
    {"images/letters/btnLetterBoxLocked.png", 54, 54, lockedSlot},
    {"images/letters/btnWildCardTile*.png", 54, 54, wildFace},
    {"images/letters/primary/icnPrimaryLetter*.png", 54, 54, letterGlyph},
    {"images/letters/primary/icnPrimaryLetterWildCard.png", 54, 54, wildGlyph},
    {"images/letters/primary/icnPrimaryLetterNone.png", 54, 54, noGlyph},
    {"images/letters/specials/hotpotato/btnHotPotatoWhiteBox*.png", 54, 54, potatoFace},
    {"images/letters/specials/hotpotato/btnHotPotatoTileBox.png", 54, 54, potatoCorners},
    {"images/letters/specials/hotpotato/btnHotPotatoLight.png", 54, 54, potatoLight},
    {"images/letters/specials/hotpotato/icnFusePips*.png", 54, 54, potatoPips},
    {"images/letters/specials/blocker/icnBlockerStraps.png", 54, 54, blockerStraps},
});

}  // namespace
}  // namespace assetgen::board
