/*
 * Poses a bone hierarchy and plays a single track of animations over it. AnimationState::update
 * advances the current entry's time and puts the events, completions, starts and ends it meets
 * into pending_; drain then hands them to the callbacks. AnimationState::apply is a separate step:
 * it resets a Skeleton to its setup pose and writes the sampled timelines into its bones and
 * slots. It leaves Bone::world as it was, so updateWorldTransform has to follow before world
 * matrices are read. State and skeleton must share one SkeletonData object, since timelines
 * address bones and slots by index.
 */
#include "engine/skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"

namespace vz {

namespace {

// Negative and NaN lengths play as 0.
double lengthOf(const Animation& a) { return a.duration > 0 ? a.duration : 0.0; }

// Where `time` falls within its cycle of length `d` (> 0). Exact, so a step
// that ends where the next one starts shares the boundary to the bit.
double phaseOf(double time, double d) { return std::fmod(std::max(0.0, time), d); }

// Which cycle `time` is in, a whole number kept in a double: with a tiny
// length it can be beyond any integer type.
double cycleOf(double time, double phase, double d) { return std::round((std::max(0.0, time) - phase) / d); }

// Narrowing a double beyond float's range is undefined, so such values are pinned to the largest
// float of their sign. NaN fails both comparisons and stays NaN.
float toFloat(double v) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(v > kMax ? kMax : v < -kMax ? -kMax : v);
}

}  // namespace

// ---- Skeleton ----

Skeleton::Skeleton(SkeletonDataPtr data) : data_(data ? std::move(data) : std::make_shared<SkeletonData>()) {
    // Both skins have to be in place before setToSetupPose below, which resolves the setup
    // attachments through them.
    default_ = data_->defaultSkin();
    skin_ = default_;
    // Bones and slots run parallel to the data's lists, so an index found in the data addresses
    // both.
    bones.resize(data_->bones.size());
    slots.resize(data_->slots.size());
    setToSetupPose();
    updateWorldTransform();
}

// Restores local pose, slot tint and attachments only. Bone::world, the chosen skin and the
// skeleton's own colour stay as they are.
void Skeleton::setToSetupPose() {
    for (size_t i = 0; i < bones.size(); ++i) {
        const BoneData& d = data_->bones[i];
        Bone& b = bones[i];
        b.x = d.x, b.y = d.y, b.rotation = d.rotation, b.scaleX = d.scaleX, b.scaleY = d.scaleY;
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].color = data_->slots[i].color;
        setSlotAttachment(static_cast<int>(i), data_->slots[i].attachment);
    }
}

void Skeleton::updateWorldTransform() {
    // Parents come before their children in the data, so one pass suffices.
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone& b = bones[i];
        Affine local = poseTransform(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        int parent = data_->bones[i].parent;
        // A bone without a parent has a negative index, and its local transform already is its
        // skeleton-space one.
        b.world = parent >= 0 ? bones[static_cast<size_t>(parent)].world * local : local;
    }
}

const RegionAttachment* Skeleton::findAttachment(int slot, const std::string& key) const {
    if (key.empty()) return nullptr;
    const RegionAttachment* a = skin_ ? skin_->find(slot, key) : nullptr;
    if (!a && default_ && default_ != skin_) a = default_->find(slot, key);
    return a;
}

void Skeleton::setSlotAttachment(int slot, const std::string& key) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return;
    Slot& s = slots[static_cast<size_t>(slot)];
    // An unchanged key that already resolved needs no new lookup, so posing every frame stays
    // cheap. A key that found nothing is tried again.
    if (s.attachmentKey == key && (s.attachment || key.empty())) return;
    // The key is stored even when nothing is found for it, so a later setSkin that knows the key
    // can fill the slot.
    s.attachmentKey = key;
    s.attachment = findAttachment(slot, key);
}

bool Skeleton::setAttachment(const std::string& slot, const std::string& key) {
    int i = data_->findSlot(slot);
    // Checked before anything is written, so a refused call leaves the slot alone.
    // setSlotAttachment itself accepts unknown keys and empties the slot.
    if (i < 0 || (!key.empty() && !findAttachment(i, key))) return false;
    setSlotAttachment(i, key);
    return true;
}

