// Tutorial illustrations about the word board: the rack and input row, Submit,
// box multipliers, attacks by length, invalid words, defending, the wind-up,
// drop tiles with their chooser and cool-down, and hot potatoes.
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;
using ui::caption;

// The two rows and the arrow share fixed coordinates, so moving one means moving the others. Input
// boxes sit 30 apart from x = 76, which puts the first empty one, index 2, at 136 to 162. The
// arrow ends at (151, 52), just under it.
void rack(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    caption(a, "WORD", 13, 38, 35, kCyan);
    // The first level's hand: h, a, n, d in slots 1-4, drop tiles in 5 and
    // 10; the H and the A have gone up into the word.
    ui::inputRow(a, 76, 22, 26, 4, "HA", false);
    caption(a, "RACK", 13, 44, 117, kCream);
    // Slots are 31 apart (26 plus a gap of 5), so the N at index 2 spans 152 to 178. The arrow
    // starts and the finger taps over that tile. Each '_' still takes up a slot, which keeps the N
    // and D in their places.
    ui::rackRow(a, 90, 88, 26, 5, "__ND#");
    ui::rackRow(a, 90, 119, 26, 5, "ESLO#");
    // The N is tapped next: it flies to the first empty box.
    ui::arrow(a, 163, 86, 151, 52, 10, kCyan);
    ui::tap(a, 168, 108, 22);
}

void submit(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    ui::inputRow(a, 28, 18, 26, 4, "ROBOT", false);
    ui::submitButton(a, 105, 100, 110, 38);
    ui::tap(a, 120, 108, 26);
    // With y growing downwards, a negative bend bows an arrow that heads right upwards. Here the
    // control point is lifted 16 above the midpoint.
    ui::arrow(a, 166, 96, 214, 100, -16, kOrange);
    ui::enemy(a, 248, 108, 70, hex(0x9a5a22));
    // Six spokes, 60 degrees apart, run from 8 to 15 out from (238, 90) near the enemy's head.
    // Each move_to starts a separate segment, so the single stroke after the loop draws the whole
    // spark without joining the spokes.
    for (int i = 0; i < 6; ++i) {
        double t = i * M_PI / 3;
        cairo_move_to(a.cr(), 238 + 8 * std::cos(t), 90 + 8 * std::sin(t));
        cairo_line_to(a.cr(), 238 + 15 * std::cos(t), 90 + 15 * std::sin(t));
    }
    a.stroke(kGold, 2.5);
}

void multipliers(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    // Seven boxes of 32 with gaps of 4 make 248, and starting at 21 leaves 21 on the right of a
    // 290 wide picture. The 21, 36 and 16 further down come from this row and must change with it.
    ui::inputRow(a, 21, 36, 32, 4, "CAPTAIN", true);
    const char* labels[] = {"x1", "x1", "x1", "x2", "x2", "x3", "x3"};
    for (int i = 0; i < 7; ++i) {
        // The same split as the tinted rims in inputRow: indices 0 to 2 plain, 3 and 4 cyan, 5 and
        // 6 gold. Both have to change together or the labels no longer match the boxes.
        Rgb c = i < 3 ? kSteelLight.lighter(0.3) : i < 5 ? kCyan : kGold;
        caption(a, labels[i], 15, 21 + 16 + i * 36, 92, c);
    }
    // Brackets under the double and triple boxes.
    for (int k = 0; k < 2; ++k) {
        // Each bracket spans two boxes and the gap between them, 32 + 4 + 32 = 68. For k = 0 that
        // is 129 to 197, boxes 3 and 4; for k = 1 it is 201 to 269, boxes 5 and 6.
        double x0 = 21 + (3 + 2 * k) * 36, x1 = x0 + 68;
        Rgb c = k ? kGold : kCyan;
        cairo_move_to(a.cr(), x0 + 2, 106), cairo_line_to(a.cr(), x0 + 2, 112), cairo_line_to(a.cr(), x1 - 2, 112);
        cairo_line_to(a.cr(), x1 - 2, 106);
        a.stroke(c, 2);
        caption(a, k ? "TRIPLE" : "DOUBLE", 13, (x0 + x1) / 2, 128, c);
    }
    // The three plain boxes cover 21 to 125, 104 wide, so their middle is 21 + 52 = 73.
    caption(a, "NORMAL", 13, 21 + 52, 128, kSteelLight.lighter(0.3));
}

