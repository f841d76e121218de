// Particle cost per frame: a few busy emitters stepped at 60 Hz, their
// geometry built for a canvas that only counts it, and the same drawn by the
// SDL software renderer into memory.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/particles.h"
#include "engine/sdl/renderer.h"
#include "engine/stage.h"

namespace {

// A stream holding 200 particles alive, flying out in all directions.
vz::EmitterDescriptionPtr busy() {
    vz::Log quiet;
    // Lifespans spread 200 around 600, so about 800 ms at the longest. The warm-up in emitters()
    // runs 60 steps of 1000/60 ms, one full second, and so outlasts the first particles.
    return vz::parseEmitterDescription(R"({
      "count": 200, "duration": -1, "lifespan": 600, "lifespanVariance": 200,
      "speed": 90, "speedVariance": 40, "spread": 360,
      "startColor": [1, 0.9, 0.7, 1], "startColorVariance": [0, 0.1, 0.2, 0],
      "endColor": [1, 0.3, 0.1, 0.2], "startSize": 10, "startSizeVariance": 3, "endSize": 3,
      "gravity": {"x": 0, "y": 200}
    })",
                                       "bench", quiet);
}

// Stands in for a real drawing target: the emitter still builds its vertices and indices, but
// nothing is rasterised. Transform, alpha and tint stay constant.
class CountingCanvas : public vz::Canvas {
public:
    vz::Affine m;
    const vz::Affine& transform() const override { return m; }
    float alpha() const override { return 1; }
    vz::Color tint() const override { return {}; }
    void triangles(const std::string&, const std::vector<vz::PaintVertex>& v, const std::vector<int>& idx) override {
        // The totals grow over the whole run and are not reset between frames.
        vertices += v.size();
        indices += idx.size();
    }
    size_t vertices = 0, indices = 0;
};

// The emitters share one description but get different seeds, 1 to n, so their particles differ
// while every run repeats the same ones. Both the parent and the returned list hold each emitter.
std::vector<std::shared_ptr<vz::ParticleEmitter>> emitters(int n, vz::Group& parent) {
    auto d = busy();
    std::vector<std::shared_ptr<vz::ParticleEmitter>> out;
    for (int i = 0; i < n; ++i) {
        auto e = vz::make<vz::ParticleEmitter>(d, static_cast<uint64_t>(i + 1));
        // Four to a row, the row coming from integer division: emitter 5 stands in column 1, row
        // 1, at x 120 and y 270.
        e->x = 60.0f + 60.0f * static_cast<float>(i % 4);
        e->y = 150.0f + 120.0f * static_cast<float>(i / 4);
        parent.insert(e);
        e->start();
        // Warm up to the steady state of about 200 alive.
        for (int f = 0; f < 60; ++f) e->update(1000.0 / 60);
        out.push_back(e);
    }
    return out;
}

void BM_UpdateAndPaint(benchmark::State& state) {
    vz::Group root;
    auto list = emitters(static_cast<int>(state.range(0)), root);
    CountingCanvas canvas;
    size_t live = 0;
    for (auto _ : state) {
        for (auto& e : list) {
            e->update(1000.0 / 60);
            e->paint(canvas);
        }
    }
    // Counted once after the loop, so the items processed are the final population times the
    // iterations, an estimate that relies on the steady state reached in the warm-up.
    for (auto& e : list) live += e->particles().size();
    benchmark::DoNotOptimize(canvas.vertices);
    state.counters["particles"] = static_cast<double>(live);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(live));
}
BENCHMARK(BM_UpdateAndPaint)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMicrosecond);

void BM_DrawWithSdl(benchmark::State& state) {
    auto log = std::make_shared<vz::Log>();
    log->setEcho(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!sdl) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    {
        // The inner scope destroys the stage, renderer and resources before SDL_DestroyRenderer
        // runs, so whatever they hold from the SDL renderer is released while it still exists.
        vz::Resources resources(log);
        vz::Renderer renderer(sdl, resources);
        // Half the surface's size each way, which matches the 2x window.
        vz::Stage stage(320, 568);
        auto list = emitters(static_cast<int>(state.range(0)), stage);
        for (auto _ : state) {
            for (auto& e : list) e->update(1000.0 / 60);
            renderer.draw(stage);
        }
    }
    // The software renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawWithSdl)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
