#pragma once
// The daily record: each day's one counted attempt at the daily battle (its
// score, enemies beaten, best word, run log, finished or still going), the
// practice rounds played after it (never counted), the streak of days in a
// row and the player's own board of past days. Kept in daily.json beside
// settings.json and written whole and atomically after every change, never
// with the settings' saves. Read the first time it is asked for; a file
// that does not decode is kept aside as daily.json.corrupt and a fresh
// record starts; one that cannot be read at all is left as it is and this
// run does not write the record.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rules/daily_battle.h"

namespace vz {

class Storage;
class Log;

struct DailyAttempt {
    std::string date;  // "YYYY-MM-DD"
    int64_t day = 0;   // its day number (rules/daily_plan.h)
    int score = 0;
    int beaten = 0;
    int enemies = 5;  // in the day's line
    int hero = 0;     // the hero's health left
    int heroMax = 20;
    daily::Outcome outcome = daily::Outcome::Playing;
    std::string bestWord;  // empty when no attack word was played
    int bestScore = 0;
    std::string log;  // the run log so far (rules/run_log.h), to resume or check it; empty for old days
    bool finished() const { return outcome != daily::Outcome::Playing; }
};

// The attempt as `battle` stands after `actions`, with the best attack word
// the screen saw (its own score, multiplier included).
DailyAttempt attemptOf(const daily::DailyBattle& battle, const std::vector<daily::Action>& actions,
                       const std::string& bestWord, int bestScore);

class DailyRecord {
public:
    static constexpr const char* kFile = "daily.json";
    // Run logs are kept for the latest days only: the board needs the
    // figures alone, and the file is written after every move.
    static constexpr int kKeptLogs = 30;

    DailyRecord(Storage& storage, Log& log) : storage_(storage), log_(log) {}
    DailyRecord(const DailyRecord&) = delete;
    DailyRecord& operator=(const DailyRecord&) = delete;

    // What starting the day's battle means: a fresh counted attempt (now
    // recorded, so leaving it never gives a second one), the one left
    // unfinished to resume from its log, or the day is done and any round
    // is practice. BadDate for a date not of the daily battle's calendar.
    enum class Start { Fresh, Resume, Done, BadDate };
    Start start(const std::string& date);
    // The counted attempt's progress; ignored unless that day's attempt was
    // started and is still going (a finished one never changes).
    void update(const DailyAttempt& progress);
    // A practice round finished on `date` (after its counted attempt).
    void notePractice(const std::string& date, int score);

    // The day's counted attempt, null when it has none.
    const DailyAttempt* attempt(const std::string& date);
    int practiceRounds(const std::string& date);
    int practiceBest(const std::string& date);

    // Days in a row with a counted attempt, up to `today` (a day number);
    // today not played yet leaves yesterday's run standing.
    int streak(int64_t today);
    int bestStreak();
    // Every counted attempt, the best score first (ties: the earlier day
    // first), or the latest day first.
    enum class Order { Score, Date };
    std::vector<DailyAttempt> history(Order order);

private:
    struct Day {
        bool counted = false;
        DailyAttempt attempt;
        int practice = 0, practiceBest = 0;
    };
    void ensureLoaded();
    void write();

    Storage& storage_;
    Log& log_;
    bool loaded_ = false;
    bool untouchable_ = false;  // the file could not be read: never write over it
    std::map<int64_t, Day> days_;
};

}  // namespace vz
