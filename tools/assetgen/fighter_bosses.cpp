// The guardians: the drill-legged mini-boss and the seven territory bosses,
// each built on its own frame so that every one reads by its outline alone:
// a crab-legged drilling rig, a bird-legged rocket walker, the pharaoh, a
// knuckle-walking brute, a water tank on a tripod, a fire dragon, a walking
// horseshoe magnet and a horned knight. Facing left.
//
// Their wind-ups, walk-in and reactions share one recipe (Frame says which
// bones play which part); the attacks are each their own. A shot fired with
// a flight factor of 100 leaves 2.6 s before its attack ends, so it is seen
// in flight for about a quarter of a second; the rest of the attack is the
// guardian reloading.
#include "fighter_common.h"

namespace assetgen::fighter {
namespace {

// What the shared animations move. Bones that a Frame does not name are
// left to the guardian's own animations.
struct Frame {
    // Each builder in this file leaves this at its default, so each has a bone called "hips" right
    // under "root". The legs hang from it, which is why moving it takes the feet along, while
    // moving the torso does not.
    std::string body = "hips";  // carries the whole figure
    // When this is empty the bobs and crouches fall back on the body bone, and the torso's own
    // turns are skipped, so a figure without a separate upper body can still go through the shared
    // animations.
    std::string torso;          // leans in the wind-ups, breathes in the idle
    // It need not be a skull: the rocket walker puts its launcher pod here and the dragon its
    // neck, which leaves the dragon's real head bone free for extra movement of its own.
    std::string head;           // nods, lags behind the body
    struct Arm {
        std::string bone;
        // It is multiplied by kArmPhase, so 30 stays 30 in the first phase and becomes 40.5 in the
        // second. An attack that keys the same arm has to open at about that angle, or the arm
        // jumps when the wind-up ends.
        double windup;  // degrees it is drawn in the wind-up (+ forward)
    };
    // The order counts: the idle and the walk flip the sign from one entry to the next, so two
    // neighbours in the list swing against each other.
    std::vector<Arm> arms;
    struct Leg {
        // An empty name makes the walk skip that joint. The hip is turned without such a test, so
        // it must always name a bone.
        std::string hip, knee, foot;  // knee and foot may be empty
        int phase;                    // legs of one phase step together
    };
    // The front leg has to come first, because the brake braces whatever leg stands at the head of
    // the list. An empty list is allowed: the walk then moves no leg and the brake leaves out its
    // bracing step.
    std::vector<Leg> legs;
    // Both are in degrees. The hip swings between -stride and +stride, and the knee folds by
    // kneeLift in the middle of a forward swing; the lift has no effect on legs that name no knee.
    double stride = 14, kneeLift = 18;
    std::vector<std::string> loose;  // lag behind a blow
    double reel = 0.65;              // how far a blow throws it (see enemyHit): guardians are heavy
    double jolt = 1;                 // how far up a blow jolts it (the lift of enemyHit)
    double lean = 1;                 // how far its torso leans back in the wind-ups
};

// Wind-up angles of the two phases.
constexpr double kTilt[3] = {0, 6, 10};
// Indexed by the phase number itself, 1 or 2, so entry 0 is there to keep the index straight. An
// arm with a wind-up of 18 is held at 18 in phase one and at 24.3 in phase two.
constexpr double kArmPhase[3] = {0, 1, 1.35};

// The charge glow behind the figure: a soft one (aura1) and a spiked one
// (aura2) for the second phase, centred on the "aura" bone. Its rays reach
// about rx from the centre and pulse 15 % beyond, so each guardian centres
// it over its body, ahead of its standing point, and sizes it to end inside
// the right edge of the screen.
void aura(Rig& r, double cx, double cy, double rx, double ry, Rgb a1, Rgb a2) {
    // The glow is drawn in a space where 110 units are the half width, and k scales that to rx.
    // With rx 150 and ry 120 the scales are 1.364 and 1.091, so a glow of radius 108 covers about
    // 147 by 118 and stays inside the box.
    double x0 = cx - rx, y0 = cy - ry, x1 = cx + rx, y1 = cy + ry, k = rx / 110;
    // Both pictures go into the one "aura" slot on the "aura" bone, so showing one replaces the
    // other. The wind-ups pick between them by name, "aura" plus the phase number, which is why
    // these names must not change on one side alone.
    r.effect(
        "aura", "aura", "aura1", x0, y0, x1, y1,
        [=](Art& a) {
            // The centre and the colours are captured by value, so the closure still holds good
            // numbers if it is run after this function has returned. Capturing by reference would
            // leave it pointing at dead parameters.
            cairo_save(a.cr());
            // Moving to the centre has to come before scaling. The other way round the scale would
            // also apply to cx and cy, and the glow would drift away from the bone that it pulses
            // about.
            cairo_translate(a.cr(), cx, cy);
            cairo_scale(a.cr(), k, ry / rx * k);
            glow(a, 0, 0, 108, a1, 0.55);
            cairo_restore(a.cr());
        },
        0.5);
    r.part("aura", "aura", "aura2", x0, y0, x1, y1, [=](Art& a) {
        cairo_save(a.cr());
        cairo_translate(a.cr(), cx, cy);
        cairo_scale(a.cr(), k, ry / rx * k);
        glow(a, 0, 0, 108, a2, 0.7);
        // Twelve rays, 30 degrees apart, run from 70 to 98 in the 110 space. With rx 150 their
        // tips lie about 134 units out to the side, still within the soft edge of the glow.
        for (int i = 0; i < 12; ++i) {
            double t = i * M_PI / 6;
            line(a, 70 * std::cos(t), 70 * std::sin(t), 98 * std::cos(t), 98 * std::sin(t), a2.lighter(0.5).alpha(0.8),
                 5);
        }
        cairo_restore(a.cr());
    });
}

// Idle, hit, both wind-ups and their loops, the walk and the brake. The walk
// plays once (then brake, then idle); its advance event (none when
// `advance` is empty) comes early, so the time left after it is long enough
// for the hero's walk back to its mark.
void shared(Rig& r, const Frame& f, const std::string& walk, const std::string& advance, bool brake) {
    // A looping animation must end in the pose it starts from. The tracks written here keep to
    // that, and any track a guardian adds to one of these three later has to close the same way.
    r.loops({"idle", "charge1", "charge2"});
    // Bobs and crouches move the upper body; the feet stay on the ground.
    const std::string& lift = f.torso.empty() ? f.body : f.torso;
    {  // Breathing: the body sinks and rises, the torso swells, the head and arms follow a beat late.
        // The guardians fetch this same animation again after shared() and add tracks of their
        // own. They do so for bones or channels not keyed here, such as a jaw or a tail; keep it
        // so, since one bone and channel should have one source.
        auto& a = r.anim("idle");
        a.translate(lift, {{0, 0, 0}, {0.8, 0, r.ink(2.5)}, {1.6, 0, 0}});
        // A positive angle turns clockwise on the screen. For a torso standing on its hips that is
        // a lean back, to the right; for an arm hanging from its shoulder it is a swing forward,
        // to the left. So -1.8 is a slight lean forward.
        if (!f.torso.empty()) a.rotate(f.torso, {{0, 0}, {0.8, -1.8}, {1.6, 0}});
        // It starts and ends at 1.5 rather than 0, so the nod is already under way when the loop
        // begins. Its peaks at 0.5 and 1.3 fall away from the body's lowest point at 0.8, which
        // gives the lag.
        if (!f.head.empty()) a.rotate(f.head, {{0, 1.5}, {0.5, 4}, {1.3, -2.5}, {1.6, 1.5}});
        // Flips after each arm: the first goes to 4 and then -3 degrees, the second to -4 and then
        // 3.
        double s = 1;
        for (const auto& arm : f.arms) {
            a.rotate(arm.bone, {{0, 0}, {0.55, 4 * s}, {1.35, -3 * s}, {1.6, 0}});
            s = -s;
        }
    }
    enemyHit(r, r.anim("hit"), f.body, f.loose, 0.5, f.reel, f.jolt);
    for (int phase = 1; phase <= 2; ++phase) {
        std::string n = std::to_string(phase), att = "aura" + n;
        // The wind-up ends and the held loop begins on the same three values: tilt, drop and the
        // arm angle w. Many attacks repeat them as plain numbers in their first keys, 6 or 10 for
        // the torso for example, so a change here or in kTilt must be carried into those too.
        double tilt = kTilt[phase] * f.lean, drop = r.ink(phase == 1 ? 3 : 4);
        {  // Crouches, draws back and gathers its glow.
            auto& a = r.anim("shift" + n);
            // Dips 3 degrees forward first, then goes 2 degrees past the target and settles on it
            // at 0.6, the angle that the held loop starts from.
            if (!f.torso.empty()) a.rotate(f.torso, {{0, 0}, {0.18, -3}, {0.45, tilt + 2}, {0.6, tilt}});
            for (const auto& arm : f.arms) {
                // The unscaled arm angle of the Frame times the phase factor. The held loop works
                // it out again with the same formula; the two must agree or the arm snaps as one
                // animation follows the other.
                double w = arm.windup * kArmPhase[phase];
                a.rotate(arm.bone, {{0, 0}, {0.4, w * 1.1}, {0.6, w}});
            }
            // Up by 2, down to 1.2 times the crouch, then back to the crouch itself. Negative y is
            // up, as in the drawings, so a positive drop lowers the upper body.
            a.translate(lift, {{0, 0, 0}, {0.2, 0, -r.ink(2)}, {0.45, 0, drop * 1.2}, {0.6, 0, drop}});
            show(a, "aura", {{0, att}});
            // The glow grows from 0.3 of its size while it fades in from clear, so it swells out
            // of the body instead of popping up at full size.
            a.scale("aura", {{0, 0.3, 0.3}, {0.6, 1, 1}});
            a.color("aura", {{0, kWhite.alpha(0)}, {0.6, kWhite}});
        }
        {  // Held, trembling with the gathered power.
            auto& a = r.anim("charge" + n);
            // This loop lasts 0.5 s, and the tracks below open and close on equal values at 0 and
            // 0.5. A guardian that adds movement here has to fit the same half second.
            if (!f.torso.empty()) a.rotate(f.torso, {{0, tilt}, {0.25, tilt + 1.5}, {0.5, tilt}});
            for (const auto& arm : f.arms) {
                double w = arm.windup * kArmPhase[phase];
                a.rotate(arm.bone, {{0, w}, {0.25, w + 4}, {0.5, w}});
            }
            if (phase == 1) {
                a.translate(lift, {{0, 0, drop}, {0.25, 0, drop + r.ink(1)}, {0.5, 0, drop}});
            } else {  // crouched and trembling
                // Seven keys, 1/12 s apart. The first and last sit on the plain crouch so that the
                // loop closes; those between go right, left, right, left, right by amp.
                std::vector<Key2> keys;
                double amp = r.ink(1.2);
                for (int i = 0; i <= 6; ++i) {
                    // The sideways shake changes side at every inner key, while the upright one
                    // changes at half that pace and half the size. For i = 1 to 5 the pairs are
                    // (amp, -amp/2), (-amp, amp/2), (amp, amp/2), (-amp, -amp/2), (amp, -amp/2),
                    // so the path does not run along a single line.
                    double x = i == 0 || i == 6 ? 0 : (i % 2 ? amp : -amp);
                    keys.push_back({0.5 * i / 6, x, drop + (i == 0 || i == 6 ? 0 : ((i / 2) % 2 ? amp : -amp) * 0.5)});
                }
                // The keys are set first and the interpolation of that same track is changed
                // afterwards; the other places that call linear() keep this order as well.
                a.translate(lift, keys);
                linear(a, lift, "translate");
            }
            show(a, "aura", {{0, att}});
            // The period equals the length of the loop, so the glow is back at its starting size
            // when the loop restarts. The second phase swells to 1.15 instead of 1.05, which is
            // the beat that the size of the aura has to allow for.
            pulse(a, "aura", 0.5, 0.92, phase == 1 ? 1.05 : 1.15);
            a.color("aura", {{0, kWhite.alpha(0.7)}, {0.25, kWhite}, {0.5, kWhite.alpha(0.7)}});
        }
    }
    {  // Four heavy steps on the spot (the backdrop scrolls past).
        // The caller names this animation, "advancing" for two guardians and "move" for the
        // others. The name has to be one that the guardian also lists in declare().
        auto& a = r.anim(walk);
        const double step = 0.3;
        // Two keys per step of 0.3 s and one to close make nine: low by 2.5 as a foot lands, high
        // by 1.5 in the middle of the step.
        std::vector<Key2> body;
        for (int i = 0; i <= 4; ++i) {
            body.push_back({i * step, 0, r.ink(2.5)});
            if (i < 4) body.push_back({i * step + step / 2, 0, -r.ink(1.5)});
        }
        // The loop above writes a landing at both ends. Replacing the first and last key with zero
        // lets the walk start from the resting pose and come back to it after 1.2 s, so the brake
        // or the idle can follow without a jump.
        body.back() = {4 * step, 0, 0};
        body.front() = {0, 0, 0};
        a.translate(lift, body);
        for (const auto& leg : f.legs) {
            std::vector<Key1> hip, knee, foot;
            for (int i = 0; i <= 4; ++i) {
                // Legs of phase 0 swing in steps 0 and 2 and push back in steps 1 and 3; legs of
                // phase 1 do the opposite. Any other phase number counts only as odd or even.
                bool swing = (i + leg.phase) % 2 == 0;  // this leg swings forward during step i
                // The hip angle at the start of the step. A leg about to swing starts behind the
                // body, at -stride, and one about to push starts in front. With a stride of 14 a
                // phase 0 leg is keyed at 0.3 s to 14, at 0.6 s to -14 and at 0.9 s to 14.
                double from = swing ? -f.stride : f.stride;
                if (i == 4) {
                    // Hip, knee and foot end straight after the fourth step, matching the zero
                    // that closes the body's bob.
                    hip.push_back({i * step, 0}), knee.push_back({i * step, 0}), foot.push_back({i * step, 0});
                    break;
                }
                // The first key is held at 0 whatever the leg's phase, so no leg jumps out of its
                // standing pose as the walk begins.
                double h0 = i == 0 ? 0 : from, k0 = 0;
                // The foot turns against the hip by the same amount, which keeps the sole level: a
                // hip at 14 degrees gets a foot at -14. The knee is straight at these moments and
                // adds nothing.
                hip.push_back({i * step, h0}), knee.push_back({i * step, k0}), foot.push_back({i * step, -h0});
                // In the middle of a step the hip passes through 0. A swinging leg folds its knee
                // there, and the foot key below undoes that fold: a knee at -18 gives a foot at
                // 18.
                double hm = swing ? 0 : 0, km = swing ? -f.kneeLift : 0;
                hip.push_back({i * step + step / 2, hm}), knee.push_back({i * step + step / 2, km});
                foot.push_back({i * step + step / 2, -hm - km});
            }
            a.rotate(leg.hip, hip);
            // Legs built from one bone leave knee and foot empty, as with the pharaoh, the brute,
            // the tank and the magnet; they swing stiffly from the hip.
            if (!leg.knee.empty()) a.rotate(leg.knee, knee);
            if (!leg.foot.empty()) a.rotate(leg.foot, foot);
        }
        double s = 1;
        for (const auto& arm : f.arms) {
            std::vector<Key1> k;
            // The first arm goes 0, 10, -10, 10, 0 over the five keys and the next one mirrors it.
            // The two ends are pinned to zero like the legs.
            for (int i = 0; i <= 4; ++i) k.push_back({i * step, i == 0 || i == 4 ? 0 : (i % 2 ? 10 : -10) * s});
            a.rotate(arm.bone, k);
            s = -s;
        }
        // Fires 0.1 s into a walk of 1.2 s, so 1.1 s of walking are left after it. The name
        // differs from guardian to guardian; the drilling rig and the knight pass an empty one and
        // fire nothing here.
        if (!advance.empty()) a.event(0.1, advance);
    }
    // The drilling rig is the one guardian that passes false; it does not declare a "brake"
    // animation either. The two have to be switched together.
    if (brake) {  // Stops short, rocking forward on its front foot.
        auto& a = r.anim("brake");
        // Minus 9 throws the torso forward over the front foot, plus 4 lets it rock back past
        // upright, and it comes to rest at 0.4 s.
        if (!f.torso.empty()) a.rotate(f.torso, {{0, 0}, {0.12, -9}, {0.26, 4}, {0.4, 0}});
        carry(a, f.body, lift, {{0, 0, 0}, {0.12, -r.ink(5), r.ink(3)}, {0.26, r.ink(1), 0}, {0.4, 0, 0}});
        // Takes the first leg of the list and puts it 10 degrees forward, at the same moment as
        // the torso reaches its furthest forward lean.
        if (!f.legs.empty()) a.rotate(f.legs.front().hip, {{0, 0}, {0.12, 10}, {0.4, 0}});
    }
}

// A shot's flight (timeLeft x factor) is the time from its event to the end
// of the attack: this makes an attack of factor 100 fly about 260 ms.
constexpr double kReload = 2.6;

// ---- enemyMiniBoss: a drilling rig on four crab legs ----
void miniBoss(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    // Stands a little ahead of its mark: its back legs kick out as it walks.
    r.grow(1, -12);
    // The width of an ordinary outline, handed to nearly every drawing below; thinner and thicker
    // lines are multiples of it. In the builders that call grow() it is taken after that call, and
    // that order should stay.
    double k = r.ink(1.3);
    Rgb paint = hex(0xf0b12a), legC = kSteelLight, dark = kSteel.darker(0.15);
    // Bones are placed in the same coordinates as the drawings, not relative to their parent: hips
    // and torso both stand at (0, -112). The ground is y = 0, up is negative and ahead is to the
    // left.
    r.bone("hips", "root", 0, -112);
    struct LegGeo {
        const char* name;
        double hx, hy, kx, ky, fx;
        bool far;
    };
    const LegGeo legs[] = {{"legBF", -18, -106, -50, -146, -60, true},
                           {"legBB", 18, -106, 52, -146, 64, true},
                           {"legFF", -34, -100, -74, -136, -94, false},
                           {"legFB", 34, -100, 76, -136, 94, false}};
    // Two bones a leg, the knee's name being the leg's name plus "k". The drawings build the name
    // the same way, and the Frame below writes it out as "legFFk", so a new suffix has to be
    // changed in all three.
    for (const auto& g : legs) {
        r.bone(g.name, "hips", g.hx, g.hy);
        r.bone(std::string(g.name) + "k", g.name, g.kx, g.ky);
    }
    // On the same spot as the hips but a separate bone. The legs hang from the hips, so lowering
    // the torso makes the hull crouch while the claws stay planted.
    r.bone("torso", "hips", 0, -112);
    r.bone("stack", "torso", 40, -150);
    r.bone("head", "torso", -20, -150);
    r.bone("armF", "torso", -58, -112);
    r.bone("bit", "armF", -102, -112);
    // Sits on the very tip of the bit and hangs from it, so the spark goes wherever the arm drives
    // the point.
    r.bone("spark", "bit", -184, -112);
    // Hangs from the arm and not from the bit, so the flattening and growing of the bit does not
    // distort the steam that comes out of the socket.
    r.bone("steam", "armF", -106, -112);
    r.bone("smoke", "stack", 44, -192);
    r.bone("aura", "hips", -33, -110);
    aura(r, -33, -110, 150, 120, kOrange, kRed);

    // Draws a leg as two parts, thigh and shin, from the same numbers that placed its bones. The
    // inner closures copy g, c and k, so they do not depend on the table once drawing starts.
    auto legParts = [&](const LegGeo& g) {
        Rgb c = g.far ? legC.darker(0.35) : legC;
        std::string n = g.name, kn = n + "k";
        // The box is the span from hip to knee with 14 units to spare on each side, room for the
        // joint balls and their outline. For "legBF" it runs from -64 to -4.
        double x0 = std::min(g.hx, g.kx) - 14, x1 = std::max(g.hx, g.kx) + 14;
        r.part(n, n, "mini_" + n, x0, g.ky - 14, x1, g.hy + 14, [g, c, k](Art& a) {
            limb(a, g.hx, g.hy, g.kx, g.ky, 9, 7, c, k);
            ball(a, g.hx, g.hy, 8, c.darker(0.2), k);
        });
        double lx0 = std::min(g.kx, g.fx) - 14, lx1 = std::max(g.kx, g.fx) + 14;
        r.part(kn, kn, "mini_" + kn, lx0, g.ky - 14, lx1, 4, [g, c, k](Art& a) {
            // The shin stops at y = -16, short of the ground, and 12 % of the way back towards the
            // knee. For "legFF" that is x = -91.6 with the foot at -94. The spike covers the gap,
            // since it starts at -22.
            limb(a, g.kx, g.ky, g.fx + (g.kx - g.fx) * 0.12, -16, 7, 5, c, k);
            // The claw foot, a spike into the ground.
            a.polygon({g.fx - 7, -22, g.fx + 7, -22, g.fx + 1, 0});
            a.fillVertical(c.darker(0.1), kInk.lighter(0.2), true), a.stroke(kInk, k);
            ball(a, g.kx, g.ky, 10, c.darker(0.1), k);
            bolt(a, g.kx, g.ky, 3.5);
        });
    };
    // Parts are added from the back to the front: the far legs, the stack, the hull and cab, then
    // the near legs and the drill arm. Moving a call changes what covers what.
    legParts(legs[0]), legParts(legs[1]);
    r.part("stack", "stack", "mini_stack", 28, -192, 62, -140, [k, dark](Art& a) {
        plate(a, 32, -188, 11, 44, 3, dark, k), plate(a, 47, -180, 10, 36, 3, dark, k);
        a.roundRect(30, -192, 15, 6, 2), a.fill(kInk, true), a.roundRect(45, -184, 14, 6, 2), a.fill(kInk, true);
    });
    r.effect("smoke", "smoke", "mini_smoke", 20, -250, 90, -180, [](Art& a) {
        for (int i = 0; i < 4; ++i)
            a.circle(40 + i * 7, -196 - i * 13, 9 + i * 3), a.fill(kCream.darker(0.45).alpha(0.55 - i * 0.08));
    });
    r.part("torso", "torso", "mini_hull", -70, -162, 76, -78, [k, paint](Art& a) {
        blob(a, {-66, -122, -54, -152, 0, -158, 60, -150, 72, -118, 64, -86, -58, -84}, paint, k, 0.35);
        stripes(a, -54, -100, 112, 11, kInk, paint.darker(0.05));
        a.roundRect(-54, -100, 112, 11, 0), a.stroke(kInk, k * 0.7);
        // Vent grille at the back, rivets along the top, a warning lamp.
        a.roundRect(26, -142, 32, 26, 5), a.fill(kInk.lighter(0.15), true), a.stroke(kInk, k * 0.8);
        for (int i = 0; i < 4; ++i) a.roundRect(29, -138 + i * 6, 26, 2.5, 1), a.fill(paint.darker(0.45));
        // The rivets follow the crown of the hull: the middle one sits at -146 and the outer two
        // are 2.4 lower, at -143.6.
        for (int i = 0; i < 5; ++i) bolt(a, -40 + i * 18, -146 + std::fabs(i - 2) * 1.2, 3);
        a.roundRect(-50, -136, 60, 5, 2.5), a.fill(kWhite.alpha(0.3));
    });
    r.part("head", "head", "mini_cab", -52, -208, 18, -142, [k](Art& a) {
        line(a, 2, -184, 10, -202, kInk, k * 1.2);
        a.circle(10, -203, 4.5), a.fill(kRed, true), a.stroke(kInk, k * 0.6);
        blob(a, {-48, -146, -44, -176, -24, -190, 4, -186, 14, -162, 12, -146}, kSteel.lighter(0.15), k, 0.35);
        a.roundRect(-48, -176, 36, 16, 8), a.fillVertical(hex(0x1d2433), kInk, true), a.stroke(kInk, k);
        lamp(a, -36, -168, 6.5, kRed, k * 0.5);
    });
    legParts(legs[2]), legParts(legs[3]);
    r.part("armF", "armF", "mini_socket", -110, -136, -44, -88, [k](Art& a) {
        plate(a, -104, -130, 54, 36, 10, kSteel.lighter(0.1), k);
        stripes(a, -96, -130, 9, 36, kInk, kYellow);
        a.roundRect(-96, -130, 9, 36, 0), a.stroke(kInk, k * 0.7);
        ball(a, -56, -112, 12, kSteel, k);
    });
    r.part("bit", "bit", "mini_bit", -188, -136, -96, -88, [k](Art& a) {
        // The cone is 40 tall at x = -100 and comes to a point at x = -184, exactly where the
        // "spark" bone stands. Lengthening it means moving that bone as well.
        a.polygon({-100, -132, -100, -92, -184, -112});
        a.fillVertical(kSteelLight.lighter(0.45), kSteel.darker(0.3), true), a.stroke(kInk, k);
        for (int i = 0; i < 4; ++i) {
            // hh is half the height of the cone at x, so that each groove spans the metal there.
            // At x = -112 it is 20 * (1 - 12 / 84), about 17.1; at the last groove, x = -163, it
            // has shrunk to 5.
            double x = -112 - i * 17, hh = 20 * (1 - (-100 - x) / 84.0);
            line(a, x + 5, -112 - hh, x - 6, -112 + hh, kInk.alpha(0.7), k * 0.8);
        }
    });
    r.effect("spark", "spark", "mini_spark", -220, -148, -148, -76, [](Art& a) {
        glow(a, -184, -112, 34, kGold, 0.9);
        // Eight rays, by turns 32 and 22 long, turned by 0.3 radians so that none lies flat along
        // the drill. The box leaves 36 around the tip, enough for the longest ray and its width.
        for (int i = 0; i < 8; ++i) {
            double t = i * M_PI / 4 + 0.3, l = i % 2 ? 22 : 32;
            line(a, -184, -112, -184 + l * std::cos(t), -112 + l * std::sin(t), kGold.lighter(0.5), 3.5);
        }
        a.circle(-184, -112, 8), a.fill(kWhite);
    });
    r.effect("steam", "steam", "mini_steam", -150, -160, -92, -98, [](Art& a) {
        for (int i = 0; i < 4; ++i)
            a.circle(-112 - i * 8, -118 - i * 9, 8 + i * 3), a.fill(kWhite.alpha(0.6 - i * 0.1));
    });

    // The list has to cover the names asked for below, both by shared() and by the attacks.
    // "brake" is left out because this guardian passes false for it.
    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "advancing"});
    Frame f;
    f.torso = "torso", f.head = "head";
    // The wind-up of 10 degrees is where attack1 picks up the arm; in the second phase it becomes
    // 13.5, and attack2 starts at 13.
    f.arms = {{"armF", 10}};
    f.legs = {
        {"legFF", "legFFk", "", 0}, {"legBB", "legBBk", "", 0}, {"legFB", "legFBk", "", 1}, {"legBF", "legBFk", "", 1}};
    f.stride = 7, f.kneeLift = 12;
    f.loose = {"head", "armF", "stack"};
    f.reel = 0.45;  // little room behind its back legs
    // "advancing" is the name of the walk. The empty event name means that this walk signals
    // nothing while it plays.
    shared(r, f, "advancing", "", false);
    {
        auto& a = r.anim("idle");  // the legs shift their grip, the stack puffs
        // The front knee moves in the first half of the breath and the back knee in the second, so
        // the rig seems to shift its weight. Both are still for the rest and end at 0 for the
        // loop.
        a.rotate("legFFk", {{0, 0}, {0.4, -3}, {0.8, 0}, {1.6, 0}});
        a.rotate("legFBk", {{0, 0}, {0.8, 0}, {1.2, 3}, {1.6, 0}});
        // The puff is gone by 1.5 s, just before the loop restarts at 1.6. Its drift and fade
        // below use the same two times, so it rises from the stack each round and is fully clear
        // when it is taken away.
        show(a, "smoke", {{0, ""}, {0.9, "mini_smoke"}, {1.5, ""}});
        a.translate("smoke", {{0.9, 0, 0}, {1.5, r.ink(2), -r.ink(8)}});
        a.color("smoke", {{0.9, kWhite}, {1.5, kWhite.alpha(0)}});
    }
    // The bit turns by flattening and widening; `grow` brings a new one out of the socket.
    auto drillSpin = [](AnimationWriter& a, double t0, double t1, double grow0 = 1) {
        std::vector<Key2> keys;
        // One key about every 0.05 s, rounded so that a span of 0.45 s gives 9 steps even if the
        // division falls a hair short. A span must be at least 0.025 s, or n becomes 0 and the
        // loop divides by it.
        int n = static_cast<int>(std::lround((t1 - t0) / 0.05));
        for (int i = 0; i <= n; ++i) {
            // g runs evenly from grow0 to 1 and stretches the bit along its length. With 1.7 to
            // 2.6 s and a start of 0.1 there are 18 steps, and at the ninth, 2.15 s, the bit has
            // 0.55 of its length.
            double t = t0 + (t1 - t0) * i / n, g = grow0 + (1 - grow0) * i / n;
            // The height flips between 1 and 0.72 from key to key, which reads as turning. The
            // last key is forced to 1, so the bit ends at full height whether n is odd or even.
            keys.push_back({t, g, i == n ? 1 : (i % 2 ? 0.72 : 1)});
        }
        return keys;
    };
    {  // Fires the drill bit, steams, and screws a new one out of the socket.
        auto& a = r.anim("attack1");
        // The shot leaves at 0.45 s and the animation ends at 3.05 s. Keys that belong to the shot
        // use `shot` itself, but several around it, like 0.52, are plain numbers and would need
        // moving along with it.
        const double shot = 0.45, end = shot + kReload;
        // Positive x is backwards. The rig gathers itself, leans 2 into the shot and is kicked
        // back 8 by the recoil at 0.52 s, with the torso and arm jerking at the same moment.
        carry(a, "hips", "torso",
              {{0, 0, r.ink(3)},
               {0.3, r.ink(3), r.ink(4)},
               {shot, -r.ink(2), r.ink(1)},
               {0.52, r.ink(8), 0},
               {0.9, r.ink(1), 0},
               {1.2, 0, 0},
               {end, 0, 0}});
        a.rotate("torso", {{0, 6}, {0.3, 9}, {shot, -3}, {0.52, 9}, {0.9, 1}, {1.2, 0}, {end, 0}});
        a.rotate("armF",
                 {{0, 10}, {0.3, 4}, {shot, 0}, {0.52, 16}, {0.9, 3}, {1.2, 0}, {1.6, -4}, {2.5, -4}, {2.9, 0}});
        a.translate("armF", {{0, 0, 0}, {shot, 0, 0}, {0.52, r.ink(7), 0}, {0.9, 0, 0}});
        a.rotate("head", {{0, 0}, {0.52, 10}, {0.9, -2}, {1.3, -9}, {2.4, -9}, {2.8, 0}});
        // The near front leg gives with the recoil, knee and hip turning opposite ways, just after
        // the shot, and is straight again at 1.0 s.
        a.rotate("legFFk", {{0, 0}, {0.45, 0}, {0.55, -6}, {1.0, 0}});
        a.rotate("legFF", {{0, 0}, {0.45, 0}, {0.55, 4}, {1.0, 0}});
        auto spin = drillSpin(a, 0, shot);
        // The second span belongs to the new bit, which starts at a tenth of its length.
        auto regrow = drillSpin(a, 1.7, 2.6, 0.1);
        // Both spans go into one track, so their times must keep rising: the first ends at 0.45 s
        // and the second begins at 1.7 s. In between the scale slides from 1 down to 0.1, but the
        // bit is hidden all that while.
        spin.insert(spin.end(), regrow.begin(), regrow.end());
        a.scale("bit", spin);
        linear(a, "bit", "scale");
        // The bit vanishes at the very time of the "shoot" event, so it is off the arm as the
        // event fires, and returns at 1.7 s when its scale is at the small end.
        show(a, "bit", {{0, "mini_bit"}, {shot, ""}, {1.7, "mini_bit"}});
        show(a, "spark", {{0, ""}, {shot, "mini_spark"}, {0.65, ""}});
        a.scale("spark", {{shot, 0.5, 0.5}, {0.52, 1.4, 1.4}, {0.65, 0.8, 0.8}});
        // The steam clears at 1.7 s, the same moment the new bit starts to show, so the socket is
        // not covered while the bit grows out of it.
        show(a, "steam", {{0, ""}, {0.75, "mini_steam"}, {1.7, ""}});
        a.translate("steam", {{0.75, 0, 0}, {1.7, -r.ink(8), -r.ink(14)}});
        a.scale("steam", {{0.75, 0.4, 0.4}, {1.7, 1.5, 1.5}});
        a.color("steam", {{0.75, kWhite}, {1.7, kWhite.alpha(0)}});
        show(a, "smoke", {{0, ""}, {0.5, "mini_smoke"}, {1.4, ""}});
        a.translate("smoke", {{0.5, 0, 0}, {1.4, r.ink(4), -r.ink(10)}});
        a.color("smoke", {{0.5, kWhite}, {1.4, kWhite.alpha(0)}});
        a.event(shot, "shoot");
        // Sets the length outright, as several of the tracks above stop earlier. The wait after
        // the shot is part of the attack, so it must not be cut down to the last movement.
        a.lasts(end);
    }
    {  // Scuttles in (300 ms) behind the spinning drill and rams it home.
        // The dash ends 60 short of the hero's mark, closer than the rig is
        // long: it plants its legs there and only the arm drives on, so the
        // bit comes out behind the hero and stays on screen.
        auto& a = r.anim("attack2");
        // Opens from the second phase's held pose: a drop of 4, the torso at 10 and the arm near
        // 13.5.
        carry(a, "hips", "torso",
              {{0, 0, r.ink(4)},
               {0.1, r.ink(4), r.ink(5)},
               {0.3, 0, -r.ink(2)},
               {0.4, -r.ink(2), 0},
               {0.6, -r.ink(1), 0},
               {1.1, 0, 0}});
        a.rotate("torso", {{0, 10}, {0.12, 12}, {0.35, -6}, {0.45, -8}, {0.7, -3}, {1.1, 0}});
        a.rotate("armF", {{0, 13}, {0.15, 18}, {0.38, 4}, {0.5, 2}, {1.1, 0}});
        // The arm is pulled 6 back by 0.15 s and stands 6 ahead at 0.4 s, the time of the hit.
        // This thrust comes on top of the body's own movement.
        a.translate("armF", {{0, 0, 0}, {0.15, r.ink(6), 0}, {0.4, -r.ink(6), 0}, {0.6, -r.ink(2), 0}, {1.1, 0, 0}});
        // The same diagonal pairs as in the walk, here changing over every 0.1 s so that the legs
        // scurry. The other pair in the next loop must stay the exact opposite.
        for (const char* leg : {"legFF", "legBB"})
            a.rotate(leg, {{0, 0}, {0.1, 9}, {0.2, -9}, {0.3, 9}, {0.4, 0}, {1.1, 0}});
        for (const char* leg : {"legFB", "legBF"})
            a.rotate(leg, {{0, 0}, {0.1, -9}, {0.2, 9}, {0.3, -9}, {0.4, 0}, {1.1, 0}});
        // Sixteen steps of spin, running on past the hit at 0.4 s and ending at the bit's normal
        // shape.
        a.scale("bit", drillSpin(a, 0, 0.8));
        linear(a, "bit", "scale");
        show(a, "spark", {{0, ""}, {0.38, "mini_spark"}, {0.58, ""}});
        a.scale("spark", {{0.38, 0.6, 0.6}, {0.45, 1, 1}, {0.58, 0.8, 0.8}});
        a.event(0.4, "hit");
    }
    // Writing comes last in every builder, after the bones, the parts and the animations have been
    // put into the rig.
    r.write(out);
}

