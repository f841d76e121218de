// The power-up bar below the rack: its slots from the equip screen's save,
// one unit per touch of each power-up and what it does, the touches it
// refuses without a word, buying a locked slot, the save, and keys 1 to 5.
// The board stands alone against a faked fight here; the shield's blow, the
// freeze on a real meter and a resumed bar are played in a real battle.
#include <cmath>

#include "battle_fixture.h"
#include "board_fixture.h"
#include "case_names.h"
#include "engine/tween.h"

namespace vz::test {
namespace {

// Inventory slot codes, as the save holds them.
constexpr int kFreeze = 1, kShield = 2, kHeal = 3, kMultiplier = 4, kCure = 5, kBlank = 6, kLocked = 7;

// Gives "" both for a missing node and for one that isn't a Text, since dynamic_cast turns either
// into null. A comparison with real wording therefore also proves that the node is there.
std::string textOf(Harness& h, const std::string& name) {
    auto* t = dynamic_cast<Text*>(h.find(name));
    return t ? t->text() : "";
}

// Walks the tree depth first and adds up the matches, so two shields under different parents count
// as 2. removed() is asked of the matching node itself; a group's children are visited whatever
// the group's own state.
int nodesNamed(Node& root, const std::string& name) {
    int n = root.name == name && !root.removed() ? 1 : 0;
    if (auto* g = dynamic_cast<Group*>(&root))
        for (const auto& c : g->children()) n += nodesNamed(*c, name);
    return n;
}

// rfind with position 0 can match at the start alone, so it works as a prefix test. The two
// exceptions are compared whole, while a power-up's event carries a suffix, as in
// USED_FREEZE_ON_3_NORMAL, and is counted.
int usedEvents(Harness& h) {
    int n = 0;
    for (const std::string& e : h.events())
        if (e.rfind("USED_", 0) == 0 && e != "USED_SHUFFLE" && e != "USED_WILDCARD") ++n;
    return n;
}

// The field order follows the slot codes 1 to 5, and the cases rely on it: {3, 1, 2, 12, 5} means
// 3 freezes, 1 shield, 2 heals, 12 multipliers and 5 cures. Reordering the fields would silently
// change each positional list.
struct Stock {
    int freeze = 0, shield = 0, heal = 0, multiply = 0, cure = 0;
};

// The tests share one order: equip() first, then open(), which builds the bar from what equip()
// left, then changes to battle() and touches. Values meant for the running fight are set after
// open().
class BarTest : public BoardTest {
protected:
    // The save and the globals as the equip screen's Go leaves them.
    void equip(std::vector<int> inventory, int locked, Stock s) {
        Globals& gl = g();
        gl.lockedInventory = locked;
        gl.freezeCount = s.freeze, gl.shieldCount = s.shield, gl.healCount = s.heal;
        gl.multiplyCount = s.multiply, gl.cureCount = s.cure;
        // This text comes back as the tail of the analytics event: BarUse expects
        // USED_FREEZE_ON_3_NORMAL for a freeze.
        gl.forAnalytics = "3_NORMAL";
        // The list may be shorter than five; BarBuild covers an empty one and one of two entries.
        h.game->loadedSettings.json()["inventory"] = inventory;
    }

