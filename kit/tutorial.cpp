#include "kit/tutorial.h"

#include "engine/log.h"
#include "engine/storage.h"

namespace vz {

namespace {

constexpr const char* kScript = "tutorial.json";
constexpr const char* kFont = "ManMachineBB_bolditalic.ttf";
const std::string kDir = "images/tutorial/";
constexpr float kBalloonW = 320, kBalloonH = 265;
constexpr float kImageW = 290, kImageH = 170;
constexpr float kArrowW = 16, kArrowH = 8, kArrowInset = 15;
constexpr float kTextSize = 15, kTextMargin = 50, kTextTop = 100;

void warnStep(const Resources& resources, int step, const std::string& why) {
    resources.log().warn("tutorial step " + std::to_string(step) + " skipped: " + why);
}

// The step's entry of one of the script's parallel lists, or nullptr.
const Record* stepEntry(const Record& script, const char* member, int step) {
    auto it = script.find(member);
    if (it == script.end() || !it->is_array() || static_cast<size_t>(step) > it->size()) return nullptr;
    const Record& e = (*it)[static_cast<size_t>(step - 1)];
    return e.is_array() ? &e : nullptr;
}

// The first `bytes` bytes of `s`, cut back so no UTF-8 sequence is split:
// the pace stays one byte per tick, but the renderer never sees half a letter.
std::string typedPrefix(const std::string& s, size_t bytes) {
    if (bytes >= s.size()) return s;
    while (bytes > 0 && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80) --bytes;
    return s.substr(0, bytes);
}

// One open overlay. Every overlay keeps its own pieces and counters, so two
// can be open at once and close independently. The dimmer's listener and the
// typing timer hold this alive; it holds its group only weakly, so removing
// the group (or dropping the whole stage) frees everything.
class Overlay : public std::enable_shared_from_this<Overlay> {
public:
    Overlay(Game& game, std::vector<TutorialPage> pages, std::function<void()> onDone)
        : game_(game), pages_(std::move(pages)), onDone_(std::move(onDone)) {}

    std::shared_ptr<Group> open() {
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight();
        auto root = make<Group>();
        root->name = "tutorial";
        root_ = root;

        auto dim = make<Rect>(w, h);
        dim->name = "tutorialDimmer";
        dim->bleed = Bleed::Extend;
        dim->x = w / 2, dim->y = h / 2;
        dim->fill = {0, 0, 0, 1};
        dim->alpha = 0.75f;
        auto self = shared_from_this();
        dim->addTouch([self](TouchEvent& e) {
            self->onTouch(e);
            return true;
        });
        root->insert(dim);

        balloon_ = make<Image>("", kBalloonW, kBalloonH);
        balloon_->name = "tutorialBalloon";
        balloon_->x = w / 2, balloon_->y = h - kBalloonH / 2;
        root->insert(balloon_);

        text_ = game_.eng.newText("", kFont, kTextSize, w - kTextMargin, TextAlign::Left);
        text_->name = "tutorialText";
        text_->color = {0, 0, 0, 1};
        text_->anchorX = 0, text_->anchorY = 0;
        text_->x = kTextMargin / 2, text_->y = h - kTextTop;
        root->insert(text_);

        arrow_ = make<Image>(kDir + "tutorialArrow.png", kArrowW, kArrowH);
        arrow_->name = "tutorialArrow";
        arrow_->x = w / 2 + kBalloonW / 2 - kArrowInset, arrow_->y = h - kArrowInset;
        root->insert(arrow_);

        game_.eng.stage->insert(root);
        showPageArt();
        startTyping();
        return root;
    }

private:
    const TutorialPage& page() const { return pages_[static_cast<size_t>(page_ - 1)]; }
    bool gone() const {
        auto root = root_.lock();
        return closed_ || !root || root->removed();
    }

    void startTyping() {
        stopTyping();
        const std::string& full = page().text;
        shown_ = 0;
        if (full.empty()) {
            // Nothing to type (and a zero-count timer would never stop).
            text_->setText("");
            return;
        }
        typing_ = true;
        auto self = shared_from_this();
        timer_ = game_.eng.timers.every(kTutorialTypeMs, static_cast<int>(full.size()), [self] { self->typeOne(); });
    }

    void typeOne() {
        if (gone()) {
            stopTyping();
            return;
        }
        const std::string& full = page().text;
        ++shown_;
        text_->setText(typedPrefix(full, shown_));
        game_.playSound("tutorialText");
        if (shown_ >= full.size()) {
            typing_ = false;
            timer_ = 0;  // its last firing: the timer is already gone
        }
    }

    void stopTyping() {
        if (timer_) game_.eng.timers.cancel(timer_);
        timer_ = 0;
        typing_ = false;
    }