// ---- enemyBoss1: a rocket launcher on bird legs ----
void boss1(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    double k = r.ink(1.3);
    Rgb green = hex(0x46a852), legC = kSteelLight.lighter(0.1);
    r.bone("hips", "root", 4, -132);
    // Each leg is a chain of hip, knee and ankle: (hx, hy), (kx, ky), (ax, ay). The knee stands
    // ahead of both the hip and the ankle, which gives the bird-like bend; `far` darkens the leg
    // behind the body.
    struct LegGeo {
        const char *hip, *shin, *foot;
        double hx, hy, kx, ky, ax, ay;
        bool far;
    };
    const LegGeo legs[] = {{"legB", "shinB", "footB", 22, -134, 4, -86, 42, -28, true},
                           {"legF", "shinF", "footF", -4, -130, -24, -84, 16, -26, false}};
    // Parents are made before their children, and each joint hangs from the one above it. A turn
    // at the hip therefore carries shin and foot, and the foot has to be turned back to stay
    // level.
    auto legBones = [&](const LegGeo& g) {
        r.bone(g.hip, "hips", g.hx, g.hy);
        r.bone(g.shin, g.hip, g.kx, g.ky);
        r.bone(g.foot, g.shin, g.ax, g.ay);
    };
    legBones(legs[0]);
    r.bone("torso", "hips", 0, -132);
    r.bone("jaw", "torso", -40, -144);
    r.bone("pod", "torso", 8, -206);
    // Rocket, blast and smoke hang from the pod, so they follow its aim. Turned by 78 degrees, the
    // tube mouth goes from 78 units ahead of the pod's pivot to about 80 above it, with no keys of
    // its own.
    r.bone("rocket", "pod", -54, -223);
    r.bone("blast", "pod", -70, -223);
    r.bone("smoke", "pod", 44, -224);
    legBones(legs[1]);
    r.bone("aura", "hips", -16, -150);
    aura(r, -16, -150, 124, 124, kGreen, kGold);

    auto legParts = [&](const LegGeo& g) {
        Rgb c = g.far ? legC.darker(0.35) : legC, joint = g.far ? kSteel.darker(0.3) : kSteel;
        r.part(g.hip, g.hip, std::string("boss1_") + g.hip, std::min(g.hx, g.kx) - 18, g.hy - 18,
               std::max(g.hx, g.kx) + 18, g.ky + 16, [g, c, joint, k](Art& a) {
                   limb(a, g.hx, g.hy, g.kx, g.ky, 15, 11, c, k);
                   ball(a, g.hx, g.hy, 13, joint, k);
               });
        r.part(g.shin, g.shin, std::string("boss1_") + g.shin, std::min(g.kx, g.ax) - 16, g.ky - 16,
               std::max(g.kx, g.ax) + 16, g.ay + 14, [g, c, joint, k](Art& a) {
                   limb(a, g.kx, g.ky, g.ax, g.ay, 10, 8, c, k);
                   // A piston along the shin.
                   line(a, g.kx + 8, g.ky + 4, g.ax + 6, g.ay - 10, kInk, k * 2.4);
                   // The same line is drawn twice: ink at 2.4 k underneath and gold at k on top,
                   // which leaves an outline of 0.7 k along each side.
                   line(a, g.kx + 8, g.ky + 4, g.ax + 6, g.ay - 10, kGold.darker(0.2), k);
                   ball(a, g.kx, g.ky, 11, joint, k);
                   bolt(a, g.kx, g.ky, 4);
               });
        r.part(g.foot, g.foot, std::string("boss1_") + g.foot, g.ax - 44, g.ay - 12, g.ax + 24, 4,
               [g, joint, k](Art& a) {
                   double x = g.ax;
                   // The foot reaches 42 ahead of the ankle and 20 behind it, with its sole on y =
                   // 0. Its lowest points have fixed heights, so the ankles in the table cannot be
                   // moved far up or down without changing this outline.
                   blob(a, {x - 4, -28, x - 38, -10, x - 42, 0, x - 6, 0, x + 8, -8, x + 14, 0, x + 20, 0, x + 12, -24},
                        joint.lighter(0.15), k, 0.2);
                   ball(a, x, g.ay, 8, joint, k);
               });
    };
    legParts(legs[0]);
    r.part("torso", "torso", "boss1_body", -78, -214, 68, -116, [k, green](Art& a) {
        blob(a, {-72, -150, -68, -196, -20, -210, 48, -206, 64, -178, 60, -136, 20, -122, -50, -122}, green, k, 0.3);
        // Visor band with two angry red eyes.
        a.roundRect(-70, -188, 64, 24, 11), a.fillVertical(hex(0x1d2433), kInk, true), a.stroke(kInk, k);
        lamp(a, -54, -176, 7, kRed, k * 0.5), lamp(a, -26, -176, 7, kRed, k * 0.5);
        a.polygon({-68, -196, -8, -186, -8, -182, -68, -190}), a.fill(kInk);
        // Armour seams, a vent at the back and bolts.
        line(a, 8, -206, 12, -126, green.darker(0.35), k * 0.8);
        a.roundRect(24, -186, 30, 34, 6), a.fill(green.darker(0.4), true), a.stroke(kInk, k * 0.8);
        for (int i = 0; i < 4; ++i) a.roundRect(27, -182 + i * 8, 24, 3, 1.5), a.fill(kInk.alpha(0.7));
        bolt(a, 48, -140, 4), bolt(a, 20, -134, 4), bolt(a, -10, -200, 4);
        a.roundRect(-56, -204, 60, 5, 2.5), a.fill(kWhite.alpha(0.3));
    });
    r.part("jaw", "jaw", "boss1_jaw", -70, -158, -10, -130, [k](Art& a) {
        a.roundRect(-64, -154, 48, 18, 6), a.fillVertical(kInk.lighter(0.2), kInk, true), a.stroke(kInk, k);
        for (int i = 0; i < 5; ++i) a.roundRect(-60 + i * 9, -154, 6, 6, 1), a.fill(kWhite);
        for (int i = 0; i < 5; ++i) a.roundRect(-60 + i * 9, -142, 6, 6, 1), a.fill(kWhite);
    });
    r.part("pod", "pod", "boss1_pod", -60, -246, 56, -190, [k, green](Art& a) {
        plate(a, -4, -210, 26, 16, 5, kSteel, k);  // the mount
        for (int i = 0; i < 2; ++i) {
            // The tubes stand 16 apart, with their mouths centred at -232.5 and -216.5. The
            // rockets are drawn at those same heights, so the two drawings must be moved together.
            double y = -240 + i * 16;
            plate(a, -52, y, 100, 15, 6, green.darker(0.15), k);
            a.ellipse(-52, y + 7.5, 4, 6.5), a.fill(kInk, true), a.stroke(kInk, k * 0.6);
        }
        stripes(a, 0, -240, 40, 8, kInk, kYellow);
        a.roundRect(0, -240, 40, 8, 0), a.stroke(kInk, k * 0.6);
        bolt(a, 34, -216, 3.5);
    });
    r.part("rocket", "rocket", "boss1_rocket", -80, -244, -46, -202, [k](Art& a) {
        for (int i = 0; i < 2; ++i) {
            double y = -232.5 + i * 16;
            a.roundRect(-66, y - 5, 16, 10, 4), a.fillVertical(kWhite, kSteelLight, true), a.stroke(kInk, k * 0.8);
            a.polygon({-66, y - 5, -76, y, -66, y + 5}), a.fill(kRed, true), a.stroke(kInk, k * 0.8);
        }
    });
    r.effect("blast", "blast", "boss1_blast", -110, -262, -30, -184, [](Art& a) {
        glow(a, -70, -223, 38, kOrange, 0.9);
        for (int i = 0; i < 7; ++i) {
            // The seven rays fan from 0.55 to 1.45 of a half turn, which is evenly about straight
            // ahead, since an angle of pi points left.
            double t = M_PI * (0.55 + i * 0.15);
            a.polygon({-70, -223, -70 + 36 * std::cos(t - 0.08), -223 + 36 * std::sin(t - 0.08),
                       -70 + 36 * std::cos(t + 0.08), -223 + 36 * std::sin(t + 0.08)});
            a.fill(kGold.alpha(0.9));
        }
        a.circle(-70, -223, 12), a.fill(kWhite);
    });
    r.effect("smoke", "smoke", "boss1_smoke", 30, -270, 90, -210, [](Art& a) {
        for (int i = 0; i < 4; ++i)
            a.circle(46 + i * 8, -224 - i * 10, 8 + i * 3), a.fill(kCream.darker(0.4).alpha(0.55 - i * 0.08));
    });
    legParts(legs[1]);

    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "advancing", "brake"});
    Frame f;
    // The pod takes the part of the head, so the idle nod sways the launcher. The wind-ups do not
    // turn the head, so the attacks find the pod at 0.
    f.torso = "torso", f.head = "pod";
    f.legs = {{"legF", "shinF", "footF", 0}, {"legB", "shinB", "footB", 1}};
    f.stride = 14, f.kneeLift = 18;
    f.loose = {"pod", "jaw"};
    shared(r, f, "advancing", "startBossAdvance", true);
    {
        auto& a = r.anim("idle");  // the knees give with each breath; the jaw grinds
        // Hip 4, shin -6 and foot 2 add up to 0, so the soles stay flat while the knees give. The
        // far leg uses the same figures, and any new set should cancel out the same way.
        a.rotate("legF", {{0, 0}, {0.8, 4}, {1.6, 0}});
        a.rotate("shinF", {{0, 0}, {0.8, -6}, {1.6, 0}});
        a.rotate("footF", {{0, 0}, {0.8, 2}, {1.6, 0}});
        a.rotate("legB", {{0, 0}, {0.8, 4}, {1.6, 0}});
        a.rotate("shinB", {{0, 0}, {0.8, -6}, {1.6, 0}});
        a.rotate("footB", {{0, 0}, {0.8, 2}, {1.6, 0}});
        a.translate("jaw",
                    {{0, 0, 0}, {1.0, 0, 0}, {1.1, 0, r.ink(1.5)}, {1.2, 0, 0}, {1.3, 0, r.ink(1.5)}, {1.4, 0, 0}});
    }
    for (int phase = 1; phase <= 2; ++phase) {
        // A rocket leaves the upper tube, straight at the hero or up to fall on it;
        // the walker rocks back, laughs, and slides a new pair into the tubes.
        auto& a = r.anim("attack" + std::to_string(phase));
        const double shot = 0.45, end = shot + kReload;
        // Phase one aims 3 degrees below level; phase two tips the launcher up to 78. The keys of
        // the pod below are written relative to this angle until it is lowered again, so the
        // recoil and the reloading jerk suit both.
        double aim = phase == 1 ? -3 : 78, tilt = kTilt[phase];
        a.rotate("pod", {{0, 0},
                         {0.3, aim},
                         {shot, aim},
                         {0.5, aim + 12},
                         {0.8, aim + 2},
                         {1.2, aim},
                         {1.45, aim + 14},
                         {1.9, aim + 14},
                         {2.05, aim - 3},
                         {2.3, aim},
                         {phase == 1 ? 2.3 : 2.5, phase == 1 ? aim : 70},
                         {end - 0.2, 0},
                         {end, 0}});
        a.rotate("torso", {{0, tilt}, {0.3, 2}, {shot, -2}, {0.5, 9}, {0.9, 0}, {end, 0}});
        // The second phase sinks deeper after firing. The same number is added to the body's drop,
        // to the hip and, with its sign turned, to the shin, so the leg's angles at 0.5 s still
        // add up to zero.
        double squat = phase == 1 ? 0 : r.ink(4);
        carry(a, "hips", "torso",
              {{0, 0, r.ink(3)},
               {0.3, 0, r.ink(6)},
               {shot, 0, r.ink(4)},
               {0.5, r.ink(6), r.ink(2) + squat},
               {0.9, 0, 0},
               {end, 0, 0}});
        // Both legs get the same keys, as the walker gives in the knees on the spot. At 0.3 s they
        // are 8, -12 and 4, which cancel and leave the feet flat.
        for (const char* side : {"F", "B"}) {
            std::string s = side;
            a.rotate("leg" + s, {{0, 0}, {0.3, 8}, {0.5, 5 + squat}, {0.9, 0}, {end, 0}});
            a.rotate("shin" + s, {{0, 0}, {0.3, -12}, {0.5, -8 - squat}, {0.9, 0}, {end, 0}});
            a.rotate("foot" + s, {{0, 0}, {0.3, 4}, {0.5, 3}, {0.9, 0}, {end, 0}});
        }
        // The pair goes at the shot and comes back at 1.5 s, set 12 back inside the tubes; it has
        // slid home by 1.9 s, while the pod is tipped up for the reloading.
        show(a, "rocket", {{0, "boss1_rocket"}, {shot, ""}, {1.5, "boss1_rocket"}});
        a.translate("rocket", {{1.5, r.ink(12), 0}, {1.9, 0, 0}});
        show(a, "blast", {{0, ""}, {shot, "boss1_blast"}, {0.64, ""}});
        // The flash is kept to 0.8 of its size in the second phase, so at its largest it is 1.44
        // times the drawing instead of 1.8.
        double burst = phase == 1 ? 1 : 0.8;  // upright, the tubes' mouth is over its back
        a.scale("blast", {{shot, 0.6, 0.6}, {0.52, 1.5 * burst, 1.5 * burst}, {0.64, 1.8 * burst, 1.8 * burst}});
        a.color("blast", {{shot, kWhite}, {0.52, kWhite}, {0.64, kWhite.alpha(0)}});
        show(a, "smoke", {{0, ""}, {0.5, "boss1_smoke"}, {1.3, ""}});
        a.translate("smoke", {{0.5, 0, 0}, {1.3, r.ink(6), -r.ink(8)}});
        a.scale("smoke", {{0.5, 0.5, 0.5}, {1.3, 1.4, 1.4}});
        a.color("smoke", {{0.5, kWhite}, {1.3, kWhite.alpha(0)}});
        // Laughs.
        std::vector<Key2> laugh = {{0, 0, 0}, {0.9, 0, 0}};
        // Six keys from 1.0 to 1.5 s drop the jaw on the even ones and close it on the odd ones:
        // three laughs. The key at 0.9 holds it shut until then, and the last key leaves it
        // closed.
        for (int i = 0; i < 6; ++i) laugh.push_back({1.0 + i * 0.1, 0, i % 2 ? 0 : r.ink(3)});
        laugh.push_back({1.6, 0, 0});
        a.translate("jaw", laugh);
        linear(a, "jaw", "translate");
        a.event(shot, "shoot");
        a.lasts(end);
    }
    r.write(out);
}

