// The battle backdrop's back layers: each territory's sky, the desert's
// setting sun and the sky fortress's turning galaxy.
#include <cmath>

#include "backdrop_common.h"

namespace assetgen::backdrop {
namespace {

// Soft horizontal cloud bank made of overlapping ellipses; wraps at the width.
void cloudBank(Art& a, double y, double thick, const Rgb& c, int puffs, unsigned seed) {
    Rand r(seed);
    double w = a.width();
    for (int i = 0; i < puffs; ++i) {
        // The declarators run in order and each takes its value from r, so swapping or adding a
        // draw changes the whole bank. They are fixed before wrap so that a puff repeated across
        // the seam is identical on both sides.
        double x = r.next() * w, rx = r.range(25, 60), ry = thick * r.range(0.5, 1.0),
               cy = y + r.range(-thick, thick) * 0.5;
        wrap(w, w, [&](double o) {
            cairo_save(a.cr());
            cairo_translate(a.cr(), x + o, cy);
            // Stretches a circle of radius ry into an rx by ry ellipse, and the gradient with it:
            // rx 50 and ry 20 give a factor of 2.5.
            cairo_scale(a.cr(), rx / ry, 1);
            a.circle(0, 0, ry), a.fillRadial(0, 0, ry, c, c.alpha(0));
            cairo_restore(a.cr());
        });
    }
}

// A wavy ribbon of light whose waves fit the width a whole number of times.
void ribbon(Art& a, double y, double amp, double thick, int waves, double phase, const Rgb& c) {
    double w = a.width();
    cairo_t* cr = a.cr();
    for (int layer = 0; layer < 3; ++layer) {
        // The three layers share the same wavy edge while their thickness shrinks: 26 gives 26,
        // 18.2 and 10.4. The alpha rises from 35% to 75% of the caller's.
        double t = thick * (1 - layer * 0.3);
        cairo_new_path(cr);
        for (int i = 0; i <= 120; ++i) {
            double x = w * i / 120, yy = y + amp * std::sin(2 * M_PI * waves * x / w + phase);
            i == 0 ? cairo_move_to(cr, x, yy) : cairo_line_to(cr, x, yy);
        }
        // Walks back along the far edge so the outline closes as one loop. The thickness factor
        // stays between 0.6 and 1.4, so the two edges can't cross, and its three waves also meet
        // at the seam.
        for (int i = 120; i >= 0; --i) {
            double x = w * i / 120, yy = y + amp * std::sin(2 * M_PI * waves * x / w + phase) +
                                         t * (1 + 0.4 * std::sin(2 * M_PI * 3 * x / w));
            cairo_line_to(cr, x, yy);
        }
        cairo_close_path(cr);
        a.fillVertical(c.alpha(0), c.alpha(c.a * (0.35 + layer * 0.2)));
    }
}

void sky(Art& a, const ImageSpec& s) {
    int t = themeOf(s);
    Theme th = theme(t);
    double w = a.width(), h = a.height();
    cairo_t* cr = a.cr();
    // This theme returns early, because the full-height gradient after the block would cover the
    // near-transparent sky it paints.
    if (t == 7) {
        // Open to space at the top so the galaxy turning behind shows through.
        band(a, 0, h, hex(0x05030f, 0.15), hex(0x05030f, 0.2));
        band(a, h * 0.2, h * 0.8, hex(0x1a0f3a, 0), th.skyBottom);
        stars(a, w, w, 0, h * 0.5, 40, 71, 0.8);
        cloudBank(a, h * 0.42, 26, th.haze.alpha(0.22), 14, 72);
        cloudBank(a, h * 0.5, 20, hex(0xff5ad2, 0.18), 10, 73);
        // A ringed planet low over the station.
        double px = w * 0.22, py = h * 0.3, pr = 16;
        a.circle(px, py, pr), a.fillRadial(px - 5, py - 6, pr * 1.4, hex(0xffb0e8), hex(0x6a2a9a));
        cairo_save(cr);
        // Cairo applies these to the points last to first: the circle is flattened to 33.6 by 7.2,
        // then tilted, then moved to the planet. With the scale ahead of the rotate the ring would
        // lose its tilt.
        cairo_translate(cr, px, py), cairo_rotate(cr, -0.3), cairo_scale(cr, 2.1, 0.45);
        a.circle(0, 0, pr), a.stroke(hex(0xe0c8ff, 0.7), 2.2);
        cairo_restore(cr);
        a.roundRect(0, h * 0.48, w, h * 0.52, 0), a.fillVertical(th.haze.alpha(0), th.haze.alpha(0.3));
        return;
    }
    band(a, 0, h, th.skyTop, th.skyBottom);
    switch (t) {
        case 4:
            stars(a, w, w, 0, h * 0.3, 30, 41, 0.7);
            ribbon(a, h * 0.12, 10, 26, 2, 0.5, hex(0x6affc8, 0.8));
            ribbon(a, h * 0.2, 8, 20, 3, 2.0, hex(0x5ee0ff, 0.7));
            cloudBank(a, h * 0.5, 18, kWhite.alpha(0.35), 16, 42);
            band(a, h * 0.4, h * 0.6, th.haze.alpha(0), th.haze.alpha(0.7));
            break;
        case 5:
            cloudBank(a, h * 0.12, 26, hex(0x2a0c08, 0.9), 16, 51);
            cloudBank(a, h * 0.3, 22, hex(0x3a120a, 0.8), 14, 52);
            band(a, h * 0.3, h * 0.7, th.haze.alpha(0), th.haze.alpha(0.55));
            {
                // Embers drifting up from the foundry.
                Rand r(53);
                for (int i = 0; i < 50; ++i) {
                    double x = r.next() * w, y = r.range(h * 0.05, h * 0.6), rad = r.range(0.5, 1.4);
                    Rgb c = (i % 3 ? th.accent : th.accent2).alpha(r.range(0.5, 1));
                    wrap(w, w, [&](double o) { a.circle(x + o, y, rad), a.fill(c); });
                }
            }
            break;
        case 6:
            cloudBank(a, h * 0.1, 26, hex(0x4a3a34, 0.85), 16, 61);
            cloudBank(a, h * 0.28, 24, hex(0x6a4a3a, 0.7), 16, 62);
            band(a, h * 0.32, h * 0.68, th.haze.alpha(0), th.haze.alpha(0.5));
            // A low, smog-dimmed sun.
            a.circle(w * 0.7, h * 0.36, 18),
                a.fillRadial(w * 0.7, h * 0.36, 18, hex(0xffd8a0, 0.8), hex(0xff8a3d, 0.35));
            // Drawn after the sun, whose disc reaches from y 90 to 126 at height 300, so that this
            // bank around y 120 veils its lower part.
            cloudBank(a, h * 0.4, 14, hex(0x8a5a3a, 0.6), 12, 63);
            break;
        default:
            stars(a, w, w, 0, h * 0.45, 60, 11);
            cloudBank(a, h * 0.34, 14, th.haze.alpha(0.18), 10, 12);
            band(a, h * 0.28, h * 0.42, th.haze.alpha(0), th.haze.alpha(0.35));
            band(a, h * 0.45, h * 0.55, kCyan.alpha(0), kCyan.alpha(0.12));
            break;
    }
}

// Retro sun with cut bands across its lower half, setting behind the city.
void sun(Art& a, const ImageSpec&) {
    // c serves as the centre on both axes, so the canvas has to be square. At 114 wide, c is 57
    // and r about 41.
    double w = a.width(), c = w / 2, r = w * 0.36;
    a.circle(c, c, c), a.fillRadial(c, c, c, hex(0xff8a3d, 0.45), hex(0xff4f7a, 0));
    cairo_t* cr = a.cr();
    cairo_save(cr);
    a.circle(c, c, r);
    cairo_clip(cr);
    a.roundRect(c - r, c - r, 2 * r, 2 * r, 0), a.fillVertical(hex(0xfff0a0), hex(0xff3f7a));
    // The cuts get thicker towards the foot.
    for (int i = 0; i < 5; ++i) {
        // The first cut sits 0.12 r below the centre and is 1.2 thick; the fifth sits at 0.88 r
        // and is 4.8 thick. At 114 wide it ends at y 97.9, just above the disc's foot at 98.04.
        double y = c + r * (0.12 + i * 0.19), th = 1.2 + i * 0.9;
        a.roundRect(c - r, y, 2 * r, th, 0), a.fill(hex(0x2a1440, 0.85));
    }
    cairo_restore(cr);
}

// Spiral galaxy on a disc; stars and arms fade out at the rim.
void galaxy(Art& a, const ImageSpec&) {
    double w = a.width(), c = w / 2, R = w / 2 - 1;
    cairo_t* cr = a.cr();
    a.circle(c, c, R), a.fillRadial(c, c, R, hex(0x3a1a6a, 0.9), hex(0x0a0518, 0));
    a.circle(c, c, R * 0.85), a.fillRadial(c, c, R * 0.85, hex(0x1a0f3a, 0.7), hex(0x1a0f3a, 0));
    Rand r(701);
    // Two logarithmic arms made of soft glows and bright dots.
    for (int arm = 0; arm < 2; ++arm) {
        for (int i = 0; i < 260; ++i) {
            // The second arm starts half a turn on. Each winds 1.7 turns while the radius grows
            // evenly from 0.06 R to almost 0.88 R.
            double u = i / 260.0, ang = arm * M_PI + u * 3.4 * M_PI, rad = R * (0.06 + 0.82 * u);
            double jitter = R * 0.07 * (1 - u * 0.5);
            double x = c + rad * std::cos(ang) + r.range(-jitter, jitter),
                   y = c + rad * std::sin(ang) + r.range(-jitter, jitter);
            double fade = 1 - u * 0.8;
            if (i % 3 == 0) {
                double g = R * 0.08 * (1 - u * 0.4);
                Rgb col = (i % 2 ? hex(0xc08aff) : hex(0xff7ad8)).alpha(0.22 * fade);
                a.circle(x, y, g), a.fillRadial(x, y, g, col, col.alpha(0));
            }
            a.circle(x, y, r.range(0.5, 1.6)), a.fill(kWhite.alpha(r.range(0.4, 0.95) * fade));
        }
    }
    for (int i = 0; i < 220; ++i) {
        // The square root spreads the stars evenly over the area; a plain random radius would
        // crowd them at the centre. The 0.97 keeps the dots inside the rim.
        double ang = r.next() * 2 * M_PI, rad = R * std::sqrt(r.next()) * 0.97;
        double x = c + rad * std::cos(ang), y = c + rad * std::sin(ang);
        a.circle(x, y, r.range(0.4, 1.1)), a.fill(kWhite.alpha(r.range(0.25, 0.8) * (1 - rad / R * 0.6)));
    }
    // Comes last so the core covers the inner ends of the arms, which start at 0.06 R, well inside
    // its 0.16 R.
    a.circle(c, c, R * 0.16), a.fillRadial(c, c, R * 0.16, hex(0xfff3d6, 0.95), hex(0xffb0e8, 0));
    cairo_new_path(cr);
}

const Register kSky({
    {"images/background/bg_*.png", 342, 300, sky},
    {"images/background/bgSun_*.png", 114, 114, sun},
    {"images/background/bgRotate_*.png", 460, 460, galaxy},
});

}  // namespace
}  // namespace assetgen::backdrop
