/*
 * Fits a content rectangle into an output at one uniform scale, and maps window points back
 * through that fit. windowToContent needs the box that fitLetterbox made for the same output size,
 * or points land beside what was drawn.
 */
#include "engine/sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace vz {

Letterbox fitLetterbox(int outputW, int outputH, float contentW, float contentH) {
    Letterbox box;
    if (outputW <= 0 || outputH <= 0 || contentW <= 0 || contentH <= 0) return box;
    // The tighter axis decides: 960x640 content on a 1920x1080 output gives min(2, 1.6875), so the
    // height fills and 150 pixels stay free at each side.
    box.scale = std::min(static_cast<float>(outputW) / contentW, static_cast<float>(outputH) / contentH);
    box.width = contentW * box.scale;
    box.height = contentH * box.scale;
    // Whole-pixel offsets keep 1:1 texts and images crisp.
    box.offsetX = std::floor((static_cast<float>(outputW) - box.width) / 2);
    box.offsetY = std::floor((static_cast<float>(outputH) - box.height) / 2);
    return box;
}

Point windowToContent(float wx, float wy, int windowW, int windowH, int outputW, int outputH, const Letterbox& box) {
    float sx = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1;
    float sy = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1;
    float scale = box.scale > 0 ? box.scale : 1;
    return {(wx * sx - box.offsetX) / scale, (wy * sy - box.offsetY) / scale};
}

}  // namespace vz
