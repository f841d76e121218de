#pragma once
// Pieces the word board's art shares: the letter a file is about, its
// points, the tile plate, pill buttons, padlocks and stars, so the rack, the
// input row and the chooser read as one set.
#include <cctype>
#include <cmath>
#include <string>

#include "registry.h"

namespace assetgen::board {

using namespace palette;

// Letters and numbers on tiles: dark navy, so they hold under every tint.
constexpr Rgb kGlyph = hex(0x15203a);
// Multiplier accents of the input row: x2 blue, x3 orange, x4 red.
constexpr Rgb kX2 = hex(0x2f7fe8), kX3 = hex(0xff8a1f), kX4 = hex(0xe8384f);

inline Rgb multiplierAccent(int m) { return m == 2 ? kX2 : m == 3 ? kX3 : m == 4 ? kX4 : kSteelLight; }

inline bool isDown(const ImageSpec& s) {
    const std::string st = s.stem();
    return st.size() >= 4 && st.compare(st.size() - 4, 4, "Down") == 0;
}

// The capital right after `prefix` in the file's stem ("icnX2LetterQ" -> "Q").
inline std::string letterAfter(const ImageSpec& s, const std::string& prefix) {
    const std::string st = s.stem();
    auto at = st.find(prefix);
    if (at == std::string::npos || at + prefix.size() >= st.size()) return "";
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(st[at + prefix.size()])));
    return c >= 'A' && c <= 'Z' ? std::string(1, c) : "";
}

// The game's letter points: 1 for the common letters, 2 and 3 for the rarer.
inline int letterPoints(char c) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::string("adegilnorstu").find(c) != std::string::npos) return 1;
    if (std::string("bcfhmpvw").find(c) != std::string::npos) return 2;
    if (std::string("jkqxyz").find(c) != std::string::npos) return 3;
    return 0;
}

// A thick bevelled plate: drop shadow, rim, lit body, top gloss. Pressed
// plates are darker and sit 2 units lower, without the shadow under them.
inline void plate(Art& a, double x, double y, double w, double h, double r, const Rgb& body, const Rgb& edge, bool down,
                  double edgeW = 2, double pressedDarken = 0.18) {
    double dy = down ? 2 : 0;
    Rgb b = down ? body.darker(pressedDarken) : body;
    if (!down) a.roundRect(x, y + 2.5, w, h - 2.5, r), a.fill(kInk.alpha(0.35));
    a.roundRect(x + edgeW / 2, y + edgeW / 2 + dy, w - edgeW, h - 2.5 - edgeW, r);
    a.fillVertical(b.lighter(0.18), b.darker(0.12), true);
    a.stroke(edge, edgeW);
    // Bevel: a light inner rim on top, a darker band at the foot.
    double ix = x + edgeW + 1, iw = w - 2 * edgeW - 2;
    a.roundRect(ix, y + edgeW + 1 + dy, iw, (h - 2.5 - 2 * edgeW - 2) * 0.42, std::max(0.0, r - edgeW - 1));
    a.fill(kWhite.alpha(down ? 0.10 : 0.28));
    a.roundRect(ix, y + h - 2.5 - edgeW - 5 + dy, iw, 4, 2);
    a.fill(b.darker(0.25).alpha(0.45));
}

// A recessed socket: darker than what it is cut into, with a lit lower lip.
inline void socket(Art& a, double x, double y, double w, double h, double r, const Rgb& body, double depth = 0.35) {
    a.roundRect(x, y, w, h, r), a.fill(kInk.alpha(depth));
    a.roundRect(x + 1, y + 2, w - 2, h - 3, std::max(0.0, r - 1)), a.fillVertical(body.darker(0.35), body, false);
    a.roundRect(x + 0.5, y + 0.5, w - 1, h - 1, r), a.stroke(kWhite.alpha(0.18), 1);
}

// Star of `n` points centred on (cx, cy).
inline void starPath(Art& a, double cx, double cy, double r, double inner, int n = 5, double turn = -M_PI / 2) {
    cairo_t* cr = a.cr();
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * n; ++i) {
        double t = turn + M_PI * i / n, rr = i % 2 ? inner : r;
        double px = cx + rr * std::cos(t), py = cy + rr * std::sin(t);
        i == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// A padlock of height `s` centred on (cx, cy).
inline void padlock(Art& a, double cx, double cy, double s, const Rgb& body, const Rgb& ink) {
    double bw = s * 0.78, bh = s * 0.56, top = cy - s * 0.5 + s * 0.44;
    cairo_t* cr = a.cr();
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top, s * 0.25, M_PI, 2 * M_PI);
    a.stroke(ink, s * 0.2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, top, s * 0.25, M_PI, 2 * M_PI);
    a.stroke(body.mix(kWhite, 0.3), s * 0.09);
    a.roundRect(cx - bw / 2, top, bw, bh, s * 0.1);
    a.fillVertical(body.lighter(0.3), body.darker(0.2), true);
    a.stroke(ink, s * 0.07);
    a.circle(cx, top + bh * 0.42, s * 0.08), a.fill(ink);
    a.roundRect(cx - s * 0.035, top + bh * 0.42, s * 0.07, bh * 0.32, s * 0.03), a.fill(ink);
}

// Pill button of the board: coloured body, dark rim, a label in the title
// font and an optional icon drawn at its left (the icon gets its centre).
template <class Icon>
void pillButton(Art& a, const std::string& label, const Rgb& body, bool down, double labelSize, Icon icon) {
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    plate(a, 1, 1, w - 2, h - 2, (h - 2) * 0.42, body, kInk, down, 2);
    Rgb outline = kInk.alpha(0.75);
    double cy = (h - 2.5) / 2 + 1 + dy;
    double iconW = icon(a, 0.0, 0.0, true);  // measure only
    double textX = iconW > 0 ? 6 + iconW + (w - 6 - iconW) / 2 - 3 : w / 2;
    double room = iconW > 0 ? w - iconW - 16 : w - 16;
    if (iconW > 0) icon(a, 6 + iconW / 2, cy, false);
    a.text(label, Font::Techno, labelSize, textX, cy, kWhite, Align::Center, room, &outline, 1.4);
}

inline double noIcon(Art&, double, double, bool) { return 0; }

}  // namespace assetgen::board
