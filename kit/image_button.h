#pragma once
// The plain up/over image button most screens and the message box use: it
// takes the touch on press, shows the pressed image while the finger is on
// it, and acts on a release over it. (The title menu's big buttons are the
// other kind, kit/buttonv2.h.)
#include <functional>
#include <memory>
#include <string>

#include "engine/display.h"
#include "shell/game.h"

namespace vz {

struct ImageButtonOptions {
    std::string id;  // becomes the button's name
    std::string defaultFile, overFile;
    // Display size; 0 takes the art's own size, or the fallback while the art is missing.
    float width = 0, height = 0;
    float fallbackWidth = 120, fallbackHeight = 45;
    std::function<void()> onPress;
    std::function<void()> onRelease;  // released over the button
    std::function<void()> onCancel;   // released elsewhere, or the touch was cancelled
};

class ImageButton : public Group {
public:
    // A disabled button lets touches pass to what lies below; callers dim it themselves.
    bool enabled = true;
    bool pressed() const { return pressed_; }
    Image& upImage() { return *up_; }
    Image& overImage() { return *over_; }

private:
    friend std::shared_ptr<ImageButton> newImageButton(Game&, ImageButtonOptions);
    bool onTouch(TouchEvent& e);
    void showPressed(bool on);
    bool over(const TouchEvent& e) const;

    Game* game_ = nullptr;
    ImageButtonOptions opts_;
    std::shared_ptr<Image> up_, over_;
    bool pressed_ = false;
};

std::shared_ptr<ImageButton> newImageButton(Game& game, ImageButtonOptions options);

// The round X that closes an overlay, 47 x 43; the caller adds what it does.
ImageButtonOptions closeButtonOptions(std::string id);

}  // namespace vz
