/*
 * Takes the enemy's turn from windup to landed blow. A windup sets the mode, the board's look and
 * the charge pose; an attack hands the turn back to the player and settles the cost in strike() at
 * once, while the bar, the shake and the hero's reaction wait for impact(), which enemyShoot()
 * times with the shot. An agro overflow in addAgro() is shown without that wait. The fight's
 * shared values carry defence, shield, damage and the running shot between these steps.
 * Separately, a frame listener redraws the preview bars from the pending score and changes no
 * health.
 */
#include "battle/turn_loop.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log.h"
#include "shell/analytics_events.h"
#include "shell/power_up_table.h"

namespace vz {

namespace {

constexpr double kDefendPoseExtraMs = 500;
constexpr double kWalkInMs = 1000;
constexpr double kDeathBurstMs = 1800;
constexpr float kExplosionRise = 30;
// Bounds handed to the random generator for the blow of an overflowing agro meter.
constexpr int kOverflowLow = 3, kOverflowHigh = 5;
constexpr int kAlertExtraLoops = 3;

// The hero's death burst: eight sparks flying out to these offsets.
constexpr std::array<Point, 8> kBurst = {
    {{-250, 0}, {-175, -175}, {0, -250}, {175, -175}, {250, 0}, {175, 175}, {0, 250}, {-175, 175}}};

bool lobs(const std::string& kind) { return kind == "enemyPlug" || kind == "enemyLoader"; }

}  // namespace

// The battle mode is not copied here: setMode() puts it in the record, so a turn change has to be
// recorded before this call to be written with it. The unlocked level is raised but never lowered:
// replaying level 3 with 7 unlocked keeps 7.
void saveBattle(Game& game, const BattleValues& b) {
    Globals& g = game.g;
    SaveRecord& r = game.loadedSettings;
    if (g.level > g.unlockedLevel) g.unlockedLevel = g.level;
    r.set(key::unlockedLevel, g.unlockedLevel);
    r.set(key::level, g.level);
    r.set(key::count, g.count);
    // An empty name or tag is skipped, so the record keeps the one it already holds.
    if (!b.curEnemyName.empty()) r.set(key::enemyName, b.curEnemyName);
    if (!b.curEnemyTag.empty()) r.set(key::enemyTag, b.curEnemyTag);
    r.set(key::currency, g.currency);
    r.set(key::enemyHealth, g.enemyHealth);
    r.set(key::playerHealth, g.playerHealth);
    r.set(key::curEnemyHealth, g.curEnemyHealth);
    r.set(key::curPlayerHealth, g.curPlayerHealth);
    r.set(key::lock, g.lock);
    r.set(key::meter, b.meter);
    r.set(key::meterRatio, b.meterRatio);
    r.set(key::tutorialNum, g.tutorialNum);
    r.set(key::curMeter, b.curMeter);
    r.setHighestWordScored(b.highestWordScored);
    game.writeSettings();
}

// A score of 3 gives 1.5, rounded up to 2, and lets 1 of an enemy blow of 3 through; a score of 5
// gives 3 and stops it whole.
double defenceOf(double score) { return std::ceil(score / 2); }

double blowAfter(double defence, double full) { return std::max(0.0, full - defence); }

PreviewShares damagePreview(const Globals& g, const BattleValues& b, double score, bool enemyPresent) {
    // Shares stay between 0.01 and 1, so a bar is never given a zero or negative height; a full
    // health of 0 also gives 0.01 and avoids the division.
    auto share = [](double value, double full) { return full > 0 ? clampTo(value / full, 0.01, 1) : 0.01; };
    if (b.mode == kEnemyTurn && enemyPresent) {
        // With a score of 5 the defence is 3 and the coming blow 5 - 3 = 2, so a hero at 20 of 20
        // is previewed at 18 / 20 = 0.9. The enemy's share stays at its present health.
        double coming = blowAfter(defenceOf(score), kPreviewBlow);
        return {share(g.curPlayerHealth - coming, g.playerHealth), share(g.curEnemyHealth, g.enemyHealth)};
    }
    // Also taken in the enemy's turn when no enemy stands there. A score above the enemy's
    // remaining health gives a negative share, which becomes 0.01.
    return {share(g.curPlayerHealth, g.playerHealth), share(g.curEnemyHealth - score, g.enemyHealth)};
}

TurnLoop::TurnLoop(Fight& fight) : fight_(fight), game_(fight.game), timers_(fight.game.eng.timers) {}

// The frame listener captures this object, so it has to be removed before the object goes.
TurnLoop::~TurnLoop() { stopPreview(); }

NodePtr TurnLoop::heroView() {
    Hero* h = fight_.hero();
    return h ? h->group : nullptr;
}

// The live mode changes in every case, the record's only when no blow is pending and the enemy is
// not beaten, so the two can differ for a while. The result tells the caller whether the record
// holds the new turn and is worth saving.
bool TurnLoop::setMode(const std::string& mode) {
    BattleValues& b = fight_.values;
    b.mode = mode;
    // The record follows once the attack word's blow has landed (the levels
    // write its turn with its damage), and a windup over a beaten enemy is
    // no turn of its: the next enemy is met in the player's turn.
    if (b.blowPending || defeated(game_.g.curEnemyHealth, game_.g.enemyHealth)) return false;
    game_.loadedSettings.setBattleMode(mode);
    return true;
}

void TurnLoop::enemyPhase(const std::string& phase, bool showBanner) {
    BoardFramePort& frame = fight_.ports.frame;
    auto banner = [this](const std::string& name) {
        const std::string mode = name == "windup" ? kEnemyTurn : kUserTurn;
        timers_.after(kBannerDelayMs, [this, name, mode] {
            // No banner over a beaten hero, nor one the battle has moved past:
            // a critical word that beats the enemy winds it up, and the next
            // enemy walks in to the player's turn before the second is out.
            if (game_.g.curPlayerHealth <= 0 || fight_.values.mode != mode || !fight_.enemy()) return;
            fight_.ports.frame.showPhase(name);
        });
    };
    if (phase == "windup") {
        const bool recorded = setMode(kEnemyTurn);
        frame.setBoardLook(true);
        if (BattleActor* e = fight_.enemy()) e->charge();
        if (showBanner) banner(phase);
        // Saved at once: a battle left from here resumes in the enemy's turn.
        if (recorded) saveBattle(game_, fight_.values);
    } else if (phase == "attack") {
        // The turn goes back to the player as the attack begins, not when its shot lands. The
        // banner's delayed check compares against this mode, so it must be set to match the phase.
        setMode(kUserTurn);
        if (showBanner) banner(phase);
        frame.setBoardLook(false);
        // The attack starts before strike(), because showDefendPose() reads the enemy's remaining
        // time to decide how long the pose is held.
        if (BattleActor* e = fight_.enemy()) e->attack();
        strike();
    } else {
        game_.eng.log->warn("no enemy phase \"" + phase + "\"");
    }
}

// Settles the blow in the numbers before anything is seen to hit. A shield takes the whole blow,
// whatever the defence; otherwise the defence comes off it, so a defence of 2 leaves 3 - 2 = 1.
// Either way the defence is used up at the end and does not carry over to the next attack.
void TurnLoop::strike() {
    BattleValues& b = fight_.values;
    if (b.shield) {
        // The impact shows "Blocked" for a blow of -1.
        b.enemyDamage = -1;
        spendShield();
    } else {
        double blow = blowAfter(b.defence);
        fight_.ports.frame.decreasePlayerHealth(blow);
        // The death comes at the impact; from now on nothing heals it away.
        if (defeated(game_.g.curPlayerHealth, game_.g.playerHealth) && b.hero == HeroState::Fighting)
            b.hero = HeroState::Falling;
        if (b.defended) showDefendPose(blow);
    }
    b.defended = false;
    b.defence = 0;
}

// The flag drops with the count, which stops at 0, and the shop is saved at once so that a used
// shield stays used after a restart.
void TurnLoop::spendShield() {
    Globals& g = game_.g;
    fight_.values.shield = false;
    g.shieldCount = std::max(0, g.shieldCount - 1);
    fight_.ports.shop.saveShop();
}

// Swaps the hero for a still picture at the same spot, or at the hero's mark on the battle line if
// there is no hero. The black shield joins it only when the defence stopped the blow completely.
void TurnLoop::showDefendPose(double blow) {
    Hero* hero = fight_.hero();
    BattleActor* enemy = fight_.enemy();
    if (hero) hero->hide();
    float x = hero ? hero->group->x : fight_.heroMark();
    float y = hero ? hero->group->y : fight_.battleLine();
    for (auto& image : {fight_.heroDefend, fight_.blackShield}) {
        if (!image) continue;
        image->x = x, image->y = y;
    }
    if (fight_.heroDefend) fight_.heroDefend->visible = true;
    if (fight_.blackShield) fight_.blackShield->visible = blow == 0;
    // The pose lasts the enemy's attack, as its shots fly, and a little more.
    double ms = (enemy ? enemy->timeLeft() * enemy->projectileDuration : 0) + kDefendPoseExtraMs;
    // The hero is looked up again when the timer fires, since the one hidden above may be gone by
    // then.
    timers_.after(ms, [this] {
        if (Hero* h = fight_.hero()) h->showPlayer();
        if (fight_.heroDefend) fight_.heroDefend->visible = false;
        if (fight_.blackShield) fight_.blackShield->visible = false;
    });
}

void TurnLoop::enemyShoot() {
    BattleActor* enemy = fight_.enemy();
    if (!enemy) return;
    game_.playSound("enemyProjectile");
    game_.eng.analytics->logEvent(event::kEnemyShoot);
    // A kind with no projectile name gets the sound and the logged event, but no shot and no
    // impact timer from here.
    if (enemy->projectile.empty()) return;
    std::shared_ptr<Projectile> shot = fight_.effects.createProjectile(enemy->projectile);
    if (!shot) return;
    const std::string& kind = fight_.values.curEnemyName;
    fight_.effectsLayer->insert(shot->group);
    if (lobs(kind)) shot->lob();

    shot->group->x = enemy->group->x + enemy->projectileOffsetX;
    shot->group->y = enemy->group->y + enemy->projectileOffsetY;
    Hero* hero = fight_.hero();
    float hx = hero ? hero->group->x : fight_.heroMark();
    float hy = hero ? hero->group->y : fight_.battleLine();
    float targetX = hx + (hero ? hero->offsetX : 0.0f);
    // The shot aims at the hero's own offset, or 50 above the battle line without a hero. For
    // enemyBoss4 the point is 20 below the hero's position instead.
    float targetY = kind == "enemyBoss4" ? hy + 20 : hy + (hero ? hero->offsetY : -50.0f);

    // Flight is the enemy's remaining time scaled by its projectileDuration, in milliseconds: 0.5
    // left at 1000 gives 500 ms. For enemyBoss4 the impact uses a factor of 100 instead, so 2 left
    // lands after 200 ms.
    const double flight = enemy->timeLeft() * enemy->projectileDuration;
    // The torrent stands at the hero for its whole flight; its blow comes early.
    const double landing = kind == "enemyBoss4" ? enemy->timeLeft() * 100 : flight;

    BattleValues& b = fight_.values;
    // The shot, its tween and its impact timer are kept in the shared values, so other code of the
    // fight can reach a shot still in flight.
    b.enemyProjectile = shot;
    std::weak_ptr<Projectile> weak = shot;
    b.eProjectile = game_.eng.tweens.to(shot->group, {.x = targetX, .y = targetY},
                                        {.time = flight, .onComplete = life_.guard([this, weak] {
                                             auto s = weak.lock();
                                             if (!s) return;
                                             Fight::discard(s);
                                             // A later shot may already have taken this place; the
                                             // shared values are cleared only if they still refer
                                             // to the one that has just arrived.
                                             if (fight_.values.enemyProjectile == s) {
                                                 fight_.values.enemyProjectile.reset();
                                                 fight_.values.eProjectile = 0;
                                             }
                                         })});
    // The impact has its own timer rather than the tween's end, because the blow may land before
    // the shot has finished its flight.
    b.eImpact = timers_.after(landing, [this] { impact(); });
}

// Makes visible what strike() has already settled: the health is read here, not lowered. A beaten
// hero plays the death in place of the hit.
void TurnLoop::impact() {
    const BattlePorts& ports = fight_.ports;
    const Globals& g = game_.g;
    const BattleValues& b = fight_.values;
    ports.backdrop.shakeScreen();
    Hero* hero = fight_.hero();
    if (defeated(g.curPlayerHealth, g.playerHealth)) {
        ports.frame.updatePlayerHealth(false, b.enemyDamage);
        if (hero) hero->death();
        return;
    }
    if (hero) hero->hit();
    if (b.curEnemyTag == kBossTag) game_.playSound("heroKnockback");
    ports.frame.updatePlayerHealth(false, b.enemyDamage);
}

// A ratio below 1 only moves the bar, shown as at least 0.01. From 1 on the meter strikes: a
// shield absorbs it, but the defence word's value is neither read nor used up. The meter then
// starts again from 0 and the battle is saved with the new health.
void TurnLoop::addAgro(double ratio) {
    BoardFramePort& frame = fight_.ports.frame;
    BattleValues& b = fight_.values;
    if (ratio < 1) {
        frame.setAgroBar(clampTo(ratio, 0.01, 1));
        return;
    }
    // The meter overflows: a blow of its own, outside the turns. It is shown
    // at once, since no enemy attack will land it.
    frame.setAgroBar(1);
    if (b.shield) {
        b.enemyDamage = -1;
        spendShield();
    } else {
        double blow = game_.rng.range(kOverflowLow, kOverflowHigh);
        frame.decreasePlayerHealth(blow);
    }
    frame.updatePlayerHealth(false, b.enemyDamage);
    if (defeated(game_.g.curPlayerHealth, game_.g.playerHealth)) {
        if (Hero* hero = fight_.hero()) hero->death();
    }
    b.curMeter = 0;
    b.meterRatio = b.meter > 0 ? b.curMeter / b.meter : 0.01;
    frame.setAgroBar(0.01);
    saveBattle(game_, fight_.values);
}

void TurnLoop::enemyCharge() {
    BattleValues& b = fight_.values;
    // The meter has to pass half, not just reach it: with a meter of 10, 5 does nothing and 6
    // alerts. The flag holds back repeats until it is cleared.
    if (b.enemyCharged || b.curMeter <= b.meter / 2) return;
    b.enemyCharged = true;
    if (BattleActor* e = fight_.enemy()) e->charge();
    game_.playSound("enemyAlert", kAlertExtraLoops);
}

// The pose follows the number of letters placed: 2 or 3, 4 or 5, then 6 and more. The submit
// button is touched only below 4 letters; longer words leave it as it is.
void TurnLoop::playerCharge() {
    BoardPort& board = fight_.ports.board;
    Hero* hero = fight_.hero();
    int n = fight_.values.num;
    if (n > 5) {
        if (hero) hero->idleAttack3();
    } else if (n >= 4) {
        if (hero) hero->idleAttack2();
    } else if (n >= 2) {
        board.showSubmit();
        if (hero) hero->idleAttack1();
    } else {
        board.hideSubmit();
        if (hero) hero->stop();
    }
}

void TurnLoop::normalize() {
    fight_.values.playerHit = false;
    if (!defeated(game_.g.curPlayerHealth, game_.g.playerHealth)) playerCharge();
}

// A negative direction is forward. The fast form brings hero and enemy to their marks in a fixed
// 500 ms; the slow forward form takes a fixed 1000 ms. The given time counts only for the slow
// backward move, which shifts the backdrop alone.
void TurnLoop::moveCharacters(double ms, int direction, bool fast) {
    BackdropPort& backdrop = fight_.ports.backdrop;
    Tweens& tweens = game_.eng.tweens;
    BattleValues& b = fight_.values;
    Hero* hero = fight_.hero();
    BattleActor* enemy = fight_.enemy();
    const bool forward = direction < 0;
    const std::string tag = "movement";

    if (fast) {
        backdrop.moveBackgrounds(1, forward ? -1 : 1, kJointMoveMs);
        Ease ease = forward ? Ease::InOutQuad : Ease::Linear;
        if (hero)
            b.movement =
                tweens.to(hero->group, {.x = fight_.heroMark()}, {.time = kJointMoveMs, .ease = ease, .tag = tag});
        if (enemy) tweens.to(enemy->group, {.x = fight_.enemyMark()}, {.time = kJointMoveMs, .ease = ease, .tag = tag});
        return;
    }
    if (!forward) {
        backdrop.moveBackgrounds(1, 1, ms);
        return;
    }
    // A new enemy walks in while the hero walks on the spot.
    if (hero) hero->move();
    backdrop.moveBackgrounds(2, -1, kWalkInMs);
    auto arrived = life_.guard([this] {
        if (Hero* h = fight_.hero()) h->stop();
        normalize();
    });
    // Without an enemy a timer of the same length stands in for the tween, so the hero still stops
    // and normalize() still runs.
    if (enemy)
        tweens.to(enemy->group, {.x = fight_.enemyMark()},
                  {.time = kWalkInMs, .ease = Ease::InOutQuad, .onComplete = arrived, .tag = tag});
    else
        timers_.after(kWalkInMs, arrived);
}

// An explosion without a kill is the small one. A kill sets playerHit, which normalize() clears,
// and picks the size by the previous enemy's tag, not the current one's.
void TurnLoop::enemyDeathParticles(bool killed) {
    BattleValues& b = fight_.values;
    std::string kind = "explosionSmall";
    if (killed) {
        b.playerHit = true;
        kind = b.prevEnemyTag == kNormalTag ? "explosionMedium" : "explosionLarge";
    }
    std::shared_ptr<Explosion> boom = fight_.effects.createAs<Explosion>(kind);
    if (!boom) return;
    boom->stop();  // from its first frame, even over another one still playing
    BattleActor* enemy = fight_.enemy();
    boom->group->x = enemy ? enemy->group->x : fight_.enemyMark();
    boom->group->y = (enemy ? enemy->group->y : fight_.battleLine()) - kExplosionRise;
    fight_.effectsLayer->insert(boom->group);
    game_.playSound("enemyExplode");
    // The time left is in seconds, hence the factor. The callback holds the explosion itself,
    // which keeps it alive until it is discarded.
    timers_.after(boom->timeLeft() * 1000, [boom] { Fight::discard(boom); });
}

void TurnLoop::heroDeathParticles() {
    Hero* hero = fight_.hero();
    Point from = hero ? Point{hero->group->x, hero->group->y} : Point{fight_.heroMark(), fight_.battleLine()};
    // The diagonal offsets of 175 lie about 247 from the centre, close to the 250 of the straight
    // ones, so the sparks spread as a nearly even ring.
    for (Point offset : kBurst) {
        std::shared_ptr<EffectActor> spark = fight_.effects.create("deathParticles");
        if (!spark) return;
        spark->group->x = from.x, spark->group->y = from.y;
        fight_.effectsLayer->insert(spark->group);
        game_.eng.tweens.to(spark->group, {.x = from.x + offset.x, .y = from.y + offset.y},
                            {.time = kDeathBurstMs, .onComplete = [spark] { Fight::discard(spark); }});
    }
}

// Steps at 2, 3-4, 5-6 and 7 letters. They differ from the poses of playerCharge(): five letters
// hold the second pose but strike with the third attack.
void TurnLoop::heroAttack(int letters) {
    Hero* hero = fight_.hero();
    if (!hero || letters < 2) return;
    if (letters == 2)
        hero->attack1();
    else if (letters <= 4)
        hero->attack2();
    else if (letters <= 6)
        hero->attack3();
    else
        hero->attack4();
}

void TurnLoop::damageRuntimeChecker() {
    double score = fight_.ports.board.pendingScore();
    PreviewShares s = damagePreview(game_.g, fight_.values, score, fight_.enemy() != nullptr);
    fight_.ports.frame.setPreviewBars(s.player, s.enemy);
}

void TurnLoop::startPreview() {
    // A second start is ignored, so there is one listener at most and stopPreview() has the id to
    // remove it.
    if (preview_) return;
    preview_ = game_.eng.onFrame([this](double) { damageRuntimeChecker(); });
}

void TurnLoop::stopPreview() {
    if (!preview_) return;
    game_.eng.removeListener(*preview_);
    preview_.reset();
}

}  // namespace vz