// ---- enemyBoss2: the pharaoh ----
void boss2(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1.25);
    double k = r.ink(1.3);
    Rgb gold = hex(0xe2b23a), blue = hex(0x2a4c9a), stone = hex(0xc9b48a);
    // Designed 240 units tall from the feet to the head top.
    constexpr double hip = -82, shoulder = -150, wrist = -88, neck = -168, hipX = 24, shoulderX = 48;
    // The whole figure is placed from the named heights above, and the drawings use the same names
    // in part. The torso and the head have their numbers written out, so they do not follow a
    // change of `hip` or `neck`.
    r.bone("hips", "root", 0, hip);
    r.bone("legB", "hips", hipX, hip);
    r.bone("legF", "hips", -hipX, hip);
    r.bone("torso", "hips", 0, hip);
    r.bone("head", "torso", 0, neck);
    r.bone("armB", "torso", shoulderX, shoulder);
    r.bone("handB", "armB", shoulderX, wrist);
    r.bone("armF", "torso", -shoulderX, shoulder);
    r.bone("handF", "armF", -shoulderX, wrist);
    // The staff hangs from the hand, and the orb from the top of the staff. Each turn of the torso
    // and the arm therefore adds to the staff's own.
    r.bone("staff", "handF", -48, wrist);
    r.bone("orb", "staff", -48, -200);
    // Hangs from the root, so the storm stays on the ground where it starts while the body bends
    // and crouches.
    r.bone("gust", "root", -60, -10);
    r.bone("aura", "hips", -14, -125);
    aura(r, -14, -125, 110, 124, kGold, kCyan);
    auto leg = [&](const char* slot, double x, bool back) {
        Rgb b = back ? stone.darker(0.2) : stone;
        r.part(slot, slot, back ? "boss_legB" : "boss_legF", x - 40, hip - 14, x + 40, 4, [=](Art& a) {
            // The leg runs from 8 above the hip joint, -90, down to -16 and so reaches 4 units
            // into the boot, whose top is at -20. Without that overlap a gap would show at the
            // ankle.
            plate(a, x - 15, hip - 8, 30, -hip - 8, 10.5, b, k);
            a.circle(x, -42, 9.6), a.fill(b.darker(0.3), true), a.stroke(kInk, k * 0.7);
            plate(a, x - 28.5, -20, 51, 20, 8, gold.darker(0.2), k);
        });
    };
    auto arm = [&](const char* slot, double x, bool back) {
        Rgb b = back ? stone.darker(0.25) : stone;
        r.part(slot, slot, back ? "boss_armB" : "boss_armF", x - 30, shoulder - 24, x + 30, wrist + 14, [=](Art& a) {
            // The plate starts 14 above the shoulder joint and ends at -84, which is the centre of
            // the ball that makes the hand, so the end of the arm is hidden under it.
            plate(a, x - 12, shoulder - 14, 24, wrist - shoulder + 18, 9.6, b, k);
            a.circle(x, shoulder, 15), a.fillVertical(b.lighter(0.2), b.darker(0.3), true), a.stroke(kInk, k);
        });
    };
    leg("legB", hipX, true);
    arm("armB", shoulderX, true);
    r.part("handB", "handB", "boss_handB", 22, -112, 74, -64,
           [=](Art& a) { ball(a, 48, wrist + 4, 15, gold.darker(0.15), k); });
    leg("legF", -hipX, false);
    r.part("torso", "torso", "boss_torso", -75, -200, 75, -60, [k, gold, blue](Art& a) {
        // Body, broad collar and kilt.
        plate(a, -48, -184, 96, 110, 20, hex(0xc9b48a), k);
        shape(a, {-52, -100, 52, -100, 62, -64, -62, -64}, kCream, k);
        // The pleats stand 18 apart at the waist and 21 at the hem, so they fan out with the kilt.
        for (int i = 0; i < 6; ++i) line(a, -44 + i * 18, -98, -52 + i * 21, -66, gold.darker(0.2), k * 0.7);
        // With y running down, the arc from 0 to pi is the lower half of the circle, so the collar
        // hangs below the neck.
        cairo_arc(a.cr(), 0, -184, 56, 0, M_PI);
        a.fill(gold, true), a.stroke(kInk, k);
        for (int i = 0; i < 3; ++i) {
            // cairo_arc joins its start to the current point with a straight line if there is one.
            // Starting a new path for each ring keeps the three from being tied together.
            cairo_new_path(a.cr());
            cairo_arc(a.cr(), 0, -184, 22 + i * 12, 0.1, M_PI - 0.1);
            a.stroke(i % 2 ? blue : gold.darker(0.25), 6);
        }
        a.circle(0, -130, 10), a.fillRadial(0, -130, 10, kWhite, kCyan, true), a.stroke(kInk, k * 0.8);
    });
    r.part("head", "head", "boss_head", -70, -262, 70, -150, [k, gold, blue](Art& a) {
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
    });
    arm("armF", -shoulderX, false);
    r.part("handF", "handF", "boss_handF", -70, -112, -22, -64, [=](Art& a) { ball(a, -48, wrist + 4, 15, gold, k); });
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
            cairo_new_path(a.cr());
            cairo_move_to(a.cr(), -50 - i * 10, -6);
            cairo_curve_to(a.cr(), -100 - i * 20, -60 + i * 8, -160 - i * 10, -40 + i * 6, -220, -14 - i * 4);
            a.stroke(kGold.lighter(0.4).alpha(0.8 - i * 0.15), 6 - i);
        }
        glow(a, -120, -20, 60, kGold, 0.35);
    });

    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    Frame f;
    f.torso = "torso", f.head = "head";
    // The back arm's angle is negative, so it is drawn behind the body while the front arm comes
    // forward. In the second phase they become 37.8 and -24.3.
    f.arms = {{"armF", 28}, {"armB", -18}};
    f.legs = {{"legF", "", "", 0}, {"legB", "", "", 1}};
    f.stride = 16;
    f.loose = {"head", "staff", "armB"};
    f.reel = 0.5;
    shared(r, f, "move", "startMove", true);
    {
        auto& a = r.anim("idle");  // the orb breathes light
        a.scale("orb", {{0, 1, 1}, {0.8, 1.12, 1.12}, {1.6, 1, 1}});
        a.rotate("staff", {{0, 0}, {0.8, -3}, {1.6, 0}});
    }
    {  // The staff points and the orb's bolt leaves; the orb gathers light again.
        auto& a = r.anim("attack1");
        const double shot = 0.45, end = shot + kReload;
        // At the shot the orb is where the bolt starts (100 units ahead, 90 up).
        a.rotate("armF", {{0, 28}, {0.25, 55}, {shot, 60}, {0.6, 58}, {1.1, 20}, {1.6, 10}, {2.6, 10}, {end, 0}});
        // The angles add up down the chain. At the shot the torso has -6, the arm 60 and the staff
        // -120, so the staff leans 66 degrees forward of upright. Changing any one of the three
        // moves the place the bolt has to start from.
        a.rotate("staff", {{0, 0}, {0.25, -110}, {shot, -120}, {0.6, -115}, {1.1, -10}, {end, 0}});
        a.rotate("torso", {{0, 6}, {0.25, -2}, {shot, -6}, {0.55, 4}, {1.1, 0}, {end, 0}});
        a.rotate("armB", {{0, -18}, {0.3, -30}, {0.6, -20}, {1.4, 20}, {2.4, 20}, {end, 0}});
        // The orb swells to 1.5 and has collapsed to 0.3 by the shot, as if its light had left
        // with the bolt. It stays small until 1.3 s and is back to 1 at 2.5 s, before the attack
        // ends.
        a.scale("orb", {{0, 1, 1},
                        {0.35, 1.5, 1.5},
                        {shot, 0.3, 0.3},
                        {1.3, 0.3, 0.3},
                        {2.2, 1.2, 1.2},
                        {2.5, 1, 1},
                        {end, 1, 1}});
        // This attack calls its event "fire", while the other attacks here that send something
        // flying use "shoot". The name goes out with the animation, so it cannot be evened up here
        // alone.
        a.event(shot, "fire");
        a.lasts(end);
    }
    {  // Slams the staff: the sandstorm throws the hero back.
        auto& a = r.anim("attack2");
        // Starts at 38, which is the wind-up of 28 times 1.35, rounded. The arm flies up to 150
        // degrees and is down again at 0.42 s, the time at which the gust appears.
        a.rotate("armF", {{0, 38}, {0.25, 150}, {0.42, 40}, {0.6, 50}, {1.0, 0}});
        a.rotate("staff", {{0, 0}, {0.25, -60}, {0.42, -10}, {1.0, 0}});
        a.rotate("torso", {{0, 10}, {0.25, 14}, {0.42, -14}, {1.0, 0}});
        carry(a, "hips", "torso", {{0, 0, r.ink(4)}, {0.25, 0, -r.ink(3)}, {0.42, 0, r.ink(4)}, {1.0, 0, 0}});
        show(a, "gust", {{0, ""}, {0.42, "boss2_gust"}, {0.8, ""}});
        // The drawing lies almost wholly to the left of its bone, so widening it from 0.3 to 1.3
        // sends the storm outwards, ahead of the pharaoh, and not to both sides.
        a.scale("gust", {{0.42, 0.3, 0.6}, {0.6, 1.1, 1}, {0.8, 1.3, 1}});
        a.color("gust", {{0.42, kWhite}, {0.8, kWhite.alpha(0)}});
        a.event(0.45, "hit");
    }
    r.write(out);
}

