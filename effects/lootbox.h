#pragma once
// The treasure chest after a boss: it slides onto its mark, shows tutorial
// step 8 the first time, opens, and reports the level's reward through the
// battle's getPrize once "open" has played out. The prize screen closes it.
#include "effects/effect_actor.h"

namespace vz {

class Lootbox : public EffectActor {
public:
    explicit Lootbox(const EffectContext& ctx);

    // "move" once while `group` slides to x 225; opens on arrival.
    void move();
    // "open" once, then "idleOpen" looping.
    void open();
    // "close" once, then "move" looping.
    void close();
    // Also rewinds and pauses; a removed box never reports a prize.
    void remove() override;

private:
    void arrive();
    void reportPrize();
    bool prized_ = false;
};

}  // namespace vz
