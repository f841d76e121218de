// Particle emitters as the SDL renderer draws them: each live particle is a
// coloured quad where the simulation put it, under the node's scale and
// alpha; hundreds of them in one batch; a missing texture shows magenta.
#include "engine/particles.h"
#include "sdl_fixture.h"

namespace vz::test {
namespace {

class ParticlesRender : public RenderFixture {
protected:
    // Content 100 x 100 on 200 x 200 pixels.
    void build(const std::string& json, float x, float y) {
        dir_ = sdlTempDir("particles");
        writePng(dir_ / "images/particles/dot.png", 4, 4, {255, 255, 255, 255});
        resources.addRoot(dir_);
        open(200, 200, 100, 100);
        emitter = make<ParticleEmitter>(parseEmitterDescription(json, "test", *log), 9);
        emitter->x = x, emitter->y = y;
        stage->insert(emitter);
        emitter->start();
    }
    Rgba at(float x, float y) const { return pixel(int(x * 2), int(y * 2)); }
    bool blackAt(float x, float y) const { return isBlack(int(x * 2), int(y * 2)); }
    std::shared_ptr<ParticleEmitter> emitter;

private:
    std::filesystem::path dir_;
};

TEST_F(ParticlesRender, ABurstDrawsItsColourAtTheEmitterUnderItsScaleAndAlpha) {
    build(R"({"count": 1, "lifespan": 1000, "startSize": 10, "startColor": [1, 0, 0, 1],
              "texture": "images/particles/dot.png"})",
          50, 50);
    draw();
    Rgba c = at(50, 50);
    EXPECT_GT(c.r, 240);
    EXPECT_LT(c.g, 8);
    EXPECT_GT(at(54, 54).r, 240) << "10 across";
    EXPECT_TRUE(blackAt(57, 50));

    emitter->xScale = emitter->yScale = 2;
    emitter->alpha = 0.5f;
    draw();
    EXPECT_NEAR(at(50, 50).r, 128, 6) << "node alpha multiplies the particle colour";
    EXPECT_GT(at(58, 42).r, 100) << "node scale doubles the quad";
    EXPECT_TRUE(blackAt(62, 50));
}

TEST_F(ParticlesRender, HundredsOfSmallQuadsLandAlongTheirPath) {
    // 200 particles leave over a second at 40 units/s to the right: a line
    // from the origin to 40 right of it, nothing above, below or beyond.
    build(R"({"count": 200, "duration": 1000, "lifespan": 5000, "speed": 40, "angle": 0,
              "startSize": 3, "startColor": [0, 1, 0, 1], "texture": "images/particles/dot.png"})",
          20, 50);
    for (int i = 0; i < 60; ++i) emitter->update(1000.0 / 60);
    ASSERT_EQ(emitter->particles().size(), 200u);
    draw();
    for (float x = 20; x <= 59; x += 1) EXPECT_GT(at(x, 50).g, 200) << "gap in the line at x " << x;
    EXPECT_EQ(litPixels(0, 0, 200, 2 * 47), 0) << "above the line";
    EXPECT_EQ(litPixels(0, 2 * 53, 200, 200), 0) << "below the line";
    EXPECT_EQ(litPixels(2 * 63, 0, 200, 200), 0) << "beyond its end";
    EXPECT_EQ(litPixels(0, 0, 2 * 17, 200), 0) << "behind the origin";
}

TEST_F(ParticlesRender, AMissingTextureShowsMagentaAndTheEmitterKeepsGoing) {
    build(R"({"count": 3, "lifespan": 1000, "startSize": 12, "startColor": [0, 1, 0, 1],
              "texture": "images/particles/not_drawn_yet.png"})",
          50, 50);
    log->clear();
    draw();
    Rgba c = at(50, 50);
    EXPECT_TRUE(c.r > 200 && c.b > 200 && c.g < 60) << c.r << "," << c.g << "," << c.b;
    EXPECT_TRUE(log->contains("images/particles/not_drawn_yet.png"));
    emitter->update(1000);
    draw();
    EXPECT_TRUE(blackAt(50, 50)) << "dead particles are not drawn";
}

}  // namespace
}  // namespace vz::test
