#pragma once
// The battle's shared values and operations, as the word board, the fight,
// the fighters and the effects see them. The values live on Game beside the
// mirror globals (`game.battle`); each operation is a slot (`game.battleOps`)
// that the unit owning it installs when it is built: the board its life bars,
// banners and rack, the turn loop the phases and moves, the levels the enemy's
// health and replacement, the backdrop its scrolling. So the board's tests can
// run against a faked fight, and the other way round. An empty slot means
// "not there": every caller tests it before calling.
#include <functional>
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

// The battle in progress as automation reads it (the script's state, the
// monkey, the bot), while its board is up: Game::battleInProgress().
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

struct BattleOps {
    // ---- Turn loop (battle/turn_loop) ----
    std::function<void(const std::string& phase, bool showBanner)> enemyPhase;  // "windup" or "attack"
    std::function<void()> enemyShoot;
    std::function<void(double ratio)> addAgro;
    std::function<void()> enemyCharge;
    std::function<void()> playerCharge;
    std::function<void()> normalize;
    std::function<void(double ms, int direction, bool fast)> moveCharacters;  // direction -1 forward, 1 back
    std::function<void(bool killed)> enemyDeathParticles;
    std::function<void()> heroDeathParticles;
    // The hero's attack for a word of `letters` letters (kick, gun, beam,
    // combo). Only the attack: the caller runs the windup that follows.
    std::function<void(int letters)> heroAttack;
    // Seconds left in the hero's current animation (0 without a hero).
    std::function<double()> heroTimeLeft;

    // ---- Word board (board/) ----
    // The prepared blow of the last attack word; the hero runs it when it lands.
    std::function<void()> damageReal;
    std::function<void()> showSubmit, hideSubmit;
    std::function<void(std::optional<std::string> word, bool shuffle)> resetLetters;
    std::function<void()> fillTable, saveLetterPool, returnAll;
    // Resume: every open slot gets back the letter `letterPool` holds for it
    // (a slot saved empty gets a fresh draw); an empty pool deals afresh.
    std::function<void()> restoreLetters;
    // The score of the letters now in the input row (the damage preview's).
    std::function<double()> pendingScore;

    // ---- Board frame (board/board_frame) ----
    std::function<void(double amount)> decreasePlayerHealth;
    std::function<void(bool heal, std::optional<double> amount)> updatePlayerHealth;
    std::function<void()> showError;
    std::function<void(const std::string& phase)> showPhase;
    std::function<void()> blinkPlayerLifeBar, blinkEnemyLifeBar;
    // Defence look (strip, red board) in the enemy's turn, attack look otherwise.
    std::function<void(bool defence)> setBoardLook;
    // The agro bar's fill, 0.01-1.
    std::function<void(double scale)> setAgroBar;
    // The enemy's life bar: its style by tag, its live bar's height share, a
    // refill to full in 200 ms, and the portraits in both life icons.
    std::function<void(const std::string& tag)> setEnemyLifeBarStyle;
    std::function<void(double share)> setEnemyLifeBar;
    std::function<void()> refillEnemyLifeBar;
    std::function<void(const std::string&image)> setEnemyPortrait, setPlayerPortrait;
    // The hero's view on the battle line, null without a hero: what the board
    // needs of it, without the battle's Hero type.
    std::function<NodePtr()> heroView;
    // Both life bars from the current health values.
    std::function<void()> drawLifeBars;
    // The damage preview: both preview bars' height shares (clamped to
    // 0.01-1); the enemy's live bar loses any tint.
    std::function<void(double playerShare, double enemyShare)> setPreviewBars;

    // ---- Levels (battle/levels) ----
    std::function<bool(double damage, bool critical)> decreaseEnemyHealth;
    std::function<void(bool walkIn)> updateNextEnemy;
    std::function<void(bool refill, std::optional<double> number)> updateEnemyHealth;
    // The prize screen's Next: logs the cleared level, teleports the hero out
    // and goes on to the equip screen for the next one.
    std::function<void()> endLevel;

    // ---- Backdrop (battle/backdrop) ----
    std::function<void(int steps, int direction, double ms)> moveBackgrounds;
    std::function<void()> shakeScreen;

    // ---- Defeat (battle/defeat) ----
    // The defeat dialog; the hero's death event opens it 1800 ms after the burst.
    std::function<void()> showGameOver;

    // ---- Battle screen (battle/battle_scene) ----
    // Shows tutorial step `step` when it has not been shown yet, marks it and
    // saves, then calls `then` (at once when it had been shown).
    std::function<void(int step, std::function<void()> then)> tutorialOnce;
    // After an overlay that paused the fight (the letter chooser): the enemy's
    // shot in flight, its flight, the enemy and the hero go on.
    std::function<void()> resumeGame;

    // ---- Letter chooser (board/letter_chooser) ----
    // The code rack slot `slot` holds while the chooser is open (its
    // starting code when no letter is chosen), and the chooser's close.
    std::function<void(int slot, int code)> chooserCode;
    std::function<void(int slot, bool chosen, bool videoTile)> chooserClosed;

    // ---- Power-up bar (board/, with the specials) ----
    // The power-up stock and equipped slots into the save, written at once.
    std::function<void()> saveShop;
    // The Cure: every blocker off the rack, the slots open again, saved.
    std::function<void()> removeAllBlockers;
};

}  // namespace vz
