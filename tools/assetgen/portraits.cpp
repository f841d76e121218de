// Life-bar portraits of every fighter (round badges: the hero in cyan,
// ordinary enemies in red, the mini-boss in orange, bosses in gold), and the
// hero's defend pose with its shield.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "figures.h"
#include "registry.h"

namespace assetgen {
namespace {

using namespace palette;

// An angry robot eye looking left: a glowing iris under a slanted brow.
void eye(Art& a, double cx, double cy, double r, const Rgb& glow, bool brow = true) {
    // The iris sits a quarter radius left of the socket and is 0.62 of its size, so it looks left
    // yet stays inside: with r = 8 it reaches 6.96 left of the centre.
    a.circle(cx, cy, r), a.fill(kInk, true), a.stroke(kInk, 2);
    a.circle(cx - r * 0.25, cy, r * 0.62), a.fillRadial(cx - r * 0.35, cy - r * 0.1, r * 0.62, kWhite, glow);
    // The brow goes on last, over the top of the iris, dropping from left to right. Faces that
    // pass false either paint a wider brow of their own or go without one.
    if (brow)
        a.polygon({cx - r * 1.3, cy - r * 1.25, cx + r * 1.3, cy - r * 0.6, cx + r * 1.3, cy - r * 0.2, cx - r * 1.3,
                   cy - r * 0.75}),
            a.fill(kInk);
}

// Finishes the path the caller has just built: the fill keeps it, so the ink outline follows the
// same edge. Call it straight after the path calls, since it builds nothing itself.
void shape(Art& a, const Rgb& top, const Rgb& bottom, double line = 3) {
    a.fillVertical(top, bottom, true), a.stroke(kInk, line);
}

// Faces are drawn in a 100 x 100 box; enemies look left, towards the hero.
void plug(Art& a) {
    // Commas join the path and its paint into one statement, so the loop without braces covers
    // both. The prongs end at y = 34 and the body, painted next, starts at 28 and hides their
    // lower ends.
    for (double x : {36.0, 60.0}) a.roundRect(x, 8, 8, 26, 2), shape(a, hex(0xf0c86a), hex(0xa07a2a), 2.5);
    a.roundRect(18, 28, 66, 60, 16), shape(a, hex(0xeae2d2), hex(0xa89c86));
    a.roundRect(24, 44, 54, 24, 10), a.fill(hex(0x2a2130), true), a.stroke(kInk, 2);
    eye(a, 38, 56, 8, kCyan), eye(a, 62, 56, 8, kCyan);
    a.polygon({48, 74, 54, 74, 50, 84}), a.fill(kGold);
}

void breadbox(Art& a) {
    a.roundRect(34, 6, 20, 24, 4), shape(a, hex(0xf2c27a), hex(0xb87a3a), 2.5);
    a.roundRect(12, 22, 78, 66, 14), shape(a, hex(0xc8d6e6), hex(0x6a7c94));
    for (double x : {30.0, 58.0}) a.roundRect(x, 22, 18, 5, 2), a.fill(kInk);
    a.roundRect(18, 44, 60, 20, 8), a.fill(hex(0x1a1a24), true), a.stroke(kInk, 2);
    eye(a, 34, 54, 7, kRed), eye(a, 58, 54, 7, kRed);
    a.roundRect(82, 50, 10, 14, 3), shape(a, kRed, kRed.darker(0.3), 2);
    // Four slots, at x = 30, 39, 48 and 57; the next step, 66, fails the test.
    for (double x = 30; x < 66; x += 9) a.roundRect(x, 72, 5, 8, 1), a.fill(kInk.alpha(0.6));
}

void chopper(Art& a) {
    a.roundRect(4, 8, 92, 7, 3), shape(a, hex(0xc0c8d8), hex(0x6a7490), 2);
    // The mast goes in before the hull, which then covers its foot.
    a.roundRect(46, 14, 8, 14, 2), a.fill(kInk);
    a.ellipse(50, 58, 38, 32), shape(a, hex(0xff9a3d), hex(0xa84a10));
    a.ellipse(36, 56, 20, 16), shape(a, kCyan.lighter(0.3), kCyanDark, 2.5);
    // No standard brow here: the polygon below is a longer one, shaped for the canopy.
    eye(a, 34, 56, 9, kRed, false);
    a.polygon({26, 45, 48, 49, 48, 53, 26, 50}), a.fill(kInk);
    a.roundRect(62, 74, 24, 6, 3), a.fill(kInk.alpha(0.5));
}

void wheel(Art& a) {
    // The wheel reaches y = 114, past the 100 box, and relies on the badge's round clip to cut it
    // off. It comes before the body, which ends at 84 and hides the wheel's top 14 units.
    a.circle(50, 92, 22), a.fill(kInk, true), a.stroke(kInk, 2);
    a.circle(50, 92, 12), a.fill(hex(0x8a90a8), true), a.stroke(kInk, 2);
    a.circle(50, 48, 36), shape(a, hex(0xe0604a), hex(0x7a2018));
    a.roundRect(16, 34, 44, 26, 12), a.fill(hex(0x0d1424), true), a.stroke(kInk, 2);
    eye(a, 36, 47, 11, kOrange, false);
    a.polygon({20, 30, 56, 38, 56, 43, 20, 36}), a.fill(kInk);
    a.circle(70, 22, 4), a.fill(kOrange, true), a.stroke(kInk, 2);
}

void turtle(Art& a) {
    a.ellipse(62, 64, 40, 34), shape(a, hex(0x52d273), hex(0x1e6a38));
    for (double x : {52.0, 76.0})
        a.polygon({x - 9, 52, x, 44, x + 9, 52, x + 9, 64, x, 72, x - 9, 64}), a.stroke(hex(0x123a20), 2.5);
    // The head follows the shell so that it overlaps it; the band and then the eye go over the
    // head in turn.
    a.ellipse(32, 58, 24, 20), shape(a, hex(0x9ad08a), hex(0x4a8a3a));
    a.roundRect(10, 44, 40, 12, 5), shape(a, hex(0x6a7aa0), hex(0x2b3a55), 2.5);
    eye(a, 26, 62, 7, kOrange);
    a.roundRect(12, 70, 16, 3, 1.5), a.fill(kInk);
}

void candle(Art& a) {
    // The halo fades to zero alpha at its own radius, so it has no visible rim, and it lies under
    // the flame.
    a.circle(50, 20, 18), a.fillRadial(50, 22, 18, kOrange.alpha(0.7), kOrange.alpha(0));
    a.polygon({50, 0, 60, 20, 50, 32, 40, 20}), shape(a, kGold.lighter(0.3), kOrange, 2);
    a.roundRect(49, 28, 3, 8, 1), a.fill(kInk);
    a.roundRect(20, 34, 60, 66, 10), shape(a, hex(0xe87070), hex(0x8a2424));
    // The two drips differ in length: 16 for the one at x = 28, 24 for the one at 66.
    for (double x : {28.0, 66.0}) a.roundRect(x, 34, 8, 16 + (x > 50 ? 8 : 0), 4), a.fill(hex(0xf09090));
    eye(a, 38, 60, 7, kGold), eye(a, 62, 60, 7, kGold);
    a.polygon({36, 80, 64, 80, 58, 86, 42, 86}), a.fill(kInk);
}

void loader(Art& a) {
    a.roundRect(8, 20, 8, 70, 2), shape(a, hex(0x8a90a8), hex(0x3a4058), 2);
    // The fork runs to x = 30 and the hull starts at 22, so the hull painted next covers its root.
    a.roundRect(0, 82, 30, 7, 2), shape(a, hex(0x8a90a8), hex(0x3a4058), 2);
    a.roundRect(22, 22, 68, 70, 10), shape(a, hex(0xffc83d), hex(0xb87a10));
    a.roundRect(30, 30, 48, 28, 6), a.fill(hex(0x0d1424), true), a.stroke(kInk, 2);
    eye(a, 42, 44, 8, kOrange), eye(a, 66, 44, 8, kOrange);
    // Five slanted stripes, from x = 30 to 78. They span 26 to 84 at most, within the hull's 22 to
    // 90, so they need no clip.
    for (double x = 30; x < 80; x += 12) a.polygon({x, 70, x + 6, 70, x + 2, 80, x - 4, 80}), a.fill(kInk);
    a.roundRect(70, 10, 12, 12, 3), a.fill(kOrange, true), a.stroke(kInk, 2);
}

void ufo(Art& a) {
    a.ellipse(50, 46, 24, 26), shape(a, kCyan.lighter(0.5).alpha(0.9), kCyanDark.alpha(0.9));
    a.ellipse(46, 46, 13, 15), a.fill(hex(0x7a5a9a), true), a.stroke(kInk, 2);
    eye(a, 44, 44, 8, kRed, false);
    // The saucer is painted after the dome and its pilot, closing off their lower part.
    a.ellipse(50, 70, 46, 14), shape(a, hex(0xc0c8d8), hex(0x5a6480));
    // Comparing doubles with == works here because x takes the listed literals unchanged; only the
    // middle lamp is red.
    for (double x : {18.0, 34.0, 50.0, 66.0, 82.0}) a.circle(x, 70, 3.5), a.fill(x == 50 ? kRed : kGold);
}

void miniBoss(Art& a) {
    // The drilling rig: its cab's red eye over the yellow hull, the drill pointing at the hero.
    for (double x : {30.0, 78.0}) {
        // The legs splay outwards: the foot is 10 left of the hip for x = 30 and 10 right of it
        // for x = 78.
        cairo_move_to(a.cr(), x, 74), cairo_line_to(a.cr(), x + (x < 50 ? -10 : 10), 100);
        // The ink stroke uses up the path, so the same line is laid again for the steel. Width 9
        // under width 5 leaves 2 units of ink on each side.
        a.stroke(kInk, 9), cairo_move_to(a.cr(), x, 74), cairo_line_to(a.cr(), x + (x < 50 ? -10 : 10), 100);
        a.stroke(hex(0x8aa0c0), 5);
    }
    a.roundRect(16, 50, 80, 34, 14), shape(a, hex(0xffc84a), hex(0xb87a10));
    // Save and restore confine the stripe clip to the hull and bring back the badge's round clip
    // afterwards. Calling cairo_reset_clip inside a face would drop that outer clip as well.
    cairo_save(a.cr());
    a.roundRect(16, 50, 80, 34, 14);
    cairo_clip(a.cr());
    // The stripes run from x = 6 to 102 while the hull spans 16 to 96, so the clip trims both
    // ends.
    for (double x = 6; x < 100; x += 12) a.polygon({x, 84, x + 6, 84, x + 12, 72, x + 6, 72}), a.fill(kInk);
    cairo_restore(a.cr());
    // The stripes have painted over the inner half of the hull's outline, so it is stroked again.
    a.roundRect(16, 50, 80, 34, 14), a.stroke(kInk, 3);
    a.polygon({2, 64, 30, 52, 30, 76}), shape(a, hex(0xe0e4ee), hex(0x6a7490));
    // The loop only collects the two grooves as separate subpaths; the single stroke after it
    // paints both.
    for (double x : {12.0, 21.0}) cairo_move_to(a.cr(), x, 58), cairo_line_to(a.cr(), x + 4, 72);
    a.stroke(kInk, 2);
    // The collar covers the joint between the drill's base at x = 30 and the hull.
    a.roundRect(26, 54, 14, 20, 4), shape(a, hex(0x5a6a8a), hex(0x2b3a55), 2.5);
    cairo_move_to(a.cr(), 70, 22), cairo_line_to(a.cr(), 76, 8), a.stroke(kInk, 2.5);
    a.circle(76, 8, 4), a.fill(kRed, true), a.stroke(kInk, 1.5);
    // The cab comes after the antenna, whose foot at y = 22 it hides, and overlaps the top of the
    // hull.
    a.roundRect(36, 18, 44, 36, 14), shape(a, hex(0x6a7aa0), hex(0x2b3a55));
    a.roundRect(38, 28, 28, 14, 7), a.fill(hex(0x0d1424), true), a.stroke(kInk, 2);
    eye(a, 48, 35, 6, kRed, false);
}

void greenBoss(Art& a) {
    for (double y : {10.0, 22.0}) {
        a.roundRect(52, y, 44, 10, 5), shape(a, hex(0xc0c8d8), hex(0x5a6480), 2);
        a.polygon({52, y, 44, y + 5, 52, y + 10}), a.fill(kRed, true), a.stroke(kInk, 2);
    }
    a.roundRect(12, 30, 76, 66, 18), shape(a, hex(0x7ae06a), hex(0x2a7a2a));
    a.roundRect(18, 46, 56, 20, 8), a.fill(hex(0x0d1424), true), a.stroke(kInk, 2);
    eye(a, 34, 56, 8, kRed), eye(a, 58, 56, 8, kRed);
    a.roundRect(24, 76, 40, 8, 3), a.fill(kInk);
    // Five teeth, at x = 28 to 60; the last ends at 64, exactly the right end of the mouth.
    for (double x = 28; x < 62; x += 8) a.roundRect(x, 76, 4, 4, 0.5), a.fill(kWhite);
}

void pharaoh(Art& a) {
    // The fighter's own head: the gold nemes striped blue, the golden mask
    // with cyan lamp eyes, the blue beard and the cyan gem on the brow; bold
    // enough to read at 36 units.
    const Rgb gold = hex(0xe2b23a), blue = hex(0x2a4c9a);
    a.polygon({6, 36, 50, 6, 94, 36, 100, 100, 0, 100});
    a.fillVertical(gold.lighter(0.25), gold.darker(0.25), true), a.stroke(kInk, 3);
    cairo_save(a.cr());
    // Painting used up the headdress path, so it is built again as the clip for the stripes. Keep
    // both polygons identical, or the stripes will miss the outline.
    a.polygon({6, 36, 50, 6, 94, 36, 100, 100, 0, 100});
    cairo_clip(a.cr());
    // Five stripes, 7 high with gaps of 8, starting at y = 30. The mask painted afterwards covers
    // their middle.
    for (double y = 30; y < 100; y += 15) a.roundRect(0, y, 100, 7, 0), a.fill(blue);
    cairo_restore(a.cr());
    a.roundRect(27, 24, 46, 56, 16), a.fillVertical(gold.lighter(0.45), gold.darker(0.1), true), a.stroke(kInk, 3);
    a.roundRect(31, 28, 20, 8, 4), a.fill(kWhite.alpha(0.35));
    for (double x : {39.0, 61.0}) {
        a.circle(x, 48, 7), a.fill(kInk, true), a.stroke(kInk, 2);
        a.circle(x - 1, 48, 4.5), a.fillRadial(x - 2, 47, 4.5, kWhite, kCyan);
    }
    // The two brows mirror each other about x = 50, with the inner ends lower (41 against 38) for
    // a frown. That symmetry is why this face does not use eye(), whose brow slants one way.
    a.polygon({29, 38, 48, 41, 48, 45, 29, 43}), a.fill(kInk);
    a.polygon({71, 38, 52, 41, 52, 45, 71, 43}), a.fill(kInk);
    a.roundRect(43, 66, 14, 5, 2), a.fill(kInk.alpha(0.7));
    a.roundRect(43, 78, 14, 20, 4), a.fill(blue, true), a.stroke(kInk, 2.5);
    a.circle(50, 16, 7), a.fillRadial(48, 14, 7, kWhite, kCyan, true), a.stroke(kInk, 2);
}

void brute(Art& a) {
    // The horns mirror each other about x = 50 and precede the head, which hides their roots.
    a.polygon({10, 36, 18, 14, 32, 30}), shape(a, hex(0xe0d0b0), hex(0x8a7050), 2.5);
    a.polygon({90, 36, 82, 14, 68, 30}), shape(a, hex(0xe0d0b0), hex(0x8a7050), 2.5);
    a.roundRect(6, 24, 88, 74, 20), shape(a, hex(0xb04a3a), hex(0x4a1a14));
    a.roundRect(14, 36, 72, 12, 5), a.fill(hex(0x2a0c08));
    eye(a, 32, 50, 6, kGold), eye(a, 58, 50, 6, kGold);
    a.roundRect(14, 66, 72, 24, 8), a.fill(hex(0x5a5a68), true), a.stroke(kInk, 2.5);
    for (double x = 20; x < 82; x += 12) a.polygon({x, 66, x + 8, 66, x + 4, 76}), a.fill(kWhite);
}

void tank(Art& a) {
    a.roundRect(12, 10, 76, 80, 16), shape(a, hex(0x8ad8ff).alpha(0.9), hex(0x2f7fe8).alpha(0.9));
    a.roundRect(12, 10, 76, 26, 14), a.fill(kWhite.alpha(0.25));
    cairo_move_to(a.cr(), 12, 38);
    // The waterline takes ten steps of 7.6 from x = 12 and so ends at 88, the right wall of the
    // glass, swaying at most 3 around y = 38.
    for (int i = 0; i <= 10; ++i) cairo_line_to(a.cr(), 12 + i * 7.6, 38 + 3 * std::sin(i * 1.3));
    a.stroke(kWhite.alpha(0.8), 2);
    for (double x : {24.0, 70.0, 80.0}) a.circle(x, 70 - x * 0.2, 3.5), a.stroke(kWhite.alpha(0.8), 1.5);
    eye(a, 36, 56, 9, kOrange), eye(a, 62, 56, 9, kOrange);
    a.roundRect(6, 84, 88, 14, 4), shape(a, hex(0x8a90a8), hex(0x3a4058), 2.5);
    a.roundRect(0, 60, 12, 12, 3), shape(a, hex(0x8a90a8), hex(0x3a4058), 2);
}

void fireBoss(Art& a) {
    // Painted back to front: flame, then horn, then the head that covers the inner ends of both.
    a.polygon({0, 66, 18, 52, 10, 64, 26, 60, 14, 76, 26, 76, 4, 90});
    a.fillVertical(kGold, kOrange, true), a.stroke(kRed, 1.5);
    a.polygon({60, 20, 76, 0, 80, 24}), shape(a, hex(0xf2e6cc), hex(0xb8a27a), 2.5);
    a.polygon({18, 40, 50, 18, 94, 26, 96, 96, 40, 96, 22, 76});
    shape(a, hex(0xe8503a), hex(0x7a1a10));
    a.polygon({18, 58, 40, 58, 40, 66, 22, 72}), a.fill(kInk);
    eye(a, 46, 42, 8, kGold);
    for (double y : {64.0, 76.0, 88.0}) a.roundRect(70, y, 20, 4, 2), a.fill(hex(0x4a0c08));
}

void magnet(Art& a) {
    cairo_t* cr = a.cr();
    // A fresh subpath keeps the arc from being joined to a point left by earlier drawing.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 50, 56, 38, M_PI, 2 * M_PI);
    cairo_line_to(cr, 88, 90), cairo_line_to(cr, 66, 90), cairo_line_to(cr, 66, 56);
    // The inner arc must run backwards to pass over the top; a plain cairo_arc from 0 to pi would
    // go round below. It leaves two arms 22 wide, 12 to 34 and 66 to 88, which the pole tips
    // match.
    cairo_arc_negative(cr, 50, 56, 16, 0, M_PI);
    cairo_line_to(cr, 34, 90), cairo_line_to(cr, 12, 90);
    cairo_close_path(cr);
    shape(a, hex(0xff5a6a), hex(0x8a1020));
    for (double x : {12.0, 66.0}) a.roundRect(x, 78, 22, 14, 2), shape(a, hex(0xf0f0f6), hex(0x8a90a8), 2.5);
    a.roundRect(20, 30, 60, 18, 8), a.fill(hex(0x0d1424), true), a.stroke(kInk, 2);
    eye(a, 36, 39, 6, kCyan), eye(a, 60, 39, 6, kCyan);
    for (double x : {6.0, 94.0}) {
        // The sparks kink away from the magnet: x = 6 goes to 2 and x = 94 to 98.
        cairo_move_to(cr, x, 70), cairo_line_to(cr, x + (x < 50 ? -4 : 4), 62), cairo_line_to(cr, x, 56);
        a.stroke(kCyan, 2);
    }
}

void finalMech(Art& a) {
    // The white knight's helm: gold horns, a cyan visor slit, the red crest gem.
    a.polygon({36, 30, 40, 0, 52, 26}), shape(a, kGold, kGold.darker(0.4), 2.5);
    a.polygon({56, 28, 84, 4, 70, 34}), shape(a, kGold, kGold.darker(0.4), 2.5);
    a.polygon({14, 46, 26, 22, 56, 16, 82, 30, 86, 66, 74, 90, 30, 96, 12, 74});
    shape(a, hex(0xf4f6fa), hex(0x9aa4b8));
    a.polygon({10, 50, 60, 56, 60, 66, 14, 62}), a.fill(kInk, true), a.stroke(kInk, 2);
    // Order matters in the visor: dark slot, then the glow, then the bright slit on top.
    a.circle(30, 58, 9), a.fillRadial(30, 58, 9, kCyan.alpha(0.8), kCyan.alpha(0));
    a.polygon({14, 54, 58, 59, 58, 63, 16, 60}), a.fill(kCyan.lighter(0.5));
    a.circle(46, 30, 5), a.fill(kRed, true), a.stroke(kInk, 2);
    cairo_move_to(a.cr(), 40, 76), cairo_line_to(a.cr(), 80, 70), a.stroke(kGold, 3);
}

// Wraps drawHero with fixed numbers so that it fits the one-argument signature a Badge stores.
void heroFace(Art& a) {
    // The title screen's hero, head and shoulders.
    drawHero(a, 47, 102, 150);
}

// One fighter's badge. The face draws in the 100 x 100 box, inner and outer are the backdrop's
// gradient from centre to edge, and the ring colour also decides whether portrait adds studs.
struct Badge {
    std::function<void(Art&)> face;
    Rgb ring, inner, outer;
};

// Gold doubles as the boss marker: portrait compares a badge's ring with kBossRing, so giving a
// boss another ring removes its studs.
const Rgb kEnemyRing = hex(0xe8384f), kMiniRing = hex(0xff8a1f), kBossRing = hex(0xffc83d);

// Keyed by file name without folder or extension. The table is built on the first call and kept. A
// new fighter needs a row here whose key fits the icn*Pic pattern registered below.
const std::map<std::string, Badge>& badges() {
    static const std::map<std::string, Badge> m = {
        {"icnVorrikZennoMekkoPic", {heroFace, kCyan, hex(0x2b4a6a), hex(0x0d1424)}},
        {"icnPlugPic", {plug, kEnemyRing, hex(0x4a2a3a), hex(0x1a0f1a)}},
        {"icnBreadBoxPic", {breadbox, kEnemyRing, hex(0x4a2a3a), hex(0x1a0f1a)}},
        {"icnChopperPic", {chopper, kEnemyRing, hex(0x4a2a3a), hex(0x1a0f1a)}},
        {"icnWheelPic", {wheel, kEnemyRing, hex(0x4a2a3a), hex(0x1a0f1a)}},
        {"icnTurtlePic", {turtle, kEnemyRing, hex(0x4a2a3a), hex(0x1a0f1a)}},
        {"icnCandlePic", {candle, kEnemyRing, hex(0x4a2a3a), hex(0x1a0f1a)}},
        {"icnLoaderPic", {loader, kEnemyRing, hex(0x4a2a3a), hex(0x1a0f1a)}},
        {"icnUfoPic", {ufo, kEnemyRing, hex(0x4a2a3a), hex(0x1a0f1a)}},
        {"icnMiniBoss1Pic", {miniBoss, kMiniRing, hex(0x5a3a1a), hex(0x1a0f0a)}},
        {"icnGreenBossPic", {greenBoss, kBossRing, hex(0x5a1a2a), hex(0x14060c)}},
        {"icnPharaohPic", {pharaoh, kBossRing, hex(0x5a1a2a), hex(0x14060c)}},
        {"icnBoss3Pic", {brute, kBossRing, hex(0x5a1a2a), hex(0x14060c)}},
        {"icnBoss4Pic", {tank, kBossRing, hex(0x5a1a2a), hex(0x14060c)}},
        {"icnBoss5Pic", {fireBoss, kBossRing, hex(0x5a1a2a), hex(0x14060c)}},
        {"icnBoss6Pic", {magnet, kBossRing, hex(0x5a1a2a), hex(0x14060c)}},
        {"icnBoss7Pic", {finalMech, kBossRing, hex(0x5a1a2a), hex(0x14060c)}},
    };
    return m;
}

void portrait(Art& a, const ImageSpec& s) {
    auto it = badges().find(s.stem());
    // A name that matches the pattern but has no row draws nothing and reports nothing; the canvas
    // is still saved by the caller.
    if (it == badges().end()) return;
    const Badge& b = it->second;
    // Sizes come from the width alone, so the canvas is expected to be square. At 36 wide: c = 18,
    // R = 17, r = 14.28.
    double w = a.width(), c = w / 2, R = c - 1, r = R * 0.84;
    cairo_t* cr = a.cr();
    bool boss = b.ring.r == kBossRing.r && b.ring.g == kBossRing.g;
    // The shadow sits 0.8 lower; at 36 wide it ends at 35.8, just inside the canvas thanks to the
    // 1 unit kept free in R.
    a.circle(c, c + 0.8, R), a.fill(kInk.alpha(0.45));
    a.circle(c, c, r), a.fillRadial(c, c - r * 0.3, r * 1.2, b.inner, b.outer);
    cairo_save(cr);
    a.circle(c, c, r);
    cairo_clip(cr);
    // Maps the face box onto the square around the inner circle. At 36 wide the scale is 0.2856,
    // so the box's centre lands on 18, 18 and a 3-unit outline comes out about 0.86 wide. The
    // box's corners fall outside the clip.
    cairo_translate(cr, c - r, c - r);
    cairo_scale(cr, 2 * r / 100, 2 * r / 100);
    b.face(a);
    cairo_restore(cr);
    // The rim, with studs on the bosses' badges.
    cairo_new_path(cr);
    // Ink 4.32 wide under a ring 2.12 wide (at 36) leaves 1.1 of ink on both sides. The ink also
    // laps inwards over the face's clipped edge, so the rim has to come after the face.
    a.circle(c, c, (R + r) / 2), a.stroke(kInk, R - r + 1.6);
    a.circle(c, c, (R + r) / 2), a.stroke(b.ring, R - r - 0.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, (R + r) / 2, M_PI * 1.1, M_PI * 1.6);
    a.stroke(kWhite.alpha(0.55), 0.8);
    if (boss)
        for (int i = 0; i < 8; ++i) {
            // Eight studs 45 degrees apart, turned by 22.5 so that none sits exactly at the top,
            // bottom or sides.
            double an = i * M_PI / 4 + M_PI / 8;
            a.circle(c + (R + r) / 2 * std::cos(an), c + (R + r) / 2 * std::sin(an), 0.9), a.fill(kGold.darker(0.45));
        }
}

// The hero braced behind crossed arms, same build and colours as drawHero.
void heroDefend(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    cairo_save(cr);
    // The smaller ratio wins, so the pose fits whatever size the manifest asks for; at 90 x 110, k
    // is 1.
    double k = std::min(w / 90, h / 110);
    // Braced narrow and a little forward: behind the hero stand its portrait and life bar.
    cairo_translate(cr, w / 2 + 3 * k, h * 0.52);
    cairo_scale(cr, k * 0.74, k * 0.86);
    Rgb body = kSteelLight, trim = kCyan, dark = kSteel.darker(0.3);
    // Legs set wide and bent.
    a.polygon({-26, 16, -10, 16, -16, 48, -32, 48}), a.fillVertical(body, dark, true), a.stroke(kInk, 2);
    a.polygon({8, 16, 24, 16, 32, 48, 16, 48}), a.fillVertical(body, dark, true), a.stroke(kInk, 2);
    a.roundRect(-38, 44, 26, 8, 3), a.fill(dark, true), a.stroke(kInk, 2);
    a.roundRect(12, 44, 26, 8, 3), a.fill(dark, true), a.stroke(kInk, 2);
    // The torso follows the legs to cover their tops, as the feet cover their lower ends.
    a.roundRect(-26, -14, 52, 38, 10), a.fillVertical(body.lighter(0.2), body.darker(0.3), true), a.stroke(kInk, 2.4);
    a.roundRect(-20, 16, 40, 5, 2), a.fill(trim.alpha(0.8));
    // Head ducked behind the guard.
    cairo_move_to(cr, 2, -38), cairo_line_to(cr, 8, -50), a.stroke(kInk, 3);
    a.circle(8, -51, 3.5), a.fill(kOrange, true), a.stroke(kInk, 1.2);
    a.roundRect(-22, -40, 44, 28, 12), a.fillVertical(body.lighter(0.35), body.darker(0.15), true), a.stroke(kInk, 2.4);
    a.roundRect(-12, -33, 30, 10, 5), a.fillVertical(trim.lighter(0.4), trim.darker(0.2), true), a.stroke(kInk, 1.8);
    // Forearms crossed in an X over the chest, fists up.
    cairo_save(cr);
    // Negative angles turn anticlockwise on screen, so this forearm's right end rises: 22 along it
    // lands near (16, -15), under the right fist.
    cairo_rotate(cr, -0.75);
    a.roundRect(-24, -6, 46, 13, 6), a.fillVertical(body.lighter(0.1), dark, true), a.stroke(kInk, 2.2);
    cairo_restore(cr);
    // Each forearm needs its own save and restore; without them the two turns would add up to zero
    // and this arm would lie flat.
    cairo_save(cr);
    cairo_rotate(cr, 0.75);
    a.roundRect(-22, -7, 46, 13, 6), a.fillVertical(body.lighter(0.2), dark, true), a.stroke(kInk, 2.2);
    cairo_restore(cr);
    a.roundRect(-26, -22, 13, 12, 4), a.fillVertical(kSteel, kInk, true), a.stroke(kInk, 2);
    a.roundRect(14, -22, 13, 12, 4), a.fillVertical(kSteel, kInk, true), a.stroke(kInk, 2);
    a.circle(0, 1, 5), a.fillRadial(0, 1, 5, kWhite, trim, true), a.stroke(kInk, 1.5);
    cairo_restore(cr);
}

// A dark energy dome in front of the hero: the blow stopped cold. It bulges
// towards the enemy and keeps off the portrait and life bar behind the hero.
void blackShield(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    // At 100 wide the dome spans 26 to 94, leaving the left quarter free.
    const double cx = w * 0.6, rx = w * 0.34;
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, h / 2);
    cairo_scale(cr, rx, h * 0.46);
    a.circle(0, 0, 1);
    // Cairo's saved state does not include the path, so the ellipse survives the restore. Undoing
    // the scale before painting keeps the outline evenly thick.
    cairo_restore(cr);
    // The gradient is round while the dome is taller than wide. Beyond its radius, 38.8 at 100
    // wide, cairo holds the last stop, so the top and bottom take the darkest colour.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - w * 0.07, h / 2, 0, cx, h / 2, rx * 1.14);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.05, 0.12, 0.15);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0.08, 0.1, 0.2, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.12, 0.25, 0.8);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    a.stroke(kCyan.alpha(0.8), 2.5);
    // Hex cells across the dome's face.
    cairo_save(cr);
    cairo_translate(cr, cx, h / 2);
    cairo_scale(cr, rx, h * 0.46);
    a.circle(0, 0, 1);
    cairo_restore(cr);
    cairo_clip(cr);
    // Rows are 13 apart and odd ones shift by 7.5, half the column step of 15: y = 13 starts at x
    // = 7.5, y = 26 at 0 again. Both loops overrun the canvas and the clip trims the excess.
    for (double y = 0; y < h + 10; y += 13)
        for (double x = (static_cast<int>(y / 13) % 2) * 7.5; x < w + 10; x += 15) {
            cairo_new_sub_path(cr);
            for (int i = 0; i < 6; ++i) {
                double an = i * M_PI / 3 + M_PI / 6;
                double px = x + 7.5 * std::cos(an), py = y + 7.5 * std::sin(an);
                i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
        }
    // All cells go down in one stroke, so overlapping lines do not build up a darker tint.
    a.stroke(kCyan.alpha(0.28), 1);
    // Dropping the whole clip suits this piece because, unlike a badge face, it is drawn under no
    // outer clip.
    cairo_reset_clip(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, h / 2, rx * 0.86, -M_PI * 0.8, -M_PI * 0.45);
    a.stroke(kWhite.alpha(0.5), 2);
}

// The sizes here apply when the manifest gives no usable one. The wildcard sends every portrait
// through one function, which picks the face by name.
const Register kPortraits({
    {"images/lifebar/icn*Pic.png", 36, 36, portrait},
    {"images/Hero/HeroDefend.png", 90, 110, heroDefend},
    {"images/Hero/blackShield.png", 100, 110, blackShield},
});

}  // namespace
}  // namespace assetgen
