/*
 * Draws a stage's node tree through SDL and keeps image and text textures between draws. draw()
 * fits the content into the output, then drawNode() walks the tree, handing transform, alpha and
 * tint down and keeping a stack of clips; the built-in leaves end in quad(), frame() or
 * triangles(). Nodes that bleed also get mirrored copies on the bands around the content from
 * extend(). Statistics are counted before rasterise_ is checked, so they don't depend on it.
 * Cached textures carry the number of the draw that last used them, which release() and
 * evictTexts() go by.
 */
#include "engine/sdl/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace vz {

namespace {

// Clamps first, since a value outside 0 to 1 would wrap in eight bits; then rounds, so 0.5 gives
// 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A colour modulated by the accumulated tint and alpha, as SDL wants it.
SDL_Color finalColor(Color c, Color tint, float alpha) {
    // Three alphas multiply here: 0.8 in the colour, 1 in the tint and 0.5 accumulated make 0.4,
    // sent to SDL as 102.
    Color t = times(c, tint);
    return {channel(t.r), channel(t.g), channel(t.b), channel(t.a * alpha)};
}

SDL_Vertex vertex(Point p, SDL_Color c, float u, float v) { return {{p.x, p.y}, c, {u, v}}; }

// Axis-aligned pixel bounds of a local rectangle under a transform.
SDL_Rect pixelBounds(const Affine& m, const Bounds& b) {
    // All four corners are needed, because under a rotation any of them may be the outermost.
    Point pts[4] = {m.apply({b.xMin, b.yMin}), m.apply({b.xMax, b.yMin}), m.apply({b.xMin, b.yMax}),
                    m.apply({b.xMax, b.yMax})};
    float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
    for (const auto& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Rounds outwards so that no partly covered pixel is cut off: 10.2 to 19.6 becomes 10 to 20, a
    // width of 10.
    int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    // The sum is worked out as an int, so 255 and 255 don't overflow; halves round up.
    auto half = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b),
             half(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// One textured triangle, in pieces of at most `maxArea` pixels: four halves
// of itself, split at its edges' midpoints, until they are that small.
void texturedTriangle(SDL_Renderer* sdl, SDL_Texture* tex, const SDL_Vertex& a, const SDL_Vertex& b,
                      const SDL_Vertex& c, double maxArea) {
    // Half the cross product of two edges, in doubles; the sign, which depends on the winding, is
    // dropped.
    const double area = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                  static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x)) /
                        2;
    if (area <= maxArea) {
        const SDL_Vertex t[3] = {a, b, c};
        SDL_RenderGeometry(sdl, tex, t, 3, nullptr, 0);
        return;
    }
    // Each piece has a quarter of the area, so a triangle of 300,000 pixels with a limit of
    // 100,000 splits once, into four of 75,000. Pieces share the computed midpoints, which keeps
    // gaps from opening between them.
    const SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    texturedTriangle(sdl, tex, a, ab, ca, maxArea);
    texturedTriangle(sdl, tex, ab, b, bc, maxArea);
    texturedTriangle(sdl, tex, ca, bc, c, maxArea);
    texturedTriangle(sdl, tex, ab, bc, ca, maxArea);
}

// SDL 2.26's software rasteriser finds a pixel's texel with 32-bit integer
// sums that overflow when a triangle's area in pixels times its texture's
// longer side passes about 2.7e8: it then reads outside the texture and
// crashes (a 920-pixel galaxy turned at 2x does). Its triangles stay well
// under that.
constexpr double kSoftwareAreaTimesSide = 1.0e8;

// SDL_RenderGeometry. SDL 2.26 draws a textured quad whose corners form an
// axis-aligned box with a plain copy, which loses a quarter turn of its
// texture: textured triangles go one at a time, which SDL rasterises, and on
// the software renderer in pieces it can fill safely (`maxArea`, 0 for no limit).
void geometry(SDL_Renderer* sdl, SDL_Texture* tex, const SDL_Vertex* v, int count, const int* idx, int idxCount,
              double maxArea) {
    // Untextured lists skip this and go to SDL in one call, as do textured ones that have no limit
    // and aren't a quad of 4 vertices and 6 indices.
    if (tex && (maxArea > 0 || (count == 4 && idxCount == 6))) {
        // Without indices the vertices themselves are taken in threes.
        const int n = idx ? idxCount : count;
        for (int i = 0; i + 2 < n; i += 3) {
            const SDL_Vertex &a = v[idx ? idx[i] : i], &b = v[idx ? idx[i + 1] : i + 1],
                             &c = v[idx ? idx[i + 2] : i + 2];
            if (maxArea > 0) {
                texturedTriangle(sdl, tex, a, b, c, maxArea);
            } else {
                const SDL_Vertex t[3] = {a, b, c};
                SDL_RenderGeometry(sdl, tex, t, 3, nullptr, 0);
            }
        }
        return;
    }
    SDL_RenderGeometry(sdl, tex, v, count, idx, idxCount);
}

}  // namespace

