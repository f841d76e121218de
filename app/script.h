#pragma once
// The game driven by text, one command a line: from a file (--script FILE)
// or from standard input as lines arrive (--script -), so another program can
// play line by line; and the same format written from a real session
// (--record FILE). The commands (points in content units, 320 x 568):
//   wait N            run N frames
//   tap X Y           press and release at a point
//   press X Y [F], move X Y [F], release X Y [F]
//                     one touch phase; F (0-99, default 0) names the finger,
//                     so two fingers can be down at once
//   tap NAME          press and release on the display object of that name
//   key NAME          a key: a-z, 0-9, Enter, Backspace, Escape, Space, Up, Down, Left, Right
//   type WORD         one key per letter
//   shot FILE.png     a screenshot of the frame as it stands
//   state             one JSON line on standard output (see stateLine)
//   suspend, resume   the app going to the background and coming back, as a
//                     visit to a page opened in the browser does
// Blank lines and lines starting with '#' are skipped.
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "shell/game.h"

namespace vz::app {

struct ScriptCommand {
    enum class Kind { Wait, Tap, TapName, Press, Move, Release, Key, Type, Shot, State, Suspend, Resume };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    int finger = 0;  // the touch id of press, move and release
    Point at;
    std::string text;  // a name, a key, a word or a file
};

// A command, nothing (blank or comment), or an error saying what is wrong.
struct ScriptLine {
    std::optional<ScriptCommand> command;
    std::string error;
};
// Far above any real command; a longer line is an error, read and reported
// without keeping (or echoing) all of it.
inline constexpr size_t kMaxScriptLine = 4096;
ScriptLine parseScriptLine(const std::string& text, int lineNo);
// getline that keeps at most kMaxScriptLine + 1 characters of a line and
// skips the rest, so an overlong line still reads as too long.
bool readScriptLine(std::istream& in, std::string& line);

// The game as the automation sees it, as one line of JSON: the scene and the
// open overlay, a shown message box (title, text, buttons), the battle mode,
// num, the ten rack codes, the input row's letters, what keeps the board
// from taking keys and how many wait, both healths, the enemy's kind, tag
// and health, level, count, coins and pool, whether a rewarded video is
// ready and whether the sponsor break is up.
std::string stateLine(Game& game);

// Lines from a file, or from standard input read by a thread of its own so
// that a windowed game never waits for them.
class ScriptSource {
public:
    // nullptr with `error` set when the file can't be opened.
    static std::unique_ptr<ScriptSource> open(const std::string& path, std::string* error);
    ~ScriptSource();

    // The next line; when none is there yet, waits for one if `wait`, else
    // gives nullopt. nullopt with ended() once the source is exhausted.
    std::optional<std::string> next(bool wait);
    bool ended();

private:
    ScriptSource() = default;
    // Shared with the reader thread, which may outlive this object: a read
    // from standard input cannot be interrupted.
    struct Queue {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::string> lines;
        bool eof = false;
    };
    std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

class ScriptRunner {
public:
    struct Hooks {
        // Writes the current frame to a PNG; false with a reason.
        std::function<bool(const std::string& file, std::string* error)> shot;
        std::function<void(const std::string& line)> print;
    };
    enum class Status { Running, Ended, Failed };

    ScriptRunner(std::unique_ptr<ScriptSource> source, Hooks hooks);

    // Runs the commands due before this frame's step, up to the next wait.
    // Headless runs `block` for lines from standard input; a windowed game
    // takes what has arrived. Failed: error() says which line and why.
    Status beforeStep(Game& game, bool block);
    const std::string& error() const { return error_; }
    // The failure was a line that is not a command (rather than one that
    // could not be carried out).
    bool malformed() const { return malformed_; }

private:
    bool run(const ScriptCommand& c, Game& game);
    bool malformed_ = false;
    std::unique_ptr<ScriptSource> source_;
    Hooks hooks_;
    int lineNo_ = 0;
    int waiting_ = 0;
    std::string error_;
};

// Writes what a player does in a real session as script lines.
class ScriptRecorder {
public:
    // nullptr with `error` set when the file can't be written.
    static std::unique_ptr<ScriptRecorder> open(const std::string& path, std::string* error);
    ~ScriptRecorder();
    // Called for each input the player gives, with the frame it came in.
    void record(const InputEvent& e, int frame);

private:
    std::FILE* file_ = nullptr;
    int lastFrame_ = 0;
};

}  // namespace vz::app
