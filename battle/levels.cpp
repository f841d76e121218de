/*
 * Carries a run from enemy to enemy and from level to level. A defeat is handled in two steps:
 * decreaseEnemyHealth takes the damage, pays the pool and lets nextEnemy write the next encounter
 * into the shared Globals and BattleValues, while the beaten actor still stands; updateNextEnemy
 * later discards that actor and either brings on the new one or, after a guardian, starts the
 * reward. In between, the "cur" fields already describe the coming enemy and the "prev" fields the
 * beaten one. A won level then goes through getPrize, and endLevel leads on to the equip scene.
 * Delayed work runs on timers, so callbacks check that what they touch is still there.
 */
#include "battle/levels.h"

#include <cmath>

#include "battle/enemies/roster.h"
#include "battle/turn_loop.h"
#include "effects/battle_hooks.h"
#include "shell/analytics_events.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr double kWalkInOffset = 358;
constexpr double kPoolLow = 30, kPoolHigh = 50;
constexpr int kBossExtraPrizes = 3;
constexpr double kPrizeDelayMs = 1000;
constexpr double kBossTutorialDelayMs = 3000;
constexpr double kFirstDefeatTutorialDelayMs = 1000;
constexpr double kAnnounceMs = 1500;
constexpr float kAnnouncePadX = 10, kAnnouncePadY = 4;
constexpr Color kAnnouncePlate{0.98f, 0.95f, 0.86f, 0.94f};
constexpr double kNumberMs = 1500;
constexpr float kLootboxShift = 189;
constexpr float kLootboxOffscreen = 100;
constexpr double kLootboxSlideMs = 2000;
constexpr int kFirstLevelStep = 1, kFirstDefeatStep = 4, kBossStep = 7, kAfterBossStep = 9;

// Either guardian ends its level: nextEnemy raises the level after both, and updateNextEnemy gives
// a reward instead of a new actor.
bool isGuardianTag(const std::string& tag) { return tag == kMiniBossTag || tag == kBossTag; }

}  // namespace

std::string tagFor(int count, int level) {
    if (count < kGuardianEncounter) return kNormalTag;
    return isBossLevel(level) ? kBossTag : kMiniBossTag;
}

// A guardian is fixed by its level, while an ordinary enemy is drawn at random and has its health
// worked out for the level. An empty roster gives a default EnemyChoice.
EnemyChoice chooseEnemy(Random& rng, int count, int level) {
    if (count >= kGuardianEncounter) {
        const RosterEntry& e = guardianOf(level);
        return {e.kindName, static_cast<double>(e.health), static_cast<double>(e.agroMeter), tagFor(count, level)};
    }
    const std::vector<RosterEntry>& kinds = ordinaryEnemies();
    if (kinds.empty()) return {};
    const RosterEntry& e = kinds[static_cast<size_t>(rng.range(0, static_cast<int>(kinds.size()) - 1))];
    return {e.kindName, ordinaryHealthOn(e, level), static_cast<double>(e.agroMeter), kNormalTag};
}

// Ten orbs stand for the full reference health, and a part of an orb counts as a whole one: 50
// health against 120 is 4.17, so 5 orbs. Without a usable reference the count is 10.
int orbCount(double fullHealth, double reference) {
    if (reference <= 0) return 10;
    // Exact quotients (12 of 20 is 6 orbs) must not round up to the next orb.
    return static_cast<int>(std::ceil(fullHealth * 10 / reference - 1e-9));
}

// A tenth of the pool, rounded to the nearest whole: 44 gives 4, 46 gives 5.
double piggybankShare(double pool) { return std::floor(pool * 0.1 + 0.5); }

Levels::Levels(Fight& fight) : fight_(fight), game_(fight.game), timers_(fight.game.eng.timers) {
    // The opened chest pays out through this hook, which is why createLootbox calls getPrize
    // itself only when there is no chest.
    fight_.effects.hooks().getPrize = life_.guard([this] { getPrize(); });
}

