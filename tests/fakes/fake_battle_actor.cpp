// Stand-in for the fighter every battle actor is: the same animation
// switches, on the fake export, with each call written down under the
// actor's role ("hero" or "enemy").
#include "battle/battle_actor.h"
#include "tests/fakes/battle_fakes.h"

namespace vz {

namespace {
std::string roleOf(const BattleActor& a) { return a.kind() == "hero" ? "hero" : "enemy"; }
}  // namespace

BattleActor::BattleActor(const EffectContext& ctx, EffectSpec spec) : EffectActor(ctx, std::move(spec)) {}

void BattleActor::hit() {
    fakes::calls().push_back(roleOf(*this) + ".hit");
    play("hit", "idle");
}

void BattleActor::charge() {
    fakes::calls().push_back(roleOf(*this) + ".charge");
    play("windup", "windupLoop");
}

void BattleActor::attack() {
    fakes::calls().push_back(roleOf(*this) + ".attack");
    play("attack", "idle");
}

void BattleActor::stop() {
    fakes::calls().push_back(roleOf(*this) + ".stop");
    if (state().animationName() != "idle") state().setAnimation("idle", true);
}

void BattleActor::remove() {
    if (removed()) return;
    EffectActor::remove();
    rewind();
    pause();
}

void BattleActor::play(const std::string& name, const std::string& next) {
    state().setAnimation(name, false);
    state().addAnimation(next, true);
}

void BattleActor::sound(const std::string& key) { game_.playSound(key); }

}  // namespace vz
