#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// A UI element that follows another horizontally: each frame its anchored x is the
/// target's anchored x plus `offset`, its y unchanged. Without a target it stays.
class UIFollowX : public ZorvoUIBehaviour {
 public:
  engine::Ref<engine::RectTransform> target;
  float offset = 0;

  /// The follow.
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
