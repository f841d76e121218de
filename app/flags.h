#pragma once
// The desktop game's command line. One table drives the parser and --help,
// and the README's list is checked against it. Header-only so the tests
// check the parsing without linking the app. Parsing never exits: it returns
// the status and text for main to print. VZ_VERSION comes from the build.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace vz::app {

struct Options {
    std::optional<uint64_t> seed;  // none: from the clock
    std::string dataDir;
    std::string saveDir;  // empty: the platform's per-user folder
    float scale = 2;
    int windowW = 0, windowH = 0;  // from --window: the window's (or headless picture's) size, over --scale
    bool fullscreen = false;
    bool mute = false;
    bool headless = false;
    int frames = 0;  // game steps to run; 0: until the window closes
    std::string screenshot;
    std::optional<std::string> probeHost;
    int probePort = 0;
    std::string overlay;
    bool sponsorBreak = false;    // the sponsor break, as soon as a video has loaded
    int galleryPage = 0;          // 0: the game; from 1: the skeleton gallery at that page
    int battleSheetPage = 0;      // 0: the game; from 1: the battle-scale sheet at that page
    int level = 0;                // from 1: straight into that level's battle
    bool resume = false;          // straight into the saved battle
    std::string script;           // a file of commands, or "-" for standard input
    std::string record;           // where a windowed session's input is written
    bool drawEveryFrame = false;  // headless: draw each frame, not just the last (benchmarks)
    int monkeySeconds = 0;        // from 1: random play for that long, checking the game's rules
    bool reportSaves = false;     // a line on stderr per save that reached the disk
    bool listSaveKeys = false;    // print the save file's keys instead of running
    std::string define;           // print what this word means instead of running
    bool bot = false;             // the bot plays a run from the title menu
    int botRuns = 0;              // from 1: that many bot runs, each on a fresh save folder
    int botJobs = 0;              // runs played at once, each in its own process; 0: one per core
    std::string replayLog;        // a daily battle's run log to check instead of running
};

struct FlagResult {
    Options options;
    int exitCode = -1;     // -1: go on and run the game
    std::string out, err;  // for stdout and stderr
    bool run() const { return exitCode < 0; }
};

// The overlays start-up registers, which --overlay can open, and whether the
// game's own routes open them modal (blocking the screen underneath).
struct OverlayInfo {
    const char* name;
    bool modal;
};
// Where a windowed run checks for a connection: a host kept up to answer such checks.
inline constexpr const char* kDefaultProbeHost = "detectportal.firefox.com";
inline constexpr int kDefaultProbePort = 80;

inline constexpr OverlayInfo kOverlays[] = {{"soundFX", false}, {"credits", true}, {"gameOver", true}, {"prize", true},
                                            {"coins", true},    {"piggy", true},   {"wordBook", true}};

inline const OverlayInfo* findOverlay(const std::string& name) {
    for (const auto& o : kOverlays)
        if (name == o.name) return &o;
    return nullptr;
}

// "soundFX, credits, gameOver, prize, coins, piggy or wordBook"
inline std::string overlayList() {
    std::string s;
    size_t n = std::size(kOverlays);
    for (size_t i = 0; i < n; ++i) s += (i == 0 ? "" : i + 1 == n ? " or " : ", ") + std::string(kOverlays[i].name);
    return s;
}

struct Flag {
    std::string name;   // "--seed"
    std::string value;  // its placeholder in --help; empty for a switch, which takes none
    std::string help;
    // Applies the flag (with its value, if it takes one). Returns what the
    // value should have been ("expects ...") when it is wrong, else "".
    std::string (*apply)(const std::string& value, FlagResult& r);
};

const std::vector<Flag>& flagTable();

inline std::string usageText() {
    std::string s = "Usage: vorrik [options]\n";
    for (const Flag& f : flagTable()) {
        std::string left = f.value.empty() ? f.name : f.name + " " + f.value;
        s += "  " + left + std::string(std::max<size_t>(23, left.size() + 2) - left.size(), ' ') + f.help + "\n";
    }
    return s;
}

