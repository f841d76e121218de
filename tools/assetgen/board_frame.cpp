// The board's frame: its background, the coin counter and back button, the
// attack/defence strip, the agro meter, the error bar, the phase banners
// and the hero's life bar.
#include "board_common.h"
#include "figures.h"

namespace assetgen::board {
namespace {

// Light brushed metal (the game tints it red in the enemy's turn), with
// faint panel seams and rivets so it does not read as a blank page.
void boardBackground(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fillVertical(hex(0xe6eaf0), hex(0xc9d0da));
    // The seed is fixed, so each run draws the same grain, and unsigned overflow simply wraps. The
    // shifts skip the lowest bits, which repeat fastest in this kind of generator. For the first
    // line s becomes 1018897798: bit 9 is 0 and (s >> 12) % 10 is 4, so it is ink at alpha 0.033.
    unsigned s = 3;
    for (double y = 0; y < h; y += 1.5) {
        s = s * 1664525u + 1013904223u;
        a.roundRect(0, y, w, 0.6, 0), a.fill(((s >> 9) & 1 ? kWhite : kInk).alpha(0.025 + ((s >> 12) % 10) * 0.002));
    }
    // A dark line with a light one right under it reads as a groove.
    for (double y : {h * 0.36, h * 0.72}) {
        a.roundRect(0, y, w, 1, 0), a.fill(kInk.alpha(0.08));
        a.roundRect(0, y + 1, w, 1, 0), a.fill(kWhite.alpha(0.5));
    }
    for (double x : {6.0, w - 6}) {
        for (double y = 10; y < h; y += 60) {
            a.circle(x, y, 2), a.fillRadial(x - 0.6, y - 0.6, 2.4, kWhite, hex(0x9aa4b2), true);
            a.stroke(kInk.alpha(0.25), 0.6);
        }
    }
    a.roundRect(0, 0, w, 3, 0), a.fill(kSteel);
    a.roundRect(0, 3, w, 3, 0), a.fillVertical(kInk.alpha(0.25), kInk.alpha(0));
}

// Steel banner round a cream plate: the game writes the count in black on
// it and lays the coin icon over it, wherever its layout wants them.
void coinBar(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.panel(2, 2, w - 4, h - 4, h * 0.3, kSteel, kInk, 3);
    a.roundRect(12, h * 0.2, w - 24, h * 0.56, h * 0.22);
    a.fillVertical(kCream, hex(0xf1d9a6), true), a.stroke(kInk, 2.5);
    a.roundRect(18, h * 0.2 + 4, w - 36, h * 0.18, h * 0.08), a.fill(kWhite.alpha(0.45));
    for (double x : {14.0, w - 14}) a.circle(x, h * 0.86, 3), a.fill(kSteelLight, true), a.stroke(kInk, 1);
}

void coinIcon(Art& a, const ImageSpec&) { drawCoin(a, a.width() / 2, a.height() / 2, a.width() / 2 - 0.6); }

void coinShopBadge(Art& a, const ImageSpec&) {
    // The width serves for both axes, so the picture has to be square. At 10 x 10 the radius is
    // 4.5 and the 1-wide rim ends exactly at the border; a thicker one would be cut.
    double c = a.width() / 2;
    a.circle(c, c, c - 0.5), a.fill(kGreen.darker(0.1), true), a.stroke(kInk, 1);
    a.roundRect(c - 0.9, c - 3, 1.8, 6, 0.5), a.fill(kWhite);
    a.roundRect(c - 3, c - 0.9, 6, 1.8, 0.5), a.fill(kWhite);
}

void backButton(Art& a, const ImageSpec& s) {
    double w = a.width(), h = a.height(), dy = isDown(s) ? 2 : 0;
    plate(a, 4, 4, w - 8, h - 8, 18, kCyanDark, kInk, isDown(s), 3);
    // Centre of the plate's body, which starts at y = 4 and is h - 8 - 2.5 tall because plate()
    // keeps 2.5 for the shadow: 35.75 at height 74, plus 2 when pressed. u scales the arrow and is
    // 1 at that height.
    double cx = w / 2 - 2, cy = (h - 8 - 2.5) / 2 + 4 + dy, u = h / 74;
    a.polygon({cx - 24 * u, cy, cx - 4 * u, cy - 19 * u, cx - 4 * u, cy - 8 * u, cx + 22 * u, cy - 8 * u, cx + 22 * u,
               cy + 8 * u, cx - 4 * u, cy + 8 * u, cx - 4 * u, cy + 19 * u});
    a.fill(kCream, true), a.stroke(kInk, 3 * u);
}

// Turn strip across the board: red for the attack, blue for the defence.
void turnStrip(Art& a, const std::string& word, const Rgb& c) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fillVertical(c.lighter(0.15), c.darker(0.3));
    cairo_save(a.cr());
    a.roundRect(0, 0, w, h, 0);
    cairo_clip(a.cr());
    // Each stripe leans right by the strip's height, so starting at -h puts the first one's top at
    // the left corner and leaves no bare triangle there.
    for (double x = -h; x < w; x += 14) a.polygon({x, h, x + 6, h, x + 6 + h, 0, x + h, 0}), a.fill(kWhite.alpha(0.07));
    cairo_restore(a.cr());
    a.roundRect(0, 0, w, 1.5, 0), a.fill(kWhite.alpha(0.45));
    a.roundRect(0, h - 1.5, w, 1.5, 0), a.fill(kInk.alpha(0.6));
    // The diamonds leave room for the word: at width 320 their inner tips are at 95 and 225, and
    // the word may fill 100 to 220. A wider text limit needs the diamonds moved out.
    for (double x : {w / 2 - 70, w / 2 + 70})
        a.polygon({x - 5, h / 2, x, h / 2 - 5, x + 5, h / 2, x, h / 2 + 5}), a.fill(kCream);
    Rgb outline = kInk.alpha(0.8);
    a.text(word, Font::Techno, h * 0.66, w / 2, h / 2, kCream, Align::Center, 120, &outline, 1.4);
}

void timerBack(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, h / 2), a.fill(kInk.alpha(0.85), true), a.stroke(kSteelLight.alpha(0.6), 1);
}