void Skeleton::setSkin(std::shared_ptr<const Skin> skin) {
    // Null selects the default skin.
    skin_ = skin ? std::move(skin) : default_;
    // Slots keep their keys; what the keys point at may have changed.
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i].attachment = findAttachment(static_cast<int>(i), slots[i].attachmentKey);
}

bool Skeleton::setSkin(const std::string& name) {
    auto s = data_->findSkin(name);
    if (!s) return false;
    setSkin(std::move(s));
    return true;
}

const Skeleton::Bone* Skeleton::findBone(const std::string& name) const {
    int i = data_->findBone(name);
    // Points into `bones`, so it holds only as long as that vector is not resized.
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

// ---- AnimationState ----

AnimationState::AnimationState(SkeletonDataPtr data, std::shared_ptr<Log> log)
    : data_(data ? std::move(data) : std::make_shared<SkeletonData>()), log_(std::move(log)) {}

// A drain() still on the call stack holds its own reference to this flag and stops once it reads
// false.
AnimationState::~AnimationState() { *alive_ = false; }

const std::string& AnimationState::animationName() const {
    static const std::string kNone;
    return current_ ? current_->animation->name : kNone;
}

float AnimationState::duration() const { return current_ ? static_cast<float>(lengthOf(*current_->animation)) : 0; }

float AnimationState::trackTime() const { return current_ ? toFloat(current_->time) : 0; }

float AnimationState::timeLeft() const {
    if (!current_) return 0;
    // A loop's time grows past its first cycle: at length 2 and time 5 the difference is -3, which
    // is held at 0.
    return toFloat(std::max(0.0, lengthOf(*current_->animation) - current_->time));
}

AnimationState::Entry AnimationState::makeEntry(const Animation* a, bool loop) {
    Entry e;
    // Each entry gets its own id, so two plays of the same animation stay apart in pending_.
    e.id = nextId_++;
    e.animation = a;
    e.loop = loop;
    return e;
}

void AnimationState::begin(Entry e) {
    // Only queued here; the callback runs from drain(), so setAnimation returns before onStart is
    // called.
    pending_.push_back({Pending::Start, e.id, e.animation->name, {}});
    current_ = std::move(e);
}

// With `replaced` false the entry ran to its completion, so what it queued stays and is delivered
// ahead of its end. A start not yet delivered is kept either way, which keeps starts and ends
// paired.
void AnimationState::finishCurrent(bool replaced) {
    if (!current_) return;
    uint64_t id = current_->id;
    // Cut short: events and completions it had not delivered yet no longer happen.
    if (replaced)
        pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                      [id](const Pending& p) {
                                          return p.entry == id &&
                                                 (p.kind == Pending::Event || p.kind == Pending::Complete);
                                      }),
                       pending_.end());
    pending_.push_back({Pending::End, id, current_->animation->name, {}});
    current_.reset();
}

const Animation* AnimationState::find(const std::string& name) {
    if (const Animation* a = data_->findAnimation(name)) return a;
    if (data_->loaded) return nullptr;
    auto it = standIns_.find(name);
    if (it == standIns_.end()) {
        Animation a;
        a.name = name;
        a.duration = kStandInSeconds;
        it = standIns_.emplace(name, std::move(a)).first;
    }
    return &it->second;
}

bool AnimationState::setAnimation(const std::string& name, bool loop) {
    const Animation* a = find(name);
    if (!a) {
        log_->warn("skeleton \"" + data_->source + "\": no animation \"" + name + "\"; the track is left as it was");
        return false;
    }
    // The name was looked up first, so a failure has changed nothing. From here the order matters:
    // the old animation's end is queued before the new one's start.
    next_.clear();
    finishCurrent(true);
    begin(makeEntry(a, loop));
    return true;
}

bool AnimationState::addAnimation(const std::string& name, bool loop) {
    const Animation* a = find(name);
    if (!a) {
        log_->warn("skeleton \"" + data_->source + "\": no animation \"" + name +
                   "\" to queue; the track is left as it was");
        return false;
    }
    // A completed non-looping animation remains in current_, so a new entry is queued behind it as
    // well; the next update finds no time left to wait and switches at once.
    if (current_)
        next_.push_back(makeEntry(a, loop));
    else
        begin(makeEntry(a, loop));
    return true;
}

