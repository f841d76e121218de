// The third boss: shots along the floor while it is strong, then it charges
// in and strikes at "Hit" (capital H; "hit" means nothing to it).
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Boss3 : public Guardian {
public:
    using Guardian::Guardian;
    void attack1() override {
        Guardian::attack1();
        aim("projectileFloor", -100, -90, 100);
    }
    void attack2() override {
        Guardian::attack2();
        slideTo(heroX() + 40, 250, "moveForward");
        sound("enemyMelee");
    }

protected:
    void react(const std::string& event) override {
        if (event == "shoot")
            shoot();
        else if (event == "Hit")
            meleeBlow(true, true);
        else if (event == "advance")
            advance();
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyBoss3(const FighterContext& ctx) {
    return spawnEnemy<Boss3>(ctx, kindSpec("enemyBoss3"));
}

}  // namespace vz::enemies
