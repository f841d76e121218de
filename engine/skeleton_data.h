#pragma once
// Skeleton exports as loaded data: bones, slots, skins of region attachments,
// events and animations, read once from a Spine-style JSON export and shared
// by every live skeleton (engine/skeleton.h holds what changes per instance).
//
// Coordinates are converted at load from the export's y-up, counter-clockwise
// convention to our content space (y down, rotation clockwise on screen), so
// everything downstream works in content space only.
//
// Subset read: bones (x, y, rotation, scaleX, scaleY; no shear, no inherit
// flags), slots (bone, attachment, color), region attachments only, events,
// rotate/translate/scale and color/attachment timelines, event keys, and
// linear, stepped and bezier curves. Unknown fields are ignored.
//
// The export's "skeleton.spine" version decides two rules. Before 4.0 (or
// with no version) a bezier is one curve for all of a key's values, in
// handles normalised to the key interval ([cx1, cy1, cx2, cy2], or cx1 with
// "c2", "c3", "c4"), and a rotation travels the shorter way round to the
// next key. From 4.0 each value has its own curve in absolute times and
// values (four numbers per value), and rotations go straight from value to
// value. Older rotate keys are unwrapped at load, so sampling is the same
// for both.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display.h"
#include "engine/resources.h"

namespace vz {

// Translate, then rotate (degrees, clockwise on screen), then scale.
Affine poseTransform(float x, float y, float rotation, float scaleX, float scaleY);

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup-pose attachment key, "" for none
    Color color;
};

struct RegionAttachment {
    std::string name;
    std::string image;  // resource path of its PNG
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // Attachment space to bone space.
    Affine offset() const;
};

class Skin {
public:
    explicit Skin(std::string name = "default") : name(std::move(name)) {}
    std::string name;
    // Replaces an attachment of the same slot and key.
    void addAttachment(int slot, const std::string& key, RegionAttachment attachment);
    const RegionAttachment* find(int slot, const std::string& key) const;
    size_t size() const { return attachments_.size(); }
    // Every attachment with its slot index, in slot then key order.
    const std::map<std::pair<int, std::string>, RegionAttachment>& attachments() const { return attachments_; }

private:
    std::map<std::pair<int, std::string>, RegionAttachment> attachments_;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A named event as it fires: the event data's values, overridden per key.
struct Event {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float time = 0;  // seconds into the animation
};

// How a key's values travel to the next key's.
enum class Curve { Linear, Stepped, Bezier };

// One value's bezier from a key to the next. x is a fraction of the time
// between the keys, kept within 0..1 so every time has one value; y is the
// value itself, in content convention. The two keys are the end points.
struct BezierHandles {
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;
};

struct Keyframe {
    float time = 0;
    std::array<float, 4> values{};
    Curve curve = Curve::Linear;
    std::array<BezierHandles, 4> bezier{};  // per value, for Curve::Bezier
};

// `degrees` wrapped into -180..180; a half turn either way is +180 (clockwise on screen).
float shortestTurn(float degrees);

// The value at `f` (0..1 of the time between the keys) of a bezier from
// `from` to `to`: x is solved for `f`, then y is read there.
float bezierAt(const BezierHandles& h, float from, float to, float f);

struct BoneTimeline {
    enum Kind { Rotate, Translate, Scale } kind = Rotate;
    int bone = 0;
    std::vector<Keyframe> keys;  // rotate: values[0]; translate and scale: values[0..1]
};

struct ColorTimeline {
    int slot = 0;
    std::vector<Keyframe> keys;  // r, g, b, a
};

struct AttachmentKey {
    float time = 0;
    std::string attachment;  // "" hides the slot
};

struct AttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

struct Animation {
    std::string name;
    float duration = 0;  // seconds: the last key of any timeline
    std::vector<BoneTimeline> bones;
    std::vector<ColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;
    std::vector<Event> events;  // in time order
};

// Samples keyed values at `time`: nullopt before the first key; the last
// key's values after it.
std::optional<std::array<float, 4>> sampleKeys(const std::vector<Keyframe>& keys, float time);

struct SkeletonData {
    std::string source;   // what it was read from, for messages
    bool loaded = false;  // false: the export was missing or broken, and this is empty
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::shared_ptr<const Skin>> skins;
    std::vector<EventData> events;
    std::vector<Animation> animations;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;
    std::shared_ptr<const Skin> findSkin(const std::string& name) const;
    std::shared_ptr<const Skin> defaultSkin() const { return findSkin("default"); }
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// Natural pixel size of an image resource, for attachments that give none.
using ImageSizer = std::function<std::optional<PixelSize>(const std::string& image)>;

struct SkeletonLoad {
    std::string imageFolder;  // prefix of every attachment's PNG ("images/enemyPlug/")
    float scale = 1;          // multiplies every length
    ImageSizer imageSize;
};

// Never null. A broken export logs a warning naming `source` and gives an
// empty, unloaded skeleton.
SkeletonDataPtr parseSkeletonData(const std::string& json, const SkeletonLoad& load, const std::string& source,
                                  Log& log);
SkeletonDataPtr readSkeletonData(const Resources& resources, const std::string& jsonPath,
                                 const std::string& imageFolder, float scale);
// By the kind convention: "<kind>.json" at the resource root, images under "images/<kind>/".
SkeletonDataPtr readSkeletonKind(const Resources& resources, const std::string& kind, float scale);

// What a user needs of an export that is missing or broken, so that it can
// go on by time alone: an animation's length and its named events, in time
// order (seconds). A stand-in shows nothing.
struct StandInAnimation {
    std::string name;
    float duration = 1;
    std::vector<std::pair<std::string, float>> events;
};
using StandInPlan = std::vector<StandInAnimation>;

// The unloaded `broken`, with the plan's animations and their events. Silent:
// the export's fault was reported when it was read.
SkeletonDataPtr standInSkeleton(const SkeletonData& broken, const StandInPlan& plan);

// Exports read once per path, image folder and scale, then shared.
class SkeletonCache {
public:
    SkeletonDataPtr get(const Resources& resources, const std::string& jsonPath, const std::string& imageFolder,
                        float scale);
    void clear() { cache_.clear(); }
    size_t size() const { return cache_.size(); }

private:
    std::map<std::string, SkeletonDataPtr> cache_;
};

}  // namespace vz
