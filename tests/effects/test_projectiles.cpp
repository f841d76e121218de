// Projectiles: creation by kind name and the asset convention, the frame
// clock (2.5 times authored speed, the torrent at authored speed), the lob
// switch, pause and resume, and removal as the battle loop does it.
#include <gtest/gtest.h>

#include <fstream>

#include "effects/registry.h"
#include "harness.h"

namespace vz::test {
namespace {

// Every fixture export has one bone carrying a 40 x 20 attachment "shot";
// each animation moves the bone from x 0 to 100 over its length.
struct Anim {
    const char* name;
    float seconds;
};
const Anim kAnims[] = {{"idle", 1}, {"lob", 0.8f}, {"drill", 1}, {"floorProjectile", 1}};

std::string exportText() {
    std::string anims;
    for (const Anim& a : kAnims) {
        if (!anims.empty()) anims += ",";
        anims +=
            std::string("\"") + a.name + "\": { \"bones\": { \"body\": { \"translate\": [ { \"x\": 0 }, { \"time\": ";
        anims += std::to_string(a.seconds) + ", \"x\": 100 } ] } } }";
    }
    return R"({ "skeleton": { "spine": "4.0.64" },
  "bones": [ { "name": "root" }, { "name": "body", "parent": "root" } ],
  "slots": [ { "name": "body", "bone": "body", "attachment": "shot" } ],
  "skins": [ { "name": "default", "attachments": { "body": { "shot": { "width": 40, "height": 20 } } } } ],
  "animations": { )" +
           anims + " } }";
}

struct KindRow {
    const char* kind;
    float scale;
    const char* folder;
    const char* first;
    bool lobs;
    float animSecondsPer400ms;
};
const KindRow kKinds[] = {
    {"projectileDebri", 0.5f, "images/projectileDebri/", "idle", true, 1},
    {"projectileDrill", 0.5f, "images/projectileDrill/", "drill", false, 1},
    {"projectileEnergyBall", 0.5f, "images/projectileEnergyBall/", "idle", true, 1},
    {"projectileFirenova", 0.5f, "images/projectileFirenova/", "idle", true, 1},
    {"projectileFlame", 0.5f, "images/projectileFlame/", "idle", true, 1},
    {"projectileFlameball", 0.5f, "images/projectileFlameball/", "idle", true, 1},
    {"projectileFloor", 0.5f, "images/projectileFloor/", "floorProjectile", false, 1},
    {"projectileMagnet", 0.4f, "images/projectileMagnet/", "idle", false, 1},
    {"projectileRocketHor", 0.5f, "images/projectileRocket/", "idle", true, 1},
    {"projectileRocketVert", 0.5f, "images/projectileRocket/", "idle", true, 1},
    {"projectileTorrent", 0.5f, "images/projectileTorrent/", "idle", false, 0.4f},
    {"projectileWave", 0.5f, "images/projectileWave/", "idle", false, 1},
};

class ProjectileTest : public ::testing::Test {
protected:
    ProjectileTest() {
        h.log().setEcho(false);
        for (const KindRow& k : kKinds) std::ofstream(root / (std::string(k.kind) + ".json")) << exportText();
        h.engine->resources.prependRoot(root);
    }
    ~ProjectileTest() override { std::filesystem::remove_all(root); }
    float bodyX(Projectile& p) { return p.skeleton().bones[1].x; }

    std::filesystem::path root = freshDir("projectile-skeletons");
    Harness h{"projectiles"};
    EffectRegistry fx{*h.game};
};

TEST_F(ProjectileTest, EveryKindFollowsTheAssetConventionAndItsClock) {
    ASSERT_EQ(std::size(kKinds), 12u);
    for (const KindRow& k : kKinds) {
        SCOPED_TRACE(k.kind);
        auto p = fx.createProjectile(k.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->skeleton().data().loaded);
        EXPECT_EQ(p->kind(), k.kind);
        EXPECT_EQ(p->group->x, 450);
        EXPECT_EQ(p->group->y, 375);
        EXPECT_TRUE(p->runTime);
        EXPECT_EQ(p->state().animationName(), k.first);
        EXPECT_TRUE(p->state().loop());
        EXPECT_EQ(p->canLob(), k.lobs);
        auto quads = p->view().quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].image, std::string(k.folder) + "shot.png");
        const RegionAttachment* shot = p->skeleton().slots[0].attachment;
        ASSERT_NE(shot, nullptr);
        EXPECT_FLOAT_EQ(shot->width, 40 * k.scale);

        h.runFor(100);
        float before = p->state().trackTime();
        h.runFor(400);
        EXPECT_NEAR(p->state().trackTime() - before, k.animSecondsPer400ms, 1e-4f);
        p->pause();
        p->remove();
    }
}

TEST_F(ProjectileTest, FirstTickOnlySetsTheBaseline) {
    // Created late in the game: the first frame must not play the whole clock so far.
    h.runFor(5000);
    auto p = fx.createProjectile("projectileEnergyBall");
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(p->state().trackTime(), 0);
    h.engine->step(Engine::kStepMs);
    EXPECT_NEAR(p->state().trackTime(), Engine::kStepMs / 400, 1e-5f);
}

