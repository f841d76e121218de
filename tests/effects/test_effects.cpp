// Battle effects: the power-up, explosion, particle, loot box and minimap
// kinds by name, where they stand, their authored-speed clock, the power-up
// and explosion operations, the loot box's slide, tutorial step and prize,
// the minimap's animation names, and what a missing export leaves.
#include <gtest/gtest.h>

#include <fstream>

#include "effects/registry.h"
#include "harness.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// One bone with a 40 x 20 attachment "glow"; each animation moves the bone
// from x 0 to 100 over its length. Every export holds every animation; the
// lootbox's "open" carries the export's "open" event halfway.
struct Anim {
    std::string name;
    float seconds;
};
// The tests' waits are worked out from these lengths, so a change to one changes what they expect.
// The loop adds eight names, stage1boss to stage4miniboss.
std::vector<Anim> fixtureAnimations() {
    std::vector<Anim> a = {{"use", 0.6f},  {"loop", 0.5f},  {"animation", 0.4f}, {"DeathParticles", 1},
                           {"move", 0.5f}, {"open", 0.75f}, {"idleOpen", 1},     {"close", 0.3f}};
    for (int n = 1; n <= 4; ++n)
        for (const char* v : {"boss", "miniboss"}) a.push_back({"stage" + std::to_string(n) + v, 0.5f});
    return a;
}

// Writes the export as JSON text by hand. A first key without a time stands at 0, and the second,
// at the animation's length, sets its duration.
std::string exportText() {
    std::string anims;
    for (const Anim& a : fixtureAnimations()) {
        if (!anims.empty()) anims += ",";
        anims += "\"" + a.name + "\": { \"bones\": { \"body\": { \"translate\": [ { \"x\": 0 }, { \"time\": ";
        anims += std::to_string(a.seconds) + ", \"x\": 100 } ] } }";
        // Half of the 0.75 s given to "open" above; the two have to change together.
        if (a.name == "open") anims += ", \"events\": [ { \"time\": 0.375, \"name\": \"open\" } ]";
        anims += " }";
    }
    return R"({ "skeleton": { "spine": "4.0.64" },
  "bones": [ { "name": "root" }, { "name": "body", "parent": "root" } ],
  "slots": [ { "name": "body", "bone": "body", "attachment": "glow" } ],
  "skins": [ { "name": "default", "attachments": { "body": { "glow": { "width": 40, "height": 20 } } } } ],
  "events": { "open": {} },
  "animations": { )" +
           anims + " } }";
}

// Each of these files gets the same text, so what an effect plays, and at what size, comes from
// its own kind and not from the export.
const char* kExports[] = {"powerupCure.json",
                          "powerupFreeze.json",
                          "powerupHealth.json",
                          "powerupMultiplier.json",
                          "powerupShield.json",
                          "explosion_small_refined.json",
                          "explosion_medium_refined.json",
                          "explosion_large_refined.json",
                          "DeathParticles.json",
                          "lootbox.json",
                          "minimap.json"};

// Gives each test a fresh directory of exports, a harness that reads them, and a registry whose
// hooks point at plain nodes and counters. Members are built in the order declared, before the
// constructor body runs: root is there to be filled, and fx comes after the harness whose game it
// takes. The hooks capture this, so they see what a test changes later.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        h.log().setEcho(false);
        for (const char* file : kExports) std::ofstream(root / file) << exportText();
        // Put in front, so these files win over real exports of the same name.
        h.engine->resources.prependRoot(root);
        h.useFreshRecord();

        // The elements some effects stand on, inside a scene group that is itself offset.
        auto scene = make<Group>();
        // The offsets add up to the places expected below: hero at 64, 300 + 10 = 310; meter at
        // 200 + 30 = 230, 40 + 5 + 10 = 55; inputs at 160, 420 + 10 = 430.
        scene->y = 10;
        h.engine->stage->insert(scene);
        hero = make<Group>();
        hero->x = 64, hero->y = 300;
        scene->insert(hero);
        auto meterFrame = make<Group>();
        meterFrame->x = 200, meterFrame->y = 40;
        scene->insert(meterFrame);
        meter = make<Rect>(80, 6);
        meter->x = 30, meter->y = 5;
        meterFrame->insert(meter);
        inputs = make<Rect>(300, 40);
        inputs->x = 160, inputs->y = 420;
        scene->insert(inputs);
        fx.hooks().playerGroup = [this] { return hero; };
        fx.hooks().enemyProgressBar = [this] { return meter; };
        fx.hooks().inputsDisplayBG = [this] { return inputs; };
        fx.hooks().getPrize = [this] { ++prizes; };
        fx.hooks().tutorialFunction = [this](int step, std::function<void()> done) {
            // Keeps the callback without calling it, so a test decides when the step is dismissed.
            tutorialSteps.push_back(step);
            tutorialDone = std::move(done);
        };
    }
    ~EffectsTest() override { std::filesystem::remove_all(root); }
    bool stepSeen(int step) { return h.game->loadedSettings.tutorialSeen(step); }

    std::filesystem::path root = freshDir("effect-skeletons");
    Harness h{"effects"};
    EffectRegistry fx{*h.game};
    NodePtr hero, meter, inputs;
    int prizes = 0;
    std::vector<int> tutorialSteps;
    std::function<void()> tutorialDone;
};

TEST_F(EffectsTest, EveryKindStandsWhereItShouldWithItsArtAndClock) {
    const float cx = 160, bottom = 568;
    struct Row {
        const char* kind;
        float scale;
        const char* folder;
        Point at;
        const char* first;  // "" none
    } rows[] = {
        {"powerupCure", 0.25f, "images/powerUpEffects/", {cx, bottom - 152}, ""},
        {"powerupFreeze", 0.1f, "images/powerUpEffects/", {230, 55}, ""},
        {"powerupHealth", 0.5f, "images/powerUpEffects/", {64, 310}, ""},
        {"powerupMultiplier", 0.42f, "images/powerUpEffects/", {160, 430}, ""},
        {"powerupShield", 0.3f, "images/powerUpEffects/", {64, 310}, ""},
        {"explosionSmall", 1, "images/explosion_small/", {148, 375}, "animation"},
        {"explosionMedium", 1, "images/explosion_medium/", {0, 0}, "animation"},
        {"explosionLarge", 0.5f, "images/explosion_large/", {0, 0}, "animation"},
        {"deathParticles", 1, "images/DeathParticle/", {148, 375}, "DeathParticles"},
        {"lootbox", 0.15f, "images/lootbox/", {225, 187.5f}, "move"},
        {"minimap", 0.5f, "images/minimap/", {cx, bottom - 166}, ""},
    };
    // The rows with an empty first play nothing until they are told to move; the others are
    // looping as soon as they are created.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        auto e = fx.create(r.kind);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->skeleton().data().loaded);
        EXPECT_EQ(e->group->x, r.at.x);
        EXPECT_EQ(e->group->y, r.at.y);
        EXPECT_EQ(e->state().animationName(), r.first);
        if (*r.first) {
            EXPECT_TRUE(e->state().loop());
        }
        auto quads = e->view().quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].image, std::string(r.folder) + "glow.png");
        // The 40 wide attachment comes out at the kind's scale, such as 40 * 0.25 = 10 for
        // powerupCure.
        EXPECT_FLOAT_EQ(e->skeleton().slots[0].attachment->width, 40 * r.scale);
        if (*r.first) {
            // Authored speed: the clock is the frame time in seconds.
            h.runFor(100);
            // Measured between two moments because a new effect's clock starts a step late, as the
            // explosion test shows.
            float before = e->state().trackTime();
            h.runFor(300);
            EXPECT_NEAR(e->state().trackTime() - before, 0.3f, 1e-4f);
        }
        e->remove();
    }
    EXPECT_FALSE(h.log().contains("screen centre"));
}

