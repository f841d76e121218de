// The guardians: the drill-arm mini-boss and the seven territory bosses.
// They share one walking frame (legs, torso, head, two arms) dressed
// differently, the wind-ups of both phases and the walk-in; each has its own
// two attacks. Facing left.
#include "fighter_common.h"

namespace assetgen::fighter {
namespace {

// The shared frame, designed 240 units tall from the feet to the head top.
constexpr double kHip = -82, kShoulder = -150, kWrist = -88, kNeck = -168;
constexpr double kHipX = 24, kShoulderX = 48;

struct Look {
    Rgb aura1 = kOrange, aura2 = kRed;
    std::function<void(Art&, double x, bool back)> leg;  // hip at (x, kHip), foot on y 0
    std::function<void(Art&, double x, bool back)> arm;  // shoulder (x, kShoulder) to wrist (x, kWrist)
    Draw torso, head;
    // The front hand (or weapon) and its box; the back hand.
    Draw hand, handB;
    double hx0 = -70, hy0 = -112, hx1 = -22, hy1 = -64;
    double bx0 = 22, by0 = -112, bx1 = 74, by1 = -64;
    // Extra pieces: behind everything, and over the torso under the head.
    std::function<void()> behind, overTorso, front;
};

void frameBones(Rig& r) {
    r.bone("hips", "root", 0, kHip);
    r.bone("legB", "hips", kHipX, kHip);
    r.bone("legF", "hips", -kHipX, kHip);
    r.bone("torso", "hips", 0, kHip);
    r.bone("head", "torso", 0, kNeck);
    r.bone("armB", "torso", kShoulderX, kShoulder);
    r.bone("handB", "armB", kShoulderX, kWrist);
    r.bone("armF", "torso", -kShoulderX, kShoulder);
    r.bone("handF", "armF", -kShoulderX, kWrist);
    r.bone("aura", "hips", 0, -125);
}

void frameParts(Rig& r, const Look& l) {
    Rgb a1 = l.aura1, a2 = l.aura2;
    r.effect(
        "aura", "aura", "aura1", -130, -255, 130, 5,
        [a1](Art& a) {
            cairo_save(a.cr());
            cairo_translate(a.cr(), 0, -125);
            cairo_scale(a.cr(), 1, 1.2);
            glow(a, 0, 0, 110, a1, 0.55);
            cairo_restore(a.cr());
        },
        0.5);
    r.part("aura", "aura", "aura2", -130, -255, 130, 5, [a2](Art& a) {
        cairo_save(a.cr());
        cairo_translate(a.cr(), 0, -125);
        cairo_scale(a.cr(), 1, 1.2);
        glow(a, 0, 0, 110, a2, 0.7);
        for (int i = 0; i < 12; ++i) {
            double t = i * M_PI / 6;
            line(a, 70 * std::cos(t), 70 * std::sin(t), 98 * std::cos(t), 98 * std::sin(t), a2.lighter(0.5).alpha(0.8),
                 5);
        }
        cairo_restore(a.cr());
    });
    if (l.behind) l.behind();
    auto legPart = [&](const char* slot, double x, bool back) {
        auto leg = l.leg;
        r.part(slot, slot, std::string(slot) == "legB" ? "boss_legB" : "boss_legF", x - 40, kHip - 14, x + 40, 4,
               [leg, x, back](Art& a) { leg(a, x, back); });
    };
    auto armPart = [&](const char* slot, double x, bool back) {
        auto arm = l.arm;
        r.part(slot, slot, back ? "boss_armB" : "boss_armF", x - 30, kShoulder - 24, x + 30, kWrist + 14,
               [arm, x, back](Art& a) { arm(a, x, back); });
    };
    legPart("legB", kHipX, true);
    armPart("armB", kShoulderX, true);
    if (l.handB) r.part("handB", "handB", "boss_handB", l.bx0, l.by0, l.bx1, l.by1, l.handB);
    legPart("legF", -kHipX, false);
    r.part("torso", "torso", "boss_torso", -75, -200, 75, -60, l.torso);
    if (l.overTorso) l.overTorso();
    r.part("head", "head", "boss_head", -70, -262, 70, -150, l.head);
    armPart("armF", -kShoulderX, false);
    r.part("handF", "handF", "boss_handF", l.hx0, l.hy0, l.hx1, l.hy1, l.hand);
    if (l.front) l.front();
}

// Idle, hit, both wind-ups and their loops, the walk and the brake. The walk
// plays once (then brake, then idle); its advance event (none when
// `advance` is empty) comes early, so the time left after it is long enough
// for the hero's walk back to its mark.
void commonAnimations(Rig& r, const std::string& walk, const std::string& advance, bool brake) {
    {
        auto& a = r.anim("idle");
        bob(a, "hips", 1.4, 3);
        sway(a, "head", 1.4, 3);
        sway(a, "armF", 1.4, 4);
        sway(a, "armB", 1.4, -4);
        a.rotate("legB", {{0, 0}, {1.4, 0}});
    }
    enemyHit(r, r.anim("hit"), "hips");
    for (int phase = 1; phase <= 2; ++phase) {
        std::string n = std::to_string(phase), att = "aura" + n;
        double tilt = phase == 1 ? 6 : 10;
        {
            auto& a = r.anim("shift" + n);
            lean(a, "torso", 0.6, tilt);
            a.rotate("armF", {{0, 0}, {0.4, 30}, {0.6, 28}});
            a.rotate("armB", {{0, 0}, {0.4, -20}, {0.6, -18}});
            a.translate("hips", {{0, 0, 0}, {0.4, 0, r.ink(3)}, {0.6, 0, r.ink(3)}});
            show(a, "aura", {{0, att}});
            a.scale("aura", {{0, 0.3, 0.3}, {0.6, 1, 1}});
            a.color("aura", {{0, kWhite.alpha(0)}, {0.6, kWhite}});
        }
        {
            auto& a = r.anim("charge" + n);
            a.rotate("torso", {{0, tilt}, {0.5, tilt}});
            a.rotate("armF", {{0, 28}, {0.25, 33}, {0.5, 28}});
            a.rotate("armB", {{0, -18}, {0.5, -18}});
            a.translate("hips", {{0, 0, r.ink(3)}, {0.5, 0, r.ink(3)}});
            show(a, "aura", {{0, att}});
            pulse(a, "aura", 0.5, 0.92, phase == 1 ? 1.05 : 1.15);
            a.color("aura", {{0, kWhite.alpha(0.7)}, {0.25, kWhite}, {0.5, kWhite.alpha(0.7)}});
            if (phase == 2) shake(a, "torso", 0.5, r.ink(1.2));
        }
    }
    {  // Three heavy steps on the spot (the backdrop scrolls past).
        auto& a = r.anim(walk);
        std::vector<Key1> f, b, af, ab;
        std::vector<Key2> h;
        for (int i = 0; i <= 4; ++i) {
            double t = i * 0.3, s = i % 2 ? 1 : -1;
            f.push_back({t, i == 4 ? 0 : 18 * s}), b.push_back({t, i == 4 ? 0 : -18 * s});
            af.push_back({t, i == 4 ? 0 : -14 * s}), ab.push_back({t, i == 4 ? 0 : 14 * s});
            h.push_back({t, 0, 0});
            if (i < 4) h.push_back({t + 0.15, 0, -r.ink(3)});
        }
        a.rotate("legF", f), a.rotate("legB", b), a.rotate("armF", af), a.rotate("armB", ab);
        a.translate("hips", h);
        if (!advance.empty()) a.event(0.1, advance);
    }
    if (brake) {  // Stops short, rocking forward.
        auto& a = r.anim("brake");
        a.rotate("torso", {{0, 0}, {0.12, -10}, {0.28, 4}, {0.4, 0}});
        a.translate("hips", {{0, 0, 0}, {0.12, -r.ink(4), r.ink(3)}, {0.4, 0, 0}});
        a.rotate("legF", {{0, 0}, {0.12, 12}, {0.4, 0}});
    }
}

// Common leg and arm makers.
std::function<void(Art&, double, bool)> pillarLeg(Rgb c, Rgb foot, double k, double width = 34) {
    return [c, foot, k, width](Art& a, double x, bool back) {
        Rgb b = back ? c.darker(0.2) : c;
        plate(a, x - width / 2, kHip - 8, width, -kHip - 8, width * 0.35, b, k);
        a.circle(x, -42, width * 0.32), a.fill(b.darker(0.3), true), a.stroke(kInk, k * 0.7);
        plate(a, x - width * 0.95, -20, width * 1.7, 20, 8, foot, k);
    };
}
std::function<void(Art&, double, bool)> pillarArm(Rgb c, double k, double width = 28) {
    return [c, k, width](Art& a, double x, bool back) {
        Rgb b = back ? c.darker(0.25) : c;
        plate(a, x - width / 2, kShoulder - 14, width, kWrist - kShoulder + 18, width * 0.4, b, k);
        a.circle(x, kShoulder, width * 0.62), a.fillVertical(b.lighter(0.2), b.darker(0.3), true), a.stroke(kInk, k);
    };
}
Draw fist(Rgb c, double k, double x, double r = 20) {
    return [c, k, x, r](Art& a) { ball(a, x, kWrist + 4, r, c, k); };
}

// ---- enemyMiniBoss: a big drill-arm robot ----
void miniBoss(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(0.8);
    double k = r.ink(1.3);
    Rgb paint = kYellow.darker(0.1);
    frameBones(r);
    r.bone("bit", "handF", -84, kWrist);
    Look l;
    l.leg = pillarLeg(kSteel, kInk.lighter(0.15), k, 38);
    l.arm = pillarArm(kSteel, k, 30);
    l.torso = [k, paint](Art& a) {
        plate(a, -62, -192, 124, 118, 22, paint, k);
        stripes(a, -58, -98, 116, 16, kInk, paint);
        a.circle(0, -140, 20), a.fillRadial(0, -140, 20, kWhite, kOrange, true), a.stroke(kInk, k);
        bolt(a, -46, -176, 5), bolt(a, 46, -176, 5);
    };
    l.head = [k](Art& a) {
        plate(a, -36, -232, 72, 66, 18, kSteel, k);
        a.roundRect(-32, -214, 48, 22, 10), a.fillVertical(hex(0x1d2433), kInk, true), a.stroke(kInk, k);
        lamp(a, -16, -203, 9, kRed, k * 0.5);
        line(a, 10, -232, 18, -250, kInk, k * 1.2);
        a.circle(18, -252, 5), a.fill(kRed, true), a.stroke(kInk, k * 0.6);
    };
    l.hand = [k](Art& a) {  // the drill's socket; the bit is its own slot so it can fly off
        plate(a, -86, kWrist - 22, 58, 44, 12, kSteel.darker(0.1), k);
        stripes(a, -82, kWrist - 6, 50, 12, kInk, kYellow);
    };
    l.hx0 = -92, l.hy0 = kWrist - 28, l.hx1 = -22, l.hy1 = kWrist + 28;
    l.handB = [k](Art& a) {
        shape(a,
              {24, kWrist - 12, 66, kWrist - 12, 74, kWrist + 22, 60, kWrist + 8, 54, kWrist + 26, 40, kWrist + 8, 26,
               kWrist + 14},
              kSteelLight, k);
    };
    l.front = [&r, k]() {
        r.part("bit", "bit", "mini_bit", -162, kWrist - 26, -80, kWrist + 26, [k](Art& a) {
            a.polygon({-84, kWrist - 22, -84, kWrist + 22, -158, kWrist});
            a.fillVertical(kSteelLight.lighter(0.4), kSteel.darker(0.3), true), a.stroke(kInk, k);
            for (int i = 0; i < 4; ++i) {
                double x = -96 - i * 15, hh = 22 * (1 - (-84 - x) / 74.0);
                line(a, x + 4, kWrist - hh, x - 6, kWrist + hh, kInk.alpha(0.7), k * 0.8);
            }
        });
        r.effect("spark", "bit", "mini_spark", -190, kWrist - 36, -118, kWrist + 36, [](Art& a) {
            glow(a, -154, kWrist, 30, kGold, 0.9);
            for (int i = 0; i < 6; ++i) {
                double t = i * M_PI / 3 + 0.3;
                line(a, -154, kWrist, -154 + 28 * std::cos(t), kWrist + 28 * std::sin(t), kGold.lighter(0.5), 3);
            }
        });
    };
    frameParts(r, l);
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "advancing"});
    commonAnimations(r, "advancing", "", false);
    // The drill bit turns by flattening and widening.
    auto drillSpin = [](AnimationWriter& a, double t0, double t1) {
        std::vector<Key2> keys;
        for (double t = t0; t < t1 - 1e-6; t += 0.05)
            keys.push_back({t, 1, ((int)std::lround((t - t0) / 0.05)) % 2 ? 0.75 : 1});
        keys.push_back({t1, 1, 1});
        a.scale("bit", keys);
    };
    {  // Fires the drill bit (it grows back).
        auto& a = r.anim("attack1");
        a.rotate("armF", {{0, 28}, {0.2, 22}, {0.35, 18}, {0.45, 30}, {1.1, 0}});
        a.rotate("torso", {{0, 6}, {0.3, -6}, {0.4, 4}, {1.1, 0}});
        drillSpin(a, 0, 0.35);
        show(a, "bit", {{0, "mini_bit"}, {0.35, ""}, {0.8, "mini_bit"}});
        a.scale("bit", {{0.8, 0.1, 0.1}, {1.0, 1, 1}});
        show(a, "spark", {{0, ""}, {0.35, "mini_spark"}, {0.5, ""}});
        a.event(0.35, "shoot");
    }
    {  // Dashes in (300 ms) behind the spinning drill.
        auto& a = r.anim("attack2");
        a.rotate("armF", {{0, 28}, {0.15, -10}, {0.35, 20}, {0.5, 16}, {0.9, 0}});
        a.rotate("torso", {{0, 10}, {0.2, -12}, {0.45, -16}, {0.9, 0}});
        a.translate("armF", {{0, 0, 0}, {0.15, r.ink(6), 0}, {0.4, -r.ink(10), 0}, {0.6, 0, 0}});
        drillSpin(a, 0, 0.6);
        show(a, "spark", {{0, ""}, {0.38, "mini_spark"}, {0.55, ""}});
        a.event(0.4, "hit");
    }
    r.write(out);
}

