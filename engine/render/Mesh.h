#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderer.h"

namespace engine {

/// An axis-aligned box: the extent of a mesh's vertices in its object's space.
struct Bounds {
  Vector3 min;
  Vector3 max;
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
};

/// Triangles in an object's space: vertex positions with optional texture coordinates
/// and colours (one per vertex each when set), and vertex indices, three per triangle.
/// Every index refers to an existing vertex: SetTriangles refuses one that does not,
/// and SetVertices refuses fewer vertices than the triangles use (Clear first to start
/// over). Main thread only.
class Mesh {
 public:
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& triangles() const { return triangles_; }
  /// The box of the vertices as of the last RecalculateBounds.
  const Bounds& bounds() const { return bounds_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  /// Replaces the vertices; std::invalid_argument when a triangle refers past the new count.
  void SetVertices(std::vector<Vector3> vertices);
  /// Replaces the texture coordinates: none, or one per vertex (else std::invalid_argument).
  void SetUVs(std::vector<Vector2> uv);
  /// Replaces the vertex colours: none, or one per vertex (else std::invalid_argument).
  void SetColors(std::vector<Color> colors);
  /// Replaces the triangles; std::invalid_argument when the count is not a multiple of 3
  /// or an index is not that of a vertex.
  void SetTriangles(std::vector<int> triangles);
  /// Removes the vertices, coordinates, colours and triangles; the bounds become empty.
  void Clear();
  /// Sets the bounds to the box of the vertices (an empty box at the origin for none).
  void RecalculateBounds();
  /// The reason this mesh is not consistent, or an empty text when it is.
  std::string Problem() const;

  void Fields(FieldVisitor& v);

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
};

/// Reads a mesh and refuses one whose lists do not agree, naming what is wrong.
template <>
struct FieldCodec<Mesh> {
  static constexpr const char* kKind = "object";
  static void Read(const Json& in, Mesh& out, DataReader& r);
  static Json Write(const Mesh& v, DataWriter& w);
};

/// Holds the mesh of its object, shared by the components that write it (the
/// procedural meshes) and the MeshRenderer beside it that draws it.
class MeshFilter : public Component {
 public:
  Mesh mesh;
  void Fields(FieldVisitor& v) override;
};

/// Draws the mesh of the MeshFilter on its object through its transform, by sorting
/// layer and order like every renderer: textured by its material's texture (scaled by
/// the material's texture scale) and tinted by the vertex colours times the material
/// colour; without a texture, the vertex colours alone.
class MeshRenderer : public Renderer {
 public:
  /// The material it draws with, created white with no texture on first use.
  Material& sharedMaterial();
  /// Replaces the material.
  void SetSharedMaterial(Material material) { this->material = std::move(material); }
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine
