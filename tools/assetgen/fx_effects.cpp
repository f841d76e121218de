// The battle's short effects: the three explosions (hit spark, ordinary
// enemy destroyed, guardian destroyed; the medium one also blows up a hot
// potato on the rack), the five power-up effects, the hero's death sparks,
// and the soft dot the board's particle puffs are made of.
#include "figures.h"
#include "fx_common.h"

namespace assetgen::fx {
namespace {

// --- Explosions ------------------------------------------------------------

// The blast itself: a ragged star of fire, white-hot in the middle.
void blast(Art& a, unsigned seed) {
    double c = a.width() / 2;
    cairo_t* cr = a.cr();
    Rand r(seed);
    const int kPoints = 13;
    auto star = [&](double outer, double inner, double jitter) {
        cairo_new_path(cr);
        for (int i = 0; i < kPoints * 2; ++i) {
            double t = i * M_PI / kPoints, rr = (i % 2 ? inner : outer) * (1 - jitter * r());
            if (i == 0)
                cairo_move_to(cr, c + rr * std::cos(t), c + rr * std::sin(t));
            else
                cairo_line_to(cr, c + rr * std::cos(t), c + rr * std::sin(t));
        }
        cairo_close_path(cr);
    };
    star(c * 0.98, c * 0.62, 0.25);
    a.fillRadial(c, c, c, kGold, kRed.alpha(0.9), true), a.stroke(kRed.darker(0.3).alpha(0.8), c * 0.03);
    star(c * 0.72, c * 0.45, 0.2);
    a.fillRadial(c, c, c * 0.72, kWhite, kOrange);
    a.circle(c, c, c * 0.34), a.fillRadial(c, c, c * 0.34, kWhite, kGold.lighter(0.5).alpha(0.6));
}

void smokePuff(Art& a) {
    double c = a.width() / 2;
    Rand r(3);
    for (int i = 0; i < 5; ++i) {
        double x = c + r.in(-0.3, 0.3) * c, y = c + r.in(-0.3, 0.3) * c, rr = c * r.in(0.45, 0.65);
        a.circle(x, y, rr), a.fillRadial(x - rr * 0.3, y - rr * 0.3, rr * 1.2, hex(0x6a6e7a, 0.85), hex(0x2a2d38, 0.0));
    }
}

void sparkStreak(Art& a) {
    double w = a.width(), h = a.height();
    // Pointing right (outwards), hot at the head.
    a.polygon({0, h / 2, w * 0.7, 0, w, h / 2, w * 0.7, h});
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, kOrange.r, kOrange.g, kOrange.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, kGold.r, kGold.g, kGold.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 1);
    cairo_set_source(a.cr(), p);
    cairo_fill(a.cr());
    cairo_pattern_destroy(p);
}

void debrisBit(Art& a) {
    double w = a.width(), h = a.height();
    a.polygon({1, h * 0.4, w * 0.5, 1, w - 1, h * 0.3, w * 0.7, h - 1, w * 0.2, h * 0.8});
    a.fillVertical(kSteelLight, kSteel.darker(0.3), true), a.stroke(kInk, 1);
    cairo_move_to(a.cr(), w * 0.2, h * 0.5), cairo_line_to(a.cr(), w * 0.6, h * 0.3);
    a.stroke(kOrange, 0.8);
}

struct Boom {
    double size, length;
    int sparks, puffs, debris, extraBlasts;
    unsigned seed;
    double centreX;  // the heart of the blast, from the origin: left, towards the room
};

// Explosions go on the enemy, 30 above its feet: 64 units from the right
// edge, 157 below the top and 97 above the word board. Everything an
// explosion throws stays within this box around its origin, so the screen
// shows all of it; the wide open side is the left, towards the hero.
constexpr double kRoomLeft = -240, kRoomRight = 58, kRoomTop = -150, kRoomBottom = 92;

// How far along (dx, dy) from (x0, y0) something of half-size `ext` may go
// before it leaves the room: 1 for all the way.
double reachable(double x0, double y0, double dx, double dy, double ext) {
    double f = 1;
    if (dx > 0) f = std::fmin(f, (kRoomRight - ext - x0) / dx);
    if (dx < 0) f = std::fmin(f, (kRoomLeft + ext - x0) / dx);
    if (dy > 0) f = std::fmin(f, (kRoomBottom - ext - y0) / dy);
    if (dy < 0) f = std::fmin(f, (kRoomTop + ext - y0) / dy);
    return std::fmax(0.0, f);
}

// Flash, fireball, shock ring, smoke, sparks and scrap, all gone by the end
// so a one-shot explosion left on its last frame shows nothing.
void explosion(const SkeletonSpec& spec, const std::string& out, const Boom& b) {
    auto s = writerFor(spec);
    const double R = b.size / 2, L = b.length, cx = b.centreX;
    // The widest the ring and the flash may grow, radius for radius.
    const double room = kRoomRight - cx - 2;
    const double ringTo = std::fmin(1.5, room / R), flashTo = std::fmin(1.4, room / (R * 0.9));
    Rand r(b.seed);
    s.bone("center", "fx", cx, 0);
    // Slots paint in creation order: smoke at the back, sparks in front.
    std::vector<std::string> puffs, sparks, bits, blasts;
    for (int i = 0; i < b.puffs; ++i) {
        std::string n = "smoke" + std::to_string(i);
        s.bone(n, "center", 0, 0, 0, kSoft, kSoft);
        s.region(n, n, "smoke", R * 0.9 / kSoft, R * 0.9 / kSoft, smokePuff);
        puffs.push_back(n);
    }
    s.bone("ring", "center", 0, 0, 0, kSoft, kSoft);
    s.region("ring", "ring", "shockwave", b.size / kSoft, b.size / kSoft,
             [](Art& a) { softRing(a, kGold.lighter(0.4).alpha(0.9), a.width() * 0.05); });
    s.bone("blast", "center", 0, 0);
    s.region("blast", "blast", "explosion", b.size * 0.8, b.size * 0.8, [seed = b.seed](Art& a) { blast(a, seed); });
    for (int i = 0; i < b.extraBlasts; ++i) {
        std::string n = "blast" + std::to_string(i + 2);
        // Round the open side: up, left and down, never towards the edge.
        double t = M_PI * (0.6 + 0.8 * (i + 0.5) / b.extraBlasts);
        double ext = b.size * 0.2 * 1.3, x = std::cos(t) * R * 0.6, y = std::sin(t) * R * 0.5;
        double f = reachable(cx, 0, x, y, ext);
        // Half the size of the main blast, so drawn at half size.
        s.bone(n, "center", x * f, y * f);
        s.region(n, n, "explosion_burst", b.size * 0.4, b.size * 0.4, [seed = b.seed + 1](Art& a) { blast(a, seed); });
        blasts.push_back(n);
    }
    s.bone("flash", "center", 0, 0, 0, kSoft, kSoft);
    s.region("flash", "flash", "flash", b.size * 0.9 / kSoft, b.size * 0.9 / kSoft,
             [](Art& a) { glow(a, kWhite, 0.35); });
    for (int i = 0; i < b.debris; ++i) {
        std::string n = "scrap" + std::to_string(i);
        s.bone(n, "center", 0, 0);
        s.region(n, n, "scrap", R * 0.2, R * 0.16, debrisBit);
        bits.push_back(n);
    }
    for (int i = 0; i < b.sparks; ++i) {
        std::string n = "spark" + std::to_string(i);
        s.bone(n, "center", 0, 0);
        s.region(n, n, "spark", R * 0.42, R * 0.1, sparkStreak);
        sparks.push_back(n);
    }

    auto& an = s.animation("animation");
    an.scale("flash", {{0, 0.3, 0.3}, {L * 0.1, flashTo * 0.9, flashTo * 0.9}, {L * 0.3, flashTo, flashTo}});
    an.color("flash", {{0, white(1)}, {L * 0.1, white(0.9)}, {L * 0.3, white(0)}});
    an.scale("blast", {{0, 0.2, 0.2}, {L * 0.2, 1, 1}, {L * 0.6, 1.15, 1.15}, {L * 0.8, 1.2, 1.2}});
    an.rotate("blast", {{0, 0}, {L * 0.8, 25}});
    an.color("blast",
             {{0, white(1)}, {L * 0.3, white(1)}, {L * 0.55, hex(0xff9c70, 0.85)}, {L * 0.8, hex(0x803020, 0)}});
    for (size_t i = 0; i < blasts.size(); ++i) {
        double t0 = L * (0.15 + 0.12 * i), t1 = t0 + L * 0.35;
        an.scale(blasts[i], {{0, 0, 0}, {t0, 0, 0}, {t0 + L * 0.12, 1.1, 1.1}, {t1, 1.3, 1.3}});
        an.color(blasts[i], {{0, white(1)}, {t0 + L * 0.15, white(1)}, {t1, hex(0xff9c70, 0)}});
        an.rotate(blasts[i], {{0, 0}, {t1, -30}});
    }
    an.scale("ring", {{0, 0.25, 0.25}, {L * 0.45, ringTo, ringTo}});
    an.color("ring", {{0, white(0.95)}, {L * 0.45, white(0)}});
    for (size_t i = 0; i < puffs.size(); ++i) {
        double t = i * 2 * M_PI / puffs.size() + r.in(-0.3, 0.3), d = R * r.in(0.35, 0.6);
        double x = std::cos(t) * d, y = std::sin(t) * d * 0.8 - R * 0.25;
        double f = reachable(cx, 0, x, y - R * 0.2, R * 0.45 * 1.3);
        x *= f, y = (y - R * 0.2) * f + R * 0.2;
        an.translate(puffs[i], {{0, 0, 0}, {L * 0.35, x * 0.8, y * 0.6}, {L, x, y - R * 0.2}});
        an.scale(puffs[i], {{0, 0.3, 0.3}, {L * 0.4, 1, 1}, {L, 1.3, 1.3}});
        an.color(puffs[i], {{0, white(0)}, {L * 0.15, white(0)}, {L * 0.35, white(0.85)}, {L, white(0)}});
        an.rotate(puffs[i], {{0, 0}, {L, r.in(-60, 60)}});
    }
    for (size_t i = 0; i < sparks.size(); ++i) {
        double t = i * 2 * M_PI / sparks.size() + r.in(-0.25, 0.25), d = R * r.in(0.8, 1.1);
        double c = std::cos(t), sn = std::sin(t), deg = t * 180 / M_PI;
        // A streak's head leads its bone by most of its length.
        d *= reachable(cx, 0, c * d, sn * d, R * 0.42 * 0.7);
        an.rotate(sparks[i], {{0, deg}});
        an.translate(sparks[i], {{0, c * R * 0.15, sn * R * 0.15}, {L * 0.45, c * d, sn * d}});
        an.scale(sparks[i], {{0, 0.6, 1}, {L * 0.15, 1.3, 1}, {L * 0.45, 0.4, 0.6}});
        an.color(sparks[i], {{0, white(1)}, {L * 0.3, white(1)}, {L * 0.45, white(0)}});
    }
    for (size_t i = 0; i < bits.size(); ++i) {
        double t = -M_PI / 2 + r.in(-1.2, 1.2), v = R * r.in(0.7, 1.0);
        double c = std::cos(t);
        // Thrown up and out, then falling back: its farthest reach across is where it ends.
        v *= reachable(cx, 0, c * v, 0, R * 0.12);
        std::vector<Key2> k;
        for (int j = 0; j <= 6; ++j) {
            double f = j / 6.0;
            k.push_back({L * f, c * v * f, std::sin(t) * v * f + R * 1.2 * f * f});
        }
        an.translate(bits[i], k);
        an.rotate(bits[i], spin(L, r.in(0, 360), r() < 0.5 ? 1.5 : -1.5));
        // Hidden until the blast has thrown them clear of its heart.
        an.color(bits[i],
                 {{0, white(0)}, {L * 0.08, white(0)}, {L * 0.14, white(1)}, {L * 0.7, white(1)}, {L, white(0)}});
    }
    s.write(out);
}

// The medium one also blows up a hot potato on the rack, so its heart stays
// on its origin, the tile; the guardians are wide enough for the large one's
// heart to sit left of theirs.
const Boom kSmall{56, 0.5, 6, 3, 0, 0, 11, 0};
const Boom kMedium{96, 0.8, 8, 6, 5, 0, 23, 0};
const Boom kLarge{160, 1.2, 12, 9, 8, 3, 37, -40};

// --- Power-up effects (one shared folder: every attachment name carries its kind) ---

const Rgb kHeal = hex(0x5cff8a), kIce = hex(0xa8ecff), kShield = hex(0x4fb4ff);
// Deep edges: the ice over the light board, the shield over snow.
const Rgb kIceDeep = hex(0x1b5a8a), kShieldDeep = hex(0x1656b8), kHealDeep = hex(0x0b5a28);
const Rgb kAmber = hex(0xffa81f), kAmberDeep = hex(0x7a4300);

void cross(Art& a, const Rgb& c) {
    double w = a.width(), t = w * 0.3;
    glow(a, c.alpha(0.6));
    a.roundRect(w / 2 - t / 2, w * 0.14, t, w * 0.72, 1.5);
    a.roundRect(w * 0.14, w / 2 - t / 2, w * 0.72, t, 1.5);
    a.fill(kWhite, true), a.stroke(kHealDeep, 1.6);
}

// A four-pointed star filled with `fill` and edged in `edge`: it reads on
// the light board, where a glow alone would vanish.
void edgedStar(Art& a, const Rgb& fill, const Rgb& edge) {
    double w = a.width(), c = w / 2, l = w * 0.47, t = w * 0.13;
    a.polygon({c, c - l, c + t, c - t, c + l, c, c + t, c + t, c, c + l, c - t, c + t, c - l, c, c - t, c - t});
    a.fill(fill, true), a.stroke(edge, w * 0.07);
    a.circle(c, c, w * 0.1), a.fill(kWhite);
}

// Cure plays over the word board, a light panel: saturated greens with dark
// edges rather than pale light.
const Rgb kCure = hex(0x22b85a), kCureDeep = hex(0x0b6a2e);

void cure(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 1.6, W = 280, H = 110;
    s.bone("center", "fx", 0, 0);
    s.bone("glow", "center", 0, 0, 0, kSoft, kSoft);
    s.bone("ring", "center", 0, 0);
    s.bone("sweep", "center", 0, 0);
    s.region("glow", "glow", "cure_glow", W / kSoft, H / kSoft, [](Art& a) { glow(a, kCure.alpha(0.6), 0.3); });
    s.region("ring", "ring", "cure_ring", W, H, [](Art& a) {
        softRing(a, kCureDeep.alpha(0.9), 5);
        softRing(a, kCure.lighter(0.35), 2);
    });
    // A band of green light wiping across the rack, dark at its leading edge.
    s.region("sweep", "sweep", "cure_sweep", 34, H - 10, [](Art& a) {
        double w = a.width(), h = a.height();
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, kCure.r, kCure.g, kCure.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.7, kCure.r, kCure.g, kCure.b, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 0.88, 1, 1, 1, 0.85);
        cairo_pattern_add_color_stop_rgba(p, 1, kCureDeep.r, kCureDeep.g, kCureDeep.b, 0.9);
        a.roundRect(0, 0, w, h, 6);
        cairo_set_source(a.cr(), p);
        cairo_fill(a.cr());
        cairo_pattern_destroy(p);
    });
    auto& an = s.animation("use");
    an.color("glow", {{0, white(0)}, {L * 0.2, white(1)}, {L * 0.6, white(0.8)}, {L, white(0)}});
    an.scale("glow", {{0, 0.6, 0.6}, {L * 0.25, 1, 1}});
    // Within the screen's width at its widest.
    an.scale("ring", {{0, 0.2, 0.2}, {L * 0.5, 1.08, 1.08}});
    an.color("ring", {{0, white(1)}, {L * 0.3, white(1)}, {L * 0.5, white(0)}});
    an.translate("sweep", {{0, -W / 2 + 17, 0}, {L * 0.55, W / 2 - 17, 0}});
    an.color("sweep", {{0, white(0)}, {L * 0.08, white(1)}, {L * 0.45, white(1)}, {L * 0.55, white(0)}});
    Rand r(41);
    for (int i = 0; i < 12; ++i) {
        std::string n = "sparkle" + std::to_string(i);
        double x = -125 + i * 22.7 + r.in(-5, 5), y = r.in(-36, 26), t0 = r.in(0, L * 0.45), sz = r.in(0.8, 1.2);
        s.bone(n, "center", x, y);
        s.region(n, n, "cure_sparkle", 22, 22, [](Art& a) { edgedStar(a, kCure.lighter(0.25), kCureDeep); });
        an.scale(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.2, sz, sz}, {t0 + 0.55, 0, 0}});
        an.translate(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.55, 0, -22}});
        an.rotate(n, {{0, 0}, {t0 + 0.55, 90}});
    }
    for (int i = 0; i < 6; ++i) {
        std::string n = "bubble" + std::to_string(i);
        double x = -110 + i * 44 + r.in(-8, 8), t0 = r.in(0.1, 0.6);
        s.bone(n, "center", x, 40);
        s.region(n, n, "cure_bubble", 12, 12, [](Art& a) {
            a.circle(6, 6, 5), a.fill(kCure.alpha(0.4), true), a.stroke(kCureDeep, 1.4);
            a.circle(4.3, 4.3, 1.4), a.fill(kWhite);
        });
        an.translate(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.9, r.in(-10, 10), -90}});
        an.color(n, {{0, white(0)}, {t0, white(0)}, {t0 + 0.15, white(1)}, {t0 + 0.9, white(0)}});
    }
    s.write(out);
}

