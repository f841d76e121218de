// The desktop app: its command line, its fixed-step and frame pacing, SDL
// input mapped into the engine, and whole runs of the real game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/app.h"
#include "app/flags.h"
#include "app/frame_pacer.h"
#include "app/step_clock.h"
#include "engine/sdl/input.h"
#include "harness.h"

namespace vz::test {
namespace {

using app::FlagResult;
using app::parseFlags;

// Each row is a whole argument list and a fragment its message must contain, so the wording around
// the fragment may change freely. Only one thing is wrong per row: "--frames 0" comes with
// --headless so that the number is what gets refused, while "--headless" alone lacks its frame
// count.
TEST(FlagsTest, BadFlagsExitWithStatusTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown flag \"--bogus\""},
        {{"stray"}, "unexpected argument \"stray\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-3"}, "--seed expects a whole number"},
        {{"--seed", "12x"}, "--seed expects a whole number"},
        {{"--frames", "0", "--headless"}, "--frames expects a whole number 1 or more"},
        {{"--scale", "nan"}, "--scale expects a number"},
        {{"--scale", "20"}, "--scale expects a number"},
        {{"--probe", "localhost"}, "--probe expects HOST:PORT"},
        {{"--probe", "localhost:70000"}, "--probe expects HOST:PORT"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--save-dir", "--mute"}, "--save-dir needs a value"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--bot-runs", "0"}, "--bot-runs expects a whole number 1 or more"},
        {{"--bot-jobs", "0"}, "--bot-jobs expects a whole number 1 or more"},
        {{"--bot", "--script", "-"}, "--bot and --script both play the game"},
        {{"--bot", "--level", "3"}, "--bot plays from the title menu"},
    };
    for (const Case& c : cases) {
        FlagResult r = parseFlags(c.args);
        // Rows with the same first argument share this trace, as the two bad --seed values do; the
        // failed text printed below tells them apart.
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--help"), std::string::npos) << "points at --help";
    }
}

