#include "app/app.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/battle_sheet.h"
#include "app/gallery.h"
#include "app/save_report.h"
#include "engine/log.h"
#include "engine/sdl/clipboard.h"
#include "engine/sdl/links.h"
#include "engine/sdl/sdl_audio.h"
#include "screens/screens.h"
#include "shell/config.h"
#include "shell/rewards.h"
#include "shell/startup.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vz::app {

#ifdef __EMSCRIPTEN__
namespace {
class BrowserProbe : public NetworkProbe {
public:
    bool connected() override {
        return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
    }
};
}  // namespace
#endif

namespace {
constexpr float kContentW = 320, kContentH = 568;
}

bool isOnScreenDriver(const std::string& driver) {
    return !driver.empty() && driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

App::App(Options options) : options_(std::move(options)) {}

App::~App() {
    // The game leans on the engine; the renderer on the engine's resources
    // and on the SDL renderer; audio (inside the engine) on SDL.
    game_.reset();
    renderer_.reset();
    engine_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

int App::fail(int status, const std::string& message) {
    std::fprintf(stderr, "vorrik: %s\n", message.c_str());
    exit_ = status;
    return status;
}

// Page numbers past the last page are bad flag values: only the running game
// knows how many pages there are.
int App::failPage(const char* flag, int page, int pages) {
    std::fputs(badValueText(flag, "expects a page from 1 to " + std::to_string(pages), std::to_string(page)).c_str(),
               stderr);
    exit_ = 2;
    return 2;
}

bool App::openVideo(int width, int height) {
    if (options_.headless) {
        // Only the screenshot needs pixels, and the software renderer draws the
        // same ones into memory as into a window.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
        return sdl_ != nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow("Vorrik Zenno Mekko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) return false;
    SDL_SetWindowMinimumSize(window_, static_cast<int>(kContentW / 2), static_cast<int>(kContentH / 2));
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) return false;
    readRefreshRate();
    return true;
}

void App::readRefreshRate() {
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    pacer_.setRefreshRate(display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0);
}

int App::noDisplay(const std::string& why) {
    return fail(1, "no display for the window (" + why +
                       "). Try a virtual display (xvfb-run make run) or a headless run (--headless --frames N "
                       "--screenshot FILE.png)");
}

std::optional<int> App::start() {
    if (options_.headless) {
        // No video subsystem at all: a video driver would load a GL stack
        // (tens of megabytes, dozens of threads) for nothing.
        if (SDL_Init(SDL_INIT_EVENTS) != 0) return fail(1, std::string("cannot start SDL: ") + SDL_GetError());
        sdlStarted_ = true;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
        sdlStarted_ = true;
        // SDL falls back to drivers that show nothing: the game would run unseen.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!isOnScreenDriver(driver)) return noDisplay("SDL video driver \"" + driver + "\" shows nothing");
    }

    // The save folder.
    std::filesystem::path saveDir = options_.saveDir;
    if (saveDir.empty()) {
        char* pref = SDL_GetPrefPath("Vorrik", "VorrikZennoMekko");
        if (!pref) return fail(1, std::string("no folder for saved games: ") + SDL_GetError() + " (use --save-dir)");
        saveDir = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    std::filesystem::create_directories(saveDir, ec);
    if (!std::filesystem::is_directory(saveDir, ec)) return fail(1, "cannot use save folder " + saveDir.string());

    engine_ = std::make_unique<Engine>(kContentW, kContentH);
    // Settings: the config file first, the command line over it.
    GameConfig cfg;
#ifdef __EMSCRIPTEN__
    // A page cannot open a TCP connection; the browser knows whether it is online.
    engine_->network = std::make_unique<BrowserProbe>();
#else
    // A window asks a host that exists to answer connectivity checks; headless
    // runs stay offline unless told otherwise.
    if (!options_.headless) {
        cfg.probeHost = kDefaultProbeHost;
        cfg.probePort = kDefaultProbePort;
    }
#endif
    readConfigFile(saveDir / "config.json", cfg, *engine_->log);
    if (options_.probeHost) {
        cfg.probeHost = *options_.probeHost;
        cfg.probePort = options_.probePort;
    }
    cfg.loopbackOnly = options_.headless;
    cfg.seed = options_.seed ? *options_.seed
                             : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    seed_ = cfg.seed;

    int width = static_cast<int>(std::lround(kContentW * options_.scale));
    int height = static_cast<int>(std::lround(kContentH * options_.scale));
    if (options_.windowW > 0) width = options_.windowW, height = options_.windowH;
    if (!openVideo(width, height)) {
        if (options_.headless) return fail(1, std::string("cannot draw into memory: ") + SDL_GetError());
        return noDisplay(std::string("cannot open a window: ") + SDL_GetError());
    }

    Resources& res = engine_->resources;
    if (!options_.dataDir.empty()) res.addRoot(options_.dataDir);
    res.addRoot(VZ_ASSET_DIR);
    res.addRoot(VZ_SOURCE_DATA_DIR);
    engine_->storage.setSaveDir(saveDir);
    // The bot's headless runs play on folders of their own, made to be thrown
    // away: its saves skip the wait for the disk (still atomic).
    if (options_.bot && options_.headless) engine_->storage.setDurable(false);
    engine_->analytics = std::make_unique<Analytics>(saveDir / "analytics.jsonl");
    // Headless keeps the recording fake: silent, and no device to open.
    if (!options_.headless) engine_->audio = openAudio(engine_->log, options_.mute);
    // Headless runs and scripts only log the pages they would open and keep
    // what they copy: a script's tap must never start a browser nor
    // overwrite the player's clipboard.
    if (!options_.headless && options_.script.empty()) {
        auto links = std::make_unique<SdlLinkOpener>(engine_->log);
        browser_ = links.get();
        engine_->links = std::move(links);
        engine_->clipboard = std::make_unique<SdlClipboard>(engine_->log);
    }
    // A build of the game, not the maker's simulator: its video buttons
    // follow the simulated network as a phone's follow its network.
    engine_->device = std::make_unique<Device>(engine_->log, false);
    if (beforeStartUp) beforeStartUp(*engine_);
    if (options_.reportSaves) {
        // After the platform's own hook, which may copy the folder elsewhere.
        auto platform = std::move(engine_->storage.afterSave);
        auto reporter = std::make_shared<SaveReporter>();
        engine_->storage.afterSave = [platform, reporter](const std::filesystem::path& saved) {
            if (platform) platform(saved);
            std::string line = reporter->line(saved);
            std::fputs(line.c_str(), stderr);
            std::fflush(stderr);
        };
        engine_->storage.beforeReplace = [reporter](const std::filesystem::path& tmp,
                                                    const std::filesystem::path& target) {
            std::string line = reporter->announce(tmp, target);
            std::fputs(line.c_str(), stderr);
            std::fflush(stderr);
        };
    }

    renderer_ = std::make_unique<Renderer>(sdl_, res);
    Letterbox box = renderer_->letterbox(kContentW, kContentH);
    res.imageScale = box.scale;
    // Before any text exists, so every text is measured with the real fonts.
    if (!renderer_->installTextMeasurer(engine_->textMeasure, box.scale))
        engine_->log->warn("no bundled fonts found: texts are measured by estimate");

    game_ = std::make_unique<Game>(*engine_, cfg);
    if (auto error = startUp(*game_, registerScreens))
        return fail(1, *error + "; the game cannot be played without it");

    if (options_.galleryPage > 0) {
        int pages = galleryPageCount(galleryEntries(engine_->resources).size());
        if (options_.galleryPage > pages) return failPage("--gallery-page", options_.galleryPage, pages);
        int page = options_.galleryPage;
        Engine& eng = *engine_;
        eng.scenes->registerScene("gallery", [&eng, page] { return newGalleryScene(eng, page); });
        eng.scenes->gotoScene("gallery");
    }
    if (options_.battleSheetPage > 0) {
        // Past the last page is a mistake, not a page to wrap round to: the
        // screenshot script stops at it.
        if (options_.battleSheetPage > battleSheetPageCount())
            return failPage("--battle-sheet", options_.battleSheetPage, battleSheetPageCount());
        int page = options_.battleSheetPage;
        Game& game = *game_;
        AlphaTrim trim = imageAlphaTrim(engine_->resources);
        engine_->scenes->registerScene("battleSheet",
                                       [&game, page, trim] { return newBattleSheetScene(game, page, trim); });
        engine_->scenes->gotoScene("battleSheet");
    }
    if (options_.level > 0 || options_.resume) {
        // As the equip screen's Go and the title menu's Resume open the battle.
        Params params = Params::object();
        if (options_.level > 0) {
            game_->g.level = options_.level;
            game_->loadedSettings.setBattleMode(std::string(kUserTurn));
            params["level"] = options_.level;
        }
        engine_->scenes->removeScene("game");
        engine_->scenes->gotoScene("game", {.params = params});
    }
    if (!options_.script.empty()) {
        std::string why;
        auto source = ScriptSource::open(options_.script, &why);
        if (!source) return fail(1, why);
        script_ = std::make_unique<ScriptRunner>(
            std::move(source), ScriptRunner::Hooks{[this](const std::string& f, std::string* e) { return shot(f, e); },
                                                   [](const std::string& line) {
                                                       std::fputs((line + "\n").c_str(), stdout);
                                                       std::fflush(stdout);
                                                   }});
    }
    if (options_.monkeySeconds > 0) {
        monkey_ = std::make_unique<Monkey>(*game_, seed_);
        // Replaying a script: its lines are the input, the monkey only checks.
        monkey_->play = options_.script.empty();
        started_ = std::chrono::steady_clock::now();
    }
    if (options_.bot) bot_ = std::make_unique<bot::BotPlayer>(*game_, cfg.seed);
    if (!options_.record.empty()) {
        std::string why;
        recorder_ = ScriptRecorder::open(options_.record, &why);
        if (!recorder_) return fail(1, why);
        engine_->inputObserver = [this](const InputEvent& e) {
            if (recording_) recorder_->record(e, stepsRun_);
        };
    }
    if (!options_.overlay.empty()) {
        if (!engine_->scenes->isRegistered(options_.overlay))
            return fail(2, "--overlay: no overlay named \"" + options_.overlay + "\" is registered");
        overlayPending_ = options_.overlay;
    }
    sponsorPending_ = options_.sponsorBreak;
    lastCounter_ = SDL_GetPerformanceCounter();
    return std::nullopt;
}

ViewGeometry App::geometry() const {
    ViewGeometry v;
    SDL_GetRendererOutputSize(sdl_, &v.outputW, &v.outputH);
    if (window_)
        SDL_GetWindowSize(window_, &v.windowW, &v.windowH);
    else
        v.windowW = v.outputW, v.windowH = v.outputH;
    v.box = fitLetterbox(v.outputW, v.outputH, kContentW, kContentH);
    return v;
}

void App::openSponsorBreakWhenReady() {
    if (!sponsorPending_ || !engine_->scenes->current() || engine_->scenes->transitioning() ||
        !engine_->adverts->isLoaded())
        return;
    sponsorPending_ = false;
    showRewardedVideo(*game_, VideoRoute::Coins);
}

void App::openOverlayWhenReady() {
    if (overlayPending_.empty() || !engine_->scenes->current() || engine_->scenes->transitioning()) return;
    // As the real routes open them: the ones that block the screen stay modal.
    const OverlayInfo* info = findOverlay(overlayPending_);
    engine_->scenes->showOverlay(overlayPending_, {.isModal = !info || info->modal});
    overlayPending_.clear();
}

bool App::frame() {
    frameStart_ = SDL_GetPerformanceCounter();
    ViewGeometry view = geometry();
    bool wasSuspended = suspended();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        recording_ = true;
        if (e.type == SDL_WINDOWEVENT) followBrowserTrip(e.window.event);
        InputMapper::Result result = input_.handle(e, *engine_, view);
        recording_ = false;
        if (result == InputMapper::Result::Quit) quitting_ = true;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) readRefreshRate();
    }
    // Suspended, the game's clock stands still and its sound is paused.
    bool suspended = this->suspended();
    if (suspended != wasSuspended) {
        if (suspended)
            engine_->audio->pause(0);
        else
            engine_->audio->resume(0);
    }

    int due = 1;  // headless runs on the virtual clock alone; a quit gets one step to deliver Exit
    if (!options_.headless && !quitting_) {
        uint64_t now = SDL_GetPerformanceCounter();
        double elapsedMs =
            static_cast<double>(now - lastCounter_) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
        lastCounter_ = now;
        // The time away is not played; the one step delivers Suspend or Resume.
        bool edge = suspended != wasSuspended;
        due = steps_.advance(suspended || edge ? 0 : elapsedMs);
        if (edge) due = std::max(due, 1);
    }
    // --frames counts the game's steps, not drawn frames, which come at the
    // display's pace: a windowed run of N frames has run N steps.
    if (options_.frames > 0) due = std::min(due, options_.frames - stepsRun_);
    bool broken = false;
    for (int n = due; n > 0; --n, ++stepsRun_) {
        if (!runScript()) break;
        if (monkey_) monkey_->beforeStep();
        if (bot_) {
            if (bot_->done()) break;
            bot_->beforeStep();
        }
        engine_->step(Engine::kStepMs);
        if (monkey_ && !monkey_->afterStep()) {
            broken = true;
            ++stepsRun_;
            break;
        }
    }
    openOverlayWhenReady();
    openSponsorBreakWhenReady();
    // A headless run with a script ends with it.
    bool last = quitting_ || exit_ != 0 || (options_.frames > 0 && stepsRun_ >= options_.frames) ||
                (options_.headless && scriptDone_) || broken || (bot_ && bot_->done());
    if (monkey_ && last) checkMonkey(last);

    // The window may have been resized: pick image variants for its pixel scale.
    engine_->resources.imageScale = view.box.scale;
    bool hidden = suspended || (window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED));
    // Headless, only the screenshot needs pixels: SDL queues draw calls until
    // something reads them, so drawing every frame would only pile them up.
    bool draw = options_.headless ? last || options_.drawEveryFrame : !hidden || last;
    if (uint64_t gone = engine_->scenes->destroyedCount(); gone != scenesGone_) {
        scenesGone_ = gone;
        renderer_->sceneDestroyed();
    }
    if (draw) renderer_->draw(*engine_->stage);
    if (draw && options_.headless) SDL_RenderFlush(sdl_);
    if (last && !options_.screenshot.empty()) {
        std::string error;
        if (!saveScreenshot(sdl_, options_.screenshot, &error)) fail(1, "screenshot not written: " + error);
    }
    if (!options_.headless) SDL_RenderPresent(sdl_);
    return !last;
}

void App::followBrowserTrip(Uint8 windowEvent) {
    // In a browser the page's hiding is already the trip; minimising is the mapper's own.
#ifndef __EMSCRIPTEN__
    if (!browser_) return;
    std::optional<SystemEvent> event;
    if (windowEvent == SDL_WINDOWEVENT_FOCUS_LOST) event = trip_.focusLost(browser_->followed(), input_.suspended());
    if (windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED) event = trip_.focusGained(input_.suspended());
    if (event) engine_->postSystem(*event);
#else
    (void)windowEvent;
#endif
}

bool App::shot(const std::string& file, std::string* error) {
    renderer_->draw(*engine_->stage);
    SDL_RenderFlush(sdl_);
    return saveScreenshot(sdl_, file, error);
}

bool App::runScript() {
    if (!script_ || scriptDone_) return !(options_.headless && scriptDone_);
    // Headless, the virtual clock waits for the next line; a window keeps playing.
    switch (script_->beforeStep(*game_, options_.headless)) {
        case ScriptRunner::Status::Running:
            return true;
        case ScriptRunner::Status::Ended:
            scriptDone_ = true;
            return !options_.headless;
        case ScriptRunner::Status::Failed:
            scriptDone_ = true;
            fail(script_->malformed() ? 2 : 1, script_->error());
            return false;
    }
    return true;
}

bool App::checkMonkey(bool) {
    using nlohmann::json;
    const Monkey& m = *monkey_;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    json r = {{"seed", seed_},
              {"virtualSeconds", m.steps() / 60.0},
              {"steps", m.steps()},
              {"wallSeconds", std::round(wall * 1000) / 1000},
              {"screens", m.screens()}};
    r["ok"] = m.fault().empty();
    if (!m.fault().empty()) {
        r["fault"] = m.fault();
        r["lastInputs"] = m.lastInputs(20);
        // The whole run's input: from a fresh save folder, with the same
        // seed, it plays the same game up to the fault.
        std::filesystem::path replay =
            std::filesystem::path(options_.saveDir.empty() ? "." : options_.saveDir).parent_path() /
            ("monkey-" + std::to_string(seed_) + ".script");
        if (std::FILE* f = std::fopen(replay.string().c_str(), "w")) {
            std::fputs(m.script().c_str(), f);
            std::fclose(f);
            r["replay"] = "vorrik --monkey " + std::to_string(options_.monkeySeconds) + " --seed " +
                          std::to_string(seed_) + " --save-dir EMPTY_DIR --script " + replay.string();
        }
        exit_ = 1;
    }
    std::fputs((r.dump() + "\n").c_str(), stdout);
    std::fflush(stdout);
    return m.fault().empty();
}

void App::idle() {
    if (options_.headless) return;
    double frameMs = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) * 1000.0 /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    double sleepMs = pacer_.sleepMs(frameMs);
    if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(sleepMs));
}

}  // namespace vz::app
