#pragma once
// The name of every analytics event the game sends. Events are bare names;
// a level number n is written in decimal, a power-up's event carries the
// battle's tag `forAnalytics` ("3_NORMAL", empty before the run's first level).
#include <string>

namespace vz::event {

inline std::string levelStart(int n) { return "Level_" + std::to_string(n) + "_START"; }
inline std::string levelFinished(int n) { return "Level_" + std::to_string(n) + "_FINISHED"; }
inline std::string levelFailed(int n) { return "Level_" + std::to_string(n) + "_FAILED"; }
inline std::string levelGameOver(int n) { return "Level_" + std::to_string(n) + "_GAME_OVER"; }
inline std::string reviveVideo(int n) { return "Level_" + std::to_string(n) + "_REVIVE_VIDEO"; }
inline std::string reviveCoins(int n) { return "Level_" + std::to_string(n) + "_REVIVE_COINS"; }
inline std::string swapVideo(int n) { return "Level_" + std::to_string(n) + "_SWAP_VIDEO"; }
inline std::string swapCoins(int n) { return "Level_" + std::to_string(n) + "_SWAP_COINS"; }
inline std::string selectsOnLevelSelect(int n) { return "SELECTS_" + std::to_string(n) + "_ONLEVEL_SELECT"; }
// kind: "FREEZE", "SHIELD", "HEAL", "MULTIPLIER", "CURE".
inline std::string usedPowerUp(const std::string& kind, const std::string& forAnalytics) {
    return "USED_" + kind + "_ON_" + forAnalytics;
}
// kind: "Freeze", "Shield", "Health", "Multiplier", "CureDebuff".
inline std::string bought(const std::string& kind) { return "bought_" + kind; }

inline constexpr const char* kEnemyShoot = "enemy_shoot";
inline constexpr const char* kGotoEquipWhileGameMode = "GOTO_EQUIP_SCREEN_WHILE_GAME_MODE";
// The name is the game's own, misspelling and all: reports count on it.
inline constexpr const char* kGameFinished = "GAME_FINSISHED_LEVEL";
inline constexpr const char* kUsedShuffle = "USED_SHUFFLE";
inline constexpr const char* kUsedWildcard = "USED_WILDCARD";
inline constexpr const char* kResumeGame = "resume_game";
inline constexpr const char* kLevelSelect = "level_select";
inline constexpr const char* kUserViewCredits = "USER_VIEW_CREDITS";

}  // namespace vz::event
