// The chopper: flies at the hero in a 50 ms dash and lands its blow at "hit".
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Chopper : public Enemy {
public:
    using Enemy::Enemy;
    void attack() override {
        Enemy::attack();
        slideTo(heroX() + 60, 50, "moveForward");
        sound("enemyMelee");
    }

protected:
    void react(const std::string& event) override {
        if (event == "hit") meleeBlow(true, true);
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyChopper(const FighterContext& ctx) {
    return spawnEnemy<Chopper>(ctx, kindSpec("enemyChopper"));
}

}  // namespace vz::enemies
