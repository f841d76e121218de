// One daily battle's run log replayed by the rules alone, as a server
// checking a score would (the word list loaded once, outside the timing),
// and the same log read from its JSON first.
#include <benchmark/benchmark.h>

#include <string>

#include "board/word_finder.h"
#include "rules/run_log.h"
#include "tests/rules/greedy_player.h"

namespace {

// Holds one battle in both forms the benchmarks need: `log` for replaying directly and `text`, the
// same log as JSON.
struct Fixture {
    vz::WordChecker words;
    vz::daily::RunLog log;
    std::string text;
    bool ok = false;
};

const Fixture& fixture() {
    // Built once, on the first call, and shared by both benchmarks, which call it before their
    // loops so that loading and playing stay untimed.
    static const Fixture f = [] {
        Fixture x;
        const std::string dir = VZ_SOURCE_DATA_DIR;
        if (!x.words.loadBlockedFile(dir + "/offensive_words.txt") || !x.words.loadFile(dir + "/words_orig.txt"))
            return x;
        const vz::WordFinder finder(x.words);
        vz::daily::DailyBattle battle(*vz::daily::dailyPlan("2027-01-04"), x.words);
        const auto actions = vz::daily::testing::playGreedy(battle, finder);
        x.log = vz::daily::logOf(battle, actions);
        x.text = vz::daily::writeRunLog(x.log);
        // The log must replay successfully once before either benchmark will time it.
        x.ok = vz::daily::replay(x.log, x.words).ok;
        return x;
    }();
    return f;
}

void BM_ReplayOneBattle(benchmark::State& state) {
    const Fixture& f = fixture();
    if (!f.ok) {
        state.SkipWithError("no run log to replay");
        return;
    }
    for (auto _ : state) {
        vz::daily::Replay r = vz::daily::replay(f.log, f.words);
        benchmark::DoNotOptimize(r);
    }
    // Describes the single log, so it does not grow with the iterations.
    state.counters["actions"] = static_cast<double>(f.log.actions.size());
}
BENCHMARK(BM_ReplayOneBattle)->Unit(benchmark::kMicrosecond);

void BM_ReadAndReplayOneLog(benchmark::State& state) {
    const Fixture& f = fixture();
    if (!f.ok) {
        state.SkipWithError("no run log to replay");
        return;
    }
    for (auto _ : state) {
        // Parsing sits inside the timed loop, so the extra time over BM_ReplayOneBattle is roughly
        // the cost of reading the JSON.
        std::optional<vz::daily::RunLog> log = vz::daily::readRunLog(f.text, nullptr);
        vz::daily::Replay r = vz::daily::replay(*log, f.words);
        benchmark::DoNotOptimize(r);
    }
    state.counters["bytes"] = static_cast<double>(f.text.size());
}
BENCHMARK(BM_ReadAndReplayOneLog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
