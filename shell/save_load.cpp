/*
 * Turns the settings file into the record the game runs on. loadSaveRecord reads and classifies
 * the file, has repairRecord put the known keys in shape, drops oversized ones and stores the
 * result in game.loadedSettings. finishSaveRecordFill then adds what is still lacking, and
 * fillMirrorGlobals copies values from the record into game.g. They must run in that order: the
 * fill works on the loaded record, and mirrors filled earlier would miss the values the fill sets.
 */
#include "shell/save_load.h"

#include <utility>

#include "engine/log.h"

namespace vz {

Record freshRecord() {
    Record r = Record::object();
    // fresh is called here without a check, so a table entry with inNewRecord set must also supply
    // fresh. finishSaveRecordFill does check, because it also visits the entries outside a new
    // record.
    for (const KeySpec& k : saveKeyTable())
        if (k.inNewRecord) r[k.name] = k.fresh();
    return r;
}

// Walks the key table rather than the record, so keys the table doesn't know pass through
// unexamined and absent keys stay absent for finishSaveRecordFill to handle.
std::vector<std::string> repairRecord(Record& record) {
    // One line per key: a hand-edited list may need thousands of repairs.
    constexpr size_t kShown = 3;
    std::vector<std::string> notes;
    for (const KeySpec& k : saveKeyTable()) {
        auto it = record.find(k.name);
        if (it == record.end()) continue;
        std::vector<std::string> own;
        // A false return drops the key altogether, after which it counts as missing and the fill
        // can give it a first-start value. The iterator is not used again after the erase.
        if (!k.repair(*it, own)) record.erase(k.name);
        if (own.empty()) continue;
        if (own.size() == 1) {
            notes.push_back(std::move(own[0]));
            continue;
        }
        const std::string named = "\"" + k.name + "\"";
        // With five repairs a to e under key "x" the line reads "x": 5 repairs: a; b; c; and 2
        // more.
        std::string line = named + ": " + std::to_string(own.size()) + " repairs: ";
        for (size_t i = 0; i < own.size() && i < kShown; ++i) {
            std::string& n = own[i];
            // The line already starts with the quoted key, so a note that repeats it loses that
            // prefix and the space after it.
            if (n.rfind(named + " ", 0) == 0) n.erase(0, named.size() + 1);
            line += (i ? "; " : "") + n;
        }
        if (own.size() > kShown) line += "; and " + std::to_string(own.size() - kShown) + " more";
        notes.push_back(std::move(line));
    }
    return notes;
}

namespace {

// Far above anything the game writes under one key; an unknown key (or a
// known one stuffed with unknown fields) beyond it would make every save
// rewrite megabytes.
constexpr size_t kMostBytesPerKey = 64 * 1024;
// Below this a file can't hold such a key, and nothing is measured.
constexpr size_t kMeasuredFrom = 256 * 1024;

// Measures each top-level value by its compact serialised length; exactly 65536 bytes still
// passes. The replace handler matters because dump would otherwise throw on text that is not valid
// UTF-8.
std::vector<std::string> oversizedKeys(const Record& r) {
    std::vector<std::string> out;
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it->dump(-1, ' ', false, Record::error_handler_t::replace).size() > kMostBytesPerKey)
            out.push_back(it.key());
    return out;
}

const char* kNotSaving =
    "Your save file could not be used, so this game is not being saved. The file is left as it is.";

// The file stays exactly where and as it is, and no save of this run touches it.
void keepUntouched(Game& game, const std::string& why) {
    game.eng.log->warn(std::string(kSettingsFile) + " " + why +
                       "; playing on without saving, so the file is left as it is");
    game.keepSaveFileUntouched();
    game.setSaveNotice(kNotSaving);
}

}  // namespace

