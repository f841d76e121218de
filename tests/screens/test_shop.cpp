// The power-up shop: prices and the coins they need, the 99 cap and its
// alert, what is written and logged, the slot bar drawn once, the coin
// counter, the way back to the equip screen, and the keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scroll_view.h"
#include "harness.h"
#include "shell/save_load.h"
#include "shell/services.h"

namespace vz::test {
namespace {

// A scene with nothing in it, registered by openShop as the level select so that no real one is
// built there.
class Empty : public Scene {};

// A platform with an alert dialog of its own: noted here instead of shown.
class NativeAlertDevice : public Device {
public:
    // Hands the log on to the base class, which still writes its alert line even when the dialog
    // is shown here.
    explicit NativeAlertDevice(std::shared_ptr<Log> log) : Device(std::move(log)) {}
    std::vector<std::string> alerts;

protected:
    // Returning true says that the platform has shown the alert, and the game then draws no box of
    // its own.
    bool showNativeAlert(const std::string& title, const std::string& message) override {
        alerts.push_back(title + " | " + message);
        return true;
    }
};

// What the save holds when the shop opens. In the inventory 6 is an empty slot and 7 a locked one,
// as the slot bar's pictures show, so the default is two empty and three locked slots, in step
// with locked = 3. The tests name the fields they set, and C++ wants them in the order declared
// here.
struct Start {
    int freeze = 0, shield = 0, heal = 0, multiply = 0, cure = 0;
    double coins = 0;
    std::vector<int> inventory = {6, 6, 7, 7, 7};
    int locked = 3;
};

// The engine owns the device. The reference stays good because moving the unique_ptr does not move
// the object it points to. It has to be called before openShop, so the game starts with this
// device in place.
NativeAlertDevice& installNativeAlerts(Harness& h) {
    auto device = std::make_unique<NativeAlertDevice>(h.engine->log);
    NativeAlertDevice& d = *device;
    h.engine->device = std::move(device);
    return d;
}

// The save must be written before h.start(), which reads it. The level does nothing in the shop
// itself; it is handed back to the equip screen, where Go starts it.
void openShop(Harness& h, const Start& s, int level = 6) {
    Record r = startupSave(tutorialSeen);
    r["freezeCount"] = s.freeze;
    r["shieldCount"] = s.shield;
    r["healCount"] = s.heal;
    r["multiplyCount"] = s.multiply;
    r["cureCount"] = s.cure;
    r["currency"] = s.coins;
    r["inventory"] = s.inventory;
    r["lockedInventory"] = s.locked;
    h.writeSave(r.dump());
    h.start();
    h.runFor(2000);  // the title's animation, with its taps, is over
    h.engine->scenes->registerScene("levelSelect", [] { return std::make_unique<Empty>(); });
    h.engine->scenes->gotoScene(
        "shop", {.effect = Effect::CrossFade, .time = 400, .params = {{"shop", true}, {"level", level}}});
    // A little longer than the 400 ms cross-fade, so the shop is the current scene and takes taps.
    h.runFor(450);
    ASSERT_EQ(h.engine->scenes->currentName(), "shop");
    // Drops the sounds of the start, so the tests count from zero.
    h.clearSounds();
}

// Gives the text as shown on the row, not the number in the game, so a purchase that forgets to
// redraw is noticed.
std::string rowCount(Harness& h, const std::string& kind) {
    auto* row = dynamic_cast<Group*>(h.find("row" + kind));
    if (!row) return "no row";
    return row->findAs<Text>("countText")->text();
}

std::string coinText(Harness& h) { return dynamic_cast<Text*>(h.find("coinText"))->text(); }

int savedCount(Harness& h, const char* key) { return h.savedFile()[key].get<int>(); }

// ---- purchases ----

TEST(PowerUpShop, RowsListEveryKindWithItsCountAndPrice) {
    Harness h("shop-rows");
    openShop(h, {.freeze = 3, .cure = 12, .coins = 10});
    const char* kinds[] = {"Freeze", "Shield", "Health", "Multiplier", "CureDebuff"};
    const char* prices[] = {"300", "350", "300", "200", "200"};
    float y = -1;
    for (int i = 0; i < 5; ++i) {
        auto* row = dynamic_cast<Group*>(h.find(std::string("row") + kinds[i]));
        ASSERT_NE(row, nullptr) << kinds[i];
        EXPECT_EQ(row->findAs<Text>("rowPrice")->text(), prices[i]);
        // The first row has none above it to measure from; from the second on, each must lie 73
        // below the last.
        if (i > 0) {
            EXPECT_FLOAT_EQ(row->y - y, 73);
        }
        y = row->y;
    }
    EXPECT_EQ(rowCount(h, "Freeze"), "3");
    EXPECT_EQ(rowCount(h, "Shield"), "0");
    EXPECT_EQ(rowCount(h, "CureDebuff"), "12");
    EXPECT_EQ(coinText(h), "10");
}

TEST(PowerUpShop, APurchaseNeedsAtLeastThePrice) {
    struct Case {
        const char* kind;
        const char* countKey;
        double price, coins;
        bool bought;
    };
    // The edges are the price itself, which is enough, and one coin less, which is not. Each kind
    // is paired with its own key in the save, so a purchase counted under the wrong kind shows up.
    const Case cases[] = {
        {"Freeze", "freezeCount", 300, 300, true},       {"Freeze", "freezeCount", 300, 299, false},
        {"Shield", "shieldCount", 350, 349, false},      {"Shield", "shieldCount", 350, 350, true},
        {"Health", "healCount", 300, 1000, true},        {"Multiplier", "multiplyCount", 200, 199, false},
        {"Multiplier", "multiplyCount", 200, 200, true}, {"CureDebuff", "cureCount", 200, 201, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " with " << c.coins);
        // A new harness for each case, so no coins, counts or logged events carry over.
        Harness h("shop-price");
        openShop(h, {.freeze = 2, .shield = 2, .heal = 2, .multiply = 2, .cure = 2, .coins = c.coins});
        // Whether the file is written shows by whether it comes back.
        std::filesystem::remove(h.saveDir / "settings.json");
        const size_t eventsBefore = h.events().size();
        h.tap(std::string("row") + c.kind);
        // The tap sounds whether or not the purchase goes through; only the buying sound tells the
        // two apart.
        EXPECT_EQ(h.countSound("sfx_button_tap"), 1);
        if (!c.bought) {
            EXPECT_FALSE(h.hasSave());
            // Too few coins must leave no trace at all: no file, no change of count or coins, no
            // event and no alert sound of a purchase.
            EXPECT_EQ(rowCount(h, c.kind), "2");
            EXPECT_EQ(h.game->g.currency, c.coins);
            EXPECT_EQ(h.events().size(), eventsBefore);
            EXPECT_EQ(h.countSound("sfx_buy_item"), 0);
            continue;
        }
        const double expected = c.price;
        // The price comes off once: 1000 coins less 300 for Health leaves 700, and the counter,
        // the game and the file must agree on it.
        EXPECT_EQ(h.game->g.currency, c.coins - expected);
        EXPECT_EQ(rowCount(h, c.kind), "3");
        EXPECT_EQ(coinText(h), numberText(c.coins - expected));
        ASSERT_TRUE(h.hasSave());
        EXPECT_EQ(savedCount(h, c.countKey), 3);
        EXPECT_EQ(h.savedFile()["currency"], c.coins - expected);
        ASSERT_EQ(h.events().size(), eventsBefore + 1);
        EXPECT_EQ(h.events().back(), std::string("bought_") + c.kind);
        EXPECT_EQ(h.countSound("sfx_buy_item"), 1);
    }
}

// A missing box or text gives "no " and the name, so the comparison fails with a message instead
// of a crash.
std::string textOf(Node* box, const std::string& name) {
    auto* t = box ? dynamic_cast<Group*>(box)->findAs<Text>(name) : nullptr;
    return t ? t->text() : "no " + name;
}

// The desktop and the browser have no alert dialog: the game draws it, a
// modal box of its own that OK closes, and the log keeps the line.
TEST(PowerUpShop, NinetyNineIsTheMostAndTheAlertSaysSo) {
    Harness h("shop-max");
    openShop(h, {.freeze = 98, .coins = 1000});
    // The last purchase allowed takes the count from 98 to 99 and the coins from 1000 to 700, with
    // no alert yet.
    h.tap("rowFreeze");
    EXPECT_EQ(rowCount(h, "Freeze"), "99");
    EXPECT_EQ(h.game->g.currency, 700);
    EXPECT_EQ(h.find("msgBox"), nullptr);
    // Removed so that a file found later must have been written by the refused attempt.
    std::filesystem::remove(h.saveDir / "settings.json");
    h.clearSounds();
    h.tap("rowFreeze");
    Node* box = h.find("msgBox");
    ASSERT_NE(box, nullptr) << "the alert is shown, not only logged";
    EXPECT_EQ(textOf(box, "msgBoxTitle"), "Vorrik Zenno Mekko");
    EXPECT_EQ(textOf(box, "msgBoxText"), "Power up is already at max capacity.");
    EXPECT_NE(dynamic_cast<Group*>(box)->find("okOnly"), nullptr);
    EXPECT_TRUE(h.log().contains("alert: Vorrik Zenno Mekko: Power up is already at max capacity."));
    EXPECT_EQ(rowCount(h, "Freeze"), "99");
    EXPECT_EQ(h.game->g.currency, 700);
    EXPECT_EQ(h.countSound("sfx_buy_item"), 0);
    // The attempt had the coins: the shop still saves.
    ASSERT_TRUE(h.hasSave());
    EXPECT_EQ(savedCount(h, "freezeCount"), 99);
    // Modal: a tap on the row under it buys nothing and opens no second box.
    h.tap("rowFreeze");
    const auto& top = h.engine->stage->children();
    // Counted among the stage's direct children, since finding one box by name would not reveal a
    // second.
    EXPECT_EQ(std::count_if(top.begin(), top.end(), [](const NodePtr& n) { return n->name == "msgBox"; }), 1);
    EXPECT_EQ(h.game->g.currency, 700);
    // Enter is OK; the shop's own keys wait until the box has gone.
    h.engine->postKey("Enter");
    h.runFor(50);
    EXPECT_EQ(h.find("msgBox"), nullptr);
    // Had Enter also reached the shop beneath, it could have bought something, so the coins are
    // checked again.
    EXPECT_EQ(h.game->g.currency, 700);
    // Too few coins for a full kind: silent, as for any kind.
    h.game->g.currency = 10;
    h.tap("rowFreeze");
    EXPECT_EQ(h.find("msgBox"), nullptr);
}

// A platform with a dialog of its own shows the alert there, not twice.
TEST(PowerUpShop, APlatformsOwnAlertDialogIsUsedWhereThereIsOne) {
    // The device goes in before the shop opens, so the first alert already finds it.
    Harness h("shop-native-alert");
    NativeAlertDevice& device = installNativeAlerts(h);
    openShop(h, {.freeze = 99, .coins = 1000});
    h.tap("rowFreeze");
    // The whole list is compared, which also proves that the alert was shown just once.
    EXPECT_EQ(device.alerts, std::vector<std::string>{"Vorrik Zenno Mekko | Power up is already at max capacity."});
    EXPECT_EQ(h.find("msgBox"), nullptr);
    EXPECT_TRUE(h.log().contains("alert: Vorrik Zenno Mekko: Power up is already at max capacity."));
    EXPECT_EQ(h.game->g.currency, 1000);
}

// The first move of 20 is past the limit, so the touch belongs to the list from there on and its
// release buys nothing. With 1000 coins the purchase would have been affordable, so only the drag
// can have prevented it.
TEST(PowerUpShop, ADragOfMoreThanTenScrollsInsteadOfBuying) {
    Harness h("shop-drag");
    openShop(h, {.coins = 1000});
    auto* list = dynamic_cast<ScrollView*>(h.find("shopList"));
    Point p = h.centreOf(h.find("rowHealth"));
    h.touchAt(TouchPhase::Began, p);
    EXPECT_LT(h.find("rowHealth")->xScale, 1);
    h.touchAt(TouchPhase::Moved, {p.x, p.y - 20});
    h.touchAt(TouchPhase::Moved, {p.x, p.y - 60});
    h.touchAt(TouchPhase::Ended, {p.x, p.y - 60});
    h.runFor(150);
    EXPECT_EQ(h.game->g.currency, 1000);
    EXPECT_LT(list->content().y, -20);
    // The row shrank when touched and must spring back although the list took the touch over, or
    // it would stay small.
    EXPECT_FLOAT_EQ(h.find("rowHealth")->xScale, 1);
}

// ---- what it shows besides ----

TEST(PowerUpShop, TheSlotBarShowsTheSavedSlotsPressedAndIsDrawnOnce) {
    Harness h("shop-bar");
    openShop(h, {.freeze = 4, .heal = 0, .coins = 1000, .inventory = {1, 3, 6, 7, 7}, .locked = 2});
    auto image = [&](int n) {
        return dynamic_cast<Group*>(h.find("slot" + std::to_string(n)))->findAs<Image>("slotImage")->path;
    };
    auto badge = [&](int n) {
        // A slot without a badge and one with an empty badge both give an empty text here.
        auto* t = dynamic_cast<Group*>(h.find("slot" + std::to_string(n)))->findAs<Text>("countText");
        return t ? t->text() : std::string();
    };
    EXPECT_EQ(image(1), "images/inventory/btnInventoryFreezeDown.png");
    EXPECT_EQ(badge(1), "4");
    EXPECT_EQ(image(2), "images/inventory/btnInventoryHealthDown.png");
    // A kind with a count of 0 keeps its picture but shows no number.
    EXPECT_EQ(badge(2), "");
    EXPECT_EQ(image(3), "images/inventory/btnInventoryBlank.png");
    EXPECT_EQ(image(4), "images/inventory/btnInventoryLockUp.png");
    EXPECT_EQ(image(5), "images/inventory/btnInventoryLockUp.png");
    h.tap("rowFreeze");
    EXPECT_EQ(rowCount(h, "Freeze"), "5");
    // The row has gone up to 5 while the bar still says 4: the bar is built when the shop opens
    // and is not updated by purchases.
    EXPECT_EQ(badge(1), "4");
    // Touching a slot does nothing.
    h.tap("slot4");
    EXPECT_EQ(h.find("msgBox"), nullptr);
    h.tap("slot1");
    EXPECT_EQ(image(1), "images/inventory/btnInventoryFreezeDown.png");
}

TEST(PowerUpShop, CoinsCreditedElsewhereShowOnTheCounter) {
    Harness h("shop-coins");
    openShop(h, {.coins = 50});
    EXPECT_EQ(coinText(h), "50");
    // Set through the settings with no call to the shop, so the counter has to pick up the change
    // by itself within the next frames.
    h.game->loadedSettings.set(key::currency, 200);
    h.runFor(20);
    EXPECT_EQ(coinText(h), "200");
}

TEST(PowerUpShop, BackReturnsToTheEquipScreenWithTheSlotsAsBeforeAndTheNewCounts) {
    Harness h("shop-back");
    openShop(h, {.freeze = 1, .shield = 1, .coins = 1000, .inventory = {2, 6, 7, 7, 7}}, 9);
    // Shield for 350 and Freeze for 300 take the 1000 coins down to the 350 expected on the equip
    // screen.
    h.tap("rowShield");
    h.tap("rowFreeze");
    h.tap("shopBack");
    // Two rows and the back button, each with its own tap.
    EXPECT_EQ(h.countSound("sfx_button_tap"), 3);
    h.runFor(900);
    ASSERT_EQ(h.engine->scenes->currentName(), "equip");
    // The shop stays built underneath: look in the equip screen only.
    Group& equip = *h.engine->scenes->current()->view;
    auto* slot = equip.findAs<Group>("slot1");
    // The same slot is drawn raised here and pressed in the shop, and its badge shows the count
    // after the purchase.
    EXPECT_EQ(slot->findAs<Image>("slotImage")->path, "images/inventory/btnInventoryShieldUp.png");
    EXPECT_EQ(slot->findAs<Text>("countText")->text(), "2");
    EXPECT_EQ(equip.findAs<Group>("rowFreeze")->findAs<Text>("countText")->text(), "2");
    EXPECT_EQ(equip.findAs<Text>("coinText")->text(), "350");
    h.tap("go");
    h.runFor(900);
    // The 9 given to openShop has gone through the shop and the equip screen unchanged.
    EXPECT_EQ(h.game->g.level, 9);
}

// ---- keys ----

TEST(PowerUpShop, UpAndDownMoveTheFocusEnterBuysEscapeIsBack) {
    Harness h("shop-keys");
    openShop(h, {.coins = 1000}, 4);
    auto key = [&](const std::string& k) {
        h.engine->postKey(k);
        h.runFor(20);
    };
    Node* ring = h.find("keyFocus");
    // True only if the ring is visible and its bounds enclose the whole of the named node, so a
    // ring left on another row does not pass.
    auto ringAround = [&](const std::string& name) {
        Bounds r = ring->contentBounds(), b = h.find(name)->contentBounds();
        return ring->visible && r.xMin <= b.xMin && r.yMin <= b.yMin && r.xMax >= b.xMax && r.yMax >= b.yMax;
    };
    EXPECT_FALSE(ring->visible);
    key("Down");  // shows the focus where it starts
    EXPECT_TRUE(ringAround("rowFreeze"));
    key("Down");
    EXPECT_TRUE(ringAround("rowShield"));
    key("Enter");
    EXPECT_EQ(rowCount(h, "Shield"), "1");
    EXPECT_EQ(h.game->g.currency, 650);
    // The last row scrolls into view and the focus stops there.
    for (int i = 0; i < 6; ++i) key("Down");
    EXPECT_TRUE(ringAround("rowCureDebuff"));
    Bounds box = h.find("shopList")->contentBounds(), row = h.find("rowCureDebuff")->contentBounds();
    // Scrolling is downwards here, so the row's lower edge is the one that could still stick out
    // of the list.
    EXPECT_LE(row.yMax, box.yMax);
    key("Enter");
    EXPECT_EQ(rowCount(h, "CureDebuff"), "1");
    key("Up");
    EXPECT_TRUE(ringAround("rowMultiplier"));
    key("Escape");
    h.runFor(900);
    EXPECT_EQ(h.engine->scenes->currentName(), "equip");
    h.engine->postKey("Enter");  // Go, on the equip screen
    h.runFor(900);
    // The level of 4 survives the way by keys as well: Escape goes back and Enter starts it.
    EXPECT_EQ(h.game->g.level, 4);
}

}  // namespace
}  // namespace vz::test
