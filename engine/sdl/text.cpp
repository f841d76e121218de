/*
 * Turns font names and sizes into SDL_ttf fonts, and uses them to render text surfaces and measure
 * text. Both paths go through font(), which resolves the name to a file, falling back to the
 * bundled default, and keeps a bounded cache of open fonts. Measuring works in whole pixels and
 * converts back to the caller's units; install() hands it to a TextMeasure as a callback that
 * points back at this engine.
 */
#include "engine/sdl/text.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace vz {

namespace {
// Size 24 at scale 1.5 opens at 36 pixels; tiny sizes stop at 1.
int pixelSizeFor(float size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

int ttfAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}
}  // namespace

TextEngine::TextEngine(const Resources& resources) : resources_(resources) {
    if (TTF_Init() != 0) {
        resources_.log().warn(std::string("fonts unavailable: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    if (auto p = resources_.findFont(kFallbackFont))
        fallbackPath_ = p->string();
    else
        resources_.log().warn(std::string("font \"") + kFallbackFont + "\" not found: texts are not drawn");
}

// The callback captured this engine, so it is withdrawn first, if its target still exists. Fonts
// must be closed before TTF_Quit.
TextEngine::~TextEngine() {
    if (auto target = installedOn_.lock()) target->install(nullptr);
    for (auto& [key, f] : fonts_)
        if (f.font) TTF_CloseFont(f.font);
    if (ttfStarted_) TTF_Quit();
}

// The answer is remembered per requested name, fallback included, so the lookup runs once for
// each. An empty name takes the fallback without a warning.
std::string TextEngine::resolve(const std::string& name) {
    auto it = paths_.find(name);
    if (it != paths_.end()) return it->second;
    std::string path;
    if (auto p = resources_.findFont(name)) path = p->string();
    if (path.empty()) {
        path = fallbackPath_;
        if (!name.empty() && warned_.insert(name).second)
            resources_.log().warn("font \"" + name + "\" is not bundled; using " + kFallbackFont);
    }
    paths_[name] = path;
    return path;
}

// The cache owns the returned font, and a later call may close it to make room, so use it at once
// and don't keep it. Keying by file rather than name lets names that share a file share the font.
TTF_Font* TextEngine::font(const std::string& name, int pixelSize) {
    if (!available()) return nullptr;
    std::string path = resolve(name);
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    // Resizing the window walks through pixel sizes: close what is no longer drawn.
    if (fonts_.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        if (oldest->second.font) TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f && warned_.insert(path).second) resources_.log().warn("cannot open font " + path + ": " + TTF_GetError());
    // The fallback is opened anew rather than borrowed from its own entry, so each entry closes
    // its own handle. A null result is stored too, which stops a failing font from being reopened
    // on every call.
    if (!f && path != fallbackPath_) f = TTF_OpenFont(fallbackPath_.c_str(), pixelSize);
    fonts_[key] = {f, ++uses_};
    return f;
}

// The caller owns the surface and must free it; nullptr means empty text, no font or a failed
// render. White pixels can take any colour by modulation.
SDL_Surface* TextEngine::render(const std::string& fontName, int pixelSize, const std::string& text, int wrapPx,
                                TextAlign align) {
    if (text.empty()) return nullptr;
    TTF_Font* f = font(fontName, pixelSize);
    if (!f) return nullptr;
    // Alignment is state on the shared cached font, so it is set before each render.
    TTF_SetFontWrappedAlign(f, ttfAlign(align));
    // Wrap length 0 breaks at newlines only.
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(std::max(0, wrapPx)));
}

TextSize TextEngine::measure(const std::string& fontName, float size, const std::string& text, float wrapWidth,
                             float pixelScale) {
    int px = pixelSizeFor(size, pixelScale);
    // 0 means no wrapping, so a positive width that would round to 0 is kept at 1 pixel.
    int wrapPx = wrapWidth > 0 ? std::max(1, static_cast<int>(std::lround(wrapWidth * pixelScale))) : 0;
    std::string key = fontName + '\n' + std::to_string(px) + '\n' + std::to_string(wrapPx) + '\n' + text;
    auto it = measured_.find(key);
    if (it != measured_.end()) return it->second;

    TTF_Font* f = font(fontName, px);
    if (!f) return {};
    // One line's height is the starting value: empty text keeps it with width 0, and so does text
    // whose render fails.
    int w = 0, h = TTF_FontLineSkip(f);
    if (text.empty()) {
        w = 0;
    } else if (wrapPx == 0 && text.find('\n') == std::string::npos) {
        TTF_SizeUTF8(f, text.c_str(), &w, nullptr);
        h = TTF_FontHeight(f);
    } else if (SDL_Surface* s = render(fontName, px, text, wrapPx, TextAlign::Left)) {
        // SDL_ttf has no wrapped-size query; laying the lines out is the only exact answer.
        w = s->w, h = s->h;
        SDL_FreeSurface(s);
    }
    // Back to the caller's units: 150 pixels at scale 2 give a width of 75.
    TextSize out{static_cast<float>(w) / pixelScale, static_cast<float>(h) / pixelScale};
    // Score and clock texts change all the time; forget everything now and then.
    if (measured_.size() > 4096) measured_.clear();
    measured_[key] = out;
    return out;
}

void TextEngine::install(const std::shared_ptr<TextMeasure>& target, float pixelScale) {
    if (!available() || !target) return;
    float scale = pixelScale > 0 ? pixelScale : 1;
    target->install([this, scale](const std::string& font, float size, const std::string& text, float wrap) {
        return measure(font, size, text, wrap, scale);
    });
    // Remembered so the destructor can withdraw the callback.
    installedOn_ = target;
}

}  // namespace vz