void crystal(Art& a) {
    double w = a.width(), h = a.height(), cx = w / 2;
    // A cluster of three ice spikes growing up from the bar.
    auto spike = [&](double x, double top, double half, const Rgb& c) {
        a.polygon({x, top, x + half, h * 0.55, x, h - 1, x - half, h * 0.55});
        a.fillVertical(kWhite, c, true), a.stroke(kIceDeep, 1.4);
        cairo_move_to(a.cr(), x, top + 2), cairo_line_to(a.cr(), x, h - 3);
        a.stroke(kWhite.alpha(0.8), 0.8);
    };
    spike(cx - w * 0.24, h * 0.3, w * 0.16, kIce.darker(0.1));
    spike(cx + w * 0.24, h * 0.22, w * 0.16, kIce.darker(0.1));
    spike(cx, 1, w * 0.2, kIce);
}

void snowflake(Art& a) {
    double c = a.width() / 2;
    glow(a, kIce.alpha(0.6));
    cairo_t* cr = a.cr();
    for (int i = 0; i < 6; ++i) {
        double t = i * M_PI / 3, ct = std::cos(t), st = std::sin(t);
        cairo_move_to(cr, c, c), cairo_line_to(cr, c + ct * c * 0.85, c + st * c * 0.85);
        double bx = c + ct * c * 0.5, by = c + st * c * 0.5;
        for (double side : {-1.0, 1.0}) {
            double t2 = t + side * 0.7;
            cairo_move_to(cr, bx, by), cairo_line_to(cr, bx + std::cos(t2) * c * 0.3, by + std::sin(t2) * c * 0.3);
        }
    }
    a.stroke(kIceDeep, c * 0.28, true), a.stroke(kWhite, c * 0.15);
}

