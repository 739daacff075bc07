#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

namespace Zorvo {

/// A progress bar in the world: each physics step `fill`'s local x scale becomes
/// `current` / `max` clamped to [0, 1] (for a `max` of 0: 1 when `current` is above 0,
/// else 0, as the clamp of the unbounded quotient gives), and the optional text reads
/// "<current>/<max>" (current without trailing zeros).
class InGameProgressBar : public engine::Component {
 public:
  int max = 0;
  float current = 0;
  engine::Ref<engine::Transform> fill;
  engine::Ref<engine::TextMesh> text;

  /// The update.
  void OnPhysicsStep() override;
  /// Fills the bar: `current` = `max`, then the update at once.
  void ResetBar();
  /// The fill's x scale for the current values.
  float Fraction() const;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void Refresh();
};

}  // namespace Zorvo
