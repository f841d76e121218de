// The fourth boss: a torrent raised right under the hero while it is
// strong, then a blow that throws the hero back.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Boss4 : public Guardian {
public:
    using Guardian::Guardian;
    void attack1() override {
        Guardian::attack1();
        // The torrent stands at the hero.
        aim("projectileTorrent", heroX() - group->x, 20, 1000);
    }

protected:
    void react(const std::string& event) override {
        if (event == "shoot")
            shoot();
        else if (event == "hit")
            knockbackBlow(true);
        else if (event == "advance")
            advance();
    }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyBoss4(const FighterContext& ctx) {
    return spawnEnemy<Boss4>(ctx, kindSpec("enemyBoss4"));
}

}  // namespace vz::enemies
