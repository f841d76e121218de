#pragma once
// Pieces the screens outside battle and the dialog kit share: button plates,
// captions, banners, and the small pictograms (power-ups, padlock, play,
// speaker) that several screens repeat, so every menu reads alike.
#include <string>

#include "art.h"
#include "registry.h"

namespace assetgen::ui {

// The pressed half of an Up/Down pair.
bool isDown(const ImageSpec& s);
// A number of the file's stem (btnLevel12Up -> 12), or 0.
int stemNumber(const ImageSpec& s);

// A bevelled button plate filling the art; pressed is darker and 2 lower.
void plate(Art& a, bool down, const Rgb& body, double radius, const Rgb& edge = palette::kInk);
// A caption in the title face with a dark outline.
void caption(Art& a, const std::string& s, double size, double x, double y, const Rgb& color = palette::kWhite,
             double maxWidth = 0, Align align = Align::Center);
// A screen-wide title banner: a steel strip with a cyan rim and the title.
void banner(Art& a, const std::string& title);
// A dark metal frame panel (the menus' list frames and dialogs).
void metalPanel(Art& a, double x, double y, double w, double h, double r);
// The middle of a list frame: steel rails down both sides around a dark inset.
void listFrame(Art& a);
// Background wall of the workshop and menu screens.
void workshopWall(Art& a, unsigned seed);
// Soft radial rays in `color`, for rewards.
void rays(Art& a, double cx, double cy, double r, int count, const Rgb& color);

// Power-up kinds in their fixed order: Freeze, Shield, Health, Multiplier, CureDebuff.
enum class PowerUp { Freeze, Shield, Health, Multiplier, CureDebuff };
bool powerUpFromName(const std::string& text, PowerUp& out);
// The kind's pictogram, fitting a square of `size` centred on (cx, cy).
void powerUpIcon(Art& a, PowerUp kind, double cx, double cy, double size);

void padlock(Art& a, double cx, double cy, double size, const Rgb& body);
void cross(Art& a, double cx, double cy, double size, const Rgb& color, double width);
// A round video badge with a play triangle.
void playBadge(Art& a, double cx, double cy, double r, const Rgb& body);
void speaker(Art& a, double cx, double cy, double size, const Rgb& color);
void musicNote(Art& a, double cx, double cy, double size, const Rgb& color);
void arrowRight(Art& a, double cx, double cy, double size, const Rgb& color);
void cart(Art& a, double cx, double cy, double size, const Rgb& color);
// The piggy bank, facing left; fullness 0 (empty) to 2 (overflowing).
void pig(Art& a, double cx, double cy, double size, int fullness, bool happy);
// A small letter tile for diagrams.
void tile(Art& a, double x, double y, double s, const std::string& letter, const Rgb& face = palette::kTile);
// A hero head for speech balloons, looking right.
void heroHead(Art& a, double cx, double cy, double size);

// Tutorial diagrams (drawn by the tutorial units): a dark framed backdrop and
// small copies of the board's parts.
void diagramBackground(Art& a);
// Seven input boxes from x (letters by position, ' ' empty); tinted by multiplier when `tinted`.
void inputRow(Art& a, double x, double y, double box, double gap, const std::string& letters, bool tinted);
// A row of rack tiles; '#' draws a video drop tile, '*' a hot potato.
void rackRow(Art& a, double x, double y, double s, double gap, const std::string& letters);
// A tapping finger whose tip is at (x, y), with ripples.
void tap(Art& a, double x, double y, double size);
// A bold curved arrow from (x0, y0) to (x1, y1), bowed by `bend`.
void arrow(Art& a, double x0, double y0, double x1, double y1, double bend, const Rgb& color);
// A stocky enemy robot facing left.
void enemy(Art& a, double cx, double cy, double size, const Rgb& body);
// The green Submit pill.
void submitButton(Art& a, double cx, double cy, double w, double h);
// A vertical life bar of the given fill fraction.
void lifeBar(Art& a, double x, double y, double w, double h, double fraction, const Rgb& fill);

}  // namespace assetgen::ui
