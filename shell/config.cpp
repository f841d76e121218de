/*
 * Lays the values of a JSON file over a GameConfig that is already filled in. Each key is checked
 * and copied by itself through a helper for its type, so one that is absent or refused keeps its
 * earlier value and doesn't stop the rest.
 */
#include "shell/config.h"

#include "engine/log.h"
#include "engine/storage.h"

namespace vz {

void readConfigFile(const std::filesystem::path& file, GameConfig& cfg, Log& log) {
    auto text = readTextFile(file);
    if (!text) return;
    // Text that does not parse, or whose top level is an array or a plain value, leaves the whole
    // config as it was.
    auto json = parseJson(*text);
    if (!json || !json->is_object()) {
        log.warn("ignoring " + file.string() + ": not a JSON object");
        return;
    }
    auto str = [&](const char* key, std::string& out) {
        if (!json->contains(key)) return;
        if ((*json)[key].is_string())
            out = (*json)[key].get<std::string>();
        else
            log.warn(std::string("config: ") + key + " must be a string");
    };
    // Both bounds are allowed. The range is tested in 64 bits before narrowing to int, so
    // 4294967376 is refused as a port instead of wrapping to 80; 80.5 and "80" are refused too.
    auto num = [&](const char* key, int& out, int lo, int hi) {
        if (!json->contains(key)) return;
        const auto& v = (*json)[key];
        if (v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi)
            out = v.get<int>();
        else
            log.warn(std::string("config: ") + key + " must be a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi));
    };
    // Only JSON true and false count; 0, 1 and "true" are refused.
    auto flag = [&](const char* key, bool& out) {
        if (!json->contains(key)) return;
        if ((*json)[key].is_boolean())
            out = (*json)[key].get<bool>();
        else
            log.warn(std::string("config: ") + key + " must be true or false");
    };
    // Only the keys named here are looked up: `seed`, `loopbackOnly`, `adUnitIdOther` and
    // `version` can't be set from the file.
    str("probeHost", cfg.probeHost);
    num("probePort", cfg.probePort, 1, 65535);
    num("probeTimeoutMs", cfg.probeTimeoutMs, 1, 30000);
    str("analyticsKeyApple", cfg.analyticsKeyApple);
    str("analyticsKeyGoogle", cfg.analyticsKeyGoogle);
    str("moreGamesUrlApple", cfg.moreGamesUrlApple);
    str("moreGamesUrlOther", cfg.moreGamesUrlOther);
    flag("rewardedVideos", cfg.rewardedVideos);
    flag("rewardedVideoLoadsFail", cfg.rewardedVideoLoadsFail);
    str("adAppIdApple", cfg.adAppIdApple);
    str("adAppIdGoogle", cfg.adAppIdGoogle);
    str("adUnitIdApple", cfg.adUnitIdApple);
    str("adUnitIdGoogle", cfg.adUnitIdGoogle);
    str("leaderboardIdApple", cfg.leaderboardIdApple);
    str("leaderboardIdOther", cfg.leaderboardIdOther);
    str("facebookUrl", cfg.facebookUrl);
    str("twitterUrl", cfg.twitterUrl);
    str("instagramUrl", cfg.instagramUrl);
    str("twitchUrl", cfg.twitchUrl);
}

}  // namespace vz