    // Slots count from 1 as on the screen, while the saved list counts from 0, so slot n is
    // inventory[n - 1]. picture() and badge() use the result unchecked and need an opened board.
    Group* slotNode(int n) { return node<Group>("inventorySlot" + std::to_string(n)); }
    std::string picture(int n) {
        auto* image = dynamic_cast<Image*>(slotNode(n)->find("inventorySlotImage"));
        return image ? image->path : "";
    }
    // The badge's number, "" without a badge.
    std::string badge(int n) {
        auto* t = dynamic_cast<Text*>(slotNode(n)->find("inventoryCountText"));
        return t ? t->text() : "";
    }
    // The 20 ms let the tap take effect, yet are short enough that a one-use effect is still on
    // the stage when the test looks for it.
    void touch(int n) {
        h.tap("inventorySlot" + std::to_string(n));
        h.runFor(20);
    }
    int onStage(const std::string& name) { return nodesNamed(*h.engine->stage, name); }
    // Reads the file as written, not the settings in memory, so a change that was never saved
    // shows up as a failure.
    std::vector<int> savedInventory() { return h.savedFile()["inventory"].get<std::vector<int>>(); }
};

// ---- building the bar -------------------------------------------------------

struct BuildCase {
    const char* what;
    std::vector<int> saved;
    int locked;
    // What each kind has in stock; a slot's badge comes from here, not from the saved list, which
    // holds kinds alone.
    Stock stock;
    std::vector<std::string> pictures;  // the files in images/inventory/
    std::vector<std::string> badges;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// case type. Without it a failing case would be printed as raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) {
    printFields(os, "what", c.what, "saved", c.saved, "locked", c.locked, "badges", c.badges);
}

// BarTest is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second ::testing::Test base with it.
class BarBuild : public BarTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BarBuild, SlotsComeFromTheSaveAndTheLockedCount) {
    const BuildCase& c = GetParam();
    equip(c.saved, c.locked, c.stock);
    open();
    for (int n = 1; n <= 5; ++n) {
        // The loop makes the same checks for five slots; the trace tells which slot a failure
        // belongs to.
        SCOPED_TRACE("slot " + std::to_string(n));
        EXPECT_EQ(picture(n), "images/inventory/" + c.pictures[static_cast<size_t>(n - 1)]);
        EXPECT_EQ(badge(n), c.badges[static_cast<size_t>(n - 1)]);
        auto* image = dynamic_cast<Image*>(slotNode(n)->find("inventorySlotImage"));
        // The expected picture also decides the expected tint, so a locked slot drawn at full
        // brightness fails, and so does an open one drawn grey.
        const bool locked = c.pictures[static_cast<size_t>(n - 1)] == "btnInventoryLockUp.png";
        EXPECT_EQ(image->tint.r < 1, locked) << "only a locked slot is tinted grey";
    }
}

// Locks count from the right: slot n is locked when n > 5 - locked, so 3 locks cover slots 3 to 5
// and 1 lock covers slot 5. Open slots beyond the end of the saved list are blank. Two slots of
// one kind both show the whole stock, 2 and 2, rather than a share of it.
INSTANTIATE_TEST_SUITE_P(
    Saves, BarBuild,
    ::testing::Values(BuildCase{"a fresh save",
                                {},
                                3,
                                {},
                                {"btnInventoryBlank.png", "btnInventoryBlank.png", "btnInventoryLockUp.png",
                                 "btnInventoryLockUp.png", "btnInventoryLockUp.png"},
                                {"", "", "", "", ""}},
                      BuildCase{"every kind",
                                {kFreeze, kShield, kHeal, kMultiplier, kCure},
                                0,
                                {3, 1, 2, 12, 5},
                                {"btnInventoryFreezeUp.png", "btnInventoryShieldUp.png", "btnInventoryHealthUp.png",
                                 "btnInventoryMultiplierUp.png", "btnInventoryCureDebuffUp.png"},
                                {"3", "1", "2", "12", "5"}},
                      // A kind saved in a slot that is locked again reads as locked; one
                      // whose stock is gone shows without a badge.
                      BuildCase{"a lock over a saved kind",
                                {kCure, kBlank, kFreeze, kShield, kHeal},
                                1,
                                {.freeze = 0, .shield = 4, .heal = 2, .cure = 1},
                                {"btnInventoryCureDebuffUp.png", "btnInventoryBlank.png", "btnInventoryFreezeUp.png",
                                 "btnInventoryShieldUp.png", "btnInventoryLockUp.png"},
                                {"1", "", "", "4", ""}},
                      BuildCase{"one kind in two slots",
                                {kHeal, kHeal},
                                2,
                                {.heal = 2},
                                {"btnInventoryHealthUp.png", "btnInventoryHealthUp.png", "btnInventoryBlank.png",
                                 "btnInventoryLockUp.png", "btnInventoryLockUp.png"},
                                {"2", "2", "", "", ""}}),
    [](const auto& info) { return caseName(info.param.what); });

// ---- using a power-up --------------------------------------------------------

struct UseCase {
    int code;
    const char* sound;
    const char* event;
    const char* effect;
    const char* countKey;
    // A pointer to member lets one test body read whichever counter belongs to the kind, as
    // g().*(c.count).
    int Globals::*count;
    bool spentAtOnce;  // the stock goes down at the touch (shield and multiplier: later)
};

void PrintTo(const UseCase& c, std::ostream* os) {
    printFields(os, "code", c.code, "sound", c.sound, "event", c.event, "effect", c.effect, "countKey", c.countKey,
                "spentAtOnce", c.spentAtOnce);
}

class BarUse : public BarTest, public ::testing::WithParamInterface<UseCase> {};

// Follows a stock of 2 through three touches: the first leaves 1 on the badge, the second empties
// the slot, the third does nothing. The badge falls at the touch for all five kinds, while the
// global counter of shield and multiplier stays at 2 throughout.
TEST_P(BarUse, ATouchSpendsOneUnitWithItsSoundEventAndEffect) {
    const UseCase& c = GetParam();
    Stock stock{2, 2, 2, 2, 2};
    equip({kBlank, c.code}, 3, stock);
    g().curPlayerHealth = 12;
    open();
    // Drops the sounds made while the board opened, so the counts below belong to the touches.
    h.clearSounds();
    touch(2);
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1);
    EXPECT_EQ(h.countSound(c.sound), 1);
    ASSERT_FALSE(h.events().empty());
    EXPECT_EQ(h.events().back(), std::string(c.event) + "_ON_3_NORMAL");
    EXPECT_EQ(onStage(c.effect), 1);
    EXPECT_EQ(badge(2), "1") << "the slot spent one";
    EXPECT_EQ(g().*(c.count), c.spentAtOnce ? 1 : 2);
    // Shield and multiplier are left out here because their stock is written later, by the fight;
    // the tests on the attack word and on the blocked blow check that save.
    if (c.spentAtOnce) {
        EXPECT_EQ(h.savedFile()[c.countKey], 1) << "and the stock is written at once";
        // The file holds all five slots although two were given to equip(): the three locked ones
        // are written out with their own code.
        EXPECT_EQ(savedInventory(), (std::vector<int>{kBlank, c.code, kLocked, kLocked, kLocked}));
    }
    // The slot's second unit: the slot is empty at once and takes no more.
    if (c.code == kShield) battle().shield = false;  // as a blocked blow leaves it
    // With the flag still up, the second touch would be refused, as in the case "a second
    // multiplier" below.
    if (c.code == kMultiplier) battle().multiply = false;
    touch(2);
    // The sounds were not cleared between the touches, so 2 is the total of both.
    EXPECT_EQ(h.countSound(c.sound), 2);
    EXPECT_EQ(picture(2), "images/inventory/btnInventoryBlank.png");
    EXPECT_EQ(badge(2), "");
    if (c.spentAtOnce) {
        EXPECT_EQ(savedInventory()[1], kBlank) << "saved empty";
    }
    // From here a count of 0 means that the third touch made no power-up sound. The events are not
    // cleared, so their total has to stay at 2.
    h.clearSounds();
    touch(2);
    EXPECT_EQ(h.countSound(c.sound), 0);
    EXPECT_EQ(usedEvents(h), 2);
    EXPECT_EQ(g().*(c.count), c.spentAtOnce ? 0 : 2);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BarUse,
                         ::testing::Values(UseCase{kFreeze, "sfx_powerup_freeze", "USED_FREEZE", "powerupFreeze",
                                                   "freezeCount", &Globals::freezeCount, true},
                                           UseCase{kShield, "sfx_powerup_shield", "USED_SHIELD", "powerupShield",
                                                   "shieldCount", &Globals::shieldCount, false},
                                           UseCase{kHeal, "sfx_powerup_heal", "USED_HEAL", "powerupHealth", "healCount",
                                                   &Globals::healCount, true},
                                           UseCase{kMultiplier, "sfx_powerup_multiplier", "USED_MULTIPLIER",
                                                   "powerupMultiplier", "multiplyCount", &Globals::multiplyCount,
                                                   false},
                                           UseCase{kCure, "sfx_powerup_cure", "USED_CURE", "powerupCure", "cureCount",
                                                   &Globals::cureCount, true}),
                         [](const auto& info) { return std::string(info.param.effect); });

