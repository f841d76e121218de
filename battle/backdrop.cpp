#include "battle/backdrop.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "kit/skel_mod.h"
#include "shell/services.h"

namespace vz {

namespace {

constexpr const char* kFolder = "images/background/";
constexpr const char* kDecorFolder = "images/background/special_effect/";
constexpr float kBoardHeight = 313;
constexpr float kCitySpacing = 320;
constexpr int kCityPieces = 50;
// City strips start this many pieces left of the screen, so a whole battle
// of steps either way stays covered.
constexpr int kCityPiecesBehind = 24;
constexpr float kFloorSpacing = 63;
constexpr int kFloorPieces = 15;
constexpr float kTileWidth = 189;
constexpr int kTiles = 7;
// Floor and tiles start this far left of the screen: a step back never
// shows their left end.
constexpr float kStripLead = 189;
// Pieces farther than this outside the screen are not drawn.
constexpr float kDrawMargin = 400;
// How far a jolt of the shake moves the backdrop: either way across, and
// down only, as the ground's foot meets the board. The sky reaches this far
// past the top and side edges, so no jolt shows what is behind the backdrop.
constexpr int kShakeReach = 10;

int themeOf(int level) {
    if (level <= 2) return 1;
    if (level <= 5) return 2;
    if (level <= 8) return 3;
    if (level <= 11) return 4;
    if (level <= 14) return 5;
    if (level <= 17) return 6;
    return 7;
}

std::string imageName(const char* stem, int theme) {
    return kFolder + std::string(stem) + std::to_string(theme) + ".png";
}

}  // namespace

struct Backdrop::Impl {
    // A scrolling layer: its pieces left to right and how far one step moves it.
    struct Strip {
        std::shared_ptr<Group> group;
        std::deque<std::shared_ptr<Image>> pieces;
        float spacing = 0;
        float stepDistance = 0;
        int renewPerStep = 0;  // 0: not renewed
        float targetX = 0;     // where the running moves will leave the group
    };

    Impl(Game& game, const BattleValues& values, int level)
        : game(game), values(values), level(level), theme(themeOf(level)), skel(game) {}

    Game& game;
    const BattleValues& values;  // the battle's: whose encounter the scroll leads to
    int level, theme;
    std::shared_ptr<Group> root = make<Group>();
    // What setParentAdventure put it in, to take it out again if that still exists.
    std::weak_ptr<Node> parent;
    std::array<std::shared_ptr<Group>, 8> layers, decorations;
    Strip farCity, middleCity, nearCity, floor, tiles;
    Point origin;
    int bossMoves = 0;
    bool toBoss = false, inBoss = false;
    SkelMod skel;
    std::vector<TimerId> timers;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    std::shared_ptr<Image> piece(const std::string& path, float x, float foot, Group& into) {
        auto img = newSizedImageNoDimensions(game, path);
        img->anchorX = 0;
        img->anchorY = 1;
        img->x = x;
        img->y = foot;
        into.insert(img);
        return img;
    }

