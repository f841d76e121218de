// The save record: fresh start, the upgrade of older files, bad and
// unreadable files, the repair of every key by the key table, the typed
// reads and writes, the mirror globals.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "harness.h"
#include "save_fixture.h"
#include "shell/save_keys.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// Runs start-up against prepared save files and compares three views of the outcome: the live
// record through rec, the globals copied from it, and the file read back by savedFile. Most tests
// take a good record from the fixture, damage one part, write it with writeSave and call fill,
// which loads and repairs it. Several clear the log just before fill, so that a matching line can
// only come from that start-up, and silence its echo because the complaints are expected. The last
// few work on a SaveRecord or the key table directly. This list names the keys that must exist
// after start-up, whether there was no file or an empty object.
const char* const kStepOneToSixKeys[] = {"sfx",
                                         "music",
                                         "inventory",
                                         "letterPool",
                                         "inputs",
                                         "blockers",
                                         "unlockedLevel",
                                         "level",
                                         "count",
                                         "currency",
                                         "enemyHealth",
                                         "playerHealth",
                                         "curEnemyHealth",
                                         "curPlayerHealth",
                                         "lock",
                                         "lockedInventory",
                                         "meterRatio",
                                         "highscore",
                                         "highestWordScored",
                                         "inTutorial",
                                         "piggybank",
                                         "pool",
                                         "battleMode",
                                         "tutorialNum",
                                         "vidOne",
                                         "vidTwo",
                                         "tilePowerHolder",
                                         "boss",
                                         "levelsUnlocked"};

// This is a const view of the live record, not a copy: it follows later changes, and indexing it
// cannot add a key by accident.
const Record& rec(Harness& h) { return h.game->loadedSettings.json(); }

// Nothing here calls writeSettings, so the file found afterwards was written by the fill itself.
// The keys expected to be absent at the end are ones that start-up leaves out until something sets
// them.
TEST(SaveRecord, FirstStartWritesEveryKeyAtOnce) {
    Harness h("save-fresh");
    fill(h);
    ASSERT_TRUE(h.hasSave());
    Record f = h.savedFile();
    for (const char* key : kStepOneToSixKeys) EXPECT_TRUE(f.contains(key)) << key;
    EXPECT_EQ(f["currency"], 200);
    // The blank best word is a single space, not an empty string.
    EXPECT_EQ(f["highestWordScored"]["word"], " ");
    EXPECT_EQ(f["inTutorial"].size(), 16u);
    EXPECT_EQ(f["tilePowerHolder"], Record(std::vector<bool>(10, false)));
    EXPECT_EQ(f["boss"][6]["name"], "G");
    EXPECT_EQ(f["boss"][6]["num"], 20);
    EXPECT_FALSE(f.contains("enemyName"));
    EXPECT_FALSE(f.contains("freezeCount"));
    EXPECT_FALSE(f.contains("hintCost"));
    EXPECT_FALSE(f.contains("viewTwitter")) << "the title menu adds its keys when it is built";
}

TEST(SaveRecord, LevelTablePrices) {
    Record t = levelTable();
    ASSERT_EQ(t.size(), 20u);
    const int expected[20] = {0,   0,   100, 100, 100, 200, 200, 200,  300,  300,
                              300, 500, 500, 500, 800, 800, 800, 1300, 1300, 1300};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(t[i]["price"], expected[i]) << "level " << i + 1;
        // Only the first level starts active, although the second is also priced at 0.
        EXPECT_EQ(t[i]["active"], i == 0);
        EXPECT_EQ(t[i]["name"], "");
    }
}

