#include "engine/sdl/links.h"

#include <SDL.h>

#include "engine/log.h"

namespace vz {

void SdlLinkOpener::openUrl(const std::string& url) {
    opened.push_back(url);
    // Only web addresses: a file: or custom scheme from a bad config is not run.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        log_->warn("not opening \"" + url + "\": only http and https addresses are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log_->warn("cannot open " + url + ": " + SDL_GetError());
        return;
    }
    log_->info("opened in the browser: " + url);
    ++followed_;
}

}  // namespace vz
