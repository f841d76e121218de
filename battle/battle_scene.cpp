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
// The enemy's shift is subtracted from its x, the hero's is added.
constexpr float kEnemyStartShift = 20, kHeroStartShift = 20;
constexpr int kDecorationGroup = 6;

// One battle's parts, built together and gone together, each handed the
// others and the battle's values once: none can call one that is gone. The
// fighters go first, so nothing is left to call the parts while they are
// taken down.
struct Battle final : BattleInProgress {
    Battle(Game& game, BattleValues& values, Group& view, BattleScreenPort& screen, const PortsWrap& wrap)
        : shared(values),
          wrapped(wrap ? &wrap(own()) : nullptr),
          fight(game, values, view, wrapped ? *wrapped : own()),
          loop(fight),
          levels(fight),
          backdrop(game, values, game.g.level),
          board(game, wrapped ? BoardNeeds{wrapped->turns, wrapped->levels, wrapped->screen, values}
                              : BoardNeeds{loop, levels, screen, values}),
          defeat(fight),
          ports{board, board.frame(), board.shop(), loop, levels, backdrop, screen} {}

    ~Battle() {
        BattleValues& b = shared;
        Fight::discard(b.enemyProjectile);
        Fight::discard(b.enemy);
        Fight::discard(b.player);
        b.enemyProjectile.reset();
        b.enemy.reset();
        b.player.reset();
    }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // `ports`, bound while the parts are built and filled in last.
    const BattlePorts& own() const { return ports; }

    std::vector<int> rackCodes() const override { return board.rackCodes(); }
    std::string placedLetters() const override { return board.placedLetters(); }
    std::string boardCover() const override { return board.boardCover(); }
    int heldKeys() const override { return board.heldKeys(); }
    void chooserCode(int slot, int code) override { board.chooserCode(slot, code); }
    void chooserClosed(int slot, bool chosen, bool videoTile) override { board.chooserClosed(slot, chosen, videoTile); }
    void endLevel() override { levels.endLevel(); }
    const BattleValues& values() const override { return shared; }

    BattleValues& shared;        // the scene's
    const BattlePorts* wrapped;  // what the parts meet through, when not `ports`
    Fight fight;
    TurnLoop loop;
    Levels levels;
    Backdrop backdrop;
    WordGame board;
    Defeat defeat;
    BattlePorts ports;
};

class BattleScene : public Scene, public BattleHost, public BattleScreenPort {
public:
    // Loading the battle module: the values it takes from the save, the
    // battle's shared routines, the battle's parts, then the saved enemy.
    BattleScene(Game& game, PortsWrap wrap) : game_(game), timers_(game.eng.timers) {
        Globals& g = game.g;
        BattleValues& b = *values_;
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

        // The screens after this one save with it until they install their
        // own: it saves what the battle left.
        game.saveSettings = [&game, values = values_] { saveBattle(game, *values); };
        game.goToMenu = [&game] {
            SceneManager& scenes = *game.eng.scenes;
            scenes.removeScene("menu");
            scenes.gotoScene("menu", {.effect = Effect::CrossFade, .time = 800});
        };
        battle_ = std::make_unique<Battle>(game, b, *view, *this, wrap);
        fight_ = &battle_->fight;
        hookEffects();
        if (!saved.enemyName.empty()) {
            fight_->replaceEnemy(saved.enemyName);
            if (BattleActor* e = fight_->enemy()) e->group->x -= kEnemyStartShift;
        }
    }

    ~BattleScene() override {
        stopListening();
        battle_.reset();
        if (auto t = tutorial_.lock()) t->removeSelf();
    }

