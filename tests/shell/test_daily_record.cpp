// The daily record: one counted attempt a day that a left battle resumes,
// practice rounds beside it, the streak and the player's board, and a
// damaged daily.json kept aside without touching the save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "board/word_checker.h"
#include "engine/log.h"
#include "engine/storage.h"
#include "harness.h"
#include "rules/daily_plan.h"
#include "rules/run_log.h"
#include "shell/daily_record.h"

namespace vz::test {
namespace {

namespace fs = std::filesystem;
using daily::Outcome;

// Reads in binary so that damaged bytes compare exactly. A missing file gives an empty string
// instead of an error, so a comparison with known text still fails as it should.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The parsed date is dereferenced unchecked, so pass only days that are on the calendar.
int64_t dayOf(const std::string& date) { return daily::dayNumber(*daily::parseDate(date)); }

// Sets neither `day` nor `log`, so a record given this attempt has to find its entry by the date
// text. Tests that need a run log fill it in afterwards.
DailyAttempt result(const std::string& date, int score, Outcome outcome, int beaten = 5, int hero = 12) {
    DailyAttempt a;
    a.date = date;
    a.score = score;
    a.outcome = outcome;
    a.beaten = beaten;
    a.hero = hero;
    a.bestWord = "quixote";
    a.bestScore = 21;
    return a;
}

// Each test gets its own folder and storage. Building a second DailyRecord on the same storage
// stands for the next run of the game: it knows only what the first one wrote to daily.json.
class DailyRecordTest : public ::testing::Test {
protected:
    DailyRecordTest() : dir(freshDir("daily-record")), log(std::make_shared<Log>()), storage(log, dir) {
        log->setEcho(false);
    }
    // A day played to its end with `score`.
    void play(DailyRecord& r, const std::string& date, int score) {
        // start() has to come first, because update() ignores a day that was never started. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_EQ(r.start(date), DailyRecord::Start::Fresh) << date;
        r.update(result(date, score, Outcome::Won));
    }
    // Members are built in the order they are declared, and `storage` takes both `log` and `dir`,
    // so it has to stay last.
    fs::path dir;
    std::shared_ptr<Log> log;
    Storage storage;
};

// Follows one day through all its states: Fresh on the first start, Resume while the outcome is
// Playing, and Done once a result is in. Each change of run is played by a new DailyRecord reading
// the file.
TEST_F(DailyRecordTest, ALeftAttemptResumesInALaterRunAndNeverGivesASecondTry) {
    {
        DailyRecord r(storage, *log);
        EXPECT_EQ(r.attempt("2027-01-04"), nullptr);
        ASSERT_EQ(r.start("2027-01-04"), DailyRecord::Start::Fresh);
        EXPECT_TRUE(fs::exists(dir / "daily.json")) << "counted before the first move";
        // The outcome Playing is what keeps the day open. The score of 64 and the log are progress
        // that the next run must find again.
        DailyAttempt midway = result("2027-01-04", 64, Outcome::Playing, 2, 15);
        midway.log = R"({"day":"2027-01-04"})";
        r.update(midway);
    }  // the game is closed mid-battle
    DailyRecord r(storage, *log);
    EXPECT_EQ(r.start("2027-01-04"), DailyRecord::Start::Resume);
    // The lookup gives a pointer, null for a day without an attempt, so it is asserted before its
    // fields are read.
    const DailyAttempt* a = r.attempt("2027-01-04");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->score, 64);
    EXPECT_EQ(a->beaten, 2);
    EXPECT_EQ(a->hero, 15);
    EXPECT_EQ(a->log, R"({"day":"2027-01-04"})");
    EXPECT_FALSE(a->finished());