// ---- enemyBoss3: a knuckle-walking brute ----
void boss3(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    // A little ahead of its mark: its hanging back arm is what is nearest the
    // right edge of the screen.
    r.grow(1.25, -14);
    double k = r.ink(1.3);
    Rgb hide = hex(0xb04a3a), steel = hex(0x8a8fa0), horn = hex(0xe8d8b8);
    // Shoulder, elbow and wrist of each arm, (sx, sy), (ex, ey) and (fx, fy). The table serves the
    // bones and the drawings alike, so moving a joint here keeps them together.
    struct ArmGeo {
        const char *arm, *fore, *fist;
        double sx, sy, ex, ey, fx, fy;
        bool far;
    };
    const ArmGeo arms[] = {{"armB", "foreB", "fistB", 44, -170, 62, -106, 58, -44, true},
                           {"armF", "foreF", "fistF", -38, -170, -70, -104, -80, -40, false}};
    r.bone("hips", "root", 0, -70);
    r.bone("torso", "hips", 0, -70);
    auto armBones = [&](const ArmGeo& g) {
        r.bone(g.arm, "torso", g.sx, g.sy);
        r.bone(g.fore, g.arm, g.ex, g.ey);
        r.bone(g.fist, g.fore, g.fx, g.fy);
    };
    armBones(arms[0]);
    r.bone("legB", "hips", 22, -72);
    r.bone("legF", "hips", -20, -72);
    r.bone("head", "torso", -80, -150);
    r.bone("jaw", "head", -88, -136);
    armBones(arms[1]);
    // Fixed to the root: the floor must not heave with the body as the brute drops and rises.
    r.bone("quake", "root", -120, -4);
    r.bone("aura", "hips", -36, -120);
    aura(r, -36, -120, 130, 130, kPurple, kRed);

    auto armParts = [&](const ArmGeo& g) {
        Rgb h = g.far ? hide.darker(0.3) : hide, s = g.far ? steel.darker(0.3) : steel;
        std::string pre = "boss3_";
        r.part(g.arm, g.arm, pre + g.arm, std::min(g.sx, g.ex) - 30, g.sy - 32, std::max(g.sx, g.ex) + 30, g.ey + 26,
               [g, h, s, k](Art& a) {
                   limb(a, g.sx, g.sy, g.ex, g.ey, 24, 20, h, k);
                   // The shoulder guard.
                   double x = g.sx;
                   blob(a, {x - 28, -160, x - 18, -186, x + 10, -192, x + 30, -176, x + 24, -150, x - 6, -144}, s, k,
                        0.35);
                   bolt(a, x - 4, -172, 3.5), bolt(a, x + 14, -166, 3.5);
               });
        r.part(g.fore, g.fore, pre + g.fore, std::min(g.ex, g.fx) - 30, g.ey - 28, std::max(g.ex, g.fx) + 30, g.fy + 14,
               [g, h, s, k](Art& a) {
                   limb(a, g.ex, g.ey, g.fx, g.fy, 21, 25, s, k);
                   for (int i = 0; i < 2; ++i) {
                       // The two bands lie at 0.35 and 0.65 of the way from elbow to wrist, so
                       // they stay on the forearm when the table changes.
                       double t = 0.35 + i * 0.3, x = g.ex + (g.fx - g.ex) * t, y = g.ey + (g.fy - g.ey) * t;
                       a.roundRect(x - 23, y - 3, 46, 6, 3), a.fill(h.darker(0.25), true), a.stroke(kInk, k * 0.6);
                   }
                   ball(a, g.ex, g.ey, 15, h, k);
               });
        r.part(g.fist, g.fist, pre + g.fist, g.fx - 34, g.fy - 30, g.fx + 34, g.fy + 42, [g, s, k](Art& a) {
            plate(a, g.fx - 28, g.fy - 22, 56, 50, 16, s, k);
            // The four fingers end 32 below the wrist. For the front fist, with its wrist at -40,
            // that is y = -8, just above the ground line.
            for (int i = 0; i < 4; ++i)
                a.roundRect(g.fx - 26 + i * 13, g.fy + 18, 11, 14, 4), a.fill(s.darker(0.2), true),
                    a.stroke(kInk, k * 0.7);
        });
    };
    armParts(arms[0]);
    for (const auto& leg : {std::tuple{"legB", 22.0, true}, std::tuple{"legF", -20.0, false}}) {
        // Named copies: clang 14 cannot capture structured bindings.
        const char* name = std::get<0>(leg);
        const double x = std::get<1>(leg);
        const bool far = std::get<2>(leg);
        Rgb h = far ? hide.darker(0.3) : hide, s = far ? steel.darker(0.3) : steel;
        r.part(name, name, std::string("boss3_") + name, x - 34, -94, x + 34, 4, [x, h, s, k](Art& a) {
            limb(a, x, -72, x - 4, -26, 20, 17, h, k);
            blob(a, {x - 16, -60, x + 12, -62, x + 14, -30, x - 14, -30}, s, k, 0.3);
            plate(a, x - 30, -24, 54, 24, 9, s.darker(0.15), k);
        });
    }
    r.part("torso", "torso", "boss3_torso", -82, -222, 90, -56, [k, hide, steel](Art& a) {
        blob(a, {-34, -62, 34, -62, 66, -128, 80, -172, 50, -208, 0, -216, -54, -198, -84, -156, -56, -118}, hide, k,
             0.32);
        // Ridge plates down the hump.
        for (int i = 0; i < 3; ++i) {
            double x = 16 + i * 20, y = -208 + i * 16;
            shape(a, {x - 10, y + 6, x, y - 10, x + 12, y + 4}, steel, k * 0.8);
        }
        blob(a, {-54, -166, -20, -178, 12, -160, 8, -110, -30, -94, -52, -122}, steel, k, 0.3);
        for (int i = 0; i < 2; ++i) line(a, -44, -146 + i * 22, 0, -150 + i * 22, steel.darker(0.4), k * 0.8);
        bolt(a, -40, -160, 3.5), bolt(a, 0, -164, 3.5), bolt(a, -20, -104, 3.5);
        a.roundRect(-30, -76, 60, 10, 5), a.fill(kInk.lighter(0.2), true), a.stroke(kInk, k * 0.7);
    });
    // Head and jaw are drawn at (dx, dy) from where the bones put them.
    const double hx = -30, hy = 10;
    // The offset (hx, hy) is added to the box and, inside, to the drawing. The two must change
    // together or the art leaves its box; the bone stays where it is, so the offset also changes
    // how the head swings about its joint.
    r.part("head", "head", "boss3_head", -100 + hx, -224 + hy, -22 + hx, -130 + hy, [k, hide, horn, hx, hy](Art& a) {
        cairo_translate(a.cr(), hx, hy);
        shape(a, {-80, -184, -94, -218, -68, -188}, horn, k);
        shape(a, {-50, -188, -44, -222, -36, -184}, horn, k);
        blob(a, {-92, -170, -82, -190, -44, -194, -30, -172, -34, -140, -86, -138}, hide, k, 0.3);
        a.roundRect(-90, -178, 50, 12, 5), a.fill(hex(0x2a0c08), true);
        lamp(a, -76, -171, 5, kGold, k * 0.4), lamp(a, -56, -171, 5, kGold, k * 0.4);
        a.polygon({-92, -184, -44, -178, -44, -174, -92, -180}), a.fill(kInk);
    });
    r.part("jaw", "jaw", "boss3_jaw", -100 + hx, -160 + hy, -30 + hx, -128 + hy, [k, steel, hx, hy](Art& a) {
        // Uses the same offset as the head, so that the teeth keep meeting the face. Everything
        // drawn after this line is shifted.
        cairo_translate(a.cr(), hx, hy);
        a.roundRect(-94, -154, 58, 20, 7), a.fillVertical(steel.lighter(0.2), steel.darker(0.3), true),
            a.stroke(kInk, k);
        for (int i = 0; i < 5; ++i)
            a.polygon({-90.0 + i * 10, -154, -82.0 + i * 10, -154, -86.0 + i * 10, -164}), a.fill(kWhite, true),
                a.stroke(kInk, k * 0.5);
    });
    armParts(arms[1]);
    r.effect("quake", "quake", "boss3_quake", -230, -80, -10, 8, [](Art& a) {
        glow(a, -120, -8, 100, kPurple, 0.45);
        for (int i = 0; i < 6; ++i) {
            double x = -205 + i * 34;
            // The rocks are by turns 28 and 50 high, all standing on y = 0 so that they seem to
            // break out of the floor.
            a.polygon({x, 0, x + 9, -28.0 - (i % 2) * 22, x + 20, 0}), a.fill(hex(0x8a7a6a), true), a.stroke(kInk, 2.5);
        }
        for (int i = 0; i < 5; ++i) a.circle(-190 + i * 40, -50 + (i % 2) * 16, 6), a.fill(hex(0x6a5a4a));
    });

    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    Frame f;
    f.torso = "torso", f.head = "head";
    // In the second phase these become 24.3 and 13.5; attack2 begins at 24 and 14.
    f.arms = {{"armF", 18}, {"armB", 10}};
    f.legs = {{"legF", "", "", 0}, {"legB", "", "", 1}};
    f.stride = 12;
    f.loose = {"head", "foreF", "foreB"};
    f.reel = 0.45;
    shared(r, f, "move", "advance", true);
    {
        auto& a = r.anim("idle");  // heavy breaths through a snarl
        a.rotate("jaw", {{0, 0}, {0.8, -5}, {1.6, 0}});
        a.rotate("foreF", {{0, 0}, {0.8, 3}, {1.6, 0}});
        a.rotate("foreB", {{0, 0}, {0.8, -3}, {1.6, 0}});
    }
    {  // Both fists overhead and down on the floor: the shockwave runs at the hero.
        // Then it rises and pounds its chest. Raised forward of upright, the
        // fists stay below the top of the screen.
        auto& a = r.anim("attack1");
        const double shot = 0.45, end = shot + kReload;
        // The arms go up to 140 and 128 degrees and are almost down at 0.4 s, the front one
        // slightly ahead of the back one in angle throughout the blow. The shockwave is released
        // at 0.45 s.
        a.rotate("armF", {{0, 18},
                          {0.28, 140},
                          {0.4, 55},
                          {shot, 45},
                          {0.7, 48},
                          {1.1, 40},
                          {1.4, 10},
                          {2.5, 10},
                          {2.8, 0},
                          {end, 0}});
        a.rotate("armB", {{0, 10},
                          {0.28, 128},
                          {0.4, 45},
                          {shot, 38},
                          {0.7, 40},
                          {1.1, 34},
                          {1.4, 10},
                          {2.5, 10},
                          {2.8, 0},
                          {end, 0}});
        a.rotate("torso", {{0, 6},
                           {0.28, 0},
                           {0.4, -22},
                           {shot, -26},
                           {0.8, -22},
                           {1.2, -6},
                           {1.5, 6},
                           {2.4, 6},
                           {2.8, 0},
                           {end, 0}});
        a.translate("hips",
                    {{0, 0, r.ink(3)}, {0.28, 0, 0}, {0.4, 0, r.ink(7)}, {0.7, 0, r.ink(5)}, {1.2, 0, 0}, {end, 0, 0}});
        // Chest pounding: the forearms fold in, one after the other.
        std::vector<Key1> fF = {{0, 0}, {0.12, 60}, {0.28, 95}, {0.34, 85}, {0.4, 0}, {1.2, 0}, {1.4, 100}},
                          fB = {{0, 0}, {0.12, 55}, {0.28, 85}, {0.34, 75}, {0.4, 0}, {1.2, 0}, {1.4, 95}};
        for (int i = 0; i < 4; ++i) {
            // Four beats, 0.22 s apart, with the back forearm 0.11 s behind the front one. The
            // front is keyed at 1.5, 1.72, 1.94 and 2.16 s, the back at 1.61, 1.83, 2.05 and 2.27.
            double t = 1.5 + i * 0.22;
            // On each beat one forearm folds in as the other opens: the front goes 75, 100, 75,
            // 100 and the back 95, 72, 95, 72.
            fF.push_back({t, i % 2 ? 100.0 : 75.0}), fB.push_back({t + 0.11, i % 2 ? 72.0 : 95.0});
        }
        // These keys must come later than the last beat, 2.27 s. More beats, or slower ones, would
        // run past 2.5 and put the times out of order.
        fF.push_back({2.5, 100}), fF.push_back({2.8, 0}), fB.push_back({2.5, 95}), fB.push_back({2.8, 0});
        a.rotate("foreF", fF), a.rotate("foreB", fB);
        a.rotate("head", {{0, 0}, {0.4, -6}, {1.2, 0}, {1.5, 16}, {2.4, 16}, {2.8, 0}});
        a.rotate("jaw", {{0, 0}, {0.4, -10}, {0.8, 0}, {1.5, -22}, {2.4, -22}, {2.7, 0}});
        // The rocks show 0.03 s before the shockwave leaves, growing from a low, narrow state, and
        // then sink back to 0.4 of their height while they fade.
        show(a, "quake", {{0, ""}, {0.42, "boss3_quake"}, {0.85, ""}});
        a.scale("quake", {{0.42, 0.4, 0.3}, {0.52, 1, 1}, {0.85, 1.15, 0.4}});
        a.color("quake", {{0.42, kWhite}, {0.65, kWhite}, {0.85, kWhite.alpha(0)}});
        a.event(shot, "shoot");
        a.lasts(end);
    }
    {  // Charges in (250 ms) and swings a haymaker: the blow lands at "Hit".
        // The dash ends with the brute over the hero, so the fist cannot
        // come at it from in front: the arm winds back, circles up behind
        // the head with the elbow bent and clubs down on the hero, the
        // forearm opening only as the fist comes down close to the face.
        // Upright, leaning into it only at the end.
        auto& a = r.anim("attack2");
        // The arm makes a full turn in one direction, from 24 back to -360. That is the same pose
        // as 0, so the next animation can start from 0; ending at 0 here would make the arm unwind
        // through the whole circle.
        a.rotate("armF", {{0, 24},
                          {0.07, -85},
                          {0.12, -148},
                          {0.22, -211},
                          {0.29, -228},
                          {0.32, -253},
                          {0.35, -285},
                          {0.45, -304},
                          {0.7, -322},
                          {1.0, -360}});
        a.rotate("foreF", {{0, 0},
                           {0.07, -105},
                           {0.12, -94},
                           {0.22, -77},
                           {0.29, -81},
                           {0.32, -94},
                           {0.35, -91},
                           {0.45, -68},
                           {0.7, -48},
                           {1.0, 0}});
        // The back arm swings only a little behind it: there is little room there.
        a.rotate("armB", {{0, 14}, {0.18, 30}, {0.33, -8}, {0.6, -5}, {1.0, 0}});
        a.rotate("torso", {{0, 10}, {0.12, 14}, {0.22, 6}, {0.29, 2}, {0.35, -3}, {0.45, -3}, {0.7, -1}, {1.0, 0}});
        a.translate("hips", {{0, 0, r.ink(4)},
                             {0.12, r.ink(2), r.ink(3)},
                             {0.22, r.ink(2), r.ink(1)},
                             {0.35, -r.ink(1), 0},
                             {0.6, -r.ink(1), 0},
                             {1.0, 0, 0}});
        a.rotate("legF", {{0, 0}, {0.3, 20}, {0.6, 10}, {1.0, 0}});
        a.rotate("legB", {{0, 0}, {0.3, -20}, {0.6, -10}, {1.0, 0}});
        a.rotate("jaw", {{0, 0}, {0.3, -16}, {0.7, -8}, {1.0, 0}});
        // The name is spelled with a capital H, unlike the "hit" of the other guardians' blows. It
        // is part of the exported animation, so its spelling is not free to change here.
        a.event(0.35, "Hit");
    }
    r.write(out);
}

