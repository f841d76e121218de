#include "shell/save_record.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace vz {

Record bossTable() {
    Record t = Record::array();
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
    const int levels[] = {2, 5, 8, 11, 14, 17, 20};
    for (int i = 0; i < 7; ++i) t.push_back({{"name", names[i]}, {"num", levels[i]}, {"isDefeated", false}});
    return t;
}

Record levelTable() {
    Record t = Record::array();
    for (int n = 1; n <= 20; ++n) {
        int price = n <= 2 ? 0 : n <= 5 ? 100 : n <= 8 ? 200 : n <= 11 ? 300 : n <= 14 ? 500 : n <= 17 ? 800 : 1300;
        t.push_back({{"active", n == 1}, {"price", price}, {"name", ""}});
    }
    return t;
}

Record freshRecord() {
    Record r = Record::object();
    r["sfx"] = true;
    r["music"] = true;
    r["inventory"] = Record::array();
    r["letterPool"] = Record::array();
    r["inputs"] = Record::array();
    r["blockers"] = Record::array();
    r["unlockedLevel"] = 1;
    r["level"] = 1;
    r["count"] = 1;
    r["currency"] = 200;
    r["enemyHealth"] = 15;
    r["playerHealth"] = 20;
    r["curEnemyHealth"] = 15;
    r["curPlayerHealth"] = 20;
    r["lock"] = 0;
    r["lockedInventory"] = 3;
    r["meterRatio"] = 0.01;
    r["highscore"] = 0;
    r["highestWordScored"] = {{"word", " "}, {"points", 0}};
    return r;
}

int recordInt(const Record& v, int fallback) {
    if (!v.is_number()) return fallback;
    double d = v.get<double>();
    if (!std::isfinite(d)) return fallback;
    d = std::clamp(d, -1e9, 1e9);
    return static_cast<int>(std::floor(d));
}

double recordNumber(const Record& v, double fallback) {
    if (!v.is_number()) return fallback;
    double d = v.get<double>();
    return std::isfinite(d) ? d : fallback;
}

namespace {

using Check = std::function<bool(const Record&)>;

bool isNum(const Record& v) { return v.is_number(); }
bool isBool(const Record& v) { return v.is_boolean(); }
bool isStr(const Record& v) { return v.is_string(); }
Check numIn(double lo, double hi) {
    return [lo, hi](const Record& v) { return v.is_number() && v.get<double>() >= lo && v.get<double>() <= hi; };
}
Check numArray(size_t maxSize, std::initializer_list<size_t> sizes = {}) {
    std::vector<size_t> allowed(sizes);
    return [maxSize, allowed](const Record& v) {
        if (!v.is_array() || v.size() > maxSize) return false;
        if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), v.size()) == allowed.end()) return false;
        for (const auto& e : v)
            if (!e.is_number()) return false;
        return true;
    };
}
bool isBattleMode(const Record& v) { return v.is_string() || (v.is_boolean() && !v.get<bool>()); }
bool isBestWord(const Record& v) {
    return v.is_object() && v.contains("word") && v["word"].is_string() && v.contains("points") && v["points"].is_number();
}
bool isTilePowers(const Record& v) {
    if (!v.is_array() || v.size() != 10) return false;
    for (const auto& e : v) {
        if (e.is_boolean() && !e.get<bool>()) continue;
        if (e.is_object() && e.contains("name") && e["name"].is_string() && e.contains("duration") &&
            e["duration"].is_number())
            continue;
        return false;
    }
    return true;
}
bool isBossTable(const Record& v) {
    if (!v.is_array() || v.size() != 7) return false;
    for (const auto& e : v)
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("num") ||
            !e["num"].is_number() || !e.contains("isDefeated") || !e["isDefeated"].is_boolean())
            return false;
    return true;
}
bool isLevelTable(const Record& v) {
    if (!v.is_array() || v.size() != 20) return false;
    for (const auto& e : v)
        if (!e.is_object() || !e.contains("active") || !e["active"].is_boolean() || !e.contains("price") ||
            !e["price"].is_number() || !e.contains("name") || !e["name"].is_string())
            return false;
    return true;
}