TEST_F(EffectsTest, PowerupMoveAndTheTimeLeftItsUsersWaitFor) {
    struct Row {
        const char* kind;
        const char* animation;
        bool loop;
    } rows[] = {{"powerupCure", "use", false},
                {"powerupFreeze", "use", false},
                {"powerupHealth", "use", false},
                {"powerupMultiplier", "loop", true},
                {"powerupShield", "loop", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        auto p = fx.createAs<PowerupEffect>(r.kind);
        ASSERT_NE(p, nullptr);
        h.runFor(200);
        EXPECT_FALSE(p->state().hasAnimation());  // the setup pose until move
        EXPECT_EQ(p->timeLeft(), 0);
        p->move();
        EXPECT_EQ(p->state().animationName(), r.animation);
        EXPECT_EQ(p->state().loop(), r.loop);
        // The fixture's lengths of "loop" and "use"; after 300 ms that leaves 0.2 s and 0.3 s.
        float length = r.loop ? 0.5f : 0.6f;
        EXPECT_FLOAT_EQ(p->duration(), length);
        EXPECT_FLOAT_EQ(p->timeLeft(), length);
        h.runFor(300);
        EXPECT_NEAR(p->timeLeft(), length - 0.3f, 1e-4f);
        // Past the first cycle a looping effect has no time left, so the
        // removal after a blocked blow comes at once; a "use" effect is done.
        h.runFor(400);
        EXPECT_EQ(p->timeLeft(), 0);
        // A finished "use" stays the current animation; it is not cleared at its end.
        EXPECT_EQ(p->state().animationName(), r.animation);
        p->pause();
        p->remove();
    }
}

TEST_F(EffectsTest, UsedAsThePowerUpBarDoesRemovedFromItsOwnTimer) {
    auto p = fx.createAs<PowerupEffect>("powerupHealth");
    std::weak_ptr<PowerupEffect> watch = p;
    h.engine->stage->insert(p->group);
    p->move();
    // Due at 600 ms, the length of "use", so 590 ms is still too early and 640 ms is past it. The
    // lambda takes p by reference and so does not keep the effect alive: reset() inside it drops
    // the last owner, which watch then confirms.
    h.engine->timers.after(p->timeLeft() * 1000, [&] {
        p->pause();
        p->remove();
        p->group->removeSelf();
        p.reset();
    });
    h.runFor(590);
    ASSERT_NE(p, nullptr);
    h.runFor(50);
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(watch.expired());
    h.runFor(100);
}

TEST_F(EffectsTest, ExplosionStopPlaysFromTheStartAndRemoveIsPerEffect) {
    auto first = fx.createAs<Explosion>("explosionSmall");
    // For an explosion stop() is the call that starts the show: it goes back to time 0 and plays
    // on.
    first->stop();
    h.runFor(250);
    // The first step after creation adds no time, hence one step less than 250 ms.
    ASSERT_NEAR(first->state().trackTime(), 0.25f - Engine::kStepMs / 1000, 1e-3f);
    // A second one while the first is still on screen starts from its beginning.
    auto second = fx.createAs<Explosion>("explosionSmall");
    h.runFor(100);
    second->stop();
    EXPECT_EQ(second->state().trackTime(), 0);
    EXPECT_FLOAT_EQ(second->timeLeft(), 0.4f);
    EXPECT_EQ(second->state().animationName(), "animation");
    EXPECT_TRUE(second->state().loop());

    float firstTime = first->state().trackTime();
    // Removing the first must not touch the second, which gains the full 200 ms from its rewind.
    first->remove();
    h.runFor(200);
    EXPECT_EQ(first->state().trackTime(), firstTime);  // stopped where it was, not rewound
    EXPECT_NEAR(second->state().trackTime(), 0.2f, 1e-3f);
    first->remove();
}

TEST_F(EffectsTest, PauseFreezesAnEffectAndResumeContinuesSmoothly) {
    auto e = fx.create("deathParticles");
    h.runFor(300);
    // Bone 0 is the root, which no animation moves; bone 1 is "body", whose x follows the clock.
    float time = e->state().trackTime(), x = e->skeleton().bones[1].x;
    e->pause();
    h.runFor(2000);
    EXPECT_EQ(e->state().trackTime(), time);
    EXPECT_EQ(e->skeleton().bones[1].x, x);
    e->resume();
    // One step on, the clock has gained one step and not the 2 s spent paused.
    h.engine->step(Engine::kStepMs);
    EXPECT_NEAR(e->state().trackTime() - time, Engine::kStepMs / 1000, 1e-5f);
}

TEST_F(EffectsTest, LootboxSlidesShowsStepEightOpensThenReportsThePrizeOnce) {
    auto box = fx.createAs<Lootbox>("lootbox");
    h.engine->stage->insert(box->group);
    // The slide runs 189 to the left and ends at 225, the box's own place, so the caller first
    // shifts it to 225 + 189 = 414. Over 400 ms it is half way at 200 ms: 414 - 94.5 = 319.5.
    box->group->x += 189;
    box->move();
    EXPECT_EQ(box->state().animationName(), "move");
    EXPECT_FALSE(box->state().loop());
    // The slide takes the length of "move" (0.5 s) times 800 ms.
    h.runFor(200);
    EXPECT_NEAR(box->group->x, 414 - 189 * 0.5f, 1);
    EXPECT_TRUE(tutorialSteps.empty());
    h.runFor(210);
    EXPECT_EQ(box->group->x, 225);
    ASSERT_EQ(tutorialSteps, std::vector<int>{8});
    EXPECT_EQ(box->state().animationName(), "move");  // waits for the step to be dismissed
    EXPECT_FALSE(stepSeen(8));

    // However long the step stays up, the box waits; the callback both marks the step seen and
    // starts "open".
    h.runFor(1000);
    tutorialDone();
    EXPECT_TRUE(stepSeen(8));
    EXPECT_EQ(box->state().animationName(), "open");
    // Not at the start of "open", nor at its "open" event: at its end.
    h.runFor(500);
    EXPECT_EQ(prizes, 0);
    h.runFor(300);
    EXPECT_EQ(prizes, 1);
    EXPECT_EQ(box->state().animationName(), "idleOpen");
    EXPECT_TRUE(box->state().loop());
    // Three more rounds of "idleOpen" must not count as further completions.
    h.runFor(3000);
    EXPECT_EQ(prizes, 1);

    box->close();
    EXPECT_EQ(box->state().animationName(), "close");
    // Once "close" (0.3 s) ends the box goes back to "move", this time looping and with no new
    // tutorial step or prize to follow.
    h.runFor(400);
    EXPECT_EQ(box->state().animationName(), "move");
    EXPECT_TRUE(box->state().loop());
    EXPECT_EQ(prizes, 1);
    EXPECT_EQ(tutorialSteps.size(), 1u);
}

TEST_F(EffectsTest, LootboxOpensAtOnceWhenStepEightWasSeenOrCannotBeShown) {
    for (bool noOverlay : {false, true}) {
        SCOPED_TRACE(noOverlay ? "no tutorial overlay" : "step seen");
        prizes = 0;
        tutorialSteps.clear();
        if (noOverlay)
            fx.hooks().tutorialFunction = nullptr;
        else
            h.game->loadedSettings.markTutorialSeen(8);
        auto box = fx.createAs<Lootbox>("lootbox");
        box->move();
        h.runFor(410);
        EXPECT_TRUE(tutorialSteps.empty());
        EXPECT_EQ(box->state().animationName(), "open");
        h.runFor(800);
        EXPECT_EQ(prizes, 1);
    }
}

TEST_F(EffectsTest, GetPrizeMayRemoveAndDropTheBoxFromInsideTheCompletion) {
    h.game->loadedSettings.markTutorialSeen(8);
    auto box = fx.createAs<Lootbox>("lootbox");
    std::weak_ptr<Lootbox> watch = box;
    h.engine->stage->insert(box->group);
    // Called while the box is still finishing its own animation. After reset() the test holds no
    // reference, so the box has to survive until its completion returns and be freed after that; a
    // second remove() must do no harm.
    fx.hooks().getPrize = [&] {
        ++prizes;
        box->remove();
        box->remove();
        box->group->removeSelf();
        box.reset();
    };
    box->move();
    h.runFor(2000);
    EXPECT_EQ(prizes, 1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(EffectsTest, RemovedLootboxRewindsPausesAndNeverReportsAPrize) {
    auto box = fx.createAs<Lootbox>("lootbox");
    box->move();
    h.runFor(200);  // mid-slide
    // Unlike an explosion, which keeps its time, a removed box goes back to 0. The slide's end,
    // due 200 ms later, must then not bring up step 8.
    box->remove();
    EXPECT_FALSE(box->runTime);
    EXPECT_EQ(box->state().trackTime(), 0);
    EXPECT_EQ(box->state().animationName(), "move");
    h.runFor(2000);
    EXPECT_TRUE(tutorialSteps.empty());
    EXPECT_EQ(prizes, 0);

    // The battle screen left while step 8 was up: the step still counts as seen.
    auto other = fx.createAs<Lootbox>("lootbox");
    other->move();
    h.runFor(410);
    ASSERT_EQ(tutorialSteps.size(), 1u);
    // The test still holds the box, so the late callback has an object to reach: it records the
    // step but must not open a removed box.
    other->remove();
    tutorialDone();
    h.runFor(2000);
    EXPECT_TRUE(stepSeen(8));
    EXPECT_EQ(prizes, 0);
}

TEST_F(EffectsTest, MinimapPlaysTheBossVariantOnEveryEncounterOfABossLevel) {
    struct Row {
        int level, count;
        const char* animation;
    } rows[] = {
        {1, 1, "stage1miniboss"}, {2, 1, "stage1boss"},      {2, 2, "stage2boss"},
        {2, 3, "stage3boss"},     {2, 4, "stage4boss"},      {3, 4, "stage4miniboss"},
        {14, 2, "stage2boss"},    {19, 3, "stage3miniboss"}, {20, 4, "stage4boss"},
    };
    // The number is the encounter count and the ending comes from the level: 14 at count 2 gives
    // stage2boss, 19 at count 3 stage3miniboss.
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.level) + "/" + std::to_string(r.count));
        h.game->g.level = r.level;
        h.game->g.count = r.count;
        auto m = fx.createAs<Minimap>("minimap");
        EXPECT_FALSE(m->state().hasAnimation());
        m->move();
        EXPECT_EQ(m->state().animationName(), r.animation);
        EXPECT_FALSE(m->state().loop());
        EXPECT_FLOAT_EQ(m->timeLeft(), 0.5f);
        m->remove();
    }
    // Every third level from 2 on, in agreement with the endings in the rows above.
    std::vector<int> bossLevels;
    for (int level = 1; level <= 20; ++level)
        if (isBossLevel(level)) bossLevels.push_back(level);
    EXPECT_EQ(bossLevels, (std::vector<int>{2, 5, 8, 11, 14, 17, 20}));
}