    r.update(result("2027-01-04", 142, Outcome::Won));
    EXPECT_EQ(r.start("2027-01-04"), DailyRecord::Start::Done);
    // Whatever is played after the end is practice: the counted score stays.
    r.update(result("2027-01-04", 400, Outcome::Won));
    // Two rounds of 400 and 90 must give a count of 2 and a best of 400: the lower, later round
    // raises the count but leaves the best alone.
    r.notePractice("2027-01-04", 400);
    r.notePractice("2027-01-04", 90);
    // Read back from the file, so the refused 400 is shown to have changed neither the memory nor
    // the disk.
    DailyRecord later(storage, *log);
    ASSERT_NE(later.attempt("2027-01-04"), nullptr);
    EXPECT_EQ(later.attempt("2027-01-04")->score, 142);
    EXPECT_EQ(later.attempt("2027-01-04")->bestWord, "quixote");
    EXPECT_EQ(later.practiceRounds("2027-01-04"), 2);
    EXPECT_EQ(later.practiceBest("2027-01-04"), 400);
    // Practice is kept beside the attempt and adds no row of its own to the board.
    EXPECT_EQ(later.history(DailyRecord::Order::Score).size(), 1u);
}

// Three kinds of bad day: one never started, one that has the form of a date but is not on the
// calendar (30 February), and text that is no date. A real day in 1999 is refused too, so the
// calendar check has a lower limit.
TEST_F(DailyRecordTest, ProgressOfADayNeverStartedOrNotOnTheCalendarIsIgnored) {
    DailyRecord r(storage, *log);
    r.update(result("2027-01-05", 99, Outcome::Won));
    EXPECT_EQ(r.attempt("2027-01-05"), nullptr);
    EXPECT_EQ(r.start("2027-02-30"), DailyRecord::Start::BadDate);
    EXPECT_EQ(r.start("1999-12-31"), DailyRecord::Start::BadDate);
    r.notePractice("yesterday", 5);
    EXPECT_TRUE(r.history(DailyRecord::Order::Date).empty());
    // Neither building the record nor a refused call may create the file.
    EXPECT_FALSE(fs::exists(dir / "daily.json"));
}

// The days form a run of two (28 and 29 December), a gap on the 30th, and a run of four (31
// December to 3 January).
TEST_F(DailyRecordTest, StreakCountsDaysInARowAndTodayUnplayedDoesNotBreakIt) {
    DailyRecord r(storage, *log);
    for (const char* d : {"2026-12-28", "2026-12-29", "2026-12-31", "2027-01-01", "2027-01-02", "2027-01-03"})
        play(r, d, 100);
    r.notePractice("2026-12-30", 50);  // practice alone does not mend the gap
    // A streak ends at the day asked about, or at the day before if that one is unplayed. For 30
    // December this gives the 28th and 29th, so 2. For 31 December it gives 1, as the days played
    // after it do not count.
    const struct {
        const char* today;
        int streak;
    } cases[] = {
        {"2027-01-03", 4},  // played today
        {"2027-01-04", 4},  // not yet played today: yesterday's run stands
        {"2027-01-05", 0},  // a whole day missed
        {"2026-12-30", 2},  // the gap day itself, unplayed
        {"2026-12-31", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(r.streak(dayOf(c.today)), c.streak) << c.today;
    EXPECT_EQ(r.bestStreak(), 4);
    // The fifth day in a row lengthens the current run and lifts the best streak from 4 to 5,
    // which the reloaded record must find as well.
    play(r, "2027-01-04", 100);
    EXPECT_EQ(r.streak(dayOf("2027-01-04")), 5);
    // Crossing a year and a month end counts by day numbers, not by dates' digits.
    DailyRecord again(storage, *log);
    EXPECT_EQ(again.bestStreak(), 5);
}

// The days are played out of date order, so both lists have to be sorted and cannot just repeat
// the order of play. The two scores of 300 show the tie rule: the earlier day comes first.
TEST_F(DailyRecordTest, TheBoardListsTheBestScoreFirstOrTheLatestDayFirst) {
    DailyRecord r(storage, *log);
    play(r, "2027-01-02", 300);
    play(r, "2027-01-01", 142);
    play(r, "2027-01-03", 300);
    ASSERT_EQ(r.start("2027-01-04"), DailyRecord::Start::Fresh);  // left at once: counted, 0 points
    auto dates = [](const std::vector<DailyAttempt>& list) {
        std::vector<std::string> out;
        for (const auto& a : list) out.push_back(a.date);
        return out;
    };
    EXPECT_EQ(dates(r.history(DailyRecord::Order::Score)),
              (std::vector<std::string>{"2027-01-02", "2027-01-03", "2027-01-01", "2027-01-04"}));
    EXPECT_EQ(dates(r.history(DailyRecord::Order::Date)),
              (std::vector<std::string>{"2027-01-04", "2027-01-03", "2027-01-02", "2027-01-01"}));
}

// Joins the real battle to the record: the attempt is made from a battle and the actions applied
// to it, and its log must replay under the same word list.
TEST_F(DailyRecordTest, AnAttemptOfABattleCarriesItsFiguresAndALogThatReplays) {
    WordChecker words;
    words.loadFile(std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt");
    auto plan = daily::dailyPlan("2027-01-04");
    ASSERT_TRUE(plan);
    daily::DailyBattle battle(*plan, words);
    // Neither action beats an enemy or costs health, which is why the attempt still shows 20 of 20
    // and is unfinished. apply() gives a false value when an action is accepted.
    std::vector<daily::Action> actions{daily::Action::shuffle(), daily::Action::use(daily::PowerUp::Shield)};
    for (const auto& a : actions) ASSERT_FALSE(battle.apply(a));
    const DailyAttempt a = attemptOf(battle, actions, "", 0);
    EXPECT_EQ(a.date, "2027-01-04");
    EXPECT_EQ(a.day, dayOf("2027-01-04"));
    EXPECT_EQ(a.enemies, 5);
    EXPECT_EQ(a.hero, 20);
    EXPECT_EQ(a.heroMax, 20);
    EXPECT_FALSE(a.finished());
    std::string why;
    // The log must give back the same actions in the same order. `why` carries the reader's reason
    // into the failure message.
    auto runLog = daily::readRunLog(a.log, &why);
    ASSERT_TRUE(runLog) << why;
    EXPECT_EQ(runLog->actions, actions);
    EXPECT_TRUE(daily::replay(*runLog, words).ok);
}

TEST_F(DailyRecordTest, OnlyTheLatestDaysKeepTheirRunLogs) {
    DailyRecord r(storage, *log);
    const int64_t first = dayOf("2026-11-01");
    // Five days more than the record keeps logs for, so exactly the five oldest must lose theirs.
    // The count follows the constant if it changes.
    const int days = DailyRecord::kKeptLogs + 5;
    for (int i = 0; i < days; ++i) {
        // Dates are made from consecutive day numbers, so the run crosses month ends without
        // naming a day that does not exist.
        const std::string date = daily::dateText(daily::dateOfDay(first + i));
        ASSERT_EQ(r.start(date), DailyRecord::Start::Fresh);
        DailyAttempt a = result(date, 100 + i, Outcome::Won);
        a.log = "log of " + date;
        r.update(a);
    }
    DailyRecord again(storage, *log);
    auto board = again.history(DailyRecord::Order::Date);
    ASSERT_EQ(board.size(), static_cast<size_t>(days)) << "every day stays on the board";
    for (int i = 0; i < days; ++i) {
        // The board is newest first while `i` counts from the oldest day, so the index is turned
        // round: day 0 is the last row, and the last day is row 0.
        const DailyAttempt& a = board[static_cast<size_t>(days - 1 - i)];
        EXPECT_EQ(a.score, 100 + i);
        EXPECT_EQ(a.log.empty(), i < 5) << a.date;
    }
}

TEST_F(DailyRecordTest, DaysOfTheWrongShapeAreLeftOutAndTheRestKept) {
    // The unnamed stream closes at the end of this statement, so the whole file is on disk before
    // the record reads it.
    std::ofstream(dir / "daily.json") << R"({"days":[
        {"date":"2027-01-02","attempt":{"score":142,"beaten":9,"enemies":5,"hero":-3,"outcome":"won",
                                        "bestWord":"QUIX0TE","bestScore":21}},
        {"date":"2027-01-02","attempt":{"score":999,"outcome":"won"}},
        {"date":"2027-13-01","attempt":{"score":5}},
        {"date":"2027-01-03","attempt":{"score":"lots","outcome":"surrendered"}},
        {"date":"2027-01-04","attempt":[]}, "2027-01-05", {"attempt":{"score":1}}]})";
    DailyRecord r(storage, *log);
    auto board = r.history(DailyRecord::Order::Date);
    // Only 2 and 3 January survive. The second entry for the 2nd, the month 13, the attempt that
    // is a list, the bare string and the entry without a date are all dropped.
    ASSERT_EQ(board.size(), 2u);
    const DailyAttempt* a = r.attempt("2027-01-02");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->score, 142) << "the first entry of a day stands";
    // Figures are brought into range: 9 beaten of 5 enemies becomes 5, and a hero at -3 becomes 0.
    // A best word with a digit in it is dropped together with its score.
    EXPECT_EQ(a->beaten, 5);
    EXPECT_EQ(a->hero, 0);
    EXPECT_EQ(a->bestWord, "");
    EXPECT_EQ(a->bestScore, 0);
    const DailyAttempt* b = r.attempt("2027-01-03");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->score, 0);
    EXPECT_TRUE(b->finished()) << "an outcome it cannot name spends the day's try";
    EXPECT_EQ(r.start("2027-01-03"), DailyRecord::Start::Done);
    // The entry whose attempt was a list left nothing behind, so that day can still be played.
    EXPECT_EQ(r.start("2027-01-04"), DailyRecord::Start::Fresh);
}

