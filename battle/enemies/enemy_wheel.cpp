// The wheel: backs off while it winds up, then rolls at the hero and lands
// its blow at "hit".
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Wheel : public Enemy {
public:
    using Enemy::Enemy;
    void charge() override {
        state().setAnimation(spec_.windup, false);
        // Over the whole wind-up, taken right after setting it.
        slideTo(markX() + 20, timeLeft() * 1000.0, "moveBackward");
        state().addAnimation(spec_.windupLoop, true);
    }
    void attack() override {
        Enemy::attack();
        game_.eng.tweens.cancelTag("moveBackward");
        slideTo(heroX() + 40, 250, "moveForward");
        sound("enemyMelee");
    }

protected:
    void react(const std::string& event) override {
        if (event == "hit") meleeBlow(true, true);
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyWheel(const FighterContext& ctx) {
    return spawnEnemy<Wheel>(ctx, kindSpec("enemyWheel"));
}

}  // namespace vz::enemies
