#pragma once
// The battle screen of the real game, driven headless: a save an earlier run
// left, the scene "game" opened as Go (with a level) or Resume (without)
// open it, the fighters built from the small exports of tests/data/fighters
// (every animation's length and event time known), words typed on the real
// board as the keyboard types them.
//
// What the units ask of each other is written down without standing in for
// any of them: the screen's parts meet through a spy of every port (the call
// is noted, then passed on to the part that owns it), and every animation
// the hero or the enemy starts is noted as "hero.attackKick", "enemy.windup".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_scene.h"
#include "battle/turn_loop.h"
#include "board/letters.h"
#include "board/word_finder.h"
#include "effects/battle_hooks.h"
#include "fighters.h"
#include "harness.h"
#include "shell/save_load.h"
#include "shell/services.h"

namespace vz::test {

// Start-up's keys, every tutorial step already seen (a case that wants one
// clears it), plus whatever the case sets.
inline Record battleSave(const std::function<void(Record&)>& edit = {}) {
    Record r = startupSave(tutorialSeen);
    r["pool"] = 0;
    r["battleMode"] = false;
    if (edit) edit(r);
    return r;
}

// A battle in progress against `kind`, as the battle's own save leaves it:
// the enemy at 10 of 16, the rack h a n d (slot 5 locked) e s t r.
inline std::function<void(Record&)> midBattle(const std::string& kind, const std::string& mode = "userTurn",
                                              int level = 3, int count = 2) {
    return [=](Record& r) {
        r["enemyName"] = kind;
        r["enemyTag"] = "normal";
        r["battleMode"] = mode;
        r["level"] = level;
        r["count"] = count;
        r["enemyHealth"] = 16;
        r["curEnemyHealth"] = 10;
        r["playerHealth"] = 20;
        r["curPlayerHealth"] = 20;
        r["meter"] = 15;
        r["curMeter"] = 0;
        r["lock"] = 2;
        r["inputs"] = Record::array({1, 1, 1, 2, 2, 3, 3});
        r["letterPool"] = Record::array({8, 1, 14, 4, 29, 5, 19, 20, 18, 29});
    };
}

class BattleTest : public ::testing::Test {
protected:
    BattleTest() { h.log().setEcho(false); }
    ~BattleTest() override {
        if (watcher_) h.engine->removeListener(*watcher_);
    }

    // Start-up on `save`; with `testFighters` the fighters are the small
    // exports, otherwise the game's own art.
    void start(const std::optional<Record>& save = battleSave(), bool testFighters = true) {
        if (save) h.writeSave(save->dump());
        if (testFighters) h.engine->resources.prependRoot(testData("fighters"));
        h.start();
        started_ = true;
        h.engine->scenes->registerScene("game", [this] {
            return newBattleScene(*h.game, [this](const BattlePorts& real) -> const BattlePorts& {
                spy_.real = &real;
                return spyPorts_;
            });
        });
        watcher_ = h.engine->onFrame([this](double) { watchActors(); });
    }
    // As the equip screen's Go (a level) or the title menu's Resume (none)
    // open it; without a cross-fade both show steps run at once.
    void open(std::optional<int> level = std::nullopt, Effect effect = Effect::None, double ms = 0) {
        Params params = Params::object();
        if (level) {
            params["level"] = *level;
            game().loadedSettings.setBattleMode(std::string(kUserTurn));
        }
        SceneManager& scenes = *h.engine->scenes;
        scenes.removeScene("game");
        ASSERT_TRUE(scenes.gotoScene("game", {.effect = effect, .time = ms, .params = params}));
        h.engine->step(Engine::kStepMs);
        ASSERT_EQ(scenes.currentName(), "game");
        entered();
    }
    // The battle scene has just come in, however it was opened: its opening
    // banner is due.
    void entered() {
        bannerDue_ = h.engine->now() + 250;
        watchActors();
    }
    // Runs frames until `name` is the scene, settled (at most `ms`); whether it is.
    bool reachScene(const std::string& name, double ms = 5000) {
        SceneManager& scenes = *h.engine->scenes;
        for (double end = h.engine->now() + ms;
             (scenes.currentName() != name || scenes.transitioning()) && h.engine->now() < end;)
            h.engine->step(Engine::kStepMs);
        return scenes.currentName() == name && !scenes.transitioning();
    }

