#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/ImageTypes.h"

namespace engine {

/// One corner of coloured triangles: a point (of the unit square for a look, in window
/// pixels once mapped onto a quad) and its colour before any tint.
struct ArtVertex {
  Vector2 position;
  Color color;
};

/// The points p with Dot(normal, p) >= offset.
struct HalfPlane {
  Vector2 normal;
  float offset = 0;
};

/// A convex region: the intersection of up to six half-planes (none: everywhere).
struct ConvexRegion {
  HalfPlane planes[6];
  int count = 0;
};

/// Appends the parts of `triangles` (three vertices each) inside `region`, as triangles,
/// colours interpolated along the cut edges.
void ClipTriangles(std::span<const ArtVertex> triangles, const ConvexRegion& region, std::vector<ArtVertex>& out);

/// The axis-aligned rectangle from (x0, y0) to (x1, y1) as a region.
ConvexRegion RectRegion(float x0, float y0, float x1, float y1);

/// The part of the unit square a radial fill shows, as convex pieces (an empty list for
/// nothing, a single region without planes for all of it). Origins and directions are
/// those of FillMethod; clockwise fills turn the way a clock's hands do.
void RadialFillRegions(FillMethod method, int origin, bool clockwise, float amount, std::vector<ConvexRegion>& out);

/// One point of a thick polyline.
struct PolylinePoint {
  Vector2 position;
  /// The full width across the line at this point.
  float width = 1;
  Color color;
};

/// Appends a thick polyline through `points` as triangles: mitred joins (bevelled where
/// the turn is too sharp), width and colour interpolated along each segment. Points
/// repeated in a row count once; fewer than two distinct points draw nothing.
void ThickPolyline(std::span<const PolylinePoint> points, std::vector<ArtVertex>& out);

}  // namespace engine
