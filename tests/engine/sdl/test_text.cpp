// Texts on SDL_ttf: measuring in content units with the bundled fonts, and
// drawing with wrap, alignment, colour and transforms.
#include "sdl_fixture.h"

namespace vz::test {
namespace {

// openWithFonts swaps the bundled fonts in behind the shared `measure`, the object that both
// direct calls and the Text nodes built here measure with. Until that happens it gives the
// estimate of 0.55 em per letter.
class TextTest : public RenderFixture {
protected:
    void openWithFonts(int outW, int outH, float contentW, float contentH, float scale) {
        resources.addRoot(VZ_SOURCE_DATA_DIR);
        open(outW, outH, contentW, contentH);
        // A fatal assertion leaves just this helper, so the calling test carries on after a
        // failure here; read this message first when later expectations fail too.
        ASSERT_TRUE(renderer->installTextMeasurer(measure, scale))
            << "bundled fonts not found under " << VZ_SOURCE_DATA_DIR;
    }
    // Lit columns and rows of the output.
    Bounds litBounds(int w, int h) const {
        // The box starts inside out so that the first lit pixel sets all four sides. On a black
        // output it stays that way, and checks such as xMin >= a or xMax <= b then pass, so
        // callers also need to test that something was drawn.
        Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!isBlack(x, y)) {
                    // These are pixel indices: one lit pixel in column 5 gives xMin and xMax both
                    // 5.
                    b.xMin = std::min(b.xMin, float(x)), b.xMax = std::max(b.xMax, float(x));
                    b.yMin = std::min(b.yMin, float(y)), b.yMax = std::max(b.yMax, float(y));
                }
        return b;
    }
};

const char* kRegular = "Rubik-Regular.ttf";

TEST_F(TextTest, MeasuredWidthGrowsWithTheTextAndIsPlausible) {
    openWithFonts(100, 100, 100, 100, 1);
    float last = 0;
    for (const char* s : {"i", "iii", "Hello", "Hello, world", "Hello, world and more"}) {
        // The last argument is the wrap width; 0 leaves the text unwrapped.
        TextSize t = (*measure)(kRegular, 20, s, 0);
        EXPECT_GT(t.width, last) << s;
        last = t.width;
        EXPECT_GT(t.height, 18) << s;
        EXPECT_LT(t.height, 32) << s;
    }
    // About half an em per letter at 20 units.
    float hello = (*measure)(kRegular, 20, "Hello", 0).width;
    // Five letters at half of 20 units come to about 50.
    EXPECT_GT(hello, 30);
    EXPECT_LT(hello, 80);
    // Twice the size, about twice the width; another pixel scale, about the same.
    EXPECT_NEAR((*measure)(kRegular, 40, "Hello", 0).width, 2 * hello, 0.1f * hello);
    EXPECT_NEAR(renderer->text().measure(kRegular, 20, "Hello", 0, 3).width, hello, 0.1f * hello);
    EXPECT_EQ((*measure)(kRegular, 20, "", 0).width, 0);
}

TEST_F(TextTest, WrappingAndNewlinesAddLines) {
    openWithFonts(100, 100, 100, 100, 2);
    float line = (*measure)(kRegular, 16, "word", 0).height;
    TextSize two = (*measure)(kRegular, 16, "one\ntwo", 0);
    EXPECT_NEAR(two.height, 2 * line, 0.25f * line);
    TextSize wrapped = (*measure)(kRegular, 16, "a sentence long enough to need three lines or more", 100);
    EXPECT_GE(wrapped.height, 2.7f * line);
    // At 2 pixels per unit, the extra 0.5 is one pixel.
    EXPECT_LE(wrapped.width, 100.5f);
    Text t(measure, "a sentence long enough to need three lines or more", kRegular, 16, 100);
    // A wrapped node reports its wrap width, not the narrower width of its longest line.
    EXPECT_EQ(t.width(), 100);
    EXPECT_NEAR(t.height(), wrapped.height, 0.01f);
}

TEST_F(TextTest, UnbundledFontsFallBackOnceAndTheAliasIsBundled) {
    openWithFonts(100, 100, 100, 100, 1);
    log->clear();
    EXPECT_GT((*measure)("Helvetica-Bold", 20, "Hello", 0).width, 20);
    // A second size of the same missing font must not warn again.
    EXPECT_GT((*measure)("Helvetica-Bold", 24, "Hello", 0).width, 20);
    EXPECT_GT((*measure)("ManMachineBB_bolditalic.ttf", 20, "Hello", 0).width, 20);
    int warnings = 0;
    for (const auto& l : log->lines()) warnings += l.find("Helvetica-Bold") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_FALSE(log->contains("ManMachineBB"));
}

TEST_F(TextTest, FontsOfSizesNoLongerDrawnAreClosed) {
    // Resizing the window sweeps through pixel sizes; each open font holds its
    // file open, so keeping every one would run the process out of files.
    openWithFonts(100, 100, 100, 100, 1);
    // The iterator's own descriptor is counted too, in both counts, so it cancels out of the
    // comparison.
    auto openFiles = [] {
        size_t n = 0;
        for (auto it = std::filesystem::directory_iterator("/proc/self/fd");
             it != std::filesystem::directory_iterator(); ++it)
            ++n;
        return n;
    };
    size_t before = openFiles();
    for (int px = 8; px < 1200; ++px) ASSERT_NE(renderer->text().font(kRegular, px), nullptr) << px;
    // The sweep asks for 1192 sizes, so a cache that kept them all would go far past this bound.
    EXPECT_LT(openFiles(), before + 100);
    // Size 20 came early in the sweep, so this draws it after 1179 larger ones.
    SDL_Surface* s = renderer->text().render(kRegular, 20, "still drawn", 0, TextAlign::Left);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->w, 20);
    // The caller owns the surface that render returns.
    SDL_FreeSurface(s);
}

