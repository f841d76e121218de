// Panels the battle shows over its backdrop: the minimap's backing and the
// prize-pool box the reward orbs fly into (the game writes the pool on it in
// dark brown, so its face stays light).
#include <cmath>

#include "backdrop_common.h"
#include "figures.h"

namespace assetgen::backdrop {
namespace {

void miniMapBackground(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(4, 6, w - 8, h - 8, 16), a.fill(kInk.alpha(0.4));
    a.roundRect(3, 3, w - 6, h - 8, 16), a.fillVertical(kPanel.alpha(0.92), kNight.alpha(0.92), true),
        a.stroke(kInk, 2.5);
    a.roundRect(6, 6, w - 12, h - 14, 13), a.stroke(kCyan.alpha(0.55), 1.5);
    // A faint map grid for the nodes and path the animation draws on top.
    cairo_save(a.cr());
    a.roundRect(8, 8, w - 16, h - 18, 12);
    cairo_clip(a.cr());
    for (double x = 8 + 16; x < w - 8; x += 16) a.roundRect(x, 8, 0.8, h, 0), a.fill(kCyan.alpha(0.07));
    for (double y = 8 + 16; y < h - 8; y += 16) a.roundRect(8, y, w, 0.8, 0), a.fill(kCyan.alpha(0.07));
    a.roundRect(8, 8, w - 16, (h - 18) * 0.4, 12), a.fill(kWhite.alpha(0.06));
    cairo_restore(a.cr());
    for (double x : {16.0, w - 16}) a.circle(x, 15, 2.2), a.fill(kSteelLight, true), a.stroke(kInk, 1);
    for (double x : {16.0, w - 16}) a.circle(x, h - 20, 2.2), a.fill(kSteelLight, true), a.stroke(kInk, 1);
}

void coinBag(Art& a, double cx, double cy, double s) {
    cairo_t* cr = a.cr();
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.42);
    cairo_curve_to(cr, cx - s * 0.9, cy - s * 0.1, cx - s * 0.75, cy + s * 0.5, cx, cy + s * 0.5);
    cairo_curve_to(cr, cx + s * 0.75, cy + s * 0.5, cx + s * 0.9, cy - s * 0.1, cx + s * 0.3, cy - s * 0.42);
    cairo_close_path(cr);
    a.fillVertical(hex(0xc8904a), hex(0x7a4a1e), true), a.stroke(kInk, 1.4);
    a.polygon({cx - s * 0.3, cy - s * 0.42, cx - s * 0.42, cy - s * 0.62, cx + s * 0.42, cy - s * 0.62, cx + s * 0.3,
               cy - s * 0.42});
    a.fill(hex(0xa06a30), true), a.stroke(kInk, 1.2);
    a.roundRect(cx - s * 0.34, cy - s * 0.46, s * 0.68, s * 0.1, s * 0.05), a.fill(kGold);
    drawCoin(a, cx + s * 0.05, cy + s * 0.1, s * 0.26);
}

void prizePoolBox(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.panel(1, 1, w - 2, h - 2, h * 0.4, kTile, kTileEdge.darker(0.35), 2);
    a.roundRect(5, 5, h - 10, h - 11, (h - 10) / 2), a.fill(hex(0x6a3a1a, 0.18));
    coinBag(a, 5 + (h - 10) / 2, h / 2 - 0.5, h * 0.68);
}

const Register kPanels({
    {"images/minimap/bgMiniMap.png", 321, 160, miniMapBackground},
    {"images/ppbank/prizePoolNumberBox.png", 70, 30, prizePoolBox},
});

}  // namespace
}  // namespace assetgen::backdrop
