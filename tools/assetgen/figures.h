#pragma once
// Figures drawn on several screens: the hero robot, gears, coins.
#include "art.h"

namespace assetgen {

// The hero, Vorrik Zenno Mekko, standing, facing right; fits a box of
// `size` centred on (cx, cy).
void drawHero(Art& a, double cx, double cy, double size);
// A cog of `teeth` teeth.
void drawGear(Art& a, double cx, double cy, double r, int teeth, const Rgb& body, const Rgb& edge);
void drawCoin(Art& a, double cx, double cy, double r);
// Segment marks over a vertical life bar filling the whole image: one cell
// every 9 units or so, with a gloss down the left.
void drawLifeBarTiles(Art& a);
// Night-city skyline silhouette along the bottom of [x, x + w], up to `h` tall.
void drawSkyline(Art& a, double x, double bottom, double w, double h, const Rgb& color, unsigned seed, bool windows);

}  // namespace assetgen
