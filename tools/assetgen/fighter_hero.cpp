// The hero, Vorrik Zenno Mekko: the title screen's robot cut into head,
// torso, arms, legs and blaster so it can walk, kick, shoot, charge and fall.
// Faces right; its feet stand on the battle line.
#include "fighter_common.h"

namespace assetgen::fighter {
namespace {

// The figure is drawn in the 100-unit box of the title screen's hero
// (feet at y 50) and blown up 1.5 times: at the export's scale of 0.5 it
// stands about 80 units tall on the battle line.
constexpr double kF = 1.5;
double fx(double u) { return u * kF; }
double fy(double u) { return (u - 50) * kF; }

const Rgb kBody = kSteelLight, kTrim = kCyan, kDark = kSteel.darker(0.3);

void make(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    // Strokes are given in box units; the box is 1.5 figure units a unit.
    const double ink = r.ink(1.1) / kF;
    auto hp = [&](const std::string& slot, const std::string& bone, const std::string& att, double ux0, double uy0,
                  double ux1, double uy1, std::function<void(Art&)> draw, bool effect = false) {
        auto inBox = [draw](Art& a) {
            cairo_save(a.cr());
            cairo_translate(a.cr(), 0, -50 * kF);
            cairo_scale(a.cr(), kF, kF);
            draw(a);
            cairo_restore(a.cr());
        };
        if (effect)
            r.effect(slot, bone, att, fx(ux0), fy(uy0), fx(ux1), fy(uy1), inBox);
        else
            r.part(slot, bone, att, fx(ux0), fy(uy0), fx(ux1), fy(uy1), inBox);
    };
    auto hb = [&](const std::string& name, const std::string& parent, double ux, double uy) {
        r.bone(name, parent, fx(ux), fy(uy));
    };

    hb("fig", "root", 0, 50);
    hb("hips", "fig", 0, 18);
    hb("legB", "hips", -14, 20);
    hb("legF", "hips", 14, 20);
    hb("torso", "hips", 0, 18);
    hb("armB", "torso", -30, -8);
    hb("head", "torso", 0, -16);
    hb("armF", "torso", 30, -8);
    hb("hand", "armF", 30, 14);
    hb("muzzle", "hand", 50, 17.5);
    hb("beam", "hand", 50, 17.5);
    hb("blade", "hand", 40, 17.5);
    hb("glow", "hips", 0, 0);
    hb("tele", "fig", 0, 50);

    // Draw order: aura, legs, back arm, torso, head, front arm, blaster, effects.
    hp(
        "aura", "glow", "hero_aura", -60, -60, 60, 60,
        [](Art& a) {
            glow(a, 0, 0, 60, kCyan, 0.55);
            a.circle(0, 0, 40), a.stroke(kCyan.lighter(0.4).alpha(0.5), 2.5);
        },
        true);
    hp("aura", "glow", "hero_aura3", -60, -60, 60, 60, [](Art& a) {
        glow(a, 0, 0, 60, kGold, 0.6);
        a.circle(0, 0, 42), a.stroke(kOrange.alpha(0.6), 3);
        for (int i = 0; i < 8; ++i) {
            double t = i * M_PI / 4;
            line(a, 46 * std::cos(t), 46 * std::sin(t), 56 * std::cos(t), 56 * std::sin(t), kGold.lighter(0.4), 2.2);
        }
    });
    for (const auto& leg : {std::tuple{"legB", "legB", -22.0}, std::tuple{"legF", "legF", 6.0}}) {
        const char* slot = std::get<0>(leg);
        const char* bone = std::get<1>(leg);
        double x = std::get<2>(leg);
        bool back = x < 0;
        hp(slot, bone, std::string("hero_") + slot, x - 6, 15, x + 22, 52, [x, back, ink](Art& a) {
            Rgb b = back ? kBody.darker(0.15) : kBody;
            a.roundRect(x, 18, 16, 30, 5), a.fillVertical(b, kDark, true), a.stroke(kInk, ink);
            a.roundRect(x + 3, 28, 10, 4, 2), a.fill(kTrim.alpha(0.7));
            a.roundRect(x - 4 + 4, 42, 24, 8, 3), a.fill(kDark, true), a.stroke(kInk, ink);
        });
    }
    hp("armB", "armB", "hero_armB", -39, -15, -21, 21, [ink](Art& a) {
        a.roundRect(-36, -12, 12, 30, 6), a.fillVertical(kBody.darker(0.2), kDark, true), a.stroke(kInk, ink);
    });
    hp("torso", "torso", "hero_torso", -29, -19, 29, 27, [ink](Art& a) {
        a.roundRect(-26, -16, 52, 40, 10), a.fillVertical(kBody.lighter(0.2), kBody.darker(0.3), true);
        a.stroke(kInk, ink * 1.2);
        a.circle(0, 2, 8), a.fillRadial(0, 2, 8, kWhite, kTrim, true), a.stroke(kInk, ink * 0.8);
        a.roundRect(-20, 16, 40, 5, 2), a.fill(kTrim.alpha(0.8));
        a.roundRect(-20, -12, 40, 4, 2), a.fill(kWhite.alpha(0.25));
    });
    hp("head", "head", "hero_head", -25, -58, 25, -11, [ink](Art& a) {
        cairo_move_to(a.cr(), 0, -40), cairo_line_to(a.cr(), 6, -52), a.stroke(kInk, ink * 1.5);
        a.circle(6, -53, 3.5), a.fill(kOrange, true), a.stroke(kInk, ink * 0.6);
        a.roundRect(-22, -44, 44, 30, 12), a.fillVertical(kBody.lighter(0.35), kBody.darker(0.15), true);
        a.stroke(kInk, ink * 1.2);
        a.roundRect(-14, -36, 34, 12, 6), a.fillVertical(kTrim.lighter(0.4), kTrim.darker(0.2), true);
        a.stroke(kInk, ink * 0.9);
        a.roundRect(-10, -34, 12, 3.5, 1.7), a.fill(kWhite.alpha(0.8));
    });
    hp("armF", "armF", "hero_armF", 21, -15, 39, 19, [ink](Art& a) {
        a.roundRect(24, -12, 12, 28, 6), a.fillVertical(kBody, kDark, true), a.stroke(kInk, ink);
        a.circle(30, -6, 3), a.fill(kTrim.alpha(0.8));
    });
    hp("blaster", "hand", "hero_blaster", 23, 9, 53, 26, [ink](Art& a) {
        a.roundRect(26, 12, 22, 11, 4), a.fillVertical(kSteel, kInk, true), a.stroke(kInk, ink);
        a.roundRect(29, 14, 12, 2.5, 1.2), a.fill(kWhite.alpha(0.3));
        a.circle(48, 17.5, 3), a.fill(kOrange);
    });
    hp(
        "blade", "blade", "hero_blade", 36, 8, 96, 27,
        [](Art& a) {
            a.polygon({40, 14, 88, 15.5, 96, 17.5, 88, 19.5, 40, 21}), a.fill(kCyan.alpha(0.35));
            a.polygon({42, 15.5, 88, 16.5, 93, 17.5, 88, 18.5, 42, 19.5}), a.fill(kWhite.alpha(0.9));
            glow(a, 44, 17.5, 9, kCyan, 0.7);
        },
        true);
    hp(
        "flash", "muzzle", "hero_flash", 44, 5, 72, 30,
        [](Art& a) {
            glow(a, 54, 17.5, 12, kGold, 0.9);
            a.polygon({50, 17.5, 58, 11, 60, 15, 70, 17.5, 60, 20, 58, 24}), a.fill(kWhite);
            a.circle(53, 17.5, 3), a.fill(kGold.lighter(0.5));
        },
        true);
    // The beam reaches the enemy from the blaster: about 190 screen units.
    hp(
        "beam", "beam", "hero_beam", 46, 3, 252, 32,
        [](Art& a) {
            cairo_t* cr = a.cr();
            cairo_pattern_t* p = cairo_pattern_create_linear(50, 0, 252, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, kCyan.r, kCyan.g, kCyan.b, 0.9);
            cairo_pattern_add_color_stop_rgba(p, 0.85, kCyan.r, kCyan.g, kCyan.b, 0.7);
            cairo_pattern_add_color_stop_rgba(p, 1, kCyan.r, kCyan.g, kCyan.b, 0);
            a.roundRect(48, 8, 204, 19, 9.5);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            a.roundRect(48, 13.5, 196, 8, 4), a.fill(kWhite.alpha(0.95));
            glow(a, 52, 17.5, 14, kWhite, 0.9);
        },
        true);
    hp(
        "tele", "tele", "hero_teleport", -34, -70, 34, 52,
        [](Art& a) {
            cairo_t* cr = a.cr();
            cairo_pattern_t* p = cairo_pattern_create_linear(-34, 0, 34, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, kCyan.r, kCyan.g, kCyan.b, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 0.8, 1, 1, 0.85);
            cairo_pattern_add_color_stop_rgba(p, 1, kCyan.r, kCyan.g, kCyan.b, 0);
            cairo_rectangle(cr, -34, -70, 68, 122);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            for (int i = 0; i < 6; ++i) a.roundRect(-22, -60 + i * 19, 44, 2, 1), a.fill(kWhite.alpha(0.5));
            a.roundRect(-30, 46, 60, 6, 3), a.fill(kCyan.lighter(0.5).alpha(0.9));
        },
        true);

    r.declare({"idle", "hit", "teleportIn", "teleportOut", "attackKick", "attackGun", "attackBeam", "attackCombo",
               "charge1", "charge2", "charge3", "move", "death"});

    {  // Breathing.
        auto& a = r.anim("idle");
        bob(a, "hips", 1.6, 2.5);
        sway(a, "head", 1.6, 3);
        sway(a, "armF", 1.6, -4);
        sway(a, "armB", 1.6, 4);
        a.rotate("legB", {{0, 0}, {1.6, 0}});
    }
    {  // A short recoil: the knockback tween uses twice its time left.
        auto& a = r.anim("hit");
        a.translate("fig", {{0, 0, 0}, {0.08, -14, 0}, {0.5, 0, 0}});
        a.rotate("torso", {{0, 0}, {0.08, -14}, {0.3, -6}, {0.5, 0}});
        a.rotate("head", {{0, 0}, {0.08, -12}, {0.5, 0}});
        a.rotate("armF", {{0, 0}, {0.08, -35}, {0.5, 0}});
        a.rotate("armB", {{0, 0}, {0.08, 30}, {0.5, 0}});
        r.flash(a, 0, 0.08, 0.5, kHitTint);
    }
    {  // Beamed down: a thin streak that settles into the figure.
        auto& a = r.anim("teleportIn");
        a.scale("fig", {{0, 0.08, 2.2}, {0.35, 0.15, 1.6}, {0.6, 1.15, 0.9}, {0.75, 0.95, 1.05}, {0.9, 1, 1}});
        show(a, "tele", {{0, "hero_teleport"}, {0.9, ""}});
        a.color("tele", {{0, kWhite.alpha(0)}, {0.15, kWhite}, {0.6, kWhite}, {0.9, kWhite.alpha(0)}});
        a.scale("tele", {{0, 0.3, 1}, {0.2, 1.2, 1}, {0.6, 1, 1}, {0.9, 0.2, 1}});
        r.tintAll(
            a, {{0, kCyan.lighter(0.6).alpha(0)}, {0.3, kCyan.lighter(0.6).alpha(0.8)}, {0.75, kWhite}, {0.9, kWhite}});
    }
    {  // Beamed up; the last pose is empty.
        auto& a = r.anim("teleportOut");
        a.scale("fig", {{0, 1, 1}, {0.15, 1.1, 0.92}, {0.4, 0.15, 1.6}, {0.8, 0.05, 2.4}});
        show(a, "tele", {{0, "hero_teleport"}});
        a.color("tele", {{0, kWhite.alpha(0)}, {0.15, kWhite}, {0.5, kWhite}, {0.8, kWhite.alpha(0)}});
        a.scale("tele", {{0, 0.2, 1}, {0.2, 1.2, 1}, {0.8, 0.3, 1}});
        r.tintAll(
            a, {{0, kWhite}, {0.2, kCyan.lighter(0.6)}, {0.55, kCyan.lighter(0.6).alpha(0.6)}, {0.8, kWhite.alpha(0)}});
    }
    {  // Jump kick: the foot strikes at the top of the jump. The code has
        // already put the hero at the enemy.
        auto& a = r.anim("attackKick");
        a.translate("hips", {{0, 0, 0}, {0.12, 0, 6}, {0.3, 4, -22}, {0.42, 6, -18}, {0.58, 0, 4}, {0.7, 0, 0}});
        a.rotate("legF", {{0, 0}, {0.12, 15}, {0.3, -95}, {0.42, -90}, {0.58, 5}, {0.7, 0}});
        a.rotate("legB", {{0, 0}, {0.12, 10}, {0.3, 30}, {0.42, 30}, {0.58, 0}, {0.7, 0}});
        a.rotate("torso", {{0, 0}, {0.12, 8}, {0.3, -22}, {0.42, -20}, {0.58, 4}, {0.7, 0}});
        a.rotate("armF", {{0, 0}, {0.3, -40}, {0.5, -20}, {0.7, 0}});
        a.rotate("armB", {{0, 0}, {0.3, 50}, {0.5, 20}, {0.7, 0}});
        a.event(0.32, "kick");
    }
    {  // Blaster burst: two warm-up sparks, then the shot that lands.
        auto& a = r.anim("attackGun");
        a.rotate("armF", {{0, 0},
                          {0.2, -90},
                          {0.35, -90},
                          {0.4, -98},
                          {0.5, -90},
                          {0.6, -90},
                          {0.65, -98},
                          {0.75, -90},
                          {0.85, -90},
                          {0.9, -102},
                          {1.0, -90},
                          {1.2, 0}});
        a.rotate("hand", {{0, 0}, {0.2, 90}, {1.0, 90}, {1.2, 0}});
        a.rotate("torso", {{0, 0}, {0.2, -4}, {0.85, -4}, {0.9, -8}, {1.2, 0}});
        a.translate("hips", {{0, 0, 0}, {0.85, 0, 0}, {0.9, -3, 0}, {1.2, 0, 0}});
        show(a, "flash",
             {{0, ""},
              {0.35, "hero_flash"},
              {0.42, ""},
              {0.6, "hero_flash"},
              {0.67, ""},
              {0.85, "hero_flash"},
              {0.95, ""}});
        a.scale("muzzle", {{0, 1, 1}, {0.35, 0.7, 0.7}, {0.85, 0.7, 0.7}, {0.86, 1.3, 1.3}});
        for (double t : {0.35, 0.6, 0.85}) a.event(t, "shoot");
    }
    {  // Beam cannon: it fires when the beam reaches its full length.
        auto& a = r.anim("attackBeam");
        a.rotate("armF", {{0, 0}, {0.25, -90}, {1.05, -90}, {1.3, 0}});
        a.rotate("hand", {{0, 0}, {0.25, 90}, {1.05, 90}, {1.3, 0}});
        a.rotate("armB", {{0, 0}, {0.25, -60}, {1.05, -60}, {1.3, 0}});
        a.rotate("torso", {{0, 0}, {0.25, -6}, {0.55, -9}, {0.9, -9}, {1.3, 0}});
        a.translate("hips", {{0, 0, 0}, {0.25, -2, 3}, {1.05, -4, 3}, {1.3, 0, 0}});
        show(a, "beam", {{0, ""}, {0.3, "hero_beam"}, {1.0, ""}});
        a.scale("beam",
                {{0.3, 0.03, 0.6}, {0.55, 1, 1}, {0.65, 1, 1.3}, {0.75, 1, 0.9}, {0.85, 1, 1.2}, {1.0, 1, 0.05}});
        show(a, "aura", {{0, ""}, {0.12, "hero_aura"}, {0.55, ""}});
        a.scale("glow", {{0, 0.2, 0.2}, {0.12, 0.2, 0.2}, {0.3, 0.9, 0.9}, {0.55, 0.3, 0.3}});
        a.translate("glow", {{0, 100, -40}, {0.55, 100, -40}});
        a.event(0.55, "shoot");
    }
    {  // Combo: a kick, an energy-blade slash (the blow lands here), a spin kick.
        auto& a = r.anim("attackCombo");
        a.translate("hips", {{0, 0, 0},
                             {0.1, 0, 5},
                             {0.28, 3, -16},
                             {0.45, 0, 0},
                             {0.6, 2, -6},
                             {0.8, 0, 0},
                             {0.95, 4, -20},
                             {1.1, 2, -16},
                             {1.3, 0, 3},
                             {1.45, 0, 0}});
        a.rotate("legF", {{0, 0}, {0.1, 12}, {0.28, -95}, {0.38, -90}, {0.5, 0}, {1.45, 0}});
        a.rotate("legB", {{0, 0}, {0.28, 25}, {0.5, 0}, {0.85, 0}, {0.98, -100}, {1.1, -95}, {1.3, 0}, {1.45, 0}});
        a.rotate("torso", {{0, 0},
                           {0.28, -20},
                           {0.45, 0},
                           {0.5, -10},
                           {0.65, 14},
                           {0.8, 0},
                           {0.98, -26},
                           {1.1, -24},
                           {1.3, 0},
                           {1.45, 0}});
        a.rotate("armF",
                 {{0, 0}, {0.28, -40}, {0.45, -150}, {0.52, -165}, {0.65, -45}, {0.75, -30}, {0.9, -20}, {1.45, 0}});
        a.rotate("hand", {{0, 0}, {0.45, 70}, {0.65, 60}, {0.9, 0}});
        a.rotate("armB", {{0, 0}, {0.28, 50}, {0.65, 30}, {1.0, 60}, {1.45, 0}});
        show(a, "blade", {{0, ""}, {0.42, "hero_blade"}, {0.85, ""}});
        a.scale("blade", {{0.42, 0.1, 1}, {0.5, 1, 1}, {0.75, 1, 1}, {0.85, 0.1, 1}});
        a.event(0.3, "kick");
        a.event(0.65, "slash");
        a.event(1.02, "kick");
    }
    // Charge poses: a glow that grows with the word.
    struct Charge {
        const char* name;
        double lo, hi, shake;
        const char* aura;
    };
    for (const Charge& c : {Charge{"charge1", 0.75, 0.9, 0, "hero_aura"}, Charge{"charge2", 1.0, 1.2, 1.2, "hero_aura"},
                            Charge{"charge3", 1.2, 1.4, 2.2, "hero_aura3"}}) {
        auto& a = r.anim(c.name);
        show(a, "aura", {{0, c.aura}});
        pulse(a, "glow", 0.6, c.lo, c.hi);
        a.rotate("armF", {{0, -25}, {0.3, -30}, {0.6, -25}});
        a.rotate("hand", {{0, 20}, {0.6, 20}});
        a.rotate("armB", {{0, 25}, {0.3, 30}, {0.6, 25}});
        a.rotate("legF", {{0, -8}, {0.6, -8}});
        a.rotate("legB", {{0, 8}, {0.6, 8}});
        if (c.shake > 0) shake(a, "torso", 0.6, c.shake);
        a.translate("hips", {{0, 0, 3}, {0.3, 0, 4}, {0.6, 0, 3}});
        a.color("aura", {{0, kWhite.alpha(0.75)}, {0.3, kWhite}, {0.6, kWhite.alpha(0.75)}});
    }
    {  // Walk loop.
        auto& a = r.anim("move");
        a.rotate("legF", {{0, -22}, {0.3, 22}, {0.6, -22}});
        a.rotate("legB", {{0, 22}, {0.3, -22}, {0.6, 22}});
        a.rotate("armF", {{0, 18}, {0.3, -18}, {0.6, 18}});
        a.rotate("armB", {{0, -18}, {0.3, 18}, {0.6, -18}});
        a.translate("hips", {{0, 0, 0}, {0.15, 0, -3}, {0.3, 0, 0}, {0.45, 0, -3}, {0.6, 0, 0}});
        a.rotate("torso", {{0, 4}, {0.6, 4}});
    }
    {  // Collapse onto its back; the last pose holds.
        auto& a = r.anim("death");
        a.translate(
            "hips",
            {{0, 0, 0}, {0.15, -8, 0}, {0.35, -10, 2}, {0.75, -40, 12}, {0.9, -42, 4}, {1.0, -44, 10}, {1.5, -44, 10}});
        a.rotate("hips", {{0, 0}, {0.15, -10}, {0.35, -20}, {0.75, -82}, {0.9, -76}, {1.0, -84}, {1.5, -84}});
        a.rotate("legF", {{0, 0}, {0.35, 20}, {0.75, 30}, {1.0, 24}, {1.5, 24}});
        a.rotate("legB", {{0, 0}, {0.35, 10}, {0.75, 36}, {1.0, 30}, {1.5, 30}});
        a.rotate("head", {{0, 0}, {0.35, -15}, {0.9, 10}, {1.1, 22}, {1.5, 22}});
        a.rotate("armF", {{0, 0}, {0.35, -60}, {0.9, -110}, {1.1, -95}, {1.5, -95}});
        a.rotate("armB", {{0, 0}, {0.35, 40}, {0.9, -100}, {1.1, -90}, {1.5, -90}});
        a.event(0.6, "Death Particles");
        Rgb dim = hex(0x8090a0);
        r.tintAll(a, {{0, kWhite}, {0.1, kHitTint}, {0.3, kWhite}, {0.9, dim}, {1.5, dim.darker(0.15)}});
    }
    r.write(out);
}

const Register kHero({}, {}, {SkeletonRule{"Hero", make}});

}  // namespace
}  // namespace assetgen::fighter
