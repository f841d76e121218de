#pragma once
// The daily battle's run log: the day, the rule version, every action in
// order and the result the player's game reached. Written and read as JSON;
// the log comes from outside (a player's device, a server's upload), so
// the reader checks its size, every type and every range, and refuses what
// it cannot take whole. replay() plays a log with the rules alone.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/word_checker.h"
#include "rules/daily_battle.h"

namespace vz::daily {

inline constexpr size_t kMaxLogBytes = 256 * 1024;
inline constexpr size_t kMaxActions = 2000;

struct RunLog {
    std::string day;
    int rules = kRuleVersion;
    std::vector<Action> actions;
    Result claimed;
    friend bool operator==(const RunLog&, const RunLog&) = default;
};

// One JSON object on one line.
std::string writeRunLog(const RunLog& log);
// The log, or nothing with the reason in `error`.
std::optional<RunLog> readRunLog(std::string_view text, std::string* error);

struct Replay {
    bool ok = false;     // every action taken and the claimed result reached
    Result result;       // what the actions reached (up to a refusal)
    std::string reason;  // why not ok
    // The action refused, 0-based; none when the log itself was refused or
    // every action was taken.
    std::optional<size_t> refusedAt;
};
Replay replay(const RunLog& log, const WordChecker& dictionary);
// replay's verdict as one JSON line: day, score, healths, ok or the reason.
std::string replayLine(const RunLog* log, const Replay& r);

// A finished battle's log with its result claimed.
RunLog logOf(const DailyBattle& battle, const std::vector<Action>& actions);

}  // namespace vz::daily