struct KeyRule {
    const char* key;
    Check ok;
    // Nothing: the key's default is its absence, so a bad value is dropped.
    std::function<Record()> fallback;
};

Record val(Record v) { return v; }

const std::vector<KeyRule>& rules() {
    static const std::vector<KeyRule> kRules = {
        {"sfx", isBool, [] { return val(true); }},
        {"music", isBool, [] { return val(true); }},
        {"currency", isNum, [] { return val(200); }},
        {"level", numIn(1, 21), [] { return val(1); }},
        {"count", numIn(1, 5), [] { return val(1); }},
        {"unlockedLevel", numIn(1, 21), [] { return val(1); }},
        {"enemyName", isStr, nullptr},
        {"enemyTag", isStr, nullptr},
        {"enemyHealth", isNum, [] { return val(15); }},
        {"curEnemyHealth", isNum, [] { return val(15); }},
        {"playerHealth", isNum, [] { return val(20); }},
        {"curPlayerHealth", isNum, [] { return val(20); }},
        {"meter", isNum, nullptr},
        {"curMeter", isNum, nullptr},
        {"meterRatio", isNum, [] { return val(0.01); }},
        {"battleMode", isBattleMode, [] { return val(false); }},
        {"lock", numIn(0, 10), [] { return val(0); }},
        {"lockedInventory", numIn(0, 5), [] { return val(3); }},
        {"inventory", numArray(5), [] { return Record::array(); }},
        {"freezeCount", isNum, nullptr},
        {"shieldCount", isNum, nullptr},
        {"healCount", isNum, nullptr},
        {"multiplyCount", isNum, nullptr},
        {"cureCount", isNum, nullptr},
        {"highscore", isNum, [] { return val(0); }},
        {"highestWordScored", isBestWord, [] { return Record{{"word", " "}, {"points", 0}}; }},
        {"letterPool", numArray(10, {0, 10}), [] { return Record::array(); }},
        {"inputs", numArray(7, {0, 7}), [] { return Record::array(); }},
        {"blockers", numArray(10), [] { return Record::array(); }},
        {"tilePowerHolder", isTilePowers, nullptr},  // rebuilt by the fill
        {"piggybank", isNum, [] { return val(0); }},
        {"pool", isNum, [] { return val(0); }},
        {"tutorialNum", isNum, [] { return val(0); }},
        {"vidOne", isNum, [] { return val(300); }},
        {"vidTwo", isNum, [] { return val(300); }},
        {"boss", isBossTable, [] { return bossTable(); }},
        {"levelsUnlocked", isLevelTable, [] { return levelTable(); }},
        {"videoReviveTicker", isBool, [] { return val(false); }},
        {"payReviveTicker", isBool, [] { return val(false); }},
        {"hintCost", isNum, nullptr},
        {"hintMultip", isNum, nullptr},
        {"viewFacebook", isBool, [] { return val(false); }},
        {"viewTwitter", isBool, [] { return val(false); }},
        {"viewInstagram", isBool, [] { return val(false); }},
        {"viewTwitch", isBool, [] { return val(false); }},
    };
    return kRules;
}

}  // namespace

std::vector<std::string> repairRecord(Record& record) {
    std::vector<std::string> fixed;
    for (const auto& rule : rules()) {
        auto it = record.find(rule.key);
        if (it == record.end() || rule.ok(*it)) continue;
        fixed.push_back(rule.key);
        if (rule.fallback) *it = rule.fallback();
        else record.erase(rule.key);
    }
    // The tutorial flags: a non-list is rebuilt by the fill; odd entries read as not shown.
    if (auto it = record.find("inTutorial"); it != record.end()) {
        if (!it->is_array()) {
            record.erase("inTutorial");
            fixed.push_back("inTutorial");
        } else {
            bool bad = false;
            for (auto& e : *it)
                if (!e.is_boolean()) e = false, bad = true;
            if (bad) fixed.push_back("inTutorial");
        }
    }
    return fixed;
}

