/*
 * Flattens what a world shows into a list of draw items in painting order. Build collects the
 * visible renderers, sorts them by layer and order, and hands each to the Add method for its type;
 * debug lines follow at the end. Quads carry their corners in the item itself, while strips and
 * meshes append to the shared arrays points_, meshVertices_ and meshIndices_ and keep only offsets
 * and counts. The list describes one moment and has to be built again when the world changes.
 */
#include "engine/backend/SceneDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/PlaceholderArt.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/Attachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/time/Time.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// White leaves a colour unchanged when multiplied, so a renderer without a material keeps its own
// colours.
Color MaterialColor(const Renderer& r) { return r.material ? r.material->color : Color::white(); }

/// The corners of the local rectangle from (x0, y0) to (x1, y1) through `transform`.
void LocalQuad(const Transform& transform, float x0, float y0, float x1, float y1, Vector3 (&corners)[4]) {
  // The order is lower left, upper left, upper right, lower right, before any flip. Skeleton parts
  // and particles list their corners in the same order.
  corners[0] = transform.TransformPoint({x0, y0, 0});
  corners[1] = transform.TransformPoint({x0, y1, 0});
  corners[2] = transform.TransformPoint({x1, y1, 0});
  corners[3] = transform.TransformPoint({x1, y0, 0});
}

}  // namespace

void SceneDrawList::Build(World& world) { Build(world, PlaceholderArt::Neutral()); }

void SceneDrawList::Build(World& world, const PlaceholderArt& art) {
  // All arrays are emptied together, because items refer to points, vertices and indices by
  // position; clearing only some would leave offsets to the wrong data.
  items_.clear();
  points_.clear();
  meshVertices_.clear();
  meshIndices_.clear();
  entries_.clear();
  // Handles for the walk: nothing is created or destroyed while the list is built.
  std::vector<Ref<Renderer>> renderers = world.FindObjectsOfType<Renderer>();
  for (std::size_t i = 0; i < renderers.size(); ++i) {
    Renderer* r = renderers[i].Get();
    if (!r || !r->isVisible()) continue;
    entries_.push_back({r, SortingLayer::GetLayerValueFromID(r->sortingLayerID), r->sortingOrder, i});
  }
  // Layer counts first and order only within a layer: layer 0 with order 5 comes before layer 1
  // with order -3. The sort is stable, so renderers equal in both stay in the order they were
  // found.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  // Read once, so all trails in the list are aged against the same moment.
  const double now = Time::time();
  for (const Entry& e : entries_) {
    // The concrete type decides how a renderer is drawn; one that matches none of these types adds
    // no item.
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(e.renderer))
      AddSprite(*sprite);
    else if (auto* skeleton = dynamic_cast<const SkeletonAnimation*>(e.renderer))
      AddSkeleton(*skeleton, art);
    else if (auto* line = dynamic_cast<const LineRenderer*>(e.renderer))
      AddLine(*line);
    else if (auto* trail = dynamic_cast<const TrailRenderer*>(e.renderer))
      AddTrail(*trail, now);
    else if (dynamic_cast<const ParticleSystemRenderer*>(e.renderer))
      AddParticles(*e.renderer);
    else if (auto* mesh = dynamic_cast<const MeshRenderer*>(e.renderer))
      AddMesh(*mesh);
  }
  // The entries hold plain pointers to renderers, which must not be kept beyond this build.
  entries_.clear();
  for (const DebugLines::Line& line : DebugLines::TakeCurrent()) {
    // Each debug line is a strip of its own with two points, so separate lines are not joined.
    // They come after the sorted items and so lie on top.
    const std::size_t first = points_.size();
    points_.push_back({line.start, DebugLines::kWidth, line.color});
    points_.push_back({line.end, DebugLines::kWidth, line.color});
    AddStrip(first, Color::white());
  }
}