void frost(Art& a) {
    double w = a.width(), h = a.height();
    a.roundRect(1.5, 1.5, w - 3, h - 3, h / 2);
    a.fillVertical(kWhite.alpha(0.9), kIce.alpha(0.8), true), a.stroke(kIceDeep, 2.4, true), a.stroke(kWhite, 1);
    Rand r(9);
    cairo_t* cr = a.cr();
    // Frost cracks across the bar.
    for (int i = 0; i < 9; ++i) {
        double x = r.in(8, w - 8);
        cairo_move_to(cr, x, 3), cairo_line_to(cr, x + r.in(-6, 6), h / 2), cairo_line_to(cr, x + r.in(-6, 6), h - 3);
    }
    a.stroke(hex(0x5fb8e0, 0.8), 0.8);
}

void freeze(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 1.4;
    s.bone("center", "fx", 0, 0);
    s.bone("flash", "center", 0, 0, 0, kSoft, kSoft);
    s.bone("frost", "center", 0, 0);
    s.region("flash", "flash", "freeze_flash", 150 / kSoft, 70 / kSoft,
             [](Art& a) { glow(a, kIce.mix(kIceDeep, 0.35).alpha(0.8)); });
    s.region("frost", "frost", "freeze_frost", 112, 18, frost);
    auto& an = s.animation("use");
    an.color("flash", {{0, white(0)}, {0.12, white(1)}, {L * 0.5, white(0.4)}, {L, white(0)}});
    an.scale("flash", {{0, 0.3, 0.3}, {0.15, 1.1, 1.1}, {L, 1.2, 1.2}});
    an.scale("frost", {{0, 0.1, 1}, {0.25, 1.05, 1.1}, {0.35, 1, 1}});
    an.color("frost", {{0, white(0.9)}, {L * 0.75, white(0.9)}, {L, white(0)}});
    Rand r(17);
    for (int i = 0; i < 6; ++i) {
        std::string n = "crystal" + std::to_string(i);
        double x = -45 + i * 18, t0 = 0.1 + i * 0.05, sz = r.in(0.8, 1.1);
        s.bone(n, "center", x, -4, r.in(-15, 15));
        s.region(n, n, "freeze_crystal", 22, 30, crystal, 0, -13);
        an.scale(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.18, sz * 1.2, sz * 1.2}, {t0 + 0.3, sz, sz}});
        an.color(n, {{0, white(1)}, {L * 0.75, white(1)}, {L, white(0)}});
    }
    for (int i = 0; i < 5; ++i) {
        std::string n = "flake" + std::to_string(i);
        double t = -M_PI / 2 + (i - 2) * 0.6, x = (i - 2) * 20.0;
        s.bone(n, "center", x, 0);
        s.region(n, n, "freeze_flake", 16, 16, snowflake);
        an.translate(n, {{0, 0, 0}, {0.1, 0, 0}, {L * 0.8, std::cos(t) * 30, std::sin(t) * 34}});
        an.rotate(n, {{0, 0}, {L, i % 2 ? 120.0 : -120.0}});
        an.color(n, {{0, white(0)}, {0.1, white(0)}, {0.25, white(1)}, {L * 0.8, white(0)}});
    }
    s.write(out);
}

