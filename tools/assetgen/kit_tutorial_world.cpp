// Tutorial illustrations about everything around the board: the prize pool,
// guardians, the loot box, territories, the piggy bank, equipping, the shop
// and the next territory.
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;
using ui::caption;

// One colour per territory, in map order. territories() indexes all seven, and nextTerritory()
// takes the first two for its two sides, so both pictures change with this table.
const Rgb kZones[] = {hex(0x1f6f8b), hex(0x2f7d4a), hex(0x9a5a22), hex(0x6a3fa0),
                      hex(0x9b2f3a), hex(0x3b7fb5), hex(0x8c7420)};

void orb(Art& a, double x, double y, double r) {
    // The halo fades to nothing at 1.8 times the radius and goes down first, so the ball covers
    // its bright centre. The ball's own highlight is shifted up and left by 0.3 of the radius,
    // which makes it look round.
    a.circle(x, y, r * 1.8), a.fillRadial(x, y, r * 1.8, kGold.alpha(0.6), kGold.alpha(0));
    a.circle(x, y, r), a.fillRadial(x - r * 0.3, y - r * 0.3, r, kWhite, kGold, true), a.stroke(kOrange.darker(0.2), 1);
}

void burst(Art& a, double x, double y, double r, const Rgb& c) {
    // Starts a fresh path so the first line_to acts as a move_to and nothing left over is joined
    // to the star. Sixteen points alternating between r and half of r give eight spikes.
    cairo_new_path(a.cr());
    for (int k = 0; k < 16; ++k) {
        double t = k * M_PI / 8, rr = k % 2 ? r * 0.5 : r;
        cairo_line_to(a.cr(), x + rr * std::cos(t), y + rr * std::sin(t));
    }
    cairo_close_path(a.cr());
    a.fillRadial(x, y, r, kWhite, c, true), a.stroke(kInk, 1.5);
}

void pool(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    // The burst goes down before the enemy, so it shows as a flash behind it.
    burst(a, 62, 104, 30, kOrange);
    ui::enemy(a, 62, 110, 56, hex(0x6d7482));
    for (int i = 0; i < 4; ++i) {
        // The orbs follow an arc from the enemy to the pool panel. The sine term lifts the middle
        // by up to 60 and the last term makes the far end 20 higher than the start. t runs 0.15,
        // 0.37, 0.59, 0.81, which puts x between 108 and 187, short of the panel at 206.
        double t = 0.15 + i * 0.22, x = 90 + t * 120, y = 100 - std::sin(t * M_PI) * 60 - t * 20;
        orb(a, x, y, 6);
    }
    a.panel(206, 22, 72, 62, 10, kSteel, kGold, 2);
    caption(a, "POOL", 13, 242, 36, kGold);
    drawCoin(a, 226, 62, 11);
    Rgb ink = kInk;
    a.text("+30-50", Font::Black, 11, 258, 62, kCream, Align::Center, 0, &ink, 1);
    caption(a, "EVERY ENEMY BEATEN", 13, 145, 150, kCyan);
}

void miniBoss(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    Rgb body = hex(0xb0683a);
    // A drill arm in front of a big enemy.
    a.polygon({40, 92, 10, 100, 40, 108}), a.fillVertical(kSteelLight.lighter(0.3), kSteel, true), a.stroke(kInk, 2);
    ui::enemy(a, 90, 92, 112, body);
    // Beaten: its bar is empty.
    ui::lifeBar(a, 150, 28, 12, 110, 0, kOrange);
    ui::arrow(a, 176, 86, 206, 86, -6, kCream);
    // The next level's button, lit up.
    a.circle(240, 78, 30), a.fillRadial(240, 78, 30, kCyan.alpha(0.5), kCyan.alpha(0));
    // Built from the outside in: glow, then the rim at radius 20, then the darker face at 15.
    // Another order would hide the smaller circles.
    a.circle(240, 78, 20), a.fillVertical(kCyan.lighter(0.2), kCyanDark.darker(0.1), true), a.stroke(kInk, 2);
    a.circle(240, 78, 15), a.fillVertical(kCyanDark.darker(0.25), kPanel);
    a.text("+1", Font::Black, 15, 240, 78, kCream);
    caption(a, "NEW LEVEL", 14, 240, 128, kGold);
}

void boss(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    double w = a.width(), h = a.height();
    // Hazard stripes top and bottom frame the arrival.
    for (double y : {8.0, h - 22}) {
        a.roundRect(6, y, w - 12, 14, 2), a.fill(kGold.darker(0.1));
        // Each stripe is 7 wide and leans 9 to the right over the band's height of 14, repeating
        // every 18.
        for (double x = 6; x < w - 12; x += 18)
            a.polygon({x, y + 14, x + 9, y, x + 16, y, x + 7, y + 14}), a.fill(kInk);
    }
    a.circle(120, 92, 62), a.fillRadial(120, 92, 62, kPurple.alpha(0.55), kPurple.alpha(0));
    // The horns come before the enemy, whose head starts at about y = 43 and so covers part of
    // their bases.
    a.polygon({92, 48, 78, 24, 104, 42}), a.fill(kSteelLight, true), a.stroke(kInk, 2);
    a.polygon({146, 48, 160, 24, 134, 42}), a.fill(kSteelLight, true), a.stroke(kInk, 2);
    ui::enemy(a, 122, 100, 118, hex(0x6a2f8a));
    ui::lifeBar(a, 196, 34, 12, 102, 1, kPurple);
    caption(a, "BOSS!", 30, 244, 84, kRed, 68);
}

