// JSON saves: round trips that keep key order and unknown keys, absent and
// undecodable files, interrupted writes and moving a bad file aside.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/storage.h"
#include "scratch.h"

namespace vz::test {
namespace {

// Runs Storage against a scratch folder and checks the files on disk as well as what it returns.
// Most tests write a file through saveJson or straight into the folder, then read it with
// loadJson, whose JsonLoad carries a status, a value, an error and, for broken objects, a
// recovered record. Failed writes are produced with failWritesAfter, whose limit is lifted by
// passing nullopt. A few tests call readTextFile and parseJson directly to pin down their limits.
// sample() supplies the record that most round trips compare with.
Record sample() {
    Record r;
    // The keys are out of alphabetical order on purpose of the check: a sorting container would
    // give aFutureKeyWeDoNotKnow, alpha, mid, zeta and fail the order comparison.
    r["zeta"] = 1;
    r["alpha"] = {{"y", 2}, {"b", {1, 2, 3}}};
    r["aFutureKeyWeDoNotKnow"] = "keep me";
    r["mid"] = nullptr;
    return r;
}

// Lists keys in iteration order, for the top level of r only. Nested objects need a call of their
// own, as the round trip test does for "alpha".
std::vector<std::string> keys(const Record& r) {
    std::vector<std::string> out;
    for (auto it = r.begin(); it != r.end(); ++it) out.push_back(it.key());
    return out;
}

// googletest constructs a new fixture for each test, so every test has its own log and scratch
// folder objects. SetUp runs after the members are built, so log can already be used there.
struct StorageTest : ::testing::Test {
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
    // Asks savePath for the folder instead of repeating it, so the scan looks where the save
    // really went.
    for (const auto& f : std::filesystem::directory_iterator(s.savePath("settings.json").parent_path()))
        EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos)
            << "temp file left behind: " << f.path();

    // Saving again replaces the file whole.
    Record small{{"only", true}};
    // The equality check below would fail if old keys were merged in, since the record saved now
    // has only one.
    ASSERT_TRUE(s.saveJson("settings.json", small));
    EXPECT_EQ(s.loadJson("settings.json").value, small);
}

TEST_F(StorageTest, TheHookHearsOfSavesThatReachedTheDisk) {
    Storage s(log, dir.path());
    std::vector<std::string> heard;
    // heard is captured by reference, so it must stay alive for as long as s may save.
    s.afterSave = [&](const std::filesystem::path& p) { heard.push_back(p.filename().string()); };
    ASSERT_TRUE(s.saveJson("settings.json", sample()));
    // The sample is far longer than this as text, so the write stops partway.
    s.failWritesAfter(3);
    EXPECT_FALSE(s.saveJson("settings.json", sample()));
    // Comparing the whole list catches both a missing call for the first save and an extra one for
    // the second.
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
    // One case starts with a zero byte and is built with an explicit length of 3. Without the
    // length the string would end at that byte and merely repeat the empty case.
    for (const auto& text : cases) {
        dir.write("settings.json", text);
        JsonLoad r = Storage(log, dir.path()).loadJson("settings.json");
        // The message is cut to 40 characters because the nested case is over 400,000 characters
        // long.
        EXPECT_EQ(r.status, LoadStatus::Corrupt) << text.substr(0, 40);
        EXPECT_FALSE(r.error.empty()) << text.substr(0, 40);
    }
}

TEST_F(StorageTest, InterruptedSaveFailsAndKeepsThePreviousFile) {
    Storage s(log, dir.path());
    ASSERT_TRUE(s.saveJson("settings.json", sample()));
    // The raw text is kept so that the file can be compared byte for byte, and its length sets the
    // last cut below.
    std::string before = readAll(s.savePath("settings.json"));
    Record next = sample();
    next["zeta"] = 999999;
    // The cuts run from nothing written to almost everything. Changing 1 to 999999 makes the new
    // text five bytes longer than the old, so a cut at before.size() - 1 still falls short of the
    // end.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{10}, before.size() - 1}) {
        s.failWritesAfter(cut);
        EXPECT_FALSE(s.saveJson("settings.json", next)) << "cut after " << cut;
        EXPECT_EQ(readAll(s.savePath("settings.json")), before) << "cut after " << cut;
        JsonLoad old = s.loadJson("settings.json");
        ASSERT_EQ(old.status, LoadStatus::Ok) << "cut after " << cut;
        EXPECT_EQ(old.value, sample());
    }
    // Lifts the limit, to show that the same Storage saves normally after four failures.
    s.failWritesAfter(std::nullopt);
    ASSERT_TRUE(s.saveJson("settings.json", next));
    EXPECT_EQ(s.loadJson("settings.json").value, next);
}

