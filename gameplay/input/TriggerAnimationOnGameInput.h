#pragma once

#include <string>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"

namespace Zorvo {

/// Sets animator triggers on the full-screen game touches: `triggerTouchDownName` on each
/// touch down, `triggerTouchUpName` on each touch up (an empty name adds no handler). It
/// leaves the touches' handled flag alone. The handlers end with the component.
class TriggerAnimationOnGameInput : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Animator> animator;
  std::string triggerTouchDownName;
  std::string triggerTouchUpName;
  /// The animator's hashes of the two names, computed at creation.
  int32_t triggerTouchDownIndex = 0;
  int32_t triggerTouchUpIndex = 0;

  void OnCreate() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Subscription touchDown_, touchUp_;
};

}  // namespace Zorvo
