/*
 * Builds the battle sheet, a numbered set of pages that pose fighters, shots and effects on small
 * copies of the battle screen and measure how far their visible pixels reach past its edges. A
 * static table of page, panel and actor specs says what to show. PageBuilder turns each spec into
 * a live skeleton, steps it through its animation frames, and merges the alpha-trimmed bounds into
 * a ScreenReach. The results come out as findings, which the panels print and measureBattleSheet
 * collects with nothing drawn to a scene. The scene at the end shows one page at a time and
 * rebuilds it from scratch when a tap asks for the next.
 */
#include "app/battle_sheet.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "battle/enemies/roster.h"
#include "effects/registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/skeleton_data.h"
#include "shell/game.h"

namespace vz {

// ---- Measuring what shows ---------------------------------------------------

namespace {

// Alpha levels the trim tables keep: a pixel counts at level i when its
// alpha is at least i / kAlphaLevels.
constexpr int kAlphaLevels = 16;
// Slots and pixels fainter than this together are taken as not seen.
constexpr float kSeen = 0.1f;

// What one image's pixels cover at each alpha level. A table left as constructed means the image
// could not be read, so callers take the full image.
struct TrimTable {
    bool whole = true;  // unreadable: all of it counts
    // Cumulative boxes in fractions of the image's width and height: entry i covers the pixels of
    // level i and above. Entry 0 is not filled, and an empty entry from 1 up means no pixel is
    // that opaque.
    std::array<std::optional<Bounds>, kAlphaLevels + 1> byLevel;
};

// Both early returns hand back a table with `whole` still true, so a file that cannot be loaded or
// converted counts at full size and not as invisible.
TrimTable readTrim(const std::filesystem::path& file) {
    TrimTable t;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return t;
    // After this conversion each pixel is one 32-bit word with alpha in its top byte, which the
    // row cast and the shift by 24 below depend on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return t;
    // Each level's box from the pixels of exactly that level, then each box
    // grown by every more opaque one.
    std::array<std::optional<Bounds>, kAlphaLevels + 1> exact;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may include padding, so rows are found through a byte pointer
        // and only then read as 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // Rounds down: alpha 255 gives level 16, 128 gives 8 and 16 gives 1. Alpha 15 and
            // below gives 0 and is skipped as too faint for any box.
            int level = static_cast<int>((row[x] >> 24) * kAlphaLevels / 255);
            if (level == 0) continue;
            auto& b = exact[static_cast<size_t>(level)];
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // A pixel covers x to x + 1, so a single pixel already makes a box one unit wide and
            // high.
            if (!b)
                b = Bounds{fx, fy, fx + 1, fy + 1};
            else
                b->xMin = std::min(b->xMin, fx), b->yMin = std::min(b->yMin, fy), b->xMax = std::max(b->xMax, fx + 1),
                b->yMax = std::max(b->yMax, fy + 1);
        }
    }
    SDL_UnlockSurface(s);
    float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    SDL_FreeSurface(s);
    std::optional<Bounds> acc;
    // Runs from the most opaque level down so that the running box already holds all the stronger
    // pixels. If pixels exist only at levels 16 and 4, entries 16 to 5 hold the first box and
    // entries 4 to 1 the union of both.
    for (int level = kAlphaLevels; level >= 1; --level) {
        const auto& b = exact[static_cast<size_t>(level)];
        if (b) {
            if (!acc)
                acc = b;
            else
                acc->xMin = std::min(acc->xMin, b->xMin), acc->yMin = std::min(acc->yMin, b->yMin),
                acc->xMax = std::max(acc->xMax, b->xMax), acc->yMax = std::max(acc->yMax, b->yMax);
        }
        // Stored as fractions, so the box can be applied to a quad of any size without knowing the
        // image's pixel dimensions.
        if (acc)
            t.byLevel[static_cast<size_t>(level)] = Bounds{acc->xMin / w, acc->yMin / h, acc->xMax / w, acc->yMax / h};
    }
    // Set even when no pixel reached level 1. Such an image then has only empty entries and is
    // treated as not visible, unlike one that failed to load.
    t.whole = false;
    return t;
}

}  // namespace

// The returned function shares its cache with its copies, so an image is read once however many
// builders use it. It keeps a bare pointer to `resources`, which must outlive it.
AlphaTrim imageAlphaTrim(const Resources& resources) {
    auto cache = std::make_shared<std::map<std::string, TrimTable>>();
    const Resources* res = &resources;
    return [cache, res](const std::string& image, float minAlpha) -> std::optional<Bounds> {
        auto it = cache->find(image);
        if (it == cache->end()) {
            // A name with no file is cached too, as a table that counts whole, so the lookup is
            // not repeated for each frame measured.
            auto file = res->find(image);
            it = cache->emplace(image, file ? readTrim(*file) : TrimTable{}).first;
        }
        // A slot too faint for even a fully opaque pixel to be seen asks for more than 1, and
        // nothing can satisfy that.
        if (minAlpha > 1) return std::nullopt;
        if (it->second.whole) return Bounds{0, 0, 1, 1};
        // Rounds up so that pixels fainter than asked for stay out: 0.1 becomes 1.6 and then level
        // 2, which starts at alpha 32. The clamp keeps a request of 0 away from the unfilled entry
        // 0.
        int level = std::clamp(static_cast<int>(std::ceil(minAlpha * kAlphaLevels)), 1, kAlphaLevels);
        return it->second.byLevel[static_cast<size_t>(level)];
    };
}

// Follows the same contract as imageAlphaTrim without opening a file. Its boxes include
// transparent margins, so reaches measured with it can only be equal or larger.
AlphaTrim wholeImages() {
    return [](const std::string&, float minAlpha) -> std::optional<Bounds> {
        if (minAlpha > 1) return std::nullopt;
        return Bounds{0, 0, 1, 1};
    };
}

// Joins the trimmed quads of the current pose into one upright box in the view's own coordinates.
// Position and group scale are not in it; placed() adds them. Empty when nothing in the pose can
// be seen.
std::optional<Bounds> visibleBounds(const SkeletonView& view, const AlphaTrim& trim) {
    std::optional<Bounds> out;
    for (const SkeletonView::Quad& q : view.quads()) {
        // Skipping faint slots here also keeps the division below away from zero and its result at
        // 1 or less.
        if (q.color.a < kSeen) continue;
        // Slot and pixel alpha multiply, so a fainter slot needs stronger pixels: at slot alpha
        // 0.5 a pixel needs 0.2, which the trim table rounds up to level 4.
        auto box = trim(q.image, kSeen / q.color.a);
        if (!box) continue;
        // The quad is a parallelogram: a point at (u, v) of the image is
        // top-left + u (top-right - top-left) + v (bottom-left - top-left).
        const Point &tl = q.corners[0], &tr = q.corners[1], &bl = q.corners[2];
        auto at = [&](float u, float v) {
            return Point{tl.x + u * (tr.x - tl.x) + v * (bl.x - tl.x), tl.y + u * (tr.y - tl.y) + v * (bl.y - tl.y)};
        };
        // A rotated or skewed quad can have its extreme point at any corner, so all four corners
        // of the trimmed box are carried over.
        for (Point p :
             {at(box->xMin, box->yMin), at(box->xMax, box->yMin), at(box->xMin, box->yMax), at(box->xMax, box->yMax)}) {
            if (!out)
                out = Bounds{p.x, p.y, p.x, p.y};
            else
                out->xMin = std::min(out->xMin, p.x), out->yMin = std::min(out->yMin, p.y),
                out->xMax = std::max(out->xMax, p.x), out->yMax = std::max(out->yMax, p.y);
        }
    }
    return out;
}

// Keeps the largest overshoot seen on each side. A box from x -12 to 330 on a screen 320 wide
// gives left 12 and right 10. A box inside an edge yields a negative number there, which cannot
// raise a side already at zero or more.
void ScreenReach::add(const Bounds& b, float screenW, float screenH) {
    left = std::max(left, -b.xMin);
    right = std::max(right, b.xMax - screenW);
    top = std::max(top, -b.yMin);
    bottom = std::max(bottom, b.yMax - screenH);
}

// Merges two measurements side by side, so the result may combine edges reached in different
// frames.
void ScreenReach::add(const ScreenReach& r) {
    left = std::max(left, r.left), right = std::max(right, r.right);
    top = std::max(top, r.top), bottom = std::max(bottom, r.bottom);
}

// The largest single side, not a sum: callers compare it with a distance in screen units.
float ScreenReach::worst() const { return std::max({left, right, top, bottom}); }

std::string ScreenReach::describe() const {
    // Half a unit is less than a pixel at the game's usual scale.
    std::string s;
    // Sides under half a unit are left out and the rest are rounded: left 12.4 and top 3 read
    // "off: left 12, top 3".
    auto side = [&](const char* name, float v) {
        if (v < 0.5f) return;
        s += (s.empty() ? "off: " : ", ") + std::string(name) + " " + std::to_string(static_cast<int>(std::lround(v)));
    };
    side("left", left), side("right", right), side("top", top), side("bottom", bottom);
    return s.empty() ? "on screen" : s;
}

// ---- The battle's places ----------------------------------------------------

