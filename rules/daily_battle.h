#pragma once
// The daily battle's rules as a state machine, without display: the rack
// and its draws, the two turns, damage both ways, hot potatoes, blockers,
// the kit's power-ups, shuffles and swaps, and the day's score. Every
// rule-relevant draw comes from the day's own PortableRandom, so the same
// actions from the same day always reach the same racks, healths and score.
//
// Where the live battle waits on time, the daily battle makes it a rule:
// the enemy's blow lands as part of the move that calls it, a word's blow
// lands before the next action, and nothing fills the agro meter (the live
// fill is level 1's alone, and the day never meets level 1), so Freeze
// only lowers it.
//
// A word the dictionary lacks is refused as a submit; played as the live
// battle plays it (its letters spent, the enemy's full blow) it is a miss,
// its own action, so a log says which the player meant.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "board/letters.h"
#include "board/word_checker.h"
#include "engine/portable_random.h"
#include "rules/daily_plan.h"

namespace vz::daily {

inline constexpr int kEnemyBlow = 3;    // an enemy attack before its defence
inline constexpr int kPotatoBlast = 5;  // a hot potato's explosion
inline constexpr int kPotatoFuse = 3;   // presses a potato survives
// The score: every attack word's damage, and these bonuses.
inline constexpr int kBeatenBonus = 20;     // each enemy beaten
inline constexpr int kHealthBonus = 10;     // each point of health left, once the guardian is beaten
inline constexpr int kLockedDropSlots = 2;  // slots 5 and 10: their drop tiles need a video

enum class PowerUp { Freeze, Shield, Heal, Multiplier, Cure };
const char* powerUpName(PowerUp p);
std::optional<PowerUp> powerUpNamed(const std::string& name);

struct Action {
    enum class Kind { Submit, Power, Shuffle, Swap, Miss };
    Kind kind = Kind::Submit;
    std::string word;        // Submit, Miss: the letters, a wildcard's the one chosen for it
    std::vector<int> slots;  // Submit, Miss: the rack slot (1-10) of each letter
    PowerUp power = PowerUp::Freeze;

    static Action submit(std::string word, std::vector<int> slots) {
        return {Kind::Submit, std::move(word), std::move(slots), PowerUp::Freeze};
    }
    static Action use(PowerUp p) { return {Kind::Power, {}, {}, p}; }
    static Action shuffle() { return {Kind::Shuffle, {}, {}, PowerUp::Freeze}; }
    static Action swap() { return {Kind::Swap, {}, {}, PowerUp::Freeze}; }
    static Action miss(std::string word, std::vector<int> slots) {
        return {Kind::Miss, std::move(word), std::move(slots), PowerUp::Freeze};
    }
    friend bool operator==(const Action&, const Action&) = default;
};

enum class Turn { Player, Enemy };
enum class Outcome { Playing, Won, Lost };
const char* outcomeName(Outcome o);

struct Tile {
    int code = kEmptySlot;
    int fuse = -1;  // a hot potato's presses survived 0-2, kPotatoFuse once blown, -1 for none
    bool blocked = false;
    friend bool operator==(const Tile&, const Tile&) = default;
};

// What a battle comes to; what a run log claims and a replay checks.
struct Result {
    int score = 0;
    int heroHealth = 0;
    int enemy = 0;        // 1-based index of the enemy faced last
    int enemyHealth = 0;  // its health left
    int beaten = 0;
    Outcome outcome = Outcome::Playing;
    friend bool operator==(const Result&, const Result&) = default;
};

class DailyBattle {
public:
    // The dictionary must outlive the battle; swaps deal from it.
    DailyBattle(const DailyPlan& plan, const WordChecker& dictionary);

    // Applies `a`, or leaves the battle as it was and says why not.
    std::optional<std::string> apply(const Action& a);

    const DailyPlan& plan() const { return plan_; }
    const std::array<Tile, kRackSize>& rack() const { return rack_; }
    std::vector<int> rackCodes() const;
    Turn turn() const { return turn_; }
    Outcome outcome() const { return outcome_; }
    bool over() const { return outcome_ != Outcome::Playing; }
    int heroHealth() const { return hero_; }
    int enemyIndex() const { return enemy_; }  // 0-based into plan().enemies
    int enemyHealth() const { return enemyHealth_; }
    double meter() const { return curMeter_; }
    bool shieldUp() const { return shield_; }
    bool multiplierOn() const { return multiply_; }
    const Kit& kitLeft() const { return kit_; }
    int damageDealt() const { return damage_; }
    int beaten() const { return beaten_; }
    int score() const;
    Result result() const;

private:
    std::optional<std::string> submit(const Action& a);
    // Whether the letters stand on the rack; the wildcard flags of each.
    std::optional<std::string> onRack(const Action& a, std::vector<bool>& wild) const;
    std::optional<std::string> miss(const Action& a);
    std::optional<std::string> usePowerUp(PowerUp p);
    std::optional<std::string> shuffleRack();
    std::optional<std::string> swapRack();

    int draw();
    void rollPotato(int slot);
    int livePotatoes() const;
    void dealFirstRack();
    void fillRack();
    void ageHotPotatoes(const std::vector<int>& played);
    void removeFirstBlocker();
    void enemyAttack(int defence);
    void meetEnemy(size_t index);
    bool heroBeaten() const;
    int openSlot();  // a random unblocked slot holding a tile, 0 for none

    DailyPlan plan_;
    const WordChecker& dictionary_;
    PortableRandom rng_;
    std::array<Tile, kRackSize> rack_{};
    std::vector<int> blockers_;  // blocked slots, oldest first
    Turn turn_ = Turn::Player;
    Outcome outcome_ = Outcome::Playing;
    int hero_ = 0;
    int enemy_ = 0;
    int enemyHealth_ = 0;
    double curMeter_ = 0;
    bool shield_ = false, multiply_ = false;
    Kit kit_;
    int damage_ = 0, beaten_ = 0;
    // Playable, unblocked words by length, file order: what a swap deals.
    std::array<std::vector<size_t>, 8> swapWords_;
    bool swapIndexed_ = false;
};

// The letter draw of the live rack over the portable stream: the weighted
// roll, the vowel rule and the six balancing rules.
int drawCode(const std::array<int, kRackSize>& rack, PortableRandom& rng);

}  // namespace vz::daily
