// The scrolling backdrop: each territory's layers, where they stand, how far
// a step moves each and how the floor and tiles renew, the boss arena's
// ground, the shake, the decorations, and its two slots on the battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "battle/backdrop.h"
#include "harness.h"
#include "kit/skel_mod.h"
#include "shell/save_load.h"

namespace vz::test {
namespace {

// Each test builds its own backdrops on a harness game and steps the clock by hand. The harness is
// declared before the scene, so it is made first and destroyed last, and the scene's nodes never
// outlive the engine.
class BackdropTest : public ::testing::Test {
protected:
    BackdropTest() {
        h.log().setEcho(false);
        h.useFreshRecord();
        h.engine->stage->insert(scene);
        // Boss tests change this tag after build() and expect the next move to follow it, so the
        // backdrop has to read it when it moves and not when it is made.
        values.curEnemyTag = kNormalTag;
    }
    // The caller owns the backdrop. Destroying it also takes its root out of the scene, so a
    // backdrop built inside a loop leaves nothing behind for the next round.
    std::unique_ptr<Backdrop> build(int level) {
        auto b = std::make_unique<Backdrop>(*h.game, values, level);
        b->setParentAdventure(*scene);
        return b;
    }
    // Searches under this backdrop's own root, so two backdrops in the same scene are never mixed
    // up.
    static Group& layer(Backdrop& b, const std::string& name) {
        auto* g = b.root()->findAs<Group>(name);
        EXPECT_NE(g, nullptr) << name;
        return *g;
    }
    // The pieces of a layer, left to right as they stand now.
    static std::vector<Image*> pieces(Backdrop& b, const std::string& name) {
        std::vector<Image*> out;
        // Pieces that go round change their place on the screen, so the order of the children says
        // nothing sure about left and right. The sort makes front() the leftmost piece and back()
        // the rightmost.
        collect(layer(b, name), out);
        std::sort(out.begin(), out.end(), [](Image* a, Image* c) { return contentX(a) < contentX(c); });
        return out;
    }
    // Goes down into nested groups, so the tests need not know whether a layer holds its pieces
    // directly.
    static void collect(Group& g, std::vector<Image*>& out) {
        for (auto& c : g.children()) {
            if (auto* img = dynamic_cast<Image*>(c.get())) out.push_back(img);
            if (auto* sub = dynamic_cast<Group*>(c.get())) collect(*sub, out);
        }
    }
    // Measured in screen content rather than in the parent, so a move counts the same whether the
    // piece itself or a group above it was shifted.
    static float contentX(const Node* n) { return n->localToContent({0, 0}).x; }
    // Equal paths fall together in the set, so comparing it with a set of one proves that all the
    // pieces share a single image.
    static std::set<std::string> pathsOf(const std::vector<Image*>& ps) {
        std::set<std::string> out;
        for (auto* p : ps) out.insert(p->path);
        return out;
    }
    // The tile images in screen order, from the one under the left edge to
    // the one past the right edge.
    std::vector<std::string> tilesOnScreen(Backdrop& b) {
        std::vector<std::string> out;
        for (Image* t : pieces(b, "backdropTiles")) {
            float x = contentX(t);
            // A tile that ends exactly at 0 or starts exactly at 320 shows nothing and is left
            // out. What is kept is the bare file name after the last slash.
            if (x + t->width() > 0 && x < 320) out.push_back(t->path.substr(t->path.rfind('/') + 1));
        }
        return out;
    }