void SceneDrawList::AddSprite(const SpriteRenderer& sprite) {
  // One unit square around the centre is the fallback, used when there is neither a usable picture
  // nor a registered sprite.
  Vector2 size{1, 1};
  Vector2 pivot{0.5f, 0.5f};
  // A picture with a zero side counts as none, and the sprite name is used instead.
  const bool picture = sprite.picture && sprite.picture->width > 0 && sprite.picture->height > 0;
  if (picture) {
    size = Vector2{static_cast<float>(sprite.picture->width), static_cast<float>(sprite.picture->height)} /
           SpriteRenderer::kPicturePixelsPerUnit;
  } else if (const Sprite* found = sprite.sprite.empty() ? nullptr : SpriteRegistry::Find(sprite.sprite)) {
    // Without a positive pixelsPerUnit the size stays 1 by 1, which also avoids a division by
    // zero. A sprite of 128 by 64 at 64 pixels per unit becomes 2 by 1.
    if (found->pixelsPerUnit > 0) size = found->size / found->pixelsPerUnit;
    pivot = found->pivot;
  }
  // The pivot is the point of the rectangle that sits on the object's origin. With size 2 by 1 and
  // pivot (0.5, 0), x runs from -1 to 1 and y from 0 to 1.
  float x0 = -pivot.x * size.x, x1 = x0 + size.x;
  float y0 = -pivot.y * size.y, y1 = y0 + size.y;
  // Swapping the edges reverses the corner order, which mirrors the image, but the rectangle still
  // covers the same area and is not reflected about the pivot.
  if (sprite.flipX) std::swap(x0, x1);
  if (sprite.flipY) std::swap(y0, y1);
  SceneDrawItem item;
  LocalQuad(sprite.transform(), x0, y0, x1, y1, item.corners);
  item.color = Multiply(sprite.color, MaterialColor(sprite));
  if (picture) {
    item.art = SceneDrawItem::Art::Picture;
    // This is the address of the renderer's own member, so the item may be used only while that
    // renderer exists.
    item.picture = &sprite.picture;
  } else {
    // A name that the registry does not know is still passed on as a sprite; only its size and
    // pivot are the fallback ones.
    item.art = sprite.sprite.empty() ? SceneDrawItem::Art::None : SceneDrawItem::Art::Sprite;
    item.name = sprite.sprite;
  }
  items_.push_back(item);
}

void SceneDrawList::AddSkeleton(const SkeletonAnimation& animation, const PlaceholderArt& art) {
  const auto& skeleton = animation.skeleton();
  if (!skeleton) return;
  const Transform& transform = animation.transform();
  const Color tint = MaterialColor(animation);
  std::string_view skeletonName;
  if (SkeletonData* data = animation.skeletonDataAsset.Get())
    skeletonName =
        data->resourcePath().empty() ? std::string_view(data->name()) : std::string_view(data->resourcePath());
  // The figure shown: an entity often holds its skeleton on a child ("Hero/Body").
  std::string_view owner = animation.sceneObject().name();
  // The climb starts at the skeleton's own object and stops at the nearest ancestor whose name the
  // art accepts. If none is accepted, the name of the object itself stays.
  for (const SceneObject* o = &animation.sceneObject(); o; o = o->parent().Get()) {
    if (art.NamesFigure(o->name())) {
      owner = o->name();
      break;
    }
  }
  // Each slot that shows something becomes one item, in slot order, so later slots are painted
  // over earlier ones.
  for (const auto& slot : skeleton->slots()) {
    const auto& attachment = slot->attachment();
    auto bone = slot->bone();
    if (!attachment || !bone) continue;
    Color color = Multiply(Multiply(slot->color, attachment->color), tint);
    // A part that is fully transparent after slot, attachment and material colours are combined
    // needs no item.
    if (color.a <= 0) continue;
    // The attachment's rectangle in its bone's space: a region is placed by its offset,
    // rotation and scale; a mesh is drawn as its rectangle centred on the bone.
    float hw = attachment->width / 2, hh = attachment->height / 2;
    float ox = 0, oy = 0, cosR = 1, sinR = 0, sx = 1, sy = 1;
    if (const auto* region = dynamic_cast<const RegionAttachment*>(attachment.get())) {
      ox = region->x, oy = region->y, sx = region->scaleX, sy = region->scaleY;
      float radians = region->rotation * 3.14159265359f / 180.0f;
      cosR = std::cos(radians), sinR = std::sin(radians);
    }
    const Vector2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    SceneDrawItem item;
    for (int i = 0; i < 4; ++i) {
      // The steps have a fixed order: scale, rotate, offset, bone, object. With rotation 90,
      // offset (3, 0) and scale 1, the corner (1, 0.5) turns to (-0.5, 1) and then moves to (2.5,
      // 1) in the bone's space.
      float lx = local[i].x * sx, ly = local[i].y * sy;
      float bx = ox + lx * cosR - ly * sinR, by = oy + lx * sinR + ly * cosR;
      // The bone's a, b, c and d form a 2 by 2 matrix, with worldX and worldY as its shift. The
      // result is in the skeleton's space, which the object's transform then takes into the world.
      float wx = bone->a() * bx + bone->b() * by + bone->worldX();
      float wy = bone->c() * bx + bone->d() * by + bone->worldY();
      item.corners[i] = transform.TransformPoint({wx, wy, 0});
    }
    item.color = color;
    item.art = SceneDrawItem::Art::Part;
    item.name = !attachment->path.empty() ? std::string_view(attachment->path) : std::string_view(attachment->name);
    // The name of the region, when there is one, takes precedence over both the path and the
    // attachment's name.
    if (attachment->region) item.name = attachment->region->name;
    item.objectName = owner;
    item.skeletonName = skeletonName;
    items_.push_back(item);
  }
}

