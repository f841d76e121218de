/*
 * Lets the player choose a letter for one rack slot. Touches and typed keys meet in the same
 * button handlers, which keep a single selected code and pass each change to the battle at once,
 * so the slot follows the choice while the overlay is open. Check therefore only closes, while
 * cancel first puts the starting code back. Both end in close, which stops the keys, hides the
 * overlay and tells the battle whether a letter was chosen.
 */
#include "board/letter_chooser.h"

#include <array>
#include <string>

#include "board/letters.h"
#include "kit/art.h"
#include "kit/image_button.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr double kGrowMs = 300, kCloseMs = 100, kShieldBackMs = 50;
constexpr float kVeilAlpha = 0.5f;
constexpr float kPanelH = 330;
constexpr float kKeyPitch = 46, kKeyBedTop = 56;  // where the panel's art lays its key bed
// The art's sizes, for stand-ins while an image is missing: a key wider than
// the pitch would lie over its neighbour and take its taps.
constexpr float kKeySize = 42, kPanelW = 300, kButtonW = 100, kButtonH = 40;
constexpr int kKeysPerRow = 6;
constexpr float kButtonGap = 30;  // from the panel's bottom edge to the buttons' middles

// Code 3 gives C, so its resting picture ends in btnWildCardLetterCUp.png.
std::string keyFile(int code, bool down) {
    const char l = static_cast<char>('A' + code - 1);
    return down ? std::string("images/wildCard/down/btnWildCardLetter") + l + "Down.png"
                : std::string("images/wildCard/up/btnWildCardLetter") + l + "Up.png";
}

class LetterChooser : public Scene {
public:
    explicit LetterChooser(Game& game) : game_(game) {}
    // Covers an overlay destroyed without close: the key listener holds this object's address.
    ~LetterChooser() override { stopKeys(); }

    void create(const Params& p) override {
        slot_ = p.value("slot", 0);
        pts_ = p.value("pts", false);
        start_ = p.value("start", kWildCard);
        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight();
        // Centres panel and buttons as one block 330 + 30 + 20 = 380 high, so the panel's top lies
        // 190 above the middle.
        const float cx = w / 2, top = h / 2 - (kPanelH + kButtonGap + 20) / 2;

        auto veil = make<Rect>(w, h);
        veil->name = "chooserVeil";
        veil->bleed = Bleed::Extend;
        veil->fill = {0, 0, 0, 1};
        veil->alpha = kVeilAlpha;
        veil->x = cx, veil->y = h / 2;
        // Takes the touches that miss the keys and buttons, so they don't reach the board below.
        veil->addTouch([](TouchEvent&) { return true; });
        view->insert(veil);
        auto panel = artImage(game_, "images/wildCard/uiWildCardMenu.png", kPanelW, kPanelH);
        panel->name = "chooserPanel";
        panel->x = cx, panel->y = top + kPanelH / 2;
        view->insert(panel);

        // Middle of the first column: five pitches of 46 span 230, so it lies 115 left of the
        // centre.
        const float left = cx - kKeyPitch * (kKeysPerRow - 1) / 2;
        for (int code = kFirstLetter; code <= kLastLetter; ++code) {
            const int i = code - 1;
            ImageButtonOptions o;
            o.id = std::string("chooserKey") + static_cast<char>('A' + i);
            o.defaultFile = keyFile(code, false);
            o.overFile = keyFile(code, true);
            o.fallbackWidth = o.fallbackHeight = kKeySize;
            o.onRelease = [this, code] { touchKey(code); };
            auto key = newImageButton(game_, std::move(o));
            // The code for H is 8, so i is 7: second column, second row. The last row holds just Y
            // and Z, at the left.
            key->x = left + kKeyPitch * static_cast<float>(i % kKeysPerRow);
            key->y = top + kKeyBedTop + kKeyPitch / 2 + kKeyPitch * static_cast<float>(i / kKeysPerRow);
            key->xScale = key->yScale = 0.01f;
            game_.eng.tweens.to(key, {.xScale = 1.0f, .yScale = 1.0f}, {.time = kGrowMs});
            view->insert(key);
            keys_[static_cast<size_t>(i)] = key;
        }

        const float buttonsY = top + kPanelH + kButtonGap - 10;
        cancel_ = button("chooserCancel", "images/btnCancelUp.png", "images/btnCancelDown.png", cx - 60, buttonsY,
                         [this] { cancel(); });
        check_ = button("chooserCheck", "images/btnWildCardCheckUp.png", "images/btnWildCardCheckDown.png", cx + 60,
                        buttonsY, [this] { confirm(); });

        // Runs after the keys are built, since touchKey changes a key's picture. It also sends the
        // code to the battle, as a touch would.
        const int typed = p.value("letter", 0);
        if (isLetterCode(typed)) touchKey(typed);
        keyListener_ = game_.eng.onKey([this](const std::string& k) { return key(k); });
    }

private:
    std::shared_ptr<ImageButton> button(const char* id, const char* up, const char* down, float x, float y,
                                        std::function<void()> act) {
        ImageButtonOptions o;
        o.id = id;
        o.defaultFile = up;
        o.overFile = down;
        o.fallbackWidth = kButtonW, o.fallbackHeight = kButtonH;
        o.onRelease = std::move(act);
        auto b = newImageButton(game_, std::move(o));
        b->x = x, b->y = y;
        view->insert(b);
        return b;
    }