// ---- enemyBoss1: the green rocket launcher ----
void boss1(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(0.9);
    double k = r.ink(1.3);
    Rgb green = hex(0x3f9a4a), dark = hex(0x24442c);
    frameBones(r);
    r.bone("pod", "torso", -30, -190);
    r.bone("rocket", "pod", -30, -190);
    r.bone("blast", "pod", -100, -190);
    Look l;
    l.aura1 = kGreen;
    l.leg = pillarLeg(dark, kInk.lighter(0.12), k, 42);
    l.arm = pillarArm(green.darker(0.1), k, 30);
    l.torso = [k, green](Art& a) {
        plate(a, -66, -196, 132, 124, 28, green, k);
        a.roundRect(-50, -168, 70, 44, 10), a.fillVertical(green.darker(0.3), green.darker(0.5), true),
            a.stroke(kInk, k);
        for (int i = 0; i < 3; ++i) a.roundRect(-44, -160 + i * 12, 58, 5, 2.5), a.fill(kGreen.lighter(0.3));
        a.roundRect(-62, -96, 124, 14, 6), a.fill(kInk.lighter(0.15), true), a.stroke(kInk, k * 0.8);
        bolt(a, 44, -176, 5), bolt(a, 44, -110, 5);
    };
    l.head = [k, green](Art& a) {
        plate(a, -34, -222, 64, 52, 16, green.lighter(0.1), k);
        a.roundRect(-32, -206, 40, 16, 8), a.fillVertical(hex(0x1d2433), kInk, true), a.stroke(kInk, k);
        lamp(a, -22, -198, 6, kGold, k * 0.4), lamp(a, -4, -198, 6, kGold, k * 0.4);
    };
    l.hand = fist(dark, k, -48, 22);
    l.handB = fist(dark.darker(0.2), k, 48, 22);
    l.overTorso = [&r, k, green]() {
        r.part("rocket", "rocket", "boss1_rocket", -92, -204, -20, -176, [k](Art& a) {
            a.roundRect(-80, -196, 56, 12, 6), a.fillVertical(kWhite, kSteelLight, true), a.stroke(kInk, k);
            a.polygon({-80, -196, -92, -190, -80, -184}), a.fill(kRed, true), a.stroke(kInk, k * 0.8);
        });
        r.part("pod", "pod", "boss1_pod", -84, -222, 34, -158, [k, green](Art& a) {
            plate(a, -76, -216, 104, 52, 12, green.darker(0.2), k);
            for (int i = 0; i < 3; ++i) {
                a.circle(-70, -204 + i * 14, 6), a.fill(kInk, true), a.stroke(kSteelLight, k * 0.5);
            }
            stripes(a, -40, -212, 60, 10, kInk, kYellow);
            a.circle(8, -186, 9), a.fill(kSteel, true), a.stroke(kInk, k * 0.8);
        });
        r.effect("blast", "blast", "boss1_blast", -130, -220, -70, -160, [](Art& a) {
            glow(a, -100, -190, 30, kOrange, 0.9);
            a.circle(-98, -190, 12), a.fill(kGold.lighter(0.5));
        });
    };
    frameParts(r, l);
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "advancing", "brake"});
    commonAnimations(r, "advancing", "startBossAdvance", true);
    for (int phase = 1; phase <= 2; ++phase) {
        // Horizontal rocket from the pod, or one straight up to fall on the hero.
        auto& a = r.anim("attack" + std::to_string(phase));
        double aim = phase == 1 ? -4 : 75;
        a.rotate("pod", {{0, 0}, {0.25, aim}, {0.4, aim}, {0.45, aim + (phase == 1 ? 6 : -6)}, {0.7, aim}, {1.1, 0}});
        a.rotate("torso", {{0, 6}, {0.25, phase == 1 ? -4.0 : 8.0}, {0.45, phase == 1 ? 4.0 : 12.0}, {1.1, 0}});
        show(a, "rocket", {{0, "boss1_rocket"}, {0.4, ""}, {0.85, "boss1_rocket"}});
        a.translate("rocket", {{0.85, r.ink(6), 0}, {1.0, 0, 0}});
        show(a, "blast", {{0, ""}, {0.4, "boss1_blast"}, {0.55, ""}});
        a.scale("blast", {{0.4, 0.6, 0.6}, {0.55, 1.4, 1.4}});
        a.event(0.4, "shoot");
    }
    r.write(out);
}

