/*
 * Holds a mesh's vertex lists and keeps them consistent: texture coordinates and colours are
 * either empty or one per vertex, and triangle indices come in threes and name existing vertices.
 * Setters check before they store, so a refused list leaves the mesh as it was. That makes the
 * order matter: vertices first, then the lists that depend on them. Data is read past the setters,
 * so the same rules are checked on the whole mesh afterwards.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

/// The first triangle index that is not that of one of `count` vertices, or -1.
int FirstBadIndex(const std::vector<int>& triangles, std::size_t count) {
  // Returns the position in the list, not the vertex number, so that callers can report both.
  for (std::size_t i = 0; i < triangles.size(); ++i)
    if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= count) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The triangles already held must fit the new count: going from 4 vertices to 3 throws if one of
// them uses vertex 3. Texture coordinates and colours are dropped when the count changes and kept
// when it doesn't. The bounds stay as they were until RecalculateBounds.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
  if (int bad = FirstBadIndex(triangles_, vertices.size()); bad >= 0)
    throw std::invalid_argument("the mesh's triangles refer to vertex " + std::to_string(triangles_[bad]) + " of " +
                                std::to_string(vertices.size()) + " vertices; clear the mesh first");
  vertices_ = std::move(vertices);
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
}

// An empty list is accepted at any vertex count and removes the coordinates.
void Mesh::SetUVs(std::vector<Vector2> uv) {
  if (!uv.empty() && uv.size() != vertices_.size())
    throw std::invalid_argument("a mesh of " + std::to_string(vertices_.size()) + " vertices takes as many texture " +
                                "coordinates, not " + std::to_string(uv.size()));
  uv_ = std::move(uv);
}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size())
    throw std::invalid_argument("a mesh of " + std::to_string(vertices_.size()) +
                                " vertices takes as many colours, not " + std::to_string(colors.size()));
  colors_ = std::move(colors);
}

void Mesh::SetTriangles(std::vector<int> triangles) {
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("a mesh's triangle list holds three indices per triangle, not " +
                                std::to_string(triangles.size()) + " indices");
  if (int bad = FirstBadIndex(triangles, vertices_.size()); bad >= 0)
    throw std::invalid_argument("triangle index " + std::to_string(bad) + " is " + std::to_string(triangles[bad]) +
                                ", not one of the mesh's " + std::to_string(vertices_.size()) + " vertices");
  triangles_ = std::move(triangles);
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = {};
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starts from a real vertex rather than zero, so the origin isn't drawn in: vertices at x 2 and
  // 5 give 2 to 5, not 0 to 5.
  bounds_.min = bounds_.max = vertices_[0];
  for (const Vector3& p : vertices_) {
    bounds_.min = {std::min(bounds_.min.x, p.x), std::min(bounds_.min.y, p.y), std::min(bounds_.min.z, p.z)};
    bounds_.max = {std::max(bounds_.max.x, p.x), std::max(bounds_.max.y, p.y), std::max(bounds_.max.z, p.z)};
  }
}

// Describes the first broken rule, beginning with the name of the field at fault, or returns an
// empty string when the lists agree.
std::string Mesh::Problem() const {
  if (!uv_.empty() && uv_.size() != vertices_.size())
    return "uv: " + std::to_string(uv_.size()) + " texture coordinates for " + std::to_string(vertices_.size()) +
           " vertices";
  if (!colors_.empty() && colors_.size() != vertices_.size())
    return "colors: " + std::to_string(colors_.size()) + " colours for " + std::to_string(vertices_.size()) +
           " vertices";
  if (triangles_.size() % 3 != 0)
    return "triangles: " + std::to_string(triangles_.size()) + " indices are not whole triangles of three";
  if (int bad = FirstBadIndex(triangles_, vertices_.size()); bad >= 0)
    return "triangles[" + std::to_string(bad) + "]: " + std::to_string(triangles_[bad]) + " is not one of the " +
           std::to_string(vertices_.size()) + " vertices";
  return {};
}

// The bounds aren't among the fields, as they can be worked out from the vertices; reading does
// so.
void Mesh::Fields(FieldVisitor& v) {
  v("vertices", vertices_);
  v("uv", uv_);
  v("colors", colors_);
  v("triangles", triangles_);
}

void FieldCodec<Mesh>::Read(const Json& in, Mesh& out, DataReader& r) {
  if (!in.is_object()) r.FailKind(kKind, in);
  r.ReadFields(in, out);
  // Checked only once all the fields are in, so the order in which they are read doesn't matter.
  if (std::string problem = out.Problem(); !problem.empty()) r.Fail(problem);
  out.RecalculateBounds();
}

// The cast is needed because Fields is a single non-const method that serves both reading and
// writing.
Json FieldCodec<Mesh>::Write(const Mesh& v, DataWriter& w) { return w.WriteFields(const_cast<Mesh&>(v)); }

void MeshFilter::Fields(FieldVisitor& v) { v("mesh", mesh); }

// Makes a default material on the first call if none is set, so merely asking gives the renderer
// one; later calls return the same material while it stays set.
Material& MeshRenderer::sharedMaterial() {
  if (!material) material.emplace();
  return *material;
}

void MeshRenderer::Fields(FieldVisitor& v) { Renderer::Fields(v); }

ENGINE_REGISTER_TYPE(MeshFilter, "Engine.MeshFilter");
ENGINE_REGISTER_TYPE(MeshRenderer, "Engine.MeshRenderer");

}  // namespace engine