// A record that does not decode goes aside whole and a fresh one starts; the
// save beside it is never read nor written for it.
class DailyRecordDamaged : public DailyRecordTest, public ::testing::WithParamInterface<const char*> {};

// The save is written first, so its bytes can be compared after the record has been moved aside,
// started afresh and read again.
TEST_P(DailyRecordDamaged, IsKeptAsideAndTheSaveStaysAsItWas) {
    const std::string save = R"({"currency":1234,"level":7})";
    std::ofstream(dir / "settings.json", std::ios::binary) << save;
    const std::string damaged = GetParam();
    std::ofstream(dir / "daily.json", std::ios::binary) << damaged;

    DailyRecord r(storage, *log);
    EXPECT_TRUE(r.history(DailyRecord::Order::Date).empty());
    // Checked before anything is played: the damaged bytes must already be aside when the
    // constructor returns.
    EXPECT_EQ(slurp(dir / "daily.json.corrupt"), damaged);
    EXPECT_TRUE(log->contains("kept aside as daily.json.corrupt"));
    play(r, "2027-01-04", 142);
    DailyRecord again(storage, *log);
    ASSERT_NE(again.attempt("2027-01-04"), nullptr);
    EXPECT_EQ(again.attempt("2027-01-04")->score, 142);
    EXPECT_EQ(slurp(dir / "settings.json"), save);
    EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt"));
}

