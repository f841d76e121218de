// The sixth boss: a blow that throws the hero back while it is strong, then
// magnets from afar.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Boss6 : public Guardian {
public:
    using Guardian::Guardian;
    void attack1() override {
        Guardian::attack1();
        sound("enemyMelee");
    }
    void attack2() override {
        Guardian::attack2();
        aim("projectileMagnet", -5, -40, 500);
    }

protected:
    void react(const std::string& event) override {
        if (event == "shoot")
            shoot();
        else if (event == "hit")
            knockbackBlow(false);
        else if (event == "move")
            advance();
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyBoss6(const FighterContext& ctx) {
    return spawnEnemy<Boss6>(ctx, kindSpec("enemyBoss6"));
}

}  // namespace vz::enemies