void health(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 1.5;
    s.bone("center", "fx", 0, -52);  // the hero's middle; the group stands at its feet
    s.bone("floor", "fx", 0, 0);
    s.bone("glow", "center", 0, 0, 0, kSoft, kSoft);
    // The hero stands 64 from the left edge: the ring under it stays within.
    s.region("floor", "floor", "health_floor", 96, 28, [](Art& a) {
        softRing(a, kHealDeep.alpha(0.8), 4);
        softRing(a, kHeal.lighter(0.3), 2);
    });
    s.region("glow", "glow", "health_glow", 110 / kSoft, 150 / kSoft, [](Art& a) { glow(a, kHeal.alpha(0.6), 0.15); });
    auto& an = s.animation("use");
    an.scale("floor", {{0, 0.2, 0.2}, {L * 0.4, 1, 1}, {L, 1.08, 1.08}});
    an.color("floor", {{0, white(1)}, {L * 0.5, white(0.8)}, {L, white(0)}});
    an.color("glow", {{0, white(0)}, {L * 0.2, white(1)}, {L * 0.4, white(0.7)}, {L * 0.6, white(1)}, {L, white(0)}});
    an.scale("glow", {{0, 0.5, 0.3}, {L * 0.25, 1, 1}});
    Rand r(29);
    for (int i = 0; i < 7; ++i) {
        std::string n = "plus" + std::to_string(i);
        double x = r.in(-34, 40), t0 = i * 0.1, sz = r.in(0.7, 1.1);
        s.bone(n, "fx", x, -8);
        s.region(n, n, "health_cross", 20, 20, [](Art& a) { cross(a, kHeal); });
        an.translate(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.8, r.in(-4, 8), -112}});
        an.scale(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.15, sz, sz}, {t0 + 0.8, sz * 0.7, sz * 0.7}});
        an.color(n, {{0, white(1)}, {t0 + 0.5, white(1)}, {t0 + 0.8, white(0)}});
    }
    for (int i = 0; i < 6; ++i) {
        std::string n = "glint" + std::to_string(i);
        double x = r.in(-38, 45), y = r.in(-110, -10), t0 = r.in(0.1, 0.8);
        s.bone(n, "fx", x, y);
        s.region(n, n, "health_sparkle", 14, 14, [](Art& a) { twinkle(a, kHeal); });
        an.scale(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.15, 1, 1}, {t0 + 0.4, 0, 0}});
    }
    s.write(out);
}

