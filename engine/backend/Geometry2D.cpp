/*
 * Cuts coloured triangles to convex regions, builds such regions, and turns polylines into
 * triangles. A region is a list of half-planes; RectRegion and RadialFillRegions produce regions,
 * and ClipTriangles cuts each triangle by the planes in turn through ClipPolygon, then splits what
 * remains into a fan. ClipTriangles and ThickPolyline append to their output, while
 * RadialFillRegions replaces it. Scratch vectors are thread_local, so threads do not share them
 * and their capacity is reused from call to call.
 */
#include "engine/backend/Geometry2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265359f / 180.0f;

ArtVertex Lerp(const ArtVertex& a, const ArtVertex& b, float t) {
  return {Vector2::Lerp(a.position, b.position, t), Color::Lerp(a.color, b.color, t)};
}

/// Clips a convex polygon by one half-plane (Sutherland-Hodgman), into `out`.
void ClipPolygon(const std::vector<ArtVertex>& in, const HalfPlane& plane, std::vector<ArtVertex>& out) {
  // Clearing first means `in` and `out` must be different vectors.
  out.clear();
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ArtVertex& a = in[i];
    // The modulo closes the polygon: the last corner pairs with the first. An empty input never
    // gets here, so n is not zero.
    const ArtVertex& b = in[(i + 1) % n];
    // Signed distances from the boundary, in units of the normal's length; zero counts as inside.
    float da = Vector2::Dot(plane.normal, a.position) - plane.offset;
    float db = Vector2::Dot(plane.normal, b.position) - plane.offset;
    if (da >= 0) out.push_back(a);
    // Differing signs mean the edge crosses the boundary, and also that da - db is not zero. With
    // da = 3 and db = -1 the cut lies at t = 0.75 of the way from a to b.
    if ((da >= 0) != (db >= 0)) out.push_back(Lerp(a, b, da / (da - db)));
  }
}

// The half-plane whose boundary passes through `point`, with the normal pointing to the side that
// is kept.
HalfPlane Through(Vector2 point, Vector2 normal) { return {normal, Vector2::Dot(normal, point)}; }

Vector2 Direction(float degrees) { return {std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)}; }

}  // namespace

// `triangles` must not view `out`'s own storage, since appending may reallocate it.
void ClipTriangles(std::span<const ArtVertex> triangles, const ConvexRegion& region, std::vector<ArtVertex>& out) {
  if (region.count == 0) {
    out.insert(out.end(), triangles.begin(), triangles.end());
    return;
  }
  // Kept between calls: clipping runs for many images every frame.
  static thread_local std::vector<ArtVertex> polygon, next;
  // Written as t + 2 < size so that a short span cannot underflow; one or two leftover vertices
  // are ignored.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    polygon.assign(triangles.begin() + static_cast<std::ptrdiff_t>(t),
                   triangles.begin() + static_cast<std::ptrdiff_t>(t + 3));
    // Stops early once fewer than three corners remain, as nothing with an area is left.
    for (int p = 0; p < region.count && polygon.size() >= 3; ++p) {
      ClipPolygon(polygon, region.planes[p], next);
      // The result becomes the input of the next plane, and the old buffer is reused for output.
      polygon.swap(next);
    }
    // A fan from corner 0, valid because clipping a triangle by half-planes keeps it convex. Five
    // corners give three triangles; fewer than three give none.
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
      out.push_back(polygon[0]);
      out.push_back(polygon[i]);
      out.push_back(polygon[i + 1]);
    }
  }
}

ConvexRegion RectRegion(float x0, float y0, float x1, float y1) {
  ConvexRegion r;
  r.planes[0] = {{1, 0}, x0};
  // An upper bound is written with a negated normal: -x >= -x1 is the same as x <= x1.
  r.planes[1] = {{-1, 0}, -x1};
  r.planes[2] = {{0, 1}, y0};
  r.planes[3] = {{0, -1}, -y1};
  r.count = 4;
  return r;
}