Levels::~Levels() { removeLeftovers(); }

// Sets the full health but leaves curEnemyHealth alone, so it still holds what the previous enemy
// had left. Someone must copy enemyHealth over it before the new enemy is fought: newGame does so
// itself, and after a defeat Hero::afterDefeat does.
void Levels::takeEnemy(const EnemyChoice& choice) {
    BattleValues& b = fight_.values;
    b.curEnemyName = choice.kind;
    b.curEnemyTag = choice.tag;
    b.meter = choice.meter;
    game_.g.enemyHealth = choice.health;
}

// Level and count must be set before chooseEnemy reads them, and the enemy's values must be in
// place before the bars are filled, the battle is saved and updateNextEnemy builds the actor.
void Levels::newGame(int level) {
    BattleValues& b = fight_.values;
    const BattlePorts& ports = fight_.ports;
    Globals& g = game_.g;

    // A projectile in flight is held in three places: its own animation, the tweens on its group
    // and the impact timer. All three have to resume together, or the impact would no longer match
    // the flight.
    if (b.enemyProjectile) {
        b.enemyProjectile->resume();
        game_.eng.tweens.resumeNode(b.enemyProjectile->group.get());
        game_.eng.timers.resume(b.eImpact);
    }
    if (BattleActor* e = fight_.enemy()) e->resume();
    fight_.replaceHero();

    g.level = level;
    game_.eng.analytics->logEvent(event::levelStart(level));
    g.count = 1;
    b.meterRatio = 0.01;
    b.prevEnemyName = b.curEnemyName;
    // A level always starts in the player's turn, and its first save says so.
    b.mode = kUserTurn;
    game_.loadedSettings.setBattleMode(b.mode);

    takeEnemy(chooseEnemy(game_.rng, g.count, level));
    g.forAnalytics = std::to_string(level) + "_NORMAL";
    // Orbs are measured against this level's guardian, so an enemy with half the guardian's health
    // drops 5 orbs and the guardian itself 10.
    b.orbReference = guardianOf(level).health;
    g.curEnemyHealth = g.enemyHealth;
    b.curMeter = 0;

    // A run begun from the title menu, and the first level, start at full
    // health; otherwise the hero carries over what the last level left.
    if (level == 1 || g.clickedPlayButton) g.curPlayerHealth = g.playerHealth;
    ports.frame.updatePlayerHealth(false, std::nullopt);
    // The count is 1 here, so this refill does not add the level 1 bonus health.
    updateEnemyHealth(true, std::nullopt);

    if (level == 1)
        ports.board.resetLetters(std::string("hand"), true);
    else
        ports.board.resetLetters(std::nullopt, false);

    ports.frame.setAgroBar(0.01);
    saveBattle(game_, fight_.values);
    // Without the walk-in the enemy stands at its place at once, and no delayed refill follows the
    // one above.
    updateNextEnemy(false);

    g.tutorialNum = level == 1 ? 1 : game_.loadedSettings.whole(key::tutorialNum);
    ports.screen.tutorialOnce(kFirstLevelStep, {});
}

// Returns whether the blow beat the enemy. By then the next enemy's values are already in place,
// so a caller that needs the beaten one must look at the "prev" fields.
bool Levels::decreaseEnemyHealth(double damage, bool critical) {
    Globals& g = game_.g;
    if (critical) fight_.ports.backdrop.shakeScreen();
    g.curEnemyHealth -= damage;
    bool beaten = defeated(g.curEnemyHealth, g.enemyHealth);
    // The save below lands the attack word's blow: the enemy's windup
    // follows it, or the next enemy comes to the player's turn.
    game_.loadedSettings.setBattleMode(std::string(beaten ? kUserTurn : kEnemyTurn));
    if (beaten) {
        // Must come before nextEnemy, which overwrites enemyHealth with the next enemy's and would
        // give the wrong number of orbs.
        createYellowOrbs(orbCount(g.enemyHealth, fight_.values.orbReference));
        SaveRecord& r = game_.loadedSettings;
        // The pool grows with each defeat and is not emptied here; getPrize later takes its share
        // from the saved total.
        double pool = r.get(key::pool) + game_.rng.range(static_cast<int>(kPoolLow), static_cast<int>(kPoolHigh));
        r.set(key::pool, pool);
        g.tentativePool = pool;
        fight_.showPool();
        nextEnemy();
        if (!r.tutorialSeen(kFirstDefeatStep))
            timers_.after(kFirstDefeatTutorialDelayMs,
                          [this] { fight_.ports.screen.tutorialOnce(kFirstDefeatStep, {}); });
    }
    saveBattle(game_, fight_.values);
    return beaten;
}