// The second and third texts are valid JSON of the wrong shape, so parsing alone does not decide
// whether a record decodes.
INSTANTIATE_TEST_SUITE_P(Files, DailyRecordDamaged,
                         ::testing::Values(R"({"days":[{"date":"2027-01-04","attempt":{"sc)",  // cut short
                                           "[1,2,3]",                                          // not an object
                                           R"({"days":{"2027-01-04":{"score":2}}})",           // not a list
                                           "\x01\xff garbage"));

// A folder where the file should be: unreadable, so it is neither moved nor written over.
TEST_F(DailyRecordTest, AnUnreadableFileIsLeftAsItIs) {
    fs::create_directories(dir / "daily.json");
    DailyRecord r(storage, *log);
    // The day still starts in memory, although nothing can be stored under that name.
    EXPECT_EQ(r.start("2027-01-04"), DailyRecord::Start::Fresh);
    EXPECT_TRUE(fs::is_directory(dir / "daily.json"));
    EXPECT_FALSE(fs::exists(dir / "daily.json.corrupt"));
    EXPECT_TRUE(log->contains("cannot be read"));
}

TEST(DailyRecordOfGame, IsTheGamesOwnAndLivesBesideTheSave) {
    Harness h("daily-record-game");
    h.start();
    ASSERT_EQ(h.game->dailyRecord().start("2027-01-04"), DailyRecord::Start::Fresh);
    // Compares addresses: both calls must give the same object, or an attempt started through one
    // would be unknown to the other.
    EXPECT_EQ(&h.game->dailyRecord(), &h.game->dailyRecord());
    EXPECT_TRUE(fs::exists(h.saveDir / "daily.json"));
}

}  // namespace
}  // namespace vz::test