// ---- enemyBoss4: a water tank on a tripod ----
void boss4(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1.1);
    double k = r.ink(1.3);
    Rgb metal = hex(0x3e5a7a), water = hex(0x2a86e0), brass = hex(0xd8a040);
    r.bone("hips", "root", 0, -66);
    r.bone("legM", "hips", 2, -66);
    r.bone("legB", "hips", 30, -64);
    r.bone("torso", "hips", 0, -70);
    // The pivot lies at the bottom of the tank, so squeezing the water's height lowers its surface
    // and leaves its floor in place. At 0.7 a surface at -156 sinks to -135.
    r.bone("water", "torso", 0, -86);
    // The face hangs from the water, not from the tank, so the eyes sway with each slosh and sink
    // as the tank empties.
    r.bone("face", "water", -16, -128);
    r.bone("head", "torso", 0, -212);
    r.bone("valve", "head", 0, -262);
    r.bone("legF", "hips", -30, -64);
    r.bone("armF", "torso", -50, -150);
    r.bone("hose", "armF", -92, -118);
    // Jet and spray share the mouth of the nozzle and hang from it, so turning the arm, the hose
    // or the torso turns the stream as well.
    r.bone("jet", "hose", -106, -118);
    r.bone("spray", "hose", -106, -118);
    r.bone("aura", "hips", -16, -150);
    aura(r, -16, -150, 126, 150, kCyan, water);

    // Here the leg leans from x at the hip to fx at the foot. The three feet land at -60, 6 and
    // 60, which spreads the tripod although the hip joints are close together.
    auto legPart = [&](const char* name, double x, double fx, bool far) {
        Rgb c = far ? metal.darker(0.3) : metal;
        r.part(name, name, std::string("boss4_") + name, std::min(x, fx) - 22, -80, std::max(x, fx) + 22, 4,
               [=](Art& a) {
                   limb(a, x, -66, fx, -10, 10, 8, c.lighter(0.15), k);
                   ball(a, x, -66, 10, c, k);
                   a.roundRect(fx - 17, -12, 34, 12, 5), a.fillVertical(c.lighter(0.1), c.darker(0.3), true),
                       a.stroke(kInk, k);
               });
    };
    legPart("legM", 2, 6, true);
    legPart("legB", 30, 60, true);
    r.part("torso", "torso", "boss4_tank", -64, -222, 76, -58, [k, metal](Art& a) {
        // The pump on its back, piped into the tank.
        plate(a, 40, -134, 30, 52, 6, metal.darker(0.1), k);
        a.circle(55, -108, 9), a.fill(kInk.lighter(0.2), true), a.stroke(kInk, k * 0.7);
        line(a, 55, -134, 55, -160, kInk, k * 5), line(a, 55, -134, 55, -160, metal.lighter(0.2), k * 3);
        line(a, 55, -160, 44, -168, kInk, k * 5), line(a, 55, -160, 44, -168, metal.lighter(0.2), k * 3);
        // Glass cylinder between two rims.
        a.roundRect(-52, -202, 104, 122, 12), a.fill(hex(0xcfefff).alpha(0.4), true), a.stroke(kInk, k);
        plate(a, -60, -88, 120, 24, 8, metal, k);
        plate(a, -58, -214, 116, 18, 7, metal, k);
        for (int i = 0; i < 5; ++i) bolt(a, -46 + i * 23, -76, 3);
    });
    // The water is a part of its own between the tank and the highlights on the glass, so it can
    // tilt and shrink while both of those stay still.
    r.part("water", "water", "boss4_water", -52, -170, 52, -80, [water](Art& a) {
        cairo_t* cr = a.cr();
        cairo_move_to(cr, -50, -156);
        // The two control points, one above and one below the ends, put a wave in the surface, so
        // it shows as water even when it is at rest.
        cairo_curve_to(cr, -20, -168, 20, -144, 50, -156);
        cairo_line_to(cr, 50, -84), cairo_line_to(cr, -50, -84), cairo_close_path(cr);
        a.fillVertical(water.lighter(0.35).alpha(0.92), water.darker(0.35).alpha(0.96));
        for (int i = 0; i < 6; ++i) a.circle(-36 + i * 14, -100 - (i % 3) * 12, 2.5 + i % 3), a.fill(kWhite.alpha(0.6));
    });
    r.part("face", "face", "boss4_face", -48, -146, 16, -108, [k](Art& a) {
        glow(a, -30, -128, 16, kOrange, 0.5), glow(a, -2, -128, 16, kOrange, 0.5);
        lamp(a, -30, -128, 7, kOrange, k * 0.5), lamp(a, -2, -128, 7, kOrange, k * 0.5);
        a.polygon({-42, -142, -20, -134, -20, -130, -42, -138}), a.fill(kInk);
        a.polygon({10, -142, -12, -134, -12, -130, 10, -138}), a.fill(kInk);
    });
    // A slot of its own on the torso bone: the reflections lie over the water and the face, but do
    // not move with them.
    r.part("glass", "torso", "boss4_glass", -52, -202, 52, -80, [](Art& a) {
        a.roundRect(-46, -196, 9, 110, 4.5), a.fill(kWhite.alpha(0.4));
        a.roundRect(-32, -196, 4, 110, 2), a.fill(kWhite.alpha(0.25));
        a.roundRect(30, -196, 6, 110, 3), a.fill(kWhite.alpha(0.15));
    });
    r.part("head", "head", "boss4_cap", -54, -256, 54, -204, [k, metal](Art& a) {
        blob(a, {-50, -208, -44, -234, -20, -250, 20, -250, 44, -234, 50, -208}, metal.lighter(0.15), k, 0.3);
        a.circle(-26, -226, 9), a.fill(kWhite, true), a.stroke(kInk, k * 0.8);
        line(a, -26, -226, -31, -232, kRed, k * 0.9);
        for (int i = 0; i < 4; ++i) bolt(a, -6 + i * 14, -214, 2.8);
        a.roundRect(-5, -258, 10, 12, 2), a.fill(metal.darker(0.2), true), a.stroke(kInk, k * 0.8);
    });
    r.part("valve", "valve", "boss4_valve", -22, -284, 22, -240, [k](Art& a) {
        // The ring is drawn in ink at 8 + k and again in red at 6, which leaves a rim of 1 + k / 2
        // on the inside and outside.
        a.circle(0, -262, 16), a.stroke(kInk, 8 + k), a.circle(0, -262, 16), a.stroke(kRed, 6);
        for (int i = 0; i < 4; ++i) {
            double t = i * M_PI / 2 + M_PI / 4;
            line(a, 0, -262, 15 * std::cos(t), -262 + 15 * std::sin(t), kInk, 4);
        }
        a.circle(0, -262, 4.5), a.fill(kSteelLight, true), a.stroke(kInk, k * 0.7);
    });
    legPart("legF", -30, -60, false);
    r.part("armF", "armF", "boss4_hose", -104, -184, -40, -108, [k, metal](Art& a) {
        cairo_t* cr = a.cr();
        auto path = [cr] {
            cairo_move_to(cr, -48, -152);
            cairo_curve_to(cr, -72, -172, -96, -160, -92, -126);
        };
        // The curve is laid anew for each stroke, first wide in ink and then narrower in metal, to
        // give the tube its outline.
        path(), a.stroke(kInk, 16 + 2 * k), path(), a.stroke(metal.lighter(0.3), 16);
        for (int i = 0; i < 5; ++i) {
            double t = 0.15 + i * 0.17, u = 1 - t;
            // Works out the point at t on the same Bezier curve as the hose, so the rings sit on
            // it: the first, t = 0.15, lands near (-58.7, -158.9). The control points are repeated
            // here by hand and must follow any change of the curve.
            double x = u * u * u * -48 + 3 * u * u * t * -72 + 3 * u * t * t * -96 + t * t * t * -92;
            double y = u * u * u * -152 + 3 * u * u * t * -172 + 3 * u * t * t * -160 + t * t * t * -126;
            a.circle(x, y, 8.5), a.stroke(metal.darker(0.3), k * 0.9);
        }
        plate(a, -58, -162, 16, 22, 5, metal.darker(0.15), k);
    });
    r.part("hose", "hose", "boss4_nozzle", -112, -134, -82, -102, [k, brass](Art& a) {
        shape(a, {-84, -128, -84, -108, -108, -112, -108, -124}, brass, k);
        a.roundRect(-90, -130, 8, 24, 2), a.fill(brass.darker(0.3), true), a.stroke(kInk, k * 0.7);
    });
    // The knockback jet reaches the hero, 190 screen units away.
    double len = 190 / r.scale() / 1.1;
    // The box is worked out from len as well, with a little to spare beyond the jet's tip, so a
    // longer reach needs no other change here.
    r.effect("jet", "jet", "boss4_jet", -106 - len - 10, -154, -100, -82, [len, water](Art& a) {
        double x0 = -104, x1 = -106 - len;
        a.polygon({x0, -128, x1, -150, x1 - 8, -118, x1, -86, x0, -108}), a.fill(water.lighter(0.2).alpha(0.85));
        a.polygon({x0, -122, x1, -130, x1, -106, x0, -114}), a.fill(kWhite.alpha(0.85));
        glow(a, x1, -118, 32, kWhite, 0.85);
    });
    r.effect("spray", "spray", "boss4_spray", -170, -170, -98, -66, [water](Art& a) {
        for (int i = 0; i < 7; ++i) {
            // Seven streaks from -0.6 to 0.6 radians about straight ahead. The turning of the arm,
            // not this drawing, sends them up.
            double t = (i - 3) * 0.2;
            line(a, -108, -118, -108 - 56 * std::cos(t), -118 + 56 * std::sin(t), water.lighter(0.3).alpha(0.85), 8);
        }
        glow(a, -122, -118, 36, kWhite, 0.6);
    });

    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    Frame f;
    f.torso = "torso", f.head = "head";
    f.arms = {{"armF", 12}};
    // Three legs on two phases: the front one steps alone and the other two step together. The
    // front leg is first because the brake braces the first entry.
    f.legs = {{"legF", "", "", 0}, {"legB", "", "", 1}, {"legM", "", "", 1}};
    f.stride = 8;
    f.loose = {"head", "armF", "water"};
    shared(r, f, "move", "advance", true);
    auto slosh = [](AnimationWriter& a, double len, double amp) {
        // Tilts one way at a quarter of len and the other way at three quarters, and is level at
        // both ends. For a looping animation len has to be the loop's own length, 1.6 s for the
        // idle and 0.5 s for the held wind-ups.
        a.rotate("water", {{0, 0}, {len / 4, amp}, {len * 3 / 4, -amp}, {len, 0}});
    };
    {
        auto& a = r.anim("idle");
        slosh(a, 1.6, 3);
        a.translate("face", {{0, 0, 0}, {0.8, 0, r.ink(1.5)}, {1.6, 0, 0}});
        a.rotate("valve", {{0, 0}, {0.8, 8}, {1.6, 0}});
        a.rotate("hose", {{0, 0}, {0.8, -5}, {1.6, 0}});
    }
    // These two add the water's track to loops that shared() has already filled, so they belong
    // after that call. The second phase sloshes harder, 9 degrees instead of 6.
    slosh(r.anim("charge1"), 0.5, 6);
    slosh(r.anim("charge2"), 0.5, 9);
    spin(r.anim("charge2"), "valve", 0.5, 0.5);
    {  // Opens the valve and sprays into the sky: the torrent falls on the hero.
        auto& a = r.anim("attack1");
        // Arm 95, hose 25 and torso 10 add up to 130 degrees. The nozzle is drawn pointing ahead
        // and is upright after 90, so the spray goes up and tips 40 degrees over backwards.
        a.rotate("armF", {{0, 12}, {0.3, 95}, {1.1, 95}, {1.5, 0}});
        a.rotate("hose", {{0, 0}, {0.3, 25}, {1.1, 25}, {1.5, 0}});
        a.rotate("torso", {{0, 6}, {0.3, 10}, {1.1, 10}, {1.5, 0}});
        show(a, "spray", {{0, ""}, {0.35, "boss4_spray"}, {1.1, ""}});
        pulse(a, "spray", 0.25, 0.9, 1.2);
        // The water falls to 0.7 of its height while the spray runs and is back at full height by
        // 1.5 s, when the arm has come down too.
        a.scale("water", {{0, 1, 1}, {0.5, 1, 0.85}, {1.1, 1, 0.7}, {1.5, 1, 1}});
        slosh(a, 1.5, 8);
        spin(a, "valve", 1.2, 1.5);
        a.event(0.5, "shoot");
    }
    {  // A jet straight at the hero throws it back.
        auto& a = r.anim("attack2");
        a.rotate("armF", {{0, 16}, {0.25, -2}, {0.9, -2}, {1.1, 0}});
        a.rotate("hose", {{0, 0}, {0.25, -8}, {0.9, -8}, {1.1, 0}});
        a.rotate("torso", {{0, 10}, {0.25, 6}, {0.4, 13}, {0.9, 8}, {1.1, 0}});
        a.translate("hips",
                    {{0, 0, r.ink(4)}, {0.3, 0, r.ink(2)}, {0.42, r.ink(7), 0}, {0.9, r.ink(3), 0}, {1.1, 0, 0}});
        show(a, "jet", {{0, ""}, {0.3, "boss4_jet"}, {0.9, ""}});
        // The jet starts at a twentieth of its length and is fully out at 0.45 s, the moment of
        // the hit. The drawing begins at the nozzle, so it shoots outwards; at the end it thins to
        // a tenth of its height.
        a.scale("jet", {{0.3, 0.05, 0.5}, {0.45, 1, 1}, {0.6, 1, 1.2}, {0.75, 1, 0.9}, {0.9, 1, 0.1}});
        a.scale("water", {{0, 1, 1}, {0.4, 1, 0.9}, {0.9, 1, 0.8}, {1.1, 1, 1}});
        slosh(a, 1.1, 10);
        spin(a, "valve", 0.9, 1);
        a.event(0.45, "hit");
    }
    r.write(out);
}