    Harness h{"backdrop"};
    BattleValues values;  // the battle's, as the backdrop reads them
    std::shared_ptr<Group> scene = make<Group>();
};

const std::string kBg = "images/background/";

// The sky and the cities follow one theme number, the floor and tiles another. At level 3 the sky
// is bg_1.png while the floor is floor_2.png, and at level 8 the sky is still 1 but the ground is
// 3. Mixing up the two numbers would pass at levels 1 and 2 and fail here.
TEST_F(BackdropTest, EachTerritoryShowsItsOwnLayers) {
    struct Row {
        int level;
        int skyTheme, groundTheme;
        bool sun, turning;
    } rows[] = {{1, 1, 1, false, false}, {2, 1, 1, false, false}, {3, 1, 2, true, false},   {5, 1, 2, true, false},
                {8, 1, 3, false, false}, {9, 4, 4, false, false}, {14, 5, 5, false, false}, {17, 6, 6, false, false},
                {18, 7, 7, false, true}, {20, 7, 7, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        auto b = build(r.level);
        std::string sky = std::to_string(r.skyTheme), ground = std::to_string(r.groundTheme);
        auto one = [](const std::string& p) { return std::set<std::string>{p}; };
        EXPECT_EQ(pieces(*b, "backdropSky").size(), 2u);
        EXPECT_EQ(pathsOf(pieces(*b, "backdropSky")), one(kBg + "bg_" + sky + ".png"));
        EXPECT_EQ(pieces(*b, "backdropSun").size(), r.sun ? 1u : 0u);
        if (r.sun) {
            EXPECT_EQ(pieces(*b, "backdropSun")[0]->path, kBg + "bgSun_2.png");
        }
        auto turning = pieces(*b, "backdropTurningSky");
        EXPECT_EQ(turning.size(), r.turning ? 2u : 0u);
        if (r.turning) {
            EXPECT_EQ(pathsOf(turning), one(kBg + "bgRotate_7.png"));
        }
        const char* cities[] = {"backdropFarCity", "backdropMiddleCity", "backdropNearCity"};
        // The image numbers run against the loop: the far city uses bgCity3, the middle one
        // bgCity2 and the near one bgCity1.
        for (int d = 0; d < 3; ++d) {
            auto ps = pieces(*b, cities[d]);
            // Fifty pieces 320 apart make a strip of 16000 units. The cities move little with each
            // step, so unlike the floor they are laid out once and not renewed.
            EXPECT_EQ(ps.size(), 50u);
            EXPECT_EQ(pathsOf(ps), one(kBg + "bgCity" + std::to_string(3 - d) + "_" + sky + ".png"));
            EXPECT_FLOAT_EQ(contentX(ps[1]) - contentX(ps[0]), 320);
            EXPECT_LT(contentX(ps[0]), -5000);  // a strip for a whole battle
        }
        auto floor = pieces(*b, "backdropFloor");
        // Fifteen pieces 63 apart cover 945 units. Three of them are as wide as the 189 units the
        // ground moves in a step, so whole pieces can go round without leaving a gap.
        EXPECT_EQ(floor.size(), 15u);
        EXPECT_EQ(pathsOf(floor), one(kBg + "floor_" + ground + ".png"));
        EXPECT_FLOAT_EQ(contentX(floor[1]) - contentX(floor[0]), 63);
        auto tiles = pieces(*b, "backdropTiles");
        EXPECT_EQ(tiles.size(), 7u);
        EXPECT_EQ(pathsOf(tiles), one(kBg + "bgTile1_" + ground + ".png"));
        // Both strips start just left of the screen and cover it.
        EXPECT_LT(contentX(floor[0]), 0);
        EXPECT_LT(contentX(tiles[0]), 0);
        EXPECT_GT(contentX(tiles.back()) + tiles.back()->width(), 320);
        // The path checks compare text only and would pass for a picture that does not exist, so
        // the resources are asked for the tiles and the sky as well.
        for (auto* t : pieces(*b, "backdropTiles")) EXPECT_TRUE(h.engine->resources.findImage(t->path)) << t->path;
        for (auto* p : pieces(*b, "backdropSky")) EXPECT_TRUE(h.engine->resources.findImage(p->path)) << p->path;
    }
}

// The order of the children is the order of drawing, the first being furthest back. Decoration
// group n lies directly in front of the nth layer, so things put in backdropDecor6 pass before the
// near city and behind the floor.
TEST_F(BackdropTest, LayersAlternateWithTheirDecorationGroupsBackToFront) {
    auto b = build(1);
    std::vector<std::string> names;
    for (auto& c : b->root()->children()) names.push_back(c->name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"backdropTurningSky", "backdropDecor1", "backdropSky", "backdropDecor2",
                                        "backdropSun", "backdropDecor3", "backdropFarCity", "backdropDecor4",
                                        "backdropMiddleCity", "backdropDecor5", "backdropNearCity", "backdropDecor6",
                                        "backdropFloor", "backdropDecor7", "backdropTiles", "backdropDecor8"}));
    // Behind everything the scene had.
    auto front = make<Group>();
    auto s2 = make<Group>();
    // The scene gets a child first, so that a root merely appended would end up at index 1 and
    // fail.
    s2->insert(front);
    b->setParentAdventure(*s2);
    EXPECT_EQ(s2->children()[0], b->root());
    EXPECT_EQ(b->root()->name, "backdrop");
}

// Most heights are checked against one another, starting from the tile whose foot is at 568 - 313
// = 255. The floor reaches 4 units below the tile's top, and the near, middle and far city end 10,
// 20 and 30 units above the floor's lower edge.
TEST_F(BackdropTest, TheLayersStandOnTheFieldAsTheArtIsMeant) {
    auto b = build(4);
    const float fieldFoot = 568 - 313;
    // y grows downwards, so the lower edge is yMax and the upper edge yMin.
    auto bottom = [](Image* p) { return p->contentBounds().yMax; };
    auto top = [](Image* p) { return p->contentBounds().yMin; };
    Image* tile = pieces(*b, "backdropTiles")[0];
    EXPECT_FLOAT_EQ(bottom(tile), fieldFoot);
    Image* floor = pieces(*b, "backdropFloor")[0];
    EXPECT_FLOAT_EQ(bottom(floor), top(tile) + 4);
    EXPECT_FLOAT_EQ(bottom(pieces(*b, "backdropNearCity")[0]), bottom(floor) - 10);
    EXPECT_FLOAT_EQ(bottom(pieces(*b, "backdropMiddleCity")[0]), bottom(floor) - 20);
    EXPECT_FLOAT_EQ(bottom(pieces(*b, "backdropFarCity")[0]), bottom(floor) - 30);
    // Ten units are also the furthest a shake may move the root, so a full jolt downwards brings
    // the sky's edge to 0 and no lower.
    EXPECT_FLOAT_EQ(top(pieces(*b, "backdropSky")[0]), -10) << "past the top, for the shake";
    // The fighters' line falls on the tiles' top band.
    float line = (568 - 313) / 2.0f + 60;
    // The line works out as 255 / 2 + 60 = 187.5, and has to lie within the top 10 units of the
    // tile.
    EXPECT_GE(line, top(tile));
    EXPECT_LT(line, top(tile) + 10);
    // The sun stands in the sky, partly behind the far city.
    Image* sun = pieces(*b, "backdropSun")[0];
    EXPECT_GT(top(sun), 0);
    EXPECT_GT(bottom(sun), top(pieces(*b, "backdropFarCity")[0]) + 40);
}

// Distances grow towards the viewer. A single step moves the far city 20, the middle one about
// 26.7, the near one 40 and the ground 189, while sky and sun stay put. Two steps to the left
// therefore move the near city by -80 and the tiles by -378.
TEST_F(BackdropTest, AStepMovesEachLayerItsOwnDistance) {
    struct Row {
        int steps, direction;
    } rows[] = {{1, 1}, {1, -1}, {2, -1}, {2, 1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.steps) + " x " + std::to_string(r.direction));
        auto b = build(3);
        const char* layers[] = {"backdropFarCity", "backdropMiddleCity", "backdropNearCity", "backdropFloor",
                                "backdropTiles",   "backdropSky",        "backdropSun"};
        const float perStep[] = {20, 320.0f / 12, 40, 189, 189, 0, 0};
        // Each piece is remembered by its pointer along with its place. After the move the sorted
        // order is different, so comparing index by index would compare different pieces.
        std::vector<std::vector<std::pair<Image*, float>>> before;
        for (const char* l : layers) {
            std::vector<std::pair<Image*, float>> at;
            for (Image* p : pieces(*b, l)) at.push_back({p, contentX(p)});
            before.push_back(at);
        }
        auto floorBefore = pieces(*b, "backdropFloor");
        float floorLeft = contentX(floorBefore.front()), floorRight = contentX(floorBefore.back());
        b->moveBackgrounds(r.steps, r.direction, 300);
        h.runFor(150);
        // In-out easing: half-way in time is half-way there.
        float half = contentX(before[2][0].first) - before[2][0].second;
        EXPECT_NEAR(half, r.direction * 20.0f * r.steps, 1);
        h.runFor(200);
        for (size_t l = 0; l < before.size(); ++l) {
            SCOPED_TRACE(layers[l]);
            // The pieces that stayed on the same end all moved by the distance.
            size_t moved = 0;
            for (auto& [p, x] : before[l])
                if (std::abs(contentX(p) - (x + r.direction * perStep[l] * r.steps)) < 0.01f) ++moved;
            // One step is 189 units, which is three floor pieces of 63 or one tile. After two
            // steps 6 of the 15 floor pieces and 2 of the 7 tiles have gone round, leaving 9 and 5
            // that moved by the plain distance.
            size_t renewed = l == 3 ? 3u * r.steps : l == 4 ? 1u * r.steps : 0u;
            EXPECT_EQ(moved, before[l].size() - renewed);
        }
        // The floor's trailing pieces went round to the leading end: it still
        // covers what it covered, three pieces a step.
        auto floor = pieces(*b, "backdropFloor");
        EXPECT_EQ(floor.size(), 15u);
        EXPECT_FLOAT_EQ(contentX(floor.front()), floorLeft);
        EXPECT_FLOAT_EQ(contentX(floor.back()), floorRight);
        for (size_t i = 1; i < floor.size(); ++i) EXPECT_FLOAT_EQ(contentX(floor[i]) - contentX(floor[i - 1]), 63);
        // Moving right, pieces leave on the right and come back on the left, so the renewed ones
        // are at the front; moving left, at the back. For one step to the right the first three
        // must be the former numbers 12, 13 and 14, in that order.
        auto renewedEnd = r.direction > 0 ? floor.begin() : floor.end() - 3 * r.steps;
        for (int i = 0; i < 3 * r.steps; ++i) {
            Image* p = *(renewedEnd + i);
            bool wasAtOtherEnd =
                r.direction > 0 ? p == floorBefore[floorBefore.size() - 3 * r.steps + i] : p == floorBefore[i];
            EXPECT_TRUE(wasAtOtherEnd) << i;
        }
        // A whole number of steps shifts the tiles by whole tiles, so the same two places on the
        // screen are filled as before.
        EXPECT_EQ(tilesOnScreen(*b), (std::vector<std::string>{"bgTile1_2.png", "bgTile1_2.png"}));
    }
}