// ---- enemyBoss2: the pharaoh ----
void boss2(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1.25);
    double k = r.ink(1.3);
    Rgb gold = hex(0xe2b23a), blue = hex(0x2a4c9a), stone = hex(0xc9b48a);
    frameBones(r);
    r.bone("staff", "handF", -48, kWrist);
    r.bone("orb", "staff", -48, -200);
    r.bone("gust", "root", -60, -10);
    Look l;
    l.aura1 = kGold, l.aura2 = kCyan;
    l.leg = pillarLeg(stone, gold.darker(0.2), k, 30);
    l.arm = pillarArm(stone, k, 24);
    l.torso = [k, gold, blue](Art& a) {
        // Body, broad collar and kilt.
        plate(a, -48, -184, 96, 110, 20, hex(0xc9b48a), k);
        shape(a, {-52, -100, 52, -100, 62, -64, -62, -64}, kCream, k);
        for (int i = 0; i < 6; ++i) line(a, -44 + i * 18, -98, -52 + i * 21, -66, gold.darker(0.2), k * 0.7);
        cairo_arc(a.cr(), 0, -184, 56, 0, M_PI);
        a.fill(gold, true), a.stroke(kInk, k);
        for (int i = 0; i < 3; ++i) {
            cairo_arc(a.cr(), 0, -184, 22 + i * 12, 0.1, M_PI - 0.1);
            a.stroke(i % 2 ? blue : gold.darker(0.25), 6);
        }
        a.circle(0, -130, 10), a.fillRadial(0, -130, 10, kWhite, kCyan, true), a.stroke(kInk, k * 0.8);
    };
    l.head = [k, gold, blue](Art& a) {
        // Striped nemes headdress and the golden mask.
        shape(a, {-44, -250, 44, -250, 60, -160, 30, -176, -30, -176, -60, -160}, gold, k);
        for (int i = 0; i < 7; ++i) {
            double y = -242 + i * 12;
            a.roundRect(-50 + i * 1.5, y, 100 - i * 3, 5, 2), a.fill(blue);
        }
        a.roundRect(-28, -236, 48, 62, 18), a.fillVertical(gold.lighter(0.3), gold.darker(0.2), true),
            a.stroke(kInk, k);
        lamp(a, -14, -212, 5, kCyan, k * 0.4), lamp(a, 8, -212, 5, kCyan, k * 0.4);
        line(a, -24, -220, -6, -218, kInk, k), line(a, 2, -218, 18, -220, kInk, k);
        a.roundRect(-8, -176, 12, 22, 4), a.fill(blue, true), a.stroke(kInk, k * 0.7);  // beard
        a.circle(-2, -252, 7), a.fill(kCyan, true), a.stroke(kInk, k * 0.7);            // the uraeus gem
    };
    l.hand = fist(gold, k, -48, 15);
    l.handB = fist(gold.darker(0.15), k, 48, 15);
    l.front = [&r, k, gold, blue]() {
        r.part("staff", "staff", "boss2_staff", -62, -226, -34, 6, [k, gold, blue](Art& a) {
            a.roundRect(-53, -200, 10, 204, 5), a.fillVertical(gold.lighter(0.2), gold.darker(0.3), true),
                a.stroke(kInk, k);
            for (int i = 0; i < 8; ++i) a.roundRect(-53, -180 + i * 22, 10, 5, 2), a.fill(blue);
        });
        r.part("orb", "orb", "boss2_orb", -76, -228, -20, -172, [k](Art& a) {
            glow(a, -48, -200, 28, kCyan, 0.6);
            a.circle(-48, -200, 15), a.fillRadial(-52, -204, 16, kWhite, kCyan.darker(0.2), true), a.stroke(kInk, k);
        });
        r.effect("gust", "gust", "boss2_gust", -230, -70, -40, 4, [](Art& a) {
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(a.cr(), -50 - i * 10, -6);
                cairo_curve_to(a.cr(), -100 - i * 20, -60 + i * 8, -160 - i * 10, -40 + i * 6, -220, -14 - i * 4);
                a.stroke(kGold.lighter(0.4).alpha(0.8 - i * 0.15), 6 - i);
            }
            glow(a, -120, -20, 60, kGold, 0.35);
        });
    };
    frameParts(r, l);
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    commonAnimations(r, "move", "startMove", true);
    {  // The staff points and the orb's bolt leaves.
        auto& a = r.anim("attack1");
        a.rotate("armF", {{0, 28}, {0.25, 70}, {0.4, 80}, {0.6, 70}, {1.1, 0}});
        a.rotate("staff", {{0, 0}, {0.25, -40}, {0.4, -42}, {1.1, 0}});
        pulse(a, "orb", 0.4, 1, 1.5);
        a.scale("orb", {{0, 1, 1}, {0.35, 1.5, 1.5}, {0.45, 0.8, 0.8}, {0.8, 1, 1}});
        a.event(0.4, "fire");
    }
    {  // Slams the staff: the sandstorm throws the hero back.
        auto& a = r.anim("attack2");
        a.rotate("armF", {{0, 28}, {0.25, 150}, {0.42, 40}, {0.6, 50}, {1.0, 0}});
        a.rotate("staff", {{0, 0}, {0.25, -60}, {0.42, -10}, {1.0, 0}});
        a.rotate("torso", {{0, 10}, {0.25, 14}, {0.42, -14}, {1.0, 0}});
        show(a, "gust", {{0, ""}, {0.42, "boss2_gust"}, {0.8, ""}});
        a.scale("gust", {{0.42, 0.3, 0.6}, {0.6, 1.1, 1}, {0.8, 1.3, 1}});
        a.color("gust", {{0.42, kWhite}, {0.8, kWhite.alpha(0)}});
        a.event(0.45, "hit");
    }
    r.write(out);
}

