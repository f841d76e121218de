#include "kit/buttonv2.h"

#include "engine/log.h"
#include "shell/services.h"

namespace vz {

std::shared_ptr<ButtonV2> newButton(Game& game, const ButtonV2Options* options) {
    if (!options) {
        game.eng.log->error("Table must not be nil");
        return nullptr;
    }
    const ButtonV2Options& o = *options;
    const TouchListener& listener = o.onEvent ? o.onEvent : o.onRelease ? o.onRelease : o.onClick;
    if (!listener) {
        game.eng.log->error("No Event Listener");
        return nullptr;
    }

    auto button = make<ButtonV2>();
    button->x = o.x, button->y = o.y;
    auto rest = newSizedImageNoDimensions(game, o.defaultFile);
    auto pressed = newSizedImageNoDimensions(game, o.overFile);
    pressed->visible = false;
    auto box = make<ButtonV2Box>(o.boxWidth, o.boxHeight);
    box->alpha = 0.01f;  // invisible but still hit-tested
    box->defaultImage = rest;
    box->overImage = pressed;
    button->insert(rest);
    button->insert(pressed);
    button->insert(box);
    button->box_ = box;

    ButtonV2Box* b = box.get();  // listeners live on the box itself
    box->addTouch([b](TouchEvent& e) {
        auto look = [b](bool down) {
            b->defaultImage->visible = !down;
            b->overImage->visible = down;
        };
        if (e.phase == TouchPhase::Began) {
            b->isClicked = true;
            look(true);
        } else if (b->isClicked) {
            // Any movement ends the pressed look, as do release and cancel.
            b->isClicked = false;
            look(false);
        }
        return false;  // the caller's listener always sees the event too
    });
    box->addTouch(listener);
    return button;
}

}  // namespace vz