struct RefusedCase {
    const char* what;
    int code;
    Stock stock;
    // Runs on the opened board, just before the touch, to bring about the state that refuses it;
    // it may be empty when the stock or the slot is reason enough.
    std::function<void(BattleValues&, Globals&)> before;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { printFields(os, "what", c.what, "code", c.code); }

class BarRefused : public BarTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(BarRefused, IsIgnoredWithoutAMessage) {
    const RefusedCase& c = GetParam();
    equip({c.code}, 3, c.stock);
    open();
    if (c.before) c.before(battle(), g());
    // Taken after the preparation and compared with itself later, since the right value differs by
    // case: "" for a spent kind, "3" for a shield with three in stock.
    const std::string before = badge(1);
    h.clearSounds();
    touch(1);
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1) << "the press still sounds";
    EXPECT_EQ(h.countSound("sfx_powerup"), 0);
    EXPECT_EQ(usedEvents(h), 0);
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_EQ(badge(1), before);
}

// Each case leaves one reason to refuse. The empty slot has a unit of each kind in stock, so it is
// the slot that refuses; the second shield and multiplier have 3 in stock, so it is the raised
// flag.
INSTANTIATE_TEST_SUITE_P(
    Touches, BarRefused,
    ::testing::Values(
        RefusedCase{"a kind whose stock is gone", kFreeze, {}, {}},
        RefusedCase{"an empty slot", kBlank, {1, 1, 1, 1, 1}, {}},
        RefusedCase{"a second shield", kShield, {.shield = 3}, [](BattleValues& b, Globals&) { b.shield = true; }},
        RefusedCase{
            "a second multiplier", kMultiplier, {.multiply = 3}, [](BattleValues& b, Globals&) { b.multiply = true; }},
        RefusedCase{"a beaten hero",
                    kHeal,
                    {.heal = 3},
                    [](BattleValues& b, Globals& g) {
                        // Health 0 alone does not refuse a heal, as
                        // HealWorksAtZeroHealthUntilABlowHasBeatenTheHero shows; the hero must
                        // also be falling.
                        g.curPlayerHealth = 0;
                        b.hero = HeroState::Falling;
                    }}),
    [](const auto& info) { return caseName(info.param.what); });

