#pragma once
// `loadedSettings`, the save record: the whole JSON object as read from
// settings.json and written back whole, with typed reads and writes by the
// keys of shell/save_keys.h. Keys the game doesn't know stay as they are.
// Reads never fail: a key that is absent or of the wrong shape reads as its
// fallback. Writes change the record only; Game::writeSettings saves it.
#include <optional>
#include <string>
#include <vector>

#include "shell/save_keys.h"

namespace vz {

struct BestWord {
    std::string word = " ";
    double points = 0;
};

// A timed special tile on a rack slot ("potato" and its fuse).
struct TimedTile {
    std::string name;
    double duration = 0;
};

struct LevelEntry {
    bool active = false;
    double price = 0;
    std::string name;
};

struct BossEntry {
    std::string name;
    int num = 0;
    bool isDefeated = false;
};

class SaveRecord {
public:
    SaveRecord() = default;
    explicit SaveRecord(Record record) : r_(std::move(record)) {}

    // The record as it is written; for the loader, the save and tests.
    const Record& json() const { return r_; }
    Record& json() { return r_; }

    bool has(const char* key) const { return r_.contains(key); }
    template <class Key>
    bool has(const Key& k) const {
        return has(k.name);
    }
    void erase(const char* key) { r_.erase(key); }
    template <class Key>
    void erase(const Key& k) {
        erase(k.name);
    }

    bool get(const FlagKey& k) const;
    void set(const FlagKey& k, bool on);

    double get(const NumberKey& k) const;
    // As a whole number, rounded down and clamped to int.
    int whole(const NumberKey& k) const;
    void set(const NumberKey& k, double value);

    std::optional<std::string> get(const TextKey& k) const;
    void set(const TextKey& k, const std::string& value);

    std::vector<int> get(const CodeListKey& k) const;
    void set(const CodeListKey& k, const std::vector<int>& codes);

    // "userTurn" or "enemyTurn"; nullopt where the file says false.
    std::optional<std::string> battleMode() const;
    void setBattleMode(const std::optional<std::string>& mode);

    BestWord highestWordScored() const;
    void setHighestWordScored(const BestWord& best);

    // Ten entries, rack slot order; nullopt where a slot holds no timed tile.
    std::vector<std::optional<TimedTile>> tilePowerHolder() const;
    void setTilePowerHolder(const std::vector<std::optional<TimedTile>>& tiles);

    // Steps 1-16.
    bool tutorialSeen(int step) const;
    void markTutorialSeen(int step);

    // Levels 1-20; a level outside reads as the default table's.
    LevelEntry levelEntry(int level) const;
    void setLevelActive(int level, bool active);

    // Territories 1-7.
    BossEntry bossEntry(int index) const;
    void setBossDefeated(int index, bool defeated);

private:
    Record r_ = Record::object();
};

// The number as JSON: whole values without a decimal point.
Record numberValue(double d);

}  // namespace vz
