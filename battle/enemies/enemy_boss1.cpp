// The first boss: a level rocket while it is strong, then a rocket that
// falls straight onto the hero from above.
#include "battle/enemies/enemy_kinds.h"
#include "battle/hero.h"

namespace vz::enemies {

namespace {

class Boss1 : public Guardian {
public:
    using Guardian::Guardian;
    void attack1() override {
        Guardian::attack1();
        aim("projectileRocketHor", -50, -50, 100);
    }
    void attack2() override {
        Guardian::attack2();
        // Straight above the hero's aim point, however far apart they stand.
        float aimX = heroX() + (values_.player ? values_.player->offsetX : 0);
        aim("projectileRocketVert", aimX - group->x, -125, 100);
    }
    void move() override {
        state().setAnimation("advancing", false);
        state().addAnimation("brake", false);
        state().addAnimation("idle", true);
    }

protected:
    void react(const std::string& event) override {
        if (event == "shoot")
            shoot();
        else if (event == "startBossAdvance")
            advance();
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyBoss1(const FighterContext& ctx) {
    return spawnEnemy<Boss1>(ctx, kindSpec("enemyBoss1"));
}

}  // namespace vz::enemies
