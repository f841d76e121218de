/*
 * Turns the loosely shaped JSON of a saved game into typed values and back. Reads look the key up
 * with find() and check the type before converting, so a missing or misshapen value ends in a
 * fallback, a default or an empty result instead of an exception. Writes go straight into the same
 * record, and those to the level and boss tables first rebuild whatever is missing around the
 * changed field. Steps, levels and bosses are counted from 1 by callers and turned into 0-based
 * indexes after a range check.
 */
#include "shell/save_record.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace vz {

namespace {

// The pointer leads into the record itself, so it must not be kept across a write to that record.
// A missing key gives null, which callers test or hand to finite().
const Record* find(const Record& r, const char* key) {
    auto it = r.find(key);
    return it == r.end() ? nullptr : &*it;
}

bool finite(const Record* v) { return v && v->is_number() && std::isfinite(v->get<double>()); }

// Rounds towards minus infinity, so -2.5 becomes -3. The clamp has to come before the cast,
// because casting a double outside int's range is undefined; 3e9 ends as INT_MAX.
int toInt(double d) {
    if (!std::isfinite(d)) return 0;
    return static_cast<int>(std::clamp(std::floor(d), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

bool SaveRecord::get(const FlagKey& k) const {
    const Record* v = find(r_, k.name);
    // Only a real JSON boolean counts: a stored 1 or "true" gives the fallback.
    return v && v->is_boolean() ? v->get<bool>() : k.fallback;
}

void SaveRecord::set(const FlagKey& k, bool on) { r_[k.name] = on; }

double SaveRecord::get(const NumberKey& k) const {
    const Record* v = find(r_, k.name);
    return finite(v) ? v->get<double>() : k.fallback;
}

int SaveRecord::whole(const NumberKey& k) const { return toInt(get(k)); }

void SaveRecord::set(const NumberKey& k, double value) { r_[k.name] = numberValue(value); }

std::optional<std::string> SaveRecord::get(const TextKey& k) const {
    const Record* v = find(r_, k.name);
    if (v && v->is_string()) return v->get<std::string>();
    return std::nullopt;
}

void SaveRecord::set(const TextKey& k, const std::string& value) { r_[k.name] = value; }

std::vector<int> SaveRecord::get(const CodeListKey& k) const {
    std::vector<int> out;
    const Record* v = find(r_, k.name);
    if (!v || !v->is_array()) return out;
    // The size check comes first, so fill is never indexed at or past k.size. The result may still
    // be shorter than k.size, as missing entries at the end aren't filled in.
    for (const Record& e : *v) {
        if (out.size() == k.size) break;
        // An element that is no finite number is treated as code 0, which then passes or fails the
        // range test like any other.
        int code = finite(&e) ? toInt(e.get<double>()) : 0;
        if (code >= k.lo && code <= k.hi)
            out.push_back(code);
        else if (int fill = k.fill[out.size()])
            out.push_back(fill);
    }
    return out;
}

void SaveRecord::set(const CodeListKey& k, const std::vector<int>& codes) { r_[k.name] = codes; }

std::optional<std::string> SaveRecord::battleMode() const {
    const Record* v = find(r_, key::battleMode);
    if (v && v->is_string()) return v->get<std::string>();
    return std::nullopt;
}

void SaveRecord::setBattleMode(const std::optional<std::string>& mode) {
    // No mode is stored as false rather than by removing the key; battleMode() turns it back into
    // nullopt because it isn't a string.
    r_[key::battleMode] = mode ? Record(*mode) : Record(false);
}

BestWord SaveRecord::highestWordScored() const {
    BestWord best;
    const Record* v = find(r_, key::highestWordScored);
    if (!v || !v->is_object()) return best;
    // Word and points are judged separately, so a damaged one keeps its default while the other is
    // still read.
    if (const Record* w = find(*v, "word"); w && w->is_string()) best.word = w->get<std::string>();
    if (const Record* p = find(*v, "points"); finite(p)) best.points = p->get<double>();
    return best;
}

void SaveRecord::setHighestWordScored(const BestWord& best) {
    r_[key::highestWordScored] = {{"word", best.word}, {"points", numberValue(best.points)}};
}

std::vector<std::optional<TimedTile>> SaveRecord::tilePowerHolder() const {
    std::vector<std::optional<TimedTile>> out(kRackSlots);
    const Record* v = find(r_, key::tilePowerHolder);
    if (!v || !v->is_array()) return out;
    // The stored position is the rack slot, so a bad entry is skipped without moving its
    // neighbours. A shorter list leaves the remaining slots empty, and entries past the last slot
    // are ignored.
    for (size_t i = 0; i < out.size() && i < v->size(); ++i) {
        const Record& e = (*v)[i];
        if (!e.is_object()) continue;
        const Record* name = find(e, "name");
        const Record* duration = find(e, "duration");
        if (name && name->is_string() && finite(duration))
            out[i] = TimedTile{name->get<std::string>(), duration->get<double>()};
    }
    return out;
}

void SaveRecord::setTilePowerHolder(const std::vector<std::optional<TimedTile>>& tiles) {
    Record list = Record::array();
    for (const auto& t : tiles) {
        if (t)
            list.push_back({{"name", t->name}, {"duration", numberValue(t->duration)}});
        else
            list.push_back(false);
    }
    r_[key::tilePowerHolder] = std::move(list);
}

bool SaveRecord::tutorialSeen(int step) const {
    const Record* v = find(r_, key::inTutorial);
    // The test for step < 1 must precede the cast, since a negative step would become a huge
    // unsigned number. A list too short to hold the step counts as not seen.
    if (step < 1 || !v || !v->is_array() || v->size() < static_cast<size_t>(step)) return false;
    const Record& flag = (*v)[static_cast<size_t>(step - 1)];
    return flag.is_boolean() && flag.get<bool>();
}

void SaveRecord::markTutorialSeen(int step) {
    if (step < 1 || step > kTutorialSteps) return;
    Record& flags = r_[key::inTutorial];
    // Anything but an array is discarded, then the list is padded with false to full length so the
    // index below exists. Marking step 3 in an empty list sets index 2 and leaves the others
    // false.
    if (!flags.is_array()) flags = Record::array();
    while (flags.size() < static_cast<size_t>(kTutorialSteps)) flags.push_back(false);
    flags[static_cast<size_t>(step - 1)] = true;
}

namespace {

// The entry of a table the loader has repaired, or the default's when the
// record was changed since into something else.
const Record& tableEntry(const Record& r, const char* key, int index, const Record& defaults) {
    const Record* t = find(r, key);
    // The result refers either into the record or into the defaults, so both must outlive its use;
    // the callers keep their defaults static for this.
    if (t && t->is_array() && t->size() > static_cast<size_t>(index) && (*t)[index].is_object()) return (*t)[index];
    return defaults[index];
}

// Writes one field of entry `index` (0-based), mending whatever is in the way.
void setTableField(Record& r, const char* key, const Record& defaults, int index, const char* field, bool value) {
    // Indexing creates the key when it is absent, and the new value, not being an array, is
    // replaced by the whole default table. A table that is merely short keeps its entries and
    // gains the default ones for the missing positions.
    Record& t = r[key];
    if (!t.is_array()) t = defaults;
    while (t.size() < defaults.size()) t.push_back(defaults[t.size()]);
    Record& e = t[index];
    if (!e.is_object()) e = defaults[index];
    e[field] = value;
}

}  // namespace

LevelEntry SaveRecord::levelEntry(int level) const {
    static const Record kDefaults = levelTable();
    LevelEntry out;
    if (level < 1 || level > kLevels) return out;
    const Record& e = tableEntry(r_, key::levelsUnlocked, level - 1, kDefaults);
    const Record& d = kDefaults[level - 1];
    const Record* active = find(e, "active");
    const Record* price = find(e, "price");
    const Record* name = find(e, "name");
    // Each field falls back by itself: an entry holding just "active": true gives true, the
    // default price for that level and an empty name.
    out.active = active && active->is_boolean() ? active->get<bool>() : d["active"].get<bool>();
    out.price = finite(price) ? price->get<double>() : d["price"].get<double>();
    out.name = name && name->is_string() ? name->get<std::string>() : "";
    return out;
}

void SaveRecord::setLevelActive(int level, bool active) {
    if (level >= 1 && level <= kLevels)
        setTableField(r_, key::levelsUnlocked, levelTable(), level - 1, "active", active);
}

BossEntry SaveRecord::bossEntry(int index) const {
    static const Record kDefaults = bossTable();
    BossEntry out;
    if (index < 1 || index > kBosses) return out;
    const Record& e = tableEntry(r_, key::boss, index - 1, kDefaults);
    const Record& d = kDefaults[index - 1];
    const Record* name = find(e, "name");
    const Record* num = find(e, "num");
    const Record* defeated = find(e, "isDefeated");
    out.name = name && name->is_string() ? name->get<std::string>() : d["name"].get<std::string>();
    // A fractional number is floored, so 2.9 reads as 2.
    out.num = finite(num) ? toInt(num->get<double>()) : d["num"].get<int>();
    out.isDefeated = defeated && defeated->is_boolean() ? defeated->get<bool>() : false;
    return out;
}

void SaveRecord::setBossDefeated(int index, bool defeated) {
    if (index >= 1 && index <= kBosses) setTableField(r_, key::boss, bossTable(), index - 1, "isDefeated", defeated);
}

}  // namespace vz