// A missing piggybank marks the older layout. The upgrade resets lock and battleMode and sets
// vidOne to 300, but leaves other progress alone, so the currency of 999 comes through. All of
// this happens in memory and the file stays as it was.
TEST(SaveRecord, FileWithLevelsButNoPiggyBankResetsLockAndModeWithoutWriting) {
    Harness h("save-piggy");
    Record old = startupSave();
    old.erase("piggybank");
    old["lock"] = 2;
    old["battleMode"] = "enemyTurn";
    old["currency"] = 999;
    std::string text = old.dump();
    h.writeSave(text);
    fill(h);
    EXPECT_EQ(rec(h)["lock"], 0);
    EXPECT_EQ(rec(h)["battleMode"], false);
    EXPECT_EQ(rec(h)["vidOne"], 300);
    EXPECT_EQ(h.game->g.lock, 0);
    EXPECT_EQ(h.game->g.currency, 999);
    // The text is parsed and dumped again so that only content is compared, not spacing.
    EXPECT_EQ(h.savedFile().dump(), Record::parse(text).dump()) << "the fill must not rewrite the file";
}

// The old list holds ten entries and the new one sixteen. Steps count from 1, so the last true
// entry, at index 9, is step 10, and steps 11 to 16 must read as unseen.
TEST(SaveRecord, ShortTutorialListGainsFalseEntriesKeepingTrueOnes) {
    Harness h("save-tut");
    Record old = upToDate();
    old["inTutorial"] = {true, false, true, false, false, false, false, false, false, true};
    h.writeSave(old.dump());
    fill(h);
    const Record& t = rec(h)["inTutorial"];
    ASSERT_EQ(t.size(), 16u);
    for (int step = 1; step <= 16; ++step)
        EXPECT_EQ(h.game->loadedSettings.tutorialSeen(step), step == 1 || step == 3 || step == 10) << step;
}

// The global gets 0 for a missing count, but the record must not gain the key merely by being
// read.
TEST(SaveRecord, AbsentPowerUpCountsReadAsZeroAndStayAbsent) {
    Harness h("save-counts");
    Record old = upToDate();
    old["shieldCount"] = 4;
    h.writeSave(old.dump());
    fill(h);
    EXPECT_EQ(h.game->g.freezeCount, 0);
    EXPECT_EQ(h.game->g.shieldCount, 4);
    EXPECT_FALSE(rec(h).contains("freezeCount"));
}

// A key the table does not know has to pass through load and save untouched, inside table entries
// as well as at the top level.
TEST(SaveRecord, UnknownKeysSurviveAndKeyOrderIsKept) {
    Harness h("save-unknown");
    Record old = upToDate();
    old["fromTheFuture"] = {{"a", 1}};
    old["levelsUnlocked"][3]["comment"] = "kept too";
    h.writeSave(old.dump());
    fill(h);
    ASSERT_TRUE(h.game->writeSettings());
    Record f = h.savedFile();
    EXPECT_EQ(f["fromTheFuture"]["a"], 1);
    EXPECT_EQ(f["levelsUnlocked"][3]["comment"], "kept too");
    // Sorted keys would put others, such as blockers, ahead of sfx, so this shows that the file's
    // own order is kept.
    EXPECT_EQ(f.begin().key(), "sfx");
}

// An empty object is valid JSON of the right kind, so it is repaired key by key and each default
// is logged. An empty file, by contrast, is set aside as undecodable.
TEST(SaveRecord, AnEmptyObjectGetsEveryKeyTheGameReliesOn) {
    Harness h("save-empty-object");
    h.writeSave("{}");
    h.log().setEcho(false);
    h.log().clear();
    fill(h);
    h.log().setEcho(true);
    EXPECT_EQ(h.game->g.currency, 200);
    EXPECT_TRUE(h.game->g.sfx);
    EXPECT_EQ(h.game->g.level, 1);
    for (const char* key : kStepOneToSixKeys) EXPECT_TRUE(rec(h).contains(key)) << key;
    EXPECT_EQ(rec(h)["currency"], 200);
    EXPECT_TRUE(h.log().contains("\"currency\" was missing, now 200"));
    ASSERT_TRUE(h.game->writeSettings());
    EXPECT_EQ(h.savedFile()["currency"], 200);
}

