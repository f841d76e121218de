// The equip screen: the slots and the list as the save gives them, equipping
// and emptying with their flights, buying slots, the ways out (Go into the
// real battle, the shop, Back), the coin counter, the locked-slot pulse,
// the tutorial step after a battle, and the keys.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scroll_view.h"
#include "harness.h"
#include "shell/analytics_events.h"
#include "shell/save_load.h"
#include "shell/services.h"

namespace vz::test {
namespace {

// A scene with nothing added to Scene. Tests register it under another scene's name when the equip
// screen only needs somewhere to come from or go back to, and what counts is the name SceneManager
// reports.
class Empty : public Scene {};

// Counts per kind, in the order of the saved codes 1 to 5: freeze, shield, heal, multiply, cure.
// Tests that write {1, 1, 1, 1, 1} rely on this order, so a new field belongs at the end.
struct Owned {
    int freeze = 0, shield = 0, heal = 0, multiply = 0, cure = 0;
};

// The inventory holds one code per slot: 1 to 5 are the kinds in Owned's order, 6 is empty and 7
// is locked. {5, 1, 7, 7, 7} is cure, freeze and three locks. The locked count is saved separately
// and may disagree with the codes, which some tests do on purpose.
std::string saveWith(Owned o, std::vector<int> inventory, int locked, double coins,
                     const std::function<void(Record&)>& more = {}) {
    Record r = startupSave(tutorialSeen);
    r["freezeCount"] = o.freeze;
    r["shieldCount"] = o.shield;
    r["healCount"] = o.heal;
    r["multiplyCount"] = o.multiply;
    r["cureCount"] = o.cure;
    r["inventory"] = inventory;
    r["lockedInventory"] = locked;
    r["currency"] = coins;
    // Runs after the other fields are set, so a test can override any of them. The default is an
    // empty std::function, which must not be called, hence the check.
    if (more) more(r);
    return r.dump();
}

// The equip screen for `level`, entered from `from` (a stand-in scene unless
// it is the real "game"), the cross-fade over.
void openEquip(Harness& h, const std::string& save, int level = 3, const std::string& from = "levelSelect") {
    // The save has to be on disk before the start, since the game takes its record from it.
    h.writeSave(save);
    h.start();
    SceneManager& s = *h.engine->scenes;
    // Where Back leads; a stand-in until the level select is built.
    s.registerScene("levelSelect", [] { return std::make_unique<Empty>(); });
    h.runFor(2000);  // the title's animation, with its taps, is over
    // "menu" means the title, which is already showing after the start, so nothing is registered
    // and its music goes on. Any other name gets an Empty scene registered over it, so a test that
    // wants the real battle after Go must not pass "game" here.
    if (from != "menu") {
        s.registerScene(from, [] { return std::make_unique<Empty>(); });
        s.gotoScene(from);
        h.runFor(50);
    }
    // Drops any instance already built, so the goto below builds the screen from the save just
    // written.
    s.removeScene("equip");
    s.gotoScene("equip", {.effect = Effect::CrossFade, .time = 800, .params = {{"level", level}}});
    // The 800 ms cross-fade and 50 ms to spare. The pulse test counts on this figure when it works
    // out how old the screen is.
    h.runFor(850);
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // line.
    ASSERT_EQ(s.currentName(), "equip");
    // Sound counts in the tests therefore start at zero with the screen open.
    h.clearSounds();
}

// Gives a readable word instead of failing on a null pointer, so a mismatch shows up in the
// EXPECT_EQ output. The cast of a null node is null too, so an absent slot and a node of another
// type both read "no slot".
std::string slotImage(Harness& h, int n) {
    auto* slot = dynamic_cast<Group*>(h.find("slot" + std::to_string(n)));
    if (!slot) return "no slot";
    auto* image = slot->findAs<Image>("slotImage");
    return image ? image->path : "no image";
}

// The count on slot n's badge, "" without a badge.
std::string slotBadge(Harness& h, int n) {
    auto* slot = dynamic_cast<Group*>(h.find("slot" + std::to_string(n)));
    if (!slot) return "no slot";
    auto* text = slot->findAs<Text>("countText");
    return text ? text->text() : "";
}

// Takes the middle of the file name: inv("FreezeUp") is
// "images/inventory/btnInventoryFreezeUp.png". The kinds and the lock carry "Up", the empty slot
// is plain "Blank".
std::string inv(const std::string& kind) { return "images/inventory/btnInventory" + kind + ".png"; }

// Names in child order, which the tests compare as the order on screen. Only names beginning with
// "row" count, so the shop button and the none-available image are left out. Without a list the
// result is empty, the same as for a list without rows.
std::vector<std::string> rowNames(Harness& h) {
    std::vector<std::string> names;
    auto* list = dynamic_cast<ScrollView*>(h.find("equipList"));
    if (!list) return names;
    for (auto& c : list->content().children())
        if (c->name.rfind("row", 0) == 0) names.push_back(c->name);
    return names;
}

// Returns "" when no box is open, so a text comparison also checks that the box is there.
std::string messageText(Harness& h) {
    auto* t = dynamic_cast<Text*>(h.find("msgBoxText"));
    return t ? t->text() : "";
}

// Reads the file on disk and not the running game's record, which lets a test tell an equipped
// slot from a saved one.
std::vector<int> savedInventory(Harness& h) { return h.savedFile()["inventory"].get<std::vector<int>>(); }

// The finger goes half the way, then all of it, and lifts where it stopped. Y grows downward, so a
// negative dy is an upward drag that moves the content up.
void drag(Harness& h, Point from, float dy) {
    h.touchAt(TouchPhase::Began, from);
    h.touchAt(TouchPhase::Moved, {from.x, from.y + dy / 2});
    h.touchAt(TouchPhase::Moved, {from.x, from.y + dy});
    h.touchAt(TouchPhase::Ended, {from.x, from.y + dy});
}

// ---- what the screen shows ----

TEST(EquipScreen, AFreshSaveHasTwoEmptySlotsThreeLockedAndTheNoneAvailableLook) {
    Harness h("equip-fresh");
    openEquip(h, saveWith({}, {}, 3, 200));
    EXPECT_EQ(slotImage(h, 1), inv("Blank"));
    EXPECT_EQ(slotImage(h, 2), inv("Blank"));
    for (int n : {3, 4, 5}) EXPECT_EQ(slotImage(h, n), inv("LockUp")) << n;
    EXPECT_TRUE(rowNames(h).empty());
    ASSERT_NE(h.find("noneAvailable"), nullptr);
    ASSERT_NE(h.find("goToShop"), nullptr);
    // The shop button stands under the image, and the list has scrolled to -30.
    EXPECT_GT(h.find("goToShop")->contentBounds().yMin, h.find("noneAvailable")->contentBounds().yMax - 1);
    auto* list = dynamic_cast<ScrollView*>(h.find("equipList"));
    EXPECT_FLOAT_EQ(list->content().y, -30);
    EXPECT_EQ(dynamic_cast<Text*>(h.find("coinText"))->text(), "200");
}

// Slot n is locked when n > 5 - locked, whatever its saved code: with 3 locked, slots 1 and 2 are
// open. Within the open slots a kind code shows its kind and both 6 and 7 show an empty slot. The
// badge is the owned count, left out when that is 0.
TEST(EquipScreen, SlotsComeFromTheLockedCountAndTheSavedCodes) {
    struct Case {
        const char* what;
        Owned owned;
        std::vector<int> saved;
        int locked;
        std::vector<std::string> images, badges;
    };
    const Case cases[] = {
        {"kinds with counts, the rest locked",
         {.freeze = 3, .cure = 12},
         {5, 1, 7, 7, 7},
         3,
         {inv("CureDebuffUp"), inv("FreezeUp"), inv("LockUp"), inv("LockUp"), inv("LockUp")},
         {"12", "3", "", "", ""}},
        {"a kind whose count is now 0 has no badge",
         {.heal = 0},
         {3, 6, 6, 7, 7},
         2,
         {inv("HealthUp"), inv("Blank"), inv("Blank"), inv("LockUp"), inv("LockUp")},
         {"", "", "", "", ""}},
        {"a lock saved on a slot since bought is empty",
         {.shield = 1},
         {6, 2, 7, 7, 7},
         0,
         {inv("Blank"), inv("ShieldUp"), inv("Blank"), inv("Blank"), inv("Blank")},
         {"", "1", "", "", ""}},
        {"the lock count wins over a saved kind",
         {.multiply = 4},
         {4, 4, 4, 4, 4},
         1,
         {inv("MultiplierUp"), inv("MultiplierUp"), inv("MultiplierUp"), inv("MultiplierUp"), inv("LockUp")},
         {"4", "4", "4", "4", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h("equip-slots");
        openEquip(h, saveWith(c.owned, c.saved, c.locked, 200));
        for (int n = 1; n <= 5; ++n) {
            // Slots are numbered from 1 and the vectors from 0, so slot 5 is compared with element
            // 4.
            EXPECT_EQ(slotImage(h, n), c.images[static_cast<size_t>(n - 1)]) << "slot " << n;
            EXPECT_EQ(slotBadge(h, n), c.badges[static_cast<size_t>(n - 1)]) << "slot " << n;
        }
    }
}

TEST(EquipScreen, TheListHasOneRowPerOwnedKindThatNoSlotHoldsThenTheShopButton) {
    Harness h("equip-rows");
    // Shield is left out because its count is 0, and heal because code 3 in slot 1 already holds
    // it. That leaves freeze, multiply and cure.
    openEquip(h, saveWith({.freeze = 2, .shield = 0, .heal = 1, .multiply = 3, .cure = 7}, {3, 6, 7, 7, 7}, 3, 200));
    EXPECT_EQ(rowNames(h), (std::vector<std::string>{"rowFreeze", "rowMultiplier", "rowCureDebuff"}));
    EXPECT_EQ(h.find("noneAvailable"), nullptr);
    auto* list = dynamic_cast<ScrollView*>(h.find("equipList"));
    const auto& kids = list->content().children();
    // 73 apart, in kind order, the shop button last.
    EXPECT_FLOAT_EQ(h.find("rowMultiplier")->y - h.find("rowFreeze")->y, 73);
    EXPECT_FLOAT_EQ(h.find("rowCureDebuff")->y - h.find("rowMultiplier")->y, 73);
    EXPECT_EQ(kids.back()->name, "goToShop");
    EXPECT_GT(h.find("goToShop")->y, h.find("rowCureDebuff")->y);
    auto* count = dynamic_cast<Group*>(h.find("rowCureDebuff"))->findAs<Text>("countText");
    EXPECT_EQ(count->text(), "7");
    // With rows the list starts at the top; the -30 offset belongs to the none-available look.
    EXPECT_FLOAT_EQ(list->content().y, 0);
}

// ---- equipping and emptying ----

TEST(EquipScreen, EquippingFillsTheLeftmostEmptySlotWithAFlyingCopy) {
    Harness h("equip-equip");
    openEquip(h, saveWith({.freeze = 2, .heal = 5}, {6, 6, 6, 7, 7}, 2, 200));
    const auto before = savedInventory(h);
    // Both centres are taken before the tap, because the row and its icon are gone as soon as it
    // is handled.
    Point icon = h.centreOf(dynamic_cast<Group*>(h.find("rowFreeze"))->find("rowIcon"));
    Point slot = h.centreOf(h.find("slot1"));
    h.tap("rowFreeze");
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1);
    // The row goes at once; the slot waits for the copy.
    EXPECT_EQ(rowNames(h), std::vector<std::string>{"rowHealth"});
    auto* copy = dynamic_cast<Image*>(h.find("flyingCopy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->path, inv("FreezeUp"));
    // Leaving the row's icon at the icon's size, growing on the way down.
    EXPECT_LT(copy->width(), 50);
    EXPECT_LT(std::abs(copy->y - icon.y), std::abs(copy->y - slot.y));
    EXPECT_EQ(slotImage(h, 1), inv("Blank"));
    // Just past the 200 ms flight, so the copy has landed and been removed.
    h.runFor(220);
    EXPECT_EQ(h.find("flyingCopy"), nullptr);
    EXPECT_EQ(slotImage(h, 1), inv("FreezeUp"));
    EXPECT_EQ(slotBadge(h, 1), "2");
    EXPECT_EQ(slotImage(h, 3), inv("Blank"));
    // Nothing is written until Go, the shop or a purchase.
    EXPECT_EQ(savedInventory(h), before);

    // The next takes the next empty slot.
    h.tap("rowHealth");
    h.runFor(220);
    EXPECT_EQ(slotImage(h, 2), inv("HealthUp"));
    EXPECT_EQ(slotBadge(h, 2), "5");
    EXPECT_TRUE(rowNames(h).empty());
}

TEST(EquipScreen, WithEveryUnlockedSlotFilledARowTapDoesNothing) {
    Harness h("equip-full");
    // Freeze and shield fill the two open slots, so heal is the only kind left with a row and has
    // nowhere to go.
    openEquip(h, saveWith({.freeze = 1, .shield = 1, .heal = 1}, {1, 2, 7, 7, 7}, 3, 200));
    ASSERT_EQ(rowNames(h), std::vector<std::string>{"rowHealth"});
    h.tap("rowHealth");
    h.runFor(300);
    EXPECT_EQ(rowNames(h), std::vector<std::string>{"rowHealth"});
    EXPECT_EQ(h.find("flyingCopy"), nullptr);
    EXPECT_EQ(slotImage(h, 1), inv("FreezeUp"));
    EXPECT_EQ(slotImage(h, 2), inv("ShieldUp"));
    EXPECT_EQ(slotImage(h, 3), inv("LockUp"));
}

TEST(EquipScreen, EmptyingASlotFliesTheIconAndTheRowComesBackWhenItLands) {
    Harness h("equip-empty");
    // No rows at first: freeze sits in slot 1, and heal has a count of 0 although slot 2 still
    // holds it. The two slots thus cover a kind that comes back to the list and one that doesn't.
    openEquip(h, saveWith({.freeze = 4, .heal = 0}, {1, 3, 6, 7, 7}, 2, 200));
    ASSERT_TRUE(rowNames(h).empty());
    h.tap("slot1");
    EXPECT_EQ(h.countSound("sfx_button_tap"), 1);
    EXPECT_EQ(slotImage(h, 1), inv("Blank"));
    EXPECT_EQ(slotBadge(h, 1), "");
    // The icon flying back is a different node and picture from the copy that flies down:
    // "flyingIcon" uses the plain power-up icon, "flyingCopy" the slot's button image.
    auto* icon = dynamic_cast<Image*>(h.find("flyingIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->path, "images/power up/icnPowerUpFreeze.png");
    EXPECT_TRUE(rowNames(h).empty());  // not before it lands
    h.runFor(220);
    EXPECT_EQ(h.find("flyingIcon"), nullptr);
    EXPECT_EQ(rowNames(h), std::vector<std::string>{"rowFreeze"});

    // A kind whose count is 0 brings no row back.
    h.tap("slot2");
    h.runFor(220);
    EXPECT_EQ(slotImage(h, 2), inv("Blank"));
    EXPECT_EQ(rowNames(h), std::vector<std::string>{"rowFreeze"});
    // An empty slot does nothing.
    h.tap("slot3");
    h.runFor(220);
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_EQ(rowNames(h), std::vector<std::string>{"rowFreeze"});
}

TEST(EquipScreen, ASlotEmptiedWhileTheCopyFliesStaysEmpty) {
    Harness h("equip-race");
    openEquip(h, saveWith({.shield = 2}, {6, 6, 7, 7, 7}, 3, 200));
    h.tap("rowShield");
    h.tap("slot1");  // within the flight's 200 ms
    // Long enough for both flights to end, the copy's toward the slot and the icon's back to the
    // list. The copy landing late must not fill the slot again, or shield would be in a slot and
    // in the list at once.
    h.runFor(300);
    EXPECT_EQ(slotImage(h, 1), inv("Blank"));
    EXPECT_EQ(rowNames(h), std::vector<std::string>{"rowShield"});
}

TEST(EquipScreen, ADragOfMoreThanTenScrollsTheListInsteadOfEquipping) {
    Harness h("equip-drag");
    openEquip(h, saveWith({1, 1, 1, 1, 1}, {6, 6, 7, 7, 7}, 3, 200));
    auto* list = dynamic_cast<ScrollView*>(h.find("equipList"));
    ASSERT_EQ(rowNames(h).size(), 5u);
    // Forty is well over the limit of ten, so the row gives the touch up to the list: all five
    // rows stay, the content moves by at least 15 and the row is left at its normal scale.
    drag(h, h.centreOf(h.find("rowShield")), -40);
    EXPECT_EQ(rowNames(h).size(), 5u);
    EXPECT_LE(list->content().y, -15);
    EXPECT_FLOAT_EQ(h.find("rowShield")->xScale, 1);
    // A small wobble still equips.
    list->scrollTo(0, 0);
    // Six stays under the limit and counts as a tap, so freeze leaves the list and four rows
    // remain.
    drag(h, h.centreOf(h.find("rowFreeze")), 6);
    EXPECT_EQ(rowNames(h).size(), 4u);
    // The shop button hands a drag to the list too.
    list->scrollTo(0, 1000);
    drag(h, h.centreOf(h.find("goToShop")), 30);
    // Waits longer than the 450 ms the shop test allows for the shop to open, so a drag mistaken
    // for a tap would show as a change of scene.
    h.runFor(500);
    EXPECT_EQ(h.engine->scenes->currentName(), "equip");
}

// ---- buying a slot ----

TEST(EquipScreen, UnlockQuestionNamesThePriceAndNeedsMoreCoinsThanIt) {
    struct Case {
        int locked;
        double coins;
        bool bought;
    };
    // Each pair sits around the price where it can: with 3 locked the price is 300, and exactly
    // 300 coins are refused while 301 are enough. The last case leaves change, 900 - 500 = 400.
    const Case cases[] = {{3, 300, false}, {3, 301, true},  {2, 400, false},
                          {2, 401, true},  {1, 500, false}, {1, 900, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << " locked, " << c.coins << " coins");
        Harness h("equip-unlock");
        openEquip(h, saveWith({}, {6, 6, 7, 7, 7}, c.locked, c.coins));
        // The price climbs as the locks run out: 3 locked give 300, 2 give 400, 1 gives 500. Locks
        // always take the right-hand end, so the leftmost locked slot is 3, 4 or 5 in the same
        // cases.
        const int price = 600 - 100 * c.locked, leftmost = 6 - c.locked;
        h.tap("slot" + std::to_string(leftmost));
        EXPECT_EQ(messageText(h),
                  "Are you sure you want to unlock an inventory slot for " + std::to_string(price) + " coins?");
        EXPECT_EQ(dynamic_cast<Text*>(h.find("msgBoxTitle"))->text(), "Notice!");
        // With the file deleted, hasSave() after the answer tells whether Yes wrote anything.
        std::filesystem::remove(h.saveDir / "settings.json");
        h.clearSounds();
        h.tap("yes");
        // A refusal closes the box without a second message and leaves the save, the slot, the
        // coins and the sounds untouched. The checks after this block hold for a purchase only.
        if (!c.bought) {
            EXPECT_EQ(h.find("msgBox"), nullptr);
            EXPECT_FALSE(h.hasSave());
            EXPECT_EQ(slotImage(h, leftmost), inv("LockUp"));
            EXPECT_EQ(h.game->g.currency, c.coins);
            EXPECT_EQ(h.countSound("sfx_buy_item"), 0);
            continue;
        }
        EXPECT_EQ(messageText(h), "Successful.");
        EXPECT_EQ(slotImage(h, leftmost), inv("Blank"));
        EXPECT_EQ(h.game->g.currency, c.coins - price);
        EXPECT_EQ(h.countSound("sfx_buy_item"), 1);
        EXPECT_EQ(dynamic_cast<Text*>(h.find("coinText"))->text(), numberText(c.coins - price));
        ASSERT_TRUE(h.hasSave());
        Record saved = h.savedFile();
        EXPECT_EQ(saved["lockedInventory"], c.locked - 1);
        EXPECT_EQ(saved["currency"], c.coins - price);
        // The bought slot's code is saved as 6 instead of 7, along with the lower locked count.
        EXPECT_EQ(saved["inventory"][static_cast<size_t>(leftmost - 1)], 6);
        h.tap("okOnly");
        EXPECT_EQ(h.find("msgBox"), nullptr);
    }
}

TEST(EquipScreen, SlotPurchasesGoLeftToRightAndNoClosesTheQuestion) {
    Harness h("equip-unlock-all");
    openEquip(h, saveWith({}, {6, 6, 7, 7, 7}, 3, 5000));
    h.tap("slot4");  // the question is for the leftmost, whichever is touched
    h.tap("no");
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_EQ(slotImage(h, 3), inv("LockUp"));
    for (int price : {300, 400, 500}) {
        // Read before the purchase, which lowers lockedInventory; read afterwards it would name
        // the next slot, 4 instead of 3 in the first round.
        const int leftmost = 6 - h.game->g.lockedInventory;
        h.tap("slot5");
        EXPECT_NE(messageText(h).find(std::to_string(price) + " coins?"), std::string::npos);
        h.tap("yes");
        h.tap("okOnly");
        EXPECT_EQ(slotImage(h, leftmost), inv("Blank"));
    }
    // 300 + 400 + 500 = 1200 coins for the three slots.
    EXPECT_EQ(h.game->g.currency, 5000 - 1200);
    EXPECT_EQ(h.savedFile()["lockedInventory"], 0);
    // No locked slot left: every slot is empty and touching one asks nothing.
    for (int n = 1; n <= 5; ++n) {
        h.tap("slot" + std::to_string(n));
        EXPECT_EQ(h.find("msgBox"), nullptr) << n;
    }
}

// ---- leaving ----

TEST(EquipScreen, GoSavesTheSlotsAndStartsTheBattleOfTheLevel) {
    Harness h("equip-go");
    // Entering from "menu" keeps the real battle registered for Go and leaves the title's track
    // playing, which the music checks below need.
    openEquip(h, saveWith({.freeze = 2, .cure = 1}, {6, 6, 7, 7, 7}, 3, 420), 4, "menu");
    h.tap("rowCureDebuff");
    h.runFor(250);
    ASSERT_NE(h.audio().pathOn(kMusicChannel).find("music_menu"), std::string::npos);
    h.tap("go");
    EXPECT_EQ(h.countSound("sfx_button_tap"), 2);
    Record saved = h.savedFile();
    // Cure is code 5 and lands in slot 1. Equipping uses nothing up, so the counts are saved as
    // they were.
    EXPECT_EQ(saved["inventory"], Record::parse("[5, 6, 7, 7, 7]"));
    EXPECT_EQ(saved["freezeCount"], 2);
    EXPECT_EQ(saved["cureCount"], 1);
    EXPECT_EQ(saved["currency"], 420);
    EXPECT_EQ(saved["lockedInventory"], 3);
    // Checked before any more time runs: the menu track has to be off the channel right after the
    // tap, not when the fade ends.
    EXPECT_EQ(h.audio().pathOn(kMusicChannel).find("music_menu"), std::string::npos);
    h.runFor(900);
    EXPECT_EQ(h.engine->scenes->currentName(), "game");
    EXPECT_EQ(h.game->g.level, 4);
    ASSERT_NE(h.game->battleInProgress(), nullptr);
    EXPECT_EQ(h.game->battleInProgress()->values().mode, kUserTurn);
    const auto& ev = h.events();
    EXPECT_NE(std::find(ev.begin(), ev.end(), event::levelStart(4)), ev.end());
    EXPECT_NE(h.game->battleInProgress()->values().enemy, nullptr);
}

TEST(EquipScreen, BackWritesNothingAndTheNextVisitShowsTheSlotsAsLastWritten) {
    Harness h("equip-back");
    openEquip(h, saveWith({.freeze = 2}, {6, 6, 7, 7, 7}, 3, 200));
    // The whole file is kept as text, so a change to any field would be noticed, not only one to
    // the inventory.
    const std::string before = h.savedFile().dump();
    h.tap("rowFreeze");
    h.runFor(250);
    ASSERT_EQ(slotImage(h, 1), inv("FreezeUp"));
    h.tap("equipBack");
    h.runFor(900);
    EXPECT_EQ(h.engine->scenes->currentName(), "levelSelect");
    EXPECT_EQ(h.savedFile().dump(), before);
    SceneManager& s = *h.engine->scenes;
    // Removing the scene forces a new build on the next visit. A kept instance would still have
    // freeze in its slot and say nothing about what was stored.
    s.removeScene("equip");
    s.gotoScene("equip", {.params = {{"level", 3}}});
    h.runFor(50);
    EXPECT_EQ(slotImage(h, 1), inv("Blank"));
    EXPECT_EQ(rowNames(h), std::vector<std::string>{"rowFreeze"});
}

TEST(EquipScreen, GoToShopSavesAndOpensTheShopForTheLevel) {
    Harness h("equip-shop");
    // Level 7 has to survive the whole way: equip, shop, Back, equip, Go. Only the last line shows
    // whether the number got lost on the road.
    openEquip(h, saveWith({.heal = 3}, {6, 6, 7, 7, 7}, 3, 200), 7);
    h.tap("rowHealth");
    h.runFor(250);
    h.tap("goToShop");
    EXPECT_EQ(h.countSound("sfx_button_tap"), 2);
    EXPECT_EQ(h.savedFile()["inventory"], Record::parse("[3, 6, 7, 7, 7]"));
    h.runFor(450);
    EXPECT_EQ(h.engine->scenes->currentName(), "shop");
    // The equip screen stays built underneath, deaf to keys.
    h.engine->postKey("Left");
    h.runFor(20);
    // Looked up by scene name, because the current scene is now the shop.
    EXPECT_FALSE(h.engine->scenes->find("equip")->view->find("keyFocus")->visible);
    // The shop's Back brings the same level back.
    h.tap("shopBack");
    h.runFor(900);
    EXPECT_EQ(h.engine->scenes->currentName(), "equip");
    h.tap("go");
    h.runFor(900);
    EXPECT_EQ(h.game->g.level, 7);
}

// ---- what runs on its own ----

TEST(EquipScreen, TheCoinCounterFollowsTheRecordEveryFrame) {
    Harness h("equip-coins");
    openEquip(h, saveWith({}, {}, 3, 200));
    // Changes the record directly without telling the screen, so the new number can only appear if
    // the counter reads the record by itself.
    h.game->loadedSettings.set(key::currency, 1350);
    h.runFor(20);
    EXPECT_EQ(dynamic_cast<Text*>(h.find("coinText"))->text(), "1350");
}

// How many times `node` swells past 115 % over the next `ms`, and its largest scale.
struct Swells {
    int count = 0;
    float largest = 0;
};
// Steps the engine one frame at a time and looks at the scale after each, so no peak falls between
// two looks. It moves the clock on by about `ms`, so calls in a row cover consecutive stretches of
// time.
Swells watch(Harness& h, Node* node, double ms) {
    Swells w;
    // A swell already under way when watching starts is not counted as a new one.
    bool up = node->xScale > 1.15f;
    for (double t = 0; t < ms; t += Engine::kStepMs) {
        h.engine->step(Engine::kStepMs);
        w.largest = std::max(w.largest, node->xScale);
        bool now = node->xScale > 1.15f;
        // Counts only the step from below 1.15 to above it. The peak is about 1.2, so each swell
        // crosses the mark once on its way up however many frames it stays there.
        if (now && !up) ++w.count;
        up = now;
    }
    return w;
}

TEST(EquipScreen, TheLeftmostLockedSlotPulsesEveryFourthSecondWithMusicOnOrOff) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        Harness h("equip-pulse");
        // From the title menu, whose track goes on playing.
        openEquip(h, saveWith({}, {6, 6, 7, 7, 7}, 3, 200, [music](Record& r) { r["music"] = music; }), 3, "menu");
        const std::string track = h.audio().pathOn(kMusicChannel);
        EXPECT_EQ(track.find("music_menu") != std::string::npos, music);
        Node* slot = h.find("slot3");
        // Built about 850 ms ago: the fourth tick comes at 4000.
        Swells quiet = watch(h, slot, 4000 - 850 - 50);
        EXPECT_EQ(quiet.count, 0);
        EXPECT_FLOAT_EQ(quiet.largest, 1);
        // Seven swells of 100 ms up and 100 ms down, then 100 ms at rest.
        Swells first = watch(h, slot, 1600);
        EXPECT_EQ(first.count, 7);
        EXPECT_NEAR(first.largest, 1.2f, 0.01f);
        EXPECT_FLOAT_EQ(slot->xScale, 1);
        EXPECT_FLOAT_EQ(h.find("slot4")->xScale, 1);
        // A fresh count of four seconds, then the same again.
        EXPECT_EQ(watch(h, slot, 3800).count, 0);
        EXPECT_EQ(watch(h, slot, 1700).count, 7);
        EXPECT_EQ(h.audio().pathOn(kMusicChannel), track);
    }
}

TEST(EquipScreen, AfterAPurchaseTheNextLockedSlotPulsesAndWithoutOneNothingDoes) {
    {
        Harness h("equip-pulse-next");
        openEquip(h, saveWith({}, {6, 6, 6, 7, 7}, 2, 1000));
        h.tap("slot4");
        h.tap("yes");
        h.tap("okOnly");
        // The screen is roughly 850 ms old, so 5000 ms more take in the pulse from 4000 to 5500
        // and end well before the next at 9500. Seven is therefore exactly one round.
        Swells w = watch(h, h.find("slot5"), 5000);
        EXPECT_EQ(w.count, 7);
        EXPECT_FLOAT_EQ(h.find("slot4")->xScale, 1);
    }
    {
        Harness h("equip-pulse-none");
        openEquip(h, saveWith({}, {6, 6, 6, 6, 7}, 1, 1000));
        h.tap("slot5");
        h.tap("yes");
        h.tap("okOnly");
        // The slots are watched one after another, 2500 ms each, so the loop covers 12.5 seconds
        // of the screen's life in all.
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(watch(h, h.find("slot" + std::to_string(n)), 2500).largest, 1) << n;
    }
}

TEST(EquipScreen, TutorialStepTenRunsASecondAfterArrivingFromTheBattleOnly) {
    struct Case {
        const char* from;
        bool seen;
        bool runs;
    };
    // Both conditions are needed: arriving from the scene named "game", and step ten not yet seen.
    // Each of the other two rows breaks one of them.
    const Case cases[] = {{"game", false, true}, {"game", true, false}, {"levelSelect", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.seen ? ", seen" : ", not seen"));
        Harness h("equip-tutorial");
        // The flags count from 0, so step ten is element 9.
        h.writeSave(saveWith({}, {}, 3, 200, [&](Record& r) { r["inTutorial"][9] = c.seen; }));
        h.start();
        SceneManager& s = *h.engine->scenes;
        // The battle's stand-in: only its name matters here.
        s.registerScene(c.from, [] { return std::make_unique<Empty>(); });
        s.gotoScene(c.from);
        h.runFor(50);
        s.gotoScene("equip", {.effect = Effect::CrossFade, .time = 800, .params = {{"level", 2}}});
        // At 950 ms the step must not be there and at 1050 ms it must. The second therefore runs
        // from the change of scene and not from the end of the 800 ms fade.
        h.runFor(950);
        EXPECT_EQ(h.find("tutorial"), nullptr);
        h.runFor(100);
        ASSERT_EQ(h.find("tutorial") != nullptr, c.runs);
        if (!c.runs) continue;
        // Taps through the step's pages without fixing their number; the limit of 20 keeps a step
        // that never closes from hanging the test.
        for (int i = 0; i < 20 && h.find("tutorial"); ++i) {
            h.tapAt(160, 100);
            h.runFor(50);
        }
        EXPECT_EQ(h.find("tutorial"), nullptr);
        EXPECT_EQ(h.savedFile()["inTutorial"][9], true);
    }
}

// ---- keys ----

TEST(EquipScreen, EnterIsGoUntilTheFocusMovesAndEscapeIsBack) {
    {
        Harness h("equip-key-go");
        openEquip(h, saveWith({}, {}, 3, 200), 5, "menu");
        h.engine->postKey("Enter");
        h.runFor(900);
        EXPECT_EQ(h.engine->scenes->currentName(), "game");
        EXPECT_EQ(h.game->g.level, 5);
    }
    {
        Harness h("equip-key-back");
        openEquip(h, saveWith({}, {}, 3, 200));
        h.engine->postKey("Escape");
        h.runFor(900);
        EXPECT_EQ(h.engine->scenes->currentName(), "levelSelect");
    }
}

TEST(EquipScreen, ArrowsMoveAVisibleFocusThatEnterPicks) {
    Harness h("equip-keys");
    openEquip(h, saveWith({1, 1, 1, 1, 1}, {6, 6, 7, 7, 7}, 3, 1000));
    // Runs 20 ms after each key, so that the focus and the list have moved before the next check.
    auto key = [&](const std::string& k) {
        h.engine->postKey(k);
        h.runFor(20);
    };
    Node* ring = h.find("keyFocus");
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->visible);
    // True only when the ring is visible and encloses the node's bounds on all four sides. The
    // node is looked up by name on each call, so rows that come and go are no trouble.
    auto ringAround = [&](const std::string& name) {
        Bounds r = ring->contentBounds(), b = h.find(name)->contentBounds();
        return ring->visible && r.xMin <= b.xMin && r.yMin <= b.yMin && r.xMax >= b.xMax && r.yMax >= b.yMax;
    };
    // Up from Go reaches the list's last entry; the list scrolls to show it.
    key("Up");
    EXPECT_TRUE(ringAround("goToShop"));
    // The list's own box is the visible window; an entry counts as shown when its top and bottom
    // lie inside it.
    Bounds box = h.find("equipList")->contentBounds(), shop = h.find("goToShop")->contentBounds();
    EXPECT_GE(shop.yMin, box.yMin);
    EXPECT_LE(shop.yMax, box.yMax);
    key("Up");
    EXPECT_TRUE(ringAround("rowCureDebuff"));
    key("Enter");
    h.runFor(250);
    EXPECT_EQ(slotImage(h, 1), inv("CureDebuffUp"));
    // Up to the top: the first row.
    for (int i = 0; i < 6; ++i) key("Up");
    EXPECT_TRUE(ringAround("rowFreeze"));
    Bounds row = h.find("rowFreeze")->contentBounds();
    EXPECT_GE(row.yMin, box.yMin);
    key("Enter");
    h.runFor(250);
    EXPECT_EQ(slotImage(h, 2), inv("FreezeUp"));
    // The slots: Left/Right along them, Enter empties a filled one and asks about a locked one.
    key("Right");
    EXPECT_TRUE(ringAround("slot1"));
    key("Enter");
    h.runFor(250);
    EXPECT_EQ(slotImage(h, 1), inv("Blank"));
    key("Right");
    key("Right");
    EXPECT_TRUE(ringAround("slot3"));
    key("Enter");
    EXPECT_NE(messageText(h).find("300 coins?"), std::string::npos);
    key("Enter");  // the box hears it first: Yes
    EXPECT_EQ(messageText(h), "Successful.");
    key("Enter");
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_EQ(slotImage(h, 3), inv("Blank"));
    // Two presses would reach slot 5 from slot 3; the other three check that the focus stays at
    // the end.
    for (int i = 0; i < 5; ++i) key("Right");
    EXPECT_TRUE(ringAround("slot5"));
    // Up from the slots is Go.
    key("Up");
    EXPECT_TRUE(ringAround("go"));
    // Down from Go returns to the slot the focus came from, slot 5, and not to the first one.
    key("Down");
    EXPECT_TRUE(ringAround("slot5"));
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

// The map's music plays on under the equip screen and does not start over
// when the player comes back to the map.
TEST(EquipScreen, TheMapsMusicPlaysOnThereAndBack) {
    // Goes through the real title and map without openEquip, which would put an Empty scene in the
    // map's place, and that scene starts no music.
    Harness h("equip-music");
    h.start();
    h.tap("play");
    h.runFor(1000);
    ASSERT_EQ(h.engine->scenes->currentName(), "levelSelect");
    h.tap("level1");
    h.runFor(1000);
    ASSERT_EQ(h.engine->scenes->currentName(), "equip");
    h.tap("equipBack");
    h.runFor(1000);
    ASSERT_EQ(h.engine->scenes->currentName(), "levelSelect");
    int plays = 0, stops = 0;
    for (const auto& c : h.audio().calls()) {
        if (c.channel != kMusicChannel) continue;
        if (c.op == "play" && c.path.find("music_level_select") != std::string::npos) ++plays;
        // Stops count only once the map's track has begun, because ending the title's track before
        // it is expected. One play and no stop afterwards means the track ran through the whole
        // trip.
        if (c.op == "stop" && plays > 0) ++stops;
    }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(stops, 0);
    EXPECT_NE(h.audio().pathOn(kMusicChannel).find("music_level_select"), std::string::npos);
}

}  // namespace
}  // namespace vz::test
