// What the game tells a tool that kills it mid-save: a line per save that
// reached the disk, and the list of keys every save file must hold.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
// GCC 12 warns inside libstdc++'s own regex compiler (a std::function it
// moves "may be used uninitialized") when optimising with the sanitizers on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>

#include "../harness.h"
#include "app/app.h"
#include "app/save_report.h"
#include "shell/save_keys.h"

namespace vz::test {
namespace {

// Binary mode, so that the length and the CRC worked out from this text are those of the bytes on
// disk.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Eight digits and the closing zero fill the nine chars. Short values are padded, so 0 becomes
// 00000000, the same form the report lines use.
std::string hex(uint32_t v) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(v));
    return buf;
}

TEST(SaveReport, Crc32IsZlibs) {
    struct Case {
        // A std::string and not a char pointer, because one case holds zero bytes and needs its
        // length of 3 kept.
        std::string bytes;
        uint32_t crc;
    };
    const Case cases[] = {
        {"", 0},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {std::string("\0\xff\0", 3), 0x6C652460u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(app::crc32(c.bytes)), hex(c.crc)) << c.bytes;
}

TEST(SaveReport, EachLineCountsItsFilesSavesAndDescribesTheFileOnDisk) {
    auto dir = freshDir("report");
    app::SaveReporter r;
    // The temporary stream closes at the end of its statement, so the file is complete before the
    // reporter reads it for its line.
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return r.line(dir / name);
    };
    // The fields are the file's name, its own running count, its size in bytes and its CRC. This
    // text is 7 bytes long. The leaderboard starts its count at 1, and the second settings save
    // carries on at 2.
    EXPECT_EQ(write("settings.json", "{\"a\":1}"), "saved settings.json 1 7 " + hex(app::crc32("{\"a\":1}")) + "\n");
    EXPECT_EQ(write("leaderboard.json", "[]"), "saved leaderboard.json 1 2 " + hex(app::crc32("[]")) + "\n");
    EXPECT_EQ(write("settings.json", "{}"), "saved settings.json 2 2 " + hex(app::crc32("{}")) + "\n");
    // A file that is not there still gets a line and a count, with -1 for its size and zeros for
    // its CRC.
    EXPECT_EQ(r.line(dir / "gone.json"), "saved gone.json 1 -1 00000000\n");
    std::filesystem::remove_all(dir);
}

// The game's own saves, through the real app: every line in order, the last
// one the file as it stands, and the platform's hook still called.
TEST(SaveReport, AReportingRunNamesEverySaveInOrderAndKeepsThePlatformHook) {
    for (bool report : {true, false}) {
        SCOPED_TRACE(report ? "reporting" : "quiet");
        auto dir = freshDir("report");
        app::Options o;
        o.headless = true;
        o.frames = 5;
        o.saveDir = dir.string();
        o.reportSaves = report;
        int platformSaves = 0;
        // Starts before the app exists, so the line for the start-up save is caught too.
        testing::internal::CaptureStderr();
        std::string err;
        {
            app::App game(o);
            // Sets the platform's hook before start-up, where the app puts in its own reporting.
            // The count below shows that the hook is still called afterwards. The lambda writes to
            // the counter by reference, so the counter is declared outside the app's scope.
            game.beforeStartUp = [&](Engine& eng) {
                eng.storage.afterSave = [&](const std::filesystem::path&) { ++platformSaves; };
            };
            bool started = !game.start().has_value();
            while (started && game.frame()) {
            }
            // Two saves with different coins. The last, 654.5, is the value the file must end up
            // holding.
            for (double coins : {321.0, 654.5}) {
                game.game()->loadedSettings.set(key::currency, coins);
                game.game()->writeSettings();
            }
            // Taken before the assertion, so the capture is closed even when the start failed and
            // its text can be shown.
            err = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(started) << err;
        }
        std::istringstream in(err);
        const std::regex shape(R"(saved settings\.json (\d+) (\d+) ([0-9a-f]{8}))");
        const std::regex announced(R"(saving settings\.json (\d+) (\d+) ([0-9a-f]{8}))");
        std::vector<std::array<std::string, 3>> saves;  // sequence, bytes, CRC
        std::optional<std::array<std::string, 3>> onItsWay;
        int lines = 0;
        for (std::string line; std::getline(in, line);) {
            std::smatch a;
            if (std::regex_match(line, a, announced)) {
                // Remembers the announcement until its saved line arrives. The two must agree in
                // sequence, size and CRC.
                onItsWay = std::array<std::string, 3>{a[1], a[2], a[3]};
                continue;
            }
            if (line.rfind("saved ", 0) != 0) continue;
            // Each save is said before it replaces the file, with what it holds.
            std::smatch d;
            if (std::regex_match(line, d, shape)) {
                EXPECT_TRUE(onItsWay && *onItsWay == (std::array<std::string, 3>{d[1], d[2], d[3]})) << line;
            }
            // Cleared after each saved line, so one announcement cannot vouch for two saves.
            onItsWay.reset();
            // Counts the saved lines of every file, to be held against the hook's calls, while the
            // list below keeps only those for settings.json.
            ++lines;
            std::smatch m;
            if (std::regex_match(line, m, shape)) saves.push_back({m[1], m[2], m[3]});
        }
        EXPECT_GE(platformSaves, 3) << "start-up's save and the two here";
        if (!report) {
            EXPECT_EQ(lines, 0) << err;
            std::filesystem::remove_all(dir);
            continue;
        }
        EXPECT_EQ(lines, platformSaves) << err;
        ASSERT_GE(saves.size(), 3u) << err;
        // The sequence must run 1, 2, 3 without a gap or a repeat, so a lost line would show.
        for (size_t i = 0; i < saves.size(); ++i) EXPECT_EQ(saves[i][0], std::to_string(i + 1));
        std::string text = fileText(dir / "settings.json");
        EXPECT_NE(text.find("654.5"), std::string::npos);
        // Nothing saved later than the last line, so its size and CRC must fit the file as it now
        // stands.
        EXPECT_EQ(saves.back()[1], std::to_string(text.size()));
        EXPECT_EQ(saves.back()[2], hex(app::crc32(text)));
        std::filesystem::remove_all(dir);
    }
}