// Drawing done directly on this handle bypasses the statistics and the rasterise_ check, unlike
// triangles().
SDL_Renderer* RenderContext::sdl() const { return renderer_.sdl_; }

// Draws a custom node's triangles, with colours put through the context's tint and alpha. A
// malformed list is dropped whole: a count that isn't a multiple of three, or any index out of
// range, draws nothing, because SDL would otherwise get indices outside the array.
void RenderContext::triangles(const std::string& image, const std::vector<PaintVertex>& vertices,
                              const std::vector<int>& indices) {
    if (vertices.empty()) return;
    if (indices.empty() ? vertices.size() % 3 != 0 : indices.size() % 3 != 0) return;
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return;
    SDL_Texture* tex = nullptr;
    bool missing = false;
    // An empty name means plain coloured triangles, which is different from a name whose image
    // can't be had.
    if (!image.empty()) {
        const Renderer::Texture* t = renderer_.image(image);
        tex = t ? t->tex : nullptr;
        missing = !t;
    }
    std::vector<SDL_Vertex> out;
    out.reserve(vertices.size());
    for (const auto& v : vertices) {
        // A missing texture shows as flat magenta, like the image placeholder.
        Color c = missing ? Color{1, 0, 1, v.color.a} : v.color;
        out.push_back(vertex(view_.apply({v.x, v.y}), finalColor(c, tint_, alpha_), v.u, v.v));
    }
    renderer_.triangles(tex, out.data(), static_cast<int>(out.size()), indices.empty() ? nullptr : indices.data(),
                        static_cast<int>(indices.size()));
}

Renderer::Renderer(SDL_Renderer* sdl, const Resources& resources) : sdl_(sdl), resources_(resources), text_(resources) {
    SDL_RendererInfo info{};
    // Decides two things later: textured triangles are split to a size limit, and images are
    // converted to the target's pixel order on loading.
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::string(info.name) == "software";
    // PNG and JPEG are what the art comes in; a failure here only means those files show placeholders.
    int want = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the loaders that are ready, so every wanted bit must be checked, not just a
    // non-zero result.
    if ((IMG_Init(want) & want) != want)
        resources_.log().warn(std::string("image loaders incomplete: ") + IMG_GetError());
}

// Frees the textures but not the SDL renderer they belong to, so that one has to outlive this
// object.
Renderer::~Renderer() {
    for (auto& [file, t] : textures_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [key, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

// Returns false and leaves `target` untouched when text can't be rendered.
bool Renderer::installTextMeasurer(const std::shared_ptr<TextMeasure>& target, float pixelScale) {
    if (!text_.available()) return false;
    text_.install(target, pixelScale);
    return true;
}

Letterbox Renderer::letterbox(float contentW, float contentH) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return fitLetterbox(w, h, contentW, contentH);
}

// Draws one frame but doesn't present it; that is left to the caller. The frame number goes up
// first, so everything used in this draw is stamped with the new number.
void Renderer::draw(const Stage& stage) {
    ++frame_;
    stats_ = {};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    Letterbox box = fitLetterbox(outW, outH, stage.contentWidth, stage.contentHeight);
    scale_ = box.scale;
    // Maps content units to output pixels: with a scale of 2.5 and an offset of 100, content x 10
    // lands on pixel 125.
    view_ = Affine{box.scale, 0, 0, box.scale, box.offsetX, box.offsetY};

    if (rasterise_) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }

    // Only what bleeds spills onto the bands.
    contentClip_ = {static_cast<int>(box.offsetX), static_cast<int>(box.offsetY),
                    static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height))};
    outputRect_ = {0, 0, outW, outH};
    // The stack starts with one entry, so clips_.back() is valid throughout the walk. Each entry
    // holds two rectangles, one kept within the content box and one that may reach the bands.
    clips_.assign(1, Clip{contentClip_, outputRect_});
    bleeding_ = false;
    setClip(&contentClip_);
    drawNode(stage, Affine{}, 1, Color{});
    setClip(nullptr);

    // Runs after the tree is drawn, so textures the new scene shares with the old one have a fresh
    // stamp and survive.
    if (releaseAt_ && frame_ >= releaseAt_) {
        release(releaseAfter_);
        releaseAt_ = 0;
    }
    if (frame_ % 60 == 0) evictTexts();
}

