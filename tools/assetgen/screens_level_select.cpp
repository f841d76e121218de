// The level select: the map of the seven territories with its winding road,
// the level buttons, boss badges, locks, the hero marker and the piggy badge.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;
using ui::isDown;

constexpr double kMapW = 320, kMapH = 1369;

// Where each level's button stands, in map units from the map's bottom edge
// (y) and from its left edge (x). The screen places its buttons on these.
struct Spot {
    double x, up;
};
constexpr std::array<Spot, 20> kSpots = {{{160, 64},  {208, 114}, {112, 163},  {160, 213},  {208, 262},
                                          {112, 312}, {160, 362}, {208, 411},  {112, 461},  {160, 510},
                                          {208, 560}, {112, 650}, {160, 719},  {208, 788},  {112, 856},
                                          {160, 925}, {208, 994}, {112, 1062}, {160, 1131}, {208, 1200}}};
// First level of each territory, and its colour.
constexpr std::array<int, 7> kFirst = {1, 3, 6, 9, 12, 15, 18};
const std::array<Rgb, 7> kZone = {hex(0x1f6f8b), hex(0x2f7d4a), hex(0x9a5a22), hex(0x6a3fa0),
                                  hex(0x9b2f3a), hex(0x3b7fb5), hex(0x8c7420)};

// The zone signs' top left corners (56 x 20), as screens/level_select.cpp has them.
constexpr std::array<std::pair<double, double>, 7> kSigns = {
    {{18, 1335}, {18, 1196.5}, {18, 1048}, {18, 899}, {150, 700}, {246, 440}, {246, 307}}};

double spotY(int level) { return kMapH - kSpots[static_cast<size_t>(level - 1)].up; }
double spotX(int level) { return kSpots[static_cast<size_t>(level - 1)].x; }

// Boundary (map y) below territory t: halfway between its first level and the one before.
double zoneBottom(int t) {
    return t == 0 ? kMapH : (spotY(kFirst[static_cast<size_t>(t)]) + spotY(kFirst[static_cast<size_t>(t)] - 1)) / 2;
}
double zoneTop(int t) { return t == 6 ? 0 : zoneBottom(t + 1); }

void zoneScenery(Art& a, int t, double top, double bottom) {
    double w = a.width(), h = bottom - top;
    Rgb c = kZone[static_cast<size_t>(t)];
    // Two silhouette rows hugging the edges leave the middle to the road.
    drawSkyline(a, -6, bottom, 70, h * 0.7, c.darker(0.55), 17 + t * 5, true);
    drawSkyline(a, w - 64, bottom, 70, h * 0.7, c.darker(0.55), 41 + t * 3, true);
    cairo_t* cr = a.cr();
    switch (t) {
        case 1:  // greenhouses: domes
        case 5:  // ice: crystals
            for (int i = 0; i < 3; ++i) {
                double x = i % 2 ? w - 30 : 30, y = top + h * (0.25 + 0.25 * i);
                if (t == 1)
                    a.circle(x, y, 16), a.fillVertical(c.lighter(0.3).alpha(0.5), c.darker(0.3).alpha(0.5), true);
                else
                    a.polygon({x, y - 22, x + 10, y, x, y + 16, x - 10, y}),
                        a.fillVertical(kWhite.alpha(0.5), c.alpha(0.4), true);
                a.stroke(kInk.alpha(0.6), 1.5);
            }
            break;
        case 2:
        case 4:  // scrapyard and forge: turning gears
            for (int i = 0; i < 2; ++i)
                drawGear(a, i ? w - 28 : 28, top + h * (0.3 + 0.4 * i), 15, 9, c.darker(0.2), kInk.alpha(0.8));
            break;
        case 3:
        case 6:  // neon and the fortress: beacons
            for (int i = 0; i < 2; ++i) {
                double x = i ? w - 26 : 26, y = top + h * (0.35 + 0.3 * i);
                a.circle(x, y, 18), a.fillRadial(x, y, 18, c.lighter(0.6).alpha(0.7), c.alpha(0));
                a.circle(x, y, 4), a.fill(kWhite.alpha(0.9));
            }
            break;
        default:
            for (int i = 0; i < 12; ++i) a.circle(20 + i * 25, top + 10 + (i * 37) % 60, 1), a.fill(kWhite.alpha(0.5));
            break;
    }
    cairo_new_path(cr);
    // The territory's number on a small sign, where the screen's table puts
    // it: off the road, and never under the back button or the piggy badge.
    const auto [sx, sy] = kSigns[static_cast<size_t>(t)];
    a.roundRect(sx, sy, 56, 20, 5), a.fill(kInk.alpha(0.65), true), a.stroke(c.lighter(0.4), 1.5);
    a.text("ZONE " + std::to_string(t + 1), Font::Techno, 11, sx + 28, sy + 10, c.lighter(0.6));
}

