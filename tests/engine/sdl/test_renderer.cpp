// The display tree as drawn by the SDL renderer, checked on pixels read back
// from a software renderer.
#include <cmath>
#include <functional>

#include "engine/clock.h"
#include "engine/paint.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "sdl_fixture.h"

namespace vz::test {
namespace {

using RendererTest = RenderFixture;

std::shared_ptr<Rect> solid(float w, float h, Color c) {
    auto r = make<Rect>(w, h);
    r->fill = c;
    return r;
}

struct TransformCase {
    const char* what;
    float rotation, xScale, yScale;
    std::vector<Point> inside, outside;  // content points
};

TEST_F(RendererTest, RotatedAndScaledRectCoversItsTransformedBox) {
    // A 40 x 10 rect centred at (50, 50), drawn at 2 pixels per unit.
    const TransformCase cases[] = {
        {"plain", 0, 1, 1, {{32, 50}, {68, 50}, {50, 46}}, {{50, 57}, {25, 50}, {75, 50}}},
        {"quarter turn", 90, 1, 1, {{50, 32}, {50, 68}, {46, 50}}, {{32, 50}, {68, 50}, {57, 50}}},
        {"quarter turn, stretched", 90, 1.5f, 1, {{50, 24}, {50, 76}}, {{50, 15}, {50, 85}, {30, 50}}},
        {"half turn, flattened",
         180,
         1,
         0.4f,
         {{32, 50}, {68, 50}, {50, 51}},
         {{50, 54}, {50, 46}, {25, 50}, {75, 50}}},
        {"eighth turn", 45, 1, 1, {{37, 37}, {62, 62}}, {{36, 64}, {64, 36}, {30, 50}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(200, 200, 100, 100);
        auto r = solid(40, 10, {1, 0, 0, 1});
        r->x = 50, r->y = 50;
        r->rotation = c.rotation, r->xScale = c.xScale, r->yScale = c.yScale;
        stage->insert(r);
        draw();
        for (Point p : c.inside) {
            Rgba px = pixel(int(p.x * 2), int(p.y * 2));
            EXPECT_TRUE(px.r > 240 && px.g < 10 && px.b < 10) << "expected red at " << p.x << "," << p.y;
        }
        for (Point p : c.outside)
            EXPECT_TRUE(isBlack(int(p.x * 2), int(p.y * 2))) << "expected black at " << p.x << "," << p.y;
        TearDown();
    }
}

TEST_F(RendererTest, NestedGroupTransformsCompose) {
    open(200, 200, 100, 100);
    auto outer = make<Group>();
    outer->x = 50, outer->y = 50, outer->rotation = 90;
    auto inner = make<Group>();
    inner->x = 20;  // along the outer group's x axis, i.e. down the screen
    inner->xScale = inner->yScale = 2;
    auto r = solid(10, 10, {0, 1, 0, 1});
    inner->insert(r);
    outer->insert(inner);
    stage->insert(outer);
    draw();
    // The 20 x 20 square sits centred at (50, 70).
    EXPECT_GT(pixel(100, 140).g, 240);
    EXPECT_GT(pixel(2 * 42, 2 * 62).g, 240);
    EXPECT_TRUE(isBlack(2 * 70, 2 * 50));
    EXPECT_TRUE(isBlack(2 * 50, 2 * 82));
}

TEST_F(RendererTest, ContentIsLetterboxedInsideTheOutput) {
    // 300 x 200 pixels for a square content area: scale 2, bars 50 pixels wide.
    open(300, 200, 100, 100);
    auto r = solid(100, 100, {1, 1, 1, 1});
    r->anchorX = r->anchorY = 0;
    auto beyond = solid(300, 20, {1, 1, 1, 1});  // reaches over the bars, which stay black
    beyond->x = 50, beyond->y = 50;
    stage->insert(r);
    stage->insert(beyond);
    draw();
    EXPECT_TRUE(isBlack(20, 100));
    EXPECT_TRUE(isBlack(280, 100));
    EXPECT_FALSE(isBlack(52, 100));
    EXPECT_FALSE(isBlack(247, 100));
    EXPECT_EQ(litPixels(0, 0, 50, 200), 0);
    EXPECT_EQ(litPixels(250, 0, 300, 200), 0);
}

// An image of `h` rows: the top `redRows` red, the rest blue. Mirrored
// copies show red next to its top edge, plain repeats blue.
void writeBanded(const std::filesystem::path& file, int w, int h, int redRows) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect top{0, 0, w, redRows};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

bool isRed(Rgba p) { return p.r > 200 && p.b < 60; }
bool isBlue(Rgba p) { return p.b > 200 && p.r < 60; }

// A 100 x 100 content box in a 200 x 400 output: scale 2, the box at
// y 100..300, bands of 100 pixels above and below.
TEST_F(RendererTest, AnExtendedBackdropIsMirroredIntoTheBandsAndTheBoxStaysAsDrawn) {
    auto dir = sdlTempDir("bleed");
    writeBanded(dir / "images/sky.png", 4, 8, 2);  // the top quarter red
    resources.addRoot(dir);
    struct Case {
        const char* what;
        Bleed bleed;
        Rgba justAbove, farAbove, justBelow;  // alpha 0: expect black
    } cases[] = {
        {"kept in the box", Bleed::None, {}, {}, {}},
        {"drawn where it lies: nothing beyond its box", Bleed::Draw, {}, {}, {}},
        // A mirrored copy meets the image edge to edge: red on red above, blue on blue below.
        {"mirrored across the edges", Bleed::Extend, {255, 0, 0, 255}, {0, 0, 255, 255}, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(200, 400, 100, 100);
        auto sky = make<Image>("images/sky.png", 100, 100);
        sky->x = sky->y = 50;
        sky->bleed = c.bleed;
        stage->insert(sky);
        draw();
        // Inside the box the image is as ever.
        EXPECT_TRUE(isRed(pixel(100, 110)));
        EXPECT_TRUE(isBlue(pixel(100, 290)));
        auto expect = [&](Rgba want, int x, int y) {
            if (want.a == 0)
                EXPECT_TRUE(isBlack(x, y)) << x << "," << y;
            else
                EXPECT_TRUE(want.r ? isRed(pixel(x, y)) : isBlue(pixel(x, y))) << x << "," << y;
        };
        expect(c.justAbove, 100, 95);  // 2.5 units above the box: the image's top row
        expect(c.farAbove, 100, 10);   // 45 units above: its row 45, blue
        expect(c.justBelow, 100, 305);
        expect(c.justBelow, 100, 395);  // the band's far edge is reached
        TearDown();
    }
}

struct BleedCase {
    const char* what;
    int outW, outH;
    std::function<void(Stage&)> build;
    std::vector<Point> lit, black;  // output pixels
};

TEST_F(RendererTest, BleedingReachesOnlyTheBandsBesideTheEdgesANodeReaches) {
    auto rect = [](float w, float h, float x, float y, Bleed b) {
        auto r = solid(w, h, {1, 1, 1, 1});
        r->x = x, r->y = y;
        r->bleed = b;
        return r;
    };
    const BleedCase cases[] = {
        {"a fill on the box's lower half carries on below and beside it, not above",
         400,
         200,  // bands left and right, 100 pixels each
         [&](Stage& s) { s.insert(rect(100, 50, 50, 75, Bleed::Extend)); },
         {{5, 195}, {395, 105}, {5, 105}, {200, 150}},
         {{5, 95}, {395, 5}, {200, 5}}},
        {"a node drawn where it lies reaches its own box only",
         200,
         400,
         [&](Stage& s) { s.insert(rect(100, 140, 50, 50, Bleed::Draw)); },
         {{100, 65}, {100, 335}},
         {{100, 55}, {100, 345}}},
        {"a scroll view filling the box lets what bleeds inside it out, and nothing else",
         200,
         400,
         [&](Stage& s) {
             auto view = make<Group>();
             view->clip = Bounds{0, 0, 100, 100};
             view->insert(rect(20, 300, 30, 50, Bleed::Draw));
             view->insert(rect(20, 300, 70, 50, Bleed::None));
             s.insert(view);
         },
         {{60, 50}, {60, 350}},
         {{140, 50}, {140, 350}}},
        {"a clip inside the box still holds what bleeds",
         200,
         400,
         [&](Stage& s) {
             auto view = make<Group>();
             view->clip = Bounds{20, 20, 80, 80};
             view->insert(rect(100, 100, 50, 50, Bleed::Extend));
             s.insert(view);
         },
         {{100, 150}, {100, 250}},
         {{100, 130}, {100, 270}, {100, 50}, {100, 350}, {30, 200}, {170, 200}}},
        {"a turned node is drawn but not carried on",
         200,
         400,
         [&](Stage& s) {
             auto r = rect(100, 100, 50, 50, Bleed::Extend);
             r->rotation = 180;
             s.insert(r);
         },
         {{100, 200}},
         {{100, 50}, {100, 350}}},
    };
    for (const BleedCase& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.outW, c.outH, 100, 100);
        c.build(*stage);
        draw();
        for (Point p : c.lit) EXPECT_FALSE(isBlack(int(p.x), int(p.y))) << p.x << "," << p.y;
        for (Point p : c.black) EXPECT_TRUE(isBlack(int(p.x), int(p.y))) << p.x << "," << p.y;
        TearDown();
    }
}

TEST_F(RendererTest, ADimmerDimsTheBandsOnceAsItDimsTheBox) {
    // A white backdrop carried on into the bands under a half-black dimmer:
    // the same grey everywhere, so nothing is drawn twice over a band.
    open(400, 200, 100, 100);
    auto back = solid(100, 100, {1, 1, 1, 1});
    back->x = back->y = 50;
    back->bleed = Bleed::Extend;
    auto dim = solid(100, 100, {0, 0, 0, 0.5f});
    dim->x = dim->y = 50;
    dim->bleed = Bleed::Extend;
    stage->insert(back);
    stage->insert(dim);
    draw();
    const int inBox = pixel(200, 100).r;
    EXPECT_NEAR(inBox, 128, 4);
    for (Point p : {Point{5, 5}, Point{99, 100}, Point{300, 199}, Point{395, 50}})
        EXPECT_NEAR(pixel(int(p.x), int(p.y)).r, inBox, 2) << p.x << "," << p.y;
}

struct ColourCase {
    const char* what;
    Color fill, tint;
    float groupAlpha, alpha;
    Rgba expected;
};

TEST_F(RendererTest, TintMultipliesAndAlphasMultiplyDownTheTree) {
    // Over a black background, so the drawn colour is colour x alpha.
    const ColourCase cases[] = {
        {"white tinted red", {1, 1, 1, 1}, {1, 0, 0, 1}, 1, 1, {255, 0, 0}},
        {"tint times fill", {1, 0.5f, 1, 1}, {0.5f, 1, 1, 1}, 1, 1, {128, 128, 255}},
        {"half of half", {1, 1, 1, 1}, {1, 1, 1, 1}, 0.5f, 0.5f, {64, 64, 64}},
        {"fill alpha and tint alpha", {0, 1, 0, 0.5f}, {1, 1, 1, 0.5f}, 1, 1, {0, 64, 0}},
        {"just visible", {1, 1, 1, 1}, {1, 1, 1, 1}, 1, 0.1f, {26, 26, 26}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(100, 100, 100, 100);
        auto g = make<Group>();
        g->alpha = c.groupAlpha;
        auto r = solid(60, 60, c.fill);
        r->x = r->y = 50;
        r->tint = c.tint;
        r->alpha = c.alpha;
        g->insert(r);
        stage->insert(g);
        draw();
        Rgba p = pixel(50, 50);
        EXPECT_NEAR(p.r, c.expected.r, 4);
        EXPECT_NEAR(p.g, c.expected.g, 4);
        EXPECT_NEAR(p.b, c.expected.b, 4);
        TearDown();
    }
}

TEST_F(RendererTest, TranslucentRectBlendsOverWhatIsBelow) {
    open(100, 100, 100, 100);
    auto below = solid(100, 100, {0, 0, 1, 1});
    below->x = below->y = 50;
    stage->insert(below);
    auto top = solid(100, 100, {1, 0, 0, 1});
    top->x = top->y = 50;
    top->alpha = 0.25f;
    stage->insert(top);
    draw();
    Rgba p = pixel(50, 50);
    EXPECT_NEAR(p.r, 64, 4);
    EXPECT_NEAR(p.b, 191, 4);
}

TEST_F(RendererTest, HiddenAndFullyTransparentNodesDrawNothing) {
    open(100, 100, 100, 100);
    auto hidden = solid(100, 100, {1, 1, 1, 1});
    hidden->visible = false;
    auto clear = solid(100, 100, {1, 1, 1, 1});
    clear->alpha = 0;
    auto g = make<Group>();
    g->visible = false;
    g->insert(solid(100, 100, {1, 1, 1, 1}));
    for (auto n : {NodePtr(hidden), NodePtr(clear), NodePtr(g)}) {
        n->x = n->y = 50;
        stage->insert(n);
    }
    draw();
    EXPECT_EQ(litPixels(0, 0, 100, 100), 0);
}

TEST_F(RendererTest, StrokeStraddlesTheEdgeAndLeavesTheInsideAlone) {
    open(100, 100, 100, 100);
    auto r = make<Rect>(40, 40);
    r->x = r->y = 50;
    r->fill = {0, 0, 0, 0};
    r->stroke = {1, 1, 0, 1};
    r->strokeWidth = 4;
    stage->insert(r);
    draw();
    // Edge at x = 30: the stroke runs from 28 to 32.
    EXPECT_FALSE(isBlack(29, 50));
    EXPECT_FALSE(isBlack(31, 50));
    EXPECT_TRUE(isBlack(26, 50));
    EXPECT_TRUE(isBlack(35, 50));
    EXPECT_TRUE(isBlack(50, 50));
    EXPECT_FALSE(isBlack(70, 70));  // corner
}

TEST_F(RendererTest, GroupClipCropsItsChildren) {
    open(100, 100, 100, 100);
    auto g = make<Group>();
    g->x = 20, g->y = 20;
    g->clip = Bounds{0, 0, 30, 30};
    auto r = solid(100, 100, {1, 1, 1, 1});
    r->anchorX = r->anchorY = 0;
    g->insert(r);
    stage->insert(g);
    auto after = solid(10, 10, {1, 1, 1, 1});  // drawn after the group: the clip is gone again
    after->x = after->y = 80;
    stage->insert(after);
    draw();
    EXPECT_EQ(litPixels(20, 20, 50, 50), 30 * 30);
    EXPECT_EQ(litPixels(0, 0, 100, 20), 0);
    EXPECT_EQ(litPixels(50, 20, 75, 70), 0);
    EXPECT_FALSE(isBlack(80, 80));
}

TEST_F(RendererTest, MissingImageDrawsAPlaceholderAndWarnsOnce) {
    open(100, 100, 100, 100);
    auto img = make<Image>("images/nowhere/missing.png", 40, 20);
    img->x = img->y = 50;
    stage->insert(img);
    log->clear();
    draw();
    draw();
    int lit = litPixels(30, 40, 70, 60);
    EXPECT_GT(lit, 40 * 20 / 3);
    EXPECT_EQ(litPixels(0, 0, 100, 38), 0);
    EXPECT_EQ(litPixels(0, 62, 100, 100), 0);
    // Magenta shows.
    bool magenta = false;
    for (int x = 30; x < 70; ++x) {
        Rgba p = pixel(x, 50);
        magenta = magenta || (p.r > 200 && p.b > 200 && p.g < 120);
    }
    EXPECT_TRUE(magenta);
    int warnings = 0;
    for (const auto& l : log->lines()) warnings += l.find("images/nowhere/missing.png") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// A quarter turn makes an axis-aligned box whose texture runs sideways:
// the image must turn with it, not be squeezed into the box upright.
TEST_F(RendererTest, QuarterTurnedImagesTurnTheirPicture) {
    auto dir = sdlTempDir("turned");
    {
        // 4 x 1: red on the left half, green on the right.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect left{0, 0, 2, 1}, right{2, 0, 2, 1};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
        std::filesystem::create_directories(dir / "images");
        ASSERT_EQ(IMG_SavePNG(s, (dir / "images/bar.png").string().c_str()), 0);
        SDL_FreeSurface(s);
    }
    resources.addRoot(dir);
    struct Case {
        float rotation;
        Point red, green;  // content points
    } cases[] = {
        {90, {50, 40}, {50, 60}}, {-90, {50, 60}, {50, 40}}, {270, {50, 60}, {50, 40}}, {180, {60, 50}, {40, 50}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        open(100, 100, 100, 100);
        auto img = make<Image>("images/bar.png", 40, 10);
        img->x = img->y = 50;
        img->rotation = c.rotation;
        stage->insert(img);
        draw();
        Rgba r = pixel(int(c.red.x), int(c.red.y)), g = pixel(int(c.green.x), int(c.green.y));
        EXPECT_TRUE(r.r > 200 && r.g < 60) << "red end at " << c.red.x << "," << c.red.y;
        EXPECT_TRUE(g.g > 200 && g.r < 60) << "green end at " << c.green.x << "," << c.green.y;
        if (c.rotation != 180) {
            EXPECT_TRUE(isBlack(35, 50)) << "the turned bar is 10 wide";
        }
        TearDown();
    }
    // Painters hand over the same kind of quad (a skeleton's bone at a quarter turn).
    struct Turned : CustomNode, Paintable {
        void paint(Canvas& c) const override {
            // An upright 10 x 40 box with the bar's right end (u = 1, green) at the top.
            std::vector<PaintVertex> v = {{45, 30, 1, 0}, {55, 30, 1, 1}, {45, 70, 0, 0}, {55, 70, 0, 1}};
            for (auto& p : v) p.color = {1, 1, 1, 1};
            c.triangles("images/bar.png", v, {0, 1, 2, 1, 3, 2});
        }
    };
    open(100, 100, 100, 100);
    stage->insert(make<Turned>());
    draw();
    EXPECT_GT(pixel(47, 40).g, 200) << "green across the top";
    EXPECT_GT(pixel(53, 60).r, 200) << "red across the bottom";
}

// The software rasteriser overflows on a large turned texture (a galaxy of
// the last territory at 2x) and read past the texture's end; it is fed in
// pieces it fills correctly.
TEST_F(RendererTest, ALargeTurnedImageIsFilledWholeBySoftware) {
    auto dir = sdlTempDir("large");
    writePng(dir / "images/disc.png", 920, 920, {0, 200, 0, 255});
    resources.addRoot(dir);
    open(1200, 1200, 600, 600);
    auto img = make<Image>("images/disc.png", 460, 460);
    img->x = img->y = 300;
    img->rotation = 30;
    stage->insert(img);
    draw();
    // The middle and 250 units out each way are inside the turned square.
    for (Point p : {Point{300, 300}, Point{300, 60}, Point{300, 540}, Point{60, 300}, Point{540, 300}}) {
        Rgba px = pixel(int(p.x * 2), int(p.y * 2));
        EXPECT_TRUE(px.g > 190 && px.r < 10) << "green at " << p.x << "," << p.y;
    }
    EXPECT_TRUE(isBlack(2 * 90, 2 * 90)) << "the corner region a 30-degree turn leaves empty";
}

TEST_F(RendererTest, ImagesStretchOverTheNodeAndTheScaleVariantIsChosen) {
    auto dir = sdlTempDir("images");
    writePng(dir / "images/box.png", 4, 4, {255, 0, 0, 255});
    writePng(dir / "images/box@2x.png", 8, 8, {0, 0, 255, 255});
    writePng(dir / "images/half.png", 2, 2, {0, 255, 0, 128});
    resources.addRoot(dir);
    struct Case {
        float imageScale;
        Rgba expected;
    } cases[] = {{1, {255, 0, 0}}, {2, {0, 0, 255}}, {4, {0, 0, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imageScale);
        open(100, 100, 100, 100);
        resources.imageScale = c.imageScale;
        auto img = make<Image>("images/box.png", 50, 30);
        img->x = img->y = 50;
        stage->insert(img);
        draw();
        Rgba p = pixel(50, 50);
        EXPECT_NEAR(p.r, c.expected.r, 4);
        EXPECT_NEAR(p.b, c.expected.b, 4);
        EXPECT_FALSE(isBlack(26, 36));
        EXPECT_TRUE(isBlack(23, 50));
        EXPECT_TRUE(isBlack(50, 33));
        TearDown();
    }
    // The image's own alpha blends, and a rect takes an image fill.
    open(100, 100, 100, 100);
    auto r = make<Rect>(100, 100);
    r->x = r->y = 50;
    r->fillImage = "images/half.png";
    stage->insert(r);
    draw();
    EXPECT_NEAR(pixel(50, 50).g, 128, 6);
    EXPECT_LT(pixel(50, 50).r, 8);
}

// A painter that draws a triangle in its node's local space.
class Wedge : public CustomNode, public Paintable {
public:
    void paint(Canvas& c) const override {
        const Affine& m = c.transform();
        std::vector<PaintVertex> v;
        for (Point p : {Point{0, 0}, Point{20, 0}, Point{0, 20}}) {
            Point q = m.apply(p);
            v.push_back({q.x, q.y, 0, 0, Color{0, 1, 1, 1}});
        }
        c.triangles("", v);
    }
};

class Plain : public CustomNode {};

TEST_F(RendererTest, CustomNodesArePaintedByInterfaceOrRegisteredPainter) {
    open(100, 100, 100, 100);
    auto wedge = make<Wedge>();
    wedge->x = 10, wedge->y = 10;
    wedge->alpha = 0.5f;
    auto plain = make<Plain>();
    plain->x = 60, plain->y = 60;
    stage->insert(wedge);
    stage->insert(plain);
    int painted = 0;
    renderer->setPainter<Plain>([&](const Plain&, RenderContext& c) {
        ++painted;
        Point o = c.transform().apply({0, 0});
        c.triangles("",
                    {{o.x, o.y, 0, 0, {1, 0, 0, 1}},
                     {o.x + 30, o.y, 0, 0, {1, 0, 0, 1}},
                     {o.x, o.y + 30, 0, 0, {1, 0, 0, 1}},
                     {o.x + 30, o.y + 30, 0, 0, {1, 0, 0, 1}}},
                    {0, 1, 2, 1, 3, 2});
    });
    draw();
    EXPECT_EQ(painted, 1);
    Rgba w = pixel(13, 13);
    EXPECT_NEAR(w.g, 128, 4);  // the node's alpha applies to painted vertices
    EXPECT_NEAR(w.b, 128, 4);
    EXPECT_TRUE(isBlack(27, 27));  // beyond the hypotenuse
    EXPECT_GT(pixel(88, 88).r, 240);
    EXPECT_TRUE(isBlack(92, 92));
}

// The count-only draw of the benchmarks: the same walk, painters and counts
// as a real draw, and not a pixel sent to the output.
TEST_F(RendererTest, ADrawWithoutRasterisingCountsWhatARealDrawSends) {
    open(100, 100, 100, 100);
    auto bar = solid(20, 10, {0, 1, 0, 1});
    bar->x = bar->y = 20;
    stage->insert(bar);
    auto plain = make<Plain>();
    plain->x = plain->y = 50;
    stage->insert(plain);
    int painted = 0;
    renderer->setPainter<Plain>([&](const Plain&, RenderContext& c) {
        ++painted;
        Point o = c.transform().apply({0, 0});
        c.triangles("",
                    {{o.x, o.y, 0, 0, {1, 0, 0, 1}},
                     {o.x + 30, o.y, 0, 0, {1, 0, 0, 1}},
                     {o.x, o.y + 30, 0, 0, {1, 0, 0, 1}},
                     {o.x + 30, o.y + 30, 0, 0, {1, 0, 0, 1}}},
                    {0, 1, 2, 1, 3, 2});
    });

    renderer->setRasterise(false);
    draw();
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(litPixels(0, 0, 100, 100), 0);
    const Renderer::DrawStats counted = renderer->stats();
    EXPECT_EQ(counted.quads, 1);
    EXPECT_EQ(counted.triangleLists, 1);
    EXPECT_EQ(counted.vertices, 8);
    EXPECT_DOUBLE_EQ(counted.pixels, 20 * 10 + 30 * 30);

    renderer->setRasterise(true);
    draw();
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(litPixels(0, 0, 100, 100), 20 * 10 + 30 * 30);
    EXPECT_EQ(renderer->stats().quads, counted.quads);
    EXPECT_EQ(renderer->stats().triangleLists, counted.triangleLists);
    EXPECT_DOUBLE_EQ(renderer->stats().pixels, counted.pixels);
}

TEST_F(RendererTest, ScreenshotWritesTheOutputAsPng) {
    open(64, 48, 64, 48);
    auto r = solid(32, 48, {0, 1, 0, 1});
    r->anchorX = r->anchorY = 0;
    stage->insert(r);
    draw();
    auto file = sdlTempDir("shot") / "frame.png";
    std::string error;
    ASSERT_TRUE(saveScreenshot(sdl(), file, &error)) << error;
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 48);
    const Uint8* left = static_cast<const Uint8*>(rgba->pixels) + 10 * rgba->pitch + 10 * 4;
    const Uint8* right = static_cast<const Uint8*>(rgba->pixels) + 10 * rgba->pitch + 50 * 4;
    EXPECT_GT(left[1], 240);
    EXPECT_EQ(left[3], 255);
    EXPECT_LT(right[1], 8);
    EXPECT_EQ(right[3], 255);
    SDL_FreeSurface(rgba);

    EXPECT_FALSE(saveScreenshot(sdl(), "/nonexistent-dir/x/frame.png", &error));
    EXPECT_FALSE(error.empty());
}

// A scene's own art and texts are freed once it is gone; what is still on
// screen keeps its texture. The files are repainted on disk after the first
// draw, so a picture shows whether its texture was decoded again.
TEST_F(RendererTest, TexturesOfAGoneSceneAreFreedAndTheShownOnesKept) {
    auto dir = sdlTempDir("evict");
    writePng(dir / "images/kept.png", 4, 4, {255, 0, 0, 255});
    writePng(dir / "images/gone.png", 4, 4, {0, 0, 255, 255});
    resources.addRoot(dir);
    resources.addRoot(VZ_SOURCE_DATA_DIR);  // the fonts
    open(100, 100, 100, 100);
    Clock clock;
    Tweens tweens(clock);
    SceneManager scenes(*stage, tweens, *log);
    auto picture = [](const char* path, float x) {
        auto img = make<Image>(path, 20, 20);
        img->x = x, img->y = 30;
        return img;
    };
    struct Shows : Scene {
        Shows(NodePtr a, NodePtr b) {
            view->insert(a);
            view->insert(b);
        }
    };
    scenes.registerScene("kept", [&] {
        return std::make_unique<Shows>(picture("images/kept.png", 20),
                                       make<Text>(measure, "stays", "Rubik-Regular.ttf", 10));
    });
    scenes.registerScene("gone", [&] {
        return std::make_unique<Shows>(picture("images/gone.png", 60),
                                       make<Text>(measure, "leaves", "Rubik-Regular.ttf", 10));
    });
    scenes.gotoScene("kept");
    scenes.showOverlay("gone");
    scenes.update();
    draw();
    EXPECT_EQ(renderer->cacheSize().images, 2u);
    EXPECT_EQ(renderer->cacheSize().texts, 2u);
    writePng(dir / "images/kept.png", 4, 4, {0, 255, 0, 255});
    writePng(dir / "images/gone.png", 4, 4, {0, 255, 0, 255});

    // However long an image goes undrawn, it stays decoded while no scene is destroyed.
    scenes.overlay()->view->visible = false;
    for (uint64_t i = 0; i < 3 * Renderer::kReleaseDraws; ++i) renderer->draw(*stage);
    EXPECT_EQ(renderer->cacheSize().images, 2u);
    scenes.overlay()->view->visible = true;
    renderer->draw(*stage);
    auto later = picture("images/gone.png", 60);
    later->visible = false;
    scenes.current()->view->insert(later);

    scenes.hideOverlay();
    scenes.update();
    EXPECT_EQ(scenes.destroyedCount(), 1u);
    renderer->sceneDestroyed();
    for (uint64_t i = 0; i < Renderer::kReleaseDraws; ++i) renderer->draw(*stage);
    EXPECT_EQ(renderer->cacheSize().images, 1u);
    EXPECT_EQ(renderer->cacheSize().texts, 1u) << "the overlay's text goes too";

    later->visible = true;
    draw();
    Rgba kept = pixel(20, 30), again = pixel(60, 30);
    EXPECT_TRUE(kept.r > 240 && kept.g < 10) << "the shown picture kept its first decoding";
    EXPECT_TRUE(again.g > 240 && again.b < 10) << "the gone picture was freed and decoded afresh";
}

}  // namespace
}  // namespace vz::test
