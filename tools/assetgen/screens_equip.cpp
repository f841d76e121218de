// The equip screen and the power-up shop: the workshop wall, the list frame,
// the list rows, the power-up pictograms and the Go / shop buttons.
#include <algorithm>
#include <cmath>
#include <vector>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;
using ui::isDown;

// A stem that powerUpFromName does not know returns before anything is drawn. The smaller side
// less 2 sets the size, so the 46 by 49.5 canvas gives 44, and the halo fades to zero alpha
// exactly at its rim, which avoids a hard edge.
void icon(Art& a, const ImageSpec& s) {
    ui::PowerUp kind;
    if (!ui::powerUpFromName(s.stem(), kind)) return;
    double w = a.width(), h = a.height(), size = std::min(w, h) - 2;
    a.circle(w / 2, h / 2, size / 2), a.fillRadial(w / 2, h / 2, size / 2, kWhite.alpha(0.18), kWhite.alpha(0));
    ui::powerUpIcon(a, kind, w / 2, h / 2, size);
}

// A list row: a long steel plate with a recessed well for the icon at the left;
// the shop's rows add a gold-rimmed price pocket at the right.
void row(Art& a, bool down, bool pricePocket) {
    // A pressed row sinks by moving its top down 2 and losing 2 of height, so the lower edge stays
    // put: at h = 57 the plate runs from 1.5 to 55.5, and from 3.5 to 55.5 when down.
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    a.panel(1.5, 1.5 + dy, w - 3, h - 3 - dy, 10, down ? kSteel.darker(0.2) : kSteel, kInk, 2);
    double top = 6 + dy, ih = h - 12 - dy;
    a.roundRect(7, top, 50, ih, 7), a.fillVertical(kPanel.darker(0.35), kPanel, true), a.stroke(kCyan.alpha(0.5), 1.2);
    if (pricePocket) {
        // The pocket is tied to the right edge, from 229 to 293 in a 301-wide row, and is inset 4
        // above and below the icon well.
        a.roundRect(w - 72, top + 4, 64, ih - 8, 8), a.fillVertical(kInk.alpha(0.7), kPanel.darker(0.2), true);
        a.stroke(kGold.darker(0.1), 1.5);
    }
    // The line starts 7 past the well's right edge at 57. At w = 301 it stops at 221, 8 short of
    // the price pocket, or at 289 when there is none.
    a.roundRect(64, h - 6 + dy - 2, pricePocket ? w - 144 : w - 76, 1.5, 0.7), a.fill(kCyan.alpha(0.25));
}

void equipBox(Art& a, const ImageSpec& s) { row(a, isDown(s), false); }
void shopBox(Art& a, const ImageSpec& s) { row(a, isDown(s), true); }

void equipTag(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    // Using half the unpressed height as the corner radius rounds the ends fully: 11.5 for the
    // 23-high tag.
    a.panel(1, 1 + dy, w - 2, h - 2 - dy, (h - 2) / 2, down ? kGreen.darker(0.35) : kGreen.darker(0.1), kInk, 1.8);
    ui::caption(a, "EQUIP", h * 0.52, w / 2, h / 2 + dy - 0.5, kWhite, w - 14);
}

// Only the width is read from the canvas; the heights are fixed numbers chosen to fit together, so
// moving the crate means moving both captions too.
void noneAvailable(Art& a, const ImageSpec&) {
    double w = a.width();
    cairo_t* cr = a.cr();
    // An open, empty crate with cobwebs of dust, then the notice.
    double cx = w / 2, top = 40, cw = 150, ch = 100;
    // The crate's opening, 14 wider than the body on each side at the back. It goes first so that
    // the body's outline covers the shared edge at top + 20.
    a.polygon({cx - cw / 2, top + 20, cx + cw / 2, top + 20, cx + cw / 2 + 14, top, cx - cw / 2 - 14, top});
    a.fillVertical(hex(0x3a2a1c), hex(0x5c4128), true), a.stroke(kInk, 2.5);
    a.roundRect(cx - cw / 2, top + 20, cw, ch, 4), a.fillVertical(hex(0xa8743e), hex(0x6e4620), true),
        a.stroke(kInk, 2.5);
    // ch is a double, so the thirds are not truncated: the plank seams fall at about 93.3 and
    // 126.7.
    for (int i = 1; i < 3; ++i)
        a.roundRect(cx - cw / 2 + 3, top + 20 + i * ch / 3, cw - 6, 2, 1), a.fill(kInk.alpha(0.35));
    cairo_move_to(cr, cx - cw / 2 + 6, top + 26), cairo_line_to(cr, cx + cw / 2 - 6, top + 20 + ch - 6);
    a.stroke(hex(0x5c3a18), 7);
    // The lid, tipped up from the back left corner. Its highest point is top - 36, which is 4
    // here, so a smaller top soon pushes it off the canvas.
    a.polygon({cx - cw / 2 - 14, top, cx - cw / 2 - 4, top - 30, cx + 10, top - 36, cx - 2, top - 6}),
        a.fillVertical(hex(0xc08a4c), hex(0x8a5a2a), true), a.stroke(kInk, 2.5);
    // The plate spans top + 52 to top + 74, which puts its middle at top + 63, the height given to
    // the text below.
    a.roundRect(cx - 22, top + 52, 44, 22, 4), a.fill(kInk.alpha(0.55), true), a.stroke(kCream.alpha(0.6), 1);
    a.text("EMPTY", Font::Techno, 11, cx, top + 63, kCream.alpha(0.8));
    ui::caption(a, "NO POWER UPS", 24, cx, 178, kCream, w - 16);
    ui::caption(a, "AVAILABLE", 20, cx, 203, kCyan, w - 16);
}