// The road through every spot as one smooth curve (Catmull-Rom as Béziers).
void roadPath(Art& a, int from, int to) {
    cairo_t* cr = a.cr();
    auto P = [](int l) { return std::pair<double, double>{spotX(std::clamp(l, 1, 20)), spotY(std::clamp(l, 1, 20))}; };
    cairo_move_to(cr, P(from).first, P(from).second);
    for (int l = from; l < to; ++l) {
        auto [x0, y0] = P(l - 1);
        auto [x1, y1] = P(l);
        auto [x2, y2] = P(l + 1);
        auto [x3, y3] = P(l + 2);
        cairo_curve_to(cr, x1 + (x2 - x0) / 6, y1 + (y2 - y0) / 6, x2 - (x3 - x1) / 6, y2 - (y3 - y1) / 6, x2, y2);
    }
}

void map(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fill(kNight);
    for (int t = 0; t < 7; ++t) {
        double top = zoneTop(t), bottom = zoneBottom(t);
        Rgb c = kZone[static_cast<size_t>(t)];
        a.roundRect(0, top, w, bottom - top, 0), a.fillVertical(c.darker(0.55), c.darker(0.3));
        // A lit valley along the road (flat tones keep the big PNG quick to write).
        cairo_save(a.cr());
        a.roundRect(0, top, w, bottom - top, 0);
        cairo_clip(a.cr());
        roadPath(a, 1, 20), a.stroke(c.alpha(0.22), 130);
        roadPath(a, 1, 20), a.stroke(c.alpha(0.22), 80);
        cairo_restore(a.cr());
    }
    for (int t = 0; t < 7; ++t) zoneScenery(a, t, zoneTop(t), zoneBottom(t));
    // Seams between territories: a dark band with a glowing rim.
    for (int t = 1; t < 7; ++t) {
        double y = zoneBottom(t);
        a.roundRect(0, y - 5, w, 10, 0), a.fillVertical(kInk.alpha(0), kInk.alpha(0.7));
        a.roundRect(0, y + 4, w, 2, 0), a.fill(kCyan.alpha(0.35));
    }
    // Beyond level 20: the last citadel's glow at the very top.
    a.roundRect(0, 0, w, 130, 0), a.fillVertical(kGold.alpha(0.25), kGold.alpha(0));
    // The road: ink edge, steel bed, lit centre dashes.
    roadPath(a, 1, 20), a.stroke(kInk, 22);
    roadPath(a, 1, 20), a.stroke(kSteel.lighter(0.1), 16);
    roadPath(a, 1, 20), a.stroke(kSteelLight.darker(0.1), 10);
    double dash[] = {6, 9};
    cairo_set_dash(a.cr(), dash, 2, 0);
    roadPath(a, 1, 20), a.stroke(kCyan.alpha(0.85), 2.5);
    cairo_set_dash(a.cr(), nullptr, 0, 0);
    // A landing pad under each button, larger for the bosses.
    for (int l = 1; l <= 20; ++l) {
        bool boss = l == 2 || l == 5 || l == 8 || l == 11 || l == 14 || l == 17 || l == 20;
        double r = boss ? 32 : 27, x = spotX(l), y = spotY(l);
        a.circle(x, y + 3, r), a.fillRadial(x, y + 3, r, (boss ? kOrange : kCyan).alpha(0.45), kCyan.alpha(0));
        cairo_save(a.cr());
        cairo_translate(a.cr(), x, y + 10);
        cairo_scale(a.cr(), 1, 0.4);
        a.circle(0, 0, r - 4), a.fill(kInk.alpha(0.55), true), a.stroke((boss ? kOrange : kCyan).alpha(0.7), 2.5);
        cairo_restore(a.cr());
    }
}

