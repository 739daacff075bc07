#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routines/Routine.h"

namespace Zorvo {

/// Hides another object for a while each time it is enabled: `objectToDisable` goes
/// inactive at once and active again `duration` game seconds later. The delay runs on
/// this component, so deactivating this component's object first cancels the showing
/// and leaves `objectToDisable` inactive.
class DisabledForDuration : public engine::Component {
 public:
  /// Game seconds.
  float duration = 0;
  engine::Ref<engine::SceneObject> objectToDisable;

  /// Starts the delay and hides the object.
  void OnEnable() override;
  /// Sets `objectToDisable` active again (nothing when it is gone).
  void Show();
  void Fields(engine::FieldVisitor& v) override;
};

/// Hides its own object `duration` game seconds after each time it is enabled.
class EnabledForDuration : public engine::Component {
 public:
  /// Game seconds.
  float duration = 0;

  /// Starts the delay.
  void OnEnable() override;
  /// Deactivates its own object.
  void Hide();
  void Fields(engine::FieldVisitor& v) override;
};

/// Replaces its scene object, when created, by a fresh copy of itself at the same place
/// among its siblings (the copy does not copy itself again); the copy's sibling place is
/// set once more on the game controller's next update.
class InputFieldFixer : public engine::Component {
 public:
  bool destroyWhenCreated = true;

  /// Makes the copy and destroys its own object when `destroyWhenCreated`.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
