#pragma once

#include <SDL2/SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/Geometry2D.h"
#include "engine/backend/PlaceholderArt.h"
#include "engine/backend/SceneDrawList.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderItem.h"

namespace engine {

class Camera;
class SdlFonts;
class SdlTextures;
class World;

/// Draws one frame of a world with an SDL renderer: the window cleared to the main
/// camera's background colour, the scene's renderers through the main camera
/// (SceneDrawList's order and items), then the UI canvases in CanvasRenderList's order.
/// A sprite, attachment or raw image shows its picture file when the resources have one
/// (SdlTextures), else its look from the placeholder art; rectangles and particles are flat quads
/// of their colour; lines and trails thick polylines. UI images take their colour and
/// alpha, clip rectangles, linear and radial fills, and a sliced picture file keeps its
/// sprite's borders; meshes are their triangles, showing their material's picture file
/// (repeated where the texture coordinates pass beyond 0 to 1) or, without one, the
/// texture name's look drawn into a small picture of its own, and plain vertex colours
/// without a texture; texts are drawn with SdlFonts at
/// the canvas's scale (the pixels per canvas unit of the text's own rectangle), each
/// styled segment tinted by its markup colour times the text's colour and alpha. Screen
/// must hold the renderer's output size. Main thread only; lives inside the SDL backend.
class SdlDrawer {
 public:
  /// `art` gives the looks of names without a picture file; it must outlive the drawer.
  SdlDrawer(SDL_Renderer* renderer, SdlFonts& fonts, SdlTextures& textures, const PlaceholderArt& art)
      : renderer_(renderer), fonts_(fonts), textures_(textures), art_(art), painter_(renderer) {}
  ~SdlDrawer();
  SdlDrawer(const SdlDrawer&) = delete;
  SdlDrawer& operator=(const SdlDrawer&) = delete;

  /// Clears and draws the scene and the UI (not presented).
  void Draw(World& world);

  /// A mesh vertex on its way to the window: pixels, texture coordinates (y up), colour.
  struct MeshPoint {
    Vector2 position;
    Vector2 uv;
    Color color;
  };

 private:
  /// What a quad shows: a picture file's part, or a look.
  struct Picture {
    SDL_Texture* texture = nullptr;
    /// The picture's rectangle in the texture, in fractions from the top-left corner.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    const ArtLook* look = nullptr;
  };

  void DrawScene(const Camera& camera);
  /// A mesh item's triangles, each split along the texture's repeats when textured.
  void DrawMesh(const Camera& camera, const SceneDrawItem& item);
  /// The picture of a texture name: its file, else its look drawn into a picture of
  /// kLookPixels square (made once per name).
  SDL_Texture* MeshTexture(std::string_view textureName);
  void DrawCanvasItem(const UIRenderItem& item);
  void DrawText(const UIRenderItem& item, const Vector2 (&corners)[4]);
  /// Draws `picture` so that its part `shown` (fractions, y up) fills the quad `corners`
  /// (window pixels, lower-left first), tinted, within `regions` of the picture (empty:
  /// all of it). `aspectOne` stretches round shapes with the quad.
  void DrawPicture(const Vector2 (&corners)[4], const Rect& shown, const Picture& picture, Color tint,
                   const std::vector<ConvexRegion>* regions, bool aspectOne);
  void DrawInitial(const Vector2 (&corners)[4], const ArtLook& look, Color tint);
  /// A sliced image's picture file in nine parts, its registered sprite's borders kept at
  /// their size on the canvas; false when the sprite has no borders (drawn whole then).
  bool DrawSliced(const UIRenderItem& item, const Vector2 (&corners)[4], const Picture& picture);
  /// The whole of `texture` over the window rectangle `r`, tinted.
  void DrawTexture(SDL_Texture* texture, const SDL_FRect& r, Color color);
  /// Triangles in window pixels with their colours times `tint`.
  void DrawTriangles(const std::vector<ArtVertex>& triangles, Color tint);
  Picture SpritePicture(std::string_view spriteName);
  Picture TexturePicture(std::string_view textureName);
  const ArtLook& LookForName(std::string_view name);
  const ArtLook& LookForPart(std::string_view objectName, std::string_view skeletonName, std::string_view part);
  Vector2 WorldToWindow(const Camera& camera, Vector3 world) const;

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  SdlTextures& textures_;
  const PlaceholderArt& art_;
  SdlPainter painter_;
  float height_ = 0;  // the window's height in pixels, for flipping y
  SceneDrawList scene_;
  std::unordered_map<std::string, ArtLook, Hash, std::equal_to<>> looks_;
  std::string key_;
  std::vector<ArtVertex> unit_, clipped_, pixels_;
  std::vector<ConvexRegion> regions_;
  std::vector<PolylinePoint> strip_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<Vector2> lineTops_;
  std::unordered_map<std::string, SDL_Texture*, Hash, std::equal_to<>> lookTextures_;
  std::vector<MeshPoint> meshPolygon_, meshClipped_;
};

}  // namespace engine
