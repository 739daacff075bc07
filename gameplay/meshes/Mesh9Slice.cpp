/*
 * Builds a nine-slice panel in two steps. UpdateMesh turns the pixel borders into texture
 * fractions and those into inner grid lines; CreateSlicedMesh then lays the vertices on the lines.
 * After a change to the borders, the size, the scale or the texture, UpdateMesh has to be called
 * again, since CreateSlicedMesh alone uses the margins and lines computed before.
 */
#include "gameplay/meshes/Mesh9Slice.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::Mesh9Slice, "Zorvo.Mesh9Slice");

namespace Zorvo {
namespace {

/// `pixels` as a fraction of a side of `size` pixels; 0 for a side of none.
float Fraction(float pixels, int size) { return size > 0 ? pixels / static_cast<float>(size) : 0; }

}  // namespace

void Mesh9Slice::OnStart() { UpdateMesh(); }

void Mesh9Slice::UpdateMesh() {
  // These stay 0 without a renderer, material or texture. The margins are then 0 and the inner
  // lines fall on the outer edges, so the centre cell fills the panel.
  int textureWidth = 0, textureHeight = 0;
  if (auto renderer = GetComponent<engine::MeshRenderer>()) {
    if (renderer->material && renderer->material->texture) {
      textureWidth = renderer->material->texture->width;
      textureHeight = renderer->material->texture->height;
    }
  }
  marginLeft = Fraction(left, textureWidth);
  marginTop = Fraction(top, textureHeight);
  marginRight = Fraction(right, textureWidth);
  marginBottom = Fraction(bottom, textureHeight);
  borderLeft = marginLeft * borderScale;
  borderBottom = marginBottom * borderScale;
  // The right and top lines are measured back from the far edge: 28 pixels of a 112-pixel texture
  // make a margin of 0.25, and with width 3 and borderScale 1 the line is at 2.75.
  borderRight = width - borderScale * marginRight;
  borderTop = height - borderScale * marginTop;
  CreateSlicedMesh();
}

void Mesh9Slice::CreateSlicedMesh() {
  auto filter = GetComponent<engine::MeshFilter>();
  if (!filter) return;
  engine::Mesh& mesh = filter->mesh;
  const float xs[4] = {0, borderLeft, borderRight, width};
  const float ys[4] = {0, borderBottom, borderTop, height};
  const float us[4] = {0, marginLeft, 1 - marginRight, 1};
  const float vs[4] = {0, marginBottom, 1 - marginTop, 1};
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uv;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      vertices.push_back({xs[column], ys[row], 0});
      uv.push_back({us[column], vs[row]});
    }
  }
  std::vector<int> triangles;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Vertices are numbered row by row from the lower left, so v + 4 lies above v and v + 1 to
      // its right. Row 1, column 2 gives v = 6 and the triangles 6, 10, 11 and 6, 11, 7.
      const int v = 4 * row + column;
      triangles.insert(triangles.end(), {v, v + 4, v + 5, v, v + 5, v + 1});
    }
  }
  // Triangles left from a larger mesh could refer to vertices beyond the 16 set here.
  if (mesh.vertexCount() > 16) mesh.Clear();
  mesh.SetVertices(std::move(vertices));
  mesh.SetUVs(std::move(uv));
  mesh.SetTriangles(std::move(triangles));
  mesh.RecalculateBounds();
}

void Mesh9Slice::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("left", left);
  v("top", top);
  v("right", right);
  v("bottom", bottom);
  v("width", width);
  v("height", height);
  v("borderScale", borderScale);
  v("marginLeft", marginLeft);
  v("marginRight", marginRight);
  v("marginTop", marginTop);
  v("marginBottom", marginBottom);
  v("borderLeft", borderLeft);
  v("borderTop", borderTop);
  v("borderRight", borderRight);
  v("borderBottom", borderBottom);
}

}  // namespace Zorvo