namespace detail {

template <class T>
bool parseWhole(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Paths are checked when the flag is read, so a typo stops the run with the
// flag's own message rather than being ignored or failing later.
inline bool isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

inline bool isReadableFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::ifstream(path).good();
}

// A file to be written: not a folder, and its folder exists.
inline bool isWritablePlace(const std::string& path) {
    if (isFolder(path) || path.back() == '/') return false;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() || isFolder(parent.string());
}

inline bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

inline bool parseNumber(const std::string& s, double& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && out == out;  // the last test rejects "nan"
}

}  // namespace detail

inline const std::vector<Flag>& flagTable() {
    using R = FlagResult;
    static const std::vector<Flag> table = {
        {"--help", "", "this text",
         [](const std::string&, R& r) {
             r.exitCode = 0;
             r.out = usageText();
             return std::string();
         }},
        {"--version", "", "print the version",
         [](const std::string&, R& r) {
             r.exitCode = 0;
             r.out = std::string("vorrik ") + VZ_VERSION + "\n";
             return std::string();
         }},
        {"--seed", "N", "fix the random seed (a repeatable run)",
         [](const std::string& v, R& r) {
             uint64_t seed = 0;
             if (!detail::parseWhole(v, seed)) return std::string("expects a whole number 0 or more");
             r.options.seed = seed;
             return std::string();
         }},
        {"--data-dir", "DIR", "look for game files in DIR first",
         [](const std::string& v, R& r) {
             if (!detail::isFolder(v)) return std::string("expects an existing folder");
             r.options.dataDir = v;
             return std::string();
         }},
        {"--save-dir", "DIR", "keep settings.json in DIR",
         [](const std::string& v, R& r) {
             std::error_code ec;
             if (std::filesystem::exists(v, ec) && !detail::isFolder(v))
                 return std::string("expects a folder (made if missing), not a file");
             r.options.saveDir = v;
             return std::string();
         }},
        {"--scale", "S", "window size as a multiple of 320 x 568 (default 2)",
         [](const std::string& v, R& r) {
             double s = 0;
             if (!detail::parseNumber(v, s) || s < 0.25 || s > 8) return std::string("expects a number from 0.25 to 8");
             r.options.scale = static_cast<float>(s);
             return std::string();
         }},
        {"--window", "WxH", "window (headless: picture) of W x H pixels, any shape, over --scale",
         [](const std::string& v, R& r) {
             auto x = v.find('x');
             int w = 0, h = 0;
             if (x == std::string::npos || !detail::parseWhole(v.substr(0, x), w) ||
                 !detail::parseWhole(v.substr(x + 1), h) || w < 80 || h < 80 || w > 8192 || h > 8192)
                 return std::string("expects WxH, each from 80 to 8192 pixels");
             r.options.windowW = w;
             r.options.windowH = h;
             return std::string();
         }},
        {"--fullscreen", "", "start in full screen",
         [](const std::string&, R& r) {
             r.options.fullscreen = true;
             return std::string();
         }},
        {"--mute", "", "no sound",
         [](const std::string&, R& r) {
             r.options.mute = true;
             return std::string();
         }},
        {"--probe", "HOST:PORT",
         "where the network probe connects (default " + std::string(kDefaultProbeHost) + ":" +
             std::to_string(kDefaultProbePort) + "; headless: none, offline)",
         [](const std::string& v, R& r) {
             auto colon = v.rfind(':');
             std::string host = colon == std::string::npos ? std::string() : v.substr(0, colon);
             // "[::1]:8080": brackets keep an IPv6 address apart from the port.
             if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
             int port = 0;
             if (host.empty() || !detail::parseWhole(v.substr(colon + 1), port) || port < 1 || port > 65535)
                 return std::string("expects HOST:PORT with a port from 1 to 65535");
             r.options.probeHost = host;
             r.options.probePort = port;
             return std::string();
         }},
        {"--headless", "", "no window: run under the virtual clock (needs --frames, --script or --bot)",
         [](const std::string&, R& r) {
             r.options.headless = true;
             return std::string();
         }},
        {"--frames", "N", "game frames to run (60 per second), then quit",
         [](const std::string& v, R& r) {
             int n = 0;
             if (!detail::parseWhole(v, n) || n < 1) return std::string("expects a whole number 1 or more");
             r.options.frames = n;
             return std::string();
         }},
        {"--draw-every-frame", "", "headless: draw every frame, as a window does (memory and timing runs)",
         [](const std::string&, R& r) {
             r.options.drawEveryFrame = true;
             return std::string();
         }},
        {"--screenshot", "FILE.png", "write the last frame to FILE.png",
         [](const std::string& v, R& r) {
             if (!detail::endsWithPng(v) || !detail::isWritablePlace(v))
                 return std::string("expects a FILE.png in an existing folder");
             r.options.screenshot = v;
             return std::string();
         }},
        {"--overlay", "NAME", "open an overlay after start-up: " + overlayList(),
         [](const std::string& v, R& r) {
             if (!findOverlay(v)) return "expects " + overlayList();
             r.options.overlay = v;
             return std::string();
         }},
        {"--sponsor-break", "", "play a rewarded video's sponsor break as soon as one has loaded",
         [](const std::string&, R& r) {
             r.options.sponsorBreak = true;
             return std::string();
         }},
        {"--level", "N", "start the battle of level N (1-20), as the equip screen's Go does",
         [](const std::string& v, R& r) {
             int n = 0;
             if (!detail::parseWhole(v, n) || n < 1 || n > 20) return std::string("expects a level from 1 to 20");
             r.options.level = n;
             return std::string();
         }},
        {"--resume", "", "open the saved battle, as the title menu's Resume does",
         [](const std::string&, R& r) {
             r.options.resume = true;
             return std::string();
         }},
        {"--script", "FILE",
         "run the commands in FILE (- reads them from standard input): wait N, tap X Y or NAME, press/move/release "
         "X Y [FINGER], key NAME, type WORD, shot FILE.png, state (a JSON line; its cover says why typed keys wait), "
         "suspend, resume",
         [](const std::string& v, R& r) {
             if (v != "-" && !detail::isReadableFile(v))
                 return std::string("expects a readable file of commands, or - for standard input");
             r.options.script = v;
             return std::string();
         }},
        {"--record", "FILE", "write what the player does to FILE, as a script",
         [](const std::string& v, R& r) {
             if (!detail::isWritablePlace(v)) return std::string("expects a FILE in an existing folder");
             r.options.record = v;
             return std::string();
         }},
        {"--monkey", "SECONDS",
         "headless random play for SECONDS of game time, checking the game's rules after every frame "
         "(with --script: only the checks)",
         [](const std::string& v, R& r) {
             int n = 0;
             // A day of game time at most: the frame count must fit an int.
             if (!detail::parseWhole(v, n) || n < 1 || n > 86400)
                 return std::string("expects a whole number of seconds from 1 to 86400");
             r.options.monkeySeconds = n;
             r.options.headless = true;
             return std::string();
         }},
        {"--report-saves", "",
         "print \"saving FILE N BYTES CRC32\" on stderr as each save is about to replace its file, "
         "\"saved ...\" once it has",
         [](const std::string&, R& r) {
             r.options.reportSaves = true;
             return std::string();
         }},
        {"--list-save-keys", "", "print the save file's keys, one JSON line each, and quit",
         [](const std::string&, R& r) {
             r.options.listSaveKeys = true;
             return std::string();
         }},
        {"--define", "WORD", "print the word's lemma, part of speech and meanings as a JSON line, and quit",
         [](const std::string& v, R& r) {
             bool letters = v.size() <= 64;
             for (char c : v) letters = letters && std::isalpha(static_cast<unsigned char>(c));
             if (!letters) return std::string("expects a word of letters a to z");
             r.options.define = v;
             return std::string();
         }},
        {"--bot", "", "the bot plays one run from the title menu and prints its figures as a JSON line",
         [](const std::string&, R& r) {
             r.options.bot = true;
             return std::string();
         }},
        {"--bot-runs", "N", "the bot plays N runs (seeds from --seed on), each on a fresh save folder",
         [](const std::string& v, R& r) {
             int n = 0;
             if (!detail::parseWhole(v, n) || n < 1) return std::string("expects a whole number 1 or more");
             r.options.bot = true;
             r.options.botRuns = n;
             return std::string();
         }},
        {"--bot-jobs", "N", "with --bot-runs: play N runs at once, each in its own process (default: one per core)",
         [](const std::string& v, R& r) {
             int n = 0;
             if (!detail::parseWhole(v, n) || n < 1) return std::string("expects a whole number 1 or more");
             r.options.botJobs = n;
             return std::string();
         }},
        {"--replay", "LOG",
         "replay a daily battle's run log by the rules alone, print one JSON line (day, score, healths, ok or the "
         "reason) and quit: status 0 when it reaches the result it claims, 1 when not",
         [](const std::string& v, R& r) {
             if (!detail::isReadableFile(v)) return std::string("expects a readable run log file");
             r.options.replayLog = v;
             return std::string();
         }},
        {"--gallery", "", "play every skeleton export instead of the game (tap: next page)",
         [](const std::string&, R& r) {
             r.options.galleryPage = std::max(r.options.galleryPage, 1);
             return std::string();
         }},
        {"--gallery-page", "N", "the gallery, starting at page N",
         [](const std::string& v, R& r) {
             int n = 0;
             if (!detail::parseWhole(v, n) || n < 1) return std::string("expects a whole number 1 or more");
             r.options.galleryPage = n;
             return std::string();
         }},
        {"--battle-sheet", "N", "the art at battle scale and place, page N, instead of the game (tap: next page)",
         [](const std::string& v, R& r) {
             int n = 0;
             if (!detail::parseWhole(v, n) || n < 1) return std::string("expects a whole number 1 or more");
             r.options.battleSheetPage = n;
             return std::string();
         }},
    };
    return table;
}

