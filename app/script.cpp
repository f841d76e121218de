/*
 * Turns lines of text into game input, and game input back into such lines. Lines enter a
 * mutex-guarded queue, either all at once from a file or one by one from a thread on standard
 * input. Before each frame the runner takes lines out, parses them and posts touches, keys and
 * system events to the engine, until a wait uses up the frame or no line is left. The first error
 * stops the run for good. The recorder goes the other way, writing the same verbs with waits
 * worked out from frame numbers.
 */
#include "app/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "screens/word_book.h"

namespace vz::app {

namespace {

// Splits at any white space, so tabs and the '\r' of a Windows line ending vanish too; blank text
// gives an empty list.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// strtod, not from_chars: libc++ (the web build's) has no floating-point from_chars.
bool number(const std::string& s, float& out) {
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return false;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // The end check refuses trailing text such as 12px; the finite check refuses inf and nan,
    // which strtod reads as numbers.
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

// Fingers a script may name; the touch ids of keys' own taps lie above.
constexpr int kScriptFingers = 100;
static_assert(kScriptFingers <= Engine::kKeyTouchId);

// Case counts: a capital letter is refused here, while the type command lowers its letters first.
bool isKeyName(const std::string& k) {
    if (k.size() == 1) return (k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9');
    return k == "Enter" || k == "Backspace" || k == "Escape" || k == "Space" || k == "Up" || k == "Down" ||
           k == "Left" || k == "Right";
}

}  // namespace

bool readScriptLine(std::istream& in, std::string& line) {
    line.clear();
    // The true keeps the sentry from skipping white space, which would swallow blank lines and put
    // the line count out.
    std::istream::sentry ok(in, true);
    if (!ok) return false;
    std::streambuf* buf = in.rdbuf();
    for (;;) {
        int ch = buf->sbumpc();
        if (ch == std::char_traits<char>::eof()) {
            // A last line without a newline still counts: only eofbit is set, and the next call
            // fails at the sentry. An end with nothing read sets failbit as well, as getline does.
            in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
            return !line.empty();
        }
        if (ch == '\n') return true;
        // At size 4096 one more character still goes in, so a long line stops at 4097 and fails
        // the parser's length test. The rest is read and dropped, so the next call starts at a
        // true line start.
        if (line.size() <= kMaxScriptLine) line.push_back(static_cast<char>(ch));
    }
}

// Works on the text alone and never touches the game. The command is copied into the result only
// at the very end, so an error never comes with a half-filled command.
ScriptLine parseScriptLine(const std::string& text, int lineNo) {
    ScriptLine out;
    if (text.size() > kMaxScriptLine) {
        out.error = "line " + std::to_string(lineNo) + ": too long (over " + std::to_string(kMaxScriptLine) +
                    " characters): \"" + text.substr(0, 40) + "...\"";
        return out;
    }
    std::vector<std::string> w = words(text);
    if (w.empty() || w[0][0] == '#') return out;
    auto fail = [&](const std::string& why) {
        out.error = "line " + std::to_string(lineNo) + ": " + why + ": \"" + text + "\"";
        return out;
    };
    ScriptCommand c;
    c.line = lineNo;
    const std::string& verb = w[0];
    // Needs exactly three words. A failure may leave c.at half written, which does no harm because
    // the callers then give up the whole command.
    auto point = [&](ScriptCommand::Kind kind) {
        if (w.size() != 3 || !number(w[1], c.at.x) || !number(w[2], c.at.y)) return false;
        c.kind = kind;
        return true;
    };
    if (verb == "wait") {
        int n = -1;
        // from_chars stops quietly at the first odd character, so 5x would read as 5 and 007 as 7.
        // Writing the number back and comparing refuses both, and a number too big for an int
        // fails in from_chars itself.
        if (w.size() != 2 || std::from_chars(w[1].data(), w[1].data() + w[1].size(), n).ec != std::errc() || n < 0 ||
            std::to_string(n) != w[1])
            return fail("wait takes a whole number of frames");
        c.kind = ScriptCommand::Kind::Wait;
        c.frames = n;
    } else if (verb == "tap") {
        float ignored = 0;
        // A single word that reads as a number is a point missing its Y, not a name: "tap 12"
        // falls through to point(), which refuses it.
        if (w.size() == 2 && !number(w[1], ignored)) {
            c.kind = ScriptCommand::Kind::TapName;
            c.text = w[1];
        } else if (!point(ScriptCommand::Kind::Tap)) {
            return fail("tap takes X Y or a name");
        }
    } else if (verb == "press" || verb == "move" || verb == "release") {
        auto kind = verb == "press"  ? ScriptCommand::Kind::Press
                    : verb == "move" ? ScriptCommand::Kind::Move
                                     : ScriptCommand::Kind::Release;
        // The finger is optional: without it every phase is finger 0's.
        std::string finger = w.size() == 4 ? w[3] : "0";
        // The finger is already copied out; dropping it leaves the three words point() expects.
        // With five or more words nothing is dropped and point() refuses the line.
        if (w.size() == 4) w.pop_back();
        int f = -1;
        const bool fingerOk = std::from_chars(finger.data(), finger.data() + finger.size(), f).ec == std::errc() &&
                              f >= 0 && f < kScriptFingers && std::to_string(f) == finger;
        if (!point(kind) || !fingerOk) return fail(verb + " takes X Y and an optional finger 0-99");
        c.finger = f;
    } else if (verb == "key") {
        if (w.size() != 2 || !isKeyName(w[1]))
            return fail("key takes one of a-z, 0-9, Enter, Backspace, Escape, Space, Up, Down, Left, Right");
        c.kind = ScriptCommand::Kind::Key;
        c.text = w[1];
    } else if (verb == "type") {
        if (w.size() != 2) return fail("type takes one word");
        // Lowers the word in place, since key names are lower case. An error still quotes the line
        // as it was written, because fail uses the untouched text.
        for (char& ch : w[1]) {
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
            if (ch < 'a' || ch > 'z') return fail("type takes letters a-z");
        }
        c.kind = ScriptCommand::Kind::Type;
        c.text = w[1];
    } else if (verb == "shot") {
        // At least five characters means a name before the ".png", and the check must come first,
        // or size() - 4 could wrap below zero.
        if (w.size() != 2 || w[1].size() < 5 || w[1].compare(w[1].size() - 4, 4, ".png") != 0)
            return fail("shot takes a FILE.png");
        c.kind = ScriptCommand::Kind::Shot;
        c.text = w[1];
    } else if (verb == "state") {
        if (w.size() != 1) return fail("state takes nothing");
        c.kind = ScriptCommand::Kind::State;
    } else if (verb == "suspend" || verb == "resume") {
        if (w.size() != 1) return fail(verb + " takes nothing");
        c.kind = verb == "suspend" ? ScriptCommand::Kind::Suspend : ScriptCommand::Kind::Resume;
    } else {
        return fail("unknown command \"" + verb + "\"");
    }
    out.command = c;
    return out;
}

namespace {
// Whole numbers as whole numbers: 200, not 200.0.
nlohmann::json num(double d) {
    // Below 9e15, just under 2^53, a double holds every whole number exactly and the cast can't
    // overflow. Fractions, larger values and non-finite ones stay doubles; the library writes the
    // non-finite ones as null.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) return static_cast<long long>(d);
    return d;
}
}  // namespace

// Only reads the game. The JSON library keeps an object's keys sorted, so the order of the
// assignments here doesn't show in the line, and readers must go by key. Values that don't apply
// are mostly null rather than left out, so the keys stay the same from scene to scene.
std::string stateLine(Game& game) {
    using nlohmann::json;
    Engine& eng = game.eng;
    json s = json::object();
    s["scene"] = eng.scenes->currentName();
    std::string overlay = eng.scenes->overlayName();
    s["overlay"] = overlay.empty() ? json(nullptr) : json(overlay);
    // The message box on top, if one is shown.
    json box = nullptr;
    // There is no break: each shown box overwrites the one before, so the last in the child list
    // is reported.
    for (const auto& child : eng.stage->children()) {
        if (child->name != "msgBox" || child->removed() || !child->visible) continue;
        auto* g = dynamic_cast<Group*>(child.get());
        if (!g) continue;
        box = json::object();
        auto text = [g](const char* name) {
            // A box without this text object reports an empty string instead of failing.
            auto* t = g->findAs<Text>(name);
            return t ? t->text() : std::string();
        };
        box["title"] = text("msgBoxTitle");
        box["text"] = text("msgBoxText");
        json buttons = json::array();
        for (const char* b : {"okOnly", "yes", "no", "coins", "video", "close"})
            if (Node* n = g->find(b); n && n->visible) buttons.push_back(b);
        box["buttons"] = buttons;
    }
    s["msgBox"] = box;
    const Globals& g = game.g;
    // The turn, the row's count and the enemy are the battle's: none outside one.
    const BattleInProgress* battle = game.battleInProgress();
    const BattleValues* b = battle ? &battle->values() : nullptr;
    s["mode"] = b && !b->mode.empty() ? json(b->mode) : json(nullptr);
    s["num"] = b ? json(b->num) : json(nullptr);
    // Outside a battle there is no live rack, so the letters come from the loaded settings.
    s["rack"] = battle ? battle->rackCodes() : game.loadedSettings.get(key::letterPool);
    s["input"] = battle ? battle->placedLetters() : std::string();
    // Why typed keys wait: the board knows in battle; elsewhere only a lesson covers the screen.
    std::string cover = battle ? battle->boardCover() : eng.stage->findShown("tutorial") ? "lesson" : "";
    s["cover"] = cover.empty() ? json(nullptr) : json(cover);
    s["held"] = battle ? battle->heldKeys() : 0;
    s["player"] = {{"health", num(g.curPlayerHealth)}, {"full", num(g.playerHealth)}};
    // The test for no battle must come first, since b is null then. A battle whose enemy has no
    // name yet also reports null.
    if (!b || b->curEnemyName.empty())
        s["enemy"] = nullptr;
    else
        s["enemy"] = {{"kind", b->curEnemyName},
                      {"tag", b->curEnemyTag},
                      {"health", num(g.curEnemyHealth)},
                      {"full", num(g.enemyHealth)}};
    s["level"] = g.level;
    s["count"] = g.count;
    s["coins"] = num(g.currency);
    s["pool"] = num(game.loadedSettings.get(key::pool));
    s["videoReady"] = g.vidLetterOk;
    Node* sponsor = eng.stage->find("sponsorBreak");
    s["sponsorBreak"] = sponsor && !sponsor->removed();
    // The view is asked for only while the word book is the open overlay; a null view ends up as a
    // null entry.
    const WordBookView* book = overlay == kWordBookOverlay ? wordBookView(eng.scenes->overlay()) : nullptr;
    if (book)
        s["wordBook"] = {{"order", orderName(book->order)},
                         {"search", book->search},
                         {"shown", book->shown},
                         {"keyboard", book->keyboard}};
    else
        s["wordBook"] = nullptr;
    return s.dump();
}

// ---- Sources ----

std::unique_ptr<ScriptSource> ScriptSource::open(const std::string& path, std::string* error) {
    // The constructor is private, so make_unique can't reach it.
    std::unique_ptr<ScriptSource> src(new ScriptSource());
    auto q = src->queue_;
    if (path != "-") {
        std::ifstream in(path);
        if (!in) {
            if (error) *error = "cannot read the script " + path;
            return nullptr;
        }
        // No lock is needed, as no other thread knows this queue yet. With eof set afterwards,
        // next() never waits on a file.
        for (std::string line; readScriptLine(in, line);) q->lines.push_back(line);
        q->eof = true;
        return src;
    }
#ifdef __EMSCRIPTEN__
    if (error) *error = "a browser has no standard input to read a script from";
    return nullptr;
#else
    std::thread([q] {
        // The blocking read runs without the lock, which is taken only to add a finished line, so
        // a frame that asks for lines isn't held up by a slow sender.
        for (std::string line; readScriptLine(std::cin, line);) {
            std::lock_guard<std::mutex> lock(q->mutex);
            q->lines.push_back(line);
            q->ready.notify_one();
        }
        std::lock_guard<std::mutex> lock(q->mutex);
        // Set under the lock and then notified, so a next() that is waiting wakes even though no
        // further line will come.
        q->eof = true;
        q->ready.notify_one();
    }).detach();
    return src;
#endif
}

ScriptSource::~ScriptSource() = default;

std::optional<std::string> ScriptSource::next(bool wait) {
    std::unique_lock<std::mutex> lock(queue_->mutex);
    // The condition guards against spurious wakeups. Lines still queued at eof are handed out
    // first, so after a wait nullopt can only mean the end.
    if (wait) queue_->ready.wait(lock, [this] { return !queue_->lines.empty() || queue_->eof; });
    if (queue_->lines.empty()) return std::nullopt;
    std::string line = std::move(queue_->lines.front());
    queue_->lines.pop_front();
    return line;
}

bool ScriptSource::ended() {
    std::lock_guard<std::mutex> lock(queue_->mutex);
    // eof alone isn't the end: the reader may have finished while lines are still queued.
    return queue_->eof && queue_->lines.empty();
}

// ---- Runner ----

ScriptRunner::ScriptRunner(std::unique_ptr<ScriptSource> source, Hooks hooks)
    : source_(std::move(source)), hooks_(std::move(hooks)) {}

ScriptRunner::Status ScriptRunner::beforeStep(Game& game, bool block) {
    // An error is kept, so every later call fails too without taking another line.
    if (!error_.empty()) return Status::Failed;
    if (waiting_ > 0) {
        --waiting_;
        return Status::Running;
    }
    for (;;) {
        std::optional<std::string> text = source_->next(block);
        // A line may arrive between next() and ended(); ended() is then false, and the line is
        // simply taken on the next frame.
        if (!text) return source_->ended() ? Status::Ended : Status::Running;
        // Blank lines and comments are counted as well, so the number in an error matches the line
        // in the file.
        ScriptLine parsed = parseScriptLine(*text, ++lineNo_);
        if (!parsed.error.empty()) {
            error_ = parsed.error;
            malformed_ = true;
            return Status::Failed;
        }
        if (!parsed.command) continue;
        if (parsed.command->kind == ScriptCommand::Kind::Wait) {
            // This frame is the first of the wait.
            if (parsed.command->frames == 0) continue;
            // For "wait 3" this call leaves 2, the next two calls count down to 0, and the fourth
            // reads on: three frames have run.
            waiting_ = parsed.command->frames - 1;
            return Status::Running;
        }
        // malformed_ stays false here, which is how a caller tells a command that could not be
        // carried out from a line that is no command.
        if (!run(*parsed.command, game)) return Status::Failed;
    }
}

namespace {}  // namespace

// Carries out one parsed command. Only a tap on an unknown name and a screenshot that can't be
// written fail, and both put the line number into error_.
bool ScriptRunner::run(const ScriptCommand& c, Game& game) {
    Engine& eng = game.eng;
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Tap:
            eng.postTouch(TouchPhase::Began, c.at.x, c.at.y);
            eng.postTouch(TouchPhase::Ended, c.at.x, c.at.y);
            return true;
        case K::Press:
            eng.postTouch(TouchPhase::Began, c.at.x, c.at.y, c.finger);
            return true;
        case K::Move:
            eng.postTouch(TouchPhase::Moved, c.at.x, c.at.y, c.finger);
            return true;
        case K::Release:
            eng.postTouch(TouchPhase::Ended, c.at.x, c.at.y, c.finger);
            return true;
        case K::TapName: {
            Node* n = eng.stage->findShown(c.text);
            // A shown object is preferred when several share the name; failing that, one that
            // isn't shown will do.
            if (!n) n = eng.stage->find(c.text);
            if (!n) {
                error_ = "line " + std::to_string(c.line) + ": no display object named \"" + c.text + "\"";
                return false;
            }
            Bounds b = n->contentBounds();
            // The touch goes to the middle of the bounds, so x from 100 to 140 gives 120. It is
            // posted as a point, not to the object itself.
            Point p{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
            eng.postTouch(TouchPhase::Began, p.x, p.y);
            eng.postTouch(TouchPhase::Ended, p.x, p.y);
            return true;
        }
        case K::Key:
            eng.postKey(c.text);
            return true;
        case K::Type:
            for (char ch : c.text) eng.postKey(std::string(1, ch));
            return true;
        case K::Shot: {
            std::string why;
            // Without a shot hook the command does nothing and counts as done.
            if (hooks_.shot && !hooks_.shot(c.text, &why)) {
                error_ = "line " + std::to_string(c.line) + ": screenshot not written: " + why;
                return false;
            }
            return true;
        }
        case K::State:
            if (hooks_.print) hooks_.print(stateLine(game));
            return true;
        case K::Suspend:
            eng.postSystem(SystemEvent::Suspend);
            return true;
        case K::Resume:
            eng.postSystem(SystemEvent::Resume);
            return true;
        // beforeStep handles waits itself and doesn't pass them on; the case keeps the switch
        // complete.
        case K::Wait:
            return true;
    }
    return true;
}

// ---- Recorder ----

std::unique_ptr<ScriptRecorder> ScriptRecorder::open(const std::string& path, std::string* error) {
    // Mode "w" empties a file that already exists.
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        if (error) *error = "cannot write the recording " + path;
        return nullptr;
    }
    std::unique_ptr<ScriptRecorder> r(new ScriptRecorder());
    r->file_ = f;
    // The leading '#' makes the parser skip this line on replay.
    std::fputs("# recorded by vorrik --record\n", f);
    return r;
}

ScriptRecorder::~ScriptRecorder() {
    if (file_) std::fclose(file_);
}

void ScriptRecorder::record(const InputEvent& e, int frame) {
    const char* verb = nullptr;
    if (e.type == InputEvent::Touch) {
        verb = e.phase == TouchPhase::Began   ? "press"
               : e.phase == TouchPhase::Moved ? "move"
               : e.phase == TouchPhase::Ended ? "release"
                                              : nullptr;  // a cancel is the game's own doing
    } else if (e.type == InputEvent::Key) {
        verb = "key";
    } else if (e.system != SystemEvent::Exit) {
        // A trip to the background replays as one: a page visit's return counts.
        verb = e.system == SystemEvent::Suspend ? "suspend" : "resume";
    }
    // Leaves before lastFrame_ moves, so the frames up to an input that isn't recorded still count
    // in the next wait.
    if (!verb) return;
    // Inputs at frames 10, 10 and 25 give "wait 10", no wait, then "wait 15", so those that shared
    // a frame share it again on replay.
    if (frame > lastFrame_) std::fprintf(file_, "wait %d\n", frame - lastFrame_);
    lastFrame_ = frame;
    // Finger 0 is left off, as the parser assumes it. Points are rounded to a tenth of a unit.
    if (e.type == InputEvent::Key)
        std::fprintf(file_, "key %s\n", e.key.c_str());
    else if (e.type == InputEvent::System)
        std::fprintf(file_, "%s\n", verb);
    else if (e.id > 0 && e.id < kScriptFingers)
        std::fprintf(file_, "%s %.1f %.1f %d\n", verb, e.x, e.y, e.id);
    else
        std::fprintf(file_, "%s %.1f %.1f\n", verb, e.x, e.y);
    // Flushed after each input, so a session that ends in a crash still leaves its lines in the
    // file.
    std::fflush(file_);
}

}  // namespace vz::app
