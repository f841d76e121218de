// The fifth boss: flame balls while it is strong, then a fire nova from
// above its head.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Boss5 : public Guardian {
public:
    using Guardian::Guardian;
    void attack1() override {
        Guardian::attack1();
        aim("projectileFlameball", -50, -50, 100);
    }
    void attack2() override {
        Guardian::attack2();
        aim("projectileFirenova", 0, -125, 200);
    }

protected:
    void react(const std::string& event) override {
        if (event == "shoot")
            shoot();
        else if (event == "move")
            advance();
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyBoss5(const FighterContext& ctx) {
    return spawnEnemy<Boss5>(ctx, kindSpec("enemyBoss5"));
}

}  // namespace vz::enemies
