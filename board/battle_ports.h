#pragma once
// Where the word board and the fight meet, both ways (the board sits below
// the battle, so both directions are declared here). The board implements
// BoardPort, BoardFramePort and ShopPort; the battle implements TurnPort,
// LevelsPort, BackdropPort and BattleScreenPort and hands the board the
// three it calls, with the battle's shared values, as BoardNeeds when it
// builds it; the battle's own parts and fighters reach all of them through
// BattlePorts. Each part is handed the
// others by reference once, when the battle screen builds it, and all go
// together: every member here always has its receiver.
#include <functional>
#include <optional>
#include <string>

#include "engine/display.h"

namespace vz {

struct BattleValues;

// ---- Implemented by the board (board/word_game) ----

// The rack, the input row and the submit button.
class BoardPort {
public:
    virtual void showSubmit() = 0;
    virtual void hideSubmit() = 0;
    virtual void resetLetters(std::optional<std::string> word, bool shuffle) = 0;
    // Resume: every open slot gets back the letter `letterPool` holds for it
    // (a slot saved empty gets a fresh draw); an empty pool deals afresh.
    virtual void restoreLetters() = 0;
    virtual void fillTable() = 0;
    virtual void saveLetterPool() = 0;
    virtual void returnAll() = 0;
    // The score of the letters now in the input row (the damage preview's).
    virtual double pendingScore() = 0;
    // The prepared blow of the last attack word; the hero runs it when it
    // lands. Nothing without one.
    virtual void damageReal() = 0;
    // The Cure: every blocker off the rack, the slots open again, saved.
    virtual void removeAllBlockers() = 0;

protected:
    ~BoardPort() = default;
};

// Life bars, phase banner, board look, agro bar, portraits, preview bars,
// error bar (board/board_frame).
class BoardFramePort {
public:
    virtual void decreasePlayerHealth(double amount) = 0;
    virtual void updatePlayerHealth(bool heal, std::optional<double> amount) = 0;
    virtual void showError() = 0;
    virtual void showPhase(const std::string& phase) = 0;
    virtual void blinkPlayerLifeBar() = 0;
    virtual void blinkEnemyLifeBar() = 0;
    // Defence look (strip, red board) in the enemy's turn, attack look otherwise.
    virtual void setBoardLook(bool defence) = 0;
    // The agro bar's fill, 0.01-1.
    virtual void setAgroBar(double scale) = 0;
    // The enemy's life bar: its style by tag, its live bar's height share, a
    // refill to full in 200 ms, and the portraits in both life icons.
    virtual void setEnemyLifeBarStyle(const std::string& tag) = 0;
    virtual void setEnemyLifeBar(double share) = 0;
    virtual void refillEnemyLifeBar() = 0;
    virtual void setEnemyPortrait(const std::string& image) = 0;
    virtual void setPlayerPortrait(const std::string& image) = 0;
    // Both life bars from the current health values.
    virtual void drawLifeBars() = 0;
    // The damage preview: both preview bars' height shares (clamped to
    // 0.01-1); the enemy's live bar loses any tint.
    virtual void setPreviewBars(double playerShare, double enemyShare) = 0;

protected:
    ~BoardFramePort() = default;
};

// The power-up stock (board/powerup_bar).
class ShopPort {
public:
    // The power-up stock and equipped slots into the save, written at once.
    virtual void saveShop() = 0;

protected:
    ~ShopPort() = default;
};

// ---- Implemented by the battle (battle/) ----

// The turn loop: phases, shots, the agro meter, the hero's poses and moves.
class TurnPort {
public:
    virtual void enemyPhase(const std::string& phase, bool showBanner) = 0;  // "windup" or "attack"
    virtual void enemyShoot() = 0;
    virtual void addAgro(double ratio) = 0;
    virtual void enemyCharge() = 0;
    virtual void playerCharge() = 0;
    virtual void normalize() = 0;
    virtual void moveCharacters(double ms, int direction, bool fast) = 0;  // direction -1 forward, 1 back
    virtual void enemyDeathParticles(bool killed) = 0;
    virtual void heroDeathParticles() = 0;
    // The hero's attack for a word of `letters` letters (kick, gun, beam,
    // combo). Only the attack: the caller runs the windup that follows.
    virtual void heroAttack(int letters) = 0;
    // Seconds left in the hero's current animation (0 without a hero).
    virtual double heroTimeLeft() = 0;
    // The hero's view on the battle line, null without a hero.
    virtual NodePtr heroView() = 0;

protected:
    ~TurnPort() = default;
};

// The level sequence: the enemy's health and its replacement.
class LevelsPort {
public:
    virtual bool decreaseEnemyHealth(double damage, bool critical) = 0;
    virtual void updateNextEnemy(bool walkIn) = 0;
    virtual void updateEnemyHealth(bool refill, std::optional<double> number) = 0;
    // The prize screen's Next: logs the cleared level, teleports the hero out
    // and goes on to the equip screen for the next one.
    virtual void endLevel() = 0;

protected:
    ~LevelsPort() = default;
};

// The scrolling backdrop.
class BackdropPort {
public:
    virtual void moveBackgrounds(int steps, int direction, double ms) = 0;
    virtual void shakeScreen() = 0;

protected:
    ~BackdropPort() = default;
};

// The battle screen itself.
class BattleScreenPort {
public:
    // Shows tutorial step `step` when it has not been shown yet, marks it and
    // saves, then calls `then` (at once when it had been shown).
    virtual void tutorialOnce(int step, std::function<void()> then) = 0;
    // After an overlay that paused the fight (the letter chooser): the enemy's
    // shot in flight, its flight, the enemy and the hero go on.
    virtual void resumeGame() = 0;
    // The defeat dialog; the hero's death event opens it 1800 ms after the burst.
    virtual void showGameOver() = 0;

protected:
    ~BattleScreenPort() = default;
};

// What the board calls of the battle, and the battle's shared values it
// reads and writes.
struct BoardNeeds {
    TurnPort& turns;
    LevelsPort& levels;
    BattleScreenPort& screen;
    BattleValues& values;
};

// Every part of one battle, as the fight's own parts and its fighters reach
// each other.
struct BattlePorts {
    BoardPort& board;
    BoardFramePort& frame;
    ShopPort& shop;
    TurnPort& turns;
    LevelsPort& levels;
    BackdropPort& backdrop;
    BattleScreenPort& screen;
};

}  // namespace vz
