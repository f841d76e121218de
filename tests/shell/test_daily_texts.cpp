// The daily battle's share text over a table of results, and the title
// menu's line about today's battle at given UTC times.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/log.h"
#include "engine/storage.h"
#include "harness.h"
#include "rules/daily_plan.h"
#include "shell/daily_texts.h"

namespace vz::test {
namespace {

using daily::Outcome;

// Leaves `enemies` and `heroMax` at their defaults, so the 5 and the 20 in the expected texts are
// not set here.
DailyAttempt finished(int beaten, int hero, Outcome outcome, int score, const char* best, int bestScore) {
    DailyAttempt a;
    a.date = "2027-01-04";
    a.beaten = beaten;
    a.hero = hero;
    a.outcome = outcome;
    a.score = score;
    a.bestWord = best;
    a.bestScore = bestScore;
    return a;
}

TEST(DailyShareText, SaysTheDayTheScoreTheBestWordAndAGridOfTheEnemies) {
    // The grid has one cell for each of the five enemies: those beaten, then the one the hero fell
    // to, then those never met. With 2 beaten in a loss that is 2 + 1 + 2. A win has beaten cells
    // only, and the heart or HP figure follows the hero's health.
    const struct {
        const char* name;
        DailyAttempt attempt;
        const char* emoji;
        const char* plain;
    } cases[] = {
        {"a win with full health", finished(5, 20, Outcome::Won, 472, "quixote", 21),
         "Vorrik daily 2027-01-04: 5/5, 472 pts, best QUIXOTE 21\n🟩🟩🟩🟩🟩 ❤️ 20/20",
         "Vorrik daily 2027-01-04: 5/5, 472 pts, best QUIXOTE 21\n##### HP 20/20"},
        {"a loss at the third enemy", finished(2, 0, Outcome::Lost, 88, "hand", 9),
         "Vorrik daily 2027-01-04: 2/5, 88 pts, best HAND 9\n🟩🟩🟥⬛⬛ 💔 0/20",
         "Vorrik daily 2027-01-04: 2/5, 88 pts, best HAND 9\n##X.. HP 0/20"},
        {"no best word", finished(0, 0, Outcome::Lost, 0, "", 0),
         "Vorrik daily 2027-01-04: 0/5, 0 pts\n🟥⬛⬛⬛⬛ 💔 0/20",  // fell to the first
         "Vorrik daily 2027-01-04: 0/5, 0 pts\nX.... HP 0/20"},
        {"a narrow win", finished(5, 1, Outcome::Won, 201, "ox", 4),
         "Vorrik daily 2027-01-04: 5/5, 201 pts, best OX 4\n🟩🟩🟩🟩🟩 ❤️ 1/20",
         "Vorrik daily 2027-01-04: 5/5, 201 pts, best OX 4\n##### HP 1/20"},
    };
    for (const auto& c : cases) {
        // shareText() gives an optional. An empty one never equals a string, so a finished attempt
        // without a text fails here too.
        EXPECT_EQ(shareText(c.attempt), c.emoji) << c.name;
        EXPECT_EQ(shareText(c.attempt, ShareStyle::Plain), c.plain) << c.name;
    }
}

// The figures are those of a plausible battle, so the outcome Playing alone is what withholds the
// text.
TEST(DailyShareText, NothingToShareWhileTheAttemptGoesOn) {
    EXPECT_FALSE(shareText(finished(3, 9, Outcome::Playing, 120, "hand", 9)));
}

TEST(DailyShareText, AFinishedAttemptGoesToTheClipboardAndOneGoingOnDoesNot) {
    Harness h("daily-share");
    // The cast gives null for any other kind of clipboard, so the assertion must come before
    // `copied` is read.
    auto* clipboard = dynamic_cast<RecordingClipboard*>(h.engine->clipboard.get());
    ASSERT_NE(clipboard, nullptr) << "headless games keep the recording clipboard";
    EXPECT_FALSE(copyShareText(*clipboard, finished(3, 9, Outcome::Playing, 120, "hand", 9)));
    EXPECT_TRUE(clipboard->copied.empty());
    const DailyAttempt won = finished(5, 20, Outcome::Won, 472, "quixote", 21);
    EXPECT_TRUE(copyShareText(*clipboard, won));
    // Comparing the whole list shows that one text was copied, and that the refused attempt before
    // it added nothing.
    EXPECT_EQ(clipboard->copied, (std::vector<std::string>{*shareText(won)}));
}

// The time left is rounded up to whole minutes, and a part that is zero is left out. At 20:48
// there are 3 h 12 min to midnight. At 20:47:30 there are 3 h 12 min 30 s, shown as 13 min. One
// millisecond before midnight still shows 1 min.
TEST(DailyMenuText, TheTimeLeftToTheNextUtcDay) {
    // Day number times the length of a day is midnight UTC. At that very moment the whole new day
    // lies ahead, so the text says 24 h.
    const int64_t jan4 = daily::dayNumber({2027, 1, 4}) * daily::kDayMs;
    constexpr int64_t kMin = 60 * 1000, kHour = 60 * kMin;
    const struct {
        int64_t at;
        const char* text;
    } cases[] = {
        {jan4, "Next in 24 h"},
        {jan4 + 20 * kHour + 48 * kMin, "Next in 3 h 12 min"},
        {jan4 + 20 * kHour + 47 * kMin + 30000, "Next in 3 h 13 min"},  // a part minute counts whole
        {jan4 + 23 * kHour, "Next in 1 h"},
        {jan4 + 23 * kHour + 15 * kMin, "Next in 45 min"},
        {jan4 + daily::kDayMs - 1, "Next in 1 min"},  // never "0 min"
    };
    for (const auto& c : cases) EXPECT_EQ(nextDayText(c.at), c.text) << c.at - jan4;
}

// The time is handed in and never read from the clock, so one record can be asked about the same
// evening before, during and after the attempt.
TEST(DailyMenuText, TodaysStateFollowsTheRecordAndTheUtcDayHandedIn) {
    const std::filesystem::path dir = freshDir("daily-menu");
    auto log = std::make_shared<Log>();
    log->setEcho(false);
    Storage storage(log, dir);
    DailyRecord record(storage, *log);
    // 20:48 UTC on 4 January in milliseconds: whole hours since day 0 first, then the 48 minutes.
    const int64_t jan4Evening = (daily::dayNumber({2027, 1, 4}) * 24 + 20) * 60 * 60 * 1000 + 48 * 60 * 1000;
    EXPECT_EQ(dailyMenuText(record, jan4Evening).status, "Daily battle: not played");
    EXPECT_EQ(dailyMenuText(record, jan4Evening).next, "Next in 3 h 12 min");
    // Starting is enough to change the status; no progress has been stored yet.
    ASSERT_EQ(record.start("2027-01-04"), DailyRecord::Start::Fresh);
    EXPECT_EQ(dailyMenuText(record, jan4Evening).status, "Daily battle: in progress");
    DailyAttempt a = finished(5, 12, Outcome::Won, 142, "quixote", 21);
    record.update(a);
    EXPECT_EQ(dailyMenuText(record, jan4Evening).status, "Played: 142 pts");
    // Past midnight UTC it is a new day, not played yet.
    EXPECT_EQ(dailyMenuText(record, jan4Evening + 4 * 60 * 60 * 1000).status, "Daily battle: not played");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vz::test
