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

// Kinds whose export lies at the top of a resource root: JSON files that
// read as a skeleton (they have bones). Sorted, each once.
std::vector<std::string> galleryKinds(const Resources& resources);

constexpr int kGalleryPageSize = 12;
int galleryPageCount(size_t kinds);

// `page` counts from 1; the scene's "page" parameter overrides it.
std::unique_ptr<Scene> newGalleryScene(Engine& engine, int page);

}  // namespace vz
