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

#include <algorithm>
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

// Marks a timeline as straight from key to key (spins, shakes, flickers),
// so smooth() leaves it alone.
inline void linear(AnimationWriter& a, const std::string& bone, const char* kind) {
    if (!a.json.contains("bones") || !a.json["bones"].contains(bone) || !a.json["bones"][bone].contains(kind)) return;
    for (auto& k : a.json["bones"][bone][kind]) k["curve"] = "linear";
}

// Curves for one timeline: a cubic through every key whose slope at a key
// is the neighbours' (zero where the motion turns, and limited so it never
// overshoots a key), eased at the ends of a one-shot and continuous across
// the seam of a loop.
inline void smoothTimeline(nlohmann::ordered_json& keys, std::initializer_list<const char*> channels, bool loop) {
    size_t n = keys.size();
    if (n < 2) return;
    for (const auto& k : keys)
        if (k.contains("curve")) return;
    std::vector<double> t(n);
    for (size_t i = 0; i < n; ++i) t[i] = keys[i].value("time", 0.0);
    std::vector<std::vector<double>> handles(n - 1);
    for (const char* ch : channels) {
        std::vector<double> v(n), m(n, 0.0);
        for (size_t i = 0; i < n; ++i) v[i] = keys[i].value(ch, 0.0);
        auto slope = [&](size_t i) { return t[i + 1] > t[i] ? (v[i + 1] - v[i]) / (t[i + 1] - t[i]) : 0.0; };
        auto tangent = [](double d0, double d1) {
            if (d0 * d1 <= 0) return 0.0;
            double s = (d0 + d1) / 2, lim = 3 * std::min(std::fabs(d0), std::fabs(d1));
            return std::copysign(std::min(std::fabs(s), lim), s);
        };
        for (size_t i = 1; i + 1 < n; ++i) m[i] = tangent(slope(i - 1), slope(i));
        bool seam = loop && n > 2 && t[0] == 0 && std::fabs(v[0] - v[n - 1]) < 1e-6;
        if (seam) m[0] = m[n - 1] = tangent(slope(n - 2), slope(0));
        for (size_t i = 0; i + 1 < n; ++i) {
            double h = (t[i + 1] - t[i]) / 3;
            auto r = [](double x) { return std::round(x * 1000) / 1000; };
            handles[i].insert(handles[i].end(),
                              {r(t[i] + h), r(v[i] + m[i] * h), r(t[i + 1] - h), r(v[i + 1] - m[i + 1] * h)});
        }
    }
    for (size_t i = 0; i + 1 < n; ++i) keys[i]["curve"] = handles[i];
}

// Every bone timeline of `a` that is not marked linear or stepped moves
// along smooth curves: linear keys are what makes a rig look stiff.
inline void smooth(AnimationWriter& a, bool loop = false) {
    if (!a.json.contains("bones")) return;
    for (auto& [bone, timelines] : a.json["bones"].items()) {
        if (bone == "root") continue;  // the length marker
        for (auto& [kind, keys] : timelines.items()) {
            if (kind == "rotate")
                smoothTimeline(keys, {"value"}, loop);
            else
                smoothTimeline(keys, {"x", "y"}, loop);
        }
    }
}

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

    // Draws the whole figure `f` times larger than designed and `shiftX`
    // figure units to the side of its standing point (bones below the root
    // then hang from a scaled "size" bone).
    void grow(double f, double shiftX = 0) {
        w_.bone("size", "root", shiftX, 0, 0, f, f);
        abs_["size"] = {0, 0};
        grown_ = f;
        sized_ = true;
    }

    void bone(const std::string& name, const std::string& parent, double x, double y) {
        std::string par = parent == "root" && sized_ ? "size" : parent;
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
    // The body's slots, without the effects, in draw order.
    std::vector<std::string> bodySlots() const {
        std::vector<std::string> out;
        for (const auto& s : order_)
            if (!effects_.count(s)) out.push_back(s);
        return out;
    }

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

    // Looping animations: their curves run on across the seam.
    void loops(std::initializer_list<const char*> names) {
        for (const char* n : names) loops_.insert(n);
    }

    void write(const std::string& out) {
        for (const auto& name : animationNames_) smooth(w_.animation(name), loops_.count(name) > 0);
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
    bool sized_ = false;
    std::map<std::string, std::pair<double, double>> abs_;
    std::map<std::string, std::string> slotBone_;
    std::map<std::string, double> slotRes_;
    std::vector<std::string> order_;
    std::set<std::string> effects_;
    std::string export_;
    std::vector<std::string> animationNames_;
    std::set<std::string> loops_;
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
// A limb from (x0, y0) to (x1, y1), r0 and r1 thick at its ends, shaded
// across its length so it reads as round.
inline void limb(Art& a, double x0, double y0, double x1, double y1, double r0, double r1, const Rgb& c, double ink) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len <= 0) return;
    double ang = std::atan2(dy, dx), nx = -dy / len, ny = dx / len, r = std::max(r0, r1);
    cairo_t* cr = a.cr();
    cairo_new_path(cr);
    cairo_arc(cr, x0, y0, r0, ang + M_PI / 2, ang + 3 * M_PI / 2);
    cairo_arc(cr, x1, y1, r1, ang - M_PI / 2, ang + M_PI / 2);
    cairo_close_path(cr);
    double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    // Lit from the upper left whichever way the limb points.
    double side = (nx * -0.6 + ny * -0.8) >= 0 ? 1 : -1;
    cairo_pattern_t* p =
        cairo_pattern_create_linear(mx + nx * r * side, my + ny * r * side, mx - nx * r * side, my - ny * r * side);
    Rgb hi = c.lighter(0.3), lo = c.darker(0.35);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    a.stroke(kInk, ink);
}
// A closed path through the points, its corners rounded by `round` (0-0.5
// of each side), filled with a vertical gradient and outlined.
inline void blob(Art& a, std::initializer_list<double> xy, const Rgb& base, double ink, double round = 0.3) {
    std::vector<std::pair<double, double>> p;
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) p.push_back({*it, *(it + 1)});
    size_t n = p.size();
    if (n < 3) return;
    cairo_t* cr = a.cr();
    cairo_new_path(cr);
    auto lerp = [](std::pair<double, double> u, std::pair<double, double> v, double t) {
        return std::pair{u.first + (v.first - u.first) * t, u.second + (v.second - u.second) * t};
    };
    for (size_t i = 0; i < n; ++i) {
        auto prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        auto in = lerp(cur, prev, round), out = lerp(cur, next, round);
        if (i == 0)
            cairo_move_to(cr, in.first, in.second);
        else
            cairo_line_to(cr, in.first, in.second);
        cairo_curve_to(cr, cur.first, cur.second, cur.first, cur.second, out.first, out.second);
    }
    cairo_close_path(cr);
    a.fillVertical(base.lighter(0.25), base.darker(0.35), true), a.stroke(kInk, ink);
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
    linear(a, bone, "rotate");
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
    linear(a, bone, "translate");
}
// A pulsing scale loop between `lo` and `hi`.
inline void pulse(AnimationWriter& a, const std::string& bone, double period, double lo, double hi) {
    a.scale(bone, {{0, lo, lo}, {period / 2, hi, hi}, {period, lo, lo}});
}
inline void show(AnimationWriter& a, const std::string& slot, std::vector<KeyName> keys) {
    a.attachment(slot, std::move(keys));
}

