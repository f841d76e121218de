/*
 * Shows the coin shop over the current screen and pays coins for a rewarded video or for a visit
 * to a social page. A video pays through the callback the overlay leaves in the game's
 * adFunctionInCoins; a visit is remembered when its page opens and pays when the app resumes. Both
 * ways raise the live balance, refresh the counter and save. The scene builds its nodes and key
 * listener in create, starts its frame and resume listeners in show, and gives them up across hide
 * and destroy, so the overlay is not called after it has gone.
 */
#include "screens/coin_shop.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/scroll_view.h"
#include "kit/coin_counter.h"
#include "kit/image_button.h"
#include "kit/msgbox.h"
#include "shell/rewards.h"
#include "shell/services.h"

namespace vz {

namespace {

const std::string kDir = "images/coinShop/";
constexpr float kDesignHeight = 568;
constexpr float kFrameW = 320, kFrameH = 444, kTitleH = 40, kEdgeH = 30;
// The content is 160 taller than the visible list, and that difference is how far it scrolls.
constexpr float kListH = 440, kListContentH = 600;
constexpr float kSocialW = 130, kSocialH = 90;
const Color kHeader{0.09f, 0.11f, 0.17f, 1};
// In turn: a page that cannot pay when the shop is built, a page just paid for, and a video that
// is not ready.
constexpr float kInactiveAlpha = 0.75f, kSpentAlpha = 0.5f, kNoVideoAlpha = 0.5f;

struct Network {
    const char* name;  // of the button
    const char* image;
    FlagKey flag;
    // A pointer to member, so the address is read from the game's config at the moment of the
    // visit.
    std::string GameConfig::*url;
};

// The order fixes more than the look: the position here is the index into social_, active_ and
// pressed_, and gives each button its row and column.
const std::array<Network, 4> kNetworks = {{
    {"coinShopFacebook", "btnFacebook.png", key::viewFacebook, &GameConfig::facebookUrl},
    {"coinShopTwitter", "btnTwitter.png", key::viewTwitter, &GameConfig::twitterUrl},
    {"coinShopInstagram", "btnInstagram.png", key::viewInstagram, &GameConfig::instagramUrl},
    {"coinShopTwitch", "btnTwitch.png", key::viewTwitch, &GameConfig::twitchUrl},
}};
// Positions in kNetworks; they must move with the rows there.
constexpr size_t kInstagram = 2, kTwitch = 3;

class CoinShopOverlay;

// The 150 coins of a video no other benefit asked for; cleared on the way
// out only while it is still this overlay's.
struct CoinsSlot {
    // Not owned. The overlay's destroy empties the slot while it still points to that overlay, so
    // the pointer does not outlive it there.
    CoinShopOverlay* owner;
    void operator()() const;
};

// The overlay and the state of its offers. The flags in loadedSettings say which pages are spent,
// while active_, pressed_ and pending_ follow the taps and the visit under way in this showing.
class CoinShopOverlay : public Scene {
public:
    explicit CoinShopOverlay(Game& game) : game_(game) {}

