/*
 * Draws shapes, panels and text with cairo in design units, whatever the pixel scale, and saves
 * the picture as PNG or JPEG. Each Art owns one surface and its context. The shape methods only
 * add to the current path; a fill, gradient or stroke then paints it and clears it unless keepPath
 * is set, which lets one shape be filled and then outlined. Saving a PNG copies the pixels and
 * hands the packing to writeLater, while a JPEG is encoded before save returns. Font faces are
 * cached for all images, so the font directory must be set before the first text.
 */
#include "art.h"

#include <SDL_image.h>
#include <cairo-ft.h>
#include <ft2build.h>
#include <png.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "writer.h"

namespace assetgen {

namespace {

std::filesystem::path gFontDir;

// Returns a face that the cache owns, so callers must not destroy it. A font that fails to load is
// cached as null, so it is reported once and not tried again; text() then keeps the context's
// current face.
cairo_font_face_t* fontFace(Font font) {
    static std::mutex mutex;
    static FT_Library library = nullptr;
    static std::map<Font, cairo_font_face_t*> faces;
    // One lock covers the cache and the FreeType library, because faces may not be opened on a
    // shared library from two threads at once.
    std::lock_guard<std::mutex> lock(mutex);
    if (auto it = faces.find(font); it != faces.end()) return it->second;
    if (!library && FT_Init_FreeType(&library) != 0) return nullptr;
    const char* file = font == Font::Regular ? "Rubik-Regular.ttf"
                       : font == Font::Black ? "Rubik-Black.ttf"
                                             : "ChakraPetch-BoldItalic.ttf";
    FT_Face face = nullptr;
    if (FT_New_Face(library, (gFontDir / file).string().c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: font %s not found in %s\n", file, gFontDir.string().c_str());
        faces[font] = nullptr;
        return nullptr;
    }
    // Faces live as long as the program: every image shares them.
    return faces[font] = cairo_ft_font_face_create_for_ft_face(face, 0);
}

void setColor(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

}  // namespace

void setFontDir(const std::filesystem::path& dir) { gFontDir = dir; }

Art::Art(double width, double height, double scale) : w_(width), h_(height) {
    int pw = std::max(1, static_cast<int>(std::lround(width * scale)));
    int ph = std::max(1, static_cast<int>(std::lround(height * scale)));
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cr_ = cairo_create(surface_);
    // The factor comes from the rounded pixel size, not from `scale`, so the design area fills the
    // surface exactly: width 33 at scale 0.5 gives 17 pixels and a factor of 17/33. Width and
    // height must not be 0.
    cairo_scale(cr_, pw / width, ph / height);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Art::~Art() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Art::roundRect(double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side, so a 100 x 20 box with r = 30 gets 10 and
    // becomes a pill instead of crossing its own arcs.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Art::circle(double cx, double cy, double r) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

// Scales a unit circle, then restores the matrix while the path stays, so a later stroke has an
// even width all round. Neither radius may be 0, since cairo rejects a scale it cannot invert.
void Art::ellipse(double cx, double cy, double rx, double ry) {
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy), cairo_scale(cr_, rx, ry);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
}

// Takes the numbers as x, y pairs and closes the shape; an odd value left at the end is dropped,
// so {0, 0, 10, 0, 10} gives two points.
void Art::polygon(std::initializer_list<double> xy) {
    auto it = xy.begin();
    bool first = true;
    while (it != xy.end()) {
        double x = *it++;
        if (it == xy.end()) break;
        double y = *it++;
        if (first)
            cairo_move_to(cr_, x, y), first = false;
        else
            cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Art::fill(const Rgb& c, bool keepPath) {
    setColor(cr_, c);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Art::fillVertical(const Rgb& top, const Rgb& bottom, bool keepPath) {
    double x0, y0, x1, y1;
    // The gradient runs from the top to the bottom of the whole current path, so several shapes
    // filled together share one gradient.
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

// Beyond r the outer colour carries on, as cairo pads gradients by default, so a path larger than
// the circle is still filled.
void Art::fillRadial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer, bool keepPath) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    keepPath ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Art::stroke(const Rgb& c, double width, bool keepPath) {
    setColor(cr_, c);
    cairo_set_line_width(cr_, width);
    keepPath ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

// With a 100 x 40 panel and edgeWidth 2, the rim covers 0 to 39 in height and the shadow 4 to 40,
// so a strip of shadow one unit high shows below. Everything stays inside the given box.
void Art::panel(double x, double y, double w, double h, double r, const Rgb& body, const Rgb& edge, double edgeWidth) {
    double e = edgeWidth;
    // Drop shadow, rim, then a body lit from above with a gloss on its upper half.
    roundRect(x + e, y + 2 * e, w - 2 * e, h - 2 * e, r);
    fill(palette::kInk.alpha(0.35));
    roundRect(x + e / 2, y + e / 2, w - e, h - 1.5 * e, r);
    // The path is kept so that the rim is stroked along the very outline of the body.
    fillVertical(body.lighter(0.25), body.darker(0.25), true);
    stroke(edge, e);
    roundRect(x + 2 * e, y + 2 * e, w - 4 * e, (h - 3 * e) * 0.45, std::max(0.0, r - e));
    fill(palette::kWhite.alpha(0.14));
}

void Art::text(const std::string& s, Font font, double size, double x, double y, const Rgb& color, Align align,
               double maxWidth, const Rgb* outline, double outlineWidth) {
    if (s.empty()) return;
    cairo_save(cr_);
    if (cairo_font_face_t* face = fontFace(font)) cairo_set_font_face(cr_, face);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    // Text that is too wide is shrunk, never wrapped or cut: 200 wide at size 20 with a maxWidth
    // of 150 becomes size 15. The extents are measured again because the alignment below uses
    // them.
    if (maxWidth > 0 && ext.x_advance > maxWidth) {
        size *= maxWidth / ext.x_advance;
        cairo_set_font_size(cr_, size);
        cairo_text_extents(cr_, s.c_str(), &ext);
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    double left = align == Align::Left ? x : align == Align::Right ? x - ext.x_advance : x - ext.x_advance / 2;
    // Centre the capitals' height on y.
    double baseline = y + (fe.ascent - fe.descent) / 2 - size * 0.05;
    cairo_move_to(cr_, left, baseline);
    cairo_text_path(cr_, s.c_str());
    // Half of a stroke falls inside the letters, where the fill then covers it, so the width is
    // doubled to leave outlineWidth showing outside.
    if (outline && outlineWidth > 0) stroke(*outline, outlineWidth * 2, true);
    fill(color);
    cairo_restore(cr_);
}

namespace {

// PNG with fast compression: the set is rebuilt often and zlib's default
// level spent most of the generator's time for a few percent of size.
// `pixels` is a copy of a cairo surface, so it can be packed on any thread.
bool writePng(const std::vector<unsigned char>& pixels, int w, int h, int stride, const std::filesystem::path& file) {
    FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Declared before setjmp, so a jump back from libpng does not skip over its construction and
    // the row is still freed on return.
    std::vector<unsigned char> row(static_cast<size_t>(w) * 4);
    bool ok = png && info;
    // libpng reports an error by jumping back here with a nonzero value; the file and the structs
    // are then still released below.
    if (ok && setjmp(png_jmpbuf(png)))
        ok = false;
    else if (ok) {
        png_init_io(png, out);
        png_set_compression_level(png, 2);
        png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; ++y) {
            // Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA.
            const auto* px = reinterpret_cast<const uint32_t*>(pixels.data() + static_cast<size_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                uint32_t p = px[x];
                unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                // Undoes the premultiplying, with a / 2 added to round: a = 128 and r = 64 give
                // (16320 + 64) / 128 = 128. Alpha 0 is left out to avoid dividing by zero, and 255
                // needs no change.
                if (a > 0 && a < 255) r = (r * 255 + a / 2) / a, g = (g * 255 + a / 2) / a, b = (b * 255 + a / 2) / a;
                unsigned char* o = &row[static_cast<size_t>(x) * 4];
                o[0] = static_cast<unsigned char>(r), o[1] = static_cast<unsigned char>(g);
                o[2] = static_cast<unsigned char>(b), o[3] = static_cast<unsigned char>(a);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // The close comes first in the test so that it happens even after an error, and a failed final
    // flush counts as a failed write.
    return std::fclose(out) == 0 && ok;
}

}  // namespace

// For a PNG, true means only that the job was handed over; for a .jpg it is the result of the
// encoding. Any extension other than .jpg is written as PNG.
bool Art::save(const std::filesystem::path& file) const {
    std::error_code ec;
    // An error here is not reported by itself; it shows when the file cannot be opened.
    std::filesystem::create_directories(file.parent_path(), ec);
    cairo_surface_flush(surface_);
    int w = cairo_image_surface_get_width(surface_), h = cairo_image_surface_get_height(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    if (file.extension() != ".jpg") {
        // The job may run after this Art and its surface are gone, so it needs pixels of its own.
        std::vector<unsigned char> pixels(data, data + static_cast<size_t>(stride) * h);
        writeLater(file,
                   [pixels = std::move(pixels), w, h, stride, file] { return writePng(pixels, w, h, stride, file); });
        return true;
    }
    // Photos-style backgrounds the game names as JPEG: cairo's ARGB32 is SDL's ARGB8888 in memory.
    // SDL_image keeps its codec's state in globals, so one JPEG at a time.
    static std::mutex jpegMutex;
    std::lock_guard<std::mutex> lock(jpegMutex);
    // The SDL surface borrows cairo's pixels without copying them, and freeing it leaves them to
    // cairo.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(data), w, h, 32, stride,
                                                        SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && IMG_SaveJPG(s, file.string().c_str(), 92) == 0;
    if (s) SDL_FreeSurface(s);
    wrote(file, ok);
    return ok;
}

}  // namespace assetgen
