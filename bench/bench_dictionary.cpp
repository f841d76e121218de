// Dictionary speed: loading the shipped word list, checking played words
// against it (next to the plain first-letter bucket scan the lookup
// replaces), and dealing a swap word.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "board/word_checker.h"
#include "engine/random.h"

namespace {

// Times loading the word lists from disk, drawing words by length, and checking one shared set of
// 1000 queries by two routes: the checker's own lookup and a linear scan of first-letter buckets.
// The load benchmarks build a new checker in every iteration. The others go through fixture(),
// whose cost falls before their timed loops, and they must test its ok flag before touching the
// queries. Both lookups walk the queries in the same order from the first one, so their times can
// be set side by side.
const std::string kWordList = std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt";
const std::string kBlockedList = std::string(VZ_SOURCE_DATA_DIR) + "/offensive_words.txt";

// The buckets hold string_views handed out by the checker and own no text, so the checker must
// neither be reloaded nor destroyed while they are in use. Members are destroyed in reverse order,
// so declaring the checker first makes it outlive them.
struct Fixture {
    vz::WordChecker checker;
    std::vector<std::string> queries;
    std::array<std::vector<std::string_view>, 26> buckets;
    // Stays false when either list fails to load. The queries are then empty, and indexing them
    // would be out of range.
    bool ok = false;

    Fixture() {
        ok = checker.loadFile(kWordList) && checker.loadBlockedFile(kBlockedList);
        if (!ok) return;
        for (size_t i = 0; i < checker.size(); ++i) {
            std::string_view w = checker.wordAt(i);
            // The index is the distance from 'a', so "cat" goes to bucket 2. The range test keeps
            // it within 0 to 25; a word starting with anything else is left out of the scan.
            if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') buckets[w[0] - 'a'].push_back(w);
        }
        // About what a player sends: half real words, half near misses that
        // still start with a letter (so the scan walks a whole bucket), plus a
        // few that fail on the first character.
        vz::Random rng(12345);
        const int last = static_cast<int>(checker.size()) - 1;
        // The remainder of i picks the kind of query, so 1000 rounds give 500 untouched words, 400
        // near misses and 100 capitalised ones. The fixed seed above makes the same picks on every
        // run.
        for (int i = 0; i < 1000; ++i) {
            std::string w(checker.wordAt(static_cast<size_t>(rng.range(0, last))));
            // clang-format off
            switch (i % 10) {
                case 0: case 2: case 4: case 6: case 8: break;                // hit
                // A word already ending in 'q' gets 'x' instead, so the query always differs from
                // the word it came from.
                case 1: w.back() = w.back() == 'q' ? 'x' : 'q'; break;        // changed letter
                case 3: w += "zq"; break;                                     // too long
                case 5: w.pop_back(); w.pop_back(); w += "qj"; break;         // wrong ending
                // The split point is rounded down: "house" has five letters, is cut after two and
                // becomes "hoxuse".
                case 7: w = w.substr(0, w.size() / 2) + "x" + w.substr(w.size() / 2); break;  // letter slipped in
                case 9: w[0] = static_cast<char>(std::toupper(w[0])); break;  // capitalised
            }
            // clang-format on
            queries.push_back(std::move(w));
        }
        // Without the shuffle the kinds would repeat in a fixed cycle of ten, a pattern the
        // processor's branch prediction could learn. The fixed seed keeps the order the same from
        // run to run.
        std::shuffle(queries.begin(), queries.end(), std::mt19937_64(7));
    }

    // A hit stops at the word's place in its bucket, while a miss compares against the whole
    // bucket. A capitalised word is turned away before any bucket is read.
    bool scan(std::string_view word) const {
        if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
        for (std::string_view entry : buckets[word[0] - 'a'])
            if (entry == word) return true;
        return false;
    }
};

// The static is built on the first call and kept, so the lists are not read again when the library
// re-enters a benchmark to settle its iteration count.
const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void BM_LoadDictionary(benchmark::State& state) {
    size_t words = 0;
    for (auto _ : state) {
        vz::WordChecker checker;
        if (!checker.loadFile(kWordList)) {
            state.SkipWithError("cannot load the word list");
            return;
        }
        words = checker.size();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

// What the game does at start: the words swaps skip, then the word list.
void BM_LoadDictionaryAndBlockedList(benchmark::State& state) {
    size_t blocked = 0, bytes = 0;
    for (auto _ : state) {
        vz::WordChecker checker;
        if (!checker.loadBlockedFile(kBlockedList) || !checker.loadFile(kWordList)) {
            state.SkipWithError("cannot load the word lists");
            return;
        }
        benchmark::DoNotOptimize(checker.size());
        blocked = checker.blockedCount();
        bytes = checker.memoryBytes();
    }
    state.counters["blocked"] = static_cast<double>(blocked);
    // What the loaded lists keep in memory, and that against the word list's file.
    std::error_code ec;
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(kWordList, ec));
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    if (!ec && fileBytes > 0) state.counters["xFile"] = static_cast<double>(bytes) / fileBytes;
}
BENCHMARK(BM_LoadDictionaryAndBlockedList)->Unit(benchmark::kMillisecond);

void BM_GetWord(benchmark::State& state) {
    const Fixture& f = fixture();
    if (!f.ok) {
        state.SkipWithError("cannot load the word lists");
        return;
    }
    vz::Random rng(4242);
    // Lengths run 2, 3, 4, 5, 6, 7 and then 2 again, so the time is an average over those six.
    int length = 2;
    for (auto _ : state) {
        std::string w = f.checker.getWord(length, rng);
        benchmark::DoNotOptimize(w);
        if (++length > 7) length = 2;
    }
}
BENCHMARK(BM_GetWord);

void BM_Compare(benchmark::State& state) {
    const Fixture& f = fixture();
    if (!f.ok) {
        state.SkipWithError("cannot load the word list");
        return;
    }
    size_t i = 0;
    size_t hits = 0;
    for (auto _ : state) {
        bool found = f.checker.compare(f.queries[i]);
        benchmark::DoNotOptimize(found);
        hits += found;
        if (++i == f.queries.size()) i = 0;
    }
    // kAvgIterations divides the total by the iteration count: 500 hits in 1000 iterations show as
    // 0.5.
    state.counters["hit_rate"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Compare);

void BM_CompareBucketScan(benchmark::State& state) {
    const Fixture& f = fixture();
    if (!f.ok) {
        state.SkipWithError("cannot load the word list");
        return;
    }
    size_t i = 0;
    size_t hits = 0;
    for (auto _ : state) {
        bool found = f.scan(f.queries[i]);
        benchmark::DoNotOptimize(found);
        hits += found;
        if (++i == f.queries.size()) i = 0;
    }
    state.counters["hit_rate"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CompareBucketScan);

}  // namespace

BENCHMARK_MAIN();
