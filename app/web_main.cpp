// vorrik in a browser: the page's animation frames drive App's one-frame
// step (a blocking loop would freeze the page). The save folder lives on
// IndexedDB: read back before start-up, written back after every save and
// when the page is hidden or closed. The page (tools/web/shell.html) shows
// the title menu from a small first package, then downloads the way to level
// 1's battle and after it the rest while the player is on the menu; a move to
// a screen whose files are not in yet waits until they are.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "app/first_package.h"
#include "app/page_query.h"
#include "app/script.h"

namespace {

constexpr const char* kSaveDir = "/save";

enum class Phase { LoadingSaves, Running, Over };

struct Web {
    std::unique_ptr<vz::app::App> app;
    Phase phase = Phase::LoadingSaves;
    bool restAsked = false;
    bool nextLanded = false;
    bool restLanded = false;
    bool busy = false;
    bool suspended = false;
};
Web web;

}  // namespace

// Mounts the save folder and starts reading it back (asynchronous: the game
// starts once vz_saves_ready says so). Saves written while a copy is under
// way go in the one after it.
EM_JS(void, vz_mount_saves, (const char* dir), {
    var path = UTF8ToString(dir);
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
    var busy = false;
    var again = false;
    Module.vzPersist = function() {
        if (busy) {
            again = true;
            return;
        }
        busy = true;
        FS.syncfs(
            false, function(err) {
                busy = false;
                if (err)
                    console.warn('vorrik: saves not stored: ' + err);
                else
                    window.vzSyncCount = (window.vzSyncCount || 0) + 1;
                if (again) {
                    again = false;
                    Module.vzPersist();
                }
            });
    };
    FS.syncfs(
        true, function(err) {
            if (err) console.warn('vorrik: saves not read back: ' + err);
            Module.vzSavesReady = true;
        });
});
EM_JS(int, vz_saves_ready, (), { return Module.vzSavesReady ? 1 : 0; });
EM_JS(void, vz_persist, (), { Module.vzPersist(); });
// The page's part: hide its own loading text, keep the saves on hiding and
// closing, fetch the rest (tools/web/shell.html).
EM_JS(void, vz_page_started, (), {
    document.addEventListener(
        'visibilitychange', function() {
            // SDL's own listener has queued the window's hiding: one frame
            // delivers the suspend, so the game saves before the tab sleeps.
            if (document.hidden) _vz_web_hidden();
            Module.vzPersist();
        });
    window.addEventListener(
        'pagehide', function() { Module.vzPersist(); });
    if (Module.vzStarted) Module.vzStarted();
});
EM_JS(void, vz_fetch_rest, (), {
    if (Module.vzFetchRest) Module.vzFetchRest();
});
EM_JS(int, vz_next_landed, (), { return Module.vzNextLanded ? 1 : 0; });
EM_JS(int, vz_rest_landed, (), { return Module.vzRestLanded ? 1 : 0; });
EM_JS(void, vz_show_busy, (int on), {
    if (Module.vzBusy) Module.vzBusy(!!on);
});
EM_JS(void, vz_say, (const char* what), { console.log(UTF8ToString(what)); });
// The page's address may open the battle as the desktop's --level N and
// --resume do: "vorrik.html?level=3", "vorrik.html?resume" (app/page_query.h).
EM_JS(void, vz_page_search, (char* out, int size), { stringToUTF8(location.search, out, size); });
EM_JS(void, vz_page_failed, (const char* why), {
    if (Module.vzFailed) Module.vzFailed(UTF8ToString(why));
});

