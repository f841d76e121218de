#pragma once
// The daily battle's texts built from the record: the share text a player
// pastes anywhere, and what the title menu says about today's battle. Pure:
// the time comes in from the caller, in UTC ms since 1970.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/services.h"
#include "shell/daily_record.h"

namespace vz {

// Emoji squares, or plain characters for places that show no emoji.
enum class ShareStyle { Emoji, Plain };

// "Vorrik daily 2027-01-04: 5/5, 142 pts, best QUIXOTE 21" and under it one
// square per enemy (beaten, the one the hero fell to, never reached) and the
// hero's health left. Nothing for an attempt still going.
std::optional<std::string> shareText(const DailyAttempt& attempt, ShareStyle style = ShareStyle::Emoji);

// Copies the emoji share text of a finished attempt; false, and nothing
// copied, for one still going or when the platform took nothing.
bool copyShareText(Clipboard& clipboard, const DailyAttempt& attempt);

struct DailyMenuText {
    std::string status;  // "Daily battle: not played", "Played: 142 pts" ...
    std::string next;    // "Next in 3 h 12 min"
};
DailyMenuText dailyMenuText(DailyRecord& record, int64_t utcMs);
// The time until the next UTC day, whole minutes rounded up so it never reads 0.
std::string nextDayText(int64_t utcMs);

}  // namespace vz
