#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/stage.h"

namespace vz {

namespace {
Stage* stageOf(Node* n) {
    while (n && n->parent()) n = n->parent();
    return dynamic_cast<Stage*>(n);
}

bool isInside(const Node* n, const Node* ancestor) {
    for (const Node* p = n; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}
}  // namespace

ScrollView::ScrollView(float width, float height, bool verticalOnly)
    : verticalOnly(verticalOnly), boxWidth_(width), boxHeight_(height), content_(make<Group>()) {
    anchorX = anchorY = 0;
    clip = Bounds{0, 0, width, height};
    insert(content_);
    // Sits on top of the content with nothing drawn: it sees a touch first and
    // lets it through until the finger has clearly moved.
    catcher_ = make<Rect>(width, height);
    catcher_->anchorX = catcher_->anchorY = 0;
    catcher_->fill = {0, 0, 0, 0};
    catcher_->addTouch([this](TouchEvent& e) { return onTouch(e); });
    insert(catcher_);
}

Point ScrollView::minOffset() const {
    Bounds b = content_->contentBounds();
    Point hi = contentToLocal({b.xMax, b.yMax});
    // Extent of the content at rest, in the view's own units.
    float right = hi.x - content_->x, bottom = hi.y - content_->y;
    return {std::min(0.0f, boxWidth_ - right), std::min(0.0f, boxHeight_ - bottom)};
}

void ScrollView::scrollTo(float x, float y) {
    Point lo = minOffset();
    if (!verticalOnly) content_->x = std::clamp(-x, lo.x, 0.0f);
    content_->y = std::clamp(-y, lo.y, 0.0f);
}

void ScrollView::dragTo(float x, float y) {
    float dx = verticalOnly ? 0 : x - anchor_.x;
    float dy = y - anchor_.y;
    scrollTo(-(startOffset_.x + dx), -(startOffset_.y + dy));
}

void ScrollView::beginDrag(const TouchEvent& e) {
    tracking_ = dragging_ = true;
    // From where the finger is now, so the content doesn't jump by the threshold.
    anchor_ = {e.x, e.y};
    startOffset_ = {content_->x, content_->y};
    if (Stage* s = stageOf(this)) s->setFocus(catcher_.get(), e.id);
}

void ScrollView::takeFocus(const TouchEvent& e) { beginDrag(e); }

bool ScrollView::onTouch(TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            tracking_ = true;
            dragging_ = false;
            return false;
        case TouchPhase::Moved: {
            if (!tracking_) return false;
            if (!dragging_) {
                float dx = verticalOnly ? 0 : e.x - e.xStart, dy = e.y - e.yStart;
                if (std::hypot(dx, dy) < moveThreshold) return false;
                // Objects inside that saw the press are told it is no longer theirs.
                if (Stage* s = stageOf(this)) {
                    TouchEvent cancel = e;
                    cancel.phase = TouchPhase::Cancelled;
                    for (auto& n : s->hitList({e.xStart, e.yStart}))
                        if (n.get() != catcher_.get() && isInside(n.get(), content_.get()) && n->hasTouch())
                            n->dispatchTouch(cancel);
                }
                beginDrag(e);
            }
            dragTo(e.x, e.y);
            return true;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            bool was = dragging_;
            tracking_ = dragging_ = false;
            return was;
        }
    }
    return false;
}

ScrollView* enclosingScrollView(Node* node) {
    for (Node* p = node ? node->parent() : nullptr; p; p = p->parent())
        if (auto* sv = dynamic_cast<ScrollView*>(p)) return sv;
    return nullptr;
}

}  // namespace vz