TEST_F(EffectsTest, MissingExportsLeaveSafeEffectsAndTheLevelStillEnds) {
    for (const char* file : kExports) std::filesystem::remove(root / file);
    // Only the fixture's files: the built art set would supply the real exports.
    h.engine->resources.clearRoots();
    h.engine->resources.addRoot(root);
    for (const std::string& kind : EffectRegistry::kindNames()) {
        if (kind.rfind("projectile", 0) == 0) continue;
        SCOPED_TRACE(kind);
        h.log().clear();
        auto e = fx.create(kind);
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(e->skeleton().data().loaded);
        EXPECT_TRUE(h.log().contains(".json"));
        // The casts pick the call that starts each kind; death particles and the loot box play
        // from creation and need none.
        if (auto p = std::dynamic_pointer_cast<PowerupEffect>(e)) p->move();
        if (auto x = std::dynamic_pointer_cast<Explosion>(e)) x->stop();
        if (auto m = std::dynamic_pointer_cast<Minimap>(e)) m->move();
        // What it plays keeps time as a stand-in, then runs out.
        h.runFor(100);
        EXPECT_GT(e->timeLeft(), 0);
        EXPECT_LE(e->duration(), AnimationState::kStandInSeconds);
        // Together with the 100 ms above this passes the kStandInSeconds limit, so the time left
        // is 0 for looping kinds too.
        h.runFor(AnimationState::kStandInSeconds * 1000);
        EXPECT_EQ(e->timeLeft(), 0);
        e->pause();
        e->resume();
        e->remove();
        e->remove();
    }
    // A box with nothing to show still slides, opens on time and hands the reward on, once.
    h.game->loadedSettings.markTutorialSeen(8);
    auto box = fx.createAs<Lootbox>("lootbox");
    box->move();
    h.runFor(100);
    EXPECT_EQ(prizes, 0);
    h.runFor(3000);
    EXPECT_EQ(prizes, 1);
    // A reopened box has already paid, so the count stays at 1.
    box->close();
    box->open();
    h.runFor(100);
    EXPECT_EQ(prizes, 1);
}

TEST_F(EffectsTest, UnknownKindsAndMissingElements) {
    EXPECT_EQ(fx.create("explosionHuge"), nullptr);
    EXPECT_TRUE(h.log().contains("unknown effect kind \"explosionHuge\""));
    // Known kind, wrong type: createAs() gives null rather than a bad cast.
    EXPECT_EQ(fx.createAs<Lootbox>("minimap"), nullptr);
    // Placed on an element the battle does not have: the screen centre, with a warning.
    fx.hooks().playerGroup = nullptr;
    // An absent hook and a hook that returns null are handled alike: the effect stands at 160, 568
    // / 2 = 284.
    fx.hooks().enemyProgressBar = [] { return NodePtr(); };
    h.log().clear();
    for (const char* kind : {"powerupShield", "powerupFreeze"}) {
        auto e = fx.create(kind);
        EXPECT_EQ(e->group->x, 160) << kind;
        EXPECT_EQ(e->group->y, 284) << kind;
    }
    EXPECT_TRUE(h.log().contains("screen centre"));
}

}  // namespace
}  // namespace vz::test
