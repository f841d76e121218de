// Stand-in for the roster: the real enemy lists, and every kind built on the
// fake export with its own fields (where it stands, its shot, its portrait).
#include "battle/enemies/roster.h"
#include "tests/fakes/battle_fakes.h"

namespace vz {

namespace {

// The fields are filled by position in kKinds, so a change of order here must be made in each row
// too.
struct KindFields {
    const char* name;
    float offsetX;
    const char* fill;
    const char* projectile;
    float projectileOffsetX, projectileOffsetY;
    double projectileDuration;
    float stand;  // above the board's top half
};

// Every name in ordinaryEnemies() and guardianOf() has a row here. A new name in either list needs
// one as well, or createEnemy returns null for it.
const KindFields kKinds[] = {
    {"enemyPlug", -30, "images/lifebar/icnPlugPic.png", "projectileEnergyBall", -30, -40, 540, 60},
    {"enemyBreadbox", -40, "images/lifebar/icnBreadBoxPic.png", "projectileEnergyBall", -30, -50, 100, 60},
    {"enemyChopper", -40, "images/lifebar/icnChopperPic.png", "", 0, 0, 1000, 40},
    {"enemyWheel", -40, "images/lifebar/icnWheelPic.png", "", 0, 0, 1000, 60},
    {"enemyTurtle", -30, "images/lifebar/icnTurtlePic.png", "projectileWave", -30, -20, 1000, 60},
    {"enemyCandle", -30, "images/lifebar/icnCandlePic.png", "projectileFlame", -60, -35, 200, 60},
    {"enemyLoader", -30, "images/lifebar/icnLoaderPic.png", "projectileDebri", -30, -20, 1000, 60},
    {"enemyUFO", -40, "images/lifebar/icnUfoPic.png", "", 0, 0, 1000, 40},
    {"enemyMiniBoss", -40, "images/lifebar/icnMiniBoss1Pic.png", "projectileDrill", 20, 0, 0, 60},
    {"enemyBoss1", -40, "images/lifebar/icnGreenBossPic.png", "", 0, 0, 0, 60},
    {"enemyBoss2", -40, "images/lifebar/icnPharaohPic.png", "projectileEnergyBall", 0, 0, 0, 60},
    {"enemyBoss3", -60, "images/lifebar/icnBoss3Pic.png", "projectileFloor", 0, 0, 0, 60},
    {"enemyBoss4", -60, "images/lifebar/icnBoss4Pic.png", "projectileTorrent", 0, 0, 0, 60},
    {"enemyBoss5", -40, "images/lifebar/icnBoss5Pic.png", "", 0, 0, 0, 60},
    {"enemyBoss6", -60, "images/lifebar/icnBoss6Pic.png", "projectileMagnet", 0, 0, 0, 60},
    {"enemyBoss7", -60, "images/lifebar/icnBoss7Pic.png", "", 0, 0, 1000, 60},
};

// Matches the whole name, case included. The pointer leads into the static table, so it stays
// valid and must not be deleted; null means the kind is unknown.
const KindFields* fieldsOf(const std::string& kind) {
    for (const KindFields& k : kKinds)
        if (kind == k.name) return &k;
    return nullptr;
}

}  // namespace

const std::vector<RosterEntry>& ordinaryEnemies() {
    static const std::vector<RosterEntry> list = {
        {"enemyPlug", 15, 10},   {"enemyBreadbox", 15, 10}, {"enemyChopper", 10, 5}, {"enemyWheel", 10, 5},
        {"enemyTurtle", 20, 15}, {"enemyCandle", 10, 5},    {"enemyLoader", 20, 15}, {"enemyUFO", 15, 10},
    };
    return list;
}

// One entry per level, in order. Bosses stand at level 2 and every third level after it (5, 8, 11,
// 14, 17, 20), the mini boss at the others, and the last number is 20 + 3 * (level - 1).
const RosterEntry& guardianOf(int level) {
    static const std::vector<RosterEntry> list = {
        {"enemyMiniBoss", 15, 20}, {"enemyBoss1", 10, 23},    {"enemyMiniBoss", 15, 26}, {"enemyMiniBoss", 10, 29},
        {"enemyBoss2", 10, 32},    {"enemyMiniBoss", 15, 35}, {"enemyMiniBoss", 10, 38}, {"enemyBoss3", 10, 41},
        {"enemyMiniBoss", 15, 44}, {"enemyMiniBoss", 10, 47}, {"enemyBoss4", 10, 50},    {"enemyMiniBoss", 15, 53},
        {"enemyMiniBoss", 10, 56}, {"enemyBoss5", 10, 59},    {"enemyMiniBoss", 15, 62}, {"enemyMiniBoss", 10, 65},
        {"enemyBoss6", 10, 68},    {"enemyMiniBoss", 15, 71}, {"enemyMiniBoss", 10, 74}, {"enemyBoss7", 10, 77},
    };
    // Level 5 reads list[4], which is enemyBoss2 with 10 and 32. The range is tested before the
    // cast because level 0 would become a huge index; levels outside 1 to 20 get the first entry.
    // The reference stays valid, since the list is static.
    return level >= 1 && level <= 20 ? list[static_cast<size_t>(level - 1)] : list[0];
}

bool isEnemyKind(const std::string& kindName) { return fieldsOf(kindName) != nullptr; }

// Looks the kind up first, so an unknown name returns null before anything is built. The kind name
// also picks the image folder, but the log does not show it: roleOf writes "enemy" for any kind
// other than "hero".
std::shared_ptr<BattleActor> createEnemy(const EffectContext& ctx, const std::string& kindName) {
    const KindFields* k = fieldsOf(kindName);
    if (!k) return nullptr;
    const float w = ctx.game.eng.contentWidth(), h = ctx.game.eng.contentHeight();
    // Only the height differs between kinds: on a 480 high screen enemyPlug stands at (480 - 313)
    // / 2 + 60 = 143.5, enemyChopper with its 40 at 123.5.
    auto enemy = std::make_shared<BattleActor>(ctx, EffectSpec{.kind = kindName,
                                                               .exportFile = fakes::kFighterExport,
                                                               .imageFolder = "images/" + kindName + "/",
                                                               .scale = 0.5f,
                                                               .position = {w * 0.8f, (h - 313) / 2 + k->stand},
                                                               .firstAnimation = "idle"});
    enemy->offsetX = k->offsetX;
    enemy->fill = k->fill;
    enemy->projectile = k->projectile;
    enemy->projectileOffsetX = k->projectileOffsetX;
    enemy->projectileOffsetY = k->projectileOffsetY;
    enemy->projectileDuration = k->projectileDuration;
    // Comes after the kind's fields are assigned, so the enemy already has its offsets, portrait
    // and projectile when it starts.
    enemy->start();
    return enemy;
}

}  // namespace vz