// ---- enemyBoss3: the ground-pounding brute ----
void boss3(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1.15);
    double k = r.ink(1.3);
    Rgb hide = hex(0x6a4a8a), plateC = hex(0x8a8fa0);
    frameBones(r);
    r.bone("quake", "root", -80, -6);
    Look l;
    l.aura1 = kPurple, l.aura2 = kRed;
    l.leg = pillarLeg(plateC.darker(0.2), kInk.lighter(0.15), k, 44);
    l.arm = pillarArm(hide, k, 40);
    l.torso = [k, hide, plateC](Art& a) {
        cairo_t* cr = a.cr();
        cairo_move_to(cr, -70, -180), cairo_curve_to(cr, -40, -205, 40, -205, 70, -180);
        cairo_line_to(cr, 44, -72), cairo_line_to(cr, -44, -72), cairo_close_path(cr);
        a.fillVertical(hide.lighter(0.25), hide.darker(0.35), true), a.stroke(kInk, k);
        plate(a, -38, -160, 76, 60, 12, plateC, k);
        for (int i = 0; i < 2; ++i) line(a, -30, -142 + i * 20, 30, -142 + i * 20, plateC.darker(0.4), k * 0.8);
        bolt(a, -30, -152, 4), bolt(a, 30, -152, 4);
    };
    l.head = [k, plateC](Art& a) {
        plate(a, -26, -206, 46, 40, 10, plateC, k);
        a.roundRect(-24, -194, 34, 10, 5), a.fill(kInk, true);
        lamp(a, -16, -189, 5, kRed, k * 0.4), lamp(a, 0, -189, 5, kRed, k * 0.4);
        shape(a, {-24, -176, 14, -176, 10, -166, -20, -166}, plateC.darker(0.2), k * 0.8);
    };
    l.hand = fist(plateC, k, -48, 32);
    l.hx0 = -86, l.hy0 = kWrist - 38, l.hx1 = -10, l.hy1 = kWrist + 42;
    l.handB = fist(plateC.darker(0.2), k, 48, 32);
    l.bx0 = 10, l.by0 = kWrist - 38, l.bx1 = 86, l.by1 = kWrist + 42;
    l.front = [&r]() {
        r.effect("quake", "quake", "boss3_quake", -180, -60, 20, 6, [](Art& a) {
            glow(a, -80, -6, 90, kPurple, 0.45);
            for (int i = 0; i < 5; ++i) {
                double x = -160 + i * 38;
                a.polygon({x, 0, x + 10, -30.0 - (i % 2) * 20, x + 22, 0}), a.fill(hex(0x8a7a6a), true),
                    a.stroke(kInk, 2);
            }
        });
    };
    frameParts(r, l);
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    commonAnimations(r, "move", "advance", true);
    {  // Both fists overhead, then down on the floor: the shockwave leaves.
        auto& a = r.anim("attack1");
        a.rotate("armF", {{0, 28}, {0.25, 170}, {0.4, 60}, {0.6, 55}, {1.1, 0}});
        a.rotate("armB", {{0, -18}, {0.25, 150}, {0.4, 50}, {0.6, 45}, {1.1, 0}});
        a.rotate("torso", {{0, 6}, {0.25, 12}, {0.4, -20}, {0.6, -18}, {1.1, 0}});
        a.translate("hips", {{0, 0, 0}, {0.25, 0, -r.ink(4)}, {0.4, 0, r.ink(5)}, {0.7, 0, r.ink(4)}, {1.1, 0, 0}});
        show(a, "quake", {{0, ""}, {0.4, "boss3_quake"}, {0.75, ""}});
        a.scale("quake", {{0.4, 0.4, 0.3}, {0.5, 1, 1}, {0.75, 1.1, 0.4}});
        a.event(0.42, "shoot");
    }
    {  // Charges in (250 ms) and punches: the blow lands at "Hit".
        auto& a = r.anim("attack2");
        a.rotate("armF", {{0, 28}, {0.15, -40}, {0.33, 95}, {0.5, 85}, {0.9, 0}});
        a.rotate("torso", {{0, 10}, {0.15, 8}, {0.33, -22}, {0.55, -14}, {0.9, 0}});
        a.translate("armF", {{0, 0, 0}, {0.25, 0, 0}, {0.35, -r.ink(8), 0}, {0.6, 0, 0}});
        a.rotate("legF", {{0, 0}, {0.3, 20}, {0.6, 10}, {0.9, 0}});
        a.rotate("legB", {{0, 0}, {0.3, -20}, {0.6, -10}, {0.9, 0}});
        a.event(0.35, "Hit");
    }
    r.write(out);
}

