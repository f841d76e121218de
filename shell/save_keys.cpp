/*
 * Builds the rows that say how a key of the save file gets its first value and how a stored value
 * is brought into shape. Small builders turn the key constants into rows for flags, numbers,
 * strings and code lists; keys with a shape of their own have a row function each. A repair
 * callback changes the value in place, adds a note for what it replaced, and returns false when
 * the key must be removed. Repairs work on the smallest part they can, so one bad entry does not
 * cost the player the rest of a list.
 */
#include "shell/save_keys.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vz {

// Builds a new table on each call, with a boss at every third level from 2 to 20. Both arrays must
// hold at least `kBosses` elements, since the loop indexes them together.
Record bossTable() {
    Record t = Record::array();
    const char* names[] = {"A", "B", "C", "D", "E", "F", "G"};
    const int levels[] = {2, 5, 8, 11, 14, 17, 20};
    for (int i = 0; i < kBosses; ++i) t.push_back({{"name", names[i]}, {"num", levels[i]}, {"isDefeated", false}});
    return t;
}

// The number itself when it is whole, so the file keeps "200" rather than "200.0".
Record numberValue(double d) {
    // The limit lies just under 2^53, up to which a double holds every whole number exactly, so
    // the cast loses nothing. Infinity equals its own floor but fails the second test, which keeps
    // it away from the cast.
    if (d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<long long>(d);
    return d;
}

// Entry n - 1 describes level n. Only level 1 starts active, and prices rise in steps: levels 1
// and 2 cost 0, 3 to 5 cost 100, 12 to 14 cost 500, and 18 to 20 cost 1300.
Record levelTable() {
    Record t = Record::array();
    for (int n = 1; n <= kLevels; ++n) {
        int price = n <= 2 ? 0 : n <= 5 ? 100 : n <= 8 ? 200 : n <= 11 ? 300 : n <= 14 ? 500 : n <= 17 ? 800 : 1300;
        t.push_back({{"active", n == 1}, {"price", price}, {"name", ""}});
    }
    return t;
}

namespace {

using Notes = std::vector<std::string>;

// Gives a value as one line of text for a note, at most 60 bytes: longer text keeps its first 57
// and gains three dots. The `replace` handler matters because a damaged file can hold invalid
// UTF-8, on which a plain `dump` would throw.
std::string shown(const Record& v) {
    std::string s = v.dump(-1, ' ', false, Record::error_handler_t::replace);
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

// Takes the old value by reference, so callers must call this before they overwrite it; otherwise
// the note would show the new value twice.
void note(Notes& notes, const std::string& what, const Record& was, const Record& now) {
    notes.push_back(what + " was " + shown(was) + ", now " + shown(now));
}

bool finite(const Record& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Judges the value and not how it was stored, so 3.0 passes as 3 while 3.5 fails.
bool wholeIn(const Record& v, double lo, double hi) {
    if (!finite(v)) return false;
    double d = v.get<double>();
    return d == std::floor(d) && d >= lo && d <= hi;
}

// The shape a number key must have; nullopt when the value isn't a number at all.
std::optional<double> shaped(const NumberKey& k, const Record& v) {
    if (!finite(v)) return std::nullopt;
    double d = v.get<double>();
    // Rounding comes before the clamp, so the result cannot slip below the range: for `level`, 0.5
    // becomes 0 and then 1, and 30 becomes 21.
    if (k.whole) d = std::floor(d);
    return std::clamp(d, k.lo, k.hi);
}

// With `fresh` false the row has no start value and an absent key stays absent, yet a stored value
// of the wrong type still becomes the fallback and is not removed. The callbacks copy `k`, since
// they outlive this call.
KeySpec flag(const FlagKey& k, bool fresh, bool inNewRecord = false) {
    KeySpec s{k.name, nullptr, inNewRecord, nullptr};
    if (fresh) s.fresh = [k] { return Record(k.fallback); };
    s.repair = [k](Record& v, Notes& notes) {
        if (v.is_boolean()) return true;
        note(notes, std::string("\"") + k.name + "\"", v, k.fallback);
        v = k.fallback;
        return true;
    };
    return s;
}

// A value that is not a finite number becomes the fallback only when the key has a start value:
// text in `currency` turns into 200, while text in `freezeCount` removes the key.
KeySpec number(const NumberKey& k, bool fresh, bool inNewRecord = false) {
    KeySpec s{k.name, nullptr, inNewRecord, nullptr};
    if (fresh) s.fresh = [k] { return numberValue(k.fallback); };
    s.repair = [k, fresh](Record& v, Notes& notes) {
        auto d = shaped(k, v);
        std::string what = std::string("\"") + k.name + "\"";
        if (!d) {
            // A key whose default is its absence goes; the others read their default.
            Record now = fresh ? numberValue(k.fallback) : Record("(removed)");
            note(notes, what, v, now);
            if (!fresh) return false;
            v = now;
            return true;
        }
        // Only a changed number is rewritten and noted, so a good value keeps the form it was
        // stored in.
        if (*d != v.get<double>()) {
            note(notes, what, v, numberValue(*d));
            v = numberValue(*d);
        }
        return true;
    };
    return s;
}

// There is no default text to fall back on, so a value that is not a string is removed.
KeySpec text(const TextKey& k) {
    return {k.name, nullptr, false, [k](Record& v, Notes& notes) {
                if (v.is_string()) return true;
                note(notes, std::string("\"") + k.name + "\"", v, "(removed)");
                return false;
            }};
}

// Repairs in three steps: cut to size, check each entry, then fill up a short list if the key
// demands a full one. An empty list is valid for every such key and is also the start value.
KeySpec codeList(const CodeListKey& k) {
    KeySpec s{k.name, [] { return Record::array(); }, true, nullptr};
    s.repair = [k](Record& v, Notes& notes) {
        std::string what = std::string("\"") + k.name + "\"";
        if (!v.is_array()) {
            note(notes, what, v, Record::array());
            v = Record::array();
            return true;
        }
        // The cut must come before the loop below, which uses the entry's position as an index
        // into `k.fill`.
        if (v.size() > k.size) {
            notes.push_back(what + " had " + std::to_string(v.size()) + " entries, now " + std::to_string(k.size));
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(k.size), v.end());
        }
        Record out = Record::array();
        for (size_t i = 0; i < v.size(); ++i) {
            const Record& e = v[i];
            if (wholeIn(e, k.lo, k.hi)) {
                out.push_back(e);
                continue;
            }
            // Looked up by the position in the stored list: a bad fifth entry of `inputs` becomes
            // 2. A fill of 0, as in `blockers`, drops the entry and the later ones move up.
            int fill = k.fill[i];
            note(notes, what + " entry " + std::to_string(i + 1), e, fill ? Record(fill) : Record("(removed)"));
            if (fill) out.push_back(fill);
        }
        // An `inputs` list of 1, 1, 1 gains 2, 2, 3, 3 from the matching fill positions. Keys
        // without `emptyOrFull`, such as `inventory`, may stay short.
        if (k.emptyOrFull && !out.empty() && out.size() < k.size) {
            notes.push_back(what + " had " + std::to_string(out.size()) + " entries, now " + std::to_string(k.size));
            while (out.size() < k.size) out.push_back(k.fill[out.size()]);
        }
        v = std::move(out);
        return true;
    };
    return s;
}

// A list of objects with fixed defaults: bad fields are replaced one by one,
// missing entries added, extra ones removed; unknown fields stay.
using FieldCheck = bool (*)(const Record&);
// One field a table entry must have, with the test its value has to pass.
struct Field {
    const char* name;
    FieldCheck ok;
};

// Entries are matched to the defaults by position, not by name. It returns true in all cases,
// because a table is mended or replaced but never removed.
bool repairTable(Record& v, const Record& defaults, const std::string& what, const std::vector<Field>& fields,
                 Notes& notes) {
    if (!v.is_array()) {
        note(notes, what, v, "the default table");
        v = defaults;
        return true;
    }
    if (v.size() > defaults.size()) {
        notes.push_back(what + " had " + std::to_string(v.size()) + " entries, now " + std::to_string(defaults.size()));
        Record cut = Record::array();
        for (size_t i = 0; i < defaults.size(); ++i) cut.push_back(v[i]);
        v = std::move(cut);
    }
    for (size_t i = 0; i < defaults.size(); ++i) {
        std::string entry = what + " entry " + std::to_string(i + 1);
        if (i >= v.size()) {
            notes.push_back(entry + " was missing, now the default");
            // Here `i` equals the current size, so the new entry lands at its own position.
            v.push_back(defaults[i]);
            continue;
        }
        Record& e = v[i];
        if (!e.is_object()) {
            note(notes, entry, e, defaults[i]);
            e = defaults[i];
            continue;
        }
        for (const Field& f : fields) {
            auto it = e.find(f.name);
            if (it != e.end() && f.ok(*it)) continue;
            // The defaults must contain every field listed in `fields`: this is a read of a const
            // object, which cannot add a missing one.
            const Record& def = defaults[i][f.name];
            // Noted before the assignment below, which replaces the value `it` points to or adds
            // the field.
            note(notes, entry + " \"" + f.name + "\"", it == e.end() ? Record("(missing)") : *it, def);
            e[f.name] = def;
        }
    }
    return true;
}

bool isString(const Record& v) { return v.is_string(); }
bool isBool(const Record& v) { return v.is_boolean(); }
bool isLevelNumber(const Record& v) { return wholeIn(v, 1, kLevels); }
bool isPrice(const Record& v) { return wholeIn(v, 0, 1e12); }
bool isNumber(const Record& v) { return finite(v); }

// Any other value, `true` included, becomes false, so the turn loop's two state names are the only
// strings that survive a load.
KeySpec battleModeKey() {
    return {key::battleMode, [] { return Record(false); }, false,
            [](Record& v, Notes& notes) {
                if (v == false || v == "userTurn" || v == "enemyTurn") return true;
                note(notes, "\"battleMode\"", v, false);
                v = false;
                return true;
            }};
}

// The placeholder word is a single space, not an empty string.
Record emptyBestWord() { return {{"word", " "}, {"points", 0}}; }

// The two fields are repaired apart: a good word with unreadable points keeps the word and gets 0
// points.
KeySpec bestWordKey() {
    return {key::highestWordScored, emptyBestWord, true, [](Record& v, Notes& notes) {
                if (!v.is_object()) {
                    note(notes, "\"highestWordScored\"", v, emptyBestWord());
                    v = emptyBestWord();
                    return true;
                }
                Record def = emptyBestWord();
                for (const Field& f : {Field{"word", isString}, Field{"points", isNumber}}) {
                    auto it = v.find(f.name);
                    if (it != v.end() && f.ok(*it)) continue;
                    note(notes, std::string("\"highestWordScored\" \"") + f.name + "\"",
                         it == v.end() ? Record("(missing)") : *it, def[f.name]);
                    v[f.name] = def[f.name];
                }
                return true;
            }};
}

// A slot holds false or an object with a text name and a finite duration. The `contains` tests
// must stay ahead of the look-ups, because reading a missing field of a const object is not
// allowed.
bool isTimedTile(const Record& e) {
    if (e == false) return true;
    return e.is_object() && e.contains("name") && e["name"].is_string() && e.contains("duration") &&
           finite(e["duration"]);
}

KeySpec tilePowersKey() {
    auto fresh = [] { return Record(std::vector<bool>(kRackSlots, false)); };
    return {key::tilePowerHolder, fresh, false, [](Record& v, Notes& notes) {
                if (!v.is_array()) {
                    note(notes, "\"tilePowerHolder\"", v, "(rebuilt)");
                    // Removes the key, which leaves the ten false entries to come from `fresh`.
                    return false;
                }
                Record out = Record::array();
                // Stops at the rack size, so of twelve entries the first ten are kept; a list of
                // eight gets two false entries added below. Either way a slot keeps its position.
                for (size_t i = 0; i < v.size() && i < kRackSlots; ++i) {
                    if (isTimedTile(v[i])) {
                        out.push_back(v[i]);
                    } else {
                        note(notes, "\"tilePowerHolder\" entry " + std::to_string(i + 1), v[i], false);
                        out.push_back(false);
                    }
                }
                if (v.size() != kRackSlots)
                    notes.push_back("\"tilePowerHolder\" had " + std::to_string(v.size()) + " entries, now 10");
                while (out.size() < kRackSlots) out.push_back(false);
                v = std::move(out);
                return true;
            }};
}

// Unlike the tile powers, only a list that is too long changes its length; a shorter one is
// checked entry by entry and keeps its size.
KeySpec tutorialKey() {
    auto fresh = [] { return Record(std::vector<bool>(kTutorialSteps, false)); };
    return {key::inTutorial, fresh, false, [](Record& v, Notes& notes) {
                if (!v.is_array()) {
                    note(notes, "\"inTutorial\"", v, "(rebuilt)");
                    return false;
                }
                if (v.size() > static_cast<size_t>(kTutorialSteps)) {
                    // The 16 in this text is written out by hand and has to follow
                    // `kTutorialSteps`.
                    notes.push_back("\"inTutorial\" had " + std::to_string(v.size()) + " entries, now 16");
                    v.erase(v.begin() + kTutorialSteps, v.end());
                }
                for (size_t i = 0; i < v.size(); ++i) {
                    if (v[i].is_boolean()) continue;
                    note(notes, "\"inTutorial\" entry " + std::to_string(i + 1), v[i], false);
                    v[i] = false;
                }
                return true;
            }};
}

// A damaged name or level is replaced alone, so the entry's `isDefeated` survives. The level need
// only lie within 1 to 20; it is not compared with the default one.
KeySpec bossKey() {
    return {key::boss, bossTable, false, [](Record& v, Notes& notes) {
                return repairTable(v, bossTable(), "\"boss\"",
                                   {{"name", isString}, {"num", isLevelNumber}, {"isDefeated", isBool}}, notes);
            }};
}

// Works like the boss row: a bad price goes back to that level's default while `active`, the
// player's progress, stays as stored.
KeySpec levelsKey() {
    return {key::levelsUnlocked, levelTable, false, [](Record& v, Notes& notes) {
                return repairTable(v, levelTable(), "\"levelsUnlocked\"",
                                   {{"active", isBool}, {"price", isPrice}, {"name", isString}}, notes);
            }};
}

}  // namespace

// Built on the first call and shared from then on. The three groups differ in their rows: the
// first has a start value and `inNewRecord`, the second a start value only, the third neither. A
// new key needs the arguments of its group as well as its place, since the order here is the order
// of a fresh record.
const std::vector<KeySpec>& saveKeyTable() {
    using namespace key;
    static const std::vector<KeySpec> kTable = {
        // A first start's record, in its order.
        flag(sfx, true, true),
        flag(music, true, true),
        codeList(inventory),
        codeList(letterPool),
        codeList(inputs),
        codeList(blockers),
        number(unlockedLevel, true, true),
        number(level, true, true),
        number(count, true, true),
        number(currency, true, true),
        number(enemyHealth, true, true),
        number(playerHealth, true, true),
        number(curEnemyHealth, true, true),
        number(curPlayerHealth, true, true),
        number(lock, true, true),
        number(lockedInventory, true, true),
        number(meterRatio, true, true),
        number(highscore, true, true),
        bestWordKey(),
        // What the start-up fill adds to every record.
        tutorialKey(),
        number(piggybank, true),
        number(pool, true),
        battleModeKey(),
        number(tutorialNum, true),
        number(vidOne, true),
        number(vidTwo, true),
        tilePowersKey(),
        bossKey(),
        levelsKey(),
        // Absent until the game first needs them.
        text(enemyName),
        text(enemyTag),
        number(meter, false),
        number(curMeter, false),
        number(freezeCount, false),
        number(shieldCount, false),
        number(healCount, false),
        number(multiplyCount, false),
        number(cureCount, false),
        number(hintCost, false),
        number(hintMultip, false),
        // Added by the title menu.
        flag(videoReviveTicker, false),
        flag(payReviveTicker, false),
        flag(viewFacebook, false),
        flag(viewTwitter, false),
        flag(viewInstagram, false),
        flag(viewTwitch, false),
    };
    return kTable;
}

}  // namespace vz
