#pragma once
// The fighter every battle actor is: an animated skeleton in its own group
// with the fields the battle loop reads (where it is struck, where its shots
// start and how long they fly, its life-bar portrait) and the operations it
// calls through the battle's ports. The kinds (battle/enemies/, battle/hero.h) decide how an attack
// looks and when its blow lands; they hold no damage numbers: the turn loop
// keeps the health values and the current kind's name and tag.
//
// Built on the effects' reduced actor (effects/effect_actor.h), which owns
// the skeleton, the one animation state and the frame tick (paused while
// runTime is false, without jumping over the pause).
#include <string>

#include "board/battle_ports.h"
#include "effects/effect_actor.h"
#include "engine/lifetime.h"

namespace vz {

// A fighter is built like an effect, and with the battle it fights in.
// `battleLife` ends with that battle: a call that waits on the engine's
// timers past the fighter that made it goes through battleLife.guard.
struct FighterContext : EffectContext {
    const BattlePorts& ports;
    const Lifetime& battleLife;
    BattleValues& values;
};

class BattleActor : public EffectActor {
public:
    BattleActor(const FighterContext& ctx, EffectSpec spec);

    // Where an attacker stands to strike it (enemy x + offsetX); for the
    // hero, with offsetY, the point enemy shots aim at.
    float offsetX = 0, offsetY = 0;
    std::string fill;        // portrait in the life-bar icon
    std::string projectile;  // the shot's kind; "" for melee kinds
    float projectileOffsetX = 0, projectileOffsetY = 0;
    // Flight time factor: a shot flies timeLeft() x projectileDuration ms.
    double projectileDuration = 0;

    // "hit" once, then "idle" looping.
    virtual void hit();
    // The kind's wind-up once, then its wind-up loop.
    virtual void charge();
    // "attack" once, then "idle" looping, plus the kind's own moves.
    virtual void attack();
    // "idle" looping unless it already plays.
    virtual void stop();
    // Stops the tick for good, rewinds the current animation and pauses.
    void remove() override;

protected:
    // Set `name` (looping or not) on track 0, then queue `next` looping.
    void play(const std::string& name, const std::string& next);
    // Plays a sound of the table when sound effects are on.
    void sound(const std::string& key);

    const BattlePorts& ports_;
    const Lifetime& battleLife_;
    BattleValues& values_;  // the battle's
};

}  // namespace vz
