/*
 * Lays a four-vertex quad on the inherited mesh and paints it in two colours. UpdateMesh writes
 * vertices before triangles, then calls UpdateColors, which relies on the bottom pair coming first
 * in the vertex order.
 */
#include "gameplay/meshes/MeshLinearGradient.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::MeshLinearGradient, "Zorvo.MeshLinearGradient");

namespace Zorvo {

void MeshLinearGradient::OnStart() { UpdateMesh(); }

void MeshLinearGradient::UpdateMesh() {
  engine::Mesh* m = mesh();
  if (!m) return;
  // A size of (2, 4) with pivot (0.5, 0.5) gives corners (-1, -2) and (1, 2).
  const engine::Vector2 min{-(pivot.x * size.x), -(pivot.y * size.y)};
  const engine::Vector2 max = min + size;
  if (m->vertexCount() > 4) m->Clear();
  m->SetVertices({{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}});
  m->SetTriangles({0, 3, 1, 3, 2, 1});
  UpdateColors();
  m->RecalculateBounds();
}

void MeshLinearGradient::UpdateColors() {
  engine::Mesh* m = mesh();
  if (!m || m->vertexCount() != 4) return;
  m->SetColors({bottom, bottom, top, top});
}

void MeshLinearGradient::Fields(engine::FieldVisitor& v) {
  EditableMeshBase::Fields(v);
  v("size", size);
  v("pivot", pivot);
  v("top", top);
  v("bottom", bottom);
}

}  // namespace Zorvo
