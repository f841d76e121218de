// Scene moves through the engine: the event order of a transition and its
// timing, touches during it, unknown names, rebuilding removed scenes, the
// previous scene's name and overlays (modal or not, faded or not).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace vz::test {
namespace {

// Logs every scene event as "name:event" and owns one 100 x 40 button.
class Probe : public Scene {
public:
    // The log is kept by reference, so the vector must outlive the scene; the member order in
    // World sees to that.
    Probe(std::vector<std::string>& log, float buttonY) : log_(log), buttonY_(buttonY) {}
    // Keeps the params for a test to read and puts the button into the scene's view. The button is
    // named after its scene, so the one of scene pop is found on the stage as pop.button.
    void create(const Params& params) override {
        note("create");
        createParams = params;
        auto b = make<Rect>(100, 40);
        b->name = name + ".button";
        b->x = 160, b->y = buttonY_;
        b->addTouch([this](TouchEvent& e) {
            // Only the press is logged, so a press and release leave a single entry.
            if (e.phase == TouchPhase::Began) note("tap");
            return true;
        });
        view->insert(b);
    }
    void show(ScenePhase phase, const Params& params) override {
        note(phase == ScenePhase::Will ? "show will" : "show did");
        // Overwritten in both phases, so it holds what the latest show call passed.
        showParams = params;
    }
    void hide(ScenePhase phase) override { note(phase == ScenePhase::Will ? "hide will" : "hide did"); }
    void destroy() override { note("destroy"); }

    Params createParams, showParams;

private:
    // Scenes write into one shared list, which is what lets a test compare the order of events
    // across two scenes.
    void note(const std::string& what) { log_.push_back(name + ":" + what); }
    std::vector<std::string>& log_;
    float buttonY_;
};

// An engine with four registered scenes. Moves wait for the next step, so go and overlay ask for
// one and then step once; with default options a scene change is complete after that step.
struct World {
    std::vector<std::string> log;  // declared first: scenes still log while the engine goes away
    Engine eng{320, 568};

