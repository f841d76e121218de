/*
 * Turns a JSON skeleton export into the SkeletonData that skeletons and animation states share,
 * and samples its keyframes during play. Reader goes through bones, slots, skins, events and
 * animations in that order, because the later sections look up names stored by the earlier ones.
 * On the way in, y values and rotations change sign and lengths take the load scale, so playing
 * code needs no conversion. A structural fault gives up the whole load and yields empty data not
 * marked as loaded; lesser ones cost a warning or fall back to a default. At play time sampleKeys
 * picks the keys around a time and bezierAt eases between them.
 */
#include "engine/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/log.h"
#include "engine/storage.h"

namespace vz {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A number field, or the default when absent or not a number.
float num(const Record& o, const char* key, float def) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return def;
    double v = it->get<double>();  // range-checked before narrowing, which is undefined beyond a float
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : def;
}

// An int field, exact through double, or the default when it doesn't fit.
int integer(const Record& o, const char* key, int def) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number()) return def;
    double v = it->get<double>();
    // Both int limits are exact in a double, so the test is exact. NaN fails it and gives the
    // default; a fraction is cut towards zero, 2.9 to 2.
    if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return def;
    return static_cast<int>(v);
}

// A field of another type reads as if it were absent, so a number where text belongs gives the
// default.
std::string text(const Record& o, const char* key, const std::string& def = "") {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : def;
}