// The listing is the table; a first start's file holds every key it marks
// as always there, of the shape of its first value.
TEST(SaveReport, TheKeyListingIsTheTableAndAFirstSaveHoldsItsAlwaysKeys) {
    std::istringstream in(app::saveKeyListing());
    std::vector<Record> listed;
    for (std::string line; std::getline(in, line);) listed.push_back(Record::parse(line));
    const auto& table = saveKeyTable();
    ASSERT_EQ(listed.size(), table.size());
    // The listing keeps the table's order, so entries are compared by index. A key is marked as
    // always there exactly when the table gives it a first value, and only then does the listing
    // carry that value.
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(listed[i]["name"], table[i].name);
        EXPECT_EQ(listed[i]["always"], static_cast<bool>(table[i].fresh)) << table[i].name;
        EXPECT_EQ(listed[i].contains("fresh"), static_cast<bool>(table[i].fresh)) << table[i].name;
    }

    auto dir = freshDir("report");
    app::Options o;
    o.headless = true;
    o.frames = 2;
    o.saveDir = dir.string();
    {
        // The inner scope ends the app before its save file is read.
        app::App game(o);
        ASSERT_FALSE(game.start().has_value());
        while (game.frame()) {
        }
    }
    Record saved = Record::parse(fileText(dir / "settings.json"));
    int always = 0;
    for (const Record& k : listed) {
        if (!k["always"].get<bool>()) continue;
        ++always;
        const std::string name = k["name"];
        ASSERT_TRUE(saved.contains(name)) << name;
        // Compares the types and not the values, since start-up may already have moved a key on
        // from its first value.
        EXPECT_EQ(saved[name].type_name(), k["fresh"].type_name()) << name;
    }
    // Without a lower bound the loop would also pass with no key marked at all.
    EXPECT_GE(always, 20);
    std::filesystem::remove_all(dir);
}

TEST(SaveReport, TheFlagsNeedNothingElse) {
    app::FlagResult list = app::parseFlags({"--headless", "--list-save-keys"});
    ASSERT_TRUE(list.run()) << list.err;
    EXPECT_TRUE(list.options.listSaveKeys);
    app::FlagResult report = app::parseFlags({"--headless", "--frames", "3", "--report-saves"});
    ASSERT_TRUE(report.run()) << report.err;
    EXPECT_TRUE(report.options.reportSaves);
    EXPECT_FALSE(app::parseFlags({"--headless", "--report-saves"}).run()) << "a headless run still needs an end";
}

}  // namespace
}  // namespace vz::test