// The kind is the column index in attacks(), so the case order must follow the names there.
// Anything other than 0, 1 or 2 falls through to the combo.
void attackIcon(Art& a, int kind, double cx, double cy) {
    cairo_t* cr = a.cr();
    switch (kind) {
        case 0:  // kick: a boot with speed lines
            a.polygon({cx - 12, cy - 18, cx + 2, cy - 18, cx + 2, cy + 2, cx + 18, cy + 6, cx + 18, cy + 16, cx - 12,
                       cy + 16});
            a.fillVertical(kSteelLight.lighter(0.2), kSteel, true), a.stroke(kInk, 2);
            for (int i = 0; i < 3; ++i)
                cairo_move_to(cr, cx - 26, cy - 8 + i * 8), cairo_line_to(cr, cx - 17, cy - 8 + i * 8);
            a.stroke(kCyan, 2);
            break;
        case 1:  // gun: blaster and two shots
            a.roundRect(cx - 20, cy - 8, 26, 12, 3), a.fillVertical(kSteelLight, kSteel, true), a.stroke(kInk, 2);
            a.roundRect(cx - 16, cy + 2, 8, 12, 2), a.fill(kSteel, true), a.stroke(kInk, 2);
            for (double x : {cx + 12, cx + 22})
                a.circle(x, cy - 2, 3.5), a.fillRadial(x, cy - 2, 4, kWhite, kOrange, true), a.stroke(kInk, 1);
            break;
        case 2:  // beam: a wide ray
            a.roundRect(cx - 24, cy - 7, 50, 14, 7), a.fillVertical(kCyan.alpha(0.3), kCyan.alpha(0.3));
            a.roundRect(cx - 24, cy - 4, 50, 8, 4), a.fill(kCyan.lighter(0.5));
            a.circle(cx - 22, cy, 9), a.fillRadial(cx - 22, cy, 9, kWhite, kCyan, true), a.stroke(kInk, 1.5);
            break;
        default:  // combo: a flurry of bursts
            // The bursts step 12 to the right, the middle one raised, with outer radii of 10, 9
            // and 8. Later ones overlap earlier ones.
            for (int i = 0; i < 3; ++i) {
                double bx = cx - 12 + i * 12, by = cy + (i % 2 ? -8 : 6), r = 10 - i;
                // Clears any current point. The first line_to then acts as a move_to, so no stray
                // line is drawn into the star from an earlier path.
                cairo_new_path(cr);
                for (int k = 0; k < 16; ++k) {
                    double t = k * M_PI / 8, rr = k % 2 ? r * 0.45 : r;
                    cairo_line_to(cr, bx + rr * std::cos(t), by + rr * std::sin(t));
                }
                cairo_close_path(cr);
                a.fill(i == 1 ? kOrange : kGold, true), a.stroke(kInk, 1.5);
            }
            break;
    }
}

