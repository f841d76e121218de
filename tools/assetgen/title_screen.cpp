// The title menu's art: the night-city backdrop, the logo pieces that fly
// in, the hero, and the menu's buttons.
#include <cctype>
#include <cmath>

#include "figures.h"
#include "registry.h"

namespace assetgen {
namespace {

using namespace palette;

void background(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.roundRect(0, 0, w, h, 0), a.fillVertical(hex(0x1a1440), hex(0x0a0f1e));
    // Stars, a moon, two layers of towers and the street glow.
    unsigned s = 7;
    // A fixed seed and unsigned wraparound give the same sky on every run. The generator's bits
    // from 8 up, modulo 1000, become a fraction from 0 to 0.999, so y stays in the top 55 percent.
    // Radius has three steps and alpha four, so a pairing returns after 12 stars.
    for (int i = 0; i < 70; ++i) {
        s = s * 1103515245u + 12345u;
        double x = (s >> 8) % 1000 / 1000.0 * w;
        s = s * 1103515245u + 12345u;
        double y = (s >> 8) % 1000 / 1000.0 * h * 0.55;
        a.circle(x, y, 0.5 + (i % 3) * 0.35), a.fill(kWhite.alpha(0.35 + (i % 4) * 0.15));
    }
    // Clear of the top edge by more than a tall phone's band, which mirrors the
    // sky's top: no second moon there.
    a.circle(w * 0.76, h * 0.2, 20), a.fillRadial(w * 0.76, h * 0.2, 20, kCream, kCream.darker(0.15));
    drawSkyline(a, -4, h * 0.8, w + 8, h * 0.3, hex(0x231c4d), 3, false);
    drawSkyline(a, -4, h, w + 8, h * 0.36, hex(0x141230), 11, true);
    a.roundRect(0, h * 0.86, w, h * 0.14, 0), a.fillVertical(kCyan.alpha(0), kCyan.alpha(0.18));
}

void outerGlow(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    cairo_save(a.cr());
    // Circle and gradient are squashed together: at 320 by 200 the y scale is 0.625, so the circle
    // of radius 160 around (160, 160) lands as an ellipse around (160, 100) that touches all four
    // edges.
    cairo_scale(a.cr(), 1, h / w);
    a.circle(w / 2, w / 2, w / 2), a.fillRadial(w / 2, w / 2, w / 2, kCyan.alpha(0.55), kCyan.alpha(0));
    cairo_restore(a.cr());
}

void light(Art& a, const ImageSpec&) {
    double c = a.width() / 2, r = a.width() / 2;
    // Rays of light turning slowly behind the hero.
    for (int i = 0; i < 12; ++i) {
        double t0 = i * M_PI / 6, t1 = t0 + M_PI / 14;
        cairo_move_to(a.cr(), c, c);
        // With the centre as the current point, cairo_arc first draws a straight line to the arc's
        // start; closing the path adds the wedge's other side. Each ray spans about 12.9 of its 30
        // degrees.
        cairo_arc(a.cr(), c, c, r, t0, t1);
        cairo_close_path(a.cr());
        a.fillRadial(c, c, r, kCyan.alpha(0.5), kCyan.alpha(0));
    }
    a.circle(c, c, r * 0.55), a.fillRadial(c, c, r * 0.55, kWhite.alpha(0.35), kWhite.alpha(0));
}

void hero(Art& a, const ImageSpec&) { drawHero(a, a.width() / 2, a.height() / 2 + a.height() * 0.05, a.width() * 0.9); }

void chip(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.panel(2, 2, w - 4, h - 4, 6, kSteel, kCyan, 2);
    for (int i = 0; i < 5; ++i) a.roundRect(8 + i * (w - 16) / 5, h - 7, 4, 5, 1), a.fill(kGold);
    a.text("VZM-01", Font::Techno, h * 0.32, w / 2, h * 0.42, kCyan);
}

void triangle(Art& a, const ImageSpec&) {
    double w = a.width(), h = a.height();
    a.polygon({w / 2, 3, w - 3, h - 3, 3, h - 3});
    // The fill has to leave the triangle's path in place, because the stroke after it adds no path
    // of its own.
    a.fillVertical(kOrange.lighter(0.2), kRed.darker(0.2), true);
    a.stroke(kCream, 3);
    a.polygon({w / 2, h * 0.3, w * 0.72, h * 0.82, w * 0.28, h * 0.82});
    a.fill(kInk.alpha(0.35));
}

// Both logo halves share one letter size, so ZENNO and ME-gear-KO read as one word pair.
double logoSize(const Art& a) { return a.height() * 0.6; }

void zenno(Art& a, const ImageSpec&) {
    Rgb outline = kInk;
    a.text("ZENNO", Font::Techno, logoSize(a), a.width() - 4, a.height() / 2, kCream, Align::Right, a.width() - 8,
           &outline, 3);
}

// The gear (44 across) turns in the middle of the Mekko piece: the word leaves it a gap.
void mekko(Art& a, const Rgb& color) {
    // At 140 wide, room is 70 - 24 - 2 = 44: ME ends at 46, KO starts at 94, and each keeps 2 free
    // at its outer edge. The ring's radius of 22 matches the gear.
    double w = a.width(), h = a.height(), gap = 24, room = w / 2 - gap - 2;
    Rgb outline = kInk;
    a.text("ME", Font::Techno, logoSize(a), w / 2 - gap, h / 2, color, Align::Right, room, &outline, 3);
    a.text("KO", Font::Techno, logoSize(a), w / 2 + gap, h / 2, color, Align::Left, room, &outline, 3);
    a.circle(w / 2, h / 2, gap - 2), a.fill(kInk.alpha(0.6), true), a.stroke(color, 2);
}
void mekko1(Art& a, const ImageSpec&) { mekko(a, kCyan.darker(0.25)); }
void mekko2(Art& a, const ImageSpec&) { mekko(a, kCyan); }

void gear(Art& a, const ImageSpec&) {
    double r = a.width() / 2;
    drawGear(a, r, r, r - 1, 10, kGold, kInk);
}

void letterTile(Art& a, const ImageSpec& s) {
    double w = a.width(), h = a.height();
    // "menuBGLogo-a" gives "a", drawn as "A". With no dash, npos + 1 wraps to 0 and the whole stem
    // becomes the label.
    std::string letter = s.stem().substr(s.stem().find('-') + 1);
    for (char& c : letter) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    a.panel(1, 1, w - 2, h - 2, 5, kTile, kTileEdge, 2);
    a.text(letter, Font::Black, h * 0.62, w / 2, h * 0.46, kInk);
}

// The menu's text buttons: a cyan panel, pressed is darker and lower.
void textButton(Art& a, const std::string& label, bool down, const Rgb& body) {
    double w = a.width(), h = a.height(), dy = down ? 2 : 0;
    // Pressing moves the top edge down by 2 and takes the same 2 off the height, so the bottom
    // edge stays at h - 2 and the button looks pushed in, not shifted.
    a.panel(2, 2 + dy, w - 4, h - 4 - dy, h * 0.3, down ? body.darker(0.25) : body, kInk, 2.5);
    Rgb outline = kInk.alpha(0.6);
    a.text(label, Font::Techno, h * 0.46, w / 2, h / 2 + dy - 1, kWhite, Align::Center, w - 20, &outline, 1.5);
}

void roundIcon(Art& a, bool down, const Rgb& body) {
    double r = a.width() / 2, dy = down ? 1.5 : 0;
    // The shadow goes first and stays put while the face drops by 1.5 when pressed, so the offset
    // between them shrinks from 2 to 0.5.
    a.circle(r, r + 2, r - 3), a.fill(kInk.alpha(0.35));
    a.circle(r, r + dy, r - 3), a.fillVertical(body.lighter(down ? 0 : 0.25), body.darker(0.3), true),
        a.stroke(kInk, 2.5);
}

void creditsButton(Art& a, const ImageSpec& s) {
    bool down = s.stem().find("Down") != std::string::npos;
    roundIcon(a, down, kPurple);
    // Repeats the dy in roundIcon so the letter moves with the face; change both together.
    double r = a.width() / 2, dy = down ? 1.5 : 0;
    a.text("i", Font::Black, r * 1.1, r, r + dy, kWhite);
}

void soundButton(Art& a, const ImageSpec& s) {
    bool on = s.stem().find("On") != std::string::npos;
    // Drawn before the translate, which lasts for the rest of the function and would push the disc
    // left too.
    roundIcon(a, false, on ? kGreen.darker(0.2) : kSteelLight);
    double r = a.width() / 2, u = r / 15;
    // A loudspeaker, with waves when on and a cross when off.
    cairo_translate(a.cr(), -3 * u, 0);
    a.polygon({r - 7 * u, r - 3 * u, r - 3 * u, r - 3 * u, r + 2 * u, r - 8 * u, r + 2 * u, r + 8 * u, r - 3 * u,
               r + 3 * u, r - 7 * u, r + 3 * u});
    a.fill(kWhite);
    cairo_t* cr = a.cr();
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // Without a new sub-path, cairo_arc would join any current point to the arc with a
            // stray line. The radii come out as 6u and 9u.
            cairo_new_sub_path(cr);
            cairo_arc(cr, r + 2 * u, r, (3 + 3 * i) * u, -M_PI / 4, M_PI / 4);
            a.stroke(kWhite, 1.8 * u);
        }
    } else {
        cairo_move_to(cr, r + 4 * u, r - 4 * u), cairo_line_to(cr, r + 10 * u, r + 4 * u);
        cairo_move_to(cr, r + 10 * u, r - 4 * u), cairo_line_to(cr, r + 4 * u, r + 4 * u);
        a.stroke(kRed, 2.2 * u);
    }
}

