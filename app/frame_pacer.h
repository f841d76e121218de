#pragma once
// Keeps a windowed game from drawing faster than the display refreshes.
// Vsync alone is not trusted: some drivers report it and return at once,
// compositors may ignore it, and nothing waits for a minimised window. So the
// frame's own time is measured, and a frame that came in well under a
// refresh period sleeps the rest of it.
namespace vz::app {

class FramePacer {
public:
    static constexpr double kDefaultHz = 60;
    // A frame shorter than this share of a period cannot have waited for a
    // refresh; one longer is left alone, so a real vsync is never fought.
    static constexpr double kWellBelow = 0.75;

    explicit FramePacer(double refreshHz = kDefaultHz) { setRefreshRate(refreshHz); }

    // Zero or less: not known, taken as 60 Hz.
    void setRefreshRate(double hz) { periodMs_ = 1000.0 / (hz > 0 ? hz : kDefaultHz); }
    double periodMs() const { return periodMs_; }

    // How long to sleep after a frame that took `frameMs` from its start
    // until its present returned.
    double sleepMs(double frameMs) const {
        if (frameMs < 0) frameMs = 0;  // a clock that went backwards says nothing
        return frameMs < periodMs_ * kWellBelow ? periodMs_ - frameMs : 0;
    }

private:
    double periodMs_ = 1000.0 / kDefaultHz;
};

}  // namespace vz::app