    World() {
        // These three place their buttons at the same spot, while pop places its own at y 400. A
        // tap aimed at a.button therefore misses the overlay's button.
        for (const char* n : {"a", "b", "c"})
            eng.scenes->registerScene(n, [this] { return std::make_unique<Probe>(log, 100.0f); });
        eng.scenes->registerScene("pop", [this] { return std::make_unique<Probe>(log, 400.0f); });
    }
    void go(const std::string& name, SceneOptions o = {}) {
        // A failed ASSERT leaves only this helper: the step is skipped, but the calling test runs
        // on.
        ASSERT_TRUE(eng.scenes->gotoScene(name, std::move(o)));
        eng.step(Engine::kStepMs);
    }
    void overlay(const std::string& name, SceneOptions o = {}) {
        ASSERT_TRUE(eng.scenes->showOverlay(name, std::move(o)));
        eng.step(Engine::kStepMs);
    }
    // Presses and releases on the centre of the named object; false when there is none.
    bool tap(const std::string& name) {
        Node* n = eng.stage->find(name);
        if (!n) return false;
        // The name only supplies the position. The touch goes to whatever takes it at that point,
        // so a true result does not mean that the named object was reached.
        Bounds b = n->contentBounds();
        float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        eng.postTouch(TouchPhase::Began, x, y);
        eng.postTouch(TouchPhase::Ended, x, y);
        eng.step(Engine::kStepMs);
        return true;
    }
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // The cast holds because World registers nothing but Probe. For a scene that was removed, find
    // gives null and so does this.
    Probe* probe(const std::string& name) { return static_cast<Probe*>(eng.scenes->find(name)); }
};

TEST(Scenes, TransitionEventOrderAndTiming) {
    // A fade is two tweens back to back; the second starts on the frame the
    // first ends, so it may finish up to a frame late.
    const struct {
        const char* what;
        Effect effect;
        // Times are in milliseconds; slack is how much past the nominal end the transition may
        // still finish.
        double time, slack;
    } cases[] = {{"cross-fade", Effect::CrossFade, 400, 1},
                 {"fade", Effect::Fade, 400, Engine::kStepMs + 1},
                 {"none", Effect::None, 0, 0}};
    // One order serves for each effect. The first three events come before the fade has run, the
    // last two when it is over.
    const std::vector<std::string> order{"b:create", "a:hide will", "b:show will", "a:hide did", "b:show did"};
    for (const auto& c : cases) {
        // A new World per row, since a scene kept from an earlier row would log no create.
        World w;
        w.go("a");
        w.log.clear();
        ASSERT_TRUE(w.eng.scenes->gotoScene("b", {.effect = c.effect, .time = c.time}));
        EXPECT_EQ(w.eng.scenes->currentName(), "a") << "moves wait for the next step";
        if (c.time > 0) {
            // One millisecond short of the end, neither did event may have come. The cross-fade is
            // looked at again at 399 + 1 + 1 = 401 ms, the plain fade one frame later still.
            w.eng.runFor(c.time - 1);
            EXPECT_EQ(w.log, std::vector<std::string>(order.begin(), order.begin() + 3)) << c.what;
            EXPECT_TRUE(w.eng.scenes->transitioning()) << c.what;
            w.eng.runFor(1 + c.slack);
        } else {
            w.eng.step(Engine::kStepMs);
        }
        EXPECT_EQ(w.log, order) << c.what;
        EXPECT_FALSE(w.eng.scenes->transitioning());
        EXPECT_EQ(w.eng.scenes->currentName(), "b");
        EXPECT_FALSE(w.eng.scenes->find("a")->view->visible) << c.what;
        EXPECT_EQ(w.eng.scenes->find("a")->view->alpha, 1) << "ready to be shown again";
        EXPECT_EQ(w.eng.scenes->find("b")->view->alpha, 1) << c.what;
    }
}

TEST(Scenes, CrossFadeBlendsBothScenesAndBlocksTouches) {
    World w;
    w.go("a");
    w.log.clear();
    w.eng.scenes->gotoScene("b", {.effect = Effect::CrossFade, .time = 400});
    // Halfway through the 400 ms one scene has faded down and the other up to about 0.5; the
    // tolerance leaves room for stepping in whole frames.
    w.eng.runFor(200);
    EXPECT_NEAR(w.eng.scenes->find("a")->view->alpha, 0.5, 0.05);
    EXPECT_NEAR(w.eng.scenes->find("b")->view->alpha, 0.5, 0.05);
    EXPECT_TRUE(w.eng.stage->blocked);
    // The tap returns true because the button is on the stage; that neither scene logs it shows
    // that the touch was held back.
    ASSERT_TRUE(w.tap("b.button"));
    EXPECT_FALSE(w.logged("b:tap"));
    EXPECT_FALSE(w.logged("a:tap"));

    // With the 200 ms before and the step of the tap, this goes well past the end at 400 ms.
    w.eng.runFor(300);
    EXPECT_FALSE(w.eng.stage->blocked);
    ASSERT_TRUE(w.tap("b.button"));
    EXPECT_TRUE(w.logged("b:tap"));
}

TEST(Scenes, ParamsReachCreateAndShow) {
    World w;
    w.go("a", {.params = {{"level", 3}}});
    EXPECT_EQ(w.probe("a")->createParams["level"], 3);
    EXPECT_EQ(w.probe("a")->showParams["level"], 3);
}

TEST(Scenes, UnknownSceneIsRefusedAndTheCurrentOneStays) {
    World w;
    w.go("a");
    w.log.clear();
    w.eng.log->setEcho(false);
    bool ok = w.eng.scenes->gotoScene("nowhere", {.effect = Effect::CrossFade});
    EXPECT_FALSE(ok);
    EXPECT_TRUE(w.eng.log->contains("ERROR")) << "the refusal is logged as an error";
    EXPECT_TRUE(w.eng.log->contains("nowhere"));
    // A full second gives a transition started by mistake time to show itself in the log or in a
    // stage left blocked.
    w.eng.runFor(1000);
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(w.eng.scenes->currentName(), "a");
    EXPECT_FALSE(w.eng.stage->blocked);
    ASSERT_TRUE(w.tap("a.button"));
    EXPECT_TRUE(w.logged("a:tap"));
}

// Scene a is removed while b is current, so going back to a must create it again. Scene b was
// merely hidden, and going back to it must not.
TEST(Scenes, RemovedSceneIsBuiltAnewKeptOneIsNot) {
    World w;
    w.go("a");
    w.go("b");
    w.eng.scenes->removeScene("a");
    w.eng.step(Engine::kStepMs);
    EXPECT_TRUE(w.logged("a:destroy"));
    EXPECT_EQ(w.eng.scenes->find("a"), nullptr);
    EXPECT_EQ(w.eng.stage->find("a.button"), nullptr) << "its view left the stage";

    w.log.clear();
    w.go("a");
    EXPECT_EQ(w.log, (std::vector<std::string>{"a:create", "b:hide will", "a:show will", "b:hide did", "a:show did"}));

    w.log.clear();
    w.go("b");
    EXPECT_EQ(w.log, (std::vector<std::string>{"a:hide will", "b:show will", "a:hide did", "b:show did"}))
        << "b was kept: no second create";
    // Both buttons lie at the same spot, so the logged name tells which scene the touch reached.
    ASSERT_TRUE(w.tap("b.button"));
    EXPECT_TRUE(w.logged("b:tap")) << "the kept scene is on top again";
}

TEST(Scenes, PreviousName) {
    World w;
    EXPECT_EQ(w.eng.scenes->previousName(), "");
    w.go("a");
    w.go("b");
    w.go("c");
    EXPECT_EQ(w.eng.scenes->previousName(), "b");
    // The previous scene is the one just left, not the one below in a stack: after a, b, c, a it
    // is c.
    w.go("a");
    EXPECT_EQ(w.eng.scenes->previousName(), "c");
    EXPECT_EQ(w.eng.scenes->currentName(), "a");
}

TEST(Scenes, ModalOverlaySwallowsTouchesBelowNonModalLetsThemThrough) {
    for (bool modal : {true, false}) {
        World w;
        w.go("a");
        w.overlay("pop", {.isModal = modal});
        EXPECT_EQ(w.eng.scenes->overlayName(), "pop");
        // This point lies away from the overlay's button, so scene a gets the tap unless the
        // overlay as a whole swallows it.
        ASSERT_TRUE(w.tap("a.button"));
        EXPECT_EQ(w.logged("a:tap"), !modal) << (modal ? "modal" : "non-modal");
        ASSERT_TRUE(w.tap("pop.button"));
        EXPECT_TRUE(w.logged("pop:tap")) << (modal ? "modal" : "non-modal");
    }
}

TEST(Scenes, HideOverlayDestroysItAndFreesTheSceneBelow) {
    World w;
    w.go("a");
    w.overlay("pop", {.isModal = true});
    w.log.clear();
    w.eng.scenes->hideOverlay();
    w.eng.step(Engine::kStepMs);
    // With no effect given, both hide phases and the destroy come within one step.
    EXPECT_EQ(w.log, (std::vector<std::string>{"pop:hide will", "pop:hide did", "pop:destroy"}));
    EXPECT_EQ(w.eng.scenes->overlay(), nullptr);
    EXPECT_EQ(w.eng.scenes->overlayName(), "");
    EXPECT_EQ(w.eng.stage->find("pop.button"), nullptr);
    ASSERT_TRUE(w.tap("a.button"));
    EXPECT_TRUE(w.logged("a:tap")) << "the modal blocker went with it";
}

TEST(Scenes, GoingToASceneHidesTheOverlayFirst) {
    World w;
    w.go("a");
    w.overlay("pop");
    w.log.clear();
    w.go("b");
    // The overlay is torn down completely before b is even created; after that comes the usual
    // order of a scene change, all in the same step.
    EXPECT_EQ(w.log, (std::vector<std::string>{"pop:hide will", "pop:hide did", "pop:destroy", "b:create",
                                               "a:hide will", "b:show will", "a:hide did", "b:show did"}));
    EXPECT_EQ(w.eng.scenes->overlay(), nullptr);
}

TEST(Scenes, OverlayFadesInAndOut) {
    World w;
    w.go("a");
    w.log.clear();
    w.eng.scenes->showOverlay("pop", {.effect = Effect::Fade, .time = 300});
    w.eng.runFor(150);
    ASSERT_NE(w.eng.scenes->overlay(), nullptr);
    // This pointer is read again during the fade-out below, but no more once the overlay has been
    // destroyed.
    Node* panel = w.eng.stage->find("pop.button");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->worldAlpha(), 0.5, 0.06);
    EXPECT_FALSE(w.logged("pop:show did"));
    // 150 + 152 = 302 ms, just past the 300 ms of the fade.
    w.eng.runFor(152);
    EXPECT_TRUE(w.logged("pop:show did"));
    EXPECT_EQ(panel->worldAlpha(), 1);

