// The word finder over the shipped dictionary: all the words a ten-tile rack
// can spell, best first (target: 1 ms or less a rack).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/word_finder.h"
#include "engine/random.h"

namespace {

const std::string kWordList = std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt";
const std::string kBlockedList = std::string(VZ_SOURCE_DATA_DIR) + "/offensive_words.txt";

// Racks of eight letters weighted like the game's draws, with the two video
// tiles' slots empty, and one in four holding a wildcard.
std::vector<std::vector<int>> racks(int n) {
    const std::string common = "aeiouaeioudglnrstbcfhmpjkqvwxyz";
    vz::Random rng(7);
    std::vector<std::vector<int>> out;
    for (int i = 0; i < n; ++i) {
        std::vector<int> r(10, 28);
        for (int s : {0, 1, 2, 3, 5, 6, 7, 8})
            r[s] = common[rng.range(0, static_cast<int>(common.size()) - 1)] - 'a' + 1;
        if (i % 4 == 0) r[2] = 27;
        out.push_back(r);
    }
    return out;
}

void BM_AllWordsForARack(benchmark::State& state) {
    vz::WordChecker wc;
    if (!wc.loadBlockedFile(kBlockedList) || !wc.loadFile(kWordList)) {
        state.SkipWithError("word lists not found");
        return;
    }
    vz::WordFinder finder(wc);
    auto list = racks(64);
    size_t i = 0, found = 0;
    for (auto _ : state) {
        auto words = finder.find(list[i++ % list.size()]);
        found += words.size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words/rack"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
    state.counters["indexed"] = static_cast<double>(finder.indexed());
}
BENCHMARK(BM_AllWordsForARack)->Unit(benchmark::kMicrosecond);

// The same racks with both drop tiles open: two letters of free choice,
// the most a rack can spell.
void BM_AllWordsWithDropTilesOpen(benchmark::State& state) {
    vz::WordChecker wc;
    if (!wc.loadBlockedFile(kBlockedList) || !wc.loadFile(kWordList)) {
        state.SkipWithError("word lists not found");
        return;
    }
    vz::WordFinder finder(wc);
    auto list = racks(64);
    for (auto& r : list) r[4] = r[9] = 30;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        auto words = finder.find(list[i++ % list.size()], 0, false, true);
        found += words.size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words/rack"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_AllWordsWithDropTilesOpen)->Unit(benchmark::kMicrosecond);

void BM_IndexTheDictionary(benchmark::State& state) {
    vz::WordChecker wc;
    if (!wc.loadBlockedFile(kBlockedList) || !wc.loadFile(kWordList)) {
        state.SkipWithError("word lists not found");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(vz::WordFinder(wc));
}
BENCHMARK(BM_IndexTheDictionary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