    // Opens a battle in progress against `kind` as Resume does: level 3,
    // encounter 2, the enemy at 10 of 16 health, the hero at 20.
    void resume(const std::string& kind, const std::string& mode = kUserTurn, int level = 3) {
        if (!started_) start();
        midBattle(kind, mode, level)(game().loadedSettings.json());
        g().level = level, g().count = 2;
        g().enemyHealth = 16, g().curEnemyHealth = 10;
        g().playerHealth = 20, g().curPlayerHealth = 20;
        g().lock = 2;
        clearCalls();
        open();
    }

    Game& game() { return *h.game; }
    Globals& g() { return h.game->g; }
    // The battle's values; null without a battle.
    BattleValues* values() { return battleValuesOf(h.engine->scenes->find("game")); }
    // The same where the test fails without a battle.
    BattleValues& b() {
        BattleValues* v = values();
        if (!v) throw std::runtime_error("no battle in progress");
        return *v;
    }
    // The battle's parts as they reach each other (every call noted); the
    // test fails without a battle.
    const BattlePorts& ports() {
        const BattlePorts* p = battlePortsOf(h.engine->scenes->find("game"));
        if (!p) throw std::runtime_error("no battle in progress");
        return *p;
    }
    TurnPort& turns() { return ports().turns; }
    LevelsPort& levels() { return ports().levels; }
    BoardPort& boardPort() { return ports().board; }
    BoardFramePort& frame() { return ports().frame; }
    BattleScreenPort& screen() { return ports().screen; }
    // Null without a battle.
    BattleActor* enemy() { return values() ? values()->enemy.get() : nullptr; }
    Hero* hero() { return values() ? values()->player.get() : nullptr; }
    template <class T = Node>
    T* node(const std::string& name) {
        return dynamic_cast<T*>(h.find(name));
    }
    bool shown(const std::string& name) {
        Node* n = h.find(name);
        return n && n->visible;
    }

    // ---- what the units asked of each other ----