// after is before - 0.4 * meter, and shown is after / meter but at least 0.01. With a meter of 10,
// 8 becomes 4 and shows 0.4; 2 becomes -2, a ratio of -0.2, and shows 0.01.
struct FreezeCase {
    double meter, before, after, shown;
};

void PrintTo(const FreezeCase& c, std::ostream* os) {
    printFields(os, "meter", c.meter, "before", c.before, "after", c.after, "shown", c.shown);
}

class BarFreeze : public BarTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(BarFreeze, TakesFortyPerCentOfTheMeterOffAndTheBarShowsAtLeastItsMinimum) {
    const FreezeCase& c = GetParam();
    equip({kFreeze}, 3, {.freeze = 1});
    open();
    battle().meter = c.meter;
    battle().curMeter = c.before;
    touch(1);
    EXPECT_DOUBLE_EQ(battle().curMeter, c.after);
    // The stored ratio keeps its sign and may be negative; the minimum applies only to the value
    // handed to the bar below.
    EXPECT_DOUBLE_EQ(battle().meterRatio, c.after / c.meter);
    // An ASSERT, because the next line takes element 0 of the recorded calls and must not run when
    // there is none.
    ASSERT_EQ(fight.count("addAgro"), 1);
    EXPECT_DOUBLE_EQ(fight.named("addAgro")[0].value, c.shown);
}

// The name is built from the before value alone, so that value must differ between cases: names
// within a suite have to be unique.
INSTANTIATE_TEST_SUITE_P(Meters, BarFreeze,
                         ::testing::Values(FreezeCase{10, 8, 4, 0.4}, FreezeCase{10, 2, -2, 0.01},
                                           FreezeCase{15, 0, -6, 0.01}),
                         [](const auto& info) { return "from" + std::to_string(static_cast<int>(info.param.before)); });

TEST_F(BarTest, OneUseEffectsGoWhenTheirAnimationHasRun) {
    equip({kFreeze, kHeal, kCure}, 2, {1, 0, 1, 0, 1});
    open();
    for (int n : {1, 2, 3}) touch(n);
    for (const char* kind : {"powerupFreeze", "powerupHealth", "powerupCure"}) EXPECT_EQ(onStage(kind), 1) << kind;
    // Long enough for the three animations to end, the last of which began about 40 ms after the
    // first.
    h.runFor(4000);
    for (const char* kind : {"powerupFreeze", "powerupHealth", "powerupCure"}) EXPECT_EQ(onStage(kind), 0) << kind;
}

TEST_F(BarTest, TheShieldStaysUntilABlowIsBlockedAndEachBlowTakesOnlyItsOwn) {
    equip({kShield}, 3, {.shield = 3});
    open();
    touch(1);
    EXPECT_TRUE(battle().shield);
    // Longer than the 4000 ms after which the one-use effects are gone, so a shield that ended by
    // itself would be noticed.
    h.runFor(5000);
    EXPECT_EQ(onStage("powerupShield"), 1) << "it loops on";
    // The enemy's attack phase spends it; before its shot lands a second
    // shield goes up. The landing shot takes the first one only.
    battle().shield = false;
    // Allowed because the flag is down again, although the first shield's picture is still up; for
    // a while two are on the stage.
    touch(1);
    EXPECT_EQ(onStage("powerupShield"), 2);
    // Stands in for the blocked shot landing; -1 is the value the real battle passes for a blow
    // the shield took.
    frame().updatePlayerHealth(false, -1);
    h.runFor(20);
    EXPECT_EQ(onStage("powerupShield"), 1);
    // Two touches took the badge from 3 to 1. The global count stays at 3 since no turn loop runs
    // against the faked fight.
    EXPECT_EQ(badge(1), "1");
    EXPECT_EQ(g().shieldCount, 3) << "the turn loop counts the blocked blows";
}

TEST_F(BarTest, LeavingTheScreenTakesAShieldAndAMultiplierThatStillRun) {
    equip({kShield, kMultiplier}, 3, {.shield = 1, .multiply = 1});
    open();
    touch(1);
    touch(2);
    EXPECT_EQ(onStage("powerupShield"), 1);
    EXPECT_EQ(onStage("powerupMultiplier"), 1);
    // No time passes between hide() and the counts, so both loops must be gone at once and not
    // after a last cycle.
    board().hide();
    EXPECT_EQ(onStage("powerupShield"), 0);
    EXPECT_EQ(onStage("powerupMultiplier"), 0);
}

TEST_F(BarTest, HealFillsTheHeroBackUp) {
    equip({kHeal}, 3, {.heal = 1});
    g().curPlayerHealth = 5;
    open();
    touch(1);
    // The health number jumps at the touch while the bar grows over time, hence the wait before
    // its scale is read: 20 ms in touch() and 220 here are past the 200 ms.
    EXPECT_EQ(g().curPlayerHealth, g().playerHealth);
    h.runFor(220);
    auto* live = node<Image>("playerLifeBar");
    ASSERT_NE(live, nullptr);
    EXPECT_FLOAT_EQ(live->yScale, 1.0f) << "the live bar grew back in 200 ms";
}

