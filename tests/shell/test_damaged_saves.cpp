// Start-up meeting a damaged or hostile save file: what can't be read is
// left exactly as it was and the player is told; what can be read in part is
// kept aside and played on; lists and keys far beyond any real save are cut
// without flooding the log; a linked file keeps its link.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "harness.h"
#include "save_fixture.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// Reads to the end of the file, so it suits ordinary files only: on an endless device it would not
// return. A missing file gives an empty string.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Counts lines where contains() would only say whether there is one, so a test can insist that a
// warning came exactly once. A line with the fragment twice counts once.
int linesWith(Log& log, const std::string& fragment) {
    int n = 0;
    for (const auto& l : log.lines())
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

// One thing that can stand where the save should be. Both functions are handed the path of
// settings.json: `make` puts the thing there before the game starts, and `untouched` looks at it
// after the game has tried to save.
struct Hostile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    // True while the thing in the file's place is as it was made.
    std::function<bool(const std::filesystem::path&)> untouched;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const Hostile& c, std::ostream* os) { *os << c.name; }

// Looks at the link itself and never opens what it points to. The first test guards the second, as
// read_symlink() throws when the path is no longer a link.
bool linkTo(const std::filesystem::path& p, const char* to) {
    return std::filesystem::is_symlink(p) && std::filesystem::read_symlink(p) == to;
}

class HostileSave : public ::testing::TestWithParam<Hostile> {};