void lootBox(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    double cx = 145;
    ui::rays(a, cx, 92, 90, 14, kGold.alpha(0.35));
    a.roundRect(cx - 46, 96, 92, 52, 6), a.fillVertical(hex(0xa8743e), hex(0x6e4620), true), a.stroke(kInk, 2.5);
    a.roundRect(cx - 46, 110, 92, 6, 0), a.fill(kGold.darker(0.1), true), a.stroke(kInk, 1.5);
    a.roundRect(cx - 8, 104, 16, 18, 3), a.fill(kGold, true), a.stroke(kInk, 1.5);
    // The lid's lower edge sits on the box's top at 96 and sticks out 2 on each side. Its upper
    // edge is shifted left and slopes, which makes it look tipped open.
    a.polygon({cx - 48, 96, cx + 48, 96, cx + 40, 74, cx - 56, 80}), a.fillVertical(hex(0xc08a4c), hex(0x8a5a2a), true);
    a.stroke(kInk, 2.5);
    const ui::PowerUp kinds[] = {ui::PowerUp::Freeze, ui::PowerUp::Shield, ui::PowerUp::Health};
    // The icons stand 52 apart around the centre, at 93, 145 and 197. The middle one is 12 higher
    // than the others, 30 against 42. The "x3" caption is fixed text and must agree with the
    // number of kinds.
    for (int i = 0; i < 3; ++i) ui::powerUpIcon(a, kinds[i], cx - 52 + i * 52, 38 + (i == 1 ? -8 : 4), 40);
    caption(a, "x3", 20, cx + 86, 122, kGold);
}

void territories(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    double x0 = 14, bw = 37, y = 44, bh = 70;
    for (int i = 0; i < 7; ++i) {
        // Columns repeat every 37 but are drawn 34 wide, leaving a gap of 3. The last one ends at
        // 14 + 6 * 37 + 34 = 270.
        double x = x0 + i * bw;
        a.roundRect(x, y, bw - 3, bh, 5), a.fillVertical(kZones[i].lighter(0.15), kZones[i].darker(0.35), true);
        a.stroke(kInk, 1.5);
        caption(a, std::to_string(i + 1), 16, x + (bw - 3) / 2, y + 18, kCream);
        // Each territory ends with a boss: a skull mark at its top end.
        double sx = x + (bw - 3) / 2, sy = y + bh - 18;
        a.circle(sx, sy, 9), a.fill(kInk, true), a.stroke(kOrange, 1.5);
        a.roundRect(sx - 5, sy - 5, 10, 8, 3), a.fill(kCream);
        a.circle(sx - 2, sy - 1.5, 1.5), a.fill(kRed), a.circle(sx + 2, sy - 1.5, 1.5), a.fill(kRed);
    }
    double dash[] = {5, 4};
    cairo_set_dash(a.cr(), dash, 2, 0);
    cairo_move_to(a.cr(), x0 + 10, 132), cairo_line_to(a.cr(), x0 + 7 * bw - 14, 132);
    a.stroke(kCyan, 2.5);
    // The dash pattern stays set on the cairo context after the stroke. Without this reset, later
    // strokes in the picture, such as those in the hero, could come out dashed too.
    cairo_set_dash(a.cr(), nullptr, 0, 0);
    a.polygon({x0 + 7 * bw - 14, 126, x0 + 7 * bw - 4, 132, x0 + 7 * bw - 14, 138}), a.fill(kCyan);
    drawHero(a, x0 + 12, 126, 26);
    caption(a, "7 TERRITORIES", 13, 145, 24, kGold);
}

void piggyBank(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    a.panel(18, 30, 80, 56, 10, kSteel, kGold, 2);
    caption(a, "POOL", 13, 58, 44, kGold);
    drawCoin(a, 58, 68, 11);
    ui::arrow(a, 104, 60, 170, 64, -18, kGold);
    Rgb ink = kInk;
    a.text("1/10", Font::Black, 18, 138, 34, kCream, Align::Center, 0, &ink, 1.6);
    // Three coins climb to the right, each 14 along and 6 higher than the last, from (196, 40) to
    // (224, 28) above the pig.
    for (int i = 0; i < 3; ++i) drawCoin(a, 196 + i * 14, 40 - i * 6, 6);
    ui::pig(a, 222, 100, 84, 1, true);
    caption(a, "SAVED ON THE MAP", 13, 100, 132, kCyan);
}