// The fog over the map ahead of the player: the screen slides it up as far
// as the player has come. Opaque night above, a ragged soft lower edge
// (kFogBand high) with a faint scanner glow where the map comes clear.
constexpr double kFogBand = 64;  // the screen's kLevelFogBand

void mask(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height(), edge = h - kFogBand;
    Rgb fog = hex(0x0a0f22);
    a.roundRect(0, 0, w, edge, 0), a.fill(fog);
    a.roundRect(0, edge, w, kFogBand, 0), a.fillVertical(fog, fog.alpha(0));
    // Deterministic scatter for the clouds and stars.
    unsigned seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<double>((seed >> 8) & 0xffff) / 65535.0;
    };
    // Drifting cloud banks, thickest just above the ragged edge.
    for (int i = 0; i < 90; ++i) {
        double x = rnd() * w, y = rnd() * edge, r = 30 + rnd() * 50;
        a.circle(x, y, r), a.fillRadial(x, y, r, kSteelLight.alpha(0.08), kSteelLight.alpha(0));
    }
    for (int i = 0; i < 14; ++i) {
        double x = i * w / 13 + (rnd() - 0.5) * 16, y = edge + 6 + rnd() * 18, r = 26 + rnd() * 12;
        a.circle(x, y, r), a.fillRadial(x, y, r, fog.alpha(0.8), fog.alpha(0));
    }
    for (int i = 0; i < 70; ++i) {
        double x = rnd() * w, y = rnd() * (edge - 20), r = 0.6 + rnd() * 0.9;
        a.circle(x, y, r), a.fill(kWhite.alpha(0.25 + rnd() * 0.4));
    }
    // The frontier: a thin cyan haze where the fog thins out.
    a.roundRect(0, edge + 12, w, 16, 0), a.fillVertical(kCyan.alpha(0), kCyan.alpha(0.16));
    a.roundRect(0, edge + 28, w, 14, 0), a.fillVertical(kCyan.alpha(0.16), kCyan.alpha(0));
}

// The keyboard focus: a bright ring with four ticks, drawn around a button.
void focusRing(Art& a, const ImageSpec&) {
    double c = a.width() / 2;
    a.circle(c, c, c - 1), a.fillRadial(c, c, c - 1, kCyan.alpha(0), kCyan.alpha(0.45));
    a.circle(c, c, c - 6), a.stroke(kInk.alpha(0.7), 5);
    a.circle(c, c, c - 6), a.stroke(kWhite, 2.5);
    for (int i = 0; i < 4; ++i) {
        double t = i * M_PI / 2 + M_PI / 4, r0 = c - 9, r1 = c - 1;
        cairo_move_to(a.cr(), c + r0 * std::cos(t), c + r0 * std::sin(t));
        cairo_line_to(a.cr(), c + r1 * std::cos(t), c + r1 * std::sin(t));
        a.stroke(kGold, 3);
    }
}

