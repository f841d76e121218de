/*
 * Derives the whole battle of a day from its date. The text is checked by parseDate, turned into a
 * day number by dayNumber, mixed into a seed by dailySeed, and that seed starts the random stream
 * from which dailyPlan draws the level, the enemies and the blockers. Nothing reads a clock or
 * keeps state between calls, so the tables, the constants and the order of the draws decide what
 * players meet: changing one changes the plan of existing dates.
 */
#include "rules/daily_plan.h"

#include <array>
#include <cstdio>

#include "engine/portable_random.h"

namespace vz::daily {

namespace {

// The roster's numbers, copied here because the roster itself lives with
// the enemy actors above the rules: kind, agro meter, health.
struct KindRow {
    const char* kind;
    int meter, health;
};
constexpr std::array<KindRow, 8> kOrdinary = {{
    {"enemyPlug", 15, 10},
    {"enemyBreadbox", 15, 10},
    {"enemyChopper", 10, 5},
    {"enemyWheel", 10, 5},
    {"enemyTurtle", 20, 15},
    {"enemyCandle", 10, 5},
    {"enemyLoader", 20, 15},
    {"enemyUFO", 15, 10},
}};
// The guardian of levels 1-20.
constexpr std::array<KindRow, 20> kGuardians = {{
    {"enemyMiniBoss", 15, 20}, {"enemyBoss1", 10, 23},    {"enemyMiniBoss", 15, 26}, {"enemyMiniBoss", 10, 29},
    {"enemyBoss2", 10, 32},    {"enemyMiniBoss", 15, 35}, {"enemyMiniBoss", 10, 38}, {"enemyBoss3", 10, 41},
    {"enemyMiniBoss", 15, 44}, {"enemyMiniBoss", 10, 47}, {"enemyBoss4", 10, 50},    {"enemyMiniBoss", 15, 53},
    {"enemyMiniBoss", 10, 56}, {"enemyBoss5", 10, 59},    {"enemyMiniBoss", 15, 62}, {"enemyMiniBoss", 10, 65},
    {"enemyBoss6", 10, 68},    {"enemyMiniBoss", 15, 71}, {"enemyMiniBoss", 10, 74}, {"enemyBoss7", 10, 77},
}};
// True for levels 2, 5, 8 and so on up to 20, which are the rows of kGuardians holding an
// enemyBoss kind; the two must stay in step, since this picks the guardian's tag.
bool bossLevel(int level) { return level % 3 == 2; }

constexpr int kOrdinaryEncounters = 4;
// Level 1 has no hot potatoes and its own arrival rule; the day starts at 2.
// Up to 8, so the guardian stays within a few minutes' reach.
constexpr int kFirstLevel = 2, kLastLevel = 8;
constexpr int kMostBlockers = 2;
constexpr uint64_t kDaySalt = 0x565A4441494C5931ull;  // "VZDAILY1"

// A null `error` is allowed, so callers that need no reason can leave it out.
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// `m` must be 1-12, as it indexes the table; parseDate tests the month before it calls this.
int daysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<Date> parseDate(std::string_view t, std::string* error) {
    // Reads t[i] without a bounds check, so the length test has to come before it in the condition
    // below.
    auto digits = [&](size_t from, size_t n, int& out) {
        out = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    Date d;
    if (t.size() != 10 || t[4] != '-' || t[7] != '-' || !digits(0, 4, d.year) || !digits(5, 2, d.month) ||
        !digits(8, 2, d.day)) {
        fail(error, "the day is not a date of the form YYYY-MM-DD");
        return std::nullopt;
    }
    if (d.year < 2000 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month)) {
        fail(error, "the day " + std::string(t) + " is not on the calendar");
        return std::nullopt;
    }
    return d;
}

// Counts years from March, which puts the leap day at the end of the year. For 2000-03-01, era is
// 5 and both yoe and doy are 0, so the result is 5 * 146097 - 719468 = 11017.
int64_t dayNumber(const Date& d) {
    // Days from civil (the proleptic Gregorian calendar).
    const int y = d.year - (d.month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    // Months run from March = 0 to February = 11; for April the term is (153 + 2) / 5 = 31, the
    // days of March before it.
    const int doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<int64_t>(era) * 146097 + doe - 719468;
}

Date dateOfDay(int64_t day) {
    // Civil from days, the inverse of dayNumber.
    const int64_t z = day + 719468;
    // Rounds down for negative days too: z = -1 gives era -1, where plain division would give 0
    // and leave doe negative.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and so year 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    Date d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

std::string dateText(const Date& d) {
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}

std::optional<uint64_t> dailySeed(std::string_view date, std::string* error) {
    const std::optional<Date> d = parseDate(date, error);
    if (!d) return std::nullopt;
    // The day number is mixed in, not the text, and the salt keeps the seed from being that of the
    // bare number.
    uint64_t state = static_cast<uint64_t>(dayNumber(*d)) ^ kDaySalt;
    return splitmix64(state);
}

std::optional<DailyPlan> dailyPlan(std::string_view date, std::string* error) {
    const std::optional<uint64_t> seed = dailySeed(date, error);
    if (!seed) return std::nullopt;
    DailyPlan plan;
    plan.date = std::string(date);
    plan.seed = *seed;
    // The plan draws from a stream of its own, apart from the battle's.
    PortableRandom rng(*seed ^ 0x706C616E00000000ull);
    // The level must be drawn first, because each enemy's health and the guardian's row depend on
    // it.
    plan.level = rng.range(kFirstLevel, kLastLevel);
    for (int i = 0; i < kOrdinaryEncounters; ++i) {
        const KindRow& k = kOrdinary[static_cast<size_t>(rng.range(0, static_cast<int>(kOrdinary.size()) - 1))];
        // Ordinary health grows with the level: an enemyPlug at level 3 has 10 + 2 * 3 = 16. The
        // guardian's health is taken from its row unscaled.
        plan.enemies.push_back({k.kind, "normal", k.health + 2 * plan.level, k.meter});
    }
    const KindRow& g = kGuardians[static_cast<size_t>(plan.level - 1)];
    plan.enemies.push_back({g.kind, bossLevel(plan.level) ? "boss" : "miniBoss", g.health, g.meter});
    plan.blockers = rng.range(0, kMostBlockers);
    return plan;
}

}  // namespace vz::daily