void equip(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    a.panel(24, 14, 242, 46, 9, kSteel, kInk, 2);
    ui::powerUpIcon(a, ui::PowerUp::Freeze, 48, 37, 34);
    a.text("FREEZE", Font::Black, 13, 72, 37, kCream, Align::Left);
    a.panel(186, 25, 66, 24, 12, kGreen.darker(0.1), kInk, 1.8);
    caption(a, "EQUIP", 12, 219, 36.5, kWhite);
    ui::tap(a, 222, 44, 20);
    ui::arrow(a, 168, 64, 70, 98, 16, kCyan);
    // The tray begins at y = 100 and is painted after the arrow, so the arrow's tip is kept at 98
    // to stay visible. It points to the first slot, where the equipped icon is drawn.
    a.roundRect(20, 100, 250, 56, 8), a.fillVertical(kSteel, kSteel.darker(0.4), true), a.stroke(kInk, 2);
    for (int i = 0; i < 5; ++i) {
        double x = 28 + i * 48;
        a.roundRect(x, 106, 42, 44, 6), a.fill(kInk.alpha(0.7), true), a.stroke(kCyan.alpha(0.5), 1.2);
        // The five slots show three states: the first holds the power-up just equipped, the second
        // is open but empty, and the last three carry padlocks.
        if (i == 0) ui::powerUpIcon(a, ui::PowerUp::Freeze, x + 21, 128, 34);
        if (i >= 2) ui::padlock(a, x + 21, 127, 24, hex(0xb8bec9));
    }
}

void shop(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    // The three arrays are read with the same index, so an item's icon, name and price must keep
    // the same position in each.
    const ui::PowerUp kinds[] = {ui::PowerUp::Shield, ui::PowerUp::Multiplier};
    const char* names[] = {"SHIELD", "MULTIPLIER"};
    const char* prices[] = {"350", "200"};
    for (int i = 0; i < 2; ++i) {
        // Rows start at 18 and 74. Everything inside is centred on y + 23, including the price
        // box, which is 28 high from y + 9. The tap after the loop is at y = 46, inside the first
        // row, so it picks the shield.
        double y = 18 + i * 56;
        a.panel(20, y, 250, 48, 9, kSteel, kInk, 2);
        ui::powerUpIcon(a, kinds[i], 44, y + 23, 34);
        a.text(names[i], Font::Black, 13, 68, y + 23, kCream, Align::Left);
        a.roundRect(196, y + 9, 64, 28, 7), a.fill(kInk.alpha(0.7), true), a.stroke(kGold, 1.5);
        drawCoin(a, 210, y + 23, 8);
        a.text(prices[i], Font::Black, 14, 240, y + 23, kGold);
    }
    ui::tap(a, 150, 46, 22);
    ui::cart(a, 40, 148, 22, kCream);
    caption(a, "BUY WITH COINS", 14, 150, 148, kGold);
}

void nextTerritory(Art& a, const ImageSpec&) {
    ui::diagramBackground(a);
    double h = a.height();
    // The two sides meet around x = 145, with a gap of 2 between them. The alpha lets the
    // diagram's grid show through.
    a.roundRect(4, 4, 140, h - 8, 8), a.fillVertical(kZones[0].alpha(0.6), kZones[0].darker(0.5).alpha(0.6));
    a.roundRect(146, 4, 140, h - 8, 8), a.fillVertical(kZones[1].alpha(0.6), kZones[1].darker(0.5).alpha(0.6));
    // The gate between them stands open.
    a.roundRect(124, 30, 12, 118, 3), a.fillVertical(kSteelLight, kSteel, true), a.stroke(kInk, 2);
    a.roundRect(154, 30, 12, 118, 3), a.fillVertical(kSteelLight, kSteel, true), a.stroke(kInk, 2);
    // The crossbar is drawn after the posts so it hides their tops, which start at 30 inside its
    // span of 20 to 34. Posts and bar are centred on 145, leaving an opening from 136 to 154.
    a.roundRect(116, 20, 58, 14, 4), a.fillVertical(kSteelLight, kSteel, true), a.stroke(kInk, 2);
    drawHero(a, 66, 100, 70);
    // Drawn after the gate so that it passes in front of the posts, from the hero's side into the
    // next territory.
    ui::arrow(a, 100, 100, 214, 100, -10, kCyan);
    a.panel(196, 30, 74, 34, 10, kGold, kInk, 2);
    caption(a, "FREE!", 18, 233, 46, kWhite);
}

// A row here is not enough to get a picture made: claims() walks the manifest and looks for a
// matching rule, so the path must be listed there as well.
const Register kTutorialWorld({
    {"images/tutorial/tutorialPool.jpg", 290, 170, pool},
    {"images/tutorial/tutorialMiniBoss.jpg", 290, 170, miniBoss},
    {"images/tutorial/tutorialBoss.jpg", 290, 170, boss},
    {"images/tutorial/tutorialLootBox.jpg", 290, 170, lootBox},
    {"images/tutorial/tutorialTerritories.jpg", 290, 170, territories},
    {"images/tutorial/tutorialPiggyBank.jpg", 290, 170, piggyBank},
    {"images/tutorial/tutorialEquip.jpg", 290, 170, equip},
    {"images/tutorial/tutorialShop.jpg", 290, 170, shop},
    {"images/tutorial/tutorialNextTerritory.jpg", 290, 170, nextTerritory},
});

}  // namespace
}  // namespace assetgen
