#pragma once
// Rig helpers shared by the fighters (the hero, the enemies, the guardians).
//
// A figure is designed in one coordinate system, its "figure units": the
// standing point at (0, 0), y down, the front towards -x for enemies and +x
// for the hero. Bones are given at their absolute setup positions, parts as
// boxes of the figure cut out and drawn in figure units.
//
// The runtime multiplies every length by the kind's scale, so each part is
// rendered at its on-screen size: its image is the box times the scale, on a
// leaf bone scaled back up by 1 / scale. That keeps the PNGs as small as the
// screen needs and the generation fast.
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "figures.h"
#include "registry.h"
#include "skeleton_writer.h"

namespace assetgen::fighter {

using namespace palette;
using Draw = std::function<void(Art&)>;

class Rig {
public:
    explicit Rig(const SkeletonSpec& spec)
        : w_(spec.kind, spec.entry.value("export", ""), spec.entry.value("attachmentsFolder", "")),
          scale_(spec.scale > 0 ? spec.scale : 1),
          export_(spec.entry.value("export", spec.kind + ".json")) {
        abs_["root"] = {0, 0};
    }

    double scale() const { return scale_; }
    // A line `px` screen units wide, in figure units.
    double ink(double px = 1.3) const { return px / scale_ / grown_; }

    // Draws the whole figure `f` times larger than designed (bones below the
    // root then hang from a scaled "size" bone).
    void grow(double f) {
        w_.bone("size", "root", 0, 0, 0, f, f);
        abs_["size"] = {0, 0};
        grown_ = f;
    }

    void bone(const std::string& name, const std::string& parent, double x, double y) {
        std::string par = parent == "root" && grown_ != 1 ? "size" : parent;
        auto p = abs_.at(par);
        w_.bone(name, par, x - p.first, y - p.second);
        abs_[name] = {x, y};
    }

    // A slot showing the box [x0, x1] x [y0, y1] of the figure on `bone`. A
    // second call for the same slot adds an alternative attachment.
    // `res` below 1 renders a soft part (a glow) at a lower resolution; it is
    // set by a slot's first attachment.
    void part(const std::string& slot, const std::string& bone, const std::string& attachment, double x0, double y0,
              double x1, double y1, Draw draw, double res = 1) {
        std::string leaf = slot + "_px";
        if (!slotBone_.count(slot)) {
            slotBone_[slot] = bone;
            auto b = abs_.at(bone);
            slotRes_[slot] = res;
            double px = scale_ * grown_ * res;
            w_.bone(leaf, bone, 0, 0, 0, 1 / px, 1 / px);
            abs_[leaf] = b;
            order_.push_back(slot);
        }
        auto b = abs_.at(slotBone_[slot]);
        double s = scale_ * grown_ * slotRes_[slot];
        double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        w_.region(
            slot, leaf, attachment, (x1 - x0) * s, (y1 - y0) * s,
            [draw, s, x0, y0](Art& a) {
                cairo_save(a.cr());
                cairo_scale(a.cr(), s, s);
                cairo_translate(a.cr(), -x0, -y0);
                draw(a);
                cairo_restore(a.cr());
            },
            (cx - b.first) * s, (cy - b.second) * s);
    }

    // Like part, but hidden in the setup pose and in every animation that does
    // not show it itself (glows, beams, flashes, held projectiles).
    void effect(const std::string& slot, const std::string& bone, const std::string& attachment, double x0, double y0,
                double x1, double y1, Draw draw, double res = 1) {
        part(slot, bone, attachment, x0, y0, x1, y1, std::move(draw), res);
        effects_.insert(slot);
    }

    AnimationWriter& anim(const std::string& name) { return w_.animation(name); }

    // Tints every body slot (not the effects) from white to `tint` and back.
    void flash(AnimationWriter& a, double t0, double peak, double t1, Rgb tint) {
        for (const auto& slot : order_) {
            if (effects_.count(slot) || keyed(a, slot, "rgba")) continue;
            a.color(slot, {{t0, kWhite}, {peak, tint}, {t1, kWhite}});
        }
    }
    // Every body slot follows the same colour keys.
    void tintAll(AnimationWriter& a, const std::vector<KeyColor>& keys, bool withEffects = false) {
        for (const auto& slot : order_) {
            if ((!withEffects && effects_.count(slot)) || keyed(a, slot, "rgba")) continue;
            a.color(slot, keys);
        }
    }

