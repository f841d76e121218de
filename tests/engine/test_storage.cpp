// JSON saves: round trips that keep key order and unknown keys, absent and
// undecodable files, interrupted writes and moving a bad file aside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/storage.h"
#include "scratch.h"

namespace vz::test {
namespace {

// Neither level is in alphabetical order ("zeta" before "alpha", "y" before "b"), so a container
// or writer that sorts keys is caught. The null value checks that a key without content survives
// too.
Record sample() {
    Record r;
    r["zeta"] = 1;
    r["alpha"] = {{"y", 2}, {"b", {1, 2, 3}}};
    r["aFutureKeyWeDoNotKnow"] = "keep me";
    r["mid"] = nullptr;
    return r;
}

// Lists the keys in iteration order, so a test can compare the order itself and not just the
// content.
std::vector<std::string> keys(const Record& r) {
    std::vector<std::string> out;
    for (auto it = r.begin(); it != r.end(); ++it) out.push_back(it.key());
    return out;
}

struct StorageTest : ::testing::Test {
    // Runs after the members below are constructed, so log is already set here.
    void SetUp() override { log->setEcho(false); }
    std::shared_ptr<Log> log = std::make_shared<Log>();
    ScratchDir dir;
};

TEST_F(StorageTest, SaveThenLoadKeepsOrderAndUnknownKeys) {
    Storage s(log, dir / "not/yet/there");  // the save folder is made on first save
    ASSERT_TRUE(s.saveJson("settings.json", sample()));
    JsonLoad back = s.loadJson("settings.json");
    ASSERT_EQ(back.status, LoadStatus::Ok);
    EXPECT_EQ(back.value, sample());
    EXPECT_EQ(keys(back.value), (std::vector<std::string>{"zeta", "alpha", "aFutureKeyWeDoNotKnow", "mid"}));
    EXPECT_EQ(keys(back.value["alpha"]), (std::vector<std::string>{"y", "b"}));
    // The folder is taken from savePath because the save sits below the scratch root, and a
    // leftover would be beside it.
    for (const auto& f : std::filesystem::directory_iterator(s.savePath("settings.json").parent_path()))
        EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos)
            << "temp file left behind: " << f.path();

