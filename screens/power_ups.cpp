/*
 * Builds the pieces that screens with power-ups share: the inventory bar, the power-up rows, the
 * coin counter, the keyboard focus ring and press buttons. The builders return nodes that the
 * caller inserts into its own view, some with handles for later updates. Counts come from game.g
 * and coins from the saved settings at the moment of drawing, so a change shows only after
 * drawSlot() or refreshCoinCounter() is called again, or a row's count text is set. Pressed looks
 * are made by building both images up front and switching which one is visible.
 */
#include "screens/power_ups.h"

#include <cmath>

#include "engine/stage.h"
#include "kit/coin_counter.h"
#include "kit/msgbox.h"
#include "shell/services.h"

namespace vz {

namespace {

const std::string kInventoryDir = "images/inventory/";
const std::string kPowerUpDir = "images/power up/";
constexpr float kSlotWidth = 60, kSlotHeight = 50;
constexpr float kRowWidth = 301, kRowHeight = 57;

std::shared_ptr<Image> sized(const std::string& path, float w, float h, const std::string& name = {}) {
    auto image = make<Image>(path, w, h);
    image->name = name;
    return image;
}

// The quantity badge with its number, centred on its origin.
std::shared_ptr<Group> countBadge(Game& game, int count, std::shared_ptr<Text>* text = nullptr) {
    auto badge = make<Group>();
    badge->name = "countBadge";
    badge->insert(sized(kPowerUpDir + "icnPowerUpQuantity.png", 23, 15));
    auto t = game.eng.newText(std::to_string(count), "Rubik-Black.ttf", 14, 0, TextAlign::Center);
    t->name = "countText";
    t->color = {1, 1, 1, 1};
    badge->insert(t);
    // Handed out for callers that change the number in place; drawSlot() passes nothing because it
    // rebuilds the badge each time.
    if (text) *text = t;
    return badge;
}

}  // namespace

// The slots come back as empty groups; nothing shows in them until drawSlot() is called for each.
SlotBar makeSlotBar(Game& game, float screenWidth, float screenHeight) {
    SlotBar bar;
    bar.group = make<Group>();
    bar.group->name = "slotBar";
    auto back = sized(kInventoryDir + "uiInventoryBar.png", 320, kSlotBarHeight, "inventoryBar");
    back->x = screenWidth / 2, back->y = screenHeight - kSlotBarHeight / 2;
    // The bar itself is no control: touches between the slots stop here.
    back->addTouch([](TouchEvent&) { return true; });
    bar.group->insert(back);
    // Starting two pitches left of the middle puts the third slot at the centre. On a screen 320
    // wide the first three stand at 36, 98 and 160, with 2 units between slots 60 wide.
    const float pitch = 62, first = screenWidth / 2 - 2 * pitch;
    for (int i = 0; i < kInventorySlots; ++i) {
        auto slot = make<Group>();
        slot->name = "slot" + std::to_string(i + 1);
        slot->x = first + pitch * static_cast<float>(i);
        slot->y = back->y + 2;
        bar.group->insert(slot);
        // Names count from 1 and the array from 0, so "slot1" is slots[0].
        bar.slots[static_cast<size_t>(i)] = slot;
    }
    return bar;
}

void drawSlot(Game& game, Group& slot, int code, bool pressedLook) {
    // Keep the touch listeners: they live on the group, not on its images.
    slot.removeAll();
    std::string file;
    // A code with no power-up behind it gives null here and falls to the lock or, for anything
    // else, the blank image. The pressed look matters only for real power-ups.
    if (const PowerUpKind* k = powerUpKind(code))
        file = std::string("btnInventory") + k->kind + (pressedLook ? "Down.png" : "Up.png");
    else
        file = code == kInventoryLocked ? "btnInventoryLockUp.png" : "btnInventoryBlank.png";
    slot.insert(sized(kInventoryDir + file, kSlotWidth, kSlotHeight, "slotImage"));
    if (const PowerUpKind* k = powerUpKind(code)) {
        int count = game.g.*(k->count);
        // A power-up that has run out keeps its icon but loses the badge.
        if (count != 0) {
            auto badge = countBadge(game, count);
            // This puts the badge at (20, 18), so its 23 by 15 plate hangs 1.5 past the slot's
            // right edge and 0.5 past the bottom.
            badge->x = kSlotWidth / 2 - 10, badge->y = kSlotHeight / 2 - 7;
            slot.insert(badge);
        }
    }
}

void PowerUpRow::pressed(bool on) {
    boxUp->visible = !on;
    boxDown->visible = on;
    // Shop rows have no equip tag. The two tag images are made together, so testing one covers
    // both.
    if (tagUp) {
        tagUp->visible = !on;
        tagDown->visible = on;
    }
}

PowerUpRow makePowerUpRow(Game& game, const PowerUpKind& kind, RowStyle style) {
    PowerUpRow row;
    row.group = make<Group>();
    row.group->name = std::string("row") + kind.kind;
    const bool shop = style == RowStyle::Shop;
    const std::string box = shop ? "uiPowerUpBox" : "btnEquipBox";
    row.boxUp = sized(kPowerUpDir + box + "Up.png", kRowWidth, kRowHeight, "rowBox");
    row.boxDown = sized(kPowerUpDir + box + "Down.png", kRowWidth, kRowHeight);
    row.boxDown->visible = false;
    row.group->insert(row.boxUp);
    row.group->insert(row.boxDown);

    // The icon sits in the plate's well at the left end.
    const float left = -kRowWidth / 2;
    row.icon = sized(powerUpIcon(kind), 46, 49.5f, "rowIcon");
    row.icon->x = left + 32;
    row.group->insert(row.icon);
    // Unlike a slot, a row shows its badge even at 0, and keeps the text in row.count so the
    // number can be changed without rebuilding the row.
    auto badge = countBadge(game, game.g.*(kind.count), &row.count);
    badge->x = left + 50, badge->y = 17;
    row.group->insert(badge);

    auto label = game.eng.newText(kind.label, "Rubik-Black.ttf", 14);
    label->name = "rowLabel";
    label->anchorX = 0, label->anchorY = 0;
    label->x = left + 66, label->y = -kRowHeight / 2 + 7;
    label->color = {1, 1, 1, 1};
    row.group->insert(label);
    // Wrapped at 150 so that it ends where the equip tag begins: the text starts 66 from the left
    // end and so reaches x = 65.5, and the tag, 77 wide and 8 short of the right end, starts at
    // 65.5 too.
    auto text = game.eng.newText(kind.description, "Rubik-Regular.ttf", 12, 150);
    text->name = "rowDescription";
    text->anchorX = 0, text->anchorY = 0;
    text->x = label->x, text->y = label->y + 17;
    text->color = {0.85f, 0.93f, 1, 1};
    row.group->insert(text);

    if (shop) {
        auto price = game.eng.newText(std::to_string(kind.price), "Rubik-Black.ttf", 14, 0, TextAlign::Center);
        price->name = "rowPrice";
        price->x = kRowWidth / 2 - 40, price->y = 0;
        price->color = {1, 0.85f, 0.3f, 1};
        row.group->insert(price);
    } else {
        row.tagUp = sized(kPowerUpDir + "btnEquipUp.png", 77, 25, "rowEquip");
        row.tagDown = sized(kPowerUpDir + "btnEquipDown.png", 77, 25);
        row.tagUp->x = row.tagDown->x = kRowWidth / 2 - 77.0f / 2 - 8;
        row.tagDown->visible = false;
        row.group->insert(row.tagUp);
        row.group->insert(row.tagDown);
    }
    return row;
}

CoinCounter makeCoinCounter(Game& game, float centreX) {
    CoinCounter c;
    c.group = make<Group>();
    c.group->name = "coinCounter";
    c.group->x = centreX, c.group->y = 34;
    auto bar = sized("images/uiCoinBar.png", 112, 63, "coinBar");
    // The listener keeps a reference to the game, which must outlive the counter.
    bar->addTouch([&game](TouchEvent& e) { return goToCoinShop(game, e); });
    c.group->insert(bar);
    auto coin = sized("images/icnLootCoin.png", 20, 20, "coinIcon");
    coin->x = -34;
    c.group->insert(coin);
    auto shop = sized("images/btnCoinShop.png", 10, 10, "coinShopBadge");
    shop->x = coin->x + 8, shop->y = 8;
    c.group->insert(shop);
    c.text = game.eng.newText(numberText(game.loadedSettings.get(key::currency)), "Rubik-Black.ttf", 20, 0,
                              TextAlign::Center);
    c.text->name = "coinText";
    c.text->color = {0, 0, 0, 1};
    c.text->x = 10;
    c.group->insert(c.text);
    return c;
}

// Does nothing for a counter that was never built, and leaves the text node alone while the
// balance reads the same.
void refreshCoinCounter(Game& game, CoinCounter& counter) {
    if (!counter.text) return;
    std::string now = numberText(game.loadedSettings.get(key::currency));
    if (now != counter.text->text()) counter.text->setText(now);
}

// Starts hidden with a placeholder size, and takes no touches so it can't block the control it
// surrounds. It has to be inserted in a group before placeFocusRing() will show it.
std::shared_ptr<Rect> makeFocusRing() {
    auto ring = make<Rect>(10, 10);
    ring->name = "keyFocus";
    ring->fill = {0, 0, 0, 0};
    ring->stroke = {1, 0.85f, 0.2f, 1};
    ring->strokeWidth = 3;
    ring->touchEnabled = false;
    ring->visible = false;
    return ring;
}

void placeFocusRing(Rect& ring, const Node* target) {
    if (!target || !ring.parent()) {
        ring.visible = false;
        return;
    }
    Bounds b = target->contentBounds();
    // The target's bounds are in content coordinates but the ring is placed in its parent's, which
    // may be scrolled or scaled. Converting only two opposite corners relies on the parent not
    // being rotated.
    Point lo = ring.parent()->contentToLocal({b.xMin, b.yMin});
    Point hi = ring.parent()->contentToLocal({b.xMax, b.yMax});
    // Anchored at the top left, so x and y name a corner. A target of 60 by 50 in an unscaled
    // parent gets a ring of 64 by 54, 2 units out on each side.
    ring.anchorX = ring.anchorY = 0;
    ring.x = lo.x - 2, ring.y = lo.y - 2;
    ring.setSize(hi.x - lo.x + 4, hi.y - lo.y + 4);
    ring.visible = true;
    ring.toFront();
}

}  // namespace vz

