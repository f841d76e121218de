/*
 * Keeps one entry per calendar day in a map keyed by day number, holding that day's counted
 * attempt and its practice figures. Each public call loads the file first if that has not happened
 * yet, and each accepted change rewrites the whole file at once. A day's battle goes through
 * start(), then update() after its moves, until an outcome other than Playing locks it. Values are
 * clamped both on loading and on updating, so what is written reads back the same. The streaks and
 * the history are worked out from the map on request and stored nowhere.
 */
#include "shell/daily_record.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/log.h"
#include "engine/storage.h"
#include "rules/daily_plan.h"
#include "rules/run_log.h"
#include "shell/side_file.h"

namespace vz {

namespace {

constexpr size_t kMaxWordLength = 64;

// An empty word passes, since all_of holds for no letters; callers take an empty word to mean that
// none was played.
bool plainWord(const std::string& w) {
    if (w.size() > kMaxWordLength) return false;
    return std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A whole number of the member within [lo, hi], or `fallback` (wrong types read as absent).
int integer(const Record& o, const char* key, int lo, int hi, int fallback) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    // Clamping is done on the double, before the cast, because converting an out-of-range double
    // to int is undefined. With a range of 0 to 1000000, a stored 1e12 gives 1000000 and 7.9 gives
    // 7.
    if (!std::isfinite(v)) return fallback;
    return static_cast<int>(std::clamp(v, static_cast<double>(lo), static_cast<double>(hi)));
}

std::string text(const Record& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Compares against the names outcomeName() gives, the same ones write() stores, so the two
// directions cannot drift apart.
std::optional<daily::Outcome> outcomeNamed(const std::string& name) {
    for (auto o : {daily::Outcome::Playing, daily::Outcome::Won, daily::Outcome::Lost})
        if (name == daily::outcomeName(o)) return o;
    return std::nullopt;
}

// These bounds serve both loading and update(); kMaxScore also caps the number of practice rounds.
constexpr int kMaxScore = 1000000;
constexpr int kMaxEnemies = 100;
constexpr int kMaxHealth = 1000;

}  // namespace

// Builds a full snapshot rather than a change: the log is rewritten from all the actions so far,
// so `actions` must hold every move since the battle began. The day stays 0 if the plan's date
// does not parse; update() sets it from the date anyway.
DailyAttempt attemptOf(const daily::DailyBattle& battle, const std::vector<daily::Action>& actions,
                       const std::string& bestWord, int bestScore) {
    DailyAttempt a;
    a.date = battle.plan().date;
    if (auto d = daily::parseDate(a.date)) a.day = daily::dayNumber(*d);
    a.score = battle.score();
    a.beaten = battle.beaten();
    a.enemies = static_cast<int>(battle.plan().enemies.size());
    a.hero = battle.heroHealth();
    a.heroMax = battle.plan().heroHealth;
    a.outcome = battle.outcome();
    a.bestWord = bestWord;
    a.bestScore = bestScore;
    a.log = daily::writeRunLog(daily::logOf(battle, actions));
    return a;
}

void DailyRecord::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a file that is missing or fails to load is not tried again on every
    // call.
    loaded_ = true;
    SideFile file =
        readSideFile(storage_, log_, {kFile, "days", "the daily battles of this run", "a fresh daily record"});
    // Must be kept before the early return below: write() relies on it to leave an unreadable file
    // alone, and in that case the record lives in memory only.
    untouchable_ = file.untouchable;
    if (!file.value) return;
    auto days = file.value->find("days");
    if (days == file.value->end()) return;
    for (auto it = days->begin(); it != days->end(); ++it) {
        if (!it->is_object()) continue;
        const Record& o = *it;
        auto date = daily::parseDate(text(o, "date"));
        if (!date) continue;
        const int64_t n = daily::dayNumber(*date);
        if (days_.count(n)) continue;  // the first entry of a day stands
        Day day;
        day.practice = integer(o, "practice", 0, kMaxScore, 0);
        day.practiceBest = integer(o, "practiceBest", 0, kMaxScore, 0);
        auto counted = o.find("attempt");
        if (counted != o.end() && counted->is_object()) {
            const Record& c = *counted;
            DailyAttempt& a = day.attempt;
            day.counted = true;
            a.date = daily::dateText(*date);
            a.day = n;
            a.score = integer(c, "score", 0, kMaxScore, 0);
            a.enemies = integer(c, "enemies", 1, kMaxEnemies, 5);
            // The totals are read before the parts they bound: with 5 enemies stored, a beaten
            // count of 9 becomes 5, and the hero's health is held to heroMax in the same way.
            a.beaten = integer(c, "beaten", 0, a.enemies, 0);
            a.heroMax = integer(c, "heroMax", 1, kMaxHealth, 20);
            a.hero = integer(c, "hero", 0, a.heroMax, 0);
            // An outcome it cannot name counts as ended: the day's one try
            // is spent either way, and a finished one never plays again.
            a.outcome = outcomeNamed(text(c, "outcome")).value_or(daily::Outcome::Lost);
            a.bestWord = text(c, "bestWord");
            if (!plainWord(a.bestWord)) a.bestWord.clear();
            // A best score has no meaning without its word, so a rejected word takes its score
            // with it. update() keeps the same rule.
            a.bestScore = a.bestWord.empty() ? 0 : integer(c, "bestScore", 0, kMaxScore, 0);
            a.log = text(c, "log");
            // An oversized log is dropped whole, since a cut one would not be the same run; the
            // attempt and its figures still count.
            if (a.log.size() > daily::kMaxLogBytes) a.log.clear();
        }
        // An entry with neither an attempt nor practice is not stored, so a later entry for the
        // same day can still fill it.
        if (day.counted || day.practice > 0) days_[n] = std::move(day);
    }
}

void DailyRecord::write() {
    if (untouchable_) return;
    Record root = Record::object();
    root["version"] = 1;
    Record days = Record::array();
    int counted = 0;
    for (const auto& [n, d] : days_) counted += d.counted;
    // The map runs from the earliest day, so the logs dropped are the oldest. With 32 counted days
    // this is 2, and the first two counted days lose their logs; with 30 or fewer it is never
    // above 0 and none do. The logs are cleared in memory too, not just in the file.
    int older = counted - kKeptLogs;  // counted days before the ones whose logs stay
    for (auto& [n, d] : days_) {
        if (d.counted && older-- > 0) d.attempt.log.clear();
        Record o = {{"date", daily::dateText(daily::dateOfDay(n))}};
        if (d.counted) {
            const DailyAttempt& a = d.attempt;
            o["attempt"] = {
                {"score", a.score},       {"beaten", a.beaten},       {"enemies", a.enemies},
                {"hero", a.hero},         {"heroMax", a.heroMax},     {"outcome", daily::outcomeName(a.outcome)},
                {"bestWord", a.bestWord}, {"bestScore", a.bestScore}, {"log", a.log}};
        }
        if (d.practice > 0) {
            o["practice"] = d.practice;
            o["practiceBest"] = d.practiceBest;
        }
        days.push_back(std::move(o));
    }
    root["days"] = std::move(days);
    storage_.saveJson(kFile, root);
}

DailyRecord::Start DailyRecord::start(const std::string& date) {
    ensureLoaded();
    auto d = daily::parseDate(date);
    // Checked before the map is indexed, because operator[] would add a day. The same order is
    // kept in notePractice().
    if (!d) return Start::BadDate;
    Day& day = days_[daily::dayNumber(*d)];
    if (day.counted) return day.attempt.finished() ? Start::Done : Start::Resume;
    day.counted = true;
    day.attempt = DailyAttempt();
    day.attempt.date = daily::dateText(*d);
    day.attempt.day = daily::dayNumber(*d);
    // Written before the first move: a battle left or killed is still the day's try.
    write();
    return Start::Fresh;
}

void DailyRecord::update(const DailyAttempt& progress) {
    ensureLoaded();
    auto d = daily::parseDate(progress.date);
    if (!d) return;
    auto it = days_.find(daily::dayNumber(*d));
    // Saving an ended outcome is therefore the last change a day's attempt accepts; a late or
    // repeated update falls out here without a write.
    if (it == days_.end() || !it->second.counted || it->second.attempt.finished()) return;
    DailyAttempt a = progress;
    a.date = daily::dateText(*d);
    // The day number comes from the map's key, not from the caller, so it cannot disagree with the
    // date.
    a.day = it->first;
    a.score = std::clamp(a.score, 0, kMaxScore);
    a.enemies = std::clamp(a.enemies, 1, kMaxEnemies);
    a.beaten = std::clamp(a.beaten, 0, a.enemies);
    a.heroMax = std::clamp(a.heroMax, 1, kMaxHealth);
    a.hero = std::clamp(a.hero, 0, a.heroMax);
    // Lowered before the check, as plainWord() takes only a to z: "QUIXOTE" is kept as "quixote"
    // instead of being cleared.
    std::transform(a.bestWord.begin(), a.bestWord.end(), a.bestWord.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (!plainWord(a.bestWord)) a.bestWord.clear();
    if (a.bestWord.empty()) a.bestScore = 0;
    a.bestScore = std::clamp(a.bestScore, 0, kMaxScore);
    if (a.log.size() > daily::kMaxLogBytes) a.log.clear();
    it->second.attempt = std::move(a);
    write();
}

void DailyRecord::notePractice(const std::string& date, int score) {
    ensureLoaded();
    auto d = daily::parseDate(date);
    if (!d) return;
    Day& day = days_[daily::dayNumber(*d)];
    day.practice = std::min(day.practice + 1, kMaxScore);
    day.practiceBest = std::max(day.practiceBest, std::clamp(score, 0, kMaxScore));
    write();
}

// The pointer leads into days_, whose nodes do not move and are never erased, so it stays valid
// while the record lives. A later update() of that day changes what it shows.
const DailyAttempt* DailyRecord::attempt(const std::string& date) {
    ensureLoaded();
    auto d = daily::parseDate(date);
    if (!d) return nullptr;
    auto it = days_.find(daily::dayNumber(*d));
    return it != days_.end() && it->second.counted ? &it->second.attempt : nullptr;
}

int DailyRecord::practiceRounds(const std::string& date) {
    ensureLoaded();
    auto d = daily::parseDate(date);
    // Uses find, not operator[], so that asking about a day does not add an empty one for the next
    // write() to store. A bad date or an unknown day reads as 0.
    auto it = d ? days_.find(daily::dayNumber(*d)) : days_.end();
    return it != days_.end() ? it->second.practice : 0;
}

int DailyRecord::practiceBest(const std::string& date) {
    ensureLoaded();
    auto d = daily::parseDate(date);
    auto it = d ? days_.find(daily::dayNumber(*d)) : days_.end();
    return it != days_.end() ? it->second.practiceBest : 0;
}

int DailyRecord::streak(int64_t today) {
    ensureLoaded();
    auto counted = [this](int64_t n) {
        auto it = days_.find(n);
        return it != days_.end() && it->second.counted;
    };
    // If today has no attempt the count starts from yesterday: with days 98 and 99 counted and
    // today 100, the streak is 2; with 99 missing as well it is 0.
    int64_t n = counted(today) ? today : today - 1;
    int run = 0;
    while (counted(n)) ++run, --n;
    return run;
}

int DailyRecord::bestStreak() {
    ensureLoaded();
    int best = 0, run = 0;
    int64_t previous = 0;
    for (const auto& [n, d] : days_) {
        if (!d.counted) continue;
        // Relies on the map's rising order. Days 10, 11 and 13 give runs of 1, 2 and 1, so the
        // best is 2; a day with practice alone is skipped and breaks the run.
        run = run > 0 && n == previous + 1 ? run + 1 : 1;
        previous = n;
        best = std::max(best, run);
    }
    return best;
}

// Returns copies, so later updates do not reach a list already handed out. Attempts older than the
// latest kKeptLogs may come with an empty log.
std::vector<DailyAttempt> DailyRecord::history(Order order) {
    ensureLoaded();
    std::vector<DailyAttempt> out;
    for (const auto& [n, d] : days_)
        if (d.counted) out.push_back(d.attempt);
    // days_ runs from the earliest day, so equal scores keep the earlier day first.
    if (order == Order::Score)
        std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.score > b.score; });
    else
        std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace vz