TEST_F(BarTest, CureStopsCurableTransitionsAndTakesEveryBlocker) {
    equip({kCure}, 3, {.cure = 1});
    // Set before open(); restoreLetters() below then puts the saved blockers back on the rack,
    // which gives the cure something to remove.
    h.game->loadedSettings.set(key::blockers, std::vector<int>{2, 7});
    open();
    board().restoreLetters();
    h.runFor(400);
    ASSERT_EQ(node<Node>("blocker") != nullptr, true) << "the saved blockers are back";
    // Two rectangles make the same move from 0 to 100 in 1000 ms and differ only in the tag
    // "curable", so the tag alone decides which one the cure stops.
    auto poison = make<Rect>(10, 10);
    h.engine->stage->insert(poison);
    h.engine->tweens.to(poison, {.x = 100.0f}, {.time = 1000, .tag = "curable"});
    auto other = make<Rect>(10, 10);
    h.engine->stage->insert(other);
    h.engine->tweens.to(other, {.x = 100.0f}, {.time = 1000});
    h.runFor(100);
    touch(1);
    // Read after the touch, about 120 ms into the move, so the rectangle stands part of the way.
    // After 1000 ms more the untagged one has arrived, and this one must not have moved.
    const float stopped = poison->x;
    h.runFor(1000);
    EXPECT_EQ(poison->x, stopped);
    EXPECT_EQ(other->x, 100.0f) << "other transitions run on";
    EXPECT_EQ(node<Node>("blocker"), nullptr) << "every blocker is off the rack";
    // The saved list has to be emptied too, or a resumed battle would bring the blockers back.
    EXPECT_TRUE(h.savedFile()["blockers"].get<std::vector<int>>().empty());
}

// A 5-letter word with its 4th and 5th letters in the raised boxes.
int houseScore(int bonus) {
    // Boxes 1 to 3 count a letter once, boxes 4 and 5 count it 2 + bonus times. A bonus of 0 gives
    // the usual double, 1 the triple under a running multiplier.
    auto p = [](char c) { return letterPoints(codeForLetter(c)); };
    return p('h') + p('o') + p('u') + (2 + bonus) * (p('s') + p('e'));
}

TEST_F(BarTest, TheMultiplierHoldsThroughDefenceWordsAndEndsWithTheNextAttackWord) {
    equip({kMultiplier}, 3, {.multiply = 2});
    open();
    // Set after open() so that the first word is a defence word; the turn that follows supplies
    // the attack word.
    battle().mode = kEnemyTurn;
    touch(1);
    EXPECT_TRUE(battle().multiply);
    // The first child of a box's holder is its background picture, which shows the factor. Box 3
    // stays plain under the multiplier, box 4 goes from X2 to X3 and box 7 from X3 to X4.
    auto empty = [this](int box) {
        auto* holder = node<Group>("inputBox" + std::to_string(box));
        return dynamic_cast<Image*>(holder->children().front().get())->path;
    };
    EXPECT_EQ(empty(3), "images/letters/icnBlank.png");
    EXPECT_EQ(empty(4), "images/letters/icnBlankX3.png");
    EXPECT_EQ(empty(7), "images/letters/icnBlankX4.png");

    play("housemnt", "house");
    submit();
    EXPECT_EQ(battle().playerDamage, houseScore(1)) << "the defence word is raised";
    EXPECT_TRUE(battle().multiply);
    // Still 2 although the badge fell at the touch: the unit is booked when the multiplier ends,
    // not when it starts.
    EXPECT_EQ(g().multiplyCount, 2);
    h.runFor(2000);
    EXPECT_EQ(onStage("powerupMultiplier"), 1);

    // Nothing in the test switches the turn; it must have passed to the player within the 2000 ms.
    // Otherwise the next word would be another defence word and the checks below would mean
    // nothing.
    ASSERT_EQ(battle().mode, kUserTurn);
    play("housemnt", "house");
    submit();
    EXPECT_EQ(battle().playerDamage, houseScore(1)) << "so is the attack word";
    // The attack word is scored with the raised boxes first and only then drops the flag, so its
    // damage is still houseScore(1) while the count goes from 2 to 1 and is saved.
    EXPECT_FALSE(battle().multiply);
    EXPECT_EQ(g().multiplyCount, 1);
    EXPECT_EQ(h.savedFile()["multiplyCount"], 1);
    h.runFor(20);
    EXPECT_EQ(onStage("powerupMultiplier"), 0) << "past its first cycle, the loop goes at once";
    EXPECT_EQ(empty(4), "images/letters/icnBlankX2.png");
    EXPECT_EQ(empty(7), "images/letters/icnBlankX3.png");
    EXPECT_EQ(badge(1), "1");

    // The next attack word counts the boxes as they are again.
    h.runFor(3000);
    play("housemnt", "house");
    submit();
    EXPECT_EQ(battle().playerDamage, houseScore(0));
}

// ---- buying a slot --------------------------------------------------------------