// The second move starts at 300 ms, while the first still has 200 ms to go. Three steps of 40
// units must add up to 120. If the second move replaced the first or started from a half-way
// place, the sum would come out short.
TEST_F(BackdropTest, OverlappingMovesAddUp) {
    auto b = build(1);
    Image* nearPiece = pieces(*b, "backdropNearCity")[30];
    float x0 = contentX(nearPiece);
    b->moveBackgrounds(1, -1, 500);
    h.runFor(300);
    b->moveBackgrounds(2, -1, 1000);
    h.runFor(1300);
    EXPECT_FLOAT_EQ(contentX(nearPiece), x0 - 120);
    auto tiles = pieces(*b, "backdropTiles");
    EXPECT_LT(contentX(tiles.front()), 0);
    EXPECT_GT(contentX(tiles.back()) + tiles.back()->width(), 320);
}

TEST_F(BackdropTest, ABossWalkInBringsTheArenaGround) {
    // The kick that beats the fourth enemy takes a step, then the boss walks in.
    auto b = build(8);
    // Set after the backdrop was built and before its first move, as the change of enemy comes in
    // the middle of a battle.
    values.curEnemyTag = kBossTag;
    b->moveBackgrounds(1, -1, 500);
    h.runFor(600);
    b->moveBackgrounds(2, -1, 1000);
    h.runFor(1100);
    // Three steps have been taken by now, so the entrance is at the left and the arena floor
    // follows it. The next test stops at two steps and finds the entrance still one tile further
    // right.
    auto onScreen = tilesOnScreen(*b);
    ASSERT_EQ(onScreen.size(), 2u);
    EXPECT_EQ(onScreen[0], "bgTile2_3.png");  // the entrance
    EXPECT_EQ(onScreen[1], "bgTile3_3.png");
    // The ground beyond, and any added later either way, is arena floor.
    for (int i = 0; i < 4; ++i) {
        // The directions alternate, so the four steps cancel out, but each one renews a tile at
        // one end or the other. That tests the ground laid down on both sides.
        b->moveBackgrounds(1, i % 2 ? 1 : -1, 300);
        h.runFor(400);
    }
    b->moveBackgrounds(2, -1, 300);
    h.runFor(400);
    int entrances = 0;
    for (Image* t : pieces(*b, "backdropTiles")) {
        std::string name = t->path.substr(t->path.rfind('/') + 1);
        // The comparison adds 1 for each entrance tile found and 0 for any other.
        entrances += name == "bgTile2_3.png";
        EXPECT_NE(name, "bgTile1_3.png");
        EXPECT_TRUE(h.engine->resources.findImage(t->path));
    }
    EXPECT_EQ(entrances, 0);  // scrolled past and gone round as arena floor
    EXPECT_EQ(tilesOnScreen(*b), (std::vector<std::string>{"bgTile3_3.png", "bgTile3_3.png"}));
    auto tiles = pieces(*b, "backdropTiles");
    // The spacing must still be exactly 189 after moves both ways, since an error in placing a
    // renewed tile would show as a gap or an overlap.
    for (size_t i = 1; i < tiles.size(); ++i) EXPECT_FLOAT_EQ(contentX(tiles[i]) - contentX(tiles[i - 1]), 189);
    EXPECT_LT(contentX(tiles.front()), 0);
}

