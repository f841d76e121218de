// A busy battle frame of the real game, headless at the default 2x window
// (640 x 1136): the hero looping its combo (whose kicks spark small
// explosions on the enemy), the candle winding up, its flame in flight, the
// large explosion, the backdrop scrolling with its ships, seven letters in
// the input row and the damage preview. Measured as the logic step and the
// walk of the display tree into draw calls without rasterising (the
// renderer's count-only path), as the software-rendered frame, and beside it
// the title menu's frame drawn the same way.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "battle/backdrop.h"
#include "battle/battle_actor.h"
#include "battle/hero.h"
#include "bench_temp.h"
#include "effects/registry.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLevel = 1;           // ships cross the sky, the candle throws flames
constexpr double kFlightMs = 460;   // the flame's time from the candle to the hero
constexpr double kScrollMs = 500;   // one step of the backdrop, as after a blow
constexpr int kScrollsEachWay = 8;  // then back, so the strips never run out
constexpr int kSettleFrames = 240;  // the hero teleports in, the banner goes
constexpr int kWarmFrames = 120;    // every picture of the loops drawn once

vz::app::Options options(const fs::path& saveDir, int level, bool resume) {
    vz::app::Options o;
    o.headless = true;
    o.seed = 1;
    o.scale = 2;
    o.level = level;
    o.resume = resume;
    o.saveDir = saveDir.string();
    return o;
}

// A first start of the level writes the save; the battle resumed from it
// then meets the candle, its tutorial pages seen, at rest.
bool prepareSave(const fs::path& dir) {
    {
        vz::app::App app(options(dir, kLevel, false));
        if (app.start()) return false;
        app.frame();
    }
    nlohmann::ordered_json save;
    {
        std::ifstream in(dir / "settings.json");
        if (!in) return false;
        in >> save;
    }
    for (auto& seen : save["inTutorial"]) seen = true;
    save["enemyName"] = "enemyCandle";
    save["enemyTag"] = "normal";
    save["battleMode"] = "userTurn";
    std::ofstream(dir / "settings.json") << save.dump();
    return true;
}

class BusyBattle {
public:
    explicit BusyBattle(const fs::path& saveDir) : app_(options(saveDir, 0, true)) {}

    ~BusyBattle() {
        if (!game_) return;
        vz::Engine& eng = game_->eng;
        for (vz::TimerId id : {flights_, scrolls_, ships_})
            if (id) eng.timers.cancel(id);
        backdrop_.reset();
        for (const std::shared_ptr<vz::EffectActor>& e :
             {std::static_pointer_cast<vz::EffectActor>(shot_), std::static_pointer_cast<vz::EffectActor>(boom_)}) {
            if (!e) continue;
            eng.tweens.cancelNode(e->group.get());
            e->remove();
            e->group->removeSelf();
        }
    }

