#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "ui/draw/DrawableBase.h"

namespace Zorvo {

/// Base of the framework's buttons: at creation it takes the engine button on its own
/// object and listens to its click with the virtual OnClick (for the component's life).
/// A missing engine button is logged as a layout error and the component stays idle.
/// Data may call "OnClick" by name (persistent calls, AutoClickOnDraw).
class SimpleButton : public ZorvoBehaviour {
 public:
  /// The click's action.
  virtual void OnClick() = 0;

  void OnCreate() override;
  void OnDestroy() override { clickListener_.Unsubscribe(); }

 protected:
  /// The engine button on the same object, taken at creation.
  engine::Ref<engine::Button> button;
  engine::Subscription clickListener_;
};

/// A SimpleButton with nothing of its own.
class NormalButton : public SimpleButton {};

/// A button whose click runs in order with the other click actions of its object: at
/// creation it registers OnClick with the object's ButtonClickOrderHandler at
/// `clickExecutionOrder` instead of listening to the engine button itself.
class OrderedClicksButton : public NormalButton {
 public:
  int clickExecutionOrder = 0;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A button that is also an element of the draw pass; created like SimpleButton, after
/// the drawable's own creation step.
class NormalDrawableButton : public DrawableBase {
 public:
  /// The click's action.
  virtual void OnClick() = 0;

  void OnCreate() override;
  void OnDestroy() override { clickListener_.Unsubscribe(); }

 protected:
  engine::Ref<engine::Button> button;
  engine::Subscription clickListener_;
};

/// A drawable button registered with the object's ButtonClickOrderHandler. Its creation
/// step replaces the drawable's, so its initially-enabled flag comes from its object's own
/// active flag at the first question.
class OrderedClicksDrawableButton : public NormalDrawableButton {
 public:
  int clickExecutionOrder = 0;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

namespace detail {
/// Takes the engine button on the component's object and wires its click to `onClick`;
/// logs a layout error when there is none.
void WireButton(engine::Component& owner, engine::Ref<engine::Button>& button, engine::Subscription& listener,
                std::function<void()> onClick);
/// Registers the owner's operation `method` (`onClick`) with the order handler on its
/// object at `order`; logs a layout error when there is none.
void RegisterOrderedClick(engine::Component& owner, std::string method, std::function<void()> onClick, int order);
}  // namespace detail

}  // namespace Zorvo