    void showPageArt() {
        const TutorialPage& p = page();
        balloon_->path = kDir + p.balloon + ".png";
        if (p.illustration.empty()) {
            if (image_) image_->removeSelf();
            image_.reset();
        } else {
            if (!image_) {
                image_ = make<Image>("", kImageW, kImageH);
                image_->name = "tutorialImage";
                image_->x = game_.eng.contentWidth() / 2;
                image_->anchorY = 1;  // bottom edge on the middle of the screen
                image_->y = game_.eng.contentHeight() / 2;
                if (auto root = root_.lock()) root->insertAt(2, image_);  // over the balloon, under text and arrow
            }
            image_->path = kDir + p.illustration + ".jpg";
        }
        arrow_->toFront();
        text_->toFront();
    }

    void onTouch(TouchEvent& e) {
        if (gone()) return;
        if (e.phase == TouchPhase::Began) {
            // The release comes back here wherever the finger ends, even if
            // something opens above meanwhile.
            game_.eng.stage->setFocus(e.target, e.id);
            return;
        }
        if (e.phase != TouchPhase::Ended) return;
        if (typing_) {
            stopTyping();
            shown_ = page().text.size();
            text_->setText(page().text);
        } else {
            ++page_;
            if (page_ <= static_cast<int>(pages_.size())) startTyping();
        }
        if (page_ <= static_cast<int>(pages_.size())) {
            showPageArt();
            return;
        }
        close(e.id);
    }

    void close(int touchId) {
        closed_ = true;
        stopTyping();
        std::function<void()> done = std::move(onDone_);
        onDone_ = nullptr;
        if (done) done();
        // Removing the group drops the listener that holds us: keep alive till done.
        auto self = shared_from_this();
        if (auto root = root_.lock()) root->removeSelf();
        game_.eng.stage->setFocus(nullptr, touchId);
    }

    Game& game_;
    std::vector<TutorialPage> pages_;
    std::function<void()> onDone_;
    std::weak_ptr<Group> root_;
    std::shared_ptr<Image> balloon_, arrow_, image_;
    std::shared_ptr<Text> text_;
    int page_ = 1;
    size_t shown_ = 0;
    bool typing_ = false, closed_ = false;
    TimerId timer_ = 0;
};

}  // namespace

std::optional<std::vector<TutorialPage>> readTutorialStep(const Resources& resources, int step) {
    if (step < 1 || step > kTutorialSteps) {
        warnStep(resources, step, "no such step");
        return std::nullopt;
    }
    auto path = resources.find(kScript);
    if (!path) {
        warnStep(resources, step, std::string(kScript) + " not found");
        return std::nullopt;
    }
    auto text = readTextFile(*path);
    if (!text) {
        warnStep(resources, step, std::string(kScript) + " can't be read");
        return std::nullopt;
    }
    std::string error;
    auto script = parseJson(*text, &error);
    if (!script || !script->is_object()) {
        warnStep(resources, step, std::string(kScript) + " is not a JSON object" + (error.empty() ? "" : ": " + error));
        return std::nullopt;
    }
    const Record* scripts = stepEntry(*script, "Scripts", step);
    const Record* balloons = stepEntry(*script, "BalloonImages", step);
    const Record* images = stepEntry(*script, "EventImages", step);
    if (!scripts || scripts->empty()) {
        warnStep(resources, step, "no pages in Scripts");
        return std::nullopt;
    }
    std::vector<TutorialPage> pages;
    for (size_t i = 0; i < scripts->size(); ++i) {
        const std::string where = "page " + std::to_string(i + 1) + " ";
        const Record& t = (*scripts)[i];
        if (!t.is_string()) {
            warnStep(resources, step, where + "has no text");
            return std::nullopt;
        }
        if (!balloons || i >= balloons->size() || !(*balloons)[i].is_string() ||
            (*balloons)[i].get_ref<const std::string&>().empty()) {
            warnStep(resources, step, where + "names no balloon");
            return std::nullopt;
        }
        TutorialPage p;
        p.text = t.get<std::string>();
        p.balloon = (*balloons)[i].get<std::string>();
        // An illustration is optional: anything but a name means none.
        if (images && i < images->size() && (*images)[i].is_string()) p.illustration = (*images)[i].get<std::string>();
        pages.push_back(std::move(p));
    }
    return pages;
}

std::shared_ptr<Group> tutorialFunction(Game& game, int step, std::function<void()> onDone) {
    auto pages = readTutorialStep(game.eng.resources, step);
    if (!pages) {
        // Never leave a caller (a loot box, a level transition) waiting; but
        // not before this call has returned, as with a shown step.
        if (onDone) game.eng.timers.after(0, std::move(onDone));
        return nullptr;
    }
    auto overlay = std::make_shared<Overlay>(game, std::move(*pages), std::move(onDone));
    return overlay->open();
}

}  // namespace vz