bool isDown(const ImageSpec& s) {
    // The length test comes first because size() - 4 would wrap on a shorter stem and make compare
    // throw. "playDown" passes; "play" is long enough but compares unequal.
    return s.stem().size() >= 4 && s.stem().compare(s.stem().size() - 4, 4, "Down") == 0;
}

// Some sizes depend on each other: the zenno and mekko pieces need equal heights to get equal
// letters, and the gear's 44 fits the ring in mekko. A starred pattern shares one function, which
// reads the letter or state from the stem.
const Register kTitle({
    {"images/titleScreen/menuBGTitle.png", 320, 568, background},
    {"images/titleScreen/menuBGouterglow.png", 320, 200, outerGlow},
    {"images/titleScreen/menu_vzm_light.png", 300, 300, light},
    {"images/titleScreen/menu_zennomekko.png", 230, 230, hero},
    {"images/titleScreen/menu_chip.png", 70, 40, chip},
    {"images/titleScreen/menu_logo_triangle.png", 130, 110, triangle},
    {"images/titleScreen/menu_logo_zenno.png", 140, 56, zenno},
    {"images/titleScreen/menu_logo_mekko1.png", 140, 56, mekko1},
    {"images/titleScreen/menu_logo_mekko2.png", 140, 56, mekko2},
    {"images/titleScreen/menu_logo_gear.png", 44, 44, gear},
    {"images/titleScreen/menuBGLogo-*.png", 34, 40, letterTile},
    {"images/titleScreen/play*.png", 150, 56,
     [](Art& a, const ImageSpec& s) { textButton(a, "PLAY", isDown(s), kCyanDark); }},
    {"images/titleScreen/resume*.png", 150, 56,
     [](Art& a, const ImageSpec& s) { textButton(a, "RESUME", isDown(s), kOrange.darker(0.15)); }},
    {"images/titleScreen/credits*.png", 60, 60, creditsButton},
    {"images/titleScreen/Sounds*.png", 60, 60, soundButton},
});

}  // namespace
}  // namespace assetgen
