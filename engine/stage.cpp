#include "engine/stage.h"

namespace vz {

void Stage::collect(const NodePtr& node, Point p, std::vector<NodePtr>& out) {
    // Hidden and fully transparent objects take no touches; 0.01 still does.
    if (!node->visible || node->alpha <= 0 || !node->touchEnabled) return;
    if (node->kind() == Kind::Group) {
        auto* g = static_cast<Group*>(node.get());
        if (g->clip) {
            Point lp = g->contentToLocal(p);
            if (!g->clip->contains(lp)) return;
        }
        size_t before = out.size();
        auto kids = g->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(*it, p, out);
        // A group is offered the touch after its hit children, like a bubbling event.
        if (out.size() > before) out.push_back(node);
        return;
    }
    if (node->hitLocal(node->contentToLocal(p))) out.push_back(node);
}

std::vector<NodePtr> Stage::hitList(Point p) {
    std::vector<NodePtr> out;
    auto self = shared_from_this();
    collect(self, p, out);
    return out;
}

bool Stage::touch(TouchPhase phase, float x, float y, int id) {
    if (blocked) {
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) active_.erase(id);
        return false;
    }
    if (phase == TouchPhase::Began) active_[id] = Active{x, y, {}, false};
    auto it = active_.find(id);
    if (it == active_.end()) return false;  // a move or release of a touch that began while blocked
    TouchEvent e;
    e.phase = phase;
    e.x = x, e.y = y, e.id = id;
    e.xStart = it->second.xStart, e.yStart = it->second.yStart;
    bool consumed = false;
    if (it->second.hasFocus) {
        NodePtr f = it->second.focus.lock();
        if (f && !f->removed()) consumed = f->dispatchTouch(e);
    } else {
        for (auto& n : hitList({x, y})) {
            if (n->removed() || !n->hasTouch()) continue;
            if (n->dispatchTouch(e)) {
                consumed = true;
                break;
            }
            // A listener may have taken the focus: the rest of the list no longer gets this touch.
            auto again = active_.find(id);
            if (again != active_.end() && again->second.hasFocus) break;
        }
    }
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) active_.erase(id);
    return consumed;
}

void Stage::setFocus(Node* node, int id) {
    auto it = active_.find(id);
    if (it == active_.end()) return;
    if (node) {
        it->second.focus = node->weak_from_this();
        it->second.hasFocus = true;
    } else {
        it->second.focus.reset();
        it->second.hasFocus = false;
    }
}

Node* Stage::focus(int id) const {
    auto it = active_.find(id);
    if (it == active_.end() || !it->second.hasFocus) return nullptr;
    return it->second.focus.lock().get();
}

}  // namespace vz
