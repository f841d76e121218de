#pragma once
// SDL events into the engine's input queue: the mouse (touch id 0) and each
// finger (ids from 1) become touches in content units through the
// letterbox; the keys the game knows become key events; app and window
// events become suspend, resume and exit.
#include <SDL.h>

#include <map>
#include <string>

#include "engine/engine.h"
#include "engine/sdl/viewport.h"

namespace vz {

// What the app needs to know to map points: window size (mouse units),
// renderer output size (pixels) and where the content sits in the output.
struct ViewGeometry {
    int windowW = 0, windowH = 0;
    int outputW = 0, outputH = 0;
    Letterbox box;
    Point toContent(float wx, float wy) const {
        return windowToContent(wx, wy, windowW, windowH, outputW, outputH, box);
    }
};

// The engine's name of a key ("a", "7", "Enter", "Backspace", "Escape",
// "Space"), or "" for a key the game has no use for.
std::string keyName(SDL_Keycode key);

class InputMapper {
public:
    enum class Result { Ignored, Posted, Resized, Quit };

    // Posts what the event means to the engine. Quit: Exit has been posted;
    // the app runs one more step to deliver it, then stops.
    Result handle(const SDL_Event& e, Engine& engine, const ViewGeometry& view);
    // Between a Suspend posted and the Resume that answers it.
    bool suspended() const { return suspended_; }

private:
    int fingerId(SDL_FingerID finger, bool create);
    // Touches still down when the window loses them end as Cancelled.
    void cancelAll(Engine& engine);
    void suspend(Engine& engine);
    void resumeFromBackground(Engine& engine);

    bool mouseDown_ = false;
    Point mouseLast_;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> touch id
    std::map<int, Point> fingerLast_;
    bool suspended_ = false;
    bool exiting_ = false;
};

}  // namespace vz