// Loops: the last key of every timeline equals its first.
void multiplier(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 1.2, W = 306, H = 50;
    s.bone("center", "fx", 0, 0);
    s.bone("halo", "center", 0, 0, 0, kSoft, kSoft);
    // It glows over the light board: amber with a dark edge, not pale gold.
    s.region("halo", "halo", "mult_halo", (W + 6) / kSoft, (H + 30) / kSoft,
             [](Art& a) { glow(a, kAmber.alpha(0.5), 0.35); });
    s.region("frame", "center", "mult_frame", W, H, [](Art& a) {
        double w = a.width(), h = a.height();
        a.roundRect(3, 3, w - 6, h - 6, 9), a.stroke(kAmberDeep, 5, true), a.stroke(kAmber, 2.8, true);
        a.stroke(kCream, 0.9);
    });
    s.bone("shine", "center", 0, 0);
    s.region("shine", "shine", "mult_shine", 34, H - 6, [](Art& a) {
        double w = a.width(), h = a.height();
        a.polygon({w * 0.45, 0, w, 0, w * 0.55, h, 0, h});
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, kAmber.r, kAmber.g, kAmber.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.95, 0.7, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, kAmber.r, kAmber.g, kAmber.b, 0);
        cairo_set_source(a.cr(), p);
        cairo_fill(a.cr());
        cairo_pattern_destroy(p);
    });
    auto& an = s.animation("loop");
    an.color("halo", {{0, white(0.5)}, {L / 2, white(1)}, {L, white(0.5)}});
    an.color("frame", {{0, white(0.75)}, {L / 2, white(1)}, {L, white(0.75)}});
    an.scale("halo", {{0, 1, 1}, {L / 2, 1.01, 1.08}, {L, 1, 1}});
    an.translate("shine", {{0, -W / 2 + 12, 0}, {L * 0.7, W / 2 - 12, 0}, {L, W / 2 - 12, 0}});
    an.color("shine", {{0, white(0)}, {L * 0.1, white(1)}, {L * 0.6, white(1)}, {L * 0.7, white(0)}, {L, white(0)}});
    // Golden x-marks twinkle in turn over the boxes that multiply.
    for (int i = 0; i < 4; ++i) {
        std::string n = "mark" + std::to_string(i);
        double x = -W / 2 + 12 + i * (W - 24) / 3, y = i % 2 ? H / 2 - 2 : -H / 2 + 2, t0 = i * L * 0.22;
        s.bone(n, "center", x, y, 45);
        s.region(n, n, "mult_spark", 16, 16, [](Art& a) { edgedStar(a, kGold, kAmberDeep); });
        std::vector<Key2> k = {{0, 0, 0}};
        if (t0 > 0) k.push_back({t0, 0, 0});
        k.push_back({t0 + L * 0.12, 1.1, 1.1});
        k.push_back({t0 + L * 0.3, 0, 0});
        if (t0 + L * 0.3 < L) k.push_back({L, 0, 0});
        an.scale(n, k);
    }
    s.write(out);
}

