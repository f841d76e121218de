#pragma once
// The battle-scale sheet (`vorrik --battle-sheet N`): a developer's screen,
// outside the game's routes, that shows every fighter, projectile and effect
// at the size and place the battle gives it, over the territory it is fought
// in, inside the outline of the 320 x 568 screen and above the word board.
// Each panel is a small copy of the screen with its subject posed at one
// telling moment, and says how far the subject's visible part reaches past
// the screen edges, at that moment and over the whole animation, so art that
// falls off the screen shows at once. Tap: next page.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/skeleton_view.h"

namespace vz {

class Game;

// The part of an image at least `minAlpha` opaque, in fractions of its width
// and height (0..1); nullopt when no pixel is that opaque.
using AlphaTrim = std::function<std::optional<Bounds>(const std::string& image, float minAlpha)>;
// Reads the images' pixels from the resources (the 1x files), once each;
// an image it cannot read counts as opaque all over.
AlphaTrim imageAlphaTrim(const Resources& resources);
// The whole of every image: boxes as the runtime draws them.
AlphaTrim wholeImages();

// Where a pose's visible part lies (a slot at least a tenth opaque, pixels
// and slot colour together), in the view's own coordinates; nullopt when
// nothing shows.
std::optional<Bounds> visibleBounds(const SkeletonView& view, const AlphaTrim& trim);

// How far something reaches past each edge of the screen (0: within it).
struct ScreenReach {
    float left = 0, right = 0, top = 0, bottom = 0;
    void add(const Bounds& b, float screenW, float screenH);
    void add(const ScreenReach& r);
    float worst() const;
    std::string describe() const;  // "on screen" or "off: left 11, right 3"
};

enum class SheetFamily { Fighter, Projectile, Effect, Decoration };

// What one panel found about its subject.
struct SheetFinding {
    std::string page, panel;
    SheetFamily family = SheetFamily::Fighter;
    std::string subject;  // the kind
    std::string moment;   // what is shown: "attack at shoot (0.45 s)"
    // Melee kinds: measured where their dash takes them, by the hero, rather
    // than at their standing point.
    bool atDash = false;
    ScreenReach shown;    // at that moment
    ScreenReach worst;    // over the animation (or the flight, or the burst)
    double flightMs = 0;  // projectiles: time left at the shoot event x the flight factor
    // Lobbed projectiles: how far above (+) or below its take-off pose the
    // shot's visible middle is when its flight ends; 0 lands on the aim point.
    std::optional<float> landingOffset;
    std::string problem;  // an export, animation or event the sheet could not find
};

int battleSheetPageCount();
std::string battleSheetPageTitle(int page);  // from 1

// Builds every page off screen and reports what each panel found.
std::vector<SheetFinding> measureBattleSheet(Game& game, const AlphaTrim& trim);

// `page` counts from 1 and must be within the sheet; the scene's "page" parameter overrides it.
std::unique_ptr<Scene> newBattleSheetScene(Game& game, int page, AlphaTrim trim);

}  // namespace vz