// Changes the records, not the actors: a normal win on 2-1 leads to 2-2, and a guardian beaten on
// level 2 leads to 3-1. The beaten enemy's actor stays until updateNextEnemy.
void Levels::nextEnemy() {
    BattleValues& b = fight_.values;
    Globals& g = game_.g;

    if (!isGuardianTag(b.curEnemyTag)) {
        // The way through the level so far; `count` is still the encounter just won.
        if (minimap_) Fight::discard(minimap_);
        minimap_ = fight_.effects.createAs<Minimap>("minimap");
        if (minimap_) {
            if (fight_.minimapBg) {
                fight_.minimapBg->visible = true;
                // The map goes directly after its background among the children, so it is drawn
                // over the background but under whatever followed it. If the background is not in
                // the view, the map goes at the end.
                const auto& kids = fight_.view.children();
                size_t at = 0;
                while (at < kids.size() && kids[at] != fight_.minimapBg) ++at;
                fight_.view.insertAt(at < kids.size() ? at + 1 : kids.size(), minimap_->group);
            } else {
                fight_.view.insert(minimap_->group);
            }
            minimap_->move();
            // The timer closes just the map it was set for. If another defeat has replaced the map
            // meanwhile, the new one has its own timer and the background stays visible for it.
            std::weak_ptr<Minimap> shown = minimap_;
            timers_.after(minimap_->timeLeft() * 1000, [this, shown] {
                auto map = shown.lock();
                if (!map || map != minimap_) return;
                Fight::discard(minimap_);
                minimap_.reset();
                if (fight_.minimapBg) fight_.minimapBg->visible = false;
            });
        }
    }

    // Has to be copied before takeEnemy overwrites the current name and tag: updateNextEnemy and
    // getPrize choose the reward by prevEnemyTag.
    b.prevEnemyName = b.curEnemyName;
    b.prevEnemyTag = b.curEnemyTag;
    if (b.prevEnemyTag == kMiniBossTag) {
        g.level += 1;
        game_.loadedSettings.setLevelActive(g.level, true);
        game_.writeSettings();
        g.count = 1;
    } else if (b.prevEnemyTag == kBossTag) {
        // The next territory is the prize screen's offer, not opened here.
        g.level += 1;
        g.count = 1;
    } else {
        g.count += 1;
    }
    takeEnemy(chooseEnemy(game_.rng, g.count, g.level));
    b.curMeter = 0;
    saveBattle(game_, fight_.values);
}