    void create(const Params&) override {
        // Must come before buildSocial, which reads the answer to decide which pages can pay.
        game_.g.isOnline = testNetworkConnection(game_);
        // A visit left from before this create must not pay in the new showing.
        pending_.reset();

        const float w = game_.eng.contentWidth(), h = game_.eng.contentHeight();
        auto dim = make<Rect>(w, h);
        dim->name = "coinShopDim";
        dim->bleed = Bleed::Extend;
        dim->x = w / 2, dim->y = h / 2;
        dim->fill = {0, 0, 0, 1};
        dim->alpha = 0.5f;
        // Takes every touch that falls through to the dimmer, so the screen below does not react.
        dim->addTouch([](TouchEvent&) { return true; });
        view->insert(dim);

        // Laid out for the tall screen, shrunk whole onto a short one.
        layout_ = make<Group>();
        // A content height of 480 gives 480 / 568, about 0.85; anything from 568 up stays at 1, so
        // the layout is never enlarged.
        const float s = std::min(1.0f, h / kDesignHeight);
        layout_->xScale = layout_->yScale = s;
        layout_->x = (w - kFrameW * s) / 2;
        view->insert(layout_);

        const float titleTop = 54, frameTop = titleTop + kTitleH;
        // The shop's own header: the counter below it must not show through.
        auto header = make<Rect>(w / s, titleTop + 8);
        header->anchorX = header->anchorY = 0;
        // Undoes the group's offset and scale, as the width w / s does, so the header starts at
        // the screen's left edge and spans its full width.
        header->x = -layout_->x / s;
        header->fill = kHeader;
        header->bleed = Bleed::Extend;
        layout_->insert(header);
        auto frame = make<Image>(kDir + "bgCoinMenuMiddle.png", kFrameW, kFrameH);
        frame->name = "coinShopFrame";
        frame->x = kFrameW / 2, frame->y = frameTop + kFrameH / 2;
        layout_->insert(frame);
        auto edge = make<Image>("images/power up/equipMenuBoxBottom.png", kFrameW, kEdgeH);
        // Overlaps the frame by 4, which leaves no gap between the two images.
        edge->x = kFrameW / 2, edge->y = frameTop + kFrameH - 4 + kEdgeH / 2;
        layout_->insert(edge);
        auto title = make<Image>(kDir + "uiVorrikCoinsTitle.png", kFrameW, kTitleH);
        title->x = kFrameW / 2, title->y = titleTop + kTitleH / 2;
        layout_->insert(title);

        auto list = make<ScrollView>(kFrameW, kListH, true);
        list->name = "coinShopList";
        list->y = frameTop + (kFrameH - kListH) / 2;
        layout_->insert(list);
        Group& content = list->content();
        // The list's full height, so it scrolls as far as its design says.
        auto extent = make<Rect>(kFrameW, kListContentH);
        extent->anchorX = extent->anchorY = 0;
        extent->alpha = 0;
        content.insert(extent);
        buildVideo(content);
        buildSocial(content);

        buildCounter();
        buildClose();
        // Placed in the list's content, so it shares the buttons' coordinates and scrolls with
        // them. It takes no touches, or it would cover the button it surrounds.
        focus_ = make<Rect>(10, 10);
        focus_->name = "coinShopFocus";
        focus_->fill = {0, 0, 0, 0};
        focus_->stroke = {1, 0.85f, 0.2f, 1};
        focus_->strokeWidth = 3;
        focus_->touchEnabled = false;
        focus_->visible = false;
        content.insert(focus_);

        // Replaces whatever callback was there; from now on the coins of a video go to this
        // overlay.
        game_.adFunctionInCoins = CoinsSlot{this};
        keys_ = game_.eng.onKey([this](const std::string& k) { return onKey(k); });
    }

    void show(ScenePhase phase, const Params&) override {
        // The listeners start only once the overlay is fully shown. The id checks below keep a
        // repeated show from adding them twice.
        if (phase != ScenePhase::Did) return;
        refreshCounter();
        // The balance and the video's readiness can change outside this overlay, so both are read
        // again on each frame.
        if (!frame_) frame_ = game_.eng.onFrame([this](double) { refreshCounter(); });
        if (!resume_)
            resume_ = game_.eng.onSystem([this](SystemEvent e) {
                if (e == SystemEvent::Resume) backInGame();
            });
    }

    void hide(ScenePhase phase) override {
        if (phase == ScenePhase::Will) {
            // Visits stop paying as soon as the overlay starts to leave, while the counter keeps
            // up until it is gone.
            stopListening(resume_);
        } else {
            stopListening(frame_);
        }
    }

