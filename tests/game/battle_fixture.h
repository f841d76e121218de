#pragma once
// The battle screen driven headless on the stand-ins of tests/fakes: a save
// an earlier run left, the real scene "game" opened as Go (with a level) or
// Resume (without) open it, and the hero's landing blow done by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "battle/fight.h"
#include "battle/turn_loop.h"
#include "effects/battle_hooks.h"
#include "fakes/battle_fakes.h"
#include "harness.h"
#include "shell/save_load.h"

namespace vz::test {

inline const std::filesystem::path kFakeSkeletons =
    std::filesystem::path(VZ_SOURCE_DATA_DIR) / "../tests/data/skeletons";

// Start-up's keys, every tutorial step already seen (a case that wants one
// clears it), plus whatever the case sets.
inline Record battleSave(const std::function<void(Record&)>& edit = {}) {
    Record r = freshRecord();
    r["levelsUnlocked"] = levelTable();
    r["boss"] = bossTable();
    r["piggybank"] = 0;
    r["pool"] = 0;
    r["battleMode"] = false;
    r["inTutorial"] = Record::array();
    for (int i = 0; i < kTutorialSteps; ++i) r["inTutorial"].push_back(true);
    if (edit) edit(r);
    return r;
}

// A battle in progress against `kind`, as the battle's own save leaves it.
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
        r["meter"] = 15;
        r["curMeter"] = 0;
        r["inputs"] = Record::array({1, 1, 1, 2, 2, 3, 3});
        r["letterPool"] = Record::array({8, 1, 14, 4, 5, 19, 20, 18, 9, 30});
    };
}

class BattleTest : public ::testing::Test {
protected:
    BattleTest() { h.log().setEcho(false); }

    void start(const Record& save = battleSave()) {
        h.writeSave(save.dump());
        h.engine->resources.prependRoot(kFakeSkeletons);
        h.start();
        started_ = true;
        fakes::clear();
    }
    // As the equip screen's Go (a level) or the title menu's Resume (none)
    // open it, without the cross-fade so both show steps run at once.
    void open(std::optional<int> level = std::nullopt) {
        Params params = Params::object();
        if (level) params["level"] = *level;
        SceneManager& scenes = *h.engine->scenes;
        scenes.removeScene("game");
        ASSERT_TRUE(scenes.gotoScene("game", {.effect = Effect::None, .time = 0, .params = params}));
        h.engine->step(Engine::kStepMs);
        ASSERT_EQ(scenes.currentName(), "game");
    }

    // Opens a battle in progress against `kind` as Resume does: level 3,
    // encounter 2, the enemy at 10 of 16 health, the hero at 20.
    void resume(const std::string& kind, const std::string& mode = kUserTurn) {
        if (!started_) start();
        midBattle(kind, mode)(h.game->loadedSettings.json());
        g().level = 3, g().count = 2;
        g().enemyHealth = 16, g().curEnemyHealth = 10;
        g().playerHealth = 20, g().curPlayerHealth = 20;
        fakes::clear();
        open();
    }

    Game& game() { return *h.game; }
    Globals& g() { return h.game->g; }
    BattleValues& b() { return h.game->battle; }
    BattleOps& ops() { return h.game->battleOps; }
    BattleActor* enemy() { return h.game->battle.enemy.get(); }
    Hero* hero() { return h.game->battle.player.get(); }

    // What the hero's strike does when it beats the enemy: the enemy's health
    // gone, then the next one's full health, the big explosion, the fast
    // move, and the next enemy brought in.
    bool beatEnemy() {
        bool beaten = ops().decreaseEnemyHealth(g().curEnemyHealth, false);
        if (!beaten) return false;
        g().curEnemyHealth = g().enemyHealth;
        ops().enemyDeathParticles(true);
        ops().moveCharacters(kJointMoveMs, -1, true);
        ops().updateNextEnemy(true);
        return true;
    }
    // Beats enemies until encounter `count` of the level stands there and has walked in.
    void reachEncounter(int count) {
        while (g().count < count) {
            ASSERT_TRUE(beatEnemy());
            h.runFor(2500);  // the walk-in
        }
    }
    // Taps through a tutorial step on the screen.
    void dismissTutorial() {
        for (int i = 0; i < 100 && h.find("tutorial"); ++i) {
            h.tapAt(160, 100);
            h.runFor(200);
        }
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
};

}  // namespace vz::test
