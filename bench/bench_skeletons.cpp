// Frame cost of a busy battle's skeletons: 40 live skeletons of 12 bones and
// 10 textured slots each, animated and drawn by the software renderer at the
// default 2x window size (the slowest renderer the game runs on).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench_temp.h"
#include "engine/log.h"
#include "engine/sdl/renderer.h"
#include "engine/skeleton_data.h"
#include "engine/skeleton_view.h"
#include "engine/stage.h"

namespace {

// Generates a skeleton export as JSON text, turns it into many views sharing one set of data, and
// advances them by a sixtieth of a second per iteration while "walk" loops. The drawing benchmark
// writes the text and a part picture to a temporary folder and loads them through Resources; the
// update-only one parses the text from memory and needs no stage or renderer. Setup stays outside
// the timed loops in both.
constexpr int kBones = 12, kSkeletons = 40;

// A chain of bones, each with a 24 x 14 part, swinging and moving.
std::string exportText() {
    // The root is written here, so every later bone can begin with a comma and finds its parent
    // already listed.
    std::string bones = R"({"name": "root"})", slots, parts, timelines;
    for (int i = 1; i < kBones; ++i) {
        // Appended rather than prefixed: GCC 12 warns falsely on "literal" + std::string&& here.
        std::string n = std::string("b").append(std::to_string(i));
        // b1 hangs from root, b2 from b1 and so on to b11, so a bone's movement carries through
        // everything further down the chain.
        std::string parent = i == 1 ? std::string("root") : std::string("b").append(std::to_string(i - 1));
        bones += R"(, {"name": ")" + n + R"(", "parent": ")" + parent + R"(", "x": 9, "rotation": 12})";
        // Bones b1 to b10 get a slot; the root and b11 have none, which gives ten slots on twelve
        // bones.
        if (i <= 10) {
            // Slots and parts grow together, so testing one for emptiness places the commas in
            // both.
            if (!slots.empty()) slots += ", ", parts += ", ";
            slots += R"({"name": ")" + n + R"(", "bone": ")" + n + R"(", "attachment": "part"})";
            parts += R"(")" + n + R"(": {"part": {"width": 24, "height": 14}})";
        }
        if (!timelines.empty()) timelines += ", ";
        // The rotation returns to 0 at one second and loops smoothly; the translation ends at 3, 2
        // and jumps back to its start when the loop begins again.
        timelines += R"(")" + n +
                     R"(": {"rotate": [{"value": 0}, {"time": 0.5, "value": 25}, {"time": 1, "value": 0}],)"
                     R"( "translate": [{"x": 0}, {"time": 1, "x": 3, "y": 2}]})";
    }
    // The last four braces close the bone timelines, "walk", the animations and the whole
    // document, in that order.
    return R"({"skeleton": {}, "bones": [)" + bones + R"(], "slots": [)" + slots +
           R"(], "skins": [{"name": "default", "attachments": {)" + parts +
           R"(}}], "animations": {"walk": {"bones": {)" + timelines + "}}}}";
}

void BM_FortySkeletonsUpdateAndDraw(benchmark::State& state) {
    auto log = std::make_shared<vz::Log>();
    log->setEcho(false);
    vz::bench::TempDir tmp("skeletons");
    const std::filesystem::path& dir = tmp.path();
    std::filesystem::create_directories(dir / "images" / "walker");
    std::ofstream(dir / "walker.json") << exportText();
    {
        // Twice the 24 x 14 given in the export, to go with the imageScale of 2 set below.
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, 48, 28, 32, SDL_PIXELFORMAT_RGBA32);
        // An alpha of 230 leaves the part slightly see-through, so its pixels have to be blended,
        // not just copied.
        SDL_FillRect(part, nullptr, SDL_MapRGBA(part->format, 200, 180, 60, 230));
        IMG_SavePNG(part, (dir / "images" / "walker" / "part.png").string().c_str());
        SDL_FreeSurface(part);
    }

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    vz::Resources resources(log);
    resources.addRoot(dir);
    resources.imageScale = 2;
    {
        // The scope ends the views, stage and renderer before the SDL renderer is destroyed below.
        vz::Renderer renderer(sdl, resources);
        vz::Stage stage(320, 568);
        auto data = vz::readSkeletonKind(resources, "walker", 0.8f);
        std::vector<std::shared_ptr<vz::SkeletonView>> views;
        for (int i = 0; i < kSkeletons; ++i) {
            auto v = vz::make<vz::SkeletonView>(data, log);
            // Five to a row makes eight rows: the last view, 39, stands at x 270 and y 495, still
            // inside the 320 x 568 stage.
            v->x = 30 + static_cast<float>(i % 5) * 60, v->y = 40 + static_cast<float>(i / 5) * 65;
            v->state.setAnimation("walk", true);
            // The offsets reach a full one-second loop at view 20, so the views show twenty
            // different poses, each used twice.
            v->advance(static_cast<float>(i) * 0.05f);  // out of step with each other
            stage.insert(v);
            views.push_back(v);
        }
        for (auto _ : state) {
            for (auto& v : views) v->advance(1.0f / 60);
            renderer.draw(stage);
            // SDL may queue drawing commands; flushing makes it rasterise them within the
            // iteration that issued them.
            SDL_RenderFlush(sdl);
        }
        state.counters["slots"] = kSkeletons * 10;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_FortySkeletonsUpdateAndDraw)->Unit(benchmark::kMillisecond);

// The same without drawing: what the game logic pays per frame.
void BM_FortySkeletonsUpdateOnly(benchmark::State& state) {
    auto log = std::make_shared<vz::Log>();
    log->setEcho(false);
    vz::Resources resources(log);
    auto data = vz::parseSkeletonData(exportText(), {.imageFolder = "images/walker/", .scale = 0.8f}, "walker", *log);
    std::vector<std::shared_ptr<vz::SkeletonView>> views;
    // These views start without offsets and stay in the same pose as each other throughout.
    for (int i = 0; i < kSkeletons; ++i) {
        views.push_back(vz::make<vz::SkeletonView>(data, log));
        views.back()->state.setAnimation("walk", true);
    }
    for (auto _ : state)
        for (auto& v : views) v->advance(1.0f / 60);
}
BENCHMARK(BM_FortySkeletonsUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
