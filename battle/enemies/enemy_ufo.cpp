// The UFO: its beam is drawn in its attack; the blow lands at "hit" without
// any dash or push back.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Ufo : public Enemy {
public:
    using Enemy::Enemy;
    void attack() override {
        Enemy::attack();
        sound("enemyProjectile");
    }

protected:
    void react(const std::string& event) override {
        if (event == "hit") meleeBlow(false, false);
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyUFO(const FighterContext& ctx) {
    return spawnEnemy<Ufo>(ctx, kindSpec("enemyUFO"));
}

}  // namespace vz::enemies
