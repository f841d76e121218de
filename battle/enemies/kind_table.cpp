// Every enemy kind's row, in one place so they can be read side by side.
#include <cstdlib>
#include <cstring>

#include "battle/enemies/enemy_kinds.h"

namespace vz::enemies {

namespace {

// The guardians' projectile fields are set by each attack (Guardian::aim).
// clang-format off
const KindSpec kKinds[] = {
    // name            scale  stand offsetX projectile              px    py  flight  life icon                                 windup    windupLoop
    {"enemyPlug",      0.3f,  60,   -30,    "projectileEnergyBall", -30,  -40, 540,   "images/lifebar/icnPlugPic.png",          "windup", "windupLoop"},
    {"enemyBreadbox",  0.3f,  60,   -40,    "projectileEnergyBall", -30,  -50, 100,   "images/lifebar/icnBreadBoxPic.png",      "windup", "windupLoop"},
    {"enemyChopper",   0.4f,  40,   -40,    "",                     0,    0,   1000,  "images/lifebar/icnChopperPic.png",       "windup", "windupLoop"},
    {"enemyWheel",     0.5f,  60,   -40,    "",                     0,    0,   1000,  "images/lifebar/icnWheelPic.png",         "windup", "windupLoop"},
    {"enemyTurtle",    0.5f,  60,   -30,    "projectileWave",       -30,  -20, 1000,  "images/lifebar/icnTurtlePic.png",        "shift",  "charge"},
    {"enemyCandle",    0.5f,  60,   -30,    "projectileFlame",      -60,  -35, 200,   "images/lifebar/icnCandlePic.png",        "shift",  "charge"},
    {"enemyLoader",    0.3f,  60,   -30,    "projectileDebri",      -30,  -20, 1000,  "images/lifebar/icnLoaderPic.png",        "shift",  "charge"},
    {"enemyUFO",       0.4f,  40,   -40,    "",                     0,    0,   1000,  "images/lifebar/icnUfoPic.png",           "shift",  "charge"},
    {"enemyMiniBoss",  0.5f,  60,   -40,    "projectileDrill",      20,   0,   0,     "images/lifebar/icnMiniBoss1Pic.png",     "",       ""},
    {"enemyBoss1",     0.5f,  60,   -40,    "",                     0,    0,   0,     "images/lifebar/icnGreenBossPic.png",     "",       ""},
    {"enemyBoss2",     0.45f, 60,   -40,    "projectileEnergyBall", 0,    0,   0,     "images/lifebar/icnPharaohPic.png",       "",       ""},
    {"enemyBoss3",     0.45f, 60,   -60,    "projectileFloor",      0,    0,   0,     "images/lifebar/icnBoss3Pic.png",         "",       ""},
    {"enemyBoss4",     0.45f, 60,   -60,    "projectileTorrent",    0,    0,   0,     "images/lifebar/icnBoss4Pic.png",         "",       ""},
    {"enemyBoss5",     0.5f,  60,   -40,    "",                     0,    0,   0,     "images/lifebar/icnBoss5Pic.png",         "",       ""},
    {"enemyBoss6",     0.45f, 60,   -60,    "projectileMagnet",     0,    0,   0,     "images/lifebar/icnBoss6Pic.png",         "",       ""},
    {"enemyBoss7",     0.73f, 60,   -60,    "",                     0,    0,   1000,  "images/lifebar/icnBoss7Pic.png",         "",       ""},
};
// clang-format on

}  // namespace

const KindSpec& kindSpec(const char* name) {
    for (const KindSpec& spec : kKinds)
        if (std::strcmp(spec.name, name) == 0) return spec;
    // Only the kinds' own units ask, each with its own name: a miss is a typo in the code.
    std::abort();
}

}  // namespace vz::enemies
