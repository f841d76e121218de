// The mini-boss closing most levels: drills from afar while it is strong,
// charges in to strike at "hit" from half health down.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class MiniBoss : public Guardian {
public:
    using Guardian::Guardian;
    void attack1() override {
        Guardian::attack1();
        aim("projectileDrill", 10, -30, 100);
    }
    void attack2() override {
        Guardian::attack2();
        slideTo(heroX() + 60, 300, "moveForward");
        sound("enemyMelee");
    }
    void move() override {
        state().setAnimation("advancing", false);
        state().addAnimation("idle", true);
    }

protected:
    void react(const std::string& event) override {
        if (event == "shoot")
            shoot();
        else if (event == "hit")
            meleeBlow(true, true);
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyMiniBoss(const FighterContext& ctx) {
    return spawnEnemy<MiniBoss>(ctx, kindSpec("enemyMiniBoss"));
}

}  // namespace vz::enemies