    void create(const Params&) override {
        Globals& g = game_.g;
        BattleValues& b = *values_;
        BoardFramePort& frame = battle_->fight.ports.frame;
        b.playerHit = false;
        b.hero = HeroState::Fighting;
        // That store's network loads nothing after a video closed unrewarded: ask ahead here.
        if (g.tarStore == "google") loadRewardedVideo(game_);

        // The look of the turn the battle is in, announced once the screen is up.
        const bool enemyTurn = b.mode == kEnemyTurn && fight_->enemy();
        frame.setBoardLook(enemyTurn);
        if (enemyTurn) fight_->enemy()->charge();
        timers_.after(kOpeningBannerMs, [this, enemyTurn] {
            if (battle_) battle_->fight.ports.frame.showPhase(enemyTurn ? "windup" : "attack");
        });

        b.orbReference = guardianOf(g.level).health;
        game_.loadedSettings.set(key::pool, 0);

        if (!fight_->enemy()) {
            // Nothing to resume: the enemy of this encounter, at full health,
            // met in the player's turn (the look shown above).
            battle_->levels.takeEnemy(chooseEnemy(game_.rng, g.count, g.level));
            b.curMeter = 0;
            g.curEnemyHealth = g.enemyHealth;
            fight_->replaceEnemy(b.curEnemyName);
            b.mode = kUserTurn;
            game_.loadedSettings.setBattleMode(b.mode);
        } else {
            fight_->enemy()->resume();
        }
        if (BattleActor* e = fight_->enemy()) frame.setEnemyPortrait(e->fill);
        frame.setEnemyLifeBarStyle(b.curEnemyTag);
        frame.drawLifeBars();

        fight_->replaceHero();
        fight_->hero()->resume();

        battle_->backdrop.setParentAdventure(*view);
        view->insert(fight_->lootLayer);
        view->insert(fight_->fighters);
        view->insert(fight_->effectsLayer);
        battle_->board.setParent(*view);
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
        Engine& eng = game_.eng;
        if (!battle_) return;
        if (phase == ScenePhase::Will) {
            // Letters left in the row go back to the rack, as the save has them.
            battle_->fight.ports.board.returnAll();
            // What the fight had scheduled belongs to this screen: a prize
            // screen due a second after a guardian's defeat must not open over
            // the one the player went to.
            timers_.cancelAll();
            battle_->loop.cancelPending();
            battle_->levels.cancelPending();
            stopListening();
            eng.tweens.cancelTag("inOutEnemyTempLifeBar");
            eng.tweens.cancelTag("inOutPlayerTempLifeBar");
            battle_->board.hide();
            return;
        }
        battle_->loop.stopPreview();
        eng.audio->stop(kMusicChannel);
        Fight::discard(values_->player);
        values_->player.reset();
        battle_->levels.removeLeftovers();
        // The next visit builds a battle anew: this one goes whole, its
        // fighters first.
        fight_ = nullptr;
        battle_.reset();
        if (auto t = tutorial_.lock()) t->removeSelf();
    }

    BattleInProgress* battleInProgress() override { return battle_.get(); }
    const BattlePorts* ports() const { return battle_ ? &battle_->fight.ports : nullptr; }
    BattleValues* values() const { return battle_ ? values_.get() : nullptr; }

