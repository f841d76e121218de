#pragma once
// One image being drawn, in content units: cairo underneath, scaled to the
// pixel density of the variant being written (1x, @2x). Shapes, gradients,
// the bundled fonts, and the game's palette, so every generator shares a look.
#include <cairo.h>

#include <filesystem>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
    Rgb alpha(double na) const { return {r, g, b, na}; }
    Rgb mix(const Rgb& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Rgb lighter(double t) const { return mix({1, 1, 1, a}, t); }
    Rgb darker(double t) const { return mix({0, 0, 0, a}, t); }
};
constexpr Rgb hex(unsigned v, double a = 1) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, a};
}

// The game's palette: a night city in steel blue, the hero's cyan, warning
// orange, and cream for text on dark panels.
namespace palette {
constexpr Rgb kNight = hex(0x0d1424), kSteel = hex(0x2b3a55), kSteelLight = hex(0x4f6a8f), kPanel = hex(0x1b2740);
constexpr Rgb kCyan = hex(0x2fd6e8), kCyanDark = hex(0x138199), kOrange = hex(0xff8a1f), kRed = hex(0xe8384f);
constexpr Rgb kGold = hex(0xffc83d), kGreen = hex(0x52d273), kCream = hex(0xfff3d6), kWhite = hex(0xffffff);
constexpr Rgb kInk = hex(0x10131a), kPurple = hex(0x8a5cf6), kTile = hex(0xf2e2c0), kTileEdge = hex(0xb8925a);
}  // namespace palette

enum class Align { Left, Center, Right };

enum class Font { Regular, Black, Techno };  // Rubik Regular, Rubik Black, Chakra Petch bold italic

class Art {
public:
    Art(double width, double height, double scale);
    ~Art();
    Art(const Art&) = delete;
    Art& operator=(const Art&) = delete;

    cairo_t* cr() const { return cr_; }
    double width() const { return w_; }
    double height() const { return h_; }

    // Paths (then fill/stroke what was traced).
    void roundRect(double x, double y, double w, double h, double r);
    void circle(double cx, double cy, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void polygon(std::initializer_list<double> xy);  // x0, y0, x1, y1, ...

    void fill(const Rgb& c, bool keepPath = false);
    // Top-to-bottom gradient.
    void fillVertical(const Rgb& top, const Rgb& bottom, bool keepPath = false);
    void fillRadial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer, bool keepPath = false);
    void stroke(const Rgb& c, double width, bool keepPath = false);

    // A bevelled panel: the game's standard button and frame body.
    void panel(double x, double y, double w, double h, double r, const Rgb& body, const Rgb& edge,
               double edgeWidth = 2);

    // Text centred (or aligned) on x, with its middle on y; shrunk to fit maxWidth when given.
    void text(const std::string& s, Font font, double size, double x, double y, const Rgb& color,
              Align align = Align::Center, double maxWidth = 0, const Rgb* outline = nullptr, double outlineWidth = 0);

    // PNG, or JPEG for a ".jpg" name (opaque images only). A PNG is packed
    // and written on the writer pool (writer.h), which counts its failures;
    // false only for a JPEG that could not be written.
    bool save(const std::filesystem::path& file) const;

private:
    double w_, h_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Where the bundled fonts are (the game's data/fonts).
void setFontDir(const std::filesystem::path& dir);

}  // namespace assetgen
