/*
 * Collects bones, slots, attachments and animations as JSON fragments, then joins them into one
 * export and draws each attachment's PNGs. The y and rotation signs flip as values are added, so
 * the stored fragments are already y-up and write() copies them unchanged. Animation calls append
 * keys to a named timeline in call order without sorting, so callers give them in time order.
 * Drawing callbacks are kept until write() runs them, so whatever they capture must live that
 * long.
 */
#include "skeleton_writer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "writer.h"

namespace assetgen {

using nlohmann::ordered_json;

namespace {

// Exports keep a few decimals; y and rotation flip to the y-up convention.
double r3(double v) { return std::round(v * 1000) / 1000; }

// Eight digits, red first and alpha last, each channel clamped to 0..1: (1, 0.5, 0, 1) becomes
// ff8000ff, as 127.5 rounds up to 128.
std::string colorHex(const Rgb& c) {
    auto b = [](double v) { return static_cast<unsigned>(std::lround(std::fmax(0, std::fmin(1, v)) * 255)); };
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}

// Missing levels are created on first use, and the first push_back turns the new null into an
// array. A second call for the same owner and kind therefore extends the timeline.
ordered_json& timeline(ordered_json& anim, const char* group, const std::string& owner, const char* kind) {
    return anim[group][owner][kind];
}

}  // namespace

AnimationWriter& AnimationWriter::rotate(const std::string& bone, std::vector<Key1> keys, bool stepped) {
    auto& tl = timeline(json, "bones", bone, "rotate");
    for (const auto& k : keys) {
        // A clockwise turn of 8 is stored as -8.
        ordered_json j = {{"time", r3(k.t)}, {"value", r3(-k.v)}};
        if (stepped) j["curve"] = "stepped";
        tl.push_back(j);
    }
    return *this;
}

AnimationWriter& AnimationWriter::translate(const std::string& bone, std::vector<Key2> keys, bool stepped) {
    auto& tl = timeline(json, "bones", bone, "translate");
    for (const auto& k : keys) {
        ordered_json j = {{"time", r3(k.t)}, {"x", r3(k.x)}, {"y", r3(-k.y)}};
        if (stepped) j["curve"] = "stepped";
        tl.push_back(j);
    }
    return *this;
}

AnimationWriter& AnimationWriter::scale(const std::string& bone, std::vector<Key2> keys, bool stepped) {
    auto& tl = timeline(json, "bones", bone, "scale");
    for (const auto& k : keys) {
        // Scale factors keep their sign, since flipping the y axis does not change a size ratio.
        ordered_json j = {{"time", r3(k.t)}, {"x", r3(k.x)}, {"y", r3(k.y)}};
        if (stepped) j["curve"] = "stepped";
        tl.push_back(j);
    }
    return *this;
}

AnimationWriter& AnimationWriter::attachment(const std::string& slot, std::vector<KeyName> keys) {
    auto& tl = timeline(json, "slots", slot, "attachment");
    for (const auto& k : keys) {
        ordered_json j = {{"time", r3(k.t)}};
        // An explicit null is what hides the slot; an empty string would be taken as a name.
        j["name"] = k.name.empty() ? ordered_json(nullptr) : ordered_json(k.name);
        tl.push_back(j);
    }
    return *this;
}

AnimationWriter& AnimationWriter::color(const std::string& slot, std::vector<KeyColor> keys, bool stepped) {
    auto& tl = timeline(json, "slots", slot, "rgba");
    for (const auto& k : keys) {
        ordered_json j = {{"time", r3(k.t)}, {"color", colorHex(k.c)}};
        if (stepped) j["curve"] = "stepped";
        tl.push_back(j);
    }
    return *this;
}

AnimationWriter& AnimationWriter::event(double t, const std::string& name) {
    json["events"].push_back({{"time", r3(t)}, {"name", name}});
    return *this;
}

AnimationWriter& AnimationWriter::lasts(double seconds) {
    // Two zero keys hold the root still while stretching the animation to the later time. They are
    // appended to the same timeline that translate("root", ...) fills.
    auto& tl = timeline(json, "bones", "root", "translate");
    tl.push_back({{"time", 0}, {"x", 0}, {"y", 0}});
    tl.push_back({{"time", r3(seconds)}, {"x", 0}, {"y", 0}});
    return *this;
}

SkeletonWriter::SkeletonWriter(std::string kind, std::string exportPath, std::string imageFolder)
    : kind_(std::move(kind)), export_(std::move(exportPath)), images_(std::move(imageFolder)) {
    // Reads the member, since the constructor's parameter has been moved from.
    if (export_.empty()) export_ = kind_ + ".json";
    if (images_.empty()) images_ = "images/" + kind_ + "/";
    if (images_.back() != '/') images_ += '/';
    bones_.push_back({{"name", "root"}});
}

void SkeletonWriter::bone(const std::string& name, const std::string& parent, double x, double y, double rotation,
                          double scaleX, double scaleY) {
    ordered_json b = {{"name", name}, {"parent", parent}, {"x", r3(x)}, {"y", r3(-y)}};
    if (rotation != 0) b["rotation"] = r3(-rotation);
    if (scaleX != 1) b["scaleX"] = r3(scaleX);
    if (scaleY != 1) b["scaleY"] = r3(scaleY);
    bones_.push_back(b);
}

void SkeletonWriter::region(const std::string& slot, const std::string& bone, const std::string& attachment, double w,
                            double h, std::function<void(Art&)> draw, double dx, double dy, double rotation) {
    // The first call for a slot fixes its bone and setup attachment; on later calls the bone
    // argument is ignored and the attachment joins as an alternative.
    if (!skin_.contains(slot)) {
        slots_.push_back({{"name", slot}, {"bone", bone}, {"attachment", attachment}});
        skin_[slot] = ordered_json::object();
    }
    ordered_json a = {{"x", r3(dx)}, {"y", r3(-dy)}, {"width", r3(w)}, {"height", r3(h)}};
    if (rotation != 0) a["rotation"] = r3(-rotation);
    skin_[slot][attachment] = a;
    // Image files are named by attachment alone, so slots that reuse a name share one file.
    regions_.push_back({slot, attachment, w, h, std::move(draw)});
}

void SkeletonWriter::event(const std::string& name) { events_[name] = ordered_json::object(); }

AnimationWriter& SkeletonWriter::animation(const std::string& name) {
    // The reference points into a vector, so adding another new animation may invalidate it;
    // finish one before starting the next.
    for (auto& [n, a] : animations_)
        if (n == name) return a;
    animations_.push_back({name, AnimationWriter{}});
    // Without this, an animation with no keys would export as null instead of an empty object.
    animations_.back().second.json = ordered_json::object();
    return animations_.back().second;
}

bool SkeletonWriter::write(const std::string& outDir) const {
    namespace fs = std::filesystem;
    ordered_json doc;
    doc["skeleton"] = {{"spine", "4.0"}, {"images", "./" + images_}};
    doc["bones"] = bones_;
    doc["slots"] = slots_;
    doc["skins"] = ordered_json::array({{{"name", "default"}, {"attachments", skin_}}});
    ordered_json events = events_;
    // Every event an animation fires is declared.
    for (const auto& [n, a] : animations_)
        if (a.json.contains("events"))
            for (const auto& e : a.json["events"])
                if (!events.contains(e["name"].get<std::string>()))
                    events[e["name"].get<std::string>()] = ordered_json::object();
    doc["events"] = events;
    ordered_json anims = ordered_json::object();
    for (const auto& [n, a] : animations_) anims[n] = a.json;
    doc["animations"] = anims;

    std::error_code ec;
    fs::path file = fs::path(outDir) / export_;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream json(file);
    json << doc.dump(1) << "\n";
    // Closing first flushes the buffer, so the check below also catches a late write failure.
    json.close();
    bool ok = static_cast<bool>(json);
    wrote(file, ok);
    for (const Region& r : regions_) {
        for (double scale : {1.0, 2.0}) {
            Art art(r.w, r.h, scale);
            r.draw(art);
            std::string file = r.attachment + (scale == 1 ? ".png" : "@2x.png");
            // save() comes before && ok so that an earlier failure does not skip the remaining
            // images.
            ok = art.save(fs::path(outDir) / images_ / file) && ok;
        }
    }
    return ok;
}

}  // namespace assetgen
