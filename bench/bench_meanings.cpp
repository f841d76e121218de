// The words' meanings: the first look-up, which reads the file, and the
// look-ups after it, over words of the game's list (most with a meaning,
// some without) as the word book asks for them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/meanings.h"
#include "board/word_checker.h"
#include "engine/random.h"

namespace {

const std::string kMeanings = std::string(VZ_ASSET_DIR) + "/meanings.txt";
const std::string kWordList = std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt";

std::vector<std::string> someWords() {
    vz::WordChecker list;
    std::vector<std::string> out;
    if (!list.loadFile(kWordList)) return out;
    vz::Random rng(777);
    const int last = static_cast<int>(list.size()) - 1;
    for (int i = 0; i < 1000; ++i) out.emplace_back(list.wordAt(static_cast<size_t>(rng.range(0, last))));
    return out;
}

void BM_FirstLookup(benchmark::State& state) {
    for (auto _ : state) {
        vz::Meanings m(kMeanings);
        auto found = m.lookup("harms");
        if (found.empty()) {
            state.SkipWithError("no meanings file");
            return;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FirstLookup)->Unit(benchmark::kMillisecond);

void BM_Lookup(benchmark::State& state) {
    static vz::Meanings m(kMeanings);
    static const std::vector<std::string> words = someWords();
    if (words.empty() || m.lookup("harms").empty()) {
        state.SkipWithError("no meanings file or word list");
        return;
    }
    size_t i = 0, found = 0;
    for (auto _ : state) {
        auto r = m.lookup(words[i++ % words.size()]);
        found += !r.empty();
        benchmark::DoNotOptimize(r);
    }
    state.counters["with_meaning"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Lookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
