#include "battle/defeat.h"

#include "battle/battle_actor.h"
#include "board/word_checker.h"
#include "board/word_finder.h"
#include "kit/msgbox.h"
#include "shell/analytics_events.h"
#include "shell/rewards.h"
#include "shell/services.h"

namespace vz {

// The route's own type, so a defeat can tell whether it is still its own:
// the next battle may have taken it before this one goes.
struct Defeat::LostVideo {
    Defeat* defeat;
    void operator()(VideoRoute route) const { defeat->lostVideo(route); }
};

Defeat::Defeat(Fight& fight) : fight_(fight), game_(fight.game) {
    previousLostVideo_ = game_.onVideoWithoutReward;
    game_.onVideoWithoutReward = LostVideo{this};
}

Defeat::~Defeat() {
    removeDialog();
    if (auto* mine = game_.onVideoWithoutReward.target<LostVideo>(); mine && mine->defeat == this)
        game_.onVideoWithoutReward = previousLostVideo_;
}

void Defeat::showGameOver() {
    if (dialog_) return;
    BattleValues& b = fight_.values;
    if (b.enemyProjectile) {
        b.enemyProjectile->pause();
        game_.eng.tweens.pauseNode(b.enemyProjectile->group.get());
        game_.eng.timers.pause(b.eImpact);
    }
    game_.eng.analytics->logEvent(event::levelFailed(game_.g.level));
    if (b.enemy) b.enemy->pause();
    if (b.player) b.player->pause();
    // The power-up bar's shield effect goes by its kind name.
    for (Group* layer : {fight_.effectsLayer.get(), fight_.fighters.get()})
        while (Node* shield = layer->find("powerupShield")) shield->removeSelf();

    SaveRecord& r = game_.loadedSettings;
    if (r.get(key::payReviveTicker) || r.get(key::videoReviveTicker)) {
        // One revive per run: this defeat is the last.
        r.set(key::payReviveTicker, false);
        r.set(key::videoReviveTicker, false);
        game_.writeSettings();
        endOverlay();
        return;
    }
    openDialog();
}

void Defeat::openDialog() {
    removeDialog();
    MsgBoxOptions o;
    o.width = 300, o.height = 300;
    o.messageType = "continue";
    o.func = {[this] { giveUp(); }, [this] { reviveByVideo(); }, [this] { reviveByCoins(); }};
    dialog_ = createMsgBox(game_, o);
    addSavingWord();
    // A key for each offer; Enter and Escape are the box's own.
    std::weak_ptr<Group> box = dialog_;
    keys_ = game_.eng.onKey([this, box](const std::string& key) {
        auto b = box.lock();
        if (!b || b->removed()) return false;
        const char* name = key == "v" ? "video" : key == "c" ? "coins" : nullptr;
        if (!name) return false;
        if (Node* n = b->find(name)) game_.eng.postTap(*n);
        return true;
    });
}

// The best word the last rack allowed, small under
// the dialog's text: nothing when the rack spelled none.
void Defeat::addSavingWord() {
    const BattleInProgress* battle = game_.battleInProgress();
    // Under the last offer, the coins button.
    Node* coins = dialog_->find("coins");
    if (!battle || !coins || !coins->parent() || game_.dictionary().size() == 0) return;
    std::vector<int> rack = battle->rackCodes();
    // Letters left in the input row were the rack's too.
    for (char c : battle->placedLetters())
        if (c >= 'a' && c <= 'z') rack.push_back(c - 'a' + 1);
    const WordFinder finder(game_.dictionary());
    const std::vector<FoundWord> best = finder.find(rack, 1, fight_.values.multiply);
    if (best.empty()) return;
    std::string word = best[0].word;
    for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
    auto line = game_.eng.newText("You could have played " + word + " for " + std::to_string(best[0].score) + ".",
                                  "Rubik-Regular.ttf", 10, 260, TextAlign::Center);
    line->name = "defeatSavingWord";
    line->color = Color{0.1f, 0.15f, 0.35f, 1};
    line->anchorY = 0;
    line->x = coins->x;
    line->y = coins->y + 20;  // just under the button, inside the frame
    coins->parent()->insert(line);
}

void Defeat::removeDialog() {
    if (keys_) game_.eng.removeListener(*keys_);
    keys_.reset();
    if (dialog_) dialog_->removeSelf();
    dialog_.reset();
}

void Defeat::giveUp() {
    game_.eng.analytics->logEvent(event::levelGameOver(game_.g.level));
    SaveRecord& r = game_.loadedSettings;
    r.set(key::payReviveTicker, false);
    r.set(key::videoReviveTicker, false);
    game_.writeSettings();
    removeDialog();
    endOverlay();
}

void Defeat::reviveByVideo() {
    game_.eng.analytics->logEvent(event::reviveVideo(game_.g.level));
    removeDialog();
    // Its reward goes to the warp scene through the router; its end without one, to lostVideo.
    awaitingVideo_ = true;
    showRewardedVideo(game_, VideoRoute::Revive);
}

void Defeat::reviveByCoins() {
    // The box has already raised payReviveTicker.
    Globals& g = game_.g;
    game_.eng.analytics->logEvent(event::reviveCoins(g.level));
    removeDialog();
    g.currency -= kReviveBasePrice * g.multipValueForCoinsRevive;
    g.multipValueForCoinsRevive += 1;
    // What was paid is kept even if the app goes during the warp.
    game_.loadedSettings.set(key::currency, g.currency);
    game_.writeSettings();
    if (Node* coins = fight_.view.find("currencyText"))
        if (auto* text = dynamic_cast<Text*>(coins)) changeText(*text, g.currency);
    game_.eng.scenes->gotoScene("refesher", {.effect = Effect::Fade, .time = kWarpFadeMs});
}

void Defeat::endOverlay() {
    game_.eng.scenes->showOverlay("gameOver", {.effect = Effect::Fade, .time = 400, .isModal = true});
}

void Defeat::lostVideo(VideoRoute route) {
    if (route != VideoRoute::Revive || !awaitingVideo_) {
        if (previousLostVideo_) previousLostVideo_(route);
        return;
    }
    awaitingVideo_ = false;
    openDialog();
}

}  // namespace vz