TEST_F(StorageTest, QuarantineKeepsAFewGenerationsNewestFirst) {
    Storage s(log, dir.path());
    EXPECT_FALSE(s.quarantine("settings.json")) << "nothing to move";
    // Two more than are kept, so rotation has to drop some: contents 0 and 1 are pushed out, and 2
    // to n - 1 remain.
    const int n = Storage::kKeptGenerations + 2;
    for (int i = 0; i < n; ++i) {
        dir.write("settings.json", "{broken " + std::to_string(i));
        auto kept = s.quarantine("settings.json");
        ASSERT_TRUE(kept);
        // The newest file takes the name without a number, whatever was kept before it.
        EXPECT_EQ(kept->filename(), "settings.json.corrupt");
        // The bad file is moved, not copied, so the next load finds nothing under the original
        // name.
        EXPECT_EQ(s.loadJson("settings.json").status, LoadStatus::Absent);
    }
    EXPECT_EQ(readAll(dir / "settings.json.corrupt"), "{broken " + std::to_string(n - 1));
    // Starts at 1 because generation 0 has no number. Each step up in the number is one step back
    // in time, hence n - 1 - g.
    for (int g = 1; g < Storage::kKeptGenerations; ++g)
        EXPECT_EQ(readAll(dir / ("settings.json.corrupt." + std::to_string(g))),
                  "{broken " + std::to_string(n - 1 - g));
    EXPECT_FALSE(std::filesystem::exists(dir / ("settings.json.corrupt." + std::to_string(Storage::kKeptGenerations))))
        << "the oldest generations go";
}

TEST_F(StorageTest, QuarantineNeverWritesOverAFileKeptBefore) {
    // The oldest generation's name is held by a folder that can't be removed.
    std::filesystem::create_directories(
        dir / ("settings.json.corrupt." + std::to_string(Storage::kKeptGenerations - 1)) / "x");
    // Fills the remaining names, so there is no free slot and rotation would have to give up the
    // one that is blocked.
    for (int g = 0; g < Storage::kKeptGenerations - 1; ++g)
        dir.write(g ? "settings.json.corrupt." + std::to_string(g) : "settings.json.corrupt",
                  "kept " + std::to_string(g));
    dir.write("settings.json", "{new broken");
    Storage s(log, dir.path());
    // With the oldest slot stuck, the move is refused as a whole: the bad file stays in place and
    // each kept file keeps its name and content.
    EXPECT_FALSE(s.quarantine("settings.json"));
    EXPECT_EQ(readAll(dir / "settings.json"), "{new broken");
    for (int g = 0; g < Storage::kKeptGenerations - 1; ++g)
        EXPECT_EQ(readAll(dir / (g ? "settings.json.corrupt." + std::to_string(g) : "settings.json.corrupt")),
                  "kept " + std::to_string(g));
}

TEST_F(StorageTest, AFileThatCannotBeReadIsUnreadableNotCorrupt) {
    // A folder where the file should be: it exists, and every read fails.
    std::filesystem::create_directories(dir / "settings.json");
    JsonLoad r = Storage(log, dir.path()).loadJson("settings.json");
    EXPECT_EQ(r.status, LoadStatus::Unreadable);
    EXPECT_FALSE(r.error.empty());
}

// Each of these once aborted or stalled every start: read to the end of an
// endless device, or opened for reading with no writer.
TEST_F(StorageTest, OnlyRegularFilesOfASaneSizeAreRead) {
    // make creates the odd file at the given path, and said is a piece of text that the resulting
    // error must contain.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* said;
    };
    const Case cases[] = {
        {"linkToZero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }, "a device"},
        {"linkToRandom", [](const auto& p) { std::filesystem::create_symlink("/dev/urandom", p); }, "a device"},
        {"linkToFull", [](const auto& p) { std::filesystem::create_symlink("/dev/full", p); }, "a device"},
        {"pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a pipe"},
        // Sparse: five gigabytes of nothing, made without writing them.
        {"hugeSparse",
         [](const auto& p) {
             // resize_file works only on an existing file, so an empty one is created first.
             std::ofstream(p).close();
             std::filesystem::resize_file(p, 5ull << 30);
         },
         "larger than 16 MB"},
        {"justOverTheLimit",
         [](const auto& p) {
             std::ofstream(p) << "{}";
             // One byte over the limit. With the file of exactly kMaxReadBytes at the end of the
             // test, this fixes the boundary from both sides.
             std::filesystem::resize_file(p, kMaxReadBytes + 1);
         },
         "larger than 16 MB"},
    };
    for (const Case& c : cases) {
        auto path = dir / (std::string(c.name) + ".json");
        c.make(path);
        std::string error;
        EXPECT_FALSE(readTextFile(path, &error)) << c.name;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.name << ": " << error;
        // rename moves a link or pipe itself and not what it points to, so loadJson meets the same
        // object that readTextFile just refused.
        std::filesystem::rename(path, dir / "settings.json");
        JsonLoad r = Storage(log, dir.path()).loadJson("settings.json");
        EXPECT_EQ(r.status, LoadStatus::Unreadable) << c.name;
        std::filesystem::remove(dir / "settings.json");
    }
    // Spaces are not JSON, but readTextFile only returns text, so the size alone decides here.
    dir.write("limit.json", std::string(kMaxReadBytes, ' '));
    EXPECT_TRUE(readTextFile(dir / "limit.json")) << "a file of exactly the limit is read";
}

