/*
 * Gathers stateless helpers for layout, text and images, plus a network check that does keep
 * state. The check stores its probe in the engine on first use, and later calls ask that same
 * object again.
 */
#include "shell/services.h"

#include <cmath>
#include <cstdio>

#include "engine/log.h"

namespace vz {

float contentHeightForPixelHeight(int pixelHeight) {
    switch (pixelHeight) {
        case 960:
        case 1024:
        case 2048:
            return 480;
        default:
            return 568;  // 1136, 1334, 1920 and every other height
    }
}

std::string numberText(double value) {
    // Whole values avoid %.14g, which would show 100000000000000 as 1e+14. The 1e15 limit also
    // keeps the cast well inside long long. So 3.0 gives "3" and 2.5 gives "2.5".
    char buf[64];
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
    else
        std::snprintf(buf, sizeof buf, "%.14g", value);
    return buf;
}

void changeText(Text& text, const std::string& value) { text.setText(value); }
void changeText(Text& text, double value) { text.setText(numberText(value)); }

std::shared_ptr<Image> newSizedImageNoDimensions(Game& game, const std::string& path) {
    auto size = game.eng.resources.imageSize(path);
    if (!size) {
        game.eng.resources.warnMissing(path);
        size = PixelSize{50, 50};
    }
    return make<Image>(path, static_cast<float>(size->width), static_cast<float>(size->height));
}

std::string convertToShort(long long seconds) {
    if (seconds < 0) seconds = 0;
    long long minutes = seconds / 60, secs = seconds % 60;
    long long first = minutes, second = secs;
    // Only the two largest units are kept and the rest is cut off, not rounded. 3725 seconds are
    // 62 minutes and 5 seconds, shown as "01:02" for hours and minutes; 90000 seconds are 25
    // hours, shown as "01:01" for days and hours.
    if (minutes >= 60) {
        long long hours = minutes / 60;
        first = hours, second = minutes % 60;
        if (hours >= 24) first = hours / 24, second = hours % 24;
    }
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", first, second);
    return buf;
}

bool testNetworkConnection(Game& game) {
    // A probe already in place is used as it is, without the loopback test. When that test refuses
    // the host, no probe is stored, so the next call tests and logs again.
    if (!game.eng.network) {
        const GameConfig& c = game.config;
        if (c.loopbackOnly && !c.probeHost.empty() && !isLoopbackHost(c.probeHost)) {
            game.eng.log->info("network probe: only loopback hosts are probed in this run; answering offline");
            return false;
        }
        game.eng.network = std::make_unique<TcpProbe>(c.probeHost, c.probePort, c.probeTimeoutMs);
    }
    return game.eng.network->connected();
}

}  // namespace vz