    w.log.clear();
    w.eng.scenes->hideOverlay(Effect::Fade, 300);
    w.eng.step(Engine::kStepMs);
    // From the first step of the fade-out there is no current overlay any more, yet its view stays
    // on the stage until the fade ends. The button can therefore still be found and tapped, and
    // must not react.
    EXPECT_EQ(w.eng.scenes->overlay(), nullptr);
    EXPECT_EQ(w.log, std::vector<std::string>{"pop:hide will"});
    ASSERT_TRUE(w.tap("pop.button"));
    EXPECT_FALSE(w.logged("pop:tap")) << "a leaving overlay takes no touches";
    // About a third of the way through the fade, so the alpha must lie clearly between its two
    // ends.
    w.eng.runFor(100);
    EXPECT_GT(panel->worldAlpha(), 0.1);
    EXPECT_LT(panel->worldAlpha(), 0.9);
    w.eng.runFor(200);
    EXPECT_EQ(w.log, (std::vector<std::string>{"pop:hide will", "pop:hide did", "pop:destroy"}));
    EXPECT_EQ(w.eng.stage->find("pop.button"), nullptr);
}

TEST(Scenes, TheSceneBelowTakesNoTouchWhileAnOverlayComesOrGoes) {
    for (bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "non-modal");
        World w;
        w.go("a");
        Node* below = w.eng.stage->find("a.button");
        // The point is worked out once here so that press and release can be posted in different
        // steps, which World's tap does not allow.
        Bounds b = below->contentBounds();
        const float x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        // Tells whether a:tap has been logged since the log was last cleared, not whether this
        // very tap did it, so the log must be free of it beforehand.
        auto tapBelow = [&] {
            w.eng.postTouch(TouchPhase::Began, x, y);
            w.eng.postTouch(TouchPhase::Ended, x, y);
            w.eng.step(Engine::kStepMs);
            return w.logged("a:tap");
        };
        // Asked for, not yet built: a press in the same frame is the overlay's.
        ASSERT_TRUE(w.eng.scenes->showOverlay("pop", {.effect = Effect::Fade, .time = 300, .isModal = modal}));
        w.eng.postTouch(TouchPhase::Began, x, y);
        w.eng.step(Engine::kStepMs);
        w.eng.postTouch(TouchPhase::Ended, x, y);
        w.eng.step(Engine::kStepMs);
        EXPECT_FALSE(w.logged("a:tap")) << "right after the request";
        w.eng.runFor(100);
        EXPECT_FALSE(tapBelow()) << "while it fades in";
        ASSERT_TRUE(w.tap("pop.button"));
        EXPECT_TRUE(w.logged("pop:tap")) << "its own objects take touches while it fades in";
        // Together with the 100 ms and the steps above this passes the 300 ms; from here on only a
        // modal overlay still holds touches back.
        w.eng.runFor(250);
        EXPECT_EQ(tapBelow(), !modal) << "faded in";
        w.log.clear();

        w.eng.scenes->hideOverlay(Effect::Fade, 300);
        w.eng.step(Engine::kStepMs);
        // Pressed during the fade-out and released after the overlay is gone, since 400 ms is
        // longer than the fade. The release must not turn into a tap on the scene below.
        w.eng.postTouch(TouchPhase::Began, x, y);
        w.eng.runFor(400);
        w.eng.postTouch(TouchPhase::Ended, x, y);
        w.eng.step(Engine::kStepMs);
        EXPECT_TRUE(w.logged("pop:destroy"));
        EXPECT_FALSE(w.logged("a:tap")) << "a touch begun while it faded out stays with it";
        EXPECT_TRUE(tapBelow()) << "gone";
        EXPECT_EQ(w.eng.stage->find("modalBlocker"), nullptr);
    }
}

