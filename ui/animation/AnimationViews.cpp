/*
 * Connects clicks and draws to animations. A button asks a sequence controller to play an entry,
 * one view restarts a skeletal animation at each draw, and another sets an animator trigger
 * depending on the message behind the draw. Both views let UIView draw first and then act. The
 * Fields methods expose the settings under their layout names, and the registrations at the end
 * tie each class to its type name.
 */
#include "ui/animation/AnimationViews.h"

#include "engine/data/TypeRegistry.h"
#include "services/animation/AnimationSequenceControllerBase.h"
#include "services/animation/SkeletonAnimationPlayer.h"

namespace Zorvo {

void AnimationSequenceButton::OnClick() {
  if (!controller) return;
  controller->Play(playNext ? controller->CurrentAnimationIndex() + 1 : playSequenceIndex);
}

void AnimationSequenceButton::Fields(engine::FieldVisitor& v) {
  SimpleButton::Fields(v);
  v("controller", controller);
  v("playNext", playNext);
  v("playSequenceIndex", playSequenceIndex);
}

void PlaySkeletonAnimationOnDraw::Draw(const Message* message) {
  UIView::Draw(message);
  animationPlayer->SetAnimation(animationName, false, 0);
}

void PlaySkeletonAnimationOnDraw::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("animationPlayer", animationPlayer);
  v("animationName", animationName);
}

void AnimationTriggerView::OnCreate() {
  UIView::OnCreate();
  // The name is hashed once here, so a later change of triggerName has no effect on the trigger
  // that is set.
  triggerIndex = engine::Animator::StringToHash(triggerName);
}

void AnimationTriggerView::Draw(const Message* message) {
  UIView::Draw(message);
  if (!message) return;
  bool found = false;
  for (const auto& generator : triggerMessages) {
    if (generator && generator->GetMessageType() == message->Type()) {
      found = true;
      break;
    }
  }
  // Both sides must agree: a listed type fires when the flag is true, an unlisted one when it is
  // false. With an empty list nothing is ever found, so a false flag fires on every message and a
  // true one on none.
  if (found == triggerOnMessageFromList && animator) animator->SetTrigger(triggerIndex);
}

void AnimationTriggerView::Fields(engine::FieldVisitor& v) {
  UIView::Fields(v);
  v("triggerOnMessageFromList", triggerOnMessageFromList);
  v("triggerMessages", triggerMessages);
  v("animator", animator);
  v("triggerName", triggerName);
}

ENGINE_REGISTER_TYPE(AnimationSequenceButton, "Zorvo.AnimationSequenceButton");
ENGINE_REGISTER_TYPE(PlaySkeletonAnimationOnDraw, "Zorvo.PlaySkeletonAnimationOnDraw");
ENGINE_REGISTER_TYPE(AnimationTriggerView, "Zorvo.AnimationTriggerView");

}  // namespace Zorvo
