/*
 * Looks up, by a fighter's kind, a fixed table of animation lengths and event times. The table
 * sits inside plans(), is built on the first call and is only read after that. Both public
 * functions go through it, so a new row is found by standInPlan() and listed by standInKinds()
 * without further change.
 */
#include "effects/stand_ins.h"

#include <map>

namespace vz {

namespace {

// Lengths and event times follow the art's timing closely enough that blows
// land mid-swing and a shot still has flight time left after it fires.
const std::map<std::string, StandInPlan>& plans() {
    // A row gives an animation's name, its length, then its events with their times: the Hero's
    // attackGun lasts 1.2 and fires shoot at 0.35, 0.6 and 0.85. Keep each time below its length.
    // Event names are spelled per kind, such as Hit for enemyBoss3 but hit for enemyBoss4. A
    // second row for the same kind would be ignored, since the map keeps the first.
    static const std::map<std::string, StandInPlan> kPlans = {
        {"Hero",
         {{"idle", 1.6f, {}},
          {"hit", 0.5f, {}},
          {"attackKick", 0.7f, {{"kick", 0.32f}}},
          {"attackGun", 1.2f, {{"shoot", 0.35f}, {"shoot", 0.6f}, {"shoot", 0.85f}}},
          {"attackBeam", 1.3f, {{"shoot", 0.55f}}},
          {"attackCombo", 1.45f, {{"kick", 0.3f}, {"slash", 0.65f}, {"kick", 1.02f}}},
          {"death", 1.5f, {{"Death Particles", 0.6f}}}}},
        {"enemyPlug", {{"hit", 0.5f, {}}, {"attack", 1.3f, {{"shoot", 0.45f}}}}},
        {"enemyBreadbox", {{"hit", 0.5f, {}}, {"attack", 3.0f, {{"shoot", 0.4f}}}}},
        {"enemyChopper", {{"hit", 0.5f, {}}, {"attack", 0.8f, {{"hit", 0.25f}}}}},
        {"enemyWheel", {{"hit", 0.5f, {}}, {"attack", 0.9f, {{"hit", 0.32f}}}}},
        {"enemyTurtle", {{"hit", 0.5f, {}}, {"attack", 1.2f, {{"fireProjectile", 0.32f}}}}},
        {"enemyCandle", {{"hit", 0.5f, {}}, {"attack", 1.65f, {{"fireProjectile", 0.35f}}}}},
        {"enemyLoader", {{"hit", 0.5f, {}}, {"attack", 1.2f, {{"lob", 0.4f}}}}},
        {"enemyUFO", {{"hit", 0.5f, {}}, {"attack", 1.2f, {{"hit", 0.5f}}}}},
        {"enemyMiniBoss",
         {{"hit", 0.5f, {}}, {"attack1", 3.05f, {{"shoot", 0.45f}}}, {"attack2", 1.1f, {{"hit", 0.4f}}}}},
        {"enemyBoss1",
         {{"hit", 0.5f, {}},
          {"attack1", 3.05f, {{"shoot", 0.45f}}},
          {"attack2", 3.05f, {{"shoot", 0.45f}}},
          {"advancing", 1.2f, {{"startBossAdvance", 0.1f}}}}},
        {"enemyBoss2",
         {{"hit", 0.5f, {}},
          {"attack1", 3.05f, {{"fire", 0.45f}}},
          {"attack2", 1.0f, {{"hit", 0.45f}}},
          {"move", 1.2f, {{"startMove", 0.1f}}}}},
        {"enemyBoss3",
         {{"hit", 0.5f, {}},
          {"attack1", 3.05f, {{"shoot", 0.45f}}},
          {"attack2", 1.0f, {{"Hit", 0.35f}}},
          {"move", 1.2f, {{"advance", 0.1f}}}}},
        {"enemyBoss4",
         {{"hit", 0.5f, {}},
          {"attack1", 1.5f, {{"shoot", 0.5f}}},
          {"attack2", 1.1f, {{"hit", 0.45f}}},
          {"move", 1.2f, {{"advance", 0.1f}}}}},
        {"enemyBoss5",
         {{"hit", 0.5f, {}},
          {"attack1", 3.05f, {{"shoot", 0.45f}}},
          {"attack2", 1.8f, {{"shoot", 0.5f}}},
          {"move", 1.2f, {{"move", 0.1f}}}}},
        {"enemyBoss6",
         {{"hit", 0.5f, {}},
          {"attack1", 1.2f, {{"hit", 0.45f}}},
          {"attack2", 1.2f, {{"shoot", 0.5f}}},
          {"move", 1.2f, {{"move", 0.1f}}}}},
        {"enemyBoss7",
         {{"hit", 0.5f, {}},
          {"attack1", 1.2f, {{"move", 0.2f}, {"hit", 0.47f}}},
          {"attack2", 1.2f, {{"move", 0.2f}, {"hit", 0.47f}}}}},
    };
    return kPlans;
}

}  // namespace

// The match is exact, case included. Known and unknown kinds both yield a reference to a static
// object, so a caller may hold on to it.
const StandInPlan& standInPlan(const std::string& kind) {
    static const StandInPlan kNone;
    auto it = plans().find(kind);
    return it == plans().end() ? kNone : it->second;
}

// Names come out in the map's key order, capitals first, so Hero leads and enemyBoss7 precedes
// enemyBreadbox.
std::vector<std::string> standInKinds() {
    std::vector<std::string> out;
    for (const auto& [kind, plan] : plans()) out.push_back(kind);
    return out;
}

}  // namespace vz
