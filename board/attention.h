#pragma once
// The attention pulse: after nine idle seconds, and about every 3.6 seconds
// after that, the swap button and the first locked slot throb in turn, each
// only while the player could afford what it offers. The hesitation count
// starts again when a rack letter is picked or the swap is asked for.
#include <memory>

#include "board/rack.h"
#include "engine/display.h"
#include "shell/game.h"

namespace vz {

class Attention {
public:
    static constexpr int kPulseAfter = 8;  // seconds counted before a pulse
    static constexpr int kAfterPulse = 7;  // where the count stands after one
    static constexpr int kSteps = 15;
    static constexpr double kTickMs = 1000, kStepMs = 100;
    static constexpr float kBig = 1.3f, kSmall = 0.9f;
    static constexpr double kSwapPulseCoins = 500;

    // Starts counting at once (`timerForHint`).
    Attention(Game& game, Rack& rack, std::shared_ptr<Node> swapButton);
    ~Attention();
    Attention(const Attention&) = delete;
    Attention& operator=(const Attention&) = delete;

    void reset() { counter_ = 0; }
    // Cancels the count and any pulse; the targets go back to full size.
    void stop();
    int counter() const { return counter_; }

private:
    void tick();
    void pulse();
    void step(int k, bool throb);
    std::shared_ptr<Node> target(bool swapTurn) const;

    Game& game_;
    Rack& rack_;
    std::shared_ptr<Node> swap_;
    int counter_ = 0;
    bool swapNext_ = true;
    TimerId timer_ = 0, steps_ = 0;
    std::weak_ptr<Node> pulsing_;
    Lifetime life_;
};

}  // namespace vz
