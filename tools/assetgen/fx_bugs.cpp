// The mechanical bugs that crawl over the sky of the third territory. Drawn
// head up; the backdrop flips them to drop them from the top and shows them
// at 0.3, so they are authored here at their on-screen size (about 40 units).
// All three share one image folder and one body, "rigVictim01", which the
// backdrop names; each adds its own legs, wings or shell and a tint.
#include "fx_common.h"

namespace assetgen::fx {
namespace {

constexpr double kShown = 0.3;  // the backdrop's scale
constexpr double kBodyW = 15, kBodyH = 26;

// Light steel so a slot tint colours it per bug.
void body(Art& a) {
    double w = a.width(), h = a.height(), c = w / 2;
    // Abdomen, thorax and head, top to bottom reversed: head at the top.
    a.roundRect(1.5, h * 0.42, w - 3, h * 0.56, w * 0.45), a.fillVertical(hex(0xe8eef6), hex(0x9aa6b8), true),
        a.stroke(kInk, 1.3);
    for (int i = 1; i <= 3; ++i) {
        double y = h * 0.42 + h * 0.56 * i / 4;
        cairo_move_to(a.cr(), 3, y), cairo_line_to(a.cr(), w - 3, y);
    }
    a.stroke(kInk.alpha(0.5), 0.8);
    a.roundRect(2.5, h * 0.24, w - 5, h * 0.22, 2.5), a.fillVertical(hex(0xf4f7fb), hex(0xaab4c4), true),
        a.stroke(kInk, 1.2);
    a.circle(c, h * 0.15, w * 0.3), a.fillVertical(hex(0xf4f7fb), hex(0xaab4c4), true), a.stroke(kInk, 1.2);
    a.circle(c, h * 0.32, 1.3), a.fill(kInk.alpha(0.6));
}

void eyes(Art& a, const Rgb& c) {
    double w = a.width(), h = a.height();
    for (double x : {w * 0.3, w * 0.7}) {
        a.circle(x, h / 2, h * 0.45), a.fillRadial(x, h / 2, h * 0.45, kWhite, c, true), a.stroke(kInk, 0.6);
    }
}

// A jointed leg reaching out to the right of its hip.
void leg(Art& a, double bend) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    cairo_move_to(cr, 1, h / 2), cairo_line_to(cr, w * 0.5, h / 2 - bend),
        cairo_line_to(cr, w - 1.5, h / 2 + bend * 0.6);
    a.stroke(kInk, 2.6, true), a.stroke(kSteelLight.lighter(0.3), 1.2);
    a.circle(w * 0.5, h / 2 - bend, 1.1), a.fill(kGold);
}

void antenna(Art& a) {
    double w = a.width(), h = a.height();
    cairo_move_to(a.cr(), 1, h - 1), cairo_curve_to(a.cr(), w * 0.3, h * 0.4, w * 0.6, h * 0.2, w - 2, 2);
    a.stroke(kInk, 1.2);
    a.circle(w - 2, 2, 1.6), a.fill(kRed.lighter(0.3));
}

struct Side {
    const char* name;
    double sign;
};
constexpr Side kSides[] = {{"R", 1}, {"L", -1}};

// Hip bones on both sides; left ones mirrored so one image serves both.
void legs(SkeletonWriter& s, const std::string& prefix, const std::string& image, int pairs, double len, double bend,
          double y0, double dy, double splay) {
    for (int i = 0; i < pairs; ++i)
        for (const Side& side : kSides) {
            std::string n = prefix + side.name + std::to_string(i);
            double angle = (i - (pairs - 1) / 2.0) * splay;
            s.bone(n, "body", side.sign * 4, y0 + i * dy, side.sign * angle, side.sign, 1);
            s.region(
                n, n, image, len, 7, [bend](Art& a) { leg(a, bend); }, len / 2, 0);
        }
}

// Alternating gait: each pair swings opposite to its neighbours and across the body.
void gait(AnimationWriter& an, const std::string& prefix, int pairs, double p, double swing) {
    for (int i = 0; i < pairs; ++i)
        for (const Side& side : kSides) {
            // Left hips are mirrored, so the same turn swings them the other way.
            double d = i % 2 ? 1 : -1;
            an.rotate(prefix + side.name + std::to_string(i), {{0, d * swing}, {p / 2, -d * swing}, {p, d * swing}});
        }
}

void shell(Art& a, const Rgb& c) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    cairo_move_to(cr, w - 1, 1);
    cairo_curve_to(cr, w * 0.1, h * 0.1, 0, h * 0.5, w * 0.4, h - 1);
    cairo_line_to(cr, w - 1, h - 3);
    cairo_close_path(cr);
    a.fillVertical(c.lighter(0.3), c.darker(0.35), true), a.stroke(kInk, 1.2);
    a.circle(w * 0.55, h * 0.35, 1.6), a.fill(kGold);
    a.circle(w * 0.6, h * 0.65, 1.3), a.fill(kGold);
}

void wing(Art& a) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2 - 1, h / 2 - 1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    a.fillVertical(kCyan.lighter(0.6).alpha(0.55), kCyan.alpha(0.25), true), a.stroke(kCyan.lighter(0.2), 0.9);
    cairo_move_to(cr, 1, h / 2), cairo_line_to(cr, w - 2, h * 0.4);
    cairo_move_to(cr, w * 0.4, h / 2), cairo_line_to(cr, w * 0.8, h * 0.75);
    a.stroke(kWhite.alpha(0.6), 0.6);
}

