#pragma once
// The timed stand-ins the battle plays on when a fighter's export is missing
// or broken: for every kind whose animations hand named events to the battle
// (the hero, every enemy kind and guardian), the animations that carry them,
// their lengths and when each event fires. Kinds that only need to keep time
// (projectiles, effects) have no row: any animation of an unreadable export
// plays as a plain stand-in (engine/skeleton.h).
#include <string>

#include "engine/skeleton_data.h"

namespace vz {

// Empty for kinds without events.
const StandInPlan& standInPlan(const std::string& kind);
// Every kind that has a row, for checks against the art.
std::vector<std::string> standInKinds();

}  // namespace vz
