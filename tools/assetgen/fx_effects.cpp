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
};

// Flash, fireball, shock ring, smoke, sparks and scrap, all gone by the end
// so a one-shot explosion left on its last frame shows nothing.
void explosion(const SkeletonSpec& spec, const std::string& out, const Boom& b) {
    auto s = writerFor(spec);
    const double R = b.size / 2, L = b.length;
    Rand r(b.seed);
    s.bone("center", "fx", 0, 0);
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
        double t = i * 2 * M_PI / b.extraBlasts + 0.6;
        // Half the size of the main blast, so drawn at half size.
        s.bone(n, "center", std::cos(t) * R * 0.55, std::sin(t) * R * 0.45);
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
    an.scale("flash", {{0, 0.3, 0.3}, {L * 0.1, 1.25, 1.25}, {L * 0.3, 1.4, 1.4}});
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
    an.scale("ring", {{0, 0.25, 0.25}, {L * 0.45, 1.5, 1.5}});
    an.color("ring", {{0, white(0.95)}, {L * 0.45, white(0)}});
    for (size_t i = 0; i < puffs.size(); ++i) {
        double t = i * 2 * M_PI / puffs.size() + r.in(-0.3, 0.3), d = R * r.in(0.35, 0.6);
        double x = std::cos(t) * d, y = std::sin(t) * d * 0.8 - R * 0.25;
        an.translate(puffs[i], {{0, 0, 0}, {L * 0.35, x * 0.8, y * 0.6}, {L, x, y - R * 0.2}});
        an.scale(puffs[i], {{0, 0.3, 0.3}, {L * 0.4, 1, 1}, {L, 1.3, 1.3}});
        an.color(puffs[i], {{0, white(0)}, {L * 0.15, white(0)}, {L * 0.35, white(0.85)}, {L, white(0)}});
        an.rotate(puffs[i], {{0, 0}, {L, r.in(-60, 60)}});
    }
    for (size_t i = 0; i < sparks.size(); ++i) {
        double t = i * 2 * M_PI / sparks.size() + r.in(-0.25, 0.25), d = R * r.in(0.8, 1.1);
        double deg = t * 180 / M_PI;
        an.rotate(sparks[i], {{0, deg}});
        an.translate(sparks[i], {{0, std::cos(t) * R * 0.15, std::sin(t) * R * 0.15},
                                 {L * 0.45, std::cos(t) * d, std::sin(t) * d}});
        an.scale(sparks[i], {{0, 0.6, 1}, {L * 0.15, 1.3, 1}, {L * 0.45, 0.4, 0.6}});
        an.color(sparks[i], {{0, white(1)}, {L * 0.3, white(1)}, {L * 0.45, white(0)}});
    }
    for (size_t i = 0; i < bits.size(); ++i) {
        double t = -M_PI / 2 + r.in(-1.2, 1.2), v = R * r.in(0.7, 1.0);
        std::vector<Key2> k;
        for (int j = 0; j <= 6; ++j) {
            double f = j / 6.0;
            // Thrown up and out, then falling back.
            k.push_back({L * f, std::cos(t) * v * f, std::sin(t) * v * f + R * 1.2 * f * f});
        }
        an.translate(bits[i], k);
        an.rotate(bits[i], spin(L, r.in(0, 360), r() < 0.5 ? 1.5 : -1.5));
        // Hidden until the blast has thrown them clear of its heart.
        an.color(bits[i],
                 {{0, white(0)}, {L * 0.08, white(0)}, {L * 0.14, white(1)}, {L * 0.7, white(1)}, {L, white(0)}});
    }
    s.write(out);
}

const Boom kSmall{56, 0.5, 6, 3, 0, 0, 11};
const Boom kMedium{104, 0.8, 8, 6, 5, 0, 23};
const Boom kLarge{190, 1.2, 12, 9, 8, 3, 37};

// --- Power-up effects (one shared folder: every attachment name carries its kind) ---

const Rgb kHeal = hex(0x5cff8a), kIce = hex(0xa8ecff), kShield = hex(0x4fb4ff);

void cross(Art& a, const Rgb& c) {
    double w = a.width(), t = w * 0.3;
    glow(a, c.alpha(0.6));
    a.roundRect(w / 2 - t / 2, w * 0.14, t, w * 0.72, 1.5);
    a.roundRect(w * 0.14, w / 2 - t / 2, w * 0.72, t, 1.5);
    a.fill(kWhite, true), a.stroke(c.darker(0.35), 1.2);
}

