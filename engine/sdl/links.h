#pragma once
// Opening web addresses in the system browser (windowed runs only; headless
// runs keep the base LinkOpener, which just logs).
#include "engine/services.h"

namespace vz {

class SdlLinkOpener : public LinkOpener {
public:
    using LinkOpener::LinkOpener;
    void openUrl(const std::string& url) override;
};

}  // namespace vz
