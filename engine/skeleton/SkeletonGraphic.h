#pragma once

#include <memory>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonComponent.h"

namespace engine {

/// A skeletal animation drawn on the UI canvas (see SkeletonComponent for its clock and
/// notices).
class SkeletonGraphic : public SkeletonComponent {
 public:
  /// When set, drawn with this texture instead of its attachments' own (a repacked
  /// skin's texture). Run-time state, not data.
  std::shared_ptr<const AtlasPage> overrideTexture;
};

}  // namespace engine
