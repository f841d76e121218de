/*
 * Wires a real engine harness, an effect registry and one recording object that stands in for the
 * ports in BattlePorts. A case adds actors with addHero() or addEnemy(), lets the harness's clock
 * run, then reads `calls` through count() and all(). The fake and the fixture append to that same
 * vector, so the order between port calls and settings saves is kept. Actors and fake also share
 * `values`: the fake finds the current hero there, and damageReal() takes its damage from it and
 * changes the health in the game's Globals.
 */
#pragma once
// The fighters on their own: the hero and the enemies built from small
// hand-written exports (tests/data/fighters, every animation's length and
// event time known), inside a scene group, with the battle they call faked
// (FakeBattle, every port at once). Every call is recorded with the clock reading, and the
// prepared blow lowers the enemy's health as the board's would.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/enemies/roster.h"
#include "battle/hero.h"
#include "board/battle_ports.h"
#include "effects/registry.h"
#include "harness.h"
#include "shell/save_load.h"
#include "shell/sound_tables.h"

namespace vz::test {

inline std::filesystem::path testData(const std::string& folder) {
    return std::filesystem::path(VZ_SOURCE_DATA_DIR) / "../tests/data" / folder;
}

// Arguments are kept as numbers: flags become 1 or 0, and an absent optional becomes -999. Most
// strings are dropped, so a case can see that showPhase was called but not with which phase.
struct FightCall {
    std::string op;
    double at = 0;
    std::vector<double> args;
};

// The whole battle as the fighters call it, each call recorded.
class FakeBattle : public BoardPort,
                   public BoardFramePort,
                   public ShopPort,
                   public TurnPort,
                   public LevelsPort,
                   public BackdropPort,
                   public BattleScreenPort {
public:
    // Calls go into `calls` with the clock reading; a beaten enemy is
    // replaced by one of `nextEnemyHealth`.
    FakeBattle(Harness& h, BattleValues& values, std::vector<FightCall>& calls, const double& nextEnemyHealth)
        : h_(h), values_(values), calls_(calls), nextEnemyHealth_(nextEnemyHealth) {}
    void record(const std::string& op, std::vector<double> args = {}) {
        calls_.push_back({op, h_.engine->now(), std::move(args)});
    }

    void showSubmit() override { record("showSubmit"); }
    void hideSubmit() override { record("hideSubmit"); }
    // The factor 1.0 makes the flag a double, since a braced list of doubles refuses a bool or int
    // variable as narrowing. The same holds for the other flags and counts below.
    void resetLetters(std::optional<std::string>, bool shuffle) override { record("resetLetters", {1.0 * shuffle}); }
    void restoreLetters() override { record("restoreLetters"); }
    void fillTable() override { record("fillTable"); }
    void saveLetterPool() override { record("saveLetterPool"); }
    void returnAll() override { record("returnAll"); }
    double pendingScore() override { return 0; }
    // The board's prepared blow: the enemy loses the word's damage, and
    // a beaten enemy is replaced by one of `nextEnemyHealth`.
    void damageReal() override {
        record("damageReal");
        Globals& g = h_.game->g;
        g.curEnemyHealth -= values_.playerDamage;
        // Only the full health is replaced; the current health stays where the blow left it. From
        // 20 of 20, a blow of 25 leaves -5, and if defeated() accepts that, enemyHealth becomes 17
        // while curEnemyHealth is still -5.
        if (defeated(g.curEnemyHealth, g.enemyHealth)) g.enemyHealth = nextEnemyHealth_;
    }
    void removeAllBlockers() override { record("removeAllBlockers"); }

    void decreasePlayerHealth(double amount) override { record("decreasePlayerHealth", {amount}); }
    // The -999 keeps the argument list at two entries, so "no amount given" can be told from an
    // amount of 0.
    void updatePlayerHealth(bool heal, std::optional<double> n) override {
        record("updatePlayerHealth", {1.0 * heal, n.value_or(-999)});
    }
    void showError() override { record("showError"); }
    void showPhase(const std::string&) override { record("showPhase"); }
    void blinkPlayerLifeBar() override { record("blinkPlayerLifeBar"); }
    void blinkEnemyLifeBar() override { record("blinkEnemyLifeBar"); }
    void setBoardLook(bool defence) override { record("setBoardLook", {1.0 * defence}); }
    void setAgroBar(double s) override { record("setAgroBar", {s}); }
    void setEnemyLifeBarStyle(const std::string&) override { record("setEnemyLifeBarStyle"); }
    void setEnemyLifeBar(double share) override { record("setEnemyLifeBar", {share}); }
    void refillEnemyLifeBar() override { record("refillEnemyLifeBar"); }
    void setEnemyPortrait(const std::string&) override { record("setEnemyPortrait"); }
    void setPlayerPortrait(const std::string&) override { record("setPlayerPortrait"); }
    void drawLifeBars() override { record("drawLifeBars"); }
    void setPreviewBars(double player, double enemy) override { record("setPreviewBars", {player, enemy}); }

    void saveShop() override { record("saveShop"); }

    // The phase is reduced to 1 for "windup" and 0 for anything else, followed by the banner flag.
    void enemyPhase(const std::string& phase, bool banner) override {
        record("enemyPhase", {phase == "windup" ? 1.0 : 0.0, 1.0 * banner});
    }
    void enemyShoot() override { record("enemyShoot"); }
    void addAgro(double ratio) override { record("addAgro", {ratio}); }
    void enemyCharge() override { record("enemyCharge"); }
    void playerCharge() override { record("playerCharge"); }
    void normalize() override { record("normalize"); }
    void moveCharacters(double ms, int dir, bool fast) override {
        record("moveCharacters", {ms, 1.0 * dir, 1.0 * fast});
    }
    void enemyDeathParticles(bool killed) override { record("enemyDeathParticles", {1.0 * killed}); }
    void heroDeathParticles() override { record("heroDeathParticles"); }
    void heroAttack(int letters) override { record("heroAttack", {1.0 * letters}); }
    // Asks the live hero in `values`, and answers 0 while there is none. Queries like this one
    // leave no entry in `calls`.
    double heroTimeLeft() override {
        auto& p = values_.player;
        return p ? p->timeLeft() : 0.0;
    }
    NodePtr heroView() override {
        auto& p = values_.player;
        return p ? p->group : nullptr;
    }

    // Answers false whatever the damage and leaves the health alone, so the caller takes the path
    // of an enemy that survived. In this fake, health drops through damageReal() alone.
    bool decreaseEnemyHealth(double damage, bool critical) override {
        record("decreaseEnemyHealth", {damage, 1.0 * critical});
        return false;
    }
    void updateNextEnemy(bool walkIn) override { record("updateNextEnemy", {1.0 * walkIn}); }
    void updateEnemyHealth(bool refill, std::optional<double> n) override {
        record("updateEnemyHealth", {1.0 * refill, n.value_or(-999)});
    }
    void endLevel() override { record("endLevel"); }

    void moveBackgrounds(int steps, int dir, double ms) override {
        record("moveBackgrounds", {1.0 * steps, 1.0 * dir, ms});
    }
    void shakeScreen() override { record("shakeScreen"); }

    // Runs the continuation at once, as if the step needed no tap, so its own calls are recorded
    // after this entry and at the same clock reading. The check matters because calling an empty
    // std::function throws.
    void tutorialOnce(int step, std::function<void()> then) override {
        record("tutorialOnce", {1.0 * step});
        if (then) then();
    }
    void resumeGame() override { record("resumeGame"); }
    void showGameOver() override { record("showGameOver"); }

private:
    Harness& h_;
    BattleValues& values_;
    std::vector<FightCall>& calls_;
    // Held by reference, so a case may change the fixture's number between two blows and the next
    // replacement uses it.
    const double& nextEnemyHealth_;
};

class FighterTest : public ::testing::Test {
protected:
    // The exports' folder under tests/data.
    virtual std::string exports() const { return "fighters"; }

