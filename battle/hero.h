#pragma once
// The hero: "Hero.json" at 0.5 on the left of the battle line. Its kick,
// slash and shoot events land the player's blow (the prepared damageReal),
// show the hit and bring on the next enemy after a defeat; its death event
// leads to the defeat dialog. Attacks, charge poses and the charge sound.
#include "battle/battle_actor.h"

namespace vz {

class Hero : public BattleActor {
public:
    explicit Hero(const EffectContext& ctx);

    void attack1();  // kick: jumps to the enemy
    void attack2();  // gun: lands at its third "shoot"
    void attack3();  // beam
    void attack4();  // combo: jumps to the enemy, lands at its second kick or slash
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
};

}  // namespace vz