// A JSON number within a float, or nothing.
std::optional<float> number(const Record& v) {
    // Unlike num(), this reports a bad value to the caller instead of covering it with a default;
    // readCurve has to tell the two apart.
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// The major version in "skeleton.spine" ("3.8.99" is 3), 0 when absent or unreadable.
int majorVersion(const Record& root) {
    auto sk = root.find("skeleton");
    if (sk == root.end() || !sk->is_object()) return 0;
    std::string v = text(*sk, "spine");
    int major = 0;
    // Stops at the first character that is not a digit and after four digits at most, so a long
    // run of digits cannot overflow `major`.
    for (size_t i = 0; i < v.size() && i < 4 && v[i] >= '0' && v[i] <= '9'; ++i) major = major * 10 + (v[i] - '0');
    return major;
}

// A key's curve as written, before the next key is known.
struct RawCurve {
    enum Form { Linear, Stepped, Normalised, Absolute } form = Linear;
    std::vector<float> numbers;  // Normalised: cx1, cy1, cx2, cy2; Absolute: those four per value
};

// The field may be a string, a number or an array. A string other than "stepped" and a value of
// another type play linearly. `absoluteArrays` says whether array handles are times and values or
// fractions of the way to the next key.
RawCurve readCurve(const Record& key, bool absoluteArrays) {
    RawCurve c;
    auto it = key.find("curve");
    if (it == key.end()) return c;
    if (it->is_string()) {
        if (it->get<std::string>() == "stepped") c.form = RawCurve::Stepped;
        return c;
    }
    if (auto cx1 = number(*it)) {  // cx1 here, the rest in their own keys
        c.form = RawCurve::Normalised;
        // A key with "curve" 0.25 and "c3" 0.75 reads as 0.25, 0, 0.75, 1.
        c.numbers = {*cx1, num(key, "c2", 0), num(key, "c3", 1), num(key, "c4", 1)};
        return c;
    }
    if (!it->is_array()) return c;
    for (const auto& n : *it) {
        auto v = number(n);
        if (!v) return {};  // a broken curve plays linearly
        c.numbers.push_back(*v);
    }
    // An absolute array is taken at any length, and keys() checks it for each value. A normalised
    // one needs its four numbers here, because keys() reads n[0] to n[3] without looking.
    if (absoluteArrays)
        c.form = RawCurve::Absolute;
    else if (c.numbers.size() >= 4)
        c.form = RawCurve::Normalised;
    return c;
}

// Applied to the x handles: bezierAt relies on them lying within 0..1, so that time runs forward
// along the curve.
float unitClamp(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Handles that make the bezier a straight line, for values a curve leaves out.
BezierHandles straight(float from, float to) {
    // Handles at a third and two thirds make x equal the curve parameter and y linear in it. From
    // 0 to 9 the y handles are 3 and 6.
    return {1 / 3.0f, from + (to - from) / 3, 2 / 3.0f, from + (to - from) * 2 / 3};
}

std::optional<Color> parseColor(const std::string& hex) {
    // Six digits leave alpha at 1: "ff8000" gives 1, 128/255 (about 0.502), 0 and 1. A single bad
    // digit refuses the whole colour.
    if (hex.size() != 8 && hex.size() != 6) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned v = 0;
        for (size_t j = 0; j < 2; ++j) {
            char ch = hex[i * 2 + j];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + static_cast<unsigned>(d);
        }
        c[i] = static_cast<float>(v) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

// Collects what is wrong; the first fatal problem ends the load.
class Reader {
public:
    // The load settings and the log are held by reference and must outlive the reader.
    Reader(const SkeletonLoad& load, std::string source, Log& log)
        : load_(load), source_(std::move(source)), log_(log) {}

    SkeletonDataPtr read(const std::string& json) {
        // `out` carries only the source name and is what every failure returns. The sections fill
        // the separate `d`, so a load that stops halfway leaves no partial skeleton behind.
        auto out = std::make_shared<SkeletonData>();
        out->source = source_;
        std::string err;
        auto root = parseJson(json, &err);
        if (!root) return fail(out, err.empty() ? "not valid JSON" : err);
        if (!root->is_object()) return fail(out, "the export is not a JSON object");
        SkeletonData d;
        d.source = source_;
        // Set before any section is read, because it decides how curve arrays and rotation keys
        // are understood. A missing version counts as an older export.
        modern_ = majorVersion(*root) >= 4;
        // Slots look up bones and skins look up slots, so the order is fixed. Evaluation stops at
        // the first failure, and problem_ holds that one's reason.
        if (!bones(*root, d) || !slots(*root, d) || !skins(*root, d)) return fail(out, problem_);
        // Has to come before the animations, whose event keys are matched against these
        // declarations.
        events(*root, d);
        if (!animations(*root, d)) return fail(out, problem_);
        d.loaded = true;
        return std::make_shared<SkeletonData>(std::move(d));
    }

private:
    SkeletonDataPtr fail(std::shared_ptr<SkeletonData> empty, const std::string& why) {
        log_.warn("skeleton \"" + source_ + "\": " + why + "; it shows nothing and plays on by time");
        return empty;
    }
    // Returns false so that a section can record its reason and give up in one statement; read()
    // passes the reason on to fail().
    bool bad(const std::string& why) {
        problem_ = why;
        return false;
    }
    void skip(const std::string& why) { log_.warn("skeleton \"" + source_ + "\": " + why + "; skipped"); }

    bool bones(const Record& root, SkeletonData& d) {
        auto it = root.find("bones");
        if (it == root.end()) return true;  // an export without bones draws nothing, but is not broken
        if (!it->is_array()) return bad("\"bones\" is not a list");
        for (const auto& b : *it) {
            if (!b.is_object()) return bad("a bone is not an object");
            BoneData bd;
            bd.name = text(b, "name");
            // Parents, slots and timelines refer to bones by name, so a missing or repeated name
            // ends the load.
            if (bd.name.empty()) return bad("a bone has no name");
            if (d.findBone(bd.name) >= 0) return bad("bone \"" + bd.name + "\" appears twice");
            std::string parent = text(b, "parent");
            if (!parent.empty()) {
                // Only bones already stored are searched, and this one is not among them yet. A
                // parent's index is therefore smaller than its child's, which rules out cycles and
                // lets updateWorldTransform work in one pass.
                bd.parent = d.findBone(parent);
                if (bd.parent < 0)
                    return bad("bone \"" + bd.name + "\" has an unknown or later parent \"" + parent + "\"");
            }
            // Positions take the load scale; angles and scale factors do not. At scale 0.5 an
            // exported y of 10 becomes -5.
            bd.x = num(b, "x", 0) * load_.scale;
            bd.y = -num(b, "y", 0) * load_.scale;
            bd.rotation = -num(b, "rotation", 0);
            bd.scaleX = num(b, "scaleX", 1);
            bd.scaleY = num(b, "scaleY", 1);
            d.bones.push_back(std::move(bd));
        }
        return true;
    }

    bool slots(const Record& root, SkeletonData& d) {
        auto it = root.find("slots");
        if (it == root.end()) return true;
        if (!it->is_array()) return bad("\"slots\" is not a list");
        for (const auto& s : *it) {
            if (!s.is_object()) return bad("a slot is not an object");
            SlotData sd;
            sd.name = text(s, "name");
            if (sd.name.empty()) return bad("a slot has no name");
            std::string bone = text(s, "bone");
            sd.bone = d.findBone(bone);
            // A stored slot thus has a valid bone index. A bad colour below is milder: it costs a
            // warning and the default tint stays.
            if (sd.bone < 0) return bad("slot \"" + sd.name + "\" is on an unknown bone \"" + bone + "\"");
            sd.attachment = text(s, "attachment");
            std::string color = text(s, "color");
            if (!color.empty()) {
                if (auto c = parseColor(color))
                    sd.color = *c;
                else
                    skip("slot \"" + sd.name + "\" has a bad color \"" + color + "\"");
            }
            d.slots.push_back(std::move(sd));
        }
        return true;
    }

    // One skin's attachments: { slotName: { key: { ... } } }.
    bool skinAttachments(const Record& map, Skin& skin, const SkeletonData& d) {
        if (!map.is_object()) return bad("skin \"" + skin.name + "\" is not an object");
        for (auto s = map.begin(); s != map.end(); ++s) {
            int slot = d.findSlot(s.key());
            // One unknown slot loses only its own attachments; the rest of the skin still loads.
            if (slot < 0) {
                skip("skin \"" + skin.name + "\" names an unknown slot \"" + s.key() + "\"");
                continue;
            }
            if (!s->is_object()) continue;
            for (auto a = s->begin(); a != s->end(); ++a) {
                if (!a->is_object()) continue;
                std::string type = text(*a, "type", "region");
                if (type != "region") continue;  // meshes, bounding boxes and the like are not drawn here
                RegionAttachment att;
                att.name = text(*a, "name", a.key());
                // The path falls back to the name, and the name to the key. Key "hat" with name
                // "hat1" and no path reads "hat1.png" from the image folder.
                att.image = load_.imageFolder + text(*a, "path", att.name) + ".png";
                att.x = num(*a, "x", 0) * load_.scale;
                att.y = -num(*a, "y", 0) * load_.scale;
                att.rotation = -num(*a, "rotation", 0);
                att.scaleX = num(*a, "scaleX", 1);
                att.scaleY = num(*a, "scaleY", 1);
                att.width = num(*a, "width", 0);
                att.height = num(*a, "height", 0);
                // If either side is missing or not positive, both are taken from the image. When
                // that size is unknown too, the export's values remain.
                if ((att.width <= 0 || att.height <= 0) && load_.imageSize)
                    if (auto px = load_.imageSize(att.image)) {
                        att.width = static_cast<float>(px->width);
                        att.height = static_cast<float>(px->height);
                    }
                // Scaled after the fallback, so sizes taken from the image's pixels shrink or grow
                // like exported ones.
                att.width *= load_.scale;
                att.height *= load_.scale;
                skin.addAttachment(slot, a.key(), std::move(att));
            }
        }
        return true;
    }

    bool skins(const Record& root, SkeletonData& d) {
        auto it = root.find("skins");
        if (it == root.end()) return true;
        if (it->is_object()) {  // older exports: { skinName: { slot: ... } }
            for (auto s = it->begin(); s != it->end(); ++s) {
                auto skin = std::make_shared<Skin>(s.key());
                if (!skinAttachments(*s, *skin, d)) return false;
                d.skins.push_back(std::move(skin));
            }
            return true;
        }
        if (!it->is_array()) return bad("\"skins\" is neither a list nor an object");
        for (const auto& s : *it) {  // newer exports: [ { name, attachments } ]
            if (!s.is_object()) return bad("a skin is not an object");
            // A skin without attachments is still stored, so selecting it by name succeeds and its
            // slots fall back to the default skin.
            auto skin = std::make_shared<Skin>(text(s, "name", "default"));
            auto atts = s.find("attachments");
            if (atts != s.end() && !skinAttachments(*atts, *skin, d)) return false;
            d.skins.push_back(std::move(skin));
        }
        return true;
    }

    // Stores the default values that eventKeys fills in where a key leaves a field out. A
    // malformed section does not end the load; its events then count as undeclared and their keys
    // are skipped with a warning.
    void events(const Record& root, SkeletonData& d) {
        auto it = root.find("events");
        if (it == root.end() || !it->is_object()) return;
        for (auto e = it->begin(); e != it->end(); ++e) {
            EventData ed;
            ed.name = e.key();
            // An event whose entry is not an object is still declared by its name.
            if (e->is_object()) {
                ed.intValue = integer(*e, "int", 0);
                ed.floatValue = num(*e, "float", 0);
                ed.stringValue = text(*e, "string");
            }
            d.events.push_back(std::move(ed));
        }
    }

    // How a timeline's values read: how many there are, the factor that
    // takes each from the export's convention to ours (for absolute curve
    // handles), and whether they are rotations.
    struct Channels {
        // A Keyframe holds four values whatever its timeline uses. Those from `count` on are
        // padding and get straight handles.
        size_t count = 1;
        std::array<float, 4> unit{1, 1, 1, 1};
        bool rotation = false;
    };

    // Keys of one timeline, in time order; `values` fills each key's values.
    template <class F>
    std::vector<Keyframe> keys(const Record& list, F values, const Channels& ch, float& duration) {
        // Works in passes: read and sort, then adjust rotations, then build curves. Handles depend
        // on the final values of a key and its successor, so no curve can be settled while
        // reading.
        std::vector<std::pair<Keyframe, RawCurve>> read;
        if (!list.is_array()) return {};
        for (const auto& k : list) {
            if (!k.is_object()) continue;
            Keyframe f;
            f.time = std::max(0.0f, num(k, "time", 0));
            values(k, f.values);
            read.emplace_back(f, readCurve(k, modern_));
            // No length is read from the export: an animation lasts until its latest key, and each
            // timeline may push that further out.
            duration = std::max(duration, f.time);
        }
        // sampleKeys searches by time and needs this order. The sort is stable, so of several keys
        // at one time the last in the export is the one that holds from then on.
        std::stable_sort(read.begin(), read.end(),
                         [](const auto& a, const auto& b) { return a.first.time < b.first.time; });
        // Older exports turn the shorter way to each key: add whole turns so
        // that plain interpolation goes that way. A value that needs none is
        // kept to the bit.
        if (ch.rotation && !modern_)
            for (size_t i = 1; i < read.size(); ++i) {
                // Values 170 then -170 differ by -340. The shorter turn is +20, so the second
                // becomes 190 and interpolation moves 20 degrees forward. Each key builds on the
                // adjusted one before it, so full turns add up.
                float prev = read[i - 1].first.values[0], &v = read[i].first.values[0];
                float turn = shortestTurn(v - prev);
                if (turn != v - prev) v = prev + turn;
            }
        std::vector<Keyframe> out;
        out.reserve(read.size());
        for (size_t i = 0; i < read.size(); ++i) {
            Keyframe f = read[i].first;
            const RawCurve& c = read[i].second;
            if (c.form == RawCurve::Stepped) f.curve = Curve::Stepped;
            // The last key has nothing to curve towards; sampleKeys holds its value from there.
            if (i + 1 < read.size() && (c.form == RawCurve::Normalised || c.form == RawCurve::Absolute)) {
                const Keyframe& next = read[i + 1].first;
                f.curve = Curve::Bezier;
                for (size_t v = 0; v < f.bezier.size(); ++v) {
                    float from = f.values[v], to = next.values[v];
                    const std::vector<float>& n = c.numbers;
                    if (c.form == RawCurve::Normalised && v < ch.count) {
                        // The y numbers are fractions of the change: from 10 to 30, a handle of
                        // 0.25 lies at 15. They are not clamped, so a curve can overshoot. The
                        // same four numbers serve every value of the key.
                        f.bezier[v] = {unitClamp(n[0]), from + (to - from) * n[1], unitClamp(n[2]),
                                       from + (to - from) * n[3]};
                    } else if (c.form == RawCurve::Absolute && v < ch.count && n.size() >= 4 * v + 4 &&
                               next.time > f.time) {
                        // Absolute handles are given as times and exported values. With keys at 1
                        // and 3, a handle time of 1.5 becomes 0.25 of the span. The value takes
                        // `unit`, as the key values did when read. The condition above rules out a
                        // span of 0.
                        float span = next.time - f.time;
                        const float* h = &n[4 * v];
                        f.bezier[v] = {unitClamp((h[0] - f.time) / span), h[1] * ch.unit[v],
                                       unitClamp((h[2] - f.time) / span), h[3] * ch.unit[v]};
                    } else {
                        // Reached by padding values, by arrays too short for this value and by
                        // keys at the same time. Such a value moves in a straight line while the
                        // others keep their curves.
                        f.bezier[v] = straight(from, to);
                    }
                }
            }
            out.push_back(f);
        }
        return out;
    }

    void boneTimelines(const Record& bones, const SkeletonData& d, Animation& a) {
        if (!bones.is_object()) return;
        for (auto b = bones.begin(); b != bones.end(); ++b) {
            int bone = d.findBone(b.key());
            // Unknown bones are left out, so the timelines hold valid indices and apply can use
            // them unchecked.
            if (bone < 0) {
                skip("animation \"" + a.name + "\" keys an unknown bone \"" + b.key() + "\"");
                continue;
            }
            if (!b->is_object()) continue;
            float s = load_.scale;
            for (auto t = b->begin(); t != b->end(); ++t) {
                BoneTimeline tl;
                tl.bone = bone;
                if (t.key() == "rotate") {
                    // The factor in Channels must match what the lambda does to a key, here the
                    // change of sign; otherwise absolute handles would pull away from the keys
                    // they belong to.
                    tl.kind = BoneTimeline::Rotate;
                    // Older exports key "angle", newer ones "value".
                    tl.keys = keys(
                        *t, [](const Record& k, auto& v) { v[0] = -num(k, "angle", num(k, "value", 0)); },
                        Channels{1, {-1}, true}, a.duration);
                } else if (t.key() == "translate") {
                    // Offsets are lengths, so both values take the load scale and y also changes
                    // sign, in the lambda and in the factors alike.
                    tl.kind = BoneTimeline::Translate;
                    tl.keys = keys(
                        *t, [s](const Record& k, auto& v) { v[0] = num(k, "x", 0) * s, v[1] = -num(k, "y", 0) * s; },
                        Channels{2, {s, -s}}, a.duration);
                } else if (t.key() == "scale") {
                    // Factors need no conversion, and a missing one reads as 1, which leaves the
                    // setup scale unchanged.
                    tl.kind = BoneTimeline::Scale;
                    tl.keys = keys(
                        *t, [](const Record& k, auto& v) { v[0] = num(k, "x", 1), v[1] = num(k, "y", 1); }, Channels{2},
                        a.duration);
                } else {
                    continue;  // shear and the split timelines of newer exports are not played
                }
                if (!tl.keys.empty()) a.bones.push_back(std::move(tl));
            }
        }
    }

    void slotTimelines(const Record& slots, const SkeletonData& d, Animation& a) {
        if (!slots.is_object()) return;
        for (auto s = slots.begin(); s != slots.end(); ++s) {
            int slot = d.findSlot(s.key());
            // As with bones, only valid slot indices reach the timelines that apply walks.
            if (slot < 0) {
                skip("animation \"" + a.name + "\" keys an unknown slot \"" + s.key() + "\"");
                continue;
            }
            if (!s->is_object()) continue;
            for (auto t = s->begin(); t != s->end(); ++t) {
                if (t.key() == "color" || t.key() == "rgba") {
                    ColorTimeline tl;
                    tl.slot = slot;
                    tl.keys = keys(
                        *t,
                        [](const Record& k, auto& v) {
                            // A key without a colour reads as opaque white; an unreadable one
                            // becomes a default Color without a warning.
                            Color c = parseColor(text(k, "color", "ffffffff")).value_or(Color{});
                            v = {c.r, c.g, c.b, c.a};
                        },
                        Channels{4}, a.duration);
                    if (!tl.keys.empty()) a.colors.push_back(std::move(tl));
                } else if (t.key() == "attachment" && t->is_array()) {
                    AttachmentTimeline tl;
                    tl.slot = slot;
                    for (const auto& k : *t) {
                        if (!k.is_object()) continue;
                        // A missing name reads as "", which empties the slot from that time on.
                        AttachmentKey key{std::max(0.0f, num(k, "time", 0)), text(k, "name")};
                        a.duration = std::max(a.duration, key.time);
                        tl.keys.push_back(std::move(key));
                    }
                    // apply finds the current key with upper_bound, which needs time order. Of
                    // keys at the same time, the last in the export wins.
                    std::stable_sort(tl.keys.begin(), tl.keys.end(),
                                     [](const AttachmentKey& x, const AttachmentKey& y) { return x.time < y.time; });
                    if (!tl.keys.empty()) a.attachments.push_back(std::move(tl));
                }
            }
        }
    }

    void eventKeys(const Record& list, const SkeletonData& d, Animation& a) {
        if (!list.is_array()) return;
        for (const auto& k : list) {
            if (!k.is_object()) continue;
            std::string name = text(k, "name");
            // Only declared events can fire, since the declaration supplies the fields a key
            // leaves out.
            auto data =
                std::find_if(d.events.begin(), d.events.end(), [&](const EventData& e) { return e.name == name; });
            if (data == d.events.end()) {
                skip("animation \"" + a.name + "\" fires an undeclared event \"" + name + "\"");
                continue;
            }
            Event e;
            e.name = name;
            e.time = std::max(0.0f, num(k, "time", 0));
            // With a declared int of 5, a key without "int" fires with 5, and one with "int" 7
            // fires with 7.
            e.intValue = integer(k, "int", data->intValue);
            e.floatValue = num(k, "float", data->floatValue);
            e.stringValue = text(k, "string", data->stringValue);
            a.duration = std::max(a.duration, e.time);
            a.events.push_back(std::move(e));
        }
        // AnimationState queues events in stored order, so this is also the order of delivery
        // within a cycle. Events at the same time keep the export's order.
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const Event& x, const Event& y) { return x.time < y.time; });
    }

    bool animations(const Record& root, SkeletonData& d) {
        auto it = root.find("animations");
        if (it == root.end()) return true;
        if (!it->is_object()) return bad("\"animations\" is not an object");
        for (auto an = it->begin(); an != it->end(); ++an) {
            if (!an->is_object()) return bad("animation \"" + an.key() + "\" is not an object");
            Animation a;
            a.name = an.key();
            // Each of the three parts may lengthen a.duration, so it is final only after the last.
            // Unknown names inside them cost a warning; a wrong shape of the section or of an
            // animation ends the load.
            if (auto b = an->find("bones"); b != an->end()) boneTimelines(*b, d, a);
            if (auto s = an->find("slots"); s != an->end()) slotTimelines(*s, d, a);
            if (auto e = an->find("events"); e != an->end()) eventKeys(*e, d, a);
            d.animations.push_back(std::move(a));
        }
        return true;
    }

    const SkeletonLoad& load_;
    std::string source_;
    Log& log_;
    std::string problem_;
    bool modern_ = false;  // a 4.0 or later export
};

}  // namespace

