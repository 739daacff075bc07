#pragma once

#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace Zorvo {

/// A nine-slice panel on the sibling mesh filter's mesh: a 4 × 4 grid of vertices whose
/// corner cells keep their size whatever `width` and `height` are, the edge cells
/// stretching in one direction and the centre in both. The borders are given in pixels
/// of the sibling renderer's texture; the panel's lower-left corner is at the object's
/// origin. A `width` or `height` below the two borders folds the inner lines over each
/// other, unchecked.
class Mesh9Slice : public ZorvoBehaviour {
 public:
  /// Border widths in texture pixels.
  float left = 28, top = 28, right = 28, bottom = 28;
  /// The panel's size in world units.
  float width = 1, height = 1;
  /// World size of one whole texture width or height.
  float borderScale = 1;
  /// The borders as fractions of the texture's size (computed; 0 without a texture or
  /// for a texture side of 0 pixels).
  float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
  /// The inner grid lines in the mesh (computed).
  float borderLeft = 0, borderTop = 0, borderRight = 0, borderBottom = 0;

  /// Builds the mesh once every component is created.
  void OnStart() override;
  /// Recomputes the margins from the texture and the borders, then rebuilds the mesh.
  void UpdateMesh();
  /// Rebuilds the mesh from the current borders (nothing without a mesh filter).
  void CreateSlicedMesh();
  void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Zorvo