void cure(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 1.6;
    s.bone("center", "fx", 0, 0);
    s.bone("glow", "center", 0, 0, 0, kSoft, kSoft);
    s.bone("ring", "center", 0, 0);
    s.region("glow", "glow", "cure_glow", 320 / kSoft, 130 / kSoft, [](Art& a) { glow(a, kHeal.alpha(0.75), 0.2); });
    s.region("ring", "ring", "cure_ring", 300, 120, [](Art& a) { softRing(a, kHeal.lighter(0.4), 4); });
    auto& an = s.animation("use");
    an.color("glow", {{0, white(0)}, {L * 0.2, white(1)}, {L * 0.6, white(0.8)}, {L, white(0)}});
    an.scale("glow", {{0, 0.6, 0.6}, {L * 0.25, 1, 1}});
    an.scale("ring", {{0, 0.2, 0.2}, {L * 0.5, 1.1, 1.1}});
    an.color("ring", {{0, white(0.9)}, {L * 0.5, white(0)}});
    Rand r(41);
    for (int i = 0; i < 12; ++i) {
        std::string n = "sparkle" + std::to_string(i);
        double x = -135 + i * 24.5 + r.in(-6, 6), y = r.in(-40, 30), t0 = r.in(0, L * 0.45), sz = r.in(0.7, 1.2);
        s.bone(n, "center", x, y);
        s.region(n, n, "cure_sparkle", 26, 26, [](Art& a) { twinkle(a, kHeal); });
        an.scale(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.2, sz, sz}, {t0 + 0.55, 0, 0}});
        an.translate(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.55, 0, -22}});
        an.rotate(n, {{0, 0}, {t0 + 0.55, 90}});
    }
    for (int i = 0; i < 6; ++i) {
        std::string n = "bubble" + std::to_string(i);
        double x = -110 + i * 44 + r.in(-8, 8), t0 = r.in(0.1, 0.6);
        s.bone(n, "center", x, 40);
        s.region(n, n, "cure_bubble", 12, 12, [](Art& a) {
            a.circle(6, 6, 5), a.fill(kHeal.alpha(0.25), true), a.stroke(kHeal.lighter(0.5), 1.2);
            a.circle(4.3, 4.3, 1.4), a.fill(kWhite.alpha(0.9));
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
        a.fillVertical(kWhite, c, true), a.stroke(hex(0x2a6f9a), 1);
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
    a.stroke(kWhite, c * 0.16);
}

void frost(Art& a) {
    double w = a.width(), h = a.height();
    a.roundRect(1, 1, w - 2, h - 2, h / 2);
    a.fillVertical(kWhite.alpha(0.85), kIce.alpha(0.7), true), a.stroke(kWhite, 1.5);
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
    s.region("flash", "flash", "freeze_flash", 150 / kSoft, 70 / kSoft, [](Art& a) { glow(a, kIce.alpha(0.8)); });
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
    s.region("floor", "floor", "health_floor", 120, 34, [](Art& a) { softRing(a, kHeal.lighter(0.3), 3); });
    s.region("glow", "glow", "health_glow", 110 / kSoft, 150 / kSoft, [](Art& a) { glow(a, kHeal.alpha(0.6), 0.15); });
    auto& an = s.animation("use");
    an.scale("floor", {{0, 0.2, 0.2}, {L * 0.4, 1.1, 1.1}, {L, 1.3, 1.3}});
    an.color("floor", {{0, white(1)}, {L * 0.5, white(0.8)}, {L, white(0)}});
    an.color("glow", {{0, white(0)}, {L * 0.2, white(1)}, {L * 0.4, white(0.7)}, {L * 0.6, white(1)}, {L, white(0)}});
    an.scale("glow", {{0, 0.5, 0.3}, {L * 0.25, 1, 1}});
    Rand r(29);
    for (int i = 0; i < 7; ++i) {
        std::string n = "plus" + std::to_string(i);
        double x = r.in(-40, 40), t0 = i * 0.1, sz = r.in(0.7, 1.1);
        s.bone(n, "fx", x, -8);
        s.region(n, n, "health_cross", 20, 20, [](Art& a) { cross(a, kHeal); });
        an.translate(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.8, r.in(-8, 8), -112}});
        an.scale(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.15, sz, sz}, {t0 + 0.8, sz * 0.7, sz * 0.7}});
        an.color(n, {{0, white(1)}, {t0 + 0.5, white(1)}, {t0 + 0.8, white(0)}});
    }
    for (int i = 0; i < 6; ++i) {
        std::string n = "glint" + std::to_string(i);
        double x = r.in(-45, 45), y = r.in(-110, -10), t0 = r.in(0.1, 0.8);
        s.bone(n, "fx", x, y);
        s.region(n, n, "health_sparkle", 14, 14, [](Art& a) { twinkle(a, kHeal); });
        an.scale(n, {{0, 0, 0}, {t0, 0, 0}, {t0 + 0.15, 1, 1}, {t0 + 0.4, 0, 0}});
    }
    s.write(out);
}

