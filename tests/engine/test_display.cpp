// The display tree: transforms into content bounds, lookup by name, drawing
// order, moving nodes between groups and removal of whole subtrees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display.h"

namespace vz::test {
namespace {

// Builds small trees by hand and checks what the nodes report about themselves, without an engine
// or a canvas. names() flattens a group's children into strings so that an order can be compared
// in one line, and named() makes most of the rects those lists show. The test and the group a node
// sits in both hold it by shared pointer, and several cases turn on which of these holders lets go
// first.
std::vector<std::string> names(const Group& g) {
    std::vector<std::string> out;
    for (const auto& c : g.children()) out.push_back(c->name);
    return out;
}

std::shared_ptr<Rect> named(const std::string& name, float w = 10, float h = 10) {
    auto r = make<Rect>(w, h);
    r->name = name;
    return r;
}

// Each row sets up one rect in one group and gives the box expected in content coordinates, so the
// whole chain of anchor, scale, rotation and position is checked at once, first for the node and
// then for its parent.
TEST(Display, ContentBoundsApplyAnchorsScaleRotationAndParents) {
    struct Case {
        const char* what;
        float gx, gy, gRot, gXScale;  // parent group
        float x, y, w, h, ax, ay, rot, xs, ys;
        Bounds want;
    };
    // In the stretched row 100x50 first scales to 200x50, then the quarter turn sends (x, y) to
    // (-y, x), giving x -50..0 and y 0..200; adding (10, 20) yields the row's box. Turning before
    // scaling would give a different one. In the last row the rect spans x 30..50 in its group,
    // halved to 15..25, turned to -25..-15 and moved by 100 to 75..85.
    const Case cases[] = {
        {"centred", 0, 0, 0, 1, 160, 284, 100, 50, 0.5f, 0.5f, 0, 1, 1, {110, 259, 210, 309}},
        {"top-left anchor", 0, 0, 0, 1, 10, 20, 100, 50, 0, 0, 0, 1, 1, {10, 20, 110, 70}},
        // Clockwise on screen: the box's right edge swings down.
        {"rotated 90 and stretched", 0, 0, 0, 1, 10, 20, 100, 50, 0, 0, 90, 2, 1, {-40, 20, 10, 220}},
        {"flipped from the far corner", 0, 0, 0, 1, 0, 0, 100, 50, 1, 1, 0, 1, -1, {-100, 0, 0, 50}},
        {"inside a turned, squeezed group", 100, 100, 180, 0.5f, 40, 0, 20, 10, 0.5f, 0.5f, 0, 1, 1, {75, 95, 85, 105}},
    };
    for (const auto& c : cases) {
        auto g = make<Group>();
        g->x = c.gx, g->y = c.gy, g->rotation = c.gRot, g->xScale = c.gXScale;
        auto r = make<Rect>(c.w, c.h);
        r->x = c.x, r->y = c.y, r->anchorX = c.ax, r->anchorY = c.ay;
        r->rotation = c.rot, r->xScale = c.xs, r->yScale = c.ys;
        g->insert(r);
        Bounds b = r->contentBounds();
        // Rotation brings in rounding, so the edges are compared with a small tolerance. After a
        // flip or a turn the minimum must still be the smaller edge.
        EXPECT_NEAR(b.xMin, c.want.xMin, 1e-3) << c.what;
        EXPECT_NEAR(b.yMin, c.want.yMin, 1e-3) << c.what;
        EXPECT_NEAR(b.xMax, c.want.xMax, 1e-3) << c.what;
        EXPECT_NEAR(b.yMax, c.want.yMax, 1e-3) << c.what;

        // Content to local and back is the identity.
        Point p{b.xMin + 3, b.yMin + 4};
        // The probe lies 3 and 4 units off the corner, so swapped axes would show. In the last row
        // the round trip also has to undo the group's own transform.
        Point back = r->localToContent(r->contentToLocal(p));
        EXPECT_NEAR(back.x, p.x, 1e-3) << c.what;
        EXPECT_NEAR(back.y, p.y, 1e-3) << c.what;
    }
}

TEST(Display, GroupBoundsAreTheUnionOfItsShownChildren) {
    auto g = make<Group>();
    g->x = 100;
    // Rects are anchored at their centre unless told otherwise: a covers -10..10 around its
    // position, and b at (50, 30) covers x 40..60 and y 20..40.
    auto a = named("a", 20, 20), b = named("b", 20, 20), hidden = named("hidden", 500, 500);
    a->x = 0, a->y = 0;
    b->x = 50, b->y = 30;
    // If it were counted, the hidden rect would widen the group to -150..350 across.
    hidden->visible = false;
    g->insert(a), g->insert(b), g->insert(hidden);
    Bounds u = g->contentBounds();
    // With the group at x 100, a starts at 90 and b ends at 160. The width below is the
    // difference, 70.
    EXPECT_FLOAT_EQ(u.xMin, 90);
    EXPECT_FLOAT_EQ(u.yMin, -10);
    EXPECT_FLOAT_EQ(u.xMax, 160);
    EXPECT_FLOAT_EQ(u.yMax, 40);
    EXPECT_FLOAT_EQ(g->width(), 70);
}

TEST(Display, FindSearchesDepthFirstInInsertionOrder) {
    auto root = make<Group>();
    root->name = "root";
    auto inner = make<Group>();
    inner->name = "inner";
    auto deep = named("twin");
    deep->x = 1;
    // This twin sits a level deeper than the other one but in a branch inserted earlier. A
    // level-by-level search would meet the shallow one first.
    inner->insert(deep);
    root->insert(inner);
    auto later = named("twin");
    later->x = 2;
    root->insert(later);
    root->insert(named("solo"));

    // The search includes the node it starts from, not just its descendants.
    EXPECT_EQ(root->find("root"), root.get());
    EXPECT_EQ(root->find("inner"), inner.get());
    EXPECT_EQ(root->find("twin"), deep.get()) << "the first in depth-first order";
    EXPECT_EQ(root->find("nobody"), nullptr);
    EXPECT_NE(root->findAs<Rect>("solo"), nullptr);
    EXPECT_EQ(root->findAs<Text>("solo"), nullptr) << "wrong type reads as absent";
    EXPECT_EQ(root->findAs<Group>("inner"), inner.get());
}

TEST(Display, ToFrontAndToBackReorderSiblings) {
    auto g = make<Group>();
    auto a = named("a"), b = named("b"), c = named("c");
    g->insert(a), g->insert(b), g->insert(c);
    b->toFront();
    // The front is the end of the child list and the back is its beginning; the siblings that were
    // not moved keep their relative order.
    EXPECT_EQ(names(*g), (std::vector<std::string>{"a", "c", "b"}));
    c->toBack();
    EXPECT_EQ(names(*g), (std::vector<std::string>{"c", "a", "b"}));
    b->toFront();  // already in front
    EXPECT_EQ(names(*g), (std::vector<std::string>{"c", "a", "b"}));
    auto loose = named("loose");
    loose->toFront();  // no parent: nothing to do
    EXPECT_EQ(loose->parent(), nullptr);
}

TEST(Display, InsertMovesANodeOutOfItsOldGroup) {
    auto g1 = make<Group>(), g2 = make<Group>();
    auto n = named("n"), m = named("m"), k = named("k");
    g1->insert(n);
    g2->insert(m), g2->insert(k);
    // No removal from g1 comes first: the insert itself has to detach n from its old group. Index
    // 1 counts from zero, so n lands between m and k.
    g2->insertAt(1, n);
    EXPECT_EQ(g1->numChildren(), 0u);
    EXPECT_EQ(n->parent(), g2.get());
    EXPECT_EQ(names(*g2), (std::vector<std::string>{"m", "n", "k"}));

    // Inserting into the same group again moves it rather than doubling it.
    g2->insert(m);
    EXPECT_EQ(names(*g2), (std::vector<std::string>{"n", "k", "m"}));
    // An index past the end appends instead of failing.
    g2->insertAt(99, n);
    EXPECT_EQ(names(*g2), (std::vector<std::string>{"k", "m", "n"}));
    g2->insert(g2);  // a group cannot hold itself
    EXPECT_EQ(g2->numChildren(), 3u);
    // Nor one of its own ancestors: that would be a loop with no root.
    auto outer = make<Group>();
    outer->insert(g1);
    g1->insert(g2);
    // The chain is now outer, g1, g2, so this would close a ring. The refused insert must leave
    // the existing links as they were.
    g2->insert(outer);
    EXPECT_EQ(outer->parent(), nullptr);
    EXPECT_EQ(g2->numChildren(), 3u);
    EXPECT_EQ(g2->parent(), g1.get());
}

TEST(Display, RemoveSelfMarksTheWholeSubtreeRemoved) {
    auto root = make<Group>();
    auto panel = make<Group>();
    auto row = make<Group>();
    auto cell = named("cell"), sibling = named("sibling");
    row->insert(cell);
    panel->insert(row);
    root->insert(panel);
    root->insert(sibling);
    cell->addTouch([](TouchEvent&) { return true; });

    // Only the panel is told to go; row and cell must learn of it through the tree. The test's own
    // references keep all three alive to be asked afterwards.
    panel->removeSelf();
    EXPECT_TRUE(panel->removed());
    EXPECT_TRUE(row->removed());
    EXPECT_TRUE(cell->removed());
    EXPECT_FALSE(cell->hasTouch()) << "a removed object takes no touches";
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_FALSE(sibling->removed());
    EXPECT_EQ(names(*root), std::vector<std::string>{"sibling"});
    EXPECT_EQ(root->find("cell"), nullptr);

    // Putting a removed node back in a tree revives it.
    root->insert(cell);
    EXPECT_FALSE(cell->removed());
}

TEST(Display, ANodeOwnedOnlyByItsGroupCanRemoveItself) {
    // Callbacks often hold a plain pointer to the node they remove; the
    // group's reference is the last one. Under the sanitizer build a use
    // after free here is a crash.
    auto root = make<Group>();
    std::weak_ptr<Group> watch;
    {
        // The local reference ends with this block and watch owns nothing, so from then on root
        // alone keeps the panel alive.
        auto panel = make<Group>();
        panel->insert(named("inner"));
        root->insert(panel);
        watch = panel;
    }
    // The temporary from lock() is gone at the end of this statement, which leaves raw as a plain,
    // non-owning pointer.
    Node* raw = watch.lock().get();
    raw->removeSelf();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(root->children().empty());
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

TEST(Display, AChildOutlivingItsGroupHasNoParent) {
    // Held outside the group's scope, so the child survives when the group is destroyed at the end
    // of the block.
    auto child = make<Rect>(10, 10);
    {
        auto g = make<Group>();
        g->x = 50;
        g->insert(child);
        EXPECT_EQ(child->parent(), g.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
    // With no parent, only the child's own position of 0 counts; the old group would have added
    // 50.
    EXPECT_FLOAT_EQ(child->localToContent({0, 0}).x, 0) << "no walk up into a freed group";
    // Removing a node that is already without a parent has to return normally.
    child->removeSelf();
}

}  // namespace
}  // namespace vz::test
