/*
 * Replaces the fight's operations with lambdas that append a name, the engine's time and the
 * arguments to one shared list, which tests then query by name. SetUp makes the scene group, the
 * sounds and the starting healths first, so an actor is to be added only after it. addHero and
 * addEnemy put the actor's group into that scene and publish the actor in game.battle, where
 * TearDown finds it again. The fake blow also changes the globals, so its caller sees the enemy's
 * health fall.
 */
#pragma once
// The fighters on their own: the hero and the enemies built from small
// hand-written exports (tests/data/fighters, every animation's length and
// event time known), inside a scene group, with the fight they call faked
// on game.battleOps. Every call is recorded with the clock reading, and the
// prepared blow lowers the enemy's health as the board's would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/enemies/roster.h"
#include "battle/hero.h"
#include "effects/registry.h"
#include "harness.h"
#include "shell/save_load.h"
#include "shell/sound_tables.h"

namespace vz::test {

inline std::filesystem::path testData(const std::string& folder) {
    return std::filesystem::path(VZ_SOURCE_DATA_DIR) / "../tests/data" / folder;
}

struct FightCall {
    std::string op;
    double at = 0;
    // Flags are stored as 0 or 1 and directions as plain numbers, in the order of the operation's
    // own parameters.
    std::vector<double> args;
};

class FighterTest : public ::testing::Test {
protected:
    // The exports' folder under tests/data.
    virtual std::string exports() const { return "fighters"; }

    void SetUp() override {
        h.log().setEcho(false);
        h.engine->resources.prependRoot(testData(exports()));
        h.useFreshRecord();
        for (const auto& [key, file] : kSoundTable) {
            auto path = h.engine->resources.findSound(file);
            // A file that is not found is still loaded under its table name, so every key of
            // kSoundTable gets an entry.
            h.game->sounds[key] = h.engine->audio->load(path ? path->string() : file);
        }
        scene = make<Group>();
        h.engine->stage->insert(scene);
        Globals& g = h.game->g;
        g.playerHealth = g.curPlayerHealth = 20;
        g.enemyHealth = g.curEnemyHealth = 20;
        fakeFight();
    }
    void TearDown() override {
        if (auto& e = h.game->battle.enemy) e->remove();
        if (auto& p = h.game->battle.player) p->remove();
        // remove() has to run first, while the pointers still hold the actors; clearing them here
        // drops the battle's hold before the harness and its game are destroyed.
        h.game->battle.enemy.reset();
        h.game->battle.player.reset();
    }

    void record(const std::string& op, std::vector<double> args = {}) {
        calls.push_back({op, h.engine->now(), std::move(args)});
    }
    void fakeFight() {
        BattleOps& ops = h.game->battleOps;
        BattleValues& b = h.game->battle;
        Globals& g = h.game->g;
        ops.enemyShoot = [this] { record("enemyShoot"); };
        ops.moveCharacters = [this](double ms, int dir, bool fast) {
            record("moveCharacters", {ms, 1.0 * dir, 1.0 * fast});
        };
        ops.normalize = [this] { record("normalize"); };
        ops.enemyDeathParticles = [this](bool killed) { record("enemyDeathParticles", {1.0 * killed}); };
        ops.heroDeathParticles = [this] { record("heroDeathParticles"); };
        ops.enemyCharge = [this] { record("enemyCharge"); };
        ops.setAgroBar = [this](double s) { record("setAgroBar", {s}); };
        ops.updatePlayerHealth = [this](bool heal, std::optional<double> n) {
            // -999 marks a call made without an amount, which keeps it apart from a real 0.
            record("updatePlayerHealth", {1.0 * heal, n.value_or(-999)});
        };
        ops.updateEnemyHealth = [this](bool refill, std::optional<double> n) {
            record("updateEnemyHealth", {1.0 * refill, n.value_or(-999)});
        };
        ops.updateNextEnemy = [this](bool walkIn) { record("updateNextEnemy", {1.0 * walkIn}); };
        ops.moveBackgrounds = [this](int steps, int dir, double ms) {
            record("moveBackgrounds", {1.0 * steps, 1.0 * dir, ms});
        };
        ops.showGameOver = [this] { record("showGameOver"); };
        // The board's prepared blow: the enemy loses the word's damage, and
        // a beaten enemy is replaced by one of `nextEnemyHealth`.
        ops.damageReal = [this, &b, &g] {
            record("damageReal");
            g.curEnemyHealth -= b.playerDamage;
            // Judged after the subtraction. From 20 with a playerDamage of 25, curEnemyHealth
            // becomes -5; if that counts as defeated, enemyHealth turns to 17 while curEnemyHealth
            // stays at -5.
            if (defeated(g.curEnemyHealth, g.enemyHealth)) g.enemyHealth = nextEnemyHealth;
        };
        h.game->saveSettings = [this] { record("saveSettings"); };
    }

    EffectContext ctx() { return fx.context(); }
    std::shared_ptr<Hero> addHero() {
        auto hero = Hero::create(ctx());
        scene->insert(hero->group);
        h.game->battle.player = hero;
        // Looks the hero up at each call instead of holding him, so the view is null once
        // battle.player is cleared.
        h.game->battleOps.heroView = [g = h.game.get()]() -> NodePtr {
            return g->battle.player ? g->battle.player->group : nullptr;
        };
        return hero;
    }
    std::shared_ptr<BattleActor> addEnemy(const std::string& kind) {
        auto e = createEnemy(ctx(), kind);
        EXPECT_NE(e, nullptr) << kind;
        // The EXPECT above fails the test without ending it, so a null enemy is handed back before
        // anything uses it; callers that go on must check.
        if (!e) return e;
        scene->insert(e->group);
        h.game->battle.enemy = e;
        h.game->battle.curEnemyName = kind;
        return e;
    }
    // One frame, so a fresh actor's tick has its first reading.
    void settle() { h.runFor(Engine::kStepMs); }

    double now() { return h.engine->now(); }
    int count(const std::string& op) const {
        int n = 0;
        for (const auto& c : calls) n += c.op == op;
        return n;
    }
    std::vector<FightCall> all(const std::string& op) const {
        std::vector<FightCall> out;
        for (const auto& c : calls)
            if (c.op == op) out.push_back(c);
        return out;
    }
    int sound(const std::string& key) {
        for (const auto& [k, file] : kSoundTable)
            if (key == k) {
                std::string stem = std::filesystem::path(file).stem().string();
                // The dot closes the stem: "hit." does not occur in "hit2.mp3".
                return h.countSound(stem + ".");
            }
        // A mistyped key fails the test; a bare 0 would satisfy a test that expects silence.
        ADD_FAILURE() << "no sound " << key;
        return 0;
    }

    // Must stay declared before fx, whose initializer uses the game; members are also destroyed in
    // reverse, so the harness goes last.
    Harness h{"fighters"};
    EffectRegistry fx{*h.game};
    std::shared_ptr<Group> scene;
    std::vector<FightCall> calls;
    // Read when the blow lands, so a test may change it at any time before that.
    double nextEnemyHealth = 17;
};

}  // namespace vz::test