    // Empty when the frame is set; otherwise what went wrong.
    std::string build() {
        if (app_.start()) return "start-up failed";
        game_ = app_.game();
        vz::Engine& eng = game_->eng;
        eng.log->setEcho(false);
        for (int i = 0; i < kSettleFrames; ++i) app_.frame();
        const vz::BattleInProgress* battle = game_->battleInProgress();
        if (!battle || eng.scenes->currentName() != "game") return "no battle on screen";
        const vz::BattleValues& b = battle->values();
        if (!b.player || !b.enemy) return "no battle on screen";

        // Seven letters of the rack into the input row, by their keys, a
        // frame apart: a key taps its tile on the next step, so a second key
        // of the same letter in one step would find the same tile.
        int typed = 0;
        for (int code : battle->rackCodes()) {
            if (code < 1 || code > 26 || typed == 7) continue;
            eng.postKey(std::string(1, static_cast<char>('a' + code - 1)));
            ++typed;
            app_.frame();
            app_.frame();
        }
        for (int i = 0; i < 10; ++i) app_.frame();
        if (b.num != 7) {
            std::string rack;
            for (int code : battle->rackCodes()) rack += std::to_string(code) + " ";
            return "the input row holds " + battle->placedLetters() + " of the rack " + rack + ", not 7 letters";
        }

        b.player->state().setAnimation("attackCombo", true);
        b.enemy->charge();

        auto* layer = eng.stage->findAs<vz::Group>("battleEffects");
        if (!layer) return "no effects layer";
        fx_ = std::make_unique<vz::EffectRegistry>(*game_);
        shot_ = fx_->createProjectile(b.enemy->projectile);
        boom_ = fx_->createAs<vz::Explosion>("explosionLarge");
        if (!shot_ || !boom_) return "no flame or explosion";
        layer->insert(shot_->group);
        layer->insert(boom_->group);
        boom_->stop();
        boom_->group->x = b.enemy->group->x, boom_->group->y = b.enemy->group->y - 30;

        // The backdrop, stepped as the hero's blows step it: one of the
        // level's own in place of the battle's, which only the fight moves.
        vz::Scene* scene = eng.scenes->find("game");
        vz::Node* real = scene ? scene->view->find("backdrop") : nullptr;
        if (!real) return "no backdrop";
        real->visible = false;
        backdrop_ = std::make_unique<vz::Backdrop>(*game_, battle->values(), kLevel);
        backdrop_->setParentAdventure(*scene->view);
        ships_ = backdrop_->startAnimatedFunction(kLevel, 6);

        // The flame flies again each time it arrives; the backdrop runs on.
        launch();
        flights_ = eng.timers.every(kFlightMs, 0, [this] { launch(); });
        scrolls_ = eng.timers.every(kScrollMs, 0, [this] { backdrop_->moveBackgrounds(1, direction(), kScrollMs); });
        for (int i = 0; i < kWarmFrames; ++i) step(), draw();
        return "";
    }

    void step() { game_->eng.step(vz::Engine::kStepMs); }
    void draw() { app_.renderer()->draw(*game_->eng.stage); }
    void flush() { SDL_RenderFlush(app_.sdlRenderer()); }
    void rasterise(bool on) { app_.renderer()->setRasterise(on); }
    void showExplosion(bool on) { boom_->group->visible = on; }
    void count(benchmark::State& state) const { countDraws(state, *app_.renderer(), *game_->eng.stage); }

    static void countDraws(benchmark::State& state, const vz::Renderer& r, const vz::Stage& stage) {
        state.counters["quads"] = r.stats().quads;
        state.counters["triLists"] = r.stats().triangleLists;
        state.counters["vertices"] = r.stats().vertices;
        // The fill, in whole outputs of 640 x 1136.
        state.counters["fill"] = r.stats().pixels / (640.0 * 1136.0);
        state.counters["nodes"] = static_cast<double>(shownNodes(stage));
    }

private:
    static size_t shownNodes(const vz::Node& n) {
        if (!n.visible || n.alpha <= 0) return 0;
        size_t count = 1;
        if (n.kind() == vz::Node::Kind::Group)
            for (const auto& c : static_cast<const vz::Group&>(n).children()) count += shownNodes(*c);
        return count;
    }

    int direction() {
        int d = (moves_ / kScrollsEachWay) % 2 == 0 ? -1 : 1;
        ++moves_;
        return d;
    }

    void launch() {
        const vz::BattleInProgress* battle = game_->battleInProgress();
        if (!battle) return;
        const vz::BattleValues& b = battle->values();
        if (!b.enemy || !b.player) return;
        vz::Engine& eng = game_->eng;
        eng.tweens.cancelNode(shot_->group.get());
        shot_->group->x = b.enemy->group->x + b.enemy->projectileOffsetX;
        shot_->group->y = b.enemy->group->y + b.enemy->projectileOffsetY;
        eng.tweens.to(shot_->group, {.x = b.player->group->x, .y = b.player->group->y + b.player->offsetY},
                      {.time = kFlightMs});
    }