// Puts on stage what nextEnemy or newGame has chosen. After a guardian no actor is built, since
// the fight ends in a reward and the next level starts through the equip scene.
void Levels::updateNextEnemy(bool walkIn) {
    BattleValues& b = fight_.values;
    BoardFramePort& frame = fight_.ports.frame;
    Globals& g = game_.g;

    Fight::discard(b.enemy);
    b.enemy.reset();
    const std::string beaten = b.prevEnemyTag;

    if (!isGuardianTag(beaten)) {
        fight_.replaceEnemy(b.curEnemyName);
        b.mode = kUserTurn;
        game_.loadedSettings.setBattleMode(b.mode);
        frame.setBoardLook(false);
        BattleActor* enemy = fight_.enemy();
        if (enemy) frame.setEnemyPortrait(enemy->fill);
        if (walkIn && enemy) {
            // The enemy starts 358 units to the right of its place and waits for the hero's
            // current animation to run out before the characters move. The bar refill waits too,
            // so the level 1 bonus is added at that moment.
            enemy->group->x += kWalkInOffset;
            timers_.after(fight_.heroTimeLeft() * 1000, [this] {
                fight_.ports.turns.moveCharacters(kJointMoveMs * 2, -1, false);
                updateEnemyHealth(true, std::nullopt);
            });
        }
        if (g.count != 1) announce();
        if (b.curEnemyTag == kBossTag) {
            timers_.after(kBossTutorialDelayMs, [this] { fight_.ports.screen.tutorialOnce(kBossStep, {}); });
            // Read by transitionLevel, which shows the tutorial step after a boss on the way to
            // the equip scene.
            g.fromBossFight = true;
            game_.playSound("bossIntro");
            game_.playMusic("bossroomMusic", 0.5f);
        } else if (b.curEnemyTag == kMiniBossTag) {
            game_.playSound("minibossIntro");
        }
        frame.setEnemyLifeBarStyle(b.curEnemyTag);
        frame.setAgroBar(0.01);
    }
    if (isGuardianTag(beaten)) {
        // The level is won: the beaten guardian's windup is over, and the next
        // level, should it be resumed from here, opens in the player's turn.
        b.mode = kUserTurn;
        game_.loadedSettings.setBattleMode(b.mode);
    }
    // A boss leaves a chest, and the prize follows from it; a mini boss gives the prize directly.
    if (beaten == kBossTag)
        createLootbox();
    else if (beaten == kMiniBossTag)
        getPrize();
}

void Levels::updateEnemyHealth(bool refill, std::optional<double> number) {
    Globals& g = game_.g;
    BattleValues& b = fight_.values;
    BoardFramePort& frame = fight_.ports.frame;
    if (!refill) {
        if (number) floatNumber(*number);
        // The bar is held at 0.01 or more: 15 of 60 shows 0.25, and -5 shows 0.01. After a defeat
        // enemyHealth is already the next enemy's, but a current health of zero or less still
        // comes out as 0.01.
        if (g.curEnemyHealth < g.enemyHealth && g.enemyHealth > 0)
            frame.setEnemyLifeBar(clampTo(g.curEnemyHealth / g.enemyHealth, 0.01, 1));
        return;
    }
    frame.refillEnemyLifeBar();
    // Level 1 toughens every enemy after the first: a fifth more health, and
    // the agro meter over its top.
    if (g.level == 1 && g.count >= 2 && b.prevEnemyTag == kNormalTag) {
        // Full health stays as it was, so an enemy of 50 now has 60 of 50, and the bar does not
        // move until damage takes it below 50. The bonus is added on each refill, so refill once
        // per enemy.
        g.curEnemyHealth += g.enemyHealth / 5;
        b.curMeter = 2 * b.meter;
    }
}

void Levels::floatNumber(double number) {
    BattleActor* enemy = fight_.enemy();
    float x = enemy ? enemy->group->x : fight_.enemyMark();
    float y = (enemy ? enemy->group->y : fight_.battleLine()) - 90;
    // A black figure with a white one over it, 2 units up and left.
    for (int copy = 0; copy < 2; ++copy) {
        auto text = game_.eng.newText(numberText(number), "Rubik-Black.ttf", 16);
        text->name = "enemyDamageNumber";
        text->color = copy == 0 ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
        text->x = x - 2.0f * copy, text->y = y - 2.0f * copy;
        fight_.effectsLayer->insert(text);
        game_.eng.tweens.to(text, {.y = text->y - 25, .xScale = 1.5f, .yScale = 1.5f},
                            {.time = kNumberMs, .onComplete = [text] { text->removeSelf(); }});
    }
}