// ---- enemyBoss5: a fire dragon ----
void boss5(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1, -12);  // its tail lashes close to the right edge of the screen
    double k = r.ink(1.3);
    Rgb scale = hex(0xd2402c), belly = hex(0xf2b04a), hornC = hex(0xeadcc0), claw = kCream.darker(0.1);
    // Hip, knee and ankle, as for the rocket walker: the knee lies ahead of the joints above and
    // below it. `far` picks the darker colours for the leg behind the body.
    struct LegGeo {
        const char *hip, *shin, *foot;
        double hx, hy, kx, ky, ax, ay;
        bool far;
    };
    const LegGeo legs[] = {{"legB", "shinB", "footB", 40, -98, 22, -58, 44, -22, true},
                           {"legF", "shinF", "footF", 12, -94, -8, -54, 14, -20, false}};
    r.bone("hips", "root", 22, -96);
    r.bone("torso", "hips", 22, -96);
    r.bone("tail", "torso", 66, -104);
    r.bone("tail2", "tail", 88, -66);
    auto legBones = [&](const LegGeo& g) {
        r.bone(g.hip, "hips", g.hx, g.hy);
        r.bone(g.shin, g.hip, g.kx, g.ky);
        r.bone(g.foot, g.shin, g.ax, g.ay);
    };
    legBones(legs[0]);
    r.bone("armB", "torso", 2, -128);
    // Neck, head and jaw form a chain, and each passes its turn on. Breath and smoke hang from the
    // head beside the jaw, so opening the mouth does not drag them down.
    r.bone("neck", "torso", -22, -136);
    r.bone("head", "neck", -50, -184);
    r.bone("jaw", "head", -62, -178);
    r.bone("breath", "head", -132, -180);
    r.bone("smoke", "head", -124, -198);
    legBones(legs[1]);
    r.bone("armF", "torso", -22, -124);
    // Fixed to the root at a height of 250, so the burst stays in place while the dragon rears and
    // stamps under it.
    r.bone("nova", "root", 0, -250);
    r.bone("aura", "hips", -12, -130);
    aura(r, -12, -130, 128, 130, kOrange, kGold);

    r.part("tail", "tail", "boss5_tail", 44, -126, 110, -50, [k, scale, belly](Art& a) {
        limb(a, 66, -104, 88, -66, 18, 12, scale.darker(0.1), k);
        shape(a, {70, -120, 84, -128, 82, -108}, belly, k * 0.8);
    });
    r.part("tail2", "tail2", "boss5_tail2", 70, -82, 112, -10, [k, scale, belly](Art& a) {
        limb(a, 88, -66, 98, -26, 12, 5, scale.darker(0.15), k);
        shape(a, {98, -30, 110, -16, 96, -18}, belly, k * 0.8);
        shape(a, {96, -64, 108, -68, 100, -52}, belly, k * 0.8);
    });
    auto legParts = [&](const LegGeo& g) {
        Rgb c = g.far ? scale.darker(0.35) : scale.darker(0.08), cl = g.far ? claw.darker(0.3) : claw;
        std::string pre = "boss5_";
        r.part(g.hip, g.hip, pre + g.hip, std::min(g.hx, g.kx) - 24, g.hy - 24, std::max(g.hx, g.kx) + 24, g.ky + 18,
               [g, c, k](Art& a) {
                   limb(a, g.hx, g.hy, g.kx, g.ky, 20, 14, c, k);
                   shape(a, {g.kx - 8, g.ky - 18, g.kx + 10, g.ky - 14, g.kx + 4, g.ky + 2}, c.lighter(0.2), k * 0.8);
               });
        r.part(g.shin, g.shin, pre + g.shin, std::min(g.kx, g.ax) - 16, g.ky - 16, std::max(g.kx, g.ax) + 16, g.ay + 14,
               [g, c, k](Art& a) { limb(a, g.kx, g.ky, g.ax, g.ay, 11, 9, c, k); });
        r.part(g.foot, g.foot, pre + g.foot, g.ax - 46, g.ay - 12, g.ax + 26, 4, [g, c, cl, k](Art& a) {
            double x = g.ax;
            // Three claws, each 4 units further out than the last. The box in front of the ankle
            // is 46 wide for the sake of the furthest, which reaches -50 less its own start; the
            // foot is drawn over their inner ends.
            for (int i = 0; i < 3; ++i)
                a.polygon({x - 30.0 - i * 4, -6, x - 42.0 - i * 4, 0, x - 28.0 - i * 4, 0}), a.fill(cl, true),
                    a.stroke(kInk, k * 0.6);
            blob(a, {x - 4, -24, x - 32, -10, x - 34, 0, x + 8, 0, x + 18, -4, x + 10, -22}, c, k, 0.25);
            shape(a, {x + 12, -10, x + 24, -2, x + 10, -2}, cl, k * 0.6);
        });
    };
    legParts(legs[0]);
    r.part("armB", "armB", "boss5_armB", -32, -140, 14, -88, [k, scale, claw](Art& a) {
        limb(a, 2, -128, -18, -100, 8, 6, scale.darker(0.35), k);
        for (int i = 0; i < 2; ++i)
            shape(a, {-18, -104, -28.0 - i * 4, -92.0 + i * 4, -16, -96}, claw.darker(0.3), k * 0.6);
    });
    r.part("torso", "torso", "boss5_body", -40, -166, 90, -62, [k, scale, belly](Art& a) {
        blob(a, {-30, -122, -14, -150, 40, -152, 76, -128, 82, -98, 60, -74, 10, -68, -26, -92}, scale, k, 0.3);
        // Belly plates and the furnace glowing through its grate.
        blob(a, {-26, -116, -8, -106, 34, -80, 8, -72, -22, -92}, belly, k, 0.3);
        for (int i = 0; i < 3; ++i)
            line(a, -20 + i * 12, -110 + i * 10, -6 + i * 12, -96 + i * 10, belly.darker(0.3), k * 0.7);
        a.roundRect(8, -132, 34, 22, 6), a.fill(kInk, true), a.stroke(kInk, k);
        // The order builds the furnace: a dark opening, the glow on top of it, and the bars last,
        // so that the light seems to come from behind them.
        glow(a, 25, -121, 26, kOrange, 0.95);
        for (int i = 0; i < 4; ++i) line(a, 13 + i * 8, -130, 13 + i * 8, -112, kInk, k * 0.9);
        // Dorsal spikes.
        for (int i = 0; i < 4; ++i) {
            // The feet of the spikes follow the back: the first stands at -147, the two in the
            // middle at -149 and the last at -140, where the body slopes to the tail.
            double x = -4 + i * 22, y = -150 + (i == 3 ? 10 : std::fabs(i - 1.5) * 2);
            shape(a, {x - 9, y + 4, x + 2, y - 18, x + 10, y + 2}, kGold, k * 0.8);
        }
    });
    r.part("neck", "neck", "boss5_neck", -72, -204, 4, -116, [k, scale, belly](Art& a) {
        limb(a, -22, -136, -48, -182, 20, 15, scale, k);
        for (int i = 0; i < 3; ++i) {
            // The plates lie at 0.2, 0.47 and 0.74 of the way up the neck, moved 12 forward and 6
            // down so that they cover the throat side only.
            double t = 0.2 + i * 0.27, x = -22 + (-48 + 22) * t - 12, y = -136 + (-182 + 136) * t + 6;
            a.roundRect(x - 6, y - 3, 12, 6, 3), a.fill(belly, true), a.stroke(kInk, k * 0.5);
        }
    });
    r.part("head", "head", "boss5_head", -138, -244, -26, -164, [k, scale, hornC](Art& a) {
        shape(a, {-58, -206, -28, -240, -44, -202}, hornC, k);
        shape(a, {-44, -204, -8, -224, -34, -196}, hornC, k);
        blob(a, {-132, -192, -118, -208, -72, -214, -40, -206, -32, -186, -50, -172, -110, -176, -132, -184}, scale, k,
             0.3);
        a.polygon({-92, -212, -58, -206, -60, -200, -90, -204}), a.fill(kInk);
        lamp(a, -72, -198, 6, kGold, k * 0.5);
        a.circle(-124, -194, 2.5), a.fill(kInk);
        for (int i = 0; i < 5; ++i)
            a.polygon({-122.0 + i * 11, -177, -117.0 + i * 11, -177, -119.5 + i * 11, -170}), a.fill(kWhite, true),
                a.stroke(kInk, k * 0.4);
    });
    r.part("jaw", "jaw", "boss5_jaw", -130, -186, -36, -154, [k, scale](Art& a) {
        blob(a, {-124, -176, -60, -180, -42, -172, -56, -160, -116, -164}, scale.darker(0.2), k, 0.3);
        for (int i = 0; i < 4; ++i)
            a.polygon({-116.0 + i * 12, -176, -111.0 + i * 12, -176, -113.5 + i * 12, -184}), a.fill(kWhite, true),
                a.stroke(kInk, k * 0.4);
    });
    r.effect("breath", "breath", "boss5_breath", -190, -226, -96, -134, [](Art& a) {
        glow(a, -140, -180, 44, kOrange, 0.95);
        a.polygon({-120, -180, -150, -204, -146, -188, -184, -180, -146, -172, -150, -156}), a.fill(kGold.alpha(0.9));
        a.circle(-134, -180, 13), a.fill(kWhite);
    });
    r.effect("smoke", "smoke", "boss5_smoke", -170, -256, -104, -186, [](Art& a) {
        for (int i = 0; i < 4; ++i)
            a.circle(-126 - i * 8, -198 - i * 12, 6 + i * 3), a.fill(kCream.darker(0.5).alpha(0.6 - i * 0.1));
    });
    legParts(legs[1]);
    r.part("armF", "armF", "boss5_armF", -56, -138, -8, -84, [k, scale, claw](Art& a) {
        limb(a, -22, -124, -42, -98, 9, 7, scale.darker(0.05), k);
        for (int i = 0; i < 2; ++i) shape(a, {-42, -102, -52.0 - i * 4, -90.0 + i * 4, -40, -94}, claw, k * 0.6);
    });
    r.effect("nova", "nova", "boss5_nova", -66, -316, 66, -184, [](Art& a) {
        glow(a, 0, -250, 64, kOrange, 0.85);
        for (int i = 0; i < 12; ++i) {
            double t = i * M_PI / 6;
            // Each spike is a triangle with its base on a circle of 18 and its tip at 58. The
            // white disc drawn last has the same radius of 18, so it hides the bases.
            a.polygon({18 * std::cos(t - 0.2), -250 + 18 * std::sin(t - 0.2), 58 * std::cos(t), -250 + 58 * std::sin(t),
                       18 * std::cos(t + 0.2), -250 + 18 * std::sin(t + 0.2)});
            a.fill(kGold.alpha(0.9));
        }
        a.circle(0, -250, 18), a.fill(kWhite);
    });

    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    Frame f;
    // The neck takes the head's part in the shared animations. The "head" bone is left free, which
    // is why the idle below can turn it without meeting a track that is already there.
    f.torso = "torso", f.head = "neck";
    // In the second phase the arms are held at 40.5 and 29.7 degrees, and attack2 takes them over
    // at 40 and 30.
    f.arms = {{"armF", 30}, {"armB", 22}};
    f.legs = {{"legF", "shinF", "footF", 0}, {"legB", "shinB", "footB", 1}};
    f.stride = 12, f.kneeLift = 16;
    f.loose = {"neck", "tail", "armF"};
    f.reel = 0.5;
    // The first "move" is the name of the walk, the second the event fired inside it. They only
    // happen to be alike.
    shared(r, f, "move", "move", true);
    {
        auto& a = r.anim("idle");  // the tail swings, the jaw breathes, smoke curls from the nostrils
        // The tip of the tail, in the next line, peaks 0.2 s after its root and swings further, so
        // the movement runs down the tail like a lash.
        a.rotate("tail", {{0, 0}, {0.6, 5}, {1.4, -4}, {1.6, 0}});
        a.rotate("tail2", {{0, 0}, {0.8, 8}, {1.5, -5}, {1.6, 0}});
        a.rotate("jaw", {{0, 0}, {0.8, -6}, {1.6, 0}});
        a.rotate("head", {{0, 0}, {0.9, 3}, {1.6, 0}});
        show(a, "smoke", {{0, ""}, {0.9, "boss5_smoke"}, {1.5, ""}});
        a.translate("smoke", {{0.9, 0, 0}, {1.5, -r.ink(3), -r.ink(6)}});
        a.color("smoke", {{0.9, kWhite}, {1.5, kWhite.alpha(0)}});
    }
    {  // Rears back, lunges and spits a fireball; snorts smoke and lashes its tail.
        auto& a = r.anim("attack1");
        const double shot = 0.45, end = shot + kReload;
        // The neck rears to 22 and is thrown to -18 at 0.42 s, just ahead of the shot. The head
        // adds its own turn in the same direction.
        a.rotate("neck", {{0, 0}, {0.3, 22}, {0.42, -18}, {0.6, -14}, {1.0, 0}, {end, 0}});
        a.rotate("head", {{0, 0},
                          {0.3, 10},
                          {0.42, -8},
                          {0.7, -4},
                          {1.0, 0},
                          {1.2, 0},
                          {1.35, 7},
                          {1.5, -7},
                          {1.65, 5},
                          {1.8, 0},
                          {end, 0}});
        a.rotate("jaw", {{0, 0}, {0.3, -4}, {0.42, -30}, {0.7, -24}, {1.0, 0}, {1.35, -10}, {1.8, 0}, {end, 0}});
        a.rotate("torso", {{0, 6}, {0.3, 10}, {0.42, -6}, {1.0, 0}, {end, 0}});
        // Moves the hips themselves, so the whole dragon goes forward with its legs: 5 ahead at
        // 0.42 s, after drawing back 4.
        a.translate("hips",
                    {{0, 0, r.ink(3)}, {0.3, r.ink(4), r.ink(2)}, {0.42, -r.ink(5), 0}, {1.0, 0, 0}, {end, 0, 0}});
        // One flick goes with the shot and a second lash, from 1.8 to 2.7 s, fills the reloading.
        // The tip follows each time 0.05 to 0.1 s later.
        a.rotate("tail", {{0, 0}, {0.3, -8}, {0.45, 10}, {0.8, 0}, {1.8, 0}, {2.1, 12}, {2.4, -8}, {2.7, 0}, {end, 0}});
        a.rotate("tail2", {{0, 0}, {0.35, -10}, {0.5, 12}, {0.9, 0}, {1.9, 0}, {2.2, 16}, {2.5, -10}, {2.8, 0}});
        show(a, "breath", {{0, ""}, {0.38, "boss5_breath"}, {0.7, ""}});
        a.scale("breath", {{0.38, 0.4, 0.4}, {0.45, 1.3, 1.3}, {0.7, 0.7, 0.7}});
        show(a, "smoke", {{0, ""}, {1.0, "boss5_smoke"}, {1.9, ""}});
        a.translate("smoke", {{1.0, 0, 0}, {1.9, -r.ink(8), -r.ink(14)}});
        a.scale("smoke", {{1.0, 0.6, 0.6}, {1.9, 1.5, 1.5}});
        a.color("smoke", {{1.0, kWhite}, {1.9, kWhite.alpha(0)}});
        a.event(shot, "shoot");
        a.lasts(end);
    }
    {  // Rears up on its legs: the nova bursts over its head; it stamps down.
        auto& a = r.anim("attack2");
        // The reloading is half as long as after the fireball, so this attack is over at 1.8 s.
        const double shot = 0.5, end = shot + 1.3;
        a.rotate("torso", {{0, 10}, {0.35, 20}, {shot, 18}, {0.75, -4}, {0.95, 0}, {end, 0}});
        carry(a, "hips", "torso",
              {{0, 0, r.ink(4)},
               {0.35, 0, -r.ink(7)},
               {shot, 0, -r.ink(6)},
               {0.75, 0, r.ink(5)},
               {1.0, 0, 0},
               {end, 0, 0}});
        a.rotate("neck", {{0, 0}, {0.35, 18}, {shot, 14}, {0.8, -6}, {1.1, 0}, {end, 0}});
        a.rotate("head", {{0, 0}, {0.35, 16}, {0.8, -4}, {1.1, 0}});
        a.rotate("jaw", {{0, 0}, {0.3, -28}, {0.6, -24}, {1.0, 0}});
        // The short arms fly up from the held pose as the dragon rears and come down while it
        // stamps.
        a.rotate("armF", {{0, 40}, {0.35, 120}, {0.55, 110}, {0.9, 0}});
        a.rotate("armB", {{0, 30}, {0.35, 110}, {0.55, 100}, {0.9, 0}});
        a.rotate("legF", {{0, 0}, {0.35, -6}, {0.75, 8}, {1.0, 0}});
        a.rotate("tail", {{0, 0}, {0.35, -14}, {0.75, 6}, {1.1, 0}});
        show(a, "nova", {{0, ""}, {0.1, "boss5_nova"}, {0.64, ""}});
        // The nova starts at a fifth of its size and has reached 1.1 at the shot. It grows to 1.5
        // only while it fades, and both are finished when it is taken away at 0.64 s.
        a.scale("nova", {{0.1, 0.2, 0.2}, {shot, 1.1, 1.1}, {0.64, 1.5, 1.5}});
        a.color("nova", {{0.1, kWhite}, {shot, kWhite}, {0.64, kWhite.alpha(0)}});
        spin(a, "nova", 0.64, 0.25);
        a.event(shot, "shoot");
        a.lasts(end);
    }
    r.write(out);
}

