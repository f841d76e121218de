/*
 * Keeps the display tree in order and works out transforms, bounds and text sizes from it. Groups
 * own their children through shared pointers while a child holds only a raw parent_ pointer, so
 * insertAt, detach and the Group destructor change both sides together. Positions, alpha and
 * bounds are recomputed through the ancestors on each call; only a text's measured size is cached,
 * until setText changes the string.
 */
#include "engine/display.h"

#include <algorithm>
#include <cmath>

namespace vz {

// The translation of o passes through this transform before tx and ty are added: scale 2 with tx
// 10, times a move of 3, gives tx 2 * 3 + 10 = 16.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<Affine> Affine::inverse() const {
    float det = a * d - b * c;
    // A zero xScale or yScale flattens the plane, which cannot be undone; nullopt spares the
    // division by zero below.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The move is undone after the linear part: scale 2 with tx 10 gives ia 0.5 and tx -5, so 16
    // maps back to 3.
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void Node::removeSelf() {
    // The parent may hold the last reference: stay alive until done.
    NodePtr keep = weak_from_this().lock();
    if (parent_) parent_->detach(this);
    // insertAt clears this if the node is put back, but the listeners dropped below do not return.
    removed_ = true;
    touch_.clear();
    if (kind_ == Kind::Group) {
        auto* g = static_cast<Group*>(this);
        // Children go with their group: mark them so their tweens stop too.
        std::vector<NodePtr> kids = g->children_;
        for (auto& k : kids) k->removeSelf();
    }
}

void Node::toFront() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](const NodePtr& p) { return p.get() == this; });
    if (it == v.end()) return;
    // The vector may hold the last reference, so this copy keeps the node alive between erase and
    // reinsertion.
    NodePtr keep = *it;
    v.erase(it);
    v.push_back(keep);
}

void Node::toBack() {
    if (!parent_) return;
    auto& v = parent_->children_;
    auto it = std::find_if(v.begin(), v.end(), [this](const NodePtr& p) { return p.get() == this; });
    if (it == v.end()) return;
    NodePtr keep = *it;
    v.erase(it);
    v.insert(v.begin(), keep);
}

bool Node::dispatchTouch(TouchEvent& e) {
    // A listener may add or drop listeners, or remove the node: iterate a copy.
    auto listeners = touch_;
    // Running over the copy means that a listener cleared by an earlier one is still called in
    // this round.
    for (auto& fn : listeners) {
        e.target = this;
        if (fn(e)) return true;
    }
    return false;
}

// Scale applies first, then rotation, then the move to x, y. The anchor takes no part; it only
// shifts localBox.
Affine Node::localTransform() const {
    float r = rotation * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * xScale, sn * xScale, -sn * yScale, cs * yScale, x, y};
}

Affine Node::worldTransform() const {
    Affine m = localTransform();
    // Ancestors multiply from the left, so the node's own transform applies first and the root's
    // last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

float Node::worldAlpha() const {
    float a = alpha;
    for (const Node* p = parent_; p; p = p->parent_) a *= p->alpha;
    return a;
}

bool Node::effectivelyVisible() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible || n->alpha <= 0) return false;
    return true;
}

Point Node::contentToLocal(Point p) const {
    auto inv = worldTransform().inverse();
    // Without an inverse the point lands far outside any box of ordinary size, so hit tests simply
    // miss.
    return inv ? inv->apply(p) : Point{1e9f, 1e9f};
}

Point Node::localToContent(Point p) const { return worldTransform().apply(p); }

Bounds Node::localBox() const {
    float w = width(), h = height();
    // A width of 100 spans -50 to 50 with anchor 0.5, and 0 to 100 with anchor 0.
    return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

bool Node::hitLocal(Point p) const { return localBox().contains(p); }

Bounds Node::contentBounds() const {
    Bounds b = localBox();
    Affine m = worldTransform();
    // Rotation can make any corner the outermost, so all four count: a 100 by 100 square turned 45
    // degrees spans about 141.
    Point pts[4] = {m.apply({b.xMin, b.yMin}), m.apply({b.xMax, b.yMin}), m.apply({b.xMin, b.yMax}),
                    m.apply({b.xMax, b.yMax})};
    Bounds out{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (auto& p : pts) {
        out.xMin = std::min(out.xMin, p.x), out.yMin = std::min(out.yMin, p.y);
        out.xMax = std::max(out.xMax, p.x), out.yMax = std::max(out.yMax, p.y);
    }
    return out;
}

Group::~Group() {
    for (auto& c : children_) c->parent_ = nullptr;
}

NodePtr Group::insert(NodePtr child) { return insertAt(children_.size(), std::move(child)); }

// Returns the child even when it was refused, so the result does not tell whether it was inserted.
NodePtr Group::insertAt(size_t index, NodePtr child) {
    if (!child) return child;
    // A group inside itself, however deep, would loop every walk up the tree.
    for (const Node* p = this; p; p = p->parent_)
        if (p == child.get()) return child;
    if (child->parent_) child->parent_->detach(child.get());
    child->parent_ = this;
    child->removed_ = false;
    // Clamped after the detach, which may have shortened this very list: with three children,
    // moving the first to index 3 finds two left and appends at 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), child);
    return child;
}

void Group::detach(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const NodePtr& p) { return p.get() == child; });
    if (it != children_.end()) {
        (*it)->parent_ = nullptr;
        // May destroy the child, so parent_ is cleared first.
        children_.erase(it);
    }
}

