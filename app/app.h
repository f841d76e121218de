#pragma once
// The desktop app: builds the window (or, headless, a picture in memory),
// wires the SDL backends into the engine, runs start-up, then advances one frame per
// call, so a browser's animation frames can drive the same code as main's loop.
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/browser_trip.h"
#include "app/flags.h"
#include "app/frame_pacer.h"
#include "app/monkey.h"
#include "app/script.h"
#include "app/step_clock.h"
#include "engine/engine.h"
#include "engine/sdl/input.h"
#include "engine/sdl/links.h"
#include "engine/sdl/renderer.h"
#include "shell/game.h"
#include "tools/bot/bot_player.h"

namespace vz::app {

// False for SDL's video drivers that show nothing ("offscreen", "dummy").
bool isOnScreenDriver(const std::string& driver);

class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Sets everything up and runs the game's start-up. nullopt: ready for
    // frames; otherwise the run is already over with that exit status.
    std::optional<int> start();
    // Events, logic steps, one draw. False once the app should quit.
    bool frame();
    // Between frames: sleeps what the display's refresh leaves of the frame,
    // so a vsync that does not wait cannot spin a core.
    void idle();
    int exitCode() const { return exit_; }

    // Called in start() once the engine has its folders and backends, before
    // anything is read through them: a platform puts its own services in
    // here (the browser's lasting saves, its downloads).
    std::function<void(Engine&)> beforeStartUp;
    // Null before start().
    Engine* engine() const { return engine_.get(); }
    Game* game() const { return game_.get(); }
    Renderer* renderer() const { return renderer_.get(); }
    // With --bot, once started.
    bot::BotPlayer* bot() const { return bot_.get(); }
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    // Between the Suspend that hiding or minimising, or a trip to the browser,
    // posts and its Resume.
    bool suspended() const { return input_.suspended() || trip_.away(); }

private:
    bool openVideo(int width, int height);
    ViewGeometry geometry() const;
    void openOverlayWhenReady();
    void openSponsorBreakWhenReady();
    void readRefreshRate();
    int fail(int status, const std::string& message);
    int failPage(const char* flag, int page, int pages);
    // Refuses a windowed run that nobody could see, saying how to run instead.
    int noDisplay(const std::string& why);
    // The frame as it stands into a PNG.
    bool shot(const std::string& file, std::string* error);
    // Runs the script's commands due before a step; false once the run should end.
    bool runScript();
    // After a monkey's step: its report when a rule broke or the run is over.
    bool checkMonkey(bool last);
    // The window's focus going to the browser after a page was opened, and
    // coming back, as the app's suspend and resume (BrowserTrip).
    void followBrowserTrip(Uint8 windowEvent);

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless: drawn into memory
    SDL_Renderer* sdl_ = nullptr;
    bool sdlStarted_ = false;

    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Game> game_;
    InputMapper input_;
    StepClock steps_{Engine::kStepMs};
    uint64_t lastCounter_ = 0, frameStart_ = 0;
    std::string overlayPending_;
    bool sponsorPending_ = false;
    FramePacer pacer_;
    int stepsRun_ = 0;
    uint64_t scenesGone_ = 0;  // the scene manager's destroyedCount() last told to the renderer
    bool quitting_ = false;
    int exit_ = 0;
    std::unique_ptr<ScriptRunner> script_;
    bool scriptDone_ = false;
    std::unique_ptr<ScriptRecorder> recorder_;
    std::unique_ptr<Monkey> monkey_;
    uint64_t seed_ = 0;
    std::chrono::steady_clock::time_point started_;
    std::unique_ptr<bot::BotPlayer> bot_;
    SdlLinkOpener* browser_ = nullptr;  // owned by the engine; null when pages are only logged
    BrowserTrip trip_;
    bool recording_ = false;  // while the player's own input is being mapped
};

}  // namespace vz::app
