// The missiles the ranged enemies throw at the hero. Each is small (a few
// dozen units on screen), flies left in a straight line moved by the battle,
// and plays its own loop 2.5 times faster than authored (the torrent at
// authored speed). The lobbed kinds carry a "lob" loop: one hop of an arc
// with a tumble, since the battle itself only moves them straight.
#include "fx_common.h"

namespace assetgen::fx {
namespace {

// Authored seconds per second of play for every kind but the torrent.
constexpr double kPlaySpeed = 2.5;

// One hop of "lob" lasts the flight of the one shot that is lobbed, so the
// arc comes down on the aim point as the battle's straight flight ends
// there. The manifest entry carries that flight ("lobFlightMs": the
// thrower's time left at its shoot event times its flight factor); kinds
// that nothing lobs keep `fallback`.
double lobPeriod(const SkeletonSpec& spec, double fallback) {
    // The value defaults to 0 when the entry has no lobFlightMs, so a missing, zero or negative
    // flight falls through to the caller's `fallback` below.
    double ms = spec.entry.value("lobFlightMs", 0.0);
    // Loops are authored 2.5 times longer than they play, so a flight in milliseconds turns into
    // authored seconds here: 600 ms gives 0.6 * 2.5 = 1.5. Leaving the factor out would bring the
    // arc down well before the shot arrives.
    return ms > 0 ? ms / 1000 * kPlaySpeed : fallback;
}

// One hop of height `h` on `bone` over `period`, parabolic.
void hop(AnimationWriter& an, const std::string& bone, double period, double h) {
    std::vector<Key2> k;
    // Nine keys cut the parabola into eight equal steps. An odd number of keys puts one exactly on
    // the peak, at i = 4.
    for (int i = 0; i <= 8; ++i) {
        double t = i / 8.0;
        // Negative y is up. 4t(1 - t) is 0 at both ends and 1 in the middle, so for h = 36 the
        // keys run 0, -15.75, -27, -33.75, -36 and back down the same way. The hop starts and ends
        // at height 0, so the loop closes without a jump.
        k.push_back({period * t, 0, -4 * h * t * (1 - t)});
    }
    // This takes the bone's translate track, so a lob that uses hop must leave translation of that
    // bone alone. The shared `parts` lambdas key scale, rotation, colour or attachments for this
    // reason.
    an.translate(bone, k);
}

// Each kind calls this last, after its bones, regions and animations are complete; whatever is
// added to the writer afterwards does not reach `out`.
void write(const SkeletonWriter& s, const std::string& out) { s.write(out); }

// A value running from 0 to 1 once per `period`, starting at phase f0 and
// wrapping back to 0 on the way: calls key(t, f) for each key.
template <class F>
void cycle(double period, double f0, F key) {
    // The moment the value reaches 1. With period 0.6 and f0 = 0.25 it is 0.45, and the keys
    // become (0, 0.25), (0.45, 1), (0.451, 0), (0.6, 0.25).
    double wrap = period * (1 - f0);
    key(0, f0);
    // With f0 = 0 the wrap falls on the end of the loop, so no inner pair is needed and the loop's
    // own restart does the jump. The tolerance keeps rounding from producing a second key at
    // almost the same time as the first or last one.
    if (wrap < period - 1e-6 && wrap > 1e-6) {
        key(wrap, 1);
        // Two keys cannot share a time, so the drop back to 0 takes a thousandth of a second.
        // Hence period * f0 has to be 0 or more than 0.001, or this key would land past the
        // closing one; the smallest nonzero phase used here leaves 0.15 s.
        key(wrap + 0.001, 0);
    }
    // A staggered cycle ends on the value it began with, so it joins up. One that starts at 0 must
    // end at 1 instead, or it would never move at all.
    key(period, f0 > 1e-6 ? f0 : 1);
}

// --- Energy ball ---------------------------------------------------------

const Rgb kPlasma = hex(0x47f0c8);

// The halo hangs on `body` while the ball and the sparks sit on bones of their own, so `core` and
// `orbit` can turn in opposite directions without turning the halo. The hop moves `body`, which
// carries everything with it.
void energyBall(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.bone("core", "body", 0, 0);
    s.bone("orbit", "body", 0, 0);
    s.bone("spark1", "orbit", 12, 0);
    s.bone("spark2", "orbit", -12, 0);
    s.region("halo", "body", "ball_halo", 44, 44, [](Art& a) { glow(a, kPlasma.alpha(0.8)); });
    s.region("core", "core", "ball_core", 22, 22, [](Art& a) {
        double c = 11;
        a.circle(c, c, 10), a.fillRadial(c - 2, c - 2, 11, kWhite, kPlasma.mix(kCyan, 0.4), true),
            a.stroke(kCyanDark, 1.2);
        // Swirls of charge inside the ball.
        cairo_t* cr = a.cr();
        // Three arcs of 1.3 radians start 2.1 apart, close to a third of a turn, leaving gaps of
        // about 0.8. The gaps are what make the core's rotation visible, since a plain shaded disc
        // would look the same at any angle.
        for (int i = 0; i < 3; ++i) {
            // Starting a new sub-path drops the current point; otherwise cairo_arc would first
            // draw a straight line from it to the start of the arc.
            cairo_new_sub_path(cr);
            cairo_arc(cr, c, c, 6.5, i * 2.1, i * 2.1 + 1.3);
            a.stroke(kWhite.alpha(0.85), 1.3);
        }
        a.circle(c - 3, c - 3.5, 2.5), a.fill(kWhite.alpha(0.9));
    });
    for (const char* sp : {"spark1", "spark2"})
        s.region(sp, sp, "ball_spark", 9, 9, [](Art& a) { twinkle(a, kPlasma); });

    // Shared by both loops, with every key time expressed as a share of p, so the same motion
    // stretches to fit a lob of any length. First and last keys are equal on the scale and colour
    // tracks, which keeps the repeat smooth.
    auto parts = [](AnimationWriter& an, double p) {
        // Width and height change in opposite directions, 1.08 against 0.94 and then the reverse,
        // so the ball wobbles like a soft body rather than growing and shrinking.
        an.scale("body", {{0, 1, 1}, {p / 4, 1.08, 0.94}, {p / 2, 1, 1}, {p * 3 / 4, 0.94, 1.08}, {p, 1, 1}});
        an.rotate("orbit", spin(p));
        an.rotate("core", spin(p, 0, -1));
        an.color("halo", {{0, white(1)}, {p / 2, white(0.6)}, {p, white(1)}});
    };
    parts(s.animation("idle"), 0.8);
    // Held by reference because the keys have to land in the animation the writer owns; keys added
    // to a copy would not be in the output.
    auto& lob = s.animation("lob");
    double p = lobPeriod(spec, 1.5);
    parts(lob, p);
    hop(lob, "body", p, 36);
    write(s, out);
}

// --- Debris --------------------------------------------------------------

void scrapPlate(Art& a) {
    // The outline mixes shares of the box with fixed margins of 2 or 3 units, which leave room for
    // the 1.6 wide ink line at the borders.
    double w = a.width(), h = a.height();
    a.polygon({2, h * 0.3, w * 0.35, 2, w * 0.62, h * 0.16, w - 2, h * 0.08, w * 0.86, h * 0.55, w - 3, h - 3, w * 0.45,
               h * 0.84, w * 0.2, h - 2, 3, h * 0.66});
    a.fillVertical(kSteelLight.lighter(0.2), kSteel.darker(0.2), true), a.stroke(kInk, 1.6);
    // Torn rivet line and a scorched edge.
    for (int i = 0; i < 3; ++i) a.circle(w * (0.3 + i * 0.18), h * 0.42, 1.4), a.fill(kInk.alpha(0.7));
    cairo_move_to(a.cr(), w * 0.2, h * 0.7), cairo_line_to(a.cr(), w * 0.7, h * 0.6);
    a.stroke(kOrange.alpha(0.8), 1.4);
}

// The bolt and the spring are children of `tumble`, so they swing round the plate as it turns. The
// glow is on `body` and stays put.
void debri(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.bone("tumble", "body", 0, 0);
    // Offsets are relative to the parent bone, and a parent is declared before its children
    // throughout these functions.
    s.bone("bolt", "tumble", 9, 7);
    s.bone("spring", "tumble", -10, -8, 30);
    s.region("glow", "body", "debri_glow", 40, 40, [](Art& a) { glow(a, kOrange.alpha(0.35)); });
    s.region("plate", "tumble", "debri_plate", 28, 24, scrapPlate);
    s.region("bolt", "bolt", "debri_bolt", 11, 11, [](Art& a) {
        a.polygon({5.5, 0.8, 10, 3.2, 10, 7.8, 5.5, 10.2, 1, 7.8, 1, 3.2});
        a.fillVertical(kGold.lighter(0.2), kGold.darker(0.4), true), a.stroke(kInk, 1.2);
        a.circle(5.5, 5.5, 1.8), a.fill(kInk);
    });
    s.region("spring", "spring", "debri_spring", 14, 8, [](Art& a) {
        cairo_t* cr = a.cr();
        cairo_move_to(cr, 1, 4);
        for (int i = 0; i < 6; ++i) cairo_line_to(cr, 2 + i * 2.1, i % 2 ? 7 : 1);
        cairo_line_to(cr, 13, 4);
        // One zigzag is stroked twice, first 2.6 wide in ink and then 1.3 wide in steel, so 0.65
        // of ink shows on each side of the wire. The wide stroke has to come first or it would
        // cover the narrow one.
        a.stroke(kInk, 2.6, true), a.stroke(kSteelLight.lighter(0.4), 1.3);
    });
    // The spin and the glow both last 1.0, so they restart together.
    s.animation("idle").rotate("tumble", spin(1.0)).color("glow", {{0, white(1)}, {0.5, white(0.5)}, {1, white(1)}});
    auto& lob = s.animation("lob");
    double p = lobPeriod(spec, 1.5);
    // Whole turns, so the scrap lands the way it left.
    lob.rotate("tumble", spin(p, 0, -std::round(p)));
    hop(lob, "body", p, 44);
    write(s, out);
}

// --- Fire nova -------------------------------------------------------------

void novaRing(Art& a) {
    double c = a.width() / 2, r = c * 0.62;
    cairo_t* cr = a.cr();
    // Flame tongues licking outwards all round.
    for (int i = 0; i < 12; ++i) {
        // Twelve tongues at 30 degrees each close the circle.
        double t = i * M_PI / 6;
        cairo_save(cr);
        // Moves the origin to the tongue's foot on the ring, then turns it so that local up points
        // away from the centre. At i = 3, t is a quarter turn, the foot is at the bottom of the
        // ring, and the total rotation of half a turn makes the tongue point down.
        cairo_translate(cr, c + r * std::cos(t), c + r * std::sin(t));
        cairo_rotate(cr, t + M_PI / 2);
        // Long and short tongues alternate: in the 56 unit image c is 28, giving heights of about
        // 20.2 and 15.4. The number of tongues has to stay even, or two long ones would meet where
        // the circle closes.
        double fw = c * 0.42, fh = c * (i % 2 ? 0.55 : 0.72);
        flameShape(a, 0, fh * 0.35, fw, fh, fw * 0.3);
        a.fillVertical(kRed.alpha(0.85), kGold, true), a.stroke(kRed.darker(0.2), 0.8);
        // Undoes this tongue's move and turn, so that the next one, and the ring after the loop,
        // are again placed from the image's own corner.
        cairo_restore(cr);
    }
    // The band is drawn after the tongues so that it covers their feet.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    a.stroke(kOrange, c * 0.22, true), a.stroke(kGold.lighter(0.5), c * 0.08);
}

// Two rings share the one image; the second is set up at 0.7 of the size and starts 15 degrees
// round, half the spacing between tongues. They turn against each other, which makes the edge
// appear to boil without any redrawn frames.
void firenova(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.bone("ring", "body", 0, 0);
    s.bone("ring2", "body", 0, 0, 0, 0.7, 0.7);
    s.region("glow", "body", "nova_glow", 70, 70, [](Art& a) { glow(a, kOrange.alpha(0.75)); });
    s.region("ring2", "ring2", "nova_ring", 56, 56, novaRing);
    s.region("ring", "ring", "nova_ring", 56, 56, novaRing);
    s.region("core", "body", "nova_core", 24, 24, [](Art& a) { glow(a, kGold.lighter(0.6), 0.45); });
    auto parts = [](AnimationWriter& an, double p) {
        an.rotate("ring", spin(p));
        an.rotate("ring2", spin(p, 15, -1));
        an.scale("ring", pulse2(p, 0.92, 1.08, 4));
        // The limits are given in the opposite order to those of `ring`, so one ring swells while
        // the other draws in.
        an.scale("ring2", pulse2(p, 1.1, 0.92, 4));
        an.color("glow",
                 {{0, white(1)}, {p / 4, white(0.65)}, {p / 2, white(1)}, {p * 3 / 4, white(0.65)}, {p, white(1)}});
    };
    parts(s.animation("idle"), 0.8);
    auto& lob = s.animation("lob");
    // This lob has a fixed length and does not read lobFlightMs. The same 1.6 must go to `parts`
    // and to `hop`, or the tracks of the loop would end at different times.
    parts(lob, 1.6);
    hop(lob, "body", 1.6, 24);
    write(s, out);
}

// --- Flame ---------------------------------------------------------------

void flameKind(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.bone("tongue", "body", 4, 0);
    // Both flame images go into the one slot `tongue`, and the attachment keys in `parts` choose
    // which of them is showing.
    s.region("glow", "body", "flame_glow", 42, 36, [](Art& a) { glow(a, kOrange.alpha(0.7)); });
    // Drawn tip up, turned so the tail trails to the right of a flame flying left.
    s.region(
        "tongue", "tongue", "flame_a", 24, 38, [](Art& a) { flame(a, 2); }, 6, 0, 90);
    s.region(
        "tongue", "tongue", "flame_b", 24, 38, [](Art& a) { flame(a, -3); }, 6, 0, 90);
    s.region(
        "heart", "body", "flame_heart", 14, 14, [](Art& a) { glow(a, kWhite, 0.5); }, -4, 0);
    // `flickers` has to be even. The scale alternates by odd and even steps, so only an even count
    // ends on the pair it started with, 0.95 and 1.05. The two calls use 4 steps of 0.1 s and 14
    // steps of about 0.107 s, which keeps the flicker at nearly the same rate in both loops.
    auto parts = [](AnimationWriter& an, double p, int flickers) {
        std::vector<KeyName> names;
        std::vector<Key2> sc;
        for (int i = 0; i <= flickers; ++i) {
            double t = p * i / flickers;
            // No image key is written at the very end, because the restart at time 0 brings
            // flame_a back by itself.
            if (i < flickers) names.push_back({t, i % 2 ? "flame_b" : "flame_a"});
            sc.push_back({t, i % 2 ? 1.15 : 0.95, i % 2 ? 0.9 : 1.05});
        }
        an.attachment("tongue", names);
        an.scale("tongue", sc);
        an.color("glow", {{0, white(1)}, {p / 2, white(0.7)}, {p, white(1)}});
    };
    parts(s.animation("idle"), 0.4, 4);
    auto& lob = s.animation("lob");
    parts(lob, 1.5, 14);
    hop(lob, "body", 1.5, 26);
    // The flame is level at 0.75, the top of the hop, and tilted equally far either way at the
    // ends. The jump from -25 back to 25 falls on the landing, where the path itself turns sharply
    // from down to up.
    lob.rotate("body", {{0, 25}, {0.75, 0}, {1.5, -25}});
    write(s, out);
}

// --- Fireball --------------------------------------------------------------

void fireballCore(Art& a) {
    double c = a.width() / 2;
    a.circle(c, c, c - 1), a.fillRadial(c - 3, c - 3, c * 1.2, kGold.lighter(0.7), kRed, true),
        a.stroke(kRed.darker(0.35), 1.5);
    cairo_t* cr = a.cr();
    // Molten swirls so the spin shows.
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, c * 0.6, i * 2.09, i * 2.09 + 1.2);
        a.stroke(kGold.lighter(0.4).alpha(0.9), 2);
    }
    // The highlight is part of the spinning image, so it travels round the ball with the swirls.
    a.circle(c - c * 0.35, c - c * 0.35, c * 0.22), a.fill(kWhite.alpha(0.8));
}

