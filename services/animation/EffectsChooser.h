#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace Zorvo {

/// Restarts one of several child effects at a position: every animator on its object
/// and its children, inactive ones included, found when it is created and known by its
/// object's name.
class EffectsChooser : public ZorvoBehaviour {
 public:
  std::vector<engine::Ref<engine::Animator>> effects;
  /// An effect's object name to its place in `effects` (a later duplicate name wins).
  std::map<std::string, int> nameToIndex;

  /// PlayEffect of the effect with this object name; nothing for an unknown name.
  void PlayEffect(const std::string& name, engine::Vector3 position);
  /// Deactivates the effect's object, moves it to `position` (world) and activates it
  /// again, so its animation starts over. An index outside `effects` logs an error.
  void PlayEffect(int index, engine::Vector3 position);

  void OnCreate() override;
};

}  // namespace Zorvo
