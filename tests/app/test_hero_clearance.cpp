// The hero against its own portrait and life bar, in the battle as it is
// drawn: every pose of the real art where the battle can put it (its mark,
// and the furthest a knockback or its own recoil throws it), and the defend
// pose with its shield where the enemy's turn shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "app/battle_sheet.h"
#include "battle/battle_scene.h"
#include "battle/hero.h"
#include "engine/skeleton_data.h"
#include "harness.h"

namespace vz::test {
namespace {

Bounds unite(const Bounds& a, const Bounds& b) {
    return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax), std::max(a.yMax, b.yMax)};
}

bool overlap(const Bounds& a, const Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

std::string describe(const Bounds& b) {
    char s[96];
    std::snprintf(s, sizeof s, "x %.1f..%.1f, y %.1f..%.1f", b.xMin, b.xMax, b.yMin, b.yMax);
    return s;
}

class HeroClearanceTest : public ::testing::Test {
protected:
    HeroClearanceTest() {
        h.log().setEcho(false);
        h.start();
        tutorialSeen(h.game->loadedSettings.json());
        EXPECT_TRUE(h.engine->scenes->gotoScene("game", {.params = Params{{"level", 1}}}));
        h.runFor(1500);  // in, teleported, standing
    }

    // The portrait and the life bar's frame, as drawn.
    Bounds lifeColumn() {
        Node* icon = h.find("playerLifeIcon");
        Node* bar = h.find("playerLifeBarOuter");
        EXPECT_TRUE(icon && bar);
        if (!icon || !bar) return {};
        EXPECT_TRUE(icon->visible) << "the hero's portrait shows";
        return unite(icon->contentBounds(), bar->contentBounds());
    }

    // The drawn part of the hero's current pose, on the screen.
    std::optional<Bounds> drawn(Hero& hero, const AlphaTrim& trim) {
        SkeletonView& v = hero.view();
        auto b = visibleBounds(v, trim);
        if (!b) return std::nullopt;
        Point a = v.localToContent({b->xMin, b->yMin}), c = v.localToContent({b->xMax, b->yMax});
        return Bounds{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    }

    Harness h{"hero-clearance"};
};

// Each of the hero's moves played as the battle plays it, measured frame by
// frame: the kick and the combo jump to the enemy, the shots recoil, a
// knockback or a recoil stops at the hero's rearmost point.
TEST_F(HeroClearanceTest, EveryMoveOfTheHeroStaysClearOfItsPortraitAndLifeBar) {
    BattleValues* values = battleValuesOf(h.engine->scenes->find("game"));
    ASSERT_NE(values, nullptr);
    Hero* hero = values->player.get();
    ASSERT_NE(hero, nullptr);
    const Bounds column = lifeColumn();
    AlphaTrim trim = imageAlphaTrim(h.engine->resources);
    const float mark = h.engine->contentWidth() * 0.2f;
    EXPECT_FLOAT_EQ(kHeroRearmostX, mark) << "thrown back, it stops at its mark";
    struct Move {
        const char* name;
        std::function<void(Hero&)> play;
    };
    const Move moves[] = {
        {"idle", [](Hero& x) { x.stop(); }},
        {"charge1", [](Hero& x) { x.idleAttack1(); }},
        {"charge2", [](Hero& x) { x.idleAttack2(); }},
        {"charge3", [](Hero& x) { x.idleAttack3(); }},
        {"hit", [](Hero& x) { x.hit(); }},
        {"move", [](Hero& x) { x.move(); }},
        {"teleportOut", [](Hero& x) { x.teleportOut(); }},
        {"teleportIn", [](Hero& x) { x.teleportIn(); }},
        {"kick", [](Hero& x) { x.attack1(); }},
        {"gun", [](Hero& x) { x.attack2(); }},
        {"beam", [](Hero& x) { x.attack3(); }},
        {"combo", [](Hero& x) { x.attack4(); }},
        {"death", [](Hero& x) { x.death(); }},
    };
    for (const Move& m : moves) {
        hero->group->x = mark;
        m.play(*hero);
        // A loop once round, anything else to its end and the walk back after a recoil.
        const double until = h.engine->now() + std::max(1.0, static_cast<double>(hero->duration())) * 1000 + 2500;
        int frames = 0;
        while (h.engine->now() < until) {
            h.engine->step(Engine::kStepMs);
            if (!hero->group->visible) continue;
            auto b = drawn(*hero, trim);
            if (!b) continue;
            ++frames;
            EXPECT_GE(hero->group->x, kHeroRearmostX - 0.01f) << m.name;
            EXPECT_FALSE(overlap(*b, column))
                << m.name << " (" << hero->state().animationName() << " at " << hero->state().trackTime()
                << " s), hero at x " << hero->group->x << ": " << describe(*b) << " against " << describe(column);
        }
        EXPECT_GT(frames, 10) << m.name << " was seen";
    }
}

// The defend pose and its black shield stand in for the hero during the
// enemy's attack, where the hero stands.
TEST_F(HeroClearanceTest, TheDefendPoseAndItsShieldStayClearOfThePortraitAndLifeBar) {
    const Bounds column = lifeColumn();
    AlphaTrim trim = imageAlphaTrim(h.engine->resources);
    BattleValues* values = battleValuesOf(h.engine->scenes->find("game"));
    ASSERT_NE(values, nullptr);
    BattleValues& b = *values;
    b.defended = true;
    b.defence = 10;  // the whole blow: the shield shows too
    const BattlePorts* battle = battlePortsOf(h.engine->scenes->find("game"));
    ASSERT_NE(battle, nullptr);
    battle->turns.enemyPhase("attack", false);
    for (const char* name : {"heroDefend", "blackShield"}) {
        auto* image = dynamic_cast<Image*>(h.find(name));
        ASSERT_NE(image, nullptr) << name;
        EXPECT_TRUE(image->visible) << name;
        auto part = trim(image->path, 0.1f);
        ASSERT_TRUE(part) << name;
        Bounds box = image->contentBounds();
        Bounds shown{box.xMin + part->xMin * box.width(), box.yMin + part->yMin * box.height(),
                     box.xMin + part->xMax * box.width(), box.yMin + part->yMax * box.height()};
        EXPECT_FALSE(overlap(shown, column)) << name << ": " << describe(shown) << " against " << describe(column);
    }
}

}  // namespace
}  // namespace vz::test
