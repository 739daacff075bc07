#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"

namespace Zorvo {

/// Clears its sibling trail when disabled, so a reused object shows no old trail.
class TrailReseter : public engine::Component {
 public:
  engine::Ref<engine::TrailRenderer> trail;

  void OnCreate() override;
  void OnDisable() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// A dotted line over its sibling line renderer: it keeps the points it was given and
/// stretches the dots' texture with the line's length, so their spacing stays.
/// The line renderer's own material takes the texture scale (length / width, 1).
class DottedLineRenderer : public engine::Component {
 public:
  float _width = 1;
  std::vector<engine::Vector2> positions;
  engine::Ref<engine::LineRenderer> lineRenderer;

  /// Replaces point `index`, or appends (0, 0) points up to it and then it; sets the
  /// renderer's point `index` (its point count is left as it is).
  void SetPosition(int index, engine::Vector2 position);
  /// The stored point; std::out_of_range naming the index past the list.
  engine::Vector2 GetPosition(int index) const;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Starts its sibling trail as a segment from `startFrom` to `moveTo` (local positions),
/// drawn in the physics step after each enabling.
class DrawInitialTrail : public engine::Component {
 public:
  engine::Vector3 moveTo;
  engine::Vector3 startFrom;
  engine::Ref<engine::TrailRenderer> trail;

  /// Places the object at startFrom, then at moveTo, recording both on the trail.
  void Draw();

  void OnCreate() override;
  void OnEnable() override;
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
