// A skeleton export: parsed, then every animation posed across its length
// and past it, looping, as a fighter on screen would be.
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/skeleton.h"
#include "engine/skeleton_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto log = std::make_shared<vz::Log>();
    log->setEcho(false);
    vz::SkeletonLoad load;
    load.imageFolder = "images/fuzz/";
    load.imageSize = [](const std::string&) { return std::optional<vz::PixelSize>(vz::PixelSize{24, 16}); };
    auto skeleton = vz::parseSkeletonData(std::string(reinterpret_cast<const char*>(data), size), load, "fuzz", *log);
    if (!skeleton->loaded) return 0;
    vz::Skeleton pose(skeleton);
    for (auto& skin : skeleton->skins) pose.setSkin(skin);
    pose.setSkin(skeleton->defaultSkin());
    vz::AnimationState state(skeleton, log);
    for (auto& animation : skeleton->animations) {
        state.setAnimation(animation.name, true);
        for (int i = 0; i < 6; ++i) {
            state.update(animation.duration / 4 + 0.016f);
            state.apply(pose, 0.5f);
            state.apply(pose);
            pose.updateWorldTransform();
        }
    }
    return 0;
}
