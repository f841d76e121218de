// Every SDL test runs without a display or a sound card, however it is started.
#include <cstdlib>

namespace {
const bool kDrivers = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The drivers SDL opens (EGL, ALSA) keep allocations past their unloading,
// where LeakSanitizer can no longer name them. Our own code's leaks are
// caught by the other suites, which run the same game code.
extern "C" int __lsan_is_turned_off() { return 1; }
#endif