void levelButton(Art& a, const ImageSpec& s) {
    double r = a.width() / 2, dy = isDown(s) ? 2 : 0;
    bool down = dy > 0;
    a.circle(r, r + 1.5, r - 1.5), a.fill(kInk.alpha(0.45));
    a.circle(r, r + dy - 0.5, r - 2),
        a.fillVertical(kCyan.lighter(down ? 0 : 0.2), kCyanDark.darker(down ? 0.4 : 0.1), true);
    a.stroke(kInk, 2.2);
    a.circle(r, r + dy - 0.5, r - 6.5), a.fillVertical(kCyanDark.darker(down ? 0.5 : 0.25), kPanel, true);
    a.stroke(kCyan.lighter(0.3).alpha(0.8), 1.2);
    a.roundRect(r - 9, r + dy - r + 5.5, 18, 4, 2), a.fill(kWhite.alpha(down ? 0.15 : 0.35));
    std::string n = std::to_string(ui::stemNumber(s));
    Rgb outline = kInk;
    a.text(n, Font::Black, n.size() > 1 ? 17 : 19, r, r + dy, kCream, Align::Center, 27, &outline, 1.2);
}

void lockedButton(Art& a, const ImageSpec& s) {
    double r = a.width() / 2, dy = isDown(s) ? 2 : 0;
    Rgb grey = hex(0x6d7482).darker(dy > 0 ? 0.25 : 0);
    a.circle(r, r + 1.5, r - 1.5), a.fill(kInk.alpha(0.45));
    a.circle(r, r + dy - 0.5, r - 2), a.fillVertical(grey.lighter(0.25), grey.darker(0.35), true), a.stroke(kInk, 2.2);
    a.circle(r, r + dy - 0.5, r - 6.5), a.fill(grey.darker(0.45), true), a.stroke(kInk.alpha(0.6), 1);
    ui::padlock(a, r, r + dy - 3, 24, hex(0xb8bec9));
}

// Five guardian faces on spiked badges, hotter in colour the further up the map.
void bossIcon(Art& a, const ImageSpec& s) {
    int k = std::clamp(ui::stemNumber(s), 1, 5);
    double c = a.width() / 2;
    const Rgb rims[] = {kOrange, hex(0xe8a23a), kRed, kPurple, hex(0xd62e2e)};
    Rgb rim = rims[k - 1];
    cairo_t* cr = a.cr();
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
        double t = i * M_PI / 12, rr = i % 2 ? c - 5 : c - 1;
        cairo_line_to(cr, c + rr * std::cos(t), c + rr * std::sin(t));
    }
    cairo_close_path(cr);
    a.fillRadial(c, c * 0.8, c, rim.lighter(0.3), rim.darker(0.35), true), a.stroke(kInk, 2);
    a.circle(c, c, c - 8), a.fillVertical(hex(0x2a2230), kInk, true), a.stroke(kInk, 1.5);
    // The face: a metal skull whose details tell the bosses apart.
    Rgb metal = hex(0xd9dde6);
    cairo_save(cr);
    cairo_translate(cr, c, c + 1);
    double u = (c - 8) / 16;
    cairo_scale(cr, u, u);
    if (k == 2 || k == 5) {  // horns
        a.polygon({-10, -8, -17, -19, -5, -11}), a.fill(metal.darker(0.2), true), a.stroke(kInk, 1.2);
        a.polygon({10, -8, 17, -19, 5, -11}), a.fill(metal.darker(0.2), true), a.stroke(kInk, 1.2);
    }
    if (k == 4)
        a.polygon({-9, -10, -9, -17, -4, -13, 0, -19, 4, -13, 9, -17, 9, -10}), a.fill(kGold, true),
            a.stroke(kInk, 1.2);
    a.roundRect(-10, -11, 20, 18, 7), a.fillVertical(metal, metal.darker(0.35), true), a.stroke(kInk, 1.4);
    a.roundRect(-7, 5, 14, 7, 2), a.fill(metal.darker(0.3), true), a.stroke(kInk, 1.2);
    for (double x : {-3.5, 0.0, 3.5}) a.roundRect(x - 1, 6, 2, 5, 0.5), a.fill(kInk);
    Rgb eye = k == 3 ? kGreen : k == 4 ? kPurple.lighter(0.4) : kRed;
    if (k == 3) {  // one great eye
        a.circle(0, -3, 5), a.fillRadial(0, -3, 5, kWhite, eye, true), a.stroke(kInk, 1.2);
    } else {
        a.polygon({-8, -6, -2, -3, -7, 0}), a.fillRadial(-5, -3, 5, kWhite, eye, true), a.stroke(kInk, 1);
        a.polygon({8, -6, 2, -3, 7, 0}), a.fillRadial(5, -3, 5, kWhite, eye, true), a.stroke(kInk, 1);
    }
    if (k == 1) {  // a riveted jaw plate and a scar
        cairo_move_to(cr, 4, -10), cairo_line_to(cr, 7, -6), a.stroke(kInk, 1.2);
    }
    cairo_restore(cr);
    if (k == 5) {  // the last three bosses share a crown of flame
        a.circle(c, 7, 4), a.fillRadial(c, 7, 4, kGold, kOrange.alpha(0));
    }
}