constexpr Rgb kHitTint = {1, 0.35, 0.3, 1}, kYellow = hex(0xf2b630);

// The enemies' shared reaction to a blow, 0.5 s. `body` carries the whole
// figure; the figure faces left, so "back" is +x and a lean back is a
// clockwise turn. The body is thrown back and rebounds past its mark; the
// `loose` parts (head, arms, antennas...) lag behind it; the figure blinks
// red twice.
// `strength` scales the throw, its tilt and its stretch: a tall figure
// tilts far at its top, and one that stands close to the right edge of the
// screen has little room behind it. `lift` scales the jolt upwards, for
// figures whose heads come close to the top of the screen.
inline void enemyHit(Rig& r, AnimationWriter& a, const std::string& body, std::vector<std::string> loose = {},
                     double len = 0.5, double strength = 1, double lift = 1) {
    double d = r.ink(14) * strength, w = strength, h = strength * lift;
    a.translate(body, {{0, 0, 0},
                       {0.06, d, -r.ink(3) * h},
                       {0.14, d * 1.1, 0},
                       {0.28, -d * 0.2, 0},
                       {0.4, d * 0.08, 0},
                       {len, 0, 0}});
    a.rotate(body, {{0, 0}, {0.06, 12 * w}, {0.14, 14 * w}, {0.28, -4 * w}, {0.4, 1.5 * w}, {len, 0}});
    a.scale(
        body,
        {{0, 1, 1}, {0.06, 1 - 0.08 * w, 1 + 0.07 * h}, {0.16, 1 + 0.05 * w, 1 - 0.04 * h}, {0.3, 1, 1}, {len, 1, 1}});
    double sign = 1;
    for (const auto& b : loose) {
        a.rotate(b, {{0, 0}, {0.08, -14 * sign}, {0.2, 10 * sign}, {0.34, -4 * sign}, {len, 0}});
        sign = -sign;
    }
    for (const auto& slot : r.bodySlots()) {
        if (a.json.contains("slots") && a.json["slots"].contains(slot) && a.json["slots"][slot].contains("rgba"))
            continue;
        a.color(slot, {{0, kHitTint}, {0.08, kHitTint}, {0.13, kWhite}, {0.18, kHitTint}, {len * 0.8, kWhite}});
    }
    smooth(a);
}
// A move of the whole figure split in two: its sideways part carries the
// feet along (a lunge, a recoil), its up-and-down part only the upper body,
// so a crouch bends the figure instead of sinking its feet into the ground.
inline void carry(AnimationWriter& a, const std::string& feet, const std::string& upper,
                  const std::vector<Key2>& keys) {
    std::vector<Key2> x, y;
    for (const auto& k : keys) x.push_back({k.t, k.x, 0}), y.push_back({k.t, 0, k.y});
    a.translate(feet, x);
    a.translate(upper, y);
}
// A lean held through a wind-up (`len`, once) or its loop.
inline void lean(AnimationWriter& a, const std::string& bone, double len, double deg, double dx = 0, double dy = 0) {
    a.rotate(bone, {{0, 0}, {len * 0.6, deg}, {len, deg}});
    if (dx != 0 || dy != 0) a.translate(bone, {{0, 0, 0}, {len * 0.6, dx, dy}, {len, dx, dy}});
}

}  // namespace assetgen::fighter
