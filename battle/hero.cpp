#include "battle/hero.h"

#include <algorithm>

#include "effects/registry.h"

namespace vz {

namespace {

constexpr double kJumpMs = 200;

// The same spot as Fight's heroMark and battleLine, so the two must change together: a fifth of
// the width, and for a height of 800, (800 - 313) * 0.5 + 60 = 303.5.
Point heroStand(Engine& eng) { return {eng.contentWidth() * 0.2f, (eng.contentHeight() - 313) * 0.5f + 60}; }

}  // namespace

Hero::Hero(const FighterContext& ctx)
    : BattleActor(ctx, EffectSpec{.kind = "Hero",
                                  .exportFile = "Hero.json",
                                  .imageFolder = "images/Hero/",
                                  .scale = 0.5f,
                                  .position = heroStand(ctx.game.eng),
                                  .firstAnimation = "idle"}) {
    offsetX = 0;
    offsetY = -50;
    fill = "images/lifebar/icnVorrikZennoMekkoPic.png";
    group->name = "hero";
    state().onEvent = [this](const std::string&, const Event& e) { onEvent(e.name); };
    state().onComplete = [this](const std::string& animation) {
        if (animation != attackAnimation_) return;
        landBlow();  // an export whose event never came
        if (pendingPose_.empty()) return;
        std::string pose = std::move(pendingPose_);
        pendingPose_.clear();
        if (state().animationName() != pose) state().setAnimation(pose, true);
    };

    // Makers that only construct still get a ticking hero: the first frame
    // starts it once it is owned.
    Engine& eng = game_.eng;
    auto id = std::make_shared<ListenerId>(0);
    *id = eng.onFrame([this, alive = std::weak_ptr<bool>(alive_), id, &eng](double) {
        eng.removeListener(*id);
        if (alive.expired() || removed() || weak_from_this().expired()) return;
        start();
    });
}

Hero::~Hero() = default;

std::shared_ptr<Hero> Hero::create(const FighterContext& ctx) {
    auto h = std::make_shared<Hero>(ctx);
    h->start();
    return h;
}

// Nothing takes the place of the death once it has begun: its event opens
// the defeat, so a pose over it would leave the battle waiting for ever.
bool Hero::fallen() const { return values_.hero == HeroState::Down; }

void Hero::arm(bool multiHit, const char* animation) {
    if (fallen()) return;
    stopCharge();
    armed_ = true;
    multiHit_ = multiHit;
    counter_ = 0;
    attackAnimation_ = animation;
    pendingPose_.clear();
    play(animation, "idle");
}

// Letters placed while the hero attacks must not cut the attack short: its
// blow would never land.
bool Hero::attackInFlight() { return armed_ && state().animationName() == attackAnimation_ && timeLeft() > 0; }

void Hero::jumpToEnemy() {
    auto& enemy = values_.enemy;
    if (!enemy) return;
    game_.eng.tweens.to(group, {.x = enemy->group->x + enemy->offsetX},
                        {.time = kJumpMs, .ease = Ease::OutQuad, .tag = "character"});
}

void Hero::attack1() {
    sound("attack1");
    jumpToEnemy();
    arm(false, "attackKick");
}

void Hero::attack2() { arm(true, "attackGun"); }

void Hero::attack3() { arm(false, "attackBeam"); }

void Hero::attack4() {
    sound("attack2");
    jumpToEnemy();
    arm(true, "attackCombo");
}

void Hero::chargePose(const char* animation) {
    if (fallen()) return;
    chargeSound();
    if (attackInFlight()) {
        pendingPose_ = animation;
        return;
    }
    if (state().animationName() != animation) state().setAnimation(animation, true);
}

void Hero::idleAttack1() { chargePose("charge1"); }
void Hero::idleAttack2() { chargePose("charge2"); }
void Hero::idleAttack3() { chargePose("charge3"); }

// Every charge call toggles: a running loop (or one about to start) is
// stopped; otherwise the intro plays and the loop follows a second later.
void Hero::chargeSound() {
    if (!game_.g.sfx) return;
    if (chargeOn_) {
        stopCharge();
        return;
    }
    // Set before the loop starts, so a second call within the 1000 ms takes the stop branch and
    // cancels the waiting timer.
    chargeOn_ = true;
    sound("introCharge");
    std::weak_ptr<EffectActor> weak = weak_from_this();
    chargeStart_ = game_.eng.timers.after(1000, [this, weak] {
        auto self = weak.lock();
        if (!self || removed()) return;
        chargeStart_ = 0;
        auto it = game_.sounds.find("heroCharge");
        if (!game_.g.sfx || it == game_.sounds.end() || it->second == 0) return;
        chargeChannel_ = game_.eng.audio->play(it->second, 0, 1);
    });
}

// Covers both stages of the sound, the loop still waiting on its timer and the loop already
// playing. The zeroed ids make a repeated call do nothing.
void Hero::stopCharge() {
    if (chargeStart_) game_.eng.timers.cancel(chargeStart_);
    chargeStart_ = 0;
    if (chargeChannel_ > 0) game_.eng.audio->stop(chargeChannel_);
    chargeChannel_ = 0;
    chargeOn_ = false;
}

void Hero::hit() {
    if (fallen()) return;
    landBlow();
    pendingPose_.clear();
    play("hit", "idle");
}

void Hero::teleportIn() {
    sound("teleportIn");
    pendingPose_.clear();
    play("teleportIn", "idle");
}

void Hero::teleportOut() {
    sound("teleportOut");
    pendingPose_.clear();
    state().setAnimation("teleportOut", false);
}

// The charge hum goes with the hero.
void Hero::death() {
    values_.hero = HeroState::Down;
    stopCharge();
    pendingPose_.clear();
    state().setAnimation("death", false);
}

void Hero::move() {
    if (fallen()) return;
    landBlow();
    pendingPose_.clear();
    state().setAnimation("move", true);
}

// An attack in flight ends in "idle" by itself.
void Hero::stop() {
    stopCharge();
    if (fallen()) return;
    if (attackInFlight()) {
        pendingPose_.clear();
        return;
    }
    BattleActor::stop();
}

void Hero::hide() { group->visible = false; }

void Hero::showPlayer() { group->visible = true; }

void Hero::remove() {
    stopCharge();
    BattleActor::remove();
}

void Hero::onEvent(const std::string& name) {
    if (name == "kick" || name == "slash")
        melee();
    else if (name == "shoot")
        shot();
    else if (name == "Death Particles") {
        sound("gameOver");
        const BattlePorts& ports = ports_;
        const Lifetime& life = battleLife_;
        // Both outlive the hero (its death may be the last of it), not the battle.
        auto burst = life.guard([&ports] { ports.turns.heroDeathParticles(); });
        burst();
        game_.eng.timers.after(500, burst);
        game_.eng.timers.after(1800, life.guard([&ports] { ports.screen.showGameOver(); }));
    }
}

bool Hero::enemyDefeated() const { return defeated(game_.g.curEnemyHealth, game_.g.enemyHealth); }

// The hit spark goes first, so it shows on the enemy struck rather than on
// the one that replaces it.
void Hero::melee() {
    game_.eng.tweens.cancelTag("character");
    ports_.turns.enemyDeathParticles(false);

    bool lands = false, withDamage = false;
    if (!multiHit_) {
        lands = withDamage = true;
    } else {
        ++counter_;
        // Past two the second counted event was a shot, which never lands in
        // a melee attack: the blow lands now, without its damage.
        if (counter_ == 2)
            lands = withDamage = true;
        else if (counter_ > 2)
            lands = true;
    }
    if (!lands || !armed_) return;
    armed_ = false;
    if (auto enemy = values_.enemy) enemy->hit();
    if (withDamage) {
        ports_.board.damageReal();
        multiHit_ = false;
    }
    ports_.levels.updateEnemyHealth(false, values_.playerDamage);
    if (enemyDefeated()) {
        afterDefeat(true);
    } else if (withDamage) {
        enemyChargeLater();
        ports_.turns.moveCharacters(500, -1, true);
    }
}

void Hero::shot() {
    game_.eng.tweens.cancelTag("character");
    ports_.turns.enemyDeathParticles(false);

    // In a multi-hit attack the first two counted events only warm up.
    bool fires = !multiHit_ || ++counter_ > 2;
    if (!fires || !armed_ || !values_.shootBack) return;
    armed_ = false;
    sound("attack3");
    if (auto enemy = values_.enemy) enemy->hit();
    ports_.board.damageReal();
    multiHit_ = false;
    ports_.levels.updateEnemyHealth(false, values_.playerDamage);
    if (enemyDefeated()) {
        afterDefeat(false);
    } else {
        enemyChargeLater();
        recoil();
    }
}

// An attack cut short before its event (a walk-in after a knockback, a hit)
// still deals its blow, at once: the battle waits for it, and the word's
// letters are spent.
void Hero::landBlow() {
    if (!armed_) return;
    multiHit_ = false;
    if (attackAnimation_ == "attackKick" || attackAnimation_ == "attackCombo")
        melee();
    else if (values_.shootBack)
        shot();
    else
        armed_ = false;  // a shot that deals nothing by the rules
}

void Hero::afterDefeat(bool melee) {
    Globals& g = game_.g;
    // The levels have chosen the next enemy already; its full health is in enemyHealth.
    g.curEnemyHealth = g.enemyHealth;
    ports_.turns.enemyDeathParticles(true);
    if (melee) ports_.turns.moveCharacters(500, -1, true);
    ports_.levels.updateNextEnemy(true);
    if (game_.saveSettings) game_.saveSettings();
}

void Hero::enemyChargeLater() {
    double ms = values_.enemy ? values_.enemy->timeLeft() * 1000.0 : 0;
    const BattlePorts& ports = ports_;
    game_.eng.timers.after(ms, battleLife_.guard([&ports] { ports.turns.enemyCharge(); }));
}

// Thrown back by its own shot while the landscape runs on, then walks back
// to its mark. Never back past the mark: its portrait and life bar stand there.
void Hero::recoil() {
    Engine& eng = game_.eng;
    double left = timeLeft();
    eng.tweens.to(group, {.x = std::max(group->x - 250, kHeroRearmostX)}, {.time = left * 500, .tag = "movement"});
    ports_.backdrop.moveBackgrounds(1, -1, 500);
    std::weak_ptr<EffectActor> weak = weak_from_this();
    eng.timers.after(left * 1000 + 500, [this, weak, &eng] {
        auto self = weak.lock();
        if (!self || removed()) return;
        move();
        eng.tweens.to(group, {.x = eng.contentWidth() * 0.2f},
                      {.time = 1000,
                       .ease = Ease::InOutQuad,
                       .onComplete =
                           [this, weak] {
                               if (auto self = weak.lock()) stop();
                           },
                       .tag = "movement"});
    });
}

void heroDeathBurst(Game& game, const Hero* hero, EffectRegistry& fx, Group& layer) {
    if (!hero) return;
    static constexpr Point kTargets[] = {{-250, 0}, {-175, -175}, {0, -250}, {175, -175},
                                         {250, 0},  {175, 175},   {0, 250},  {-175, 175}};
    Point at = layer.contentToLocal(hero->group->localToContent({0, 0}));
    for (Point d : kTargets) {
        auto p = fx.create("deathParticles");
        if (!p) return;
        layer.insert(p->group);
        p->group->x = at.x;
        p->group->y = at.y;
        game.eng.tweens.to(p->group, {.x = at.x + d.x, .y = at.y + d.y}, {.time = 1800, .onComplete = [p] {
                                                                              p->remove();
                                                                              p->group->removeSelf();
                                                                          }});
    }
}

}  // namespace vz
