/*
 * Handles a counter's touch by phase: Began only plays the sound, Ended opens an overlay or a
 * message box, and other phases are swallowed.
 */
#include "kit/coin_counter.h"

#include "kit/msgbox.h"

namespace vz {

bool goToCoinShop(Game& game, TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        game.playSound("buttonTap");
    } else if (event.phase == TouchPhase::Ended) {
        if (game.g.isOnline) {
            game.eng.scenes->showOverlay("coins", {.effect = Effect::Fade, .time = 400, .isModal = true});
        } else {
            // The OK callback is made before the box, so it captures this holder, filled in
            // afterwards.
            auto box = std::make_shared<std::weak_ptr<Group>>();
            MsgBoxOptions o;
            o.width = 300;
            o.height = 200;
            o.messageType = "ok";
            o.title = "No Internet Connection!";
            o.bodyText = "Cannot load Coin Shop, Please Check Connection!";
            o.align = "center";
            o.func = {[box] {
                if (auto b = box->lock()) b->removeSelf();
            }};
            *box = createMsgBox(game, o);
        }
    }
    return true;
}

}  // namespace vz