void attacks(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    const char* counts[] = {"2", "3-4", "5-6", "7"};
    const char* names[] = {"KICK", "GUN", "BEAM", "COMBO"};
    // One tile count per column, using the lower end of the range shown above it: "3-4" draws 3
    // tiles and "5-6" draws 5. The arrays are indexed together, so their order must match.
    const int tiles[] = {2, 3, 5, 7};
    for (int i = 0; i < 4; ++i) {
        double cx = 38 + i * 71;
        if (i) a.roundRect(cx - 36, 16, 1, 138, 0), a.fill(kCyan.alpha(0.3));
        Rgb ink = kInk;
        a.text(counts[i], Font::Black, 22, cx, 30, i >= 2 ? kGold : kCream, Align::Center, 0, &ink, 1.5);
        // Centres the row: n tiles at a pitch of 9 are 9n - 1 wide, as there is no gap after the
        // last. Five tiles are 44 wide and start at 180 - 22 = 158; seven are 62 wide, which still
        // fits the 71 wide column.
        double s = 8, x0 = cx - (tiles[i] * (s + 1) - 1) / 2;
        for (int k = 0; k < tiles[i]; ++k) ui::tile(a, x0 + k * (s + 1), 48, s, "");
        attackIcon(a, i, cx, 94);
        caption(a, names[i], 15, cx, 140, i >= 2 ? kGold : kCyan, 64);
    }
}

void invalid(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    ui::inputRow(a, 42, 14, 26, 4, "XQZT", false);
    // The error bar shaking, with motion ticks either side.
    a.roundRect(62, 52, 166, 22, 6), a.fillVertical(kRed.lighter(0.2), kRed.darker(0.3), true), a.stroke(kInk, 2);
    caption(a, "NOT A WORD!", 14, 145, 63, kWhite);
    for (double x : {52.0, 56.0, 234.0, 238.0}) a.roundRect(x, 55, 1.8, 16, 0.9), a.fill(kRed.lighter(0.3));
    drawHero(a, 62, 126, 56);
    ui::enemy(a, 232, 124, 58, hex(0x6a3fa0));
    // This arrow heads left, which flips the side the bend falls on: a positive value bows it
    // upwards here, where an arrow heading right needs a negative one.
    ui::arrow(a, 200, 118, 96, 118, 14, kRed);
    Rgb ink = kInk;
    a.text("-3", Font::Black, 22, 112, 95, kRed, Align::Center, 0, &ink, 2);
}

void defend(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    drawHero(a, 46, 90, 64);
    ui::enemy(a, 248, 88, 66, hex(0x9b2f3a));
    // The blow of 3 comes in; the defence word CAT (2 + 1 + 1 = 4) takes
    // half its score, 2, off; 1 gets through.
    ui::arrow(a, 212, 78, 180, 76, 8, kRed);
    Rgb ink = kInk;
    a.text("3", Font::Black, 22, 200, 56, kRed, Align::Center, 0, &ink, 2);
    // The word in its three boxes, as the input row holds it.
    for (int i = 0; i < 3; ++i) {
        // The boxes are drawn by hand because inputRow draws seven whatever the word. At this
        // pitch seven would reach x = 272 and run over the enemy at 248; three end at 176, just
        // short of the incoming arrow's tip at 180.
        double bx = 106 + i * 24;
        a.roundRect(bx, 60, 22, 22, 4), a.fillVertical(kInk, kPanel, true), a.stroke(kSteelLight, 1.5);
        ui::tile(a, bx + 1.5, 61.5, 19, std::string(1, "CAT"[i]));
    }
    a.text("-2", Font::Black, 18, 139, 100, kCyan, Align::Center, 0, &ink, 1.6);
    ui::arrow(a, 100, 74, 84, 78, 4, kOrange);
    a.text("1", Font::Black, 22, 92, 56, kOrange, Align::Center, 0, &ink, 2);
    caption(a, "WORD SCORES 4: HALF OFF", 12, 145, 140, kCyan);
    caption(a, "3 - 2 = 1", 14, 145, 157, kGold);
}

void windup(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    double w = a.width();
    a.circle(145, 58, 48), a.fillRadial(145, 58, 48, kRed.alpha(0.55), kRed.alpha(0));
    ui::enemy(a, 145, 62, 78, hex(0x3b7fb5));
    // The band is drawn after the enemy so that it covers its feet. It is 32 high and rises 6 from
    // left to right; its middle line goes from 112 to 106, so at half width the caption's centre
    // is 109.
    a.polygon({0, 96, w, 90, w, 122, 0, 128}), a.fillVertical(kRed.lighter(0.1), kRed.darker(0.35), true),
        a.stroke(kInk, 2);
    caption(a, "ENEMY TURN!", 20, w / 2, 109, kWhite);
    for (int i = 0; i < 7; ++i) {
        // Seven empty boxes from 36 to 254, leaving 36 on either side.
        double bx = 36 + i * 32;
        a.roundRect(bx, 136, 26, 24, 4), a.fill(kInk, true), a.stroke(kRed.lighter(0.2), 1.5);
    }
}