    void write(const std::string& out) {
        for (const auto& slot : effects_)
            for (const auto& name : animationNames_)
                if (!keyed(w_.animation(name), slot, "attachment")) w_.animation(name).attachment(slot, {{0, ""}});
        w_.write(out);
        // The writer shows a slot's first attachment at setup; effects start hidden.
        namespace fs = std::filesystem;
        fs::path file = fs::path(out) / exportPath_();
        std::ifstream in(file);
        auto doc = nlohmann::ordered_json::parse(in, nullptr, false);
        in.close();
        if (!doc.is_object() || !doc.contains("slots")) return;
        for (auto& s : doc["slots"])
            if (effects_.count(s.value("name", ""))) s.erase("attachment");
        std::ofstream(file) << doc.dump(1) << "\n";
    }

    // Animations are declared up front so effects can be hidden in each.
    void declare(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            animationNames_.push_back(n);
            w_.animation(n);
        }
    }

private:
    static bool keyed(AnimationWriter& a, const std::string& slot, const char* kind) {
        return a.json.contains("slots") && a.json["slots"].contains(slot) && a.json["slots"][slot].contains(kind);
    }
    const std::string& exportPath_() const { return export_; }

    SkeletonWriter w_;
    double scale_;
    double grown_ = 1;
    std::map<std::string, std::pair<double, double>> abs_;
    std::map<std::string, std::string> slotBone_;
    std::map<std::string, double> slotRes_;
    std::vector<std::string> order_;
    std::set<std::string> effects_;
    std::string export_;
    std::vector<std::string> animationNames_;
};

// ---- Drawing helpers, all in figure units ----

// A metal plate: vertical gradient body with an ink outline and a top gloss.
inline void plate(Art& a, double x, double y, double w, double h, double r, const Rgb& base, double ink) {
    a.roundRect(x, y, w, h, r), a.fillVertical(base.lighter(0.28), base.darker(0.35), true), a.stroke(kInk, ink);
    a.roundRect(x + w * 0.12, y + h * 0.08, w * 0.76, std::fmin(h * 0.18, ink * 3), std::fmin(r, ink * 1.5));
    a.fill(kWhite.alpha(0.22));
}
inline void ball(Art& a, double cx, double cy, double r, const Rgb& base, double ink) {
    a.circle(cx, cy, r),
        a.fillRadial(cx - r * 0.35, cy - r * 0.35, r * 1.4, base.lighter(0.35), base.darker(0.4), true);
    a.stroke(kInk, ink);
}
inline void bolt(Art& a, double cx, double cy, double r) {
    a.circle(cx, cy, r), a.fill(kSteelLight.lighter(0.3), true), a.stroke(kInk, r * 0.5);
}
// A glowing eye or lamp.
inline void lamp(Art& a, double cx, double cy, double r, const Rgb& c, double ink) {
    a.circle(cx, cy, r * 2.2), a.fillRadial(cx, cy, r * 2.2, c.alpha(0.45), c.alpha(0));
    a.circle(cx, cy, r), a.fillRadial(cx, cy, r, kWhite, c, true), a.stroke(kInk, ink);
}
// A soft radial glow.
inline void glow(Art& a, double cx, double cy, double r, const Rgb& c, double strength = 0.8) {
    a.circle(cx, cy, r), a.fillRadial(cx, cy, r, c.alpha(strength), c.alpha(0));
}
// A polygon filled with a vertical gradient and outlined.
inline void shape(Art& a, std::initializer_list<double> xy, const Rgb& base, double ink) {
    a.polygon(xy), a.fillVertical(base.lighter(0.25), base.darker(0.35), true), a.stroke(kInk, ink);
}
inline void line(Art& a, double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    cairo_set_line_cap(a.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_move_to(a.cr(), x0, y0), cairo_line_to(a.cr(), x1, y1);
    a.stroke(c, width);
}
// Hazard stripes inside a rectangle.
inline void stripes(Art& a, double x, double y, double w, double h, const Rgb& c1, const Rgb& c2) {
    cairo_save(a.cr());
    cairo_rectangle(a.cr(), x, y, w, h);
    cairo_clip(a.cr());
    a.roundRect(x, y, w, h, 0), a.fill(c1);
    for (double sx = x - h; sx < x + w; sx += h * 0.9)
        a.polygon({sx, y + h, sx + h * 0.45, y + h, sx + h * 0.9, y, sx + h * 0.45, y}), a.fill(c2);
    cairo_restore(a.cr());
}
// A zig-zag electric arc from (x0, y0) to (x1, y1).
inline void zap(Art& a, double x0, double y0, double x1, double y1, const Rgb& c, double width, int steps = 6) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy), nx = -dy / len, ny = dx / len;
    cairo_move_to(a.cr(), x0, y0);
    for (int i = 1; i < steps; ++i) {
        double t = double(i) / steps, off = (i % 2 ? 1 : -1) * len * 0.08;
        cairo_line_to(a.cr(), x0 + dx * t + nx * off, y0 + dy * t + ny * off);
    }
    cairo_line_to(a.cr(), x1, y1);
    cairo_set_line_join(a.cr(), CAIRO_LINE_JOIN_ROUND);
    a.stroke(c.alpha(0.5), width * 2.6, true);
    a.stroke(kWhite, width);
}

