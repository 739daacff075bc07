#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// Moves an element by `parallaxFactor` (per axis) times the movement of `target` since
/// creation, each frame; the target is the object tagged `targetTag` or the UI canvas
/// when unset.
class UIParallaxer : public ZorvoUIBehaviour {
 public:
  engine::Ref<engine::RectTransform> target;
  std::string targetTag;
  engine::Vector2 parallaxFactor{0, 0};

  /// Follows the target now.
  void UpdateNow();
  /// Finds the target and takes the start positions.
  void OnCreate() override;
  void OnUpdate() override { UpdateNow(); }
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Vector2 offset{0, 0};
  engine::Vector2 startPosition{0, 0};
};

}  // namespace Zorvo
