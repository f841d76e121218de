/*
 * Carries the behaviour the enemy kinds build on. The constructor turns a KindSpec row into an
 * actor and routes its animation events to react, where a kind can answer with shoot, meleeBlow or
 * knockbackBlow. A blow chooses between the hero's death and its hit reaction, then updates the
 * agro bar and the life display through the ports. Guardian picks one of two wind-ups and attacks
 * by the health ratio in the globals.
 */
#include "battle/enemies/enemy_kinds.h"

#include <algorithm>

#include "battle/hero.h"

namespace vz::enemies {

namespace {

// Delayed calls are not tied to the enemy: they still run once it is gone
// and touch only the hero and the battle, while there is one.
void normalizeAfter(Game& game, const BattlePorts& ports, const Lifetime& life, double ms) {
    game.eng.timers.after(ms, life.guard([&ports] { ports.turns.normalize(); }));
}

bool heroBeaten(const Game& game) { return defeated(game.g.curPlayerHealth, game.g.playerHealth); }

}  // namespace

Point enemyStand(const Engine& eng, float standHeight) {
    // With a content height of 713 and a stand height of 60, y is (713 - 313) / 2 + 60 = 260, the
    // same line as Fight::battleLine; a stand height of 40 gives 240.
    return {eng.contentWidth() * 0.8f, (eng.contentHeight() - 313) / 2 + standHeight};
}

Enemy::Enemy(const FighterContext& ctx, const KindSpec& spec)
    : BattleActor(ctx, EffectSpec{.kind = spec.name,
                                  .exportFile = std::string(spec.name) + ".json",
                                  .imageFolder = "images/" + std::string(spec.name) + "/",
                                  .scale = spec.scale,
                                  .position = enemyStand(ctx.game.eng, spec.standHeight),
                                  .firstAnimation = "idle"}),
      spec_(spec) {
    // The actor gets its own copies, so Guardian::aim can rewrite the projectile fields for each
    // attack while spec_ and the table row stay unchanged.
    offsetX = spec.offsetX;
    fill = spec.fill;
    projectile = spec.projectile;
    projectileOffsetX = spec.projectileOffsetX;
    projectileOffsetY = spec.projectileOffsetY;
    projectileDuration = spec.projectileDuration;
    group->name = "enemy";
    // The state lives inside this actor, so the callback never outlives it.
    state().onEvent = [this](const std::string&, const Event& e) { react(e.name); };
}

void Enemy::charge() { play(spec_.windup, spec_.windupLoop); }

float Enemy::heroX() const {
    if (auto& hero = values_.player) return hero->group->x;
    return game_.eng.contentWidth() * 0.2f;
}

float Enemy::markX() const { return game_.eng.contentWidth() * 0.8f; }

void Enemy::slideTo(float x, double ms, const char* tag, Ease ease) {
    game_.eng.tweens.to(group, {.x = x}, {.time = ms, .ease = ease, .tag = tag});
}

void Enemy::shoot() { ports_.turns.enemyShoot(); }

void Enemy::meleeBlow(bool endDash, bool pushBack) {
    Game& game = game_;
    const BattlePorts& ports = ports_;
    if (endDash) game.eng.tweens.cancelTag("moveForward");
    auto hero = values_.player;
    if (heroBeaten(game)) {
        if (hero) hero->death();
    } else if (hero) {
        hero->hit();
        if (pushBack) ports.turns.moveCharacters(242, 1, true);
        // timeLeft is read after hit(), so the delay covers the hit reaction; it is in seconds and
        // the timer takes milliseconds, so 0.4 becomes 400.
        normalizeAfter(game, ports, battleLife_, hero->timeLeft() * 1000.0);
    }
    ports.frame.setAgroBar(0.01);
    ports.frame.updatePlayerHealth(false, values_.enemyDamage);
}

bool Guardian::secondPhase() const {
    const Globals& g = game_.g;
    // The zero test comes first so that an enemyHealth of 0 never reaches the division; it counts
    // as the second phase, as does a ratio of exactly one half.
    return g.enemyHealth <= 0 || g.curEnemyHealth / g.enemyHealth <= 0.5;
}

void Guardian::charge() {
    if (secondPhase())
        charge2();
    else
        charge1();
}

void Guardian::attack() {
    if (secondPhase())
        attack2();
    else
        attack1();
}

void Guardian::charge1() { play("shift1", "charge1"); }
void Guardian::charge2() { play("shift2", "charge2"); }
void Guardian::attack1() { play("attack1", "idle"); }
void Guardian::attack2() { play("attack2", "idle"); }

void Guardian::move() {
    state().setAnimation("move", false);
    state().addAnimation("brake", false);
    state().addAnimation("idle", true);
}

void Guardian::aim(const char* kind, float x, float y, double duration) {
    projectile = kind;
    projectileOffsetX = x;
    projectileOffsetY = y;
    projectileDuration = duration;
}

void Guardian::knockbackBlow(bool withSound) {
    Game& game = game_;
    const BattlePorts& ports = ports_;
    if (withSound) sound("enemyProjectile");
    auto hero = values_.player;
    if (heroBeaten(game)) {
        if (hero) hero->death();
    } else if (hero) {
        hero->hit();
        std::weak_ptr<Hero> weakHero = hero;
        // Weak pointers, because either fighter may be replaced while the knockback tween is still
        // running. Without the hero the walk back ends at once; a removed guardian only skips its
        // own move, and the hero still walks and the turn is still normalized.
        std::weak_ptr<EffectActor> weakSelf = weak_from_this();
        const Lifetime& life = battleLife_;
        auto walkBack = life.guard([&game, &ports, &life, weakHero, weakSelf] {
            auto h = weakHero.lock();
            if (!h) return;
            h->move();
            if (auto self = std::static_pointer_cast<Guardian>(weakSelf.lock()); self && !self->removed()) self->move();
            // Measured after h->move(), so the wait is the length of the walk, not of the hit
            // reaction.
            normalizeAfter(game, ports, life, h->timeLeft() * 1000.0);
        });
        // Twice the length of its hit reaction; never back past its mark,
        // where its portrait and life bar would hide it.
        game.eng.tweens.to(hero->group, {.x = std::max(hero->group->x - 121, kHeroRearmostX)},
                           {.time = hero->timeLeft() * 2000.0, .onComplete = walkBack, .tag = "knockback"});
    }
    ports.frame.setAgroBar(0.01);
    ports.frame.updatePlayerHealth(false, values_.enemyDamage);
}

void Guardian::advance() {
    Game& game = game_;
    // Taken from the guardian's own current animation, so the walk-in must be set before advance
    // is called; the hero's tween, the landscape and the normalize call all share this one
    // duration.
    double t = timeLeft() * 1000.0;
    if (auto hero = values_.player) {
        std::weak_ptr<Hero> weakHero = hero;
        game.eng.tweens.to(hero->group, {.x = game.eng.contentWidth() * 0.2f},
                           {.time = t,
                            .ease = Ease::InOutQuad,
                            .onComplete =
                                [weakHero] {
                                    if (auto h = weakHero.lock()) h->stop();
                                },
                            .tag = "movement"});
    }
    ports_.turns.moveCharacters(t, 1, false);
    normalizeAfter(game, ports_, battleLife_, t);
}

void Guardian::dash() {
    // A backward slide still running would write the same group x as the dash and pull against it.
    game_.eng.tweens.cancelTag("moveBackward");
    slideTo(heroX() + 40, 250, "moveForward");
    sound("enemyMelee");
}

}  // namespace vz::enemies
