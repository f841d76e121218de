#pragma once
// Builds a skeleton export in the common Spine-style JSON layout the game
// reads, with one PNG per attachment drawn by cairo. Written in screen
// coordinates (y down, rotation clockwise in degrees, as the game draws);
// the writer turns them into the export's y-up convention.
//
//   SkeletonWriter s("enemyPlug");
//   s.bone("body", "root", 0, -40);
//   s.region("body", "plug_body", 60, 50, [](Art& a) { ... });   // slot + attachment
//   auto& walk = s.animation("walk");
//   walk.rotate("body", {{0, 0}, {0.5, 8}, {1, 0}});
//   walk.event(0.4, "hit");
//   s.write(outDir);   // outDir/enemyPlug.json, outDir/images/enemyPlug/plug_body.png (+ @2x)
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "art.h"

namespace assetgen {

struct Key1 {
    double t, v;
};
struct Key2 {
    double t, x, y;
};
struct KeyName {
    double t;
    std::string name;  // "" hides the slot
};
struct KeyColor {
    double t;
    Rgb c;
};

class AnimationWriter {
public:
    // Every timeline is linear unless `stepped`.
    AnimationWriter& rotate(const std::string& bone, std::vector<Key1> keys, bool stepped = false);
    AnimationWriter& translate(const std::string& bone, std::vector<Key2> keys, bool stepped = false);
    AnimationWriter& scale(const std::string& bone, std::vector<Key2> keys, bool stepped = false);
    AnimationWriter& attachment(const std::string& slot, std::vector<KeyName> keys);
    AnimationWriter& color(const std::string& slot, std::vector<KeyColor> keys, bool stepped = false);
    AnimationWriter& event(double t, const std::string& name);
    // Makes sure the animation lasts at least `seconds` (a key on the root).
    AnimationWriter& lasts(double seconds);
    nlohmann::ordered_json json;
};

class SkeletonWriter {
public:
    // By default the export is "<kind>.json" at the root and its images are
    // in "images/<kind>/"; a few kinds (the backdrop's insects) live elsewhere.
    explicit SkeletonWriter(std::string kind, std::string exportPath = "", std::string imageFolder = "");
    const std::string& kind() const { return kind_; }

    // Bones come parent first; "root" exists from the start.
    void bone(const std::string& name, const std::string& parent, double x, double y, double rotation = 0,
              double scaleX = 1, double scaleY = 1);
    // A slot on `bone` showing a region attachment of w x h units centred on
    // the bone (offset by dx, dy), drawn by `draw` into a w x h image. The
    // first region of a slot is its setup attachment; more go in as
    // alternatives for attachment keys.
    void region(const std::string& slot, const std::string& bone, const std::string& attachment, double w, double h,
                std::function<void(Art&)> draw, double dx = 0, double dy = 0, double rotation = 0);
    void event(const std::string& name);
    AnimationWriter& animation(const std::string& name);

    // The export and the attachment images (1x and @2x). False if a file
    // could not be written (the images' own failures are counted by the
    // writer pool as they finish).
    bool write(const std::string& outDir) const;

private:
    struct Region {
        std::string slot, attachment;
        double w, h;
        std::function<void(Art&)> draw;
    };
    std::string kind_, export_, images_;
    nlohmann::ordered_json bones_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json slots_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json skin_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json events_ = nlohmann::ordered_json::object();
    std::vector<std::pair<std::string, AnimationWriter>> animations_;
    std::vector<Region> regions_;
};

}  // namespace assetgen