    void destroy() override {
        // Repeats what hide does, in case destroy comes without it; an id already stopped is 0 and
        // is passed over.
        stopListening(resume_);
        stopListening(frame_);
        stopListening(keys_);
        // The target is null if the slot is empty or holds another kind of function, and the owner
        // differs if a newer overlay has filled it. In either case it is left alone.
        if (auto* slot = game_.adFunctionInCoins.target<CoinsSlot>(); slot && slot->owner == this)
            game_.adFunctionInCoins = nullptr;
    }

    void videoReward() {
        // The balance must be raised before the save, which copies it into the record.
        game_.g.currency += kVideoCoins;
        refreshCounter();
        saveCoinShop(game_);
    }

private:
    // Takes the id by reference and zeroes it, so a second call does nothing and a later show can
    // register again.
    void stopListening(ListenerId& id) {
        if (id) game_.eng.removeListener(id);
        id = 0;
    }

    void buildVideo(Group& content) {
        ImageButtonOptions o;
        o.id = "coinShopVideo";
        o.defaultFile = kDir + "btnVorrikCoinWatchVideoUp.png";
        o.overFile = kDir + "btnVorrikCoinWatchVideoDown.png";
        o.width = 147, o.height = 43;
        o.onPress = [this] { game_.playSound("buttonTap"); };
        o.onRelease = [this] {
            // The flag is read again on release, because it may have changed since the button was
            // last brought up to date.
            if (game_.g.vidLetterOk) showRewardedVideo(game_, VideoRoute::Coins);
        };
        video_ = newImageButton(game_, std::move(o));
        video_->x = kFrameW / 2, video_->y = 50;
        content.insert(video_);
        followVideo();
    }

    // Ready or not, as the advert service last said.
    void followVideo() {
        video_->enabled = game_.g.vidLetterOk;
        video_->alpha = video_->enabled ? 1.0f : kNoVideoAlpha;
    }

    void buildSocial(Group& content) {
        const SaveRecord& r = game_.loadedSettings;
        for (size_t i = 0; i < kNetworks.size(); ++i) {
            const Network& n = kNetworks[i];
            auto b = make<Image>(kDir + n.image, kSocialW, kSocialH);
            b->name = n.name;
            // Even positions go left and odd ones right, 20 apart. Position 0 is centred at x 85,
            // y 165, and position 3 at x 235, y 285.
            b->x = i % 2 == 0 ? kFrameW / 2 - 10 - kSocialW / 2 : kFrameW / 2 + 10 + kSocialW / 2;
            b->y = 165 + static_cast<float>(i / 2) * (kSocialH + 30);
            // Settled once while building: a shop opened offline keeps its pages inactive until it
            // is built again.
            active_[i] = game_.g.isOnline && !r.get(n.flag);
            if (!active_[i]) b->alpha = kInactiveAlpha;
            // A raw pointer, because the listener belongs to the image: a shared one would make
            // the image keep itself alive.
            Image* self = b.get();
            b->addTouch([this, i, self](TouchEvent& e) { return onSocialTouch(i, *self, e); });
            content.insert(b);
            social_[i] = b;
        }
        // Instagram's reward spent: Twitch, the last offer left on its row, takes the middle.
        if (r.get(key::viewInstagram) && !r.get(key::viewTwitch)) {
            social_[kTwitch]->x = kFrameW / 2;
            // It would sit half under Twitch.
            social_[kInstagram]->visible = false;
        }
    }

