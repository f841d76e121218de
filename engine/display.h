#pragma once
// The display tree: groups, images, rectangles and texts in content units,
// with transforms, tint, alpha, names for tests and touch listeners.
// Drawing lives in engine/sdl; this header knows nothing of pixels.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vz {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
};

struct Point {
    float x = 0, y = 0;
};

struct Bounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

// 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
    std::optional<Affine> inverse() const;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// How far a node is drawn when the screen is of another shape than the
// content and leaves bands beside it. Touches never reach the bands.
enum class Bleed {
    None,  // kept inside the content box, as everything that can be touched
    Draw,  // drawn where it lies, bands included; its subtree too
    // Drawn, and carried on to the screen's edges across each edge of the
    // content box it reaches: an image by mirrored copies of itself, a rect
    // by its fill. Only unturned nodes; a turned one is drawn as Draw.
    Extend,
};

class Node;
class Group;
using NodePtr = std::shared_ptr<Node>;

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    float x = 0, y = 0;            // content coordinates
    float xStart = 0, yStart = 0;  // where the touch began
    int id = 0;
    Node* target = nullptr;  // the object whose listener is being called
};

// A listener returns true when it consumed the touch; false lets it pass to
// the objects below.
using TouchListener = std::function<bool(TouchEvent&)>;

class Node : public std::enable_shared_from_this<Node> {
public:
    enum class Kind { Group, Image, Rect, Text, Custom };
    explicit Node(Kind kind) : kind_(kind) {}
    virtual ~Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Kind kind() const { return kind_; }

    float x = 0, y = 0;
    float xScale = 1, yScale = 1;
    float rotation = 0;  // degrees, clockwise on screen
    float alpha = 1;
    float anchorX = 0.5f, anchorY = 0.5f;
    bool visible = true;
    bool touchEnabled = true;   // false: neither it nor its children take touches
    Color tint;                 // multiplies the drawn colours
    Bleed bleed = Bleed::None;  // backdrops and dimmers reach into the bands
    std::string name;

    // Content size before scale. Images and rects set it; texts measure it.
    virtual float width() const { return width_; }
    virtual float height() const { return height_; }
    void setSize(float w, float h) { width_ = w, height_ = h; }
    void setWidth(float w) { width_ = w; }
    void setHeight(float h) { height_ = h; }

    Group* parent() const { return parent_; }
    // Detaches the node for good: it takes no touches and its tweens stop.
    void removeSelf();
    bool removed() const { return removed_; }
    void toFront();
    void toBack();

    void addTouch(TouchListener fn) { touch_.push_back(std::move(fn)); }
    void clearTouch() { touch_.clear(); }
    bool hasTouch() const { return !touch_.empty(); }
    // Calls the listeners in the order added; true when one consumed it.
    bool dispatchTouch(TouchEvent& e);

    Affine localTransform() const;
    Affine worldTransform() const;  // to content coordinates
    float worldAlpha() const;
    bool effectivelyVisible() const;  // itself and every ancestor shown, alpha above 0
    Point contentToLocal(Point p) const;
    Point localToContent(Point p) const;
    // Whether a point in local coordinates hits the object's own shape.
    virtual bool hitLocal(Point p) const;
    // Bounds in content coordinates (groups: union of the children).
    virtual Bounds contentBounds() const;
    // Local box: from -anchor*size to (1-anchor)*size.
    Bounds localBox() const;

protected:
    friend class Group;
    Kind kind_;
    float width_ = 0, height_ = 0;
    Group* parent_ = nullptr;
    bool removed_ = false;
    std::vector<TouchListener> touch_;
};

class Group : public Node {
public:
    Group() : Node(Kind::Group) { anchorX = anchorY = 0; }
    // Children still held elsewhere outlive it without a parent.
    ~Group() override;
    // Inserting moves the node out of any group it was in.
    NodePtr insert(NodePtr child);
    NodePtr insertAt(size_t index, NodePtr child);
    const std::vector<NodePtr>& children() const { return children_; }
    size_t numChildren() const { return children_.size(); }
    void removeAll();
    // Depth-first search by name, this group included.
    Node* find(const std::string& name);
    // The same among the children on show: scenes left behind keep their
    // nodes, hidden, and a name may well recur in the scene that replaced them.
    Node* findShown(const std::string& name);
    template <class T>
    T* findAs(const std::string& name) {
        return dynamic_cast<T*>(find(name));
    }

    float width() const override { return contentBounds().width(); }
    float height() const override { return contentBounds().height(); }
    bool hitLocal(Point) const override { return false; }  // groups are hit through their children
    Bounds contentBounds() const override;
    // Optional clip rectangle in local coordinates (scroll views).
    std::optional<Bounds> clip;

protected:
    friend class Node;
    void detach(Node* child);
    std::vector<NodePtr> children_;
};

class Image : public Node {
public:
    Image(std::string path, float w, float h) : Node(Kind::Image), path(std::move(path)) { setSize(w, h); }
    std::string path;  // resource path such as "images/titleScreen/playUp.png"
};

class Rect : public Node {
public:
    Rect(float w, float h) : Node(Kind::Rect) { setSize(w, h); }
    Color fill{1, 1, 1, 1};
    std::string fillImage;  // when set, the image is stretched over the rect
    Color stroke{0, 0, 0, 0};
    float strokeWidth = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextSize {
    float width = 0, height = 0;
};

// Measures texts in content units. Each engine holds one, shared with its
// texts; the text backend plugs the real fonts in and takes them out again
// when it goes. Without them (tests, no fonts) an estimate is used.
class TextMeasure {
public:
    using Fn = std::function<TextSize(const std::string& font, float size, const std::string& text, float wrapWidth)>;
    TextSize operator()(const std::string& font, float size, const std::string& text, float wrapWidth) const;
    void install(Fn fn) { fn_ = std::move(fn); }
    bool installed() const { return static_cast<bool>(fn_); }

private:
    Fn fn_;
};

class Text : public Node {
public:
    // No measure: the estimate.
    Text(std::shared_ptr<const TextMeasure> measure, std::string text, std::string font, float size,
         float wrapWidth = 0, TextAlign align = TextAlign::Left);
    const std::string& text() const { return text_; }
    void setText(std::string t);
    const std::string& font() const { return font_; }
    float fontSize() const { return size_; }
    float wrapWidth() const { return wrap_; }
    TextAlign align() const { return align_; }
    Color color{1, 1, 1, 1};

    float width() const override;
    float height() const override;

private:
    void remeasure() const;
    std::shared_ptr<const TextMeasure> measure_;
    std::string text_, font_;
    float size_, wrap_;
    TextAlign align_;
    mutable std::optional<TextSize> measured_;
};

// Anything drawn by a backend-specific painter (skeletons, particles).
class CustomNode : public Node {
public:
    CustomNode() : Node(Kind::Custom) {}
};

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace vz
