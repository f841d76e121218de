/*
 * Builds a button as a group holding two images and turns the raw touch phases on it into press,
 * release and cancel callbacks. A press sets pressed_ and takes the stage focus for that touch;
 * the later phases act only while pressed_ holds. The press ends in a release, a cancel, a
 * hand-over to an enclosing scroll view, or silently when the button has been disabled meanwhile.
 */
#include "kit/image_button.h"

#include <cmath>

#include "engine/scroll_view.h"
#include "kit/art.h"

namespace vz {

std::shared_ptr<ImageButton> newImageButton(Game& game, ImageButtonOptions options) {
    auto b = make<ImageButton>();
    b->game_ = &game;
    b->name = options.id;
    auto image = [&](const std::string& path) {
        // A fixed size needs both numbers above zero; with only one of them set the button falls
        // through to the art's own size.
        if (options.width > 0 && options.height > 0) return make<Image>(path, options.width, options.height);
        return artImage(game, path, options.fallbackWidth, options.fallbackHeight);
    };
    b->up_ = image(options.defaultFile);
    b->over_ = image(options.overFile);
    b->over_->visible = false;
    b->insert(b->up_);
    b->insert(b->over_);
    // The move comes last because the lines above still read the name, paths and sizes from
    // options.
    b->opts_ = std::move(options);
    ImageButton* self = b.get();  // the listener is owned by the button itself
    b->addTouch([self](TouchEvent& e) { return self->onTouch(e); });
    return b;
}

void ImageButton::showPressed(bool on) {
    up_->visible = !on;
    over_->visible = on;
}

bool ImageButton::over(const TouchEvent& e) const { return contentBounds().contains({e.x, e.y}); }

bool ImageButton::onTouch(TouchEvent& e) {
    if (!enabled) {
        // Disabled in the middle of a press: drop the pressed look, act on nothing.
        if (pressed_) {
            pressed_ = false;
            showPressed(false);
        }
        return false;
    }
    switch (e.phase) {
        case TouchPhase::Began:
            pressed_ = true;
            showPressed(true);
            game_->eng.stage->setFocus(this, e.id);
            if (opts_.onPress) opts_.onPress();
            return true;
        case TouchPhase::Moved:
            // After a drag was handed over, the rest of that touch is swallowed without callbacks.
            if (!pressed_) return true;
            // Inside a scroll view a clear drag belongs to the view.
            if (ScrollView* sv = enclosingScrollView(this);
                sv && std::hypot(e.x - e.xStart, e.y - e.yStart) >= sv->moveThreshold) {
                pressed_ = false;
                showPressed(false);
                if (opts_.onCancel) opts_.onCancel();
                sv->takeFocus(e);
                return true;
            }
            // Sliding off only changes the look: pressed_ stays set, so sliding back shows the
            // pressed image again and a release there still counts.
            showPressed(over(e));
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (!pressed_) return true;
            // The state is reset before the callbacks run, so they meet a button that is already
            // up.
            pressed_ = false;
            showPressed(false);
            bool act = e.phase == TouchPhase::Ended && over(e);
            if (act) {
                if (opts_.onRelease) opts_.onRelease();
            } else if (opts_.onCancel) {
                opts_.onCancel();
            }
            return true;
        }
    }
    return false;
}

ImageButtonOptions closeButtonOptions(std::string id) {
    ImageButtonOptions c;
    c.id = std::move(id);
    c.defaultFile = "images/coinShop/btnXButtonUp.png";
    c.overFile = "images/coinShop/btnXButtonDown.png";
    c.width = 47, c.height = 43;
    return c;
}

}  // namespace vz