Affine poseTransform(float x, float y, float rotation, float scaleX, float scaleY) {
    // Scales first, then rotates, then moves. The first pair of the result is the image of the x
    // axis: rotation 90 with scaleX 2 gives about (0, 2).
    float r = rotation * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Affine RegionAttachment::offset() const { return poseTransform(x, y, rotation, scaleX, scaleY); }

void Skin::addAttachment(int slot, const std::string& key, RegionAttachment attachment) {
    // Adding the same slot and key again replaces the earlier attachment.
    attachments_[{slot, key}] = std::move(attachment);
}

// Slots keep the returned pointer, so the skin has to stay alive; Skeleton holds it through skin_
// or default_.
const RegionAttachment* Skin::find(int slot, const std::string& key) const {
    auto it = attachments_.find({slot, key});
    return it == attachments_.end() ? nullptr : &it->second;
}

// The format breaks the tie towards the export's -180, which is our +180.
float shortestTurn(float degrees) { return degrees - 360 * std::ceil(degrees / 360 - 0.5f); }

// Takes the fraction of time `f` between two keys and gives the eased value: it solves x(u) = f
// for u, then evaluates y at that u.
float bezierAt(const BezierHandles& h, float from, float to, float f) {
    // x(u) = 3(1-u)^2 u x1 + 3(1-u) u^2 x2 + u^3 rises from 0 to 1 with
    // handles within 0..1, so Newton steps kept inside a shrinking bracket
    // find the one u for f.
    const double x1 = h.x1, x2 = h.x2, target = std::clamp(static_cast<double>(f), 0.0, 1.0);
    auto x = [&](double u) { return 3 * (1 - u) * (1 - u) * u * x1 + 3 * (1 - u) * u * u * x2 + u * u * u; };
    auto slope = [&](double u) {
        return 3 * (1 - u) * (1 - u) * x1 + 6 * (1 - u) * u * (x2 - x1) + 3 * u * u * (1 - x2);
    };
    // Starting at the target is exact for straight handles, where x(u) equals u.
    double lo = 0, hi = 1, u = target;
    // The bound limits the cost per value. Halving alone would narrow the bracket to 2^-40, below
    // 1e-12.
    for (int i = 0; i < 40; ++i) {
        double err = x(u) - target;
        if (std::fabs(err) < 1e-9) break;
        (err > 0 ? hi : lo) = u;
        // A flat slope would mean dividing by zero. The -1 lies outside the bracket, so the next
        // line halves instead.
        double d = slope(u), next = d > 0 ? u - err / d : -1;
        u = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    // At u 0 this gives `from` and at u 1 `to`. The y handles are free, so values between may
    // leave that range.
    const double v = 1 - u;
    return static_cast<float>(v * v * v * from + 3 * v * v * u * h.y1 + 3 * v * u * u * h.y2 + u * u * u * to);
}

std::optional<std::array<float, 4>> sampleKeys(const std::vector<Keyframe>& keys, float time) {
    // Nothing is returned before the first key, so apply keeps the setup value there. The test
    // also makes `next - 1` below valid.
    if (keys.empty() || time < keys.front().time) return std::nullopt;
    // The last key at or before `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k = *(next - 1);
    // After the last key its value holds, and a stepped key keeps its value until the next one.
    if (next == keys.end() || k.curve == Curve::Stepped || next->time <= k.time) return k.values;
    // With keys at 1 and 3, time 1.5 gives 0.25.
    float f = (time - k.time) / (next->time - k.time);
    std::array<float, 4> v;
    // All four values are computed; the caller reads only those its kind of timeline uses.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = k.curve == Curve::Bezier ? bezierAt(k.bezier[i], k.values[i], next->values[i], f)
                                        : k.values[i] + (next->values[i] - k.values[i]) * f;
    return v;
}

// A linear search that takes the first match and gives -1 when there is none. Timelines store the
// index at load, so posing needs no lookup by name.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// Points into `animations`. AnimationState keeps such pointers in its entries and holds the data
// alive alongside them.
const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

std::shared_ptr<const Skin> SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : skins)
        if (s->name == name) return s;
    return nullptr;
}

