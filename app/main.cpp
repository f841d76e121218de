// vorrik: the desktop game. Parses the flags, then drives App one frame at a time.
#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/define.h"
#include "app/flags.h"
#include "app/replay_log.h"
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

// What a run leaves for the summary, beside its line: the line rounds the
// times, and the summary must come out the same however the runs were played.
nlohmann::ordered_json summaryFigures(const vz::bot::RunStats& s) {
    return {{"finished", s.finished},     {"levelsCleared", s.levelsCleared},
            {"endLevel", s.endLevel},     {"coinsEarned", s.coinsEarned},
            {"coinsSpent", s.coinsSpent}, {"virtualMs", s.virtualMs},
            {"wallMs", s.wallMs}};
}

vz::bot::RunStats fromSummaryFigures(const nlohmann::json& j) {
    vz::bot::RunStats s;
    s.finished = j.value("finished", false);
    s.levelsCleared = j.value("levelsCleared", 0);
    s.endLevel = j.value("endLevel", 0);
    s.coinsEarned = j.value("coinsEarned", 0.0);
    s.coinsSpent = j.value("coinsSpent", 0.0);
    s.virtualMs = j.value("virtualMs", 0.0);
    s.wallMs = j.value("wallMs", 0.0);
    return s;
}

// One run as --bot-runs plays it: a fresh save folder, the run, its line.
struct RunResult {
    int status = 0;    // non-zero: the run could not start and printed nothing
    std::string line;  // its JSON line
    vz::bot::RunStats stats;
};

