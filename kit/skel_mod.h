#pragma once
// skelMod: free-standing decorative skeletons made from one parameter record
// (the backdrop's insects, the hot-potato explosion). Each created skeleton
// is a group on the stage that ticks from the engine's frame listeners, with
// its own animation clock scaled by `speed`. Also preloading of a skeleton's
// images and the module-wide "remove all" request.
//
// Leans on engine/skeleton_view.h for the runtime and on the game's
// resources for the exports.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton_view.h"
#include "shell/game.h"

namespace vz {

struct SkeletonParams {
    std::string jsonFileName;  // required: the export's base name, without ".json"
    std::string locationJSON;  // folder prefix of the export; "": the resource root
    std::string location;      // folder prefix of the attachment images; "": the resource root
    float x = 0, y = 0;        // required
    float xScale = 1, yScale = 1;
    std::string animationName;  // required: started on track 0
    bool loop = false;          // required
    double speed = 1000;        // ms of real time per second of animation; 2000 plays at half speed
    std::function<void()> onStart, onEnd, onComplete;
    // The animation playing on the event's track, and the event.
    std::function<void(const std::string& animation, const Event& event)> onEvent;
    std::string image;  // callers pass one; the module has no use for it
};

// What createSkeleton returns. Callbacks that need the group should hold it
// weakly (the group owns the callbacks) or use removeSkeleton.
class SkeletonGroup : public Group {
public:
    std::shared_ptr<SkeletonView> view;
    Skeleton& skeleton() { return view->skeleton; }
    AnimationState& state() { return view->state; }
    Bounds bounds;  // for hit tests; made at creation and never updated

    bool isPlaying = true;  // false: the animation clock stands still
    double speed = 1000;
    double totalTime = 0;  // ms played so far
    double lastTime = 0;   // frame time of the last playing frame

    // Stops the frame tick and removes the group; safe to call again, and to
    // pass as a tween's completion.
    std::function<void()> removeSkeleton;

    void setFColor(float r, float g, float b, float a = 1) { view->skeleton.setFColor(r, g, b, a); }

private:
    friend class SkelMod;
    double clock_ = 0;  // animation seconds already handed to the state
};

// One attachment to add: slot index, attachment key, the attachment.
struct AttachmentEntry {
    int slot = 0;
    std::string key;
    RegionAttachment attachment;
};
struct AttachmentList {
    std::vector<AttachmentEntry> attachments;
};

// Calls obj.addAttachment with each entry's three values, in list order.
template <class Target, class List>
void addAttachments(Target& obj, const List& list) {
    for (const auto& [a, b, c] : list.attachments) obj.addAttachment(a, b, c);
}

class SkelMod {
public:
    explicit SkelMod(Game& game);

    // Builds and starts a skeleton; the group is placed on the stage (insert
    // it elsewhere to move it). Clears a pending removeAllImages.
    std::shared_ptr<SkeletonGroup> createSkeleton(const SkeletonParams& params);
    static void pauseAnimation(SkeletonGroup& group) { group.isPlaying = false; }
    static void resumeAnimation(SkeletonGroup& group) { group.isPlaying = true; }
    // At the next frame every skeleton made by createSkeleton stops and is
    // removed, unless createSkeleton is called first.
    void removeAllImages();
    bool removeAllPending() const;

    // Loads the images of the setup pose's attachments of the skeleton named
    // by `locationJSON`, `jsonFileName` and `location`, and keeps them until
    // removePreloadedImages.
    void preloadImage(const SkeletonParams& params);
    void removePreloadedImages();
    const std::vector<std::shared_ptr<Image>>& preloadedImages() const;

private:
    struct State;
    SkeletonDataPtr load(const SkeletonParams& params);
    Game& game_;
    std::shared_ptr<State> state_;
};

}  // namespace vz