struct BadFile {
    const char* name;
    std::string text;
};
// GoogleTest finds this overload by argument type and prints the name. Otherwise it would print
// the raw bytes of the struct in its messages.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

// An otherwise good record with a value nested far deeper than the game ever
// writes; saving it back would recurse once per level.
std::string deeplyNested() {
    // The closing brace is popped off so that one more key can be appended before a new brace
    // closes the object.
    std::string text = freshRecord().dump();
    text.pop_back();
    // The brackets balance, 200000 each way, so the text is well-formed JSON. It has to be refused
    // for its depth, not for its syntax.
    return text + ",\"junk\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
}

// The cases are files that cannot serve as a record. Some do not parse, while the array and the
// number parse but are not objects.
class UndecodableSave : public ::testing::TestWithParam<BadFile> {};

// The bad text must survive exactly under the .corrupt name, and the game goes on with a fresh
// record that is already on disk when fill returns.
TEST_P(UndecodableSave, IsKeptAsideForAFreshRecord) {
    Harness h("save-bad");
    h.writeSave(GetParam().text);
    h.log().setEcho(false);
    h.log().clear();
    fill(h);
    h.log().setEcho(true);
    EXPECT_TRUE(std::filesystem::exists(h.saveDir / "settings.json.corrupt"));
    std::ifstream kept(h.saveDir / "settings.json.corrupt");
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptText, GetParam().text);
    EXPECT_EQ(h.game->g.currency, 200);
    Record f = h.savedFile();
    ASSERT_TRUE(f.is_object());
    EXPECT_EQ(f["levelsUnlocked"].size(), 20u);
    EXPECT_TRUE(h.log().contains("settings.json"));
}