void AnimationState::clearTrack() {
    next_.clear();
    finishCurrent(true);
}

// Serves entries that do not wrap, including loops of length 0. The half-open range reports a key
// once: a step from 0.2 to 0.5 takes a key at 0.5, and the next step, starting at 0.5, does not.
void AnimationState::collect(const Entry& e, double to) {
    const Animation& a = *e.animation;
    const double d = lengthOf(a);
    // Keys in (from, to]; before the first step also the keys at 0.
    const double from = e.time;
    auto passes = [&](double t) { return (e.fresh ? t >= from : t > from) && t <= to; };
    for (const auto& ev : a.events)
        if (passes(ev.time)) pending_.push_back({Pending::Event, e.id, a.name, ev});
    if (passes(d)) pending_.push_back({Pending::Complete, e.id, a.name, {}});
}

// With length 1, a step from 0.7 to 3.2 arrives as lo 0.7, hi 0.2, ends 3. It reports keys in
// (0.7, 1] and a completion, then two whole cycles with theirs, then keys in [0, 0.2].
void AnimationState::collectCycles(const Entry& e, double lo, double hi, double ends) {
    const Animation& a = *e.animation;
    const double d = lengthOf(a);
    auto span = [&](double from, bool withFrom, double to) {
        for (const auto& ev : a.events)
            if ((withFrom ? ev.time >= from : ev.time > from) && ev.time <= to)
                pending_.push_back({Pending::Event, e.id, a.name, ev});
    };
    auto complete = [&] { pending_.push_back({Pending::Complete, e.id, a.name, {}}); };
    // Far beyond a double's whole numbers the count can round away a wrap
    // the phases plainly show.
    if (!(ends >= 1) && hi < lo) ends = 1;
    // The count is a difference of two cycle numbers and becomes NaN when both overflow to
    // infinity. The negated test treats that as no cycle end.
    if (!(ends >= 1)) {
        span(lo, e.fresh, hi);
        return;
    }
    span(lo, e.fresh, d);
    complete();
    // Capped while still a double, since the count may not fit an int. One end is already reported
    // above: 1000 ends give 7 more, 8 in all.
    const int whole = static_cast<int>(std::min(ends, static_cast<double>(kMaxCycleEnds))) - 1;
    for (int i = 0; i < whole; ++i) {
        span(0, true, d);
        complete();
    }
    // Keys at 0 of the cycle ahead belong to the instant its predecessor completes.
    span(0, true, hi);
}

void AnimationState::update(float seconds) {
    double dt = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
    // Each turn either hands over to a queued entry, carrying on with the rest of dt, or advances
    // the current one and leaves. Every handover shortens next_, so the loop ends.
    while (current_) {
        Entry& e = *current_;
        const double d = lengthOf(*e.animation);
        const bool cycles = e.loop && d > 0;
        // A queued animation takes over at the completion ahead.
        if (!next_.empty()) {
            const double lo = cycles ? phaseOf(e.time, d) : 0;
            // Time until the handover. At length 2 and time 1.5 it is 0.5, so a dt of 0.8 starts
            // the next animation and moves it on by 0.3.
            const double until = cycles ? d - lo : std::max(d, e.time) - e.time;
            if (until <= dt) {
                // A loop hands over with hi 0 and one end: the rest of its cycle, the completion,
                // and the keys at 0 that fall on the same instant.
                if (cycles)
                    collectCycles(e, lo, 0, 1);
                else
                    collect(e, std::max(d, e.time));
                dt -= until;
                Entry n = next_.front();
                next_.pop_front();
                // This resets current_, which `e` refers to, so `e` must not be read from here on.
                finishCurrent(false);
                begin(n);
                continue;
            }
        }
        // Kept finite, because fmod of an infinite time is NaN.
        const double to = std::min(e.time + dt, std::numeric_limits<double>::max());
        if (cycles) {
            const double lo = phaseOf(e.time, d), hi = phaseOf(to, d);
            collectCycles(e, lo, hi, cycleOf(to, hi, d) - cycleOf(e.time, lo, d));
        } else {
            collect(e, to);
        }
        // Stored unwrapped, since trackTime reports it whole. It changes only after collecting,
        // which reads the old time and `fresh`.
        e.time = to;
        e.fresh = false;
        break;
    }
    // Callbacks run only after the stepping is done, so they cannot change current_ in the middle
    // of the loop. An empty track drains too, which delivers the end queued by clearTrack.
    drain();
}

