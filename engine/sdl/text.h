#pragma once
// Texts on SDL_ttf: opens the bundled fonts by name and pixel size, lays out
// wrapped and aligned lines, and measures in content units for the display
// tree. Needs no renderer, so headless runs can measure too.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/display.h"
#include "engine/resources.h"

namespace vz {

class TextEngine {
public:
    // The regular face stands in for fonts that are not bundled.
    static constexpr const char* kFallbackFont = "Rubik-Regular.ttf";

    explicit TextEngine(const Resources& resources);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    // False when not even the fallback font is found: nothing can be drawn.
    bool available() const { return !fallbackPath_.empty(); }

    // The font at a pixel size; unknown names get the fallback (warned once).
    // Use it at once: the least recently used fonts are closed when more than
    // kMaxOpenFonts are open, since each holds its file open.
    TTF_Font* font(const std::string& name, int pixelSize);
    static constexpr size_t kMaxOpenFonts = 64;

    // White text with alpha, lines broken at '\n' and, when wrapPx > 0, at
    // word boundaries within wrapPx. The caller frees the surface. nullptr
    // for empty text or when no font is available.
    SDL_Surface* render(const std::string& fontName, int pixelSize, const std::string& text, int wrapPx,
                        TextAlign align);

    // Size in content units when drawn at `pixelScale` pixels per unit.
    TextSize measure(const std::string& fontName, float size, const std::string& text, float wrapWidth,
                     float pixelScale);

    // Makes this the measure of `target`'s texts, measuring at pixelScale;
    // taken out again when this object goes.
    void install(const std::shared_ptr<TextMeasure>& target, float pixelScale);

private:
    std::string resolve(const std::string& name);

    const Resources& resources_;
    bool ttfStarted_ = false;
    std::weak_ptr<TextMeasure> installedOn_;
    std::string fallbackPath_;
    std::map<std::string, std::string> paths_;  // font name -> file
    struct OpenFont {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    std::map<std::pair<std::string, int>, OpenFont> fonts_;
    uint64_t uses_ = 0;
    std::map<std::string, TextSize> measured_;
    std::set<std::string> warned_;
};

}  // namespace vz
