// The save record: fresh start, the upgrade of older files, bad files and
// values of the wrong shape, the mirror globals.
#include <gtest/gtest.h>

#include "harness.h"
#include "shell/save_record.h"

namespace vz::test {
namespace {

// Checks what start-up makes of a save file: a missing one, an older one, an undecodable one and
// one with values of the wrong type. A typical case writes a file into a fresh folder, runs fill,
// then compares up to three places that must agree: the record in loadedSettings, the globals in g
// and the file on disk. Some repairs stay in memory until the next writeSettings, so a changed
// record doesn't mean a changed file. The list here holds the keys that the very first start must
// write.
const char* const kStepOneToSixKeys[] = {
    "sfx", "music", "inventory", "letterPool", "inputs", "blockers", "unlockedLevel", "level", "count", "currency",
    "enemyHealth", "playerHealth", "curEnemyHealth", "curPlayerHealth", "lock", "lockedInventory", "meterRatio",
    "highscore", "highestWordScored", "inTutorial", "piggybank", "pool", "battleMode", "tutorialNum", "vidOne",
    "vidTwo", "tilePowerHolder", "boss", "levelsUnlocked"};

// Runs the record's part of start-up only.
void fill(Harness& h) {
    // The globals are filled last, so they take the values left after the upgrade and the repairs.
    // A lock of 2 in an old file, for example, reaches g as 0.
    loadSaveRecord(*h.game);
    finishSaveRecordFill(*h.game);
    fillMirrorGlobals(*h.game);
}

TEST(SaveRecord, FirstStartWritesEveryKeyAtOnce) {
    Harness h("save-fresh");
    fill(h);
    // Nothing here calls writeSettings, so the file must come from start-up itself.
    ASSERT_TRUE(h.hasSave());
    Record f = h.savedFile();
    for (const char* key : kStepOneToSixKeys) EXPECT_TRUE(f.contains(key)) << key;
    EXPECT_EQ(f["currency"], 200);
    EXPECT_EQ(f["highestWordScored"]["word"], " ");
    EXPECT_EQ(f["inTutorial"].size(), 16u);
    EXPECT_EQ(f["tilePowerHolder"], Record(std::vector<bool>(10, false)));
    EXPECT_EQ(f["boss"][6]["name"], "G");
    EXPECT_EQ(f["boss"][6]["num"], 20);
    // These keys stay out of a new file, so code that reads them must cope with their absence.
    EXPECT_FALSE(f.contains("enemyName"));
    EXPECT_FALSE(f.contains("freezeCount"));
    EXPECT_FALSE(f.contains("hintCost"));
}

TEST(SaveRecord, LevelTablePrices) {
    Record t = levelTable();
    ASSERT_EQ(t.size(), 20u);
    // Two free levels, then six prices for three levels each: 2 + 6 x 3 = 20. The second level
    // costs nothing but still starts inactive, so price alone doesn't tell whether a level is
    // open.
    const int expected[20] = {0, 0, 100, 100, 100, 200, 200, 200, 300, 300, 300, 500, 500, 500, 800, 800, 800, 1300, 1300, 1300};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(t[i]["price"], expected[i]) << "level " << i + 1;
        EXPECT_EQ(t[i]["active"], i == 0);
        EXPECT_EQ(t[i]["name"], "");
    }
}

// Having levelsUnlocked without piggybank marks the file as an older one. That resets the lock and
// the battle mode but keeps the player's currency of 999.
TEST(SaveRecord, FileWithLevelsButNoPiggyBankResetsLockAndModeWithoutWriting) {
    Harness h("save-piggy");
    Record old = freshRecord();
    old["levelsUnlocked"] = levelTable();
    old["lock"] = 2;
    old["battleMode"] = "enemyTurn";
    old["currency"] = 999;
    std::string text = old.dump();
    h.writeSave(text);
    fill(h);
    EXPECT_EQ(h.game->loadedSettings["lock"], 0);
    EXPECT_EQ(h.game->loadedSettings["battleMode"], false);
    EXPECT_EQ(h.game->loadedSettings["vidOne"], 300);
    EXPECT_EQ(h.game->g.lock, 0);
    EXPECT_EQ(h.game->g.currency, 999);
    // Both sides are parsed and dumped again, so only the content is compared and not the spacing.
    EXPECT_EQ(h.savedFile().dump(), Record::parse(text).dump()) << "the fill must not rewrite the file";
}

// Ten entries grow to sixteen by adding false at the end. The positions must not shift, since an
// entry's index says which step it belongs to.
TEST(SaveRecord, ShortTutorialListGainsFalseEntriesKeepingTrueOnes) {
    Harness h("save-tut");
    Record old = freshRecord();
    old["levelsUnlocked"] = levelTable();
    old["inTutorial"] = {true, false, true, false, false, false, false, false, false, true};
    h.writeSave(old.dump());
    fill(h);
    const Record& t = h.game->loadedSettings["inTutorial"];
    ASSERT_EQ(t.size(), 16u);
    EXPECT_EQ(t[0], true);
    EXPECT_EQ(t[2], true);
    EXPECT_EQ(t[9], true);
    for (int i = 10; i < 16; ++i) EXPECT_EQ(t[i], false);
}

// The zero exists only in the globals. Adding the key to the record would put it in the next save.
TEST(SaveRecord, AbsentPowerUpCountsReadAsZeroAndStayAbsent) {
    Harness h("save-counts");
    Record old = freshRecord();
    old["levelsUnlocked"] = levelTable();
    old["shieldCount"] = 4;
    h.writeSave(old.dump());
    fill(h);
    EXPECT_EQ(h.game->g.freezeCount, 0);
    EXPECT_EQ(h.game->g.shieldCount, 4);
    EXPECT_FALSE(h.game->loadedSettings.contains("freezeCount"));
}

TEST(SaveRecord, UnknownKeysSurviveAndKeyOrderIsKept) {
    Harness h("save-unknown");
    Record old = freshRecord();
    old["levelsUnlocked"] = levelTable();
    old["fromTheFuture"] = {{"a", 1}};
    h.writeSave(old.dump());
    fill(h);
    // The save is forced here because the test is about what reaches the disk, not just what was
    // loaded.
    ASSERT_TRUE(h.game->writeSettings());
    Record f = h.savedFile();
    EXPECT_EQ(f["fromTheFuture"]["a"], 1);
    // Keys sorted by name would not begin with sfx, so this shows that the order of the file is
    // kept.
    EXPECT_EQ(f.begin().key(), "sfx");
}

struct BadFile {
    const char* name;
    const char* text;
};

// An otherwise good record with a value nested far deeper than the game ever
// writes; saving it back would recurse once per level.
const std::string kDeeplyNested = [] {
    // Dropping the closing brace lets one more member be added before the object is closed again.
    // The 200000 brackets on each side match, so the text is well formed and must be turned down
    // for its depth alone.
    Record r = freshRecord();
    std::string text = r.dump();
    text.pop_back();
    return text + ",\"junk\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
}();

class UndecodableSave : public ::testing::TestWithParam<BadFile> {};

// The bad text is kept unchanged under another name and nothing in it is salvaged: the truncated
// file's currency gives way to the default 200. The fresh record is also written at once in the
// old file's place.
TEST_P(UndecodableSave, IsKeptAsideAndAFreshRecordStarts) {
    Harness h("save-bad");
    h.writeSave(GetParam().text);
    clearLog();
    fill(h);
    EXPECT_TRUE(std::filesystem::exists(h.saveDir / "settings.json.corrupt"));
    std::ifstream kept(h.saveDir / "settings.json.corrupt");
    std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(keptText, GetParam().text);
    EXPECT_EQ(h.game->g.currency, 200);
    Record f = h.savedFile();
    ASSERT_TRUE(f.is_object());
    EXPECT_EQ(f["levelsUnlocked"].size(), 20u);
    EXPECT_TRUE(logContains("settings.json"));
}

// The array and the number are valid JSON but not objects, and they are treated like text that
// can't be parsed. The names become part of the test names, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, UndecodableSave,
                         ::testing::Values(BadFile{"truncated", "{\"sfx\": true, \"currency\": 12"},
                                           BadFile{"notJson", "hello, world"},
                                           BadFile{"array", "[1, 2, 3]"},
                                           BadFile{"number", "42"},
                                           BadFile{"empty", ""},
                                           BadFile{"deeplyNested", kDeeplyNested.c_str()}),
                         [](const auto& info) { return std::string(info.param.name); });

