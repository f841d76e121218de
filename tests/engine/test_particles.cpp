// Particle emitters: reading descriptions (and surviving bad ones), emission,
// life and motion of particles, the finished state and self-removal, seeded
// replay, and the geometry handed to the painter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/particles.h"
#include "recording_canvas.h"
#include "scratch.h"

namespace vz::test {
namespace {

// What the descriptions of a test report; cleared before each test.
const std::shared_ptr<Log> kLog = std::make_shared<Log>();

// Most tests work on an emitter directly: parse() makes its description, start() sets it going,
// and run() or update() moves its time on. Problems in a description show up in the shared log and
// not as exceptions, which is why the tests read that log.
class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        kLog->setEcho(false);
        kLog->clear();
    }

    static EmitterDescriptionPtr parse(const std::string& json) {
        return parseEmitterDescription(json, "test.json", *kLog);
    }
    // Steps at 60 Hz, as the engine would.
    static void run(ParticleEmitter& e, double ms) {
        // The final step is cut to what is left: 151 ms is nine full steps and about 1 ms more.
        // The 1e-9 keeps rounding in t from adding a sliver of a step at the end.
        for (double t = 0; t + 1e-9 < ms; t += Engine::kStepMs) e.update(std::min(Engine::kStepMs, ms - t));
    }
};

TEST_F(Particles, ReadsEveryField) {
    auto d = parse(R"({
      "count": 12, "duration": 250, "lifespan": 400, "lifespanVariance": 50,
      "speed": 80, "speedVariance": 10, "angle": 270, "spread": 90,
      "startColor": [1, 0.5, 0.25, 0.75], "startColorVariance": [0.1, 0.1, 0.1, 0],
      "endColor": [0, 0, 1], "endColorVariance": [0, 0, 0, 0.2],
      "startSize": 10, "startSizeVariance": 2, "endSize": 3, "endSizeVariance": 1,
      "gravity": {"x": 5, "y": 300}, "texture": "images/particles/particle_soft.png",
      "somethingElse": {"ignored": true}
    })");
    ASSERT_TRUE(d->loaded);
    // Neighbouring fields were given different values, so a pair read the wrong way round would
    // show.
    EXPECT_EQ(d->count, 12);
    EXPECT_EQ(d->duration, 250);
    EXPECT_EQ(d->lifespan, 400);
    EXPECT_EQ(d->lifespanVariance, 50);
    EXPECT_EQ(d->speed, 80);
    EXPECT_EQ(d->speedVariance, 10);
    EXPECT_EQ(d->angle, 270);
    EXPECT_EQ(d->spread, 90);
    EXPECT_FLOAT_EQ(d->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(d->startColor.a, 0.75f);
    EXPECT_FLOAT_EQ(d->startColorVariance.r, 0.1f);
    EXPECT_FLOAT_EQ(d->endColor.b, 1);
    EXPECT_FLOAT_EQ(d->endColor.a, 1) << "three channels mean opaque";
    EXPECT_FLOAT_EQ(d->endColorVariance.a, 0.2f);
    EXPECT_EQ(d->startSize, 10);
    EXPECT_EQ(d->startSizeVariance, 2);
    EXPECT_EQ(d->endSize, 3);
    EXPECT_EQ(d->endSizeVariance, 1);
    EXPECT_EQ(d->gravity.x, 5);
    EXPECT_EQ(d->gravity.y, 300);
    EXPECT_EQ(d->texture, "images/particles/particle_soft.png");
    EXPECT_TRUE(kLog->lines().empty()) << "unknown fields are not worth a warning";
}

TEST_F(Particles, EndColourAndSizeDefaultToTheStartOnes) {
    auto d = parse(R"({"count": 3, "startColor": [0.2, 0.4, 0.6, 0.8], "startSize": 14})");
    ASSERT_TRUE(d->loaded);
    // The end values were not given, so they come from the start ones and the particle keeps its
    // look for its whole life.
    EXPECT_FLOAT_EQ(d->endColor.r, 0.2f);
    EXPECT_FLOAT_EQ(d->endColor.a, 0.8f);
    EXPECT_EQ(d->endSize, 14);
    auto empty = parse("{}");
    // An empty object is a valid description that emits nothing, unlike a broken one, which reads
    // as not loaded.
    EXPECT_TRUE(empty->loaded);
    EXPECT_EQ(empty->count, 0);
    EXPECT_EQ(empty->duration, 0);
    EXPECT_EQ(empty->texture, "");
}