void loadSaveRecord(Game& game) {
    Storage& storage = game.eng.storage;
    Log& log = *game.eng.log;
    storage.removeStaleTemporaries(kSettingsFile);
    JsonLoad loaded = storage.loadJson(kSettingsFile);
    // A file holding, say, a bare array parses well but has no keys to look up, so it is
    // relabelled to take the same path as a damaged one.
    if (loaded.status == LoadStatus::Ok && !loaded.value.is_object()) {
        loaded.status = LoadStatus::Corrupt;
        loaded.error = "not a JSON object";
    }
    switch (loaded.status) {
        case LoadStatus::Unreadable:
            // Progress may still be in there: never write over it.
            keepUntouched(game, "exists but cannot be read (" + loaded.error + ")");
            break;
        case LoadStatus::Corrupt: {
            const bool partly = loaded.recovered.has_value();
            // The original goes aside whole even when part of it is read:
            // what the reading drops may still matter to someone.
            if (auto kept = storage.quarantine(kSettingsFile)) {
                log.warn(std::string(kSettingsFile) + " " + loaded.error + "; kept aside as " +
                         kept->filename().string() +
                         (partly ? ", playing on with what it holds (" + loaded.recoveredNote + ")"
                                 : std::string(", starting a fresh record")));
            } else {
                keepUntouched(game, loaded.error + " and could not be moved aside");
            }
            // What was recovered counts as Ok from here on, so it goes through the same repair and
            // size check as an intact file. This also happens when the move failed; the game then
            // plays on with it unsaved.
            if (partly) {
                loaded.value = std::move(*loaded.recovered);
                loaded.status = LoadStatus::Ok;
            }
            break;
        }
        case LoadStatus::Absent:
        case LoadStatus::Ok:
            break;
    }
    // Reached for an absent file, an unreadable one, and a damaged one from which nothing was
    // recovered.
    if (loaded.status != LoadStatus::Ok) {
        game.loadedSettings = SaveRecord(freshRecord());
        return;
    }
    for (const auto& note : repairRecord(loaded.value)) log.warn(std::string(kSettingsFile) + ": " + note);
    if (loaded.bytes >= kMeasuredFrom) {
        auto big = oversizedKeys(loaded.value);
        if (!big.empty()) {
            std::string names;
            for (const auto& k : big) names += (names.empty() ? "\"" : ", \"") + k + "\"";
            if (auto kept = storage.quarantine(kSettingsFile))
                log.warn(std::string(kSettingsFile) + ": " + names + " held more than any save needs; kept aside as " +
                         kept->filename().string() + " and left out of the record");
            else
                keepUntouched(game, names + " held more than any save needs and the file could not be moved aside");
            // The keys go from memory whether or not the file could be moved; either way the file
            // itself still holds them.
            for (const auto& k : big) loaded.value.erase(k);
        }
    }
    game.loadedSettings = SaveRecord(std::move(loaded.value));
}

void finishSaveRecordFill(Game& game) {
    Record& r = game.loadedSettings.json();
    // Noted before anything is filled, since the table loop below may add this very key and hide
    // that it was missing.
    const bool levelsMissing = !r.contains(key::levelsUnlocked);
    // The padding below only appends: with 16 steps, a list of 10 gains six false entries, and a
    // longer list is not cut. push_back throws on a string or number, so a value already present
    // must be an array.
    if (!r.contains(key::inTutorial)) r[key::inTutorial] = Record::array();
    while (r[key::inTutorial].size() < static_cast<size_t>(kTutorialSteps)) r[key::inTutorial].push_back(false);
    if (!r.contains(key::piggybank.name)) {
        // Older files predate the piggy bank: these start over with it.
        SaveRecord& s = game.loadedSettings;
        // These values are replaced even where the file has them. Doing it before the table loop
        // means the loop finds them present and leaves them alone.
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
        // A key without fresh stays absent and reads as its fallback.
        if (!k.fresh || r.contains(k.name)) continue;
        r[k.name] = k.fresh();
        // Only keys that a new record would hold are worth a warning; the others are lacking after
        // a first start too, so they are filled silently.
        if (k.inNewRecord)
            game.eng.log->warn(std::string(kSettingsFile) + ": \"" + k.name + "\" was missing, now " +
                               r[k.name].dump());
    }
    if (levelsMissing) game.writeSettings();
}

// A one-time copy: later changes to the record do not reach these globals by themselves. Fields
// read with whole are rounded down and clamped to int, so a stored 3.9 becomes 3, while get keeps
// the fraction.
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
