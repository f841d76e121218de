#pragma once
// A skeleton in the display tree: a custom node owning one Skeleton and its
// AnimationState, painted as two textured triangles per visible slot, in
// slot order. Nothing here ticks by itself; the owner calls advance() from
// its frame listener.
#include <string>
#include <vector>

#include "engine/paint.h"
#include "engine/skeleton.h"

namespace vz {

class SkeletonView : public CustomNode, public Paintable {
public:
    SkeletonView(SkeletonDataPtr data, std::shared_ptr<Log> log);

    Skeleton skeleton;
    AnimationState state;

    // Update, apply, world transforms: one animation step of `seconds`.
    void advance(float seconds);

    // One slot's attachment as it is painted: corners in the node's local
    // space (top-left, top-right, bottom-left, bottom-right of the image) and
    // the slot colour times the skeleton's.
    struct Quad {
        std::string image;
        Point corners[4];
        Color color;
    };
    std::vector<Quad> quads() const;

    void paint(Canvas& canvas) const override;
    // The current pose's attachments; the node's own box is unused.
    Bounds contentBounds() const override;
    bool hitLocal(Point p) const override;
};

}  // namespace vz