// What a bad flag prints, for the parser and for values only the running
// game can check (the gallery's and the sheet's page counts).
inline std::string flagErrorText(const std::string& why) {
    return "vorrik: " + why + "\nTry 'vorrik --help' for the list of flags.\n";
}
inline std::string badValueText(const std::string& flag, const std::string& expects, const std::string& value) {
    return flagErrorText(flag + " " + expects + ", got \"" + value + "\"");
}

// `args` excludes the program name.
inline FlagResult parseFlags(const std::vector<std::string>& args) {
    FlagResult r;
    auto fail = [&](const std::string& why) {
        r = FlagResult{};
        r.exitCode = 2;
        r.err = flagErrorText(why);
        return r;
    };
    const auto& table = flagTable();
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto flag = std::find_if(table.begin(), table.end(), [&](const Flag& f) { return f.name == name; });
        if (flag == table.end())
            return fail(args[i].rfind("-", 0) == 0 ? "unknown flag \"" + args[i] + "\""
                                                   : "unexpected argument \"" + args[i] + "\"");
        std::string value;
        if (flag->value.empty()) {
            if (inlineValue) return fail(name + " takes no value");
        } else {
            // The rest after '=' or the next argument, unless that is another flag.
            if (inlineValue)
                value = *inlineValue;
            else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                value = args[++i];
            if (value.empty()) return fail(name + " needs a value");
        }
        std::string wrong = flag->apply(value, r);
        if (!wrong.empty()) return fail(name + " " + wrong + ", got \"" + value + "\"");
        if (!r.run()) return r;  // --help, --version
    }
    if (r.options.monkeySeconds > 0) r.options.frames = r.options.monkeySeconds * 60;
    if (r.options.listSaveKeys || !r.options.define.empty() || !r.options.replayLog.empty())
        return r;  // nothing runs, so nothing else matters
    // Without a window nothing else would ever end the run.
    if (r.options.bot && !r.options.script.empty()) return fail("--bot and --script both play the game; pick one");
    if (r.options.bot && (r.options.level > 0 || r.options.resume))
        return fail("--bot plays from the title menu; drop --level and --resume");
    if (r.options.headless && r.options.frames == 0 && r.options.script.empty() && !r.options.bot)
        return fail("--headless needs --frames N, --script or --bot");
    if (r.options.level > 0 && r.options.resume) return fail("--level and --resume open the battle two ways; pick one");
    if (r.options.monkeySeconds > 0 &&
        (!r.options.record.empty() || r.options.galleryPage > 0 || r.options.battleSheetPage > 0))
        return fail("--monkey plays the game itself; drop --record, --gallery and --battle-sheet");
    if (!r.options.record.empty() && r.options.headless)
        return fail("--record writes a windowed session; drop --headless");
    return r;
}

}  // namespace vz::app
