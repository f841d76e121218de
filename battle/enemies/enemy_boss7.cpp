// The last boss: backs off through its attack, dashes at the hero at "move"
// and strikes at "hit", in both phases. It fires nothing; its flight factor
// is the melee kinds' 1000, so the hero's defence pose lasts the attack.
#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

class Boss7 : public Guardian {
public:
    using Guardian::Guardian;
    void attack1() override {
        Guardian::attack1();
        backOff();
    }
    void attack2() override {
        Guardian::attack2();
        backOff();
    }

protected:
    void react(const std::string& event) override {
        if (event == "move")
            dash();
        else if (event == "hit")
            meleeBlow(true, true);
    }

private:
    // Over the whole attack, taken right after setting it; the dash cuts it short.
    void backOff() { slideTo(markX() + 20, timeLeft() * 1000.0, "moveBackward"); }
};

}  // namespace

std::shared_ptr<BattleActor> makeEnemyBoss7(const FighterContext& ctx) {
    return spawnEnemy<Boss7>(ctx, kindSpec("enemyBoss7"));
}

}  // namespace vz::enemies
