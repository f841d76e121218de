#pragma once
// Stand-ins for the word board, the fighters, the roster's actors and the
// backdrop, for the fight's tests until the real units are merged (CMake
// links each one only while its real unit is missing). They keep to the
// interfaces of board/word_game.h, battle/battle_actor.h, battle/hero.h,
// battle/enemies/roster.h and battle/backdrop.h, do the least the fight
// relies on, and write down every call so tests can see what the fight asked.
//
// Every fighter is built from "fakeFighter.json" (tests/data/skeletons),
// whose animations have fixed lengths: "attack" 0.5 s, "hit" 0.4 s, "idle"
// 1 s, "teleportOut" 0.6 s and so on.
#include <string>
#include <vector>

namespace vz::fakes {

inline constexpr const char* kFighterExport = "fakeFighter.json";

// "who.what" lines in call order, such as "board.showPhase windup",
// "enemy.charge", "hero.attack2", "backdrop.move 2 -1 1000".
std::vector<std::string>& calls();
int count(const std::string& line);
void clear();

// What the stand-in board shows now.
struct Board {
    bool defenceLook = false;
    double agroBar = 0.01;
    double enemyBar = 1;
    double previewPlayer = 1, previewEnemy = 1;
    double pendingScore = 0;  // what pendingScore() answers
    std::string enemyStyle, enemyPortrait, playerPortrait;
    std::vector<std::string> phases;  // banners shown, in order
};
Board& board();

}  // namespace vz::fakes