// Moves those sides of a clip that touch the content box out to the output's edge. With a box from
// 100 to 900 in an output 1000 wide, a clip from 100 to 900 becomes 0 to 1000, but one from 150 to
// 900 becomes 150 to 1000.
SDL_Rect Renderer::lifted(const SDL_Rect& r) const {
    // A pixel of slack: the box's offsets are whole pixels, clips round outwards.
    const SDL_Rect& b = contentClip_;
    int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    if (x0 <= b.x + 1) x0 = outputRect_.x;
    if (y0 <= b.y + 1) y0 = outputRect_.y;
    if (x1 >= b.x + b.w - 1) x1 = outputRect_.x + outputRect_.w;
    if (y1 >= b.y + b.h - 1) y1 = outputRect_.y + outputRect_.h;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Fills the bands next to a node that reaches the box's edge by laying mirrored copies of it
// outwards. The caller has already drawn the node itself, and `color` is the final colour, with
// tint and alpha applied.
void Renderer::extend(SDL_Texture* tex, const Affine& world, const Bounds& b, SDL_Color color) {
    const Affine m = view_ * world;
    // Only unrotated, unskewed nodes are extended; the grid of copies below relies on upright
    // rectangles.
    if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return;
    const Point p0 = m.apply({b.xMin, b.yMin}), p1 = m.apply({b.xMax, b.yMax});
    const float x0 = std::min(p0.x, p1.x), y0 = std::min(p0.y, p1.y);
    const float w = std::fabs(p1.x - p0.x), h = std::fabs(p1.y - p0.y);
    // Sizes under a pixel are left out: the copy count divides by them and would become huge.
    if (w < 1 || h < 1) return;
    const SDL_Rect& area = clips_.back().bled;
    const SDL_Rect& box = contentClip_;
    const float slack = 1;
    // A side is continued only where the node comes within a pixel of the box's edge or passes it.
    const bool left = x0 <= box.x + slack, right = x0 + w >= box.x + box.w - slack;
    const bool up = y0 <= box.y + slack, down = y0 + h >= box.y + box.h - slack;
    if (!left && !right && !up && !down) return;

    // The bands inside the area this node may reach: the scene inside the box stays as drawn.
    const int ax1 = area.x + area.w, ay1 = area.y + area.h, bx1 = box.x + box.w, by1 = box.y + box.h;
    const int midTop = std::max(area.y, box.y), midBottom = std::min(ay1, by1);
    // Top and bottom bands take the full width, left and right only the height between them. As
    // they don't overlap, a translucent copy isn't blended twice in the corners.
    const SDL_Rect bands[4] = {{area.x, area.y, area.w, std::min(box.y, ay1) - area.y},
                               {area.x, std::max(by1, area.y), area.w, ay1 - std::max(by1, area.y)},
                               {area.x, midTop, std::min(box.x, ax1) - area.x, midBottom - midTop},
                               {std::max(bx1, area.x), midTop, ax1 - std::max(bx1, area.x), midBottom - midTop}};

    // Copies of the node's own size, side by side: enough to reach the area's edges.
    auto reach = [](float from, float size, float edge) {
        // Rounds up to whole copies: a gap of 100 pixels and a size of 40 needs 3. A node already
        // past the edge needs none.
        return static_cast<int>(std::ceil(std::max(0.0f, edge - from) / size));
    };
    // Negative steps go left and up, positive ones right and down; step 0 is the node's own column
    // or row.
    const int i0 = left ? -reach(static_cast<float>(area.x), w, x0) : 0;
    const int i1 = right ? reach(x0 + w, w, static_cast<float>(ax1)) : 0;
    const int j0 = up ? -reach(static_cast<float>(area.y), h, y0) : 0;
    const int j1 = down ? reach(y0 + h, h, static_cast<float>(ay1)) : 0;
    const int baseFlip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
    if (tex) {
        SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(tex, color.a);
    } else {
        SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    }
    for (const SDL_Rect& band : bands) {
        if (band.w <= 0 || band.h <= 0) continue;
        bool clipSet = false;
        for (int j = j0; j <= j1; ++j) {
            for (int i = i0; i <= i1; ++i) {
                // This is the node itself; drawing it again would double a translucent one.
                if (i == 0 && j == 0) continue;
                const SDL_FRect dst{x0 + static_cast<float>(i) * w, y0 + static_cast<float>(j) * h, w, h};
                const float ix0 = std::max(dst.x, static_cast<float>(band.x));
                const float iy0 = std::max(dst.y, static_cast<float>(band.y));
                const float ix1 = std::min(dst.x + dst.w, static_cast<float>(band.x + band.w));
                const float iy1 = std::min(dst.y + dst.h, static_cast<float>(band.y + band.h));
                // Copies that miss this band are neither counted nor drawn; of the others only the
                // part inside the band counts as pixels.
                if (ix1 <= ix0 || iy1 <= iy0) continue;
                ++stats_.quads;
                stats_.vertices += 4;
                stats_.pixels += static_cast<double>(ix1 - ix0) * (iy1 - iy0);
                if (!rasterise_) continue;
                // Set once per band, and only when something is drawn there. It is also what keeps
                // copies from painting over the content.
                if (!clipSet) SDL_RenderSetClipRect(sdl_, &band), clipSet = true;
                if (!tex) {
                    SDL_RenderFillRectF(sdl_, &dst);
                    continue;
                }
                // Mirrored at every seam, so each copy meets its neighbour edge to edge.
                const int flip =
                    baseFlip ^ ((i % 2 != 0 ? SDL_FLIP_HORIZONTAL : 0) | (j % 2 != 0 ? SDL_FLIP_VERTICAL : 0));
                SDL_RenderCopyExF(sdl_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
            }
        }
    }
    // The bands left their own clip behind; the nodes that follow need the current one back.
    setClip(&clip());
}

void Renderer::setClip(const SDL_Rect* clip) {
    if (rasterise_) SDL_RenderSetClipRect(sdl_, clip);
}

// The shared way out for triangle lists, which adds up their areas for the statistics. A null
// `idx` means the vertices come in plain threes.
void Renderer::triangles(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* idx, int idxCount) {
    ++stats_.triangleLists;
    stats_.vertices += count;
    auto area = [v](int a, int b, int c) {
        const SDL_FPoint &p = v[a].position, &q = v[b].position, &r = v[c].position;
        return std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    };
    if (idx)
        for (int i = 0; i + 2 < idxCount; i += 3) stats_.pixels += area(idx[i], idx[i + 1], idx[i + 2]);
    else
        for (int i = 0; i + 2 < count; i += 3) stats_.pixels += area(i, i + 1, i + 2);
    if (!rasterise_) return;
    double maxArea = 0;
    if (tex && software_) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        // The limit shrinks as the texture grows: a longer side of 1000 allows 100,000 pixels a
        // triangle. The 1 guards against dividing by zero if the query fails.
        maxArea = kSoftwareAreaTimesSide / std::max({w, h, 1});
    }
    geometry(sdl_, tex, v, count, idx, idxCount, maxArea);
}

// Only notes what to free and when. Waiting some draws lets the next scene use, and so keep, the
// textures it shares; another call before then starts the wait again.
void Renderer::sceneDestroyed() {
    releaseAfter_ = frame_;
    releaseAt_ = frame_ + kReleaseDraws;
}

// Entries without a texture, left by failed loads or renders, aren't counted.
Renderer::CacheSize Renderer::cacheSize() const {
    CacheSize n;
    for (const auto& [file, t] : textures_) n.images += t.tex ? 1 : 0;
    for (const auto& [key, t] : texts_) n.texts += t.tex ? 1 : 0;
    return n;
}

// Frees textures last used at or before draw `since`; anything drawn later stays.
void Renderer::release(uint64_t since) {
    auto drop = [since](std::map<std::string, Texture>& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            // Files that failed to load stay, so they are not retried (and warned about) every frame.
            if (it->second.tex && it->second.lastFrame <= since) {
                SDL_DestroyTexture(it->second.tex);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(textures_);
    drop(texts_);
}

// Draws a node and then its children, so later children cover earlier ones. Alpha and tint
// multiply on the way down: 0.5 inside 0.5 gives 0.25, and an alpha of zero skips the whole
// subtree.
void Renderer::drawNode(const Node& node, const Affine& parent, float parentAlpha, Color parentTint) {
    if (!node.visible) return;
    float alpha = parentAlpha * std::clamp(node.alpha, 0.0f, 1.0f);
    if (alpha <= 0) return;
    // Unlike the clip, `extend` isn't inherited: only a node marked Extend itself gets copies on
    // the bands.
    Paint p{parent * node.localTransform(), alpha, times(parentTint, node.tint), node.bleed == Bleed::Extend};
    // Bleeding holds for the whole subtree; the clip goes back on the way out.
    const bool startsBleeding = node.bleed != Bleed::None && !bleeding_;
    // Only the outermost bleeding node sets the flag and clears it again, so a nested one can't
    // end the bleeding early.
    if (startsBleeding) {
        bleeding_ = true;
        setClip(&clip());
    }

    switch (node.kind()) {
        case Node::Kind::Group: {
            const auto& g = static_cast<const Group&>(node);
            bool clipped = false;
            if (g.clip) {
                // A scroll view filling the box reaches into the bands for what bleeds inside it.
                SDL_Rect r = pixelBounds(view_ * p.world, *g.clip), up = lifted(r);
                Clip c{};
                // Intersecting with the parent's entry means a nested clip can only shrink the
                // area, never widen it.
                const bool inBox = SDL_IntersectRect(&r, &clips_.back().box, &c.box) == SDL_TRUE;
                const bool inBands = SDL_IntersectRect(&up, &clips_.back().bled, &c.bled) == SDL_TRUE;
                if (!inBox) c.box = SDL_Rect{0, 0, 0, 0};
                if (!inBands) c.bled = SDL_Rect{0, 0, 0, 0};
                // Kept while either is left: a bleeding child may still reach a band.
                if (inBox || inBands) {  // else clipped away entirely
                    clips_.push_back(c);
                    setClip(&clip());
                    clipped = true;
                } else {
                    // Leaves the switch, not the function, so the bleeding flag is still reset
                    // below.
                    break;
                }
            }
            for (const auto& child : g.children()) drawNode(*child, p.world, p.alpha, p.tint);
            if (clipped) {
                // The pop must come before the clip is set, or SDL would keep this group's clip
                // for its siblings.
                clips_.pop_back();
                setClip(&clip());
            }
            break;
        }
        case Node::Kind::Image:
            drawImage(static_cast<const Image&>(node).path, p, node.localBox(), Color{});
            break;
        case Node::Kind::Rect:
            drawRect(static_cast<const Rect&>(node), p);
            break;
        case Node::Kind::Text:
            drawText(static_cast<const Text&>(node), p);
            break;
        case Node::Kind::Custom:
            drawCustom(static_cast<const CustomNode&>(node), p);
            break;
    }
    if (startsBleeding) {
        bleeding_ = false;
        setClip(&clip());
    }
}

// Draws one rectangle by one of two ways: a plain copy or fill when it is upright, two triangles
// when it is rotated or skewed. `tex` may be null for a solid colour, and `snap` has no effect on
// a rotated one.
void Renderer::quad(SDL_Texture* tex, const Affine& world, const Bounds& b, SDL_Color c, bool snap) {
    Affine m = view_ * world;
    if (snap && m.b == 0 && m.c == 0) {
        // Unrotated: put the texture's corner on a whole pixel so glyphs stay sharp.
        Point p0 = m.apply({b.xMin, b.yMin});
        // Shifts the whole quad rather than resizing it: a corner at 10.3 moves everything by
        // -0.3.
        m.tx += std::round(p0.x) - p0.x;
        m.ty += std::round(p0.y) - p0.y;
    }
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        // Axis-aligned (by far the common case): the blitters are much faster
        // than the triangle rasteriser of the software renderer, same pixels.
        Point p0 = m.apply({b.xMin, b.yMin}), p1 = m.apply({b.xMax, b.yMax});
        // A negative scale swaps the corners, so the smaller one is taken as origin and the
        // mirroring is left to the flip flags.
        SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y)};
        ++stats_.quads;
        stats_.vertices += 4;
        stats_.pixels += static_cast<double>(dst.w) * dst.h;
        if (!rasterise_) return;
        if (!tex) {
            SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(sdl_, &dst);
            return;
        }
        // The modulation stays on the texture, which several nodes may share, so it is set for
        // every draw.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
        if (flip)
            SDL_RenderCopyExF(sdl_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else
            SDL_RenderCopyF(sdl_, tex, nullptr, &dst);
        return;
    }
    SDL_Vertex v[4] = {vertex(m.apply({b.xMin, b.yMin}), c, 0, 0), vertex(m.apply({b.xMax, b.yMin}), c, 1, 0),
                       vertex(m.apply({b.xMin, b.yMax}), c, 0, 1), vertex(m.apply({b.xMax, b.yMax}), c, 1, 1)};
    // Two triangles sharing the diagonal between corners 1 and 2. These 4 vertices and 6 indices
    // are the shape geometry() singles out when textured.
    static const int kIdx[6] = {0, 1, 2, 1, 3, 2};
    triangles(tex, v, 4, kIdx, 6);
}

// Draws an outline lying wholly inside `o`, `width` thick in the node's own units.
void Renderer::frame(const Affine& world, const Bounds& o, float width, SDL_Color c) {
    Affine m = view_ * world;
    // Limited to half the box, so the inner outline can't turn inside out: a stroke of 8 in a box
    // 10 wide becomes 5 and fills it.
    float w = std::min({width, o.width() / 2, o.height() / 2});
    Bounds in{o.xMin + w, o.yMin + w, o.xMax - w, o.yMax - w};
    SDL_Vertex v[8] = {vertex(m.apply({o.xMin, o.yMin}), c, 0, 0),   vertex(m.apply({o.xMax, o.yMin}), c, 0, 0),
                       vertex(m.apply({o.xMax, o.yMax}), c, 0, 0),   vertex(m.apply({o.xMin, o.yMax}), c, 0, 0),
                       vertex(m.apply({in.xMin, in.yMin}), c, 0, 0), vertex(m.apply({in.xMax, in.yMin}), c, 0, 0),
                       vertex(m.apply({in.xMax, in.yMax}), c, 0, 0), vertex(m.apply({in.xMin, in.yMax}), c, 0, 0)};
    // Four trapezoids between the outer and the inner outline; no overlaps, so
    // a translucent stroke has even alpha at the corners.
    int idx[24];
    // Corners 0 to 3 are the outer ones, 4 to 7 the inner ones in the same order. The last side
    // wraps round: i = 3 and j = 0 give the triangles 3, 0, 7 and 7, 0, 4.
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        int* t = idx + i * 6;
        t[0] = i, t[1] = j, t[2] = 4 + i;
        t[3] = 4 + i, t[4] = j, t[5] = 4 + j;
    }
    triangles(nullptr, v, 8, idx, 24);
}

