/*
 * Translates SDL events into the engine's touches, keys and system events, dropping those that
 * would break a touch's sequence. handle() takes one event at a time and tells the caller what
 * came of it, while the helpers keep the record of what is down. That record ties the cases
 * together: a touch is followed only after an accepted press, and cancelAll() empties the record,
 * so late moves and releases of cancelled touches fall away.
 */
#include "engine/sdl/input.h"

#include <algorithm>

namespace vz {

std::string keyName(SDL_Keycode key) {
    // Letters by the layout's own keys, so an AZERTY "a" types an "a".
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // Keypad 1 to 9 have consecutive codes, so the distance from keypad 1 gives the digit: keypad
    // 7 is 6 further on, '1' + 6 = '7'.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_SPACE:
            return "Space";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        default:
            return "";
    }
}

// Gives the touch id of an SDL finger, or -1 for an unknown one when `create` is false. Ids are
// reused: with 1 and 2 down, lifting 1 lets the next finger take 1 again.
int InputMapper::fingerId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Lowest free id from 1; the mouse is 0.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

// Ends each open touch at its last known point. Forgetting them afterwards is what makes the real
// release, should it still come, be ignored.
void InputMapper::cancelAll(Engine& engine) {
    if (mouseDown_) engine.postTouch(TouchPhase::Cancelled, mouseLast_.x, mouseLast_.y, 0);
    mouseDown_ = false;
    for (const auto& [finger, id] : fingers_) {
        Point p = fingerLast_[id];
        engine.postTouch(TouchPhase::Cancelled, p.x, p.y, id);
    }
    fingers_.clear();
    fingerLast_.clear();
}

// Touches are cancelled before Suspend is posted, so the game sees them end first. The flag folds
// several causes, such as minimised followed by hidden, into one Suspend.
void InputMapper::suspend(Engine& engine) {
    if (suspended_) return;
    cancelAll(engine);
    suspended_ = true;
    engine.postSystem(SystemEvent::Suspend);
}

void InputMapper::resumeFromBackground(Engine& engine) {
    // "Restored" also follows un-maximising; only a real suspend is answered.
    if (!suspended_) return;
    suspended_ = false;
    engine.postSystem(SystemEvent::Resume);
}

InputMapper::Result InputMapper::handle(const SDL_Event& e, Engine& engine, const ViewGeometry& view) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse copies of each finger; the finger events count.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Result::Ignored;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Only a change of state counts. This drops the release of a press that began on a
            // band or was cancelled in the meantime.
            if (down == mouseDown_) return Result::Ignored;
            Point p = view.toContent(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Only the press must lie inside the content; a release outside still has to end the
            // touch.
            if (down && !insideContent(p, engine.contentWidth(), engine.contentHeight())) return Result::Ignored;
            mouseDown_ = down;
            mouseLast_ = p;
            engine.postTouch(down ? TouchPhase::Began : TouchPhase::Ended, mouseLast_.x, mouseLast_.y, 0);
            return Result::Posted;
        }
        case SDL_MOUSEMOTION:
            // Hovering is not touching.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return Result::Ignored;
            // The point isn't limited to the content, so a drag may report positions beyond its
            // edges.
            mouseLast_ = view.toContent(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            engine.postTouch(TouchPhase::Moved, mouseLast_.x, mouseLast_.y, 0);
            return Result::Posted;

        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions come normalised to the window.
            Point p = view.toContent(e.tfinger.x * static_cast<float>(view.windowW),
                                     e.tfinger.y * static_cast<float>(view.windowH));
            // A finger put down on a band is never followed; one that began
            // inside keeps being followed wherever it goes.
            bool starts = e.type == SDL_FINGERDOWN;
            if (starts && !insideContent(p, engine.contentWidth(), engine.contentHeight())) return Result::Ignored;
            // Only a finger going down may claim an id; moves and releases just look theirs up.
            int id = fingerId(e.tfinger.fingerId, starts);
            if (id < 0) return Result::Ignored;  // a finger that went down before we were looking, or on a band
            fingerLast_[id] = p;
            TouchPhase phase = starts                   ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            // The id is freed before the post, which still works because `id` and `p` are local
            // copies.
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(e.tfinger.fingerId);
                fingerLast_.erase(id);
            }
            engine.postTouch(phase, p.x, p.y, id);
            return Result::Posted;
        }

        // The repeat flag isn't looked at, so a key held down posts again with each repeat SDL
        // sends.
        case SDL_KEYDOWN: {
            std::string key = keyName(e.key.keysym.sym);
            if (key.empty()) return Result::Ignored;
            engine.postKey(key);
            return Result::Posted;
        }
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return Result::Ignored;

        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // A browser tab put in the background is hidden, not minimised.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    suspend(engine);
                    return Result::Posted;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    resumeFromBackground(engine);
                    return Result::Posted;
                // Losing focus cancels the touches but doesn't suspend, as the window may still be
                // in view.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    cancelAll(engine);
                    return Result::Posted;
                // Nothing is posted here; the result tells the caller to deal with the new size.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return Result::Resized;
                default:
                    return Result::Ignored;
            }
        case SDL_APP_WILLENTERBACKGROUND:
            suspend(engine);
            return Result::Posted;
        case SDL_APP_DIDENTERFOREGROUND:
            resumeFromBackground(engine);
            return Result::Posted;

        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Exit is posted once however many quit events arrive, while the caller gets Quit
            // every time.
            if (!exiting_) {
                exiting_ = true;
                cancelAll(engine);
                engine.postSystem(SystemEvent::Exit);
            }
            return Result::Quit;
        default:
            return Result::Ignored;
    }
}

}  // namespace vz
