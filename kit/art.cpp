/*
 * Looks the file's size up first; without one it logs a warning and uses the caller's fallback
 * width and height.
 */
#include "kit/art.h"

#include "shell/services.h"

namespace vz {

std::shared_ptr<Image> artImage(Game& game, const std::string& path, float fallbackWidth, float fallbackHeight) {
    if (game.eng.resources.imageSize(path)) return newSizedImageNoDimensions(game, path);
    game.eng.resources.warnMissing(path);
    return make<Image>(path, fallbackWidth, fallbackHeight);
}

}  // namespace vz
