#pragma once
// The five power-ups in one table (inventory code, names, icons, the save key
// and the Globals field of the count, the analytics kind, the shop price),
// the five inventory slots as the save and `lockedInventory` give them, and
// the one save of the stock. The screens, the battle's power-up bar, the
// turn loop and the bot all read it.
#include <array>
#include <string>

#include "shell/game.h"

namespace vz {

inline constexpr int kInventorySlots = 5;
inline constexpr int kInventoryEmpty = 6, kInventoryLocked = 7;
inline constexpr int kMaxPowerUps = 99;

struct PowerUpKind {
    int code;                  // 1-5, the kind's inventory code
    const char* kind;          // file-name part: "Freeze"
    const char* label;         // "FREEZE"
    const char* description;   // "Encases the enemy in ice!"
    const char* event;         // analytics kind: "FREEZE"
    const char* prize;         // the prize list's type: "freeze"
    int price;                 // in the shop
    const NumberKey* saveKey;  // key::freezeCount
    int Globals::*count;       // its count global, the record's mirror
};

// In kind order, codes 1 to 5.
const std::array<PowerUpKind, 5>& powerUpKinds();
// nullptr for a code that is not a kind (6, 7, anything else).
const PowerUpKind* powerUpKind(int code);
// nullptr for a prize type that is no power-up ("coins").
const PowerUpKind* powerUpForPrize(const std::string& type);

// "images/power up/icnPowerUpFreeze.png" and the prize screen's loot icon.
std::string powerUpIcon(const PowerUpKind& kind);
std::string lootIcon(const PowerUpKind& kind);

// Slot codes 1..5 (stored 0-based): slot i is locked when i > 5 - locked;
// an unlocked slot holds the saved kind, or is empty.
std::array<int, kInventorySlots> slotCodes(const SaveRecord& record, int lockedInventory);
// 600 - 100 x locked: 300, 400, 500.
inline int inventorySlotPrice(int lockedInventory) { return 600 - 100 * lockedInventory; }

// The counts and the coins mirrored to the record, and the file written.
void saveStock(Game& game);
// The same with the five slots and the locked count: what the equip screen
// and the power-up bar keep.
void saveEquipment(Game& game, const std::array<int, kInventorySlots>& slots);

}  // namespace vz
