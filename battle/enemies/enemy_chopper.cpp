// The chopper: flies at the hero in a 50 ms dash and lands its blow at "hit".
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

const KindSpec kSpec{"enemyChopper", 0.4f,        40, -40, "", 0, 0, 1000, "images/lifebar/icnChopperPic.png",
                     "windup",       "windupLoop"};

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

std::shared_ptr<BattleActor> makeEnemyChopper(const FighterContext& ctx) { return spawnEnemy<Chopper>(ctx, kSpec); }

}  // namespace vz::enemies
