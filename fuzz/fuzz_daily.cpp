// The daily record file as the game meets it: read (or kept aside), asked
// for its board, streaks and a day's attempt, a day started and played on
// and the record written; a second read must find what the first wrote.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/storage.h"
#include "fuzz/fuzz_common.h"
#include "shell/daily_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto dir = vz::fuzz::scratchDir("daily");
    vz::fuzz::writeInput(dir, vz::DailyRecord::kFile, data, size);
    auto log = std::make_shared<vz::Log>();
    log->setEcho(false);
    vz::Storage storage(log, dir);
    storage.setDurable(false);
    size_t days = 0;
    int best = 0;
    {
        vz::DailyRecord record(storage, *log);
        auto byScore = record.history(vz::DailyRecord::Order::Score);
        VZ_FUZZ_CHECK(byScore.size() == record.history(vz::DailyRecord::Order::Date).size());
        for (size_t i = 1; i < byScore.size(); ++i) VZ_FUZZ_CHECK(byScore[i - 1].score >= byScore[i].score);
        for (const auto& a : byScore) {
            VZ_FUZZ_CHECK(a.beaten >= 0 && a.beaten <= a.enemies);
            VZ_FUZZ_CHECK(a.hero >= 0 && a.hero <= a.heroMax);
            VZ_FUZZ_CHECK(record.attempt(a.date) != nullptr);
        }
        VZ_FUZZ_CHECK(record.streak(20822) <= record.bestStreak());
        if (record.start("2027-01-04") == vz::DailyRecord::Start::Fresh) {
            vz::DailyAttempt a;
            a.date = "2027-01-04";
            a.score = 142;
            a.outcome = vz::daily::Outcome::Won;
            record.update(a);
        }
        record.notePractice("2027-01-04", 7);
        days = record.history(vz::DailyRecord::Order::Date).size();
        best = record.bestStreak();
    }
    vz::DailyRecord again(storage, *log);
    // An unreadable file is left alone and nothing is written over it.
    if (std::filesystem::is_regular_file(dir / vz::DailyRecord::kFile) && !log->contains("cannot be read")) {
        VZ_FUZZ_CHECK(again.history(vz::DailyRecord::Order::Date).size() == days);
        VZ_FUZZ_CHECK(again.bestStreak() == best);
    }
    return 0;
}