void shieldBubble(Art& a) {
    double c = a.width() / 2, r = c - 2.5;
    a.circle(c, c, r), a.fillRadial(c, c, r, kShield.alpha(0.08), kShield.alpha(0.45), true);
    // A deep rim under the light one, so the bubble holds on snow.
    a.stroke(kShieldDeep, 3.6, true), a.stroke(kShield.lighter(0.55), 1.6);
    cairo_t* cr = a.cr();
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, r * 0.82, M_PI * 1.1, M_PI * 1.45);
    a.stroke(kWhite.alpha(0.75), 3.5);
    a.circle(c - r * 0.42, c - r * 0.62, r * 0.07), a.fill(kWhite.alpha(0.85));
}

void shieldHex(Art& a) {
    double c = a.width() / 2, r = c - 2, hx = 8;
    cairo_t* cr = a.cr();
    cairo_save(cr);
    a.circle(c, c, r);
    cairo_clip(cr);
    // Honeycomb, fading towards the middle so the hero stays clear.
    for (int row = -8; row <= 8; ++row)
        for (int col = -8; col <= 8; ++col) {
            double x = c + col * hx * 1.5, y = c + row * hx * std::sqrt(3.0) + (col % 2 ? hx * std::sqrt(3.0) / 2 : 0);
            double d = std::hypot(x - c, y - c) / r;
            if (d > 1.05) continue;
            cairo_new_path(cr);
            for (int k = 0; k < 6; ++k) {
                double t = k * M_PI / 3;
                double px = x + hx * 0.92 * std::cos(t), py = y + hx * 0.92 * std::sin(t);
                k ? cairo_line_to(cr, px, py) : cairo_move_to(cr, px, py);
            }
            cairo_close_path(cr);
            a.stroke(kShield.lighter(0.6).alpha(0.12 + 0.5 * d * d), 0.9);
        }
    cairo_restore(cr);
}

