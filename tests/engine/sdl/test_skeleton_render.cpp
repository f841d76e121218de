// Skeletons as the SDL renderer draws them: attachments land where the pose
// puts them, upright, tinted, and a missing image shows a placeholder.
#include "engine/skeleton_view.h"
#include "sdl_fixture.h"

namespace vz::test {
namespace {

// An arm turned a quarter counter-clockwise (the export's y-up sense) carries
// a 40 x 10 bar centred 20 along it, so on screen the bar rises from the
// node's origin. A second slot shows an attachment whose image is missing.
const char* kArm = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "rotation": 90 } ],
  "slots": [ { "name": "bar", "bone": "arm", "attachment": "bar" },
             { "name": "ghost", "bone": "root" } ],
  "skins": { "default": {
    "bar": { "bar": { "x": 20, "width": 40, "height": 10 } },
    "ghost": { "ghost": { "x": -30, "width": 10, "height": 10 } } } }
})";

class SkeletonRender : public RenderFixture {
protected:
    void build() {
        dir_ = sdlTempDir("skeleton");
        writePng(dir_ / "images/arm/bar.png", 4, 4, {255, 255, 255, 255});
        resources.addRoot(dir_);
        open(200, 200, 100, 100);
        view = make<SkeletonView>(parseSkeletonData(kArm, {"images/arm/", 1, {}}, "arm", *log), log);
        ASSERT_TRUE(view->skeleton.data().loaded);
        view->x = 50, view->y = 80;
        stage->insert(view);
    }
    Rgba at(float x, float y) const { return pixel(int(x * 2), int(y * 2)); }
    std::shared_ptr<SkeletonView> view;

private:
    std::filesystem::path dir_;
};

TEST_F(SkeletonRender, RotatedAttachmentCoversItsPixelsUpright) {
    build();
    draw();
    for (Point p : {Point{50, 78}, Point{50, 60}, Point{46, 45}, Point{54, 42}}) {
        Rgba px = at(p.x, p.y);
        EXPECT_TRUE(px.r > 240 && px.g > 240 && px.b > 240) << "expected the bar at " << p.x << "," << p.y;
    }
    // Not below the origin (it would be if y were not flipped), nor lying flat.
    for (Point p : {Point{50, 85}, Point{50, 110 - 12}, Point{70, 78}, Point{58, 60}, Point{50, 38}})
        EXPECT_TRUE(isBlack(int(p.x * 2), int(p.y * 2))) << "expected black at " << p.x << "," << p.y;
}

TEST_F(SkeletonRender, TintAndNodeAlphaMultiplyTheSlotColour) {
    build();
    view->skeleton.setFColor(1, 0, 0.5f);
    view->alpha = 0.5f;
    draw();
    Rgba px = at(50, 60);
    EXPECT_NEAR(px.r, 128, 4);
    EXPECT_LT(px.g, 6);
    EXPECT_NEAR(px.b, 64, 4);
}

TEST_F(SkeletonRender, MissingAttachmentImageShowsAPlaceholderAndWarnsOnce) {
    build();
    ASSERT_TRUE(view->skeleton.setAttachment("ghost", "ghost"));
    log->clear();
    draw();
    draw();
    Rgba px = at(20, 80);  // 30 to the left of the origin
    EXPECT_TRUE(px.r > 200 && px.b > 200 && px.g < 60) << px.r << "," << px.g << "," << px.b;
    int warnings = 0;
    for (const auto& l : log->lines()) warnings += l.find("images/arm/ghost.png") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_GT(at(50, 60).g, 240);  // the rest still draws
}

}  // namespace
}  // namespace vz::test
