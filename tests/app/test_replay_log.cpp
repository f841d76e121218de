// --replay: a run log file checked by the rules alone, one JSON line out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/flags.h"
#include "app/replay_log.h"
#include "board/word_finder.h"
#include "rules/greedy_player.h"
#include "rules/run_log.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given, which matters for the file sized against the limit. The
// stream is a temporary, so the file is closed before its path is handed back.
fs::path writeFile(const std::string& name, const std::string& text) {
    const fs::path dir = fs::path(VZ_TEST_TMP) / "replay";
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
}

// Plays the day's battle with the greedy player and takes the log from the finished battle, so its
// claims are what its actions reach. The day must have a plan, since the result is dereferenced
// unchecked.
daily::RunLog playedLog(const std::string& day) {
    static const WordChecker words = [] {
        WordChecker w;
        w.loadFile(std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt");
        w.loadBlockedFile(std::string(VZ_SOURCE_DATA_DIR) + "/offensive_words.txt");
        return w;
    }();
    // Built from the word list, so it must come after it. Both are static and are made once for
    // all calls.
    static const WordFinder finder(words);
    daily::DailyBattle battle(*daily::dailyPlan(day), words);
    const std::vector<daily::Action> actions = daily::testing::playGreedy(battle, finder);
    return daily::logOf(battle, actions);
}

TEST(ReplayFlag, ALogThatReachesItsClaimPassesAndAnEditedOneFails) {
    const daily::RunLog log = playedLog("2027-01-04");
    const app::ReplayRun good = app::replayLogFile(writeFile("good.json", daily::writeRunLog(log)).string(), "");
    EXPECT_EQ(good.status, 0) << good.line;
    const auto line = nlohmann::json::parse(good.line);
    EXPECT_EQ(line["day"], "2027-01-04");
    EXPECT_EQ(line["score"], log.claimed.score);
    EXPECT_EQ(line["hero"], log.claimed.heroHealth);
    EXPECT_EQ(line["ok"], true);
    EXPECT_FALSE(line.contains("reason"));

    daily::RunLog edited = log;
    // Only the claim changes and the actions stay, so the replay ends one health short of it.
    edited.claimed.heroHealth += 1;
    const app::ReplayRun bad = app::replayLogFile(writeFile("edited.json", daily::writeRunLog(edited)).string(), "");
    EXPECT_EQ(bad.status, 1);
    const auto badLine = nlohmann::json::parse(bad.line);
    EXPECT_EQ(badLine["ok"], false);
    EXPECT_EQ(badLine["score"], log.claimed.score);  // what the actions do reach
    EXPECT_NE(badLine["reason"].get<std::string>().find("claims"), std::string::npos);

    const app::ReplayRun broken = app::replayLogFile(writeFile("broken.json", "{\"day\":").string(), "");
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(nlohmann::json::parse(broken.line)["reason"], "the log is not a JSON object");
    // Blanks are no JSON either, but the report speaks of the size, so that is judged before the
    // content.
    const app::ReplayRun huge =
        app::replayLogFile(writeFile("huge.json", std::string(daily::kMaxLogBytes + 10, ' ')).string(), "");
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.line.find("larger than"), std::string::npos);
}

TEST(ReplayFlag, RunsNothingElse) {
    const std::string path = writeFile("any.json", "{}").string();
    // An empty object is enough here, because parsing the flags only has to carry the path along.
    app::FlagResult ok = app::parseFlags({"--headless", "--replay", path});
    EXPECT_TRUE(ok.run()) << ok.err;  // --headless alone would need --frames
    EXPECT_EQ(ok.options.replayLog, path);
}

}  // namespace
}  // namespace vz