void Group::removeAll() {
    // removeSelf erases from children_, so the loop needs a copy.
    auto kids = children_;
    for (auto& k : kids) k->removeSelf();
}

Node* Group::find(const std::string& wanted) {
    if (name == wanted) return this;
    for (auto& c : children_) {
        if (c->name == wanted) return c.get();
        if (c->kind() == Kind::Group)
            if (Node* n = static_cast<Group*>(c.get())->find(wanted)) return n;
    }
    return nullptr;
}

// A hidden group is skipped with its whole subtree. This group's own name and visibility are not
// tested, and alpha is ignored.
Node* Group::findShown(const std::string& wanted) {
    for (auto& c : children_) {
        if (!c->visible || c->removed()) continue;
        if (c->name == wanted) return c.get();
        if (c->kind() == Kind::Group)
            if (Node* n = static_cast<Group*>(c.get())->findShown(wanted)) return n;
    }
    return nullptr;
}

Bounds Group::contentBounds() const {
    bool any = false;
    Bounds out;
    for (auto& c : children_) {
        if (!c->visible) continue;
        Bounds b = c->contentBounds();
        // An empty group reports a single point at its origin, which would stretch the union for
        // nothing.
        if (b.width() <= 0 && b.height() <= 0 && c->kind() == Kind::Group) continue;
        if (!any) {
            out = b;
            any = true;
        } else {
            out.xMin = std::min(out.xMin, b.xMin), out.yMin = std::min(out.yMin, b.yMin);
            out.xMax = std::max(out.xMax, b.xMax), out.yMax = std::max(out.yMax, b.yMax);
        }
    }
    if (!any) {
        Point o = localToContent({0, 0});
        return {o.x, o.y, o.x, o.y};
    }
    return out;
}

namespace {

// Without fonts: an average glyph of 0.55 em, lines of 1.2 em, wrapping on words.
TextSize estimate(const std::string&, float size, const std::string& text, float wrap) {
    float glyph = size * 0.55f, lineH = size * 1.2f;
    float maxW = 0, lineW = 0;
    int lines = 1;
    std::string word;
    auto flushWord = [&] {
        float w = glyph * static_cast<float>(word.size());
        // At size 20 a glyph is 11 wide, so with wrap 60 "aaa bbb" reaches 44 after the space, and
        // 44 + 33 breaks the line: width 44, two lines. Testing lineW > 0 stops an overlong word
        // from leaving an empty line before it.
        if (wrap > 0 && lineW > 0 && lineW + w > wrap) {
            maxW = std::max(maxW, lineW);
            lineW = 0;
            ++lines;
        }
        lineW += w;
        word.clear();
    };
    for (char ch : text) {
        if (ch == '\n') {
            flushWord();
            maxW = std::max(maxW, lineW);
            lineW = 0;
            ++lines;
        } else if (ch == ' ') {
            flushWord();
            lineW += glyph;
        } else {
            word += ch;
        }
    }
    // The last word has no space or newline after it to flush it.
    flushWord();
    maxW = std::max(maxW, lineW);
    // Overlong words and trailing spaces can exceed the wrap width, so the result is capped.
    if (wrap > 0) maxW = std::min(std::max(maxW, 0.0f), wrap);
    return {maxW, lineH * static_cast<float>(lines)};
}
}  // namespace

TextSize TextMeasure::operator()(const std::string& font, float size, const std::string& text, float wrapWidth) const {
    return fn_ ? fn_(font, size, text, wrapWidth) : estimate(font, size, text, wrapWidth);
}

Text::Text(std::shared_ptr<const TextMeasure> measure, std::string text, std::string font, float size, float wrapWidth,
           TextAlign align)
    : Node(Kind::Text),
      measure_(std::move(measure)),
      text_(std::move(text)),
      font_(std::move(font)),
      size_(size),
      wrap_(wrapWidth),
      align_(align) {}

void Text::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    measured_.reset();
}

void Text::remeasure() const {
    if (!measured_)
        measured_ = measure_ ? (*measure_)(font_, size_, text_, wrap_) : TextMeasure{}(font_, size_, text_, wrap_);
}

float Text::width() const {
    // A wrapped text is as wide as its wrap width whatever its lines need, so its box keeps its
    // width when the string changes.
    if (wrap_ > 0) return wrap_;
    remeasure();
    return measured_->width;
}

float Text::height() const {
    remeasure();
    return measured_->height;
}

}  // namespace vz
