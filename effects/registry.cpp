/*
 * Turns a kind name into a running effect: the name is looked up in a fixed table, and the maker
 * found there is called with the registry's game, skeleton cache and hooks. Each effect gets the
 * same hooks object, so what the battle sets later reaches effects already made. The typed
 * createAs also goes through create().
 */
#include "effects/registry.h"

#include <utility>

#include "effects/kinds.h"
#include "engine/log.h"

namespace vz {

namespace {
// The names are the game's own; a name from elsewhere (a save file, an
// enemy's field) only ever selects one of these, never builds a path.
const std::pair<const char*, EffectMaker> kKinds[] = {
    {"projectileDebri", makeProjectileDebri},
    {"projectileDrill", makeProjectileDrill},
    {"projectileEnergyBall", makeProjectileEnergyBall},
    {"projectileFirenova", makeProjectileFirenova},
    {"projectileFlame", makeProjectileFlame},
    {"projectileFlameball", makeProjectileFlameball},
    {"projectileFloor", makeProjectileFloor},
    {"projectileMagnet", makeProjectileMagnet},
    {"projectileRocketHor", makeProjectileRocketHor},
    {"projectileRocketVert", makeProjectileRocketVert},
    {"projectileTorrent", makeProjectileTorrent},
    {"projectileWave", makeProjectileWave},
    {"powerupCure", makePowerupCure},
    {"powerupFreeze", makePowerupFreeze},
    {"powerupHealth", makePowerupHealth},
    {"powerupMultiplier", makePowerupMultiplier},
    {"powerupShield", makePowerupShield},
    {"explosionSmall", makeExplosionSmall},
    {"explosionMedium", makeExplosionMedium},
    {"explosionLarge", makeExplosionLarge},
    {"deathParticles", makeDeathParticles},
    {"lootbox", makeLootbox},
    {"minimap", makeMinimap},
};

// A linear scan with an exact, case-sensitive match; an empty or unknown name falls through to
// null.
EffectMaker findMaker(const std::string& kind) {
    for (const auto& [name, maker] : kKinds)
        if (kind == name) return maker;
    return nullptr;
}
}  // namespace

// The hooks object exists from construction on, which keeps EffectContext's promise that hooks is
// never null.
EffectRegistry::EffectRegistry(Game& game) : game_(game), hooks_(std::make_shared<BattleHooks>()) {}

std::shared_ptr<EffectActor> EffectRegistry::create(const std::string& kind) {
    EffectMaker maker = findMaker(kind);
    if (!maker) {
        game_.eng.log->warn("unknown effect kind \"" + kind + "\"");
        return nullptr;
    }
    // This context is a temporary, so an effect must copy what it keeps and not hold a reference
    // to the context itself.
    return maker(EffectContext{game_, cache_, hooks_});
}

// Called by createAs after it has stopped the mismatched object's tick; the caller then receives
// null.
void EffectRegistry::wrongFamily(const std::string& kind) {
    game_.eng.log->warn("effect kind \"" + kind + "\" is not of the family asked for");
}

bool EffectRegistry::isKind(const std::string& kind) { return findMaker(kind) != nullptr; }

std::vector<std::string> EffectRegistry::kindNames() {
    std::vector<std::string> out;
    for (const auto& k : kKinds) out.emplace_back(k.first);
    return out;
}

}  // namespace vz