void flameball(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    // The tail bone sits at 8 and its image is centred 18 further on, at 26. Turned on its side,
    // the 56 unit flame reaches from -2 to 54, so its root lies within the 32 unit ball and no gap
    // opens between them.
    s.bone("tail", "body", 8, 0);
    s.bone("core", "body", 0, 0);
    s.region("glow", "body", "fireball_glow", 62, 62, [](Art& a) { glow(a, kOrange.alpha(0.75)); });
    s.region(
        "tail", "tail", "fireball_tail", 30, 56, [](Art& a) { flame(a, 3); }, 18, 0, 90);
    s.region("core", "core", "fireball_core", 32, 32, fireballCore);
    auto parts = [](AnimationWriter& an, double p) {
        // The image is turned inside the bone, so the bone's x is the length of the tail: 1.25
        // with 0.88 makes it longer and thinner. It stretches from the bone's origin near the
        // ball, not from the flame's middle.
        an.scale("tail", {{0, 1, 1}, {p / 4, 1.25, 0.88}, {p / 2, 0.95, 1.05}, {p * 3 / 4, 1.2, 0.9}, {p, 1, 1}});
        an.rotate("core", spin(p, 0, -1));
        an.color("glow", {{0, white(1)}, {p / 2, white(0.7)}, {p, white(1)}});
    };
    parts(s.animation("idle"), 0.6);
    auto& lob = s.animation("lob");
    parts(lob, 1.5);
    hop(lob, "body", 1.5, 26);
    lob.rotate("body", {{0, 25}, {0.75, 0}, {1.5, -25}});
    write(s, out);
}