SkeletonDataPtr parseSkeletonData(const std::string& json, const SkeletonLoad& load, const std::string& source,
                                  Log& log) {
    // A copy, so that an unusable scale can be replaced without touching the caller's settings.
    // Zero, negative and NaN scales fail the comparison, infinite ones the second test.
    SkeletonLoad checked = load;
    if (!(checked.scale > 0) || !std::isfinite(checked.scale)) {
        log.warn("skeleton \"" + source + "\": scale " + std::to_string(load.scale) + " is not positive; reading at 1");
        checked.scale = 1;
    }
    return Reader(checked, source, log).read(json);
}

SkeletonDataPtr readSkeletonData(const Resources& resources, const std::string& jsonPath,
                                 const std::string& imageFolder, float scale) {
    // The callback refers to `resources` and is used only while this call runs.
    SkeletonLoad load{imageFolder, scale,
                      [&resources](const std::string& image) { return resources.imageSize(image); }};
    auto file = resources.find(jsonPath);
    // A missing file and an unreadable one end the same way: the caller gets empty data rather
    // than null, so skeletons and states can be built on it regardless.
    std::optional<std::string> json = file ? readTextFile(*file) : std::nullopt;
    if (!json) {
        resources.log().warn("skeleton \"" + jsonPath + "\": export not found; it shows nothing and plays on by time");
        auto empty = std::make_shared<SkeletonData>();
        empty->source = jsonPath;
        return empty;
    }
    return parseSkeletonData(*json, load, jsonPath, resources.log());
}

