#pragma once
// The root of the display tree and the one place touches enter: hit testing
// from the top-most object down, and touch focus.
#include <map>
#include <memory>

#include "engine/display.h"

namespace vz {

class Stage : public Group {
public:
    Stage(float contentWidth, float contentHeight) : contentWidth(contentWidth), contentHeight(contentHeight) {}

    const float contentWidth, contentHeight;

    // Delivers one touch phase. Returns true when some listener consumed it.
    bool touch(TouchPhase phase, float x, float y, int id = 0);
    // Later phases of touch `id` go to `node` alone until the focus is cleared
    // (nullptr) or the touch ends.
    void setFocus(Node* node, int id = 0);
    Node* focus(int id = 0) const;
    // While set, touches are ignored (scene transitions).
    bool blocked = false;

    // Objects under a content point that would be offered the touch, top-most first.
    std::vector<NodePtr> hitList(Point p);

private:
    void collect(const NodePtr& node, Point p, std::vector<NodePtr>& out);
    struct Active {
        float xStart = 0, yStart = 0;
        std::weak_ptr<Node> focus;
        bool hasFocus = false;
    };
    std::map<int, Active> active_;
};

}  // namespace vz
