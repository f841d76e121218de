/*
 * Plays the game with random input drawn from a seed and looks for broken rules after each step.
 * beforeStep hands queued events to the engine; once the queue is empty and a pause has run out,
 * plan picks a new gesture to queue. afterStep then counts the step, checks the game's state, the
 * log and any new save, and keeps the first fault it finds. The two must bracket each game step,
 * because steps_ also times the script: give writes each input as a line, with the waits between,
 * so a run can be played again.
 */
#include "app/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "shell/save_keys.h"

namespace vz::app {

namespace {

constexpr float kW = 320, kH = 568;
constexpr const char* kSaveFile = "settings.json";
constexpr const char* kKeys[] = {"Enter", "Escape", "Backspace", "Space", "Up", "Down", "Left", "Right", "0",
                                 "1",     "2",      "3",         "4",     "5",  "6",    "7",    "8",     "9"};

std::string fmt(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The broad JSON kind: a count written as 3 one time and 3.5 the next is one kind.
int kindOf(const Record& v) {
    // Null matches none of these tests and ends as 0, a kind of its own.
    if (v.is_number()) return 1;
    if (v.is_boolean()) return 2;
    if (v.is_string()) return 3;
    if (v.is_array()) return 4;
    if (v.is_object()) return 5;
    return 0;
}

// Touchable objects on show, depth first: hidden, removed or untouchable
// groups hide their children too.
void collectTouchable(const Group& group, std::vector<const Node*>& out) {
    // Parents go in before their children and earlier siblings before later ones, an order
    // tapTouchable relies on. A group is searched even when it takes no touch itself or its own
    // box lies off the screen.
    for (const auto& c : group.children()) {
        if (!c->visible || c->removed() || !c->touchEnabled || c->alpha <= 0) continue;
        if (c->hasTouch()) {
            Bounds b = c->contentBounds();
            // The comparisons are strict, so a box that has no area or merely meets the screen's
            // edge is left out. What is kept still has some area after tapTouchable clips it to
            // the screen.
            if (b.xMax > 0 && b.yMax > 0 && b.xMin < kW && b.yMin < kH && b.width() > 0 && b.height() > 0)
                out.push_back(c.get());
        }
        if (c->kind() == Node::Kind::Group) collectTouchable(static_cast<const Group&>(*c), out);
    }
}

}  // namespace

// Returns the first fault in table order, or an empty string when the text passes. Keys in the
// file that the table does not list are not looked at.
std::string saveFileFault(const std::string& text) {
    std::string why;
    std::optional<Record> parsed = parseJson(text, &why);
    if (!parsed) return "save file does not parse: " + why;
    if (!parsed->is_object()) return "save file is not an object";
    for (const KeySpec& spec : saveKeyTable()) {
        auto it = parsed->find(spec.name);
        if (it == parsed->end()) {
            // A missing key is a fault only if a new record would have it; others may be absent.
            if (spec.inNewRecord) return "save key " + spec.name + " is gone";
            continue;
        }
        if (spec.fresh) {
            Record fresh = spec.fresh();
            // A fresh value of null says nothing about the kind to expect, so it is not compared.
            // battleMode is excused from the kind test but still goes through its repair below.
            if (!fresh.is_null() && kindOf(fresh) != kindOf(*it) && !(spec.name == key::battleMode))
                return "save key " + spec.name + " changed type: " + it->dump();
        }
        if (spec.repair) {
            // The repair works on a copy and is used only as a judge. Even a repair that succeeds
            // is a fault if it left a note, since the game itself wrote this file.
            Record copy = *it;
            std::vector<std::string> notes;
            if (!spec.repair(copy, notes)) return "save key " + spec.name + " is unusable: " + it->dump();
            if (!notes.empty()) return "save key " + spec.name + " out of shape (" + notes.front() + ")";
        }
    }
    return "";
}

std::string gameFault(Game& game) {
    const Globals& g = game.g;
    // Negating the >= also catches NaN, which fails any ordered comparison; a plain < 0 would let
    // it through. The health tests are built the same way.
    if (!(g.currency >= 0)) return "coins below 0: " + fmt(g.currency);
    if (!(g.curPlayerHealth >= 0 && g.curPlayerHealth <= g.playerHealth))
        return "player health " + fmt(g.curPlayerHealth) + " outside 0-" + fmt(g.playerHealth);
    // Level 1's enemies after the first arrive with a fifth more than full.
    // Away from the battle the level may already be the next one's (the equip
    // screen's Go): judged in battle.
    double enemyTop = g.enemyHealth + (g.level == 1 && g.count >= 2 ? g.enemyHealth / 5 : 0);
    const BattleInProgress* battle = game.battleInProgress();
    const bool inBattle = battle && game.eng.scenes->currentName() == "game";
    // Enemy health is judged only once the enemy has a name. On level 1 with count at 2 and
    // enemyHealth at 50, the top is 60; the tiny slack absorbs floating-point rounding.
    if (inBattle && !battle->values().curEnemyName.empty() &&
        !(g.curEnemyHealth >= 0 && g.curEnemyHealth <= enemyTop + 1e-9))
        return "enemy health " + fmt(g.curEnemyHealth) + " outside 0-" + fmt(enemyTop);
    const std::pair<const char*, int> counts[] = {{"freeze", g.freezeCount},
                                                  {"shield", g.shieldCount},
                                                  {"heal", g.healCount},
                                                  {"multiply", g.multiplyCount},
                                                  {"cure", g.cureCount}};
    for (const auto& [name, n] : counts)
        if (n < 0 || n > 99) return std::string(name) + " count " + std::to_string(n) + " outside 0-99";
    if (battle) {
        std::vector<int> rack = battle->rackCodes();
        if (rack.size() != 10) return "rack has " + std::to_string(rack.size()) + " slots";
        for (size_t i = 0; i < rack.size(); ++i)
            if (rack[i] < 1 || rack[i] > 30)
                return "rack slot " + std::to_string(i + 1) + " holds code " + std::to_string(rack[i]);
    }
    if (battle) {
        std::string row = battle->placedLetters();
        const int num = battle->values().num;
        // num is a separate count of the letters in the row, so the two must agree after each
        // step.
        if (num != static_cast<int>(row.size()))
            return "num " + std::to_string(num) + " but the row holds \"" + row + "\"";
    }
    return "";
}

Monkey::Monkey(Game& game, uint64_t seed) : game_(game), rng_(seed ^ 0x6d6f6e6b6579ULL) {
    Storage& storage = game_.eng.storage;
    // Any hook already set is kept and runs first; replacing it outright would silence whoever
    // installed it.
    auto before = storage.afterSave;
    storage.afterSave = [this, before](const std::filesystem::path& path) {
        if (before) before(path);
        if (path.filename() == kSaveFile) saved_ = true;
    };
    // Errors logged before this point form the baseline, so they are not blamed on the monkey's
    // input.
    errorsSeen_ = game_.eng.log->errorCount();
    // Start-up's own save is checked with the first step.
    std::error_code ec;
    saved_ = std::filesystem::exists(storage.savePath(kSaveFile), ec);
}

float Monkey::uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
// Both ends are included, hence the size minus 1 in the callers that pick an index. They must rule
// out an empty list first, as the range would otherwise be upside down.
int Monkey::pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

// The delay is counted in steps from the event queued just before, not from the start of the
// gesture. The order of the calls is therefore the order of play.
void Monkey::touch(int delay, TouchPhase phase, Point p, int finger) {
    InputEvent e{InputEvent::Touch, phase, p.x, p.y, finger};
    pending_.push_back({delay, e});
}

void Monkey::key(int delay, const std::string& k) {
    InputEvent e{InputEvent::Key, TouchPhase::Began, 0, 0, 0, SystemEvent::Suspend, k};
    pending_.push_back({delay, e});
}

void Monkey::tapTouchable() {
    std::vector<const Node*> nodes;
    collectTouchable(*game_.eng.stage, nodes);
    if (nodes.empty()) return tapAnywhere();
    // The later an object is in the tree the nearer the top it is drawn:
    // the newest dialog's buttons get picked more than the screen beneath.
    size_t n = nodes.size();
    // Taking the larger of two draws favours the end of the list. With 4 objects the last is
    // chosen 7 times in 16 and the first once in 16.
    size_t i = std::max(static_cast<size_t>(pick(0, static_cast<int>(n) - 1)),
                        static_cast<size_t>(pick(0, static_cast<int>(n) - 1)));
    Bounds b = nodes[i]->contentBounds();
    float x0 = std::max(b.xMin, 0.f), x1 = std::min(b.xMax, kW), y0 = std::max(b.yMin, 0.f), y1 = std::min(b.yMax, kH);
    // Nearer the middle than the edge: the edges of a box often miss its shape.
    Point p{x0 + (x1 - x0) * uniform(0.25f, 0.75f), y0 + (y1 - y0) * uniform(0.25f, 0.75f)};
    touch(0, TouchPhase::Began, p);
    touch(pick(0, 3), TouchPhase::Ended, p);
}

void Monkey::tapAnywhere() {
    Point p{uniform(0, kW), uniform(0, kH)};
    touch(0, TouchPhase::Began, p);
    touch(pick(0, 3), TouchPhase::Ended, p);
}

void Monkey::drag() {
    Point p{uniform(0, kW), uniform(0, kH)};
    touch(0, TouchPhase::Began, p);
    // Each move starts from the last point and is held to the screen, so the path wanders in short
    // hops and the finger lifts where the last move left it.
    for (int moves = pick(1, 8); moves > 0; --moves) {
        p.x = std::clamp(p.x + uniform(-60, 60), 0.f, kW);
        p.y = std::clamp(p.y + uniform(-60, 60), 0.f, kH);
        touch(pick(1, 3), TouchPhase::Moved, p);
    }
    touch(pick(0, 3), TouchPhase::Ended, p);
}

void Monkey::twoFingers() {
    std::vector<const Node*> nodes;
    collectTouchable(*game_.eng.stage, nodes);
    auto somewhere = [&]() -> Point {
        if (nodes.empty()) return {uniform(0, kW), uniform(0, kH)};
        Bounds b = nodes[static_cast<size_t>(pick(0, static_cast<int>(nodes.size()) - 1))]->contentBounds();
        return {std::clamp((b.xMin + b.xMax) / 2, 0.f, kW), std::clamp((b.yMin + b.yMax) / 2, 0.f, kH)};
    };
    const Point a = somewhere(), b = somewhere();
    touch(0, TouchPhase::Began, a, 1);
    touch(pick(0, 3), TouchPhase::Began, b, 2);
    // Either finger may lift first, but each is released at its own point and under its own id, so
    // the presses and releases pair up.
    const bool firstUpFirst = pick(0, 1) == 0;
    touch(pick(0, 3), TouchPhase::Ended, firstUpFirst ? a : b, firstUpFirst ? 1 : 2);
    touch(pick(0, 3), TouchPhase::Ended, firstUpFirst ? b : a, firstUpFirst ? 2 : 1);
}

void Monkey::typeLetters() {
    for (int n = pick(1, 6); n > 0; --n) key(pick(0, 4), std::string(1, static_cast<char>('a' + pick(0, 25))));
}

void Monkey::pressKey() { key(0, kKeys[pick(0, static_cast<int>(std::size(kKeys)) - 1)]); }

bool Monkey::spellWord() {
    const BattleInProgress* battle = game_.battleInProgress();
    if (!battle || !battle->placedLetters().empty()) return false;
    // The finder is built at the first word wanted and kept for later ones.
    if (!finder_) finder_ = std::make_unique<WordFinder>(game_.dictionary());
    std::vector<FoundWord> words = finder_->find(battle->rackCodes(), 30);
    if (words.empty()) return false;
    const FoundWord& w = words[static_cast<size_t>(pick(0, static_cast<int>(words.size()) - 1))];
    int delay = 0;
    for (int slot : w.slots) {
        Node* n = game_.eng.stage->find("rackSlot" + std::to_string(slot));
        if (!n) return false;
        Bounds b = n->contentBounds();
        Point p{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        touch(delay, TouchPhase::Began, p);
        touch(1, TouchPhase::Ended, p);
        // The gap before the next letter's press counts from this release. If 5 is drawn, a press
        // at step 10 is released at step 11 and the next press comes at step 16.
        delay = pick(2, 8);
    }
    key(pick(5, 20), "Enter");
    return true;
}

void Monkey::awayAndBack() {
    InputEvent away{InputEvent::System, TouchPhase::Began, 0, 0, 0, SystemEvent::Suspend};
    pending_.push_back({0, away});
    InputEvent back = away;
    back.system = SystemEvent::Resume;
    pending_.push_back({pick(1, 300), back});
}

void Monkey::plan() {
    // The bounds are running totals out of 100: spelling gets 30, an object tap 25, then 10, 7, 3,
    // 12, 11 and 2. When no word can be spelled, a roll such as 12 falls through to tapTouchable,
    // raising its share to 55.
    int r = pick(0, 99);
    if (r < 30 && spellWord()) return;
    if (r < 55)
        tapTouchable();
    else if (r < 65)
        tapAnywhere();
    else if (r < 72)
        drag();
    else if (r < 75)
        twoFingers();
    else if (r < 87)
        typeLetters();
    else if (r < 98)
        pressKey();
    else
        awayAndBack();
}

void Monkey::give(const InputEvent& e) {
    std::string line;
    if (e.type == InputEvent::Key) {
        line = "key " + e.key;
    } else if (e.type == InputEvent::System) {
        line = e.system == SystemEvent::Suspend ? "suspend" : "resume";
    } else {
        const char* verb = e.phase == TouchPhase::Began ? "press" : e.phase == TouchPhase::Moved ? "move" : "release";
        char buf[64];
        // One decimal, as the script reads it back: the replay taps the same point.
        if (e.id != 0)
            std::snprintf(buf, sizeof buf, "%s %.1f %.1f %d", verb, e.x, e.y, e.id);
        else
            std::snprintf(buf, sizeof buf, "%s %.1f %.1f", verb, e.x, e.y);
        line = buf;
    }
    // Inputs given in the same step get no wait between them. If the last input came at step 40
    // and this one at 43, the script gains "wait 3" first.
    if (steps_ > lastInputStep_) lines_.push_back("wait " + std::to_string(steps_ - lastInputStep_));
    lastInputStep_ = steps_;
    lines_.push_back(line);
    // The live game also gets tenths, not the finer point first drawn; otherwise a tap near an
    // edge could hit here and miss in the replay.
    InputEvent rounded = e;
    rounded.x = std::round(e.x * 10) / 10;
    rounded.y = std::round(e.y * 10) / 10;
    game_.eng.post(rounded);
}

void Monkey::beforeStep() {
    if (!play) return;
    if (pending_.empty()) {
        // The pause counts down only while the queue is empty, so it begins after the gesture's
        // last event has been given.
        if (idle_ > 0) {
            --idle_;
        } else {
            plan();
            // Sometimes long enough for a transition or an enemy's turn to play out.
            idle_ = pick(0, 9) == 0 ? pick(30, 240) : pick(2, 25);
        }
    }
    // Events with no delay left go out together in one step. Only the front one's delay is counted
    // down, once a step, which makes the delays relative.
    while (!pending_.empty()) {
        if (pending_.front().delay > 0) {
            --pending_.front().delay;
            break;
        }
        give(pending_.front().event);
        pending_.pop_front();
    }
}

bool Monkey::afterStep() {
    ++steps_;
    Engine& eng = game_.eng;
    ++screens_[eng.scenes->currentName()];
    if (std::string overlay = eng.scenes->overlayName(); !overlay.empty()) ++screens_[overlay];
    // The first fault stays, and later steps keep returning false. The step and screen counts
    // above go on regardless.
    if (!fault_.empty()) return false;
    std::string why = gameFault(game_);
    // Typed keys wait only while something covers the board; one step's
    // grace, for a cover that goes at the very end of a step.
    const BattleInProgress* battle = game_.battleInProgress();
    if (battle && battle->heldKeys() > 0 && battle->boardCover().empty())
        ++heldOnFreeBoard_;
    else
        heldOnFreeBoard_ = 0;
    // The count must reach 2, so keys held on a free board for a single step are let pass.
    if (why.empty() && heldOnFreeBoard_ > 1)
        why = std::to_string(battle->heldKeys()) + " typed keys wait on a board that takes them";
    if (why.empty() && eng.log->errorCount() != errorsSeen_) {
        const auto& lines = eng.log->lines();
        // Searched from the end, so the newest error is the one quoted.
        auto it =
            std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return l.rfind("ERROR: ", 0) == 0; });
        why = "error logged: " + (it == lines.rend() ? std::string("?") : *it);
    }
    if (why.empty() && saved_) {
        // Cleared before the read, so a save is checked once. Several saves within one step are
        // read once, as the file stands after the last.
        saved_ = false;
        std::string readWhy;
        std::optional<std::string> text = readTextFile(eng.storage.savePath(kSaveFile), &readWhy);
        why = text ? saveFileFault(*text) : "save file unreadable: " + readWhy;
    }
    fault_ = why;
    return fault_.empty();
}

std::string Monkey::script() const {
    std::string s;
    for (const auto& l : lines_) s += l + "\n";
    // The step that broke the rule runs after the last input.
    if (steps_ > lastInputStep_) s += "wait " + std::to_string(steps_ - lastInputStep_) + "\n";
    return s;
}

std::vector<std::string> Monkey::lastInputs(size_t n) const {
    // The sizes are unsigned: with 5 lines and n of 20, subtracting without the test would wrap to
    // a huge index. Wait lines count towards n too.
    size_t from = lines_.size() > n ? lines_.size() - n : 0;
    return std::vector<std::string>(lines_.begin() + static_cast<long>(from), lines_.end());
}

}  // namespace vz::app
