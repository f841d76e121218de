#pragma once
// The level sequence: a level's start, the choice of each of its five
// encounters, the enemy's health and life bar, what a defeat brings (reward
// orbs, the prize pool, the minimap, the next enemy walking in), and the
// level's end: the next level opened or the boss marked, the loot box, the
// prize screen, the way on to the equip screen, and the end of the game
// after the last boss. It is the battle's LevelsPort.
#include <optional>
#include <string>

#include "battle/fight.h"
#include "effects/lootbox.h"
#include "effects/minimap.h"
#include "engine/random.h"

namespace vz {

inline constexpr int kGuardianEncounter = 5;
inline constexpr int kLastLevel = 20;

struct EnemyChoice {
    std::string kind;
    double health = 0;  // full health
    double meter = 0;   // agro meter size
    std::string tag;
};
// Encounters 1-4: one of the ordinary kinds at random, stronger by level;
// encounter 5: the level's guardian.
EnemyChoice chooseEnemy(Random& rng, int count, int level);
// The tag of a kind met on `level` at encounter `count`.
std::string tagFor(int count, int level);
// Reward orbs for beating an enemy of full health `fullHealth`.
int orbCount(double fullHealth, double reference);
// A tenth of the pool, halves rounded up.
double piggybankShare(double pool);

class Levels final : public LevelsPort {
public:
    explicit Levels(Fight& fight);
    ~Levels();
    Levels(const Levels&) = delete;
    Levels& operator=(const Levels&) = delete;

    // Makes the choice the current enemy (name, tag, full health, meter).
    void takeEnemy(const EnemyChoice& choice);

    void newGame(int level);
    bool decreaseEnemyHealth(double damage, bool critical) override;
    void nextEnemy();
    void updateNextEnemy(bool walkIn) override;
    void updateEnemyHealth(bool refill, std::optional<double> number) override;
    void createYellowOrbs(int count);
    void createLootbox();
    void getPrize();
    void endLevel() override;
    void transitionLevel();
    void announce();

    // When the screen goes: the loot box and the minimap with it.
    void removeLeftovers();
    // The screen is being left: no prize screen, tutorial or move to the
    // equip screen the levels have scheduled comes any more.
    void cancelPending() { timers_.cancelAll(); }

private:
    void goToEquip();
    void closeLootbox();
    void floatNumber(double number);

    Fight& fight_;
    Game& game_;
    OwnedTimers timers_;
    Lifetime life_;
    std::shared_ptr<Lootbox> lootbox_;
    std::shared_ptr<Minimap> minimap_;
};

}  // namespace vz