void RadialFillRegions(FillMethod method, int origin, bool clockwise, float amount, std::vector<ConvexRegion>& out) {
  out.clear();
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (amount >= 1) {
    out.push_back({});
    return;
  }
  // Wraps any origin into 0 to 3, negative ones included: -1 becomes 3.
  origin = ((origin % 4) + 4) % 4;
  Vector2 centre;
  float middle = 0;  // the direction, in degrees, of the middle of the full sweep
  float range = 360;
  switch (method) {
    case FillMethod::Radial90: {
      const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float middles[4] = {45, -45, -135, 135};
      centre = corners[origin];
      middle = middles[origin];
      range = 90;
      break;
    }
    case FillMethod::Radial180: {
      const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      const float middles[4] = {90, 0, -90, 180};
      centre = edges[origin];
      middle = middles[origin];
      range = 180;
      break;
    }
    default: {
      // A full turn starting at the bottom, right, top or left edge.
      const float starts[4] = {-90, 0, 90, 180};
      centre = {0.5f, 0.5f};
      // Half a turn away from the start edge, so that the common formula below, which steps back
      // by range / 2, lands on starts[origin] again for either direction.
      middle = starts[origin] + (clockwise ? -180.0f : 180.0f);
      range = 360;
      break;
    }
  }
  // Clockwise turns towards smaller angles.
  const float start = clockwise ? middle + range / 2 : middle - range / 2;
  // Signed: negative for clockwise. Radial90 from origin 0, clockwise at 0.5, starts at 90 degrees
  // and sweeps -45, covering 45 to 90.
  const float sweep = (clockwise ? -1.0f : 1.0f) * range * amount;
  // Pieces span about 90 degrees at most, because two half-planes can only describe a wedge below
  // 180. A full turn at 0.6 sweeps 216 degrees and gives three pieces of 72. The small tolerance
  // keeps rounding from adding a piece at exact quarters; the minimum of 1 prevents a division by
  // zero for tiny sweeps.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0f - 1e-4f)));
  for (int i = 0; i < pieces; ++i) {
    float a = start + sweep * static_cast<float>(i) / static_cast<float>(pieces);
    float b = start + sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
    // Clockwise pieces run downwards, but the planes below need a to be the smaller angle.
    if (a > b) std::swap(a, b);
    Vector2 da = Direction(a), db = Direction(b);
    ConvexRegion r;
    // Left of the ray at angle a, right of the ray at angle b: a wedge under 180 degrees.
    r.planes[0] = Through(centre, {-da.y, da.x});
    r.planes[1] = Through(centre, {db.y, -db.x});
    r.count = 2;
    out.push_back(r);
  }
}

void ThickPolyline(std::span<const PolylinePoint> input, std::vector<ArtVertex>& out) {
  static thread_local std::vector<PolylinePoint> points;
  static thread_local std::vector<Vector2> left, right;
  points.clear();
  // Compares with the last point kept, not the last one read, so a run of tiny steps still yields
  // a point once it has moved far enough. This also keeps zero-length segments away from
  // Normalized.
  for (const PolylinePoint& p : input)
    if (points.empty() || Vector2::Distance(points.back().position, p.position) > 1e-4f) points.push_back(p);
  if (points.size() < 2) return;
  const std::size_t n = points.size();
  auto normal = [&](std::size_t i) {  // of the segment from point i to point i + 1
    Vector2 d = (points[i + 1].position - points[i].position).Normalized();
    return Vector2{-d.y, d.x};
  };
  left.resize(n);
  right.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float half = points[i].width / 2;
    Vector2 offset;
    if (i == 0) {
      offset = normal(0) * half;
    } else if (i == n - 1) {
      offset = normal(n - 2) * half;
    } else {
      Vector2 a = normal(i - 1), b = normal(i);
      Vector2 miter = (a + b).Normalized();
      // The cosine of half the turn. Dividing by it keeps the line's width through the join: a 90
      // degree turn gives about 0.707, so a half width of 1 becomes an offset of about 1.414.
      float cosine = Vector2::Dot(miter, a);
      // Past about 120 degrees of turn the miter would spike: keep the width instead.
      offset = cosine > 0.5f ? miter * (half / cosine) : b * half;
    }
    left[i] = points[i].position + offset;
    right[i] = points[i].position - offset;
  }
  // Two triangles for each segment. Neighbouring segments share left[i] and right[i], so no gap
  // opens at a join.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Color c0 = points[i].color, c1 = points[i + 1].color;
    out.push_back({left[i], c0});
    out.push_back({right[i], c0});
    out.push_back({right[i + 1], c1});
    out.push_back({left[i], c0});
    out.push_back({right[i + 1], c1});
    out.push_back({left[i + 1], c1});
  }
}

}  // namespace engine