TEST(Scenes, AMoveToASceneThatCannotBeBuiltYetWaitsWithTheMovesBehindIt) {
    World w;
    w.go("a");
    bool ready = false;
    // Captures ready by reference, so setting it later releases the waiting move. Until then b and
    // pop cannot be built.
    w.eng.scenes->canBuild = [&](const std::string& name) { return ready || name == "a"; };
    w.log.clear();
    ASSERT_TRUE(w.eng.scenes->gotoScene("b"));
    // Accepted at once, but it stands behind the move to b and must not overtake it.
    ASSERT_TRUE(w.eng.scenes->showOverlay("pop"));
    w.eng.runFor(1000);
    EXPECT_TRUE(w.log.empty()) << "nothing is built while it waits";
    EXPECT_EQ(w.eng.scenes->currentName(), "a");
    EXPECT_EQ(w.eng.scenes->waitingFor(), "b");
    // Passes as well when a.button is not found, because the right-hand side is then not
    // evaluated.
    EXPECT_FALSE(w.tap("a.button") && w.logged("a:tap")) << "the screen left behind takes no touches";

    ready = true;
    // A single step carries out both waiting moves.
    w.eng.step(Engine::kStepMs);
    EXPECT_EQ(w.eng.scenes->currentName(), "b");
    EXPECT_EQ(w.eng.scenes->overlayName(), "pop") << "the moves behind it follow in order";
    EXPECT_EQ(w.eng.scenes->waitingFor(), "");
    EXPECT_FALSE(w.eng.stage->blocked);
    ASSERT_TRUE(w.tap("pop.button"));
    EXPECT_TRUE(w.logged("pop:tap"));
}

}  // namespace
}  // namespace vz::test