INSTANTIATE_TEST_SUITE_P(Files, UndecodableSave,
                         ::testing::Values(BadFile{"truncated", "{\"sfx\": true, \"currency\": 12"},
                                           BadFile{"notJson", "hello, world"}, BadFile{"array", "[1, 2, 3]"},
                                           BadFile{"number", "42"}, BadFile{"empty", ""},
                                           BadFile{"deeplyNested", deeplyNested()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain .corrupt name holds the newest bad file. After the second start "first bad" has moved
// to .corrupt.1 and "second bad" has taken its place, so neither is lost.
TEST(SaveRecord, EachBadFileIsKeptBesideTheOnesBefore) {
    Harness h("save-bad-twice");
    for (const char* text : {"first bad", "second bad"}) {
        h.writeSave(text);
        fill(h);
    }
    std::ifstream newest(h.saveDir / "settings.json.corrupt"), older(h.saveDir / "settings.json.corrupt.1");
    std::string a, b;
    std::getline(newest, a);
    std::getline(older, b);
    EXPECT_EQ(a, "second bad");
    EXPECT_EQ(b, "first bad");
}

// Failing to read a file is different from reading a bad one, since its contents are unknown and
// may be good. The game therefore plays on in memory, refuses every save in this test, and does
// not move anything aside.
TEST(SaveRecord, AFileThatCannotBeReadIsNeverWrittenOver) {
    Harness h("save-unreadable");
    // A folder in the file's place: it exists and every read fails.
    std::filesystem::create_directories(h.saveDir / "settings.json" / "inside");
    h.log().setEcho(false);
    h.log().clear();
    fill(h);
    h.log().setEcho(true);
    EXPECT_TRUE(h.log().contains("cannot be read"));
    EXPECT_EQ(h.game->g.currency, 200) << "the game plays on a fresh record";
    EXPECT_FALSE(h.game->writeSettings());
    EXPECT_TRUE(std::filesystem::is_directory(h.saveDir / "settings.json" / "inside")) << "left where it is";
    EXPECT_FALSE(std::filesystem::exists(h.saveDir / "settings.json.corrupt"));
}

// The temporary name ends in a process id. The one used here is far above 2^22, which is 4194304,
// so it cannot belong to a running process and counts as left behind. The real save beside it must
// load as usual.
TEST(SaveRecord, StartUpRemovesTemporarySavesOfKilledRuns) {
    Harness h("save-stale-tmp");
    h.writeSave(upToDate().dump());
    // Above any pid the kernel hands out (pid_max is at most 2^22).
    std::ofstream(h.saveDir / "settings.json.tmp.99999999") << "{\"half";
    fill(h);
    EXPECT_FALSE(std::filesystem::exists(h.saveDir / "settings.json.tmp.99999999"));
    EXPECT_EQ(rec(h)["piggybank"], 5);
}

// One row damages one key of a good record. Where logged is left null, only the key's name is
// looked for in the log.
struct Repair {
    const char* name;  // test name
    const char* key;
    const char* value;             // JSON written into an otherwise good file
    const char* after;             // JSON expected in the record after start-up, or "absent"
    const char* logged = nullptr;  // a fragment of the repair's log line
};
void PrintTo(const Repair& r, std::ostream* os) { *os << r.name; }

class RepairedKey : public ::testing::TestWithParam<Repair> {};

// A damaged key is mended in place, so no .corrupt file may appear. The second half writes the
// mended record, starts another game from it and expects no further complaint about the key, which
// shows that a repair yields a value the table itself accepts.
TEST_P(RepairedKey, IsFixedLoggedAndSavesCleanly) {
    const Repair& c = GetParam();
    Harness h("save-shape");
    Record old = upToDate();
    old[c.key] = Record::parse(c.value);
    h.writeSave(old.dump());
    h.log().setEcho(false);
    h.log().clear();
    fill(h);
    EXPECT_TRUE(h.log().contains(std::string("\"") + c.key + "\"")) << "the repair is logged";
    if (c.logged) {
        EXPECT_TRUE(h.log().contains(c.logged)) << "the log names the replaced value: " << c.logged;
    }
    EXPECT_FALSE(std::filesystem::exists(h.saveDir / "settings.json.corrupt"));
    std::string after = c.after;
    // The word absent is a marker and not valid JSON, so it has to be caught before the parse
    // below.
    if (after == "absent")
        EXPECT_FALSE(rec(h).contains(c.key));
    else
        EXPECT_EQ(rec(h)[c.key], Record::parse(after));

    ASSERT_TRUE(h.game->writeSettings());
    Harness again("save-shape-2");
    again.writeSave(h.savedFile().dump());
    h.log().clear();
    fill(again);
    h.log().setEcho(true);
    EXPECT_FALSE(h.log().contains(std::string("\"") + c.key + "\"")) << "a repaired record saves cleanly";
}

// Numbers out of range go to the nearest end and fractions lose their decimals, so 12.75 becomes
// 12. A value of the wrong type gives the default, or removes a key that may be absent. Lists
// differ: letterPool keeps its positions and fills bad or missing entries with 28, so [3, 4, 5]
// grows to ten, while blockers drops bad entries and [2, 11, 4, 0] becomes [2, 4]. The case names
// become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, RepairedKey,
    ::testing::Values(
        Repair{"currencyNotANumber", "currency", "\"lots\"", "200", "\"lots\""},
        Repair{"currencyNegative", "currency", "-5", "0", "was -5"},
        Repair{"currencyFraction", "currency", "12.75", "12"}, Repair{"poolNegative", "pool", "-1", "0"},
        Repair{"piggybankFraction", "piggybank", "3.5", "3"},
        Repair{"countOver99", "freezeCount", "150", "99", "was 150"}, Repair{"countNegative", "cureCount", "-2", "0"},
        Repair{"countNotANumber", "healCount", "\"x\"", "absent"},
        Repair{"videoCooldownHuge", "vidOne", "1e300", "300"}, Repair{"videoCooldownNegative", "vidTwo", "-4", "0"},
        // Past the last level is the finished game, not a fresh start.
        Repair{"unlockedLevelPastTheEnd", "unlockedLevel", "25", "21", "was 25, now 21"},
        Repair{"unlockedLevelZero", "unlockedLevel", "0", "1"}, Repair{"levelHuge", "level", "1e300", "21"},
        Repair{"levelPastTheEnd", "level", "25", "21"}, Repair{"encounterPastTheGuardian", "count", "9", "5"},
        Repair{"encounterZero", "count", "0", "1"}, Repair{"lockOutOfRange", "lock", "12", "2"},
        Repair{"lockNegative", "lock", "-1", "0"}, Repair{"lockedInventoryOutOfRange", "lockedInventory", "9", "3"},
        Repair{"lockedInventoryNegative", "lockedInventory", "-2", "0"},
        Repair{"sfxNotABoolean", "sfx", "\"yes\"", "true"}, Repair{"enemyNameNotAString", "enemyName", "7", "absent"},
        Repair{"battleModeTrue", "battleMode", "true", "false"},
        Repair{"battleModeUnknown", "battleMode", "\"sideways\"", "false", "\"sideways\""},
        Repair{"inventoryBadCode", "inventory", "[1, 9, 3]", "[1, 6, 3]", "entry 2 was 9"},
        Repair{"inventoryTooLong", "inventory", "[1, 2, 3, 4, 5, 6]", "[1, 2, 3, 4, 5]"},
        Repair{"letterPoolBadEntries", "letterPool", "[1, \"b\", 0, 4, 5, 6, 7, 8, 9, 31]",
               "[1, 28, 28, 4, 5, 6, 7, 8, 9, 28]"},
        Repair{"letterPoolShort", "letterPool", "[3, 4, 5]", "[3, 4, 5, 28, 28, 28, 28, 28, 28, 28]"},
        Repair{"inputsBadEntry", "inputs", "[1, 1, 1, 2, 2, 3, 2.5]", "[1, 1, 1, 2, 2, 3, 3]"},
        Repair{"blockersOutOfRange", "blockers", "[2, 11, 4, 0]", "[2, 4]"},
        Repair{"blockersNotAList", "blockers", "{}", "[]"},
        Repair{"bestWordFields", "highestWordScored", "{\"word\": 5, \"points\": 3}", "{\"word\":\" \",\"points\":3}"},
        Repair{"bestWordNotAnObject", "highestWordScored", "\"zap\"", "{\"word\":\" \",\"points\":0}"},
        Repair{"timedTilesEntries", "tilePowerHolder", "[false, {\"name\": \"potato\", \"duration\": 2}, 7]",
               "[false,{\"name\":\"potato\",\"duration\":2},false,false,false,false,false,false,false,false]"},
        Repair{"timedTilesNotAList", "tilePowerHolder", "{}",
               "[false,false,false,false,false,false,false,false,false,false]"},
        Repair{"tutorialNotAList", "inTutorial", "\"done\"",
               "[false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false]"},
        Repair{"tutorialEntries", "inTutorial",
               "[true, 1, true, false, false, false, false, false, false, false, false, false, false, false, false, "
               "false]",
               "[true,false,true,false,false,false,false,false,false,false,false,false,false,false,false,false]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every bounded number of the key table, just past either end, comes back
// as that end rather than as its default.
TEST(SaveRecord, EveryBoundedNumberIsBroughtToItsNearestEnd) {
    // The list is written by hand, so a new bounded number is covered only once it is added here.
    const NumberKey keys[] = {key::currency,  key::level,           key::count,       key::unlockedLevel,
                              key::lock,      key::lockedInventory, key::freezeCount, key::shieldCount,
                              key::healCount, key::multiplyCount,   key::cureCount,   key::piggybank,
                              key::pool,      key::vidOne,          key::vidTwo};
    for (const NumberKey& k : keys) {
        const KeySpec* spec = nullptr;
        // The bounds sit on the typed key but the repair sits on the table's row, so the two are
        // matched by name.
        for (const KeySpec& s : saveKeyTable())
            if (s.name == k.name) spec = &s;
        ASSERT_NE(spec, nullptr) << k.name;
        struct Probe {
            double value, expected;
        };
        std::vector<Probe> probes;
        // An infinite bound has nothing beyond it to probe. For freezeCount, which runs from 0 to
        // 99, the probes are -7, expected back as 0, and 106, expected back as 99.
        if (std::isfinite(k.lo)) probes.push_back({k.lo - 7, k.lo});
        if (std::isfinite(k.hi)) probes.push_back({k.hi + 7, k.hi});
        for (const Probe& p : probes) {
            Record v = p.value;
            std::vector<std::string> notes;
            // The repair returns true when it had to change the value and adds a note for it, one
            // per probe here.
            ASSERT_TRUE(spec->repair(v, notes)) << k.name;
            EXPECT_EQ(v.get<double>(), p.expected) << k.name << " was " << p.value;
            EXPECT_EQ(notes.size(), 1u) << k.name;
        }
    }
}

// Damage in a table costs only the damaged part. An entry that is not an object is replaced whole,
// an entry with one bad field has just that field reset, missing entries are added from the
// default table and surplus ones are cut.
TEST(SaveRecord, TablesAreRepairedEntryByEntry) {
    Harness h("save-tables");
    Record old = upToDate();
    // Levels 2 and 3 bought; entry 4 mangled; the table cut short after 7.
    Record levels = levelTable();
    // Indexes count from 0 and entries from 1, so index 1 is level 2.
    levels[1]["active"] = true;
    levels[2]["active"] = true;
    levels[3] = "broken";
    levels[4]["price"] = "cheap";
    Record cut = Record::array();
    for (int i = 0; i < 7; ++i) cut.push_back(levels[i]);
    old["levelsUnlocked"] = cut;
    // Bosses 1 and 2 beaten; boss 4's flag mangled; an eighth entry added.
    old["boss"][0]["isDefeated"] = true;
    old["boss"][1]["isDefeated"] = true;
    old["boss"][3]["isDefeated"] = "no";
    old["boss"].push_back({{"name", "H"}, {"num", 23}, {"isDefeated", false}});
    h.writeSave(old.dump());
    h.log().setEcho(false);
    h.log().clear();
    fill(h);
    h.log().setEcho(true);

    const SaveRecord& r = h.game->loadedSettings;
    ASSERT_EQ(rec(h)["levelsUnlocked"].size(), 20u);
    EXPECT_TRUE(r.levelEntry(2).active) << "bought levels stay bought";
    EXPECT_TRUE(r.levelEntry(3).active);
    EXPECT_EQ(rec(h)["levelsUnlocked"][3], levelTable()[3]);
    // Only the price was damaged, so it returns to the default for level 5, which is 100.
    EXPECT_EQ(r.levelEntry(5).price, 100);
    for (int n = 8; n <= 20; ++n) EXPECT_EQ(rec(h)["levelsUnlocked"][n - 1], levelTable()[n - 1]) << n;

    ASSERT_EQ(rec(h)["boss"].size(), 7u);
    EXPECT_TRUE(r.bossEntry(1).isDefeated) << "beaten bosses stay beaten";
    EXPECT_TRUE(r.bossEntry(2).isDefeated);
    EXPECT_FALSE(r.bossEntry(4).isDefeated);
    // One line per table, each repair named in it.
    EXPECT_TRUE(
        h.log().contains("\"boss\": 2 repairs: had 8 entries, now 7; entry 4 \"isDefeated\" was \"no\", now false"));
    // The 15 repairs are the broken entry 4, the price of entry 5 and the 13 missing levels from 8
    // to 20.
    EXPECT_TRUE(h.log().contains("\"levelsUnlocked\": 15 repairs: entry 4 was \"broken\""));
}

// This guards against a repair that is too eager. The values include less common but legal ones,
// such as slot codes 6 and 7, letter codes up to 30 and a timed tile among the false entries.
// Neither a note nor any change to the record is allowed.
TEST(SaveRecord, AWellFormedRecordNeedsNoRepair) {
    Record r = upToDate();
    r["boss"][0]["isDefeated"] = true;
    r["inventory"] = {1, 6, 7, 7, 7};
    r["letterPool"] = {1, 2, 27, 28, 30, 29, 29, 26, 5, 30};
    r["inputs"] = {1, 1, 1, 2, 2, 3, 3};
    r["battleMode"] = "enemyTurn";
    r["tilePowerHolder"] = Record(std::vector<bool>(10, false));
    r["tilePowerHolder"][2] = {{"name", "potato"}, {"duration", 1}};
    Record before = r;
    EXPECT_EQ(repairRecord(r), std::vector<std::string>{});
    EXPECT_EQ(r, before);
}

// The record is built straight from JSON without the start-up repair, so each typed read has to
// cope with a wrong shape by itself. Letter 40 reads as 28, and boss 7 still reads as 20 although
// boss is a plain number. The writes must then rebuild a proper table around the one entry they
// change.
TEST(SaveRecord, TypedReadsFallBackAndWritesKeepTheFileShape) {
    SaveRecord r(Record::parse(R"({"currency": "x", "sfx": 3, "letterPool": [1, 40, 2], "boss": 5})"));
    EXPECT_EQ(r.get(key::currency), 200) << "the wrong shape reads as the fallback";
    EXPECT_TRUE(r.get(key::sfx));
    EXPECT_EQ(r.get(key::letterPool), (std::vector<int>{1, 28, 2}));
    EXPECT_FALSE(r.battleMode());
    EXPECT_EQ(r.bossEntry(7).num, 20);

    r.set(key::currency, 250);
    r.set(key::meterRatio, 0.25);
    r.setBattleMode("userTurn");
    r.setBossDefeated(3, true);
    r.setLevelActive(4, true);
    r.markTutorialSeen(16);
    r.setTilePowerHolder({std::nullopt, TimedTile{"potato", 3}});
    // This refers to the live record, so the last check sees the later change to battleMode
    // without fetching it again.
    const Record& j = r.json();
    // The dumped text is compared because 250 and 250.0 are equal as JSON numbers, and a plain
    // comparison would miss a decimal point in the file.
    EXPECT_EQ(j["currency"].dump(), "250") << "whole numbers stay whole in the file";
    EXPECT_EQ(j["meterRatio"], 0.25);
    EXPECT_EQ(j["battleMode"], "userTurn");
    EXPECT_EQ(j["boss"].size(), 7u);
    EXPECT_TRUE(r.bossEntry(3).isDefeated);
    EXPECT_TRUE(r.levelEntry(4).active);
    EXPECT_EQ(j["levelsUnlocked"].size(), 20u);
    EXPECT_TRUE(r.tutorialSeen(16));
    EXPECT_FALSE(r.tutorialSeen(15));
    EXPECT_EQ(r.tilePowerHolder()[1]->duration, 3);
    EXPECT_FALSE(r.tilePowerHolder()[0]);
    // No mode is stored as false, neither as null nor by removing the key.
    r.setBattleMode(std::nullopt);
    EXPECT_EQ(j["battleMode"], false);
}

// A save cut off part-way must report failure and leave the earlier file whole. The new currency
// stays in the live record, so once writes work again the same call saves 12345 without setting it
// a second time.
TEST(SaveRecord, InterruptedSaveKeepsThePreviousFile) {
    Harness h("save-crash");
    fill(h);
    std::string before = h.savedFile().dump();
    h.game->loadedSettings.set(key::currency, 12345);
    h.engine->storage.failWritesAfter(10);
    h.log().setEcho(false);
    EXPECT_FALSE(h.game->writeSettings());
    h.log().setEcho(true);
    EXPECT_EQ(h.savedFile().dump(), before);
    // An empty limit lifts the simulated failure.
    h.engine->storage.failWritesAfter(std::nullopt);
    EXPECT_TRUE(h.game->writeSettings());
    EXPECT_EQ(h.savedFile()["currency"], 12345);
}

}  // namespace
}  // namespace vz::test
