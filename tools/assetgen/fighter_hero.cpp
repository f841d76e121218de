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
    hb("armB", "torso", -22, -8);
    hb("head", "torso", 0, -16);
    hb("armF", "torso", 30, -8);
    hb("hand", "armF", 30, 14);
    hb("muzzle", "hand", 50, 17.5);
    hb("beam", "hand", 50, 17.5);
    hb("blade", "hand", 40, 17.5);
    hb("glow", "hips", 0, 0);
    hb("tele", "root", 0, 50);    // not under "fig": the beam keeps its own height as the figure stretches
    hb("tracer", "fig", 72, -6);  // where the muzzle is while aiming; flies level
    hb("charge", "muzzle", 50, 17.5);
    hb("impact", "legF", 20, 50);
    hb("impactB", "legB", -4, 50);
    hb("trail", "hips", 14, 20);
    hb("trailB", "hips", -14, 20);
    hb("swoosh", "torso", 30, -8);

    // Draw order: aura, legs, back arm, torso, head, front arm, blaster, effects.
    hp(
        "aura", "glow", "hero_aura", -60, -60, 60, 60,
        [](Art& a) {
            cairo_save(a.cr());
            cairo_scale(a.cr(), 0.55, 1);
            glow(a, 0, 0, 60, kCyan, 0.55);
            a.circle(0, 0, 40), a.stroke(kCyan.lighter(0.4).alpha(0.5), 2.5);
            cairo_restore(a.cr());
        },
        true);
    hp("aura", "glow", "hero_aura3", -60, -60, 60, 60, [](Art& a) {
        cairo_save(a.cr());
        cairo_scale(a.cr(), 0.5, 1);
        glow(a, 0, 0, 60, kGold, 0.6);
        a.circle(0, 0, 42), a.stroke(kOrange.alpha(0.6), 3);
        for (int i = 0; i < 8; ++i) {
            double t = i * M_PI / 4;
            line(a, 46 * std::cos(t), 46 * std::sin(t), 56 * std::cos(t), 56 * std::sin(t), kGold.lighter(0.4), 2.2);
        }
        cairo_restore(a.cr());
    });
    auto legDraw = [ink](double x, bool back) {
        return [x, back, ink](Art& a) {
            Rgb b = back ? kBody.darker(0.15) : kBody;
            a.roundRect(x, 18, 16, 30, 5), a.fillVertical(b, kDark, true), a.stroke(kInk, ink);
            a.roundRect(x + 3, 28, 10, 4, 2), a.fill(kTrim.alpha(0.7));
            a.roundRect(x - 4 + 4, 42, 24, 8, 3), a.fill(kDark, true), a.stroke(kInk, ink);
        };
    };
    hp("legB", "legB", "hero_legB", -28, 15, 0, 52, legDraw(-22, true));
    hp("legF", "legF", "hero_legF", 0, 15, 28, 52, legDraw(6, false));
    // The back arm keeps close to the body: behind the hero stand its portrait and life bar.
    hp("armB", "armB", "hero_armB", -31, -15, -13, 21, [ink](Art& a) {
        a.roundRect(-28, -12, 12, 30, 6), a.fillVertical(kBody.darker(0.2), kDark, true), a.stroke(kInk, ink);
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
    // A kicking leg is drawn over the body (the legs are behind it): these
    // stand in for the leg during a kick.
    hp("kickB", "legB", "hero_kickB", -28, 15, 0, 52, legDraw(-22, false), true);
    hp("kickF", "legF", "hero_kickF", 0, 15, 28, 52, legDraw(6, false), true);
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
    // The muzzle flash: a star twice the blaster's height, so a shot reads at battle size.
    hp(
        "flash", "muzzle", "hero_flash", 44, -4, 86, 39,
        [](Art& a) {
            glow(a, 56, 17.5, 20, kGold, 0.95);
            a.polygon({48, 17.5, 58, 6, 60, 12, 82, 17.5, 60, 23, 58, 29}), a.fill(kWhite);
            a.polygon({54, 17.5, 62, 0, 64, 17.5, 62, 35}), a.fill(kGold.lighter(0.4));
            a.circle(54, 17.5, 5), a.fill(kWhite);
        },
        true);
    // The shot itself: a bolt that the burst sends to the enemy.
    hp(
        "tracer", "tracer", "hero_tracer", 68, -12.5, 114, 0.5,
        [](Art& a) {
            glow(a, 106, -6, 7, kGold, 0.9);
            a.roundRect(70, -8, 40, 4, 2), a.fill(kGold.lighter(0.3).alpha(0.8));
            a.roundRect(88, -7.5, 22, 3, 1.5), a.fill(kWhite);
        },
        true);
    // The beam's charge gathering at the muzzle.
    hp(
        "charge", "charge", "hero_charge", 34, 1.5, 66, 33.5,
        [](Art& a) {
            glow(a, 50, 17.5, 16, kCyan, 0.9);
            a.circle(50, 17.5, 6), a.fill(kWhite);
            for (int i = 0; i < 6; ++i) {
                double t = i * M_PI / 3;
                line(a, 50 + 9 * std::cos(t), 17.5 + 9 * std::sin(t), 50 + 14 * std::cos(t), 17.5 + 14 * std::sin(t),
                     kCyan.lighter(0.5), 1.4);
            }
        },
        true);
    // Motion trails of the kicks (front and back leg) and of the blade, and the spark of a blow.
    auto arc = [](double cx, double cy, double r, double a0, double a1, const Rgb& c) {
        return [=](Art& a) {
            cairo_t* cr = a.cr();
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r, a0, a1);
            a.stroke(c.alpha(0.35), 9, true);
            a.stroke(kWhite.alpha(0.85), 3);
        };
    };
    hp("trail", "trail", "hero_trail", -22, -22, 52, 62, arc(14, 20, 30, -0.35, M_PI / 2, kCyan), true);
    hp("trailB", "trailB", "hero_trailB", -52, -22, 52, 62, arc(-14, 20, 30, -0.35, M_PI / 2, kCyan), true);
    hp("swoosh", "swoosh", "hero_swoosh", -10, -60, 100, 60, arc(30, -8, 46, -M_PI * 0.55, M_PI * 0.45, kCyan), true);
    auto star = [](double cx, double cy) {
        return [=](Art& a) {
            glow(a, cx, cy, 14, kGold, 0.9);
            for (int i = 0; i < 8; ++i) {
                double t = i * M_PI / 4 + 0.2, l = i % 2 ? 9 : 14;
                line(a, cx, cy, cx + l * std::cos(t), cy + l * std::sin(t), kWhite, 1.8);
            }
        };
    };
    hp("impact", "impact", "hero_impact", 4, 34, 36, 66, star(20, 50), true);
    hp("impactB", "impactB", "hero_impactB", -20, 34, 12, 66, star(-4, 50), true);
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

    r.loops({"idle", "charge1", "charge2", "charge3", "move"});
    {  // Breathing: the upper body sinks and rises, the head and arms follow a beat late.
        auto& a = r.anim("idle");
        a.translate("torso", {{0, 0, 0}, {0.8, 0, 3.5}, {1.6, 0, 0}});
        a.rotate("torso", {{0, 0}, {0.8, 1.5}, {1.6, 0}});
        a.rotate("head", {{0, -1}, {0.5, -4}, {1.3, 2.5}, {1.6, -1}});
        a.rotate("armF", {{0, 0}, {0.55, -6}, {1.35, 3}, {1.6, 0}});
        a.rotate("armB", {{0, 0}, {0.55, -6}, {1.35, 2}, {1.6, 0}});
        a.rotate("hand", {{0, 0}, {0.7, 6}, {1.6, 0}});
    }
    {  // Jolted and rebounding, blinking red; the knockback tween uses twice its time left.
        // It rocks back only a little: behind it stand its portrait and life bar.
        auto& a = r.anim("hit");
        a.translate("fig", {{0, 0, 0}, {0.06, -2, -3}, {0.14, -2, 0}, {0.28, 3, 0}, {0.4, -1, 0}, {0.5, 0, 0}});
        a.rotate("torso", {{0, 0}, {0.06, -5}, {0.14, -6}, {0.28, 4}, {0.4, -1}, {0.5, 0}});
        a.rotate("head", {{0, 0}, {0.08, -5}, {0.2, 7}, {0.34, -3}, {0.5, 0}});
        a.rotate("armF", {{0, 0}, {0.08, -45}, {0.2, 14}, {0.36, -4}, {0.5, 0}});
        a.rotate("armB", {{0, 0}, {0.08, 2}, {0.2, -12}, {0.36, 3}, {0.5, 0}});
        a.rotate("legF", {{0, 0}, {0.08, -12}, {0.24, 4}, {0.5, 0}});
        a.rotate("legB", {{0, 0}, {0.08, 10}, {0.24, -3}, {0.5, 0}});
        r.tintAll(a, {{0, kHitTint}, {0.08, kHitTint}, {0.13, kWhite}, {0.18, kHitTint}, {0.4, kWhite}});
    }
    {  // Beamed down: a thin streak that settles into the figure.
        auto& a = r.anim("teleportIn");
        // Stretched at most 1.9 times: the streak's top stays below the top of the screen.
        a.scale("fig", {{0, 0.08, 1.9}, {0.35, 0.15, 1.5}, {0.6, 1.05, 0.9}, {0.75, 0.97, 1.05}, {0.9, 1, 1}});
        show(a, "tele", {{0, "hero_teleport"}, {0.9, ""}});
        a.color("tele", {{0, kWhite.alpha(0)}, {0.15, kWhite}, {0.6, kWhite}, {0.9, kWhite.alpha(0)}});
        a.scale("tele", {{0, 0.3, 1.6}, {0.2, 0.95, 1.5}, {0.6, 0.85, 1.1}, {0.9, 0.2, 1}});
        r.tintAll(
            a, {{0, kCyan.lighter(0.6).alpha(0)}, {0.3, kCyan.lighter(0.6).alpha(0.8)}, {0.75, kWhite}, {0.9, kWhite}});
    }
    {  // Beamed up; the last pose is empty.
        auto& a = r.anim("teleportOut");
        a.scale("fig", {{0, 1, 1}, {0.15, 1.04, 0.92}, {0.4, 0.15, 1.5}, {0.8, 0.05, 1.9}});
        show(a, "tele", {{0, "hero_teleport"}});
        a.color("tele", {{0, kWhite.alpha(0)}, {0.15, kWhite}, {0.5, kWhite}, {0.8, kWhite.alpha(0)}});
        a.scale("tele", {{0, 0.2, 1}, {0.2, 0.95, 1.1}, {0.8, 0.3, 1.6}});
        r.tintAll(
            a, {{0, kWhite}, {0.2, kCyan.lighter(0.6)}, {0.55, kCyan.lighter(0.6).alpha(0.6)}, {0.8, kWhite.alpha(0)}});
    }
    // A kick's trail sweeps up with the leg and fades; its spark pops at the blow.
    auto kickFx = [&](AnimationWriter& a, const std::string& trail, const std::string& spark, double t0, double hit) {
        bool front = trail == "trail";
        std::string leg = front ? "legF" : "legB", kick = front ? "kickF" : "kickB";
        show(a, leg, {{0, "hero_" + leg}, {t0 - 0.05, ""}, {hit + 0.2, "hero_" + leg}});
        show(a, kick, {{0, ""}, {t0 - 0.05, "hero_" + kick}, {hit + 0.2, ""}});
        a.scale(leg, {{0, 1, 1}, {t0 - 0.05, 1, 1}, {hit - 0.02, 1, 1.4}, {hit + 0.1, 1, 1.3}, {hit + 0.2, 1, 1}});
        show(a, trail, {{0, ""}, {t0, "hero_" + trail}, {hit + 0.1, ""}});
        a.color(trail, {{t0, kWhite.alpha(0.3)}, {hit, kWhite}, {hit + 0.1, kWhite.alpha(0)}});
        show(a, spark, {{0, ""}, {hit, "hero_" + spark}, {hit + 0.12, ""}});
        a.scale(spark, {{hit, 0.5, 0.5}, {hit + 0.04, 1.6, 1.6}, {hit + 0.12, 1, 1}});
        a.color(spark, {{hit, kWhite}, {hit + 0.12, kWhite.alpha(0)}});
    };
    {  // Jumping side kick: crouch, spring, the foot snaps out at the top of
        // the jump, land. The code has already put the hero at the enemy.
        auto& a = r.anim("attackKick");
        a.translate("hips", {{0, 0, 0},
                             {0.1, -2, 9},
                             {0.22, 4, -30},
                             {0.32, 8, -36},
                             {0.42, 6, -30},
                             {0.55, 0, 3},
                             {0.62, 0, 5},
                             {0.7, 0, 0}});
        a.rotate("torso", {{0, 0}, {0.1, 10}, {0.22, -18}, {0.32, -28}, {0.42, -24}, {0.55, 5}, {0.7, 0}});
        a.rotate("head", {{0, 0}, {0.1, 4}, {0.3, 18}, {0.42, 14}, {0.6, 0}});
        a.rotate(
            "legF",
            {{0, 0}, {0.1, 14}, {0.22, -50}, {0.3, -102}, {0.32, -106}, {0.42, -96}, {0.52, -20}, {0.6, 6}, {0.7, 0}});
        a.rotate("legB", {{0, 0}, {0.1, 16}, {0.22, 42}, {0.32, 48}, {0.42, 40}, {0.55, 0}, {0.7, 0}});
        a.rotate("armF", {{0, 0}, {0.1, 20}, {0.3, -55}, {0.42, -40}, {0.6, 0}});
        a.rotate("armB", {{0, 0}, {0.1, -25}, {0.3, 65}, {0.42, 50}, {0.6, 0}});
        kickFx(a, "trail", "impact", 0.2, 0.32);
        a.event(0.32, "kick");
    }
    {  // Blaster burst: the arm comes up to aim and three bolts leave, each
        // with a flash and a kick of the arm; the first two are the warm-up
        // sparks, the third lands. A wisp of smoke after.
        auto& a = r.anim("attackGun");
        const double shots[] = {0.35, 0.6, 0.85};
        std::vector<Key1> arm = {{0, 0}, {0.2, -92}}, torso = {{0, 0}, {0.2, -2}};
        std::vector<Key2> hips = {{0, 0, 0}, {0.2, 0, 0}}, muzzle = {{0, 1, 1}};
        std::vector<KeyName> flash = {{0, ""}}, tracer = {{0, ""}};
        std::vector<Key2> fly;
        for (double t : shots) {
            arm.push_back({t, -90}), arm.push_back({t + 0.03, -98}), arm.push_back({t + 0.15, -90});
            torso.push_back({t, -2}), torso.push_back({t + 0.03, -5}), torso.push_back({t + 0.15, -2});
            hips.push_back({t, 0, 0}), hips.push_back({t + 0.03, -3, 0}), hips.push_back({t + 0.15, 0, 0});
            flash.push_back({t, "hero_flash"}), flash.push_back({t + 0.07, ""});
            muzzle.push_back({t, 0.7, 0.7}), muzzle.push_back({t + 0.02, 1.25, 1.25}),
                muzzle.push_back({t + 0.07, 0.9, 0.9});
            tracer.push_back({t, "hero_tracer"}), tracer.push_back({t + 0.1, ""});
            fly.push_back({t, 0, 0}), fly.push_back({t + 0.1, 380, 0});
        }
        arm.push_back({1.0, -90}), arm.push_back({1.2, 0});
        torso.push_back({1.2, 0}), hips.push_back({1.2, 0, 0}), muzzle.push_back({1.2, 1, 1});
        a.rotate("armF", arm), a.rotate("torso", torso), a.translate("hips", hips);
        a.rotate("hand", {{0, 0}, {0.2, 96}, {1.0, 96}, {1.2, 0}});
        a.rotate("armB", {{0, 0}, {0.2, -4}, {1.0, -4}, {1.2, 0}});
        a.rotate("legB", {{0, 0}, {0.2, 10}, {1.0, 10}, {1.2, 0}});
        a.rotate("legF", {{0, 0}, {0.2, -6}, {1.0, -6}, {1.2, 0}});
        show(a, "flash", flash);
        a.scale("muzzle", muzzle);
        linear(a, "muzzle", "scale");
        show(a, "tracer", tracer);
        a.translate("tracer", fly);
        linear(a, "tracer", "translate");
        for (double t : shots) a.event(t, "shoot");
    }
    {  // Beam cannon: a charge gathers at the muzzle, the beam lashes out and
        // fires when it reaches its full length; the hero braces and slides
        // back under the recoil while it burns.
        auto& a = r.anim("attackBeam");
        a.rotate("armF", {{0, 0}, {0.25, -90}, {1.05, -90}, {1.15, -100}, {1.3, 0}});
        a.rotate("hand", {{0, 0}, {0.25, 86}, {0.32, 100}, {1.05, 99}, {1.3, 0}});  // levels the beam against the lean
        a.rotate("armB", {{0, 0}, {0.25, -60}, {1.05, -60}, {1.3, 0}});
        a.rotate("torso", {{0, 0}, {0.25, 4}, {0.32, -6}, {0.55, -5}, {1.0, -5}, {1.3, 0}});
        a.translate("hips", {{0, 0, 0}, {0.25, 2, 0}, {0.35, -2, 0}, {1.0, -4, 0}, {1.3, 0, 0}});
        a.translate("torso", {{0, 0, 0}, {0.25, 0, 4}, {1.05, 0, 4}, {1.3, 0, 0}});
        a.rotate("legB", {{0, 0}, {0.25, 16}, {1.05, 16}, {1.3, 0}});
        a.rotate("legF", {{0, 0}, {0.25, -12}, {1.05, -12}, {1.3, 0}});
        // The burning beam trembles the whole figure.
        std::vector<Key2> tremble = {{0, 0, 0}, {0.55, 0, 0}};
        for (int i = 1; i <= 11; ++i) tremble.push_back({0.55 + i * 0.04, i % 2 ? 1.6 : -1.6, i % 3 ? 0.8 : -0.8});
        tremble.push_back({1.05, 0, 0});
        a.translate("head", tremble);
        linear(a, "head", "translate");
        show(a, "charge", {{0, ""}, {0.05, "hero_charge"}, {0.36, ""}});
        a.scale("charge", {{0.05, 0.2, 0.2}, {0.28, 1.3, 1.3}, {0.36, 2, 2}});
        a.color("charge", {{0.05, kWhite}, {0.3, kWhite}, {0.36, kWhite.alpha(0)}});
        spin(a, "charge", 0.36, 0.5);
        show(a, "beam", {{0, ""}, {0.3, "hero_beam"}, {1.0, ""}});
        std::vector<Key2> beam = {{0.3, 0.03, 0.6}, {0.55, 1, 1.2}};
        for (int i = 1; i <= 8; ++i) beam.push_back({0.55 + i * 0.05, 1, i % 2 ? 0.85 : 1.25});
        beam.push_back({1.0, 1, 0.05});
        a.scale("beam", beam);
        linear(a, "beam", "scale");
        a.event(0.55, "shoot");
    }
    {  // Combo: a flying kick, an energy-blade slash (the blow lands here), a spin kick.
        auto& a = r.anim("attackCombo");
        a.translate("hips", {{0, 0, 0},
                             {0.1, 0, 7},
                             {0.28, 4, -24},
                             {0.45, 0, 0},
                             {0.6, 3, -8},
                             {0.8, 0, 0},
                             {0.95, 5, -28},
                             {1.1, 2, -22},
                             {1.3, 0, 4},
                             {1.45, 0, 0}});
        a.rotate("legF", {{0, 0}, {0.1, 14}, {0.28, -100}, {0.38, -92}, {0.5, 0}, {1.45, 0}});
        a.rotate("legB", {{0, 0}, {0.28, 30}, {0.5, 0}, {0.85, 10}, {0.98, -105}, {1.1, -98}, {1.3, 0}, {1.45, 0}});
        a.rotate("torso", {{0, 0},
                           {0.1, 8},
                           {0.28, -22},
                           {0.45, 0},
                           {0.52, -12},
                           {0.65, 16},
                           {0.8, 0},
                           {0.98, -30},
                           {1.08, -12},
                           {1.2, 4},
                           {1.3, 2},
                           {1.45, 0}});
        a.rotate("head", {{0, 0}, {0.28, 14}, {0.45, 0}, {0.98, 20}, {1.3, 0}});
        a.rotate("armF",
                 {{0, 0}, {0.28, -40}, {0.45, -150}, {0.52, -168}, {0.65, -40}, {0.75, -30}, {0.9, -20}, {1.45, 0}});
        a.rotate("hand", {{0, 0}, {0.45, 70}, {0.65, 60}, {0.9, 0}});
        a.rotate("armB", {{0, 0}, {0.28, 55}, {0.65, 30}, {0.98, 30}, {1.15, 0}, {1.45, 0}});
        show(a, "blade", {{0, ""}, {0.42, "hero_blade"}, {0.85, ""}});
        // Full length only: swung level at the plug, the nearest enemy, a longer blade leaves the screen.
        a.scale("blade", {{0.42, 0.1, 1}, {0.5, 1, 1.3}, {0.75, 1, 1.3}, {0.85, 0.1, 1}});
        kickFx(a, "trail", "impact", 0.18, 0.3);
        show(a, "swoosh", {{0, ""}, {0.55, "hero_swoosh"}, {0.76, ""}});
        a.rotate("swoosh", {{0.55, -40}, {0.68, 10}});
        a.color("swoosh", {{0.55, kWhite.alpha(0.4)}, {0.65, kWhite}, {0.76, kWhite.alpha(0)}});
        kickFx(a, "trailB", "impactB", 0.9, 1.02);
        a.event(0.3, "kick");
        a.event(0.65, "slash");
        a.event(1.02, "kick");
    }
    // Charge poses: a glow that grows with the word; the largest still ends
    // inside the left edge of the screen.
    struct Charge {
        const char* name;
        double lo, hi, shake;
        const char* aura;
    };
    for (const Charge& c :
         {Charge{"charge1", 0.7, 0.85, 0, "hero_aura"}, Charge{"charge2", 0.9, 1.05, 1.2, "hero_aura"},
          Charge{"charge3", 1.05, 1.2, 2.2, "hero_aura3"}}) {
        auto& a = r.anim(c.name);
        show(a, "aura", {{0, c.aura}});
        pulse(a, "glow", 0.6, c.lo, c.hi);
        a.rotate("armF", {{0, -25}, {0.3, -30}, {0.6, -25}});
        a.rotate("hand", {{0, 20}, {0.6, 20}});
        a.rotate("armB", {{0, 2}, {0.3, 5}, {0.6, 2}});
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
        a.rotate("armB", {{0, -14}, {0.3, 6}, {0.6, -14}});
        a.translate("hips", {{0, 0, 0}, {0.15, 0, -3}, {0.3, 0, 0}, {0.45, 0, -3}, {0.6, 0, 0}});
        a.rotate("torso", {{0, 4}, {0.6, 4}});
    }
    {  // Rocked back, then collapsing forward onto its face, in place: its
        // portrait and life bar stand behind it. The last pose holds.
        auto& a = r.anim("death");
        a.translate(
            "hips",
            {{0, 0, 0}, {0.15, -3, 0}, {0.35, 2, 2}, {0.75, 18, 12}, {0.9, 20, 4}, {1.0, 22, 10}, {1.5, 22, 10}});
        a.rotate("hips", {{0, 0}, {0.15, -2}, {0.35, 4}, {0.75, 82}, {0.9, 76}, {1.0, 84}, {1.5, 84}});
        a.rotate("legF", {{0, 0}, {0.35, 20}, {0.75, 30}, {1.0, 24}, {1.5, 24}});
        a.rotate("legB", {{0, 0}, {0.35, -8}, {0.75, -14}, {1.0, -10}, {1.5, -10}});
        a.rotate("head", {{0, 0}, {0.35, -15}, {0.9, 10}, {1.1, 22}, {1.5, 22}});
        // The arms fall slack along the body.
        a.rotate("armF", {{0, 0}, {0.35, -30}, {0.9, -22}, {1.1, -12}, {1.5, -12}});
        a.rotate("armB", {{0, 0}, {0.35, 12}, {0.9, -18}, {1.1, -10}, {1.5, -10}});
        a.event(0.6, "Death Particles");
        Rgb dim = hex(0x8090a0);
        r.tintAll(a, {{0, kWhite}, {0.1, kHitTint}, {0.3, kWhite}, {0.9, dim}, {1.5, dim.darker(0.15)}});
    }
    r.write(out);
}

const Register kHero({}, {}, {SkeletonRule{"Hero", make}});

}  // namespace
}  // namespace assetgen::fighter
