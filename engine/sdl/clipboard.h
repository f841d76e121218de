#pragma once
// The system clipboard for windowed runs: SDL's on the desktop; in the
// browser the page's navigator.clipboard, or its share sheet where the page
// may not write the clipboard. Headless runs and scripts keep the recording
// clipboard, so a script never overwrites the player's clipboard.
#include <memory>
#include <string>

#include "engine/services.h"

namespace vz {

class Log;

class SdlClipboard : public Clipboard {
public:
    explicit SdlClipboard(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    bool copy(const std::string& text) override;

private:
    std::shared_ptr<Log> log_;
};

}  // namespace vz