// ---- enemyBoss6: a horseshoe magnet walking on its poles ----
void boss6(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1.1);
    double k = r.ink(1.3);
    Rgb red = hex(0xf25450), silver = hex(0xdde3ec), copper = hex(0xd0803a), arm = kSteelLight;
    r.bone("hips", "root", 0, -118);
    r.bone("legB", "hips", 51, -120);
    r.bone("torso", "hips", 0, -120);
    r.bone("armB", "torso", 66, -186);
    // Halfway between the two poles and hung from the torso, so the arcs stay inside the horseshoe
    // when it leans.
    r.bone("sparks", "torso", 0, -120);
    r.bone("head", "torso", -4, -222);
    r.bone("legF", "hips", -51, -120);
    r.bone("armF", "torso", -66, -186);
    r.bone("clawF", "armF", -98, -152);
    // Hangs from the claw, so the small magnet follows both the swing of the arm and the snap of
    // the claw until it is let go.
    r.bone("held", "clawF", -110, -146);
    r.bone("pulse", "torso", -84, -170);
    r.bone("aura", "hips", -16, -150);
    aura(r, -16, -150, 126, 150, kRed, kPurple);

    auto pole = [&](const char* name, double x, bool far) {
        Rgb c = far ? red.darker(0.35) : red, s = far ? silver.darker(0.35) : silver,
            w = far ? copper.darker(0.3) : copper;
        r.part(name, name, std::string("boss6_") + name, x - 28, -130, x + 28, 4, [=](Art& a) {
            // The pole is 42 wide and centred on 51 to either side, which matches the arch: its
            // limbs run from 30 to 72. It starts at -126, 8 above the arch's lower edge, so no gap
            // opens between them as the leg swings.
            a.roundRect(x - 21, -126, 42, 84, 3), a.fillVertical(c.lighter(0.2), c.darker(0.3), true),
                a.stroke(kInk, k);
            for (int i = 0; i < 4; ++i)
                a.roundRect(x - 23, -112 + i * 15, 46, 8, 3), a.fillVertical(w.lighter(0.3), w.darker(0.3), true),
                    a.stroke(kInk, k * 0.6);
            plate(a, x - 25, -46, 50, 46, 5, s, k);
            a.roundRect(x - 25, -126, 50, 10, 3), a.fill(kInk.lighter(0.2), true), a.stroke(kInk, k * 0.7);
        });
    };
    r.part("armB", "armB", "boss6_armB", 52, -200, 100, -138, [k, arm](Art& a) {
        limb(a, 66, -186, 88, -156, 9, 8, arm.darker(0.35), k);
        shape(a, {84, -158, 98, -144, 90, -140}, arm.darker(0.4), k * 0.8);
        shape(a, {84, -158, 82, -140, 76, -146}, arm.darker(0.4), k * 0.8);
    });
    pole("legB", 51, true);
    r.part("torso", "torso", "boss6_arch", -78, -252, 78, -112, [k, red](Art& a) {
        cairo_t* cr = a.cr();
        auto arch = [cr] {
            cairo_new_path(cr);
            cairo_move_to(cr, -72, -118);
            cairo_line_to(cr, -72, -172);
            // From pi to two pi the arc passes over the top, since y runs down. This is the outer
            // edge, from the left limb to the right one.
            cairo_arc(cr, 0, -172, 72, M_PI, 2 * M_PI);
            cairo_line_to(cr, 72, -118), cairo_line_to(cr, 30, -118), cairo_line_to(cr, 30, -172);
            // The inner edge has to go back over the top as well, from right to left, hence the
            // negative arc. The ordinary arc would run round the underside and fill the opening.
            cairo_arc_negative(cr, 0, -172, 30, 2 * M_PI, M_PI);
            cairo_line_to(cr, -30, -118);
            cairo_close_path(cr);
        };
        arch();
        a.fillVertical(red.lighter(0.3), red.darker(0.3), true), a.stroke(kInk, k);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -172, 62, M_PI * 1.05, M_PI * 1.6);
        a.stroke(kWhite.alpha(0.6), 7);
        for (double x : {-51.0, 51.0}) bolt(a, x, -140, 4);
    });
    r.effect("sparks", "sparks", "boss6_sparks", -36, -180, 36, -40, [](Art& a) {
        zap(a, -26, -140, 26, -128, kCyan, 2.4, 5);
        zap(a, -26, -100, 26, -112, kCyan, 2.4, 5);
        zap(a, -26, -62, 26, -70, kCyan, 2.4, 5);
        glow(a, 0, -110, 34, kCyan, 0.4);
    });
    r.part("head", "head", "boss6_visor", -44, -242, 34, -204, [k](Art& a) {
        a.roundRect(-40, -236, 68, 26, 11), a.fillVertical(hex(0x1d2433), kInk, true), a.stroke(kInk, k);
        lamp(a, -24, -223, 6.5, kCyan, k * 0.5), lamp(a, 2, -223, 6.5, kCyan, k * 0.5);
        a.polygon({-36, -234, -12, -228, -12, -225, -36, -231}), a.fill(kInk);
        a.polygon({16, -234, -8, -228, -8, -225, 16, -231}), a.fill(kInk);
    });
    pole("legF", -51, false);
    r.part("armF", "armF", "boss6_armF", -110, -200, -52, -136, [k, arm](Art& a) {
        limb(a, -66, -186, -98, -152, 9, 8, arm, k);
        ball(a, -66, -186, 10, arm.darker(0.2), k);
    });
    r.part("clawF", "clawF", "boss6_claw", -118, -170, -86, -130, [k, arm](Art& a) {
        shape(a, {-94, -158, -114, -150, -106, -142, -96, -148}, arm.darker(0.1), k * 0.8);
        shape(a, {-94, -150, -108, -136, -98, -134, -92, -144}, arm.darker(0.1), k * 0.8);
        ball(a, -97, -152, 7, arm.darker(0.2), k);
    });
    r.effect("held", "held", "boss6_magnet", -140, -176, -80, -116, [k, red, silver](Art& a) {
        glow(a, -110, -146, 30, kRed, 0.6);
        cairo_new_path(a.cr());
        // The right half of a circle, so the little horseshoe opens ahead. Its ends lie 15 above
        // and below the centre, at -161 and -131, where the two silver tips are centred.
        cairo_arc(a.cr(), -106, -146, 15, -M_PI / 2, M_PI / 2);
        a.stroke(kInk, 14 + k, true), a.stroke(red, 12);
        a.roundRect(-124, -167, 18, 12, 2), a.fill(silver, true), a.stroke(kInk, k * 0.6);
        a.roundRect(-124, -137, 18, 12, 2), a.fill(silver, true), a.stroke(kInk, k * 0.6);
    });
    r.effect("pulse", "pulse", "boss6_pulse", -170, -270, -60, -70, [](Art& a) {
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(a.cr());
            // Three arcs bulging ahead, with radii of 34, 58 and 82. Each centre is 10 further
            // back, so their foremost points are 14 apart, at -118, -132 and -146.
            cairo_arc(a.cr(), -84 + i * 10, -170, 34 + i * 24, M_PI * 0.6, M_PI * 1.4);
            a.stroke(kPurple.lighter(0.4).alpha(0.9 - i * 0.25), 9 - i * 2);
        }
        zap(a, -100, -210, -120, -130, kCyan, 2, 5);
    });

    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    Frame f;
    f.torso = "torso", f.head = "head";
    // The second phase turns these into 40.5 and 29.7, and attack2 starts the front arm at 40.
    f.arms = {{"armF", 30}, {"armB", 22}};
    f.legs = {{"legF", "", "", 0}, {"legB", "", "", 1}};
    f.stride = 9;
    f.loose = {"head", "armF", "armB"};
    f.reel = 0.4;  // little room behind its back pole
    shared(r, f, "move", "move", true);
    {
        auto& a = r.anim("idle");  // sparks crackle between the poles; the claw snaps
        // Three short flashes of 0.1 s at uneven intervals. The slot is empty at both ends of the
        // loop, so none is cut off when it restarts.
        show(a, "sparks",
             {{0, ""},
              {0.3, "boss6_sparks"},
              {0.4, ""},
              {1.1, "boss6_sparks"},
              {1.2, ""},
              {1.3, "boss6_sparks"},
              {1.4, ""}});
        a.rotate("clawF", {{0, 0}, {0.7, 0}, {0.8, -14}, {0.95, 0}, {1.6, 0}});
    }
    for (const char* n : {"charge1", "charge2"}) {
        auto& a = r.anim(n);
        // Two equal bursts in the half second of the held loop: 0.12 s on, then dark until the
        // next quarter. The sparks come round evenly when it repeats.
        show(a, "sparks", {{0, "boss6_sparks"}, {0.12, ""}, {0.25, "boss6_sparks"}, {0.37, ""}});
    }
    {  // A magnetic pulse flings the hero back.
        auto& a = r.anim("attack1");
        a.rotate("torso", {{0, 6}, {0.25, 12}, {0.42, -12}, {0.7, -8}, {1.2, 0}});
        carry(a, "hips", "torso", {{0, 0, r.ink(3)}, {0.25, r.ink(2), r.ink(3)}, {0.42, -r.ink(6), 0}, {1.2, 0, 0}});
        a.rotate("armF", {{0, 30}, {0.25, -20}, {0.42, 60}, {0.8, 40}, {1.2, 0}});
        a.rotate("armB", {{0, 22}, {0.25, -4}, {0.42, 50}, {0.8, 30}, {1.2, 0}});
        a.rotate("head", {{0, 0}, {0.25, 8}, {0.42, -6}, {1.2, 0}});
        show(a, "sparks",
             {{0, "boss6_sparks"}, {0.08, ""}, {0.16, "boss6_sparks"}, {0.24, ""}, {0.3, "boss6_sparks"}, {0.45, ""}});
        show(a, "pulse", {{0, ""}, {0.3, "boss6_pulse"}, {0.75, ""}});
        // The pulse travels 70 ahead, grows and fades over the same 0.45 s in which it is shown,
        // so it is clear when it is removed.
        a.translate("pulse", {{0.3, 0, 0}, {0.75, -r.ink(70), 0}});
        a.scale("pulse", {{0.3, 0.6, 0.6}, {0.75, 1.7, 1.7}});
        a.color("pulse", {{0.3, kWhite}, {0.75, kWhite.alpha(0)}});
        a.event(0.45, "hit");
    }
    {  // A small magnet forms in the claw and is thrown.
        auto& a = r.anim("attack2");
        show(a, "held", {{0, ""}, {0.1, "boss6_magnet"}, {0.5, ""}});
        // The magnet grows from a fifth of its size while the arm draws back. It is taken from the
        // claw at 0.5 s, together with the "shoot" event, so the figure does not still hold what
        // it has thrown.
        a.scale("held", {{0.1, 0.2, 0.2}, {0.45, 1.1, 1.1}});
        a.rotate("armF", {{0, 40}, {0.3, -40}, {0.5, 90}, {0.7, 75}, {1.2, 0}});
        a.rotate("clawF", {{0, 0}, {0.45, 0}, {0.52, -20}, {0.8, 0}});
        a.rotate("torso", {{0, 10}, {0.3, 12}, {0.5, -10}, {1.2, 0}});
        carry(a, "hips", "torso", {{0, 0, r.ink(4)}, {0.3, r.ink(1.5), r.ink(3)}, {0.5, -r.ink(4), 0}, {1.2, 0, 0}});
        show(a, "sparks", {{0, "boss6_sparks"}, {0.1, ""}, {0.2, "boss6_sparks"}, {0.3, ""}});
        a.event(0.5, "shoot");
    }
    r.write(out);
}

