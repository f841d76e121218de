/*
 * Brings the save record from disk into the game at start-up. loadSaveRecord reads and repairs the
 * file or falls back to freshRecord, finishSaveRecordFill adds the keys still lacking, and
 * fillMirrorGlobals copies values into Globals. They build on each other in that order through
 * game.loadedSettings. The key table drives the repair and the general fill, so a new key gets
 * both from its row there.
 */
#include "shell/save_load.h"

#include <utility>

#include "engine/log.h"

namespace vz {

Record freshRecord() {
    Record r = Record::object();
    for (const KeySpec& k : saveKeyTable())
        if (k.inNewRecord) r[k.name] = k.fresh();
    return r;
}

std::vector<std::string> repairRecord(Record& record) {
    std::vector<std::string> notes;
    for (const KeySpec& k : saveKeyTable()) {
        auto it = record.find(k.name);
        if (it == record.end()) continue;
        // The loop walks the table and not the record, so erasing a key doesn't disturb it.
        if (!k.repair(*it, notes)) record.erase(k.name);
    }
    return notes;
}

void loadSaveRecord(Game& game) {
    Storage& storage = game.eng.storage;
    storage.removeStaleTemporaries(kSettingsFile);
    JsonLoad loaded = storage.loadJson(kSettingsFile);
    // Valid JSON such as [] or 3 decodes but can't hold keys, so it takes the same path as a
    // corrupt file.
    if (loaded.status == LoadStatus::Ok && !loaded.value.is_object()) {
        loaded.status = LoadStatus::Corrupt;
        loaded.error = "not a JSON object";
    }
    switch (loaded.status) {
        case LoadStatus::Unreadable:
            // Progress may still be in there: never write over it.
            game.eng.log->warn(std::string(kSettingsFile) + " exists but cannot be read (" + loaded.error +
                               "); playing on without saving, so the file is left as it is");
            // Must come before finishSaveRecordFill: the fresh record has no level table, so that
            // step calls writeSettings.
            game.keepSaveFileUntouched();
            break;
        case LoadStatus::Corrupt: {
            auto kept = storage.quarantine(kSettingsFile);
            game.eng.log->warn(
                std::string(kSettingsFile) + " " + loaded.error + "; " +
                (kept ? "kept aside as " + kept->filename().string() : std::string("could not be moved aside")) +
                ", starting a fresh record");
            break;
        }
        case LoadStatus::Absent:
        case LoadStatus::Ok:
            break;
    }
    if (loaded.status != LoadStatus::Ok) {
        game.loadedSettings = SaveRecord(freshRecord());
        return;
    }
    for (const auto& note : repairRecord(loaded.value)) game.eng.log->warn(std::string(kSettingsFile) + ": " + note);
    game.loadedSettings = SaveRecord(std::move(loaded.value));
}

void finishSaveRecordFill(Game& game) {
    Record& r = game.loadedSettings.json();
    // Read before the fill below, which adds the key and would hide that it was missing.
    const bool levelsMissing = !r.contains(key::levelsUnlocked);
    // A list of 12 steps gets four false entries. The repair has already erased a value that isn't
    // an array.
    if (!r.contains(key::inTutorial)) r[key::inTutorial] = Record::array();
    while (r[key::inTutorial].size() < static_cast<size_t>(kTutorialSteps)) r[key::inTutorial].push_back(false);
    // Also true on a first start, since the fresh record leaves this key out. A piggybank that is
    // present but not a number was repaired to 0, so it doesn't set off this reset, which would
    // also wipe the pool and the lock.
    if (!r.contains(key::piggybank.name)) {
        // Older files predate the piggy bank: these start over with it.
        SaveRecord& s = game.loadedSettings;
        s.set(key::piggybank, 0);
        s.set(key::pool, 0);
        s.setBattleMode(std::nullopt);
        s.set(key::lock, 0);
        s.set(key::tutorialNum, 0);
        s.set(key::vidOne, 300);
        s.set(key::vidTwo, 300);
    }
    // Whatever else a damaged or hand-edited file lacks gets its first-start value.
    for (const KeySpec& k : saveKeyTable()) {
        if (!k.fresh || r.contains(k.name)) continue;
        r[k.name] = k.fresh();
        // Only these keys get a warning; the others are absent on an ordinary first start too.
        if (k.inNewRecord)
            game.eng.log->warn(std::string(kSettingsFile) + ": \"" + k.name + "\" was missing, now " +
                               r[k.name].dump());
    }
    if (levelsMissing) game.writeSettings();
}

// freezeCount and the other power-up counts can still be absent after the fill, as their rows have
// no fresh value; they then read as their fallback, 0.
void fillMirrorGlobals(Game& game) {
    const SaveRecord& r = game.loadedSettings;
    Globals& g = game.g;
    g.currency = r.get(key::currency);
    g.level = r.whole(key::level);
    g.count = r.whole(key::count);
    g.enemyHealth = r.get(key::enemyHealth);
    g.curEnemyHealth = r.get(key::curEnemyHealth);
    g.playerHealth = r.get(key::playerHealth);
    g.curPlayerHealth = r.get(key::curPlayerHealth);
    g.lock = r.whole(key::lock);
    g.lockedInventory = r.whole(key::lockedInventory);
    g.freezeCount = r.whole(key::freezeCount);
    g.shieldCount = r.whole(key::shieldCount);
    g.healCount = r.whole(key::healCount);
    g.multiplyCount = r.whole(key::multiplyCount);
    g.cureCount = r.whole(key::cureCount);
    g.tutorialNum = r.whole(key::tutorialNum);
    g.highscore = r.get(key::highscore);
    g.sfx = r.get(key::sfx);
    g.music = r.get(key::music);
    g.unlockedLevel = r.whole(key::unlockedLevel);
}

}  // namespace vz