struct BuyCase {
    // The price depends on how many slots are still locked: 300 with three, 400 with two, 500 with
    // one, so each slot bought makes the next 100 coins dearer.
    int locked;
    // Must be above the price, not equal to it: 301 buys at 300 and leaves 1 coin, 300 is refused.
    double coins;
    int price;
    bool bought;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    printFields(os, "locked", c.locked, "coins", c.coins, "price", c.price, "bought", c.bought);
}

class BarBuy : public BarTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BarBuy, ALockedSlotOpensForMoreCoinsThanItsPrice) {
    const BuyCase& c = GetParam();
    equip({kFreeze}, c.locked, {.freeze = 2});
    g().currency = c.coins;
    open();
    // With 3 locked this is slot 3, with 1 locked slot 5.
    const int first = 6 - c.locked;  // the leftmost locked slot
    // Slot 5 is locked in all these cases, but a purchase opens the leftmost locked slot instead.
    // That keeps the locks together at the right end, which the single locked count depends on.
    touch(5);
    EXPECT_EQ(textOf(h, "msgBoxTitle"), "Notice!");
    EXPECT_EQ(textOf(h, "msgBoxText"),
              "Are you sure you want to unlock an inventory slot for " + std::to_string(c.price) + " coins?");
    // Clears the sound of the touch, so the purchase sound can come only from the answer.
    h.clearSounds();
    h.tap("yes");
    h.runFor(20);
    if (c.bought) {
        EXPECT_EQ(textOf(h, "msgBoxText"), "Successful.");
        EXPECT_EQ(g().currency, c.coins - c.price);
        EXPECT_EQ(g().lockedInventory, c.locked - 1);
        EXPECT_EQ(h.countSound("sfx_buy_item"), 1);
        EXPECT_EQ(picture(first), "images/inventory/btnInventoryBlank.png");
        Record saved = h.savedFile();
        EXPECT_EQ(saved["lockedInventory"], c.locked - 1);
        EXPECT_EQ(saved["currency"], c.coins - c.price);
        EXPECT_EQ(saved["inventory"][first - 1], kBlank);
        // The purchase writes the stock as well and must not disturb it.
        EXPECT_EQ(saved["freezeCount"], 2);
    } else {
        EXPECT_EQ(textOf(h, "msgBoxText"), "Not enough coins.");
        EXPECT_EQ(g().currency, c.coins);
        EXPECT_EQ(g().lockedInventory, c.locked);
        EXPECT_EQ(h.countSound("sfx_buy_item"), 0);
        EXPECT_EQ(picture(first), "images/inventory/btnInventoryLockUp.png");
    }
    EXPECT_EQ(picture(1), "images/inventory/btnInventoryFreezeUp.png") << "the others stay";
}

INSTANTIATE_TEST_SUITE_P(Prices, BarBuy,
                         ::testing::Values(BuyCase{3, 301, 300, true}, BuyCase{3, 300, 300, false},
                                           BuyCase{2, 450, 400, true}, BuyCase{1, 500, 500, false},
                                           BuyCase{1, 900, 500, true}),
                         [](const auto& info) {
                             // The coins are cast to int because GoogleTest allows only letters,
                             // digits and underscores in a name; the first case becomes
                             // 3locked301coins.
                             return std::to_string(info.param.locked) + "locked" +
                                    std::to_string(static_cast<int>(info.param.coins)) + "coins";
                         });

TEST_F(BarTest, NoToTheUnlockQuestionChangesNothing) {
    equip({}, 3, {});
    // Well above the price of 300, so an unchanged balance is due to the answer and not to a lack
    // of coins.
    g().currency = 1000;
    open();
    touch(4);
    ASSERT_NE(h.find("msgBox"), nullptr);
    h.tap("no");
    h.runFor(20);
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_EQ(g().currency, 1000);
    EXPECT_EQ(g().lockedInventory, 3);
}

// ---- keys -------------------------------------------------------------------------

TEST_F(BarTest, KeysOneToFiveTapTheirSlotsAndMeetTheSameRules) {
    equip({kFreeze, kShield}, 3, {.freeze = 1, .shield = 1});
    // Enough coins that the question at key 5 is about a slot the player could buy.
    g().currency = 1000;
    open();
    h.clearSounds();
    // Posts the key and gives the engine 50 ms; those count towards the banner times below.
    auto press = [this](const std::string& k) {
        h.engine->postKey(k);
        h.runFor(50);
    };
    // Under a phase banner's veil a finger reaches nothing; the key waits
    // for the banner to go and then taps.
    frame().showPhase("attack");
    press("1");
    // With the 50 ms of the press this is 1450 ms into the banner, which still holds the key back.
    // The 200 ms further down reach past its end, and the held key then acts without being pressed
    // again.
    h.runFor(1400);
    EXPECT_EQ(g().freezeCount, 1) << "held while the banner shows";
    h.clearSounds();
    h.runFor(200);
    EXPECT_EQ(g().freezeCount, 0);
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1) << "as the tap, with its press";
    press("1");
    // The events are never cleared here, so 1 is the held key's freeze and the second press added
    // nothing.
    EXPECT_EQ(usedEvents(h), 1) << "a spent slot is empty for the key too";
    press("5");
    EXPECT_EQ(textOf(h, "msgBoxText"), "Are you sure you want to unlock an inventory slot for 300 coins?");
    // Under the question the bar hears nothing.
    press("2");
    EXPECT_FALSE(battle().shield);
    h.tap("no");
    // The same key that was ignored under the question works once it is closed. It also shows that
    // the earlier press was dropped and not held, as the shield was still down before.
    press("2");
    EXPECT_TRUE(battle().shield);
}

