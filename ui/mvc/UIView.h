#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "core/messages/Message.h"
#include "engine/core/Ref.h"

namespace Zorvo {

class UIController;

/// What a UIController draws: initialised once before the first draw, then drawn with the
/// message that caused each refresh (null for a plain refresh). The message is transient.
class IUIView {
 public:
  virtual ~IUIView() = default;
  /// Runs once, when the view's root receives its one-time initialisation.
  virtual void OneTimeInitialization() = 0;
  /// Draws the view for the message that caused the refresh (null for a plain one).
  virtual void Draw(const Message* message) = 0;
};

/// A component that makes its controller listen to more message types: refresh types at
/// each refresh, hide types at each draw (UIController::SubscribeToRefreshMessage...).
class IUIMessagesSubscriber {
 public:
  virtual ~IUIMessagesSubscriber() = default;
  /// Adds the refresh types it needs to the controller.
  virtual void SubscribeToRefreshMessages(UIController& controller) = 0;
  /// Adds the hide types it needs to the controller.
  virtual void SubscribeToHideMessages(UIController& controller) = 0;
};

/// Base of the views a UI controller draws; it takes the UIController on its own object
/// at creation. OneTimeInitialization and Draw do nothing here.
class UIView : public ZorvoBehaviour, public IUIView {
 public:
  /// The UIController on the view's own object (unset without one).
  engine::Ref<UIController> controller;

  /// Takes `controller`; subclasses call it first.
  void OnCreate() override;
  void OneTimeInitialization() override {}
  void Draw(const Message* message) override { (void)message; }
};

}  // namespace Zorvo