void dropTile(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    ui::rackRow(a, 48, 34, 34, 6, "SOTA#");
    ui::rackRow(a, 48, 88, 34, 6, "ELNM#");
    // The '#' is the fifth character, so its tile starts at 48 + 4 * 40 = 208. The gold ring
    // starts 3 to the left of it and 4 above. The 5 and 10 beside the rings are slot numbers
    // counted across both rows.
    for (double y : {34.0, 88.0}) a.roundRect(205, y - 4, 42, 42, 9), a.stroke(kGold, 2.5);
    Rgb ink = kInk;
    a.text("5", Font::Black, 13, 258, 51, kGold, Align::Left, 0, &ink, 1.2);
    a.text("10", Font::Black, 13, 258, 105, kGold, Align::Left, 0, &ink, 1.2);
    caption(a, "ANY LETTER YOU WANT", 13, 145, 148, kCyan);
}

void letterChooser(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    // Rows of six, as the chooser lays them out: y and z on the fifth.
    for (int i = 0; i < 26; ++i) {
        int col = i % 6, row = i / 6;
        double x = 20 + col * 26, y = 12 + row * 30;
        std::string letter(1, static_cast<char>('A' + i));
        // Index 4 is the E, in column 4 of the first row at (124, 12). The tap below and the
        // enlarged tile both show that letter, so choosing another means changing all three.
        ui::tile(a, x, y, 22, letter, i == 4 ? kGold : kTile);
    }
    ui::tap(a, 143, 33, 20);
    ui::arrow(a, 184, 62, 208, 80, -8, kGold);
    ui::tile(a, 212, 58, 48, "E", hex(0x7fe0d6));
    a.roundRect(208, 54, 56, 56, 12), a.stroke(kGold, 2.5);
}

void cooldown(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    ui::rackRow(a, 52, 50, 60, 0, "#");
    // A translucent layer over the finished tile dims it to look spent. It has to match the tile's
    // position and size and come after rackRow.
    a.roundRect(52, 50, 60, 60, 11), a.fill(kInk.alpha(0.45));
    ui::arrow(a, 124, 80, 168, 80, -10, kCyan);
    double cx = 214, cy = 72;
    a.circle(cx, cy, 32), a.fillVertical(kCream, kTile, true), a.stroke(kInk, 3);
    for (int i = 0; i < 12; ++i) {
        double t = i * M_PI / 6;
        // Every third dot is larger, marking the quarters: i = 0, 3, 6 and 9 land at the right,
        // bottom, left and top of the dial.
        a.circle(cx + 25 * std::cos(t), cy + 25 * std::sin(t), i % 3 ? 1 : 2), a.fill(kInk);
    }
    cairo_move_to(a.cr(), cx, cy), cairo_line_to(a.cr(), cx, cy - 20), a.stroke(kInk, 2.5);
    cairo_move_to(a.cr(), cx, cy), cairo_line_to(a.cr(), cx + 12, cy + 4), a.stroke(kRed, 2.5);
    caption(a, "05:00", 22, cx, 130, kGold);
}

void hotPotato(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    ui::rackRow(a, 30, 70, 64, 0, "*");
    ui::arrow(a, 108, 90, 170, 56, -16, kCyan);
    // Small boxes keep the row inside the picture: seven at a pitch of 19 end at 152 + 6 * 19 + 17
    // = 283.
    ui::inputRow(a, 152, 28, 17, 2, "HOP", false);
    a.circle(232, 110, 22), a.fill(kGreen, true), a.stroke(kInk, 2.5);
    cairo_move_to(a.cr(), 220, 110), cairo_line_to(a.cr(), 229, 119), cairo_line_to(a.cr(), 245, 100);
    a.stroke(kWhite, 5);
    caption(a, "USE IT!", 16, 160, 150, kGold);
}