namespace {

bool start() {
    vz::app::Options o;
    o.saveDir = kSaveDir;
    char search[512] = {};
    vz_page_search(search, sizeof search);
    const vz::app::PageQuery query = vz::app::parsePageQuery(search);
    if (query.level >= 1 && query.level <= 20)
        o.level = query.level;
    else
        o.resume = query.resume;
    web.app = std::make_unique<vz::app::App>(o);
    web.app->beforeStartUp = [](vz::Engine& eng) {
        // Start-up looks up every sound and the word list: those still on
        // their way are known to be coming, and opened once they land.
        std::ifstream rest("/web/rest_files.txt");
        for (std::string path; std::getline(rest, path);)
            if (path.rfind("/assets/audio/", 0) == 0 || path.rfind("/data/", 0) == 0) eng.resources.expect(path);
        eng.storage.afterSave = [](const std::filesystem::path&) { vz_persist(); };
        eng.analytics->afterAppend = [] { vz_persist(); };
        eng.scenes->canBuild = [](const std::string& name) {
            if (web.restLanded || vz::app::inFirstPackage(name)) return true;
            vz::Game* game = web.app->game();
            return web.nextLanded && game && vz::app::inNextPackage(name, game->g.level);
        };
    };
    if (auto status = web.app->start()) {
        vz_page_failed("the game could not start; the browser's console says why");
        return false;
    }
    return true;
}

// The word list is read while the player is on the menu or the map, not at
// the first word; a piece of music a screen asked for starts.
void landPackages() {
    bool landed = false;
    if (!web.nextLanded && vz_next_landed()) landed = web.nextLanded = true;
    if (!web.restLanded && vz_rest_landed()) landed = web.restLanded = true;
    if (!landed || !web.app->game()) return;
    web.app->game()->dictionary();
    web.app->game()->startWaitingMusic();
}

// The console says when the game sleeps and wakes.
void noteSuspension() {
    if (web.app->suspended() == web.suspended) return;
    web.suspended = web.app->suspended();
    vz_say(web.suspended ? "vorrik: suspended" : "vorrik: resumed");
}

void frame() {
    switch (web.phase) {
        case Phase::LoadingSaves:
            if (!vz_saves_ready()) return;
            if (!start()) {
                web.phase = Phase::Over;
                emscripten_cancel_main_loop();
                return;
            }
            web.phase = Phase::Running;
            [[fallthrough]];
        case Phase::Running: {
            landPackages();
            bool more = web.app->frame();
            noteSuspension();
            if (!web.restAsked) {
                // The page asks for them as soon as the engine is in; this
                // is the latest moment, after the first frame.
                web.restAsked = true;
                vz_page_started();
                if (!web.restLanded) vz_fetch_rest();
            }
            bool waiting = !web.app->engine()->scenes->waitingFor().empty();
            if (waiting != web.busy) vz_show_busy(web.busy = waiting);
            if (!more) {
                web.phase = Phase::Over;
                emscripten_cancel_main_loop();
                vz_persist();
            }
            return;
        }
        case Phase::Over:
            return;
    }
}

}  // namespace

// The automation's state line, for browser tests: Module.ccall("vz_state", "string").
extern "C" EMSCRIPTEN_KEEPALIVE const char* vz_state() {
    static std::string line;
    line = web.app && web.app->game() ? vz::app::stateLine(*web.app->game()) : std::string("null");
    return line.c_str();
}

// Where the shown display object of that name is, in content units, so a
// browser test can touch it as a player does: {"x","y","w","h"}, or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vz_bounds(const char* name) {
    static std::string line;
    vz::Node* n = web.app && web.app->engine() ? web.app->engine()->stage->findShown(name) : nullptr;
    if (!n) return "null";
    vz::Bounds b = n->contentBounds();
    line = nlohmann::json{{"x", b.xMin}, {"y", b.yMin}, {"w", b.width()}, {"h", b.height()}}.dump();
    return line.c_str();
}

// The page was hidden: a hidden page gets no animation frames, so the
// suspend it causes is delivered now.
extern "C" EMSCRIPTEN_KEEPALIVE void vz_web_hidden() {
    if (web.phase != Phase::Running) return;
    web.app->frame();
    noteSuspension();
}

int main() {
    vz_mount_saves(kSaveDir);
    // The browser's own pace (requestAnimationFrame); main returns at once.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