TEST_F(Particles, BrokenOrMissingDescriptionsWarnAndEmitNothing) {
    struct Case {
        const char* what;
        EmitterDescriptionPtr d;
    };
    ScratchDir dir;
    // The text stops after a comma, so the file exists and opens but cannot be parsed.
    dir.write("particles/Cut.json", R"({"count": 4, )");
    Resources res(kLog);
    res.addRoot(dir.path());
    std::vector<Case> cases = {
        {"not JSON", parse("{\"count\": 5")},
        {"an array", parse("[1, 2, 3]")},
        {"empty text", parse("")},
        {"a missing file", readEmitterDescription(res, "Nope.json")},
        {"a truncated file", readEmitterDescription(res, "Cut.json")},
        {"a path out of the folder", readEmitterDescription(res, "../../etc/passwd")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Even a failed read yields a description that can be followed, so callers need no null
        // check before building an emitter.
        EXPECT_FALSE(c.d->loaded);
        ParticleEmitter e(c.d);
        e.start();
        e.update(16);
        EXPECT_TRUE(e.particles().empty());
        // An emitter with nothing to emit must still reach its end, or whoever waits for it to
        // finish would wait forever.
        EXPECT_TRUE(e.finished());
    }
    // The folder is part of the logged path although the caller passed just the file name.
    EXPECT_TRUE(kLog->contains("particles/Nope.json"));
    EXPECT_TRUE(kLog->contains("particles/Cut.json"));
}

TEST_F(Particles, BadFieldsFallBackAloneAndAreWarnedAbout) {
    struct Case {
        const char* json;
        const char* field;
        std::function<bool(const EmitterDescription&)> check;
    };
    // Numbers out of range go to the nearest limit, such as a spread of 720 to 360 or a lifespan
    // of 0 to 1. Values of the wrong type give the default. A start size of -3 becomes 0, and the
    // missing end size follows the corrected value. An end colour with two channels is refused
    // whole, so green stays 1 and does not become 0.
    std::vector<Case> cases = {
        {R"({"count": "lots"})", "count", [](const auto& d) { return d.count == 0; }},
        {R"({"count": -4})", "count", [](const auto& d) { return d.count == 0; }},
        {R"({"count": 1e12})", "count", [](const auto& d) { return d.count == EmitterDescription::kMaxCount; }},
        {R"({"lifespan": 0})", "lifespan", [](const auto& d) { return d.lifespan == 1; }},
        {R"({"spread": 720})", "spread", [](const auto& d) { return d.spread == 360; }},
        {R"({"startSize": -3})", "startSize", [](const auto& d) { return d.startSize == 0 && d.endSize == 0; }},
        {R"({"speed": 1e300})", "speed", [](const auto& d) { return d.speed == 1e6f; }},
        {R"({"startColor": "red"})", "startColor",
         [](const auto& d) { return d.startColor.r == 1 && d.startColor.g == 1; }},
        {R"({"endColor": [1, 0]})", "endColor", [](const auto& d) { return d.endColor.g == 1; }},
        {R"({"gravity": 9.8})", "gravity", [](const auto& d) { return d.gravity.y == 0; }},
        {R"({"gravity": {"y": "down"}})", "y is not a number", [](const auto& d) { return d.gravity.y == 0; }},
        {R"({"texture": "../../secret.png"})", "texture", [](const auto& d) { return d.texture.empty(); }},
        {R"({"texture": 7})", "texture", [](const auto& d) { return d.texture.empty(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A warning left from the previous row could otherwise satisfy the check on the field
        // name.
        kLog->clear();
        // A good field next to the bad one must survive it.
        std::string json = std::string(c.json);
        // Position 1 is just after the opening brace, so {"count": -4} becomes {"angle": 45,
        // "count": -4}. The trailing comma is valid because every row has a field of its own.
        json.insert(1, R"("angle": 45, )");
        auto d = parse(json);
        EXPECT_TRUE(d->loaded);
        EXPECT_TRUE(c.check(*d));
        EXPECT_EQ(d->angle, 45);
        EXPECT_TRUE(kLog->contains(c.field)) << "no warning names " << c.field;
    }
    // Colour channels past 0..1 are clamped rather than refused.
    auto d = parse(R"({"startColor": [2, -1, 0.5]})");
    EXPECT_EQ(d->startColor.r, 1);
    EXPECT_EQ(d->startColor.g, 0);
}

TEST_F(Particles, ABurstLeavesExactlyCountAtStartAndNoMore) {
    ParticleEmitter e(parse(R"({"count": 25, "lifespan": 500, "speed": 40, "spread": 360})"));
    EXPECT_TRUE(e.particles().empty()) << "nothing before start";
    // Time that passes before start must neither emit anything nor count towards the burst.
    e.update(100);
    EXPECT_TRUE(e.particles().empty());
    e.start();
    // With no duration the whole count leaves inside start(), before any update.
    EXPECT_EQ(e.particles().size(), 25u);
    EXPECT_FALSE(e.emitting());
    run(e, 300);
    // 300 ms is short of the 500 ms lifespan, so none has died and any extra emission would show
    // in the count.
    EXPECT_EQ(e.particles().size(), 25u);
}

TEST_F(Particles, ATimedEmissionSpreadsCountOverItsDuration) {
    // Ten over 1000 ms is one per 100 ms. The 5000 ms lifespan outlasts the emission, so the
    // number alive equals the number emitted.
    ParticleEmitter e(parse(R"({"count": 10, "duration": 1000, "lifespan": 5000})"));
    e.start();
    EXPECT_TRUE(e.particles().empty());
    run(e, 500);
    // One particle of slack, because the fifth is due right at the 500 ms mark.
    EXPECT_NEAR(static_cast<double>(e.particles().size()), 5, 1);
    EXPECT_TRUE(e.emitting());
    run(e, 500);
    // At the end the count is exact: fractions carried from step to step may not lose the last
    // particle.
    EXPECT_EQ(e.particles().size(), 10u);
    EXPECT_FALSE(e.emitting());
    e.update(1e9);  // a long hitch neither emits more nor breaks anything
    EXPECT_TRUE(e.particles().empty());
    EXPECT_TRUE(e.finished());
}

TEST_F(Particles, AStreamKeepsAboutCountAliveUntilStopped) {
    // A duration of -1 never runs out. Keeping 30 alive with lives of 300 ms means one new
    // particle about every 10 ms.
    ParticleEmitter e(parse(R"({"count": 30, "duration": -1, "lifespan": 300})"));
    e.start();
    // More than six lifespans, so births and deaths have settled into balance.
    run(e, 2000);
    EXPECT_LE(e.particles().size(), 30u);
    EXPECT_GE(e.particles().size(), 25u);
    EXPECT_FALSE(e.finished());
    e.stop();
    // The youngest particle was born close to the stop, so it is still alive after 299 ms; 20 ms
    // more takes it past 300.
    run(e, 299);
    EXPECT_FALSE(e.finished()) << "live particles play out after stop";
    run(e, 20);
    EXPECT_TRUE(e.finished());
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirOwnLifespan) {
    ParticleEmitter exact(parse(R"({"count": 5, "lifespan": 100})"));
    exact.start();
    exact.update(99);
    EXPECT_EQ(exact.particles().size(), 5u);
    // 99 and 1 make exactly 100: a particle whose age equals its life is already dead.
    exact.update(1);
    EXPECT_TRUE(exact.particles().empty());

    // The second argument is the seed. Fixing it makes the checks on the random range below
    // repeatable.
    ParticleEmitter varied(parse(R"({"count": 200, "lifespan": 300, "lifespanVariance": 100})"), 7);
    varied.start();
    double lo = 1e9, hi = 0;
    for (const auto& p : varied.particles()) lo = std::min(lo, p.life), hi = std::max(hi, p.life);
    EXPECT_GE(lo, 200);
    EXPECT_LE(hi, 400);
    // Lives fall within 300 plus or minus 100. Among 200 of them some must come within 20 ms of
    // each limit, which rules out a variance that is applied only in part.
    EXPECT_LT(lo, 220) << "the variance is used across its range";
    EXPECT_GT(hi, 380);
    // 250 ms lies between the shortest and longest life, so some particles are gone and others
    // remain. Another 151 ms makes 401, past the longest possible life of 400.
    run(varied, 250);
    EXPECT_GT(varied.particles().size(), 0u);
    EXPECT_LT(varied.particles().size(), 200u);
    run(varied, 151);
    EXPECT_TRUE(varied.particles().empty());
}

TEST_F(Particles, AngleIsClockwiseFromRightAndGravityBendsThePath) {
    struct Case {
        const char* json;
        Point after1s;
    };
    // Y grows downwards, so 90 degrees moves a particle down. Gravity of 200 adds half of 200
    // times one second squared, or 100. In the last row that cancels the 100 travelled upwards,
    // while -40 sideways gives -20.
    std::vector<Case> cases = {
        {R"({"count": 1, "lifespan": 5000, "speed": 100, "angle": 0})", {100, 0}},
        {R"({"count": 1, "lifespan": 5000, "speed": 100, "angle": 90})", {0, 100}},
        {R"({"count": 1, "lifespan": 5000, "speed": 100, "angle": 0, "gravity": {"x": 0, "y": 200}})", {100, 100}},
        {R"({"count": 1, "lifespan": 5000, "speed": 100, "angle": 270, "gravity": {"x": -40, "y": 200}})", {-20, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ParticleEmitter e(parse(c.json));
        e.start();
        run(e, 1000);
        ASSERT_EQ(e.particles().size(), 1u);
        // The tolerance is tight on purpose. Updating the velocity first and then moving by it at
        // 60 Hz would land about 1.7 too far under a gravity of 200.
        EXPECT_NEAR(e.particles()[0].pos.x, c.after1s.x, 0.05);
        EXPECT_NEAR(e.particles()[0].pos.y, c.after1s.y, 0.05);
    }
}

TEST_F(Particles, SpreadBoundsTheDirections) {
    ParticleEmitter e(parse(R"({"count": 300, "lifespan": 5000, "speed": 100, "angle": 90, "spread": 60})"), 3);
    e.start();
    e.update(100);
    float minX = 0, maxX = 0;
    for (const auto& p : e.particles()) {
        // With y pointing down, atan2 counts clockwise just as the description does. There is no
        // gravity, so the velocity still has its starting direction.
        float deg = std::atan2(p.velocity.y, p.velocity.x) * 180 / 3.14159265f;
        // The spread is the full width of the cone: 60 around 90 means 30 to either side, from 60
        // to 120.
        EXPECT_GE(deg, 60 - 1e-3);
        EXPECT_LE(deg, 120 + 1e-3);
        minX = std::min(minX, p.pos.x), maxX = std::max(maxX, p.pos.x);
    }
    // After 100 ms each particle is 10 from the origin, and one at the very edge of the cone is 5
    // to the side. Passing 4 therefore takes directions within about 6 degrees of each edge.
    EXPECT_LT(minX, -4) << "both sides of the cone are used";
    EXPECT_GT(maxX, 4);
}

TEST_F(Particles, ColourAndSizeMoveFromStartToEndOverALife) {
    ParticleEmitter e(parse(R"({"count": 1, "lifespan": 1000, "startColor": [1, 0, 0, 1],
                                "endColor": [0, 0, 1, 0], "startSize": 10, "endSize": 30})"));
    e.start();
    run(e, 250);
    ASSERT_EQ(e.particles().size(), 1u);
    Color c = e.particles()[0].color();
    // 250 of 1000 ms is a quarter of the life: red falls from 1 to 0.75, blue rises to 0.25, and
    // the size is 10 plus a quarter of 20, or 15.
    EXPECT_NEAR(c.r, 0.75, 1e-3);
    EXPECT_NEAR(c.g, 0, 1e-3);
    EXPECT_NEAR(c.b, 0.25, 1e-3);
    EXPECT_NEAR(c.a, 0.75, 1e-3);
    EXPECT_NEAR(e.particles()[0].size(), 15, 1e-2);
}

TEST_F(Particles, FinishedOnceTheBurstIsDoneAndTheLastParticleDies) {
    ParticleEmitter e(parse(R"({"count": 4, "lifespan": 200})"));
    int reports = 0;
    e.onFinished = [&] { ++reports; };
    EXPECT_FALSE(e.finished()) << "an emitter that never started has not finished";
    e.start();
    e.update(150);
    EXPECT_FALSE(e.finished());
    e.update(60);
    EXPECT_TRUE(e.finished());
    // Updates after the end must not report again; the callback belongs to the moment of finishing
    // and not to the state.
    e.update(16);
    EXPECT_EQ(reports, 1);
    e.start();  // a restart plays again and reports again
    EXPECT_FALSE(e.finished());
    e.update(300);
    EXPECT_EQ(reports, 2);
}

TEST_F(Particles, RemovesItselfWhenFinishedOnlyIfAsked) {
    auto parent = make<Group>();
    auto kept = make<ParticleEmitter>(parse(R"({"count": 2, "lifespan": 100})"));
    auto gone = make<ParticleEmitter>(parse(R"({"count": 2, "lifespan": 100})"));
    gone->removeWhenFinished = true;
    // The finished callback drops the caller's last reference: removal must survive it.
    gone->onFinished = [&] { gone.reset(); };
    // The callback empties gone, so this weak pointer is the way to reach the emitter and later to
    // see that it was freed.
    std::weak_ptr<ParticleEmitter> watch = gone;
    parent->insert(kept);
    parent->insert(gone);
    kept->start();
    gone->start();
    kept->update(120);
    // The temporary from lock() holds the emitter until the update returns. After that the
    // parent's reference is gone too, and nothing should keep it alive.
    watch.lock()->update(120);
    // Both emitters are past their 100 ms lives, so the one that stays does so only because the
    // flag was not set.
    EXPECT_EQ(parent->numChildren(), 1u);
    EXPECT_EQ(parent->children()[0], kept);
    EXPECT_TRUE(watch.expired());
}

TEST_F(Particles, TheSameSeedReplaysTheSameParticles) {
    const char* json = R"({"count": 40, "duration": 300, "lifespan": 400, "lifespanVariance": 150, "speed": 60,
                           "speedVariance": 30, "spread": 360, "startColorVariance": [0.3, 0.3, 0.3, 0],
                           "startSize": 8, "startSizeVariance": 4, "gravity": {"x": 0, "y": 90}})";
    auto d = parse(json);
    auto state = [&](uint64_t seed) {
        ParticleEmitter e(d, seed);
        e.start();
        // 350 ms is past the 300 ms emission, so every particle has been drawn from the generator,
        // while the lives of 250 to 550 ms leave some to compare.
        run(e, 350);
        std::vector<float> out;
        for (const auto& p : e.particles())
            out.insert(out.end(), {p.pos.x, p.pos.y, static_cast<float>(p.life), p.startColor.r, p.startSize});
        return out;
    };
    auto a = state(42);
    // Two empty lists would be equal too and would make the next check meaningless.
    EXPECT_FALSE(a.empty());
    // Compared without tolerance: the same seed and the same steps must give identical floats.
    EXPECT_EQ(a, state(42));
    EXPECT_NE(a, state(43));
}

TEST_F(Particles, PaintsTwoTexturedTrianglesPerLiveParticleInOneBatch) {
    ParticleEmitter e(parse(R"({"count": 3, "lifespan": 1000, "speed": 100, "angle": 0, "startSize": 4,
                                "endSize": 8, "startColor": [1, 0, 0, 1], "endColor": [0, 1, 0, 0],
                                "texture": "images/particles/dot.png"})"));
    RecordingCanvas canvas;
    // Doubles both axes and shifts by (100, 50), so the painted vertices show whether the canvas
    // transform was applied.
    canvas.m = Affine{2, 0, 0, 2, 100, 50};
    e.paint(canvas);
    EXPECT_TRUE(canvas.calls.empty()) << "nothing alive, nothing painted";
    e.start();
    run(e, 500);
    e.paint(canvas);
    ASSERT_EQ(canvas.calls.size(), 1u);
    const auto& call = canvas.calls[0];
    EXPECT_EQ(call.image, "images/particles/dot.png");
    // Four corners and six indices per particle, for three particles.
    ASSERT_EQ(call.vertices.size(), 12u);
    ASSERT_EQ(call.indices.size(), 18u);
    // This is the second particle's share. Its indices are the first quad's 0, 1, 2, 1, 3, 2 moved
    // up by 4; without that offset every quad would be drawn over the first.
    EXPECT_EQ(std::vector<int>(call.indices.begin() + 6, call.indices.begin() + 12),
              (std::vector<int>{4, 5, 6, 5, 7, 6}));
    // Half-way: at x 50, 6 across, half red half green at half alpha.
    const PaintVertex& tl = call.vertices[0];
    // Vertex 0 is the top left corner and vertex 3 the bottom right, the order on which the index
    // pattern relies.
    const PaintVertex& br = call.vertices[3];
    // Size 6 reaches 3 either side of x 50, so the left edge is 100 + 2 * 47 = 194 and the right
    // edge 206.
    EXPECT_NEAR(tl.x, 100 + 2 * (50 - 3), 0.05);
    EXPECT_NEAR(tl.y, 50 + 2 * -3, 0.05);
    EXPECT_NEAR(br.x, 100 + 2 * (50 + 3), 0.05);
    EXPECT_NEAR(br.y, 50 + 2 * 3, 0.05);
    EXPECT_EQ(tl.u, 0);
    EXPECT_EQ(tl.v, 0);
    EXPECT_EQ(br.u, 1);
    EXPECT_EQ(br.v, 1);
    // The colour is handed over without being multiplied by alpha: red stays 0.5 and does not
    // become 0.25.
    EXPECT_NEAR(tl.color.r, 0.5, 1e-3);
    EXPECT_NEAR(tl.color.g, 0.5, 1e-3);
    EXPECT_NEAR(tl.color.a, 0.5, 1e-3);
}

TEST_F(Particles, BoundsCoverThePaintedQuads) {
    auto parent = make<Group>();
    auto e = make<ParticleEmitter>(parse(R"({"count": 1, "lifespan": 1000, "speed": 100, "startSize": 10})"));
    e->x = 20, e->y = 30;
    parent->insert(e);
    Bounds idle = e->contentBounds();
    // With no particles the bounds shrink to the emitter's own position and do not reach back to
    // the origin.
    EXPECT_EQ(idle.width(), 0);
    EXPECT_EQ(idle.xMin, 20);
    e->start();
    run(*e, 100);  // 10 to the right
    Bounds b = e->contentBounds();
    // The quad's centre is at 20 + 10 = 30, and the size stays 10 because the end size defaults to
    // the start one, so it reaches from 25 to 35.
    EXPECT_NEAR(b.xMin, 25, 0.05);
    EXPECT_NEAR(b.xMax, 35, 0.05);
    EXPECT_NEAR(b.yMin, 25, 0.05);
    EXPECT_NEAR(b.yMax, 35, 0.05);
}

TEST_F(Particles, PlayedEmittersRunOnTheFrameTickAndLeaveWhenDone) {
    Engine eng(320, 568);
    auto layer = make<Group>();
    eng.stage->insert(layer);
    ScratchDir dir;
    dir.write("particles/Poof.json", R"({"count": 6, "lifespan": 300, "speed": 50, "spread": 360})");
    eng.resources.addRoot(dir.path());
    EmitterCache cache;
    auto d = cache.get(eng.resources, "Poof.json");
    // Pointer equality shows that emitters can share one description.
    EXPECT_EQ(cache.get(eng.resources, "Poof.json"), d) << "read once";
    auto e = playParticles(eng, *layer, d, {.x = 40, .y = 60, .scale = 0.8f, .seed = 5});
    EXPECT_EQ(e->parent(), layer.get());
    EXPECT_EQ(e->x, 40);
    EXPECT_EQ(e->xScale, 0.8f);
    EXPECT_EQ(e->particles().size(), 6u) << "the burst leaves at once";
    eng.runFor(100);
    EXPECT_NEAR(e->particles()[0].age, 100, 1e-6) << "aged by the engine's frames";
    eng.runFor(250);
    // 350 ms is past the 300 ms life. Nothing here asked for removal, so playParticles() has to
    // arrange it; e still holds the emitter, which lets the next line question it.
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_TRUE(e->removed());

    // Taken away early (its scene went), the emitter stops being ticked.
    auto early = playParticles(eng, *layer, d);
    eng.runFor(50);
    // At 50 ms the particles are far from their 300 ms end, so a change in age could only come
    // from further ticks.
    double age = early->particles()[0].age;
    layer->removeAll();
    eng.runFor(50);
    // The test's reference keeps the emitter alive, so being out of the tree is what has to stop
    // the ticks.
    EXPECT_EQ(early->particles()[0].age, age);
}

TEST_F(Particles, ShippedDescriptionsReadCleanly) {
    Resources res(kLog);
    // Reads the real data folder and not a scratch copy, so an error in a shipped file fails here.
    res.addRoot(VZ_SOURCE_DATA_DIR);
    for (const char* name : {"Poof.json", "Bump.json"}) {
        SCOPED_TRACE(name);
        kLog->clear();
        auto d = readEmitterDescription(res, name);
        EXPECT_TRUE(d->loaded);
        EXPECT_GT(d->count, 0);
        EXPECT_EQ(d->duration, 0) << "both are one-off bursts";
        EXPECT_FALSE(d->texture.empty());
        // The streamed text is evaluated only when the check fails, and then there is a first line
        // to show; on success front() is not called on an empty list.
        EXPECT_TRUE(kLog->lines().empty()) << kLog->lines().front();
    }
}

}  // namespace
}  // namespace vz::test