// Besides JSON, after may be one of three words that the test looks for by name: absent,
// levelTable or bossTable. The last two stand for tables too long to write out here.
struct WrongShape {
    const char* key;
    const char* value;   // JSON written into an otherwise good file
    const char* after;   // JSON expected in the record after start-up, or "absent"
};

class WrongShapeKey : public ::testing::TestWithParam<WrongShape> {};

// One bad value costs only its own key, and the file is not set aside as corrupt. The second half
// saves the repaired record and loads it in another harness, where no complaint about a wrong type
// may come up again.
TEST_P(WrongShapeKey, IsReplacedByItsDefaultAndLaterSavesAreClean) {
    Harness h("save-shape");
    Record old = freshRecord();
    // The tables and the piggy bank are put in so that the file counts as up to date and the bad
    // key is the only thing left to mend.
    old["levelsUnlocked"] = levelTable();
    old["piggybank"] = 5;
    old["boss"] = bossTable();
    old[GetParam().key] = Record::parse(GetParam().value);
    h.writeSave(old.dump());
    clearLog();
    fill(h);
    EXPECT_TRUE(logContains(GetParam().key)) << "the repair is logged";
    EXPECT_FALSE(std::filesystem::exists(h.saveDir / "settings.json.corrupt"));
    const Record& r = h.game->loadedSettings;
    std::string after = GetParam().after;
    if (after == "absent") {
        EXPECT_FALSE(r.contains(GetParam().key));
    } else if (after == "levelTable") {
        EXPECT_EQ(r[GetParam().key], levelTable());
    } else if (after == "bossTable") {
        EXPECT_EQ(r[GetParam().key], bossTable());
    } else {
        EXPECT_EQ(r[GetParam().key], Record::parse(GetParam().after));
    }
    ASSERT_TRUE(h.game->writeSettings());
    Harness again("save-shape-2");
    again.writeSave(h.savedFile().dump());
    clearLog();
    fill(again);
    EXPECT_FALSE(logContains("wrong type")) << "a repaired record saves cleanly";
}

