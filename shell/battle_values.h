#pragma once
// The battle's shared values, as the word board, the fight, the fighters and
// the effects see them (each is handed the battle's own), and the battle in
// progress as what lies outside it reads it. How the battle's parts call each other is
// board/battle_ports.h.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/timers.h"
#include "engine/tween.h"
#include "shell/save_record.h"

namespace vz {

class BattleActor;
class Hero;
class Projectile;

inline constexpr const char* kUserTurn = "userTurn";
inline constexpr const char* kEnemyTurn = "enemyTurn";
inline constexpr const char* kNormalTag = "normal";
inline constexpr const char* kMiniBossTag = "miniBoss";
inline constexpr const char* kBossTag = "boss";

// A fighter is beaten at this share of its full health or less.
inline constexpr double kDefeatedRatio = 0.01;
inline bool defeated(double remaining, double full) { return full <= 0 || remaining / full <= kDefeatedRatio; }

// Where the hero is on its way out. A hero at 0 health from a hot potato's
// blast is still fighting: it may heal. Falling: a blow that beats it has been
// dealt, it is past saving. Down: its death has begun, typed keys have nothing
// left to do.
enum class HeroState { Fighting, Falling, Down };
inline bool pastSaving(HeroState s) { return s != HeroState::Fighting; }

struct BattleValues {
    std::string mode;  // kUserTurn, kEnemyTurn, or "" before any battle
    int num = 0;       // letters in the input row
    double playerDamage = 0;
    double enemyDamage = 0;  // the last blow on the hero: > 0, 0, or -1 when the shield took it
    double defence = 0;      // what the next enemy blow is reduced by
    bool defended = false;   // a valid word since the last enemy blow
    bool playerHit = false;  // a beaten enemy is being replaced: no submitting
    HeroState hero = HeroState::Fighting;
    bool shield = false;    // the shield power-up is up
    bool shootBack = true;  // the hero's "shoot" events deal the blow (words of 2-6 letters)
    bool multiply = false;  // the multiplier power-up is active
    // An attack word's blow is on its way: until it lands the save keeps the
    // rack and the turn the word was played from, so that its letters and its
    // damage reach the file in the same save.
    bool blowPending = false;
    std::string curEnemyName, curEnemyTag, prevEnemyName, prevEnemyTag;
    double meter = 0, curMeter = 0, meterRatio = 0.01;
    bool enemyCharged = false;  // the one agro charge since the battle was built
    double orbReference = 20;   // full health of the level's guardian
    BestWord highestWordScored;
    std::vector<double> averageDamageTable;
    std::vector<int> averageWordLength;

    std::shared_ptr<BattleActor> enemy;
    std::shared_ptr<Hero> player;
    std::shared_ptr<Projectile> enemyProjectile;
    TweenId eProjectile = 0;  // its flight
    TimerId eImpact = 0;      // its blow landing; paused and resumed with the flight
    TweenId movement = 0;     // the hero's last joint move
};

// The battle in progress as what lies outside it reads it (the script's
// state, the monkey, the bot, the overlays over it), while its board is up:
// Game::battleInProgress().
class BattleInProgress {
public:
    // The ten slot codes and the input row's letters.
    virtual std::vector<int> rackCodes() const = 0;
    virtual std::string placedLetters() const = 0;
    // Why the board holds typed keys back now ("lesson", "banner",
    // "critical", "minimap", "chooser", "scene", "tap", "arrival", "attack";
    // "" while it takes them), and how many wait.
    virtual std::string boardCover() const = 0;
    virtual int heldKeys() const = 0;
    // The letter chooser over the board: the code rack slot `slot` holds
    // while it is open (its starting code when no letter is chosen), and its close.
    virtual void chooserCode(int slot, int code) = 0;
    virtual void chooserClosed(int slot, bool chosen, bool videoTile) = 0;
    // The prize screen's Next (see LevelsPort::endLevel).
    virtual void endLevel() = 0;
    // The battle's shared values, to read.
    virtual const BattleValues& values() const = 0;

protected:
    ~BattleInProgress() = default;
};

// The scene "game" is one: it answers with its battle, or null once it has
// been left and its board taken down.
class BattleHost {
public:
    virtual BattleInProgress* battleInProgress() = 0;

protected:
    ~BattleHost() = default;
};

}  // namespace vz
