// The daily battle's rules: the day's plan, the battle as a state machine,
// its run log and the replay that checks a log's claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/word_finder.h"
#include "rules/daily_battle.h"
#include "rules/greedy_player.h"
#include "rules/run_log.h"

namespace vz::daily {
namespace {

// The checker is built on the first call and then kept for the rest of the run, so the two word
// files are read once however many tests ask for it. The reference stays good until the program
// exits.
const WordChecker& dictionary() {
    static const std::unique_ptr<WordChecker> words = [] {
        auto w = std::make_unique<WordChecker>();
        w->loadFile(std::string(VZ_SOURCE_DATA_DIR) + "/words_orig.txt");
        w->loadBlockedFile(std::string(VZ_SOURCE_DATA_DIR) + "/offensive_words.txt");
        return w;
    }();
    return *words;
}
// Building the finder calls dictionary(), so the word files are loaded before the finder exists.
// Function statics are destroyed in reverse order of construction, so the checker also outlives
// the finder built on it.
const WordFinder& finder() {
    static const WordFinder f(dictionary());
    return f;
}

// Uses EXPECT_TRUE because gtest's ASSERT macros return void and cannot stand in a function that
// returns a value. A refused day therefore records a failure and hands back an empty plan, rather
// than reading an optional that holds nothing.
DailyPlan planOf(const std::string& day) {
    std::optional<DailyPlan> p = dailyPlan(day);
    EXPECT_TRUE(p) << day;
    return p ? *p : DailyPlan{};
}

// The day `offset` days after 2027-01-01, as a date.
std::string dayAfter(int offset) {
    static const char* kMonths[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    // February has 28 days because 2027 is not a leap year. Offsets from 0 to 364 stay inside the
    // table; 365 would step past December, so callers keep below it.
    static const int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Whole months are taken off until the day fits its month. Offset 59 starts as day 60: minus
    // 31 leaves 29, minus 28 leaves 1, with m at 2, which gives 2027-03-01.
    int m = 0, d = 1 + offset;
    while (d > kLengths[m]) d -= kLengths[m++];
    // The day is padded to two digits because the date check refuses forms such as 2027-1-04; the
    // months are already padded in their table.
    return std::string("2027-") + kMonths[m] + "-" + (d < 10 ? "0" : "") + std::to_string(d);
}

// The rack's codes with blocked slots left out, as the finder should see them.
std::vector<int> playable(const DailyBattle& b) {
    std::vector<int> codes = b.rackCodes();
    // The codes and the rack are walked by the same index from 0, while slot numbers elsewhere
    // count from 1.
    for (size_t i = 0; i < codes.size(); ++i)
        if (b.rack()[i].blocked) codes[i] = kEmptySlot;
    return codes;
}
// The finder's slot numbers go into the action unchanged, since both count the rack from 1.
Action asSubmit(const FoundWord& w) { return Action::submit(w.word, std::vector<int>(w.slots.begin(), w.slots.end())); }
// The lowest scoring word the rack spells, optionally keeping off one slot.
std::optional<FoundWord> weakestWord(const DailyBattle& b, int avoid = 0) {
    std::vector<int> codes = playable(b);
    // Slots count from 1, so 0 is free to mean that no slot is avoided, and the slot is shifted
    // down by one to index the codes.
    if (avoid) codes[static_cast<size_t>(avoid - 1)] = kEmptySlot;
    std::vector<FoundWord> all = finder().find(codes);
    if (all.empty()) return std::nullopt;
    // This relies on the finder listing its words from the highest score to the lowest, the same
    // order that lets other tests take front() as the strongest word.
    return all.back();
}
// Counts the potatoes that the next word will set off: those one press short of the full fuse
// whose slot is not in the word. It reads the rack as it stands, so call it before applying the
// word; afterwards the fuses have moved on.
int potatoBlasts(const DailyBattle& b, const std::vector<int>& played) {
    int n = 0;
    for (int s = 1; s <= kRackSize; ++s)
        if (b.rack()[static_cast<size_t>(s - 1)].fuse == kPotatoFuse - 1 &&
            std::find(played.begin(), played.end(), s) == played.end())
            ++n;
    return n;
}

TEST(DailyDay, DatesAreCheckedBeforeAnySeed) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 2000 is a leap year because it divides by 400, and 1900 is not. 1999-12-31 is a real date
    // and is still refused, while dates from 2000 up to 9999-12-31 pass. The last row holds a
    // full-width digit, which must not count as a 2.
    const Case cases[] = {
        {"2027-01-04", true},  {"2024-02-29", true},  {"2000-02-29", true},   {"9999-12-31", true},
        {"2023-02-29", false}, {"1900-02-29", false}, {"2027-13-01", false},  {"2027-04-31", false},
        {"2027-00-10", false}, {"2027-1-04", false},  {"2027/01/04", false},  {"", false},
        {"20270104", false},   {"1999-12-31", false}, {"2027-01-04 ", false}, {"２027-01-04", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(dailySeed(c.text, &why).has_value(), c.ok) << c.text;
        // The reason must stay empty when the date passes and be filled when it does not, so each
        // case starts with a fresh string.
        EXPECT_EQ(why.empty(), c.ok) << c.text << ": " << why;
    }
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    // 57 years of 365 days are 20805, the leap days from 1972 to 2024 add 14, and 4 January is 3
    // days after the first: 20822.
    EXPECT_EQ(dayNumber({2027, 1, 4}), 20822);
    // The difference is 2 because 29 February 2024 lies between the two dates.
    EXPECT_EQ(dayNumber({2024, 3, 1}) - dayNumber({2024, 2, 28}), 2);
}

TEST(DailyDay, DayNumbersGoBackToTheirDatesAndTimesToTheirUtcDay) {
    // Every day of four centuries, leap days and the 2100 non-leap year included.
    for (int64_t day = dayNumber({2000, 1, 1}); day <= dayNumber({2400, 12, 31}); ++day) {
        const Date d = dateOfDay(day);
        // ASSERT stops at the first day that fails, where EXPECT would go on to report the days
        // after it too.
        ASSERT_EQ(dayNumber(d), day);
        ASSERT_TRUE(parseDate(dateText(d))) << dateText(d);
    }
    EXPECT_EQ(dateText(dateOfDay(20822)), "2027-01-04");
    EXPECT_EQ(dateText(dateOfDay(dayNumber({2100, 2, 28}) + 1)), "2100-03-01");
    const int64_t jan4 = 20822 * kDayMs;
    EXPECT_EQ(utcDay(jan4), 20822);
    EXPECT_EQ(utcDay(jan4 - 1), 20821) << "the last ms of the day before";
    EXPECT_EQ(utcDay(jan4 + kDayMs - 1), 20822);
    // Integer division in C++ rounds toward zero and would put -1 ms on day 0, so this case holds
    // utcDay to rounding down.
    EXPECT_EQ(utcDay(-1), -1) << "before 1970 rounds down too";
}

TEST(DailyDay, TheDateAloneDecidesThePlanAndTheFirstRack) {
    const DailyPlan a = planOf("2027-01-04"), again = planOf("2027-01-04");
    EXPECT_EQ(a.seed, again.seed);
    EXPECT_EQ(a.level, again.level);
    // The size is asserted first because the loop, and the tag rule that treats index 4 as the
    // last enemy, depend on there being five.
    ASSERT_EQ(a.enemies.size(), 5u);
    for (size_t i = 0; i < a.enemies.size(); ++i) {
        EXPECT_EQ(a.enemies[i].kind, again.enemies[i].kind);
        EXPECT_EQ(a.enemies[i].health, again.enemies[i].health);
        // The first four enemies are normal and the level picks the tag of the fifth: levels 2, 5
        // and 8 leave a remainder of 2 and give a boss, while a level such as 4 gives a miniBoss.
        EXPECT_EQ(a.enemies[i].tag, i < 4 ? "normal" : (a.level % 3 == 2 ? "boss" : "miniBoss"));
    }
    EXPECT_EQ(a.heroHealth, 20);
    EXPECT_EQ(a.kit, Kit{});
    EXPECT_EQ(DailyBattle(a, dictionary()).rack(), DailyBattle(again, dictionary()).rack());

    // Consecutive days differ in seed and, over a week, in what they deal.
    std::vector<uint64_t> seeds;
    std::vector<std::vector<int>> racks;
    for (int d = 0; d < 7; ++d) {
        const DailyPlan p = planOf(dayAfter(d));
        seeds.push_back(p.seed);
        racks.push_back(DailyBattle(p, dictionary()).rackCodes());
        EXPECT_GE(p.level, 2);
        EXPECT_LE(p.level, 8);
    }
    // std::unique drops only neighbouring repeats, so the seeds are sorted first; it returns end()
    // exactly when no two are equal. The racks below are checked the same way, compared code by
    // code.
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end());
    std::sort(racks.begin(), racks.end());
    EXPECT_EQ(std::unique(racks.begin(), racks.end()), racks.end());
}

TEST(DailyBattle, FirstRackKeepsTheDropSlotsLockedAndDealsEveryOther) {
    for (int d = 0; d < 20; ++d) {
        DailyBattle b(planOf(dayAfter(d)), dictionary());
        int potatoes = 0, blocked = 0;
        for (int n = 1; n <= kRackSize; ++n) {
            const Tile& t = b.rack()[static_cast<size_t>(n - 1)];
            if (n == 5 || n == 10)
                EXPECT_EQ(t.code, kLockedSlot);
            else
                EXPECT_TRUE(isDrawnCode(t.code)) << n << ": " << t.code;
            // A fuse of 0 marks a potato that has just been dealt, so this counts the potatoes on
            // the opening rack.
            potatoes += t.fuse == 0;
            blocked += t.blocked;
        }
        EXPECT_LE(potatoes, 2);
        EXPECT_EQ(blocked, b.plan().blockers);
        EXPECT_EQ(b.turn(), Turn::Player);
        EXPECT_EQ(b.heroHealth(), 20);
        EXPECT_EQ(b.enemyHealth(), b.plan().enemies[0].health);
    }
}

TEST(DailyBattle, TheSameActionsReachTheSameRacksAndScore) {
    const DailyPlan plan = planOf("2027-02-11");
    DailyBattle first(plan, dictionary());
    const std::vector<Action> actions = testing::playGreedy(first, finder());
    // Enough actions are needed for the halfway comparison below to cover a real stretch of play.
    ASSERT_GT(actions.size(), 5u);
    DailyBattle second(plan, dictionary());
    for (size_t i = 0; i < actions.size(); ++i) {
        // apply returns a reason only when it refuses an action, so a false result means that the
        // action was taken.
        ASSERT_FALSE(second.apply(actions[i])) << "action " << i;
        // This is true for a single i. With 12 actions it is i = 5, after six have been applied,
        // and the third battle then replays actions 0 to 5.
        if (i + 1 == actions.size() / 2) {
            // Halfway, a third battle replaying the first half stands where this one does.
            DailyBattle third(plan, dictionary());
            for (size_t k = 0; k <= i; ++k) ASSERT_FALSE(third.apply(actions[k]));
            EXPECT_EQ(third.rack(), second.rack());
            EXPECT_EQ(third.heroHealth(), second.heroHealth());
        }
    }
    EXPECT_EQ(second.rack(), first.rack());
    EXPECT_EQ(second.result(), first.result());

    // Another order of the same first two words deals otherwise.
    DailyBattle shuffled(plan, dictionary());
    // One shuffle is compared with a freshly dealt battle. The check needs a day whose first
    // shuffle really changes the order of the codes, so it is tied to this plan.
    ASSERT_FALSE(shuffled.apply(Action::shuffle()));
    EXPECT_NE(shuffled.rackCodes(), DailyBattle(plan, dictionary()).rackCodes());
}

TEST(DailyBattle, AnAttackWordHurtsTheEnemyAndADefenceWordShrinksItsBlow) {
    int checked = 0;
    // Days are tried until five have passed through all the checks, since some are skipped below;
    // the count at the end fails the test if 40 days do not supply them.
    for (int d = 0; d < 40 && checked < 5; ++d) {
        DailyBattle b(planOf(dayAfter(d)), dictionary());
        // The weakest word is the least likely to beat the enemy outright, which would leave no
        // enemy turn to look at.
        std::optional<FoundWord> attack = weakestWord(b);
        ASSERT_TRUE(attack);
        const int before = b.enemyHealth();
        ASSERT_FALSE(b.apply(asSubmit(*attack)));
        if (b.turn() != Turn::Enemy || b.heroHealth() != 20) continue;  // beaten at once, or a potato blew
        EXPECT_EQ(b.enemyHealth(), before - attack->score);
        EXPECT_EQ(b.damageDealt(), attack->score);

        std::vector<FoundWord> words = finder().find(playable(b));
        ASSERT_FALSE(words.empty());
        const FoundWord& defence = words.front();
        const std::vector<int> slots(defence.slots.begin(), defence.slots.end());
        // The blow shrinks by half the word's score, rounded up, and never below nothing: a score
        // of 7 takes 4 off. Potatoes left out of the word add their blasts. This is worked out
        // before apply because the word changes the rack.
        const int expected =
            20 - kPotatoBlast * potatoBlasts(b, slots) - std::max(0, kEnemyBlow - (defence.score + 1) / 2);
        ASSERT_FALSE(b.apply(asSubmit(defence)));
        EXPECT_EQ(b.heroHealth(), std::max(0, expected)) << defence.word << " " << defence.score;
        EXPECT_EQ(b.turn(), Turn::Player);
        EXPECT_EQ(b.enemyHealth(), before - attack->score);  // a defence word does no damage
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

TEST(DailyBattle, TheShieldTakesTheWholeBlowOnceAndTheMultiplierOneAttack) {
    DailyBattle b(planOf("2027-03-02"), dictionary());
    ASSERT_FALSE(b.apply(Action::use(PowerUp::Multiplier)));
    EXPECT_EQ(b.apply(Action::use(PowerUp::Multiplier)), "the multiplier is already on");
    std::optional<FoundWord> w = weakestWord(b);
    ASSERT_TRUE(w);
    const int before = b.enemyHealth();
    ASSERT_FALSE(b.apply(asSubmit(*w)));
    // The score depends on which letters came from wildcards, so the finder's wild flags are
    // handed to scoreWord. w->score cannot be used here, because weakestWord searches without the
    // multiplier.
    std::vector<bool> wild(w->wild.begin(), w->wild.end());
    EXPECT_EQ(before - b.enemyHealth(), scoreWord(w->word, wild, true));
    EXPECT_FALSE(b.multiplierOn());
    // The rest of the test needs the first enemy to survive the multiplied word, which this day's
    // plan and the weakest word allow.
    ASSERT_EQ(b.turn(), Turn::Enemy);

    ASSERT_FALSE(b.apply(Action::use(PowerUp::Shield)));
    EXPECT_EQ(b.apply(Action::use(PowerUp::Shield)), "the shield is already up");
    const int hero = b.heroHealth();
    w = weakestWord(b);
    ASSERT_TRUE(w);
    const std::vector<int> slots(w->slots.begin(), w->slots.end());
    const int blasts = potatoBlasts(b, slots);
    ASSERT_FALSE(b.apply(asSubmit(*w)));
    // The shield takes the enemy's blow but not the potatoes' blasts, so those are still
    // subtracted.
    EXPECT_EQ(b.heroHealth(), std::max(0, hero - kPotatoBlast * blasts));
    EXPECT_FALSE(b.shieldUp());
    // The word spent the raised shield, so this refusal is about the kit being empty and not about
    // a shield still being up.
    EXPECT_EQ(b.apply(Action::use(PowerUp::Shield)), "no shield is left");
}

TEST(DailyBattle, AHotPotatoLeftOnTheRackBlowsAtTheThirdPress) {
    for (int d = 0; d < 200; ++d) {
        DailyBattle b(planOf(dayAfter(d % 365)), dictionary());
        int potato = 0;
        for (int n = 1; n <= kRackSize; ++n)
            if (b.rack()[static_cast<size_t>(n - 1)].fuse == 0) potato = n;
        if (!potato) continue;
        int hero = b.heroHealth();
        for (int press = 1; press <= 3; ++press) {
            // Words kept off the potato, and the other potatoes' blasts counted.
            std::optional<FoundWord> w = weakestWord(b, potato);
            // Without a word that avoids the potato, this day cannot show three presses, so the
            // search moves on to the next one.
            if (!w || b.over()) break;
            const std::vector<int> slots(w->slots.begin(), w->slots.end());
            // The followed potato is never in the word, so potatoBlasts counts it once its fuse is
            // at 2. It is taken out here and added back below by press == 3, which keeps its own
            // blast tied to the third press.
            const int others = potatoBlasts(b, slots) - (b.rack()[static_cast<size_t>(potato - 1)].fuse == 2);
            const bool enemyTurn = b.turn() == Turn::Enemy;
            ASSERT_FALSE(b.apply(asSubmit(*w)));
            if (b.over()) break;
            // The potato stays in its slot through all three presses, its fuse equal to the number
            // of words played, and reads 3 even after it has blown.
            EXPECT_EQ(b.rack()[static_cast<size_t>(potato - 1)].fuse, press);
            // Only words played on the enemy's turn meet a blow; on the player's turn the hero can
            // lose health to potatoes alone.
            const int blow = enemyTurn ? std::max(0, kEnemyBlow - (w->score + 1) / 2) : 0;
            EXPECT_EQ(b.heroHealth(), hero - kPotatoBlast * (others + (press == 3)) - blow) << "press " << press;
            // The baseline moves with each press, so a wrong loss is reported at the press that
            // caused it.
            hero = b.heroHealth();
            // One potato followed to its end is enough. Reaching the end of the loop instead is a
            // failure, so the test cannot pass without having checked anything.
            if (press == 3) return;
        }
    }
    FAIL() << "no day met dealt a potato that could be kept for three presses";
}

// A blast may take the hero to 0 without ending the battle; the enemy's
// next blow does, however well defended, unless the shield takes it.
TEST(DailyBattle, AHeroAPotatoLeftAt0FallsAtTheEnemysNextBlow) {
    for (int d = 0; d < 365; ++d) {
        DailyBattle b(planOf(dayAfter(d)), dictionary());
        // Weak words are played in both roles without power-ups, so the battle drags on, potatoes
        // get time to blow and the shield is still in the kit for the branch below.
        while (!b.over() && b.heroHealth() > 0) {
            std::optional<FoundWord> w = weakestWord(b);
            if (!w) break;
            ASSERT_FALSE(b.apply(asSubmit(*w)));
        }
        // Only a battle that is still running at exactly 0 will do; a hero who fell to a blow has
        // already ended it.
        if (b.over() || b.heroHealth() != 0) continue;
        // Still playing at 0: an attack word first if it is the player's turn.
        if (b.turn() == Turn::Player) {
            std::optional<FoundWord> w = weakestWord(b);
            if (!w) continue;
            // Playing the weakest attack gives the enemy the best chance to survive, so that the
            // turn passes to it.
            ASSERT_FALSE(b.apply(asSubmit(*w)));
            if (b.over() || b.turn() != Turn::Enemy) continue;
        }
        std::vector<FoundWord> words = finder().find(playable(b));
        ASSERT_FALSE(words.empty());
        // A copy splits the battle in two, so the shielded and the unshielded ending start from
        // the same rack, health and defence word.
        DailyBattle shielded = b;
        ASSERT_FALSE(shielded.apply(Action::use(PowerUp::Shield)));
        ASSERT_FALSE(shielded.apply(asSubmit(words.front())));
        EXPECT_FALSE(shielded.over());
        EXPECT_EQ(shielded.heroHealth(), 0);

        // Here the finder's best word is the defence, and the hero must fall all the same.
        ASSERT_FALSE(b.apply(asSubmit(words.front())));
        EXPECT_EQ(b.outcome(), Outcome::Lost) << words.front().word << " scores " << words.front().score;
        return;
    }
    FAIL() << "no day left the hero at 0 still playing";
}

TEST(DailyBattle, BlockersGoOneAWordAndAllWithTheCure) {
    for (int d = 0; d < 60; ++d) {
        DailyBattle b(planOf(dayAfter(d)), dictionary());
        if (b.plan().blockers != 2) continue;
        std::vector<int> blocked;
        for (int n = 1; n <= kRackSize; ++n)
            if (b.rack()[static_cast<size_t>(n - 1)].blocked) blocked.push_back(n);
        ASSERT_EQ(blocked.size(), 2u);
        const Tile& t = b.rack()[static_cast<size_t>(blocked[0] - 1)];
        // A wildcard has no letter of its own, so any letter serves; otherwise the tile's own
        // letter is used, so that the block is the reason for the refusal and not a wrong letter.
        const char letter = t.code == kWildCard ? 'a' : giveLetter(t.code)[0];
        // The second slot must differ from the first, or the move could be refused for using a
        // slot twice.
        int other = blocked[0] == 1 ? 2 : 1;
        // The second letter need not match its tile and the pair need not be a word: the blocked
        // first slot has to be reported ahead of either.
        EXPECT_EQ(b.apply(Action::submit(std::string(1, letter) + "a", {blocked[0], other})),
                  "slot " + std::to_string(blocked[0]) + " is blocked");
        std::optional<FoundWord> w = weakestWord(b);
        ASSERT_TRUE(w);
        ASSERT_FALSE(b.apply(asSubmit(*w)));
        int still = 0;
        for (const Tile& tile : b.rack()) still += tile.blocked;
        // Two slots were blocked and one word was played, so one block is left for the cure to
        // clear.
        EXPECT_EQ(still, 1);
        ASSERT_FALSE(b.apply(Action::use(PowerUp::Cure)));
        for (const Tile& tile : b.rack()) EXPECT_FALSE(tile.blocked);
        return;
    }
    FAIL() << "no day with two blockers";
}

TEST(DailyBattle, ASwapDealsADictionaryWordAndShufflesKeepTheTiles) {
    DailyBattle b(planOf("2027-05-20"), dictionary());
    std::vector<int> before = b.rackCodes();
    ASSERT_FALSE(b.apply(Action::shuffle()));
    std::vector<int> after = b.rackCodes();
    // Sorting both racks compares which tiles are there and ignores their places, which is all a
    // shuffle may change.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after);

    ASSERT_FALSE(b.apply(Action::use(PowerUp::Cure)));  // nothing blocked: the swap deals five
    ASSERT_FALSE(b.apply(Action::swap()));
    std::vector<FoundWord> five;
    // playable() leaves out blocked slots, so the whole dealt word can be found only because the
    // cure went first.
    for (const FoundWord& w : finder().find(playable(b)))
        if (w.word.size() >= 5) five.push_back(w);
    EXPECT_FALSE(five.empty()) << "a swap leaves a five-letter word on the rack";
    // This spends the second and last swap of the kit, so the next one must be refused and the
    // count must stand at 0.
    ASSERT_FALSE(b.apply(Action::swap()));
    EXPECT_EQ(b.apply(Action::swap()), "no swap is left");
    EXPECT_EQ(b.kitLeft().swaps, 0);
}

TEST(DailyBattle, MovesTheRulesCannotTakeAreRefusedWithTheirReason) {
    DailyBattle b(planOf("2027-01-04"), dictionary());
    // A copy of the rack from before the refused moves, for the comparison at the end.
    const std::array<Tile, kRackSize> rack = b.rack();
    int a = 0, c = 0;  // two unblocked letter slots
    for (int n = 1; n <= kRackSize; ++n) {
        const Tile& t = rack[static_cast<size_t>(n - 1)];
        // Wildcards are passed over because they would take any letter, and the wrong-letter case
        // needs a tile that holds just one.
        if (t.blocked || !isLetterCode(t.code)) continue;
        if (!a)
            a = n;
        else if (!c)
            c = n;
    }
    ASSERT_TRUE(a && c);
    const char la = giveLetter(rack[static_cast<size_t>(a - 1)].code)[0];
    const char lc = giveLetter(rack[static_cast<size_t>(c - 1)].code)[0];
    // The neighbouring letter is certain to be wrong yet stays within a to z, so the alphabet
    // check does not answer first: c becomes d, and z becomes y.
    const char wrong = la == 'z' ? 'y' : static_cast<char>(la + 1);
    struct Case {
        Action action;
        std::string reason;
    };
    // Each move breaks the rule its reason names. In the repeated-slot case the letters do match
    // the tile, so only the second use is wrong. Slot 5 is locked, and a letter placed there is
    // refused as not being on it.
    const Case cases[] = {
        {Action::submit(std::string(1, wrong) + lc, {a, c}),
         std::string("the letter ") + wrong + " is not on slot " + std::to_string(a)},
        {Action::submit(std::string(1, la), {a}), "a word has 2 to 7 letters"},
        {Action::submit(std::string(1, la) + la, {a, a}), "slot " + std::to_string(a) + " is used twice"},
        {Action::submit(std::string(1, la) + lc, {a}), "every letter needs its rack slot"},
        {Action::submit("ab", {5, a}), "the letter a is not on slot 5"},
        {Action::submit("ab", {0, a}), "slot 0 is not on the rack"},
        {Action::submit(std::string{'A', lc}, {a, c}), "a word is made of the letters a to z"},
    };
    for (const Case& k : cases) EXPECT_EQ(b.apply(k.action), k.reason) << k.action.word;
    const std::string pair = {la, lc};
    // The two letters may happen to form a real word, which would be accepted and change the rack,
    // so the case is tried only when they do not.
    if (!dictionary().compare(pair)) {
        EXPECT_EQ(b.apply(Action::submit(pair, {a, c})), "\"" + pair + "\" is not in the dictionary");
    }
    EXPECT_EQ(b.rack(), rack) << "a refused move changes nothing";
    EXPECT_EQ(b.heroHealth(), 20);
}

// ---- the run log ----

struct Played {
    RunLog log;
    Result result;
};
// The battle is played to its end first; the log and the result are then both read from that
// finished state, so the claim in the log belongs to these actions.
Played playDay(const std::string& day) {
    DailyBattle b(planOf(day), dictionary());
    std::vector<Action> actions = testing::playGreedy(b, finder());
    return {logOf(b, actions), b.result()};
}

TEST(DailyRunLog, AGreedyPlayerPlaysAHundredDaysAndEveryLogReplays) {
    std::vector<int> scores;
    int won = 0;
    for (int d = 0; d < 100; ++d) {
        const std::string day = dayAfter(d);
        Played p = playDay(day);
        EXPECT_NE(p.result.outcome, Outcome::Playing) << day << " did not reach its end";
        won += p.result.outcome == Outcome::Won;
        std::string why;
        // The replay runs on the log read back from its text, so the writer, the reader and the
        // rules are all covered by one pass.
        std::optional<RunLog> back = readRunLog(writeRunLog(p.log), &why);
        ASSERT_TRUE(back) << day << ": " << why;
        EXPECT_EQ(*back, p.log);
        const Replay r = replay(*back, dictionary());
        EXPECT_TRUE(r.ok) << day << ": " << r.reason;
        EXPECT_EQ(r.result, p.result);
        // The printed scores cover the first 30 days, while the count of wins covers all 100.
        if (d < 30) scores.push_back(p.result.score);
    }
    EXPECT_GT(won, 0);
    std::sort(scores.begin(), scores.end());
    // scores[15] is the upper of the two middle values of 30 sorted scores. The line is for
    // information only and no score is held to a limit.
    std::cout << "greedy player over 30 days: min " << scores.front() << ", median " << scores[15] << ", max "
              << scores.back() << "; " << won << " of 100 days won\n";
}

// Logs kept from earlier builds pin the rules: a change that makes one of
// them fail changes what old logs mean, and needs a new rule version. The
// libc++ build replays the same files (make libcxx-check).
TEST(DailyRunLog, KeptLogsStillReplayToTheirClaims) {
    int logs = 0;
    // Each entry directly in the folder is read as a log, so a file of another kind put there
    // would fail the test.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VZ_SOURCE_DATA_DIR) + "/../tests/data/daily")) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses keep C++ from reading this line as the declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        std::optional<RunLog> log = readRunLog(text, &why);
        ASSERT_TRUE(log) << entry.path() << ": " << why;
        const Replay r = replay(*log, dictionary());
        EXPECT_TRUE(r.ok) << entry.path() << ": " << r.reason;
        ++logs;
    }
    // Without a minimum, an emptied folder would pass with nothing replayed.
    EXPECT_GE(logs, 2);
}

TEST(DailyRunLog, ReplayRefusesWhatTheRulesDoNotReach) {
    const Played p = playDay("2027-01-04");
    // The late action further down needs a battle that has ended, so the day must be one that the
    // greedy player wins.
    ASSERT_EQ(p.result.outcome, Outcome::Won);
    // The first word may come after power-ups or swaps, so its index is searched for; the edit
    // below and the expected refusedAt both use it.
    const size_t firstWord = [&] {
        for (size_t i = 0; i < p.log.actions.size(); ++i)
            if (p.log.actions[i].kind == Action::Kind::Submit) return i;
        return size_t{0};
    }();

    RunLog edited = p.log;
    edited.claimed.score += 1;
    Replay r = replay(edited, dictionary());
    EXPECT_FALSE(r.ok);
    // Only the claim was changed, so every action is still taken and there is no refused index;
    // the mismatch shows up in the final comparison.
    EXPECT_FALSE(r.refusedAt);
    EXPECT_NE(r.reason.find("claims a score of " + std::to_string(p.result.score + 1)), std::string::npos) << r.reason;

    // A letter the word's tile does not hold (a wildcard's letter would pass).
    DailyBattle at(planOf("2027-01-04"), dictionary());
    // Replaying the actions before the word brings up the rack it was played on, which shows which
    // of its letters lie on wildcards.
    for (size_t i = 0; i < firstWord; ++i) ASSERT_FALSE(at.apply(p.log.actions[i]));
    RunLog offRack = p.log;
    Action& w = offRack.actions[firstWord];
    size_t letter = 0;
    while (letter + 1 < w.slots.size() && at.rack()[static_cast<size_t>(w.slots[letter] - 1)].code == kWildCard)
        ++letter;
    w.word[letter] = w.word[letter] == 'z' ? 'y' : static_cast<char>(w.word[letter] + 1);
    r = replay(offRack, dictionary());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.refusedAt, firstWord);
    EXPECT_NE(r.reason.find("is not on slot"), std::string::npos) << r.reason;

    RunLog late = p.log;
    late.actions.push_back(Action::shuffle());
    r = replay(late, dictionary());
    // Indices count from 0, so the added action sits at the old length of the list. The battle's
    // result is still given as it stood at its end.
    EXPECT_EQ(r.refusedAt, p.log.actions.size());
    EXPECT_NE(r.reason.find("the battle is over"), std::string::npos) << r.reason;
    EXPECT_EQ(r.result, p.result);

    RunLog older = p.log;
    // The version is set one above the current one; a log whose version differs from it is refused
    // with a reason that names the rules.
    older.rules = kRuleVersion + 1;
    EXPECT_NE(replay(older, dictionary()).reason.find("rules"), std::string::npos);
}

// A word the dictionary lacks: refused as a submit, taken as a miss at
// the live battle's price, and a real word is refused as a miss.
TEST(DailyRunLog, ANonWordIsRefusedAsAWordAndCostsTheFullBlowAsAMiss) {
    const std::string day = "2027-01-09";
    DailyBattle b(planOf(day), dictionary());
    for (int x = 1; x <= kRackSize; ++x)
        for (int y = 1; y <= kRackSize; ++y) {
            const Tile &tx = b.rack()[static_cast<size_t>(x - 1)], &ty = b.rack()[static_cast<size_t>(y - 1)];
            if (x == y || tx.blocked || ty.blocked || !isLetterCode(tx.code) || !isLetterCode(ty.code)) continue;
            const std::string pair = giveLetter(tx.code) + giveLetter(ty.code);
            if (dictionary().compare(pair)) continue;
            // The heal comes first so that the refused word is action 1, showing that the index
            // counts from 0 over all actions and not just over words.
            RunLog log{day, kRuleVersion, {Action::use(PowerUp::Heal), Action::submit(pair, {x, y})}, {}};
            const Replay r = replay(log, dictionary());
            EXPECT_EQ(r.refusedAt, 1u);
            EXPECT_EQ(r.reason, "action 1 refused: \"" + pair + "\" is not in the dictionary");

            const int blasts = potatoBlasts(b, {x, y});
            for (bool shield : {false, true}) {
                // Each round starts from a fresh copy of the opening battle, so the shielded miss
                // does not build on the unshielded one.
                DailyBattle m = b;
                if (shield) {
                    ASSERT_FALSE(m.apply(Action::use(PowerUp::Shield)));
                }
                ASSERT_FALSE(m.apply(Action::miss(pair, {x, y})));
                // A miss takes the full blow, with nothing off for the word's score, though it is
                // made on the player's turn. A raised shield takes that blow and is used up, but
                // potato blasts still count.
                EXPECT_EQ(m.heroHealth(), 20 - kPotatoBlast * blasts - (shield ? 0 : kEnemyBlow)) << shield;
                EXPECT_EQ(m.turn(), Turn::Player);
                EXPECT_EQ(m.enemyHealth(), b.enemyHealth());
                EXPECT_FALSE(m.shieldUp());
                for (int n : {x, y}) EXPECT_TRUE(isDrawnCode(m.rack()[static_cast<size_t>(n - 1)].code));
            }
            // The miss must also survive being written, read back and replayed, as it would in a
            // real log.
            DailyBattle missed = b;
            std::vector<Action> actions = {Action::miss(pair, {x, y})};
            ASSERT_FALSE(missed.apply(actions[0]));
            std::optional<RunLog> back = readRunLog(writeRunLog(logOf(missed, actions)), nullptr);
            ASSERT_TRUE(back);
            EXPECT_TRUE(replay(*back, dictionary()).ok);

            std::optional<FoundWord> real = weakestWord(b);
            ASSERT_TRUE(real);
            // The opposite mistake is refused too, so a log cannot record a real word as a miss.
            EXPECT_EQ(b.apply(Action::miss(real->word, std::vector<int>(real->slots.begin(), real->slots.end()))),
                      "\"" + real->word + "\" is in the dictionary: submit it");
            return;
        }
    FAIL() << "every pair on the rack is a word";
}

TEST(DailyRunLog, TheReaderTakesOnlyWellFormedLogs) {
    const std::string good = writeRunLog(playDay("2027-01-04").log);
    ASSERT_TRUE(readRunLog(good, nullptr));
    struct Case {
        std::string text, reason;
    };
    const std::string result =
        R"("result":{"score":0,"hero":20,"enemy":1,"enemyHealth":10,"beaten":0,"outcome":"playing"})";
    // Builds a log around the parts a case wants to spoil; the result is passed as a whole
    // fragment so that it can be altered or left out.
    auto log = [&](const std::string& day, const std::string& actions, const std::string& tail) {
        return R"({"day":")" + day + R"(","rules":1,"actions":)" + actions + "," + tail + "}";
    };
    // Some cases also pin which reason wins. The eight-letter word has only one slot, yet its
    // length is reported, and the results holding just a score are refused for that score before
    // the missing fields.
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {"[1,2]", "not a JSON object"},
        {std::string(kMaxLogBytes + 1, ' '), "larger than"},
        {log("2027-02-30", "[]", result), "not on the calendar"},
        {log("2027-02-03", "{}", result), "no \"actions\" list"},
        {log("2027-02-03", R"([{"do":"jump"}])", result), "action 0: no such action"},
        {log("2027-02-03", R"([{"do":"power","kind":"laser"}])", result), "no such power-up"},
        {log("2027-02-03", R"([{"do":"submit","word":"ab","slots":[1,11]}])", result), "not on the rack"},
        {log("2027-02-03", R"([{"do":"submit","word":"ab","slots":[1,"2"]}])", result), "not a whole number"},
        {log("2027-02-03", R"([{"do":"submit","word":"abcdefgh","slots":[1]}])", result), "too long"},
        {log("2027-02-03", R"([{"do":"submit","slots":[1]}])", result), "no \"word\""},
        {log("2027-02-03", "[]", R"("result":{"score":-1})"), "\"score\" is out of range"},
        {log("2027-02-03", "[]", R"("result":{"score":1.5})"), "\"score\" is not a whole number"},
        {log("2027-02-03", "[]", R"("nothing":1)"), "no \"result\""},
        {log("2027-02-03", "[]",
             R"("result":{"score":0,"hero":20,"enemy":1,"enemyHealth":10,"beaten":0,"outcome":"draw"})"),
         "no such outcome"},
    };
    for (const Case& c : cases) {
        std::string why;
        // Only the first 80 characters are printed, since one case is longer than the largest log
        // allowed.
        EXPECT_FALSE(readRunLog(c.text, &why)) << c.text.substr(0, 80);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string many = "[";
    // The loop runs through i = kMaxActions and so writes one action more than allowed, with a
    // comma before each but the first.
    for (size_t i = 0; i <= kMaxActions; ++i) many += std::string(i ? "," : "") + R"({"do":"shuffle"})";
    std::string why;
    EXPECT_FALSE(readRunLog(log("2027-02-03", many + "]", result), &why));
    EXPECT_NE(why.find("more than"), std::string::npos) << why;
}

}  // namespace
}  // namespace vz::daily