struct Recovery {
    const char* name;
    std::string text;
    const char* kept;  // the record recovered, as JSON, or "none"
};

TEST_F(StorageTest, WhatCanBeReadOfABrokenObjectIsRecovered) {
    const std::string whole = R"({"sfx":false,"currency":12,"boss":[{"name":"A"}],"levelsUnlocked":[1,2]})";
    // A member is recovered only when its value is known to be complete. In "cutAfterANumber" the
    // 12 ends the text and could be the start of 123, so it is dropped, while a following space
    // settles it. The cut list ends in "[1" and is dropped whole, not shortened. Numbers too large
    // for a double become the largest finite one with their sign kept, but the string "1e309" is
    // left alone.
    const Recovery cases[] = {
        {"lastByteMissing", whole.substr(0, whole.size() - 1),
         R"({"sfx":false,"currency":12,"boss":[{"name":"A"}],"levelsUnlocked":[1,2]})"},
        {"cutInsideAList", whole.substr(0, whole.find("[1,") + 2),
         R"({"sfx":false,"currency":12,"boss":[{"name":"A"}]})"},
        {"cutAfterANumber", R"({"sfx":false,"currency":12)", R"({"sfx":false})"},
        {"numberThenSpace", "{\"sfx\":false,\"currency\":12 \n", R"({"sfx":false,"currency":12})"},
        {"cutInsideAKey", R"({"sfx":false,"curr)", R"({"sfx":false})"},
        {"garbageAfterAMember", R"({"sfx":false,"currency":12 ]})", R"({"sfx":false,"currency":12})"},
        {"hugeNumber", R"({"currency":1e309,"level":-2e400,"x":"1e309"})",
         R"({"currency":1.7976931348623157e308,"level":-1.7976931348623157e308,"x":"1e309"})"},
        {"hugeNumberAndCut", R"({"currency":1e309,"level":3,"boss":[)",
         R"({"currency":1.7976931348623157e308,"level":3})"},
        {"notAnObject", "[1, 2, 3", "none"},
        {"nothingComplete", R"({"sfx":tr)", "none"},
        {"empty", "", "none"},
    };
    for (const Recovery& c : cases) {
        dir.write("settings.json", c.text);
        JsonLoad r = Storage(log, dir.path()).loadJson("settings.json");
        // Recovery never turns the status into Ok, even for "hugeNumber", whose text is a complete
        // object.
        EXPECT_EQ(r.status, LoadStatus::Corrupt) << c.name;
        if (std::string(c.kept) == "none") {
            EXPECT_FALSE(r.recovered) << c.name;
            continue;
        }
        // ASSERT and not EXPECT, because the next line dereferences the recovered record.
        ASSERT_TRUE(r.recovered) << c.name;
        EXPECT_EQ(*r.recovered, Record::parse(c.kept)) << c.name;
        EXPECT_FALSE(r.recoveredNote.empty()) << c.name;
    }
}

TEST_F(StorageTest, AHugeObjectOrDeepNestingStopsTheReadQuickly) {
    // A million keys in one object: each is compared with the ones before it.
    std::string wide = "{";
    // Each member ends with a comma, and the last comma is then overwritten by the closing brace.
    for (int i = 0; i < 1000000; ++i) wide += "\"k" + std::to_string(i) + "\":0,";
    wide.back() = '}';
    std::string error;
    EXPECT_FALSE(parseJson(wide, &error));
    EXPECT_EQ(error, "holds too many keys");
    // These brackets are never closed, so the error also shows that the depth limit is hit before
    // the missing end is noticed.
    EXPECT_FALSE(parseJson(std::string(100000, '['), &error));
    EXPECT_EQ(error, "nested too deeply");
    // A long list of objects is fine.
    std::string many = "[";
    for (int i = 0; i < 200000; ++i) many += "{\"a\":1},";
    many.back() = ']';
    auto r = parseJson(many);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 200000u);
}