// ---- Animation helpers ----

// A loop that swings `bone` by `amp` degrees and back over `period`.
inline void sway(AnimationWriter& a, const std::string& bone, double period, double amp, double phase = 0) {
    double q = period / 4;
    if (phase == 0)
        a.rotate(bone, {{0, 0}, {q, amp}, {2 * q, 0}, {3 * q, -amp}, {period, 0}});
    else
        a.rotate(bone, {{0, amp}, {2 * q, -amp}, {period, amp}});
}
// A loop that lifts `bone` by `dy` and back.
inline void bob(AnimationWriter& a, const std::string& bone, double period, double dy) {
    a.translate(bone, {{0, 0, 0}, {period / 2, 0, dy}, {period, 0, 0}});
}
// A spinning part: `turns` full turns over `period` (negative: the other way).
inline void spin(AnimationWriter& a, const std::string& bone, double period, double turns) {
    std::vector<Key1> keys;
    int n = std::max(2, static_cast<int>(std::fabs(turns) * 4));
    for (int i = 0; i <= n; ++i) keys.push_back({period * i / n, 360.0 * turns * i / n});
    a.rotate(bone, keys);
}
// A shaking loop: small alternating offsets.
inline void shake(AnimationWriter& a, const std::string& bone, double period, double amp, int steps = 6) {
    std::vector<Key2> keys;
    for (int i = 0; i <= steps; ++i) {
        double t = period * i / steps;
        double x = (i == 0 || i == steps) ? 0 : (i % 2 ? amp : -amp);
        double y = (i == 0 || i == steps) ? 0 : ((i / 2) % 2 ? amp * 0.5 : -amp * 0.5);
        keys.push_back({t, x, y});
    }
    a.translate(bone, keys);
}
// A pulsing scale loop between `lo` and `hi`.
inline void pulse(AnimationWriter& a, const std::string& bone, double period, double lo, double hi) {
    a.scale(bone, {{0, lo, lo}, {period / 2, hi, hi}, {period, lo, lo}});
}
inline void show(AnimationWriter& a, const std::string& slot, std::vector<KeyName> keys) {
    a.attachment(slot, std::move(keys));
}

constexpr Rgb kHitTint = {1, 0.35, 0.3, 1}, kYellow = hex(0xf2b630);

// The enemies' shared reactions. `body` carries the whole figure; the figure
// faces left, so "back" is +x and a lean back is a clockwise turn.
inline void enemyHit(Rig& r, AnimationWriter& a, const std::string& body, double len = 0.5) {
    double d = r.ink(12);
    a.translate(body, {{0, 0, 0}, {0.07, d, 0}, {0.25, d * 0.5, 0}, {len, 0, 0}});
    a.rotate(body, {{0, 0}, {0.07, 9}, {0.25, 4}, {len, 0}});
    r.flash(a, 0, 0.07, len * 0.8, kHitTint);
}
// A lean held through a wind-up (`len`, once) or its loop.
inline void lean(AnimationWriter& a, const std::string& bone, double len, double deg, double dx = 0, double dy = 0) {
    a.rotate(bone, {{0, 0}, {len * 0.6, deg}, {len, deg}});
    if (dx != 0 || dy != 0) a.translate(bone, {{0, 0, 0}, {len * 0.6, dx, dy}, {len, dx, dy}});
}

}  // namespace assetgen::fighter
