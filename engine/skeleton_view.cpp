/*
 * Poses one live skeleton and turns it into tinted image quads. advance() moves the pose on, and
 * quads() then reads it slot by slot, in slot order, so later slots paint over earlier ones.
 * Painting, bounds and hit testing each rebuild that list, so they agree on what is visible.
 */
#include "engine/skeleton_view.h"

#include <algorithm>

namespace vz {

namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

SkeletonView::SkeletonView(SkeletonDataPtr data, std::shared_ptr<Log> log)
    : skeleton(data), state(data, std::move(log)) {}

// The order matters: apply() poses the skeleton from the updated state, and the world transforms
// that quads() reads follow from that pose.
void SkeletonView::advance(float seconds) {
    state.update(seconds);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
}

std::vector<SkeletonView::Quad> SkeletonView::quads() const {
    std::vector<Quad> out;
    for (size_t i = 0; i < skeleton.slots.size(); ++i) {
        const Skeleton::Slot& slot = skeleton.slots[i];
        const RegionAttachment* a = slot.attachment;
        if (!a) continue;
        Color c = times(slot.color, skeleton.color);
        // A fully transparent slot is dropped here, so it adds nothing to the bounds and can't be
        // hit.
        if (c.a <= 0) continue;
        int bone = skeleton.data().slots[i].bone;
        Affine m = skeleton.bones[static_cast<size_t>(bone)].world * a->offset();
        float hw = a->width / 2, hh = a->height / 2;
        // Corner order is top-left, top-right, bottom-left, bottom-right before transforming; kUv,
        // kIndices and hitLocal() depend on it.
        Quad q{a->image, {m.apply({-hw, -hh}), m.apply({hw, -hh}), m.apply({-hw, hh}), m.apply({hw, hh})}, c};
        out.push_back(std::move(q));
    }
    return out;
}

void SkeletonView::paint(Canvas& canvas) const {
    static const std::vector<int> kIndices = {0, 1, 2, 1, 3, 2};
    static const float kUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const Affine& m = canvas.transform();
    std::vector<PaintVertex> v(4);
    for (const Quad& q : quads()) {
        for (int i = 0; i < 4; ++i) {
            Point p = m.apply(q.corners[i]);
            v[static_cast<size_t>(i)] = {p.x, p.y, kUv[i][0], kUv[i][1], q.color};
        }
        canvas.triangles(q.image, v, kIndices);
    }
}

Bounds SkeletonView::contentBounds() const {
    Affine m = worldTransform();
    bool any = false;
    Bounds b;
    for (const Quad& q : quads())
        for (Point c : q.corners) {
            Point p = m.apply(c);
            // The first corner seeds the box, so the default Bounds never stretches it.
            if (!any) b = {p.x, p.y, p.x, p.y}, any = true;
            b.xMin = std::min(b.xMin, p.x), b.yMin = std::min(b.yMin, p.y);
            b.xMax = std::max(b.xMax, p.x), b.yMax = std::max(b.yMax, p.y);
        }
    if (!any) {
        Point o = m.apply({0, 0});
        return {o.x, o.y, o.x, o.y};
    }
    return b;
}

bool SkeletonView::hitLocal(Point p) const {
    // Inside one of the two triangles of any painted quad.
    auto side = [](Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    auto inTriangle = [&](Point a, Point b, Point c) {
        float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // Mixed signs mean outside; either winding works, so mirrored bones do too, and an edge
        // counts as inside. For (0,0), (10,0), (0,10), point (2,2) gives 20, 60, 20: inside;
        // (12,2) gives 20, -40, 120: outside.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        return !(neg && pos);
    };
    for (const Quad& q : quads())
        if (inTriangle(q.corners[0], q.corners[1], q.corners[2]) ||
            inTriangle(q.corners[1], q.corners[3], q.corners[2]))
            return true;
    return false;
}

}  // namespace vz