// With the boss's tag there from the start, two steps leave ordinary ground at the left and the
// entrance at the right. One more step moves everything by a tile and shows the arena floor behind
// the entrance.
TEST_F(BackdropTest, TheEntranceComesWithTheFirstStepOfTheBossFight) {
    auto b = build(8);
    values.curEnemyTag = kBossTag;
    b->moveBackgrounds(2, -1, 500);  // a walk-in straight away
    h.runFor(600);
    auto onScreen = tilesOnScreen(*b);
    ASSERT_EQ(onScreen.size(), 2u);
    EXPECT_EQ(onScreen[0], "bgTile1_3.png");
    EXPECT_EQ(onScreen[1], "bgTile2_3.png");
    b->moveBackgrounds(1, -1, 300);
    h.runFor(400);
    EXPECT_EQ(tilesOnScreen(*b), (std::vector<std::string>{"bgTile2_3.png", "bgTile3_3.png"}));
}

TEST_F(BackdropTest, OrdinaryBattlesNeverShowTheArena) {
    auto b = build(8);
    for (const char* tag : {kNormalTag, kMiniBossTag}) {
        values.curEnemyTag = tag;
        for (int i = 0; i < 12; ++i) {
            // Steps alternate between 1 and 2, and every third move goes right. Each tag ends up 6
            // steps to the left, 12 in all, which is more than the 7 tiles of the strip. Ground is
            // thus renewed at both ends, under the mini-boss's tag as well.
            b->moveBackgrounds(1 + i % 2, i % 3 ? -1 : 1, 200);
            h.runFor(250);
        }
    }
    EXPECT_EQ(pathsOf(pieces(*b, "backdropTiles")), (std::set<std::string>{kBg + "bgTile1_3.png"}));
}

