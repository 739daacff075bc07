/*
 * Connects the touch events of GameInputCapture to animator triggers: OnCreate hashes each
 * non-empty name and subscribes a handler for it, and OnDestroy ends both subscriptions.
 */
#include "gameplay/input/TriggerAnimationOnGameInput.h"

#include "engine/data/TypeRegistry.h"
#include "gameplay/input/GameInputCapture.h"

namespace Zorvo {

using Gameplay::UI::GameInputCapture;

void TriggerAnimationOnGameInput::OnCreate() {
  // Builds a handler with the hash copied in, so later changes to the index fields do not reach
  // it. It captures a bare `this`, which is why OnDestroy has to unsubscribe.
  auto trigger = [this](int32_t hash) {
    return [this, hash](engine::PointerEventData&, MutableBool&) {
      // Read on each touch, so the animator may be set or replaced after creation.
      if (animator) animator->SetTrigger(hash);
    };
  };
  if (!triggerTouchDownName.empty()) {
    triggerTouchDownIndex = engine::Animator::StringToHash(triggerTouchDownName);
    touchDown_ = GameInputCapture::OnTouchDown().Subscribe(trigger(triggerTouchDownIndex));
  }
  if (!triggerTouchUpName.empty()) {
    triggerTouchUpIndex = engine::Animator::StringToHash(triggerTouchUpName);
    touchUp_ = GameInputCapture::OnTouchUp().Subscribe(trigger(triggerTouchUpIndex));
  }
}

void TriggerAnimationOnGameInput::OnDestroy() {
  touchDown_.Unsubscribe();
  touchUp_.Unsubscribe();
}

void TriggerAnimationOnGameInput::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("animator", animator);
  v("triggerTouchDownName", triggerTouchDownName);
  v("triggerTouchUpName", triggerTouchUpName);
}

ENGINE_REGISTER_TYPE(TriggerAnimationOnGameInput, "Zorvo.TriggerAnimationOnGameInput");

}  // namespace Zorvo
