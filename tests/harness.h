#pragma once
// Drives the whole game headless: a fresh save folder, the recording audio
// fake, the virtual clock. Find display objects by name, tap them, step the
// clock, read the save file, the sounds and the analytics events.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "screens/screens.h"
#include "shell/game.h"
#include "shell/save_keys.h"
#include "shell/save_load.h"
#include "shell/startup.h"

namespace vz::test {

inline std::filesystem::path freshDir(const std::string& tag) {
    static std::atomic<int> n{0};
    auto dir =
        std::filesystem::path(VZ_TEST_TMP) / (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A save as start-up leaves it after a first run: the new record's keys, the
// level and boss tables and an empty piggy bank, so start-up reads it as it
// stands and writes nothing. `edit` then sets what the case is about.
inline Record startupSave(const std::function<void(Record&)>& edit = {}) {
    Record r = freshRecord();
    r["levelsUnlocked"] = levelTable();
    r["boss"] = bossTable();
    r["piggybank"] = 0;
    if (edit) edit(r);
    return r;
}

// Every tutorial step marked seen, so no tutorial comes in the way of a case.
inline void tutorialSeen(Record& r) { r["inTutorial"] = std::vector<bool>(kTutorialSteps, true); }

class Harness {
public:
    explicit Harness(const std::string& tag = "game", uint64_t seed = 7) : saveDir(freshDir(tag)) {
        engine = std::make_unique<Engine>(320.0f, 568.0f);
        engine->storage.setSaveDir(saveDir);
        engine->resources.addRoot(VZ_ASSET_DIR);
        engine->resources.addRoot(VZ_SOURCE_DATA_DIR);
        // As the app keeps them: the save folder's analytics.jsonl.
        engine->analytics = std::make_unique<Analytics>(saveDir / "analytics.jsonl");
        GameConfig cfg;
        cfg.loopbackOnly = true;
        cfg.seed = seed;  // start-up seeds the generator from here
        game = std::make_unique<Game>(*engine, cfg);
    }
    ~Harness() {
        game.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }

    // The record a first start-up holds, put in place without start-up or a
    // file: for a case that builds one part of the game on its own.
    void useFreshRecord() {
        game->loadedSettings = SaveRecord(freshRecord());
        finishSaveRecordFill(*game);
    }
    // Writes a save file before start-up, as an earlier run would have.
    void writeSave(const std::string& text) { std::ofstream(saveDir / "settings.json") << text; }
    // Runs start-up and the first frame: the title menu is built.
    void start() {
        auto error = startUp(*game, registerScreens);
        ASSERT_FALSE(error) << *error;
        engine->step(Engine::kStepMs);
    }

    Node* find(const std::string& name) { return engine->stage->find(name); }
    Point centreOf(Node* n) {
        Bounds b = n->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void touchAt(TouchPhase phase, Point p, int id = 0) {
        engine->postTouch(phase, p.x, p.y, id);
        engine->step(Engine::kStepMs);
    }
    // Press and release on the centre of the named object (fails when it doesn't exist).
    void tap(const std::string& name) {
        Node* n = find(name);
        ASSERT_NE(n, nullptr) << "no display object named " << name;
        Point p = centreOf(n);
        touchAt(TouchPhase::Began, p);
        touchAt(TouchPhase::Ended, p);
    }
    void tapAt(float x, float y) {
        touchAt(TouchPhase::Began, {x, y});
        touchAt(TouchPhase::Ended, {x, y});
    }
    void runFor(double ms) { engine->runFor(ms); }

    Log& log() { return *engine->log; }
    RecordingAudio& audio() { return static_cast<RecordingAudio&>(*engine->audio); }
    // Paths of the sounds played since the last clearSounds().
    std::vector<std::string> sounds() { return audio().played(); }
    void clearSounds() { audio().clearCalls(); }
    int countSound(const std::string& path) {
        int n = 0;
        for (auto& p : sounds())
            if (p.find(path) != std::string::npos) ++n;
        return n;
    }
    const std::vector<std::string>& events() { return engine->analytics->events(); }

    bool hasSave() { return std::filesystem::exists(saveDir / "settings.json"); }
    Record savedFile() {
        std::ifstream in(saveDir / "settings.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Record r = Record::parse(text, nullptr, false);
        return r;
    }

    std::filesystem::path saveDir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;
};

// Stands in for a screen another part of the game owns, so a test gets there
// without building the real one: counts its builds and keeps the parameters
// of the last. With `showing` set, its view holds a full-screen rect of that
// name, something to look for under an overlay.
struct StandIn {
    int builds = 0;
    Params params;
    std::string showing;

    // In place of the screen `name`; after start-up, which registers the real ones.
    void registerAs(Harness& h, const std::string& name);
};

class StandInScene : public Scene {
public:
    explicit StandInScene(StandIn& record) : record_(record) {}
    void create(const Params& p) override {
        ++record_.builds;
        record_.params = p;
        if (!record_.showing.empty()) {
            auto r = make<Rect>(320, 568);
            r->name = record_.showing;
            view->insert(r);
        }
    }

private:
    StandIn& record_;
};

inline void StandIn::registerAs(Harness& h, const std::string& name) {
    h.engine->scenes->registerScene(name, [this] { return std::make_unique<StandInScene>(*this); });
}

}  // namespace vz::test