namespace {

constexpr float kW = 320, kH = 568;
constexpr float kBoardH = 313, kField = kH - kBoardH;  // the board fills the screen below the field
// With the field 255 high, standing fighters sit at y 187.5 and flying ones 20 higher, at 167.5.
constexpr float kStandY = kField / 2 + 60, kFlyY = kField / 2 + 40;
// 64 and 256 on the 320-wide screen.
constexpr float kHeroX = kW * 0.2f, kEnemyX = kW * 0.8f;
constexpr Point kHero{kHeroX, kStandY};
constexpr Point kAim{kHeroX, kStandY - 50};     // the hero's offsets, where shots aim
constexpr Point kBlast{kEnemyX, kStandY - 30};  // explosions go on the enemy, 30 higher
// The board is not laid out yet: where we expect its input row and the enemy's agro meter.
constexpr Point kInputRow{kW / 2, kField + 45};
// Works out to (240, 262), and the input row above to (160, 300). The panel notes in pages() spell
// these numbers out as text, so they have to change together.
constexpr Point kAgroMeter{kW * 0.75f, kField + 7};
// Where the hero stands to kick: the enemy's x plus the plug's offsetX.
constexpr Point kAtPlug{kEnemyX - 30, kStandY};

const char* kFont = "Rubik-Regular.ttf";

// An animation during which the battle slides the fighter behind its mark,
// up to an event (none: all through it).
struct BackOff {
    const char* animation;
    const char* until = nullptr;
};

// An animation the battle plays where a melee kind's dash takes it: the
// hero's x plus `heroOffset`, from the event the dash starts at (none: all
// through it). The sheet takes it there from that moment on, a little
// sooner than the dash itself arrives. `blow`: the event its blow lands at.
struct AtDash {
    const char* animation;
    const char* from;
    float heroOffset;
    const char* blow = nullptr;
};

// What the sheet must know about a kind beyond its export: the scale it is loaded at, the height
// of its mark, and the places other than its mark where its frames are also measured.
struct FighterKind {
    const char* kind;
    float scale;
    bool flies;
    // How far behind its mark the battle takes it, and when; the sheet
    // measures those frames there as well, so the slide cannot push it off.
    float backOff = 0;
    // Works together with `backOff`: the distance is applied only while one of these animations
    // plays, and an empty list means the kind is never measured behind its mark.
    std::vector<BackOff> backsOffIn = {};
    // What it plays where its dashes end; a blow that fells the hero leaves
    // it there, idling.
    std::vector<AtDash> atDash = {};
};
// The kind names double as file names, since live() derives the JSON and image folder from them.
// Event names are compared exactly, so "hit" and "Hit" are different. The first `atDash` entry
// also sets where strike() stands the fighter and the offset quoted in its note.
const FighterKind kFighters[] = {
    {"Hero", 0.5f, false},
    {"enemyPlug", 0.3f, false},
    {"enemyBreadbox", 0.3f, false},
    {"enemyChopper", 0.4f, true, 0, {}, {{"attack", nullptr, 60, "hit"}, {"idle", nullptr, 60}}},
    // Backs off while it winds up and dashes from there.
    {"enemyWheel",
     0.5f,
     false,
     20,
     {{"windup"}, {"windupLoop"}, {"attack", "hit"}},
     {{"attack", nullptr, 40, "hit"}, {"idle", nullptr, 40}}},
    {"enemyTurtle", 0.5f, false},
    {"enemyCandle", 0.5f, false},
    {"enemyLoader", 0.3f, false},
    {"enemyUFO", 0.4f, true},
    // Its second attack only: the first one shoots.
    {"enemyMiniBoss", 0.5f, false, 0, {}, {{"attack2", nullptr, 60, "hit"}, {"idle", nullptr, 60}}},
    {"enemyBoss1", 0.5f, false},
    {"enemyBoss2", 0.45f, false},
    {"enemyBoss3", 0.45f, false, 0, {}, {{"attack2", nullptr, 40, "Hit"}, {"idle", nullptr, 40}}},
    {"enemyBoss4", 0.45f, false},
    {"enemyBoss5", 0.5f, false},
    {"enemyBoss6", 0.45f, false},
    // Backs off through its attacks until the dash at "move".
    {"enemyBoss7",
     0.73f,
     false,
     20,
     {{"attack1", "move"}, {"attack2", "move"}},
     {{"attack1", "move", 40, "hit"}, {"attack2", "move", 40, "hit"}, {"idle", nullptr, 40}}},
};

// Returns a pointer into the static table, or null for a kind that is not listed. Callers then
// fall back to scale 1, a standing mark and no back-off or dash.
const FighterKind* fighterKind(const std::string& kind) {
    for (const auto& f : kFighters)
        if (kind == f.kind) return &f;
    return nullptr;
}

// The hero has his own mark; any other name, listed or not, is put on the enemy side, at flying
// height only when its row says so.
Point markOf(const std::string& kind) {
    const FighterKind* f = fighterKind(kind);
    if (kind == "Hero") return kHero;
    return {kEnemyX, f && f->flies ? kFlyY : kStandY};
}

// Builds the note from the table so that it follows the numbers there: enemyWheel reads "widest;
// backed off 20; strikes at hero + 40", and enemyPlug, with neither, "widest frame of any
// animation".
std::string widestNote(const std::string& kind) {
    const FighterKind* f = fighterKind(kind);
    if (f && !f->atDash.empty()) {
        // Short: the panel is narrow.
        std::string note = "widest; ";
        if (f->backOff > 0) note += "backed off " + std::to_string(std::lround(f->backOff)) + "; ";
        return note + "strikes at hero + " + std::to_string(std::lround(f->atDash.front().heroOffset));
    }
    if (f && f->backOff > 0) return "widest frame, also backed off " + std::to_string(std::lround(f->backOff));
    return "widest frame of any animation";
}

const char* territoryName(int t) {
    static const char* names[] = {"neon city", "desert dusk", "toxic swamp",  "ice fields",
                                  "volcanic",  "factory",     "space station"};
    // The clamp keeps the index within the seven entries, so a number outside 1 to 7 gets the
    // nearest end instead of reading past the array. territoryLevels() does the same.
    return names[std::clamp(t, 1, 7) - 1];
}
const char* territoryLevels(int t) {
    static const char* levels[] = {"1-2", "3-5", "6-8", "9-11", "12-14", "15-17", "18-20"};
    return levels[std::clamp(t, 1, 7) - 1];
}

// ---- What the pages show ----------------------------------------------------

struct Pose {
    // AtDash: a melee kind's frames where its dash takes it, showing the one
    // that reaches furthest off screen, or its blow when none is off.
    enum Kind { Widest, AtTime, AtEvent, AtDash } kind = Widest;
    // Widest: the frame whose visible part is largest among these (none:
    // every animation of the export).
    std::vector<std::string> animations;
    // The helpers below fill Pose by position, so the order of its fields is part of their
    // contract.
    float time = 0;  // AtTime: seconds, or with `fraction` a share of the length
    bool fraction = false;
    std::string event;  // AtEvent: the nth time it fires
    int nth = 1;
};
// An empty list is meaningful: pose() then walks through all animations the export has.
Pose widest(std::vector<std::string> anims = {}) { return {Pose::Widest, std::move(anims)}; }
Pose atTime(const std::string& anim, float t) { return {Pose::AtTime, {anim}, t}; }
// A share of the length keeps its place when an animation is retimed: 0.3 of a 2 s animation is
// 0.6 s.
Pose atShare(const std::string& anim, float f) { return {Pose::AtTime, {anim}, f, true}; }
// `nth` counts from 1 and only among events of that name, so the third "shoot" is 3 whatever other
// events fire in between.
Pose atEvent(const std::string& anim, const std::string& event, int nth = 1) {
    return {Pose::AtEvent, {anim}, 0, false, event, nth};
}

// One skeleton to put on a panel. The helpers and the page table fill it by position, so new
// fields belong at the end with a default.
struct ActorSpec {
    enum Source { Fighter, Effect, Export } source = Fighter;
    std::string kind;  // Export: the export's path
    Point at;
    Pose pose;
    // A subject gets a finding with its measurements; the others are drawn for context and their
    // reach is dropped.
    bool subject = false;
    std::string imageFolder;  // Export
    // Set on the node, on top of the scale the skeleton is loaded at. A negative value mirrors the
    // figure, and placed() allows for that when measuring.
    float groupScaleX = 1, groupScaleY = 1;
};

ActorSpec fighter(const std::string& kind, Pose pose = widest(), bool subject = true) {
    return {ActorSpec::Fighter, kind, markOf(kind), std::move(pose), subject};
}
ActorSpec fighterAt(const std::string& kind, Point at, Pose pose, bool subject = true) {
    return {ActorSpec::Fighter, kind, at, std::move(pose), subject};
}
// The supporting figure of a panel: frozen 0.3 s into its idle and not measured.
ActorSpec idle(const std::string& kind) { return fighter(kind, atTime("idle", 0.3f), false); }
// Where its first dash ends, by the hero.
ActorSpec strike(const std::string& kind) {
    // Only x moves to the hero's side; the kind keeps the height of its own mark. enemyChopper
    // lands at 64 + 60 = 124, still at its flying height of 167.5.
    const FighterKind* f = fighterKind(kind);
    float offset = f && !f->atDash.empty() ? f->atDash.front().heroOffset : 0;
    return fighterAt(kind, {kHeroX + offset, markOf(kind).y}, Pose{Pose::AtDash});
}
// NaN marks the missing place because any real number could be a valid coordinate. live() tests
// for it and reads the position from the effect's own group.
ActorSpec effect(const std::string& kind, std::optional<Point> at, Pose pose = widest(), bool subject = true) {
    // No place: where its maker puts it.
    return {ActorSpec::Effect, kind, at.value_or(Point{NAN, NAN}), std::move(pose), subject};
}

// One shot: the enemy at its shoot event, the projectile half way and, faint,
// where its flight ends, with the aim point marked.
struct FlightSpec {
    // Holds names and offsets only. flight() reads the attack's length and event time from the
    // export, so the duration follows the animation data.
    std::string projectile, enemy, attack, event;
    Point spawnOffset;           // from the enemy's mark
    bool spawnOverHero = false;  // x from the hero's aim instead (the falling rocket, the torrent)
    float factor = 1000;         // the enemy's projectileDuration
    bool lob = false;
    // Counted from the standing line: -50 gives y 137.5, the height of kAim, and the torrent's 20
    // gives 207.5.
    float targetDy = -50;
    // Milliseconds of flight per second of animation: at 400, a shot 200 ms into its flight shows
    // the frame at 0.5 s.
    double msPerSecond = 400;  // the torrent plays at authored speed, every other shot 2.5 times faster
};

// One cell of a page. Actors are inserted in list order, so later ones are drawn in front.
struct PanelSpec {
    std::string title;
    int territory = 1;
    bool arena = false;  // a boss's ground
    SheetFamily family = SheetFamily::Fighter;
    std::vector<ActorSpec> actors;
    std::optional<FlightSpec> flight;
    bool burst = false;  // the hero's death burst: eight particles flying out
    // Free text on an ordinary panel, where a flight replaces it with its computed duration. On a
    // strip it is a switch: the exact text "board" makes strip() show the board instead of the
    // field.
    std::string note;
};

struct PageSpec {
    std::string title;
    std::vector<PanelSpec> panels;
    bool strips = false;  // a band of the field per territory, for contrast
};

// Lists only the hero as an actor. The shooting enemy is missing on purpose, because flight()
// makes it, poses it at its event and puts it behind him.
PanelSpec shot(const std::string& title, int t, bool arena, FlightSpec f) {
    PanelSpec p{title, t, arena, SheetFamily::Projectile, {idle("Hero")}};
    p.flight = std::move(f);
    return p;
}

// Built once, on the first call, and shared by the scene, the page count, the titles and the
// measuring run. A page's number is its position here plus one, so inserting a page shifts the
// numbers of those after it.
const std::vector<PageSpec>& pages() {
    static const std::vector<PageSpec> all = [] {
        std::vector<PageSpec> v;
        v.push_back({"Hero 1",
                     {{"Hero idle and charging",
                       1,
                       false,
                       SheetFamily::Fighter,
                       {idle("enemyPlug"), fighter("Hero", widest({"idle", "charge1", "charge2", "charge3"}))}},
                      {"Hero kick, at the enemy",
                       1,
                       false,
                       SheetFamily::Fighter,
                       {idle("enemyPlug"), fighterAt("Hero", kAtPlug, atEvent("attackKick", "kick"))}},
                      {"Hero gun",
                       2,
                       false,
                       SheetFamily::Fighter,
                       {idle("enemyPlug"), fighter("Hero", atEvent("attackGun", "shoot", 3))}},
                      {"Hero beam",
                       3,
                       false,
                       SheetFamily::Fighter,
                       {idle("enemyPlug"), fighter("Hero", atEvent("attackBeam", "shoot"))}}}});
        v.push_back(
            {"Hero 2",
             {{"Hero combo, at the enemy",
               4,
               false,
               SheetFamily::Fighter,
               {idle("enemyPlug"), fighterAt("Hero", kAtPlug, widest({"attackCombo"}))}},
              {"Hero hit", 5, false, SheetFamily::Fighter, {idle("enemyPlug"), fighter("Hero", widest({"hit"}))}},
              {"Hero teleport",
               6,
               false,
               SheetFamily::Fighter,
               {fighter("Hero", widest({"teleportIn", "teleportOut"}))}},
              {"Hero death and its burst",
               7,
               false,
               SheetFamily::Fighter,
               {fighter("Hero", widest({"death"}))},
               std::nullopt,
               true,
               "burst at 0.2 s, faint at 0.9 s"}}});
        // The fighter at its mark and, for a melee kind, also where it strikes.
        auto fought = [](const std::string& kind) {
            // A melee kind becomes two subjects, one at its mark and one where it strikes, and so
            // gets two findings on its panel.
            std::vector<ActorSpec> a = {fighter(kind)};
            const FighterKind* f = fighterKind(kind);
            if (f && !f->atDash.empty()) a.push_back(strike(kind));
            a.push_back(idle("Hero"));  // in front, as the battle draws it
            return a;
        };
        std::vector<std::string> enemies;
        for (const RosterEntry& e : ordinaryEnemies()) enemies.push_back(e.kindName);
        // One territory for each roster position. The two pages stop at index 7, so these eight
        // entries suffice; a shorter roster just leaves cells empty.
        const std::array<int, 8> enemyLand = {1, 2, 3, 4, 5, 6, 7, 1};
        for (size_t page = 0; page < 2; ++page) {
            PageSpec p{page ? "Enemies 5-8" : "Enemies 1-4"};
            for (size_t i = page * 4; i < page * 4 + 4 && i < enemies.size(); ++i)
                p.panels.push_back({enemies[i], enemyLand[i], false, SheetFamily::Fighter, fought(enemies[i]),
                                    std::nullopt, false, widestNote(enemies[i])});
            v.push_back(p);
        }
        const std::vector<std::string> guardians = guardianKinds();
        // Matches guardianKinds() by position. The first guardian is the one shown on ordinary
        // ground; `i > 0` gives the others the arena tiles.
        const std::array<int, 8> guardianLand = {1, 1, 2, 3, 4, 5, 6, 7};
        for (size_t page = 0; page < 2; ++page) {
            PageSpec p{page ? "Guardians 5-8" : "Guardians 1-4"};
            for (size_t i = page * 4; i < page * 4 + 4 && i < guardians.size(); ++i)
                p.panels.push_back({guardians[i], guardianLand[i], i > 0, SheetFamily::Fighter, fought(guardians[i]),
                                    std::nullopt, false, widestNote(guardians[i])});
            v.push_back(p);
        }
        std::vector<PanelSpec> shots = {
            shot("projectileDebri (loader, lobbed)", 4, false,
                 {"projectileDebri", "enemyLoader", "attack", "lob", {-30, -20}, false, 1000, true}),
            shot("projectileDrill (mini-boss)", 6, false,
                 {"projectileDrill", "enemyMiniBoss", "attack1", "shoot", {10, -30}, false, 100}),
            shot("projectileEnergyBall (plug, lobbed)", 1, false,
                 {"projectileEnergyBall", "enemyPlug", "attack", "shoot", {-30, -40}, false, 540, true}),
            shot("projectileFirenova (boss 5, 2nd)", 5, true,
                 {"projectileFirenova", "enemyBoss5", "attack2", "shoot", {0, -125}, false, 200}),
            shot("projectileFlame (candle)", 3, false,
                 {"projectileFlame", "enemyCandle", "attack", "fireProjectile", {-60, -35}, false, 200}),
            shot("projectileFlameball (boss 5, 1st)", 5, true,
                 {"projectileFlameball", "enemyBoss5", "attack1", "shoot", {-50, -50}, false, 100}),
            shot("projectileFloor (boss 3)", 3, true,
                 {"projectileFloor", "enemyBoss3", "attack1", "shoot", {-100, -90}, false, 100}),
            shot("projectileMagnet (boss 6, 2nd)", 6, true,
                 {"projectileMagnet", "enemyBoss6", "attack2", "shoot", {-5, -40}, false, 500}),
            shot("projectileRocketHor (boss 1, 1st)", 1, true,
                 {"projectileRocketHor", "enemyBoss1", "attack1", "shoot", {-50, -50}, false, 100}),
            shot("projectileRocketVert (boss 1, 2nd)", 1, true,
                 {"projectileRocketVert", "enemyBoss1", "attack2", "shoot", {0, -125}, true, 100}),
            shot("projectileTorrent (boss 4)", 4, true,
                 {"projectileTorrent", "enemyBoss4", "attack1", "shoot", {0, 20}, true, 1000, false, 20, 1000}),
            shot("projectileWave (turtle)", 7, false,
                 {"projectileWave", "enemyTurtle", "attack", "fireProjectile", {-30, -20}, false, 1000}),
        };
        // Three pages of four use indexes 0 to 11, exactly the twelve shots above. The inner loop
        // has no size check, so the page count must change with the list.
        for (int page = 0; page < 3; ++page) {
            PageSpec p{"Projectiles " + std::to_string(page * 4 + 1) + "-" + std::to_string(page * 4 + 4)};
            for (int i = page * 4; i < page * 4 + 4; ++i) p.panels.push_back(shots[static_cast<size_t>(i)]);
            v.push_back(p);
        }
        auto fx = [](const std::string& title, int t, bool arena, std::vector<ActorSpec> actors,
                     const std::string& note = "") {
            return PanelSpec{title, t, arena, SheetFamily::Effect, std::move(actors), std::nullopt, false, note};
        };
        std::vector<PanelSpec> effects = {
            fx("powerupShield on the hero", 4, false, {idle("Hero"), effect("powerupShield", kHero)}),
            fx("powerupHealth on the hero", 3, false, {idle("Hero"), effect("powerupHealth", kHero)}),
            fx("powerupCure over the board", 1, false, {effect("powerupCure", std::nullopt)}),
            fx("powerupMultiplier on the input row", 1, false, {effect("powerupMultiplier", kInputRow)},
               "input row assumed at y 300"),
            fx("powerupFreeze on the agro meter", 6, false, {effect("powerupFreeze", kAgroMeter)},
               "agro meter assumed at (240, 262)"),
            fx("explosionSmall (every hit)", 2, false,
               {idle("enemyPlug"), effect("explosionSmall", kBlast, atShare("animation", 0.3f))}),
            fx("explosionMedium (enemy destroyed)", 5, false,
               {idle("enemyBreadbox"), effect("explosionMedium", kBlast, atShare("animation", 0.3f))}),
            fx("explosionLarge (guardian destroyed)", 7, true,
               {idle("enemyBoss7"), effect("explosionLarge", kBlast, atShare("animation", 0.3f))}),
            fx("lootbox", 2, true, {idle("Hero"), effect("lootbox", std::nullopt)}),
            fx("minimap", 1, false, {effect("minimap", std::nullopt)}),
        };
        // None of the three is a subject, so this panel shows them without adding findings.
        PanelSpec bugs{"Bug1-3 (sky of levels 6-8)", 3, false, SheetFamily::Decoration, {idle("Hero")}};
        const char* bugNames[] = {"Bug1", "Bug2", "Bug3"};
        for (int i = 0; i < 3; ++i) {
            // The positions come out as (80, 50), (160, 75) and (240, 50), with the middle one
            // lower.
            ActorSpec b{ActorSpec::Export,
                        std::string("images/background/special_effect/level6/") + bugNames[i] + ".json",
                        {80.0f + 80 * i, 50.0f + 25 * (i % 2)},
                        atShare("animation", 0.3f),
                        false,
                        "images/background/special_effect/level6/"};
            b.groupScaleX = 0.3f;
            b.groupScaleY = i == 1 ? -0.3f : 0.3f;  // one dropping, upside down
            bugs.actors.push_back(b);
        }
        bugs.note = "at 0.3; they fly in past the top";
        effects.push_back(bugs);
        // Takes the page count from the list: the eleven effects make pages 1-4, 5-8 and 9-11, the
        // last with three panels.
        for (size_t first = 0; first < effects.size(); first += 4) {
            PageSpec p{"Effects " + std::to_string(first + 1) + "-" +
                       std::to_string(std::min(first + 4, effects.size()))};
            for (size_t i = first; i < std::min(first + 4, effects.size()); ++i) p.panels.push_back(effects[i]);
            v.push_back(p);
        }

        // Contrast: every shot and effect over each territory's field.
        auto strips = [](const std::string& title, const std::function<std::vector<ActorSpec>()>& actors) {
            // The third value marks the page as strips, which gives it four rows instead of two
            // and keeps its panels out of the findings.
            PageSpec p{title, {}, true};
            for (int t = 1; t <= 7; ++t)
                p.panels.push_back({std::string("T") + std::to_string(t) + " " + territoryName(t) + " (levels " +
                                        territoryLevels(t) + ")",
                                    t, false, SheetFamily::Effect, actors()});
            return p;
        };
        auto allShots = [shots] {
            std::vector<ActorSpec> a;
            int i = 0;
            for (const PanelSpec& s : shots) {
                const FlightSpec& f = *s.flight;
                std::string anim = f.lob ? "lob" : "";
                // The torrent has a fixed spot at the right. The other eleven fill columns 46
                // apart, x 24 to 254, six at y 95 and five at y 165.
                Point at = f.projectile == "projectileTorrent" ? Point{296, 200}
                                                               : Point{24.0f + 46 * (i % 6), i < 6 ? 95.0f : 165.0f};
                // The torrent does not advance the counter, so it leaves no gap in the grid.
                if (f.projectile != "projectileTorrent") ++i;
                ActorSpec e = effect(f.projectile, at, anim.empty() ? widest() : atShare(anim, 0.5f), false);
                // An empty animation list makes pose() use whichever animation the effect was
                // created with, so no name is needed here.
                if (anim.empty()) e.pose = Pose{Pose::AtTime, {}, 0.35f, true};  // its own first animation
                a.push_back(e);
            }
            return a;
        };
        PageSpec shotStrips = strips("Projectiles on every territory", allShots);
        PanelSpec board{"On the board: Cure, Multiplier, Freeze",
                        1,
                        false,
                        SheetFamily::Effect,
                        {effect("powerupCure", std::nullopt, atShare("use", 0.3f), false),
                         effect("powerupMultiplier", kInputRow, atShare("loop", 0.5f), false),
                         effect("powerupFreeze", kAgroMeter, atShare("use", 0.3f), false)}};
        board.note = "board";
        // Seven territories leave one of the eight strip cells free, and this panel takes it.
        shotStrips.panels.push_back(board);
        v.push_back(shotStrips);
        v.push_back(strips("Effects on every territory 1", [] {
            return std::vector<ActorSpec>{
                idle("Hero"), effect("powerupShield", kHero, atShare("loop", 0.5f), false),
                effect("explosionSmall", Point{150, 95}, atShare("animation", 0.25f), false),
                effect("deathParticles", Point{150, 200}, atTime("DeathParticles", 0.1f), false),
                effect("explosionLarge", kBlast, atShare("animation", 0.3f), false)};
        }));
        v.push_back(strips("Effects on every territory 2", [] {
            return std::vector<ActorSpec>{idle("Hero"), effect("powerupHealth", kHero, atShare("use", 0.3f), false),
                                          effect("explosionMedium", Point{150, 120}, atShare("animation", 0.3f), false),
                                          effect("lootbox", std::nullopt, atShare("idleOpen", 0.5f), false)};
        }));
        return v;
    }();
    return all;
}

// ---- Building a page --------------------------------------------------------

// One skeleton on a panel: a fighter or export read by the kind convention,
// or an effect made by the game's own effect registry.
struct Live {
    // Either `own` or `effect` is set, and that one keeps alive what `view` points at.
    std::shared_ptr<SkeletonView> own;    // fighters and exports
    std::shared_ptr<EffectActor> effect;  // effects
    // Null when the registry made no effect for the kind. `problem` then says so, and code that
    // poses or measures has to check for it.
    SkeletonView* view = nullptr;
    NodePtr node;
    // The place measurements use. The node has its own x and y, so a sweep can move `at` alone,
    // but both must agree before the figure is shown.
    Point at;
    float sx = 1, sy = 1;
    const FighterKind* fighter = nullptr;
    std::string problem;
};

// `b` in the coordinates of the screen the node stands in, `behind` units
// further back than it.
Bounds placed(const Bounds& b, const Live& l, float behind = 0) {
    // Adds `behind` to x, so a positive value moves an enemy to the right, away from the hero. A
    // box from -40 to 30 at x 256 with 20 behind becomes 236 to 306. The min and max restore the
    // order of the edges when a scale is negative.
    float x0 = l.at.x + behind + b.xMin * l.sx, x1 = l.at.x + behind + b.xMax * l.sx;
    float y0 = l.at.y + b.yMin * l.sy, y1 = l.at.y + b.yMax * l.sy;
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The animation is set anew each time, so `t` counts from its start and not from the last pose. An
// unknown or empty name gives the setup pose, which leaves something defined to measure and draw.
void poseTo(SkeletonView& v, const std::string& anim, float t, bool loop) {
    if (anim.empty() || !v.skeleton.data().findAnimation(anim)) {
        v.state.clearTrack();
        v.skeleton.setToSetupPose();
        v.skeleton.updateWorldTransform();
        return;
    }
    v.state.setAnimation(anim, loop);
    v.advance(t);
}

// 0, a sixtieth, ... and the end itself.
std::vector<float> samples(float duration, float step = 1.0f / 60) {
    // A duration of 0.04 s gives 0, 0.0167, 0.0333 and 0.04. A length of zero still gives one
    // sample, so a still pose is measured as well.
    std::vector<float> t;
    for (int i = 0; i * step < duration; ++i) t.push_back(static_cast<float>(i) * step);
    t.push_back(std::max(0.0f, duration));
    return t;
}

std::string seconds(float s) {
    char b[16];
    std::snprintf(b, sizeof b, "%.2f s", s);
    return b;
}

// Builds one page and holds on to the effects it made. The owner calls clear() before dropping it
// while the game lives, and uses a new builder for the next page.
class PageBuilder {
public:
    PageBuilder(Game& game, AlphaTrim trim) : game_(game), registry_(game), trim_(std::move(trim)) {
        // The elements effects are placed on, where this sheet assumes them.
        auto at = [](Point p) {
            // Each call returns a fresh bare group holding only a position, so the effects find a
            // place without a running battle.
            return [p]() -> NodePtr {
                auto n = make<Group>();
                n->x = p.x, n->y = p.y;
                return n;
            };
        };
        registry_.hooks().playerGroup = at(kHero);
        registry_.hooks().enemyProgressBar = at(kAgroMeter);
        registry_.hooks().inputsDisplayBG = at(kInputRow);
    }
    // Stops the effects' ticks. Without it (the game going down before the
    // scene) each tick retires itself on its next frame.
    void clear() {
        for (auto& e : effects_) e->remove();
        effects_.clear();
    }

    // Builds page `n` (from 1) into `into` when given, and reports its findings.
    void build(int n, Group* into, std::vector<SheetFinding>& findings) {
        // `n` is not checked here: the scene clamps it and measureBattleSheet counts within the
        // range.
        const PageSpec& page = pages()[static_cast<size_t>(n - 1)];
        pageTitle_ = page.title;
        for (size_t i = 0; i < page.panels.size(); ++i) {
            // Two columns of 160, with rows of 274, or 137 on a strip page. Panel index 3 on an
            // ordinary page starts at x 160, y 294.
            const float cellW = kW / 2, cellH = (kH - kHeader) / (page.strips ? 4 : 2);
            float x0 = cellW * static_cast<float>(i % 2), y0 = kHeader + cellH * static_cast<float>(i / 2);
            if (page.strips)
                strip(page.panels[i], x0, y0, cellW, cellH, into);
            else
                panel(page.panels[i], x0, y0, cellW, cellH, into, findings);
        }
    }

    static constexpr float kHeader = 20;

private:
    Engine& eng() { return game_.eng; }

    // Makes the skeleton an ActorSpec describes and places it, without posing it. On failure it
    // returns a Live with `problem` set, and for an unknown effect also without view or node.
    Live live(const ActorSpec& a) {
        Live l;
        l.at = a.at;
        l.sx = a.groupScaleX, l.sy = a.groupScaleY;
        if (a.source == ActorSpec::Effect) {
            l.effect = registry_.create(a.kind);
            if (!l.effect) {
                l.problem = "no effect kind " + a.kind;
                return l;
            }
            l.effect->pause();  // the sheet poses it; its own tick must not move it on
            // Kept so that clear() can stop its tick even after the panel has let go of it.
            effects_.push_back(l.effect);
            if (std::isnan(l.at.x)) l.at = {l.effect->group->x, l.effect->group->y};
            l.view = &l.effect->view();
            l.node = l.effect->group;
        } else {
            std::string json = a.kind, folder = a.imageFolder;
            float scale = 1;
            if (a.source == ActorSpec::Fighter) {
                json = a.kind + ".json", folder = "images/" + a.kind + "/";
                if ((l.fighter = fighterKind(a.kind))) scale = l.fighter->scale;
            }
            // The kind's scale goes into the skeleton data, so bounds already come out in battle
            // units and placed() needs only the group scale. An Export actor uses its path as it
            // stands, at scale 1.
            auto data = cache_.get(eng().resources, json, folder, scale);
            // The view is still made when the file is unreadable, so the panel gets built and can
            // print the problem.
            if (!data->loaded) l.problem = "no readable " + json;
            l.own = make<SkeletonView>(data, eng().log);
            l.view = l.own.get();
            l.node = l.own;
        }
        // These must match `l.at`, `l.sx` and `l.sy`, since measurements are calculated from those
        // fields and not read back from the node.
        l.node->x = l.at.x, l.node->y = l.at.y;
        l.node->xScale = l.sx, l.node->yScale = l.sy;
        return l;
    }

    // Until when the battle has `l` backed off in `a`; nullopt: never.
    static std::optional<float> backedOffUntil(const Live& l, const Animation& a, std::string& problem) {
        // For enemyWheel this gives the full length of "windup" but only the time of "hit" in
        // "attack". If the named event is missing, the problem is noted and no back-off is
        // measured.
        if (!l.fighter) return std::nullopt;
        for (const BackOff& b : l.fighter->backsOffIn) {
            if (a.name != b.animation) continue;
            if (!b.until) return a.duration;
            for (const Event& e : a.events)
                if (e.name == b.until) return e.time;
            problem = "no event \"" + std::string(b.until) + "\" in " + a.name;
        }
        return std::nullopt;
    }

    // Poses `l` as `pose` asks; returns what is shown and adds the reach
    // over the animations considered to `worst`.
    std::string pose(Live& l, const Pose& pose, ScreenReach& shown, ScreenReach& worst, std::string& problem) {
        // `shown` gets the one frame left on display, while `worst` collects all frames sampled,
        // so a panel can look fine and still report a frame that leaves the screen.
        SkeletonView& v = *l.view;
        const SkeletonData& data = v.skeleton.data();
        auto reachNow = [&](ScreenReach& r) {
            if (auto b = visibleBounds(v, trim_)) r.add(placed(*b, l), kW, kH);
        };
        // The current frame of `a` at `t` into `worst`, also where the back-off puts it.
        auto reachOver = [&](const Animation& a, float t, const std::optional<Bounds>& b) {
            if (!b) return;
            // A frame within the back-off counts twice, at the mark and behind it, because the
            // slide may be anywhere between the two. enemyWheel is measured at x 256 and at 276.
            worst.add(placed(*b, l), kW, kH);
            auto until = backedOffUntil(l, a, problem);
            if (until && t <= *until) worst.add(placed(*b, l, l.fighter->backOff), kW, kH);
        };
        if (pose.kind == Pose::AtDash) return poseAtDash(l, shown, worst, problem);
        std::vector<std::string> anims = pose.animations;
        if (anims.empty())
            for (const auto& a : data.animations) anims.push_back(a.name);
        if (pose.kind == Pose::Widest) {
            std::string best;
            float bestT = 0, bestArea = -1;
            for (const auto& name : anims) {
                const Animation* a = data.findAnimation(name);
                if (!a) {
                    problem = "no animation " + name;
                    // A missing name is reported but does not stop the sweep, so the remaining
                    // animations are still measured.
                    continue;
                }
                for (float t : samples(a->duration)) {
                    poseTo(v, name, t, false);
                    auto b = visibleBounds(v, trim_);
                    if (!b) continue;
                    reachOver(*a, t, b);
                    float area = b->width() * b->height();
                    // Strictly greater, so the earliest of equal frames wins. Starting from -1
                    // lets even a box without area be chosen.
                    if (area > bestArea) bestArea = area, best = name, bestT = t;
                }
            }
            // The sweep leaves the view at its last sample, so the chosen frame has to be posed
            // again. With nothing visible, `best` is empty and this gives the setup pose.
            poseTo(v, best, bestT, false);
            reachNow(shown);
            return best.empty() ? "setup pose" : best + " at " + seconds(bestT) + " (widest)";
        }
        // One animation, at a time or an event; the animation as first set when none is named.
        std::string name = anims.empty() ? v.state.animationName() : anims.front();
        // Read before the sweep below, which sets animations of its own. An effect thus keeps the
        // animation it was created with, in place of the first one in its export.
        if (pose.animations.empty() && v.state.hasAnimation()) name = v.state.animationName();
        const Animation* a = data.findAnimation(name);
        if (!a) {
            problem = "no animation " + (name.empty() ? std::string("to play") : name);
            poseTo(v, "", 0, false);
            reachNow(shown);
            worst.add(shown);
            return "setup pose";
        }
        // Also has to be read before the sweep, because each sample sets the animation with
        // looping off.
        bool loop = v.state.hasAnimation() ? v.state.loop() : false;
        // The full animation is measured although a single moment is shown, so the worst reach
        // does not depend on the moment picked.
        for (float t : samples(a->duration)) {
            poseTo(v, name, t, false);
            reachOver(*a, t, visibleBounds(v, trim_));
        }
        float t = pose.fraction ? pose.time * a->duration : pose.time;
        std::string what = name + " at " + seconds(t);
        if (pose.kind == Pose::AtEvent) {
            int seen = 0;
            bool found = false;
            for (const Event& e : a->events)
                if (e.name == pose.event && ++seen == pose.nth) {
                    t = e.time, found = true;
                    break;
                }
            if (!found) problem = "no event \"" + pose.event + "\" in " + name;
            what = name + " at \"" + pose.event + "\"" + (pose.nth > 1 ? " #" + std::to_string(pose.nth) : "") + " (" +
                   seconds(t) + ")";
        }
        poseTo(v, name, t, loop);
        reachNow(shown);
        return what;
    }

    // Every frame the battle shows where the dashes end, each at its own
    // end. Poses `l` (standing at the first one's end) in the frame that
    // reaches furthest past an edge or, when none does, as its first blow lands.
    std::string poseAtDash(Live& l, ScreenReach& shown, ScreenReach& worst, std::string& problem) {
        // Each entry is measured at its own dash's end even though `l` stands at the first one's.
        // The fighter is moved to the chosen entry's place only once that choice is made.
        SkeletonView& v = *l.view;
        const SkeletonData& data = v.skeleton.data();
        if (!l.fighter || l.fighter->atDash.empty()) {
            problem = "no dash for this kind";
            return "";
        }
        auto eventTime = [&](const Animation& a, const char* name) -> std::optional<float> {
            for (const Event& e : a.events)
                if (e.name == name) return e.time;
            problem = "no event \"" + std::string(name) + "\" in " + a.name;
            return std::nullopt;
        };
        const AtDash* furthest = nullptr;
        const AtDash* blow = nullptr;
        float furthestT = 0, furthestBy = -1, blowT = 0;
        for (const AtDash& d : l.fighter->atDash) {
            const Animation* a = data.findAnimation(d.animation);
            if (!a) {
                problem = std::string("no animation ") + d.animation;
                continue;
            }
            std::optional<float> from = d.from ? eventTime(*a, d.from) : 0.0f;
            // A missing start event drops this entry, since it is unknown from which frame on the
            // fighter stands there.
            if (!from) continue;
            // The first entry whose blow event is found supplies the fallback frame; later ones do
            // not replace it.
            if (d.blow && !blow)
                if (auto t = eventTime(*a, d.blow)) blow = &d, blowT = *t;
            // The shift from where `l` stands to this entry's end: 64 + 60 - 124 = 0 for
            // enemyChopper. It lets placed() measure there without moving the fighter.
            const float behind = kHeroX + d.heroOffset - l.at.x;
            for (float t : samples(a->duration)) {
                if (t < *from) continue;
                poseTo(v, d.animation, t, false);
                auto b = visibleBounds(v, trim_);
                if (!b) continue;
                ScreenReach r;
                r.add(placed(*b, l, behind), kW, kH);
                worst.add(r);
                // Starting from -1 means the first visible frame is taken even when it reaches
                // past no edge, so `furthest` stays null only if nothing was visible.
                if (r.worst() > furthestBy) furthest = &d, furthestT = t, furthestBy = r.worst();
            }
        }
        const AtDash* showing = furthest;
        float t = furthestT;
        std::string what = seconds(t);
        // Below half a unit counts as on screen, the same limit describe() uses, and then the blow
        // tells more than an arbitrary frame.
        if (blow && furthestBy < 0.5f) showing = blow, t = blowT, what = "\"" + std::string(blow->blow) + "\"";
        if (!showing) {
            poseTo(v, "", 0, false);
            return "setup pose";
        }
        poseTo(v, showing->animation, t, false);
        // `at` and the node move together, so the reach measured next is that of the figure as
        // drawn.
        l.at.x = kHeroX + showing->heroOffset;
        l.node->x = l.at.x;
        if (auto b = visibleBounds(v, trim_)) shown.add(placed(*b, l), kW, kH);
        return std::string(showing->animation) + " at " + what + ", hero + " +
               std::to_string(std::lround(showing->heroOffset));
    }

    NodePtr text(const std::string& s, float size, Color c, float x, float y) {
        auto t = eng().newText(s, kFont, size);
        t->color = c;
        t->x = x, t->y = y;
        return t;
    }

    // The screen at scale k with its backdrop; `crop` limits what of it shows.
    std::shared_ptr<Group> screen(int territory, bool arena, float x, float y, float k, std::optional<Bounds> crop) {
        auto s = make<Group>();
        s->x = x, s->y = y;
        s->xScale = s->yScale = k;
        auto back = make<Group>();
        // Only the backdrop is clipped. Actors go into the outer group later, so what they stick
        // out past the screen's edge remains visible.
        back->clip = crop.value_or(Bounds{0, 0, kW, kH});
        backdrop(*back, territory, arena);
        s->insert(back);
        return s;
    }

    void backdrop(Group& g, int t, bool arena) {
        Resources& res = eng().resources;
        // Anchors at the top left and returns null after a warning when the image is missing, so a
        // page still builds with gaps in its scenery. Pieces overlap in the order they are put.
        auto put = [&](const std::string& path, float x, float y) -> std::shared_ptr<Image> {
            auto size = res.imageSize(path);
            if (!size) {
                res.warnMissing(path);
                return nullptr;
            }
            auto im = make<Image>(path, static_cast<float>(size->width), static_cast<float>(size->height));
            im->anchorX = im->anchorY = 0;
            im->x = x, im->y = y;
            g.insert(im);
            return im;
        };
        auto height = [&](const std::string& path) {
            auto size = res.imageSize(path);
            return size ? static_cast<float>(size->height) : 0.0f;
        };
        const std::string dir = "images/background/", T = std::to_string(t);
        // Levels 1-8 share the first territory's sky and city.
        const std::string city = t >= 4 ? T : "1";
        if (t == 7)
            if (auto r = put(dir + "bgRotate_7.png", 0, 0)) r->anchorX = r->anchorY = 0.5f, r->x = kW / 2, r->y = 110;
        std::string sky = dir + "bg_" + city + ".png";
        auto skySize = res.imageSize(sky);
        float skyW = skySize ? static_cast<float>(skySize->width) : kW;
        // Two copies side by side, the second starting at the image's own width, so a sky narrower
        // than the screen can still cover it.
        put(sky, 0, 0), put(sky, skyW, 0);
        if (t == 2) put(dir + "bgSun_2.png", 186, 36);
        // Feet: the ground tiles on the field's foot, the floor 4 into their
        // top, the cities 30, 20 and 10 above the floor's foot.
        std::string tile = dir + "bgTile" + (arena ? "3_" : "1_") + T + ".png", floor = dir + "floor_" + T + ".png";
        // With tiles 40 high the ground starts at y 215 and the floor's foot is at 219, which puts
        // the feet of the three city layers at 189, 199 and 209.
        float groundTop = kField - height(tile), floorFoot = groundTop + 4;
        const char* depths[] = {"3", "2", "1"};
        // Goes from the farthest layer to the nearest, so nearer cities cover the ones behind.
        for (int d = 0; d < 3; ++d) {
            std::string piece = dir + "bgCity" + depths[d] + "_" + city + ".png";
            float foot = floorFoot - 30 + 10 * static_cast<float>(d);
            for (float x : {0.0f, 320.0f}) put(piece, x, foot - height(piece));
        }
        for (float x = -20; x < kW; x += 63) put(floor, x, floorFoot - height(floor));
        // Put after the floor so that the tiles hide the 4 units by which the floor's foot reaches
        // into them.
        for (float x = -20; x < kW; x += 189) put(tile, x, groundTop);
        put("images/backgroundLetter.jpg", 0, kField);
    }

    void frameCell(Group& cell, float x0, float y0, float w, float h) {
        // One unit smaller on each side, which matches the clip the callers set on the cell. The
        // rectangle is placed by its centre.
        auto frame = make<Rect>(w - 2, h - 2);
        frame->fill = {0.1f, 0.11f, 0.15f, 1};
        frame->stroke = {0.3f, 0.34f, 0.44f, 1};
        frame->strokeWidth = 1;
        frame->x = x0 + w / 2, frame->y = y0 + h / 2;
        cell.insert(frame);
    }

    // The screen's outline over everything, and a red wash beyond it, so
    // whatever reaches past an edge stands out.
    void edges(Group& s, float k, std::optional<Bounds> crop) {
        Bounds c = crop.value_or(Bounds{0, 0, kW, kH});
        const float far = 400;
        auto wash = [&](float x, float y, float w, float h) {
            auto r = make<Rect>(w, h);
            r->anchorX = r->anchorY = 0;
            r->x = x, r->y = y;
            r->fill = {0.9f, 0.1f, 0.1f, 0.22f};
            s.insert(r);
        };
        if (!crop) {
            // The side washes run the full height and take the corners, and those above and below
            // span just the screen's width. No two overlap, so the tint is even. The cell's clip
            // cuts off the rest of the 400 units.
            wash(-far, -far, far, kH + 2 * far), wash(kW, -far, far, kH + 2 * far);
            wash(0, -far, kW, far), wash(0, kH, kW, far);
        }
        auto outline = make<Rect>(c.width(), c.height());
        outline->anchorX = outline->anchorY = 0;
        outline->x = c.xMin, outline->y = c.yMin;
        outline->fill = {0, 0, 0, 0};
        outline->stroke = {1, 1, 1, 0.9f};
        // Dividing by the scale cancels it: 2.5 units at k 0.4 show as a line one unit wide.
        outline->strokeWidth = 1 / k;
        s.insert(outline);
        if (!crop) {
            // The board's top edge.
            auto line = make<Rect>(kW, 1 / k);
            line->anchorX = 0;
            line->x = 0, line->y = kField;
            line->fill = {1, 0.85f, 0.2f, 0.9f};
            s.insert(line);
        }
    }

    void mark(Group& s, Point p, float k, Color c) {
        // A horizontal and a vertical bar crossing at `p`. Their length shrinks with the screen,
        // while their thickness is corrected for the scale.
        for (int i = 0; i < 2; ++i) {
            auto r = make<Rect>(i ? 1.5f / k : 12, i ? 12 : 1.5f / k);
            r->x = p.x, r->y = p.y;
            r->fill = c;
            s.insert(r);
        }
    }

    void line(Group& s, Point a, Point b, float k, Color c) {
        float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Points closer than one unit get no line, as there would be nothing to see and hardly a
        // direction to turn it to.
        if (len < 1) return;
        auto r = make<Rect>(len, 1 / k);
        // A thin rectangle centred between the two points and then turned, so the rotation in
        // degrees is about its middle.
        r->x = (a.x + b.x) / 2, r->y = (a.y + b.y) / 2;
        r->rotation = std::atan2(dy, dx) * 180 / static_cast<float>(M_PI);
        r->fill = c;
        s.insert(r);
    }

    void panel(const PanelSpec& p, float x0, float y0, float w, float h, Group* into,
               std::vector<SheetFinding>& findings) {
        // At 0.4 the screen takes 128 by 227.2 of a 160 by 274 cell. The strip left under it holds
        // the text of two findings, as many as a melee panel makes; a third would be cut by the
        // cell's clip.
        const float k = 0.4f, sx = x0 + (w - kW * k) / 2, sy = y0 + 13;
        auto cell = make<Group>();
        cell->clip = Bounds{x0 + 1, y0 + 1, x0 + w - 1, y0 + h - 1};
        frameCell(*cell, x0, y0, w, h);
        auto s = screen(p.territory, p.arena, sx, sy, k, std::nullopt);
        cell->insert(s);
        std::vector<SheetFinding> mine;
        // Returns a reference into `mine`, which the next call may invalidate when the vector
        // grows. Each finding therefore has to be filled before another is requested.
        auto finding = [&](const std::string& subject, SheetFamily family) -> SheetFinding& {
            mine.push_back({pageTitle_, p.title, family, subject});
            return mine.back();
        };

        for (const ActorSpec& a : p.actors) {
            Live l = live(a);
            ScreenReach shown, worst;
            std::string problem = l.problem;
            std::string moment = l.view ? pose(l, a.pose, shown, worst, problem) : "";
            if (l.node) s->insert(l.node);
            if (a.subject) {
                // A fighter keeps its own family on any panel; effects take the family of the
                // panel they are on.
                SheetFinding& f = finding(a.kind, a.source == ActorSpec::Fighter ? SheetFamily::Fighter : p.family);
                f.moment = moment, f.shown = shown, f.worst = worst, f.problem = problem;
                f.atDash = a.pose.kind == Pose::AtDash;
            }
        }
        std::string note = p.note;
        if (p.flight) {
            SheetFinding& f = finding(p.flight->projectile, SheetFamily::Projectile);
            // Has to come before the note, which quotes the flight time calculated there.
            flight(*p.flight, *s, k, f);
            note = "flight " + std::to_string(static_cast<int>(std::lround(f.flightMs))) + " ms: time left at \"" +
                   p.flight->event + "\" x " + std::to_string(static_cast<int>(p.flight->factor));
        }
        if (p.burst) burst(*s, finding("deathParticles", SheetFamily::Effect));
        edges(*s, k, std::nullopt);

        cell->insert(text(p.title, 8, {1, 1, 1, 1}, x0 + w / 2, y0 + 7));
        if (!note.empty()) cell->insert(text(note, 6, {0.15f, 0.18f, 0.25f, 1}, x0 + w / 2, sy + (kH - 14) * k));
        float ty = sy + kH * k + 4;
        for (const SheetFinding& f : mine) {
            std::string first = f.subject + ": " + (f.problem.empty() ? f.moment : f.problem);
            cell->insert(text(first, 6, f.problem.empty() ? Color{0.7f, 0.78f, 0.9f, 1} : Color{1, 0.4f, 0.3f, 1},
                              x0 + w / 2, ty));
            std::string second = "shown: " + f.shown.describe() + "  |  worst: " + f.worst.describe();
            // A positive offset means the shot ends higher than it began, as y grows downwards. An
            // offset of 4 reads "lands 4 above".
            if (f.landingOffset)
                second +=
                    "  |  lands " + (std::fabs(*f.landingOffset) < 0.5f
                                         ? std::string("on its aim")
                                         : std::to_string(static_cast<int>(std::lround(std::fabs(*f.landingOffset)))) +
                                               (*f.landingOffset > 0 ? " above" : " below"));
            // The landing limit is looser than the one for edges: a shot ending 1 unit off has its
            // offset printed but stays green, and from 1.5 it turns red.
            bool bad = f.worst.worst() >= 0.5f || (f.landingOffset && std::fabs(*f.landingOffset) >= 1.5f);
            cell->insert(
                text(second, 6, bad ? Color{1, 0.45f, 0.35f, 1} : Color{0.45f, 0.95f, 0.55f, 1}, x0 + w / 2, ty + 8));
            ty += 15.5f;
        }
        // Findings are handed over whether or not there is a group to draw into, which is how a
        // measuring run gets them. Without one, the cell is dropped on return.
        findings.insert(findings.end(), mine.begin(), mine.end());
        if (into) into->insert(cell);
    }

    void strip(const PanelSpec& p, float x0, float y0, float w, float h, Group* into) {
        const bool onBoard = p.note == "board";
        // Both crops are 215 high, y 230 to 445 for the board and 40 to 255 for the field, so each
        // fills about 102 units of the 137-high cell at this scale.
        const Bounds crop = onBoard ? Bounds{0, kField - 25, kW, kField + 190} : Bounds{0, 40, kW, kField};
        // Subtracting the scaled top of the crop lifts the screen so that the crop, not the
        // screen's own top, starts 12 below the cell's edge.
        const float k = 0.475f, sx = x0 + (w - kW * k) / 2, sy = y0 + 12 - crop.yMin * k;
        auto cell = make<Group>();
        cell->clip = Bounds{x0 + 1, y0 + 1, x0 + w - 1, y0 + h - 1};
        frameCell(*cell, x0, y0, w, h);
        auto s = screen(p.territory, p.arena, sx, sy, k, crop);
        auto front = make<Group>();
        // Unlike on a panel, actors are clipped to the crop here, since the rest of the screen is
        // not shown.
        front->clip = crop;
        s->insert(front);
        cell->insert(s);
        for (const ActorSpec& a : p.actors) {
            Live l = live(a);
            ScreenReach shown, worst;
            std::string problem;
            // Called for the posing alone; the measurements and any problem are dropped, because
            // strips are there to be looked at.
            if (l.view) pose(l, a.pose, shown, worst, problem);
            if (l.node) front->insert(l.node);
        }
        edges(*s, k, crop);
        cell->insert(text(p.title, 7, {1, 1, 1, 1}, x0 + w / 2, y0 + 6));
        if (into) into->insert(cell);
    }

    void flight(const FlightSpec& f, Group& s, float k, SheetFinding& out) {
        Live enemy = live(fighter(f.enemy, atEvent(f.attack, f.event), false));
        ScreenReach ignored, ignoredToo;
        std::string problem = enemy.problem;
        if (enemy.view) pose(enemy, atEvent(f.attack, f.event), ignored, ignoredToo, problem);
        // Behind the hero, as the battle puts it.
        if (enemy.node) s.insertAt(1, enemy.node);
        // Both offsets count from the standing line, not from markOf(), so a flying shooter would
        // need its extra height in the offset. The mini-boss's drill starts at (266, 157.5) and
        // heads for (64, 137.5).
        Point spawn{kEnemyX + f.spawnOffset.x, kStandY + f.spawnOffset.y};
        if (f.spawnOverHero) spawn.x = kAim.x;
        Point target{kAim.x, kStandY + f.targetDy};

        // The flight: the time left in the attack at its shoot event, times the factor.
        double flightMs = 0;
        if (enemy.view) {
            const Animation* a = enemy.view->skeleton.data().findAnimation(f.attack);
            const Event* shoot = nullptr;
            if (a)
                for (const Event& e : a->events)
                    if (e.name == f.event) {
                        shoot = &e;
                        break;
                    }
            // An event 0.5 s before the end of the attack with factor 100 gives a flight of 50 ms.
            // Without the event the duration stays 0.
            if (shoot) flightMs = std::max(0.0f, a->duration - shoot->time) * f.factor;
        }
        out.flightMs = flightMs;
        out.problem = problem;

        // Two copies of the projectile: `mid` is posed once for display, and `end` first serves
        // for all the measuring and is then put at the target.
        Live mid = live(effect(f.projectile, spawn, widest(), false));
        Live end = live(effect(f.projectile, target, widest(), false));
        if (!mid.view || !end.view) {
            out.problem = mid.problem;
            return;
        }
        // Taken before any posing, while the view still has the animation its effect started with.
        // A lobbed shot uses "lob" instead.
        std::string anim = mid.view->state.animationName();
        if (f.lob) anim = "lob";
        if (!mid.view->skeleton.data().findAnimation(anim)) {
            out.problem = "no animation " + anim + " in " + f.projectile;
            return;
        }
        auto animAt = [&](double ms) { return static_cast<float>(ms / f.msPerSecond); };
        auto at = [&](double ms) {
            // With no flight time the shot counts as arrived, which avoids dividing by zero.
            float u = flightMs > 0 ? static_cast<float>(ms / flightMs) : 1;
            return Point{spawn.x + (target.x - spawn.x) * u, spawn.y + (target.y - spawn.y) * u};
        };
        // Every frame of the flight.
        for (double ms = 0;; ms += 1000.0 / 60) {
            // Cuts the last step to the exact end: a 40 ms flight is measured at 0, 16.7, 33.3 and
            // 40. A flight of 0 ms is still measured once.
            ms = std::min(ms, flightMs);
            end.at = at(ms);
            poseTo(*end.view, anim, animAt(ms), true);
            if (auto b = visibleBounds(*end.view, trim_)) out.worst.add(placed(*b, end), kW, kH);
            if (ms >= flightMs) break;
        }
        if (f.lob) {
            // The shot's visible middle at the end against at take-off, both at the same place.
            auto middle = [&](double ms) -> std::optional<float> {
                poseTo(*end.view, anim, animAt(ms), true);
                auto b = visibleBounds(*end.view, trim_);
                return b ? std::optional<float>((b->yMin + b->yMax) / 2) : std::nullopt;
            };
            // The lob's arc lies in the animation, on top of the straight path. Comparing heights
            // in the skeleton's own coordinates leaves out the path and shows whether the arc
            // comes back to the height it left.
            auto start = middle(0), finish = middle(flightMs);
            if (start && finish) out.landingOffset = *start - *finish;
        }
        end.at = target;
        // The measuring above left `end` at another frame, so it is posed again before being
        // shown.
        poseTo(*end.view, anim, animAt(flightMs), true);
        end.node->alpha = 0.45f;
        mid.at = at(flightMs / 2);
        mid.node->x = mid.at.x, mid.node->y = mid.at.y;
        end.node->x = end.at.x, end.node->y = end.at.y;
        poseTo(*mid.view, anim, animAt(flightMs / 2), true);
        // The shown reach is that of the half-way copy alone; the faint one at the target is
        // already covered by the sweep into `worst`.
        if (auto b = visibleBounds(*mid.view, trim_)) out.shown.add(placed(*b, mid), kW, kH);
        out.moment = anim + " half way, faint at its end";
        // Drawing order from back to front: path, faint end, shot, then the two marks, which stay
        // visible on top.
        line(s, spawn, target, k, {1, 1, 1, 0.5f});
        s.insert(end.node);
        s.insert(mid.node);
        mark(s, target, k, {1, 0.9f, 0.2f, 1});
        mark(s, spawn, k, {0.4f, 1, 1, 0.8f});
    }

    // Eight particles fly from the hero to these offsets in 1800 ms.
    void burst(Group& s, SheetFinding& out) {
        static const Point kTo[] = {{-250, 0}, {-175, -175}, {0, -250}, {175, -175},
                                    {250, 0},  {175, 175},   {0, 250},  {-175, 175}};
        const double kFlyMs = 1800;
        out.moment = "the eight over their 1.8 s flight";
        for (const Point& d : kTo) {
            // A new particle for each direction. It is swept along its path for measuring and
            // later reused as one of the two that are shown.
            Live p = live(effect("deathParticles", kHero, widest(), false));
            if (!p.view) {
                out.problem = p.problem;
                return;
            }
            std::string anim = p.view->state.animationName();
            auto at = [&](double ms) {
                // The share of the way flown: at 200 ms a particle heading left is about 28 units
                // out, at x 36, and at 900 ms it is at -61, already past the edge.
                float u = static_cast<float>(ms / kFlyMs);
                return Point{kHero.x + d.x * u, kHero.y + d.y * u};
            };
            for (double ms = 0; ms <= kFlyMs; ms += 1000.0 / 60) {
                p.at = at(ms);
                poseTo(*p.view, anim, static_cast<float>(ms / 1000), true);
                if (auto b = visibleBounds(*p.view, trim_)) out.worst.add(placed(*b, p), kW, kH);
            }
            // 900 must come first: the pass for 200 moves `p` away, so nothing may need it
            // afterwards. The order also draws the nearer, solid particle over the faint one.
            for (double ms : {900.0, 200.0}) {
                Live shownAt = ms == 200 ? std::move(p) : live(effect("deathParticles", kHero, widest(), false));
                if (!shownAt.view) continue;
                shownAt.at = at(ms);
                shownAt.node->x = shownAt.at.x, shownAt.node->y = shownAt.at.y;
                poseTo(*shownAt.view, anim, static_cast<float>(ms / 1000), true);
                if (ms == 200) {
                    if (auto b = visibleBounds(*shownAt.view, trim_)) out.shown.add(placed(*b, shownAt), kW, kH);
                } else {
                    shownAt.node->alpha = 0.5f;
                }
                s.insert(shownAt.node);
            }
        }
    }

    Game& game_;
    EffectRegistry registry_;
    SkeletonCache cache_;
    AlphaTrim trim_;
    std::vector<std::shared_ptr<EffectActor>> effects_;
    std::string pageTitle_;
};

// Shows one page and turns to the next on a tap. The touch handler just sets a flag, and the frame
// listener acts on it later, because turning the page removes the very rectangle being touched.
class BattleSheetScene : public Scene {
public:
    BattleSheetScene(Game& game, int page, AlphaTrim trim)
        : game_(game), eng_(game.eng), page_(page), trim_(std::move(trim)) {}

    void create(const Params& params) override {
        // A page given in the parameters wins over the constructor's. Either one is clamped
        // afterwards, so build() gets a page that exists.
        if (params.is_object() && params.contains("page") && params["page"].is_number_integer())
            page_ = params["page"].get<int>();
        page_ = std::clamp(page_, 1, battleSheetPageCount());
        build();
        tick_ = eng_.onFrame([this](double) {
            if (turnPage_) turnPage();
        });
    }

    // The game may already be gone when the app closes: only the engine is touched.
    void destroy() override {
        // The listener captures `this`, so it has to go before the scene does.
        eng_.removeListener(tick_);
        builder_.reset();
    }

private:
    void build() {
        Engine& eng = eng_;
        auto bg = make<Rect>(kW, kH);
        bg->fill = {0.05f, 0.06f, 0.08f, 1};
        bg->anchorX = bg->anchorY = 0;
        bg->name = "battleSheetBackground";
        // The background goes in first and covers the full screen, so it lies under the panels.
        // Returning true marks the touch as handled in every phase, though the page turns only
        // when it ends.
        bg->addTouch([this](TouchEvent& e) {
            if (e.phase == TouchPhase::Ended) turnPage_ = true;
            return true;
        });
        view->insert(bg);
        auto title = eng.newText("Battle sheet " + std::to_string(page_) + " / " +
                                     std::to_string(battleSheetPageCount()) + "   " + battleSheetPageTitle(page_),
                                 kFont, 11);
        title->x = kW / 2, title->y = PageBuilder::kHeader / 2;
        title->name = "battleSheetTitle";
        view->insert(title);
        builder_ = std::make_unique<PageBuilder>(game_, trim_);
        std::vector<SheetFinding> findings;
        builder_->build(page_, view.get(), findings);
        // Problems go to the log as well as the panel, so an export with a missing animation or
        // event is noticed without reading the small text.
        for (const SheetFinding& f : findings)
            if (!f.problem.empty()) eng.log->warn("battle sheet, " + f.panel + ": " + f.problem);
    }

    // Between frames, never inside the touch that asked for it.
    void turnPage() {
        turnPage_ = false;
        // Wraps round: with 15 pages, 15 % 15 + 1 is 1 again.
        page_ = page_ % battleSheetPageCount() + 1;
        // The effects' ticks are stopped while the builder still knows them; after that the
        // builder and the nodes can go, and build() starts on an empty view.
        builder_->clear();
        builder_.reset();
        view->removeAll();
        build();
    }

    Game& game_;
    Engine& eng_;
    int page_;
    AlphaTrim trim_;
    std::unique_ptr<PageBuilder> builder_;
    ListenerId tick_ = 0;
    bool turnPage_ = false;
};

}  // namespace

int battleSheetPageCount() { return static_cast<int>(pages().size()); }

// Takes the page number as people count it, from 1, and gives an empty title outside the range
// instead of indexing past the table.
std::string battleSheetPageTitle(int page) {
    if (page < 1 || page > battleSheetPageCount()) return "";
    return pages()[static_cast<size_t>(page - 1)].title;
}

// Measures all pages without a scene. A null group makes the panels report and then discard what
// they built, and strip pages add nothing. Each page gets its own builder, cleared at once so its
// effects do not keep ticking in the game.
std::vector<SheetFinding> measureBattleSheet(Game& game, const AlphaTrim& trim) {
    std::vector<SheetFinding> out;
    for (int page = 1; page <= battleSheetPageCount(); ++page) {
        PageBuilder b(game, trim);
        b.build(page, nullptr, out);
        b.clear();
    }
    return out;
}

// The page is passed on unchecked, as create() clamps it. The scene keeps a reference to `game`,
// so the game must be alive whenever a page is built.
std::unique_ptr<Scene> newBattleSheetScene(Game& game, int page, AlphaTrim trim) {
    return std::make_unique<BattleSheetScene>(game, page, std::move(trim));
}

}  // namespace vz