// Both spellings are used on purpose: "--seed 42" takes the next argument, "--scale=1.5" carries
// its value with it.
TEST(FlagsTest, GoodFlagsFillTheOptions) {
    FlagResult r = parseFlags({"--seed", "42", "--scale=1.5", "--headless", "--frames", "180", "--save-dir", "/tmp/s",
                               "--screenshot", "out.png", "--probe", "[::1]:8080", "--mute", "--overlay", "credits"});
    // The options are worth reading only if the parse succeeded, so a failure stops here and
    // prints the parser's message.
    ASSERT_TRUE(r.run()) << r.err;
    const app::Options& o = r.options;
    EXPECT_EQ(o.seed, 42u);
    EXPECT_FLOAT_EQ(o.scale, 1.5f);
    EXPECT_TRUE(o.headless && o.mute);
    EXPECT_EQ(o.frames, 180);
    EXPECT_EQ(o.saveDir, "/tmp/s");
    EXPECT_EQ(o.screenshot, "out.png");
    // The brackets keep the address's own colons apart from the one before the port: "[::1]:8080"
    // becomes host "::1" and port 8080, and the brackets are not stored.
    EXPECT_EQ(o.probeHost, "::1");
    EXPECT_EQ(o.probePort, 8080);
    EXPECT_EQ(o.overlay, "credits");

    // The bot's runs need no frame count, headless or not; --bot-runs implies --bot.
    FlagResult bot = parseFlags({"--headless", "--bot-runs", "3", "--seed", "5"});
    ASSERT_TRUE(bot.run()) << bot.err;
    EXPECT_TRUE(bot.options.bot);
    EXPECT_EQ(bot.options.botRuns, 3);
    EXPECT_TRUE(parseFlags({"--headless", "--bot"}).run());

    // --help wins over the flags given with it. Its text goes to out with status 0, whereas a
    // refused flag fills err with status 2.
    FlagResult help = parseFlags({"--seed", "1", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--screenshot FILE.png"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix: the version line must begin with the name and a space.
    EXPECT_EQ(parseFlags({"--version"}).out.rfind("vorrik ", 0), 0u);
}

// The cases come from flagTable() itself, so a flag added there is tested at once and must follow
// the same two refusals.
TEST(FlagsTest, EveryFlagInTheTableIsParsedAsItsHelpLineSays) {
    std::set<std::string> names;
    for (const app::Flag& f : app::flagTable()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.name.rfind("--", 0), 0u);
        // insert() reports false in its second member when the name is already in the set, which
        // is how a duplicate row in the table shows up.
        EXPECT_TRUE(names.insert(f.name).second) << "listed twice";
        EXPECT_FALSE(f.help.empty());
        // A switch refuses a value; a flag with a placeholder wants one.
        FlagResult r = parseFlags({f.value.empty() ? f.name + "=x" : f.name});
        // Both spellings built above must fail: a switch is given "=x" that it cannot use, and a
        // flag with a value stands last with nothing after it.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(f.value.empty() ? " takes no value" : " needs a value"), std::string::npos) << r.err;
    }
    // The parser has to accept each name in kOverlays and store it unchanged, since the start-up
    // code looks it up by that text.
    for (const auto& o : app::kOverlays) {
        FlagResult r = parseFlags({"--overlay", o.name});
        EXPECT_TRUE(r.run()) << r.err;
        EXPECT_EQ(r.options.overlay, o.name);
    }
    // "menu" is a scene, not an overlay. The message names the choices in order, so adding,
    // renaming or reordering an overlay means changing this text too.
    FlagResult r = parseFlags({"--overlay", "menu"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("expects soundFX, credits, gameOver, prize, coins, piggy or wordBook"), std::string::npos)
        << r.err;
}

// Every flag that takes a path or a number refuses a bad one the same way:
// status 2, the flag, what it expects and what it got.
TEST(FlagsTest, EveryPathAndNumberIsCheckedByOneRule) {
    // The path rules look at the disk, so the cases need real things to point at: a folder, a
    // readable file inside it, and a name at which nothing has been made.
    auto dir = freshDir("flag-values");
    const std::string folder = dir.string(), file = (dir / "commands.txt").string();
    std::ofstream(file) << "wait 1\n";
    const std::string missing = (dir / "nowhere").string();
    // Each value in bad must be refused by itself with the same expects text; good is one value
    // the same flag must accept.
    struct Case {
        const char* flag;
        std::vector<std::string> bad;
        const char* expects;
        std::string good;
    };
    // Where a range has an end, the bad values sit just past it: level 21 when the last is 20,
    // 86401 seconds when the most is 86400. Some paths are bad for one flag and good for another,
    // as the file is for --data-dir and --script.
    const Case cases[] = {
        {"--seed", {"-1", "1.5", "x"}, "expects a whole number 0 or more", "7"},
        {"--data-dir", {missing, file}, "expects an existing folder", folder},
        {"--save-dir", {file}, "expects a folder (made if missing)", missing},
        {"--scale", {"0", "9", "inf"}, "expects a number from 0.25 to 8", "1"},
        {"--window",
         {"640", "640x", "x1136", "79x1136", "640x8193", "640x1136x2", "6.5x10"},
         "expects WxH",
         "1280x720"},
        {"--probe", {"host", ":80", "h:0"}, "expects HOST:PORT", "h:80"},
        {"--frames", {"0", "-5", "99999999999"}, "expects a whole number 1 or more", "60"},
        {"--screenshot",
         {folder, (dir / "shot.jpg").string(), (dir / "nowhere" / "shot.png").string()},
         "expects a FILE.png in an existing folder",
         (dir / "shot.png").string()},
        {"--overlay", {"menu"}, "expects soundFX", "credits"},
        {"--level", {"0", "21"}, "expects a level from 1 to 20", "3"},
        {"--script", {folder, missing}, "expects a readable file of commands", file},
        {"--replay", {folder, missing}, "expects a readable run log file", file},
        {"--record",
         {folder, (dir / "nowhere" / "r.txt").string()},
         "expects a FILE in an existing folder",
         (dir / "r.txt").string()},
        {"--monkey", {"0", "86401"}, "expects a whole number of seconds from 1 to 86400", "10"},
        {"--define", {"h4rm", "two words", std::string(65, 'a')}, "expects a word of letters a to z", "Harms"},
        {"--bot-runs", {"0", "x"}, "expects a whole number 1 or more", "2"},
        {"--bot-jobs", {"0", "-3", "x"}, "expects a whole number 1 or more", "4"},
        {"--gallery-page", {"0", "-2"}, "expects a whole number 1 or more", "2"},
        {"--battle-sheet", {"0", "x"}, "expects a whole number 1 or more", "2"},
    };
    // Collects the flags that have a row, for the comparison with flagTable() at the end.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        covered.insert(c.flag);
        for (const std::string& v : c.bad) {
            SCOPED_TRACE(std::string(c.flag) + " " + v);
            // The added --headless and --frames 1 make the rest of the line a valid run, so only
            // the value under test can fail. In the --frames rows the flag appears twice, and the
            // bad first value must be refused even though a good one follows.
            FlagResult r = parseFlags({c.flag, v, "--headless", "--frames", "1"});
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_NE(r.err.find(std::string(c.flag) + " " + c.expects), std::string::npos) << r.err;
            // The refused value is quoted back exactly as typed, so a user can tell which of
            // several arguments was meant.
            EXPECT_NE(r.err.find("got \"" + v + "\""), std::string::npos) << r.err;
        }
        SCOPED_TRACE(std::string(c.flag) + " " + c.good);
        std::vector<std::string> args = {c.flag, c.good};
        // --frames is not given a second count here, because its own good value already is one.
        if (std::string(c.flag) != "--frames" && std::string(c.flag) != "--record") args.push_back("--frames=1");
        FlagResult ok = parseFlags(args);
        EXPECT_TRUE(ok.run()) << ok.err;
    }
    // Checked against --help: every flag with a value is in the table above.
    for (const app::Flag& f : app::flagTable())
        if (!f.value.empty()) {
            // A new flag that takes a value fails here until it gets a row with bad and good
            // values.
            EXPECT_TRUE(covered.count(f.name)) << f.name << " takes a value but has no case";
        }
    std::filesystem::remove_all(dir);
}

// Pages past the last one are refused like any other bad value; only the
// running game knows how many there are.
TEST(AppTest, APagePastTheLastIsAFlagError) {
    auto dir = freshDir("app");
    // Only one of the two page fields is set per turn; the other keeps its default, so each
    // refusal comes from its own flag.
    for (bool gallery : {true, false}) {
        SCOPED_TRACE(gallery ? "gallery" : "battle sheet");
        app::Options o;
        o.headless = true;
        o.frames = 1;
        o.saveDir = dir.string();
        (gallery ? o.galleryPage : o.battleSheetPage) = 9999;
        // The options are filled in directly and never pass through parseFlags, so the refusal has
        // to come from start().
        app::App game(o);
        ::testing::internal::CaptureStderr();
        // start() returns an optional status: empty when the game is running, a number when it
        // must end. The comparison holds only if there is a value and it is 2.
        EXPECT_EQ(game.start(), 2);
        std::string err = ::testing::internal::GetCapturedStderr();
        // The text stops before the last page number, so adding pages does not break the test.
        EXPECT_NE(err.find(std::string(gallery ? "--gallery-page" : "--battle-sheet") + " expects a page from 1 to "),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("got \"9999\""), std::string::npos) << err;
    }
    std::filesystem::remove_all(dir);
}

// The README's list of flags is --help's text, indented as a code block.
TEST(FlagsTest, TheReadmeListsTheFlagsAsHelpDoes) {
    // The README is found from the source data folder, one level up, so the test does not depend
    // on the directory it is run from.
    std::ifstream in(std::filesystem::path(VZ_SOURCE_DATA_DIR) / ".." / "README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::vector<std::string> readme;
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        // The "## Flags" heading opens the section and the next "## " heading closes it. Deeper
        // headings start with "###" and do not match, because the third character must be a space.
        if (line.rfind("## ", 0) == 0) {
            if (inSection) break;
            inSection = line == "## Flags";
        } else if (inSection && line.rfind("    ", 0) == 0) {
            // Four spaces mark the code block and are cut off, which leaves the two-space indent
            // that the help text has of its own. Prose before the block is skipped because nothing
            // has been collected yet.
            readme.push_back(line.substr(4));
        } else if (inSection && !readme.empty()) {
            // Any line without the four spaces ends the block, an empty one included. A blank line
            // in the middle of the help text therefore needs its indent in the README, or the list
            // is cut short there.
            break;  // the end of the code block
        }
    }
    std::vector<std::string> help;
    std::istringstream usage(app::usageText());
    while (std::getline(usage, line)) help.push_back(line);

    // Names first, for a plain message when a flag is missing on either side.
    auto names = [](const std::vector<std::string>& lines) {
        // A flag's line starts with two spaces and "--", and its name runs from column 2 to the
        // next space: "  --seed N" gives "--seed". With no further space the count is huge and
        // substr() takes the rest of the line.
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.rfind("  --", 0) == 0) out.push_back(l.substr(2, l.find(' ', 2) - 2));
        return out;
    };
    std::vector<std::string> table;
    for (const app::Flag& f : app::flagTable()) table.push_back(f.name);
    // Vectors are compared, so the order counts as well as the names: the README must list flags
    // in flagTable() order.
    EXPECT_EQ(names(readme), table);
    // After the names, every line must match, explanations and spacing included. A changed help
    // line needs the same change in the README.
    EXPECT_EQ(readme, help);
}

