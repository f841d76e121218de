// vorrik: the desktop game. Parses the flags, then drives App one frame at a time.
#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/flags.h"
#include "app/save_report.h"

namespace {

// One bot run: its figures, or the app's exit status when it could not start.
int botRun(vz::app::Options options, vz::bot::RunStats& out) {
    // Taken before the app is built, so the wall time includes start-up.
    const auto start = std::chrono::steady_clock::now();
    vz::app::App app(options);
    if (auto status = app.start()) return *status;
    while (app.frame()) app.idle();
    if (app.bot()) {
        // Copied out now, because the app ends with this function.
        out = app.bot()->stats();
        if (!app.bot()->done()) out.end = "window closed";
        out.virtualMs = app.engine()->now();
    }
    out.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return app.exitCode();
}

// The bot's runs: each a fresh save folder (never the player's own), one
// JSON line each and, for several, a summary.
int botRuns(const vz::app::Options& flags) {
    namespace fs = std::filesystem;
    // Zero or less still means one run, but without the numbered folder (unless the folder is
    // temporary) and without the summary.
    const int runs = std::max(1, flags.botRuns);
    const uint64_t seed =
        flags.seed ? *flags.seed : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const bool temporary = flags.saveDir.empty();
    const fs::path base =
        temporary ? fs::temp_directory_path() / ("vorrik-bot-" + std::to_string(::getpid())) : fs::path(flags.saveDir);
    std::vector<vz::bot::RunStats> all;
    for (int i = 0; i < runs; ++i) {
        vz::app::Options o = flags;
        // Seed 100 with three runs gives 100, 101 and 102, so a single run can be repeated from
        // its own seed.
        o.seed = seed + static_cast<uint64_t>(i);
        fs::path dir = base;
        // Only a numbered run folder is wiped. When a save folder was given and no run count, the
        // run uses that folder as it stands, and nothing in it is deleted here.
        if (flags.botRuns > 0 || temporary) {
            dir = base / ("run-" + std::to_string(i + 1));
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
        o.saveDir = dir.string();
        vz::bot::RunStats s;
        s.seed = *o.seed;
        // A failing status with no end noted stops the whole batch, without a summary. If an end
        // was noted, the run still counts and its line is printed.
        if (int status = botRun(o, s); status != 0 && s.end.empty()) return status;
        std::printf("%s\n", s.json().c_str());
        // Flushed per run, so a reader on a pipe sees each result as it comes.
        std::fflush(stdout);
        all.push_back(s);
        if (temporary) {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    }
    if (temporary) {
        std::error_code ec;
        // Plain remove, not remove_all: the base goes only if it is empty.
        fs::remove(base, ec);
    }
    if (flags.botRuns <= 0) return 0;
    // How far the runs got: the share that cleared each level, where they ended.
    nlohmann::ordered_json sum;
    sum["summary"] = true;
    sum["runs"] = runs;
    int finished = 0;
    double levels = 0, wall = 0, virt = 0, earned = 0, spent = 0;
    // Slot l counts the runs that cleared at least l + 1 levels: runs clearing 3 and 1 give 2, 1,
    // 1, 0 and so on. Levels past the twentieth count only in the mean.
    std::vector<int> cleared(20, 0);
    std::map<std::string, int> ends;
    for (const auto& s : all) {
        finished += s.finished;
        levels += s.levelsCleared;
        wall += s.wallMs, virt += s.virtualMs, earned += s.coinsEarned, spent += s.coinsSpent;
        for (int l = 0; l < s.levelsCleared && l < 20; ++l) ++cleared[static_cast<size_t>(l)];
        ++ends[s.finished ? std::string("finished") : "level " + std::to_string(s.endLevel)];
    }
    // At least 1, and equal to all.size(), since a run that is not recorded returns above.
    const double n = static_cast<double>(runs);
    sum["finished"] = finished;
    // Kept to one decimal: 7 levels over 3 runs is 2.333, then 23.33, 23 and 2.3.
    sum["meanLevelsCleared"] = std::round(10 * levels / n) / 10;
    sum["clearedLevel"] = cleared;
    sum["endedAt"] = ends;
    sum["meanCoinsEarned"] = std::round(earned / n);
    sum["meanCoinsSpent"] = std::round(spent / n);
    sum["meanVirtualS"] = std::round(virt / n / 1000);
    sum["meanWallS"] = std::round(100 * wall / n / 1000) / 100;
    std::printf("%s\n", sum.dump().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    vz::app::FlagResult flags = vz::app::parseFlags(args);
    if (!flags.run()) {
        std::fputs(flags.out.c_str(), stdout);
        std::fputs(flags.err.c_str(), stderr);
        return flags.exitCode;
    }
    if (flags.options.listSaveKeys) {
        std::fputs(vz::app::saveKeyListing().c_str(), stdout);
        return 0;
    }
    if (flags.options.bot) return botRuns(flags.options);
    vz::app::App app(flags.options);
    if (auto status = app.start()) return *status;
    while (app.frame()) app.idle();
    return app.exitCode();
}