// --- Floor shockwave -----------------------------------------------------

void shockwave(Art& a) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    // A wall of force leaning forward (left), brightest at its leading edge.
    cairo_move_to(cr, w * 0.12, h - 2);
    cairo_curve_to(cr, w * 0.1, h * 0.45, w * 0.35, h * 0.05, w * 0.55, 2);
    cairo_curve_to(cr, w * 0.5, h * 0.35, w * 0.7, h * 0.7, w - 2, h - 2);
    // The closing line runs along h - 2 and gives the wave a flat foot to stand on the floor.
    cairo_close_path(cr);
    a.fillVertical(kGold.alpha(0.95), kRed.alpha(0.75), true), a.stroke(kRed.darker(0.2), 1.2);
    cairo_move_to(cr, w * 0.2, h - 4);
    cairo_curve_to(cr, w * 0.2, h * 0.5, w * 0.38, h * 0.2, w * 0.5, h * 0.12);
    a.stroke(kWhite.alpha(0.9), 2.2);
}

void dustCloud(Art& a) {
    double w = a.width(), h = a.height();
    // A fixed seed gives the same cloud on every run. The three draws per puff happen in the order
    // written, so swapping them or adding another changes the whole picture.
    Rand r(5);
    for (int i = 0; i < 6; ++i) {
        double x = r.in(w * 0.2, w * 0.8), y = r.in(h * 0.45, h * 0.65), rr = r.in(h * 0.25, h * 0.4);
        // Each puff fades to zero alpha at exactly its own radius, so the six overlap without
        // visible rims.
        a.circle(x, y, rr), a.fillRadial(x, y, rr, hex(0x8a7a6a, 0.8), hex(0x5a4a40, 0));
    }
}