    void build();
    void fillStrip(Strip& s, Group& layer, const std::string& path, int count, float firstX, float foot);
    void moveBackgrounds(int steps, int direction, double ms);
    void moveStrip(Strip& s, int steps, int direction, double ms);
    void renew(Strip& s, int count, int direction);
    std::string nextTile(int direction);
    void addTileAhead();
    void cull(Strip& s);
    void shakeScreen();
    void jolt(int left);
    TimerId startAnimatedFunction(int level, int group);
    void ship(Group& into);
    void crawler(Group& into);
};

void Backdrop::Impl::fillStrip(Strip& s, Group& layer, const std::string& path, int count, float firstX, float foot) {
    s.group = make<Group>();
    layer.insert(s.group);
    for (int i = 0; i < count; ++i) s.pieces.push_back(piece(path, firstX + i * s.spacing, foot, *s.group));
}

// Back to front, each layer followed by its own decoration group. Feet
// follow the art: the tiles on the field's foot, the floor 4 units into
// the tiles' top, the cities 10, 20 and 30 units above the floor's foot.
void Backdrop::Impl::build() {
    Engine& eng = game.eng;
    const float w = eng.contentWidth(), fieldFoot = eng.contentHeight() - kBoardHeight;
    // Territories 1-3 share the first sky line.
    const int skyTheme = level <= 8 ? 1 : theme;
    root->name = "backdrop";
    // The whole landscape reaches into the bands of a taller or wider screen.
    root->bleed = Bleed::Draw;
    static const char* kLayerNames[8] = {"backdropTurningSky", "backdropSky",      "backdropSun",   "backdropFarCity",
                                         "backdropMiddleCity", "backdropNearCity", "backdropFloor", "backdropTiles"};
    for (int i = 0; i < 8; ++i) {
        layers[i] = make<Group>();
        layers[i]->name = kLayerNames[i];
        root->insert(layers[i]);
        decorations[i] = make<Group>();
        decorations[i]->name = "backdropDecor" + std::to_string(i + 1);
        root->insert(decorations[i]);
    }

    if (theme == 7) {
        // Two galaxies turning backwards, a degree a second.
        const Point centres[2] = {{w * 0.25f, 50}, {w * 0.9f, 120}};
        for (Point c : centres) {
            auto g = newSizedImageNoDimensions(game, imageName("bgRotate_", theme));
            g->x = c.x, g->y = c.y;
            layers[0]->insert(g);
            eng.tweens.to(g, {.rotation = -50000}, {.time = 50000000, .tag = "backdropTurn"});
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto sky = newSizedImageNoDimensions(game, imageName("bg_", skyTheme));
        sky->anchorX = sky->anchorY = 0;
        sky->x = i * sky->width() - kShakeReach;
        sky->y = -kShakeReach;
        sky->bleed = Bleed::Extend;
        layers[1]->insert(sky);
    }

    auto tileSize = eng.resources.imageSize(imageName("bgTile1_", theme));
    const float tileTop = fieldFoot - (tileSize ? static_cast<float>(tileSize->height) : 70);
    const float floorFoot = tileTop + 4;

    if (theme == 2) {
        // Setting behind the far city.
        auto sun = newSizedImageNoDimensions(game, imageName("bgSun_", 2));
        sun->x = w * 0.7f;
        sun->y = floorFoot - 30 - 60;
        layers[2]->insert(sun);
    }

    const float cityStart = -kCitySpacing * kCityPiecesBehind;
    struct City {
        Strip& strip;
        const char* stem;
        float divisor, above;
        int layer;
    } cities[] = {
        {farCity, "bgCity3_", 16, 30, 3}, {middleCity, "bgCity2_", 12, 20, 4}, {nearCity, "bgCity1_", 8, 10, 5}};
    for (City& c : cities) {
        c.strip.spacing = kCitySpacing;
        c.strip.stepDistance = kCitySpacing / c.divisor;
        fillStrip(c.strip, *layers[c.layer], imageName(c.stem, skyTheme), kCityPieces, cityStart, floorFoot - c.above);
        cull(c.strip);
    }

    floor.spacing = kFloorSpacing;
    floor.stepDistance = 3 * kFloorSpacing;
    floor.renewPerStep = 3;
    fillStrip(floor, *layers[6], imageName("floor_", theme), kFloorPieces, -kStripLead, floorFoot);

    tiles.spacing = kTileWidth;
    tiles.stepDistance = kTileWidth;
    tiles.renewPerStep = 1;
    fillStrip(tiles, *layers[7], imageName("bgTile1_", theme), kTiles, -kStripLead, fieldFoot);

    origin = {root->x, root->y};
}

void Backdrop::Impl::moveBackgrounds(int steps, int direction, double ms) {
    if (steps <= 0) return;
    direction = direction < 0 ? -1 : 1;
    if (values.curEnemyTag == kBossTag) {
        ++bossMoves;
        if (bossMoves == 1) {
            toBoss = true;
            // The entrance goes in at once, beyond the edge, so it scrolls into view.
            if (direction < 0)
                for (int i = 0; i < steps; ++i) addTileAhead();
        } else {
            toBoss = false;
        }
    }
    for (Strip* s : {&farCity, &middleCity, &nearCity, &floor, &tiles}) moveStrip(*s, steps, direction, ms);
}

void Backdrop::Impl::moveStrip(Strip& s, int steps, int direction, double ms) {
    // Moves add up even when they overlap: each aims at the sum of them all.
    s.targetX += direction * s.stepDistance * steps;
    std::weak_ptr<bool> live = alive;
    Strip* strip = &s;
    game.eng.tweens.to(s.group, {.x = s.targetX},
                       {.time = ms,
                        .ease = Ease::InOutQuad,
                        .onComplete =
                            [this, live, strip, steps, direction] {
                                if (live.expired()) return;
                                if (strip->renewPerStep)
                                    renew(*strip, steps * strip->renewPerStep, direction);
                                else
                                    cull(*strip);
                            },
                        .tag = "backdrop"});
}

// The trailing pieces go round to the leading end, so the strip stays
// under the screen whichever way it runs.
void Backdrop::Impl::renew(Strip& s, int count, int direction) {
    for (int i = 0; i < count && s.pieces.size() > 1; ++i) {
        if (direction < 0) {
            auto p = s.pieces.front();
            s.pieces.pop_front();
            if (&s == &tiles) p->path = nextTile(direction);
            // The entrance may have taken tiles off the end; place after what is left.
            p->x = s.pieces.back()->x + s.spacing;
            s.pieces.push_back(p);
        } else {
            auto p = s.pieces.back();
            s.pieces.pop_back();
            if (&s == &tiles) p->path = nextTile(direction);
            p->x = s.pieces.front()->x - s.spacing;
            s.pieces.push_front(p);
        }
    }
}

// The ground's next tile: the arena entrance right after a boss arrives
// (replacing the three tiles beyond the screen), arena floor from then on.
// The entrance only ever comes in ahead; a step back adds arena floor once
// inside, ordinary ground otherwise.
std::string Backdrop::Impl::nextTile(int direction) {
    if (direction < 0 && toBoss) {
        for (int i = 0; i < 3 && tiles.pieces.size() > 1; ++i) {
            tiles.pieces.back()->removeSelf();
            tiles.pieces.pop_back();
        }
        inBoss = true;
        toBoss = false;
        return imageName("bgTile2_", theme);
    }
    return imageName(inBoss ? "bgTile3_" : "bgTile1_", theme);
}

void Backdrop::Impl::addTileAhead() {
    std::string path = nextTile(-1);
    float x = tiles.pieces.empty() ? -kStripLead : tiles.pieces.back()->x + tiles.spacing;
    float foot = tiles.pieces.empty() ? 0 : tiles.pieces.back()->y;
    tiles.pieces.push_back(piece(path, x, foot, *tiles.group));
}

void Backdrop::Impl::cull(Strip& s) {
    const float w = game.eng.contentWidth();
    for (auto& p : s.pieces) {
        float left = s.group->x + p->x;
        p->visible = left + p->width() > -kDrawMargin && left < w + kDrawMargin;
    }
}

void Backdrop::Impl::shakeScreen() { jolt(15); }

// One 10 ms jolt after another, then back to the origin: overlapping
// shakes each end there.
void Backdrop::Impl::jolt(int left) {
    std::weak_ptr<bool> live = alive;
    if (left <= 0) {
        game.eng.tweens.to(root, {.x = origin.x, .y = origin.y}, {.time = 10, .tag = "backdropShake"});
        return;
    }
    float dx = static_cast<float>(game.rng.range(-kShakeReach, kShakeReach));
    float dy = static_cast<float>(game.rng.range(0, kShakeReach));
    game.eng.tweens.to(root, {.x = origin.x + dx, .y = origin.y + dy},
                       {.time = 10,
                        .onComplete =
                            [this, live, left] {
                                if (!live.expired()) jolt(left - 1);
                            },
                        .tag = "backdropShake"});
}

TimerId Backdrop::Impl::startAnimatedFunction(int forLevel, int group) {
    Group& into = *decorations[std::clamp(group, 1, 8) - 1];
    std::weak_ptr<bool> live = alive;
    TimerId id = game.eng.timers.every(250, 0, [this, live, forLevel, &into] {
        if (live.expired()) return;
        if (forLevel >= 1 && forLevel <= 2)
            ship(into);
        else if (forLevel >= 6 && forLevel <= 8)
            crawler(into);
    });
    timers.push_back(id);
    return id;
}

// A ship crossing the upper sky in a second, either way, at a random size
// (a ship of size 0 is there but not seen).
void Backdrop::Impl::ship(Group& into) {
    Engine& eng = game.eng;
    const float w = eng.contentWidth();
    Random& rng = game.rng;
    std::string path = kDecorFolder + std::string("level1/ship") + std::to_string(rng.range(1, 10)) + ".png";
    auto s = make<Image>(path, 75, 75);
    s->y = static_cast<float>(rng.range(20, 120));
    float scale = rng.range(0, 9) / 10.0f;
    bool toRight = rng.range(0, 1) == 0;
    // The art faces right; those flying left are mirrored.
    s->xScale = toRight ? scale : -scale;
    s->yScale = scale;
    s->x = toRight ? -100 : w + 100;
    into.insert(s);
    std::weak_ptr<Image> weak = s;
    eng.tweens.to(s, {.x = toRight ? w + 100 : -100}, {.time = 1000, .onComplete = [weak] {
                                                           if (auto n = weak.lock()) n->removeSelf();
                                                       }});
}

// Now and then a mechanical bug drops head first from above the screen into
// the sky, or climbs from the sky up past the top edge.
void Backdrop::Impl::crawler(Group& into) {
    Engine& eng = game.eng;
    Random& rng = game.rng;
    if (rng.range(1, 10) > 3) return;
    const float w = eng.contentWidth();
    std::string folder = kDecorFolder + std::string("level6/");
    SkeletonParams p;
    p.jsonFileName = "Bug" + std::to_string(rng.range(1, 3));
    p.locationJSON = folder;
    p.location = folder;
    p.image = "rigVictim01.png";
    p.x = static_cast<float>(rng.range(50, static_cast<int>(w) - 50));
    p.xScale = p.yScale = 0.3f;
    p.animationName = "animation";
    p.loop = true;
    bool drops = rng.range(0, 1) == 0;
    const float above = -40, inSky = static_cast<float>(rng.range(40, 140));
    p.y = drops ? above : inSky;
    auto bug = skel.createSkeleton(p);
    into.insert(bug);
    if (drops) bug->rotation = 180;
    double ms = rng.range(1000, 5000);
    std::weak_ptr<SkeletonGroup> weak = bug;
    eng.tweens.to(bug, {.y = drops ? inSky : above}, {.time = ms, .onComplete = [weak] {
                                                          if (auto b = weak.lock()) b->removeSkeleton();
                                                      }});
}

Backdrop::Backdrop(Game& game, const BattleValues& values, int level)
    : impl_(std::make_unique<Impl>(game, values, level)) {
    impl_->build();
}

Backdrop::~Backdrop() {
    Game& game = impl_->game;
    for (TimerId id : impl_->timers) game.eng.timers.cancel(id);
    game.eng.tweens.cancelNode(impl_->root.get());
    auto parent = impl_->parent.lock();
    if (parent && impl_->root->parent() == parent.get()) impl_->root->removeSelf();
}

void Backdrop::setParentAdventure(Group& sceneGroup) {
    sceneGroup.insertAt(0, impl_->root);
    impl_->parent = sceneGroup.weak_from_this();
}

void Backdrop::moveBackgrounds(int steps, int direction, double ms) { impl_->moveBackgrounds(steps, direction, ms); }

void Backdrop::shakeScreen() { impl_->shakeScreen(); }

TimerId Backdrop::startAnimatedFunction(int level, int group) { return impl_->startAnimatedFunction(level, group); }

const std::shared_ptr<Group>& Backdrop::root() const { return impl_->root; }

}  // namespace vz