    void SetUp() override {
        h.log().setEcho(false);
        // Must come before the sound look-ups below and before any actor is created, as both
        // search the resource roots.
        h.engine->resources.prependRoot(testData(exports()));
        h.useFreshRecord();
        for (const auto& [key, file] : kSoundTable) {
            auto path = h.engine->resources.findSound(file);
            // A sound that is not found is loaded under its bare file name, so every key still
            // gets an entry.
            h.game->sounds[key] = h.engine->audio->load(path ? path->string() : file);
        }
        scene = make<Group>();
        h.engine->stage->insert(scene);
        Globals& g = h.game->g;
        g.playerHealth = g.curPlayerHealth = 20;
        g.enemyHealth = g.curEnemyHealth = 20;
        fakeFight();
    }
    // Lets go of the actors while everything they were built with still exists. Members are
    // destroyed in reverse order, so without this the actors in `values` would outlive `life`,
    // `ports` and `battle`.
    void TearDown() override {
        if (auto& e = values.enemy) e->remove();
        if (auto& p = values.player) p->remove();
        values.enemy.reset();
        values.player.reset();
    }

    void record(const std::string& op, std::vector<double> args = {}) {
        calls.push_back({op, h.engine->now(), std::move(args)});
    }
    // Saving settings is a hook on the game and not a port, so it needs its own replacement to
    // show up in `calls`.
    void fakeFight() {
        h.game->saveSettings = [this] { record("saveSettings"); };
    }