void floorKind(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.bone("wave", "body", 0, 18);  // leans from its foot on the floor
    // Rocks, streaks and rings below are keyed from the origin: translate keys add to the setup pose.
    s.bone("rock1", "body", 0, 0);
    s.bone("rock2", "body", 0, 0);
    s.bone("rock3", "body", 0, 0);
    s.region("glow", "body", "floor_glow", 80, 50, [](Art& a) { glow(a, kOrange.alpha(0.6)); });
    s.region("dust", "body", "floor_dust", 70, 26, dustCloud, 12, 8);
    // The -22 is half the image's height of 44, which places its bottom edge on the bone at y =
    // 18. Scaling the bone then stretches the wave upwards while its foot stays on the floor. A
    // change of image height needs the same change here.
    s.region("wave", "wave", "floor_wave", 56, 44, shockwave, 0, -22);
    for (const char* r : {"rock1", "rock2", "rock3"})
        s.region(r, r, "floor_rock", 7, 7, [](Art& a) {
            a.polygon({1, 3, 3, 0.8, 6.2, 2, 5.5, 6, 1.8, 6.2});
            a.fill(hex(0x6b5b50), true), a.stroke(kInk, 0.8);
        });
    // This skeleton has neither idle nor lob; this is its one loop.
    auto& an = s.animation("floorProjectile");
    double p = 0.6;
    an.scale("wave", {{0, 1, 1}, {p / 4, 0.95, 1.12}, {p / 2, 1.04, 0.94}, {p * 3 / 4, 0.95, 1.1}, {p, 1, 1}});
    an.color("dust", {{0, white(0.9)}, {p / 2, white(0.5)}, {p, white(0.9)}});
    an.scale("body", pulse2(p, 1, 1.02));
    const char* rocks[] = {"rock1", "rock2", "rock3"};
    for (int i = 0; i < 3; ++i) {
        // Each rock starts 9 units further back and jumps 4 higher than the one before: x0 is 4,
        // 13, 22 and the jump 10, 14, 18.
        double x0 = 4 + i * 9, jump = 10 + i * 4;
        std::vector<Key2> k;
        for (int j = 0; j <= 6; ++j) {
            // The rocks are a third of a loop apart. Taking the fraction brings the last key round
            // to the same phase as the first, so the loop joins up. The second rock begins at ph =
            // 1/3, with x = 13 + 4.67 = 17.67 and y = 16 - 12.44 = 3.56.
            double t = j / 6.0, ph = std::fmod(t + i / 3.0, 1.0);
            k.push_back({p * t, x0 + ph * 14, 16 - 4 * jump * ph * (1 - ph)});
        }
        an.translate(rocks[i], k);
        an.rotate(rocks[i], spin(p, i * 40));
    }
    write(s, out);
}

// --- Magnet --------------------------------------------------------------

