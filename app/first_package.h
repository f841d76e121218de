#pragma once
// The screens the browser's first package holds everything for
// (tools/web/first_package.txt): the title menu and the overlays it opens.
// Any other screen waits until the rest of the game's files are in.
#include <string>

namespace vz::app {

inline constexpr const char* kFirstPackageScreens[] = {"menu", "soundFX", "credits", "gameOver"};

inline bool inFirstPackage(const std::string& screen) {
    for (const char* s : kFirstPackageScreens)
        if (screen == s) return true;
    return false;
}

}  // namespace vz::app
