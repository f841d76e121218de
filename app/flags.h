#pragma once
// The desktop game's command line. Header-only so the tests check the
// parsing without linking the app. Parsing never exits: it returns the
// status and text for main to print.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#ifndef VZ_VERSION
#define VZ_VERSION "1.16"
#endif

namespace vz::app {

struct Options {
    std::optional<uint64_t> seed;  // none: from the clock
    std::string dataDir;
    std::string saveDir;  // empty: the platform's per-user folder
    float scale = 2;
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    int frames = 0;  // 0: until the window closes
    std::string screenshot;
    std::optional<std::string> probeHost;
    int probePort = 0;
    std::string overlay;
    int galleryPage = 0;  // 0: the game; from 1: the skeleton gallery at that page
    bool drawEveryFrame = false;  // headless: draw each frame, not just the last (benchmarks)
};

struct FlagResult {
    Options options;
    int exitCode = -1;    // -1: go on and run the game
    std::string out, err;  // for stdout and stderr
    bool run() const { return exitCode < 0; }
};

inline std::string usageText() {
    return "Usage: vorrik [options]\n"
           "  --help                 this text\n"
           "  --version              print the version\n"
           "  --seed N               fix the random seed (a repeatable run)\n"
           "  --data-dir DIR         look for game files in DIR first\n"
           "  --save-dir DIR         keep settings.json in DIR\n"
           "  --scale S              window size as a multiple of 320 x 568 (default 2)\n"
           "  --fullscreen           start in full screen\n"
           "  --mute                 no sound\n"
           "  --probe HOST:PORT      where the network probe connects (default: none, offline)\n"
           "  --headless             no window: run under the virtual clock\n"
           "  --frames N             frames to run (60 per second), then quit\n"
           "  --screenshot FILE.png  write the last frame to FILE.png\n"
           "  --overlay NAME         open the named overlay after start-up (screenshots)\n"
           "  --gallery              play every skeleton export instead of the game (tap: next page)\n"
           "  --gallery-page N       the gallery, starting at page N\n";
}

namespace detail {

template <class T>
bool parseWhole(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

inline bool parseNumber(const std::string& s, double& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && out == out;  // the last test rejects "nan"
}

}  // namespace detail

// `args` excludes the program name.
inline FlagResult parseFlags(const std::vector<std::string>& args) {
    FlagResult r;
    Options& o = r.options;
    auto fail = [&](const std::string& why) {
        r.exitCode = 2;
        r.err = "vorrik: " + why + "\nTry 'vorrik --help' for the list of flags.\n";
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // A value is the rest after '=' or the next argument, unless that is another flag.
        auto value = [&](std::string& out) {
            if (inlineValue) out = *inlineValue;
            else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) out = args[++i];
            else return false;
            return !out.empty();
        };
        auto noValue = [&] { return !inlineValue; };
        std::string v;

        if (flag == "--help" && noValue()) {
            r.exitCode = 0;
            r.out = usageText();
            return r;
        } else if (flag == "--version" && noValue()) {
            r.exitCode = 0;
            r.out = std::string("vorrik ") + VZ_VERSION + "\n";
            return r;
        } else if (flag == "--fullscreen" && noValue()) {
            o.fullscreen = true;
        } else if (flag == "--mute" && noValue()) {
            o.mute = true;
        } else if (flag == "--headless" && noValue()) {
            o.headless = true;
        } else if (flag == "--gallery" && noValue()) {
            o.galleryPage = std::max(o.galleryPage, 1);
        } else if (flag == "--gallery-page") {
            if (!value(v)) return fail("--gallery-page needs a value");
            int n = 0;
            if (!detail::parseWhole(v, n) || n < 1)
                return fail("--gallery-page expects a whole number 1 or more, got \"" + v + "\"");
            o.galleryPage = n;
        } else if (flag == "--seed") {
            if (!value(v)) return fail("--seed needs a value");
            uint64_t seed = 0;
            if (!detail::parseWhole(v, seed)) return fail("--seed expects a whole number 0 or more, got \"" + v + "\"");
            o.seed = seed;
        } else if (flag == "--frames") {
            if (!value(v)) return fail("--frames needs a value");
            int n = 0;
            if (!detail::parseWhole(v, n) || n < 1)
                return fail("--frames expects a whole number 1 or more, got \"" + v + "\"");
            o.frames = n;
        } else if (flag == "--scale") {
            if (!value(v)) return fail("--scale needs a value");
            double s = 0;
            if (!detail::parseNumber(v, s) || s < 0.25 || s > 8)
                return fail("--scale expects a number from 0.25 to 8, got \"" + v + "\"");
            o.scale = static_cast<float>(s);
        } else if (flag == "--probe") {
            if (!value(v)) return fail("--probe needs a value");
            auto colon = v.rfind(':');
            std::string host = colon == std::string::npos ? std::string() : v.substr(0, colon);
            // "[::1]:8080": brackets keep an IPv6 address apart from the port.
            if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
            int port = 0;
            if (host.empty() || !detail::parseWhole(v.substr(colon + 1), port) || port < 1 || port > 65535)
                return fail("--probe expects HOST:PORT with a port from 1 to 65535, got \"" + v + "\"");
            o.probeHost = host;
            o.probePort = port;
        } else if (flag == "--data-dir" || flag == "--save-dir" || flag == "--screenshot" || flag == "--overlay") {
            if (!value(v)) return fail(flag + " needs a value");
            if (flag == "--data-dir") o.dataDir = v;
            else if (flag == "--save-dir") o.saveDir = v;
            else if (flag == "--screenshot") o.screenshot = v;
            else o.overlay = v;
        } else if (flag.rfind("-", 0) == 0) {
            bool known = flag == "--help" || flag == "--version" || flag == "--fullscreen" || flag == "--mute" ||
                         flag == "--headless" || flag == "--gallery";
            return fail(known ? flag + " takes no value" : "unknown flag \"" + args[i] + "\"");
        } else {
            return fail("unexpected argument \"" + args[i] + "\"");
        }
    }
    // Without a window nothing else would ever end the run.
    if (o.headless && o.frames == 0) return fail("--headless needs --frames N");
    return r;
}

}  // namespace vz::app
