#pragma once
// Small services every screen shares: the display configuration, the text
// setter, the image loader that takes an image's own size, the clock text
// and the network probe.
#include <memory>
#include <string>

#include "engine/display.h"
#include "shell/game.h"

namespace vz {

constexpr float kContentWidth = 320;
// 1136, 1334 or 1920 physical pixels give 568; 960, 1024 or 2048 give 480; anything else 568.
float contentHeightForPixelHeight(int pixelHeight);

// Numbers are shown as they are: whole numbers without a decimal point.
std::string numberText(double value);
void changeText(Text& text, const std::string& value);
void changeText(Text& text, double value);

// An image at the file's own size in content units; the "@2x"/"@4x" variant
// is drawn when the screen's scale asks for it. A missing file gives a
// visible placeholder of 50 x 50 and a one-time warning.
std::shared_ptr<Image> newSizedImageNoDimensions(Game& game, const std::string& path);

// Whole seconds to "MM:SS", from an hour "HH:MM", from a day "DD:HH".
std::string convertToShort(long long seconds);

// Runs the probe once; true when a connection could be opened.
bool testNetworkConnection(Game& game);

}  // namespace vz
