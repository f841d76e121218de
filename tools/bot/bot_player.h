#pragma once
// The bot: plays the real game through its real screens, from the title
// menu to the end after the last boss or to a game over, with the input a
// player gives (taps posted on named controls, keys). It reads the game's
// state to decide and never changes it otherwise. Called before every
// logic step; it keeps the figures of its run. No SDL.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/word_finder.h"
#include "shell/game.h"
#include "tools/bot/bot_brain.h"

namespace vz::bot {

struct RunStats {
    uint64_t seed = 0;
    int levelsCleared = 0;
    int encounters = 0;  // enemies beaten
    int words = 0;       // valid words played, attack and defence
    long long wordScore = 0;
    int misses = 0;  // deliberate non-words when stuck
    int swaps = 0, dropTiles = 0, powerUps = 0, territoriesBought = 0;
    double coinsEarned = 0, coinsSpent = 0;
    std::vector<double> coinsAtClear;  // the balance as each level was won
    int defeats = 0, revives = 0;
    bool finished = false;  // the last boss beaten
    bool gameOver = false;
    std::string end;   // where the run ended: "finished", "game over at 7-3", "stuck ..."
    int endLevel = 0;  // the level being fought when it ended
    double virtualMs = 0, wallMs = 0;
    std::string json() const;  // one line
};

class BotPlayer {
public:
    explicit BotPlayer(Game& game, uint64_t seed = 0);
    ~BotPlayer();
    // Looks at the game and posts what a player would do now.
    void beforeStep();
    bool done() const { return done_; }
    RunStats& stats() { return stats_; }
    // Virtual time the run may take at most before it is called stuck.
    double limitMs = 6 * 3600 * 1000.0;

private:
    using Step = std::function<bool()>;  // true when done; may post input
    void decide();
    void battle();
    void equip();
    void levelSelect();
    void messageBox(Group& box);
    void finish(const std::string& why);
    void follow();
    std::string where();

    bool tapNamed(const std::string& name);
    void key(const std::string& k);
    void then(Step s) { plan_.push_back(std::move(s)); }
    void waitFrames(int n);
    void tap(const std::string& name, int settle = 3);

    bool boardFree();
    RackView rackView();
    bool usePowerUp(int kind);
    void playWord(const Decision& d);

    Game& game_;
    std::unique_ptr<WordFinder> finder_;
    RunStats stats_;
    std::deque<Step> plan_;
    bool done_ = false;
    int idle_ = 0;
    double startCoins_ = 0;
    int lastLevel_ = 0, lastCount_ = 0;
    std::string lastScene_;
    bool inDefeat_ = false;
    int equipTaps_ = 0, equipEmpty_ = -1;
    int lockTries_ = 0, replays_ = 0;
    static constexpr int kMaxReplays = 6;  // replays of a boss level to save up for its territory
    bool prizeDoubled_ = false;
    std::array<std::string, 2> dropTried_;  // the encounter each drop tile's cover was last touched in
    std::vector<std::string> tried_;        // power-ups tried, by turn
};

}  // namespace vz::bot
