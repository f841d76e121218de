#include "board/attention.h"

#include <memory>

#include "board/letters.h"

namespace vz {

namespace {
const char* const kTag = "attentionPulse";
}

Attention::Attention(Game& game, Rack& rack, std::shared_ptr<Node> swapButton)
    : game_(game), rack_(rack), swap_(std::move(swapButton)) {
    timer_ = game_.eng.timers.every(kTickMs, 0, life_.guard([this] { tick(); }));
}

Attention::~Attention() { stop(); }

void Attention::stop() {
    Engine& eng = game_.eng;
    eng.timers.cancel(timer_);
    eng.timers.cancel(steps_);
    timer_ = steps_ = 0;
    eng.tweens.cancelTag(kTag);
    if (auto n = pulsing_.lock()) n->xScale = n->yScale = 1.0f;
    pulsing_.reset();
}

void Attention::tick() {
    if (++counter_ <= kPulseAfter) return;
    counter_ = kAfterPulse;
    pulse();
}

std::shared_ptr<Node> Attention::target(bool swapTurn) const {
    if (swapTurn) return swap_;
    for (int n = 1; n <= kRackSize; ++n)
        if (rack_.slot(n).id == kLockedSlot) return rack_.slot(n).image;
    return nullptr;
}

void Attention::pulse() {
    const bool swapTurn = swapNext_;
    swapNext_ = !swapNext_;
    const double coins = game_.g.currency;
    // Only what the player can pay for throbs; the timing runs on either way.
    const bool throb = swapTurn ? coins >= kSwapPulseCoins : coins >= Rack::unlockPrice(game_.g.lock);
    pulsing_ = throb ? target(swapTurn) : nullptr;
    game_.eng.timers.pause(timer_);
    auto k = std::make_shared<int>(0);
    steps_ = game_.eng.timers.every(kStepMs, kSteps, life_.guard([this, k, throb] { step(++*k, throb); }));
    step(0, throb);
}

// Step 0 starts the pulse, 1-14 follow it, and step 15 returns the target to
// its size and lets the count run again.
void Attention::step(int k, bool throb) {
    auto node = throb ? pulsing_.lock() : nullptr;
    if (k < kSteps) {
        if (node) {
            const float s = k % 2 == 0 ? kBig : kSmall;
            game_.eng.tweens.to(node, {.xScale = s, .yScale = s}, {.time = kStepMs, .tag = kTag});
        }
        return;
    }
    steps_ = 0;
    if (node) game_.eng.tweens.to(node, {.xScale = 1.0f, .yScale = 1.0f}, {.time = kStepMs, .tag = kTag});
    // A timer, not the tween's end: a locked slot bought meanwhile takes its
    // picture, and its tween, with it.
    game_.eng.timers.after(kStepMs, life_.guard([this] {
        pulsing_.reset();
        game_.eng.timers.resume(timer_);
    }));
}

}  // namespace vz
