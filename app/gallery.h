#pragma once
// The skeleton gallery (`vorrik --gallery`): a developer's screen, outside
// the game's routes, that plays every skeleton export it finds, each of its
// animations in turn, with its name and the events as they fire. Twelve
// kinds a page; a tap turns the page.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/scene.h"

namespace vz {

class Engine;

// A skeleton export found in the resources: JSON files that read as a
// skeleton (they have bones), at the top of a root as the kinds are, or
// deeper as the backdrop's insects are.
struct GalleryEntry {
    std::string name;         // the file's stem
    std::string jsonPath;     // relative to the root
    std::string imageFolder;  // where its attachments are
};
// Sorted by name, each path once.
std::vector<GalleryEntry> galleryEntries(const Resources& resources);

constexpr int kGalleryPageSize = 12;
int galleryPageCount(size_t kinds);

// `page` counts from 1; the scene's "page" parameter overrides it.
std::unique_ptr<Scene> newGalleryScene(Engine& engine, int page);

}  // namespace vz
