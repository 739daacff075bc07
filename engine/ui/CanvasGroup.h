#pragma once

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

/// Settings for a whole subtree of the UI: its opacity, whether its controls take input
/// and whether its graphics can be hit by the pointer. The effective values of an
/// element combine every enabled group on its object and above it (alphas multiply,
/// the two switches must all be on), stopping after a group that ignores its parents.
class CanvasGroup : public Component {
 public:
  /// Opacity multiplied into every graphic below, 0 to 1.
  float alpha = 1;
  /// Controls below (buttons, input fields) react to the pointer.
  bool interactable = true;
  /// Graphics below can be hit by the pointer; when off the pointer passes through them.
  bool blocksRaycasts = true;
  /// The groups above this one are not combined into it.
  bool ignoreParentGroups = false;

  /// The combined values for an element on `object`.
  struct Effective {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  /// The combined values of the groups on `object` and above it.
  static Effective Combined(const SceneObject& object);
  /// Combined(object).interactable: whether the groups let controls on `object` react.
  static bool AllowsInteraction(const SceneObject& object);

  /// Turning on or off (with its object) reaches the canvas render list.
  void OnEnable() override;
  void OnDisable() override;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
