// Start-up to the first drawn frame of the real game, headless: SDL and the
// offscreen renderer, the save record, the sound tables, the title menu.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/app.h"
#include "bench_temp.h"

namespace {

void BM_StartupToFirstFrame(benchmark::State& state) {
    vz::bench::TempDir tmp("startup");
    auto dir = tmp / "save";
    vz::app::Options o;
    o.headless = true;
    o.frames = 1;
    o.seed = 1;
    o.saveDir = dir.string();
    for (auto _ : state) {
        // A first run each time: no save file yet.
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        vz::app::App app(o);
        if (app.start()) state.SkipWithError("start-up failed");
        app.frame();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// One frame of the animated title menu: logic step and a full draw.
void BM_MenuFrame(benchmark::State& state) {
    vz::bench::TempDir tmp("frame");
    auto dir = tmp / "save";
    vz::app::Options o;
    o.headless = true;
    o.frames = 1 << 30;
    o.drawEveryFrame = true;
    o.seed = 1;
    o.saveDir = dir.string();
    vz::app::App app(o);
    if (app.start()) state.SkipWithError("start-up failed");
    for (auto _ : state) app.frame();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