// Sized to the hero (about 70 wide and 83 tall, its middle 5 right of and
// 40 above its feet), not to the field: the hero stands 64 from the left
// edge, and the bubble stays on screen through its pulse.
void shield(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 1.2, D = 96;
    s.bone("shape", "fx", 4, -42, 0, 1, 1.12);
    s.bone("center", "shape", 0, 0);
    s.region("glow", "center", "shield_glow", D + 12, D + 12, [](Art& a) { softRing(a, kShield.alpha(0.8), 7); });
    s.region("bubble", "center", "shield_bubble", D, D, shieldBubble);
    s.bone("hex", "center", 0, 0);
    s.region("hex", "hex", "shield_hex", D - 4, D - 4, shieldHex);
    s.bone("orbit", "center", 0, 0);
    s.bone("glint", "orbit", D / 2 - 6, 0);
    s.region("glint", "glint", "shield_glint", 14, 14, [](Art& a) { twinkle(a, kShield); });
    auto& an = s.animation("loop");
    an.scale("center", {{0, 1, 1}, {L / 2, 1.03, 0.98}, {L, 1, 1}});
    an.color("glow", {{0, white(0.5)}, {L / 2, white(1)}, {L, white(0.5)}});
    an.color("hex", {{0, white(0.6)}, {L / 2, white(1)}, {L, white(0.6)}});
    an.rotate("hex", {{0, 0}, {L, 60}});  // the honeycomb repeats every sixth of a turn
    an.rotate("orbit", spin(L));
    s.write(out);
}