// `color` multiplies the picture's own colours, which is how a rectangle's fill tints its fill
// image.
void Renderer::drawImage(const std::string& path, const Paint& p, const Bounds& box, Color color) {
    if (box.width() <= 0 || box.height() <= 0) return;
    if (const Texture* t = image(path)) {
        const SDL_Color c = finalColor(color, p.tint, p.alpha);
        quad(t->tex, p.world, box, c);
        if (p.extend) extend(t->tex, p.world, box, c);
    } else {
        drawPlaceholder(p, box);
    }
}

void Renderer::drawRect(const Rect& rect, const Paint& p) {
    Bounds box = rect.localBox();
    if (!rect.fillImage.empty())
        drawImage(rect.fillImage, p, box, rect.fill);
    else if (rect.fill.a > 0 && box.width() > 0 && box.height() > 0) {
        const SDL_Color c = finalColor(rect.fill, p.tint, p.alpha);
        quad(nullptr, p.world, box, c);
        if (p.extend) extend(nullptr, p.world, box, c);
    }
    if (rect.strokeWidth > 0 && rect.stroke.a > 0) {
        // The stroke straddles the edge, half inside and half outside.
        float h = rect.strokeWidth / 2;
        // frame() works inwards, so the box grows by half the stroke first: 0 to 100 with a stroke
        // of 4 runs from -2 to 102, and its inner edge falls at 2 to 98.
        Bounds outer{box.xMin - h, box.yMin - h, box.xMax + h, box.yMax + h};
        frame(p.world, outer, rect.strokeWidth, finalColor(rect.stroke, p.tint, p.alpha));
    }
}

