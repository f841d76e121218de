// Stand-in for the hero: its operations play the fake export's animations
// of the same names and are written down; no event lands a blow (the
// fight's tests land them through the battle's operations).
#include "battle/hero.h"
#include "tests/fakes/battle_fakes.h"

namespace vz {

namespace {
void note(const std::string& what) { fakes::calls().push_back("hero." + what); }
}  // namespace

// On a 320 by 480 screen the hero stands at x = 320 * 0.2 = 64 and y = (480 - 313) * 0.5 + 60 =
// 143.5. Unlike createEnemy, this does not call start().
Hero::Hero(const EffectContext& ctx)
    : BattleActor(ctx,
                  {.kind = "hero",
                   .exportFile = fakes::kFighterExport,
                   .imageFolder = "images/Hero/",
                   .scale = 0.5f,
                   .position = {ctx.game.eng.contentWidth() * 0.2f, (ctx.game.eng.contentHeight() - 313) * 0.5f + 60},
                   .firstAnimation = "idle"}) {
    offsetX = 0, offsetY = -50;
    fill = "images/lifebar/icnVorrikZennoMekkoPic.png";
}

void Hero::attack1() {
    note("attack1");
    play("attackKick", "idle");
}
void Hero::attack2() {
    note("attack2");
    play("attackGun", "idle");
}
void Hero::attack3() {
    note("attack3");
    play("attackBeam", "idle");
}
void Hero::attack4() {
    note("attack4");
    play("attackCombo", "idle");
}
// The charge animations loop with nothing queued behind them, so the hero keeps charging until
// another operation sets an animation.
void Hero::idleAttack1() {
    note("idleAttack1");
    state().setAnimation("charge1", true);
}
void Hero::idleAttack2() {
    note("idleAttack2");
    state().setAnimation("charge2", true);
}
void Hero::idleAttack3() {
    note("idleAttack3");
    state().setAnimation("charge3", true);
}
// Writes its own line instead of calling BattleActor::hit, which would add a second "hero.hit" and
// double the count.
void Hero::hit() {
    note("hit");
    play("hit", "idle");
}
void Hero::teleportIn() {
    note("teleportIn");
    play("teleportIn", "idle");
}
// Plays once and queues no idle, unlike teleportIn, so whatever follows has to be started by a
// later call.
void Hero::teleportOut() {
    note("teleportOut");
    state().setAnimation("teleportOut", false);
}
void Hero::death() {
    note("death");
    state().setAnimation("death", false);
}
void Hero::move() {
    note("move");
    state().setAnimation("move", true);
}
// The call is logged even when idle is already playing; the check only keeps the loop from
// restarting.
void Hero::stop() {
    note("stop");
    if (state().animationName() != "idle") state().setAnimation("idle", true);
}
void Hero::hide() {
    note("hide");
    group->visible = false;
}
void Hero::showPlayer() {
    note("showPlayer");
    group->visible = true;
}

}  // namespace vz