// The second shake begins 30 ms into the first, when the root is probably off its place. If it
// took that spot for its origin, the backdrop would stay shifted, so the end is compared with
// exactly 0.
TEST_F(BackdropTest, TwoShakesEndAtTheOrigin) {
    auto b = build(1);
    Group& root = *b->root();
    EXPECT_EQ(root.x, 0);
    float furthest = 0;
    b->shakeScreen();
    h.runFor(30);
    b->shakeScreen();
    for (int i = 0; i < 10; ++i) {
        // One engine step at a time, so that no frame's position escapes the limit of 10.
        h.runFor(Engine::kStepMs);
        furthest = std::max({furthest, std::abs(root.x), std::abs(root.y)});
        EXPECT_LE(std::abs(root.x), 10);
        EXPECT_LE(std::abs(root.y), 10);
    }
    // Without this the limits above would also pass for a shake that moved nothing.
    EXPECT_GT(furthest, 0);
    h.runFor(400);
    EXPECT_EQ(root.x, 0);
    EXPECT_EQ(root.y, 0);
    // Through its port the same.
    static_cast<BackdropPort&>(*b).shakeScreen();
    h.runFor(400);
    EXPECT_EQ(root.x, 0);
    EXPECT_EQ(root.y, 0);
}

// Every frame of two overlapping shakes, in territories with sky pieces of
// 320 and 342: nothing behind the backdrop shows above the board.
TEST_F(BackdropTest, DuringAShakeTheBackdropCoversTheWholeField) {
    const float w = 320, fieldFoot = 568 - 313;
    for (int level : {1, 9, 18}) {
        SCOPED_TRACE(level);
        auto b = build(level);
        Group& root = *b->root();
        // The box starts inside out, so the first visible piece sets all four sides. A layer with
        // no visible piece keeps the huge values and fails the checks instead of passing
        // unnoticed.
        auto span = [&](const std::string& layerName) {
            Bounds all{1e9f, 1e9f, -1e9f, -1e9f};
            for (Image* p : pieces(*b, layerName)) {
                if (!p->visible) continue;
                Bounds c = p->contentBounds();
                all = {std::min(all.xMin, c.xMin), std::min(all.yMin, c.yMin), std::max(all.xMax, c.xMax),
                       std::max(all.yMax, c.yMax)};
            }
            return all;
        };
        float furthestX = 0, lowest = 0;
        b->shakeScreen();
        h.runFor(30);
        b->shakeScreen();
        for (double end = h.engine->now() + 300; h.engine->now() < end;) {
            h.runFor(Engine::kStepMs);
            furthestX = std::max(furthestX, std::abs(root.x));
            // Only jolts downwards count here, because those are the ones that could uncover the
            // top of the screen.
            lowest = std::max(lowest, root.y);
            Bounds sky = span("backdropSky"), tiles = span("backdropTiles"), floor = span("backdropFloor");
            EXPECT_LE(sky.xMin, 0) << "jolted by " << root.x << ", " << root.y;
            EXPECT_GE(sky.xMax, w) << "jolted by " << root.x << ", " << root.y;
            EXPECT_LE(sky.yMin, 0) << "jolted by " << root.x << ", " << root.y;
            EXPECT_GE(sky.yMax, span("backdropFarCity").yMin) << "the sky reaches down behind the cities";
            for (const Bounds& ground : {tiles, floor}) {
                EXPECT_LE(ground.xMin, 0);
                EXPECT_GE(ground.xMax, w);
            }
            // At rest the tiles end exactly at 255 in the layout test above, with nothing to
            // spare. A jolt that lifted the root above its origin would open a strip here, so
            // sideways and downwards are the directions it can take.
            EXPECT_GE(tiles.yMax, fieldFoot) << "the ground meets the board, jolted by " << root.y;
        }
        // At least 5 units each way must really have been reached, or the cover checks would have
        // proved little.
        EXPECT_GE(furthestX, 5) << "it does shake";
        EXPECT_GE(lowest, 5);
        EXPECT_EQ(root.x, 0);
        EXPECT_EQ(root.y, 0);
    }
}

