/*
 * Turns a world into tinted triangles for the painter, scene items first and canvas items after
 * them. Draw sets the window height that the y flips rely on, clears the window, then takes each
 * item through the same path: its points are brought to window pixels, a texture or a placeholder
 * look is chosen for it, and the resulting vertices go to painter_. The vertex, triangle and
 * region vectors are members refilled by one draw after another, so their contents last only until
 * the next helper that uses them. Looks and the textures made from them are kept by name between
 * frames.
 */
#include "engine/backend/sdl/SdlDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlFonts.h"
#include "engine/backend/sdl/SdlTextures.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
namespace {

// Clamping comes before the cast, so colours beyond 0 to 1 saturate instead of wrapping: 1.2 gives
// 255, and 0.5 gives 127.5, rounded to 128.
uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Vertex Vertex(Vector2 position, Color color, float u = 0, float v = 0) {
  return {{position.x, position.y}, {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}, {u, v}};
}

// The comparison is exact. A rectangle that is only nearly whole takes the clipping path in
// DrawPicture and is drawn without its initial.
bool IsWhole(const Rect& r) { return r.x == 0 && r.y == 0 && r.width == 1 && r.height == 1; }

/// A rectangle or particle: the quad itself, white (its tint gives the colour).
const ArtLook& PlainLook() {
  // Built on the first call and kept for the whole run, so a Picture may hold a pointer to it.
  static const ArtLook plain = [] {
    ArtLook look;
    ArtPen(look, ArtFrame::Whole).Rect(0, 0, 1, 1, Color::white());
    return look;
  }();
  return plain;
}

/// The axis-aligned bounds of a quad in window pixels.
SDL_FRect Bounds(const Vector2 (&c)[4]) {
  // All four corners are compared because a rotated or mirrored quad can have its extremes at any
  // of them.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

/// Window pixels per canvas unit where a graphic is drawn: its quad's drawn width over
/// its rectangle's width (1 when either is unknown).
float PixelsPerCanvasUnit(const UIRenderItem& item, const Vector2 (&corners)[4]) {
  // Corners 0 and 3 are the ends of the lower edge, so their distance is the drawn width even when
  // the quad is turned. A rectangle 200 units wide drawn over 300 pixels gives 1.5.
  if (Graphic* graphic = item.graphic.Get()) {
    if (RectTransform* rect = graphic->rectTransform(); rect && rect->rect().width > 0)
      return Vector2::Distance(corners[0], corners[3]) / rect->rect().width;
  }
  return 1;
}

/// The side of the pictures drawn from looks for textured meshes, in pixels.
constexpr int kLookPixels = 64;

using MeshPoint = SdlDrawer::MeshPoint;

// Position, texture coordinates and colour move by the same t, so a triangle cut in pieces shades
// and maps as it did whole.
MeshPoint LerpPoint(const MeshPoint& a, const MeshPoint& b, float t) {
  return {Vector2::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t), Color::Lerp(a.color, b.color, t)};
}

/// Keeps the part of the convex polygon `in` whose texture coordinate `axis` (0: u,
/// 1: v) is at least `bound` (`above`) or at most `bound`.
void ClipUv(const std::vector<MeshPoint>& in, int axis, float bound, bool above, std::vector<MeshPoint>& out) {
  // The result is emptied before the input is read, so `in` and `out` must be different vectors.
  // DrawMesh alternates between two for this reason.
  out.clear();
  auto inside = [&](const MeshPoint& p) {
    float value = axis == 0 ? p.uv.x : p.uv.y;
    // Points exactly on the bound count as inside for both directions, so neighbouring cells meet
    // at their shared edge without a gap.
    return above ? value >= bound : value <= bound;
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const MeshPoint& a = in[i];
    // The modulo joins the last point back to the first, closing the polygon. An empty polygon
    // never enters the loop and stays empty.
    const MeshPoint& b = in[(i + 1) % in.size()];
    const bool aIn = inside(a), bIn = inside(b);
    if (aIn) out.push_back(a);
    if (aIn != bIn) {
      float va = axis == 0 ? a.uv.x : a.uv.y, vb = axis == 0 ? b.uv.x : b.uv.y;
      // One end is inside and the other is not, so va and vb differ and the division is defined.
      // From 0.5 to 1.5 with the bound at 1, t is 0.5.
      out.push_back(LerpPoint(a, b, (bound - va) / (vb - va)));
    }
  }
}

/// Rasterises a look over a square picture of `side` pixels, RGBA bytes from the top row.
std::vector<uint8_t> RasteriseLook(const ArtLook& look, int side) {
  std::vector<ArtVertex> triangles;
  PlaceholderArt::Tessellate(look, 1, triangles);
  // Starts fully transparent and gathers colours already multiplied by their alpha, which the last
  // loop divides out again.
  std::vector<float> rgba(static_cast<std::size_t>(side * side) * 4, 0.0f);
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const ArtVertex &a = triangles[t], &b = triangles[t + 1], &c = triangles[t + 2];
    // Twice the signed area. The weights below are divided by it with its sign, so triangles of
    // either winding are filled, while a triangle without area is skipped before it could divide
    // by zero.
    const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                       (b.position.y - a.position.y) * (c.position.x - a.position.x);
    if (std::abs(area) < 1e-12f) continue;
    for (int row = 0; row < side; ++row) {
      // Rows run downwards while a look's y runs upwards. With a side of 64, row 0 samples y = 1 -
      // 0.5/64, about 0.992.
      const float y = 1 - (static_cast<float>(row) + 0.5f) / static_cast<float>(side);
      for (int col = 0; col < side; ++col) {
        const float x = (static_cast<float>(col) + 0.5f) / static_cast<float>(side);
        // Barycentric weights of the pixel's centre.
        float wa = ((b.position.x - x) * (c.position.y - y) - (b.position.y - y) * (c.position.x - x)) / area;
        float wb = ((c.position.x - x) * (a.position.y - y) - (c.position.y - y) * (a.position.x - x)) / area;
        // The three weights add up to 1, so the third follows from the other two. A negative
        // weight means the pixel's centre lies outside the triangle.
        float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        Color color{wa * a.color.r + wb * b.color.r + wc * c.color.r, wa * a.color.g + wb * b.color.g + wc * c.color.g,
                    wa * a.color.b + wb * b.color.b + wc * c.color.b, wa * a.color.a + wb * b.color.a + wc * c.color.a};
        float* px = &rgba[(static_cast<std::size_t>(row) * side + col) * 4];
        // Over the figures drawn before it, as the window would blend them.
        px[0] = color.r * color.a + px[0] * (1 - color.a);
        px[1] = color.g * color.a + px[1] * (1 - color.a);
        px[2] = color.b * color.a + px[2] * (1 - color.a);
        px[3] = color.a + px[3] * (1 - color.a);
      }
    }
  }
  std::vector<uint8_t> bytes(rgba.size());
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    // Blending multiplies by alpha again when the texture is drawn, so the stored colour must not
    // contain it. One half-transparent red figure leaves (0.5, 0, 0, 0.5), which becomes the bytes
    // 255, 0, 0, 128. Pixels with no alpha get black rather than a division by zero.
    const float alpha = rgba[i + 3];
    for (int k = 0; k < 3; ++k) bytes[i + k] = Channel(alpha > 0 ? rgba[i + k] / alpha : 0);
    bytes[i + 3] = Channel(alpha);
  }
  return bytes;
}

}  // namespace

