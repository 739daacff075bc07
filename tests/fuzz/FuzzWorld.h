#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/AppIdentity.h"
#include "engine/core/World.h"

namespace fuzzing {

/// The input as text.
inline std::string_view Text(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// The options of the worlds the fuzz targets read in: the game's names and the source
/// tree's resources, a fresh temporary data folder, the manual clock, the environment
/// not read.
inline engine::World::Options Options() {
  engine::World::Options options;
  brimlow::SetIdentity(options);
  options.environmentPrefix.clear();
  options.resourcesFolder = BRIMLOW_SOURCE_RESOURCES;
  options.clock = std::make_unique<engine::ManualClock>(60);
  return options;
}

/// A world shared by the inputs of a target whose inputs leave nothing behind; a new one
/// every 256 calls all the same, so that what is left stays bounded.
inline engine::World& World() {
  // Never destroyed: a world destroyed by the exit handlers would outlive the engine's
  // own static tables (its objects' handle table), which go first. The process ends with it.
  static auto* const world = new std::unique_ptr<engine::World>();
  static unsigned uses = 0;
  if (!*world || ++uses % 256 == 0) {
    world->reset();
    *world = std::make_unique<engine::World>(Options());
  }
  return **world;
}

}  // namespace fuzzing
