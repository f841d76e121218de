#pragma once
// Settings fixed per build or store, overridable from the command line or
// from "config.json" in the save folder. Nothing secret is logged.
#include <cstdint>
#include <filesystem>
#include <string>

namespace vz {

class Log;

struct GameConfig {
    // Seeds the random generator at start-up: the clock's time, or --seed.
    uint64_t seed = 1;

    // Network probe. No host: the probe answers offline without touching the network.
    std::string probeHost;
    int probePort = 80;
    int probeTimeoutMs = 1500;
    // Headless runs and tests may only probe loopback addresses.
    bool loopbackOnly = false;

    // Per-store analytics keys (20 upper-case letters and digits); empty: not configured.
    std::string analyticsKeyApple;
    std::string analyticsKeyGoogle;

    // The maker's pages.
    std::string moreGamesUrlApple = "https://apps.apple.com/developer/vorrik-zenno-mekko";
    std::string moreGamesUrlOther = "https://play.google.com/store/apps/developer?id=Vorrik+Zenno+Mekko";

    // Rewarded videos. The two stores' builds name their network's ids; any
    // other build plays the simulated network's sponsor break unless this is off.
    bool rewardedVideos = true;
    // The simulated network fails every load (tests and headless runs of the failures).
    bool rewardedVideoLoadsFail = false;
    std::string adAppIdApple, adAppIdGoogle;
    std::string adUnitIdApple, adUnitIdGoogle;
    std::string adUnitIdOther = "sponsor-break";

    // The best-word leaderboard, one identifier per platform.
    std::string leaderboardIdApple = "vorrik.bestword";
    std::string leaderboardIdOther = "vorrik_best_word";

    // The maker's pages on the four social networks (the coin shop's visits).
    std::string facebookUrl = "https://www.facebook.com/vorrikzennomekko";
    std::string twitterUrl = "https://twitter.com/vorrikzenno";
    std::string instagramUrl = "https://www.instagram.com/vorrikzennomekko";
    std::string twitchUrl = "https://www.twitch.tv/vorrikzennomekko";

    std::string version = "v1.16i";
};

// Reads known keys of a JSON config file over `cfg`; unknown keys and values
// of the wrong type are ignored with a warning. A missing file is fine.
void readConfigFile(const std::filesystem::path& file, GameConfig& cfg, Log& log);

}  // namespace vz
