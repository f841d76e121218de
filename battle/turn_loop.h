#pragma once
// The turn loop: the enemy's windup and attack phases and the blow they
// cost the hero, the enemy's shots in flight, the agro meter, the hero's
// charge poses and attacks, the joint moves of hero, enemy and backdrop,
// the explosions, and the live damage preview on both life bars. It is the
// battle's TurnPort, and holds the battle's form of the shared save routine.
#include <optional>
#include <string>

#include "battle/fight.h"
#include "engine/engine.h"

namespace vz {

inline constexpr double kEnemyBlow = 3;    // what an undefended enemy attack costs
inline constexpr double kPreviewBlow = 5;  // what the preview warns of
inline constexpr double kBannerDelayMs = 1000;
inline constexpr double kJointMoveMs = 500;

// The battle's save: raises `unlockedLevel` to `level`, copies the battle's
// mirrors and `values` into the record and writes it.
void saveBattle(Game& game, const BattleValues& values);

// Half the defence word's score, rounded up.
double defenceOf(double score);
// An enemy attack after a defence of `defence`: never below 0.
double blowAfter(double defence, double full = kEnemyBlow);

// Heights of both preview bars, as shares of full health.
struct PreviewShares {
    double player = 1, enemy = 1;
};
// The pending word's score is `score`: in the enemy's turn it shrinks the
// coming blow (previewed as 5), in the player's turn it comes off the enemy.
PreviewShares damagePreview(const Globals& g, const BattleValues& b, double score, bool enemyPresent);

class TurnLoop final : public TurnPort {
public:
    explicit TurnLoop(Fight& fight);
    ~TurnLoop();
    TurnLoop(const TurnLoop&) = delete;
    TurnLoop& operator=(const TurnLoop&) = delete;

    void enemyPhase(const std::string& phase, bool showBanner) override;
    void enemyShoot() override;
    void addAgro(double ratio) override;
    void enemyCharge() override;
    void playerCharge() override;
    void normalize() override;
    void moveCharacters(double ms, int direction, bool fast) override;
    void enemyDeathParticles(bool killed) override;
    void heroDeathParticles() override;
    void heroAttack(int letters) override;
    double heroTimeLeft() override { return fight_.heroTimeLeft(); }
    NodePtr heroView() override;

    // One frame of the damage preview.
    void damageRuntimeChecker();
    // The preview runs every frame between these two.
    void startPreview();
    void stopPreview();
    // The screen is being left: nothing the loop has scheduled happens any more.
    void cancelPending() { timers_.cancelAll(); }

private:
    // The enemy's blow at the start of its attack phase.
    void strike();
    // The shield takes a blow: it drops and one is used up.
    void spendShield();
    void showDefendPose(double blow);
    void impact();
    // Whether the record took the new turn too.
    bool setMode(const std::string& mode);

    Fight& fight_;
    Game& game_;
    OwnedTimers timers_;
    Lifetime life_;
    std::optional<ListenerId> preview_;
};

}  // namespace vz