namespace vz {

std::shared_ptr<Group> makePressButton(Game& game, PressButtonOptions o) {
    auto button = make<Group>();
    button->name = o.name;
    auto up = sized(o.upFile, o.width, o.height, o.name + "Up");
    auto down = sized(o.downFile, o.width, o.height, o.name + "Down");
    down->visible = false;
    button->insert(up);
    button->insert(down);
    // A shared pointer captured by the listener would make the button keep itself alive for good.
    Group* b = button.get();  // the listener lives on the button itself
    // Held on the heap so the flag lasts from one event to the next and is shared by any copies of
    // the listener.
    auto pressed = std::make_shared<bool>(false);
    button->addTouch([&game, b, up, down, pressed, o](TouchEvent& e) {
        auto look = [&](bool on) {
            up->visible = !on;
            down->visible = on;
        };
        auto restore = [&] {
            // The shrink may still be running; without the cancel it would go on to overwrite the
            // full size set next.
            game.eng.tweens.cancelNode(b);
            b->xScale = b->yScale = 1;
        };
        switch (e.phase) {
            case TouchPhase::Began:
                *pressed = true;
                look(true);
                game.playSound("buttonTap");
                // Keeps this touch's later events coming here after the finger slides off, so the
                // release is seen and judged by where it lands.
                game.eng.stage->setFocus(b, e.id);
                game.eng.tweens.to(b->shared_from_this(), {.xScale = 0.95f, .yScale = 0.95f}, {.time = 100});
                break;
            case TouchPhase::Moved:
                // Only the size comes back; the button stays pressed and can still act on release.
                // Without anyMoveRestores a press begun at y = 100 is restored at 111 but not at
                // 110.
                if (*pressed && (o.anyMoveRestores || std::abs(e.y - e.yStart) > 10)) restore();
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                // A release whose press began elsewhere is swallowed without acting.
                if (!*pressed) return true;
                *pressed = false;
                restore();
                look(false);
                // The flag, look, size and focus are all put back before onRelease runs, so the
                // callback is free to leave the screen. A cancelled touch gets the same reset but
                // no callback.
                game.eng.stage->setFocus(nullptr, e.id);
                // Judged at full size, so the rim the press shrank away still counts.
                if (e.phase == TouchPhase::Ended && b->contentBounds().contains({e.x, e.y}) && o.onRelease)
                    o.onRelease();
                break;
            }
        }
        return true;
    });
    return button;
}

std::shared_ptr<Group> makeBackButton(Game& game, const std::string& name, std::function<void()> onRelease) {
    auto back = makePressButton(game, {.name = name,
                                       .upFile = "images/btnBackUp.png",
                                       .downFile = "images/btnBackDown.png",
                                       .width = 92 * 0.6f,
                                       .height = 74 * 0.6f,
                                       .onRelease = std::move(onRelease)});
    // At 55.2 by 44.4 and centred here, the button keeps about 6 units from the left edge and 8
    // from the top.
    back->x = 34, back->y = 30;
    return back;
}

}  // namespace vz