// ---- enemyBoss4: the water tank ----
void boss4(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1.1);
    double k = r.ink(1.3);
    Rgb metal = hex(0x5a7a9a), water = hex(0x3aa0e8);
    frameBones(r);
    r.bone("hose", "handF", -48, kWrist);
    r.bone("jet", "hose", -90, kWrist);
    r.bone("spray", "hose", -90, kWrist);
    r.bone("water", "torso", 0, -120);
    Look l;
    l.aura1 = kCyan, l.aura2 = water;
    l.leg = pillarLeg(metal.darker(0.2), kInk.lighter(0.15), k, 36);
    l.arm = pillarArm(metal, k, 26);
    l.torso = [k, metal](Art& a) {
        plate(a, -60, -198, 120, 20, 8, metal, k);
        a.roundRect(-54, -182, 108, 106, 14), a.fill(hex(0xbfe8ff).alpha(0.35), true), a.stroke(kInk, k);
        plate(a, -60, -82, 120, 20, 8, metal, k);
        for (int i = 0; i < 3; ++i) line(a, -54 + i * 54, -182, -54 + i * 54, -78, metal.darker(0.2), k * 0.8);
        a.roundRect(-46, -176, 10, 90, 5), a.fill(kWhite.alpha(0.35));
    };
    l.head = [k, metal](Art& a) {
        plate(a, -30, -230, 60, 36, 12, metal.lighter(0.1), k);
        a.roundRect(-28, -220, 40, 14, 7), a.fillVertical(hex(0x1d2433), kInk, true), a.stroke(kInk, k);
        lamp(a, -18, -213, 5, kCyan, k * 0.4), lamp(a, -2, -213, 5, kCyan, k * 0.4);
        plate(a, 14, -250, 10, 22, 3, metal, k);
    };
    l.hand = [k, metal](Art& a) { plate(a, -62, kWrist - 14, 28, 28, 8, metal.darker(0.2), k); };
    l.handB = fist(metal.darker(0.25), k, 48, 16);
    l.overTorso = [&r, water]() {
        // The water sloshing in the tank, drawn over the glass's back.
        r.part("water", "water", "boss4_water", -54, -160, 54, -76, [water](Art& a) {
            cairo_t* cr = a.cr();
            cairo_move_to(cr, -52, -140);
            cairo_curve_to(cr, -20, -152, 20, -128, 52, -140);
            cairo_line_to(cr, 52, -84), cairo_line_to(cr, -52, -84), cairo_close_path(cr);
            a.fillVertical(water.lighter(0.3).alpha(0.9), water.darker(0.3).alpha(0.95));
            for (int i = 0; i < 5; ++i)
                a.circle(-30 + i * 15, -110 + (i % 2) * 14, 3 + i % 3), a.fill(kWhite.alpha(0.6));
        });
    };
    l.front = [&r, k, metal, water]() {
        r.part("hose", "hose", "boss4_hose", -104, kWrist - 16, -40, kWrist + 16, [k, metal](Art& a) {
            a.roundRect(-90, kWrist - 9, 52, 18, 6), a.fillVertical(metal.lighter(0.2), metal.darker(0.3), true),
                a.stroke(kInk, k);
            shape(a, {-90, kWrist - 12, -102, kWrist - 14, -102, kWrist + 14, -90, kWrist + 12}, kSteel, k);
            stripes(a, -76, kWrist - 9, 14, 18, kInk, kYellow);
        });
        // The knockback jet: reaches the hero, 190 screen units away.
        double len = 190 / r.scale() / 1.1;
        r.effect("jet", "jet", "boss4_jet", -90 - len, kWrist - 34, -84, kWrist + 34, [len, water](Art& a) {
            a.polygon({-88, kWrist - 10, -90 - len, kWrist - 30, -90 - len - 6, kWrist, -90 - len, kWrist + 30, -88,
                       kWrist + 10});
            a.fill(water.alpha(0.8));
            a.polygon({-88, kWrist - 4, -90 - len, kWrist - 12, -90 - len, kWrist + 12, -88, kWrist + 4}),
                a.fill(kWhite.alpha(0.85));
            glow(a, -90 - len, kWrist, 30, kWhite, 0.8);
        });
        r.effect("spray", "spray", "boss4_spray", -150, kWrist - 40, -88, kWrist + 40, [water](Art& a) {
            for (int i = 0; i < 7; ++i) {
                double t = (i - 3) * 0.18;
                line(a, -94, kWrist, -94 - 50 * std::cos(t), kWrist + 50 * std::sin(t), water.lighter(0.2).alpha(0.8),
                     7);
            }
            glow(a, -110, kWrist, 34, kWhite, 0.6);
        });
    };
    frameParts(r, l);
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    commonAnimations(r, "move", "advance", true);
    auto slosh = [](AnimationWriter& a, double len, double amp) {
        a.rotate("water", {{0, 0}, {len / 4, amp}, {len * 3 / 4, -amp}, {len, 0}});
    };
    slosh(r.anim("idle"), 1.4, 3);
    slosh(r.anim("charge1"), 0.5, 6);
    slosh(r.anim("charge2"), 0.5, 9);
    {  // Sprays up into the sky: the torrent falls on the hero.
        auto& a = r.anim("attack1");
        a.rotate("armF", {{0, 28}, {0.3, 150}, {1.1, 150}, {1.5, 0}});
        a.rotate("torso", {{0, 6}, {0.3, 10}, {1.1, 10}, {1.5, 0}});
        show(a, "spray", {{0, ""}, {0.35, "boss4_spray"}, {1.1, ""}});
        pulse(a, "spray", 0.25, 0.9, 1.15);
        slosh(a, 1.5, 8);
        a.event(0.5, "shoot");
    }
    {  // A jet straight at the hero throws it back.
        auto& a = r.anim("attack2");
        a.rotate("armF", {{0, 28}, {0.25, 30}, {0.9, 30}, {1.1, 0}});
        a.rotate("hose", {{0, 0}, {0.25, -30}, {0.9, -30}, {1.1, 0}});
        a.rotate("torso", {{0, 10}, {0.25, 6}, {0.4, 12}, {0.9, 8}, {1.1, 0}});
        show(a, "jet", {{0, ""}, {0.3, "boss4_jet"}, {0.9, ""}});
        a.scale("jet", {{0.3, 0.05, 0.5}, {0.45, 1, 1}, {0.6, 1, 1.2}, {0.75, 1, 0.9}, {0.9, 1, 0.1}});
        slosh(a, 1.1, 10);
        a.event(0.45, "hit");
    }
    r.write(out);
}

