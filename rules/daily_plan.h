#pragma once
// The daily battle's day: the date checked, its seed, and the day's plan
// (the level its enemies come from, the fixed line of four ordinary enemies
// and the guardian, the hero's full health, the kit everyone gets, the
// blockers on the first rack). Everything follows from the date alone, so
// every player meets the same battle on every platform. Pure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz::daily {

// Changes whenever a rule change would make an old log replay otherwise.
inline constexpr int kRuleVersion = 1;

struct Date {
    int year = 0, month = 0, day = 0;
};
// "YYYY-MM-DD", a real day of the calendar in 2000-9999; nothing (and
// `error` says why) for anything else.
std::optional<Date> parseDate(std::string_view text, std::string* error = nullptr);
// Days since 1970-01-01.
int64_t dayNumber(const Date& d);
// The calendar day of a day number (any day, before 2000 too).
Date dateOfDay(int64_t day);
// "YYYY-MM-DD".
std::string dateText(const Date& d);
inline constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;
// The UTC day number of a time in ms since 1970-01-01 (UTC), rounded down.
inline int64_t utcDay(int64_t utcMs) { return utcMs >= 0 ? utcMs / kDayMs : -((-utcMs + kDayMs - 1) / kDayMs); }
// The day's seed: the date alone decides it.
std::optional<uint64_t> dailySeed(std::string_view date, std::string* error = nullptr);

struct PlanEnemy {
    std::string kind;  // the roster's kind name
    std::string tag;   // "normal", "miniBoss" or "boss"
    int health = 0;    // full health
    int meter = 0;     // agro meter size
};

// Units of each power-up for the day, and the rack's swaps.
struct Kit {
    int freeze = 1, shield = 1, heal = 1, multiplier = 1, cure = 1, swaps = 2;
    friend bool operator==(const Kit&, const Kit&) = default;
};

struct DailyPlan {
    std::string date;
    uint64_t seed = 0;
    int level = 0;  // the level whose enemies and guardian the day meets
    std::vector<PlanEnemy> enemies;
    int heroHealth = 20;
    Kit kit;
    int blockers = 0;  // laid on the first rack
};
std::optional<DailyPlan> dailyPlan(std::string_view date, std::string* error = nullptr);

}  // namespace vz::daily
