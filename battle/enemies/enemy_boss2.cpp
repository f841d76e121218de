// The second boss: energy balls while it is strong, then a blow that throws
// the hero back, after which both walk back in.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

const KindSpec kSpec{"enemyBoss2", 0.45f, 60, -40, "projectileEnergyBall", 0, 0, 0, "images/lifebar/icnPharaohPic.png"};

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

std::shared_ptr<BattleActor> makeEnemyBoss2(const FighterContext& ctx) { return spawnEnemy<Boss2>(ctx, kSpec); }

}  // namespace vz::enemies