void Renderer::drawText(const Text& text, const Paint& p) {
    if (text.text().empty() || scale_ <= 0) return;
    // Glyphs are rendered at output size, not enlarged afterwards: size 20 at a scale of 2.5 is
    // rendered at 50 pixels. A node's own scale isn't included.
    int px = std::max(1, static_cast<int>(std::lround(text.fontSize() * scale_)));
    int wrapPx = text.wrapWidth() > 0 ? std::max(1, static_cast<int>(std::lround(text.wrapWidth() * scale_))) : 0;
    // Holds everything the rendering depends on; colour is missing because it is applied when
    // drawing. The text goes last, since it may contain the line break used as separator.
    std::string key = text.font() + '\n' + std::to_string(px) + '\n' + std::to_string(wrapPx) + '\n' +
                      std::to_string(static_cast<int>(text.align())) + '\n' + text.text();
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Texture entry;
        if (SDL_Surface* s = text_.render(text.font(), px, text.text(), wrapPx, text.align())) {
            entry.tex = SDL_CreateTextureFromSurface(sdl_, s);
            entry.w = s->w, entry.h = s->h;
            SDL_FreeSurface(s);
            if (entry.tex) {
                SDL_SetTextureBlendMode(entry.tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.tex, SDL_ScaleModeLinear);
            }
        }
        // A failed render is stored as well, with no texture, so it isn't tried again on every
        // draw.
        it = texts_.emplace(key, entry).first;
    }
    it->second.lastFrame = frame_;
    const Texture& t = it->second;
    if (!t.tex) return;

    // The texture keeps its own pixel size; it sits in the node's box by the
    // alignment, top edge on the box's top.
    Bounds box = text.localBox();
    // Back to content units, which quad() scales up again: 250 pixels at 2.5 are 100 units, so an
    // unscaled text is drawn pixel for pixel.
    float tw = static_cast<float>(t.w) / scale_, th = static_cast<float>(t.h) / scale_;
    float x0 = box.xMin;
    if (text.align() == TextAlign::Center)
        x0 = (box.xMin + box.xMax - tw) / 2;
    else if (text.align() == TextAlign::Right)
        x0 = box.xMax - tw;
    quad(t.tex, p.world, Bounds{x0, box.yMin, x0 + tw, box.yMin + th}, finalColor(text.color, p.tint, p.alpha), true);
}