// ---- enemyBoss7: the horned knight, the final guardian ----
// Polished white armour with gold trim reads on the station's violet night.
// It stands at 0.8 of the width and backs off up to 20 more before its
// dash, so it is drawn ahead of its standing point and leans back little in
// its wind-ups: until the dash it reaches about 40 units behind its mark on
// screen, and backed off it still ends inside the right edge.
void boss7(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1, -16);
    double k = r.ink(1.3);
    Rgb armour = hex(0xe4e9f2), trim = hex(0xf2c040), core = hex(0xff3a5a), blade = hex(0x6af0ff);
    // Only the x of each joint is listed. The hips are at -96 and the knees at -52 for both legs,
    // written out in the bones and again in the drawings, so a new height has to be changed in
    // both.
    struct LegGeo {
        const char *hip, *shin;
        double hx, kx;
        bool far;
    };
    const LegGeo legs[] = {{"legB", "shinB", 16, 20, true}, {"legF", "shinF", -14, -22, false}};
    // Here too only x varies: shoulders at -164, elbows at -126 and hands at -94. The blade bone
    // repeats the front hand's place by hand.
    struct ArmGeo {
        const char *arm, *fore, *hand;
        double sx, ex, hx;
        bool far;
    };
    const ArmGeo arms[] = {{"armB", "foreB", "handB", 32, 38, 36, true},
                           {"armF", "foreF", "handF", -36, -48, -54, false}};
    r.bone("hips", "root", 0, -96);
    r.bone("torso", "hips", 0, -100);
    auto legBones = [&](const LegGeo& g) {
        r.bone(g.hip, "hips", g.hx, -96);
        r.bone(g.shin, g.hip, g.kx, -52);
    };
    auto armBones = [&](const ArmGeo& g) {
        r.bone(g.arm, "torso", g.sx, -164);
        r.bone(g.fore, g.arm, g.ex, -126);
        r.bone(g.hand, g.fore, g.hx, -94);
    };
    armBones(arms[0]);
    legBones(legs[0]);
    r.bone("head", "torso", -6, -178);
    legBones(legs[1]);
    armBones(arms[1]);
    r.bone("blade", "handF", -54, -94);
    // On the hips, so it goes where the body goes when it pulls up short.
    r.bone("slash", "hips", -44, -118);
    r.bone("aura", "hips", -40, -112);
    // The second phase burns crimson: its own aura, and the armour below.
    aura(r, -40, -112, 126, 128, kCyan, core);

    auto armParts = [&](const ArmGeo& g) {
        Rgb c = g.far ? armour.darker(0.35) : armour, t = g.far ? trim.darker(0.3) : trim;
        std::string pre = "boss7_";
        bool far = g.far;
        r.part(g.arm, g.arm, pre + g.arm, g.sx - 34, -196, g.sx + 34, -114, [g, c, t, k, far](Art& a) {
            limb(a, g.sx, -164, g.ex, -126, 10, 9, c.darker(0.25), k);
            // d mirrors the shoulder guard, since the far arm is on the right and the near one on
            // the left. One set of numbers then serves both.
            double x = g.sx, d = far ? 1 : -1;  // the guard sweeps out away from the body
            blob(a,
                 {x + 30 * d, -154, x + 22 * d, -184, x - 6 * d, -190, x - 20 * d, -172, x - 12 * d, -152, x + 12 * d,
                  -148},
                 c, k, 0.3);
            cairo_new_path(a.cr());
            cairo_move_to(a.cr(), x + 26 * d, -156), cairo_line_to(a.cr(), x + 18 * d, -180);
            a.stroke(t, k * 1.6);
        });
        r.part(g.fore, g.fore, pre + g.fore, std::min(g.ex, g.hx) - 16, -140, std::max(g.ex, g.hx) + 16, -84,
               [g, c, t, k](Art& a) {
                   limb(a, g.ex, -126, g.hx, -96, 11, 10, c, k);
                   a.roundRect(std::min(g.ex, g.hx) - 10, -108, std::fabs(g.ex - g.hx) + 20, 6, 3), a.fill(t, true),
                       a.stroke(kInk, k * 0.6);
               });
    };
    auto legParts = [&](const LegGeo& g) {
        Rgb c = g.far ? armour.darker(0.35) : armour, t = g.far ? trim.darker(0.3) : trim;
        std::string pre = "boss7_";
        r.part(g.hip, g.hip, pre + g.hip, std::min(g.hx, g.kx) - 22, -110, std::max(g.hx, g.kx) + 22, -38,
               [g, c, t, k](Art& a) {
                   limb(a, g.hx, -96, g.kx, -52, 13, 11, c.darker(0.2), k);
                   double x = g.kx;
                   blob(a, {x - 12, -64, x, -72, x + 12, -62, x + 8, -46, x - 8, -46}, t, k, 0.3);
               });
        r.part(g.shin, g.shin, pre + g.shin, g.kx - 32, -60, g.kx + 26, 4, [g, c, t, k](Art& a) {
            double x = g.kx;
            blob(a, {x - 11, -54, x + 11, -54, x + 13, -16, x - 13, -16}, c, k, 0.25);
            blob(a, {x - 30, 0, x - 18, -18, x + 14, -18, x + 20, 0}, c.darker(0.1), k, 0.25);
            a.polygon({x - 30, 0, x - 18, -18, x - 12, -18, x - 20, 0}), a.fill(t, true), a.stroke(kInk, k * 0.6);
        });
    };
    armParts(arms[0]);
    r.part("handB", "handB", "boss7_shield", 8, -138, 50, -74, [k, armour, trim, core](Art& a) {
        Rgb c = armour.darker(0.25);
        blob(a, {12, -132, 42, -130, 46, -102, 30, -78, 14, -92}, c, k, 0.2);
        blob(a, {18, -124, 36, -122, 38, -104, 28, -88, 20, -98}, trim.darker(0.2), k * 0.7, 0.2);
        a.circle(28, -110, 5), a.fill(core.darker(0.2), true), a.stroke(kInk, k * 0.6);
    });
    legParts(legs[0]);
    // The skirt hangs from the hips in a slot of its own. Added here, it covers the top of the far
    // leg and is in turn covered by the near one.
    r.part("skirt", "hips", "boss7_skirt", -44, -112, 44, -62, [k, armour, trim](Art& a) {
        blob(a, {-36, -106, 34, -106, 40, -76, 18, -68, 0, -80, -18, -68, -40, -76}, armour.darker(0.05), k, 0.2);
        line(a, -30, -80, -16, -72, trim, k * 1.4), line(a, 16, -72, 32, -80, trim, k * 1.4);
        line(a, -34, -100, 32, -100, trim, k * 1.4);
    });
    r.part("torso", "torso", "boss7_torso", -52, -186, 44, -96, [k, armour, trim, core](Art& a) {
        blob(a, {-46, -176, 36, -178, 30, -140, 20, -102, -20, -102, -36, -140}, armour, k, 0.25);
        cairo_new_path(a.cr());
        cairo_move_to(a.cr(), -38, -170), cairo_line_to(a.cr(), -6, -122), cairo_line_to(a.cr(), 28, -172);
        a.stroke(trim, k * 1.6);
        line(a, -20, -112, 16, -112, trim, k * 1.2);
        glow(a, -6, -148, 24, core, 0.6);
        lamp(a, -6, -148, 9, core, k * 0.6);
    });
    r.part("head", "head", "boss7_helm", -42, -250, 36, -168, [k, armour, trim, blade, core](Art& a) {
        shape(a, {-8, -212, 4, -246, 14, -210}, trim, k);
        shape(a, {6, -206, 32, -230, 18, -198}, trim, k);
        blob(a, {-32, -196, -24, -214, 0, -218, 14, -206, 14, -182, -4, -174, -28, -178}, armour, k, 0.3);
        a.polygon({-36, -199, -4, -195, -4, -188, -32, -190}), a.fill(kInk, true), a.stroke(kInk, k * 0.8);
        glow(a, -22, -194, 14, blade, 0.8);
        a.polygon({-34, -197, -6, -194, -6, -191, -31, -192}), a.fill(blade.lighter(0.5));
        a.circle(-12, -212, 4), a.fill(core, true), a.stroke(kInk, k * 0.6);
    });
    legParts(legs[1]);
    armParts(arms[1]);
    // The energy blade, held low and pointing down ahead of it: where the
    // dash leaves the knight, right by the hero, a blade held level would
    // reach past the left edge of the screen even at rest.
    const double hand[2] = {-54, -94}, reach = 82, drop = 52 * M_PI / 180;
    r.part("blade", "blade", "boss7_sword", -126, -118, -34, -18, [k, trim, blade, hand, reach, drop](Art& a) {
        // Drawn along -x from the hand, then turned down.
        cairo_translate(a.cr(), hand[0], hand[1]);
        // A positive angle in cairo turns clockwise with y down, so the blade, lying along -x,
        // needs a negative one to drop. With a reach of 82 and 52 degrees its point comes to about
        // (-104.5, -29.4), inside the box above.
        cairo_rotate(a.cr(), -drop);
        const double x0 = -10, x1 = -reach;
        line(a, x0, 0, x1 + 4, 0, blade.alpha(0.3), 20);  // its glow
        a.polygon({x0, -7, x1 + 8, -3, x1, 0, x1 + 6, 4, x0, 7});
        a.fillVertical(blade.lighter(0.6), blade.darker(0.15), true), a.stroke(kInk, k);
        line(a, x0 - 4, 0, x1 + 12, 0.5, kWhite, k * 1.2);
        a.roundRect(-16, -14, 10, 28, 3), a.fill(trim, true), a.stroke(kInk, k * 0.8);  // the guard
        line(a, 0, 0, 10, 2, kInk.lighter(0.3), k * 3);                                 // the grip
    });
    // Added after the sword, so the fist closes over the grip.
    r.part("handF", "handF", "boss7_gauntlet", -66, -106, -42, -82,
           [k, armour](Art& a) { ball(a, -54, -94, 10, armour, k); });
    r.effect("slash", "slash", "boss7_slash", -120, -190, -40, -46, [](Art& a) {
        cairo_new_path(a.cr());
        // The arc has the same centre as the "slash" bone, so turning the bone slides the streak
        // along its own circle instead of swinging it away.
        cairo_arc(a.cr(), -44, -118, 62, M_PI * 0.7, M_PI * 1.3);
        a.stroke(hex(0x6af0ff).alpha(0.5), 18, true);
        a.stroke(kWhite.alpha(0.95), 6);
    });

    r.declare({"idle", "hit", "shift1", "charge1", "shift2", "charge2", "attack1", "attack2", "move", "brake"});
    Frame f;
    f.torso = "torso", f.head = "head";
    // With the phase factor these are 29.7 and -10.8, which the second attack takes up as 30 and
    // -10.
    f.arms = {{"armF", 22}, {"armB", -8}};
    f.legs = {{"legF", "shinF", "", 0}, {"legB", "shinB", "", 1}};
    f.stride = 12, f.kneeLift = 16;
    f.loose = {"head", "armF", "blade"};
    f.reel = 0.45;  // the tallest: a full tilt would throw its horns past the edge
    f.jolt = 0.2;   // and its horns are close to the top of the screen
    f.lean = 0.4;
    // No advance: its "move" event is the dash, kept out of the walk.
    shared(r, f, "move", "", true);
    {
        auto& a = r.anim("idle");  // the blade hums
        // The blade and the forearm turn in opposite directions and nearly cancel, so the sword's
        // point hardly moves as it hums.
        a.rotate("blade", {{0, 0}, {0.8, -4}, {1.6, 0}});
        a.rotate("foreF", {{0, 0}, {0.8, 3}, {1.6, 0}});
    }
    // At half health the white knight runs red hot through its second
    // wind-up and cut, so the phase reads at a glance.
    const Rgb hot = hex(0xff9aa6), hotter = hex(0xff6a7c);
    // The tints form a chain: this one goes from white to `hot`, the held loop starts and ends on
    // `hot`, and the second attack starts there and fades to white. A new colour at one joint has
    // to be given to its neighbour too.
    r.tintAll(r.anim("shift2"), {{0, kWhite}, {0.3, hotter}, {0.6, hot}});
    r.tintAll(r.anim("charge2"), {{0, hot}, {0.25, hotter}, {0.5, hot}});
    for (int phase = 1; phase <= 2; ++phase) {
        // Crouches while it backs off, dashes at "move" (250 ms), cuts at "hit".
        // The dash ends 40 short of the hero's mark, so the knight pulls up
        // short as it arrives (its feet slide back under it) and strikes
        // downwards with its arm bent: a level blade or a straight arm would
        // reach past the left edge of the screen. Its guard and shield keep
        // to the right edge, which its back-off brings close.
        auto& a = r.anim("attack" + std::to_string(phase));
        // Works out the held tilt as shared() does, 2.4 degrees in phase one and 4 in phase two,
        // so that the torso's first key below continues it whatever `lean` is.
        double tilt = kTilt[phase] * f.lean;
        a.rotate("legF", {{0, 0}, {0.18, 16}, {0.3, 24}, {0.47, 28}, {0.8, 10}, {1.2, 0}});
        a.rotate("shinF", {{0, 0}, {0.18, -26}, {0.47, -14}, {1.2, 0}});
        a.rotate("legB", {{0, 0}, {0.18, -6}, {0.47, -22}, {0.8, -8}, {1.2, 0}});
        a.rotate("shinB", {{0, 0}, {0.18, -20}, {0.47, -10}, {1.2, 0}});
        // The shield arm holds its wind-up until the dash: turned back, its guard would pass the edge.
        if (phase == 1) {  // draws the blade back to its shoulder and drives it down into the hero
            // Positive x is backwards: while the dash carries the knight in, its body is pulled 14
            // back by the time of the hit, and let forward again over the rest of the cut.
            carry(a, "hips", "torso",
                  {{0, 0, r.ink(3)},
                   {0.18, 0, r.ink(8)},
                   {0.3, r.ink(6), r.ink(2)},
                   {0.47, r.ink(14), 0},
                   {0.6, r.ink(12), 0},
                   {0.9, r.ink(4), 0},
                   {1.2, 0, 0}});
            a.rotate("torso", {{0, tilt}, {0.18, 5}, {0.3, 2}, {0.47, -4}, {0.6, -4}, {0.9, -2}, {1.2, 0}});
            a.rotate("armB", {{0, -8}, {0.2, -8}, {0.47, 6}, {1.2, 0}});
            a.rotate("armF", {{0, 22}, {0.18, 1}, {0.3, 8}, {0.47, 48}, {0.6, 42}, {0.9, 25}, {1.2, 0}});
            a.rotate("foreF", {{0, 0}, {0.18, -118}, {0.3, -118}, {0.47, -88}, {0.6, -76}, {0.9, -52}, {1.2, 0}});
            // Torso, arm, forearm and blade add up. At the hit they are -4, 48, -88 and 48, in all
            // 4 degrees, so the sword strikes at nearly the angle it is drawn at, about 48 degrees
            // below level.
            a.rotate("blade", {{0, 0}, {0.18, 145}, {0.3, 138}, {0.47, 48}, {0.6, 41}, {0.9, 31}, {1.2, 0}});
        } else {  // raises the blade over its head and cuts down across the hero
            carry(a, "hips", "torso",
                  {{0, 0, r.ink(3)},
                   {0.12, 0, r.ink(5)},
                   {0.2, 0, r.ink(8)},
                   {0.3, r.ink(4), r.ink(2)},
                   {0.4, r.ink(10), 0},
                   {0.47, r.ink(14), 0},
                   {0.6, r.ink(12), 0},
                   {0.9, r.ink(4), 0},
                   {1.2, 0, 0}});
            a.rotate("torso",
                     {{0, tilt}, {0.12, 2}, {0.2, 5}, {0.3, 6}, {0.4, 0}, {0.47, -4}, {0.6, -4}, {0.9, -2}, {1.2, 0}});
            a.rotate("armF",
                     {{0, 30}, {0.12, 31}, {0.2, 3}, {0.3, 1}, {0.4, 28}, {0.47, 49}, {0.6, 31}, {0.9, 15}, {1.2, 0}});
            a.rotate("foreF", {{0, 0},
                               {0.12, -128},
                               {0.2, -140},
                               {0.3, -144},
                               {0.4, -145},
                               {0.47, -108},
                               {0.6, -52},
                               {0.9, -29},
                               {1.2, 0}});
            // At 0.3 s the sum with torso 6, arm 1 and forearm -144 is 167 degrees, which puts the
            // sword some 25 degrees behind upright over the head. By the hit it is down to 13, so
            // the four tracks have to be changed as a set.
            a.rotate(
                "blade",
                {{0, 0}, {0.12, 213}, {0.2, 284}, {0.3, 304}, {0.4, 199}, {0.47, 76}, {0.6, 6}, {0.9, 8}, {1.2, 0}});
            a.rotate("armB", {{0, -10}, {0.2, -10}, {0.3, 30}, {0.47, -12}, {1.2, 0}});
        }
        a.rotate("head", {{0, 0}, {0.18, 6}, {0.47, -8}, {1.2, 0}});
        show(a, "slash", {{0, ""}, {0.4, "boss7_slash"}, {0.62, ""}});
        // The streak turns the other way in the second phase and through a wider angle, 40 degrees
        // instead of 15.
        a.rotate("slash", {{0.4, phase == 1 ? -10.0 : 25.0}, {0.62, phase == 1 ? 5.0 : -15.0}});
        if (phase == 1) {
            a.color("slash", {{0.4, kWhite}, {0.62, kWhite.alpha(0)}});
        } else {
            a.color("slash", {{0.4, hotter}, {0.62, hotter.alpha(0)}});
            // Takes over the heat from the held loop, glows strongest at the hit and is back to
            // plain white at the end, so the animation that follows need not undo it.
            r.tintAll(a, {{0, hot}, {0.47, hotter}, {0.9, hot}, {1.2, kWhite}});
        }
        // The dash of 0.25 s that starts here is over at 0.45 s, and the cut lands 0.02 s later.
        // Moving this event without the "hit" would let the blade fall before the knight has
        // arrived, or long after.
        a.event(0.2, "move");
        a.event(0.47, "hit");
    }
    r.write(out);
}

// Pairs each skeleton name with the builder for it. As a static object it is set up without a call
// from anywhere in this file, and nothing else here refers to the builders, so a new guardian
// needs a line in this list to be built.
const Register kBosses({}, {},
                       {SkeletonRule{"enemyMiniBoss", miniBoss}, SkeletonRule{"enemyBoss1", boss1},
                        SkeletonRule{"enemyBoss2", boss2}, SkeletonRule{"enemyBoss3", boss3},
                        SkeletonRule{"enemyBoss4", boss4}, SkeletonRule{"enemyBoss5", boss5},
                        SkeletonRule{"enemyBoss6", boss6}, SkeletonRule{"enemyBoss7", boss7}});

}  // namespace
}  // namespace assetgen::fighter