// Each orb first jumps to a random spot near the enemy in 200 ms, then flies to the top right
// corner in 100 ms. The stagger is in the second flight: the first orb arrives after 300 ms, the
// tenth after 1200 ms.
void Levels::createYellowOrbs(int count) {
    BattleActor* enemy = fight_.enemy();
    const float ex = enemy ? enemy->group->x : fight_.enemyMark();
    const float ey = enemy ? enemy->group->y : fight_.battleLine();
    const float boxX = fight_.width() - 20, boxY = 20;
    // The callbacks hold the game and the orb rather than this object, so the orbs' flight does
    // not depend on it.
    Game* game = &game_;
    for (int i = 1; i <= count; ++i) {
        auto orb = make<Image>("images/icnYellowOrb.png", 43, 43);
        orb->name = "yellowOrb";
        orb->x = ex, orb->y = ey;
        fight_.view.insert(orb);
        float jumpX = ex + static_cast<float>(game_.rng.range(-100, 10));
        float jumpY = ey + static_cast<float>(game_.rng.range(-100, 50));
        double delay = 100.0 * (i - 1);
        game_.eng.tweens.to(orb, {.x = jumpX, .y = jumpY, .xScale = 1.0f, .yScale = 1.0f},
                            {.time = 200,
                             .onComplete =
                                 [game, orb, delay, boxX, boxY] {
                                     game->eng.tweens.to(orb, {.x = boxX, .y = boxY, .xScale = 0.5f, .yScale = 0.5f},
                                                         {.time = 100,
                                                          .delay = delay,
                                                          .onComplete =
                                                              [game, orb] {
                                                                  game->playSound("getCoin");
                                                                  orb->removeSelf();
                                                              },
                                                          .tag = "yellowOrbs"});
                                 },
                             .tag = "yellowOrbs"});
    }
}

void Levels::createLootbox() {
    if (lootbox_) Fight::discard(lootbox_);
    lootbox_ = fight_.effects.createAs<Lootbox>("lootbox");
    if (!lootbox_) {
        // No chest to open: the reward must still come.
        getPrize();
        return;
    }
    lootbox_->group->name = "lootbox";
    lootbox_->group->x += kLootboxShift;
    fight_.lootLayer->insert(lootbox_->group);
    lootbox_->move();
}

// Runs after nextEnemy has raised the level, so the level just won is level - 1, and a level above
// kLastLevel means that the run is complete.
void Levels::getPrize() {
    Globals& g = game_.g;
    SaveRecord& r = game_.loadedSettings;
    const bool afterBoss = fight_.values.prevEnemyTag == kBossTag;
    const int extra = afterBoss ? kBossExtraPrizes : 0;

    game_.playSound("defeatBoss");
    // With this cleared, the next newGame carries the hero's health over instead of refilling it,
    // except on level 1.
    g.clickedPlayButton = false;

    if (g.level <= kLastLevel) {
        r.set(key::piggybank, r.get(key::piggybank) + piggybankShare(r.get(key::pool)));
        if (afterBoss) {
            for (int i = 1; i <= kBosses; ++i)
                if (r.bossEntry(i).num == g.level - 1) r.setBossDefeated(i, true);
            game_.writeSettings();
        }
        timers_.after(kPrizeDelayMs, [this, extra, afterBoss] {
            Params params = {{"num", extra}};
            if (afterBoss) params["isBoss"] = game_.g.level - 1;
            game_.eng.scenes->showOverlay("prize", {.effect = Effect::None, .params = params, .isModal = true});
        });
        return;
    }
    // The last boss is beaten: the run is over, and no battle is left to resume.
    g.curPlayerHealth = 0;
    r.set(key::curPlayerHealth, 0);
    saveBattle(game_, fight_.values);
    game_.eng.analytics->logEvent(event::kGameFinished);
    game_.eng.scenes->showOverlay("gameOver", {.effect = Effect::Fade, .time = 400, .isModal = true});
}

