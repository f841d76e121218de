#pragma once
// The one modal dialog of the game: notices, confirmations and the two
// video-or-coins offers (revive "continue", rack "swap"). The dialog is put on
// top of everything and never closes itself: every callback is expected to
// remove the returned group first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"
#include "shell/game.h"

namespace vz {

struct MsgBoxOptions {
    float width = 300, height = 200;
    // "ok", "yesno", "continue", "swap" or "yesnocoins"; anything else gives
    // the dimmer and an empty frame.
    std::string messageType = "ok";
    // func[1..3] of the type's table, stored 0-based. A missing entry that a
    // press needs is logged and the press does nothing.
    std::vector<std::function<void()>> func;
    std::string title, bodyText;
    std::string align = "left";  // of the body text: "left" or "center"
};

// Buttons are named "okOnly", "yes", "no", "coins", "video" and "close"; each
// plays the tap sound on press and acts on a release over it.
std::shared_ptr<Group> createMsgBox(Game& game, const MsgBoxOptions& options);

// The game's "Notice!" box: an "ok", "yesno" or "yesnocoins" box, 300 x 200.
// Each press closes it, then runs its entry of `then` (OK; Yes, No; Yes, No,
// coins) when there is one. With `closes` false the box stays up and `then`
// alone decides: an offer that may still refuse.
struct NoticeOptions {
    std::string messageType = "ok";
    std::string text;
    std::string align = "left";
    std::vector<std::function<void()>> then;
    bool closes = true;
};
std::shared_ptr<Group> showNoticeBox(Game& game, NoticeOptions options);
// An "ok" notice: OK closes it.
std::shared_ptr<Group> showNotice(Game& game, const std::string& text, const std::string& align = "left");

// "Are you sure you want to unlock an inventory slot for N coins?" in a
// yes/no box; Yes closes it and runs `onYes`. Returns the box. The equip
// screen and the power-up bar both offer the slot.
std::shared_ptr<Group> askToUnlockInventorySlot(Game& game, std::function<void()> onYes);

// The platform's alert dialog drawn in the game's look, for platforms without
// one of their own: an "ok" box with the title, the centred message and "OK",
// which closes it.
std::shared_ptr<Group> showAlertBox(Game& game, const std::string& title, const std::string& message);

}  // namespace vz
