#pragma once
// Shared pieces of the battle's effect skeletons (projectiles, explosions,
// power-up effects, the loot box, the minimap, the backdrop insects): glows,
// sparks and flames drawn in one style, and a writer set up so that each
// kind is authored in on-screen units whatever scale the game reads it at.
#include <cmath>
#include <string>
#include <vector>

#include "registry.h"
#include "skeleton_writer.h"

namespace assetgen::fx {

using namespace palette;

// The export and image folder a manifest entry asks for, with a bone "fx"
// under the root that undoes the read scale: children of "fx" are laid out
// in the units they will have on screen, and their images are drawn at that
// size, so a kind read at 0.1 does not carry ten-times-oversized textures.
inline SkeletonWriter writerFor(const SkeletonSpec& spec, double onScreenScale) {
    std::string exportPath = spec.entry.value("export", "");
    std::string folder = spec.entry.value("attachmentsFolder", "");
    SkeletonWriter s(spec.kind, exportPath, folder);
    double k = onScreenScale > 0 ? 1 / onScreenScale : 1;
    s.bone("fx", "root", 0, 0, 0, k, k);
    return s;
}
inline SkeletonWriter writerFor(const SkeletonSpec& spec) { return writerFor(spec, spec.scale); }

// Soft glows, smoke and halos lose nothing drawn at half size and shown on a
// bone scaled up by this much; it keeps the big ones cheap to generate.
constexpr double kSoft = 2;

// Radial glow filling the image: `core` in the middle fading to nothing.
inline void glow(Art& a, const Rgb& core, double hardness = 0.25) {
    double w = a.width(), h = a.height(), r = std::fmin(w, h) / 2;
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2 / r, h / 2 / r);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, core.r, core.g, core.b, core.a);
    cairo_pattern_add_color_stop_rgba(p, hardness, core.r, core.g, core.b, core.a * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0.6, core.r, core.g, core.b, core.a * 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, core.r, core.g, core.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A four-pointed twinkle centred in the image, with a soft halo.
inline void twinkle(Art& a, const Rgb& c) {
    double w = a.width(), h = a.height(), cx = w / 2, cy = h / 2;
    a.circle(cx, cy, w * 0.32), a.fillRadial(cx, cy, w * 0.32, c.alpha(0.55), c.alpha(0));
    double l = w * 0.48, t = w * 0.08;
    a.polygon({cx, cy - l, cx + t, cy - t, cx + l, cy, cx + t, cy + t, cx, cy + l, cx - t, cy + t, cx - l, cy, cx - t,
               cy - t});
    a.fill(c.lighter(0.5));
    a.circle(cx, cy, w * 0.09), a.fill(kWhite);
}

// A flame tongue pointing up (tip at the top), `seed` varying its lick.
inline void flameShape(Art& a, double cx, double bottom, double w, double h, double lean) {
    cairo_t* cr = a.cr();
    double top = bottom - h;
    cairo_move_to(cr, cx + lean, top);
    cairo_curve_to(cr, cx + w * 0.25 + lean * 0.5, top + h * 0.35, cx + w * 0.5, top + h * 0.55, cx + w * 0.5,
                   bottom - w * 0.5);
    cairo_arc(cr, cx, bottom - w * 0.5, w * 0.5, 0, M_PI);
    cairo_curve_to(cr, cx - w * 0.5, top + h * 0.55, cx - w * 0.2 + lean * 0.5, top + h * 0.4, cx + lean, top);
    cairo_close_path(cr);
}

// Layered flame: red edge, orange body, yellow heart.
inline void flame(Art& a, double lean) {
    double w = a.width(), h = a.height(), cx = w / 2, b = h - 1;
    flameShape(a, cx, b, w * 0.96, h * 0.98, lean);
    a.fillVertical(kRed.alpha(0.9), kOrange, true), a.stroke(kRed.darker(0.3), 1);
    flameShape(a, cx, b - h * 0.06, w * 0.68, h * 0.72, lean * 0.7);
    a.fillVertical(kOrange, kGold);
    flameShape(a, cx, b - h * 0.1, w * 0.36, h * 0.42, lean * 0.4);
    a.fillVertical(kGold.lighter(0.4), kWhite);
}

// A ring of `width` just inside the image, fading both ways from its middle.
inline void softRing(Art& a, const Rgb& c, double width) {
    double w = a.width(), h = a.height(), r = std::fmin(w, h) / 2 - width / 2 - 0.5;
    cairo_t* cr = a.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / std::fmin(w, h), h / std::fmin(w, h));
    for (int i = 3; i >= 1; --i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        a.stroke(c.alpha(c.a * (i == 1 ? 1 : 0.3 / i)), width * (i == 1 ? 0.45 : i * 0.7));
    }
    cairo_restore(cr);
}

// A small deterministic generator so every build draws the same art.
struct Rand {
    unsigned s;
    explicit Rand(unsigned seed) : s(seed * 2654435761u + 7) {}
    double operator()() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0;
    }
    double in(double lo, double hi) { return lo + (hi - lo) * (*this)(); }
};

// Keys of a value that bobs between a and b over `period`, starting at a.
inline std::vector<Key1> wave1(double period, double a, double b, int halfCycles = 2) {
    std::vector<Key1> k;
    for (int i = 0; i <= halfCycles; ++i) k.push_back({period * i / halfCycles, i % 2 ? b : a});
    return k;
}
inline std::vector<Key2> pulse2(double period, double a, double b, int halfCycles = 2) {
    std::vector<Key2> k;
    for (int i = 0; i <= halfCycles; ++i) k.push_back({period * i / halfCycles, i % 2 ? b : a, i % 2 ? b : a});
    return k;
}
// One full turn clockwise over `period` (in quarter steps, so it interpolates the right way round).
inline std::vector<Key1> spin(double period, double from = 0, double turns = 1) {
    std::vector<Key1> k;
    int steps = static_cast<int>(std::ceil(std::fabs(turns) * 4));
    for (int i = 0; i <= steps; ++i) k.push_back({period * i / steps, from + 360 * turns * i / steps});
    return k;
}

inline Rgb white(double alpha) { return kWhite.alpha(alpha); }

}  // namespace assetgen::fx
