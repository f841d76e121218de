#include "shell/startup.h"

#include <typeinfo>

#include "engine/log.h"
#include "shell/rewards.h"
#include "shell/save_load.h"
#include "shell/services.h"
#include "shell/simulated_adverts.h"
#include "shell/sound_tables.h"

namespace vz {

namespace {

void loadSoundTables(Game& game) {
    auto load = [&](const char* file) -> SoundId {
        auto path = game.eng.resources.findSound(file);
        if (!path) {
            game.eng.resources.warnMissing(file);
            // Still known by name, so a silent build plays (and records) the same calls.
            return game.eng.audio->load(file);
        }
        return game.eng.audio->load(path->string());
    };
    for (const auto& [key, file] : kSoundTable) game.sounds[key] = load(file);
    for (const auto& [key, file] : kMusicTable) {
        game.musics[key] = load(file);
        if (auto path = game.eng.resources.findSound(file)) game.musicFiles[key] = path->string();
    }
}

// The services a platform put in the engine stay; where it left the empty
// ones, the game's own stand in: the simulated advert network outside the
// two stores, and the leaderboard kept in the save folder.
void installPlatformServices(Game& game) {
    Engine& eng = game.eng;
    const std::string& store = game.g.tarStore;
    bool storeNetwork = store == "apple" || store == "google";
    const Adverts& adverts = *eng.adverts;
    const Leaderboard& board = *eng.leaderboard;
    if (typeid(adverts) == typeid(NoAdverts) && !storeNetwork && game.config.rewardedVideos)
        eng.adverts =
            std::make_unique<SimulatedAdverts>(eng.timers, eng.clock, eng.log, game.config.rewardedVideoLoadsFail);
    if (typeid(board) == typeid(NoLeaderboard)) eng.leaderboard = std::make_unique<LocalLeaderboard>(eng.storage);
}

}  // namespace

std::optional<std::string> startUp(Game& game, const SceneRegistrar& registerScenes) {
    Engine& eng = game.eng;
    // Every word the player types is judged by the list: without it nothing
    // can be played. One on its way (the browser's second package) is read
    // when the first word is judged, or when it lands.
    auto words = eng.resources.find(kWordListFile);
    if (!words || !eng.resources.arriving(*words))
        if (auto error = game.loadDictionary()) return error;
    Globals& g = game.g;
    // 1. Device and store.
    g.platform = eng.device->platformName();
    g.tarStore = g.whichPlatform = eng.device->targetStore();
    // 2. Run flags.
    g.forAnalytics.clear();
    g.clickedPlayButton = false;
    g.fromBossFight = false;
    g.loggedIntoGC = false;
    g.didopenURL.clear();
    g.isOnline = false;
    // 3. The save record.
    loadSaveRecord(game);
    // 4. The enemy lists belong to the battle, which registers them with its scenes.
    // 5. Randomness.
    game.rng.seed(game.config.seed);
    // 6.
    eng.device->hideStatusBar();
    // The game's own alert box, where the platform has no dialog, comes with the screens.
    // 7. Rewarded-video routing.
    g.adsinGame = g.giveBonus = g.giveSwap = g.giveLetterVid = false;
    g.vidLetter = g.vidLetterOk = false;
    g.tentativePool = 0;
    g.multipValueForCoinsRevive = 1;
    // 8. One probe; start-up waits for it.
    g.isOnline = testNetworkConnection(game);
    // 9. The two stores' builds use their network; others the simulated one, unless turned off.
    installPlatformServices(game);
    initRewardedVideos(game);
    // 10.
    finishSaveRecordFill(game);
    // 11.
    loadSoundTables(game);
    // 12.
    fillMirrorGlobals(game);
    // 13. No social-network SDK on this platform: the install report is only logged.
    eng.log->info("app install reported");
    // 14. The key is a setting and is never logged.
    const std::string& key = g.tarStore == "apple"    ? game.config.analyticsKeyApple
                             : g.tarStore == "google" ? game.config.analyticsKeyGoogle
                                                      : std::string();
    eng.analytics->init(key);
    // Signing in to the leaderboard; the local one is always signed in.
    g.loggedIntoGC = eng.leaderboard->signedIn();
    // 15.
    if (registerScenes) registerScenes(game);
    eng.scenes->gotoScene("menu");
    return std::nullopt;
}

}  // namespace vz
