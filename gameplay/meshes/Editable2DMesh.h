#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"
#include "gameplay/meshes/EditableMeshBase.h"

namespace Zorvo {

/// A polygon mesh built from its outline, with texture coordinates that either span the
/// polygon's bounding box (`stretchToFit`) or repeat every `textureScale` world units,
/// and optionally the same outline for the sibling polygon collider.
class Editable2DMesh : public EditableMeshBase {
 public:
  bool stretchToFit = true;
  /// World units per texture repeat when not stretching.
  float textureScale = 1;
  /// The sibling polygon collider, taken at creation; may be absent.
  engine::Ref<engine::PolygonCollider2D> polygon;

  /// Takes the sibling mesh filter, renderer and polygon collider.
  void OnCreate() override;

  /// Rebuilds the mesh from a polygon in the object's space, its points in order around
  /// the outline: the vertices, the texture coordinates, the triangles by ear clipping
  /// (none for fewer than 3 points) and the bounds; a smaller vertex count clears the
  /// mesh first. Nothing without a mesh. With `setPolygon`, the collider (when there is
  /// one) takes the outline too.
  void SetVertices(const std::vector<engine::Vector2>& points, bool setPolygon);
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