    void tutorialOnce(int step, std::function<void()> then) override {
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

    void resumeGame() override {
        BattleValues& b = *values_;
        if (b.enemyProjectile) {
            b.enemyProjectile->resume();
            game_.eng.tweens.resumeNode(b.enemyProjectile->group.get());
            game_.eng.timers.resume(b.eImpact);
        }
        if (BattleActor* e = fight_->enemy()) e->resume();
        if (Hero* h = fight_->hero()) h->resume();
    }

    void showGameOver() override { battle_->defeat.showGameOver(); }

private:
    // What the fight's effects ask of the screen.
    void hookEffects() {
        BattleHooks& hooks = fight_->effects.hooks();
        hooks.tutorialFunction = [this](int step, std::function<void()> done) {
            tutorial_ = tutorialFunction(game_, step, std::move(done));
        };
        hooks.playerGroup = [&fight = *fight_]() -> NodePtr {
            Hero* h = fight.hero();
            return h ? h->group : nullptr;
        };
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
        // Anchored at its top right corner, so x and y give the 5 unit margins from the screen's
        // edges.
        box->anchorX = 1, box->anchorY = 0;
        box->x = w - 5, box->y = 5;
        view->insert(box);
        fight_->poolBox = box;
        auto text = game_.eng.newText("0", "Rubik-Black.ttf", 15);
        text->name = "prizePoolText";
        text->color = {0.33f, 0.2f, 0.08f, 1};
        // Half the box's size leads from that corner to its centre. On a screen 320 wide with a
        // box of 60 by 30, the corner is at (315, 5) and the text at (285, 20).
        text->x = box->x - box->width() / 2, text->y = box->y + box->height() / 2;
        view->insert(text);
        fight_->poolText = text;
        // Comes after both the box and the text have been handed to the fight.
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
        BattleValues& b = *values_;
        const BattlePorts& ports = battle_->fight.ports;

        system_ = game_.eng.onSystem([this](SystemEvent e) {
            if (e == SystemEvent::Suspend || e == SystemEvent::Exit) saveBattle(game_, *values_);
        });

        std::optional<int> level;
        if (params.is_object() && params.contains("level") && params["level"].is_number_integer()) {
            int n = params["level"].get<int>();
            if (n >= 1 && n <= kLastLevel) level = n;
        }
        if (level) {
            battle_->levels.newGame(*level);
        } else {
            // The rack as the save has it, slot by slot (the board's own reading).
            ports.board.restoreLetters();
            if (Hero* h = fight_->hero()) h->resume();
            // The meter as it was left, drawn only: a resume deals no blow of its own.
            ports.frame.setAgroBar(clampTo(b.meterRatio, 0.01, 1));
            saveBattle(game_, *values_);
        }

        const bool boss = b.curEnemyTag == kBossTag;
        musicTag_ = boss ? kBossTag : kNormalTag;
        game_.playMusic(boss ? "bossroomMusic" : "backgroundMusic", kBattleVolume);

        if (BattleActor* e = fight_->enemy()) e->group->x = fight_->enemyMark() - kEnemyStartShift;
        if (Hero* h = fight_->hero()) h->group->y = fight_->height() + 100;  // below the screen until it teleports in
        ports.board.hideSubmit();
        battle_->loop.startPreview();
    }

    void didShow() {
        BattleValues& b = *values_;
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
        if (battle_) decorations_ = battle_->backdrop.startAnimatedFunction(game_.g.level, kDecorationGroup);
        b.highestWordScored = BestWord{" ", 0};
        game_.playedRacks.clear();
    }

    void stopListening() {
        if (system_) game_.eng.removeListener(*system_);
        system_.reset();
        // This timer belongs to the engine's list and not to timers_, so cancelAll does not reach
        // it.
        if (decorations_) game_.eng.timers.cancel(*decorations_);
        decorations_.reset();
    }

    Game& game_;
    OwnedTimers timers_;
    // Shared with the save routine the screen installs.
    std::shared_ptr<BattleValues> values_ = std::make_shared<BattleValues>();
    // Null once the screen has been left.
    std::unique_ptr<Battle> battle_;
    Fight* fight_ = nullptr;  // the battle's
    std::optional<ListenerId> system_;
    std::optional<TimerId> decorations_;
    std::weak_ptr<Group> tutorial_;
    std::string musicTag_;
};

}  // namespace

std::unique_ptr<Scene> newBattleScene(Game& game, PortsWrap wrap) {
    return std::make_unique<BattleScene>(game, std::move(wrap));
}

const BattlePorts* battlePortsOf(Scene* scene) {
    auto* battle = dynamic_cast<BattleScene*>(scene);
    return battle ? battle->ports() : nullptr;
}

BattleValues* battleValuesOf(Scene* scene) {
    auto* battle = dynamic_cast<BattleScene*>(scene);
    return battle ? battle->values() : nullptr;
}

}  // namespace vz
