#include "battle/battle_scene.h"

#include <optional>
#include <string>

#include "battle/backdrop.h"
#include "battle/defeat.h"
#include "battle/enemies/roster.h"
#include "battle/fight.h"
#include "battle/levels.h"
#include "battle/saved_battle.h"
#include "battle/turn_loop.h"
#include "board/word_game.h"
#include "kit/tutorial.h"
#include "shell/rewards.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr double kOpeningBannerMs = 250;
constexpr double kStandUpMs = 10;
constexpr float kBattleVolume = 0.5f;
constexpr float kEnemyStartShift = 20, kHeroStartShift = 20;
constexpr int kDecorationGroup = 6;

class BattleScene : public Scene, public BattleHost {
public:
    // Loading the battle module: the values it takes from the save, the saved
    // enemy, the battle's shared routines, then the backdrop and the board.
    explicit BattleScene(Game& game) : game_(game), timers_(game.eng.timers) {
        Globals& g = game.g;
        BattleValues& b = game.battle;
        b = BattleValues{};
        SavedBattle saved = readSavedBattle(game.loadedSettings, g);
        b.highestWordScored = saved.best;
        b.curEnemyName = saved.enemyName;
        b.curEnemyTag = saved.enemyTag;
        b.meter = saved.meter;
        b.curMeter = saved.curMeter;
        b.meterRatio = saved.meterRatio;
        b.mode = saved.mode;
        // A mended turn is the one the save goes on with.
        if (!saved.mode.empty()) game.loadedSettings.setBattleMode(saved.mode);
        g.lock = saved.lock;

        fight_ = std::make_unique<Fight>(game, *view);
        if (!saved.enemyName.empty()) {
            fight_->replaceEnemy(saved.enemyName);
            if (BattleActor* e = fight_->enemy()) e->group->x -= kEnemyStartShift;
        }

        game.saveSettings = [&game] { saveBattle(game); };
        game.goToMenu = [&game] {
            SceneManager& scenes = *game.eng.scenes;
            scenes.removeScene("menu");
            scenes.gotoScene("menu", {.effect = Effect::CrossFade, .time = 800});
        };
        loop_ = std::make_unique<TurnLoop>(*fight_);
        levels_ = std::make_unique<Levels>(*fight_);
        installOps();

        backdrop_ = std::make_unique<Backdrop>(game, g.level);
        board_ = std::make_unique<WordGame>(game);
        defeat_ = std::make_unique<Defeat>(*fight_);
    }

    ~BattleScene() override {
        stopListening();
        defeat_.reset();
        levels_.reset();
        loop_.reset();
        BattleOps& ops = game_.battleOps;
        ops.tutorialOnce = nullptr;
        ops.resumeGame = nullptr;
        BattleValues& b = game_.battle;
        Fight::discard(b.enemyProjectile);
        Fight::discard(b.enemy);
        Fight::discard(b.player);
        b.enemyProjectile.reset();
        b.enemy.reset();
        b.player.reset();
        board_.reset();
        backdrop_.reset();
        if (auto t = tutorial_.lock()) t->removeSelf();
    }

    void create(const Params&) override {
        Globals& g = game_.g;
        BattleValues& b = game_.battle;
        BattleOps& ops = game_.battleOps;
        b.playerHit = false;
        b.hero = HeroState::Fighting;
        // That store's network loads nothing after a video closed unrewarded: ask ahead here.
        if (g.tarStore == "google") loadRewardedVideo(game_);

        // The look of the turn the battle is in, announced once the screen is up.
        const bool enemyTurn = b.mode == kEnemyTurn && fight_->enemy();
        if (ops.setBoardLook) ops.setBoardLook(enemyTurn);
        if (enemyTurn) fight_->enemy()->charge();
        timers_.after(kOpeningBannerMs, [this, enemyTurn] {
            if (game_.battleOps.showPhase) game_.battleOps.showPhase(enemyTurn ? "windup" : "attack");
        });

        b.orbReference = guardianOf(g.level).health;
        game_.loadedSettings.set(key::pool, 0);

        if (!fight_->enemy()) {
            // Nothing to resume: the enemy of this encounter, at full health,
            // met in the player's turn (the look shown above).
            levels_->takeEnemy(chooseEnemy(game_.rng, g.count, g.level));
            b.curMeter = 0;
            g.curEnemyHealth = g.enemyHealth;
            fight_->replaceEnemy(b.curEnemyName);
            b.mode = kUserTurn;
            game_.loadedSettings.setBattleMode(b.mode);
        } else {
            fight_->enemy()->resume();
        }
        if (BattleActor* e = fight_->enemy()) {
            if (ops.setEnemyPortrait) ops.setEnemyPortrait(e->fill);
        }
        if (ops.setEnemyLifeBarStyle) ops.setEnemyLifeBarStyle(b.curEnemyTag);
        if (ops.drawLifeBars) ops.drawLifeBars();

        fight_->replaceHero();
        fight_->hero()->resume();

        if (backdrop_) backdrop_->setParentAdventure(*view);
        view->insert(fight_->lootLayer);
        view->insert(fight_->fighters);
        view->insert(fight_->effectsLayer);
        if (board_) board_->setParent(*view);
        buildOverlays();

        b.meterRatio = b.meter > 0 ? b.curMeter / b.meter : 0.01;
        fight_->hero()->group->x += kHeroStartShift;
    }

