#pragma once
// Private to the fight (turn loop, levels, battle screen): what the three
// share while one battle screen lives. The screen owns it; the layers of its
// view, the images it keeps hidden until needed, the effects registry the
// shots and explosions come from, the battle's parts as they reach each
// other, and the timers that must not outlive it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/hero.h"
#include "effects/registry.h"
#include "engine/display.h"
#include "engine/lifetime.h"
#include "engine/timers.h"
#include "shell/game.h"

namespace vz {

inline constexpr float kBoardHeight = 313;  // the word board below the battle field
inline constexpr float kHeroShare = 0.2f, kEnemyShare = 0.8f;

// Timers that go when their owner does.
class OwnedTimers {
public:
    explicit OwnedTimers(Timers& timers) : timers_(timers) {}
    ~OwnedTimers() { cancelAll(); }
    OwnedTimers(const OwnedTimers&) = delete;
    OwnedTimers& operator=(const OwnedTimers&) = delete;

    TimerId after(double ms, std::function<void()> fn) {
        prune();
        TimerId id = timers_.after(ms, std::move(fn));
        ids_.push_back(id);
        return id;
    }
    TimerId every(double ms, int count, std::function<void()> fn) {
        prune();
        TimerId id = timers_.every(ms, count, std::move(fn));
        ids_.push_back(id);
        return id;
    }
    void cancelAll() {
        for (TimerId id : ids_) timers_.cancel(id);
        ids_.clear();
    }

private:
    void prune() {
        std::erase_if(ids_, [this](TimerId id) { return !timers_.active(id); });
    }
    Timers& timers_;
    std::vector<TimerId> ids_;
};

struct Fight {
    // `ports` may still be under construction: nothing here calls it before
    // the battle is built.
    Fight(Game& game, BattleValues& values, Group& view, const BattlePorts& ports);

    Game& game;
    BattleValues& values;  // the battle's, handed to every part and fighter
    Group& view;
    const BattlePorts& ports;
    EffectRegistry effects;
    // What the fighters are built with.
    FighterContext fighterContext() { return {effects.context(), ports, life, values}; }
    // Ends with the fight: the fighters' calls that wait past them check it.
    Lifetime life;

    // Back to front, inserted by the screen in this order: the backdrop (its
    // own root), the loot box, the fighters (enemy behind the hero), the
    // effects (shots, explosions, damage numbers).
    std::shared_ptr<Group> lootLayer = make<Group>();
    std::shared_ptr<Group> fighters = make<Group>();
    std::shared_ptr<Group> effectsLayer = make<Group>();
    // Over the board.
    std::shared_ptr<Image> minimapBg, poolBox, heroDefend, blackShield;
    std::shared_ptr<Text> poolText;

    float width() const { return game.eng.contentWidth(); }
    float height() const { return game.eng.contentHeight(); }
    // Where the fighters stand.
    float battleLine() const { return (height() - kBoardHeight) * 0.5f + 60; }
    float heroMark() const { return width() * kHeroShare; }
    float enemyMark() const { return width() * kEnemyShare; }

    BattleActor* enemy() const { return values.enemy.get(); }
    Hero* hero() const { return values.player.get(); }
    // Seconds left in the hero's current animation; 0 without a hero.
    double heroTimeLeft() const { return hero() ? hero()->timeLeft() : 0.0; }
    double enemyTimeLeft() const { return enemy() ? enemy()->timeLeft() : 0.0; }

    // The record's pool on the prize-pool box.
    void showPool();
    // Takes a fighter, projectile or effect off the screen for good.
    static void discard(const std::shared_ptr<EffectActor>& actor);
    // A fresh hero in the fighters layer, in front of the enemy, replacing the
    // one there was; its portrait goes to the hero's life icon.
    void replaceHero();
    // The enemy actor of `kind` behind the hero, replacing the one there was;
    // null (the old one gone all the same) when the kind does not exist.
    void replaceEnemy(const std::string& kind);
};

// The shared clamp of the battle and the board.
inline double clampTo(double value, double lo, double hi) { return value < lo ? lo : (value > hi ? hi : value); }

}  // namespace vz
