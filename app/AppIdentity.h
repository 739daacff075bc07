#pragma once

#include "engine/core/World.h"

namespace brimlow {

/// Gives the engine Brimlow's names: "Brimlow" (the window's title, the analytics
/// records' "app"), "brimlow" (the data folder $XDG_DATA_HOME/brimlow, temporary folders,
/// the cross-promotion pages' path) and "BRIMLOW_" (the settings' environment variables
/// BRIMLOW_<NAME>, and BRIMLOW_RESOURCES for the resources folder).
inline void SetIdentity(engine::World::Options& options) {
  options.applicationName = "Brimlow";
  options.shortName = "brimlow";
  options.environmentPrefix = "BRIMLOW_";
}

}  // namespace brimlow