    // Follows one button's touch from press to release. pressed_ is set on Began and cleared by a
    // drag, a cancel or the release, so a release counts only if its press began here and never
    // moved.
    bool onSocialTouch(size_t i, Image& b, TouchEvent& e) {
        switch (e.phase) {
            case TouchPhase::Began:
                b.xScale = b.yScale = 0.9f;
                pressed_[i] = true;
                game_.eng.stage->setFocus(&b, e.id);
                return true;
            case TouchPhase::Moved:
                b.xScale = b.yScale = 1;
                // A drag is the list's scroll, not a visit.
                if (ScrollView* sv = enclosingScrollView(&b); pressed_[i] && sv) {
                    pressed_[i] = false;
                    sv->takeFocus(e);
                }
                return true;
            case TouchPhase::Cancelled:
                b.xScale = b.yScale = 1;
                pressed_[i] = false;
                game_.eng.stage->setFocus(nullptr, e.id);
                return true;
            case TouchPhase::Ended: {
                b.xScale = b.yScale = 1;
                const bool began = pressed_[i];
                pressed_[i] = false;
                game_.eng.stage->setFocus(nullptr, e.id);
                const Network& n = kNetworks[i];
                // The saved flag is checked besides active_, because a visit sets the flag at once
                // while active_ stays true until the thank-you box is dismissed.
                if (began && active_[i] && b.contentBounds().contains({e.x, e.y}) && !game_.loadedSettings.get(n.flag))
                    visit(i);
                return true;
            }
        }
        return true;
    }

    void visit(size_t i) {
        const Network& n = kNetworks[i];
        // Spent from the tap on, so a second tap opens nothing; the file has it with the reward.
        game_.loadedSettings.set(n.flag, true);
        // Set before the page opens, so the visit is on record by the time the app can come back.
        // There is room for one: a later visit replaces it.
        pending_ = i;
        game_.eng.links->openUrl(game_.config.*n.url);
    }

    // The player is back from the background: a visit begun here pays.
    void backInGame() {
        // Taken and cleared first, so one visit pays once; a resume with no visit behind it ends
        // here.
        std::optional<size_t> visited = pending_;
        pending_.reset();
        if (!visited) return;
        game_.loadedSettings.set(kNetworks[*visited].flag, true);
        game_.g.currency += kVisitCoins;
        refreshCounter();
        saveCoinShop(game_);
        game_.writeSettings();
        MsgBoxOptions o;
        o.width = 300, o.height = 200;
        o.messageType = "ok";
        o.title = "Thanks!";
        o.bodyText = "Here's 250 coins, Enjoy!";
        o.align = "center";
        // The callback must close a box that does not exist yet, so it holds this shared slot,
        // which is filled once createMsgBox returns. The slot's pointer is weak, so the callback
        // does not keep its own box alive.
        auto box = std::make_shared<std::weak_ptr<Group>>();
        std::weak_ptr<Image> button = social_[*visited];
        size_t i = *visited;
        std::weak_ptr<const int> alive = life_;
        o.func = {[this, box, button, i, alive] {
            if (auto b = button.lock()) b->alpha = kSpentAlpha;
            // The box may be dismissed after the overlay is gone. The member is touched only while
            // life_ still exists; the button is guarded by its own weak pointer.
            if (!alive.expired()) active_[i] = false;
            if (auto b = box->lock()) b->removeSelf();
        }};
        *box = createMsgBox(game_, o);
    }

    void buildCounter() {
        auto counter = make<Group>();
        counter->name = "coinShopCounter";
        counter->x = kFrameW / 2, counter->y = 28;
        auto bar = make<Image>("images/uiCoinBar.png", 94, 53);
        bar->name = "coinShopCoinBar";
        bar->addTouch([this](TouchEvent& e) { return goToCoinShop(game_, e); });
        counter->insert(bar);
        auto coin = make<Image>("images/icnLootCoin.png", 20, 20);
        coin->x = -27, coin->y = -1;
        counter->insert(coin);
        auto badge = make<Image>("images/btnCoinShop.png", 10, 10);
        badge->x = -20, badge->y = 6;
        counter->insert(badge);
        coinText_ = game_.eng.newText(numberText(game_.g.currency), "Rubik-Black.ttf", 15);
        coinText_->name = "coinShopCoins";
        coinText_->color = {0, 0, 0, 1};
        coinText_->x = 9, coinText_->y = -1;
        counter->insert(coinText_);
        layout_->insert(counter);
    }

    // Serves the video button too, so every caller also brings its readiness up to date.
    void refreshCounter() {
        changeText(*coinText_, game_.g.currency);
        followVideo();
    }

