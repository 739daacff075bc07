#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/io/ImageCodec.h"
#include "engine/math/Vector.h"

namespace engine {

/// A picture a material draws with: a resource path (a picture file under the resources,
/// or a name the placeholder art gives a look) and its size in pixels, which the
/// components that lay out texture coordinates by pixels read. Data that gives no size
/// takes the picture file's ("<name>.png" or ".jpg"); without a file it stays 0 x 0.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  void Fields(FieldVisitor& v);
};

/// A material: a named shader setup whose colour tints what it draws, with an optional
/// texture repeated `textureScale` times across the texture coordinates' unit square.
struct Material {
  std::string name;
  Color color = Color::white();
  std::optional<Texture> texture;
  Vector2 textureScale{1, 1};
  void Fields(FieldVisitor& v);
};

/// Reads a texture, refusing a negative size or an unreadable picture file it must measure.
template <>
struct FieldCodec<Texture> {
  static constexpr const char* kKind = "object";
  static void Read(const Json& in, Texture& out, DataReader& r);
  static Json Write(const Texture& v, DataWriter& w);
};

/// Base of everything drawn in the 2D scene. Renderers are drawn by sorting layer (in
/// the layers' order), then by sorting order within the layer, lower first.
class Renderer : public Component {
 public:
  /// The sorting layer's id (SortingLayer::NameToID); 0 is "Default".
  int sortingLayerID = 0;
  int sortingOrder = 0;
  /// Only some renderers carry a material of their own.
  std::optional<Material> material;

  /// The sorting layer's name.
  std::string sortingLayerName() const;
  /// Sets the sorting layer by name; an unknown name is an error naming it.
  void SetSortingLayerName(const std::string& name);
  /// Drawn when enabled on an active object.
  bool isVisible() const { return isActiveAndEnabled(); }

  void Fields(FieldVisitor& v) override;
};

/// Draws a named sprite at its transform, or a picture in memory.
class SpriteRenderer : public Renderer {
 public:
  /// Pixels of `picture` per world unit.
  static constexpr float kPicturePixelsPerUnit = 100;

  std::string sprite;
  /// A picture in memory (a download), shared with whoever made it; drawn instead of the
  /// sprite when set, kPicturePixelsPerUnit pixels a unit about its centre.
  std::shared_ptr<const RgbaImage> picture;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  void Fields(FieldVisitor& v) override;
};

/// The named sorting layers, in drawing order. "Default" (id 0) always exists; a data
/// file "SortingLayers" under the resources ({"layers": ["Background", "Default", ...]})
/// adds the game's own, read on first use.
class SortingLayer {
 public:
  /// The id of the named layer, or -1 when there is none.
  static int NameToID(const std::string& name);
  /// The name of the layer with this id, or "" when there is none.
  static std::string IDToName(int id);
  /// The layer's place in the drawing order (lower drawn first); 0 for an unknown id.
  static int GetLayerValueFromID(int id);
  /// Replaces the layers (tests, or data read by hand); "Default" is added when missing.
  static void SetLayers(const std::vector<std::string>& names);
};

}  // namespace engine
