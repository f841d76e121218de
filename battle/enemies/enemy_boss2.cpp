// The second boss: energy balls while it is strong, then a blow that throws
// the hero back, after which both walk back in.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Boss2 : public Guardian {
public:
    using Guardian::Guardian;
    void attack1() override {
        Guardian::attack1();
        aim("projectileEnergyBall", -100, -90, 100);
    }

protected:
    void react(const std::string& event) override {
        if (event == "fire")
            shoot();
        else if (event == "hit")
            knockbackBlow(true);
        else if (event == "startMove")
            advance();
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyBoss2(const FighterContext& ctx) {
    return spawnEnemy<Boss2>(ctx, kindSpec("enemyBoss2"));
}

}  // namespace vz::enemies