// The chest's exit and the hero's teleport start together; neither waits for the other. After a
// mini boss there is no chest, and closeLootbox returns at once.
void Levels::endLevel() {
    closeLootbox();
    game_.eng.analytics->logEvent(event::levelFinished(game_.g.level - 1));
    transitionLevel();
}

// The chest shuts, then slides off to the left and goes.
void Levels::closeLootbox() {
    if (!lootbox_) return;
    lootbox_->close();
    std::weak_ptr<Lootbox> weak = lootbox_;
    timers_.after(lootbox_->timeLeft() * 1000, [this, weak] {
        auto box = weak.lock();
        if (!box) return;
        TweenProps to;
        to.x = -kLootboxOffscreen;
        TweenParams how;
        how.time = kLootboxSlideMs;
        // Checked again on arrival, because the chest may have been discarded or replaced during
        // the two seconds of the slide.
        how.onComplete = life_.guard([this, weak] {
            if (auto b = weak.lock(); b && b == lootbox_) {
                Fight::discard(lootbox_);
                lootbox_.reset();
            }
        });
        game_.eng.tweens.to(box->group, to, how);
    });
}

void Levels::transitionLevel() {
    if (Hero* hero = fight_.hero()) hero->teleportOut();
    saveBattle(game_, fight_.values);
    // Past the last level getPrize has already opened the game over overlay, so there is no equip
    // scene to go to.
    if (game_.g.level > kLastLevel) return;
    // The teleport must already be playing, since its remaining time sets the wait. The factor
    // doubles it: 0.6 s left gives 1200 ms.
    timers_.after(fight_.heroTimeLeft() * 2000, [this] {
        if (game_.g.fromBossFight && !game_.loadedSettings.tutorialSeen(kAfterBossStep)) {
            fight_.ports.screen.tutorialOnce(kAfterBossStep, life_.guard([this] { goToEquip(); }));
            return;
        }
        goToEquip();
    });
}

void Levels::goToEquip() {
    game_.eng.analytics->logEvent(event::kGotoEquipWhileGameMode);
    SceneManager& scenes = *game_.eng.scenes;
    scenes.removeScene("equip");
    scenes.gotoScene("equip", {.effect = Effect::CrossFade, .time = 800, .params = {{"level", game_.g.level}}});
}

void Levels::announce() {
    auto text = game_.eng.newText("Level " + std::to_string(game_.g.level) + "-" + std::to_string(game_.g.count),
                                  "Rubik-Black.ttf", 16);
    text->name = "levelAnnounce";
    text->color = {0, 0, 0, 1};
    text->x = fight_.width() / 2, text->y = fight_.height() / 2 + 20;
    // Black text lands on the dark input row: a light plate keeps it readable.
    auto plate = make<Rect>(text->width() + 2 * kAnnouncePadX, text->height() + 2 * kAnnouncePadY);
    plate->name = "levelAnnouncePlate";
    plate->fill = kAnnouncePlate;
    plate->stroke = {0, 0, 0, 1};
    plate->strokeWidth = 1.5f;
    plate->x = text->x, plate->y = text->y;
    // The plate is inserted before the text, so the text is drawn over it.
    fight_.view.insert(plate);
    fight_.view.insert(text);
    std::weak_ptr<Text> weakText = text;
    std::weak_ptr<Rect> weakPlate = plate;
    timers_.after(kAnnounceMs, [weakText, weakPlate] {
        if (auto t = weakText.lock()) t->removeSelf();
        if (auto p = weakPlate.lock()) p->removeSelf();
    });
}

// Clears the chest and map at once, without their closing animations, for when the object goes
// while either is still shown.
void Levels::removeLeftovers() {
    if (lootbox_) Fight::discard(lootbox_);
    lootbox_.reset();
    if (minimap_) Fight::discard(minimap_);
    minimap_.reset();
    if (fight_.minimapBg) fight_.minimapBg->visible = false;
}

}  // namespace vz
