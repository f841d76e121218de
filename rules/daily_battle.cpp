/*
 * Plays one word battle against a plan's enemies purely by rule: the constructor deals the first
 * rack, then apply() takes one action at a time and either changes the state and returns nullopt,
 * or returns the reason for refusal with the rack, kit, health and random stream as they were.
 * Words go through onRack() and the dictionary, then age potatoes, spend and refill tiles, and end
 * in a hit on the enemy or in the enemy's blow. Chance comes from the one generator seeded by the
 * plan, so the number and order of its draws are part of the rules: moving, adding or skipping one
 * changes the rest of the battle.
 */
#include "rules/daily_battle.h"

#include <algorithm>
#include <cmath>

#include "board/scoring.h"
#include "board/word_finder.h"

namespace vz::daily {

namespace {

constexpr int kShortest = 2;
constexpr int kLongest = kInputBoxes;
constexpr int kPotatoSides = 10, kPotatoHits = 2, kMostPotatoes = 2;
constexpr int kSwapFreshDraws = 3;  // less one per locked slot
constexpr double kFreezeShare = 0.4;
constexpr double kDefeatedRatio = 0.01;

// Slots are numbered from 1 here while rack_ is indexed from 0, hence the "- 1" at each access.
// These two are locked at the deal, and dealing, shuffling and swapping pass over them.
bool dropSlot(int n) { return n == 5 || n == 10; }
// A sliver counts as beaten: of 200 health, 2 left gives 0.01 and is defeated, 3 left is not. A
// full health of 0 is tested first, which also avoids the division.
bool defeated(double left, double full) { return full <= 0 || left / full <= kDefeatedRatio; }

// ---- the live rack's draw, over the portable stream ----

struct CodeSet {
    unsigned bits = 0;
    // A letter's bit is its place in the alphabet, so 'a' sets bit 1 and 'd' bit 4. These must
    // agree with the codes on the rack, since has() is asked about rack codes.
    constexpr CodeSet(std::initializer_list<char> letters, bool wild = false) {
        for (char c : letters) bits |= 1u << (c - 'a' + 1);
        if (wild) bits |= 1u << kWildCard;
    }
    // The range test comes first because shifting by a negative or too large count is undefined; a
    // code outside 0 to 31 is simply not a member.
    bool has(int c) const { return c >= 0 && c < 32 && ((bits >> c) & 1u); }
};
// The group is what gets counted on the rack and what a re-pick must avoid; the trigger is which
// picks set the rule off. They differ for z: it counts towards its group, but picking a z does not
// start a re-pick.
struct BalanceRule {
    CodeSet group, trigger;
    int atLeast;
};
// As the live draw has them: a pick that would crowd its group is re-picked
// from outside it, and the rules start over.
const BalanceRule kRules[] = {
    {{'n', 'r', 't'}, {'n', 'r', 't'}, 6},
    {{'d', 'l', 's', 'u'}, {'d', 'l', 's', 'u'}, 4},
    {{'g'}, {'g'}, 3},
    {{'b', 'c', 'f', 'h', 'm', 'p', 'v', 'w', 'y'}, {'b', 'c', 'f', 'h', 'm', 'p', 'v', 'w', 'y'}, 2},
    {{'j', 'k', 'q', 'x', 'z'}, {'j', 'k', 'q', 'x'}, 1},
    {CodeSet({}, true), CodeSet({}, true), 3},
};

}  // namespace

// A code stays a candidate when its rate reaches the roll, so one rated 20 is in for rolls 1 to
// 20, a quarter of them, and the candidates then have equal chances. Without a vowel on the rack
// the roll becomes 100, leaving just the codes rated that high; at least one must exist or there
// is nothing to pick from. The roll is drawn even when it is replaced, which keeps the stream in
// step.
int drawCode(const std::array<int, kRackSize>& rack, PortableRandom& rng) {
    int roll = rng.range(1, 80);
    if (std::none_of(rack.begin(), rack.end(), [](int c) { return isVowel(c); })) roll = 100;
    int candidates[kWildCard];
    int n = 0;
    for (int c = kFirstLetter; c <= kWildCard; ++c)
        if (letterRate(c) >= roll) candidates[n++] = c;
    int pick = candidates[rng.range(0, n - 1)];

    // Counted once, from the rack alone: the pick itself is not included, and re-picks do not
    // change the counts.
    int counts[std::size(kRules)] = {};
    for (size_t r = 0; r < std::size(kRules); ++r)
        for (int c : rack)
            if (kRules[r].group.has(c)) ++counts[r];
    // With four of d, l, s and u on the rack, a picked s is replaced by an even choice among the
    // codes outside that group, whatever their rates. The new pick may break an earlier rule, so
    // checking restarts at the first one and ends when a pick passes them all.
    for (size_t r = 0; r < std::size(kRules);) {
        if (counts[r] >= kRules[r].atLeast && kRules[r].trigger.has(pick)) {
            int choices[kWildCard];
            int m = 0;
            for (int c = kFirstLetter; c <= kWildCard; ++c)
                if (!kRules[r].group.has(c)) choices[m++] = c;
            pick = choices[rng.range(0, m - 1)];
            r = 0;
        } else {
            ++r;
        }
    }
    return pick;
}

const char* powerUpName(PowerUp p) {
    switch (p) {
        case PowerUp::Freeze:
            return "freeze";
        case PowerUp::Shield:
            return "shield";
        case PowerUp::Heal:
            return "heal";
        case PowerUp::Multiplier:
            return "multiplier";
        case PowerUp::Cure:
            return "cure";
    }
    return "";
}

// Compares against powerUpName() so the two directions can't disagree; a new power-up has to be
// added to this list as well.
std::optional<PowerUp> powerUpNamed(const std::string& name) {
    for (PowerUp p : {PowerUp::Freeze, PowerUp::Shield, PowerUp::Heal, PowerUp::Multiplier, PowerUp::Cure})
        if (name == powerUpName(p)) return p;
    return std::nullopt;
}

const char* outcomeName(Outcome o) {
    switch (o) {
        case Outcome::Playing:
            return "playing";
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
    }
    return "";
}

DailyBattle::DailyBattle(const DailyPlan& plan, const WordChecker& dictionary)
    : plan_(plan), dictionary_(dictionary), rng_(plan.seed), kit_(plan.kit) {
    hero_ = plan_.heroHealth;
    meetEnemy(0);
    dealFirstRack();
}

std::vector<int> DailyBattle::rackCodes() const {
    std::vector<int> codes;
    for (const Tile& t : rack_) codes.push_back(t.code);
    return codes;
}

// An index past the end gives health 0 instead of reading outside the list. A raised shield is not
// touched here, so it carries over to the next enemy.
void DailyBattle::meetEnemy(size_t index) {
    enemy_ = static_cast<int>(index);
    enemyHealth_ = index < plan_.enemies.size() ? plan_.enemies[index].health : 0;
    curMeter_ = 0;
    turn_ = Turn::Player;  // every enemy is met in the player's turn
}

// The balance rules see the whole rack, blocked tiles and already refilled slots included, so the
// order in which slots are filled affects the letters.
int DailyBattle::draw() {
    std::array<int, kRackSize> codes{};
    for (size_t i = 0; i < rack_.size(); ++i) codes[i] = rack_[i].code;
    return drawCode(codes, rng_);
}

// A negative fuse means no potato, and one that has reached kPotatoFuse has gone off and no longer
// takes up a place under the limit.
int DailyBattle::livePotatoes() const {
    return static_cast<int>(
        std::count_if(rack_.begin(), rack_.end(), [](const Tile& t) { return t.fuse >= 0 && t.fuse < kPotatoFuse; }));
}

// A fresh tile may become a potato: two chances in ten, never more than two live.
void DailyBattle::rollPotato(int slot) {
    Tile& t = rack_[static_cast<size_t>(slot - 1)];
    if (dropSlot(slot) || !isDrawnCode(t.code)) return;
    // Rolled before the live potatoes are counted, so a tile turned down by the limit still uses a
    // number from the stream; a slot or code refused above uses none.
    const int r = rng_.range(1, kPotatoSides);
    if (r > kPotatoHits || livePotatoes() >= kMostPotatoes) return;
    t.fuse = 0;
}

void DailyBattle::dealFirstRack() {
    // Every slot gets its state before the first draw, because draw() reads the whole rack.
    for (int n = 1; n <= kRackSize; ++n) rack_[static_cast<size_t>(n - 1)] = {dropSlot(n) ? kLockedSlot : kEmptySlot};
    std::vector<int> dealt;
    for (int n = 1; n <= kRackSize; ++n) {
        if (dropSlot(n)) continue;
        rack_[static_cast<size_t>(n - 1)].code = draw();
        dealt.push_back(n);
    }
    // Potatoes roll once the whole rack is dealt, as the live deal rolls them.
    for (int n : dealt) rollPotato(n);
    // openSlot() leaves out tiles already blocked, so each blocker lands on a different slot;
    // blockers_ keeps them in the order they were placed.
    for (int i = 0; i < plan_.blockers; ++i) {
        const int n = openSlot();
        if (n == 0) break;
        rack_[static_cast<size_t>(n - 1)].blocked = true;
        blockers_.push_back(n);
    }
}

// Returns a slot number from 1, or 0 when no tile is open, in which case nothing is drawn from the
// stream.
int DailyBattle::openSlot() {
    std::vector<int> open;
    for (int n = 1; n <= kRackSize; ++n) {
        const Tile& t = rack_[static_cast<size_t>(n - 1)];
        if (!t.blocked && t.code != kEmptySlot && t.code != kLockedSlot) open.push_back(n);
    }
    if (open.empty()) return 0;
    return open[static_cast<size_t>(rng_.range(1, static_cast<int>(open.size())) - 1)];
}

// Unlike the first deal, each tile's potato is rolled straight after its letter, before the next
// slot draws.
void DailyBattle::fillRack() {
    for (int n = 1; n <= kRackSize; ++n) {
        if (rack_[static_cast<size_t>(n - 1)].code != kEmptySlot) continue;
        rack_[static_cast<size_t>(n - 1)].code = draw();
        rollPotato(n);
    }
}

// Every press ages the potatoes left on the rack; those in the word are defused.
void DailyBattle::ageHotPotatoes(const std::vector<int>& played) {
    for (int n = 1; n <= kRackSize; ++n) {
        Tile& t = rack_[static_cast<size_t>(n - 1)];
        if (std::find(played.begin(), played.end(), n) != played.end()) continue;
        if (t.fuse < 0 || t.fuse >= kPotatoFuse) continue;
        // The blast hits once: the fuse now equals kPotatoFuse, so the check above passes this
        // tile over from then on, while its letter stays on the rack.
        if (++t.fuse >= kPotatoFuse) hero_ = std::max(0, hero_ - kPotatoBlast);
    }
}

// Frees the blocker placed earliest. The slot numbers in blockers_ stay right because shuffling
// and swapping leave blocked tiles where they are and words can't use them.
void DailyBattle::removeFirstBlocker() {
    if (blockers_.empty()) return;
    rack_[static_cast<size_t>(blockers_.front() - 1)].blocked = false;
    blockers_.erase(blockers_.begin());
}

bool DailyBattle::heroBeaten() const { return defeated(hero_, plan_.heroHealth); }

// A defence larger than the blow costs nothing and heals nothing. Under a shield the beaten check
// is skipped too, so a hero at 0 survives that blow.
void DailyBattle::enemyAttack(int defence) {
    if (shield_) {
        shield_ = false;  // the shield takes the whole blow and goes
    } else {
        // Even a blow the defence brought to nothing fells a hero a potato
        // left at 0.
        hero_ = std::max(0, hero_ - std::max(0, kEnemyBlow - defence));
        if (heroBeaten()) outcome_ = Outcome::Lost;
    }
    turn_ = Turn::Player;
}

std::optional<std::string> DailyBattle::apply(const Action& a) {
    if (over()) return std::string("the battle is over");
    switch (a.kind) {
        case Action::Kind::Submit:
            return submit(a);
        case Action::Kind::Power:
            return usePowerUp(a.power);
        case Action::Kind::Shuffle:
            return shuffleRack();
        case Action::Kind::Swap:
            return swapRack();
        case Action::Kind::Miss:
            return miss(a);
    }
    return std::string("no such action");
}

// Fills `wild` with one flag per letter, for scoring; a wild tile may stand for any letter. After
// a refusal it may be partly filled and should not be used. The slot's range is checked before the
// rack is read.
std::optional<std::string> DailyBattle::onRack(const Action& a, std::vector<bool>& wild) const {
    const std::string& word = a.word;
    if (word.size() < kShortest || word.size() > kLongest)
        return "a word has " + std::to_string(kShortest) + " to " + std::to_string(kLongest) + " letters";
    if (a.slots.size() != word.size()) return std::string("every letter needs its rack slot");
    wild.clear();
    for (size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        const int n = a.slots[i];
        if (c < 'a' || c > 'z') return std::string("a word is made of the letters a to z");
        if (n < 1 || n > kRackSize) return "slot " + std::to_string(n) + " is not on the rack";
        if (std::count(a.slots.begin(), a.slots.end(), n) > 1) return "slot " + std::to_string(n) + " is used twice";
        const Tile& t = rack_[static_cast<size_t>(n - 1)];
        if (t.blocked) return "slot " + std::to_string(n) + " is blocked";
        if (t.code != kWildCard && t.code != codeForLetter(c))
            return std::string("the letter ") + c + " is not on slot " + std::to_string(n);
        wild.push_back(t.code == kWildCard);
    }
    return std::nullopt;
}

std::optional<std::string> DailyBattle::submit(const Action& a) {
    const std::string& word = a.word;
    std::vector<bool> wild;
    if (std::optional<std::string> refused = onRack(a, wild)) return refused;
    if (!dictionary_.compare(word)) return "\"" + word + "\" is not in the dictionary";

    // The press: potatoes age before the word is judged. A blast takes
    // health but never fells the hero: only an enemy's blow does.
    ageHotPotatoes(a.slots);
    // Cleared only after ageing, and refilled later still, so a potato that arrives with the
    // refill does not age on the press that brought it.
    for (int n : a.slots) rack_[static_cast<size_t>(n - 1)] = {};
    removeFirstBlocker();
    // The multiplier counts for a defence word as well, but only the attack branch below turns it
    // off.
    const int score = scoreWord(word, wild, multiply_);
    fillRack();
    if (turn_ == Turn::Player) {
        multiply_ = false;  // an attack word spends the multiplier
        damage_ += score;
        // May go below zero: 30 points against 10 health leave -20, and all 30 count as damage.
        // The surplus is not carried to the next enemy.
        enemyHealth_ -= score;
        const PlanEnemy& e = plan_.enemies[static_cast<size_t>(enemy_)];
        if (defeated(enemyHealth_, e.health)) {
            ++beaten_;
            if (static_cast<size_t>(enemy_) + 1 >= plan_.enemies.size())
                outcome_ = Outcome::Won;
            else
                meetEnemy(static_cast<size_t>(enemy_) + 1);
        } else {
            turn_ = Turn::Enemy;
        }
    } else {
        enemyAttack(defenceValue(score));
    }
    return std::nullopt;
}

// The live battle's wrong word: the press, the letters spent and refilled,
// and the enemy's blow with no defence, whichever turn it is.
std::optional<std::string> DailyBattle::miss(const Action& a) {
    std::vector<bool> wild;
    if (std::optional<std::string> refused = onRack(a, wild)) return refused;
    if (dictionary_.compare(a.word)) return "\"" + a.word + "\" is in the dictionary: submit it";
    ageHotPotatoes(a.slots);
    for (int n : a.slots) rack_[static_cast<size_t>(n - 1)] = {};
    removeFirstBlocker();
    fillRack();
    // A raised shield is used up by this blow, while an active multiplier stays on for a later
    // word.
    enemyAttack(0);
    return std::nullopt;
}

// The first switch finds the stock, the second applies the effect, and the refusals sit between
// them so a refused power-up is not spent. Using one does not pass the turn.
std::optional<std::string> DailyBattle::usePowerUp(PowerUp p) {
    int* left = nullptr;
    switch (p) {
        case PowerUp::Freeze:
            left = &kit_.freeze;
            break;
        case PowerUp::Shield:
            left = &kit_.shield;
            break;
        case PowerUp::Heal:
            left = &kit_.heal;
            break;
        case PowerUp::Multiplier:
            left = &kit_.multiplier;
            break;
        case PowerUp::Cure:
            left = &kit_.cure;
            break;
    }
    if (p == PowerUp::Shield && shield_) return std::string("the shield is already up");
    if (p == PowerUp::Multiplier && multiply_) return std::string("the multiplier is already on");
    if (*left <= 0) return std::string("no ") + powerUpName(p) + " is left";
    --*left;
    switch (p) {
        case PowerUp::Freeze:
            // For a meter of 50 this takes off 20; there is no floor, so the value can go below
            // zero.
            curMeter_ -= kFreezeShare * plan_.enemies[static_cast<size_t>(enemy_)].meter;
            break;
        case PowerUp::Shield:
            shield_ = true;
            break;
        case PowerUp::Heal:
            hero_ = plan_.heroHealth;
            break;
        case PowerUp::Multiplier:
            multiply_ = true;
            break;
        case PowerUp::Cure:
            for (int n : blockers_) rack_[static_cast<size_t>(n - 1)].blocked = false;
            blockers_.clear();
            break;
    }
    return std::nullopt;
}

// Fisher-Yates from the end over the unblocked tiles, as the live shuffle
// runs; a potato travels with its letter.
std::optional<std::string> DailyBattle::shuffleRack() {
    std::vector<int> slots;
    for (int n = 1; n <= kRackSize; ++n) {
        const Tile& t = rack_[static_cast<size_t>(n - 1)];
        if (!dropSlot(n) && t.code != kLockedSlot && !t.blocked) slots.push_back(n);
    }
    std::vector<Tile> tiles;
    for (int n : slots) tiles.push_back(rack_[static_cast<size_t>(n - 1)]);
    // Position i trades with one from 1 to i, itself included, so eight tiles take seven draws and
    // fewer than two take none.
    for (size_t i = tiles.size(); i >= 2; --i) {
        const size_t j = static_cast<size_t>(rng_.range(1, static_cast<int>(i)));
        std::swap(tiles[i - 1], tiles[j - 1]);
    }
    for (size_t p = 0; p < slots.size(); ++p) rack_[static_cast<size_t>(slots[p] - 1)] = tiles[p];
    return std::nullopt;
}

// The rack re-dealt around a dictionary word as long as the open slots allow.
std::optional<std::string> DailyBattle::swapRack() {
    if (kit_.swaps <= 0) return std::string("no swap is left");
    int blocked = 0;
    for (int n = 1; n <= kRackSize; ++n)
        if (!dropSlot(n) && rack_[static_cast<size_t>(n - 1)].blocked) ++blocked;
    // Each blocked letter takes one off the word's length.
    const int length = kLongest - kLockedDropSlots - blocked;
    if (length < kShortest) return std::string("too many letters are blocked to swap");
    // Indexed at the first swap: most battles never swap, and the scan
    // over the whole list is most of a replay's time.
    if (!swapIndexed_) {
        // Keeps dictionary positions grouped by word length, leaving out offensive words and words
        // with anything but a to z.
        for (size_t i = 0; i < dictionary_.size(); ++i) {
            const std::string_view w = dictionary_.wordAt(i);
            if (w.size() < kShortest || w.size() > kLongest || dictionary_.offensive(w)) continue;
            if (std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                swapWords_[w.size()].push_back(i);
        }
        swapIndexed_ = true;
    }
    const std::vector<size_t>& words = swapWords_[static_cast<size_t>(length)];
    if (words.empty()) return std::string("the dictionary has no word to swap in");
    // Charged only once all refusals are behind, so a swap that can't be made costs nothing.
    --kit_.swaps;
    const std::string_view word =
        dictionary_.wordAt(words[static_cast<size_t>(rng_.range(0, static_cast<int>(words.size()) - 1))]);
    std::vector<int> list;
    for (char c : word) list.push_back(codeForLetter(c));
    // The old rack is still in place, so these draws are balanced against the letters about to be
    // thrown away, not against the new word.
    for (int i = kLockedDropSlots; i < kSwapFreshDraws; ++i) list.push_back(draw());
    for (size_t i = list.size(); i >= 2; --i) {
        const size_t j = static_cast<size_t>(rng_.range(1, static_cast<int>(i)));
        std::swap(list[i - 1], list[j - 1]);
    }
    // Tiles are replaced in slot order, so old potatoes on slots not yet reached still count
    // towards the limit while earlier slots roll.
    for (int n = 1; n <= kRackSize && !list.empty(); ++n) {
        Tile& t = rack_[static_cast<size_t>(n - 1)];
        if (dropSlot(n) || t.code == kLockedSlot || t.blocked) continue;
        t = {list.back()};  // the tile thrown away takes its potato with it
        list.pop_back();
        rollPotato(n);
    }
    return std::nullopt;
}

// Two beaten enemies and 120 damage give 120 + 2 * kBeatenBonus; the hero's remaining health adds
// points only after a win.
int DailyBattle::score() const {
    int s = damage_ + kBeatenBonus * beaten_;
    if (outcome_ == Outcome::Won) s += kHealthBonus * hero_;
    return s;
}

Result DailyBattle::result() const {
    // The enemy is reported counting from 1 and stays at the last one after a win; its health is
    // cut off at 0 because the final word may overshoot.
    return {score(), hero_, enemy_ + 1, std::max(0, enemyHealth_), beaten_, outcome_};
}

}  // namespace vz::daily