// The arguments are the level and the number of the decoration group, so the ships are looked for
// in backdropDecor6. The eighty samples a quarter second apart cover 20 s.
TEST_F(BackdropTest, ShipsCrossTheFirstTerritorysSky) {
    auto b = build(2);
    Group& decor = layer(*b, "backdropDecor6");
    TimerId timer = b->startAnimatedFunction(2, 6);
    std::set<std::string> seen;
    int left = 0, right = 0;
    for (int tick = 0; tick < 80; ++tick) {
        h.runFor(250);
        EXPECT_LE(decor.numChildren(), 5u);  // each crosses in a second
        for (auto& c : decor.children()) {
            auto* ship = dynamic_cast<Image*>(c.get());
            ASSERT_NE(ship, nullptr);
            seen.insert(ship->path);
            EXPECT_EQ(ship->width(), 75);
            EXPECT_EQ(ship->height(), 75);
            float scale = std::abs(ship->yScale);
            // The size must be a whole number of tenths, such as 0.7, which gives 7 here. The
            // small tolerance takes up float rounding.
            EXPECT_NEAR(scale * 10, std::round(scale * 10), 1e-4);
            EXPECT_LE(scale, 0.9f + 1e-6f);
            // A negative xScale mirrors the ship without changing its size, and the sign is what
            // sorts ships into left and right below.
            EXPECT_FLOAT_EQ(std::abs(ship->xScale), scale);
            // Leaves 100 units beyond either side of the 320 wide screen, for ships coming in and
            // going out.
            EXPECT_GE(ship->x, -100);
            EXPECT_LE(ship->x, 420);
            EXPECT_LT(ship->y, 200);
            (ship->xScale < 0 ? left : right) += 1;
        }
    }
    // These count sightings, not ships: one that takes a second to cross is met in about four
    // samples.
    EXPECT_GT(left, 20);
    EXPECT_GT(right, 20);
    EXPECT_GE(seen.size(), 8u);
    for (const auto& p : seen) {
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the path begins with the prefix.
        EXPECT_EQ(p.rfind(kBg + "special_effect/level1/ship", 0), 0u) << p;
        EXPECT_TRUE(h.engine->resources.findImage(p)) << p;
    }
    // Once the timer is cancelled no new ship comes, and 1100 ms is enough for the last one to
    // finish its crossing and leave the group empty.
    h.engine->timers.cancel(timer);
    h.runFor(1100);
    EXPECT_EQ(decor.numChildren(), 0u);
}

