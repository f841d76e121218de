#pragma once
// A clipped box whose content group is dragged by the finger. A tap passes
// through to the objects inside; the view takes the touch only once the
// finger has moved past a small threshold. No momentum, no background.
#include <memory>

#include "engine/display.h"

namespace vz {

class ScrollView : public Group {
public:
    // The box spans (0, 0)-(width, height) from the view's origin (its top-left).
    ScrollView(float width, float height, bool verticalOnly = true);

    // Lay the items out from (0, 0) downwards; the view clamps to their extent.
    Group& content() { return *content_; }
    void scrollTo(float x, float y);

    // Called by an object inside that had taken the touch itself (a button):
    // the view takes the touch over and drags from here on.
    void takeFocus(const TouchEvent& e);

    float moveThreshold = 8;
    const bool verticalOnly;

    float width() const override { return boxWidth_; }
    float height() const override { return boxHeight_; }
    Bounds contentBounds() const override { return Node::contentBounds(); }

private:
    bool onTouch(TouchEvent& e);
    void beginDrag(const TouchEvent& e);
    void dragTo(float x, float y);
    // The content's offset limits: [min, 0] on each axis.
    Point minOffset() const;

    float boxWidth_, boxHeight_;
    std::shared_ptr<Group> content_;
    std::shared_ptr<Rect> catcher_;
    bool tracking_ = false, dragging_ = false;
    Point anchor_, startOffset_;
};

// The nearest scroll view holding `node`, or nullptr.
ScrollView* enclosingScrollView(Node* node);

}  // namespace vz
