// The loot box dropped after a boss (a hover crate that slides in, opens
// with light and closes again) and the minimap that shows how far through
// the level's five encounters the hero has come.
#include <array>

#include "fx_common.h"

namespace assetgen::fx {
namespace {

// --- Loot box ----------------------------------------------------------------
// Stands on the battle line (its origin); about 96 x 80 on screen.

constexpr double kBoxW = 92, kBoxH = 56, kHover = 8, kLidH = 18;

// All parts are placed from the canvas size, 92 x 56 here, with fixed insets. Later shapes paint
// over earlier ones, so the order of the calls is the stacking order.
void crateBody(Art& a) {
    double w = a.width(), h = a.height();
    a.panel(1, 1, w - 2, h - 2, 6, kSteel, kInk, 2.2);
    // Corner braces in gold, a band of hazard stripes and a glowing seam.
    for (double x : {4.0, w - 16})
        a.roundRect(x, 3, 12, h - 7, 3), a.fillVertical(kGold.lighter(0.2), kGold.darker(0.4), true),
            a.stroke(kInk, 1.4);
    a.roundRect(18, h * 0.56, w - 36, 9, 2), a.fill(kInk.alpha(0.6));
    cairo_t* cr = a.cr();
    // The clip must be undone after the stripes. The band covers y 31 to 40, so the seam at y 6
    // and the lock plate above the band would vanish if it stayed in force.
    cairo_save(cr);
    a.roundRect(18, h * 0.56, w - 36, 9, 2);
    cairo_clip(cr);
    // Stripes overrun the band at both ends and the clip trims them. At width 92 they start at x
    // 14 and the last reaches 86.5, while the band runs from 18 to 74.
    for (double x = 14; x < w - 14; x += 9)
        a.polygon({x, h * 0.56 + 9, x + 4.5, h * 0.56 + 9, x + 9.5, h * 0.56, x + 5, h * 0.56}),
            a.fill(kOrange.alpha(0.85));
    cairo_restore(cr);
    a.roundRect(18, 6, w - 36, 3, 1.5), a.fill(kCyan.alpha(0.9));
    // The lock plate (its light is a slot of its own).
    a.roundRect(w / 2 - 11, h * 0.18, 22, 20, 4), a.fillVertical(kSteelLight, kSteel.darker(0.3), true),
        a.stroke(kInk, 1.6);
    // Chevron marks either side.
    for (double x : {w * 0.3, w * 0.7}) {
        // The sign turns each chevron's tip outwards: at width 92 the left one goes from x 27.6 to
        // 22.6, the right one from 64.4 to 69.4.
        double d = x < w / 2 ? -1 : 1;
        cairo_move_to(cr, x, h * 0.22), cairo_line_to(cr, x + d * 5, h * 0.33), cairo_line_to(cr, x, h * 0.44);
        a.stroke(kCyan, 2);
    }
}

void crateLid(Art& a) {
    double w = a.width(), h = a.height();
    a.panel(1, 1, w - 2, h - 2, 5, kSteelLight, kInk, 2);
    a.roundRect(w / 2 - 14, h / 2 - 2.5, 28, 5, 2.5), a.fill(kCyan, true), a.stroke(kInk, 1);
    for (double x : {5.0, w - 13}) a.roundRect(x, 3, 8, h - 6, 2), a.fill(kGold.darker(0.1), true), a.stroke(kInk, 1);
}

void crateInside(Art& a) {
    double w = a.width(), h = a.height();
    a.roundRect(1, 1, w - 2, h - 2, 3), a.fillVertical(kInk, kPanel, true), a.stroke(kInk, 1.5);
    a.roundRect(4, h - 6, w - 8, 4, 2), a.fill(kGold.lighter(0.4));
}

void thruster(Art& a) {
    double w = a.width(), h = a.height();
    // A jet blowing down from under the crate.
    a.polygon({w * 0.2, 0, w * 0.8, 0, w / 2, h});
    // Fading to transparent cyan leaves the tip of the jet without a hard end.
    a.fillVertical(kWhite, kCyan.alpha(0));
    glow(a, kCyan.alpha(0.5));
}

void rays(Art& a) {
    double c = a.width() / 2, r = c;
    cairo_t* cr = a.cr();
    for (int i = 0; i < 12; ++i) {
        // Each wedge is pi/14 wide (about 13 degrees) and centred on a multiple of 30 degrees. The
        // turn of the rays in idleOpen depends on that spacing, so a new ray count needs a new
        // angle there.
        double t0 = i * M_PI / 6 - M_PI / 28, t1 = t0 + M_PI / 14;
        // Starting at the centre makes the arc a wedge; without this point the closed path would
        // be a thin sliver along the rim.
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, t0, t1);
        cairo_close_path(cr);
        // Warm and saturated, so the light still shows over the ice fields' snow.
        a.fillRadial(c, c, r, kGold.lighter(0.35).alpha(0.85), kOrange.alpha(0));
    }
}

// Builds the skeleton first, then four animations that hand over to one another: each starts in
// the pose the one before it ends in, so a changed end value (lid -78, light 0.85, rays 0.9) must
// be changed in the next one too. Negative y is up.
void lootbox(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    // The top edge of the crate: -8 - 56 = -64. The light, lock, hinge and inside are all placed
    // from it, so they follow a change of hover or height.
    const double top = -kHover - kBoxH;
    s.bone("box", "fx", 0, 0);
    s.bone("jetL", "box", -28, -kHover + 2);
    s.bone("jetR", "box", 28, -kHover + 2);
    s.bone("light", "box", 0, top - 2);
    // As children of the light, the rays and sparkles grow with its scale. At the peak of 1.12 the
    // rays' radius of 70 becomes 78.4.
    s.bone("rays", "light", 0, 0);
    // Centres the lamp on the plate drawn by crateBody, which begins at 0.18 of the height and is
    // 20 high.
    s.bone("lock", "box", 0, top + kBoxH * 0.18 + 10);
    // The pivot is the crate's top left corner. The lid's region is shifted half a crate width
    // back to the right, so it lies centred when shut and its right end swings up on a negative
    // angle.
    s.bone("hinge", "box", -kBoxW / 2, top + 1);
    // Hung from the root and not from the box, so the shadow stays on the ground while the crate
    // bobs and tilts.
    s.bone("shadow", "fx", 0, 0);
    s.region("shadow", "shadow", "lootbox_shadow", 104, 14, [](Art& a) { glow(a, kInk.alpha(0.7), 0.3); });
    // Jet bones sit at y -6; the offset of 9 with a height of 22 puts the top of the flame at -8,
    // right at the crate's underside.
    for (const char* j : {"jetL", "jetR"}) s.region(j, j, "lootbox_jet", 16, 22, thruster, 0, 9);
    // It opens at x 225, 95 from the right edge: the rays stay within at their widest.
    s.region("rays", "rays", "lootbox_rays", 140, 140, rays);
    s.region("inside", "box", "lootbox_inside", kBoxW - 8, 12, crateInside, 0, top + 4);
    // The glow is drawn at 1/kSoft of its size and scaled up again by this bone. It needs a bone
    // of its own: the same scale on "light" would also enlarge the rays and sparkles and be mixed
    // up with the animated scale.
    s.bone("lightGlow", "light", 0, 0, 0, kSoft, kSoft);
    s.region("light", "lightGlow", "lootbox_light", 120 / kSoft, 90 / kSoft,
             [](Art& a) { glow(a, kGold.lighter(0.5), 0.3); });
    s.region("body", "box", "lootbox_body", kBoxW, kBoxH, crateBody, 0, -kHover - kBoxH / 2);
    // Drawn in white and grey so that the colour keys can tint one picture red or green.
    s.region("lock", "lock", "lootbox_lock", 12, 12, [](Art& a) {
        a.circle(6, 6, 5), a.fillRadial(5, 5, 6, kWhite, kWhite.darker(0.3), true), a.stroke(kInk, 1.2);
    });
    s.region("lid", "hinge", "lootbox_lid", kBoxW + 4, kLidH, crateLid, kBoxW / 2, -kLidH / 2);
    for (int i = 0; i < 5; ++i) {
        std::string n = "sparkle" + std::to_string(i);
        s.bone(n, "light", 0, 0);
        s.region(n, n, "lootbox_sparkle", 14, 14, [](Art& a) { twinkle(a, kGold); });
    }

    const Rgb locked = kRed, unlocked = kGreen;
    auto hidden = [&](AnimationWriter& an) {
        an.color("light", {{0, white(0)}});
        an.color("rays", {{0, white(0)}});
        for (int i = 0; i < 5; ++i) an.color("sparkle" + std::to_string(i), {{0, white(0)}});
    };
    // One flicker cycle of length p in quarter steps. The first and last keys are equal, so a loop
    // of that length has no jump.
    auto jets = [](AnimationWriter& an, double p) {
        for (const char* j : {"jetL", "jetR"})
            an.scale(j, {{0, 1, 1}, {p / 4, 0.9, 1.3}, {p / 2, 1, 0.9}, {p * 3 / 4, 0.9, 1.25}, {p, 1, 1}});
    };
    auto sparkles = [&](AnimationWriter& an, double t0, double p) {
        // A fixed seed, started afresh on each call, gives a sparkle the same x in open and
        // idleOpen.
        Rand r(61);
        for (int i = 0; i < 5; ++i) {
            std::string n = "sparkle" + std::to_string(i);
            // Each rises over 0.6 of the window; the last one ends with it.
            double x = r.in(-38, 38), st = t0 + p * 0.4 * i / 4;
            // In open (t0 0.5, p 0.5) the last sparkle starts at 0.7 and ends at 1.0. The fade-in
            // takes a fixed 0.1, so 0.6 of p has to be longer than that.
            an.translate(n, {{0, x, 0}, {st, x, 0}, {st + p * 0.6, x * 1.2, -40}});
            an.color(n, {{0, white(0)}, {st, white(0)}, {st + 0.1, white(1)}, {st + p * 0.6, white(0)}});
        }
    };

    // Hovering as it slides: a bob and flickering jets, lid shut, lock red.
    auto& move = s.animation("move");
    move.translate("box", {{0, 0, 0}, {0.5, 0, -3}, {1.0, 0, 0}});
    move.rotate("box", {{0, -2}, {0.5, 1}, {1.0, -2}});
    // The shadow shrinks as the crate rises and is smallest at 0.5, when the bob is at its
    // highest.
    move.scale("shadow", {{0, 1, 1}, {0.5, 0.9, 0.9}, {1.0, 1, 1}});
    move.rotate("hinge", {{0, 0}});
    move.color("lock", {{0, locked}});
    hidden(move);
    jets(move, 1.0);

    // The lock turns green, the crate shudders, the lid swings up and light pours out.
    auto& open = s.animation("open");
    // The repeated red key at 0.15 holds the colour; without it the lock would drift towards green
    // from the start.
    open.color("lock", {{0, locked}, {0.15, locked}, {0.2, unlocked}});
    open.rotate("box", {{0, 0}, {0.2, 0}, {0.25, -3}, {0.3, 3}, {0.35, -2}, {0.4, 0}});
    open.translate("box", {{0, 0, 0}, {1.0, 0, 0}});
    // The lid waits until the shudder ends at 0.4, swings past its rest to -88, falls back to -72
    // and settles at -78.
    open.rotate("hinge", {{0, 0}, {0.4, 0}, {0.6, -88}, {0.7, -72}, {0.8, -78}});
    open.color("light", {{0, white(0)}, {0.45, white(0)}, {0.65, white(1)}, {1.0, white(0.85)}});
    open.scale("light", {{0, 0.3, 0.3}, {0.45, 0.3, 0.3}, {0.7, 1.12, 1.12}, {1.0, 1, 1}});
    open.color("rays", {{0, white(0)}, {0.5, white(0)}, {0.8, white(0.9)}});
    open.rotate("rays", {{0, 0}, {1.0, 25}});
    // Fires halfway through the lid's swing, at the moment the rays and the first sparkle begin to
    // appear.
    open.event(0.5, "open");
    sparkles(open, 0.5, 0.5);
    jets(open, 1.0);

    // Open and glowing; the rays turn one ray-spacing per loop so it repeats seamlessly.
    auto& idle = s.animation("idleOpen");
    idle.color("lock", {{0, unlocked}});
    idle.rotate("hinge", {{0, -78}, {0.6, -75}, {1.2, -78}});
    idle.color("light", {{0, white(0.85)}, {0.6, white(1)}, {1.2, white(0.85)}});
    idle.scale("light", {{0, 1, 1}, {0.6, 1.08, 1.08}, {1.2, 1, 1}});
    idle.color("rays", {{0, white(0.9)}, {1.2, white(0.9)}});
    // Starts at the 25 degrees where open stops. The end, 55, looks the same as 25 because the
    // twelve rays are 30 degrees apart.
    idle.rotate("rays", {{0, 25}, {1.2, 55}});
    idle.translate("box", {{0, 0, 0}, {0.6, 0, -2}, {1.2, 0, 0}});
    sparkles(idle, 0, 1.2);
    jets(idle, 1.2);

    auto& close = s.animation("close");
    // The lid lands at 0.3, just as the light reaches zero, then bounces once by 8 degrees; the
    // lock turns red only after it has come to rest.
    close.rotate("hinge", {{0, -78}, {0.3, 0}, {0.36, -8}, {0.42, 0}});
    close.color("light", {{0, white(0.85)}, {0.3, white(0)}});
    close.color("rays", {{0, white(0.9)}, {0.25, white(0)}});
    close.rotate("rays", {{0, 55}, {0.25, 60}});
    close.color("lock", {{0, unlocked}, {0.45, unlocked}, {0.5, locked}});
    close.translate("box", {{0, 0, 0}, {0.3, 0, 0}, {0.36, 0, 1.5}, {0.45, 0, 0}});
    for (int i = 0; i < 5; ++i) close.color("sparkle" + std::to_string(i), {{0, white(0)}});
    jets(close, 0.6);
    s.write(out);
}

// --- Minimap -------------------------------------------------------------
// Five stations in a row, about 290 x 60 on screen: four enemies and the
// guardian. Each animation lights the encounter just won and moves the
// hero's marker on to the next.

constexpr double kGap = 60, kNodeR = 13;
// Station 3 is the centre of the map: station 1 lies at -120 and station 5, the guardian, at 120.
double nodeX(int i) { return (i - 3) * kGap; }  // i = 1..5

void nodeOff(Art& a, int n) {
    double c = a.width() / 2;
    a.circle(c, c + 1, kNodeR), a.fill(kInk.alpha(0.5));
    a.circle(c, c, kNodeR), a.fillVertical(kSteelLight, kSteel.darker(0.3), true), a.stroke(kInk, 2);
    a.text(std::to_string(n), Font::Black, 14, c, c, kCream.alpha(0.85));
}

// The canvas is larger than nodeOff's to make room for the halo, but the disc keeps the radius
// kNodeR, so swapping the two pictures doesn't change the station's size.
void nodeOn(Art& a) {
    double c = a.width() / 2;
    a.circle(c, c, c), a.fillRadial(c, c, c, kCyan.alpha(0.6), kCyan.alpha(0));
    a.circle(c, c, kNodeR), a.fillVertical(kCyan.lighter(0.35), kCyanDark, true), a.stroke(kInk, 2);
    // A tick: this one is beaten.
    cairo_t* cr = a.cr();
    cairo_move_to(cr, c - 5, c), cairo_line_to(cr, c - 1.5, c + 4), cairo_line_to(cr, c + 5.5, c - 4.5);
    // The first stroke keeps the path, so the white tick lies on the same line inside a wider dark
    // outline.
    a.stroke(kInk, 4.2, true), a.stroke(kWhite, 2.2);
}

// Both looks share one canvas size and badge radius (15 on a 36 canvas), so they can be swapped in
// one slot.
void guardian(Art& a, bool boss) {
    double c = a.width() / 2, r = c - 3;
    Rgb body = boss ? kRed : kOrange;
    a.circle(c, c, c), a.fillRadial(c, c, c, body.alpha(0.55), body.alpha(0));
    a.circle(c, c + 1.5, r), a.fill(kInk.alpha(0.5));
    a.circle(c, c, r), a.fillVertical(body.lighter(0.25), body.darker(0.35), true), a.stroke(kInk, 2.2);
    cairo_t* cr = a.cr();
    if (boss) {
        // Skull: cranium, jaw, dark eyes.
        a.circle(c, c - 1.5, r * 0.52), a.fill(kCream, true), a.stroke(kInk, 1.4);
        a.roundRect(c - r * 0.3, c + r * 0.2, r * 0.6, r * 0.4, 2), a.fill(kCream, true), a.stroke(kInk, 1.4);
        a.circle(c - r * 0.22, c - 2, r * 0.15), a.fill(kInk);
        a.circle(c + r * 0.22, c - 2, r * 0.15), a.fill(kInk);
        for (int i = -1; i <= 1; ++i)
            cairo_move_to(cr, c + i * r * 0.15, c + r * 0.25), cairo_line_to(cr, c + i * r * 0.15, c + r * 0.55);
        // One stroke draws all three tooth lines, which the loop gathered in a single path.
        a.stroke(kInk, 1);
    } else {
        // Mini-boss: a horned helmet badge.
        a.polygon({c - r * 0.55, c - r * 0.1, c - r * 0.75, c - r * 0.7, c - r * 0.25, c - r * 0.35});
        a.fill(kCream, true), a.stroke(kInk, 1.2);
        a.polygon({c + r * 0.55, c - r * 0.1, c + r * 0.75, c - r * 0.7, c + r * 0.25, c - r * 0.35});
        a.fill(kCream, true), a.stroke(kInk, 1.2);
        // Painted after the horns so that it covers their inner ends.
        a.roundRect(c - r * 0.5, c - r * 0.4, r, r * 0.9, r * 0.35), a.fillVertical(kSteelLight, kSteel, true),
            a.stroke(kInk, 1.4);
        a.roundRect(c - r * 0.32, c - r * 0.05, r * 0.64, r * 0.2, 1), a.fill(kGold);
    }
}

void pathLine(Art& a, const Rgb& c) {
    double w = a.width(), h = a.height();
    a.roundRect(0.5, 0.5, w - 1, h - 1, h / 2), a.fill(c, true), a.stroke(kInk, 1);
}

// Heights are fixed for a 24 high canvas. With the bone 26 above the station, the tip at y 23 ends
// 15 above its centre, 2 clear of the rim.
void marker(Art& a) {
    double w = a.width(), c = w / 2;
    // The hero's head in a pin pointing down at its station.
    a.polygon({c - 5, 17, c + 5, 17, c, 23});
    a.fill(kCream, true), a.stroke(kInk, 1.4);
    a.circle(c, 10, 9), a.fill(kCream, true), a.stroke(kInk, 1.6);
    a.roundRect(c - 6.5, 4.5, 13, 10, 4), a.fillVertical(kSteelLight.lighter(0.3), kSteel, true), a.stroke(kInk, 1.2);
    a.roundRect(c - 4.5, 7, 9, 4, 2), a.fill(kCyan.lighter(0.2));
}

void minimap(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("map", "fx", 0, 0);
    // 60 - 26 - 4 = 30: the distance between two stations less both radii and a gap of 2 at each
    // end.
    const double segLen = kGap - 2 * kNodeR - 4;
    for (int i = 1; i <= 4; ++i) {
        std::string n = "path" + std::to_string(i);
        s.bone(n, "map", nodeX(i) + kNodeR + 2, 0);
        s.region(
            n + "off", n, "path_off", segLen, 6, [](Art& a) { pathLine(a, kSteel.darker(0.2)); }, segLen / 2, 0);
        // The lit line has its own bone at the left end, so scaling x from 0 to 1 fills it
        // rightwards while the unlit line beneath keeps its length.
        s.bone(n + "lit", n, 0, 0);
        s.region(
            n + "on", n + "lit", "path_on", segLen, 6, [](Art& a) { pathLine(a, kCyan); }, segLen / 2, 0);
    }
    for (int i = 1; i <= 4; ++i) {
        std::string n = "node" + std::to_string(i);
        s.bone(n, "map", nodeX(i), 0);
        s.region(n, n, "node_off" + std::to_string(i), 2 * kNodeR + 4, 2 * kNodeR + 4, [i](Art& a) { nodeOff(a, i); });
        // A second picture in the same slot; the stage animations choose between it and the
        // numbered one.
        s.region(n, n, "node_on", 2 * kNodeR + 12, 2 * kNodeR + 12, nodeOn);
    }
    s.bone("guardian", "map", nodeX(5), 0);
    s.region("guardian", "guardian", "guardian_miniboss", 36, 36, [](Art& a) { guardian(a, false); });
    s.region("guardian", "guardian", "guardian_boss", 36, 36, [](Art& a) { guardian(a, true); });
    s.bone("target", "map", nodeX(1), 0);
    s.region("target", "target", "target_ring", 40, 40, [](Art& a) { softRing(a, kGold.lighter(0.3), 3); });
    s.bone("flash", "map", nodeX(1), 0);
    s.region("flash", "flash", "node_flash", 44, 44, [](Art& a) { glow(a, kWhite.alpha(0.9), 0.3); });
    s.bone("marker", "map", nodeX(1), -26);
    s.region("marker", "marker", "marker", 24, 24, marker);

    for (int count = 1; count <= 4; ++count) {
        for (bool boss : {false, true}) {
            auto& an = s.animation("stage" + std::to_string(count) + (boss ? "boss" : "miniboss"));
            // These times must stay in this order. The ring's last key falls at arrive + 0.75 =
            // 1.95, just inside L, so a later arrival needs a longer L.
            const double L = 2.0, won = 0.35, go = 0.55, arrive = 1.2;
            an.attachment("guardian", {{0, boss ? "guardian_boss" : "guardian_miniboss"}});
            an.scale("map", {{0, 0.85, 0.85}, {0.15, 1.03, 1.03}, {0.25, 1, 1}});
            for (int i = 1; i <= 4; ++i) {
                std::string node = "node" + std::to_string(i), path = "path" + std::to_string(i);
                if (i < count)
                    an.attachment(node, {{0, "node_on"}});
                else if (i == count)
                    an.attachment(node, {{0, "node_off" + std::to_string(i)}, {won, "node_on"}});
                else
                    an.attachment(node, {{0, "node_off" + std::to_string(i)}});
                if (i == count) an.scale(node, {{0, 1, 1}, {won, 1, 1}, {won + 0.08, 1.35, 1.35}, {won + 0.25, 1, 1}});
                // The path behind the hero is lit; the stretch it walks now fills as it goes.
                double lit = i < count ? 1 : 0;
                // Filling runs from go to arrive, the same span as the marker's hop, so line and
                // hero advance together.
                if (i == count)
                    an.scale(path + "lit", {{0, 0, 1}, {go, 0, 1}, {arrive, 1, 1}});
                else
                    an.scale(path + "lit", {{0, lit, 1}});
            }
            // Offsets from station 1, where the marker, flash and ring are set up. For count 2
            // they are 60 and 120, which puts the hero at x -60 and then at 0.
            double from = (count - 1) * kGap, to = count * kGap;
            an.translate("flash", {{0, from, 0}});
            // Zero scale keeps the flash out of sight until the win.
            an.scale("flash", {{0, 0, 0}, {won, 0, 0}, {won + 0.1, 1.2, 1.2}, {won + 0.4, 1.6, 1.6}});
            an.color("flash", {{0, white(1)}, {won + 0.1, white(1)}, {won + 0.4, white(0)}});
            std::vector<Key2> hopKeys = {{0, from, 0}, {go, from, 0}};
            for (int j = 1; j <= 6; ++j) {
                double f = j / 6.0;
                // Samples a parabola at six points: the lift is 0 at both ends and 16 at f = 0.5,
                // while x moves evenly.
                hopKeys.push_back({go + (arrive - go) * f, from + (to - from) * f, -16 * 4 * f * (1 - f)});
            }
            an.translate("marker", hopKeys);
            an.scale("marker", {{0, 1, 1}, {arrive, 1, 1}, {arrive + 0.08, 1.2, 0.8}, {arrive + 0.2, 1, 1}});
            // The next station calls: a ring pulses round it once the marker is there.
            an.translate("target", {{0, to, 0}});
            an.scale("target", {{0, 0, 0},
                                {arrive, 0, 0},
                                {arrive + 0.25, 1.1, 1.1},
                                {arrive + 0.5, 0.85, 0.85},
                                {arrive + 0.75, 1.1, 1.1}});
            an.color("target", {{0, white(1)}, {L - 0.1, white(1)}, {L, white(0.3)}});
            // Only after the fourth win is the guardian the next station, so only then does it
            // swell as the hero arrives.
            if (count == 4)
                an.scale("guardian", {{0, 1, 1}, {arrive, 1, 1}, {arrive + 0.15, 1.2, 1.2}, {arrive + 0.35, 1, 1}});
            an.lasts(L);
        }
    }
    // Comes last, once all bones, regions and animations have been added.
    s.write(out);
}

const Register kProps({}, {}, {{"lootbox", lootbox}, {"minimap", minimap}});

}  // namespace
}  // namespace assetgen::fx