// Start-up registers the overlays --overlay names and the scenes the game
// goes to; a new one must be sorted into one or the other.
TEST(FlagsTest, TheOverlayListIsWhatStartUpRegisters) {
    // The letter chooser ("keyboard") opens only over the battle's rack.
    const std::set<std::string> scenes = {"menu", "game", "equip", "shop", "refesher", "levelSelect", "keyboard"};
    Harness h("overlays");
    h.start();
    // The scene the game starts in must be among the scenes above, which catches a renamed first
    // scene early.
    EXPECT_TRUE(scenes.count(h.engine->scenes->currentName()));
    std::set<std::string> overlays;
    for (const auto& o : app::kOverlays) overlays.insert(o.name);
    // Each registered name must be in one of the two sets. Overlays are crossed off as they are
    // found, so whatever is left was listed without being registered.
    for (const std::string& name : h.engine->scenes->registeredNames()) {
        EXPECT_TRUE(overlays.count(name) || scenes.count(name)) << name << " is neither a scene nor a listed overlay";
        overlays.erase(name);
    }
    // begin() is dereferenced only when the check fails, because the message is not evaluated on
    // success. The set then has at least one element.
    EXPECT_TRUE(overlays.empty()) << *overlays.begin() << " is listed but not registered";
}

TEST(StepClockTest, FixedStepsWithABoundAfterAHitch) {
    // One step is about 16.67 ms, the length of a frame at 60 Hz.
    const double step = 1000.0 / 60;
    app::StepClock clock(step);
    // A new clock has nothing pending, so exactly one step's worth of time gives exactly one step.
    EXPECT_EQ(clock.advance(step), 1);
    // Short frames add up to a step.
    EXPECT_EQ(clock.advance(step * 0.6), 0);
    // 0.6 and 0.6 of a step make 1.2: one step runs and 0.2, about 3.3 ms, is kept for the next
    // frame. Losing that rest would make the game run slow.
    EXPECT_EQ(clock.advance(step * 0.6), 1);
    EXPECT_NEAR(clock.pendingMs(), step * 0.2, 1e-9);
    // A two-second hitch runs a few steps and drops the rest instead of catching up.
    EXPECT_EQ(clock.advance(2000), app::StepClock::kMaxSteps);
    // Less than one step may stay pending after the cut. Otherwise the dropped time would come
    // back over the next frames, and the zero advance below would run a step.
    EXPECT_LT(clock.pendingMs(), step);
    EXPECT_EQ(clock.advance(0), 0);
    EXPECT_EQ(clock.advance(-50), 0) << "a clock that goes backwards runs nothing";
}