TEST_F(StorageTest, ASaveThroughALinkReplacesItsTargetAndKeepsTheLink) {
    auto elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    dir.write("elsewhere/real.json", "{}");
    std::filesystem::create_directories(dir / "saves");
    // A relative link is resolved from the folder holding it, here saves, and not from the working
    // directory.
    std::filesystem::create_symlink("../elsewhere/real.json", dir / "saves" / "settings.json");
    Storage s(log, dir / "saves");
    std::vector<std::filesystem::path> heard;
    s.afterSave = [&](const std::filesystem::path& p) { heard.push_back(p); };
    ASSERT_TRUE(s.saveJson("settings.json", sample()));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "saves" / "settings.json")) << "the link stays";
    EXPECT_EQ(Record::parse(readAll(elsewhere / "real.json")), sample()) << "its target has the save";
    EXPECT_EQ(s.loadJson("settings.json").value, sample());
    ASSERT_EQ(heard.size(), 1u);
    // The hook is given the path inside the save folder, not the link's target.
    EXPECT_EQ(heard[0], dir / "saves" / "settings.json");
    for (const auto& f : std::filesystem::directory_iterator(elsewhere))
        EXPECT_EQ(f.path().filename(), "real.json") << "no temporary file left";

    // A killed run's temporary file beside the target goes at the next start.
    dir.write("elsewhere/real.json.tmp.99999999", "{");
    // The number in the name is above any pid Linux hands out, so no running process can own it.
    // The file is found although it lies in the target's folder, not in the save folder.
    EXPECT_EQ(s.removeStaleTemporaries("settings.json"), 1);

    // A link to nowhere yet: the save makes its target.
    std::filesystem::remove(elsewhere / "real.json");
    // is_symlink looks at the link itself and exists follows it, so together they show that the
    // link survived and now leads to a file.
    ASSERT_TRUE(s.saveJson("settings.json", sample()));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "saves" / "settings.json"));
    EXPECT_TRUE(std::filesystem::exists(elsewhere / "real.json"));
}

TEST_F(StorageTest, ASaveThatKeepsFailingIsSaidOnceAndAgainAfterItWorked) {
    // A folder cannot be created beneath a regular file, so every save under this path fails.
    auto blocked = dir.write("blocked", "a file where the save folder should be");
    Storage s(log, blocked / "saves");
    log->clear();
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(s.saveJson("settings.json", sample()));
    EXPECT_EQ(log->lines().size(), 1u);
    EXPECT_NE(log->lines()[0].find("cannot write"), std::string::npos) << log->lines()[0];
    EXPECT_FALSE(s.writeProblem().empty());

    s.setSaveDir(dir / "fine");
    ASSERT_TRUE(s.saveJson("settings.json", sample()));
    // A successful save clears the remembered problem, which lets the next failure be logged
    // again.
    EXPECT_TRUE(s.writeProblem().empty());
    s.setSaveDir(blocked / "saves");
    log->clear();
    EXPECT_FALSE(s.saveJson("settings.json", sample()));
    EXPECT_EQ(log->lines().size(), 1u) << "said again once it had worked in between";
}

TEST_F(StorageTest, AFailedFirstSaveDoesNotSpeakOfAPreviousFile) {
    Storage s(log, dir.path());
    // With a limit of 0 and no earlier save, there is no older file for the message to mention.
    s.failWritesAfter(0);
    log->clear();
    EXPECT_FALSE(s.saveJson("settings.json", sample()));
    EXPECT_TRUE(log->contains("nothing is saved yet"));
    EXPECT_FALSE(log->contains("previous file"));
}

TEST_F(StorageTest, TemporarySavesOfGoneProcessesAreRemoved) {
    // A child that has exited: its pid names no process any more.
    pid_t gone = ::fork();
    // _exit skips destructors and exit handlers, so the child cannot clean up the scratch folder
    // that the parent still uses.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The child has been waited for by now. Until then it would remain as a zombie and its pid
    // would still exist.
    const std::string goneTmp = "settings.json.tmp." + std::to_string(gone);
    // The parent of the test process serves as a pid that is still running.
    const std::string liveTmp = "settings.json.tmp." + std::to_string(::getppid());
    for (const std::string& f :
         {goneTmp, liveTmp, std::string("settings.json.tmp.x1"), std::string("other.json.tmp.1")})
        dir.write(f, "{");
    dir.write("settings.json", "{}");
    Storage s(log, dir.path());
    // Only one of the four names qualifies: the others belong to a live process, have a suffix
    // that is not a number, or go with a different save file.
    EXPECT_EQ(s.removeStaleTemporaries("settings.json"), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / goneTmp));
    EXPECT_TRUE(std::filesystem::exists(dir / liveTmp)) << "a running process may be mid-save";
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.tmp.x1")) << "not a temporary save of ours";
    EXPECT_TRUE(std::filesystem::exists(dir / "other.json.tmp.1"));
    EXPECT_EQ(readAll(dir / "settings.json"), "{}");
}

}  // namespace
}  // namespace vz::test