// Loops: the last key of every timeline equals its first.
void multiplier(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 1.2, W = 310, H = 50;
    s.bone("center", "fx", 0, 0);
    s.bone("halo", "center", 0, 0, 0, kSoft, kSoft);
    s.region("halo", "halo", "mult_halo", (W + 30) / kSoft, (H + 34) / kSoft,
             [](Art& a) { glow(a, kGold.alpha(0.45), 0.35); });
    s.region("frame", "center", "mult_frame", W, H, [](Art& a) {
        double w = a.width(), h = a.height();
        a.roundRect(3, 3, w - 6, h - 6, 9), a.stroke(kGold.alpha(0.35), 6, true),
            a.stroke(kGold.lighter(0.3), 2.4, true);
        a.stroke(kWhite.alpha(0.8), 0.8);
    });
    s.bone("shine", "center", 0, 0);
    s.region("shine", "shine", "mult_shine", 34, H - 6, [](Art& a) {
        double w = a.width(), h = a.height();
        a.polygon({w * 0.45, 0, w, 0, w * 0.55, h, 0, h});
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.9, 0.5, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 0.85, 0.55);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.9, 0.5, 0);
        cairo_set_source(a.cr(), p);
        cairo_fill(a.cr());
        cairo_pattern_destroy(p);
    });
    auto& an = s.animation("loop");
    an.color("halo", {{0, white(0.5)}, {L / 2, white(1)}, {L, white(0.5)}});
    an.color("frame", {{0, white(0.75)}, {L / 2, white(1)}, {L, white(0.75)}});
    an.scale("halo", {{0, 1, 1}, {L / 2, 1.02, 1.08}, {L, 1, 1}});
    an.translate("shine", {{0, -W / 2 + 12, 0}, {L * 0.7, W / 2 - 12, 0}, {L, W / 2 - 12, 0}});
    an.color("shine", {{0, white(0)}, {L * 0.1, white(1)}, {L * 0.6, white(1)}, {L * 0.7, white(0)}, {L, white(0)}});
    // Golden x-marks twinkle in turn over the boxes that multiply.
    for (int i = 0; i < 4; ++i) {
        std::string n = "mark" + std::to_string(i);
        double x = -W / 2 + 12 + i * (W - 24) / 3, y = i % 2 ? H / 2 - 2 : -H / 2 + 2, t0 = i * L * 0.22;
        s.bone(n, "center", x, y, 45);
        s.region(n, n, "mult_spark", 16, 16, [](Art& a) { twinkle(a, kGold); });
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
    double c = a.width() / 2, r = c - 1.5;
    a.circle(c, c, r), a.fillRadial(c, c, r, kShield.alpha(0.08), kShield.alpha(0.45), true);
    a.stroke(kShield.lighter(0.5), 2.2);
    cairo_t* cr = a.cr();
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, r * 0.82, M_PI * 1.1, M_PI * 1.45);
    a.stroke(kWhite.alpha(0.7), 3.5);
    a.circle(c - r * 0.42, c - r * 0.62, r * 0.07), a.fill(kWhite.alpha(0.8));
}

void shieldHex(Art& a) {
    double c = a.width() / 2, r = c - 2, hx = 9;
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

void shield(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 1.2, D = 124;
    s.bone("center", "fx", 0, -52);
    s.region("glow", "center", "shield_glow", D + 26, D + 26, [](Art& a) { softRing(a, kShield.alpha(0.8), 10); });
    s.region("bubble", "center", "shield_bubble", D, D, shieldBubble);
    s.bone("hex", "center", 0, 0);
    s.region("hex", "hex", "shield_hex", D - 4, D - 4, shieldHex);
    s.bone("orbit", "center", 0, 0);
    s.bone("glint", "orbit", D / 2 - 3, 0);
    s.region("glint", "glint", "shield_glint", 16, 16, [](Art& a) { twinkle(a, kShield); });
    auto& an = s.animation("loop");
    an.scale("center", {{0, 1, 1}, {L / 2, 1.03, 0.98}, {L, 1, 1}});
    an.color("glow", {{0, white(0.5)}, {L / 2, white(1)}, {L, white(0.5)}});
    an.color("hex", {{0, white(0.6)}, {L / 2, white(1)}, {L, white(0.6)}});
    an.rotate("hex", {{0, 0}, {L, 60}});  // the honeycomb repeats every sixth of a turn
    an.rotate("orbit", spin(L));
    s.write(out);
}

// --- Death particles -------------------------------------------------------

void deathParticles(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    const double L = 0.6;
    s.bone("center", "fx", 0, 0);
    s.bone("bit", "center", 0, 0);
    s.region("glow", "center", "particle_glow", 34, 34, [](Art& a) { glow(a, kCyan.alpha(0.9), 0.2); });
    s.region("bit", "bit", "particle_gear", 15, 15,
             [](Art& a) { drawGear(a, 7.5, 7.5, 7, 8, kSteelLight.lighter(0.2), kInk); });
    s.region("core", "center", "particle_core", 10, 10, [](Art& a) { glow(a, kWhite, 0.45); });
    auto& an = s.animation("DeathParticles");
    an.rotate("bit", spin(L));
    an.scale("center", pulse2(L, 1, 1.15));
    an.color("glow", {{0, white(1)}, {L / 2, white(0.55)}, {L, white(1)}});
    an.color("core", {{0, white(0.5)}, {L / 2, white(1)}, {L, white(0.5)}});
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