// The sleep is the refresh period less the frame's time, but a small remainder counts as none. At
// 60 Hz a 1 ms frame sleeps 15.67 ms, while a 14 ms frame sleeps 0 although 2.67 ms are left.
TEST(FramePacerTest, SleepsOnlyWhatAFastFrameLeavesOfTheRefreshPeriod) {
    struct Case {
        const char* what;
        double hz, frameMs, sleepMs;
    };
    const Case cases[] = {
        {"no vsync, a quick frame at 60 Hz", 60, 1, 1000.0 / 60 - 1},
        {"a present that returned at once", 60, 0.002, 1000.0 / 60 - 0.002},
        {"vsync waited for the refresh", 60, 16.6, 0},
        {"a frame the work filled", 60, 14, 0},
        {"a slow frame", 60, 40, 0},
        {"a fast display", 144, 2, 1000.0 / 144 - 2},
        {"vsync at 144 Hz", 144, 6.9, 0},
        {"refresh rate unknown: 60 Hz", 0, 1, 1000.0 / 60 - 1},
        {"a nonsense refresh rate", -30, 1, 1000.0 / 60 - 1},
        {"a clock that went backwards", 60, -5, 1000.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rates of 0 and -30 both fall back to 60 Hz, which also avoids dividing by zero. A
        // negative frame time counts as 0, so a frame of -5 ms sleeps one period of 16.67 ms and
        // not 21.67.
        app::FramePacer pacer(c.hz);
        EXPECT_NEAR(pacer.sleepMs(c.frameMs), c.sleepMs, 1e-9);
    }
    // A window moved to another display takes its rate.
    app::FramePacer pacer;
    // The new rate replaces the default at once: a period of 33.33 ms less a 10 ms frame leaves
    // 23.33 ms.
    pacer.setRefreshRate(30);
    EXPECT_NEAR(pacer.sleepMs(10), 1000.0 / 30 - 10, 1e-9);
}

// Touches and system events as they reach the game.
class InputTest : public ::testing::Test {
protected:
    // Puts a pad over the whole 320 x 568 content area, anchored at its top left corner, so that a
    // touch inside the box is recorded whatever its position. System events are kept in a list of
    // their own.
    void SetUp() override {
        auto pad = make<Rect>(320, 568);
        pad->anchorX = pad->anchorY = 0;
        pad->addTouch([this](TouchEvent& e) {
            touches.push_back(e);
            return true;
        });
        engine.stage->insert(pad);
        engine.onSystem([this](SystemEvent s) { system.push_back(s); });
        // A 640 x 1136 window with a 2x content area: no bars.
        view.windowW = view.outputW = 640;
        view.windowH = view.outputH = 1136;
        view.box = fitLetterbox(640, 1136, 320, 568);
    }
    // Handles one event and then runs one engine step, so what the event set off has been
    // delivered before the test looks at the lists. The mapper keeps its state between calls, so
    // the order of sends matters.
    void send(SDL_Event e) {
        results.push_back(mapper.handle(e, engine, view));
        engine.step(Engine::kStepMs);
    }
    // SDL_Event is a union, and motion and button events keep their position in different members,
    // so the type decides which one is filled. Positions are window pixels.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION)
            e.motion.x = x, e.motion.y = y;
        else
            e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: 0.5 across
    // is the middle at any size.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    // The content size, in the units that touches are reported in. The view below turns window
    // positions into these units.
    Engine engine{320, 568};
    ViewGeometry view;
    // Remembers which fingers are down, which id each was given and whether the game is suspended,
    // so each test needs a fresh one.
    InputMapper mapper;
    std::vector<TouchEvent> touches;
    std::vector<SystemEvent> system;
    std::vector<InputMapper::Result> results;
};

// With the 2x box, pixel 200, 400 is content 100, 200. Four events give three touches, because a
// move with no button down is only hovering. The mouse has id 0, and fingers start at 1.
TEST_F(InputTest, MouseDragBecomesOneTouchInContentUnits) {
    send(mouse(SDL_MOUSEMOTION, 10, 10));  // hovering
    send(mouse(SDL_MOUSEBUTTONDOWN, 200, 400));
    send(mouse(SDL_MOUSEMOTION, 220, 420));
    send(mouse(SDL_MOUSEBUTTONUP, 240, 440));
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(touches[0].x, 100);
    EXPECT_FLOAT_EQ(touches[0].y, 200);
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(touches[2].x, 120);
    EXPECT_EQ(touches[2].id, 0);
}

// SDL's finger ids can be any numbers, here 77 and 99; the game sees small ones, handed out from 1
// in order of arrival. The middle of the window, 0.5 and 0.5, is 160, 284 in content units.
TEST_F(InputTest, FingersGetTheirOwnIdsAndAreCancelledOnSuspend) {
    send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 99, 0.25f, 0.25f));
    send(finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f));  // went down before we were looking
    // Still two: the move of finger 5 had no start, so it was dropped and not turned into a new
    // touch.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].id, 1);
    EXPECT_EQ(touches[1].id, 2);
    EXPECT_FLOAT_EQ(touches[0].x, 160);
    EXPECT_FLOAT_EQ(touches[0].y, 284);

    send(window(SDL_WINDOWEVENT_MINIMIZED));
    // Both fingers were still down, so each gets a Cancelled touch and the count goes from 2 to 4.
    // Without it the game would wait for ends that never come.
    ASSERT_EQ(touches.size(), 4u);
    EXPECT_EQ(touches[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(touches[3].phase, TouchPhase::Cancelled);
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(mapper.suspended());
    send(window(SDL_WINDOWEVENT_RESTORED));
    send(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(mapper.suspended());
    // Each window event was sent twice, yet the game hears one Suspend and one Resume: only a
    // change of state is passed on.
    EXPECT_EQ(system, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
}

TEST_F(InputTest, ATouchBegunOnABandGoesNowhereAndOneBegunInsideIsFollowedOut) {
    // A 640 x 1386 window (9:19.5): the 2x box at y 125..1261, bands above and below.
    view.windowW = view.outputW = 640;
    view.windowH = view.outputH = 1386;
    view.box = fitLetterbox(640, 1386, 320, 568);
    // The scale is the smaller of 640 / 320 = 2 and 1386 / 568 = 2.44. The box is then 1136 high,
    // and the 250 pixels left over are split into two bands of 125.
    ASSERT_FLOAT_EQ(view.box.offsetY, 125);
    // Over the pad, something dragged: it holds on to the touch it was given.
    auto drag = make<Rect>(320, 568);
    drag->anchorX = drag->anchorY = 0;
    Rect* self = drag.get();
    drag->addTouch([this, self](TouchEvent& e) {
        // Focus is taken for this touch's id, so its later phases come here even when they lie
        // outside the rectangle. Without it the moves on the lower band would hit nothing.
        if (e.phase == TouchPhase::Began) engine.stage->setFocus(self, e.id);
        touches.push_back(e);
        return true;
    });
    engine.stage->insert(drag);
    // The mapping inside the box is the plain letterbox's.
    send(mouse(SDL_MOUSEBUTTONDOWN, 200, 525));
    // Pixel 200, 525 above is content 100, 200, since (525 - 125) / 2 = 200. Row 1300 is past the
    // box's end at 1261, but the touch began inside and is still followed.
    send(mouse(SDL_MOUSEMOTION, 200, 1300));  // dragged out onto the lower band
    send(mouse(SDL_MOUSEBUTTONUP, 200, 1350));
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_FLOAT_EQ(touches[0].x, 100);
    EXPECT_FLOAT_EQ(touches[0].y, 200);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    // Positions outside the box are not clamped: row 1350 gives (1350 - 125) / 2 = 612.5, past the
    // content height of 568.
    EXPECT_GT(touches[2].y, 568) << "its end is where it was let go";

    touches.clear();
    // Where a touch begins decides its whole life. This one starts at row 60, above the box, so
    // its move to row 500 and its release are ignored too, though both are inside.
    send(mouse(SDL_MOUSEBUTTONDOWN, 200, 60));  // on the upper band
    send(mouse(SDL_MOUSEMOTION, 200, 500));
    send(mouse(SDL_MOUSEBUTTONUP, 200, 500));
    // 0.98 of 1386 is about row 1358, below the box's end at 1261, so the finger is ignored even
    // after it moves to the middle.
    send(finger(SDL_FINGERDOWN, 3, 0.5f, 0.98f));  // on the lower band
    send(finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    EXPECT_TRUE(touches.empty()) << touches.size() << " touches reached the game";

    // The box's first row of pixels is inside; the next finger gets the first free id.
    send(finger(SDL_FINGERDOWN, 4, 0.5f, 125.5f / 1386));
    ASSERT_EQ(touches.size(), 1u);
    // Finger 3 began on a band and used up no id, so finger 4 still gets 1.
    EXPECT_EQ(touches[0].id, 1);
    // Row 125.5 is half a pixel into the box, which at 2x is 0.25 content units.
    EXPECT_NEAR(touches[0].y, 0.25f, 1e-3);
}

TEST_F(InputTest, AHiddenWindowSuspendsLikeAMinimisedOne) {
    // A browser tab in the background is hidden; a window's first showing resumes nothing.
    send(window(SDL_WINDOWEVENT_SHOWN));
    send(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // A window can be both hidden and minimised. The first event suspends and cancels the finger;
    // the second finds the game suspended already and adds nothing.
    send(window(SDL_WINDOWEVENT_HIDDEN));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].phase, TouchPhase::Cancelled);
    send(window(SDL_WINDOWEVENT_SHOWN));
    send(window(SDL_WINDOWEVENT_RESTORED));
    // The first SHOWN, sent before any suspend, left no Resume here, and the closing pair of SHOWN
    // and RESTORED gave only one.
    EXPECT_EQ(system, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
}

TEST_F(InputTest, QuitPostsExitOnce) {
    // The button is left down on purpose, to see what becomes of a touch that is in progress when
    // the game quits.
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    send(quit);
    EXPECT_EQ(results.back(), InputMapper::Result::Quit);
    // Both quits were handled, but only the first posts Exit, so shutdown work tied to that event
    // runs once.
    EXPECT_EQ(system, std::vector<SystemEvent>{SystemEvent::Exit});
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].phase, TouchPhase::Cancelled) << "the held button is let go";
}

// The desktop's own services: the simulated network, whose break --sponsor-break
// shows once a video has loaded, buttons that follow it as on a phone, and
// analytics and scores kept in the save folder.
TEST(AppTest, AHeadlessRunHasTheDesktopsOwnServices) {
    auto dir = freshDir("app");
    app::Options o;
    o.headless = true;
    o.frames = 200;
    o.saveDir = dir.string();
    o.sponsorBreak = true;
    app::App game(o);
    ASSERT_FALSE(game.start().has_value());
    // frame() does one frame and returns false when the run is over, here after 200, so the loop
    // needs no count of its own.
    while (game.frame()) {
    }
    Engine& eng = *game.engine();
    EXPECT_FALSE(eng.device->isSimulator());
    EXPECT_EQ(game.game()->g.tarStore, "desktop");
    EXPECT_TRUE(game.game()->g.loggedIntoGC);
    Node* shown = eng.stage->find("sponsorBreak");
    EXPECT_TRUE(shown && !shown->removed()) << "the break, 200 frames in";
    // The files are looked for while the App is still alive, so both calls must reach the disk by
    // themselves and not wait for shutdown.
    eng.analytics->logEvent("level_select");
    eng.leaderboard->submitScore("vorrik_best_word", 12);
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir / "leaderboard.json"));
    std::filesystem::remove_all(dir);
}