SdlDrawer::~SdlDrawer() {
  // Only the textures made from looks belong to the drawer; picture files stay with textures_. SDL
  // frees a renderer's textures along with it, so the drawer has to go before the renderer does.
  for (auto& [name, texture] : lookTextures_)
    if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* SdlDrawer::MeshTexture(std::string_view textureName) {
  // A picture file wins over a look, and a look already rasterised is reused. The result can be
  // null, which DrawMesh treats as untextured.
  const SdlTextures::Texture& file = textures_.Find(textureName);
  if (file.texture) return file.texture;
  if (auto it = lookTextures_.find(textureName); it != lookTextures_.end()) return it->second;
  std::vector<uint8_t> pixels = RasteriseLook(LookForName(textureName), kLookPixels);
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, matching what RasteriseLook
  // writes. The pitch given below is one row of 64 pixels at 4 bytes, 256 bytes.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kLookPixels, kLookPixels);
  if (texture) {
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kLookPixels * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // A failed creation is stored too, as null, so the look is not rasterised again for each frame
  // that shows the mesh.
  lookTextures_.emplace(std::string(textureName), texture);
  return texture;
}

void SdlDrawer::DrawMesh(const Camera& camera, const SceneDrawItem& item) {
  const auto& vertices = scene_.meshVertices();
  const auto& indices = scene_.meshIndices();
  SDL_Texture* texture = item.art == SceneDrawItem::Art::Texture ? MeshTexture(item.name) : nullptr;
  std::vector<MeshPoint>& polygon = meshPolygon_;
  std::vector<MeshPoint>& clipped = meshClipped_;
  vertices_.clear();
  auto emit = [&](const MeshPoint& p, Vector2 shift) {
    // Removes the repeat's whole-number offset, then flips v, because mesh coordinates run upwards
    // and the texture's run downwards. A v of 1.25 in the repeat starting at 1 becomes 1 - 0.25 =
    // 0.75.
    vertices_.push_back(Vertex(p.position, Multiply(p.color, item.color), p.uv.x - shift.x, 1 - (p.uv.y - shift.y)));
  };
  // Indices are taken in threes; one or two left over at the end are not drawn.
  for (uint32_t i = item.firstIndex; i + 2 < item.firstIndex + item.indexCount; i += 3) {
    MeshPoint corner[3];
    for (int k = 0; k < 3; ++k) {
      // Indices count from the item's own first vertex, so that offset is added to reach the
      // vertex list shared by the scene's meshes.
      const SceneMeshVertex& v = vertices[item.firstVertex + indices[i + k]];
      corner[k] = {WorldToWindow(camera, v.position), v.uv, v.color};
    }
    float u0 = std::min({corner[0].uv.x, corner[1].uv.x, corner[2].uv.x});
    float u1 = std::max({corner[0].uv.x, corner[1].uv.x, corner[2].uv.x});
    float v0 = std::min({corner[0].uv.y, corner[1].uv.y, corner[2].uv.y});
    float v1 = std::max({corner[0].uv.y, corner[1].uv.y, corner[2].uv.y});
    const float cellsU0 = std::floor(u0), cellsV0 = std::floor(v0);
    // Counts the repeats the triangle touches: u from 0.5 to 2.25 covers cells 0, 1 and 2. The
    // minimum of 1 handles a coordinate that is the same whole number at each corner, where floor
    // and ceil are equal and the count would be 0.
    const float cellsU = std::max(1.0f, std::ceil(u1) - cellsU0), cellsV = std::max(1.0f, std::ceil(v1) - cellsV0);
    // Within one repeat (or untextured, or too many repeats to split): the triangle as it is.
    if (!texture || (cellsU == 1 && cellsV == 1) || cellsU * cellsV > 4096) {
      const Vector2 shift = texture && cellsU == 1 && cellsV == 1 ? Vector2{cellsU0, cellsV0} : Vector2{0, 0};
      for (const MeshPoint& p : corner) emit(p, shift);
      continue;
    }
    // The texture does not repeat by itself: each repeat's part of the triangle is drawn
    // with its coordinates moved back into the one picture.
    for (float cu = cellsU0; cu < cellsU0 + cellsU; ++cu) {
      for (float cv = cellsV0; cv < cellsV0 + cellsV; ++cv) {
        polygon.assign(corner, corner + 3);
        // Four cuts leave the part inside one cell. Each reads one vector and writes the other,
        // and after an even number of cuts the result is back in `polygon`.
        ClipUv(polygon, 0, cu, true, clipped);
        ClipUv(clipped, 0, cu + 1, false, polygon);
        ClipUv(polygon, 1, cv, true, clipped);
        ClipUv(clipped, 1, cv + 1, false, polygon);
        // Cutting keeps the polygon convex, so a fan from its first point covers it. Fewer than
        // three points, when the triangle misses the cell, emit nothing.
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
          emit(polygon[0], {cu, cv});
          emit(polygon[k], {cu, cv});
          emit(polygon[k + 1], {cu, cv});
        }
      }
    }
  }
  painter_.Add(texture, vertices_.data(), vertices_.size());
}

Vector2 SdlDrawer::WorldToWindow(const Camera& camera, Vector3 world) const {
  // Screen points have their origin at the bottom-left and SDL's at the top-left. With a height of
  // 960, a screen y of 100 becomes 860. Draw must have set height_ first.
  Vector3 s = camera.WorldToScreenPoint(world);
  return {s.x, height_ - s.y};
}

void SdlDrawer::Draw(World& world) {
  height_ = static_cast<float>(Screen::height());
  Ref<Camera> camera = Camera::main();
  Color background = camera ? camera->backgroundColor : Color::black();
  // DrawCanvasItem leaves its last clip in force, so the clip is reset here and again at the end;
  // the scene is drawn unclipped.
  painter_.SetClip(std::nullopt);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(background.r), Channel(background.g), Channel(background.b), 255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Without a main camera the window is black and the scene is skipped, but canvas items are still
  // drawn if they need no camera or bring their own.
  if (camera) {
    scene_.Build(world, art_);
    DrawScene(*camera);
  }
  for (const UIRenderItem& item : CanvasRenderList::Current().items) DrawCanvasItem(item);
  painter_.Flush();
  painter_.SetClip(std::nullopt);
}

// ---- pictures and looks ----

const ArtLook& SdlDrawer::LookForName(std::string_view name) {
  // The transparent hash lets the view be looked up directly, and a string is built only on a
  // miss. References into an unordered_map survive later insertions, which allows a Picture to
  // point at the look.
  auto it = looks_.find(name);
  if (it == looks_.end()) it = looks_.emplace(std::string(name), art_.LookOfName(name)).first;
  return it->second;
}

const ArtLook& SdlDrawer::LookForPart(std::string_view objectName, std::string_view skeletonName,
                                      std::string_view part) {
  // The separator keeps different splits apart: "ab" with "c" and "a" with "bc" would otherwise
  // share a key. Parts and plain names live in the same map, and reusing key_ avoids a new string
  // for each lookup.
  key_.assign(objectName);
  key_ += '\x1f';
  key_ += skeletonName;
  key_ += '\x1f';
  key_ += part;
  auto it = looks_.find(key_);
  if (it == looks_.end()) it = looks_.emplace(key_, art_.LookOfPart(objectName, skeletonName, part)).first;
  return it->second;
}

SdlDrawer::Picture SdlDrawer::SpritePicture(std::string_view spriteName) {
  const Sprite* sprite = SpriteRegistry::Find(spriteName);
  if (sprite && !sprite->texture.empty()) {
    const SdlTextures::Texture& t = textures_.Find(sprite->texture);
    if (t.texture && t.width > 0 && t.height > 0) {
      // The sprite's rectangle is measured from the texture's bottom-left corner.
      Picture picture;
      picture.texture = t.texture;
      picture.u0 = sprite->x / static_cast<float>(t.width);
      picture.u1 = (sprite->x + sprite->size.x) / static_cast<float>(t.width);
      // Turns a bottom-left rectangle into fractions from the top. For a texture 256 high and a
      // sprite at y 64, 32 high, v0 is 1 - 96/256 = 0.625 and v1 is 1 - 64/256 = 0.75.
      picture.v0 = 1 - (sprite->y + sprite->size.y) / static_cast<float>(t.height);
      picture.v1 = 1 - sprite->y / static_cast<float>(t.height);
      return picture;
    }
  }
  // A sprite of its own file, or none: the file named like the sprite, else its look.
  return TexturePicture(spriteName);
}

SdlDrawer::Picture SdlDrawer::TexturePicture(std::string_view textureName) {
  Picture picture;
  const SdlTextures::Texture& t = textures_.Find(textureName);
  // Sets either the texture or the look, never both, and DrawPicture chooses its path by which one
  // is there. The texture fractions keep their defaults, the whole file.
  if (t.texture)
    picture.texture = t.texture;
  else
    picture.look = &LookForName(textureName);
  return picture;
}

// ---- drawing ----

void SdlDrawer::DrawTriangles(const std::vector<ArtVertex>& triangles, Color tint) {
  vertices_.clear();
  for (const ArtVertex& v : triangles) vertices_.push_back(Vertex(v.position, Multiply(v.color, tint)));
  painter_.Add(nullptr, vertices_.data(), vertices_.size());
}

void SdlDrawer::DrawPicture(const Vector2 (&c)[4], const Rect& shown, const Picture& picture, Color tint,
                            const std::vector<ConvexRegion>* regions, bool aspectOne) {
  // Besides skipping what cannot be seen, this protects the divisions by the shown width and
  // height below.
  if (shown.width <= 0 || shown.height <= 0 || tint.a <= 0) return;
  // The whole picture's quad: the shown part's quad grown by the part left out.
  const Vector2 across = (c[3] - c[0]) / shown.width;
  // `across` and `up` span the whole picture. If a quad 100 pixels wide shows the part from 0.25
  // to 0.75, `across` is 200 pixels long and the origin lies 50 pixels before the quad's first
  // corner.
  const Vector2 up = (c[1] - c[0]) / shown.height;
  const Vector2 origin = c[0] - across * shown.x - up * shown.y;
  unit_.clear();
  if (picture.texture || !picture.look) {
    unit_.push_back({{0, 0}, Color::white()});
    unit_.push_back({{0, 1}, Color::white()});
    unit_.push_back({{1, 1}, Color::white()});
    unit_.push_back({{0, 0}, Color::white()});
    unit_.push_back({{1, 1}, Color::white()});
    unit_.push_back({{1, 0}, Color::white()});
  } else {
    float height = up.Magnitude();
    // The look is tessellated for the quad's real proportions, so a 200 by 100 quad passes 2. With
    // aspectOne it is shaped for a square and stretches with the quad.
    float aspect = aspectOne || height <= 0 ? 1 : across.Magnitude() / height;
    PlaceholderArt::Tessellate(*picture.look, aspect, unit_);
  }
  clipped_.clear();
  // Regions are in fractions of the whole picture and replace the cut to `shown`. clipped_ is
  // emptied once before the loop, so the pieces of the regions gather in it.
  if (regions) {
    for (const ConvexRegion& region : *regions) ClipTriangles(unit_, region, clipped_);
  } else if (!IsWhole(shown)) {
    ClipTriangles(unit_, RectRegion(shown.x, shown.y, shown.x + shown.width, shown.y + shown.height), clipped_);
  } else {
    clipped_.swap(unit_);
  }
  vertices_.clear();
  for (const ArtVertex& v : clipped_) {
    Vector2 p = origin + across * v.position.x + up * v.position.y;
    float tu = picture.u0 + (picture.u1 - picture.u0) * v.position.x;
    // A point's y runs upwards and the texture's v downwards, so y = 0 takes v1, the picture's
    // lower edge, and y = 1 takes v0.
    float tv = picture.v1 - (picture.v1 - picture.v0) * v.position.y;
    vertices_.push_back(Vertex(p, Multiply(v.color, tint), tu, tv));
  }
  painter_.Add(picture.texture, vertices_.data(), vertices_.size());
  // The letter is drawn as glyph textures that are not cut to `shown` or the regions, so it
  // appears only on a complete look, after the look's own triangles.
  if (!picture.texture && picture.look && !picture.look->initial.empty() && IsWhole(shown) && !regions) {
    DrawInitial(c, *picture.look, tint);
  }
}

void SdlDrawer::DrawTexture(SDL_Texture* texture, const SDL_FRect& r, Color color) {
  const SDL_Vertex quad[6] = {Vertex({r.x, r.y}, color, 0, 0),
                              Vertex({r.x + r.w, r.y}, color, 1, 0),
                              Vertex({r.x + r.w, r.y + r.h}, color, 1, 1),
                              Vertex({r.x, r.y}, color, 0, 0),
                              Vertex({r.x + r.w, r.y + r.h}, color, 1, 1),
                              Vertex({r.x, r.y + r.h}, color, 0, 1)};
  painter_.Add(texture, quad, 6);
}

void SdlDrawer::DrawInitial(const Vector2 (&c)[4], const ArtLook& look, Color tint) {
  if (!fonts_.ok() || look.initial.empty()) return;
  SDL_FRect bounds = Bounds(c);
  // The letter is 60% of the shorter side: a 50 by 80 quad gives 30 pixels. Results below 6 pixels
  // are left out.
  const int size =
      static_cast<int>(std::lround(std::min(Vector2::Distance(c[0], c[1]), Vector2::Distance(c[0], c[3])) * 0.6f));
  if (size < 6) return;
  SdlFonts::Request request;
  request.text = look.initial;
  request.fontSize = static_cast<float>(size);
  const SdlFonts::Block& block = fonts_.Render(request);
  if (block.lines.empty()) return;
  const float w = static_cast<float>(block.lines[0].width), h = static_cast<float>(block.lines[0].lineSkip);
  const float x = bounds.x + (bounds.w - w) / 2, y = bounds.y + (bounds.h - h) / 2;
  for (const SdlFonts::Glyphs& g : block.glyphs)
    if (g.line == 0)
      DrawTexture(g.texture, {x + g.x, y + g.y, g.w, g.h}, Multiply(Multiply(g.color, look.initialColor), tint));
}

void SdlDrawer::DrawScene(const Camera& camera) {
  // An orthographic view is twice orthographicSize high. At 960 pixels and a size of 5, one unit
  // is 96 pixels; strips need this to turn their widths into pixels.
  const float pixelsPerUnit = camera.orthographicSize > 0 ? height_ / (2 * camera.orthographicSize) : 1;
  const Rect whole{0, 0, 1, 1};
  const auto& points = scene_.points();
  for (const SceneDrawItem& item : scene_.items()) {
    if (item.kind == SceneDrawItem::Kind::Strip) {
      strip_.clear();
      for (uint32_t i = item.firstPoint; i < item.firstPoint + item.pointCount; ++i)
        strip_.push_back({WorldToWindow(camera, points[i].position), points[i].width * pixelsPerUnit, points[i].color});
      pixels_.clear();
      ThickPolyline(strip_, pixels_);
      // The strip's points already carry their colours, so the tint is white and changes nothing.
      DrawTriangles(pixels_, Color::white());
      continue;
    }
    if (item.kind == SceneDrawItem::Kind::Mesh) {
      DrawMesh(camera, item);
      continue;
    }
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = WorldToWindow(camera, item.corners[i]);
    Picture picture;
    // Each case leaves a texture or a look in `picture`. An in-memory picture that yields no
    // texture falls back to the plain tile, so the quad still shows its colour.
    switch (item.art) {
      case SceneDrawItem::Art::None: picture.look = &PlainLook(); break;
      case SceneDrawItem::Art::Sprite: picture = SpritePicture(item.name); break;
      case SceneDrawItem::Art::Part: picture.look = &LookForPart(item.objectName, item.skeletonName, item.name); break;
      case SceneDrawItem::Art::Texture: picture = TexturePicture(item.name); break;
      case SceneDrawItem::Art::Picture:
        picture.texture = textures_.FindPicture(*item.picture).texture;
        if (!picture.texture) picture.look = &PlainLook();
        break;
    }
    DrawPicture(corners, whole, picture, item.color, nullptr, true);
  }
}

void SdlDrawer::DrawCanvasItem(const UIRenderItem& item) {
  Vector2 corners[4];
  Ref<Camera> camera;
  const bool world = item.renderMode == RenderMode::WorldSpace;
  if (world) {
    camera = item.camera ? item.camera : Camera::main();
    if (!camera) return;
  }
  // Only world-space items pass through a camera. The others already hold screen pixels and need
  // just the y flip.
  auto toWindow = [&](Vector3 p) { return world ? WorldToWindow(*camera, p) : Vector2{p.x, height_ - p.y}; };
  for (int i = 0; i < 4; ++i) corners[i] = toWindow(item.corners[i]);
  if (item.clip) {
    Vector2 a = toWindow({item.clip->x, item.clip->y, 0});
    Vector2 b = toWindow({item.clip->x + item.clip->width, item.clip->y + item.clip->height, 0});
    // The flip swaps which corner is upper, hence min and max. Rounding outwards keeps partly
    // covered edge pixels: 10.4 to 20.2 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    painter_.SetClip(SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  } else {
    painter_.SetClip(std::nullopt);
  }
  switch (item.kind) {
    case UIRenderItem::Kind::Image: {
      Picture picture;
      if (item.sprite.empty())
        picture.look = &PlainLook();
      else
        picture = SpritePicture(item.sprite);
      // Horizontal and Vertical fills get no regions; what they show is given by the item's
      // corners and uv alone. For the radial ones, an empty region list means nothing is filled
      // and the item is skipped.
      const bool radial = item.imageType == ImageType::Filled && item.fillMethod != FillMethod::Horizontal &&
                          item.fillMethod != FillMethod::Vertical;
      if (radial) {
        RadialFillRegions(item.fillMethod, item.fillOrigin, item.fillClockwise, item.fillAmount, regions_);
        if (regions_.empty()) return;
      }
      // Only picture files are sliced. When DrawSliced returns false nothing has been drawn yet,
      // and the image is drawn in one piece below.
      if (item.imageType == ImageType::Sliced && picture.texture && DrawSliced(item, corners, picture)) break;
      DrawPicture(corners, item.uv, picture, item.color, radial ? &regions_ : nullptr, false);
      break;
    }
    case UIRenderItem::Kind::RawImage: {
      Picture picture;
      if (item.picture && *item.picture) {
        picture.texture = textures_.FindPicture(*item.picture).texture;
        if (!picture.texture) picture.look = &PlainLook();
      } else if (item.texture.empty()) {
        picture.look = &PlainLook();
      } else {
        picture = TexturePicture(item.texture);
      }
      DrawPicture(corners, item.uv, picture, item.color, nullptr, false);
      break;
    }
    case UIRenderItem::Kind::Text:
    case UIRenderItem::Kind::RichText: DrawText(item, corners); break;
  }
}

bool SdlDrawer::DrawSliced(const UIRenderItem& item, const Vector2 (&c)[4], const Picture& picture) {
  const Sprite* sprite = SpriteRegistry::Find(item.sprite);
  if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || sprite->pixelsPerUnit <= 0) return false;
  const SpriteBorder& border = sprite->border;
  if (border.left + border.right + border.top + border.bottom <= 0) return false;
  Ref<Canvas> canvas = item.graphic ? item.graphic->canvas() : Ref<Canvas>();
  const float referencePixelsPerUnit = canvas ? canvas->referencePixelsPerUnit : 100;
  // Window pixels per sprite pixel: the borders keep their size on the canvas.
  float k = referencePixelsPerUnit / sprite->pixelsPerUnit * PixelsPerCanvasUnit(item, c);
  const float width = Vector2::Distance(c[0], c[3]), height = Vector2::Distance(c[0], c[1]);
  // True means handled: a quad without area has nothing to draw, and the caller must not try it as
  // a plain picture.
  if (width <= 0 || height <= 0) return true;
  // Borders wider than the rectangle shrink together.
  k = std::min(
      {k, width / std::max(1e-3f, border.left + border.right), height / std::max(1e-3f, border.bottom + border.top)});
  const Vector2 across = (c[3] - c[0]) / width, up = (c[1] - c[0]) / height;
  // Positions along the quad in pixels, matched by index with the fractions in us and vs. For a
  // width of 100, borders of 20 and k of 1.5 the stops are 0, 30, 70 and 100. Only the middle
  // strip stretches freely.
  const float xs[4] = {0, border.left * k, width - border.right * k, width};
  const float ys[4] = {0, border.bottom * k, height - border.top * k, height};
  // The same stops in the sprite's rectangle, as fractions of it.
  const float us[4] = {0, border.left / sprite->size.x, 1 - border.right / sprite->size.x, 1};
  const float vs[4] = {0, border.bottom / sprite->size.y, 1 - border.top / sprite->size.y, 1};
  auto texU = [&](float f) { return picture.u0 + (picture.u1 - picture.u0) * f; };
  auto texV = [&](float f) { return picture.v1 - (picture.v1 - picture.v0) * f; };
  vertices_.clear();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Without fillCenter the middle cell is left open and just the frame of eight cells is
      // drawn.
      if (row == 1 && col == 1 && !item.fillCenter) continue;
      auto at = [&](int i, int j) {
        return Vertex(c[0] + across * xs[i] + up * ys[j], item.color, texU(us[i]), texV(vs[j]));
      };
      const SDL_Vertex quad[6] = {at(col, row), at(col, row + 1),     at(col + 1, row + 1),
                                  at(col, row), at(col + 1, row + 1), at(col + 1, row)};
      vertices_.insert(vertices_.end(), quad, quad + 6);
    }
  }
  painter_.Add(picture.texture, vertices_.data(), vertices_.size());
  return true;
}

