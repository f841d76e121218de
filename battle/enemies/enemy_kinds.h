#pragma once
// Private to battle/enemies/: what the enemy kinds share. The kinds' rows
// are one table; each kind with reactions of its own is one unit; the
// reactions themselves (shoot, melee blow, knockback, advance, dash) and the
// guardians' two phases live here. The roster builds the kinds by name.
#include <memory>
#include <string>

#include "battle/battle_actor.h"

namespace vz::enemies {

// One row of the kinds' table (battle/enemies/kind_table.cpp).
struct KindSpec {
    const char* name;
    float scale;
    float standHeight;  // above the board's top half: 60, or 40 for the flyers
    float offsetX;
    const char* projectile;  // "" for none
    float projectileOffsetX, projectileOffsetY;
    double projectileDuration;
    const char* fill;
    // The wind-up and its loop; guardians have two of their own.
    const char* windup = "";
    const char* windupLoop = "";
};

// The row of kind `name`; every kind has one.
const KindSpec& kindSpec(const char* name);

// Where the kinds stand: 80 per cent of the width, on the battle line.
Point enemyStand(const Engine& eng, float standHeight);

class Enemy : public BattleActor {
public:
    Enemy(const FighterContext& ctx, const KindSpec& spec);
    // The kind's wind-up once, then its loop.
    void charge() override;

protected:
    // Called with every named event of the actor's animations.
    virtual void react(const std::string& event) {}

    // The hero's group x, or the standing mark when there is no hero.
    float heroX() const;
    // 0.8 of the screen width.
    float markX() const;
    // Tweens the own group's x.
    void slideTo(float x, double ms, const char* tag, Ease ease = Ease::Linear);

    // The projectile flies: the turn loop's enemyShoot.
    void shoot();
    // A blow landed by the enemy itself: the hero dies or is hit (and, with
    // `pushBack`, walked back to the marks with the landscape a step back),
    // the agro bar empties and the hero's life shows the blow. `endDash`
    // stops a dash where it is first.
    void meleeBlow(bool endDash, bool pushBack);

    KindSpec spec_;
};

// Ranged kinds: one named event fires the projectile; nothing else.
class RangedEnemy : public Enemy {
public:
    RangedEnemy(const FighterContext& ctx, const KindSpec& spec, const char* shootEvent)
        : Enemy(ctx, spec), shootEvent_(shootEvent) {}

protected:
    void react(const std::string& event) override {
        if (event == shootEvent_) shoot();
    }

private:
    const char* shootEvent_;
};

// The mini-boss and the bosses: the second wind-up and attack from half
// health down, attacks that rewrite the projectile fields, and the walk-in.
class Guardian : public Enemy {
public:
    using Enemy::Enemy;
    // The current health ratio decides, every time.
    void charge() override;
    void attack() override;
    virtual void charge1();
    virtual void charge2();
    // "attack1" / "attack2" once, then "idle"; the kinds add their effects.
    virtual void attack1();
    virtual void attack2();
    // The kind's walk-in sequence.
    virtual void move();

protected:
    bool secondPhase() const;
    // Sets the projectile fields of a ranged attack.
    void aim(const char* projectile, float offsetX, float offsetY, double duration);
    // A blow that throws the hero back 121 units; hero and guardian then
    // walk (the guardian by its move). `withSound`: the projectile sound first.
    void knockbackBlow(bool withSound);
    // The hero walks back to its mark over what is left of the current
    // animation, the landscape a step back with it.
    void advance();
    // Runs at the hero (enemyBoss7's "move").
    void dash();
};

// Builds a kind and starts its tick.
template <class T, class... Args>
std::shared_ptr<BattleActor> spawnEnemy(Args&&... args) {
    auto e = std::make_shared<T>(std::forward<Args>(args)...);
    e->start();
    return e;
}

using EnemyMaker = std::shared_ptr<BattleActor> (*)(const FighterContext&);

std::shared_ptr<BattleActor> makeEnemyPlug(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyBreadbox(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyChopper(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyWheel(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyTurtle(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyCandle(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyLoader(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyUFO(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyMiniBoss(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyBoss1(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyBoss2(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyBoss3(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyBoss4(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyBoss5(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyBoss6(const FighterContext&);
std::shared_ptr<BattleActor> makeEnemyBoss7(const FighterContext&);

}  // namespace vz::enemies