    // Saving again replaces the file whole.
    Record small{{"only", true}};
    ASSERT_TRUE(s.saveJson("settings.json", small));
    EXPECT_EQ(s.loadJson("settings.json").value, small);
}

TEST_F(StorageTest, TheHookHearsOfSavesThatReachedTheDisk) {
    Storage s(log, dir.path());
    std::vector<std::string> heard;
    s.afterSave = [&](const std::filesystem::path& p) { heard.push_back(p.filename().string()); };
    ASSERT_TRUE(s.saveJson("settings.json", sample()));
    // The write is cut after 3 bytes, far short of the sample, so this save fails and the hook
    // must stay silent.
    s.failWritesAfter(3);
    EXPECT_FALSE(s.saveJson("settings.json", sample()));
    EXPECT_EQ(heard, std::vector<std::string>{"settings.json"}) << "a failed save is not reported";
}

TEST_F(StorageTest, AbsentFileLoadsAsAbsent) {
    Storage s(log, dir.path());
    JsonLoad r = s.loadJson("settings.json");
    EXPECT_EQ(r.status, LoadStatus::Absent);
    EXPECT_TRUE(r.value.is_null());
}

TEST_F(StorageTest, UndecodableFileLoadsAsCorrupt) {
    // The last one nests deeper than copying or writing it back could recurse.
    const std::string cases[] = {
        "not json at all",    "",
        "{\"currency\": 12",  std::string("\x00\x01\x02", 3),
        "{\"a\":1} trailing", "{\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}"};
    // The three-byte case is built with an explicit length because its first byte is zero; from
    // the literal alone the string would be empty, repeating the case before it.
    for (const auto& text : cases) {
        dir.write("settings.json", text);
        JsonLoad r = Storage(log, dir.path()).loadJson("settings.json");
        // The message is cut to 40 characters because the nested case is 400,006 long.
        EXPECT_EQ(r.status, LoadStatus::Corrupt) << text.substr(0, 40);
        EXPECT_FALSE(r.error.empty()) << text.substr(0, 40);
    }
}

TEST_F(StorageTest, InterruptedSaveFailsAndKeepsThePreviousFile) {
    Storage s(log, dir.path());
    ASSERT_TRUE(s.saveJson("settings.json", sample()));
    std::string before = readAll(s.savePath("settings.json"));
    Record next = sample();
    // Going from 1 to 999999 makes the new text five characters longer than the old, so even the
    // cut at before.size() - 1 falls before its end.
    next["zeta"] = 999999;
    for (size_t cut : {size_t{0}, size_t{1}, size_t{10}, before.size() - 1}) {
        s.failWritesAfter(cut);
        EXPECT_FALSE(s.saveJson("settings.json", next)) << "cut after " << cut;
        // Compares raw bytes, so even a rewrite with equal content but other formatting would
        // fail.
        EXPECT_EQ(readAll(s.savePath("settings.json")), before) << "cut after " << cut;
        JsonLoad old = s.loadJson("settings.json");
        ASSERT_EQ(old.status, LoadStatus::Ok) << "cut after " << cut;
        EXPECT_EQ(old.value, sample());
    }
    // Lifts the write limit, showing that the failed attempts leave nothing behind that blocks a
    // later save.
    s.failWritesAfter(std::nullopt);
    ASSERT_TRUE(s.saveJson("settings.json", next));
    EXPECT_EQ(s.loadJson("settings.json").value, next);
}

TEST_F(StorageTest, QuarantineKeepsAFewGenerationsNewestFirst) {
    Storage s(log, dir.path());
    EXPECT_FALSE(s.quarantine("settings.json")) << "nothing to move";
    // Two more than are kept, so the last rounds have to push old generations out. The number in
    // each text tells which round it came from.
    const int n = Storage::kKeptGenerations + 2;
    for (int i = 0; i < n; ++i) {
        dir.write("settings.json", "{broken " + std::to_string(i));
        auto kept = s.quarantine("settings.json");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->filename(), "settings.json.corrupt");
        // The file is moved, not copied: the original name is free again after each round.
        EXPECT_EQ(s.loadJson("settings.json").status, LoadStatus::Absent);
    }
    EXPECT_EQ(readAll(dir / "settings.json.corrupt"), "{broken " + std::to_string(n - 1));
    // The unnumbered file is the newest and higher suffixes are older. If three were kept, n would
    // be 5: the plain name holds 4, ".1" holds 3, ".2" holds 2, and 0 and 1 are gone.
    for (int g = 1; g < Storage::kKeptGenerations; ++g)
        EXPECT_EQ(readAll(dir / ("settings.json.corrupt." + std::to_string(g))),
                  "{broken " + std::to_string(n - 1 - g));
    EXPECT_FALSE(std::filesystem::exists(dir / ("settings.json.corrupt." + std::to_string(Storage::kKeptGenerations))))
        << "the oldest generations go";
}

TEST_F(StorageTest, AFileThatCannotBeReadIsUnreadableNotCorrupt) {
    // A folder where the file should be: it exists, and every read fails.
    std::filesystem::create_directories(dir / "settings.json");
    JsonLoad r = Storage(log, dir.path()).loadJson("settings.json");
    // The contents were never seen, so nothing can be said about whether they decode.
    EXPECT_EQ(r.status, LoadStatus::Unreadable);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(StorageTest, TemporarySavesOfGoneProcessesAreRemoved) {
    // A child that has exited: its pid names no process any more.
    pid_t gone = ::fork();
    // _exit leaves the child without running exit handlers or flushing output buffers copied from
    // the test process.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The child has been waited for by now. Before that it would linger as a zombie and its pid
    // would still count as existing.
    const std::string goneTmp = "settings.json.tmp." + std::to_string(gone);
    // The parent is a process that is running and is not this one, so its file stands for another
    // program's save in progress.
    const std::string liveTmp = "settings.json.tmp." + std::to_string(::getppid());
    for (const std::string& f :
         {goneTmp, liveTmp, std::string("settings.json.tmp.x1"), std::string("other.json.tmp.1")})
        dir.write(f, "{");
    dir.write("settings.json", "{}");
    Storage s(log, dir.path());
    // Just goneTmp qualifies: liveTmp has a running owner, "x1" is no pid, and the last belongs to
    // another save.
    EXPECT_EQ(s.removeStaleTemporaries("settings.json"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / goneTmp));
    EXPECT_TRUE(std::filesystem::exists(dir / liveTmp)) << "a running process may be mid-save";
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.tmp.x1")) << "not a temporary save of ours";
    EXPECT_TRUE(std::filesystem::exists(dir / "other.json.tmp.1"));
    EXPECT_EQ(readAll(dir / "settings.json"), "{}");
}

}  // namespace
}  // namespace vz::test