    // Modal: while it is up no key reaches the board.
    bool key(const std::string& k) {
        // Once closing has begun, keys are no longer held back.
        if (closing_) return false;
        // A typed key becomes a tap on its button, so it follows the same path as a finger; c taps
        // entry 2.
        if (k.size() == 1 && k[0] >= 'a' && k[0] <= 'z')
            game_.eng.postTap(*keys_[static_cast<size_t>(k[0] - 'a')]);
        else if (k == "Enter")
            game_.eng.postTap(*check_);
        else if (k == "Escape")
            game_.eng.postTap(*cancel_);
        return true;
    }

    // Swaps the resting picture, so a selected key goes on looking pressed after its release.
    void showKey(int code, bool selected) {
        ImageButton& b = *keys_[static_cast<size_t>(code - 1)];
        b.upImage().path = keyFile(code, selected);
    }

    // Does nothing when no battle is in progress.
    void setTarget(int code) {
        if (BattleInProgress* battle = game_.battleInProgress()) battle->chooserCode(slot_, code);
    }

    // A second touch on the selected key takes the choice back. A drop
    // tile keeps its mark: the letter chosen after a change of mind is
    // still the drop tile's.
    void touchKey(int code) {
        if (closing_) return;
        // With a start code of 27, touching C sends 3, then E sends 5, and E again sends 27 and
        // leaves nothing selected.
        if (selected_ == code) {
            showKey(code, false);
            selected_ = 0;
            setTarget(start_);
            return;
        }
        if (selected_) showKey(selected_, false);
        selected_ = code;
        showKey(code, true);
        setTarget(code);
    }

    // Clearing the selection makes close report that no letter was chosen.
    void cancel() {
        if (closing_) return;
        selected_ = 0;
        setTarget(start_);
        close();
    }

    // The battle already has the code from the last pick. With nothing selected the slot is back
    // at its start code, and this reports the same as cancel.
    void confirm() {
        if (closing_) return;
        close();
    }

    void close() {
        // Set first, so a second tap during the fade can't close or report twice.
        closing_ = true;
        stopKeys();
        if (Node* shield = game_.eng.stage->find("powerupShield")) {
            if (auto n = shield->shared_from_this()) game_.eng.tweens.to(n, {.alpha = 1.0f}, {.time = kShieldBackMs});
        }
        game_.eng.scenes->hideOverlay(Effect::Fade, kCloseMs);
        if (BattleInProgress* battle = game_.battleInProgress()) battle->chooserClosed(slot_, selected_ != 0, pts_);
    }

    // May be called twice, by close and then by the destructor: the zeroed id turns the second
    // call into nothing.
    void stopKeys() {
        if (keyListener_) game_.eng.removeListener(keyListener_);
        keyListener_ = 0;
    }

    Game& game_;
    // selected_ is 0 while no key is chosen, which works because letter codes begin at 1.
    int slot_ = 0, start_ = kWildCard, selected_ = 0;
    // pts_ isn't used here, only handed back to the battle on closing.
    bool pts_ = false, closing_ = false;
    // Indexed by code - 1, so A is entry 0.
    std::array<std::shared_ptr<ImageButton>, kLastLetter> keys_;
    std::shared_ptr<ImageButton> cancel_, check_;
    ListenerId keyListener_ = 0;
};

}  // namespace

std::unique_ptr<Scene> newLetterChooserOverlay(Game& game) { return std::make_unique<LetterChooser>(game); }

}  // namespace vz