// Scaled horizontally by the game: no rounded ends to smear, just a
// glowing bar with a highlight.
void timerFill(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    // timerBack has the same 100 x 8 size; leaving 1 unit free at top and bottom lets it show as
    // an edge when this bar lies over it.
    a.roundRect(0, 1, w, h - 2, 0), a.fillVertical(hex(0xffb040), kRed.darker(0.1));
    a.roundRect(0, 1.5, w, (h - 3) * 0.4, 0), a.fill(kWhite.alpha(0.35));
}

void errorBar(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 2, w, h - 4, 0), a.fillVertical(kRed.lighter(0.1), kRed.darker(0.35));
    for (double y : {3.0, h - 5.0}) {
        cairo_save(a.cr());
        a.roundRect(0, y, w, 2.5, 0);
        cairo_clip(a.cr());
        // Slanted blocks 5 wide on a pitch of 10 leave equal gaps of red. They start left of the
        // picture so the pattern runs from edge to edge.
        for (double x = -6; x < w; x += 10)
            a.polygon({x, y + 2.5, x + 5, y + 2.5, x + 7.5, y, x + 2.5, y}), a.fill(kGold);
        cairo_restore(a.cr());
    }
    Rgb outline = kInk;
    a.text("INVALID WORD!", Font::Techno, h * 0.52, w / 2, h / 2, kWhite, Align::Center, w - 40, &outline, 1.8);
}

// --- phase banners -------------------------------------------------------