TEST_F(ProjectileTest, LobSwitchesFromIdleAndASecondLobQueuesIdle) {
    auto p = fx.createProjectile("projectileDebri");
    h.runFor(200);
    p->lob();
    EXPECT_EQ(p->state().animationName(), "lob");
    EXPECT_TRUE(p->state().loop());
    EXPECT_FLOAT_EQ(p->timeLeft(), 0.8f);
    h.runFor(100);
    float played = p->state().trackTime();
    p->lob();  // while "lob" plays: not restarted
    EXPECT_EQ(p->state().animationName(), "lob");
    EXPECT_FLOAT_EQ(p->state().trackTime(), played);
    EXPECT_EQ(p->state().queued(), 1u);
    h.runFor(400);  // 1 s of animation: past the end of the lob cycle
    EXPECT_EQ(p->state().animationName(), "idle");
    EXPECT_TRUE(p->state().loop());

    // Kinds without the switch keep their first animation.
    for (const char* kind : {"projectileDrill", "projectileTorrent", "projectileWave"}) {
        auto q = fx.createProjectile(kind);
        std::string first = q->state().animationName();
        q->lob();
        EXPECT_EQ(q->state().animationName(), first) << kind;
        EXPECT_EQ(q->state().queued(), 0u) << kind;
    }
}

TEST_F(ProjectileTest, PausedInFlightKeepsItsPoseAndResumesWithoutAJump) {
    auto p = fx.createProjectile("projectileEnergyBall");
    h.runFor(200);
    float time = p->state().trackTime(), x = bodyX(*p);
    ASSERT_GT(x, 0);
    p->pause();
    EXPECT_FALSE(p->runTime);
    h.runFor(3000);
    EXPECT_EQ(p->state().trackTime(), time);
    EXPECT_EQ(bodyX(*p), x);
    p->resume();
    h.engine->step(Engine::kStepMs);
    EXPECT_NEAR(p->state().trackTime() - time, Engine::kStepMs / 400, 1e-5f);
    EXPECT_GT(bodyX(*p), x);
    EXPECT_LT(bodyX(*p), x + 5);
}

TEST_F(ProjectileTest, RemoveStopsTheTickAndRewindsButDoesNotPause) {
    auto p = fx.createProjectile("projectileFlame");
    auto other = fx.createProjectile("projectileFlame");
    h.runFor(300);
    ASSERT_GT(p->state().trackTime(), 0);
    p->remove();
    EXPECT_TRUE(p->removed());
    EXPECT_TRUE(p->runTime);
    EXPECT_EQ(p->state().trackTime(), 0);
    EXPECT_FLOAT_EQ(p->timeLeft(), p->duration());
    float otherTime = other->state().trackTime();
    h.runFor(500);
    EXPECT_EQ(p->state().trackTime(), 0);
    // Removing one never stops another's tick.
    EXPECT_NEAR(other->state().trackTime() - otherTime, 500.0f / 400, 1e-4f);
    p->remove();  // again: harmless
    h.runFor(100);
    EXPECT_EQ(p->state().trackTime(), 0);
}

TEST_F(ProjectileTest, FlightEndedFromTheTweensCompletionDiscardsIt) {
    // As the battle loop does it: in the scene, lobbed, tweened to the hero;
    // on arrival paused, removed, taken off the display and dropped.
    auto p = fx.createProjectile("projectileEnergyBall");
    std::weak_ptr<Projectile> watch = p;
    Node* groupSeen = p->group.get();
    h.engine->stage->insert(p->group);
    p->lob();
    p->group->x = 226, p->group->y = 300;
    TweenProps to;
    to.x = 74, to.y = 320;
    TweenParams how;
    how.time = 540;
    bool landed = false;
    float flown = 0;
    how.onComplete = [&] {
        landed = true;
        flown = p->state().trackTime();
        p->pause();
        p->remove();
        p->group->removeSelf();
        p.reset();
    };
    h.engine->tweens.to(p->group, to, how);
    h.runFor(270);
    ASSERT_FALSE(landed);
    EXPECT_NEAR(watch.lock()->group->x, 150, 1);
    h.runFor(400);
    ASSERT_TRUE(landed);
    EXPECT_GT(flown, 1.0f);  // animated all the way at 2.5 times
    EXPECT_TRUE(watch.expired());
    for (const auto& c : h.engine->stage->children()) EXPECT_NE(c.get(), groupSeen);
    h.runFor(100);  // its tick is gone with it
}

TEST_F(ProjectileTest, UnknownKindsMakeNothing) {
    for (const char* kind : {"projectileBanana", "", "../projectileWave", "images/projectileWave/shot"}) {
        h.log().clear();
        EXPECT_EQ(fx.create(kind), nullptr) << kind;
        EXPECT_TRUE(h.log().contains("unknown effect kind")) << kind;
    }
    // A kind of another family is not a projectile.
    EXPECT_EQ(fx.createProjectile("explosionSmall"), nullptr);
    EXPECT_TRUE(EffectRegistry::isKind("projectileTorrent"));
    EXPECT_EQ(EffectRegistry::kindNames().size(), 23u);
}

TEST_F(ProjectileTest, MissingExportWarnsAndLeavesASafeEmptyProjectile) {
    std::filesystem::remove(root / "projectileMagnet.json");
    // Only the fixture's files: the built art set would supply the real export.
    h.engine->resources.clearRoots();
    h.engine->resources.addRoot(root);
    h.log().clear();
    auto p = fx.createProjectile("projectileMagnet");
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->skeleton().data().loaded);
    EXPECT_TRUE(h.log().contains("projectileMagnet.json"));
    EXPECT_TRUE(p->view().quads().empty());
    p->lob();
    // It keeps time as a stand-in, so the shot still has a flight.
    EXPECT_FLOAT_EQ(p->duration(), AnimationState::kStandInSeconds);
    EXPECT_GT(p->timeLeft(), 0);
    h.runFor(200);
    EXPECT_EQ(p->state().animationName(), "idle");
    p->pause();
    p->resume();
    p->remove();
    p->remove();
    h.runFor(100);
}

}  // namespace
}  // namespace vz::test