void Renderer::drawCustom(const CustomNode& node, const Paint& p) {
    RenderContext ctx(*this, view_, p.world, p.alpha, p.tint);
    // Looks up the exact dynamic type, so a painter registered for a base class isn't found for a
    // derived one. A registered painter goes before the node's own paint(); a node with neither
    // draws nothing.
    auto it = painters_.find(std::type_index(typeid(node)));
    if (it != painters_.end())
        it->second(node, ctx);
    else if (const auto* paintable = dynamic_cast<const Paintable*>(&node))
        paintable->paint(ctx);
}

// Made on first need and then kept; if creation fails, null is returned and the next call tries
// again.
SDL_Texture* Renderer::placeholder() {
    if (placeholder_) return placeholder_;
    // A 4 x 4 magenta and dark checker, stretched over the box with nearest
    // sampling: unmistakably "art missing here" at any size.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < 4; ++y) {
        // Rows are found by the pitch, which is in bytes and may be more than the width needs.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 4; ++x)
            row[x] = (x + y) % 2 ? SDL_MapRGBA(s->format, 255, 0, 255, 255) : SDL_MapRGBA(s->format, 48, 0, 48, 255);
    }
    placeholder_ = SDL_CreateTextureFromSurface(sdl_, s);
    SDL_FreeSurface(s);
    if (placeholder_) {
        SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(placeholder_, SDL_ScaleModeNearest);
    }
    return placeholder_;
}