void loadSaveRecord(Game& game) {
    JsonLoad loaded = game.eng.storage.loadJson(kSettingsFile);
    if (loaded.status == LoadStatus::Ok && !loaded.value.is_object()) {
        loaded.status = LoadStatus::Corrupt;
        loaded.error = "not a JSON object";
    }
    if (loaded.status == LoadStatus::Corrupt) {
        logWarn(std::string(kSettingsFile) + " " + loaded.error + "; kept aside as " + kSettingsFile +
                ".corrupt, starting a fresh record");
        game.eng.storage.quarantine(kSettingsFile);
    }
    if (loaded.status != LoadStatus::Ok) {
        game.loadedSettings = freshRecord();
        return;
    }
    game.loadedSettings = std::move(loaded.value);
    for (const auto& key : repairRecord(game.loadedSettings))
        logWarn(std::string(kSettingsFile) + ": \"" + key + "\" had the wrong type; reset to its default");
}

void finishSaveRecordFill(Game& game) {
    Record& r = game.loadedSettings;
    if (!r.contains("inTutorial")) r["inTutorial"] = Record::array();
    while (r["inTutorial"].size() < 16) r["inTutorial"].push_back(false);
    if (!r.contains("piggybank")) {
        // Older files predate the piggy bank: these start over with it.
        r["piggybank"] = 0;
        r["pool"] = 0;
        r["battleMode"] = false;
        r["lock"] = 0;
        r["tutorialNum"] = 0;
        r["vidOne"] = 300;
        r["vidTwo"] = 300;
    }
    if (!r.contains("tilePowerHolder")) {
        r["tilePowerHolder"] = Record::array();
        for (int i = 0; i < 10; ++i) r["tilePowerHolder"].push_back(false);
    }
    if (!r.contains("boss")) r["boss"] = bossTable();
    if (!r.contains("levelsUnlocked")) {
        r["levelsUnlocked"] = levelTable();
        game.writeSettings();
    }
}

void fillMirrorGlobals(Game& game) {
    const Record& r = game.loadedSettings;
    Globals& g = game.g;
    auto num = [&](const char* key, double fallback) { return r.contains(key) ? recordNumber(r[key], fallback) : fallback; };
    auto whole = [&](const char* key, int fallback) { return r.contains(key) ? recordInt(r[key], fallback) : fallback; };
    auto flag = [&](const char* key, bool fallback) {
        return r.contains(key) && r[key].is_boolean() ? r[key].get<bool>() : fallback;
    };
    g.currency = num("currency", g.currency);
    g.level = whole("level", g.level);
    g.count = whole("count", g.count);
    g.enemyHealth = num("enemyHealth", g.enemyHealth);
    g.curEnemyHealth = num("curEnemyHealth", g.curEnemyHealth);
    g.playerHealth = num("playerHealth", g.playerHealth);
    g.curPlayerHealth = num("curPlayerHealth", g.curPlayerHealth);
    g.lock = whole("lock", g.lock);
    g.lockedInventory = whole("lockedInventory", 3);
    g.freezeCount = whole("freezeCount", 0);
    g.shieldCount = whole("shieldCount", 0);
    g.healCount = whole("healCount", 0);
    g.multiplyCount = whole("multiplyCount", 0);
    g.cureCount = whole("cureCount", 0);
    g.tutorialNum = whole("tutorialNum", 0);
    g.highscore = num("highscore", 0);
    g.sfx = flag("sfx", g.sfx);
    g.music = flag("music", g.music);
    g.unlockedLevel = whole("unlockedLevel", 1);
}

}  // namespace vz
