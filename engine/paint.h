#pragma once
// Painting custom display objects (skeletons, particles): a node that is also
// a Paintable hands the renderer triangle lists in content coordinates. No
// SDL here, so game code can produce geometry and tests can inspect it.
#include <string>
#include <vector>

#include "engine/display.h"

namespace vz {

struct PaintVertex {
    float x = 0, y = 0;  // content coordinates
    float u = 0, v = 0;  // texture coordinates, 0..1 across the image
    Color color;
};

// What a painter draws into. Lives only for the duration of one paint call.
class Canvas {
public:
    virtual ~Canvas() = default;
    // The painted node's transform to content coordinates, its alpha (the
    // product of its ancestors') and its tint (likewise).
    virtual const Affine& transform() const = 0;
    virtual float alpha() const = 0;
    virtual Color tint() const = 0;
    // Triangles: `indices` in triples, or empty for consecutive vertex
    // triples. `image` is a resource path as in Image::path, "" for plain
    // colour. Vertex colours are multiplied by the node's tint and alpha.
    virtual void triangles(const std::string& image, const std::vector<PaintVertex>& vertices,
                           const std::vector<int>& indices = {}) = 0;
};

// Mixed into a CustomNode subclass. paint must not change any state: the
// renderer may call it any number of times per step, or not at all.
class Paintable {
public:
    virtual ~Paintable() = default;
    virtual void paint(Canvas& canvas) const = 0;
};

}  // namespace vz