// ---- in a real battle ----------------------------------------------------------------

class BarBattle : public BattleTest {
protected:
    std::function<void(Record&)> equipped(std::vector<int> inventory, int locked, Stock s) {
        // Captures by copy, because the returned function runs after equipped() has ended and its
        // arguments are gone.
        return [=](Record& r) {
            // Goes first: midBattle() fills in the running battle, and the lines after it then set
            // the bar's own keys on top.
            midBattle("enemyTurtle", "enemyTurn")(r);
            r["inventory"] = inventory;
            r["lockedInventory"] = locked;
            r["freezeCount"] = s.freeze, r["shieldCount"] = s.shield, r["healCount"] = s.heal;
            r["multiplyCount"] = s.multiply, r["cureCount"] = s.cure;
        };
    }
    void touch(int n) {
        h.tap("inventorySlot" + std::to_string(n));
        h.runFor(20);
    }
};

TEST_F(BarBattle, TheShieldTakesTheEnemysBlowAndTheBarsSaveWritesTheSpentSlot) {
    start(battleSave(equipped({kShield}, 3, {.shield = 1})));
    open();
    waitForBoard();
    ASSERT_EQ(b().mode, kEnemyTurn);
    touch(1);
    ASSERT_TRUE(b().shield);
    Node* shield = h.find("powerupShield");
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(shield->parent(), nullptr);
    EXPECT_EQ(shield->parent()->name, "battleEffects") << "with the battle's effects, over the hero";
    submit(wordOfScore(2));
    // The word settles the blow at once: health kept, shield counted off and saved. The shield's
    // picture stays until the shot lands, which is what the wait for the call with -1 is for.
    EXPECT_EQ(g().curPlayerHealth, 20);
    EXPECT_EQ(g().shieldCount, 0);
    Record saved = h.savedFile();
    EXPECT_EQ(saved["shieldCount"], 0);
    EXPECT_EQ(saved["inventory"][0], kBlank) << "the bar's save wrote the emptied slot";
    ASSERT_TRUE(runUntil("updatePlayerHealth hurt -1", 2000));
    h.runFor(20);
    EXPECT_EQ(countNodes("powerupShield"), 0) << "blocked: the shield goes";
}

TEST_F(BarBattle, TheDefeatTakesARaisedShieldAway) {
    start(battleSave(equipped({kShield}, 3, {.shield = 1})));
    open();
    waitForBoard();
    touch(1);
    ASSERT_EQ(countNodes("powerupShield"), 1);
    // Brings about the defeat directly, without a blow, so nothing but showGameOver() can take the
    // shield away; it must do so before another frame runs.
    g().curPlayerHealth = 0;
    screen().showGameOver();
    EXPECT_EQ(countNodes("powerupShield"), 0);
}

TEST_F(BarBattle, FreezeBelowFortyPerCentLeavesTheMeterBelowZeroTheBarAtItsMinimumAndSaves) {
    start(battleSave(equipped({kFreeze}, 3, {.freeze = 2})));
    open();
    waitForBoard();
    b().curMeter = 3;  // of 15
    touch(1);
    // 40 per cent of 15 is 6, so 3 becomes -3. The bar shows its minimum of 0.01, while the save
    // further down keeps the negative value as it is.
    EXPECT_DOUBLE_EQ(b().curMeter, -3);
    auto* fill = node<Image>("enemyProgress");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->xScale, 0.01f);
    EXPECT_EQ(g().curPlayerHealth, 20) << "no overflow blow";
    Record saved = h.savedFile();
    EXPECT_EQ(saved["curMeter"], -3);
    EXPECT_EQ(saved["freezeCount"], 1);
}