SkeletonDataPtr readSkeletonKind(const Resources& resources, const std::string& kind, float scale) {
    // Kind "cat" reads "cat.json" and takes its images from "images/cat/".
    return readSkeletonData(resources, kind + ".json", "images/" + kind + "/", scale);
}

SkeletonDataPtr standInSkeleton(const SkeletonData& broken, const StandInPlan& plan) {
    auto d = std::make_shared<SkeletonData>();
    d->source = broken.source;
    for (const StandInAnimation& s : plan) {
        Animation a;
        a.name = s.name;
        // Negative, NaN and infinite lengths become 0.
        a.duration = s.duration > 0 && std::isfinite(s.duration) ? s.duration : 0;
        for (const auto& [name, time] : s.events) {
            Event e;
            e.name = name;
            // An event past the end would not be reached. With length 1, one planned at 1.5 fires
            // at 1, just ahead of the completion.
            e.time = std::clamp(time, 0.0f, a.duration);
            a.events.push_back(std::move(e));
        }
        // Brings a plan written in any order into time order, as eventKeys does for exports.
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const Event& x, const Event& y) { return x.time < y.time; });
        d->animations.push_back(std::move(a));
    }
    return d;
}

SkeletonDataPtr SkeletonCache::get(const Resources& resources, const std::string& jsonPath,
                                   const std::string& imageFolder, float scale) {
    char s[32];
    // Scales equal to six significant digits share an entry: 0.5 and 0.5000001 give the same key.
    std::snprintf(s, sizeof s, "%.6g", static_cast<double>(scale));
    std::string key = jsonPath + '\n' + imageFolder + '\n' + s;
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    // The empty result of a failed load is stored too, so a broken export is read and reported
    // once per key and is not tried again.
    return cache_[key] = readSkeletonData(resources, jsonPath, imageFolder, scale);
}

}  // namespace vz