// Closes a strip made of all points from `first` to the end of points_. Callers note the size
// before appending, and nothing else may append in between.
void SceneDrawList::AddStrip(std::size_t first, Color tint) {
  // A single point has no length to draw. Its points are taken out again, so that points_ holds
  // only what some item refers to.
  if (points_.size() - first < 2) {
    points_.resize(first);
    return;
  }
  for (std::size_t i = first; i < points_.size(); ++i) points_[i].color = Multiply(points_[i].color, tint);
  SceneDrawItem item;
  item.kind = SceneDrawItem::Kind::Strip;
  item.firstPoint = static_cast<uint32_t>(first);
  item.pointCount = static_cast<uint32_t>(points_.size() - first);
  items_.push_back(item);
}

void SceneDrawList::AddLine(const LineRenderer& line) {
  const std::size_t first = points_.size();
  const auto& positions = line.positions();
  // Widths and colours run from start to end by the length along the line.
  float total = 0;
  // Lengths are measured between the positions as stored, before any transform. Positions at 0, 1
  // and 4 give t = 0, 0.25 and 1, so a width going from 2 to 0 is 1.5 at the middle point.
  for (std::size_t i = 1; i < positions.size(); ++i) total += Vector3::Distance(positions[i - 1], positions[i]);
  float along = 0;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    if (i > 0) along += Vector3::Distance(positions[i - 1], positions[i]);
    // When all positions coincide there is no length to divide by, so the points are spread evenly
    // by index; a lone point gets 0 and is dropped by AddStrip.
    float t = total > 0 ? along / total
                        : (positions.size() > 1 ? static_cast<float>(i) / static_cast<float>(positions.size() - 1) : 0);
    Vector3 p = line.useWorldSpace ? positions[i] : line.transform().TransformPoint(positions[i]);
    points_.push_back(
        {p, line.startWidth + (line.endWidth - line.startWidth) * t, Color::Lerp(line.startColor, line.endColor, t)});
  }
  AddStrip(first, MaterialColor(line));
}

