#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/buttons/SimpleButton.h"

namespace Zorvo {

/// Runs the click actions of several components on one button in a fixed order, lower
/// orders first (the analytics logger -1, ordered-clicks buttons 0, menu redraw 1,
/// rewarded video 5, popup dismissal 9, menu switch 10). The list is sorted once, at the
/// first click (equal orders in no promised order); later registrations run after the
/// sorted ones. An action that throws ends that click's remaining actions. A registrant
/// is held by handle: one that died is skipped.
class ButtonClickOrderHandler : public SimpleButton {
 public:
  /// One registered action: the registrant and the name of its operation identify it.
  struct CallbackOrder {
    int order = 0;
    engine::Ref<engine::Object> target;
    std::string method;
    std::function<void()> callback;
  };

  /// Appends an action of `target` (identified by `method`) at `order`.
  void RegisterClickCallback(engine::Object& target, std::string method, std::function<void()> callback, int order);
  /// Removes every entry of that target and operation.
  void UnregisterClickCallback(const engine::Object& target, const std::string& method);
  /// The entries in their current order (transient).
  const std::vector<CallbackOrder>& callbacks() const { return callbacks_; }

  /// Sorts once, then SendCallbacks().
  void OnClick() override;
  /// Invokes every live entry in list order.
  virtual void SendCallbacks();

 private:
  std::vector<CallbackOrder> callbacks_;
  bool sorted = false;
};

}  // namespace Zorvo
