#include "effects/lootbox.h"

#include "effects/kinds.h"
#include "engine/log.h"

namespace vz {

namespace {
constexpr float kMarkX = 225;
constexpr double kSlideMsPerSecond = 800;  // slide time per second of "move"
constexpr int kLootboxStep = 8;

}  // namespace

Lootbox::Lootbox(const EffectContext& ctx)
    : EffectActor(ctx, {.kind = "lootbox",
                        .exportFile = "lootbox.json",
                        .imageFolder = "images/lootbox/",
                        .scale = 0.15f,
                        .position = {225, 187.5f},
                        .firstAnimation = "move"}) {
    // Only the end of "open" counts, not its start or the "open" event.
    state().onComplete = [this](const std::string& animation) {
        if (animation == "open") reportPrize();
    };
}

void Lootbox::move() {
    state().setAnimation("move", false);
    TweenProps to;
    to.x = kMarkX;
    TweenParams how;
    how.time = duration() * kSlideMsPerSecond;
    std::weak_ptr<EffectActor> weak = weak_from_this();
    how.onComplete = [weak] {
        if (auto self = weak.lock()) static_cast<Lootbox&>(*self).arrive();
    };
    game_.eng.tweens.to(group, to, how);
}

void Lootbox::arrive() {
    if (removed()) return;
    if (game_.loadedSettings.tutorialSeen(kLootboxStep) || !hooks_->tutorialFunction) {
        open();
        return;
    }
    std::weak_ptr<EffectActor> weak = weak_from_this();
    Game* game = &game_;
    hooks_->tutorialFunction(kLootboxStep, [weak, game] {
        if (auto self = weak.lock()) static_cast<Lootbox&>(*self).open();
        // Shown is shown, even if the box went meanwhile; the battle's next save keeps it.
        game->loadedSettings.markTutorialSeen(kLootboxStep);
    });
}

void Lootbox::open() {
    auto keep = weak_from_this().lock();  // getPrize may drop the last reference
    if (!state().setAnimation("open", false)) {
        // Nothing would ever finish opening: hand the reward on now rather than stall the level.
        game_.eng.log->warn("lootbox has no \"open\" animation; the prize follows at once");
        reportPrize();
        return;
    }
    state().addAnimation("idleOpen", true);
}

void Lootbox::close() {
    state().setAnimation("close", false);
    state().addAnimation("move", true);
}

void Lootbox::remove() {
    if (removed()) return;
    EffectActor::remove();
    rewind();
    pause();
}

void Lootbox::reportPrize() {
    if (prized_ || removed()) return;
    prized_ = true;
    if (hooks_->getPrize) hooks_->getPrize();
}

std::shared_ptr<EffectActor> makeLootbox(const EffectContext& ctx) { return spawnEffect<Lootbox>(ctx); }

}  // namespace vz