void SceneDrawList::AddTrail(const TrailRenderer& trail, double now) {
  const std::size_t first = points_.size();
  const auto& recorded = trail.points();
  // Has to come before recorded.back() below, which is not allowed on an empty list.
  if (recorded.empty()) return;
  auto add = [&](Vector3 position, double age) {
    // Age 0 has the start width and colour, and an age of trail.time or more has the end ones.
    // With a time of 2, a point of age 0.5 gets t = 0.25. A time of zero or less keeps the start
    // values throughout.
    float t = trail.time > 0 ? static_cast<float>(std::clamp(age / trail.time, 0.0, 1.0)) : 0;
    points_.push_back({position, trail.startWidth + (trail.endWidth - trail.startWidth) * t,
                       Color::Lerp(trail.startColor, trail.endColor, t)});
  };
  // The head follows the object between recorded points.
  Vector3 head = trail.transform().position();
  // The head is added only when it has moved away from the last recorded point, since two equal
  // points would make a segment without direction.
  if (Vector3::Distance(head, recorded.back().position) > 1e-5f) add(head, 0);
  // Runs from the last recorded point back to the first, so that the strip continues from the head
  // without jumping.
  for (std::size_t i = recorded.size(); i-- > 0;) add(recorded[i].position, now - recorded[i].birthTime);
  AddStrip(first, MaterialColor(trail));
}

void SceneDrawList::AddParticles(const Renderer& renderer) {
  Ref<ParticleSystem> system = renderer.GetComponent<ParticleSystem>();
  if (!system) return;
  const Transform& transform = system->transform();
  const bool local = system->main.simulationSpace == ParticleSimulationSpace::Local;
  const Color tint = MaterialColor(renderer);
  for (const ParticleSystem::Particle& p : system->particles()) {
    // In local simulation only the centre goes through the transform. Size and rotation are
    // applied along the world's x and y axes afterwards, so the object's own scale and turn do not
    // change the shape of a particle.
    Vector3 centre = local ? transform.TransformPoint(p.position) : p.position;
    float half = p.size / 2;
    float c = std::cos(p.rotation), s = std::sin(p.rotation);
    const Vector2 local4[4] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
    SceneDrawItem item;
    for (int i = 0; i < 4; ++i)
      item.corners[i] = {centre.x + local4[i].x * c - local4[i].y * s, centre.y + local4[i].x * s + local4[i].y * c,
                         centre.z};
    item.color = Multiply(p.color, tint);
    items_.push_back(item);
  }
}

void SceneDrawList::AddMesh(const MeshRenderer& renderer) {
  Ref<MeshFilter> filter = renderer.GetComponent<MeshFilter>();
  if (!filter) return;
  const Mesh& mesh = filter->mesh;
  const auto& triangles = mesh.triangles();
  const auto& vertices = mesh.vertices();
  // A mesh that reports a problem is skipped whole, before anything is appended, so the shared
  // arrays stay consistent.
  if (triangles.empty() || !mesh.Problem().empty()) return;
  const Transform& transform = renderer.transform();
  const Vector2 scale = renderer.material ? renderer.material->textureScale : Vector2{1, 1};
  SceneDrawItem item;
  item.kind = SceneDrawItem::Kind::Mesh;
  item.color = MaterialColor(renderer);
  if (renderer.material && renderer.material->texture && !renderer.material->texture->name.empty()) {
    item.art = SceneDrawItem::Art::Texture;
    item.name = renderer.material->texture->name;
  }
  // The offsets have to be taken before the loops below append this mesh's data.
  item.firstVertex = static_cast<uint32_t>(meshVertices_.size());
  item.firstIndex = static_cast<uint32_t>(meshIndices_.size());
  item.indexCount = static_cast<uint32_t>(triangles.size());
  // Texture coordinates and colours count only when there is exactly one per vertex; otherwise the
  // defaults of SceneMeshVertex stay, and no index can run past the shorter list.
  const bool hasUv = mesh.uv().size() == vertices.size();
  const bool hasColors = mesh.colors().size() == vertices.size();
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    SceneMeshVertex v;
    v.position = transform.TransformPoint(vertices[i]);
    if (hasUv) v.uv = {mesh.uv()[i].x * scale.x, mesh.uv()[i].y * scale.y};
    if (hasColors) v.color = mesh.colors()[i];
    meshVertices_.push_back(v);
  }
  // Indices are copied as they stand, counted from the mesh's own first vertex, so firstVertex has
  // to be added to find them in meshVertices_.
  for (int index : triangles) meshIndices_.push_back(static_cast<uint32_t>(index));
  items_.push_back(item);
}

}  // namespace engine