    struct Call {
        std::string line;
        double at = 0;
    };
    std::vector<Call> calls;
    void note(const std::string& line) { calls.push_back({line, h.engine->now()}); }
    void clearCalls() { calls.clear(); }
    int count(const std::string& line) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.line == line; }));
    }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> linesOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (c.line.rfind(prefix, 0) == 0) out.push_back(c.line);
        return out;
    }
    std::optional<double> timeOf(const std::string& line) const {
        for (const Call& c : calls)
            if (c.line == line) return c.at;
        return std::nullopt;
    }
    std::vector<std::string> banners() const { return linesOf("showPhase "); }

    // The enemy's time left when its last shot was launched, when, and where
    // the shot started.
    double shotTimeLeft = 0, shotAt = 0;
    Point shotFrom;
    // Runs frames until `line` has been noted (at most `ms`); whether it was.
    bool runUntil(const std::string& line, double ms = 5000) {
        for (double end = h.engine->now() + ms; !timeOf(line) && h.engine->now() < end;)
            h.engine->step(Engine::kStepMs);
        return timeOf(line).has_value();
    }

    // ---- words on the board ----

    // The battle as automation reads it; the test fails without one.
    BattleInProgress& board() {
        BattleInProgress* battle = h.game->battleInProgress();
        if (!battle) throw std::runtime_error("no battle in progress");
        return *battle;
    }
    std::vector<int> rack() { return board().rackCodes(); }
    std::string placed() { return board().placedLetters(); }
    // One key as the keyboard sends it, and the frame that delivers its tap.
    void key(const std::string& name) {
        h.engine->postKey(name);
        h.engine->step(Engine::kStepMs);
        h.engine->step(Engine::kStepMs);
    }
    // Until the board takes words, as a player waits: past the banners due
    // (the opening one, and a second after every phase change with one), with
    // no veil, tutorial, minimap or critical overlay over the board and no
    // enemy being replaced.
    void waitForBoard() {
        for (int i = 0; i < 1200 && !boardFree(); ++i) h.engine->step(Engine::kStepMs);
        ASSERT_TRUE(boardFree()) << "the board never came free";
    }
    bool boardFree() { return h.engine->now() >= bannerDue_ + kBannerRunMs && boardReady(); }
    bool boardReady() {
        return !shown("phaseVeil") && !h.find("tutorial") && !h.find("criticalVeil") && !shown("minimapBackground") &&
               !(values() && values()->playerHit);
    }
    // Types `word` into the row, letter by letter.
    void type(const std::string& word) {
        for (char c : word) key(std::string(1, c));
        h.runFor(250);  // the last tile's flight, the submit button's slide
    }
    // Types `word` and presses Enter.
    void submit(const std::string& word) {
        waitForBoard();
        type(word);
        ASSERT_EQ(placed(), word);
        key("Enter");
    }
    // The rack's words spelt with letter tiles only, best first.
    std::vector<FoundWord> words() {
        std::vector<int> codes = rack();
        for (int& c : codes)
            if (!isLetterCode(c)) c = kEmptySlot;
        return finder().find(codes);
    }
    // The first of the rack's words that `fits`; fails the test when none does.
    std::string wordWhere(const std::function<bool(const FoundWord&)>& fits) {
        for (const FoundWord& w : words())
            if (fits(w)) return w.word;
        ADD_FAILURE() << "no word on the rack fits";
        return "";
    }
    std::string wordOfScore(int score) {
        return wordWhere([score](const FoundWord& w) { return w.score == score; });
    }
    std::string wordOfLength(size_t letters) {
        return wordWhere([letters](const FoundWord& w) { return w.word.size() == letters; });
    }
    // Two letters of the rack that are no word.
    std::string nonWord() {
        std::string letters;
        for (int c : rack())
            if (isLetterCode(c)) letters += giveLetter(c);
        for (size_t i = 0; i < letters.size(); ++i)
            for (size_t j = 0; j < letters.size(); ++j) {
                if (i == j) continue;
                std::string w{letters[i], letters[j]};
                if (!game().dictionary().compare(w)) return w;
            }
        ADD_FAILURE() << "every pair of letters is a word";
        return "";
    }
    WordFinder& finder() {
        if (!finder_) finder_ = std::make_unique<WordFinder>(game().dictionary());
        return *finder_;
    }

    // Plays an attack word that beats the enemy standing there (its health
    // is brought down to 1 first) and steps to the frame its blow lands.
    bool beatEnemy() {
        waitForBoard();
        if (b().mode != kUserTurn) {
            ADD_FAILURE() << "not the player's turn";
            return false;
        }
        g().curEnemyHealth = 1;
        size_t before = calls.size();
        submit(wordWhere([](const FoundWord& w) { return w.word.size() >= 2 && w.word.size() <= 4; }));
        for (int i = 0; i < 600; ++i) {
            for (size_t c = before; c < calls.size(); ++c)
                if (calls[c].line.rfind("decreaseEnemyHealth", 0) == 0)
                    return calls[c].line.find("beaten") != std::string::npos;
            h.engine->step(Engine::kStepMs);
        }
        ADD_FAILURE() << "the blow never landed";
        return false;
    }
    // Beats enemies until encounter `count` of the level stands there and has walked in.
    void reachEncounter(int count) {
        while (g().count < count) {
            ASSERT_TRUE(beatEnemy());
            h.runFor(2500);  // the walk-in
        }
    }
    // Taps through a tutorial step on the screen, as a player would.
    void dismissTutorial() {
        for (int i = 0; i < 200 && h.find("tutorial"); ++i) {
            h.tapAt(160, 100);
            h.runFor(100);
        }
    }
    struct Played {
        int attacks = 0, defences = 0, tutorials = 0;
    };

    // Plays as a player plays until `done` holds, for at most `limitMs` of
    // game time: every tutorial step tapped away, and each turn the best word
    // the rack's letter tiles spell typed on the keyboard, then Enter.
    Played playUntil(const std::function<bool()>& done, double limitMs) {
        Played p;
        const double end = h.engine->now() + limitMs;
        while (!done() && h.engine->now() < end) {
            if (g().curPlayerHealth <= 0) {
                ADD_FAILURE() << "the hero was beaten at level " << g().level << "-" << g().count;
                return p;
            }
            if (h.find("tutorial")) {
                // A tap finishes the typing, the next one turns the page.
                h.tapAt(160, 100);
                h.runFor(100);
                if (!h.find("tutorial")) ++p.tutorials;
                continue;
            }
            if (!boardFree()) {
                h.runFor(100);
                continue;
            }
            std::vector<FoundWord> found = words();
            if (found.empty()) {
                ADD_FAILURE() << "the rack spells nothing";
                return p;
            }
            const bool attack = b().mode == kUserTurn;
            const int count = g().count, level = g().level;
            SCOPED_TRACE("level " + std::to_string(g().level) + "-" + std::to_string(g().count) + ", " + b().mode +
                         ": " + found.front().word);
            EXPECT_EQ(placed(), "");
            for (char c : found.front().word) key(std::string(1, c));
            h.runFor(250);  // the last letter's flight and the button's slide
            EXPECT_EQ(placed(), found.front().word);
            key("Enter");
            EXPECT_EQ(placed(), "") << "the word went";
            if (!attack) {
                ++p.defences;
                continue;
            }
            ++p.attacks;
            // The turn moves on when the blow has landed: a windup, or the next enemy.
            for (double until = h.engine->now() + 8000; h.engine->now() < until;) {
                if (!values() || b().mode == kEnemyTurn || g().count != count || g().level != level) break;
                h.runFor(100);
            }
        }
        EXPECT_TRUE(done()) << "not done in " << limitMs / 1000 << " s of play";
        return p;
    }

    int countNodes(const std::string& name) {
        int n = 0;
        std::function<void(const Node&)> walk = [&](const Node& node) {
            if (node.name == name && !node.removed()) ++n;
            if (node.kind() == Node::Kind::Group)
                for (const auto& c : static_cast<const Group&>(node).children()) walk(*c);
        };
        walk(*h.engine->stage);
        return n;
    }

    Harness h{"battle"};
    bool started_ = false;

