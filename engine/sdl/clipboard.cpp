#include "engine/sdl/clipboard.h"

#include <SDL.h>

#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// SDL's browser port keeps the clipboard to itself, so the page is asked.
// writeText answers later and may refuse (no secure page, no recent tap):
// the share sheet is tried then, and a refusal of both only reaches the console.
EM_JS(int, vz_clipboard_write, (const char* text), {
    var t = UTF8ToString(text);
    var share = function(why) {
        if (navigator.share) {
            navigator.share({text : t}).catch(function(err) { console.warn('vorrik: not shared: ' + err); });
        } else {
            console.warn('vorrik: not copied: ' + why);
        }
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(t).catch(share);
        return 1;
    }
    if (navigator.share) {
        share('no clipboard');
        return 1;
    }
    return 0;
});
#endif

namespace vz {

bool SdlClipboard::copy(const std::string& text) {
#ifdef __EMSCRIPTEN__
    if (vz_clipboard_write(text.c_str())) return true;
    log_->warn("this browser offers neither a clipboard nor a share sheet to the page");
    return false;
#else
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log_->warn(std::string("cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
#endif
}

}  // namespace vz
