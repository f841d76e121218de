// The level-clear prize screen: the framed board the rewards and statistics
// are written on, its buttons, the loot icons and the double-coins offer.
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;

// The stem names the power-up; if the lookup refuses it, the canvas stays blank. Half the width
// serves as the centre on both axes, which needs a square image: at 35 x 35 the centre is 17.5.
void lootIcon(Art& a, const ImageSpec& s) {
    ui::PowerUp kind;
    if (!ui::powerUpFromName(s.stem(), kind)) return;
    double c = a.width() / 2;
    a.circle(c, c, c), a.fillRadial(c, c, c, kGold.alpha(0.45), kGold.alpha(0));
    ui::powerUpIcon(a, kind, c, c, a.width() - 2);
}

// A light board in a steel frame: the game writes black text on it.
void board(Art& a, double x, double y, double w, double h, double r) {
    // Layers go on back to front. The shadow reaches the bottom of the box while the frame stops 3
    // short of it, so a dark lip shows underneath.
    a.roundRect(x + 2, y + 5, w - 4, h - 5, r), a.fill(kInk.alpha(0.45));
    a.roundRect(x + 1, y + 1, w - 2, h - 4, r), a.fillVertical(kSteelLight, kSteel.darker(0.2), true),
        a.stroke(kInk, 2.5);
    a.roundRect(x + 4, y + 3, w - 8, 3, 1.5), a.fill(kWhite.alpha(0.25));
    // The face is inset 9 at the top and sides but 12 at the bottom, to allow for that lip: the
    // dialog's board at 4, 14, sized 312 x 327, gets a face from 13, 23 to 307, 329.
    a.roundRect(x + 9, y + 9, w - 18, h - 21, std::max(2.0, r - 6));
    a.fillVertical(kCream, kTile.darker(0.05), true), a.stroke(kInk.alpha(0.8), 1.5);
    a.roundRect(x + 12, y + 12, w - 24, 2, 1), a.fill(kWhite.alpha(0.6));
    for (double bx : {x + 5.5, x + w - 5.5})
        for (double by : {y + 5.5, y + h - 8.5})
            a.circle(bx, by, 1.6), a.fill(kSteelLight.lighter(0.4), true), a.stroke(kInk, 0.6);
}

void dialog(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    board(a, 4, 14, w - 8, h - 14, 16);
    // A victory crest on the top rim, clear of the text area.
    double cx = w / 2;
    a.polygon({cx - 58, 6, cx + 58, 6, cx + 48, 26, cx - 48, 26}), a.fillVertical(kGold.lighter(0.2), kOrange, true);
    a.stroke(kInk, 2);
    for (int i = -1; i <= 1; ++i) {
        double sx = cx + i * 26, sr = i == 0 ? 8 : 6;
        // Drops any leftover path, so the first line_to starts the star instead of joining an
        // earlier point.
        cairo_new_path(a.cr());
        for (int k = 0; k < 10; ++k) {
            // Ten points 36 degrees apart, starting straight up because y runs down. Odd ones are
            // pulled in, so the middle star alternates between radius 8 and 3.6.
            double t = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? sr * 0.45 : sr;
            cairo_line_to(a.cr(), sx + rr * std::cos(t), 16 + rr * std::sin(t));
        }
        cairo_close_path(a.cr());
        a.fill(kCream, true), a.stroke(kInk, 1.2);
    }
}

void blankBox(Art& a, const ImageSpec&) { board(a, 10, 2, a.width() - 20, a.height() - 2, 14); }

void endButton(Art& a, const std::string& label, const Rgb& body, int glyph) {
    double w = a.width(), h = a.height();
    ui::plate(a, false, body, h * 0.32);
    double tx = glyph ? w / 2 - 10 : w / 2;
    // A glyph takes the right end, so the caption moves left and gets less room: on a 125 wide
    // button it is centred at 52.5 with 77 to fill, ending near 91, before the bars begin at 95.
    ui::caption(a, label, h * 0.42, tx, h / 2 - 1, kWhite, w - (glyph ? 48 : 22));
    if (glyph == 1) ui::arrowRight(a, w - 22, h / 2 - 1, 20, kWhite);
    if (glyph == 2) {  // bars of a chart
        for (int i = 0; i < 3; ++i) {
            // Heights 6, 10 and 14 are subtracted from one baseline, so the bars grow upwards.
            double bh = 6 + i * 4;
            a.roundRect(w - 30 + i * 6, h / 2 + 7 - bh, 4.5, bh, 1), a.fill(kWhite, true), a.stroke(kInk, 1);
        }
    }
    if (glyph == 3) drawCoin(a, w - 22, h / 2 - 1, 9);
}

void doubleEarnings(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    ui::plate(a, false, kGreen.darker(0.15), h * 0.35);
    ui::playBadge(a, 20, h / 2 - 1, 12, kRed);
    drawCoin(a, 48, h / 2 - 1, 10);
    Rgb ink = kInk;
    a.text("x2", Font::Black, h * 0.55, w - 34, h / 2 - 1, kGold, Align::Center, 0, &ink, 2);
}

std::vector<ImageRule> rules() {
    std::vector<ImageRule> r = {
        {"images/icons/endDialogBox.png", 320, 341, dialog},
        {"images/icons/endDialogBoxBlank.png", 320, 100, blankBox},
        {"images/icons/btnEndStats.png", 125, 46,
         [](Art& a, const ImageSpec&) { endButton(a, "STATS", kPurple.darker(0.1), 2); }},
        {"images/icons/btnEndRewards.png", 125, 46,
         [](Art& a, const ImageSpec&) { endButton(a, "REWARDS", kOrange.darker(0.15), 3); }},
        {"images/icons/btnEndNext.png", 125, 46, [](Art& a, const ImageSpec&) { endButton(a, "NEXT", kCyanDark, 1); }},
        {"images/icons/btnDoubleEarnings2.png", 120, 40, doubleEarnings},
    };
    for (const char* kind : {"Freeze", "Shield", "Health", "Multiplier", "CureDebuff"})
        r.push_back({std::string("images/icons/icnLoot") + kind + ".png", 35, 35, lootIcon});
    return r;
}

// Built during static initialisation, which is what hands the rules over; nothing else here refers
// to it.
const Register kPrize(rules());

}  // namespace
}  // namespace assetgen