private:
    static std::string yesNo(bool flag, const char* yes, const char* no) { return flag ? yes : no; }

    // Every port of the battle, passing each call on to the part that owns
    // it; the ones the tests follow are noted first.
    class Spy : public BoardPort,
                public BoardFramePort,
                public ShopPort,
                public TurnPort,
                public LevelsPort,
                public BackdropPort,
                public BattleScreenPort {
    public:
        explicit Spy(BattleTest& t) : t_(t) {}
        const BattlePorts* real = nullptr;

        void showSubmit() override {
            note("showSubmit");
            real->board.showSubmit();
        }
        void hideSubmit() override {
            note("hideSubmit");
            real->board.hideSubmit();
        }
        void resetLetters(std::optional<std::string> w, bool shuffle) override {
            note("resetLetters " + (w ? "\"" + *w + "\"" : std::string("-")) + yesNo(shuffle, " shuffled", ""));
            real->board.resetLetters(w, shuffle);
        }
        void restoreLetters() override {
            note("restoreLetters");
            real->board.restoreLetters();
        }
        void fillTable() override {
            note("fillTable");
            real->board.fillTable();
        }
        void saveLetterPool() override { real->board.saveLetterPool(); }
        void returnAll() override {
            note("returnAll");
            real->board.returnAll();
        }
        double pendingScore() override { return real->board.pendingScore(); }
        void damageReal() override { real->board.damageReal(); }
        void removeAllBlockers() override { real->board.removeAllBlockers(); }

        void decreasePlayerHealth(double n) override {
            note("decreasePlayerHealth " + numberText(n));
            real->frame.decreasePlayerHealth(n);
        }
        void updatePlayerHealth(bool heal, std::optional<double> n) override {
            note("updatePlayerHealth " + yesNo(heal, "heal ", "hurt ") + (n ? numberText(*n) : std::string("-")));
            real->frame.updatePlayerHealth(heal, n);
        }
        void showError() override { real->frame.showError(); }
        void showPhase(const std::string& p) override {
            note("showPhase " + p);
            real->frame.showPhase(p);
        }
        void blinkPlayerLifeBar() override { real->frame.blinkPlayerLifeBar(); }
        void blinkEnemyLifeBar() override { real->frame.blinkEnemyLifeBar(); }
        void setBoardLook(bool d) override {
            note("setBoardLook " + yesNo(d, "defence", "attack"));
            real->frame.setBoardLook(d);
        }
        void setAgroBar(double s) override { real->frame.setAgroBar(s); }
        void setEnemyLifeBarStyle(const std::string& t) override {
            note("setEnemyLifeBarStyle " + t);
            real->frame.setEnemyLifeBarStyle(t);
        }
        void setEnemyLifeBar(double share) override { real->frame.setEnemyLifeBar(share); }
        void refillEnemyLifeBar() override { real->frame.refillEnemyLifeBar(); }
        void setEnemyPortrait(const std::string& image) override { real->frame.setEnemyPortrait(image); }
        void setPlayerPortrait(const std::string& image) override { real->frame.setPlayerPortrait(image); }
        void drawLifeBars() override { real->frame.drawLifeBars(); }
        void setPreviewBars(double p, double e) override { real->frame.setPreviewBars(p, e); }

        void saveShop() override { real->shop.saveShop(); }

        void enemyPhase(const std::string& p, bool banner) override {
            if (banner) t_.bannerDue_ = std::max(t_.bannerDue_, t_.h.engine->now() + kBannerDelayMs);
            note("enemyPhase " + p + yesNo(banner, " banner", ""));
            real->turns.enemyPhase(p, banner);
        }
        void enemyShoot() override {
            note("enemyShoot");
            t_.shotAt = t_.h.engine->now();
            t_.shotTimeLeft = t_.enemy() ? t_.enemy()->timeLeft() : 0;
            real->turns.enemyShoot();
            if (auto* shot = t_.values() ? t_.values()->enemyProjectile.get() : nullptr)
                t_.shotFrom = {shot->group->x, shot->group->y};
        }
        void addAgro(double ratio) override { real->turns.addAgro(ratio); }
        void enemyCharge() override {
            note("enemyCharge");
            real->turns.enemyCharge();
        }
        void playerCharge() override { real->turns.playerCharge(); }
        void normalize() override { real->turns.normalize(); }
        void moveCharacters(double ms, int dir, bool fast) override { real->turns.moveCharacters(ms, dir, fast); }
        void enemyDeathParticles(bool killed) override { real->turns.enemyDeathParticles(killed); }
        void heroDeathParticles() override { real->turns.heroDeathParticles(); }
        void heroAttack(int n) override {
            note("heroAttack " + std::to_string(n));
            real->turns.heroAttack(n);
        }
        double heroTimeLeft() override { return real->turns.heroTimeLeft(); }
        NodePtr heroView() override { return real->turns.heroView(); }

        bool decreaseEnemyHealth(double damage, bool critical) override {
            const bool beaten = real->levels.decreaseEnemyHealth(damage, critical);
            note("decreaseEnemyHealth " + numberText(damage) + yesNo(critical, " critical", "") +
                 yesNo(beaten, " beaten", ""));
            return beaten;
        }
        void updateNextEnemy(bool walkIn) override {
            note("updateNextEnemy" + yesNo(walkIn, " walkIn", ""));
            real->levels.updateNextEnemy(walkIn);
        }
        void updateEnemyHealth(bool refill, std::optional<double> n) override {
            real->levels.updateEnemyHealth(refill, n);
        }
        void endLevel() override { real->levels.endLevel(); }

        void moveBackgrounds(int steps, int dir, double ms) override {
            note("moveBackgrounds " + std::to_string(steps) + " " + std::to_string(dir) + " " + numberText(ms));
            real->backdrop.moveBackgrounds(steps, dir, ms);
        }
        void shakeScreen() override {
            note("shakeScreen");
            real->backdrop.shakeScreen();
        }

        void tutorialOnce(int step, std::function<void()> then) override {
            real->screen.tutorialOnce(step, std::move(then));
        }
        void resumeGame() override { real->screen.resumeGame(); }
        void showGameOver() override { real->screen.showGameOver(); }

    private:
        void note(const std::string& line) { t_.note(line); }
        BattleTest& t_;
    };

    // Notes the animations the hero and the enemy start, for each new one.
    void watchActors() {
        auto hook = [this](const std::shared_ptr<BattleActor>& actor, std::weak_ptr<BattleActor>& watched,
                           const std::string& who) {
            if (!actor || actor == watched.lock()) return;
            watched = actor;
            actor->state().onStart = [this, who](const std::string& animation) { note(who + "." + animation); };
        };
        BattleValues* v = values();
        if (!v) return;
        hook(v->player, watchedHero_, "hero");
        hook(v->enemy, watchedEnemy_, "enemy");
    }

    // A banner's veil stays this long.
    static constexpr double kBannerRunMs = 1550;
    double bannerDue_ = -1e9;
    std::optional<ListenerId> watcher_;
    std::weak_ptr<BattleActor> watchedHero_, watchedEnemy_;
    Spy spy_{*this};
    BattlePorts spyPorts_{spy_, spy_, spy_, spy_, spy_, spy_, spy_};
    std::unique_ptr<WordFinder> finder_;
};

}  // namespace vz::test