// ---- enemyBoss5: the fire-breather ----
void boss5(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(0.95);
    double k = r.ink(1.3);
    Rgb scale = hex(0xa8322a), belly = hex(0xf0a040);
    frameBones(r);
    r.bone("jaw", "head", -10, -180);
    r.bone("nova", "head", 0, -262);
    r.bone("breath", "head", -70, -196);
    Look l;
    l.aura1 = kOrange, l.aura2 = kGold;
    l.leg = pillarLeg(scale.darker(0.2), kInk.lighter(0.15), k, 40);
    l.arm = pillarArm(scale, k, 28);
    l.torso = [k, scale, belly](Art& a) {
        plate(a, -60, -192, 120, 122, 30, scale, k);
        a.roundRect(-40, -168, 64, 86, 20), a.fillVertical(belly.lighter(0.2), belly.darker(0.2), true),
            a.stroke(kInk, k);
        // The furnace grate glowing in the belly.
        a.roundRect(-30, -146, 44, 36, 8), a.fill(kInk, true), a.stroke(kInk, k);
        glow(a, -8, -128, 30, kOrange, 0.9);
        for (int i = 0; i < 4; ++i) line(a, -26 + i * 12, -142, -26 + i * 12, -114, kInk, k * 0.9);
        for (int i = 0; i < 3; ++i)
            a.polygon({26.0 + i * 10, -196, 32.0 + i * 10, -214, 38.0 + i * 10, -194}), a.fill(kGold, true),
                a.stroke(kInk, k * 0.7);
    };
    l.head = [k, scale](Art& a) {
        // Horned dragon head, snout forward; the jaw is its own slot.
        shape(a, {20, -230, 36, -258, 40, -222}, kCream.darker(0.2), k);
        shape(a, {0, -230, 10, -256, 22, -226}, kCream.darker(0.2), k);
        shape(a, {-72, -206, -40, -236, 30, -236, 44, -200, 30, -180, -72, -188}, scale.lighter(0.1), k);
        lamp(a, -20, -214, 6, kGold, k * 0.4);
        line(a, -36, -224, -8, -222, kInk, k);
        a.circle(-62, -200, 3), a.fill(kInk);
        for (int i = 0; i < 4; ++i)
            a.polygon({-66.0 + i * 12, -188, -62.0 + i * 12, -180, -58.0 + i * 12, -188}), a.fill(kWhite);
    };
    l.hand = [k, scale](Art& a) {
        ball(a, -48, kWrist + 4, 18, scale.darker(0.1), k);
        for (int i = 0; i < 3; ++i)
            a.polygon({-62.0 + i * 10, kWrist + 16, -60.0 + i * 10, kWrist + 30, -56.0 + i * 10, kWrist + 16}),
                a.fill(kCream, true), a.stroke(kInk, k * 0.6);
    };
    l.handB = fist(scale.darker(0.3), k, 48, 18);
    l.front = [&r, k, scale]() {
        r.part("jaw", "jaw", "boss5_jaw", -76, -190, 30, -160, [k, scale](Art& a) {
            shape(a, {-70, -186, 24, -186, 20, -168, -60, -166}, scale.darker(0.15), k);
            for (int i = 0; i < 4; ++i)
                a.polygon({-62.0 + i * 12, -186, -58.0 + i * 12, -194, -54.0 + i * 12, -186}), a.fill(kWhite);
        });
        r.effect("breath", "breath", "boss5_breath", -130, -236, -60, -156, [](Art& a) {
            glow(a, -96, -196, 38, kOrange, 0.9);
            a.circle(-92, -196, 14), a.fill(kGold.lighter(0.5));
        });
        r.effect("nova", "nova", "boss5_nova", -60, -322, 60, -202, [](Art& a) {
            glow(a, 0, -262, 60, kOrange, 0.8);
            for (int i = 0; i < 10; ++i) {
                double t = i * M_PI / 5;
                a.polygon({18 * std::cos(t - 0.2), -262 + 18 * std::sin(t - 0.2), 54 * std::cos(t),
                           -262 + 54 * std::sin(t), 18 * std::cos(t + 0.2), -262 + 18 * std::sin(t + 0.2)});
                a.fill(kGold.alpha(0.9));
            }
            a.circle(0, -262, 16), a.fill(kWhite);
        });
    };
    frameParts(r, l);
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    commonAnimations(r, "move", "move", true);
    {  // Jaws open and a fireball leaves the mouth.
        auto& a = r.anim("attack1");
        a.rotate("head", {{0, 0}, {0.25, 12}, {0.4, -10}, {0.7, -6}, {1.1, 0}});
        a.rotate("jaw", {{0, 0}, {0.25, -5}, {0.4, 28}, {0.7, 22}, {1.1, 0}});
        a.rotate("torso", {{0, 6}, {0.25, 10}, {0.4, -8}, {1.1, 0}});
        show(a, "breath", {{0, ""}, {0.2, "boss5_breath"}, {0.6, ""}});
        a.scale("breath", {{0.2, 0.3, 0.3}, {0.4, 1.2, 1.2}, {0.6, 0.6, 0.6}});
        a.event(0.4, "shoot");
    }
    {  // Rears up; the nova bursts over its head.
        auto& a = r.anim("attack2");
        a.rotate("torso", {{0, 10}, {0.3, 16}, {0.45, 12}, {0.8, 6}, {1.1, 0}});
        a.rotate("head", {{0, 0}, {0.3, 18}, {0.8, 10}, {1.1, 0}});
        a.rotate("jaw", {{0, 0}, {0.3, 30}, {0.8, 20}, {1.1, 0}});
        a.rotate("armF", {{0, 28}, {0.3, 160}, {0.8, 150}, {1.1, 0}});
        a.rotate("armB", {{0, -18}, {0.3, 150}, {0.8, 140}, {1.1, 0}});
        show(a, "nova", {{0, ""}, {0.1, "boss5_nova"}, {0.6, ""}});
        a.scale("nova", {{0.1, 0.2, 0.2}, {0.45, 1.1, 1.1}, {0.6, 1.4, 1.4}});
        a.color("nova", {{0.1, kWhite}, {0.45, kWhite}, {0.6, kWhite.alpha(0)}});
        a.event(0.45, "shoot");
    }
    r.write(out);
}

