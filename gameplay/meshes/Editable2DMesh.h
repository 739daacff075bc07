#pragma once

#include <vector>

#include "gameplay/meshes/EditableMeshBase.h"

namespace Zorvo {

/// A polygon mesh built from its outline, with texture coordinates that either span the
/// polygon's bounding box (`stretchToFit`) or repeat every `textureScale` world units.
/// The engine has no 2D colliders yet: `setPolygon` is accepted and changes nothing.
class Editable2DMesh : public EditableMeshBase {
 public:
  bool stretchToFit = true;
  /// World units per texture repeat when not stretching.
  float textureScale = 1;

  /// Rebuilds the mesh from a polygon in the object's space, its points in order around
  /// the outline: the vertices, the texture coordinates, the triangles by ear clipping
  /// (none for fewer than 3 points) and the bounds; a smaller vertex count clears the
  /// mesh first. Nothing without a mesh.
  void SetVertices(const std::vector<engine::Vector2>& points, bool setPolygon);
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