// A hot potato's blast leaves the hero at 0 with no blow on its way: the
// hero is not beaten yet, and a Heal saves it. Once a blow that beats the
// hero is dealt, its death is on the way and the bar takes no touch.
TEST_F(BarBattle, HealWorksAtZeroHealthUntilABlowHasBeatenTheHero) {
    start(battleSave([&](Record& r) {
        // Applied first, since it sets the enemy's turn and the lines below replace that with the
        // player's turn and 5 health.
        equipped({kHeal}, 3, {.heal = 2})(r);
        r["battleMode"] = "userTurn";
        r["curPlayerHealth"] = 5;
        // r (slot 9) burns on its last press.
        r["tilePowerHolder"] = Record::parse(
            R"([false, false, false, false, false, false, false, false, {"name": "potato", "duration": 2}, false])");
    }));
    open();
    waitForBoard();
    submit("hand");
    EXPECT_EQ(g().curPlayerHealth, 0) << "the blast";
    h.runFor(100);
    touch(1);
    EXPECT_EQ(g().curPlayerHealth, 20) << "healed: no defeat had begun";
    EXPECT_EQ(h.savedFile()["curPlayerHealth"], 20);
    EXPECT_EQ(g().healCount, 1);

    // The hero brought to 0 by the enemy's blow: its death is due at the impact.
    ASSERT_TRUE(runUntil("enemyPhase windup banner", 4000));
    // Low enough that the enemy's blow, answered with a non-word, takes the hero to 0. The touch
    // comes before the impact, when the health is already 0 but the death has not yet played.
    g().curPlayerHealth = 3;
    submit(nonWord());
    EXPECT_EQ(g().curPlayerHealth, 0);
    touch(1);
    EXPECT_EQ(g().curPlayerHealth, 0) << "past saving";
    // The refused touch must not cost a unit either: the count stays where the first heal left it.
    EXPECT_EQ(g().healCount, 1);
    ASSERT_TRUE(runUntil("hero.death", 3000));
}

// Level 1's later enemies arrive with the meter at twice its size: the
// charge plays once, and neither a Freeze nor a resume makes the enemy strike.
TEST_F(BarBattle, OnLevelOneTheOverfullMeterNeverStrikesThroughAFreezeOrAResume) {
    start(battleSave(equipped({kFreeze}, 3, {.freeze = 2})));
    open(1);
    reachEncounter(2);
    ASSERT_EQ(b().curMeter, 2 * b().meter);
    // Copies, because the second open() rebuilds the screen and the values are compared across it.
    const double meter = b().meter, health = g().curPlayerHealth;
    waitForBoard();
    // Forgets the calls made on the way to this enemy, so the two checks for decreasePlayerHealth
    // cover the freeze and the resume alone.
    clearCalls();
    touch(1);
    // 2 * meter less 0.4 * meter leaves 1.6 * meter, still above full. That is the point of the
    // case: a meter over its size after a freeze must not set off a blow.
    EXPECT_DOUBLE_EQ(b().curMeter, 1.6 * meter);
    EXPECT_EQ(g().curPlayerHealth, health) << "a Freeze never costs health";
    EXPECT_TRUE(linesOf("decreasePlayerHealth").empty());
    EXPECT_EQ(h.savedFile()["curPlayerHealth"], health);
    EXPECT_DOUBLE_EQ(h.savedFile()["curMeter"].get<double>(), 1.6 * meter);

    open();  // as Resume rebuilds the screen
    h.runFor(1000);
    EXPECT_EQ(g().curPlayerHealth, health) << "nor does a resume";
    EXPECT_TRUE(linesOf("decreasePlayerHealth").empty());
    // The resume takes the saved 1.6 * meter and does not fill it up to twice the size again, as
    // on the enemy's arrival.
    EXPECT_DOUBLE_EQ(b().curMeter, 1.6 * meter) << "the meter is kept";
    EXPECT_EQ(h.savedFile()["curPlayerHealth"], health);
}

// Three slots with three outcomes: the heal's only unit is spent, so its slot returns blank; the
// cure goes from 3 to 2 and keeps its slot; the freeze is untouched. With 2 locked, slot 4 is the
// first lock.
TEST_F(BarBattle, AResumedBattleBuildsTheBarFromWhatTheLastVisitSaved) {
    start(battleSave(equipped({kHeal, kCure, kFreeze}, 2, {.freeze = 1, .heal = 1, .cure = 3})));
    open();
    waitForBoard();
    g().curPlayerHealth = 9;
    touch(1);  // the last heal
    touch(2);
    EXPECT_EQ(h.savedFile()["curPlayerHealth"], 20) << "the heal's battle save";
    open();  // as Resume rebuilds the screen
    // The path is read from the slot of the rebuilt screen; nodes kept from before the second
    // open() would show the old bar.
    auto picture = [this](int n) {
        return dynamic_cast<Image*>(node<Group>("inventorySlot" + std::to_string(n))->find("inventorySlotImage"))->path;
    };
    EXPECT_EQ(picture(1), "images/inventory/btnInventoryBlank.png");
    EXPECT_EQ(picture(2), "images/inventory/btnInventoryCureDebuffUp.png");
    EXPECT_EQ(dynamic_cast<Text*>(node<Group>("inventorySlot2")->find("inventoryCountText"))->text(), "2");
    EXPECT_EQ(picture(3), "images/inventory/btnInventoryFreezeUp.png");
    EXPECT_EQ(picture(4), "images/inventory/btnInventoryLockUp.png");
}

}  // namespace
}  // namespace vz::test