    void show(ScenePhase phase, const Params& params) override {
        if (phase == ScenePhase::Will)
            willShow(params);
        else
            didShow();
    }

    void hide(ScenePhase phase) override {
        BattleOps& ops = game_.battleOps;
        Engine& eng = game_.eng;
        if (phase == ScenePhase::Will) {
            // Letters left in the row go back to the rack, as the save has them.
            if (ops.returnAll) ops.returnAll();
            // What the fight had scheduled belongs to this screen: a prize
            // screen due a second after a guardian's defeat must not open over
            // the one the player went to.
            timers_.cancelAll();
            loop_->cancelPending();
            levels_->cancelPending();
            stopListening();
            eng.tweens.cancelTag("inOutEnemyTempLifeBar");
            eng.tweens.cancelTag("inOutPlayerTempLifeBar");
            if (board_) board_->hide();
            return;
        }
        loop_->stopPreview();
        eng.audio->stop(kMusicChannel);
        Fight::discard(game_.battle.player);
        game_.battle.player.reset();
        levels_->removeLeftovers();
        // The next visit builds these anew.
        defeat_.reset();
        board_.reset();
        backdrop_.reset();
        if (auto t = tutorial_.lock()) t->removeSelf();
    }

    BattleInProgress* battleInProgress() override { return board_.get(); }

private:
    void installOps() {
        BattleOps& ops = game_.battleOps;
        ops.tutorialOnce = [this](int step, std::function<void()> then) { tutorialOnce(step, std::move(then)); };
        ops.resumeGame = [this] {
            BattleValues& b = game_.battle;
            if (b.enemyProjectile) {
                b.enemyProjectile->resume();
                game_.eng.tweens.resumeNode(b.enemyProjectile->group.get());
                game_.eng.timers.resume(b.eImpact);
            }
            if (BattleActor* e = fight_->enemy()) e->resume();
            if (Hero* h = fight_->hero()) h->resume();
        };
        BattleHooks& hooks = fight_->effects.hooks();
        hooks.tutorialFunction = [this](int step, std::function<void()> done) {
            tutorial_ = tutorialFunction(game_, step, std::move(done));
        };
        hooks.playerGroup = [this]() -> NodePtr {
            Hero* h = fight_->hero();
            return h ? h->group : nullptr;
        };
    }

    void tutorialOnce(int step, std::function<void()> then) {
        if (game_.loadedSettings.tutorialSeen(step)) {
            if (then) then();
            return;
        }
        Game* game = &game_;
        tutorial_ = tutorialFunction(game_, step, [game, step, then] {
            game->loadedSettings.markTutorialSeen(step);
            if (game->saveSettings) game->saveSettings();
            if (then) then();
        });
    }