// The outline is drawn even if the checker couldn't be made, so the gap still shows.
void Renderer::drawPlaceholder(const Paint& p, const Bounds& box) {
    if (SDL_Texture* tex = placeholder()) quad(tex, p.world, box, finalColor(Color{}, p.tint, p.alpha));
    frame(p.world, box, 1.0f, finalColor(Color{1, 0.4f, 1, 1}, p.tint, p.alpha));
}

// Works through two caches: the name leads to a file, the file to a texture, so names that resolve
// to the same file share one texture. Returns null when the file isn't found or won't load.
const Renderer::Texture* Renderer::image(const std::string& rel) {
    if (resources_.imageScale != variantScale_) {
        // Another pixel scale may want other variants; textures already loaded stay.
        resolved_.clear();
        variantScale_ = resources_.imageScale;
    }
    auto r = resolved_.find(rel);
    if (r == resolved_.end()) {
        auto found = resources_.findImage(rel);
        // An empty string records that nothing was found, which spares searching the folders on
        // every draw until the scale changes.
        r = resolved_.emplace(rel, found ? found->string() : std::string()).first;
    }
    const std::string& file = r->second;
    if (file.empty()) {
        resources_.warnMissing(rel);
        return nullptr;
    }
    auto t = textures_.find(file);
    if (t == textures_.end()) {
        Texture loaded;
        loaded.tex = loadTexture(file);
        if (loaded.tex) {
            SDL_SetTextureBlendMode(loaded.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(loaded.tex, SDL_ScaleModeLinear);
            SDL_QueryTexture(loaded.tex, nullptr, nullptr, &loaded.w, &loaded.h);
        } else if (badFiles_.insert(file).second) {
            resources_.log().warn("cannot load image " + file + ": " + IMG_GetError());
        }
        // Failures are stored too, with a null texture, so a broken file is decoded only once.
        t = textures_.emplace(file, loaded).first;
    }
    t->second.lastFrame = frame_;
    // The pointer stays good while other images are added, since std::map doesn't move its
    // entries, but not once release() drops this one.
    return t->second.tex ? &t->second : nullptr;
}

SDL_Texture* Renderer::loadTexture(const std::string& file) {
    if (!software_) return IMG_LoadTexture(sdl_, file.c_str());
    // The decoder's byte order (ABGR) against the target's (ARGB) sends every
    // software blit down SDL's slowest, per-pixel converting path; the same
    // pixels in the target's order take its fast one.
    SDL_Surface* decoded = IMG_Load(file.c_str());
    if (!decoded) return nullptr;
    // A picture already in the right order is used as it is, so `s` and `decoded` may be the same
    // surface and must then be freed once only.
    SDL_Surface* s = decoded->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? decoded
                         : SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* tex = s ? SDL_CreateTextureFromSurface(sdl_, s) : nullptr;
    if (s && s != decoded) SDL_FreeSurface(s);
    SDL_FreeSurface(decoded);
    return tex;
}

void Renderer::evictTexts() {
    // Texts not drawn for two seconds (old scores, clock readings) are dropped.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn in draw 100 is stale from 221 on, and goes at the next check, draw
        // 240. Adding to the stamp avoids subtracting from a small frame number.
        if (it->second.lastFrame + 120 < frame_) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Saves the renderer's current output as a PNG. Call it after drawing and before presenting, as
// SDL doesn't promise what the buffer holds afterwards. On failure it returns false and gives the
// reason in `error`, which may be null.
bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return fail(std::string("no output to read: ") + SDL_GetError());
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, so the fourth byte of
    // each pixel is the alpha set below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return fail(SDL_GetError());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
        SDL_FreeSurface(s);
        return fail(std::string("cannot read pixels: ") + SDL_GetError());
    }
    // Targets without an alpha channel may read back as transparent; a screenshot is opaque.
    for (int y = 0; y < h; ++y) {
        Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
    }
    int rc = IMG_SavePNG(s, file.string().c_str());
    // Freed before the result is checked, so that both ways out release it.
    SDL_FreeSurface(s);
    if (rc != 0) return fail("cannot write " + file.string() + ": " + IMG_GetError());
    return true;
}

}  // namespace vz
