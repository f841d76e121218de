#pragma once
// A visit to a page opened in the browser, seen from a desktop window: on a
// phone, opening a page sends the game to the background and coming back
// resumes it; a window only loses its focus to the browser. That loss, after
// a page was opened, stands for the trip, and the focus coming back for the
// return.
#include <cstdint>
#include <optional>

#include "engine/engine.h"

namespace vz::app {

class BrowserTrip {
public:
    // `followed`: pages handed to the browser so far; `suspended`: the window
    // is already minimised or hidden, whose own Suspend stands.
    std::optional<SystemEvent> focusLost(uint64_t followed, bool suspended) {
        if (away_ || followed <= counted_ || suspended) return std::nullopt;
        counted_ = followed;
        away_ = true;
        return SystemEvent::Suspend;
    }
    // Minimised meanwhile: the Resume of restoring it answers both.
    std::optional<SystemEvent> focusGained(bool suspended) {
        if (!away_) return std::nullopt;
        away_ = false;
        if (suspended) return std::nullopt;
        return SystemEvent::Resume;
    }
    bool away() const { return away_; }

private:
    uint64_t counted_ = 0;
    bool away_ = false;
};

}  // namespace vz::app