void horseshoe(Art& a) {
    double w = a.width(), h = a.height(), cx = w * 0.62, cy = h / 2, ro = h * 0.46, ri = h * 0.22;
    cairo_t* cr = a.cr();
    // A U opening to the left, towards the hero.
    auto shape = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.08, cy - ro);
        cairo_line_to(cr, cx, cy - ro);
        cairo_arc(cr, cx, cy, ro, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, w * 0.08, cy + ro);
        cairo_line_to(cr, w * 0.08, cy + ri);
        cairo_line_to(cr, cx, cy + ri);
        // The inner bend has to run backwards, from bottom to top through the right side. Plain
        // cairo_arc would go on from a quarter turn through the left and bulge across the opening.
        cairo_arc_negative(cr, cx, cy, ri, M_PI / 2, -M_PI / 2);
        cairo_line_to(cr, w * 0.08, cy - ri);
        cairo_close_path(cr);
    };
    shape();
    a.fillVertical(kRed.lighter(0.3), kRed.darker(0.3), true), a.stroke(kInk, 1.8);
    // Silver pole tips.
    for (double y0 : {cy - ro, cy + ri}) {
        a.roundRect(w * 0.08, y0, w * 0.2, ro - ri, 1);
        a.fillVertical(kWhite, kSteelLight, true), a.stroke(kInk, 1.4);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, (ro + ri) / 2 + 2, -M_PI / 2.5, 0);
    a.stroke(kWhite.alpha(0.5), 1.6);
}

void fieldArc(Art& a) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    cairo_new_sub_path(cr);
    // The centre lies beyond the right edge, so only a shallow piece bulging left falls inside. At
    // 14 by 36 it is at x = 18.2 with radius 15.4, and the arc's leftmost point is at 2.8.
    cairo_arc(cr, w * 1.3, h / 2, w * 1.1, M_PI - 0.95, M_PI + 0.95);
    a.stroke(kPurple.lighter(0.4).alpha(0.45), 5, true), a.stroke(kCyan.lighter(0.5), 1.8);
}

void magnet(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.bone("magnet", "body", 4, 0);
    // The field bones hang on `body` rather than on `magnet`, so the rocking of the horseshoe does
    // not tilt the lines.
    s.bone("field1", "body", 0, 0);
    s.bone("field2", "body", 0, 0);
    s.region("glow", "body", "magnet_glow", 50, 44, [](Art& a) { glow(a, kPurple.alpha(0.55)); });
    s.region("field1", "field1", "magnet_field", 14, 36, fieldArc);
    s.region("field2", "field2", "magnet_field", 14, 36, fieldArc);
    s.region("magnet", "magnet", "magnet_body", 34, 34, horseshoe);
    auto& an = s.animation("idle");
    double p = 0.8;
    an.rotate("magnet", {{0, -8}, {p / 2, 8}, {p, -8}});
    // Field lines run out from the poles and fade, one half a beat behind the other.
    an.translate("field1", {{0, -10, 0}, {p, -26, 0}});
    an.scale("field1", {{0, 0.6, 0.6}, {p, 1.3, 1.3}});
    an.color("field1", {{0, white(1)}, {p, white(0)}});
    // The path of field1, begun half way. It starts at the midpoint -18, reaches -26 at p / 2,
    // snaps to -10 a thousandth later and comes back to -18. Scale and colour use midpoints 0.95
    // and 0.5 and the same four times; all three must snap together, or a faded line would be seen
    // jumping back.
    an.translate("field2", {{0, -18, 0}, {p / 2, -26, 0}, {p / 2 + 0.001, -10, 0}, {p, -18, 0}});
    an.scale("field2", {{0, 0.95, 0.95}, {p / 2, 1.3, 1.3}, {p / 2 + 0.001, 0.6, 0.6}, {p, 0.95, 0.95}});
    an.color("field2", {{0, white(0.5)}, {p / 2, white(0)}, {p / 2 + 0.001, white(1)}, {p, white(0.5)}});
    an.color("glow", {{0, white(0.7)}, {p / 2, white(1)}, {p, white(0.7)}});
    write(s, out);
}

// --- Rockets (one image set, two exports) -----------------------------------

// Nose to the left in a w x h box.
void rocketBody(Art& a, double w, double h) {
    double cy = h / 2;
    // Fins at the back (right).
    a.polygon({w * 0.7, cy - 2, w - 1, 0.5, w - 3, cy - 1});
    a.fill(kRed.darker(0.1), true), a.stroke(kInk, 1.2);
    a.polygon({w * 0.7, cy + 2, w - 1, h - 0.5, w - 3, cy + 1});
    a.fill(kRed.darker(0.1), true), a.stroke(kInk, 1.2);
    // Hull with a red nose pointing left.
    cairo_t* cr = a.cr();
    // Half the hull's height. In the 54 by 20 box it is 5.6, which leaves room above and below for
    // the fins.
    double hh = h * 0.28;
    cairo_move_to(cr, 1.5, cy);
    cairo_curve_to(cr, w * 0.1, cy - hh, w * 0.2, cy - hh, w * 0.28, cy - hh);
    cairo_line_to(cr, w * 0.9, cy - hh);
    cairo_line_to(cr, w * 0.9, cy + hh);
    cairo_line_to(cr, w * 0.28, cy + hh);
    cairo_curve_to(cr, w * 0.2, cy + hh, w * 0.1, cy + hh, 1.5, cy);
    cairo_close_path(cr);
    a.fillVertical(kWhite, kSteelLight, true), a.stroke(kInk, 1.4);
    // The nose retraces the front curves of the hull and closes straight across at w * 0.28. Both
    // outlines use the same control points, so a change to one has to be made to the other or
    // white will show round the red.
    cairo_move_to(cr, 1.5, cy);
    cairo_curve_to(cr, w * 0.1, cy - hh, w * 0.2, cy - hh, w * 0.28, cy - hh);
    cairo_line_to(cr, w * 0.28, cy + hh);
    cairo_curve_to(cr, w * 0.2, cy + hh, w * 0.1, cy + hh, 1.5, cy);
    cairo_close_path(cr);
    a.fill(kRed, true), a.stroke(kInk, 1.4);
    // Warning stripes and a porthole.
    for (int i = 0; i < 3; ++i)
        a.roundRect(w * (0.5 + i * 0.09), cy - hh + 0.8, w * 0.04, hh * 2 - 1.6, 0), a.fill(kOrange);
    a.circle(w * 0.38, cy, hh * 0.55), a.fill(kCyan, true), a.stroke(kInk, 1);
    a.roundRect(w * 0.3, cy - hh + 1, w * 0.55, hh * 0.45, 1), a.fill(kWhite.alpha(0.5));
}