    void buildClose() {
        ImageButtonOptions c = closeButtonOptions("coinShopClose");
        c.onPress = [this] { game_.playSound("buttonTap"); };
        c.onRelease = [this] { game_.eng.scenes->hideOverlay(Effect::Fade, 400); };
        close_ = newImageButton(game_, std::move(c));
        close_->x = kFrameW - 47.0f / 2 - 6, close_->y = 28;
        layout_->insert(close_);
    }

    // The focus walks a grid: the video on top, the social pages two by two.
    Node* focusTarget() {
        if (focusRow_ == 0) return video_.get();
        // Rows 1 and 2 hold the pages: row 2, column 1 gives (2 - 1) * 2 + 1 = 3, Twitch. Row 0 is
        // the video in either column.
        size_t i = static_cast<size_t>((focusRow_ - 1) * 2 + focusCol_);
        // When Instagram is hidden, Twitch stands alone in the middle, so both columns of that row
        // lead to it.
        if (!social_[i]->visible) i = i == kInstagram ? kTwitch : i;
        return social_[i].get();
    }

    void showFocus() {
        Node* n = focusTarget();
        // The ring is 8 larger than its target each way, which leaves 4 on every side.
        focus_->setSize(n->width() + 8, n->height() + 8);
        focus_->x = n->x, focus_->y = n->y;
        focus_->visible = true;
        focus_->toFront();
    }

    // Escape closes, arrows move the focus, Enter picks what it is on.
    bool onKey(const std::string& k) {
        if (k == "Escape") {
            // Posts a tap on the button instead of closing directly, so the button's own handlers
            // run as they do for a finger.
            game_.eng.postTap(*close_);
        } else if (k == "Up" || k == "Down" || k == "Left" || k == "Right") {
            // The first arrow press only shows the ring where it is; later ones move it, and it
            // stops at the edges without wrapping round.
            if (focus_->visible) {
                if (k == "Up") focusRow_ = std::max(0, focusRow_ - 1);
                if (k == "Down") focusRow_ = std::min(2, focusRow_ + 1);
                if (k == "Left") focusCol_ = 0;
                if (k == "Right") focusCol_ = 1;
            }
            showFocus();
        } else if (k == "Enter") {
            // The first Enter shows where the focus is; the next one picks.
            if (focus_->visible)
                game_.eng.postTap(*focusTarget());
            else
                showFocus();
        }
        // A modal overlay: no key reaches the screen under it.
        return true;
    }

    Game& game_;
    std::shared_ptr<Group> layout_;
    std::shared_ptr<ImageButton> video_, close_;
    std::array<std::shared_ptr<Image>, 4> social_;
    // active_ says a page could still pay when the shop was built; pressed_ that a touch began on
    // it and has not turned into a drag.
    std::array<bool, 4> active_{}, pressed_{};
    // The page opened and not yet paid for, as an index into kNetworks; empty when no visit is
    // under way.
    std::optional<size_t> pending_;
    std::shared_ptr<Text> coinText_;
    std::shared_ptr<Rect> focus_;
    // The column is kept while the focus is on the video, so Down returns to the side it left.
    int focusRow_ = 0, focusCol_ = 0;
    ListenerId frame_ = 0, resume_ = 0, keys_ = 0;
    // Goes with the overlay: a box it opened may outlive it.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// Defined down here because it calls into CoinShopOverlay, which is only declared where the struct
// stands.
void CoinsSlot::operator()() const { owner->videoReward(); }

}  // namespace

void saveCoinShop(Game& game) {
    // The live balance is copied into the record before the write; without this line the settings
    // would be written with the older amount.
    game.loadedSettings.set(key::currency, game.g.currency);
    game.writeSettings();
}

std::unique_ptr<Scene> newCoinShopOverlay(Game& game) { return std::make_unique<CoinShopOverlay>(game); }

}  // namespace vz