// A right type isn't enough: 1e300 is a number but no usable level, and a single seven-boss row
// short of its other six is no boss table. One bad entry discards the whole letterPool, and a bad
// enemyName is removed because it has no default.
INSTANTIATE_TEST_SUITE_P(
    Keys, WrongShapeKey,
    ::testing::Values(WrongShape{"currency", "\"lots\"", "200"},
                      WrongShape{"levelsUnlocked", "{\"active\": true}", "levelTable"},
                      WrongShape{"boss", "[{\"name\":\"A\",\"num\":2,\"isDefeated\":false}]", "bossTable"},
                      WrongShape{"sfx", "\"yes\"", "true"},
                      WrongShape{"level", "1e300", "1"},
                      WrongShape{"enemyName", "7", "absent"},
                      WrongShape{"letterPool", "[1, \"b\", 3]", "[]"},
                      WrongShape{"highestWordScored", "\"zap\"", "{\"word\":\" \",\"points\":0}"},
                      WrongShape{"battleMode", "true", "false"},
                      WrongShape{"tilePowerHolder", "{}", "[false,false,false,false,false,false,false,false,false,false]"},
                      WrongShape{"inTutorial", "\"done\"", "[false,false,false,false,false,false,false,false,false,false,false,false,false,false,false,false]"}),
    [](const auto& info) { return std::string(info.param.key); });

// Seven level rows where twenty are due, or one isDefeated that is a string, bring back the whole
// default table and not just the bad part. A correct table with a defeated boss must pass
// untouched, or progress would be lost on loading.
TEST(SaveRecord, RepairedTablesAreTheDefaultTables) {
    Record r = freshRecord();
    r["levelsUnlocked"] = Record::array();
    for (int i = 0; i < 7; ++i) r["levelsUnlocked"].push_back({{"active", true}, {"price", 0}, {"name", ""}});
    r["boss"] = bossTable();
    r["boss"][3]["isDefeated"] = "no";
    auto fixed = repairRecord(r);
    EXPECT_EQ(fixed, (std::vector<std::string>{"boss", "levelsUnlocked"}));
    EXPECT_EQ(r["levelsUnlocked"], levelTable());
    EXPECT_EQ(r["boss"], bossTable());
    Record good = bossTable();
    Record r2 = freshRecord();
    r2["boss"] = good;
    r2["boss"][0]["isDefeated"] = true;
    EXPECT_TRUE(repairRecord(r2).empty()) << "a well-formed seven-boss table is kept";
    EXPECT_EQ(r2["boss"][0]["isDefeated"], true);
}

// The write is made to fail part-way, and the old file must still be complete afterwards, so a
// save can't simply overwrite it in place. The new currency stays in memory and reaches the disk
// with the next save that works.
TEST(SaveRecord, InterruptedSaveKeepsThePreviousFile) {
    Harness h("save-crash");
    fill(h);
    std::string before = h.savedFile().dump();
    h.game->loadedSettings["currency"] = 12345;
    h.engine->storage.failWritesAfter(10);
    EXPECT_FALSE(h.game->writeSettings());
    EXPECT_EQ(h.savedFile().dump(), before);
    h.engine->storage.failWritesAfter(std::nullopt);
    EXPECT_TRUE(h.game->writeSettings());
    EXPECT_EQ(h.savedFile()["currency"], 12345);
}

}  // namespace
}  // namespace vz::test
