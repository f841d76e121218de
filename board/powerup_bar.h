#pragma once
// The power-up bar below the rack: the five inventory slots as the equip
// screen saved them, each spending one unit of its power-up per touch
// (Freeze, Shield, Heal, Multiplier, Cure), their effects and sounds, the
// purchase of a locked slot, and the bar's save (saveShop, the ShopPort the
// fight calls). Keys 1 to 5 tap the slots (the board hands them over in
// their turn).
//
// It leans on the fight only through the turn loop (addAgro, the hero's
// view), on the board through its frame (updatePlayerHealth, setAgroBar) and
// removeAllBlockers, on the input row through the two functions it is given,
// and joins the board through the hooks endMultiplier and shieldBlocked.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/battle_ports.h"
#include "board/board_common.h"
#include "engine/display.h"
#include "shell/game.h"

namespace vz {

class EffectActor;
class EffectRegistry;

class PowerUpBar final : public ShopPort {
public:
    struct InputRowAccess {
        std::function<void(int bonus)> setBonus;  // every box's bonus, the boxes redrawn
        std::function<bool()> hasMultiplierBox;   // some box multiplies at all
    };
    // The bar goes into `layer`, the effects over the board into `overBoard`
    // (both board-local); the effects on the fighters go into the battle's
    // effects layer ("battleEffects") when the scene has one.
    PowerUpBar(Game& game, BattleValues& values, Group& layer, Group& overBoard, SpecialHooks& hooks,
               InputRowAccess inputRow, BoardPort& board, BoardFramePort& frame, TurnPort& turns);
    ~PowerUpBar();
    PowerUpBar(const PowerUpBar&) = delete;
    PowerUpBar& operator=(const PowerUpBar&) = delete;

    // The screen hides: a running Shield or Multiplier animation goes.
    void hide();

    struct Slot {
        int id = 0;                     // inventory slot code 1-7
        std::optional<int> count;       // units this slot may still spend; none for empty and locked
        std::shared_ptr<Group> button;  // "inventorySlot1".."inventorySlot5"
    };
    // Slot 1-5, left to right.
    const Slot& slot(int n) const { return slots_[static_cast<size_t>(n - 1)]; }

    // Keys 1-5 tap their slot; false for any other key.
    bool key(const std::string& name);

    void saveShop() override;

private:
    Slot& at(int n) { return slots_[static_cast<size_t>(n - 1)]; }
    void drawSlot(int n, bool pressed);
    bool onTouch(int n, TouchEvent& e);

    void useSlot(int n);
    void spend(int n);
    void useFreeze();
    void useShield();
    void useHeal();
    void useMultiplier();
    void revertMultiplier();
    void curePlayer();
    void askToUnlock();
    void buyInventorySlot();

    std::shared_ptr<EffectActor> playEffect(const std::string& kind);
    void removeLater(const std::shared_ptr<EffectActor>& effect);
    void removeNow(const std::shared_ptr<EffectActor>& effect);
    Node* sceneNode(const std::string& name);

    Game& game_;
    BattleValues& values_;  // the battle's
    BoardPort& board_;
    BoardFramePort& frame_;
    TurnPort& turns_;
    Group& overBoard_;
    SpecialHooks& hooks_;
    InputRowAccess inputRow_;
    std::unique_ptr<EffectRegistry> effects_;
    std::shared_ptr<Group> bar_;
    std::array<Slot, 5> slots_;
    int pressed_ = 0;
    // Raised shields, oldest first: each blocked blow takes the oldest away.
    std::deque<std::shared_ptr<EffectActor>> shields_;
    std::shared_ptr<EffectActor> multiplier_;
    // Every effect on screen, held until its removal.
    std::vector<std::shared_ptr<EffectActor>> playing_;
    Lifetime life_;
};

}  // namespace vz