void hotPotatoFuse(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    // The count under each tile is the presses it has survived: yellow when
    // dealt, orange after one, red after two, and the third blows it up.
    const Rgb faces[] = {hex(0xffe14a), kOrange, kRed};
    for (int i = 0; i < 3; ++i) {
        double x = 14 + i * 66, y = 52, s = 46;
        ui::tile(a, x, y, s, "P", faces[i]);
        // The fuse shortens with each press: 22, then 14, then 6. The curve's end point and the
        // spark below are both worked out from it, so they stay together.
        double fuse = 22 - i * 8;
        cairo_move_to(a.cr(), x + s * 0.82, y + 4);
        cairo_curve_to(a.cr(), x + s * 0.9, y - fuse * 0.5, x + s * 0.9 + fuse * 0.4, y - fuse * 0.5,
                       x + s * 0.9 + fuse * 0.5, y - fuse);
        a.stroke(kInk, 2.5);
        double sx = x + s * 0.9 + fuse * 0.5, sy = y - fuse;
        a.circle(sx, sy, 5), a.fillRadial(sx, sy, 5, kWhite, kOrange.alpha(0.2));
        caption(a, std::to_string(i), 16, x + s / 2, 124, faces[i]);
        // Fills the gap to the next tile: for i = 0 it runs from 63 to 78, and the next tile
        // starts at 80. The third one ends at 210, at the edge of the explosion, which is painted
        // over its tip.
        ui::arrow(a, x + s + 3, y + 23, x + 64, y + 23, -4, kCream);
    }
    // The third press: it blows up.
    double bx = 240, by = 72;
    cairo_new_path(a.cr());
    for (int k = 0; k < 20; ++k) {
        double t = k * M_PI / 10, rr = k % 2 ? 16 : 32;
        cairo_line_to(a.cr(), bx + rr * std::cos(t), by + rr * std::sin(t));
    }
    cairo_close_path(a.cr());
    a.fillRadial(bx, by, 32, kWhite, kOrange, true), a.stroke(kInk, 2);
    Rgb ink = kInk;
    a.text("-5", Font::Black, 22, bx, by + 1, kRed, Align::Center, 0, &ink, 2);
    caption(a, "3", 16, bx, 124, kRed);
    caption(a, "SUBMIT PRESSES", 12, 112, 150, kCream);
}

// Each row gives a path, a fallback size and a drawing function. make() prefers the manifest's
// size and calls the function twice, for the plain and the @2x file. Most coordinates above are
// fixed for 290 x 170, so another size would not rescale the picture.
const Register kTutorialBoard({
    {"images/tutorial/tutorialRack.jpg", 290, 170, rack},
    {"images/tutorial/tutorialSubmit.jpg", 290, 170, submit},
    {"images/tutorial/tutorialMultipliers.jpg", 290, 170, multipliers},
    {"images/tutorial/tutorialAttacks.jpg", 290, 170, attacks},
    {"images/tutorial/tutorialInvalid.jpg", 290, 170, invalid},
    {"images/tutorial/tutorialDefend.jpg", 290, 170, defend},
    {"images/tutorial/tutorialWindup.jpg", 290, 170, windup},
    {"images/tutorial/tutorialDropTile.jpg", 290, 170, dropTile},
    {"images/tutorial/tutorialLetterChooser.jpg", 290, 170, letterChooser},
    {"images/tutorial/tutorialCooldown.jpg", 290, 170, cooldown},
    {"images/tutorial/tutorialHotPotato.jpg", 290, 170, hotPotato},
    {"images/tutorial/tutorialHotPotatoFuse.jpg", 290, 170, hotPotatoFuse},
});

}  // namespace
}  // namespace assetgen
