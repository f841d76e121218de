/*
 * Declares one factory function per effect kind, all with the EffectMaker signature, so that the
 * registry's table can hold them as plain function pointers and pick one by name. Each returns its
 * object as an EffectActor; the family type has to be recovered by a dynamic cast, as createAs
 * does. A new kind also needs a row in that table, or it cannot be created by name.
 */
#pragma once
// Private to effects/: the maker of every kind, one unit each, listed by the
// registry. A maker builds the object and starts its tick.
#include <memory>

#include "effects/effect_actor.h"

namespace vz {

using EffectMaker = std::shared_ptr<EffectActor> (*)(const EffectContext&);

std::shared_ptr<EffectActor> makeProjectileDebri(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileDrill(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileEnergyBall(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileFirenova(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileFlame(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileFlameball(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileFloor(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileMagnet(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileRocketHor(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileRocketVert(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileTorrent(const EffectContext&);
std::shared_ptr<EffectActor> makeProjectileWave(const EffectContext&);

// Freeze, health, multiplier and shield take their position from the battle's hooks through
// placeOn at creation, so those hooks must be filled in first or the effect lands at the screen
// centre.
std::shared_ptr<EffectActor> makePowerupCure(const EffectContext&);
std::shared_ptr<EffectActor> makePowerupFreeze(const EffectContext&);
std::shared_ptr<EffectActor> makePowerupHealth(const EffectContext&);
std::shared_ptr<EffectActor> makePowerupMultiplier(const EffectContext&);
std::shared_ptr<EffectActor> makePowerupShield(const EffectContext&);
std::shared_ptr<EffectActor> makeExplosionSmall(const EffectContext&);
std::shared_ptr<EffectActor> makeExplosionMedium(const EffectContext&);
std::shared_ptr<EffectActor> makeExplosionLarge(const EffectContext&);
std::shared_ptr<EffectActor> makeDeathParticles(const EffectContext&);
std::shared_ptr<EffectActor> makeLootbox(const EffectContext&);
std::shared_ptr<EffectActor> makeMinimap(const EffectContext&);

}  // namespace vz