// On screens of other shapes than 320 x 568 each scene's backdrop, and an
// overlay's dimmer, reaches the screen's edges: no pixel outside the box is
// left black.
TEST(AppTest, NoScreenShapeLeavesABlackBand) {
    struct Case {
        const char* what;
        // Level 0 with an empty overlay stays on the title menu; a level from 1 up goes straight
        // into that battle.
        int w, h, level;
        std::string overlay;
        // Whether the picture carries on across every edge of the box; the
        // battle's power-up bar ends on its lower edge, over the board's panel.
        bool seamless;
    } cases[] = {
        {"title menu, 9:19.5", 720, 1560, 0, "", true},
        {"title menu, 3:4", 960, 1280, 0, "", true},
        {"battle, 9:21", 720, 1680, 1, "", false},
        {"battle, 3:4", 960, 1280, 1, "", false},
        {"sound overlay, 9:19.5", 720, 1560, 0, "soundFX", true},
        {"credits, 3:4", 960, 1280, 0, "credits", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dir = freshDir("shapes");
        app::Options o;
        o.headless = true;
        o.frames = 150;
        o.seed = 1;
        o.saveDir = dir.string();
        // A tall window gets bands above and below, a wide one at the sides. 720 x 1560 scales by
        // 2.25 to a box 1278 high with bands of 141; 960 x 1280 scales by about 2.25 to a box 721
        // wide with bands of about 119.
        o.windowW = c.w, o.windowH = c.h;
        o.level = c.level;
        o.overlay = c.overlay;
        app::App game(o);
        ASSERT_FALSE(game.start().has_value());
        while (game.frame()) {
        }
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(game.sdlRenderer(), &w, &h);
        // The buffer's size and every index below are built from w and h, so the renderer must
        // really have the size that was asked for.
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        // RGBA32 puts the bytes in the order red, green, blue, alpha on every machine, so p[0] to
        // p[2] are the colour. A row is w * 4 bytes with no padding.
        ASSERT_EQ(SDL_RenderReadPixels(game.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4), 0);
        const Letterbox box = fitLetterbox(w, h, 320, 568);
        int outside = 0, black = 0;
        // Every third pixel in both directions is enough to find a band and keeps the loop about
        // nine times shorter.
        for (int y = 0; y < h; y += 3)
            for (int x = 0; x < w; x += 3) {
                if (x >= box.offsetX && x < box.offsetX + box.width && y >= box.offsetY && y < box.offsetY + box.height)
                    continue;
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                ++outside;
                // Black means that red, green and blue add up to less than 3. A dimmed but painted
                // pixel of 1, 1, 1 does not count.
                black += p[0] + p[1] + p[2] < 3 ? 1 : 0;
            }
        // Guards the check below, which would pass without testing anything if the box filled the
        // window.
        EXPECT_GT(outside, 1000);
        EXPECT_EQ(black, 0) << "of " << outside;
        std::filesystem::remove_all(dir);
        if (!c.seamless) continue;
        // Across each edge of the box the picture carries on: a backdrop's
        // mirrored copy, or a dimmer over both sides, meets its row inside.
        auto seam = [&](int xIn, int yIn, int xOut, int yOut) {
            // The difference of two pixels is the sum over the three colour channels, from 0 for
            // equal to 765 for black against white.
            const uint8_t* a = &px[(static_cast<size_t>(yIn) * w + xIn) * 4];
            const uint8_t* b = &px[(static_cast<size_t>(yOut) * w + xOut) * 4];
            return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
        };
        const int x0 = static_cast<int>(box.offsetX), y0 = static_cast<int>(box.offsetY);
        const int x1 = x0 + static_cast<int>(box.width) - 1, y1 = y0 + static_cast<int>(box.height) - 1;
        double across = 0;
        // Counts samples, not turns: each turn of the loops below compares both opposite edges,
        // hence the steps of 2.
        int n = 0;
        // An edge flush with the window has no pixels beyond it, and row y0 - 1 would lie before
        // the start of the buffer. Only the pair of edges that has bands is measured.
        if (y0 > 0)
            for (int x = x0; x <= x1; x += 2, n += 2) across += seam(x, y0, x, y0 - 1) + seam(x, y1, x, y1 + 1);
        if (x0 > 0)
            for (int y = y0; y <= y1; y += 2, n += 2) across += seam(x0, y, x0 - 1, y) + seam(x1, y, x1 + 1, y);
        // At least one pair of edges must have had bands, which also keeps the mean from dividing
        // by zero.
        ASSERT_GT(n, 0);
        EXPECT_LT(across / n, 8) << "mean difference across the box's edges";
    }
}

TEST(AppTest, HeadlessRunWritesTheSaveAndAScreenshot) {
    auto dir = freshDir("app");
    app::Options o;
    o.headless = true;
    o.frames = 30;
    o.seed = 3;
    // The save folder is a level below the fresh one and does not exist yet, so the app has to
    // make it.
    o.saveDir = (dir / "save").string();
    o.screenshot = (dir / "shot.png").string();
    // Counts the calls of frame() that returned true. The 30th call returns false, so the loop
    // ends at 29 and the check adds the last one.
    int frames = 0;
    {
        app::App game(o);
        ASSERT_FALSE(game.start().has_value());
        // Asked while the game is running, since this is when a video driver would be in use.
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "headless loads no video driver";
        while (game.frame()) ++frames;
        EXPECT_EQ(game.exitCode(), 0);
    }
    EXPECT_EQ(frames + 1, 30);

    // Read only after the inner scope has destroyed the App, so files finished during shutdown are
    // complete.
    std::ifstream png(o.screenshot, std::ios::binary);
    char sig[8] = {};
    png.read(sig, 8);
    // A PNG file starts with a byte that is not a letter and then the letters PNG, so the
    // comparison starts at the second byte.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");

    std::ifstream in(dir / "save" / "settings.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Record saved = Record::parse(text, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << text;
    for (const char* key : {"currency", "levelsUnlocked", "boss", "inTutorial", "viewTwitter", "viewFacebook",
                            "viewInstagram", "viewTwitch", "videoReviveTicker", "payReviveTicker"})
        EXPECT_TRUE(saved.contains(key)) << key;
    std::filesystem::remove_all(dir);
}

// A headless run or a script copies into the recording clipboard, never
// into the player's own.
TEST(AppTest, HeadlessRunsKeepWhatTheyCopyToThemselves) {
    auto dir = freshDir("app");
    app::Options o;
    o.headless = true;
    o.frames = 1;
    o.saveDir = dir.string();
    app::App game(o);
    ASSERT_FALSE(game.start().has_value());
    // The cast gives null when the engine holds any other kind of clipboard, such as the system's.
    auto* clipboard = dynamic_cast<RecordingClipboard*>(game.engine()->clipboard.get());
    EXPECT_NE(clipboard, nullptr);
    std::filesystem::remove_all(dir);
}

TEST(AppTest, AHiddenWindowSuspendsTheGameAndPausesItsSoundUntilShown) {
    auto dir = freshDir("app");
    app::Options o;
    o.headless = true;
    o.frames = 100;
    o.saveDir = dir.string();
    app::App game(o);
    ASSERT_FALSE(game.start().has_value());
    std::vector<SystemEvent> system;
    // Added after start(), so the list holds only what the window events below cause.
    game.engine()->onSystem([&](SystemEvent e) { system.push_back(e); });
    auto* audio = dynamic_cast<RecordingAudio*>(game.engine()->audio.get());
    ASSERT_NE(audio, nullptr);
    // The event goes through SDL's own queue, and the frame that follows picks it up. This covers
    // the App's event loop as well, not only the mapper.
    auto window = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
        game.frame();
    };
    // Reads the whole call log each time, so the list grows over the test. Only channel 0 counts;
    // pauses of other channels would otherwise appear as repeats.
    auto ops = [&] {
        std::vector<std::string> out;
        for (const auto& c : audio->calls())
            if ((c.op == "pause" || c.op == "resume") && c.channel == 0) out.push_back(c.op);
        return out;
    };
    game.frame();
    window(SDL_WINDOWEVENT_HIDDEN);
    EXPECT_TRUE(game.suspended());
    EXPECT_EQ(ops(), std::vector<std::string>{"pause"});
    // Hidden a second time: the next look at ops() must show no second pause.
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_SHOWN);
    EXPECT_FALSE(game.suspended());
    EXPECT_EQ(ops(), (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(system, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
    std::filesystem::remove_all(dir);
}

TEST(AppTest, AnOverlayThatDoesNotExistIsAFlagError) {
    auto dir = freshDir("app");
    app::Options o;
    o.headless = true;
    o.frames = 1;
    o.saveDir = dir.string();
    // Set directly in the options, past the check in parseFlags, so start() has to refuse it
    // itself.
    o.overlay = "nosuch";
    app::App game(o);
    EXPECT_EQ(game.start(), 2);
    std::filesystem::remove_all(dir);
}

TEST(AppTest, AWindowedRunWithoutADisplaySaysHowToRunAndStops) {
    auto dir = freshDir("app");
    // SDL's offscreen and dummy drivers start up well but show nothing, and "nosuch" cannot start
    // at all. Both ways must end in the same advice.
    for (const char* driver : {"offscreen", "dummy", "nosuch"}) {
        SCOPED_TRACE(driver);
        app::Options o;
        o.saveDir = dir.string();
        o.mute = true;
        // Override priority beats an SDL_VIDEODRIVER set in the environment, so the test behaves
        // the same on any machine.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        testing::internal::CaptureStderr();
        std::optional<int> status;
        {
            // The App ends before the captured text is read and before the next driver is set, so
            // the turns do not share an open one.
            app::App game(o);
            status = game.start();
        }
        std::string said = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(status.has_value()) << "an unseen game must not start";
        EXPECT_NE(*status, 0);
        EXPECT_NE(said.find("xvfb-run"), std::string::npos) << said;
        EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    }
    // Hints last as long as the process, and later tests must not inherit the last driver name.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_TRUE(app::isOnScreenDriver("x11"));
    EXPECT_TRUE(app::isOnScreenDriver("wayland"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vz::test
