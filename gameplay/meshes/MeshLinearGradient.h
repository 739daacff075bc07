#pragma once

#include "gameplay/meshes/EditableMeshBase.h"

namespace Zorvo {

/// A quad of two colours on the sibling mesh filter's mesh: `bottom` on its lower two
/// vertices, `top` on its upper two, the renderer blending between them.
class MeshLinearGradient : public EditableMeshBase {
 public:
  /// The quad's size in world units.
  engine::Vector2 size{1, 1};
  /// The point of the quad at the object's origin, as a fraction of `size`.
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Color top = engine::Color::white();
  engine::Color bottom{0, 0, 1, 1};

  /// Builds the quad once every component is created.
  void OnStart() override;
  /// Rebuilds the quad, its colours and bounds; nothing without a mesh.
  void UpdateMesh();
  /// Rewrites the vertex colours only; nothing without a mesh.
  void UpdateColors();
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