// Dark glowing band under the sliding word, fading out at its ends.
void phaseGlow(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), cy = h / 2;
    cairo_t* cr = a.cr();
    // cairo_mask reads just the alpha of this pattern, so the black in the stops does not show. At
    // width 320 it ramps up over the first 64 units, holds, and ramps down from 256.
    cairo_pattern_t* mask = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0.2, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask, 0.8, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
    // The bands go into a group first so they fade as one picture. Masked one by one, the
    // overlaps, where each glow runs 2 units under the dark band, would show through near the
    // ends.
    cairo_push_group(cr);
    a.roundRect(0, cy - 54, w, 20, 0), a.fillVertical(kCream.alpha(0), kCream.alpha(0.55));
    a.roundRect(0, cy + 34, w, 20, 0), a.fillVertical(kCream.alpha(0.55), kCream.alpha(0));
    a.roundRect(0, cy - 36, w, 72, 0), a.fill(kInk.alpha(0.85));
    a.roundRect(0, cy - 37, w, 2, 0), a.fill(kCream.alpha(0.9));
    a.roundRect(0, cy + 35, w, 2, 0), a.fill(kCream.alpha(0.9));
    cairo_pop_group_to_source(cr);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
}

// Coloured band across the screen behind the word.
void phaseBand(Art& a, const Rgb& c) {
    double w = a.width(), h = a.height(), cy = h / 2;
    a.roundRect(0, cy - 28, w, 56, 0), a.fillVertical(c.lighter(0.1), c.darker(0.45));
    cairo_save(a.cr());
    a.roundRect(0, cy - 28, w, 56, 0);
    cairo_clip(a.cr());
    // The stripes lean 56 units over the band's height of 56, so they start at -60 to reach the
    // top left corner; the clip drops what falls outside.
    for (double x = -60; x < w; x += 22)
        a.polygon({x, cy + 28, x + 9, cy + 28, x + 65, cy - 28, x + 56, cy - 28}), a.fill(kWhite.alpha(0.08));
    cairo_restore(a.cr());
    a.roundRect(0, cy - 28, w, 2.5, 0), a.fill(c.lighter(0.55));
    a.roundRect(0, cy + 25.5, w, 2.5, 0), a.fill(c.darker(0.6));
}

