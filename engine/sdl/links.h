#pragma once
// Opening web addresses in the system browser (windowed runs only; headless
// runs and scripts keep the base LinkOpener, which just logs).
#include <cstdint>

#include "engine/services.h"

namespace vz {

class SdlLinkOpener : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    void openUrl(const std::string& url) override;
    // Pages handed to the browser so far: the app counts the trip there and back.
    uint64_t followed() const { return followed_; }

private:
    uint64_t followed_ = 0;
};

}  // namespace vz
