#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class PlaceholderArt;
struct RgbaImage;
class Renderer;
class World;

/// One thing to draw in the 2D scene, in world units.
struct SceneDrawItem {
  enum class Kind {
    /// A quad showing a sprite, an attachment or nothing (a particle).
    Quad,
    /// A thick polyline: a line or trail renderer.
    Strip,
    /// Triangles of a mesh renderer: SceneDrawList::meshVertices() and meshIndices().
    Mesh,
  };
  enum class Art {
    /// The quad in its colour.
    None,
    /// `name` is a sprite's name.
    Sprite,
    /// `name` is an attachment's of the skeleton `skeletonName` shown by `objectName`.
    Part,
    /// `name` is a texture's: a picture file under the resources, else its look.
    Texture,
    /// `picture` is a picture in memory.
    Picture,
  };

  Kind kind = Kind::Quad;
  /// Quads: lower-left, upper-left, upper-right, lower-right as seen unflipped, in world
  /// units (a flip or a mirroring scale swaps them, so the picture mirrors too).
  Vector3 corners[4];
  /// The tint: the renderer's colour, material colour, slot colour and alpha combined.
  Color color = Color::white();
  Art art = Art::None;
  /// Transient views into the renderers and skeletons: valid until the scene changes.
  std::string_view name;
  /// Pictures: the sprite renderer's own field, so the backend can tell a new picture
  /// from one it has seen.
  const std::shared_ptr<const RgbaImage>* picture = nullptr;
  /// Parts: the object showing the skeleton, or its nearest ancestor the placeholder art
  /// says names a figure (PlaceholderArt::NamesFigure).
  std::string_view objectName;
  std::string_view skeletonName;
  /// Strips: the points [firstPoint, firstPoint + pointCount) of SceneDrawList::points().
  uint32_t firstPoint = 0;
  uint32_t pointCount = 0;
  /// Meshes: the indices [firstIndex, firstIndex + indexCount) of
  /// SceneDrawList::meshIndices(), three per triangle, each into meshVertices() from
  /// firstVertex on; `color` is the material's colour.
  uint32_t firstVertex = 0;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

/// One vertex of a mesh: world position, texture coordinates (the material's texture
/// scale applied; (0, 0) lower-left, (1, 1) upper-right of one repeat) and colour.
struct SceneMeshVertex {
  Vector3 position;
  Vector2 uv;
  Color color = Color::white();
};

/// One point of a strip: world position, full width in world units, colour.
struct SceneStripPoint {
  Vector3 position;
  float width = 0;
  Color color;
};

/// The 2D scene as the drawing backend takes it: every visible renderer of the world
/// (enabled on an active object) in drawing order, by sorting layer (the layers' order),
/// then sorting order, lower first, ties in scene order; each renderer as its items:
///   SpriteRenderer: one quad of its sprite's size (the SpriteRegistry's size over its
///     pixels per unit, placed by its pivot; 1 × 1 centred for a sprite not registered)
///     through its transform, flips mirroring it;
///   SkeletonAnimation: one quad per slot showing an attachment, in slot order, at its
///     bone, tinted by the slot's and attachment's colour; skeleton units (bone positions,
///     attachment sizes) are the object's local units, as for the bone positions the
///     framework reads, so the object's scale sizes the skeleton in the world;
///     slots at alpha 0 are left out;
///   LineRenderer, TrailRenderer: a strip with widths and colours from start to end (a
///     trail starts at its object, newest point first, and fades by age);
///   ParticleSystemRenderer: one small quad per living particle of the system beside it;
///   MeshRenderer: its MeshFilter's triangles through its transform, showing its
///     material's texture (Art::Texture) or nothing (Art::None: the vertex colours); a
///     mesh without vertex colours is white, without texture coordinates at (0, 0);
/// then the debug lines (DebugLines) as strips over every renderer.
/// Buffers are kept between builds. Main thread only.
class SceneDrawList {
 public:
  /// Rebuilds the list from `world`'s scene; `art` tells which objects name the figures
  /// their skeletons show.
  void Build(World& world, const PlaceholderArt& art);
  /// Rebuilds the list with the neutral placeholder art (no object names a figure).
  void Build(World& world);
  const std::vector<SceneDrawItem>& items() const { return items_; }
  const std::vector<SceneStripPoint>& points() const { return points_; }
  const std::vector<SceneMeshVertex>& meshVertices() const { return meshVertices_; }
  const std::vector<uint32_t>& meshIndices() const { return meshIndices_; }

 private:
  struct Entry {
    Renderer* renderer;
    int layer;
    int order;
    std::size_t sceneIndex;
  };
  void AddSprite(const class SpriteRenderer& sprite);
  void AddSkeleton(const class SkeletonAnimation& skeleton, const PlaceholderArt& art);
  void AddLine(const class LineRenderer& line);
  void AddTrail(const class TrailRenderer& trail, double now);
  void AddParticles(const Renderer& renderer);
  void AddMesh(const class MeshRenderer& mesh);
  void AddStrip(std::size_t first, Color tint);

  std::vector<Entry> entries_;
  std::vector<SceneDrawItem> items_;
  std::vector<SceneStripPoint> points_;
  std::vector<SceneMeshVertex> meshVertices_;
  std::vector<uint32_t> meshIndices_;
};

}  // namespace engine
