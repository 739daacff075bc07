/*
 * Rebuilds a flat mesh from a polygon outline. SetVertices puts the points at z = 0 in the given
 * order, derives one texture coordinate for each, and triangulates the same list, so all three
 * share one numbering of the points.
 */
#include "gameplay/meshes/Editable2DMesh.h"

#include <algorithm>
#include <limits>

#include "base/maths/Triangulator.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::Editable2DMesh, "Zorvo.Editable2DMesh");

namespace Zorvo {
namespace {

/// Where `value` lies between `a` and `b`, clamped to [0, 1]; 0 when they are equal.
float InverseLerp(float a, float b, float value) {
  // An outline with no width or no height would otherwise divide by zero.
  if (a == b) return 0;
  return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace

void Editable2DMesh::OnCreate() {
  EditableMeshBase::OnCreate();
  polygon = GetComponent<engine::PolygonCollider2D>();
}

void Editable2DMesh::SetVertices(const std::vector<engine::Vector2>& points, bool setPolygon) {
  engine::Mesh* m = mesh();
  if (!m) return;
  std::vector<engine::Vector3> vertices;
  vertices.reserve(points.size());
  for (engine::Vector2 p : points) vertices.push_back({p.x, p.y, 0});
  std::vector<engine::Vector2> uv;
  uv.reserve(points.size());
  if (stretchToFit) {
    // The box starts inside out, so the first point sets all four sides.
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -std::numeric_limits<float>::infinity(), maxY = maxX;
    for (engine::Vector2 p : points) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // In a box from x = -1 to x = 3, a point at x = 0 gets u = (0 + 1) / 4 = 0.25.
    for (engine::Vector2 p : points) uv.push_back({InverseLerp(minX, maxX, p.x), InverseLerp(minY, maxY, p.y)});
  } else {
    // With a textureScale of 2, a point at x = 3 gets u = 1.5, counted from the object's origin
    // and not from the outline's edge.
    for (engine::Vector2 p : points) uv.push_back({p.x / textureScale, p.y / textureScale});
  }
  // No old triangle may refer to a vertex that is gone.
  if (vertices.size() < static_cast<std::size_t>(m->vertexCount())) m->Clear();
  m->SetVertices(std::move(vertices));
  m->SetUVs(std::move(uv));
  m->SetTriangles(Triangulator(points).Triangulate());
  m->RecalculateBounds();
  if (setPolygon && polygon) polygon->SetPoints(points);
}

void Editable2DMesh::Fields(engine::FieldVisitor& v) {
  EditableMeshBase::Fields(v);
  v("stretchToFit", stretchToFit);
  v("textureScale", textureScale);
}

}  // namespace Zorvo
