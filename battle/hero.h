#pragma once
// The hero: "Hero.json" at 0.5 on the left of the battle line. Its kick,
// slash and shoot events land the player's blow (the prepared damageReal),
// show the hit and bring on the next enemy after a defeat; its death event
// leads to the defeat dialog. Attacks, charge poses and the charge sound.
#include <memory>
#include <string>

#include "battle/battle_actor.h"

namespace vz {

class EffectRegistry;

// The furthest back (the group's x) a knockback or the hero's own recoil
// throws it: its mark on the 320-wide screen, where every pose of the art
// stays clear of the portrait and life bar behind it.
constexpr float kHeroRearmostX = 64;

class Hero : public BattleActor {
public:
    // The tick starts on the first frame if the maker does not start it.
    explicit Hero(const FighterContext& ctx);
    ~Hero() override;
    // A hero with its tick running.
    static std::shared_ptr<Hero> create(const FighterContext& ctx);

    void attack1();      // kick: jumps to the enemy
    void attack2();      // gun: lands at its third "shoot"
    void attack3();      // beam
    void attack4();      // combo: jumps to the enemy, lands at its second kick or slash
    void idleAttack1();  // charge poses 1-3, with the charge sound
    void idleAttack2();
    void idleAttack3();
    void hit() override;
    void teleportIn();
    void teleportOut();  // holds its last pose
    void death();
    void move();  // the walk, looping
    void stop() override;
    void hide();
    void showPlayer();
    // Also silences the charge loop.
    void remove() override;

    // Whether a charge loop is on (or its start is pending).
    bool charging() const { return chargeOn_; }

private:
    void arm(bool multiHit, const char* animation);
    // The attack's blow is still to land and its animation still plays.
    bool attackInFlight();
    bool fallen() const;
    void landBlow();
    void jumpToEnemy();
    void chargePose(const char* animation);
    void chargeSound();
    void stopCharge();
    void onEvent(const std::string& name);
    void melee();
    void shot();
    bool enemyDefeated() const;
    void afterDefeat(bool melee);
    void enemyChargeLater();
    void recoil();

    bool armed_ = false, multiHit_ = false;
    std::string attackAnimation_;
    // A charge pose asked for while an attack was in flight, taken when it ends.
    std::string pendingPose_;
    int counter_ = 0;
    bool chargeOn_ = false;
    int chargeChannel_ = 0;
    TimerId chargeStart_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The hero's death burst, for the battle to install as heroDeathParticles:
// eight death particles start at `hero` (none without one) and fly outwards in 1800 ms to the
// eight points 250 units away (175, 175 on the diagonals), each removed on
// arrival. They go into `layer`.
void heroDeathBurst(Game& game, const Hero* hero, EffectRegistry& fx, Group& layer);

}  // namespace vz
