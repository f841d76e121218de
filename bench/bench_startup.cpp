// Start-up to the first drawn frame of the real game, headless: SDL and the
// offscreen renderer, the save record, the sound tables, the title menu.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/app.h"
#include "bench_temp.h"

namespace {

// A headless game of one frame, seeded, saving into `dir`.
vz::app::Options oneFrameIn(const std::filesystem::path& dir) {
    vz::app::Options o;
    o.headless = true;
    o.frames = 1;
    o.seed = 1;
    o.saveDir = dir.string();
    return o;
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    vz::bench::TempDir tmp("startup");
    auto dir = tmp / "save";
    const vz::app::Options o = oneFrameIn(dir);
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

// Start-up with a hand-edited save far beyond any the game writes: a
// letterPool of 5,000,000 entries (arg 0), an inTutorial of 1,000,000 (arg
// 1). The lists are cut before they are repaired, so this stays near an
// ordinary start plus reading 10 MB; each start writes the cut file, so the
// big one is put back before each.
void BM_StartupWithAnOversizedList(benchmark::State& state) {
    vz::bench::TempDir tmp("oversized");
    auto dir = tmp / "save";
    std::string text = R"({"sfx":true,"music":true,"currency":300,"piggybank":0,)";
    if (state.range(0) == 0) {
        text += R"("letterPool":[)";
        for (int i = 0; i < 5000000; ++i) text += i ? ",3" : "3";
    } else {
        text += R"("inTutorial":[)";
        for (int i = 0; i < 1000000; ++i) text += i ? ",true" : "true";
    }
    text += "]}";
    const vz::app::Options o = oneFrameIn(dir);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "settings.json") << text;
        state.ResumeTiming();
        vz::app::App app(o);
        if (app.start()) state.SkipWithError("start-up failed");
        app.frame();
    }
}
BENCHMARK(BM_StartupWithAnOversizedList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
