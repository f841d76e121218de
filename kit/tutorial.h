#pragma once
// The tutorial overlay: one scripted step of pages from "tutorial.json",
// each a speech balloon whose text types itself in with a tick, and an
// optional illustration. Taps finish the typing or turn the page; past the
// last page the caller's completion runs and the overlay goes.
//
// The overlay neither reads nor writes `loadedSettings.inTutorial`: callers
// test the step's flag before calling and set it in their completion.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "shell/game.h"

namespace vz {

struct TutorialPage {
    std::string text;          // typed one byte per tick
    std::string balloon;       // base name under "images/tutorial/", ".png"
    std::string illustration;  // base name, ".jpg"; "" for none
};

inline constexpr double kTutorialTypeMs = 50;

// The pages of `step` (1-16) as the script on the resources has them, read
// afresh. nullopt, with a warning logged, when the file is missing or
// unreadable or the step can't be shown (absent, no pages, a page without
// text or balloon).
std::optional<std::vector<TutorialPage>> readTutorialStep(const Resources& resources, int step);

// Opens `step` over everything on the stage and returns at once. `onDone`
// runs once, when the player taps past the last page, just before the
// overlay is removed. A step that can't be shown is logged and skipped, and
// `onDone` then runs on the next frame, so a caller waiting on it never
// hangs. Returns the overlay, or nullptr when skipped. Removing the overlay
// from outside (its screen being left) ends it without `onDone`.
std::shared_ptr<Group> tutorialFunction(Game& game, int step, std::function<void()> onDone = {});

}  // namespace vz
