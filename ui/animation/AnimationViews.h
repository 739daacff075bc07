#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/messages/IMessageGenerator.h"
#include "engine/animation/Animator.h"
#include "ui/buttons/SimpleButton.h"
#include "ui/mvc/UIView.h"

namespace Zorvo {

class AnimationSequenceControllerBase;
class SkeletonAnimationPlayer;

/// A click plays the next entry of a sequence controller (`playNext`) or a fixed one.
class AnimationSequenceButton : public SimpleButton {
 public:
  engine::Ref<AnimationSequenceControllerBase> controller;
  bool playNext = false;
  int playSequenceIndex = 0;

  void OnClick() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Sets its skeletal animation (track 0, not looping) at every draw.
class PlaySkeletonAnimationOnDraw : public UIView {
 public:
  engine::Ref<SkeletonAnimationPlayer> animationPlayer;
  std::string animationName;

  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;
};

/// At a draw caused by a message, sets its animator trigger when the message's type is
/// (`triggerOnMessageFromList`) or is not among its generators' types; a plain draw does
/// nothing.
class AnimationTriggerView : public UIView {
 public:
  bool triggerOnMessageFromList = false;
  std::vector<engine::Ref<IMessageGenerator>> triggerMessages;
  engine::Ref<engine::Animator> animator;
  std::string triggerName;

  void OnCreate() override;
  void Draw(const Message* message) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  int32_t triggerIndex = 0;
};

}  // namespace Zorvo