void highlight(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(2, 2, w - 4, h - 4, (w - 4) / 2), a.fillRadial(w / 2, h / 2, h / 2, kCyan.alpha(0.7), kCyan.alpha(0));
    a.roundRect(w / 2 - 4, 8, 8, h - 16, 4), a.fillVertical(kWhite.alpha(0.1), kWhite.alpha(0.85));
    for (int i = 0; i < 3; ++i) {
        double y = 14 + i * 20;
        a.polygon({w / 2 - 9, y + 8, w / 2, y, w / 2 + 9, y + 8, w / 2 + 9, y + 13, w / 2, y + 5, w / 2 - 9, y + 13});
        a.fill(kCyan.lighter(0.4).alpha(0.5 + 0.2 * i));
    }
}

void heroMarker(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    cairo_save(a.cr());
    cairo_translate(a.cr(), w / 2, h - 3);
    cairo_scale(a.cr(), 1, 0.3);
    a.circle(0, 0, 14), a.fill(kInk.alpha(0.45));
    cairo_restore(a.cr());
    drawHero(a, w / 2 - 4, h / 2 + 0.5, 48);
}

void piggyBox(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.panel(1, 1, w - 2, h - 2, h * 0.4, kCream.darker(0.05), hex(0x5c3312), 2);
    a.roundRect(6, h * 0.3, w - 12, h * 0.45, h * 0.2), a.fill(hex(0x5c3312).alpha(0.12));
}

void piggy(Art& a, const ImageSpec& s) {
    int n = ui::stemNumber(s);
    ui::pig(a, a.width() / 2, a.height() / 2 + 5, a.height() * 0.95, n - 1, n == 3);
}

void lootCoin(Art& a, const ImageSpec&) {
    double r = a.width() / 2;
    drawCoin(a, r, r, r - 3);
    a.circle(r - r * 0.35, r - r * 0.4, r * 0.16), a.fill(kWhite.alpha(0.5));
}

const Register kLevelSelect({
    {"images/level_select/bgLevelSelectColored.png", kMapW, kMapH, map},
    {"images/level_select/bgLevelSelectMask.png", kMapW, kMapH, mask},
    {"images/level_select/btnLevel*.png", 43, 43, levelButton},
    {"images/level_select/btnLockedLevel*.png", 43, 43, lockedButton},
    {"images/level_select/icnBoss*.png", 50, 50, bossIcon},
    {"images/level_select/icnLevelSelectHighlight.png", 36, 78, highlight},
    {"images/level_select/icnLevelSelectZennoMekko.png", 46, 54, heroMarker},
    {"images/level_select/uiLevelFocus.png", 60, 60, focusRing},
    {"images/piggy/piggyBankBoxNumber.png", 80, 28, piggyBox},
    {"images/piggy/piggy*.png", 70, 60, piggy},
    {"images/icons/icnLootCoin.png", 120, 120, lootCoin},
});

}  // namespace
}  // namespace assetgen
