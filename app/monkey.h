#pragma once
// A seeded random player: taps (mostly on controls on show, so it gets
// everywhere), drags, types and presses keys, and after every step checks
// what must always hold. Every input it gives is kept as a script line, so a
// broken rule can be replayed with --script from a fresh save folder and the
// same seed.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/word_finder.h"
#include "engine/storage.h"
#include "shell/game.h"

namespace vz::app {

// What is wrong with a save file's text, or "" when it parses and every key
// the game knows holds a value of its shape and range.
std::string saveFileFault(const std::string& text);

// What is wrong with the game as it stands, or "".
std::string gameFault(Game& game);

class Monkey {
public:
    Monkey(Game& game, uint64_t seed);

    // Gives this step's input, if any is due.
    void beforeStep();
    // Checks every rule after the step; false once one is broken (see fault()).
    bool afterStep();

    // False: the input comes from elsewhere (a replayed script) and the
    // monkey only checks.
    bool play = true;

    const std::string& fault() const { return fault_; }
    int steps() const { return steps_; }
    // The whole run's input as a script, and its last `n` lines.
    std::string script() const;
    std::vector<std::string> lastInputs(size_t n) const;
    // Steps spent on each scene and overlay seen.
    const std::map<std::string, int>& screens() const { return screens_; }

private:
    struct Pending {
        int delay;  // steps after the previous one
        InputEvent event;
    };
    void plan();
    void tapTouchable();
    void tapAnywhere();
    void drag();
    // Two fingers down at once, let go in either order, as thumbs on a phone.
    void twoFingers();
    void typeLetters();
    void pressKey();
    // The app sent to the background and brought back, as a phone call does.
    void awayAndBack();
    // Taps the rack tiles of a word the rack spells, then Enter: without it
    // battles would hardly ever be won and the screens after them never seen.
    bool spellWord();
    void give(const InputEvent& e);
    void touch(int delay, TouchPhase phase, Point p, int finger = 0);
    void key(int delay, const std::string& k);
    float uniform(float lo, float hi);
    int pick(int lo, int hi);

    Game& game_;
    std::mt19937_64 rng_;
    std::deque<Pending> pending_;
    int idle_ = 0;
    int steps_ = 0;
    int lastInputStep_ = 0;
    std::vector<std::string> lines_;
    std::string fault_;
    std::map<std::string, int> screens_;
    size_t errorsSeen_ = 0;
    bool saved_ = false;
    int heldOnFreeBoard_ = 0;  // steps in a row that typed keys waited with nothing covering the board
    std::unique_ptr<WordFinder> finder_;
};

}  // namespace vz::app
