#pragma once
// Images whose art may not exist yet: drawn at the file's own size when the
// file is there, otherwise at a size chosen for the layout (the renderer
// draws a placeholder), so screens laid out for the real art stay sensible.
#include <memory>
#include <string>

#include "engine/display.h"
#include "shell/game.h"

namespace vz {

std::shared_ptr<Image> artImage(Game& game, const std::string& path, float fallbackWidth, float fallbackHeight);

}  // namespace vz
