#pragma once
// A canvas that keeps what a painter hands over, for tests of custom nodes.
#include <string>
#include <vector>

#include "engine/paint.h"

namespace vz::test {

class RecordingCanvas : public Canvas {
public:
    Affine m;
    const Affine& transform() const override { return m; }
    float alpha() const override { return 1; }
    Color tint() const override { return {}; }
    void triangles(const std::string& image, const std::vector<PaintVertex>& vertices,
                   const std::vector<int>& indices) override {
        calls.push_back({image, vertices, indices});
    }
    struct Call {
        std::string image;
        std::vector<PaintVertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
};

}  // namespace vz::test