// Each once aborted every start (reading to the end of an endless device,
// or gigabytes into memory) or stalled it for good (a pipe with no writer).
TEST_P(HostileSave, IsLeftAsItIsAndThePlayerIsTold) {
    Harness h("save-hostile");
    const auto path = h.saveDir / "settings.json";
    // Has to come before start(), which is where the save is read.
    GetParam().make(path);
    // Quiets the console only. The lines are still recorded, and the count below depends on them.
    h.log().setEcho(false);
    h.start();
    h.runFor(1000);
    h.log().setEcho(true);
    EXPECT_EQ(h.game->g.currency, 200) << "a fresh record plays";
    EXPECT_EQ(linesWith(h.log(), "cannot be read"), 1) << "said once";
    // Saving must stay refused on every try. A single write that got through would replace the
    // link, pipe or huge file with a fresh record.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.game->writeSettings());
    EXPECT_TRUE(GetParam().untouched(path));
    // Such a thing is not moved aside either; it stays under its own name.
    EXPECT_FALSE(std::filesystem::exists(h.saveDir / "settings.json.corrupt"));
    Node* notice = h.find("saveNotice");
    ASSERT_NE(notice, nullptr) << "the title menu tells the player";
    EXPECT_NE(static_cast<Text*>(notice)->text().find("not being saved"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSave,
    ::testing::Values(Hostile{"linkToZero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); },
                              [](const auto& p) { return linkTo(p, "/dev/zero"); }},
                      Hostile{"linkToRandom", [](const auto& p) { std::filesystem::create_symlink("/dev/urandom", p); },
                              [](const auto& p) { return linkTo(p, "/dev/urandom"); }},
                      Hostile{"linkToFull", [](const auto& p) { std::filesystem::create_symlink("/dev/full", p); },
                              [](const auto& p) { return linkTo(p, "/dev/full"); }},
                      Hostile{"pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                              [](const auto& p) { return std::filesystem::is_fifo(p); }},
                      // Five gigabytes that take no room: sparse.
                      Hostile{"hugeSparse",
                              [](const auto& p) {
                                  // The unnamed stream is closed at the end of the statement, so
                                  // the text is on disk before the file is stretched. Its 900
                                  // differs from the fresh 200, so reading even the start of the
                                  // file would show in the test.
                                  std::ofstream(p) << "{\"currency\": 900";
                                  // 5 << 30 is 5368709120 bytes, more than a 32-bit int holds,
                                  // hence the unsigned long long.
                                  std::filesystem::resize_file(p, 5ull << 30);
                              },
                              [](const auto& p) { return std::filesystem::file_size(p) == (5ull << 30); }}),
    [](const auto& info) { return std::string(info.param.name); });

// With no name free to keep the damaged file under, the game may neither move it nor replace it.
// It plays on without saving and says so.
TEST(DamagedSave, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    Harness h("save-no-aside");
    // Every name it could be kept under is taken by a folder that can't go.
    std::filesystem::create_directories(h.saveDir / "settings.json.corrupt" / "x");
    // The plain name was taken above, and this takes the numbered ones from 1 to kKeptGenerations
    // - 1. The folder `x` inside keeps each one from being empty, so a plain remove or rename
    // cannot clear it away.
    for (int g = 1; g < Storage::kKeptGenerations; ++g)
        std::filesystem::create_directories(h.saveDir / ("settings.json.corrupt." + std::to_string(g)) / "x");
    const std::string text = "{not a save";
    h.writeSave(text);
    h.log().setEcho(false);
    h.start();
    h.log().setEcho(true);
    EXPECT_TRUE(h.log().contains("could not be moved aside; playing on without saving"));
    EXPECT_FALSE(h.game->writeSettings());
    // Compared after the refused write, so both start-up and saving have had their chance to
    // change the file.
    EXPECT_EQ(readAll(h.saveDir / "settings.json"), text);
    ASSERT_NE(h.find("saveNotice"), nullptr);
}

TEST(DamagedSave, ACutFileKeepsItsCompleteKeysAndTheOriginalGoesAside) {
    Harness h("save-cut");
    Record old = upToDate();
    old["currency"] = 4321;
    // The lists in the file count from 0 but the entries are asked for from 1: index 1 here is
    // levelEntry(2) below, and boss index 0 is bossEntry(1).
    old["levelsUnlocked"][1]["active"] = true;
    old["boss"][0]["isDefeated"] = true;
    std::string text = old.dump();
    // That byte is the closing brace, so every key before it is complete and all three changes
    // must survive.
    text.pop_back();  // the last byte lost
    h.writeSave(text);
    h.log().setEcho(false);
    fill(h);
    h.log().setEcho(true);
    EXPECT_EQ(h.game->g.currency, 4321);
    EXPECT_TRUE(h.game->loadedSettings.levelEntry(2).active);
    EXPECT_TRUE(h.game->loadedSettings.bossEntry(1).isDefeated);
    EXPECT_EQ(readAll(h.saveDir / "settings.json.corrupt"), text) << "the original is kept whole";
    EXPECT_TRUE(h.log().contains("kept aside as settings.json.corrupt, playing on with what it holds"));
    // Once the original is aside, saving works again, and the new file carries the rescued value.
    ASSERT_TRUE(h.game->writeSettings());
    EXPECT_EQ(h.savedFile()["currency"], 4321);
}

TEST(DamagedSave, NumbersBeyondRangeAreBroughtIntoIt) {
    Harness h("save-huge-number");
    Record old = upToDate();
    old["pool"] = 1;
    std::string text = old.dump();
    // Edited as text because a double cannot hold 1e309. The lengths 14 and 8 are those of the
    // searched fragments, so the record must start with a currency of 200 and a pool of 1. If a
    // fragment were not found, replace() would throw.
    text.replace(text.find("\"currency\":200"), 14, "\"currency\":1e309");
    text.replace(text.find("\"pool\":1"), 8, "\"pool\":-1e999");
    h.writeSave(text);
    h.log().setEcho(false);
    fill(h);
    h.log().setEcho(true);
    EXPECT_EQ(h.game->g.currency, std::numeric_limits<double>::max()) << "no upper bound: the largest there is";
    // -1e999 is brought up to the lower bound of 0, while the currency stops at the largest
    // double.
    EXPECT_EQ(h.game->loadedSettings.get(key::pool), 0);
    EXPECT_EQ(h.game->loadedSettings.json()["piggybank"], 5) << "the rest of the file is read";
    EXPECT_TRUE(std::filesystem::exists(h.saveDir / "settings.json.corrupt"));
    ASSERT_TRUE(h.game->writeSettings());
    // A second game reads what the first one wrote. The largest double must pass through the text
    // and back without counting as damage again.
    Harness again("save-huge-number-2");
    again.writeSave(h.savedFile().dump());
    fill(again);
    EXPECT_FALSE(std::filesystem::exists(again.saveDir / "settings.json.corrupt")) << "what is written reads back";
}

// A hand-edited file once took 14 s and 5 million log lines to start, and
// kept a million tutorial flags in every save after.
TEST(DamagedSave, OversizedListsAreCutFirstAndTheLogStaysShort) {
    struct Case {
        const char* key;
        std::string list;
        const char* logged;
        Record after;
    };
    std::string pool = "[", tutorial = "[true";
    // Alternates 3 and 99 and leaves a comma at the end, which the next line turns into the
    // closing bracket.
    for (int i = 0; i < 5000000; ++i) pool += i % 2 ? "99," : "3,";
    pool.back() = ']';
    for (int i = 1; i < 1000000; ++i) tutorial += ",true";
    tutorial += "]";
    // Cut to ten entries, the pool still holds 99 in five of them, and each becomes 28. Those five
    // and the cut itself are the 6 repairs. Had the entries been repaired before the cut, 2500000
    // of them would have been counted.
    const Case cases[] = {
        {"letterPool", pool, "\"letterPool\": 6 repairs: had 5000000 entries, now 10; entry 2 was 99, now 28",
         Record::parse("[3, 28, 3, 28, 3, 28, 3, 28, 3, 28]")},
        {"inTutorial", tutorial, "\"inTutorial\" had 1000000 entries, now 16", Record(std::vector<bool>(16, true))},
    };
    for (const Case& c : cases) {
        Harness h("save-long-list");
        Record old = upToDate();
        // The key is taken out first so that the file does not hold it twice. The long list is
        // then joined on as text, in place of the closing brace.
        old.erase(c.key);
        std::string text = old.dump();
        text.pop_back();
        h.writeSave(text + ",\"" + c.key + "\":" + c.list + "}");
        h.log().setEcho(false);
        // Leaves only the lines of this start-up to be counted.
        h.log().clear();
        fill(h);
        h.log().setEcho(true);
        EXPECT_LT(h.log().lines().size(), 10u) << c.key;
        EXPECT_TRUE(h.log().contains(c.logged)) << c.key;
        EXPECT_EQ(h.game->loadedSettings.json()[c.key], c.after);
        ASSERT_TRUE(h.game->writeSettings());
        EXPECT_LT(std::filesystem::file_size(h.saveDir / "settings.json"), 8000u) << c.key;
    }
}

TEST(DamagedSave, ManyRepairsOfOneKeyAreOneLineWithACount) {
    // Calls the repair directly, without a game or a file, as only the wording of its notes
    // matters here.
    Record r = upToDate();
    r["letterPool"] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto notes = repairRecord(r);
    ASSERT_EQ(notes.size(), 1u);
    // rfind() from position 0 can match only at the start, so this asks whether the note begins
    // with the text.
    EXPECT_EQ(notes[0].rfind("\"letterPool\": 10 repairs: entry 1 was 0, now 28; entry 2 was 0", 0), 0u) << notes[0];
    // Ten entries are repaired and 7 are only counted, so three are spelled out.
    EXPECT_NE(notes[0].find("and 7 more"), std::string::npos) << notes[0];
}

TEST(DamagedSave, AnUnknownKeyFarTooLargeIsKeptAsideNotRewrittenEverySave) {
    Harness h("save-big-unknown");
    Record old = upToDate();
    old["currency"] = 777;
    // 2 << 20 is 2097152 characters. The small unknown key next to it shows that the size, not the
    // unknown name, gets a key dropped.
    old["someonesNotes"] = std::string(2 << 20, 'x');
    old["smallUnknown"] = "stays";
    h.writeSave(old.dump());
    h.log().setEcho(false);
    fill(h);
    h.log().setEcho(true);
    EXPECT_TRUE(h.log().contains("\"someonesNotes\" held more than any save needs"));
    // The copy kept aside must be the whole original, including the key that the next save leaves
    // out.
    EXPECT_EQ(readAll(h.saveDir / "settings.json.corrupt"), old.dump()) << "nothing is lost";
    ASSERT_TRUE(h.game->writeSettings());
    Record f = h.savedFile();
    EXPECT_FALSE(f.contains("someonesNotes"));
    EXPECT_EQ(f["smallUnknown"], "stays");
    EXPECT_EQ(f["currency"], 777);
    EXPECT_LT(std::filesystem::file_size(h.saveDir / "settings.json"), 8000u);
}

TEST(DamagedSave, ALinkedSaveFileGetsTheProgressAndStaysALink) {
    Harness h("save-linked");
    auto elsewhere = h.saveDir / "synced";
    std::filesystem::create_directories(elsewhere);
    Record old = upToDate();
    old["currency"] = 600;
    std::ofstream(elsewhere / "progress.json") << old.dump();
    // The target is relative, so it is looked up from the folder of the link, not from the working
    // directory.
    std::filesystem::create_symlink("synced/progress.json", h.saveDir / "settings.json");
    h.start();
    EXPECT_EQ(h.game->g.currency, 600);
    h.game->loadedSettings.set(key::currency, 650);
    ASSERT_TRUE(h.game->writeSettings());
    // Renaming a finished file over this name would replace the link with a plain file. The new
    // text has to land in the file it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(h.saveDir / "settings.json"));
    EXPECT_EQ(Record::parse(readAll(elsewhere / "progress.json"))["currency"], 650);
    EXPECT_EQ(h.find("saveNotice"), nullptr) << "nothing to tell";
}

TEST(DamagedSave, AFolderThatCannotBeWrittenIsSaidOnceAndOnTheTitleMenu) {
    Harness h("save-read-only");
    // Every save's temporary file has a folder in its way.
    std::filesystem::create_directories(h.saveDir / ("settings.json.tmp." + std::to_string(::getpid())) / "x");
    h.log().setEcho(false);
    h.start();
    // Each try fails in the same way, yet the warning may be logged only once and not twenty
    // times.
    for (int i = 0; i < 20; ++i) h.game->writeSettings();
    h.log().setEcho(true);
    EXPECT_EQ(linesWith(h.log(), "cannot write"), 1);
    Node* notice = h.find("saveNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(static_cast<Text*>(notice)->text().find("Progress is not being saved"), std::string::npos);
}

// A scene that does nothing, put in the place of levelSelect below so that none of that screen's
// own work touches the settings.
class Empty : public Scene {};

// The equip screen reads the file back; with saves failing that file is
// older than the progress in memory.
TEST(DamagedSave, WhileSavesFailTheEquipScreenKeepsTheProgressInMemory) {
    // The order matters: the save goes in first, and only then is the temporary name blocked, so
    // the file holds 300 and no later save can replace it. The name carries this process's id and
    // must match the one that saving uses.
    Harness h("save-stale-file");
    Record old = upToDate();
    old["currency"] = 300;
    h.writeSave(old.dump());
    std::filesystem::create_directories(h.saveDir / ("settings.json.tmp." + std::to_string(::getpid())) / "x");
    h.log().setEcho(false);
    h.start();
    SceneManager& s = *h.engine->scenes;
    s.registerScene("levelSelect", [] { return std::make_unique<Empty>(); });
    h.runFor(2000);
    // The progress is held twice, in the settings and in the running game, and both are moved on
    // so that they agree.
    h.game->loadedSettings.set(key::currency, 950);
    h.game->g.currency = 950;
    EXPECT_FALSE(h.game->writeSettings());
    s.gotoScene("equip", {.params = {{"level", 3}}});
    h.runFor(100);
    h.log().setEcho(true);
    ASSERT_EQ(s.currentName(), "equip");
    // Had the screen taken the file as it stands, this would be back at 300 and the 650 earned
    // since would be gone.
    EXPECT_EQ(h.game->loadedSettings.get(key::currency), 950);
    EXPECT_EQ(h.savedFile()["currency"], 300) << "the file is as it was";
}

}  // namespace
}  // namespace vz::test