void phaseWord(Art& a, const std::string& word, const Rgb& top, const Rgb& bottom) {
    double w = a.width(), h = a.height(), cy = h / 2, size = 60;
    Rgb ink = kInk;
    // Shadow, outline, then face: the face goes last and covers the part of the outline that falls
    // inside the letters. The calls share one size and width limit, so a word that has to shrink
    // does so alike in each and stays aligned.
    a.text(word, Font::Techno, size, w / 2 + 3, cy + 4, kInk.alpha(0.5), Align::Center, w - 24, &ink, 4);
    a.text(word, Font::Techno, size, w / 2, cy, kInk, Align::Center, w - 24, &ink, 4);
    cairo_t* cr = a.cr();
    cairo_push_group(cr);
    a.text(word, Font::Techno, size, w / 2, cy, kWhite, Align::Center, w - 24);
    // ATOP paints where the group already has pixels, so the gradient colours the white letters
    // and nothing round them. Straight on the picture it would also tint the shadow and outline.
    // Popping the group brings the old operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    a.roundRect(0, cy - size * 0.42, w, size * 0.84, 0), a.fillVertical(top, bottom);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// --- life bar ------------------------------------------------------------

// Frame of 24 x 93 around a 16 x 61 window centred in it, with bolted caps
// above and below (a bar centred on the frame fills the window).
void lifeFrame(Art& a, const ImageSpec&) {
    // At 24 x 93 the window starts at (4, 16). Its 16 x 61 must stay equal to the size of the
    // fills listed in kFrame, or they no longer fit the frame.
    double w = a.width(), h = a.height(), wx = (w - 16) / 2, wy = (h - 61) / 2;
    a.roundRect(1, 1, w - 2, h - 2, 6), a.fillVertical(kSteelLight, kSteel.darker(0.3), true), a.stroke(kInk, 2);
    a.roundRect(wx - 1, wy - 1, 18, 63, 2), a.fill(kInk);
    a.roundRect(wx, wy, 16, 61, 1.5), a.fillVertical(hex(0x0a0d14), hex(0x1b2233));
    // Each bolt is centred in its cap: y = 8.5 at the top and 84.5 at the foot.
    for (double y : {wy / 2 + 0.5, h - wy / 2 - 0.5}) {
        a.circle(w / 2, y, 3.6), a.fillRadial(w / 2 - 1, y - 1, 4, kWhite.alpha(0.9), kSteelLight, true);
        a.stroke(kInk, 1.2);
        cairo_move_to(a.cr(), w / 2 - 2, y), cairo_line_to(a.cr(), w / 2 + 2, y), a.stroke(kInk, 0.9);
    }
    a.roundRect(3, 3, 3, h - 6, 1.5), a.fill(kWhite.alpha(0.18));
}

// Hero's fill: green, lit from the left; scaled from its bottom by the game.
void heroLife(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    // The shading runs from left to right, so a pattern is built here in place of fillVertical.
    // cairo_set_source takes its own reference, so the pattern can be destroyed after the fill,
    // and has to be or it would leak.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    Rgb g = kGreen;
    cairo_pattern_add_color_stop_rgb(p, 0, g.lighter(0.35).r, g.lighter(0.35).g, g.lighter(0.35).b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, g.r, g.g, g.b);
    cairo_pattern_add_color_stop_rgb(p, 1, g.darker(0.4).r, g.darker(0.4).g, g.darker(0.4).b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    a.roundRect(0, 0, w, 1.5, 0), a.fill(kWhite.alpha(0.5));
}

// The phase pictures share one 320 x 120 size and are built outward from its middle, so they line
// up when stacked: phaseBand's 56 units sit inside the 72 of phaseGlow's dark core. The lambdas
// bind the word and colours for attack and defence.
const Register kFrame({
    {"images/backgroundLetter.jpg", 320, 313, boardBackground},
    {"images/uiCoinBar.png", 188, 106, coinBar},
    {"images/icnLootCoin.png", 20, 20, coinIcon},
    {"images/btnCoinShop.png", 10, 10, coinShopBadge},
    {"images/btnBack*.png", 92, 74, backButton},
    {"images/atk-def01.png", 320, 24, [](Art& a, const ImageSpec&) { turnStrip(a, "ATTACK", kRed.darker(0.05)); }},
    {"images/atk-def02.png", 320, 24, [](Art& a, const ImageSpec&) { turnStrip(a, "DEFEND", hex(0x2f7fe8)); }},
    {"images/uiTimerBlack.png", 100, 8, timerBack},
    {"images/uiTimer.png", 100, 8, timerFill},
    {"images/error-bar.png", 320, 40, errorBar},
    {"images/phases/phase.png", 320, 120, phaseGlow},
    {"images/phases/atk-phase02.png", 320, 120, [](Art& a, const ImageSpec&) { phaseBand(a, kRed); }},
    {"images/phases/def-phase02.png", 320, 120, [](Art& a, const ImageSpec&) { phaseBand(a, hex(0x2f7fe8)); }},
    {"images/phases/atk-phase01.png", 320, 120,
     [](Art& a, const ImageSpec&) { phaseWord(a, "ATTACK!", hex(0xffe08a), hex(0xff4a1f)); }},
    {"images/phases/def-phase01.png", 320, 120,
     [](Art& a, const ImageSpec&) { phaseWord(a, "DEFEND!", hex(0xd8f6ff), hex(0x2f8fff)); }},
    {"images/lifebar/icnNormalLifeBar.png", 24, 93, lifeFrame},
    {"images/lifebar/icnNormalLifeBarTiles.png", 16, 61, [](Art& a, const ImageSpec&) { drawLifeBarTiles(a); }},
    {"images/lifebar/icnVorrikZennoMekkoLife.png", 16, 61, heroLife},
});

}  // namespace
}  // namespace assetgen::board
