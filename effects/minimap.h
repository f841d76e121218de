#pragma once
// The level's progress map, shown after each ordinary enemy: one animation
// per encounter won, in a boss and a mini-boss variant.
#include "effects/effect_actor.h"

namespace vz {

class Minimap : public EffectActor {
public:
    explicit Minimap(const EffectContext& ctx);
    // "stage" + count + "boss" or "miniboss", once.
    void move();
    // The animation move() plays for the current level and encounter.
    std::string stageAnimation() const;
};

}  // namespace vz
