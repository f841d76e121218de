#pragma once
// Draws the display tree into an SDL_Renderer: letterboxed content area
// (the bands beside it for the nodes that bleed into them), images (SDL_image, cached by resolved path until their
// scene is gone), rects, texts (SDL_ttf) and custom nodes through painters. Every textured quad goes through
// SDL_RenderGeometry with the node's own transform, so rotation and scale are
// exact. Drawing reads the tree and never changes it.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/display.h"
#include "engine/paint.h"
#include "engine/resources.h"
#include "engine/sdl/text.h"
#include "engine/sdl/viewport.h"
#include "engine/stage.h"

namespace vz {

class Renderer;

// The canvas handed to painters of custom nodes; SDL-side painters may also
// reach the SDL renderer.
class RenderContext : public Canvas {
public:
    const Affine& transform() const override { return world_; }
    float alpha() const override { return alpha_; }
    Color tint() const override { return tint_; }
    void triangles(const std::string& image, const std::vector<PaintVertex>& vertices,
                   const std::vector<int>& indices = {}) override;

    SDL_Renderer* sdl() const;

private:
    friend class Renderer;
    RenderContext(Renderer& r, const Affine& view, const Affine& world, float alpha, Color tint)
        : renderer_(r), view_(view), world_(world), alpha_(alpha), tint_(tint) {}
    Renderer& renderer_;
    const Affine& view_;
    Affine world_;
    float alpha_;
    Color tint_;
};

class Renderer {
public:
    using Painter = std::function<void(const CustomNode&, RenderContext&)>;

    // Borrows both; `resources.imageScale` picks the image variants.
    Renderer(SDL_Renderer* sdl, const Resources& resources);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the output (black where nothing bleeds) and draws the stage into
    // the content area, and its bleeding nodes into the bands. Does not present.
    void draw(const Stage& stage);
    // Where the content goes in the current output.
    Letterbox letterbox(float contentW, float contentH) const;

    // A scene or overlay is gone: the images and texts not drawn during the
    // next kReleaseDraws draws were most likely its own and are freed. Until
    // then a decoded image is kept, however long ago it was drawn.
    void sceneDestroyed();
    static constexpr uint64_t kReleaseDraws = 60;
    struct CacheSize {
        size_t images = 0, texts = 0;
    };
    CacheSize cacheSize() const;

    // Installs the SDL_ttf text measurer when the bundled fonts are found.
    bool installTextMeasurer(const std::shared_ptr<TextMeasure>& target, float pixelScale);
    TextEngine& text() { return text_; }

    // Painters for custom node types; a type with none falls back to its
    // Paintable interface, if it has one.
    void setPainter(std::type_index type, Painter painter) { painters_[type] = std::move(painter); }
    template <class T>
    void setPainter(std::function<void(const T&, RenderContext&)> fn) {
        setPainter(typeid(T), [fn](const CustomNode& n, RenderContext& c) { fn(static_cast<const T&>(n), c); });
    }

    SDL_Renderer* sdl() const { return sdl_; }

    // What the last draw handed to SDL: quads (images, fills, texts), triangle
    // lists (strokes, turned quads, painters), their vertices, and the output
    // pixels they cover (overlaps counted each time: the fill the rasteriser pays).
    struct DrawStats {
        int quads = 0, triangleLists = 0, vertices = 0;
        double pixels = 0;
    };
    const DrawStats& stats() const { return stats_; }
    // Off, a draw does all it does but rasterise: the tree is walked, images
    // and texts are loaded and cached, painters paint, the calls are counted,
    // and nothing is sent to be drawn (the walk's own cost, for benchmarks).
    void setRasterise(bool on) { rasterise_ = on; }

private:
    friend class RenderContext;
    struct Texture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;  // the last draw that used it
    };
    struct Paint {
        Affine world;
        float alpha;
        Color tint;
        bool extend = false;  // carried on into the bands (Bleed::Extend)
    };
    // Where drawing may go: inside the content box, and for bleeding nodes
    // (which ignore the content box's own edges).
    struct Clip {
        SDL_Rect box, bled;
    };

    void drawNode(const Node& node, const Affine& parent, float parentAlpha, Color parentTint);
    void drawImage(const std::string& path, const Paint& p, const Bounds& box, Color color);
    void drawRect(const Rect& rect, const Paint& p);
    void drawText(const Text& text, const Paint& p);
    void drawCustom(const CustomNode& node, const Paint& p);
    void drawPlaceholder(const Paint& p, const Bounds& box);
    void quad(SDL_Texture* tex, const Affine& world, const Bounds& box, SDL_Color color, bool snap = false);
    void triangles(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* idx, int idxCount);
    void setClip(const SDL_Rect* clip);
    const SDL_Rect& clip() const { return bleeding_ ? clips_.back().bled : clips_.back().box; }
    // A clip rectangle with the edges on or past the content box's pushed out to the output's.
    SDL_Rect lifted(const SDL_Rect& r) const;
    // The copies of an image (or, without a texture, the fill) that carry an
    // unturned node on across the content box's edges it reaches, in the bands only.
    void extend(SDL_Texture* tex, const Affine& world, const Bounds& box, SDL_Color color);
    void frame(const Affine& world, const Bounds& outer, float width, SDL_Color color);
    // The texture for an image resource, nullptr when missing (warned once).
    const Texture* image(const std::string& rel);
    SDL_Texture* placeholder();
    void evictTexts();
    SDL_Texture* loadTexture(const std::string& file);
    // Frees the textures not drawn after draw number `since`.
    void release(uint64_t since);

    SDL_Renderer* sdl_;
    const Resources& resources_;
    TextEngine text_;
    Affine view_;
    float scale_ = 1;
    SDL_Rect contentClip_{}, outputRect_{};
    std::vector<Clip> clips_;
    bool bleeding_ = false;  // inside a node that bleeds
    float variantScale_ = -1;
    std::map<std::string, std::string> resolved_;  // resource path -> file, "" when missing
    std::map<std::string, Texture> textures_;      // file -> texture
    std::set<std::string> badFiles_;
    std::map<std::string, Texture> texts_;
    std::map<std::type_index, Painter> painters_;
    SDL_Texture* placeholder_ = nullptr;
    uint64_t frame_ = 0;
    uint64_t releaseAfter_ = 0, releaseAt_ = 0;  // releaseAt_ 0: nothing to release
    DrawStats stats_;
    bool rasterise_ = true;
    bool software_ = false;  // SDL's software renderer, with its own limits
};

// Reads the renderer's output back and writes it as an opaque PNG. Call after
// drawing and before presenting. False with `error` filled on failure.
bool saveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file, std::string* error = nullptr);

}  // namespace vz
