#pragma once
// A live skeleton and its animation state. Both lean on shared, read-only
// SkeletonData (engine/skeleton_data.h) and hold only what changes: the
// pose, the tint, and track 0's current and queued animations.
//
// One track, no crossfades: setting an animation replaces the pose at once.
// Each apply starts from the setup pose, so what the current animation does
// not key shows as set up.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton_data.h"

namespace vz {

class Skeleton {
public:
    explicit Skeleton(SkeletonDataPtr data);

    struct Bone {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        Affine world;  // bone space to skeleton space, after updateWorldTransform
    };
    struct Slot {
        Color color;
        const RegionAttachment* attachment = nullptr;  // none: the slot draws nothing
        std::string attachmentKey;
    };

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone> bones;
    std::vector<Slot> slots;

    // Multiplies every slot's colour.
    Color color;
    void setFColor(float r, float g, float b, float a = 1) { color = {r, g, b, a}; }

    void setToSetupPose();
    void updateWorldTransform();

    // Attachments are looked up in the skin, then in the default skin.
    void setSkin(std::shared_ptr<const Skin> skin);
    bool setSkin(const std::string& name);
    const std::shared_ptr<const Skin>& skin() const { return skin_; }
    // "" clears the slot; false when the slot or the attachment is unknown.
    bool setAttachment(const std::string& slot, const std::string& key);
    void setSlotAttachment(int slot, const std::string& key);
    const RegionAttachment* findAttachment(int slot, const std::string& key) const;

    const Bone* findBone(const std::string& name) const;

private:
    SkeletonDataPtr data_;
    std::shared_ptr<const Skin> skin_, default_;
};

// Track 0 of an animation state. Callbacks are queued as things happen and
// delivered in order during update(): start, named events and completions
// as the track time crosses them, end when an animation is replaced. A
// callback may set or queue animations on this state or destroy it; what is
// still queued for an animation that was replaced is dropped, except its end.
//
// A looping animation reports every cycle a step crosses, up to
// kMaxCycleEnds of them: an export can make a cycle arbitrarily short (or a
// caller a step arbitrarily long), and a frame must not walk millions of
// cycles. Past the cap, whole cycles in the middle of the step are skipped
// without callbacks; the rest of the cycle the step starts in and the start
// of the one it ends in are always reported.
//
// A missing or broken export (data not loaded) still keeps time: a name it
// does not have plays silently as a stand-in of kStandInSeconds without
// events, so users waiting on completions go on. Named events of a broken
// export come only from a stand-in built with standInSkeleton().
class AnimationState {
public:
    static constexpr int kMaxCycleEnds = 8;
    static constexpr float kStandInSeconds = 1;

    // Unknown animation names are reported to `log`.
    AnimationState(SkeletonDataPtr data, std::shared_ptr<Log> log);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces the current animation and drops the queue. An unknown name is
    // logged and changes nothing; returns whether it was found.
    bool setAnimation(const std::string& name, bool loop);
    // Plays after the current animation completes (a looping one: at the end
    // of the cycle in progress when the switch is due); at once when the
    // track is empty or its non-looping animation has already completed.
    bool addAnimation(const std::string& name, bool loop);
    // Ends the current animation and drops the queue.
    void clearTrack();

    // Advances the track time by `seconds` (negative counts as 0).
    void update(float seconds);
    // Poses the skeleton from the setup pose and the current animation,
    // mixed in by `alpha`: 1 is the animation's pose, 0 (or less) the setup
    // pose. Rotations mix the shorter way round; attachments follow the
    // animation whenever alpha is above 0.
    void apply(Skeleton& skeleton, float alpha = 1) const;

    bool hasAnimation() const { return current_.has_value(); }
    // "" when the track is empty.
    const std::string& animationName() const;
    bool loop() const { return current_ && current_->loop; }
    // Seconds since the current animation started.
    float trackTime() const;
    // Length of the current animation, 0 when none.
    float duration() const;
    // Until the end of the first cycle, never below 0.
    float timeLeft() const;
    size_t queued() const { return next_.size(); }

    // Each gets the name of the animation the callback is about.
    std::function<void(const std::string&animation)> onStart, onEnd, onComplete;
    std::function<void(const std::string& animation, const Event& event)> onEvent;

private:
    struct Entry {
        uint64_t id = 0;
        const Animation* animation = nullptr;
        bool loop = false;
        double time = 0;    // double: long loops add up many small steps
        bool fresh = true;  // not advanced yet: keys at time 0 are still ahead
    };
    struct Pending {
        enum Kind { Start, Event, Complete, End } kind;
        uint64_t entry;
        std::string animation;
        vz::Event event;
    };
    // The data's animation; for unloaded data a stand-in for any other name.
    const Animation* find(const std::string& name);
    Entry makeEntry(const Animation* a, bool loop);
    void begin(Entry e);
    void finishCurrent(bool replaced);
    // Queues what the current entry passes on its way to `to`.
    void collect(const Entry& e, double to);
    // The same for a looping entry, in cycle-local times: from `lo` in the
    // cycle it is in, across `ends` cycle ends, to `hi` in the last cycle.
    void collectCycles(const Entry& e, double lo, double hi, double ends);
    void drain();

    SkeletonDataPtr data_;
    std::shared_ptr<Log> log_;
    std::map<std::string, Animation> standIns_;  // nodes stay put: entries point at them
    std::optional<Entry> current_;
    std::deque<Entry> next_;
    std::deque<Pending> pending_;
    uint64_t nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vz
