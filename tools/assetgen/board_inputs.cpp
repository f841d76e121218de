// The word input row: its backing strip, the empty boxes of each
// multiplier, the letters as they stand in x1-x4 boxes, the submit button
// and the critical-word banners.
#include "board_common.h"

namespace assetgen::board {
namespace {

// Effective multiplier from a file name: "icnBlankX3", "icnX4LetterB"; 1 otherwise.
int multiplierOf(const ImageSpec& s) {
    const std::string st = s.stem();
    for (int m = 2; m <= 4; ++m) {
        const std::string tag(1, static_cast<char>('0' + m));
        if (st.rfind("icnX" + tag, 0) == 0 || st == "icnBlankX" + tag) return m;
    }
    return 1;
}

// Empty box: a dark slot; the multiplier boxes carry their accent rim and
// mark, big enough to read before a letter covers it.
void emptyBox(Art& a, const ImageSpec& s) {
    double w = a.width(), h = a.height();
    int m = multiplierOf(s);
    bool left = s.stem() == "icnBlankLeft";
    cairo_t* cr = a.cr();
    double x = 1.5, y = 1.5, bw = w - 3, bh = h - 3, r = 5, rl = left ? 13 : 5;
    auto path = [&](double inset) {
        double x0 = x + inset, y0 = y + inset, x1 = x + bw - inset, y1 = y + bh - inset;
        double rr = std::max(0.0, r - inset), lr = std::max(0.0, rl - inset);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x1 - rr, y0 + rr, rr, -M_PI / 2, 0);
        cairo_arc(cr, x1 - rr, y1 - rr, rr, 0, M_PI / 2);
        cairo_arc(cr, x0 + lr, y1 - lr, lr, M_PI / 2, M_PI);
        cairo_arc(cr, x0 + lr, y0 + lr, lr, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
    path(0), a.fillVertical(kPanel.darker(0.45), kPanel.lighter(0.05));
    path(0), a.stroke(m > 1 ? multiplierAccent(m) : kSteelLight.alpha(0.8), m > 1 ? 2.2 : 1.4);
    path(2.5), a.stroke(kInk.alpha(0.5), 1.2);
    if (m > 1) {
        Rgb outline = kInk;
        a.text(std::string{'x', static_cast<char>('0' + m)}, Font::Techno, 15, w / 2, h / 2,
               multiplierAccent(m).lighter(0.15), Align::Center, 0, &outline, 1.2);
    }
}

// A placed letter: a light plate (the game tints video letters red-pink over
// it, in every multiplier) with the dark capital. x1 is plain cream; x2, x3,
// x4 are blue, orange and red plates with a thick rim and a corner badge.
void letterBox(Art& a, const ImageSpec& s) {
    std::string l = letterAfter(s, "Letter");
    double w = a.width(), h = a.height();
    int m = multiplierOf(s);
    Rgb body = m == 1 ? kTile.lighter(0.2) : multiplierAccent(m).mix(kWhite, m == 2 ? 0.62 : 0.6);
    Rgb edge = m == 1 ? kTileEdge.darker(0.3) : multiplierAccent(m).darker(0.25);
    plate(a, 1, 1, w - 2, h - 2, 6, body, edge, false, m == 1 ? 2 : 2.8);
    a.text(l, Font::Black, h * 0.5, w / 2, h * 0.43, kGlyph, Align::Center, w - 10);
    if (m > 1) {
        double bw = 17, bh = 11, bx = w - bw - 1, by = h - bh - 3.5;
        a.roundRect(bx, by, bw, bh, 4), a.fill(multiplierAccent(m).darker(0.1), true), a.stroke(kInk, 1.2);
        a.text(std::string{'x', static_cast<char>('0' + m)}, Font::Techno, 9.5, bx + bw / 2, by + bh / 2, kWhite);
    }
}

// Backing strip of the seven boxes (box i centred at x = 28 + 44 (i - 1),
// y = 26): a dark rail, with coloured zones under boxes 4-5 and 6-7.
void inputStrip(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fillVertical(kSteel.darker(0.1), kPanel.darker(0.3));
    a.roundRect(0, 0, w, 2, 0), a.fill(kSteelLight);
    a.roundRect(0, h - 2, w, 2, 0), a.fill(kInk);
    auto zone = [&](double x0, double x1, const Rgb& c) {
        a.roundRect(x0, 3, x1 - x0, h - 6, 7), a.fill(c.alpha(0.22), true), a.stroke(c.alpha(0.9), 1.4);
        a.roundRect(x0 + 6, h - 4.5, x1 - x0 - 12, 2.5, 1.2), a.fill(c);
    };
    double pitch = 44, c1 = 28;
    zone(c1 + 3 * pitch - 22, c1 + 4 * pitch + 21, kX2);
    zone(c1 + 5 * pitch - 21, c1 + 6 * pitch + 22, kX3);
    for (int i = 0; i < 7; ++i) {
        double cx = c1 + i * pitch;
        a.roundRect(cx - 21, 3.5, 42, 46, 6), a.fill(kInk.alpha(0.45));
    }
}

void submitButton(Art& a, const ImageSpec& s) { pillButton(a, "SUBMIT", kGreen.darker(0.15), isDown(s), 17, noIcon); }

// Text filled top-to-bottom with a gradient, over a dark outline.
void gradientText(Art& a, const std::string& t, double size, double x, double y, double maxW, const Rgb& top,
                  const Rgb& bottom) {
    Rgb ink = kInk;
    a.text(t, Font::Techno, size, x, y + 2.5, kInk.alpha(0.6), Align::Center, maxW, &ink, 3.5);
    a.text(t, Font::Techno, size, x, y, kInk, Align::Center, maxW, &ink, 3.5);
    cairo_t* cr = a.cr();
    cairo_push_group(cr);
    a.text(t, Font::Techno, size, x, y, kWhite, Align::Center, maxW);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    a.roundRect(0, y - size * 0.5, a.width(), size, 0);
    a.fillVertical(top, bottom);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

// The critical banners: a slanted dark streak with speed lines and the
// shout in hot yellow-orange; each longer word gets a louder banner.
void criticalBanner(Art& a, int level) {
    double w = a.width(), h = a.height(), cy = h / 2;
    Rgb glow = level == 3 ? kRed : kOrange;
    a.polygon({-4, cy - 38, w + 4, cy - 60, w + 4, cy + 40, -4, cy + 62}), a.fill(glow.alpha(0.35));
    a.polygon({0, cy - 32, w, cy - 54, w, cy + 34, 0, cy + 56});
    a.fillVertical(hex(0x1a1020), hex(0x05060c), true), a.stroke(kGold, 2.5);
    unsigned seed = 5u + level;
    for (int i = 0; i < 16; ++i) {
        seed = seed * 1664525u + 1013904223u;
        double y = cy - 40 + (seed >> 8) % 80, x = (seed >> 16) % 200, len = 40 + (seed >> 4) % 90;
        a.roundRect(x, y - 0.8, len, 1.6, 0.8), a.fill(kCream.alpha(0.18));
    }
    for (int i = 0; i < level; ++i) {
        double sx = w - 28 - i * 22, sy = cy - 40 + i * 6;
        starPath(a, sx, sy, 9, 3.6), a.fill(kGold, true), a.stroke(kInk, 1.5);
    }
    Rgb top = hex(0xfff6a0), bottom = level == 3 ? hex(0xff5a1f) : hex(0xff9a1f);
    if (level == 1) {
        gradientText(a, "CRITICAL!", 56, w / 2, cy + 2, w - 30, top, bottom);
    } else {
        const char* kicker = level == 2 ? "SUPER" : "ULTRA";
        const char* word = level == 2 ? "CRITICAL!" : "COMBO!";
        gradientText(a, kicker, 28, w / 2 - 40, cy - 24, w - 60, kCream, kGold);
        gradientText(a, word, 52, w / 2 + 6, cy + 14, w - 30, top, bottom);
    }
}

const Register kInputs({
    {"images/letters/icnBlank*.png", 40, 44, emptyBox},
    {"images/letters/x1/icnX1Letter*.png", 40, 44, letterBox},
    {"images/letters/x2/icnX2Letter*.png", 40, 44, letterBox},
    {"images/letters/x3/icnX3Letter*.png", 40, 44, letterBox},
    {"images/letters/x4/icnX4Letter*.png", 40, 44, letterBox},
    {"images/uiInputs.png", 320, 52, inputStrip},
    {"images/btnSubmit*.png", 90, 40, submitButton},
    {"images/overlayP/overlay1.png", 320, 160, [](Art& a, const ImageSpec&) { criticalBanner(a, 1); }},
    {"images/overlayP/overlay2.png", 320, 160, [](Art& a, const ImageSpec&) { criticalBanner(a, 2); }},
    {"images/overlayP/overlay3.png", 320, 160, [](Art& a, const ImageSpec&) { criticalBanner(a, 3); }},
});

}  // namespace
}  // namespace assetgen::board
