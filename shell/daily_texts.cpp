/*
 * Turns a recorded attempt into a line of figures with a row of marks under it, and the current
 * UTC time into the menu's status and countdown. The menu text looks up today's attempt through
 * the record, which may read its file on first use. Days change at UTC midnight in both the status
 * and the countdown.
 */
#include "shell/daily_texts.h"

#include <algorithm>

#include "rules/daily_plan.h"

namespace vz {

std::optional<std::string> shareText(const DailyAttempt& a, ShareStyle style) {
    if (!a.finished()) return std::nullopt;
    std::string out = "Vorrik daily " + a.date + ": " + std::to_string(a.beaten) + "/" + std::to_string(a.enemies) +
                      ", " + std::to_string(a.score) + " pts";
    if (!a.bestWord.empty()) {
        // Upper-cased in a copy, since the record keeps the word in lower case.
        std::string word = a.bestWord;
        std::transform(word.begin(), word.end(), word.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        out += ", best " + word + " " + std::to_string(a.bestScore);
    }
    const bool emoji = style == ShareStyle::Emoji;
    out += "\n";
    // One mark per enemy in line order: 2 beaten of 5 and then lost gives "##X.." in the plain
    // style.
    for (int i = 0; i < a.enemies; ++i) {
        if (i < a.beaten)
            out += emoji ? "\xF0\x9F\x9F\xA9" : "#";  // green square
        else if (i == a.beaten && a.outcome == daily::Outcome::Lost)
            out += emoji ? "\xF0\x9F\x9F\xA5" : "X";  // red square: the enemy the hero fell to
        else
            out += emoji ? "\xE2\xAC\x9B" : ".";  // black square: never reached
    }
    const std::string health = std::to_string(a.hero) + "/" + std::to_string(a.heroMax);
    if (emoji)
        out += (a.hero > 0 ? " \xE2\x9D\xA4\xEF\xB8\x8F " : " \xF0\x9F\x92\x94 ") + health;  // heart, broken heart
    else
        out += " HP " + health;
    return out;
}

bool copyShareText(Clipboard& clipboard, const DailyAttempt& attempt) {
    std::optional<std::string> text = shareText(attempt);
    // The clipboard is not touched when there is no text.
    return text && clipboard.copy(*text);
}

std::string nextDayText(int64_t utcMs) {
    const int64_t left = (daily::utcDay(utcMs) + 1) * daily::kDayMs - utcMs;
    // Rounds up: 1 ms left gives 1 minute, and 59 min 30 s gives 60, shown as "1 h" with the zero
    // minutes left out. Exactly at midnight a whole day is left, so it reads "24 h".
    const int64_t minutes = (left + 60000 - 1) / 60000;
    const int64_t hours = minutes / 60, rest = minutes % 60;
    std::string out = "Next in ";
    if (hours > 0) out += std::to_string(hours) + " h";
    if (hours > 0 && rest > 0) out += " ";
    if (rest > 0 || hours == 0) out += std::to_string(rest) + " min";
    return out;
}

DailyMenuText dailyMenuText(DailyRecord& record, int64_t utcMs) {
    DailyMenuText t;
    const std::string today = daily::dateText(daily::dateOfDay(daily::utcDay(utcMs)));
    // Looks up today only, so an attempt left unfinished yesterday shows as not played once the
    // UTC day has changed.
    const DailyAttempt* a = record.attempt(today);
    if (!a)
        t.status = "Daily battle: not played";
    else if (!a->finished())
        t.status = "Daily battle: in progress";
    else
        t.status = "Played: " + std::to_string(a->score) + " pts";
    t.next = nextDayText(utcMs);
    return t;
}

}  // namespace vz