    // The battle ends: what the fighters left waiting on the engine's timers
    // finds no battle to call. Only once nothing will ask `life` again.
    void endBattle() { life.reset(); }

    // Dereferences `life`, so no actor may be added after endBattle().
    FighterContext ctx() { return {fx.context(), ports, *life, values}; }
    std::shared_ptr<Hero> addHero() {
        auto hero = Hero::create(ctx());
        scene->insert(hero->group);
        // Needed for the fake's heroTimeLeft() and heroView(), which look the hero up here.
        values.player = hero;
        return hero;
    }
    std::shared_ptr<BattleActor> addEnemy(const std::string& kind) {
        auto e = createEnemy(ctx(), kind);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function must
        // return one. For an unknown kind the case fails, null comes back, and scene and `values`
        // stay untouched.
        EXPECT_NE(e, nullptr) << kind;
        if (!e) return e;
        scene->insert(e->group);
        values.enemy = e;
        values.curEnemyName = kind;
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
                // Drops folder and extension but keeps the dot: "sfx/hit.wav" is looked up as
                // "hit.", which "hit2.wav" does not contain.
                std::string stem = std::filesystem::path(file).stem().string();
                return h.countSound(stem + ".");
            }
        ADD_FAILURE() << "no sound " << key;
        return 0;
    }

    Harness h{"fighters"};
    EffectRegistry fx{*h.game};
    BattleValues values;  // the battle's, as the fighters are handed them
    // `calls` and `nextEnemyHealth` are declared further down and not yet constructed here.
    // Binding references to them is fine as long as FakeBattle's constructor does not read them.
    FakeBattle battle{h, values, calls, nextEnemyHealth};
    std::unique_ptr<Lifetime> life = std::make_unique<Lifetime>();
    // The same object fills each slot, converted to whichever port interface that slot takes.
    BattlePorts ports{battle, battle, battle, battle, battle, battle, battle};
    std::shared_ptr<Group> scene;
    std::vector<FightCall> calls;
    // Differs from the 20 set in SetUp(), so a replaced enemy can be told from the first one.
    double nextEnemyHealth = 17;
};

}  // namespace vz::test