    // What the screen shows over the board: the minimap's background, the
    // prize-pool box, and the hero's defend pose.
    void buildOverlays() {
        const float w = fight_->width(), h = fight_->height();
        auto bg = newSizedImageNoDimensions(game_, "images/minimap/bgMiniMap.png");
        bg->name = "minimapBackground";
        bg->x = w / 2, bg->y = h - 166;
        bg->visible = false;
        bg->addTouch([](TouchEvent&) { return true; });  // nothing behind it while the map shows
        view->insert(bg);
        fight_->minimapBg = bg;

        auto box = newSizedImageNoDimensions(game_, "images/ppbank/prizePoolNumberBox.png");
        box->name = "prizePool";
        box->anchorX = 1, box->anchorY = 0;
        box->x = w - 5, box->y = 5;
        view->insert(box);
        fight_->poolBox = box;
        auto text = game_.eng.newText("0", "Rubik-Black.ttf", 15);
        text->name = "prizePoolText";
        text->color = {0.33f, 0.2f, 0.08f, 1};
        text->x = box->x - box->width() / 2, text->y = box->y + box->height() / 2;
        view->insert(text);
        fight_->poolText = text;
        fight_->showPool();

        auto pose = [this](const char* file, const char* name) {
            auto image = newSizedImageNoDimensions(game_, file);
            image->name = name;
            image->anchorY = 1;  // stands on the hero's feet
            image->visible = false;
            view->insert(image);
            return image;
        };
        fight_->heroDefend = pose("images/Hero/HeroDefend.png", "heroDefend");
        fight_->blackShield = pose("images/Hero/blackShield.png", "blackShield");
    }

    void willShow(const Params& params) {
        BattleValues& b = game_.battle;
        BattleOps& ops = game_.battleOps;

        system_ = game_.eng.onSystem([this](SystemEvent e) {
            if (e == SystemEvent::Suspend || e == SystemEvent::Exit) saveBattle(game_);
        });

        std::optional<int> level;
        if (params.is_object() && params.contains("level") && params["level"].is_number_integer()) {
            int n = params["level"].get<int>();
            if (n >= 1 && n <= kLastLevel) level = n;
        }
        if (level) {
            levels_->newGame(*level);
        } else {
            // The rack as the save has it, slot by slot (the board's own reading).
            if (ops.restoreLetters) ops.restoreLetters();
            if (Hero* h = fight_->hero()) h->resume();
            // The meter as it was left, drawn only: a resume deals no blow of its own.
            if (ops.setAgroBar) ops.setAgroBar(clampTo(b.meterRatio, 0.01, 1));
            saveBattle(game_);
        }

        const bool boss = b.curEnemyTag == kBossTag;
        musicTag_ = boss ? kBossTag : kNormalTag;
        game_.playMusic(boss ? "bossroomMusic" : "backgroundMusic", kBattleVolume);

        if (BattleActor* e = fight_->enemy()) e->group->x = fight_->enemyMark() - kEnemyStartShift;
        if (Hero* h = fight_->hero()) h->group->y = fight_->height() + 100;  // below the screen until it teleports in
        if (ops.hideSubmit) ops.hideSubmit();
        loop_->startPreview();
    }

    void didShow() {
        BattleValues& b = game_.battle;
        if (Hero* h = fight_->hero()) {
            h->teleportIn();
            timers_.after(kStandUpMs, [this] {
                if (Hero* hero = fight_->hero()) hero->group->y = fight_->battleLine();
            });
        }
        if (b.enemyProjectile) {
            game_.eng.tweens.resumeNode(b.enemyProjectile->group.get());
            game_.eng.timers.resume(b.eImpact);
        }
        if (backdrop_) decorations_ = backdrop_->startAnimatedFunction(game_.g.level, kDecorationGroup);
        b.highestWordScored = BestWord{" ", 0};
    }

    void stopListening() {
        if (system_) game_.eng.removeListener(*system_);
        system_.reset();
        if (decorations_) game_.eng.timers.cancel(*decorations_);
        decorations_.reset();
    }

    Game& game_;
    OwnedTimers timers_;
    std::unique_ptr<Fight> fight_;
    std::unique_ptr<Backdrop> backdrop_;
    std::unique_ptr<WordGame> board_;
    std::unique_ptr<TurnLoop> loop_;
    std::unique_ptr<Levels> levels_;
    std::unique_ptr<Defeat> defeat_;
    std::optional<ListenerId> system_;
    std::optional<TimerId> decorations_;
    std::weak_ptr<Group> tutorial_;
    std::string musicTag_;
};

}  // namespace

std::unique_ptr<Scene> newBattleScene(Game& game) { return std::make_unique<BattleScene>(game); }

}  // namespace vz
