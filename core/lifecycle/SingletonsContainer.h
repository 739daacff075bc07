#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Zorvo {

/// The scene object "SingletonsContainer", kept across scene loads, under which
/// singletons that have a parent are gathered.
class SingletonsContainer {
 public:
  /// The container's transform, created on first use.
  static engine::Transform& Instance();
  /// Keeps the object across scene loads: a root is marked itself, a child is moved
  /// under the container (world position kept).
  static void MakeSingleton(engine::Transform& transform);
};

}  // namespace Zorvo