// ---- enemyBoss6: the giant magnet ----
void boss6(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1.1);
    double k = r.ink(1.3);
    Rgb red = hex(0xd23a3a), silver = hex(0xc8d0dc), body = hex(0x3a4a66);
    frameBones(r);
    r.bone("pulse", "head", -70, -205);
    r.bone("held", "torso", -12, -130);
    Look l;
    l.aura1 = kRed, l.aura2 = kPurple;
    l.leg = pillarLeg(body, kInk.lighter(0.15), k, 36);
    l.arm = [k, body](Art& a, double x, bool back) {
        Rgb b = back ? body.darker(0.25) : body;
        plate(a, x - 14, kShoulder - 12, 28, kWrist - kShoulder + 16, 10, b, k);
        for (int i = 0; i < 4; ++i)
            a.roundRect(x - 16, kShoulder + 2 + i * 12, 32, 6, 3), a.fill(hex(0xc87a3a), true), a.stroke(kInk, k * 0.5);
        a.circle(x, kShoulder, 18), a.fillVertical(b.lighter(0.2), b.darker(0.3), true), a.stroke(kInk, k);
    };
    l.torso = [k, body](Art& a) {
        plate(a, -56, -190, 112, 118, 24, body, k);
        a.circle(-10, -132, 24), a.fill(kInk, true), a.stroke(kSteelLight, k);
        glow(a, -10, -132, 22, kRed, 0.8);
        stripes(a, -52, -94, 104, 12, kInk, kYellow);
    };
    l.head = [k, red, silver](Art& a) {
        // A horseshoe magnet, its poles facing the hero.
        cairo_t* cr = a.cr();
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_arc(cr, 0, -205, 42, -M_PI / 2, M_PI / 2);
        a.stroke(kInk, 40 + k * 2, true);
        a.stroke(red, 40);
        cairo_arc(cr, 0, -205, 50, -M_PI / 2, M_PI / 2);
        a.stroke(red.lighter(0.3), 6);
        a.roundRect(-60, -267, 60, 40, 4), a.fillVertical(red.lighter(0.2), red.darker(0.2), true), a.stroke(kInk, k);
        a.roundRect(-60, -183, 60, 40, 4), a.fillVertical(red.lighter(0.2), red.darker(0.2), true), a.stroke(kInk, k);
        plate(a, -82, -267, 26, 40, 4, silver, k);
        plate(a, -82, -183, 26, 40, 4, silver, k);
        lamp(a, 20, -205, 9, kGold, k * 0.5);
    };
    l.hand = fist(body.lighter(0.1), k, -48, 18);
    l.handB = fist(body.darker(0.2), k, 48, 18);
    l.front = [&r, k, red, silver]() {
        r.effect("pulse", "pulse", "boss6_pulse", -150, -300, -40, -110, [](Art& a) {
            for (int i = 0; i < 3; ++i) {
                cairo_arc(a.cr(), -70 + i * 10, -205, 30 + i * 22, M_PI * 0.6, M_PI * 1.4);
                a.stroke(kPurple.lighter(0.4).alpha(0.9 - i * 0.25), 8 - i * 2);
            }
        });
        r.effect("held", "held", "boss6_magnet", -40, -160, 16, -100, [k, red, silver](Art& a) {
            glow(a, -12, -130, 30, kRed, 0.6);
            cairo_arc(a.cr(), -4, -130, 14, -M_PI / 2, M_PI / 2);
            a.stroke(kInk, 14 + k, true), a.stroke(red, 12);
            a.roundRect(-22, -150, 18, 12, 2), a.fill(silver, true), a.stroke(kInk, k * 0.6);
            a.roundRect(-22, -122, 18, 12, 2), a.fill(silver, true), a.stroke(kInk, k * 0.6);
        });
    };
    frameParts(r, l);
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    commonAnimations(r, "move", "move", true);
    {  // A magnetic pulse flings the hero back.
        auto& a = r.anim("attack1");
        a.rotate("torso", {{0, 6}, {0.25, 12}, {0.42, -12}, {0.7, -8}, {1.0, 0}});
        a.rotate("head", {{0, 0}, {0.42, -6}, {1.0, 0}});
        show(a, "pulse", {{0, ""}, {0.3, "boss6_pulse"}, {0.75, ""}});
        a.translate("pulse", {{0.3, 0, 0}, {0.75, -r.ink(60), 0}});
        a.scale("pulse", {{0.3, 0.6, 0.6}, {0.75, 1.6, 1.6}});
        a.color("pulse", {{0.3, kWhite}, {0.75, kWhite.alpha(0)}});
        a.event(0.45, "hit");
    }
    {  // A small magnet forms at the chest and is thrown.
        auto& a = r.anim("attack2");
        show(a, "held", {{0, ""}, {0.1, "boss6_magnet"}, {0.5, ""}});
        a.scale("held", {{0.1, 0.2, 0.2}, {0.45, 1.1, 1.1}});
        a.rotate("armF", {{0, 28}, {0.3, -30}, {0.5, 80}, {0.7, 70}, {1.2, 0}});
        a.rotate("torso", {{0, 10}, {0.3, 12}, {0.5, -10}, {1.2, 0}});
        a.event(0.5, "shoot");
    }
    r.write(out);
}