TEST_F(BackdropTest, BugsCrawlTheThirdTerritorysSkyNowAndThen) {
    auto b = build(7);
    Group& decor = layer(*b, "backdropDecor6");
    b->startAnimatedFunction(7, 6);
    // Held, so no later bug can take an earlier one's address.
    std::vector<NodePtr> bugs;
    int drops = 0, climbs = 0;
    // Four hundred samples of 250 ms make 100 s, long enough for the share of ticks that bring a
    // bug to settle.
    for (int tick = 0; tick < 400; ++tick) {
        h.runFor(250);
        for (auto& c : decor.children()) {
            auto* bug = dynamic_cast<SkeletonGroup*>(c.get());
            ASSERT_NE(bug, nullptr);
            // A bug lives through many samples, so it is counted and checked only the first time
            // it is seen.
            if (std::find(bugs.begin(), bugs.end(), c) != bugs.end()) continue;
            bugs.push_back(c);
            // Seen for the first time, a quarter second or less after it came.
            EXPECT_TRUE(bug->skeleton().data().loaded);
            EXPECT_EQ(bug->state().animationName(), "animation");
            EXPECT_TRUE(bug->state().loop());
            EXPECT_FLOAT_EQ(bug->xScale, 0.3f);
            EXPECT_GE(bug->x, 50);
            EXPECT_LE(bug->x, 270);
            (bug->rotation == 180 ? drops : climbs) += 1;
        }
    }
    // Three ticks in ten.
    EXPECT_GT(bugs.size(), 80u);
    EXPECT_LT(bugs.size(), 160u);
    EXPECT_GT(drops, 20);
    EXPECT_GT(climbs, 20);
    EXPECT_LE(decor.numChildren(), 25u);  // each goes within 5 s
}

TEST_F(BackdropTest, OtherTerritoriesHaveNoDecorations) {
    for (int level : {3, 5, 9, 18}) {
        auto b = build(level);
        b->startAnimatedFunction(level, 6);
        h.runFor(3000);
        // All eight groups are checked, not just the sixth that was asked for, so a decoration put
        // in the wrong group would be noticed too.
        for (int g = 1; g <= 8; ++g) EXPECT_EQ(layer(*b, "backdropDecor" + std::to_string(g)).numChildren(), 0u);
    }
}

// Two backdrops at once (the next battle's built before the last one's
// goes): each moves and takes away only its own root.
TEST_F(BackdropTest, EachMovesAndTakesAwayOnlyItsOwnRoot) {
    auto first = build(1);
    auto second = build(3);
    // Taken from the first backdrop while the second is already in the same scene. A move that
    // looked its layers up by name from the scene could catch the wrong one.
    Image* piece = pieces(*first, "backdropNearCity")[25];
    float x = contentX(piece);
    first->moveBackgrounds(1, -1, 100);
    h.runFor(200);
    EXPECT_FLOAT_EQ(contentX(piece), x - 40);

    // Piece belongs to the backdrop that goes away here, so the next check fetches a new one from
    // the second. That one must still move, which shows its root was left alone.
    first.reset();
    Image* other = pieces(*second, "backdropNearCity")[25];
    x = contentX(other);
    second->moveBackgrounds(1, 1, 100);
    h.runFor(200);
    EXPECT_FLOAT_EQ(contentX(other), x + 40);
    second.reset();
    // Both backdrops have gone, and each must have taken its root with it.
    EXPECT_EQ(scene->numChildren(), 0u);
}

// Ten seconds at one degree a second give -10, the minus sign meaning anticlockwise. The tolerance
// of 0.05 degrees is worth 50 ms of turning, which allows for the clock moving in whole frames.
TEST_F(BackdropTest, TheGalaxiesTurnBackwardsADegreeASecond) {
    auto b = build(19);
    auto turning = pieces(*b, "backdropTurningSky");
    ASSERT_EQ(turning.size(), 2u);
    h.runFor(10000);
    for (auto* g : turning) EXPECT_NEAR(g->rotation, -10, 0.05);
}

}  // namespace
}  // namespace vz::test