void exhaust(Art& a) {
    // A jet pointing right (drawn tip up, turned by the region).
    flame(a, 0);
}

void rocket(const SkeletonSpec& spec, const std::string& out, bool vertical) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.bone("hull", "body", 0, 0);
    // The falling rocket is the same craft drawn nose-down, its jet above it.
    s.bone("jet", "hull", vertical ? 0 : 24, vertical ? -24 : 0);
    if (vertical) {
        s.region(
            "glow", "jet", "rocket_glow_up", 30, 40, [](Art& a) { glow(a, kOrange.alpha(0.6)); }, 0, -6);
        s.region("jet", "jet", "rocket_flame", 14, 30, exhaust, 0, -12);
        s.region("hull", "hull", "rocket_body_down", 20, 54, [](Art& a) {
            // The move must come before the turn. Together they send a point (x, y) to (y, height
            // - x), so the nose at (1.5, 10) lands at (10, 52.5), near the bottom of the 54 unit
            // image.
            cairo_translate(a.cr(), 0, a.height());
            cairo_rotate(a.cr(), -M_PI / 2);  // the nose, drawn on the left, ends at the bottom
            // Height and width are swapped because the body is drawn lying down: the upright 20 by
            // 54 image still needs a 54 by 20 rocket.
            rocketBody(a, a.height(), a.width());
        });
    } else {
        s.region(
            "glow", "jet", "rocket_glow", 40, 30, [](Art& a) { glow(a, kOrange.alpha(0.6)); }, 6, 0);
        s.region("jet", "jet", "rocket_flame", 14, 30, exhaust, 12, 0, 90);
        s.region("hull", "hull", "rocket_body", 54, 20, [](Art& a) { rocketBody(a, a.width(), a.height()); });
    }
    auto parts = [vertical](AnimationWriter& an, double p) {
        std::vector<Key2> k;
        // Six steps, an even number, so the last key repeats the first. The jet lengthens to 1.35
        // as it narrows to 0.85, then shortens again.
        for (int i = 0; i <= 6; ++i) {
            double along = i % 2 ? 1.35 : 0.9, across = i % 2 ? 0.85 : 1.05;
            // The jet's own axis: the horizontal one's flame is turned, the falling one's is not.
            k.push_back({p * i / 6, vertical ? across : along, vertical ? along : across});
        }
        an.scale("jet", k);
        an.color("glow", {{0, white(1)}, {p / 2, white(0.6)}, {p, white(1)}});
    };
    auto& idle = s.animation("idle");
    parts(idle, 0.45);
    // A nudge of one unit across the line of flight: sideways for the falling rocket, up and down
    // for the level one. Its times are those of the 0.45 passed to `parts`.
    idle.translate("hull", {{0, 0, 0}, {0.225, vertical ? 1.0 : 0.0, vertical ? 0.0 : 1.0}, {0.45, 0, 0}});
    auto& lob = s.animation("lob");
    parts(lob, 1.5);
    // The falling rocket gets no hop, only a sway of 10 degrees either way that ends where it
    // began.
    if (vertical) {
        lob.rotate("body", {{0, -10}, {0.75, 10}, {1.5, -10}});
    } else {
        hop(lob, "body", 1.5, 24);
        lob.rotate("body", {{0, 25}, {0.75, 0}, {1.5, -25}});
    }
    write(s, out);
}

// --- Torrent ---------------------------------------------------------------

const Rgb kWater = hex(0x3aa8ff);

void torrentColumn(Art& a) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    // The shading runs across the column, from faint edges to a bright band left of the middle, so
    // the pattern is built by hand instead of with fillVertical.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, kWater.r, kWater.g, kWater.b, 0.15);
    cairo_pattern_add_color_stop_rgba(p, 0.2, kWater.r, kWater.g, kWater.b, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0.75, 0.92, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.8, kWater.r * 0.8, kWater.g * 0.8, kWater.b, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, kWater.r, kWater.g, kWater.b, 0.15);
    // Narrow at the source, spreading as it falls.
    cairo_move_to(cr, w * 0.28, 0), cairo_line_to(cr, w * 0.72, 0);
    cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.9, h * 0.8, w, h);
    cairo_line_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.1, h * 0.8, w * 0.2, h * 0.5, w * 0.28, 0);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    // Preserving the path lets the two strokes below outline the same shape.
    cairo_fill_preserve(cr);
    // Every created pattern needs one destroy. It comes after the fill, when this function has no
    // more use for it.
    cairo_pattern_destroy(p);
    // A deep blue rim under a white one: the column holds on snow as on night.
    a.stroke(kWater.darker(0.55).alpha(0.9), 2.6, true);
    a.stroke(kWhite.alpha(0.6), 1);
}

void streak(Art& a) {
    double w = a.width(), h = a.height();
    a.roundRect(w * 0.3, 0, w * 0.4, h, w * 0.2);
    // Clear at the top and bright at the bottom, so a falling streak leads with its bright end and
    // trails upwards.
    a.fillVertical(kWhite.alpha(0), kWhite.alpha(0.9));
}

