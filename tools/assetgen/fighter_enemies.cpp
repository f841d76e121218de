// The eight ordinary enemies: machines facing left towards the hero. Ranged
// kinds fire their shoot event early in "attack" so the projectile's flight
// (time left x the kind's flight factor) stays short; melee kinds land "hit"
// just after their dash.
#include "fighter_common.h"

namespace assetgen::fighter {
namespace {

// Energy green is shared by two enemies: energyBall uses it for both the plug and the breadbox,
// and the plug's spark uses it too, so changing it recolours all three. The flame and wax colours
// are used by the candle alone.
const Rgb kEnergy = hex(0x5cf2c4), kFlame = hex(0xff7a1a), kWax = hex(0xd94a4a);

// A held energy ball (the thrown one is the projectile).
void energyBall(Art& a, double cx, double cy, double r) {
    // Every measure is a multiple of r, so the ball can be resized through one number. The halo is
    // the widest part at 1.8 r: the plug's ball has r = 18, so it reaches 32.4 from the centre,
    // within the 35 its box leaves on each side.
    glow(a, cx, cy, r * 1.8, kEnergy, 0.7);
    // The radial fill is centred 0.3 r up and to the left of the ball, which puts the white
    // highlight off centre. The trailing true keeps the path alive, so the stroke that follows
    // outlines the same circle.
    a.circle(cx, cy, r), a.fillRadial(cx - r * 0.3, cy - r * 0.3, r * 1.2, kWhite, kEnergy, true);
    a.stroke(kEnergy.darker(0.4), r * 0.12);
    zap(a, cx - r * 0.6, cy, cx + r * 0.6, cy - r * 0.2, kEnergy, r * 0.08, 4);
}

// ---- enemyPlug: an electric plug that lobs energy balls ----
void plug(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    // One outline width for the whole figure; details use fractions of it, such as k * 0.5, so all
    // the lines thicken or thin together.
    double k = r.ink(1.2);
    Rgb shell = hex(0xd8cfbd), face = hex(0x2a2130);
    r.bone("fig", "root", 0, 0);  // the whole figure; "body" is all but the legs
    r.bone("body", "fig", 0, -40);
    r.bone("cable", "body", 50, -70);
    r.bone("legB", "fig", 18, -40);
    r.bone("legF", "fig", -18, -40);
    r.bone("prongs", "body", 0, -165);
    r.bone("arm", "body", -45, -108);
    // Bone positions share one figure space with the artwork and are not offsets from the parent.
    // The arm pivots at (-45, -108), the hand at (-45, -52), and the fist is drawn around (-45,
    // -51). The ground is y = 0 and up is negative. A bone moved without its drawing would turn
    // the part about the wrong point.
    r.bone("hand", "arm", -45, -52);
    // The parts are listed from back to front: cable and legs first, then the body, with the hand
    // and its ball last. Moving a call changes what covers what. The four numbers are the box the
    // drawing has to fit in, outline included.
    r.part("cable", "cable", "plug_cable", 35, -90, 150, 8, [k](Art& a) {
        cairo_move_to(a.cr(), 50, -75);
        cairo_curve_to(a.cr(), 110, -80, 70, -8, 125, -10);
        cairo_set_line_cap(a.cr(), CAIRO_LINE_CAP_ROUND);
        // The same curve is stroked twice. The first stroke, 18 wide, keeps the path; the second,
        // 11 wide, lies on top and leaves a 3.5 ink rim on either side.
        a.stroke(kInk, 18, true), a.stroke(hex(0x3a3a48), 11);
        a.roundRect(118, -22, 26, 24, 5), a.fillVertical(kRed.lighter(0.2), kRed.darker(0.3), true), a.stroke(kInk, k);
    });
    // The string serves as bone name, slot name and the end of the attachment name, so all three
    // must stay alike. The drawing captures its values by copy, and the pointer refers to a
    // literal, so both stay valid after the loop has moved on.
    for (const auto& sx : {std::pair{"legB", 18.0}, std::pair{"legF", -18.0}}) {
        const char* slot = sx.first;
        double x = sx.second;
        r.part(slot, slot, std::string("plug_") + slot, x - 22, -50, x + 22, 3, [x, k, slot](Art& a) {
            // The comparison goes through std::string because comparing two char pointers would
            // compare addresses, not text. The rear leg gets the darker steel so it recedes behind
            // the front one.
            Rgb c = std::string(slot) == "legB" ? kSteel.darker(0.2) : kSteel;
            plate(a, x - 9, -46, 18, 36, 6, c, k);
            plate(a, x - 19, -14, 36, 14, 5, kRed.darker(0.25), k);
        });
    }
    r.part("body", "body", "plug_body", -62, -172, 62, -28, [k, shell, face](Art& a) {
        plate(a, -56, -166, 112, 132, 30, shell, k);
        a.roundRect(-50, -142, 62, 50, 14), a.fillVertical(face.lighter(0.1), face, true), a.stroke(kInk, k);
        lamp(a, -36, -118, 8, kOrange, k * 0.5), lamp(a, -8, -118, 8, kOrange, k * 0.5);
        // The two brows drop towards x = -22, midway between the eyes at -36 and -8, which gives
        // the scowl. The whole face sits left of the body's centre because the figure looks left.
        a.polygon({-46, -132, -24, -126, -24, -122, -46, -128}), a.fill(kInk);
        a.polygon({2, -132, -20, -126, -20, -122, 2, -128}), a.fill(kInk);
        a.roundRect(-40, -104, 40, 5, 2.5), a.fill(kOrange.alpha(0.8));
        for (int i = 0; i < 3; ++i) a.roundRect(22, -140 + i * 16, 24, 7, 3.5), a.fill(shell.darker(0.3));
        a.roundRect(-56, -62, 112, 14, 6), a.fill(kRed.darker(0.1), true), a.stroke(kInk, k * 0.8);
    });
    r.part("prongs", "prongs", "plug_prongs", -40, -205, 40, -160, [k](Art& a) {
        Rgb brass = hex(0xe0b04a);
        plate(a, -30, -200, 16, 40, 4, brass, k);
        plate(a, 14, -200, 16, 40, 4, brass, k);
        a.circle(-22, -188, 3.5), a.fill(kInk), a.circle(22, -188, 3.5), a.fill(kInk);
    });
    // The arc runs between the prong tips: the plates span -30 to -14 and 14 to 30, so their
    // centres are x = -22 and 22, and both tops lie at y = -200. Hanging it on the prongs' bone
    // keeps it attached when they sway.
    r.effect("spark", "prongs", "plug_spark", -32, -230, 32, -178, [](Art& a) {
        zap(a, -22, -200, 22, -200, kEnergy, 3);
        glow(a, 0, -204, 26, kEnergy, 0.5);
    });
    r.part("arm", "arm", "plug_arm", -56, -118, -34, -50, [k](Art& a) {
        a.roundRect(-53, -114, 16, 60, 8), a.fillVertical(hex(0x3a3a48), hex(0x22222c), true), a.stroke(kInk, k);
        for (int i = 0; i < 4; ++i) a.roundRect(-53, -104 + i * 13, 16, 3, 1.5), a.fill(hex(0x55556a));
    });
    r.part("hand", "hand", "plug_hand", -62, -68, -28, -34, [k](Art& a) { ball(a, -45, -51, 14, kRed, k); });
    // The ball is centred on the fist and hangs on the hand's bone, so it follows the arm's swing
    // and takes on the hand's scaling.
    r.effect("held", "hand", "plug_ball", -80, -88, -10, -18, [](Art& a) { energyBall(a, -45, -53, 18); });

    // The names are declared before they are filled, and each one gets its keys below. The windup,
    // its loop and the attack form a chain: the pose at the end of one is the pose the next starts
    // from, so edit their first and last keys together.
    r.declare({"idle", "hit", "attack", "windup", "windupLoop"});
    {
        auto& a = r.anim("idle");
        bob(a, "body", 1.2, r.ink(2.5));
        // Width grows while height shrinks, so the body seems to keep its volume. First and last
        // keys are equal, as in the other idles, so that the loop closes without a jump.
        a.scale("body", {{0, 1, 1}, {0.6, 1.03, 0.97}, {1.2, 1, 1}});
        sway(a, "cable", 1.2, 8);
        sway(a, "arm", 1.2, 9, 1);
        sway(a, "prongs", 1.2, 4, 1);
        a.rotate("hand", {{0, 0}, {0.4, 12}, {0.8, -6}, {1.2, 0}});
    }
    enemyHit(r, r.anim("hit"), "fig", {"prongs", "arm", "cable"}, 0.5, 0.7);  // its cable has little room behind
    {  // The throwing arm swings back and a ball gathers in the hand.
        auto& a = r.anim("windup");
        lean(a, "body", 0.6, 7);
        a.rotate("arm", {{0, 0}, {0.4, -65}, {0.6, -60}});
        show(a, "held", {{0, ""}, {0.15, "plug_ball"}});
        // The ball has no scale of its own, so the hand's bone is scaled to make it grow: it
        // appears at 0.15 s at 0.3 of its size and is full at 0.6 s. The fist shrinks and grows
        // with it.
        a.scale("hand", {{0, 1, 1}, {0.15, 0.3, 0.3}, {0.6, 1, 1}});
        show(a, "spark", {{0, "plug_spark"}});
        // The spark is attached from the start but fully transparent, so it fades in instead of
        // popping up, peaks at 0.3 s and settles at 0.6 opacity.
        a.color("spark", {{0, kWhite.alpha(0)}, {0.3, kWhite}, {0.6, kWhite.alpha(0.6)}});
    }
    {
        auto& a = r.anim("windupLoop");
        // Two equal keys hold the lean of 7 degrees reached in the windup for the whole loop. The
        // arm likewise starts and ends at -60, the angle where the windup leaves it and the attack
        // takes over.
        a.rotate("body", {{0, 7}, {0.5, 7}});
        a.rotate("arm", {{0, -60}, {0.25, -66}, {0.5, -60}});
        show(a, "held", {{0, "plug_ball"}});
        pulse(a, "hand", 0.5, 0.95, 1.1);
        // The spark is lit from 0 to 0.12 s and from 0.25 to 0.37 s. Ending dark lets the restart
        // of the loop read as the next flash in the same rhythm.
        show(a, "spark", {{0, "plug_spark"}, {0.12, ""}, {0.25, "plug_spark"}, {0.37, ""}});
        shake(a, "cable", 0.5, r.ink(0.8));
    }
    {  // Overarm lob: the ball leaves at the top of the swing, at the spawn point.
        auto& a = r.anim("attack");
        a.rotate("body", {{0, 7}, {0.3, 9}, {0.45, -10}, {0.7, -6}, {1.3, 0}});
        // The arm hangs straight down at rest; negative angles swing it back, positive ones
        // forward and up. It draws back a little further to -70, then whips to 110 at 0.45 s, just
        // past horizontal on the hero's side, and follows through to 135 before dropping.
        a.rotate("arm", {{0, -60}, {0.25, -70}, {0.45, 110}, {0.6, 135}, {1.0, 30}, {1.3, 0}});
        show(a, "held", {{0, "plug_ball"}, {0.45, ""}});
        show(a, "spark", {{0, "plug_spark"}, {0.5, ""}});
        // The event falls on the same 0.45 s at which the held ball is hidden, so the ball is
        // neither seen twice nor missing. The keys end at 1.3 s, leaving 0.85 s, and the flight
        // time is derived from that rest: a longer recovery also slows the projectile.
        a.event(0.45, "shoot");
    }
    r.write(out);
}

// ---- enemyBreadbox: a toaster that pops energy balls ----
void breadbox(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    double k = r.ink(1.2);
    Rgb chrome = hex(0x9fb2c8);
    r.bone("fig", "root", 0, 0);
    r.bone("body", "fig", 0, -40);
    r.bone("legB", "fig", 40, -40);
    r.bone("legF", "fig", -40, -40);
    r.bone("lever", "body", 80, -140);
    // The pivot is the middle of the front slot, which runs from -52 to -8 and so is centred on
    // -30. The ball and the steam are drawn around the same x.
    r.bone("pop", "body", -30, -172);
    r.bone("steam", "body", -30, -190);
    for (const auto& sx : {std::pair{"legB", 40.0}, std::pair{"legF", -40.0}}) {
        const char* slot = sx.first;
        double x = sx.second;
        r.part(slot, slot, std::string("toast_") + slot, x - 24, -48, x + 24, 3, [x, k](Art& a) {
            plate(a, x - 7, -46, 14, 34, 5, kSteel, k);
            plate(a, x - 20, -14, 40, 14, 6, kInk.lighter(0.2), k);
        });
    }
    // The two glows are centred at -30 and 30, the middles of the two slots. Coming before the
    // body in the list, they show only where they rise above the casing.
    r.effect("heat", "body", "toast_heat", -70, -215, 70, -150,
             [](Art& a) { glow(a, -30, -178, 40, kOrange, 0.7), glow(a, 30, -178, 40, kOrange, 0.7); });
    r.part("lever", "lever", "toast_lever", 66, -152, 100, -118, [k](Art& a) {
        a.roundRect(70, -143, 14, 8, 2), a.fill(kInk);
        plate(a, 80, -150, 18, 22, 5, kRed, k);
    });
    r.effect("ball", "pop", "toast_ball", -60, -202, 0, -142, [](Art& a) { energyBall(a, -30, -172, 20); });
    r.effect("steam", "steam", "toast_steam", -70, -270, 10, -180, [](Art& a) {
        // The puffs rise 18 units at a time, step left and right, and grow from radius 10 to 19
        // while fading from 0.55 to 0.25. The topmost reaches -250 - 19 = -269, just inside the
        // box's edge at -270, so another puff needs a taller box.
        for (int i = 0; i < 4; ++i)
            a.circle(-30 + (i % 2 ? 10 : -8), -196 - i * 18, 10 + i * 4), a.fill(kWhite.alpha(0.55 - i * 0.1));
    });
    r.part("body", "body", "toast_body", -82, -185, 82, -32, [k, chrome](Art& a) {
        plate(a, -76, -178, 152, 140, 26, chrome, k);
        // Slots on top, glowing red inside.
        a.roundRect(-52, -182, 44, 12, 5), a.fill(kInk, true), a.stroke(kInk, k * 0.6);
        a.roundRect(8, -182, 44, 12, 5), a.fill(kInk, true), a.stroke(kInk, k * 0.6);
        a.roundRect(-48, -178, 36, 4, 2), a.fill(kOrange.alpha(0.8));
        a.roundRect(12, -178, 36, 4, 2), a.fill(kOrange.alpha(0.8));
        // Face on the front.
        a.roundRect(-66, -150, 84, 58, 16), a.fillVertical(hex(0x1d2433), hex(0x0e131d), true), a.stroke(kInk, k);
        lamp(a, -46, -124, 8, kRed, k * 0.5), lamp(a, -12, -124, 8, kRed, k * 0.5);
        a.polygon({-58, -138, -34, -132, -34, -128, -58, -134}), a.fill(kInk);
        for (int i = 0; i < 5; ++i) a.roundRect(-56 + i * 13, -106, 8, 6, 2), a.fill(kCream.alpha(0.8));
        // Dial and vents.
        a.circle(48, -120, 12), a.fillRadial(44, -124, 14, kWhite, chrome.darker(0.3), true), a.stroke(kInk, k * 0.8);
        line(a, 48, -120, 42, -128, kRed, k * 0.8);
        for (int i = 0; i < 4; ++i) a.roundRect(-60 + i * 32, -74, 22, 6, 3), a.fill(chrome.darker(0.35));
        a.roundRect(-76, -56, 152, 12, 5), a.fill(kRed.darker(0.1), true), a.stroke(kInk, k * 0.8);
    });

    r.declare({"idle", "hit", "attack", "windup", "windupLoop"});
    {
        auto& a = r.anim("idle");
        // Breathes on its legs; the lever and the dial twitch.
        a.scale("body", {{0, 1, 1}, {0.6, 1.045, 0.95}, {1.2, 1, 1}});
        bob(a, "body", 1.2, r.ink(1.5));
        a.translate("lever", {{0, 0, 0}, {0.7, 0, 0}, {0.8, 0, 8}, {0.95, 0, 0}, {1.2, 0, 0}});
        // The legs hang on the figure and not on the body, so the breathing does not stretch them.
        // They turn in opposite directions and peak at 0.6 s, just when the body is widest and
        // lowest.
        a.rotate("legF", {{0, 0}, {0.6, 4}, {1.2, 0}});
        a.rotate("legB", {{0, 0}, {0.6, -4}, {1.2, 0}});
    }
    enemyHit(r, r.anim("hit"), "fig", {"lever"});
    {  // The lever goes down and the slots heat up.
        auto& a = r.anim("windup");
        // The lever overshoots to 42 and settles at 40. The loop holds it at 40 and the attack
        // starts from there, so this resting value appears in three animations and must be changed
        // in all of them.
        a.translate("lever", {{0, 0, 0}, {0.3, 0, 42}, {0.6, 0, 40}});
        a.scale("body", {{0, 1, 1}, {0.3, 1.06, 0.92}, {0.6, 1.03, 0.96}});
        show(a, "heat", {{0, "toast_heat"}});
        a.color("heat", {{0, kWhite.alpha(0)}, {0.6, kWhite}});
    }
    {
        auto& a = r.anim("windupLoop");
        a.translate("lever", {{0, 0, 40}, {0.5, 0, 40}});
        a.scale("body", {{0, 1.03, 0.96}, {0.25, 1.05, 0.94}, {0.5, 1.03, 0.96}});
        shake(a, "body", 0.5, r.ink(0.8));
        show(a, "heat", {{0, "toast_heat"}});
        a.color("heat", {{0, kWhite.alpha(0.7)}, {0.25, kWhite}, {0.5, kWhite.alpha(0.7)}});
    }
    {  // Pop: the ball jumps from the front slot and leaves; the toaster
        // steams, then presses its lever halfway and warms up the next one.
        // The shot leaves 2.6 s before the end: it flies 260 ms (factor 100).
        auto& a = r.anim("attack");
        // The lever springs past its rest to -6 as the ball pops out and is back at 0 when the
        // shot leaves. The second press settles at 20, half of the full 40, and is released by 2.9
        // s, so the animation ends in the pose the idle begins with.
        a.translate("lever", {{0, 0, 40},
                              {0.2, 0, -6},
                              {0.4, 0, 0},
                              {1.2, 0, 0},
                              {1.45, 0, 26},
                              {1.6, 0, 20},
                              {2.5, 0, 20},
                              {2.9, 0, 0},
                              {3.0, 0, 0}});
        // Squash and stretch follow the lever: the body is tall and narrow at 0.2 s for the pop,
        // then flat again at 1.48 s, just after the lever's second press at 1.45 s. Width and
        // height move against each other throughout.
        a.scale("body", {{0, 1.05, 0.92},
                         {0.2, 0.92, 1.12},
                         {0.35, 1.04, 0.96},
                         {0.55, 1, 1},
                         {1.4, 1, 1},
                         {1.48, 1.05, 0.94},
                         {1.62, 0.98, 1.03},
                         {1.8, 1, 1},
                         {3.0, 1, 1}});
        a.translate("body", {{0, 0, 0}, {0.18, 0, -r.ink(4)}, {0.34, 0, r.ink(1)}, {0.5, 0, 0}});
        show(a, "ball", {{0, ""}, {0.15, "toast_ball"}, {0.4, ""}});
        // The ball starts 20 units below its slot, so its centre is at y = -152 and its top at
        // -172, still hidden behind the casing that reaches -178. It then arcs up and left, and is
        // 70 units forward when it is hidden at 0.4 s and the shot leaves.
        a.translate("pop", {{0.15, 0, 20}, {0.3, -40, -30}, {0.4, -70, 5}});
        show(a, "heat", {{0, "toast_heat"}, {0.5, ""}, {1.5, "toast_heat"}, {2.7, ""}});
        // Opacity is zero at both moments where the glow is switched, off at 0.5 s and on at 1.5
        // s, and again when it goes at 2.7 s. This way no switch is visible as a jump.
        a.color("heat", {{0, kWhite},
                         {0.5, kWhite.alpha(0)},
                         {1.5, kWhite.alpha(0)},
                         {2.1, kWhite.alpha(0.75)},
                         {2.7, kWhite.alpha(0)}});
        show(a, "steam", {{0, ""}, {0.45, "toast_steam"}, {1.4, ""}});
        // The steam's movement, scale and colour all start at 0.45 s, when it is attached, and end
        // at 1.4 s, when it is removed. Shift the four lines together, or it will appear already
        // half faded.
        a.translate("steam", {{0.45, 0, 0}, {1.4, r.ink(3), -r.ink(10)}});
        a.scale("steam", {{0.45, 0.5, 0.5}, {1.4, 1.4, 1.4}});
        a.color("steam", {{0.45, kWhite}, {1.4, kWhite.alpha(0)}});
        a.event(0.4, "shoot");
        // States the length outright, in agreement with the last lever and body keys at 3.0 s.
        // Changing either this or the event time changes the gap between them, and with it the
        // projectile's flight.
        a.lasts(3.0);
    }
    r.write(out);
}

// ---- enemyChopper: a helicopter robot with a saw, dashes in ----
void chopper(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    Rgb hull = hex(0xd8602a);
    // Drawn a little ahead of its standing point and with a short tail, so
    // the tail rotor stays inside the right edge of the screen as it rears.
    r.grow(1.35, -30);
    // Taken after grow(), as in the loader, so that whatever grow() changes in the rig is settled
    // before any width is derived from it.
    double k = r.ink(1.2);
    r.bone("fig", "root", 0, 0);
    r.bone("body", "fig", 0, -75);
    r.bone("tail", "body", 30, -82);
    // A spinning part needs its bone at the exact centre of its drawing, or it would wobble. The
    // tail rotor's disc is centred on (96, -96) and the saw's gear on (-52, -42), the same points
    // as their bones.
    r.bone("tailRotor", "tail", 96, -96);
    r.bone("mast", "body", 0, -112);
    r.bone("rotor", "mast", 0, -118);
    r.bone("saw", "body", -52, -42);
    r.part("tail", "tail", "chop_tail", 20, -122, 116, -68, [k, hull](Art& a) {
        shape(a, {25, -94, 98, -101, 102, -86, 25, -72}, hull.darker(0.15), k);
        shape(a, {84, -99, 100, -116, 106, -114, 102, -90}, hull.darker(0.25), k);
    });
    r.part("tailRotor", "tailRotor", "chop_tailrotor", 78, -114, 114, -78, [k](Art& a) {
        a.circle(96, -96, 16), a.fill(kWhite.alpha(0.18));
        line(a, 82, -96, 110, -96, kInk.lighter(0.3), k * 1.5);
        bolt(a, 96, -96, 4);
    });
    r.part("skids", "body", "chop_skids", -58, -50, 50, -12, [k](Art& a) {
        line(a, -25, -44, -32, -20, kInk, k * 1.6), line(a, 22, -44, 28, -20, kInk, k * 1.6);
        a.roundRect(-54, -24, 100, 9, 4.5), a.fillVertical(kSteelLight, kSteel, true), a.stroke(kInk, k);
    });
    r.part("saw", "saw", "chop_saw", -76, -66, -28, -18, [](Art& a) {
        drawGear(a, -52, -42, 22, 12, kSteelLight, kInk);
        a.circle(-52, -42, 6), a.fill(kRed);
    });
    r.part("body", "body", "chop_body", -62, -120, 48, -34, [k, hull](Art& a) {
        a.roundRect(-20, -56, 40, 14, 6), a.fill(kSteel, true), a.stroke(kInk, k);  // saw mount
        // The squeeze applies only while the circle is added to the path. It is undone before
        // filling and stroking, so the outline keeps an even width instead of being flattened too.
        // The result is an ellipse 52 by about 37.4 around (-5, -78).
        cairo_save(a.cr());
        cairo_translate(a.cr(), -5, -78);
        cairo_scale(a.cr(), 1, 0.72);
        a.circle(0, 0, 52);
        cairo_restore(a.cr());
        a.fillVertical(hull.lighter(0.3), hull.darker(0.35), true), a.stroke(kInk, k);
        // Canopy eye on the nose.
        a.circle(-30, -80, 20), a.fillRadial(-36, -86, 24, hex(0xbff6ff), kCyanDark.darker(0.3), true),
            a.stroke(kInk, k);
        lamp(a, -34, -80, 7, kRed, k * 0.5);
        a.roundRect(-4, -108, 30, 6, 3), a.fill(kWhite.alpha(0.25));
        stripes(a, 6, -62, 36, 8, kInk, kYellow);
        bolt(a, 18, -90, 3.5), bolt(a, 30, -76, 3.5);
    });
    r.part("mast", "mast", "chop_mast", -12, -124, 12, -104, [k](Art& a) { plate(a, -8, -122, 16, 16, 4, kSteel, k); });
    r.part("rotor", "rotor", "chop_rotor", -95, -128, 95, -108, [k](Art& a) {
        a.roundRect(-92, -122, 184, 8, 4), a.fillVertical(kSteelLight, kSteel.darker(0.3), true), a.stroke(kInk, k);
        a.roundRect(-10, -125, 20, 14, 5), a.fill(kRed, true), a.stroke(kInk, k);
    });

    r.declare({"idle", "hit", "attack", "windup", "windupLoop"});
    // Fakes a rotor seen from the side by switching its width between full and 0.12, one key every
    // rate seconds. The idle gives 1.0 / 0.1 = 10 steps: the last key is even and so full width,
    // like the first. A loop needs such an even count. The length must be at least one rate, since
    // n = 0 would divide by zero. The tail rotor gets half as many turns as there are steps.
    auto rotorSpin = [&](AnimationWriter& a, double len, double rate) {
        std::vector<Key2> keys;
        int n = static_cast<int>(len / rate);
        for (int i = 0; i <= n; ++i) keys.push_back({len * i / n, i % 2 ? 0.12 : 1.0, 1});
        a.scale("rotor", keys);
        spin(a, "tailRotor", len, len / rate / 2);
    };
    {
        auto& a = r.anim("idle");
        bob(a, "body", 1.0, 6);
        rotorSpin(a, 1.0, 0.1);
        sway(a, "body", 1.0, 2);
    }
    {
        auto& a = r.anim("hit");
        enemyHit(r, a, "body", {"tail", "saw"}, 0.5, 0.4);  // thrown about its middle: it hangs in the air
        // Added to the same animation enemyHit has just filled, over the same 0.5 s, so the rotors
        // keep turning while the machine is thrown back.
        rotorSpin(a, 0.5, 0.1);
    }
    {  // Rears up and back; the saw starts.
        auto& a = r.anim("windup");
        // Ends at 14 degrees, shifted by ink(1.5) and raised by ink(7). The loop's first and last
        // keys repeat exactly these values, so the hover goes on from here without a step.
        lean(a, "body", 0.6, 14, r.ink(1.5), -r.ink(7));
        rotorSpin(a, 0.6, 0.075);
        spin(a, "saw", 0.6, -1);
    }
    {
        auto& a = r.anim("windupLoop");
        a.rotate("body", {{0, 14}, {0.25, 12}, {0.5, 14}});
        a.translate("body", {{0, r.ink(1.5), -r.ink(7)}, {0.25, r.ink(1.5), -r.ink(10)}, {0.5, r.ink(1.5), -r.ink(7)}});
        rotorSpin(a, 0.5, 0.0625);
        // The saw speeds up from stage to stage: 1 turn in 0.6 s, then 2 in 0.5 s, then 4 in 0.8
        // s, or about 1.7, 4 and 5 turns a second. Whole turns bring the teeth back to their
        // starting place when this loop repeats.
        spin(a, "saw", 0.5, -2);
    }
    {  // Nose down into the hero (the dash takes 50 ms); the saw bites.
        auto& a = r.anim("attack");
        // Positive angles tip the machine back, negative ones push its nose down. It goes from 14
        // to -22 in 0.08 s and presses on to -26 at 0.3 s, so the hit at 0.25 s falls while the
        // saw is still digging in.
        a.rotate("body", {{0, 14}, {0.08, -22}, {0.3, -26}, {0.45, -12}, {0.8, 0}});
        a.translate("body", {{0, 0, 0}, {0.08, 0, r.ink(6)}, {0.3, -r.ink(4), r.ink(8)}, {0.8, 0, 0}});
        rotorSpin(a, 0.8, 0.05);
        spin(a, "saw", 0.8, -4);
        a.event(0.25, "hit");
    }
    r.write(out);
}

// ---- enemyWheel: a unicycle robot that backs off, then rams ----
void wheel(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    double k = r.ink(1.2);
    Rgb paint = hex(0xc9402e);
    r.bone("fig", "root", 0, 0);
    // The wheel hangs on the figure and not on the body, so leaning the robot does not turn it.
    // Its centre is 34 above the ground with a tyre radius of 33, so it must be moved and resized
    // together to keep touching the floor.
    r.bone("wheel", "fig", 0, -34);
    r.bone("body", "fig", 0, -56);
    r.bone("arm", "body", -18, -84);
    r.bone("fist", "arm", -50, -84);
    r.bone("dust", "fig", 30, -6);
    r.effect("dust", "dust", "wheel_dust", 5, -24, 75, 4, [](Art& a) {
        for (int i = 0; i < 4; ++i)
            a.circle(18 + i * 14, -8 - (i % 2) * 6, 9 - i), a.fill(kCream.darker(0.3).alpha(0.5));
    });
    r.part("fork", "body", "wheel_fork", -14, -64, 14, -26, [k](Art& a) { plate(a, -8, -62, 16, 32, 4, kSteel, k); });
    r.part("wheel", "wheel", "wheel_wheel", -36, -70, 36, 2, [k](Art& a) {
        a.circle(0, -34, 33), a.fill(kInk.lighter(0.12), true), a.stroke(kInk, k);
        a.circle(0, -34, 25), a.stroke(kInk.lighter(0.3), k * 0.8);
        // Twelve treads, 30 degrees apart, run from radius 29 to 33. With the three spokes below
        // they break the symmetry of the plain discs; without them the rotation could hardly be
        // seen.
        for (int i = 0; i < 12; ++i) {
            double t = i * M_PI / 6;
            line(a, 29 * std::cos(t), -34 + 29 * std::sin(t), 33 * std::cos(t), -34 + 33 * std::sin(t),
                 kInk.lighter(0.35), k);
        }
        a.circle(0, -34, 14), a.fillRadial(-4, -38, 16, kOrange.lighter(0.3), kOrange.darker(0.3), true),
            a.stroke(kInk, k);
        for (int i = 0; i < 3; ++i) {
            double t = i * 2 * M_PI / 3;
            line(a, 0, -34, 22 * std::cos(t), -34 + 22 * std::sin(t), kSteelLight, k);
        }
        bolt(a, 0, -34, 4);
    });
    r.part("body", "body", "wheel_body", -36, -122, 36, -52, [k, paint](Art& a) {
        plate(a, -30, -110, 60, 54, 16, paint, k);
        a.circle(0, -106, 24), a.fillVertical(paint.lighter(0.3), paint.darker(0.2), true), a.stroke(kInk, k);
        a.roundRect(-28, -112, 30, 14, 7), a.fillVertical(hex(0x1d2433), kInk, true), a.stroke(kInk, k * 0.8);
        lamp(a, -16, -105, 5, kGold, k * 0.4);
        stripes(a, -28, -72, 56, 9, kInk, kYellow);
        bolt(a, 18, -90, 3);
    });
    r.part("arm", "arm", "wheel_arm", -54, -92, -10, -76, [k](Art& a) {
        a.roundRect(-50, -89, 36, 10, 5), a.fillVertical(kSteelLight, kSteel, true), a.stroke(kInk, k);
    });
    r.part("fist", "fist", "wheel_fist", -78, -104, -40, -64, [k](Art& a) {
        a.polygon({-62, -100, -76, -84, -62, -68}), a.fill(kSteelLight.lighter(0.2), true), a.stroke(kInk, k * 0.8);
        plate(a, -62, -98, 20, 28, 6, kSteel, k);
    });

    r.declare({"idle", "hit", "attack", "windup", "windupLoop"});
    {
        auto& a = r.anim("idle");
        a.rotate("body", {{0, -3}, {0.5, 3}, {1.0, -3}});
        a.rotate("wheel", {{0, -12}, {0.5, 12}, {1.0, -12}});
        // The body dips twice per rocking cycle, at 0.25 and 0.75 s, the moments when it passes
        // through upright between -3 and 3 degrees.
        a.translate("body", {{0, 0, 0}, {0.25, 0, 2}, {0.5, 0, 0}, {0.75, 0, 2}, {1.0, 0, 0}});
        sway(a, "arm", 1.0, 6);
    }
    enemyHit(r, r.anim("hit"), "fig", {"arm", "body"});
    {  // Backs off (the code moves it over this animation's length).
        auto& a = r.anim("windup");
        // Positive turns roll the wheel away from the hero, matching the retreat; the loop and the
        // attack use negative turns for rolling forward.
        spin(a, "wheel", 0.6, 1);
        lean(a, "body", 0.6, 14);
        a.rotate("arm", {{0, 0}, {0.4, 30}, {0.6, 28}});
    }
    {
        auto& a = r.anim("windupLoop");
        // The wheel already spins forward while the robot stays put, throwing up dust for half of
        // each 0.4 s cycle: it strains before the ram. One whole turn per loop closes the cycle.
        spin(a, "wheel", 0.4, -1);
        a.rotate("body", {{0, 14}, {0.4, 14}});
        a.rotate("arm", {{0, 28}, {0.2, 34}, {0.4, 28}});
        shake(a, "body", 0.4, r.ink(0.8));
        show(a, "dust", {{0, "wheel_dust"}, {0.2, ""}});
    }
    {  // The 250 ms dash, then the ram lands.
        auto& a = r.anim("attack");
        spin(a, "wheel", 0.9, -3);
        a.rotate("body", {{0, 14}, {0.15, -18}, {0.35, -22}, {0.55, -6}, {0.9, 0}});
        a.rotate("arm", {{0, 28}, {0.2, 10}, {0.32, -6}, {0.6, 0}});
        // The arm draws back by ink(4) at 0.22 s and is thrust out to ink(10) at 0.32 s, the same
        // instant as the hit event. Move these two together so that the blow lands at full reach.
        a.translate("arm", {{0, 0, 0}, {0.22, r.ink(4), 0}, {0.32, -r.ink(10), 0}, {0.6, 0, 0}});
        show(a, "dust", {{0, "wheel_dust"}, {0.4, ""}});
        a.event(0.32, "hit");
    }
    r.write(out);
}

// ---- enemyTurtle: an armoured mech turtle firing a sonic wave ----
void turtle(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    double k = r.ink(1.2);
    Rgb shellC = hex(0x3f7a5a), armour = kSteel;
    r.bone("fig", "root", 0, 0);
    r.bone("body", "fig", 0, -30);
    r.bone("legB", "fig", 40, -30);
    r.bone("legF", "fig", -38, -30);
    r.bone("neck", "body", -62, -50);
    // The ring hangs on the neck, so the wave starts from wherever the head has thrust to and not
    // from its resting place.
    r.bone("ring", "neck", -100, -48);
    for (const auto& sx : {std::pair{"legB", 40.0}, std::pair{"legF", -38.0}}) {
        const char* slot = sx.first;
        double x = sx.second;
        r.part(slot, slot, std::string("turtle_") + slot, x - 18, -40, x + 18, 3, [x, k, armour](Art& a) {
            plate(a, x - 14, -38, 28, 36, 8, armour.darker(0.1), k);
            a.roundRect(x - 16, -8, 32, 8, 3), a.fill(kInk.lighter(0.15), true), a.stroke(kInk, k * 0.8);
        });
    }
    r.part("neck", "neck", "turtle_head", -112, -76, -44, -26, [k, armour](Art& a) {
        plate(a, -70, -60, 28, 20, 6, armour, k);
        plate(a, -104, -72, 48, 42, 14, armour.lighter(0.15), k);
        a.roundRect(-100, -62, 30, 12, 6), a.fillVertical(hex(0x1d2433), kInk, true), a.stroke(kInk, k * 0.7);
        lamp(a, -90, -56, 4.5, kOrange, k * 0.4);
        a.circle(-104, -40, 7), a.fill(kInk, true), a.stroke(kSteelLight, k * 0.6);  // the emitter
    });
    r.part("shell", "body", "turtle_shell", -84, -110, 84, -18, [k, shellC, armour](Art& a) {
        cairo_t* cr = a.cr();
        // The curve's control points lie at y = -110, but a cubic passes only three quarters of
        // the way towards them: halfway along it is at 0.25 * -28 + 0.75 * -110 = -89.5. That is
        // the true top of the shell.
        cairo_move_to(cr, -78, -28);
        cairo_curve_to(cr, -78, -110, 78, -110, 78, -28);
        cairo_close_path(cr);
        a.fillVertical(shellC.lighter(0.3), shellC.darker(0.4), true), a.stroke(kInk, k);
        // Hex plates.
        for (auto [hx, hy] : {std::pair{-40.0, -58.0}, {0.0, -72.0}, {40.0, -58.0}, {-20.0, -40.0}, {20.0, -40.0}}) {
            cairo_new_path(cr);
            // Six corners 60 degrees apart, starting at 30 degrees, give a hexagon with a point at
            // top and bottom and upright sides. The radii 15 and 13 flatten it slightly. The first
            // corner has to start the path; the others extend it.
            for (int i = 0; i < 6; ++i) {
                double t = M_PI / 6 + i * M_PI / 3;
                double px = hx + 15 * std::cos(t), py = hy + 13 * std::sin(t);
                if (i == 0)
                    cairo_move_to(cr, px, py);
                else
                    cairo_line_to(cr, px, py);
            }
            cairo_close_path(cr);
            a.fill(shellC.lighter(0.15), true), a.stroke(shellC.darker(0.5), k * 0.6);
        }
        a.roundRect(-82, -32, 164, 14, 6), a.fillVertical(armour.lighter(0.2), armour.darker(0.3), true),
            a.stroke(kInk, k);
        for (int i = 0; i < 5; ++i) a.circle(-56 + i * 28, -25, 3.5), a.fill(kOrange);
    });
    // This slot has the same name as the animation declared below. show(a, "charge", ...) means
    // the slot with the glow, r.anim("charge") the animation.
    r.effect("charge", "body", "turtle_glow", -70, -120, 70, -20, [](Art& a) { glow(a, 0, -62, 70, kPurple, 0.55); });
    r.effect("ring", "ring", "turtle_ring", -130, -80, -80, -10, [k](Art& a) {
        for (int i = 0; i < 3; ++i) {
            // The arcs span 0.7 to 1.3 pi, centred on pi, so they bulge left towards the hero.
            // Centre and radius grow together, which keeps their fronts close, at -98, -96 and
            // -94. Each is stroked inside the loop, since cairo_arc would otherwise join it to the
            // previous arc with a line.
            cairo_arc(a.cr(), -84 + i * 10, -45, 14 + i * 8, M_PI * 0.7, M_PI * 1.3);
            a.stroke(kPurple.lighter(0.5).alpha(1 - i * 0.25), k * 1.2);
        }
    });

    r.declare({"idle", "hit", "attack", "shift", "charge"});
    {  // Breathing under the shell, the head peering out and ducking back,
        // a weight shift from foot to foot: it reads as alive at battle size.
        auto& a = r.anim("idle");
        a.translate("body", {{0, 0, 0}, {0.5, 0, r.ink(4)}, {1.0, 0, 0}, {1.5, 0, r.ink(4)}, {2.0, 0, 0}});
        a.scale("body", {{0, 1, 1}, {0.5, 1.03, 0.97}, {1.0, 1, 1}, {1.5, 1.03, 0.97}, {2.0, 1, 1}});
        // These moves come on top of the body's dip, because the neck hangs on the body. The head
        // stretches out until 1.0 s and ducks back at 1.5 s, the second breath's lowest point.
        a.translate("neck", {{0, 0, 0},
                             {0.6, -r.ink(6), -r.ink(4)},
                             {1.0, -r.ink(6), -r.ink(3)},
                             {1.5, r.ink(3), r.ink(1)},
                             {2.0, 0, 0}});
        a.rotate("neck", {{0, 0}, {0.6, -7}, {1.0, -4}, {1.5, 5}, {2.0, 0}});
        a.rotate("legF", {{0, 0}, {0.5, -4}, {1.0, 0}, {1.5, 3}, {2.0, 0}});
        a.rotate("legB", {{0, 0}, {0.5, 3}, {1.0, 0}, {1.5, -4}, {2.0, 0}});
    }
    enemyHit(r, r.anim("hit"), "fig", {"neck"}, 0.5, 0.65);  // the long shell has little room behind
    {                                                        // Head pulls in and the shell charges.
        auto& a = r.anim("shift");
        // Pulls the head right, under the shell, which comes later in the list and covers it. It
        // settles at ink(11), the value the charge holds and the attack starts from.
        a.translate("neck", {{0, 0, 0}, {0.35, r.ink(12), r.ink(2)}, {0.6, r.ink(11), r.ink(2)}});
        show(a, "charge", {{0, "turtle_glow"}});
        a.color("charge", {{0, kWhite.alpha(0)}, {0.6, kWhite}});
        a.scale("body", {{0, 1, 1}, {0.35, 1.04, 0.95}, {0.6, 1.03, 0.96}});
    }
    {
        auto& a = r.anim("charge");
        a.translate("neck", {{0, r.ink(11), r.ink(2)}, {0.5, r.ink(11), r.ink(2)}});
        show(a, "charge", {{0, "turtle_glow"}});
        a.color("charge", {{0, kWhite.alpha(0.6)}, {0.25, kWhite}, {0.5, kWhite.alpha(0.6)}});
        a.scale("body", {{0, 1.03, 0.96}, {0.5, 1.03, 0.96}});
        shake(a, "body", 0.5, r.ink(0.6));
    }
    {  // The head thrusts out and the wave leaves; it lands as the attack ends.
        auto& a = r.anim("attack");
        // The thrust peaks at 0.25 s, just before the ring appears at 0.3 s and the event fires at
        // 0.32 s. So the head is already out when the wave leaves, and it eases back during the
        // remaining 0.88 s.
        a.translate("neck", {{0, r.ink(11), r.ink(2)}, {0.25, -r.ink(7), 0}, {0.5, -r.ink(5), 0}, {1.2, 0, 0}});
        a.rotate("neck", {{0, 0}, {0.25, -6}, {0.5, 0}});
        show(a, "ring", {{0, ""}, {0.3, "turtle_ring"}, {0.6, ""}});
        a.scale("ring", {{0.3, 0.5, 0.5}, {0.6, 1.6, 1.6}});
        a.color("ring", {{0.3, kWhite}, {0.6, kWhite.alpha(0)}});
        show(a, "charge", {{0, "turtle_glow"}, {0.4, ""}});
        a.color("charge", {{0, kWhite}, {0.4, kWhite.alpha(0)}});
        a.event(0.32, "fireProjectile");
    }
    r.write(out);
}

// ---- enemyCandle: a candle robot with a flamethrower arm ----
void candle(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    double k = r.ink(1.2);
    r.bone("fig", "root", 0, 0);
    r.bone("body", "fig", 0, -10);
    // The pivot is the foot of the flame, the point (0, -112) where its outline begins and ends.
    // Scaling and swaying therefore move the tip while the foot stays on the candle.
    r.bone("flame", "body", 0, -112);
    r.bone("arm", "body", -18, -72);
    r.bone("burst", "arm", -112, -70);
    r.bone("smoke", "arm", -114, -72);
    r.part("base", "body", "candle_base", -38, -26, 38, 3, [k](Art& a) {
        plate(a, -34, -22, 68, 18, 6, kSteel, k);
        for (int i = 0; i < 3; ++i) a.circle(-20 + i * 20, -2, 6), a.fill(kInk, true), a.stroke(kSteelLight, k * 0.5);
    });
    r.part("wax", "body", "candle_wax", -32, -118, 32, -16, [k](Art& a) {
        a.roundRect(-26, -112, 52, 94, 8), a.fillVertical(kWax.lighter(0.2), kWax.darker(0.35), true),
            a.stroke(kInk, k);
        // Drips.
        for (auto [x, l] : {std::pair{-16.0, 22.0}, {4.0, 34.0}, {18.0, 16.0}}) {
            // The drips all start at the top edge and differ only in length. The lighter band
            // drawn next covers their upper ends, so they seem to run out of it.
            a.roundRect(x - 4, -112, 8, l, 4), a.fill(kWax.lighter(0.35));
        }
        a.polygon({-26, -112, 26, -112, 26, -104, -26, -104}), a.fill(kWax.lighter(0.4));
        lamp(a, -14, -80, 5.5, kGold, k * 0.4), lamp(a, 6, -80, 5.5, kGold, k * 0.4);
        a.polygon({-22, -90, -8, -86, -8, -84, -22, -87}), a.fill(kInk);
        a.polygon({10, -90, -2, -86, -2, -84, 10, -87}), a.fill(kInk);
        a.roundRect(-12, -64, 20, 4, 2), a.fill(kInk.alpha(0.7));
        line(a, 0, -112, 0, -120, kInk, k * 1.2);
    });
    // Returns a drawing function for a given size; grow is copied into it because the parameter is
    // gone by the time it runs. Width scales fully, height only slightly: from 1 to 1.5 the side
    // control points go from 20 to 30, while the tip rises only from -158 to about -164.7.
    auto flameDraw = [](double grow) {
        return [grow](Art& a) {
            glow(a, 0, -136, 34 * grow, kGold, 0.45);
            cairo_t* cr = a.cr();
            cairo_move_to(cr, 0, -112);
            cairo_curve_to(cr, -20 * grow, -118, -12 * grow, -148 * (0.9 + 0.1 * grow), 0,
                           -168 * (0.92 + 0.08 * grow) + 10);
            cairo_curve_to(cr, 12 * grow, -148 * (0.9 + 0.1 * grow), 20 * grow, -118, 0, -112);
            a.fillVertical(kGold.lighter(0.5), kFlame, true);
            a.stroke(kFlame.darker(0.3), 1.6);
            a.circle(0, -124, 5 * grow), a.fill(kWhite.alpha(0.9));
        };
    };
    r.part("flame", "flame", "candle_flame", -36, -180, 36, -108, flameDraw(1));
    // Both flames belong to one slot, so showing one by name replaces the other. Since flicker
    // scales the bone, it works on whichever is attached.
    r.part("flame", "flame", "candle_flame_big", -36, -180, 36, -108, flameDraw(1.5));
    r.part("arm", "arm", "candle_arm", -120, -84, -10, -60, [k](Art& a) {
        plate(a, -60, -78, 48, 14, 6, kSteel, k);
        a.roundRect(-100, -80, 44, 18, 5), a.fillVertical(kSteelLight, kSteel.darker(0.3), true), a.stroke(kInk, k);
        stripes(a, -96, -74, 14, 6, kInk, kYellow);
        shape(a, {-100, -77, -116, -81, -116, -59, -100, -63}, kSteel.darker(0.2), k);
        a.circle(-20, -71, 7), a.fill(kSteelLight, true), a.stroke(kInk, k * 0.8);
    });
    r.effect("burst", "burst", "candle_burst", -150, -100, -96, -40, [](Art& a) {
        glow(a, -120, -70, 28, kGold, 0.9);
        a.polygon({-104, -70, -124, -88, -120, -76, -148, -70, -120, -64, -124, -52}), a.fill(kFlame.lighter(0.3));
        a.circle(-114, -70, 7), a.fill(kWhite);
    });

    r.effect("smoke", "smoke", "candle_smoke", -150, -120, -96, -60, [](Art& a) {
        for (int i = 0; i < 3; ++i)
            a.circle(-118 - i * 6, -76 - i * 12, 6 + i * 3), a.fill(kCream.darker(0.4).alpha(0.55 - i * 0.12));
    });

    r.declare({"idle", "hit", "attack", "shift", "charge"});
    // Steps the flame through low, high and middle height about every 0.12 s, with width 2 - w so
    // that a taller flame is also thinner: height 1.08 goes with width 0.92. There are at least
    // two steps, however short the length.
    auto flicker = [&](AnimationWriter& a, double len, double lo, double hi) {
        std::vector<Key2> keys;
        int n = std::max(2, static_cast<int>(len / 0.12));
        for (int i = 0; i <= n; ++i) {
            double w = (i % 3 == 0) ? lo : (i % 3 == 1 ? hi : (lo + hi) / 2);
            keys.push_back({len * i / n, 2 - w, w});
        }
        // The pattern repeats every three keys, so it seldom ends where it began. The idle has 10
        // steps, and key 10 would be high while key 0 is low; copying the first key into the last
        // closes the loop.
        keys.back().x = keys.front().x, keys.back().y = keys.front().y;
        a.scale("flame", keys);
    };
    {
        auto& a = r.anim("idle");
        flicker(a, 1.2, 0.92, 1.08);
        sway(a, "flame", 1.2, 8);
        a.rotate("body", {{0, 0}, {0.3, 2.5}, {0.9, -2.5}, {1.2, 0}});  // the wax sways on its base
        a.scale("body", {{0, 1, 1}, {0.6, 1.03, 0.97}, {1.2, 1, 1}});
        sway(a, "arm", 1.2, 7, 1);
    }
    {
        auto& a = r.anim("hit");
        enemyHit(r, a, "fig", {"arm"});
        // The range 0.7 to 1.0 never goes above normal height, so the flame gutters under the
        // blow. The length matches the 0.5 s used for the other hits.
        flicker(a, 0.5, 0.7, 1.0);
    }
    {  // The flame flares and the nozzle comes up.
        auto& a = r.anim("shift");
        show(a, "flame", {{0, "candle_flame"}, {0.3, "candle_flame_big"}});
        flicker(a, 0.6, 0.95, 1.1);
        a.rotate("arm", {{0, 0}, {0.4, -14}, {0.6, -12}});
        lean(a, "body", 0.6, 5);
    }
    {
        auto& a = r.anim("charge");
        show(a, "flame", {{0, "candle_flame_big"}});
        flicker(a, 0.5, 0.9, 1.15);
        a.rotate("arm", {{0, -12}, {0.25, -15}, {0.5, -12}});
        a.rotate("body", {{0, 5}, {0.5, 5}});
        show(a, "burst", {{0, "candle_burst"}});
        // Kept between 0.25 and 0.4 of its size, the burst reads as a pilot flame at the nozzle;
        // the attack scales the same drawing up to 1.2.
        a.scale("burst", {{0, 0.25, 0.25}, {0.25, 0.4, 0.4}, {0.5, 0.25, 0.25}});
    }
    {  // The nozzle thrusts and spits: the flame leaves from its mouth; the
        // nozzle kicks back and smokes. The shot leaves 1.3 s before the end:
        // it flies 260 ms (factor 200).
        auto& a = r.anim("attack");
        // Both times are named because several keys depend on them. The neighbouring keys are
        // plain numbers, though: the arm has keys at 0.25 and 0.42 s, so shot has to stay between
        // them for the times to keep rising.
        const double shot = 0.35, end = shot + 1.3;
        show(a, "flame", {{0, "candle_flame_big"}, {0.9, "candle_flame"}});
        flicker(a, end, 0.85, 1.2);
        a.rotate("arm", {{0, -12}, {0.25, -2}, {shot, 0}, {0.42, 10}, {0.8, 2}, {end, 0}});  // kicks up
        a.translate("arm", {{0, 0, 0}, {0.25, r.ink(5), 0}, {shot, -r.ink(7), 0}, {0.45, r.ink(4), 0}, {0.8, 0, 0}});
        a.rotate("body", {{0, 5}, {0.3, 7}, {0.4, -6}, {0.55, 3}, {0.9, 0}, {end, 0}});
        // The burst shows 0.02 s before the shot and swells until 0.42 s, so the projectile leaves
        // from inside the flash. It is gone at 0.6 s, while the smoke has taken over from 0.5 s.
        show(a, "burst", {{0, ""}, {0.33, "candle_burst"}, {0.6, ""}});
        a.scale("burst", {{0.33, 0.6, 0.6}, {0.42, 1.2, 1.2}, {0.6, 0.8, 0.8}});
        show(a, "smoke", {{0, ""}, {0.5, "candle_smoke"}, {1.4, ""}});
        a.translate("smoke", {{0.5, 0, 0}, {1.4, -r.ink(3), -r.ink(10)}});
        a.scale("smoke", {{0.5, 0.6, 0.6}, {1.4, 1.5, 1.5}});
        a.color("smoke", {{0.5, kWhite}, {1.4, kWhite.alpha(0)}});
        a.event(shot, "fireProjectile");
        a.lasts(end);
    }
    r.write(out);
}

// ---- enemyLoader: a forklift robot that lobs scrap ----
void loader(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    r.grow(1.25);
    double k = r.ink(1.2);
    r.bone("fig", "root", 0, 0);
    r.bone("body", "fig", 0, -40);
    r.bone("fork", "body", -62, -40);
    // The scrap hangs on the fork, so lifting and tilting the fork carries the load along without
    // keys of its own.
    r.bone("load", "fork", -100, -52);
    r.bone("wheelF", "fig", -18, -22);
    r.bone("wheelB", "fig", 70, -22);
    // The mast belongs to the body and not to the fork, so it stays upright while the fork slides
    // up and down along it.
    r.part("mast", "body", "loader_mast", -78, -200, -44, -16, [k](Art& a) {
        plate(a, -74, -196, 10, 176, 3, kSteel, k);
        plate(a, -58, -196, 10, 176, 3, kSteel, k);
        for (int i = 0; i < 5; ++i) a.roundRect(-66, -180 + i * 34, 10, 5, 2), a.fill(kInk);
    });
    r.part("body", "body", "loader_body", -50, -185, 112, -28, [k](Art& a) {
        plate(a, -44, -110, 150, 76, 12, kYellow, k);
        stripes(a, -40, -56, 142, 12, kInk, kYellow);
        // Cab with the driver's eye in the window.
        a.roundRect(6, -178, 86, 72, 10), a.fill(kInk.lighter(0.08), true), a.stroke(kInk, k);
        a.roundRect(14, -170, 70, 52, 8), a.fillVertical(hex(0x8fe3ff).alpha(0.55), hex(0x2b6c8f).alpha(0.7), true);
        a.stroke(kInk, k * 0.8);
        a.circle(40, -144, 14), a.fill(hex(0x2a2130), true), a.stroke(kInk, k * 0.7);
        lamp(a, 36, -144, 6, kRed, k * 0.4);
        line(a, 22, -162, 44, -154, kWhite.alpha(0.6), k);
        // Exhaust.
        plate(a, 94, -150, 12, 44, 4, kSteel, k);
        a.roundRect(-40, -100, 40, 8, 4), a.fill(kOrange.lighter(0.3));
    });
    r.part("fork", "fork", "loader_fork", -140, -58, -52, -20, [k](Art& a) {
        plate(a, -66, -56, 12, 34, 3, kSteelLight, k);
        a.roundRect(-136, -32, 80, 9, 3), a.fillVertical(kSteelLight, kSteel.darker(0.3), true), a.stroke(kInk, k);
    });
    // The lump's flat underside is at y = -32, exactly the top of the tines, so it rests on them.
    // Move both if the fork is redrawn.
    r.effect("load", "load", "loader_scrap", -140, -80, -60, -28, [k](Art& a) {
        shape(a, {-132, -32, -124, -60, -104, -72, -90, -58, -72, -62, -66, -32}, hex(0x7d6b5a), k);
        drawGear(a, -108, -52, 11, 8, kSteelLight, kInk);
        a.roundRect(-90, -50, 18, 10, 2), a.fill(kRed.darker(0.2), true), a.stroke(kInk, k * 0.7);
    });
    r.part("tread", "body", "loader_tread", -52, -48, 110, 2, [k](Art& a) {
        a.roundRect(-48, -44, 154, 42, 21), a.fill(kInk.lighter(0.1), true), a.stroke(kInk, k);
        for (int i = 0; i < 14; ++i) a.roundRect(-40 + i * 10.5, -44, 5, 5, 1), a.fill(kInk.lighter(0.3));
    });
    // The wheels hang on the figure, while the tread is drawn on the body. The engine's shaking
    // therefore moves hull and tread but leaves the wheels steady on the ground.
    for (const auto& sx : {std::pair{"wheelF", -18.0}, std::pair{"wheelB", 70.0}}) {
        const char* slot = sx.first;
        double x = sx.second;
        r.part(slot, slot, std::string("loader_") + slot, x - 18, -40, x + 18, -4, [x, k](Art& a) {
            a.circle(x, -22, 15), a.fill(kSteel, true), a.stroke(kInk, k);
            for (int i = 0; i < 4; ++i) {
                double t = i * M_PI / 2;
                line(a, x, -22, x + 11 * std::cos(t), -22 + 11 * std::sin(t), kSteelLight, k);
            }
            bolt(a, x, -22, 4);
        });
    }
    r.effect("smoke", "body", "loader_smoke", 80, -210, 130, -150, [](Art& a) {
        for (int i = 0; i < 3; ++i)
            a.circle(100 + i * 6, -160 - i * 16, 10 + i * 3), a.fill(kCream.darker(0.4).alpha(0.45));
    });

    r.declare({"idle", "hit", "attack", "shift", "charge"});
    {
        auto& a = r.anim("idle");
        // The engine idles rough and the fork pumps up and down, ready to scoop.
        shake(a, "body", 1.2, r.ink(0.8), 12);
        a.translate("fork", {{0, 0, 0}, {0.3, 0, -r.ink(5)}, {0.6, 0, -r.ink(1)}, {0.9, 0, -r.ink(4)}, {1.2, 0, 0}});
        show(a, "smoke", {{0, "loader_smoke"}, {0.3, ""}, {0.6, "loader_smoke"}, {0.9, ""}});
    }
    enemyHit(r, r.anim("hit"), "fig", {"fork"}, 0.5, 0.6);  // the mast has little room behind
    {                                                       // Scoops up a load of scrap.
        auto& a = r.anim("shift");
        // The fork is lowest at 0.25 s, tipped down by 8 degrees, and the scrap appears at that
        // moment, as if picked up. It then rises and tilts back to 6 degrees, the pose the charge
        // holds.
        a.translate("fork", {{0, 0, 0}, {0.25, 0, r.ink(4)}, {0.45, 0, -r.ink(4)}, {0.6, 0, -r.ink(3)}});
        a.rotate("fork", {{0, 0}, {0.25, -8}, {0.45, 6}, {0.6, 6}});
        show(a, "load", {{0, ""}, {0.25, "loader_scrap"}});
        lean(a, "body", 0.6, 3);
        // A quarter turn is enough: the four spokes stand 90 degrees apart, so the wheels end up
        // looking as they began, and the charge, which has no wheel keys, can follow without a
        // visible jump.
        spin(a, "wheelF", 0.6, -0.25), spin(a, "wheelB", 0.6, -0.25);
    }
    {
        auto& a = r.anim("charge");
        a.translate("fork", {{0, 0, -r.ink(3)}, {0.5, 0, -r.ink(3)}});
        a.rotate("fork", {{0, 6}, {0.5, 6}});
        a.rotate("body", {{0, 3}, {0.5, 3}});
        show(a, "load", {{0, "loader_scrap"}});
        shake(a, "body", 0.5, r.ink(1));
        show(a, "smoke", {{0, "loader_smoke"}, {0.25, ""}});
    }
    {  // Forks snap up and fling the scrap; it lands as the attack ends.
        auto& a = r.anim("attack");
        a.translate("fork",
                    {{0, 0, -r.ink(3)}, {0.2, 0, r.ink(2)}, {0.4, 0, -r.ink(12)}, {0.6, 0, -r.ink(10)}, {1.2, 0, 0}});
        // The fork first levels out and dips, then snaps up to 28 degrees at 0.4 s. At that same
        // instant the load is hidden and the lob event fires, so the three times belong together.
        a.rotate("fork", {{0, 6}, {0.2, 0}, {0.4, 28}, {0.6, 22}, {1.2, 0}});
        a.rotate("body", {{0, 3}, {0.4, -5}, {0.7, 0}});
        show(a, "load", {{0, "loader_scrap"}, {0.4, ""}});
        show(a, "smoke", {{0, "loader_smoke"}, {0.5, ""}});
        a.event(0.4, "lob");
    }
    r.write(out);
}

// ---- enemyUFO: a saucer whose beam is part of its attack ----
void ufo(const SkeletonSpec& spec, const std::string& out) {
    Rig r(spec);
    double k = r.ink(1.2);
    r.bone("fig", "root", 0, 0);
    r.bone("body", "fig", 0, -75);
    r.bone("beam", "body", -36, -60);
    r.bone("lights", "body", 0, -72);
    // The beam and the emitter share a pivot but have separate bones, because the beam's scale is
    // stretched from almost nothing while the glow at its root keeps its own size.
    r.bone("emitter", "body", -36, -60);
    // From the emitter to the hero's chest: the hero stands 192 screen
    // units to the left and 30 lower than the saucer's standing point.
    double tx = -192 / r.scale(), ty = -30 / r.scale();
    r.effect("beam", "beam", "ufo_beam", tx - 10, -110, -30, -30, [tx, ty](Art& a) {
        cairo_t* cr = a.cr();
        // The gradient runs along the beam from the emitter to the tip, falling from 0.95 to 0.55
        // opacity. Cairo's context takes its own reference when the source is set, so the pattern
        // can be destroyed right after the fill and is not leaked.
        cairo_pattern_t* p = cairo_pattern_create_linear(-36, 0, tx, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, kGreen.r, kGreen.g, kGreen.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, kGreen.r, kGreen.g, kGreen.b, 0.55);
        a.polygon({-36, -66, tx, ty - 26, tx - 8, ty, tx, ty + 26, -36, -54});
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        a.polygon({-36, -62, tx, ty - 8, tx, ty + 8, -36, -58}), a.fill(kWhite.alpha(0.9));
        glow(a, tx, ty, 24, kGreen.lighter(0.4), 0.8);
    });
    r.part("body", "body", "ufo_body", -92, -136, 92, -46, [k](Art& a) {
        // Dome with the pilot's eye.
        cairo_t* cr = a.cr();
        // With y pointing down, the angles pi to 2 pi trace the upper half of the circle, and
        // closing the path gives the dome its flat base. The saucer drawn later reaches up to
        // about -96 and covers that base at -88.
        cairo_arc(cr, 0, -88, 36, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        a.fillVertical(hex(0xbff6ff).alpha(0.85), kCyanDark.alpha(0.8), true), a.stroke(kInk, k);
        a.circle(-6, -100, 14), a.fill(hex(0x5a3a7a), true), a.stroke(kInk, k * 0.6);
        lamp(a, -10, -100, 6, kGreen, k * 0.4);
        cairo_arc(cr, 0, -88, 28, M_PI * 1.15, M_PI * 1.45);
        a.stroke(kWhite.alpha(0.7), k);
        // Saucer.
        cairo_save(cr);
        cairo_translate(cr, 0, -74);
        cairo_scale(cr, 1, 0.26);
        a.circle(0, 0, 86);
        cairo_restore(cr);
        a.fillVertical(hex(0xd6dde8), hex(0x5a6578), true), a.stroke(kInk, k);
        a.roundRect(-40, -66, 80, 12, 6), a.fillVertical(kSteel, kInk, true), a.stroke(kInk, k * 0.8);
        a.circle(-36, -60, 6), a.fill(kGreen.lighter(0.3), true), a.stroke(kInk, k * 0.6);
    });
    // Makes one of two complementary pictures: lamps that are red with phase 0 are gold with phase
    // 1. Both go into the same slot, so swapping them makes the colours seem to run along the rim.
    auto lights = [k](int phase) {
        return [k, phase](Art& a) {
            for (int i = 0; i < 7; ++i) {
                Rgb c = (i + phase) % 2 ? kGold : kRed;
                lamp(a, -66 + i * 22, -73 + std::fabs(i - 3) * -0.5, 3.5, c, k * 0.35);
            }
        };
    };
    r.part("lights", "lights", "ufo_lights1", -80, -86, 80, -60, lights(0));
    r.part("lights", "lights", "ufo_lights2", -80, -86, 80, -60, lights(1));
    r.effect("emit", "emitter", "ufo_emit", -60, -84, -12, -36, [](Art& a) { glow(a, -36, -60, 24, kGreen, 0.9); });

    r.declare({"idle", "hit", "attack", "shift", "charge"});
    auto blink = [](AnimationWriter& a, double len, double step) {
        std::vector<KeyName> keys;
        // The small tolerance stops rounding from adding a key at the very end, where a loop would
        // already show its first picture again. The idle gets four keys, at 0, 0.35, 0.7 and 1.05
        // s. An even number keeps the alternation going across the loop's seam.
        for (int i = 0; i * step < len - 1e-6; ++i) keys.push_back({i * step, i % 2 ? "ufo_lights2" : "ufo_lights1"});
        a.attachment("lights", keys);
    };
    {
        auto& a = r.anim("idle");
        bob(a, "body", 1.4, r.ink(3.5));
        sway(a, "body", 1.4, 4);
        blink(a, 1.4, 0.35);
    }
    {
        auto& a = r.anim("hit");
        enemyHit(r, a, "fig", {"lights"}, 0.5, 0.9);
        blink(a, 0.5, 0.1);
    }
    {
        auto& a = r.anim("shift");
        // A negative lean tips the saucer towards the hero. The charge keeps -8 degrees and the
        // height of ink(4), and the attack starts from both.
        lean(a, "body", 0.6, -8, 0, -r.ink(4));
        show(a, "emit", {{0, ""}, {0.2, "ufo_emit"}});
        a.scale("emitter", {{0.2, 0.3, 0.3}, {0.6, 1, 1}});
        blink(a, 0.6, 0.15);
    }
    {
        auto& a = r.anim("charge");
        a.rotate("body", {{0, -8}, {0.5, -8}});
        a.translate("body", {{0, 0, -r.ink(4)}, {0.25, 0, -r.ink(6)}, {0.5, 0, -r.ink(4)}});
        show(a, "emit", {{0, "ufo_emit"}});
        a.scale("emitter", {{0, 0.8, 0.8}, {0.25, 1.2, 1.2}, {0.5, 0.8, 0.8}});
        blink(a, 0.5, 0.125);
    }
    {  // The beam sweeps out and the blow lands when it reaches the hero.
        auto& a = r.anim("attack");
        // The tilt is held at -4 degrees from 0.3 to 0.9 s, nearly as long as the beam is out. The
        // beam hangs on the body, so at its length even a small turn would swing the far end off
        // the hero.
        a.rotate("body", {{0, -8}, {0.3, -4}, {0.9, -4}, {1.2, 0}});
        a.translate("body", {{0, 0, -r.ink(4)}, {1.2, 0, 0}});
        show(a, "beam", {{0, ""}, {0.2, "ufo_beam"}, {1.0, ""}});
        // Scaling from the emitter's pivot makes the tip travel outwards: width goes from 0.02 at
        // 0.2 s to 1 at 0.5 s, exactly when the hit event fires. After that only the thickness
        // pulses, and it collapses to 0.1 just before the beam is removed.
        a.scale("beam", {{0.2, 0.02, 0.5}, {0.5, 1, 1}, {0.6, 1, 1.25}, {0.75, 1, 0.9}, {0.9, 1, 1.1}, {1.0, 1, 0.1}});
        show(a, "emit", {{0, "ufo_emit"}, {1.0, ""}});
        blink(a, 1.2, 0.1);
        a.event(0.5, "hit");
    }
    r.write(out);
}

// The functions above are local to this source, so this table, built during static initialisation,
// is what makes them reachable. A new enemy needs a function taking the spec and output path, and
// a rule here with its skeleton's name.
const Register kEnemies({}, {},
                        {SkeletonRule{"enemyPlug", plug}, SkeletonRule{"enemyBreadbox", breadbox},
                         SkeletonRule{"enemyChopper", chopper}, SkeletonRule{"enemyWheel", wheel},
                         SkeletonRule{"enemyTurtle", turtle}, SkeletonRule{"enemyCandle", candle},
                         SkeletonRule{"enemyLoader", loader}, SkeletonRule{"enemyUFO", ufo}});

}  // namespace
}  // namespace assetgen::fighter