    vz::app::App app_;
    vz::Game* game_ = nullptr;
    std::unique_ptr<vz::EffectRegistry> fx_;
    std::shared_ptr<vz::Projectile> shot_;
    std::shared_ptr<vz::Explosion> boom_;
    std::unique_ptr<vz::Backdrop> backdrop_;
    vz::TimerId flights_ = 0, scrolls_ = 0, ships_ = 0;
    int moves_ = 0;
};

// Each benchmark its own battle, from its own save.
struct Fixture {
    vz::bench::TempDir tmp{"battle"};
    std::unique_ptr<BusyBattle> battle;

    explicit Fixture(benchmark::State& state) {
        fs::path dir = tmp / "save";
        if (tmp.path().empty() || !prepareSave(dir)) {
            state.SkipWithError("no save folder");
            return;
        }
        battle = std::make_unique<BusyBattle>(dir);
        if (std::string why = battle->build(); !why.empty()) {
            state.SkipWithError(why.c_str());
            battle.reset();
        }
    }
};

// The target: at most 1 ms a frame for these two together.
void BM_BattleLogicAndWalk(benchmark::State& state) {
    Fixture f(state);
    if (!f.battle) return;
    f.battle->rasterise(false);
    for (auto _ : state) {
        f.battle->step();
        f.battle->draw();
    }
    f.battle->count(state);
}
BENCHMARK(BM_BattleLogicAndWalk)->Unit(benchmark::kMicrosecond);

void BM_BattleLogicStep(benchmark::State& state) {
    Fixture f(state);
    if (!f.battle) return;
    for (auto _ : state) f.battle->step();
}
BENCHMARK(BM_BattleLogicStep)->Unit(benchmark::kMicrosecond);

// The same frame walked again and again, the game standing still.
void BM_BattleTreeWalk(benchmark::State& state) {
    Fixture f(state);
    if (!f.battle) return;
    f.battle->rasterise(false);
    for (auto _ : state) f.battle->draw();
    f.battle->count(state);
}
BENCHMARK(BM_BattleTreeWalk)->Unit(benchmark::kMicrosecond);

// Step, draw and the software renderer's pixels at 640 x 1136.
void BM_BattleFrameSoftware(benchmark::State& state) {
    Fixture f(state);
    if (!f.battle) return;
    for (auto _ : state) {
        f.battle->step();
        f.battle->draw();
        f.battle->flush();
    }
    f.battle->count(state);
}
BENCHMARK(BM_BattleFrameSoftware)->Unit(benchmark::kMillisecond);

// The same without the large explosion: what it alone costs in software.
void BM_BattleFrameSoftwareNoExplosion(benchmark::State& state) {
    Fixture f(state);
    if (!f.battle) return;
    f.battle->showExplosion(false);
    for (auto _ : state) {
        f.battle->step();
        f.battle->draw();
        f.battle->flush();
    }
    f.battle->count(state);
}
BENCHMARK(BM_BattleFrameSoftwareNoExplosion)->Unit(benchmark::kMillisecond);

// The animated title menu, the same three parts, for comparison.
void BM_MenuFrameSoftware(benchmark::State& state) {
    vz::bench::TempDir tmp("menu");
    vz::app::App app(options(tmp / "save", 0, false));
    if (app.start()) {
        state.SkipWithError("start-up failed");
        return;
    }
    vz::Engine& eng = *app.engine();
    eng.log->setEcho(false);
    for (int i = 0; i < kSettleFrames; ++i) app.frame();
    for (auto _ : state) {
        eng.step(vz::Engine::kStepMs);
        app.renderer()->draw(*eng.stage);
        SDL_RenderFlush(app.sdlRenderer());
    }
    BusyBattle::countDraws(state, *app.renderer(), *eng.stage);
}
BENCHMARK(BM_MenuFrameSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