TEST_F(TextTest, TheMeasurerGoesWithTheRenderer) {
    openWithFonts(100, 100, 100, 100, 1);
    float real = (*measure)(kRegular, 10, "ab", 0).width;
    // gtest runs TearDown again after the body, so it has to stand a second call.
    TearDown();
    // Back to the estimate of 0.55 em per letter, not a dangling measurer.
    EXPECT_FLOAT_EQ((*measure)(kRegular, 10, "ab", 0).width, 11.0f);
    // If the font also gave 11, the check above could not tell it from the estimate.
    EXPECT_NE(real, 11.0f);
}

TEST_F(TextTest, FontsMeasureOnlyTheTextsOfTheEngineTheyWereGiven) {
    openWithFonts(100, 100, 100, 100, 1);
    auto other = std::make_shared<TextMeasure>();
    Text mine(measure, "ab", kRegular, 10), theirs(other, "ab", kRegular, 10);
    EXPECT_NE(mine.width(), 11.0f);
    EXPECT_FLOAT_EQ(theirs.width(), 11.0f) << "another engine's texts keep their own measure";
}

TEST_F(TextTest, TextDrawsInItsColourInsideItsBox) {
    openWithFonts(200, 100, 200, 100, 1);
    auto t = make<Text>(measure, "Hello", kRegular, 30);
    t->x = 100, t->y = 50;
    t->color = {1, 0, 0, 1};
    stage->insert(t);
    draw();
    // Content and output are both 200 by 100, so content bounds compare directly with pixels; the
    // slack of 1 covers soft edges.
    Bounds box = t->contentBounds();
    Bounds lit = litBounds(200, 100);
    EXPECT_GT(litPixels(0, 0, 200, 100), 100);
    EXPECT_GE(lit.xMin, box.xMin - 1);
    EXPECT_LE(lit.xMax, box.xMax + 1);
    EXPECT_GE(lit.yMin, box.yMin - 1);
    EXPECT_LE(lit.yMax, box.yMax + 1);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (!isBlack(x, y)) {
                ASSERT_LT(pixel(x, y).g, 8) << "text pixels are red";
            }
}

TEST_F(TextTest, AlignmentPlacesLinesWithinTheWrapWidth) {
    struct Case {
        TextAlign align;
        bool left, middle, right;  // which thirds of the box get ink
    } cases[] = {{TextAlign::Left, true, false, false},
                 {TextAlign::Center, false, true, false},
                 {TextAlign::Right, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        openWithFonts(300, 100, 300, 100, 1);
        // Centred on 150, the 300 wide box fills the output, and its thirds are the three 100
        // pixel strips below.
        auto t = make<Text>(measure, "Hi", kRegular, 20, 300, c.align);
        t->x = 150, t->y = 50;
        stage->insert(t);
        draw();
        EXPECT_EQ(litPixels(0, 0, 100, 100) > 0, c.left);
        EXPECT_EQ(litPixels(100, 0, 200, 100) > 0, c.middle);
        EXPECT_EQ(litPixels(200, 0, 300, 100) > 0, c.right);
        TearDown();
    }
}

TEST_F(TextTest, RotatedTextRunsDownTheScreen) {
    openWithFonts(200, 200, 100, 100, 2);
    auto t = make<Text>(measure, "Wide words", kRegular, 12);
    t->x = t->y = 50;
    t->rotation = 90;
    stage->insert(t);
    draw();
    Bounds lit = litBounds(200, 200);
    EXPECT_GT(lit.height(), 2.5f * lit.width());
    // The node turns about its centre at 50 units, which is pixel 100 at this scale. A blank
    // output fails here, as its inverted bounds average to 0.
    EXPECT_NEAR((lit.yMin + lit.yMax) / 2, 100, 6);
}

}  // namespace
}  // namespace vz::test
