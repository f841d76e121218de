#pragma once
// The game's own two-state button (`newButton`): two images at their own
// size and a separate invisible touch box of the caller's size. The caller's
// listener gets every raw phase of the box and does its own press/release
// logic; the button only switches the look. It never takes touch focus.
#include <memory>
#include <optional>
#include <string>

#include "engine/display.h"
#include "shell/game.h"

namespace vz {

struct ButtonV2Options {
    float x = 0, y = 0;
    float boxWidth = 0, boxHeight = 0;  // touch area, centred on the button's origin
    std::string defaultFile, overFile;
    // The first of the three that is set is the listener; the names are synonyms.
    TouchListener onEvent, onRelease, onClick;
    std::optional<float> width, height;  // accepted and ignored
};

// The touch box carries the button's state.
class ButtonV2Box : public Rect {
public:
    ButtonV2Box(float w, float h) : Rect(w, h) {}
    std::shared_ptr<Image> defaultImage, overImage;
    bool isClicked = false;
};

class ButtonV2 : public Group {
public:
    ButtonV2Box& box() { return *box_; }
    // The group reports the rest image's size.
    float width() const override { return box_->defaultImage->width(); }
    float height() const override { return box_->defaultImage->height(); }

private:
    friend std::shared_ptr<ButtonV2> newButton(Game&, const ButtonV2Options*);
    std::shared_ptr<ButtonV2Box> box_;
};

// Misuse is reported on the console and gives nullptr: "ERROR: Table must not
// be nil" without options, "ERROR: No Event Listener" without a listener.
std::shared_ptr<ButtonV2> newButton(Game& game, const ButtonV2Options* options);
inline std::shared_ptr<ButtonV2> newButton(Game& game, const ButtonV2Options& options) {
    return newButton(game, &options);
}

}  // namespace vz
