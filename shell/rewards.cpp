/*
 * Connects the advert service to the benefits that a watched video pays for. showRewardedVideo
 * raises the flag of the requesting route and stores the route in g.videoRequest; the service's
 * events then come back through functionAdListener, which initRewardedVideos registers. A reward
 * goes to routeReward, which picks the benefit by flag, while a failure or an early close goes to
 * endWithoutReward, which lowers the flag again.
 */
#include "shell/rewards.h"

#include "engine/log.h"

namespace vz {

namespace {

// Coins has no flag of its own: routeReward gives the coin shop whatever reward finds no flag
// raised. Callers must therefore test for null.
bool* routeFlag(Globals& g, VideoRoute route) {
    switch (route) {
        case VideoRoute::Revive:
            return &g.adsinGame;
        case VideoRoute::Bonus:
            return &g.giveBonus;
        case VideoRoute::FreeLetter:
            return &g.giveLetterVid;
        case VideoRoute::Swap:
            return &g.giveSwap;
        case VideoRoute::Coins:
            return nullptr;
    }
    return nullptr;
}

void run(const std::function<void()>& fn, Game& game, const char* what) {
    if (fn)
        fn();
    else
        game.eng.log->warn(std::string("rewarded video: no ") + what + " to take the reward");
}

// The first raised flag, in this order, takes the reward; only it is cleared.
void routeReward(Game& game) {
    Globals& g = game.g;
    if (g.adsinGame) {
        game.loadedSettings.set(key::videoReviveTicker, true);
        game.eng.scenes->gotoScene("refesher", {.effect = Effect::Fade, .time = 1000});
        g.adsinGame = false;
    } else if (g.giveBonus) {
        // Only the tentative pool is doubled: a saved pool of 150 gives 300 here, set before
        // pasaFunc runs, and this line leaves the saved 150 alone.
        g.tentativePool = game.loadedSettings.get(key::pool) * 2;
        run(game.pasaFunc, game, "prize screen");
        g.giveBonus = false;
    } else if (g.giveLetterVid) {
        run(game.openFreeLetter, game, "free letter");
        g.giveLetterVid = false;
    } else if (g.giveSwap) {
        run(game.activateSwap, game, "swap");
        g.giveSwap = false;
    } else {
        run(game.adFunctionInCoins, game, "coin shop");
        g.adsinGame = false;
        game.eng.audio->resume(kMusicChannel);
    }
}

// A video that ended without its reward: the flag its request raised would
// otherwise hand the next video's reward to this benefit.
void endWithoutReward(Game& game) {
    if (!game.g.videoRequest) return;
    // Copied out before the reset, which destroys the stored route.
    VideoRoute route = *game.g.videoRequest;
    game.g.videoRequest.reset();
    if (bool* flag = routeFlag(game.g, route)) *flag = false;
    if (game.onVideoWithoutReward) game.onVideoWithoutReward(route);
}

}  // namespace

std::optional<std::string> videoUnitId(const Game& game) {
    const std::string& store = game.g.tarStore;
    if (store == "apple") return game.config.adUnitIdApple;
    if (store == "google") return game.config.adUnitIdGoogle;
    if (game.config.rewardedVideos) return game.config.adUnitIdOther;
    return std::nullopt;
}

void initRewardedVideos(Game& game) {
    if (!videoUnitId(game)) return;
    const std::string& store = game.g.tarStore;
    const std::string appId = store == "apple"    ? game.config.adAppIdApple
                              : store == "google" ? game.config.adAppIdGoogle
                                                  : std::string("sponsor-break");
    game.eng.adverts->init(appId, [&game](const AdEvent& e) { functionAdListener(game, e); });
}

void loadRewardedVideo(Game& game) {
    if (auto unit = videoUnitId(game)) game.eng.adverts->load(*unit);
}

void functionAdListener(Game& game, const AdEvent& event) {
    Globals& g = game.g;
    const std::string& phase = event.phase;
    // isError is tested before the phase, so an error event counts as a failure whatever its phase
    // says.
    if (event.isError || phase == "failed") {
        endWithoutReward(game);
        loadRewardedVideo(game);
    } else if (phase == "init") {
        g.vidLetterOk = false;
        loadRewardedVideo(game);
    } else if (phase == "loaded") {
        g.vidLetterOk = game.eng.adverts->isLoaded();
    } else if (phase == "closed") {
        g.vidLetterOk = game.eng.adverts->isLoaded();
        // Closed before its reward: nothing else would ask for the next video,
        // and every video button would stay dead for the rest of the run.
        if (g.videoRequest) {
            endWithoutReward(game);
            loadRewardedVideo(game);
        }
    } else if (phase == "displayed") {
    } else if (phase == "reward") {
        // Cleared first, so a "closed" event that follows finds no request and neither withdraws
        // the reward nor loads a second time.
        g.videoRequest.reset();
        routeReward(game);
        g.vidLetterOk = false;
        loadRewardedVideo(game);
    } else {
        // "displayed" has an empty branch of its own above, because landing here would mark the
        // video as unavailable and load another.
        g.vidLetterOk = false;
        loadRewardedVideo(game);
    }
}

void showRewardedVideo(Game& game, VideoRoute route) {
    Globals& g = game.g;
    // routeReward tests adsinGame first, so a revive flag left up would take the reward meant for
    // the double coins.
    if (route == VideoRoute::Bonus) g.adsinGame = false;
    if (bool* flag = routeFlag(g, route)) *flag = true;
    // Set before show, so an event that arrives during that call already finds its request.
    g.videoRequest = route;
    if (!game.eng.adverts->isLoaded()) {
        game.eng.log->info("rewarded video: none loaded");
        // As a network answers: later, not inside the requester's own touch.
        game.eng.timers.after(0, [&game] { endWithoutReward(game); });
        loadRewardedVideo(game);
        return;
    }
    game.eng.adverts->show();
}

}  // namespace vz