void splash(Art& a) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    // A crown of water thrown up round the foot of the column.
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 8; ++i) {
        // Odd spikes reach up to 0.1 of the height; even ones stop at 0.25, 0.45, 0.35, 0.25 and
        // 0.45 for i = 0 to 8, which keeps the crown from looking regular.
        double x = w * i / 8, up = i % 2 ? h * 0.1 : h * (0.25 + 0.1 * (i % 3));
        cairo_line_to(cr, x, up);
        // A notch follows every spike but the last, which already stands on the right edge.
        if (i < 8) cairo_line_to(cr, x + w / 16, h * 0.55);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    a.fillVertical(kWhite.alpha(0.9), kWater.alpha(0.85), true), a.stroke(kWater.darker(0.6), 1.6);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.3);
    // Squashing y by 0.3 turns the circle into a flat pool. Dividing h by 0.3 cancels the squash
    // for the position: with h = 34 the centre comes out at 34 - 5.1 = 28.9.
    a.circle(w / 2, h / 0.3 - h * 0.5, w * 0.48), a.fill(kWater.lighter(0.3).alpha(0.6));
    cairo_restore(cr);
    for (int i = 0; i < 5; ++i) a.circle(w * (0.1 + i * 0.2), h * (0.1 + 0.08 * (i % 2)), 2), a.fill(kWhite);
}

void cloud(Art& a) {
    double w = a.width(), h = a.height();
    for (int i = 0; i < 5; ++i) {
        // The middle puff is the largest, and the shading is centred above each puff's own middle,
        // so the tops look lighter.
        double x = w * (0.15 + i * 0.175), y = h * (i % 2 ? 0.45 : 0.55), r = h * (i == 2 ? 0.48 : 0.36);
        a.circle(x, y, r), a.fillRadial(x, y - r * 0.4, r * 1.3, hex(0x5a6f9a), hex(0x263450), true),
            a.stroke(kInk, 1.2);
    }
    a.roundRect(w * 0.2, h * 0.7, w * 0.6, h * 0.12, h * 0.06), a.fill(kWater.lighter(0.3).alpha(0.9));
}

void torrent(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    // Height of the cloud above the aim point. The 184 unit column is centred at half of it and
    // spans -187 to -3, so its upper end meets the cloud at -190 and its foot meets the splash.
    // The image height does not follow this value by itself.
    const double top = -190;
    s.bone("body", "fx", 0, 0);
    s.bone("column", "body", 0, top / 2);
    s.bone("cloud", "body", 0, top);
    s.bone("splash", "body", 0, -6);
    const int kStreaks = 4;
    for (int i = 0; i < kStreaks; ++i) s.bone("streak" + std::to_string(i), "body", 0, 0);
    s.region("column", "column", "torrent_column", 64, 184, torrentColumn);
    for (int i = 0; i < kStreaks; ++i) {
        std::string n = "streak" + std::to_string(i);
        s.region(n, n, "torrent_streak", 8, 46, streak);
    }
    s.region("splash", "splash", "torrent_splash", 104, 34, splash);
    s.region("cloud", "cloud", "torrent_cloud", 96, 34, cloud);
    auto& an = s.animation("idle");
    double p = 0.6;
    std::vector<Key2> tr;
    for (int i = 0; i < kStreaks; ++i) {
        std::string n = "streak" + std::to_string(i);
        // Starting places of -16, -5.5, 5 and 15.5 across the column.
        double x = -16 + i * 10.5;
        // Each streak falls the height of the column once per loop, staggered.
        cycle(p, i / double(kStreaks), [&](double t, double f) {
            // A streak drops from -170 to -20 and drifts 30 percent outwards, following the column
            // as it widens. The second one starts at f = 0.25, at y = -132.5, and wraps at 0.45.
            tr.push_back({t, x * (1 + 0.3 * f), top + 20 + 150 * f});
        });
        an.translate(n, tr);
        // The vector outlives the loop body, so it is emptied here; otherwise the next streak
        // would begin with this one's keys and its times would run backwards.
        tr.clear();
        an.color(n, {{0, white(0.9)}, {p, white(0.9)}});
    }
    an.scale("splash", {{0, 1, 1}, {p / 4, 1.06, 1.25}, {p / 2, 0.97, 0.9}, {p * 3 / 4, 1.04, 1.2}, {p, 1, 1}});
    an.scale("column", {{0, 1, 1}, {p / 2, 1.05, 1}, {p, 1, 1}});
    an.translate("cloud", {{0, 0, 0}, {p / 2, 2, -1.5}, {p, 0, 0}});
    write(s, out);
}

// --- Sonic wave --------------------------------------------------------------

const Rgb kSonic = hex(0xc77dff), kSonicHot = hex(0xff6ad5);

