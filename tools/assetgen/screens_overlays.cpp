// The small overlays: sound settings, credits, and thanks-for-playing.
#include <cmath>

#include "figures.h"
#include "ui_common.h"

namespace assetgen {
namespace {

using namespace palette;
using ui::isDown;

// The credits background's colour at its bottom edge: the more-games banner
// stands there and, being a JPEG, fills its corners with it.
constexpr Rgb kCreditsFloor = hex(0x0a0e1c);

void soundBox(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    ui::metalPanel(a, 0, 0, w, h, 16);
    // Two wells for the switches (centred at a quarter and three quarters).
    for (double x : {w / 4, w * 3 / 4}) {
        // The switch images are 80 wide, so a radius of 44 leaves a rim of 4 around a switch
        // centred here.
        a.circle(x, h / 2, 44), a.fillVertical(kInk.alpha(0.6), kPanel.alpha(0.4), true),
            a.stroke(kCyan.alpha(0.35), 1.2);
    }
    ui::caption(a, "SOUND", 16, w / 4, h - 20, kCream);
    ui::caption(a, "MUSIC", 16, w * 3 / 4, h - 20, kCream);
}

// One drawer makes all four switch images. Layers go from shadow to disc to glyph, and the state
// marks come last because they overlap the glyph.
void soundSwitch(Art& a, bool music, bool on) {
    double c = a.width() / 2, r = c - 4;
    Rgb body = on ? kGreen.darker(0.15) : hex(0x5d6472);
    // With c = 40 and r = 36 the shadow ends at 78.5, just inside the 80-high canvas; a larger
    // offset would be cut off.
    a.circle(c, c + 2.5, r), a.fill(kInk.alpha(0.45));
    a.circle(c, c, r), a.fillVertical(body.lighter(0.3), body.darker(0.35), true), a.stroke(kInk, 3);
    // The gradient runs the opposite way from the outer disc, dark at the top and light below, so
    // the face looks sunken within its rim.
    a.circle(c, c, r - 7), a.fillVertical(body.darker(0.2), body.lighter(0.1), true), a.stroke(kWhite.alpha(0.25), 1.5);
    a.roundRect(c - 16, c - r + 5, 32, 6, 3), a.fill(kWhite.alpha(0.25));
    Rgb glyph = on ? kWhite : hex(0xb8bec9);
    if (music) {
        // The note sits 2 further left when on, to make room for the two dots at its right.
        ui::musicNote(a, c - (on ? 6 : 4), c + 1, 38, glyph);
    } else {
        ui::speaker(a, c - 8, c, 40, glyph);
    }
    cairo_t* cr = a.cr();
    if (on) {
        if (!music) {
            for (int i = 1; i <= 2; ++i) {
                // Without a new sub-path, cairo_arc would join the current point to the start of
                // the arc with a straight line.
                cairo_new_sub_path(cr);
                // The radii are 12 and 18, and the sweep from -45 to 45 degrees opens to the
                // right, away from the speaker.
                cairo_arc(cr, c - 4, c, 6 + 6 * i, -M_PI / 4, M_PI / 4);
                // The wide ink stroke keeps the path so that the white one can follow it, leaving
                // 1.5 of ink showing on each side.
                a.stroke(kInk, 6, true), a.stroke(kWhite, 3);
            }
        } else {
            a.circle(c + 18, c - 12, 2.5), a.fill(kWhite.alpha(0.9));
            a.circle(c + 22, c + 4, 1.8), a.fill(kWhite.alpha(0.7));
        }
    } else {
        ui::cross(a, c + 14, c + 2, 14, kRed, 4);
    }
}

void creditsBackground(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fillVertical(hex(0x141038), kCreditsFloor);
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same stars on
    // every run.
    unsigned s = 19;
    for (int i = 0; i < 60; ++i) {
        s = s * 1103515245u + 12345u;
        // The low eight bits are dropped because they repeat quickly in this kind of generator.
        // The rest becomes a fraction from 0 to 0.999, so x stays below w.
        double x = (s >> 8) % 1000 / 1000.0 * w;
        s = s * 1103515245u + 12345u;
        // The factor 0.7 keeps the stars in the upper part of the sky, above about 398 of 568.
        double y = (s >> 8) % 1000 / 1000.0 * h * 0.7;
        a.circle(x, y, 0.5 + (i % 3) * 0.3), a.fill(kWhite.alpha(0.25 + (i % 4) * 0.1));
    }
    // Starting at -4 and adding 8 to the width carries the skyline past both sides, so no end wall
    // shows. The darker, nearer row must come second to overlap this one.
    drawSkyline(a, -4, h - 40, w + 8, 130, hex(0x1a1640), 5, false);
    drawSkyline(a, -4, h - 20, w + 8, 90, hex(0x110f2a), 23, true);
    // A flat strip makes the bottom edge exactly kCreditsFloor, covering the buildings there. The
    // dark veil drawn next fades out at 0.95 h, about 540, before the strip begins at 544, so it
    // does not tint this colour.
    a.roundRect(0, h - 24, w, 24, 0), a.fill(kCreditsFloor);
    // Calm the middle, where the list scrolls in white.
    a.roundRect(0, 0, w, h, 0), a.fillRadial(w / 2, h * 0.5, h * 0.45, kInk.alpha(0.55), kInk.alpha(0));
}

void creditsLogo(Art& a, const ImageSpec&) {
    double w = a.width();
    const std::string word = "VORRIK";
    // The last tile has no gap after it, hence the subtraction: six tiles take 6 * 25 - 3 = 147,
    // and x0 is 26.5 on a 200-wide canvas.
    double s = 22, gap = 3, x0 = w / 2 - (word.size() * (s + gap) - gap) / 2;
    for (size_t i = 0; i < word.size(); ++i) ui::tile(a, x0 + i * (s + gap), 4, s, std::string(1, word[i]));
    Rgb ink = kInk;
    // Right and left alignment pin the two words to 90 and 110 whatever their widths, which keeps
    // the space between them free for the gear at 100.
    a.text("ZENNO", Font::Techno, 30, w / 2 - 10, 50, kCream, Align::Right, w / 2 - 16, &ink, 2.5);
    a.text("MEKKO", Font::Techno, 30, w / 2 + 10, 50, kCyan, Align::Left, w / 2 - 16, &ink, 2.5);
    drawGear(a, w / 2, 50, 8, 8, kGold, kInk);
    a.roundRect(30, 72, w - 60, 2.5, 1.2), a.fillVertical(kCyan.alpha(0.8), kCyan.alpha(0.2));
}

void moreGames(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fill(kCreditsFloor);
    ui::plate(a, false, kPurple.darker(0.1), h * 0.35);
    // A game pad at the left, the label fills the rest.
    double px = 34, py = h / 2 - 1;
    a.roundRect(px - 18, py - 9, 36, 19, 9), a.fill(kWhite, true), a.stroke(kInk, 1.8);
    // This bar and the next cross at px - 8, py to form the direction pad; move them together.
    a.roundRect(px - 13, py - 1.5, 10, 3, 1), a.fill(kPurple.darker(0.3));
    a.roundRect(px - 9.5, py - 5, 3, 10, 1), a.fill(kPurple.darker(0.3));
    a.circle(px + 8, py - 2.5, 2.3), a.fill(kRed);
    a.circle(px + 12, py + 2, 2.3), a.fill(kCyanDark);
    ui::caption(a, "MORE GAMES", h * 0.4, w / 2 + 22, h / 2 - 1, kWhite, w - 80);
}

// All offsets are hundredths of size, so the figure scales as a whole: 118 gives u = 1.18. Stroke
// widths do not scale.
void heroWaving(Art& a, double cx, double cy, double size) {
    cairo_t* cr = a.cr();
    double u = size / 100;
    // The raised arm behind the body, with the lines of a wave.
    cairo_save(cr);
    // Moving to the shoulder before rotating makes it the pivot. The arm is drawn straight down,
    // and 2.6 radians, about 149 degrees, swings it up and to the left.
    cairo_translate(cr, cx - 28 * u, cy - 10 * u);
    cairo_rotate(cr, 2.6);
    a.roundRect(-6 * u, 0, 12 * u, 34 * u, 6 * u), a.fillVertical(kSteelLight, kSteel.darker(0.3), true),
        a.stroke(kInk, 2);
    a.circle(0, 38 * u, 8 * u), a.fill(kSteelLight.lighter(0.2), true), a.stroke(kInk, 2);
    cairo_restore(cr);
    for (int i = 1; i <= 2; ++i) {
        cairo_new_sub_path(cr);
        // The centre lies close to the raised hand, and the sweep from 189 to 261 degrees places
        // both arcs above and to the left of it.
        cairo_arc(cr, cx - 44 * u, cy - 46 * u, (10 + 7 * i) * u, M_PI * 1.05, M_PI * 1.45);
        a.stroke(kCyan, 2.5);
    }
    // The body comes last to hide the shoulder end of the arm.
    drawHero(a, cx, cy, size);
}

void thanksBox(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    ui::metalPanel(a, 0, 0, w, h, 20);
    ui::rays(a, w / 2, 150, 120, 14, kCyan.alpha(0.22));
    ui::caption(a, "THANKS FOR", 26, w / 2, 36, kCream, w - 30);
    ui::caption(a, "PLAYING!", 32, w / 2, 68, kGold, w - 30);
    // The hero stands between the title and the menu button the game adds below.
    cairo_save(a.cr());
    // The squashed circle becomes a shadow 88 wide and 22 high, centred at 226. The save and
    // restore around it keep the hero from being moved and flattened as well.
    cairo_translate(a.cr(), w / 2, 226);
    cairo_scale(a.cr(), 1, 0.25);
    a.circle(0, 0, 44), a.fill(kInk.alpha(0.5));
    cairo_restore(a.cr());
    heroWaving(a, w / 2 + 4, 168, 118);
}

void menuButton(Art& a, const ImageSpec& s) {
    bool down = isDown(s);
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    ui::plate(a, down, kCyanDark, h / 2 - 2);
    // A house outline, then the caption.
    double hx = 21, hy = h / 2 + dy - 1;
    a.polygon(
        {hx - 9, hy - 1, hx, hy - 9, hx + 9, hy - 1, hx + 6, hy - 1, hx + 6, hy + 8, hx - 6, hy + 8, hx - 6, hy - 1});
    a.fill(kWhite, true), a.stroke(kInk, 1.5);
    // The door ends at hy + 8, level with the base of the house.
    a.roundRect(hx - 2, hy + 2, 4, 6, 1), a.fill(kCyanDark.darker(0.3));
    ui::caption(a, "MENU", h * 0.42, w / 2 + 10, hy, kWhite, w - 44);
}

// The lambdas fix the music and on flags for each switch file, so those names are not parsed for
// state, while btnShopBack* leaves the pressed state to isDown. The two credits pictures saved as
// JPEG cannot hold transparency, so their drawers fill the whole canvas first.
const Register kOverlays({
    {"images/soundFX/uiSoundMusicBox.png", 260, 170, soundBox},
    {"images/soundFX/btnSoundOn.png", 80, 80, [](Art& a, const ImageSpec&) { soundSwitch(a, false, true); }},
    {"images/soundFX/btnSoundOff.png", 80, 80, [](Art& a, const ImageSpec&) { soundSwitch(a, false, false); }},
    {"images/soundFX/btnMusicOn.png", 80, 80, [](Art& a, const ImageSpec&) { soundSwitch(a, true, true); }},
    {"images/soundFX/btnMusicOff.png", 80, 80, [](Art& a, const ImageSpec&) { soundSwitch(a, true, false); }},
    {"images/credits/creditsBG.jpg", 320, 568, creditsBackground},
    {"images/credits/creditsLogo.png", 200, 80, creditsLogo},
    {"images/credits/creditsMoreGames.jpg", 220, 60, moreGames},
    {"images/thanksForPlayingBox.png", 284, 326, thanksBox},
    {"images/btnShopBack*.png", 92, 42, menuButton},
});

}  // namespace
}  // namespace assetgen
