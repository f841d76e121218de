#pragma once
// Letterboxing: where the content area sits in the renderer's output, and how
// a window point maps back to content units. Plain arithmetic so the input
// mapping is testable without a window.
#include "engine/display.h"

namespace vz {

struct Letterbox {
    float scale = 1;                 // output pixels per content unit
    float offsetX = 0, offsetY = 0;  // top-left of the content area, in output pixels
    float width = 0, height = 0;     // size of the content area, in output pixels
};

// The largest content area of the content's aspect that fits the output, centred.
Letterbox fitLetterbox(int outputW, int outputH, float contentW, float contentH);

// Window coordinates (mouse, fingers scaled to the window) to content units.
// Window and output sizes differ on high-DPI screens. Points on the bands
// map outside 0..content size.
Point windowToContent(float wx, float wy, int windowW, int windowH, int outputW, int outputH, const Letterbox& box);

// Whether a content point lies in the content box (edges included). A touch
// that begins outside it, on the bands, goes nowhere: the bands show only
// backdrops, and a dimmer reaching into them must not take taps there.
inline bool insideContent(Point p, float contentW, float contentH) {
    return p.x >= 0 && p.y >= 0 && p.x <= contentW && p.y <= contentH;
}

}  // namespace vz