void background(Art& a, const ImageSpec&) { ui::workshopWall(a, 3); }

void frameEdge(Art& a, bool top) {
    double w = a.width(), h = a.height();
    cairo_save(a.cr());
    // Together these map y to h - y, so the rim at 4 lands at 26 on a 30-high canvas. The scale
    // alone would put the whole drawing above the canvas.
    if (!top) cairo_translate(a.cr(), 0, h), cairo_scale(a.cr(), 1, -1);
    // Drawn as the top edge; the bottom one is its mirror image.
    a.roundRect(0, 4, w, h + 20, 14), a.fillVertical(kSteelLight, kSteel.darker(0.1), true), a.stroke(kInk, 2);
    // Like the plate, this lip runs past the canvas: only the 9 units from h - 9 to h show, and
    // its lower corners are cut off so the edge meets the list with straight sides.
    a.roundRect(10, h - 9, w - 20, 20, 6), a.fill(kPanel.darker(0.35), true), a.stroke(kInk, 1.5);
    a.roundRect(11, h - 8, w - 22, 1.2, 0), a.fill(kCyan.alpha(0.5));
    a.roundRect(20, 7, w - 40, 2, 1), a.fill(kWhite.alpha(0.2));
    // 18.0 has to be a double literal, because a braced list in a range-for needs one element type
    // and w - 18 is a double.
    for (double x : {18.0, w - 18}) a.circle(x, 13, 2), a.fill(kSteelLight.lighter(0.35), true), a.stroke(kInk, 0.8);
    cairo_restore(a.cr());
}

void goToShop(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    // The plate receives the pressed state itself, while the cart and caption must add dy by hand
    // to move with it.
    ui::plate(a, down, kOrange.darker(0.1), h * 0.3);
    ui::cart(a, 30, h / 2 + dy - 1, 24, kWhite);
    ui::caption(a, "GO TO SHOP", h * 0.4, w / 2 + 14, h / 2 + dy - 1, kWhite, w - 70);
}

void goButton(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    ui::plate(a, down, kGreen.darker(0.15), 22);
    // The inner outline follows the press only at its top; its bottom stays at h - 12, which is 73
    // for the 85-high button.
    a.roundRect(10, 10 + dy, w - 20, h - 22 - dy, 16), a.stroke(kWhite.alpha(0.25), 1.5);
    ui::caption(a, "GO!", h * 0.5, w / 2, h / 2 + dy - 2, kWhite, w - 24);
}

// Each rule joins a path pattern, a canvas size and a drawer. Patterns with a star can serve both
// button states, since the drawer asks isDown, and the lambdas supply arguments that a plain
// drawer has no place for. A kind added to the loop must also be known to powerUpFromName, or icon
// draws nothing for it.
std::vector<ImageRule> rules() {
    std::vector<ImageRule> r = {
        {"images/power up/btnEquipBox*.png", 301, 57, equipBox},
        {"images/power up/uiPowerUpBox*.png", 301, 57, shopBox},
        {"images/power up/btnEquipUp.png", 77, 25, equipTag},
        {"images/power up/btnEquipDown.png", 77, 25, equipTag},
        {"images/power up/textNoAvailable.png", 224, 223, noneAvailable},
        {"images/equipMenuBG.png", 320, 568, background},
        {"images/power up/equipMenuMiddle.png", 320, 330, [](Art& a, const ImageSpec&) { ui::listFrame(a); }},
        {"images/power up/equipMenuBoxTop.png", 320, 30, [](Art& a, const ImageSpec&) { frameEdge(a, true); }},
        {"images/power up/equipMenuBoxBottom.png", 320, 30, [](Art& a, const ImageSpec&) { frameEdge(a, false); }},
        {"images/power up/btnGoToShop*.png", 200, 50, goToShop},
        {"images/btnGo*.png", 131, 85, goButton},
        {"images/power up/uiPowerUpTitle.png", 320, 40, [](Art& a, const ImageSpec&) { ui::banner(a, "POWER UPS"); }},
    };
    // Named one by one: the quantity badge shares the prefix and is not a kind.
    for (const char* kind : {"Freeze", "Shield", "Health", "Multiplier", "CureDebuff"})
        r.push_back({std::string("images/power up/icnPowerUp") + kind + ".png", 46, 49.5, icon});
    return r;
}

// Built during static initialisation, so rules() must not rely on run-time initialised globals of
// other source files, whose order is not fixed. Nothing uses the object by name; it is there for
// what its constructor does with the table.
const Register kEquip(rules());

}  // namespace
}  // namespace assetgen
