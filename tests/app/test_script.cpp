// The automation's script: every command and the malformed lines, a run
// against the real title menu, the state line, and a recording that replays.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../harness.h"
#include "app/app.h"
#include "app/script.h"
#include "kit/msgbox.h"
#include "kit/tutorial.h"

namespace vz::test {
namespace {

using app::ScriptCommand;
using K = ScriptCommand::Kind;

TEST(Script, LinesParseIntoCommands) {
    struct Case {
        const char* line;
        K kind;
        float x, y;
        int frames;
        const char* text;
    };
    // The fields a command has no use for stay 0 or empty. Spaces around a line are dropped, two
    // numbers after tap make a point where a word makes a name, and typed words come back in lower
    // case.
    const Case cases[] = {
        {"wait 120", K::Wait, 0, 0, 120, ""},      {"  tap 160 284.5 ", K::Tap, 160, 284.5f, 0, ""},
        {"tap play", K::TapName, 0, 0, 0, "play"}, {"press 1 2", K::Press, 1, 2, 0, ""},
        {"move -3 4", K::Move, -3, 4, 0, ""},      {"release 5 6", K::Release, 5, 6, 0, ""},
        {"key Enter", K::Key, 0, 0, 0, "Enter"},   {"key q", K::Key, 0, 0, 0, "q"},
        {"type Hand", K::Type, 0, 0, 0, "hand"},   {"shot out/b.png", K::Shot, 0, 0, 0, "out/b.png"},
        {"state", K::State, 0, 0, 0, ""},          {"suspend", K::Suspend, 0, 0, 0, ""},
        {"resume", K::Resume, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        app::ScriptLine p = app::parseScriptLine(c.line, 7);
        ASSERT_TRUE(p.command) << c.line << ": " << p.error;
        EXPECT_EQ(p.command->kind, c.kind) << c.line;
        // The command carries the line number it was parsed with, so a failure while running can
        // still name its line.
        EXPECT_EQ(p.command->line, 7);
        EXPECT_FLOAT_EQ(p.command->at.x, c.x) << c.line;
        EXPECT_FLOAT_EQ(p.command->at.y, c.y) << c.line;
        EXPECT_EQ(p.command->frames, c.frames) << c.line;
        EXPECT_EQ(p.command->text, c.text) << c.line;
    }
    // A touch phase may name its finger; without one it is finger 0's.
    const struct {
        const char* line;
        K kind;
        int finger;
    } fingers[] = {{"press 1 2", K::Press, 0},
                   {"press 100 400 1", K::Press, 1},
                   {"move 3 4 2", K::Move, 2},
                   {"release 5 6 99", K::Release, 99}};
    for (const auto& f : fingers) {
        app::ScriptLine p = app::parseScriptLine(f.line, 1);
        ASSERT_TRUE(p.command) << f.line << ": " << p.error;
        EXPECT_EQ(p.command->kind, f.kind) << f.line;
        EXPECT_EQ(p.command->finger, f.finger) << f.line;
    }
    // Blank lines and comments give neither a command nor an error. A caller must look at the
    // error to tell them from a bad line.
    for (const char* skipped : {"", "   ", "# a comment", "#state"}) {
        app::ScriptLine p = app::parseScriptLine(skipped, 1);
        EXPECT_FALSE(p.command) << skipped;
        EXPECT_TRUE(p.error.empty()) << skipped;
    }
}

TEST(Script, MalformedLinesNameTheirLine) {
    // Missing, surplus and wrongly shaped arguments. Numbers must be finite, so nan and inf are
    // refused. A finger goes up to 99, as accepted above, so 100 fails, and so do -1, 1.5 and the
    // padded 01. Typed text is a single word of letters.
    for (const char* bad :
         {"wait",          "wait -1",        "wait 2.5",        "wait 3 4",      "tap 1",       "tap 1 2 3",
          "tap x 2",       "press a b",      "move 1",          "key",           "key Tab",     "key AB",
          "type",          "type two words", "type h4nd",       "shot",          "shot a.jpg",  "state now",
          "jump 1 2",      "tap nan 2",      "tap 1 inf",       "suspend 5",     "resume now",  "press 1 2 -1",
          "press 1 2 100", "move 1 2 x",     "release 1 2 1.5", "press 1 2 3 4", "press 1 2 01"}) {
        app::ScriptLine p = app::parseScriptLine(bad, 12);
        EXPECT_FALSE(p.command) << bad;
        // Searching backwards from position 0 can only match at the start, so this asks for a
        // prefix.
        EXPECT_EQ(p.error.rfind("line 12: ", 0), 0u) << bad << " -> " << p.error;
    }
}

// Uses one fixed name in the folder, so a second script there replaces the first. The file is
// closed by the time its path is returned.
std::string writeScript(const std::filesystem::path& dir, const std::string& text) {
    auto file = dir / "script.txt";
    std::ofstream(file) << text;
    return file.string();
}

struct ScriptRun {
    std::vector<std::string> printed;
    std::vector<std::string> shots;
    // Stays at Running when the frames run out before the script does, so a test that expects
    // Ended also catches a script that hangs.
    app::ScriptRunner::Status status = app::ScriptRunner::Status::Running;
    std::string error;
};

// Steps the game as the headless app does: the script before each step.
ScriptRun runScript(Harness& h, const std::string& text, int maxFrames = 2000) {
    ScriptRun r;
    std::string why;
    auto src = app::ScriptSource::open(writeScript(h.saveDir, text), &why);
    EXPECT_TRUE(src) << why;
    // The first callback takes the file name of a shot, notes it and reports success without
    // drawing anything. The second collects the printed state lines.
    app::ScriptRunner runner(std::move(src), {[&](const std::string& f, std::string*) {
                                                  r.shots.push_back(f);
                                                  return true;
                                              },
                                              [&](const std::string& line) { r.printed.push_back(line); }});
    for (int frame = 0; frame < maxFrames; ++frame) {
        r.status = runner.beforeStep(*h.game, true);
        // Leaves before the engine steps, so the game stands where the script's last command left
        // it.
        if (r.status != app::ScriptRunner::Status::Running) break;
        h.engine->step(Engine::kStepMs);
    }
    r.error = runner.error();
    return r;
}

TEST(Script, ARunTapsByNameAndReportsTheState) {
    Harness h("script-run");
    h.start();
    // Two state lines around the tap, so the same fields can be compared before and after it.
    ScriptRun r = runScript(h, "wait 120\nstate\ntap credits\nwait 30\nstate\nshot a.png\n");
    EXPECT_EQ(r.status, app::ScriptRunner::Status::Ended) << r.error;
    ASSERT_EQ(r.printed.size(), 2u);
    auto before = nlohmann::json::parse(r.printed[0]);
    auto after = nlohmann::json::parse(r.printed[1]);
    EXPECT_EQ(before["scene"], "menu");
    EXPECT_TRUE(before["overlay"].is_null());
    EXPECT_EQ(after["overlay"], "credits") << "the tap on the named button opened the credits";
    for (const char* key : {"msgBox", "mode", "num", "rack", "input", "cover", "held", "player", "enemy", "level",
                            "count", "coins", "pool"})
        EXPECT_TRUE(before.contains(key)) << key;
    EXPECT_TRUE(before["cover"].is_null()) << "nothing keeps keys waiting on the menu";
    for (const char* key : {"mode", "num", "enemy"})
        EXPECT_TRUE(before[key].is_null()) << key << ": no battle, no values";
    EXPECT_EQ(before["held"], 0);
    EXPECT_EQ(before["coins"], 200);
    EXPECT_EQ(before["level"], 1);
    EXPECT_EQ(r.shots, std::vector<std::string>{"a.png"});
}

TEST(Script, AMissingNameOrABadLineStopsTheRunWithItsLine) {
    Harness h("script-bad");
    h.start();
    ScriptRun missing = runScript(h, "wait 10\ntap nowhere\nstate\n");
    EXPECT_EQ(missing.status, app::ScriptRunner::Status::Failed);
    EXPECT_NE(missing.error.find("line 2"), std::string::npos) << missing.error;
    EXPECT_TRUE(missing.printed.empty()) << "nothing after the failing line runs";
    ScriptRun bad = runScript(h, "state\nwiggle\n");
    EXPECT_EQ(bad.status, app::ScriptRunner::Status::Failed);
    EXPECT_NE(bad.error.find("line 2"), std::string::npos) << bad.error;
}

TEST(Script, ATapByNameTakesTheShownObjectOverAHiddenSceneOfTheSameName) {
    // A scene left behind keeps its display objects, hidden; the one on show
    // has a control of the same name somewhere else.
    Harness h("script-twin");
    h.start();
    int hiddenTaps = 0, shownTaps = 0;
    // Puts a group on the stage holding a 40 by 40 control named "twin", which counts the touches
    // that end on it. Counting only the end makes one tap count once. The counters are captured by
    // reference and must outlive the controls.
    auto twin = [&](float x, int& taps) {
        auto layer = make<Group>();
        auto control = make<Rect>(40.0f, 40.0f);
        control->name = "twin";
        control->x = x, control->y = 300;
        control->addTouch([&taps](TouchEvent& e) {
            if (e.phase == TouchPhase::Ended) ++taps;
            return true;
        });
        layer->insert(control);
        h.engine->stage->insert(layer);
        return layer;
    };
    // Hidden through its group, while the control's own flag is left alone, so the search by name
    // has to heed the parents too. It also goes on the stage first, so taking the first match
    // would pick the wrong one.
    twin(60, hiddenTaps)->visible = false;
    twin(260, shownTaps);
    ScriptRun r = runScript(h, "wait 2\ntap twin\nwait 2\n");
    EXPECT_EQ(r.status, app::ScriptRunner::Status::Ended) << r.error;
    EXPECT_EQ(shownTaps, 1);
    EXPECT_EQ(hiddenTaps, 0);
}

TEST(Script, AMessageBoxShowsInTheState) {
    Harness h("script-box");
    h.start();
    h.runFor(1000);
    MsgBoxOptions o;
    o.messageType = "yesno";
    o.title = "Notice!";
    o.bodyText = "Sure?";
    // One empty callback for each of the two buttons.
    o.func = {[] {}, [] {}};
    createMsgBox(*h.game, o);
    auto s = nlohmann::json::parse(app::stateLine(*h.game));
    ASSERT_TRUE(s["msgBox"].is_object());
    EXPECT_EQ(s["msgBox"]["title"], "Notice!");
    EXPECT_EQ(s["msgBox"]["text"], "Sure?");
    EXPECT_EQ(s["msgBox"]["buttons"], nlohmann::json({"yes", "no"}));
}

// A trip to the background and back, as a page opened from the coin shop
// makes one; the game's own listeners hear it as the app's.
TEST(Script, SuspendAndResumeReachTheGameAsTheAppsOwnEvents) {
    Harness h("script-suspend");
    h.start();
    std::vector<SystemEvent> heard;
    h.engine->onSystem([&](SystemEvent e) { heard.push_back(e); });
    ScriptRun r = runScript(h, "wait 5\nsuspend\nwait 5\nresume\nwait 1\n");
    EXPECT_EQ(r.status, app::ScriptRunner::Status::Ended) << r.error;
    // The whole list is compared, so a repeated event or an extra one fails as well as a missing
    // one.
    EXPECT_EQ(heard, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
}

TEST(Script, TheStateSaysWhetherAVideoIsReadyAndTheSponsorBreakIsUp) {
    Harness h("script-video");
    h.start();
    // Asks for the state anew on each call, so every check below sees the game as it is at that
    // moment.
    auto state = [&] { return nlohmann::json::parse(app::stateLine(*h.game)); };
    EXPECT_EQ(state()["videoReady"], false);
    // A video is not ready at the start but must be after three seconds of game time.
    h.runFor(3000);
    EXPECT_EQ(state()["videoReady"], true);
    EXPECT_EQ(state()["sponsorBreak"], false);
    h.engine->adverts->show();
    // The break is looked for one step after it is asked for.
    h.engine->step(Engine::kStepMs);
    EXPECT_EQ(state()["sponsorBreak"], true);
}

// Each finger's phases reach the game as that finger's touch, so two can be
// down at once; and a lesson shows in the state outside a battle too.
TEST(Script, FingersKeepTheirOwnTouchAndALessonShowsAsTheCover) {
    Harness h("script-fingers");
    h.start();
    std::vector<InputEvent> seen;
    // The observer writes to a local list by reference, and is taken off again below before the
    // second script runs.
    h.engine->inputObserver = [&seen](const InputEvent& e) { seen.push_back(e); };
    ScriptRun r = runScript(h, "press 100 400 1\npress 180 400 2\nrelease 100 400 1\nmove 170 390 2\ntap 5 5\n");
    EXPECT_EQ(r.status, app::ScriptRunner::Status::Ended) << r.error;
    std::vector<int> ids;
    for (const InputEvent& e : seen) ids.push_back(e.id);
    // Two presses, the release of finger 1, the move of finger 2, and then the tap, which names no
    // finger and so counts as finger 0's press and release.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 1, 2, 0, 0}));
    h.engine->inputObserver = nullptr;

    tutorialFunction(*h.game, 1);
    r = runScript(h, "wait 2\nstate\n");
    ASSERT_EQ(r.printed.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(r.printed[0])["cover"], "lesson");
}

TEST(Script, ARecordingReplaysAsTheSameInput) {
    Harness h("script-record");
    std::string why;
    auto path = (h.saveDir / "rec.txt").string();
    {
        // The inner scope closes the recorder, so everything is written before the file is read
        // back.
        auto rec = app::ScriptRecorder::open(path, &why);
        ASSERT_TRUE(rec) << why;
        InputEvent press{InputEvent::Touch, TouchPhase::Began, 10, 20};
        InputEvent release{InputEvent::Touch, TouchPhase::Ended, 10.5f, 20};
        // The last value is the finger. Finger 0 is left out of a recorded line, while this one is
        // written with a 2 at its end.
        InputEvent second{InputEvent::Touch, TouchPhase::Began, 30, 40, 2};
        InputEvent key{InputEvent::Key};
        key.key = "Enter";
        InputEvent away{InputEvent::System};
        away.system = SystemEvent::Suspend;
        InputEvent back{InputEvent::System};
        back.system = SystemEvent::Resume;
        InputEvent quit{InputEvent::System};
        quit.system = SystemEvent::Exit;
        // The recorder is given frame numbers counted from the start and writes the gaps between
        // them: 3, then 9 - 3 = 6, then nothing for the two events also on frame 9, then 1 and 30.
        rec->record(press, 3);
        rec->record(release, 9);
        rec->record(second, 9);
        rec->record(key, 9);
        rec->record(away, 10);
        rec->record(back, 40);
        // Leaving the game has no script command, so this event adds no line, nor a wait for the
        // frame before it.
        rec->record(quit, 41);
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{"# recorded by vorrik --record", "wait 3", "press 10.0 20.0", "wait 6",
                                               "release 10.5 20.0", "press 30.0 40.0 2", "key Enter", "wait 1",
                                               "suspend", "wait 30", "resume"}));
    // Skips the heading at index 0, a comment that parses to no command. Script lines count from
    // 1, hence the i + 1.
    for (size_t i = 1; i < lines.size(); ++i) {
        app::ScriptLine p = app::parseScriptLine(lines[i], static_cast<int>(i + 1));
        EXPECT_TRUE(p.command) << lines[i] << ": " << p.error;
    }
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

// Gives an empty string for a file that cannot be opened, so results have to be checked for
// content before they are compared.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The whole app, headless, a battle played by script: the same seed and the
// same script give the same save and the same picture, byte for byte.
TEST(Script, TheSameSeedAndScriptGiveTheSameSaveAndPicture) {
    auto dir = freshDir("script-repeat");
    std::string script = "wait 120\n";
    for (int i = 0; i < 8; ++i) script += "tap 160 480\nwait 40\n";  // the tutorial's pages
    // Plays one word, gives the next time to settle, then types another and takes the picture
    // last. SHOT.png is a mark that each run replaces with its own file name.
    script += "type hand\nwait 20\nkey Enter\nwait 240\ntype zzz\nkey Enter\nwait 120\nshot " +
              (dir / "SHOT.png").string() + "\n";
    std::string saves[2], shots[2];
    for (int run = 0; run < 2; ++run) {
        // Each run has its own folder and save, so the second cannot start from what the first one
        // left.
        auto runDir = dir / std::to_string(run);
        std::filesystem::create_directories(runDir);
        std::string mine = script;
        // The 8 is the length of SHOT.png, so the path becomes 0.png in the first run and 1.png in
        // the second.
        mine.replace(mine.find("SHOT.png"), 8, std::to_string(run) + ".png");
        std::ofstream(runDir / "script.txt") << mine;
        app::Options o;
        o.headless = true;
        o.seed = 11;
        o.level = 1;
        o.saveDir = (runDir / "save").string();
        o.script = (runDir / "script.txt").string();
        app::App game(o);
        ASSERT_FALSE(game.start().has_value());
        int frames = 0;
        while (game.frame() && frames < 5000) ++frames;
        EXPECT_EQ(game.exitCode(), 0);
        EXPECT_LT(frames, 5000) << "the run ends with its script";
        saves[run] = slurp(runDir / "save" / "settings.json");
        shots[run] = slurp(dir / (std::to_string(run) + ".png"));
    }
    // Two missing files would both read as empty and compare equal, so the content is asked for
    // first.
    ASSERT_FALSE(saves[0].empty());
    ASSERT_FALSE(shots[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
    // Compares inside the macro's argument, so a difference prints the message and not the bytes
    // of both pictures.
    EXPECT_TRUE(shots[0] == shots[1]) << "the two screenshots differ";
    Record saved = Record::parse(saves[0], nullptr, false);
    // A battle mode and level 1 in the save show that the script did get into the battle, and that
    // two runs stuck on the menu would not pass.
    EXPECT_EQ(saved["battleMode"].is_string(), true);
    EXPECT_EQ(saved["level"], 1);
    std::filesystem::remove_all(dir);
}

// A line far longer than any command is refused by its number, and neither
// kept whole while reading nor echoed whole in the error.
TEST(Script, AnOverlongLineIsAnErrorNamingItsLine) {
    const std::string huge(10 * 1000 * 1000, 'a');
    // The "# " takes two characters, so the whole line is exactly as long as the limit allows.
    const std::string atLimit = "# " + std::string(app::kMaxScriptLine - 2, 'x');
    // A command that takes text, one that takes numbers or a name, and a comment: the limit holds
    // for all three, even where the line would otherwise be skipped.
    for (const std::string& line : {"type " + huge, "tap " + huge, "#" + huge}) {
        SCOPED_TRACE(line.substr(0, 4));
        std::istringstream in("wait 1\n" + atLimit + "\n" + line + "\nstate\n");
        std::vector<std::string> read;
        for (std::string l; app::readScriptLine(in, l);) read.push_back(l);
        // The rest of the long line must be passed over and not handed out in pieces, or there
        // would be more than four lines and the later numbers would be wrong.
        ASSERT_EQ(read.size(), 4u);
        EXPECT_EQ(read[1], atLimit);
        // One character past the limit is kept, which is how the parser can tell a cut line from
        // one that just fits.
        EXPECT_EQ(read[2].size(), app::kMaxScriptLine + 1) << "the rest of the line is skipped";
        EXPECT_EQ(read[3], "state");

        EXPECT_FALSE(app::parseScriptLine(atLimit, 2).error.size()) << "a line at the limit is fine";
        app::ScriptLine p = app::parseScriptLine(read[2], 3);
        EXPECT_FALSE(p.command);
        EXPECT_EQ(p.error.rfind("line 3: too long", 0), 0u) << p.error.substr(0, 100);
        // The line handed in is longer than the limit, so a short message shows that it is not
        // quoted whole.
        EXPECT_LT(p.error.size(), 200u);
    }
    // A real run stops at it, with the same words.
    Harness h("script-long");
    h.start();
    ScriptRun r = runScript(h, "wait 1\ntap " + huge + "\nstate\n");
    EXPECT_EQ(r.status, app::ScriptRunner::Status::Failed);
    EXPECT_EQ(r.error.rfind("line 2: too long", 0), 0u) << r.error.substr(0, 100);
    EXPECT_LT(r.error.size(), 200u);
    // The state command comes after the refused line, so nothing may have been printed.
    EXPECT_TRUE(r.printed.empty());
}

TEST(Script, AMalformedLineEndsTheAppWithStatusTwo) {
    auto dir = freshDir("script-malformed");
    std::ofstream(dir / "s.txt") << "wait 5\nstate\nfly away\n";
    app::Options o;
    o.headless = true;
    o.seed = 1;
    o.saveDir = (dir / "save").string();
    o.script = (dir / "s.txt").string();
    app::App game(o);
    // Starting succeeds although the third line is malformed. The fault comes out while the script
    // runs, after the two lines before it.
    ASSERT_FALSE(game.start().has_value());
    int frames = 0;
    ::testing::internal::CaptureStdout();
    while (game.frame() && frames < 1000) ++frames;
    std::string out = ::testing::internal::GetCapturedStdout();
    // The same status that refused flags give, and not the 0 of a script that ran to its end.
    EXPECT_EQ(game.exitCode(), 2);
    EXPECT_NE(out.find("\"scene\""), std::string::npos) << "the lines before it ran";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vz::test
