#pragma once
// The screens each of the browser's packages holds everything for, in the
// order the page downloads them: the first (tools/web/first_package.txt)
// the title menu and the overlays it opens; the second
// (tools/web/next_package.txt) the way from Play to level 1's battle. Any
// other screen waits until the rest of the game's files are in.
#include <string>

namespace vz::app {

inline constexpr const char* kFirstPackageScreens[] = {"menu", "soundFX", "credits", "gameOver"};
inline constexpr const char* kNextPackageScreens[] = {"levelSelect", "equip", "game"};
// The second package carries level 1's battle and no other level's.
inline constexpr int kNextPackageLevel = 1;

inline bool inFirstPackage(const std::string& screen) {
    for (const char* s : kFirstPackageScreens)
        if (screen == s) return true;
    return false;
}

// Whether the first two packages hold everything for the screen, the battle
// being of `level`.
inline bool inNextPackage(const std::string& screen, int level) {
    if (inFirstPackage(screen)) return true;
    if (screen == "game") return level == kNextPackageLevel;
    for (const char* s : kNextPackageScreens)
        if (screen == s) return true;
    return false;
}

}  // namespace vz::app