// ---- enemyBoss7: the final mech ----
void boss7(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(0.82);
    double k = r.ink(1.3);
    Rgb armour = hex(0x2e2a44), trim = hex(0xe8384f);
    frameBones(r);
    r.bone("blade", "handF", -48, kWrist);
    r.bone("bladeB", "handB", 48, kWrist);
    r.bone("slash", "root", -90, -120);
    Look l;
    l.aura1 = kRed, l.aura2 = kPurple;
    l.leg = [k, armour, trim](Art& a, double x, bool back) {
        Rgb b = back ? armour.darker(0.25) : armour;
        shape(a, {x - 20, kHip - 8, x + 20, kHip - 8, x + 14, -20, x - 14, -20}, b, k);
        a.polygon({x - 6, -60, x + 6, -60, x, -40}), a.fill(trim);
        shape(a, {x - 34, -20, x + 28, -20, x + 32, 0, x - 40, 0}, b.lighter(0.1), k);
    };
    l.arm = pillarArm(armour, k, 30);
    l.behind = [&r, k, armour, trim]() {
        r.part("wings", "torso", "boss7_wings", -20, -270, 150, -110, [k, armour, trim](Art& a) {
            shape(a, {10, -190, 140, -262, 110, -200, 146, -180, 100, -150, 20, -140}, armour.lighter(0.1), k);
            line(a, 30, -170, 130, -250, trim, k * 1.2);
            line(a, 30, -160, 130, -182, trim, k * 1.2);
        });
    };
    l.torso = [k, armour, trim](Art& a) {
        shape(a, {-70, -196, 70, -196, 50, -76, -50, -76}, armour, k);
        a.circle(0, -146, 20), a.fillRadial(0, -146, 22, kWhite, trim, true), a.stroke(kInk, k);
        glow(a, 0, -146, 36, trim, 0.5);
        line(a, -52, -100, 52, -100, trim, k * 1.4);
        shape(a, {-84, -206, -60, -196, -66, -170, -92, -176}, armour.lighter(0.2), k);
        shape(a, {84, -206, 60, -196, 66, -170, 92, -176}, armour.lighter(0.2), k);
    };
    l.head = [k, armour, trim](Art& a) {
        shape(a, {-40, -200, -26, -240, 26, -240, 36, -200, 20, -172, -30, -172}, armour.lighter(0.1), k);
        shape(a, {-24, -236, -46, -268, -12, -240}, kSteelLight, k);
        shape(a, {18, -236, 30, -270, 30, -236}, kSteelLight, k);
        a.polygon({-36, -214, 0, -206, 0, -198, -32, -204}), a.fill(trim);
        glow(a, -20, -206, 16, trim, 0.8);
    };
    l.hand = fist(armour.lighter(0.15), k, -48, 18);
    l.handB = fist(armour, k, 48, 18);
    l.front = [&r, k, trim]() {
        auto bladeDraw = [k, trim](double x, double dir) {
            return [k, trim, x, dir](Art& a) {
                a.polygon({x, kWrist - 8, x + dir * 96, kWrist + 10, x + dir * 110, kWrist + 22, x, kWrist + 10});
                a.fillVertical(kSteelLight.lighter(0.5), kSteelLight.darker(0.2), true), a.stroke(kInk, k);
                line(a, x + dir * 6, kWrist + 3, x + dir * 90, kWrist + 14, trim, k);
            };
        };
        r.part("blade", "blade", "boss7_blade", -166, kWrist - 14, -40, kWrist + 28, bladeDraw(-48, -1));
        r.effect("slash", "slash", "boss7_slash", -170, -200, -10, -40, [trim](Art& a) {
            cairo_arc(a.cr(), -90, -120, 70, M_PI * 0.6, M_PI * 1.4);
            a.stroke(trim.alpha(0.5), 16, true);
            a.stroke(kWhite.alpha(0.95), 5);
        });
    };
    frameParts(r, l);
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    // No advance: its "move" event is the dash, kept out of the walk.
    commonAnimations(r, "move", "", true);
    for (int phase = 1; phase <= 2; ++phase) {
        // Crouches while it backs off, dashes at "move" (250 ms), cuts at "hit".
        auto& a = r.anim("attack" + std::to_string(phase));
        a.translate("hips", {{0, 0, 0}, {0.18, 0, r.ink(6)}, {0.3, 0, 0}, {1.2, 0, 0}});
        a.rotate("torso", {{0, 8}, {0.18, 14}, {0.3, -14}, {0.5, -20}, {0.8, -8}, {1.2, 0}});
        if (phase == 1) {
            a.rotate("armF", {{0, 28}, {0.3, 170}, {0.47, 40}, {0.7, 30}, {1.2, 0}});
            a.rotate("blade", {{0, 0}, {0.3, -20}, {0.47, 10}, {1.2, 0}});
        } else {
            a.rotate("armF", {{0, 28}, {0.3, -30}, {0.47, 160}, {0.7, 150}, {1.2, 0}});
            a.rotate("armB", {{0, -18}, {0.3, -40}, {0.47, 150}, {0.7, 140}, {1.2, 0}});
        }
        show(a, "slash", {{0, ""}, {0.42, "boss7_slash"}, {0.62, ""}});
        a.rotate("slash", {{0.42, phase == 1 ? -30.0 : 30.0}, {0.62, phase == 1 ? 20.0 : -20.0}});
        a.color("slash", {{0.42, kWhite}, {0.62, kWhite.alpha(0)}});
        a.event(0.2, "move");
        a.event(0.47, "hit");
    }
    r.write(out);
}

const Register kBosses({}, {},
                       {SkeletonRule{"enemyMiniBoss", miniBoss}, SkeletonRule{"enemyBoss1", boss1},
                        SkeletonRule{"enemyBoss2", boss2}, SkeletonRule{"enemyBoss3", boss3},
                        SkeletonRule{"enemyBoss4", boss4}, SkeletonRule{"enemyBoss5", boss5},
                        SkeletonRule{"enemyBoss6", boss6}, SkeletonRule{"enemyBoss7", boss7}});

}  // namespace
}  // namespace assetgen::fighter