// --- Death particles -------------------------------------------------------

// Eight of these fly 250 units out from the hero's feet in 1.8 s, and the
// hero stands 64 from the left edge: the one flying left would cross it
// after about 0.45 s. So each is a short pop from the hero's middle that
// shrinks away within that time, and shows nothing for the rest of its
// flight. Looped by its user, it lasts longer than the flight.
void deathParticles(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 2.0;
    s.bone("center", "fx", 0, -45);
    s.bone("bit", "center", 0, 0);
    s.region("glow", "center", "particle_glow", 34, 34, [](Art& a) { glow(a, kCyan.alpha(0.95), 0.25); });
    s.region("bit", "bit", "particle_gear", 16, 16,
             [](Art& a) { drawGear(a, 8, 8, 7.4, 8, kSteelLight.lighter(0.35), kInk); });
    s.region("core", "center", "particle_core", 10, 10, [](Art& a) { glow(a, kWhite, 0.55); });
    s.bone("pop", "center", 0, 0, 0, kSoft, kSoft);
    s.region("pop", "pop", "particle_pop", 30 / kSoft, 30 / kSoft, [](Art& a) { softRing(a, kWhite, 2.5); });
    auto& an = s.animation("DeathParticles");
    an.rotate("bit", spin(0.6, 0, 0.75));
    // Keep the visible size within (64 - its distance gone) / 17 of full.
    an.scale("center", {{0, 0.5, 0.5},
                        {0.06, 1.5, 1.5},
                        {0.2, 1.2, 1.2},
                        {0.3, 1, 1},
                        {0.36, 0.7, 0.7},
                        {0.42, 0.25, 0.25},
                        {0.45, 0, 0},
                        {L, 0, 0}});
    for (const char* slot : {"glow", "bit", "core"})
        an.color(slot, {{0, white(1)}, {0.3, white(1)}, {0.42, white(0.3)}, {0.45, white(0)}, {L, white(0)}});
    an.scale("pop", {{0, 0.3, 0.3}, {0.15, 1, 1}});
    an.color("pop", {{0, white(1)}, {0.15, white(0)}, {L, white(0)}});
    s.write(out);
}

const Register kEffects(
    {
        // The board's puffs tint this; a soft white dot with no hard edge.
        {"images/particles/particle_soft.png", 32, 32,
         [](Art& a, const ImageSpec&) {
             double c = a.width() / 2;
             a.circle(c, c, c), a.fillRadial(c, c, c, kWhite, kWhite.alpha(0));
             a.circle(c, c, c * 0.5), a.fillRadial(c, c, c * 0.5, kWhite.alpha(0.6), kWhite.alpha(0));
         }},
        // The hot potato names the medium blast's image: the same drawing as the export's.
        {"images/explosion_medium/explosion.png", kMedium.size * 0.8, kMedium.size * 0.8,
         [](Art& a, const ImageSpec&) { blast(a, kMedium.seed); }},
    },
    {},
    {
        {"explosion_small_refined", [](const SkeletonSpec& s, const std::string& o) { explosion(s, o, kSmall); }},
        {"explosion_medium_refined", [](const SkeletonSpec& s, const std::string& o) { explosion(s, o, kMedium); }},
        {"explosion_large_refined", [](const SkeletonSpec& s, const std::string& o) { explosion(s, o, kLarge); }},
        {"powerupCure", cure},
        {"powerupFreeze", freeze},
        {"powerupHealth", health},
        {"powerupMultiplier", multiplier},
        {"powerupShield", shield},
        {"DeathParticles", deathParticles},
    });

}  // namespace
}  // namespace assetgen::fx
