#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"

namespace Zorvo {

/// Tints named slots of a world skeleton with one colour.
class SkeletonSlotColor : public ZorvoBehaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  /// Names of the slots to tint.
  std::vector<std::string> _slots;
  engine::Color color;
  /// Tint when the component starts.
  bool setOnAwake = true;
  /// The slots found by name when the component starts (null for a name the skeleton
  /// lacks, which is logged).
  std::vector<std::shared_ptr<engine::Slot>> slots;

  /// Gives `color` to every slot found.
  void SetColor();

  void OnCreate() override;
  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
