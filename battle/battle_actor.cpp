/*
 * Turns the battle's calls into animation changes: hit, charge and attack each hand play() a
 * one-shot and the loop that follows it, while stop() sets its loop directly.
 */
#include "battle/battle_actor.h"

namespace vz {

BattleActor::BattleActor(const FighterContext& ctx, EffectSpec spec)
    : EffectActor(ctx, std::move(spec)), ports_(ctx.ports), battleLife_(ctx.battleLife), values_(ctx.values) {}

void BattleActor::hit() { play("hit", "idle"); }

void BattleActor::charge() { play("windup", "windupLoop"); }

void BattleActor::attack() { play("attack", "idle"); }

void BattleActor::stop() {
    // Setting "idle" again while it plays would start the loop over.
    if (state().animationName() != "idle") state().setAnimation("idle", true);
}

void BattleActor::remove() {
    // A fighter already removed is not rewound or paused again.
    if (removed()) return;
    EffectActor::remove();
    rewind();
    pause();
}

// With nothing to follow, `name` loops; otherwise it plays once and `next`
// loops after it.
void BattleActor::play(const std::string& name, const std::string& next) {
    if (next.empty()) {
        state().setAnimation(name, true);
        return;
    }
    // Set comes before add, so that `next` queues behind `name`.
    state().setAnimation(name, false);
    state().addAnimation(next, true);
}

void BattleActor::sound(const std::string& key) { game_.playSound(key); }

}  // namespace vz