SkeletonWriter baseBug(const SkeletonSpec& spec) {
    auto s = writerFor(spec, kShown);
    s.bone("body", "fx", 0, 0);
    return s;
}

void addBody(SkeletonWriter& s, const std::string& prefix, const Rgb& eyeColor) {
    s.region("body", "body", "rigVictim01", kBodyW, kBodyH, body);
    s.region(
        "eyes", "body", prefix + "eyes", 10, 4, [eyeColor](Art& a) { eyes(a, eyeColor); }, 0, -kBodyH * 0.38);
}

void antennae(SkeletonWriter& s, const std::string& prefix) {
    for (const Side& side : kSides) {
        std::string n = prefix + "antenna" + side.name;
        s.bone(n, "body", side.sign * 2.5, -kBodyH * 0.45, 0, side.sign, 1);
        s.region(n, n, prefix + "antenna", 9, 10, antenna, 4.5, -5);
    }
}

void twitch(AnimationWriter& an, const std::string& prefix, double p) {
    an.rotate(prefix + "antennaR", {{0, 0}, {p * 0.3, -12}, {p * 0.5, 4}, {p, 0}});
    an.rotate(prefix + "antennaL", {{0, 0}, {p * 0.4, 10}, {p * 0.7, -4}, {p, 0}});
}

// Beetle: six legs, an armoured shell.
void bug1(const SkeletonSpec& spec, const std::string& out) {
    auto s = baseBug(spec);
    legs(s, "leg", "bug1_leg", 3, 11, 2.5, -2, 5, 28);
    antennae(s, "bug1_");
    addBody(s, "bug1_", kGreen);
    for (const Side& side : kSides) {
        std::string n = std::string("shell") + side.name;
        s.bone(n, "body", 0, -kBodyH * 0.14, 0, side.sign, 1);
        s.region(
            n, n, "bug1_shell", 9, 18, [](Art& a) { shell(a, hex(0xd04848)); }, 4, 8);
    }
    auto& an = s.animation("animation");
    const double p = 0.5;
    an.color("body", {{0, hex(0xffd0b0)}});
    gait(an, "leg", 3, p, 16);
    twitch(an, "bug1_", p);
    an.rotate("shellR", {{0, 0}, {p / 2, -5}, {p, 0}});
    an.rotate("shellL", {{0, 0}, {p / 2, -5}, {p, 0}});
    an.translate("body", {{0, 0, 0}, {p / 4, 0.6, 0}, {p / 2, 0, 0}, {p * 3 / 4, -0.6, 0}, {p, 0, 0}});
    s.write(out);
}

// Fly: two humming wings, big red eyes, legs tucked in.
void bug2(const SkeletonSpec& spec, const std::string& out) {
    auto s = baseBug(spec);
    legs(s, "leg", "bug2_leg", 2, 7, 1.5, 2, 6, 35);
    for (const Side& side : kSides) {
        std::string n = std::string("wing") + side.name;
        s.bone(n, "body", side.sign * 3, -kBodyH * 0.08, side.sign * -20, side.sign, 1);
        s.region(n, n, "bug2_wing", 20, 10, wing, 10, 0);
    }
    addBody(s, "bug2_", kRed);
    auto& an = s.animation("animation");
    const double p = 0.24;
    an.color("body", {{0, hex(0xc8e0ff)}});
    for (const Side& side : kSides) {
        std::string n = std::string("wing") + side.name;
        // Two beats per loop; the wings fold in and swing back.
        an.scale(n, {{0, 1, 1}, {p / 4, 0.45, 1.1}, {p / 2, 1, 1}, {p * 3 / 4, 0.45, 1.1}, {p, 1, 1}});
        an.rotate(n, {{0, 0}, {p / 4, side.sign * -18}, {p / 2, 0}, {p * 3 / 4, side.sign * -18}, {p, 0}});
    }
    an.translate("body", {{0, 0, 0}, {p / 2, 0, -0.8}, {p, 0, 0}});
    gait(an, "leg", 2, p, 4);
    s.write(out);
}

// Spider: eight long legs and a blinking tail light.
void bug3(const SkeletonSpec& spec, const std::string& out) {
    auto s = baseBug(spec);
    legs(s, "leg", "bug3_leg", 4, 16, 4, -4, 4, 30);
    addBody(s, "bug3_", kCyan);
    s.bone("lamp", "body", 0, kBodyH * 0.32);
    s.region("lamp", "lamp", "bug3_lamp", 12, 12, [](Art& a) { glow(a, kOrange, 0.35); });
    auto& an = s.animation("animation");
    const double p = 0.7;
    an.color("body", {{0, hex(0xb8b0d8)}});
    gait(an, "leg", 4, p, 14);
    an.color("lamp",
             {{0, white(1)}, {p * 0.45, white(1)}, {p * 0.5, white(0.15)}, {p * 0.9, white(0.15)}, {p, white(1)}});
    an.translate("body", {{0, 0, 0}, {p / 2, 0, -1.2}, {p, 0, 0}});
    s.write(out);
}

const Register kBugs(
    {
        // The backdrop names the shared body; drawn once here as well as by each bug.
        {"images/background/special_effect/level6/rigVictim01.png", kBodyW, kBodyH,
         [](Art& a, const ImageSpec&) { body(a); }},
    },
    {}, {{"Bug1", bug1}, {"Bug2", bug2}, {"Bug3", bug3}});

}  // namespace
}  // namespace assetgen::fx