// An ink edge under a hot pink band and a white heart: the rings hold on
// the purple of the space station and the white of the ice fields alike.
void waveArc(Art& a) {
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    cairo_new_sub_path(cr);
    // Centred beyond the right edge: with w = 20 the centre is at 32 and the radius is 27, so the
    // arc's front is at x = 5. The widest stroke reaches 4.5 further and still fits inside the
    // image.
    cairo_arc(cr, w * 1.6, h / 2, w * 1.35, M_PI - 0.9, M_PI + 0.9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Four strokes over one path, widest first, so each leaves a rim of the one before it; the ink
    // shows 1 unit on each side of the pink.
    a.stroke(kSonic.alpha(0.3), 9, true), a.stroke(kInk.alpha(0.85), 5.6, true);
    a.stroke(kSonicHot, 3.6, true), a.stroke(kWhite, 1.4);
}

void wave(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.region("glow", "body", "wave_glow", 50, 50, [](Art& a) { glow(a, kSonicHot.alpha(0.5)); });
    const int kRings = 3;
    for (int i = 0; i < kRings; ++i) {
        std::string n = "ring" + std::to_string(i);
        s.bone(n, "body", 0, 0);
        s.region(n, n, "wave_arc", 20, 52, waveArc);
    }
    auto& an = s.animation("idle");
    double p = 0.6;
    for (int i = 0; i < kRings; ++i) {
        std::string n = "ring" + std::to_string(i);
        // The rings run forward and swell; the front one fades as the back one is born.
        std::vector<Key2> tr, scl;
        std::vector<KeyColor> col;
        // Position, scale and colour are filled from the same callback, so their keys share the
        // same times and wrap together. The rings start a third of a cycle apart.
        cycle(p, i / double(kRings), [&](double t, double f) {
            // Born quickly, held, and fading only as it runs out, so two or three always show.
            double sc = 0.55 + 0.6 * f, al = f < 0.12 ? f / 0.12 : f < 0.7 ? 1 : 1 - (f - 0.7) / 0.3 * 0.75;
            // From 12 behind the centre to 18 in front of it, since left is forward.
            tr.push_back({t, 12 - 30 * f, 0});
            scl.push_back({t, sc, sc});
            col.push_back({t, white(al)});
        });
        an.translate(n, tr).scale(n, scl).color(n, col);
    }
    an.color("glow", {{0, white(1)}, {p / 2, white(0.6)}, {p, white(1)}});
    write(s, out);
}

// --- Drill -----------------------------------------------------------------

void drillBit(Art& a, double phase) {
    double w = a.width(), h = a.height(), cy = h / 2;
    cairo_t* cr = a.cr();
    auto cone = [&] {
        cairo_move_to(cr, 1, cy);
        cairo_line_to(cr, w * 0.72, 1.5);
        cairo_line_to(cr, w * 0.72, h - 1.5);
        cairo_close_path(cr);
    };
    cone();
    a.fillVertical(kSteelLight.lighter(0.5), kSteel.darker(0.2), true), a.stroke(kInk, 1.4);
    // Spiral flutes, shifted per frame so the bit seems to turn.
    cairo_save(cr);
    cone();
    // Confines the slanted strokes to the cone. The clip lasts until the restore below, without
    // which the collar would be cut off as well.
    cairo_clip(cr);
    for (int i = -1; i < 7; ++i) {
        // Flutes are w * 0.12 apart, 6.24 units at w = 52, and a phase of 1/3 shifts them by 2.08.
        // A phase of 1 would look just like 0, so three frames a third apart repeat without a
        // jump. Starting at i = -1 fills the gap that a shift opens at the left.
        double x = w * 0.72 * (i + phase) / 6;
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + w * 0.12, 0);
        a.stroke(kInk.alpha(0.55), 1.6);
        cairo_move_to(cr, x + 1.8, h);
        cairo_line_to(cr, x + w * 0.12 + 1.8, 0);
        a.stroke(kWhite.alpha(0.5), 0.9);
    }
    cairo_restore(cr);
    // The motor collar at the back.
    a.roundRect(w * 0.7, 0.5, w * 0.28, h - 1, 3);
    a.fillVertical(kGold.lighter(0.2), kGold.darker(0.45), true), a.stroke(kInk, 1.4);
    for (int i = 0; i < 3; ++i) a.roundRect(w * (0.76 + i * 0.07), 3, 1.4, h - 6, 0.7), a.fill(kInk.alpha(0.5));
}

void drill(const SkeletonSpec& spec, const std::string& out) {
    auto s = writerFor(spec);
    s.bone("body", "fx", 0, 0);
    s.bone("tip", "body", -24, 0);
    s.region("glow", "tip", "drill_glow", 26, 26, [](Art& a) { glow(a, kOrange.alpha(0.7)); });
    // Three images in one slot, shown in turn by the attachment keys.
    s.region("bit", "body", "drill_bit_a", 52, 24, [](Art& a) { drillBit(a, 0); });
    s.region("bit", "body", "drill_bit_b", 52, 24, [](Art& a) { drillBit(a, 1 / 3.0); });
    s.region("bit", "body", "drill_bit_c", 52, 24, [](Art& a) { drillBit(a, 2 / 3.0); });
    s.bone("spark", "tip", 0, 0);
    s.region("spark", "spark", "drill_spark", 12, 12, [](Art& a) { twinkle(a, kGold); });
    auto& an = s.animation("drill");
    double p = 0.3;
    // Each image stays for a third of the loop, 0.1 s, and the restart supplies the fourth step by
    // returning to the first.
    an.attachment("bit", {{0, "drill_bit_a"}, {p / 3, "drill_bit_b"}, {p * 2 / 3, "drill_bit_c"}});
    an.rotate("spark", spin(p));
    an.scale("spark", pulse2(p, 0.7, 1.2, 4));
    an.translate("body", {{0, 0, -0.6}, {p / 2, 0, 0.6}, {p, 0, -0.6}});
    write(s, out);
}

// Constructing this object at namespace scope hands over the table during static initialisation,
// so no function here calls the writers by hand. Each entry takes a spec and an output path; the
// two rocket entries are lambdas because `rocket` needs a third argument.
const Register kProjectiles(
    {}, {},
    {
        {"projectileEnergyBall", energyBall},
        {"projectileDebri", debri},
        {"projectileFirenova", firenova},
        {"projectileFlame", flameKind},
        {"projectileFlameball", flameball},
        {"projectileFloor", floorKind},
        {"projectileMagnet", magnet},
        {"projectileRocketHor", [](const SkeletonSpec& s, const std::string& o) { rocket(s, o, false); }},
        {"projectileRocketVert", [](const SkeletonSpec& s, const std::string& o) { rocket(s, o, true); }},
        {"projectileTorrent", torrent},
        {"projectileWave", wave},
        {"projectileDrill", drill},
    });

}  // namespace
}  // namespace assetgen::fx
