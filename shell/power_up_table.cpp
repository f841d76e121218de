/*
 * Holds the fixed list of power-ups with its look-ups by inventory code and prize type, and moves
 * stock and slots between the game and the save record. A row points at both its save key and its
 * `Globals` field, so one loop can copy the counts. Slots are read from the record; saving runs
 * from the globals into the record and then to the file.
 */
#include "shell/power_up_table.h"

#include <vector>

namespace vz {

const std::array<PowerUpKind, 5>& powerUpKinds() {
    static const std::array<PowerUpKind, 5> kKinds = {{
        {1, "Freeze", "FREEZE", "Encases the enemy in ice!", "FREEZE", "freeze", 300, &key::freezeCount,
         &Globals::freezeCount},
        {2, "Shield", "SHIELD", "Lets you take an extra hit!", "SHIELD", "shield", 350, &key::shieldCount,
         &Globals::shieldCount},
        {3, "Health", "HEAL", "Repair yourself in the field!", "HEAL", "heal", 300, &key::healCount,
         &Globals::healCount},
        {4, "Multiplier", "MULTIPLIER", "Use at the right time for massive damage!", "MULTIPLIER", "multiply", 200,
         &key::multiplyCount, &Globals::multiplyCount},
        {5, "CureDebuff", "CURE DEBUFF", "Erase all status effects from enemies!", "CURE", "cure", 200, &key::cureCount,
         &Globals::cureCount},
    }};
    return kKinds;
}

// The code doubles as a position, code 3 being element 2, so the rows must stay in code order. The
// pointer leads into the static table and stays valid for the rest of the run.
const PowerUpKind* powerUpKind(int code) {
    if (code < 1 || code > 5) return nullptr;
    return &powerUpKinds()[static_cast<size_t>(code - 1)];
}

const PowerUpKind* powerUpForPrize(const std::string& type) {
    for (const PowerUpKind& k : powerUpKinds())
        if (type == k.prize) return &k;
    return nullptr;
}

std::string powerUpIcon(const PowerUpKind& kind) {
    return std::string("images/power up/icnPowerUp") + kind.kind + ".png";
}

std::string lootIcon(const PowerUpKind& kind) { return std::string("icnLoot") + kind.kind + ".png"; }

// Locks fill from the last slot down: with `lockedInventory` 2, slots 4 and 5 read 7 whatever the
// record holds, and slots 1 to 3 take their saved codes.
std::array<int, kInventorySlots> slotCodes(const SaveRecord& record, int lockedInventory) {
    std::vector<int> saved = record.get(key::inventory);
    std::array<int, kInventorySlots> codes{};
    for (int i = 1; i <= kInventorySlots; ++i) {
        int& code = codes[static_cast<size_t>(i - 1)];
        if (i > kInventorySlots - lockedInventory) {
            code = kInventoryLocked;
            continue;
        }
        // A saved lock on a slot that has since been bought reads as empty.
        code = static_cast<size_t>(i) <= saved.size() ? saved[static_cast<size_t>(i - 1)] : kInventoryEmpty;
        if (!powerUpKind(code)) code = kInventoryEmpty;
    }
    return codes;
}

void saveStock(Game& game) {
    SaveRecord& r = game.loadedSettings;
    const Globals& g = game.g;
    // The order the file has listed them in since the equip screen, the
    // first to save them in a new game, wrote them.
    for (int code : {1, 3, 4, 5, 2}) {
        const PowerUpKind& k = *powerUpKind(code);
        r.set(*k.saveKey, g.*(k.count));
    }
    r.set(key::currency, g.currency);
    game.writeSettings();
}

// Slots and locked count are set before `saveStock`, because that call writes the file.
void saveEquipment(Game& game, const std::array<int, kInventorySlots>& slots) {
    game.loadedSettings.set(key::inventory, std::vector<int>(slots.begin(), slots.end()));
    game.loadedSettings.set(key::lockedInventory, game.g.lockedInventory);
    saveStock(game);
}

}  // namespace vz
