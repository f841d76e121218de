#pragma once
// Projectiles and battle effects created by kind name ("projectileEnergyBall",
// "explosionSmall", "lootbox"). The registry owns the hooks into the battle
// that the effects call and the exports read so far, shared by every object
// it makes. An unknown name makes nothing.
#include <memory>
#include <string>
#include <vector>

#include "effects/effect_actor.h"
#include "effects/lootbox.h"
#include "effects/minimap.h"

namespace vz {

class EffectRegistry {
public:
    explicit EffectRegistry(Game& game);

    // Filled in by the battle; effects made earlier see later changes too.
    BattleHooks& hooks() { return *hooks_; }

    // A fresh object with its tick running, or null (logged) for a name that
    // is not a kind.
    std::shared_ptr<EffectActor> create(const std::string& kind);
    // Null also when the kind is not a T.
    template <class T>
    std::shared_ptr<T> createAs(const std::string& kind);
    std::shared_ptr<Projectile> createProjectile(const std::string& kind) { return createAs<Projectile>(kind); }

    // What the battle's own actors (hero, enemies) are built with, sharing
    // this registry's exports and hooks.
    EffectContext context() { return EffectContext{game_, cache_, hooks_}; }

    static bool isKind(const std::string& kind);
    static std::vector<std::string> kindNames();

private:
    void wrongFamily(const std::string& kind);
    Game& game_;
    std::shared_ptr<BattleHooks> hooks_;
    SkeletonCache cache_;
};

template <class T>
std::shared_ptr<T> EffectRegistry::createAs(const std::string& kind) {
    std::shared_ptr<EffectActor> e = create(kind);
    if (!e) return nullptr;
    auto t = std::dynamic_pointer_cast<T>(e);
    if (!t) {
        e->remove();
        wrongFamily(kind);
    }
    return t;
}

}  // namespace vz