RunResult playRun(const vz::app::Options& flags, uint64_t seed, const std::filesystem::path& dir, bool fresh,
                  bool temporary) {
    namespace fs = std::filesystem;
    vz::app::Options o = flags;
    o.seed = seed;
    if (fresh) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    o.saveDir = dir.string();
    RunResult r;
    r.stats.seed = seed;
    if (int status = botRun(o, r.stats); status != 0 && r.stats.end.empty()) {
        r.status = status;
    } else {
        r.line = r.stats.json();
    }
    if (temporary) {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    return r;
}

// Each run in a process of its own, `jobs` at a time: the game keeps state
// per process, and a run's save folder is its own already. A worker hands
// back its line and figures through a pipe; the lines come out in run order,
// as one after another would print them.
bool playRunsAtOnce(int runs, int jobs, const std::function<RunResult(int)>& play,
                    const std::function<bool(const RunResult&)>& report) {
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::optional<RunResult> result;
    };
    std::vector<Worker> workers(static_cast<size_t>(runs));
    int started = 0, running = 0, reported = 0;
    auto stopAll = [&] {
        for (Worker& w : workers) {
            if (w.pid <= 0 || w.result) continue;
            ::kill(w.pid, SIGTERM);
            ::waitpid(w.pid, nullptr, 0);
            ::close(w.fd);
        }
    };
    while (reported < runs) {
        while (running < jobs && started < runs) {
            Worker& w = workers[static_cast<size_t>(started)];
            int fds[2];
            std::fflush(stdout);
            const pid_t pid = ::pipe(fds) == 0 ? ::fork() : -1;
            if (pid == 0) {
                ::close(fds[0]);
                RunResult r = play(started);
                std::string out =
                    std::to_string(r.status) + "\n" + r.line + "\n" + summaryFigures(r.stats).dump() + "\n";
                for (size_t at = 0; at < out.size();) {
                    const ssize_t n = ::write(fds[1], out.data() + at, out.size() - at);
                    if (n <= 0) break;
                    at += static_cast<size_t>(n);
                }
                std::fflush(nullptr);
                ::_exit(0);
            }
            if (pid < 0) {
                // No process to spare: this run here, in turn.
                w.result = play(started);
            } else {
                ::close(fds[1]);
                w.pid = pid;
                w.fd = fds[0];
                ++running;
            }
            ++started;
        }
        // Report what is done, in order.
        while (reported < started && workers[static_cast<size_t>(reported)].result) {
            if (!report(*workers[static_cast<size_t>(reported)].result)) {
                stopAll();
                return false;
            }
            ++reported;
        }
        if (running == 0) continue;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        auto it = std::find_if(workers.begin(), workers.end(), [&](const Worker& w) { return w.pid == done; });
        if (it == workers.end()) continue;
        --running;
        std::string text;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(it->fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        ::close(it->fd);
        RunResult r;
        const size_t a = text.find('\n'), b = a == std::string::npos ? a : text.find('\n', a + 1);
        if (b == std::string::npos) {
            // The worker died before it could answer.
            r.status = 1;
            std::fprintf(stderr, "bot run %d: its process ended without a result\n",
                         static_cast<int>(it - workers.begin()) + 1);
        } else {
            r.status = std::atoi(text.substr(0, a).c_str());
            r.line = text.substr(a + 1, b - a - 1);
            nlohmann::json figures = nlohmann::json::parse(text.substr(b + 1), nullptr, false);
            if (!figures.is_discarded()) r.stats = fromSummaryFigures(figures);
        }
        it->result = std::move(r);
    }
    return true;
}

// The bot's runs: each a fresh save folder (never the player's own), one
// JSON line each and, for several, a summary.
int botRuns(const vz::app::Options& flags) {
    namespace fs = std::filesystem;
    const int runs = std::max(1, flags.botRuns);
    const uint64_t seed =
        flags.seed ? *flags.seed : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const bool temporary = flags.saveDir.empty();
    const fs::path base =
        temporary ? fs::temp_directory_path() / ("vorrik-bot-" + std::to_string(::getpid())) : fs::path(flags.saveDir);
    const bool ownFolders = flags.botRuns > 0 || temporary;
    auto play = [&](int i) {
        const fs::path dir = ownFolders ? base / ("run-" + std::to_string(i + 1)) : base;
        return playRun(flags, seed + static_cast<uint64_t>(i), dir, ownFolders, temporary);
    };
    std::vector<vz::bot::RunStats> all;
    int failed = 0;
    auto report = [&](const RunResult& r) {
        if (r.status != 0) {
            failed = r.status;
            return false;
        }
        std::printf("%s\n", r.line.c_str());
        std::fflush(stdout);
        all.push_back(r.stats);
        return true;
    };
    const long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    const int jobs = std::min(runs, flags.botJobs > 0 ? flags.botJobs : static_cast<int>(std::max(1L, cores)));
    if (jobs > 1) {
        if (!playRunsAtOnce(runs, jobs, play, report)) return failed;
    } else {
        for (int i = 0; i < runs; ++i)
            if (!report(play(i))) return failed;
    }
    if (temporary) {
        std::error_code ec;
        fs::remove(base, ec);
    }
    if (flags.botRuns <= 0) return 0;
    // How far the runs got: the share that cleared each level, where they ended.
    nlohmann::ordered_json sum;
    sum["summary"] = true;
    sum["runs"] = runs;
    int finished = 0;
    double levels = 0, wall = 0, virt = 0, earned = 0, spent = 0;
    std::vector<int> cleared(20, 0);
    std::map<std::string, int> ends;
    for (const auto& s : all) {
        finished += s.finished;
        levels += s.levelsCleared;
        wall += s.wallMs, virt += s.virtualMs, earned += s.coinsEarned, spent += s.coinsSpent;
        for (int l = 0; l < s.levelsCleared && l < 20; ++l) ++cleared[static_cast<size_t>(l)];
        ++ends[s.finished ? std::string("finished") : "level " + std::to_string(s.endLevel)];
    }
    const double n = static_cast<double>(runs);
    sum["finished"] = finished;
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
    if (!flags.options.define.empty()) {
        std::vector<std::string> roots;
        if (!flags.options.dataDir.empty()) roots.push_back(flags.options.dataDir);
        roots.push_back(VZ_ASSET_DIR);
        roots.push_back(VZ_SOURCE_DATA_DIR);
        auto defined = vz::app::defineWord(flags.options.define, roots);
        std::fputs(defined.out.c_str(), stdout);
        std::fputs(defined.err.c_str(), stderr);
        return defined.exitCode;
    }
    if (!flags.options.replayLog.empty()) {
        const vz::app::ReplayRun run = vz::app::replayLogFile(flags.options.replayLog, flags.options.dataDir);
        std::printf("%s\n", run.line.c_str());
        return run.status;
    }
    if (flags.options.bot) return botRuns(flags.options);
    vz::app::App app(flags.options);
    if (auto status = app.start()) return *status;
    while (app.frame()) app.idle();
    return app.exitCode();
}