void SdlDrawer::DrawText(const UIRenderItem& item, const Vector2 (&corners)[4]) {
  if (!fonts_.ok() || item.text.empty() || item.color.a <= 0) return;
  // Lines are laid out upright in the bounds of the quad, whatever its rotation.
  const SDL_FRect box = Bounds(corners);
  const float scale = PixelsPerCanvasUnit(item, corners);
  if (std::lround(item.fontSize * scale) < 1) return;
  SdlFonts::Request request;
  request.text = item.text;
  request.fontSize = item.fontSize;
  request.pixelsPerUnit = scale;
  // The wrap width is in window pixels, like the box, while fontSize stays in canvas units beside
  // its scale. Zero stands for no wrapping.
  request.wrapWidth = item.wrap ? box.w : 0;
  request.richText = item.richText;
  request.rightToLeft = item.rightToLeft;
  request.displayOrder = item.displayOrder;
  const SdlFonts::Block& block = fonts_.Render(request);
  // Each line's top and left edge: the lines stacked by their line skips, aligned as a block
  // vertically and one by one across.
  float total = 0;
  for (const SdlFonts::Line& line : block.lines) total += static_cast<float>(line.lineSkip) * item.lineSpacing;
  lineTops_.clear();
  // Two lines of 30 pixels in a box 100 high leave 40 spare; with a vertical fraction of 0.5 the
  // first line starts 20 below the top.
  float y = box.y + (box.h - total) * VerticalFractionFromTop(item.alignment);
  for (const SdlFonts::Line& line : block.lines) {
    const float x = std::round(box.x + (box.w - static_cast<float>(line.width)) * HorizontalFraction(item.alignment));
    // Only the stored position is rounded, to keep glyphs on whole pixels. y itself keeps its
    // fraction, so rounding errors do not add up from line to line.
    lineTops_.push_back({x, std::round(y)});
    y += static_cast<float>(line.lineSkip) * item.lineSpacing;
  }
  for (const SdlFonts::Glyphs& g : block.glyphs) {
    // g.line indexes the block's lines, so lineTops_ must hold one entry for each of them, in the
    // same order, before this loop runs.
    const Vector2 origin = lineTops_[g.line];
    DrawTexture(g.texture, {origin.x + g.x, origin.y + g.y, g.w, g.h}, Multiply(g.color, item.color));
  }
}

}  // namespace engine