void AnimationState::drain() {
    auto alive = alive_;
    while (!pending_.empty()) {
        // Moved out and popped before the call, because a callback can change pending_ through
        // setAnimation or clearTrack.
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        // Copies: a callback may replace itself or the others while it runs.
        switch (p.kind) {
            case Pending::Start:
                if (auto fn = onStart) fn(p.animation);
                break;
            case Pending::End:
                if (auto fn = onEnd) fn(p.animation);
                break;
            case Pending::Complete:
                if (auto fn = onComplete) fn(p.animation);
                break;
            case Pending::Event:
                if (auto fn = onEvent) fn(p.animation, p.event);
                break;
        }
        if (!*alive) return;  // the state was destroyed by that callback
    }
}

void AnimationState::apply(Skeleton& skeleton, float alpha) const {
    skeleton.setToSetupPose();
    // The data is compared by address, so a skeleton from another load of the same export stays in
    // its setup pose. The negated test also stops a NaN alpha.
    if (!current_ || &skeleton.data() != data_.get() || !(alpha > 0)) return;
    const Animation& a = *current_->animation;
    const double d = lengthOf(a);
    // With length 2 and time 5, a loop samples at 1 and a non-looping animation holds its end at
    // 2.
    const float t = toFloat(current_->loop && d > 0 ? phaseOf(current_->time, d) : std::min(current_->time, d));
    // At 1 the keyed value itself, not a mix that could round away from it.
    auto mix = [alpha](float from, float to) { return alpha >= 1 ? to : from + (to - from) * alpha; };
    // From 10 to 350 at alpha 0.5 the turn is -20, giving 0 rather than 180.
    auto turn = [alpha](float from, float to) { return alpha >= 1 ? to : from + shortestTurn(to - from) * alpha; };
    for (const auto& tl : a.bones) {
        auto v = sampleKeys(tl.keys, t);
        // Before a timeline's first key there is no value, and the setup pose shows.
        if (!v) continue;
        Skeleton::Bone& b = skeleton.bones[static_cast<size_t>(tl.bone)];
        const BoneData& setup = skeleton.data().bones[static_cast<size_t>(tl.bone)];
        // Keyed rotations and translations are added to the setup values and scales multiply them,
        // whereas the colours below replace theirs.
        switch (tl.kind) {
            case BoneTimeline::Rotate:
                b.rotation = turn(setup.rotation, setup.rotation + (*v)[0]);
                break;
            case BoneTimeline::Translate:
                b.x = mix(setup.x, setup.x + (*v)[0]), b.y = mix(setup.y, setup.y + (*v)[1]);
                break;
            case BoneTimeline::Scale:
                b.scaleX = mix(setup.scaleX, setup.scaleX * (*v)[0]),
                b.scaleY = mix(setup.scaleY, setup.scaleY * (*v)[1]);
                break;
        }
    }
    for (const auto& tl : a.colors)
        if (auto v = sampleKeys(tl.keys, t)) {
            Color& c = skeleton.slots[static_cast<size_t>(tl.slot)].color;
            const Color setup = skeleton.data().slots[static_cast<size_t>(tl.slot)].color;
            // A bezier may overshoot; a colour cannot.
            auto channel = [&](float from, float to) { return std::clamp(mix(from, to), 0.0f, 1.0f); };
            c = {channel(setup.r, (*v)[0]), channel(setup.g, (*v)[1]), channel(setup.b, (*v)[2]),
                 channel(setup.a, (*v)[3])};
        }
    for (const auto& tl : a.attachments) {
        // Until the first key the setup attachment stays. The test also ensures that upper_bound
        // lands past the first key, so k - 1 exists.
        if (tl.keys.empty() || t < tl.keys.front().time) continue;
        auto k = std::upper_bound(tl.keys.begin(), tl.keys.end(), t,
                                  [](float x, const AttachmentKey& key) { return x < key.time; });
        skeleton.setSlotAttachment(tl.slot, (k - 1)->attachment);
    }
}

}  // namespace vz
