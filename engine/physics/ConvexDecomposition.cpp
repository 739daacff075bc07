/*
 * Turns an outline into convex polygons in stages that each rely on the one before. The points are
 * cleaned and put in counter-clockwise order, ears are clipped off a ring of indices to give
 * triangles, and triangles are joined across shared sides. Indices into the cleaned points are
 * used until the end, so a shared side is recognised by equal numbers and not by comparing floats.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive for a left turn, negative for a right
// turn, 0 on a line. (0, 0), (1, 0), (1, 1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// True when p lies inside or on the triangle a, b, c (counter-clockwise).
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Slightly negative, so points on a side count as inside despite rounding.
  constexpr float eps = -1e-7f;
  return Cross(a, b, p) >= eps && Cross(b, c, p) >= eps && Cross(c, a, p) >= eps;
}

/// True when the corners (indices into pts, counter-clockwise) form a convex polygon.
bool Convex(const std::vector<int>& poly, const std::vector<Vector2>& pts) {
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    Vector2 a = pts[static_cast<std::size_t>(poly[i])], b = pts[static_cast<std::size_t>(poly[(i + 1) % n])],
            c = pts[static_cast<std::size_t>(poly[(i + 2) % n])];
    // Tests each run of three corners, wrapping at the end; a right turn makes the polygon
    // concave, while a nearly straight corner passes.
    if (Cross(a, b, c) < -1e-7f) return false;
  }
  return true;
}

}  // namespace

std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline, int maxCorners) {
  if (maxCorners < 3)
    throw std::invalid_argument("DecomposeConvex: maxCorners must be 3 or more, got " + std::to_string(maxCorners));
  // Clean: no repeated points (also across the end) and no straight-line corners.
  std::vector<Vector2> pts;
  pts.reserve(outline.size());
  for (Vector2 p : outline) {
    // A NaN or infinite point would spoil every comparison after it, so it is left out.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!pts.empty() && (p - pts.back()).SqrMagnitude() < 1e-10f) continue;
    pts.push_back(p);
  }
  while (pts.size() > 1 && (pts.front() - pts.back()).SqrMagnitude() < 1e-10f) pts.pop_back();
  float scale = 0;
  for (Vector2 p : pts) scale = std::max({scale, std::fabs(p.x), std::fabs(p.y)});
  // Cross products grow with the square of the size, so the tolerance does too: coordinates up to
  // 100 give 1e-3. The floor of 1 keeps it at 1e-7 for small outlines.
  const float straight = 1e-7f * std::max(scale * scale, 1.0f);
  // Removing a corner can leave its neighbour on a straight line, so passes repeat until one
  // removes nothing.
  for (bool removed = true; removed && pts.size() >= 3;) {
    removed = false;
    for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
      const std::size_t n = pts.size();
      if (std::fabs(Cross(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) <= straight) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        // Looks at the same position again, which now holds the next corner. At 0 the unsigned
        // value wraps round and the loop's ++i brings it back to 0.
        --i;
      }
    }
  }
  if (pts.size() < 3) return {};
  float area = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) <= straight) return {};
  // The sum is twice the signed area, negative for a clockwise outline. The ear and merge tests
  // below take a left turn as convex, so the order must be fixed first.
  if (area < 0) std::reverse(pts.begin(), pts.end());

  // Ear clipping into triangles (indices into pts).
  std::vector<std::vector<int>> polys;
  std::vector<int> ring(pts.size());
  for (std::size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n; ++i) {
      int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      Vector2 a = pts[static_cast<std::size_t>(ia)], b = pts[static_cast<std::size_t>(ib)],
              c = pts[static_cast<std::size_t>(ic)];
      if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (int k : ring) {
        if (k == ia || k == ib || k == ic) continue;
        Vector2 p = pts[static_cast<std::size_t>(k)];
        // A point lying on one of the ear's own corners, as where an outline touches itself, does
        // not block the ear.
        if ((p - a).SqrMagnitude() < 1e-12f || (p - b).SqrMagnitude() < 1e-12f || (p - c).SqrMagnitude() < 1e-12f)
          continue;
        if (InTriangle(p, a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      polys.push_back({ia, ib, ic});
      // Each clip takes one corner from the ring, so the loop ends; a square gives one ear and the
      // remaining triangle.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // A self-crossing outline has no ear left: the first convex corner goes anyway.
      std::size_t i = 0;
      for (; i < n; ++i)
        if (Cross(pts[static_cast<std::size_t>(ring[(i + n - 1) % n])], pts[static_cast<std::size_t>(ring[i])],
                  pts[static_cast<std::size_t>(ring[(i + 1) % n])]) > 0)
          break;
      if (i == n) break;
      polys.push_back({ring[(i + n - 1) % n], ring[i], ring[(i + 1) % n]});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (ring.size() == 3 && Cross(pts[static_cast<std::size_t>(ring[0])], pts[static_cast<std::size_t>(ring[1])],
                                pts[static_cast<std::size_t>(ring[2])]) > 0)
    polys.push_back(ring);

  // Merge neighbours across a shared side while the result is convex and small enough.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t p = 0; p < polys.size() && !merged; ++p) {
      for (std::size_t q = p + 1; q < polys.size() && !merged; ++q) {
        const auto& A = polys[p];
        const auto& B = polys[q];
        // The two corners of the shared side are counted in both polygons: two triangles make 3 +
        // 3 - 2 = 4 corners.
        if (A.size() + B.size() - 2 > static_cast<std::size_t>(maxCorners)) continue;
        for (std::size_t i = 0; i < A.size() && !merged; ++i) {
          int u = A[i], v = A[(i + 1) % A.size()];
          for (std::size_t j = 0; j < B.size(); ++j) {
            // Both polygons run counter-clockwise, so a shared side runs in opposite directions in
            // them.
            if (B[j] != v || B[(j + 1) % B.size()] != u) continue;
            // A's corners from v round to u, then B's corners strictly between u and v.
            std::vector<int> joined;
            // For a square cut into A = 3, 0, 1 and B = 1, 2, 3 the shared side is 1 to 3: A gives
            // 3, 0, 1 and B adds 2, making 3, 0, 1, 2.
            for (std::size_t k = 0; k < A.size(); ++k) joined.push_back(A[(i + 1 + k) % A.size()]);
            for (std::size_t k = 2; k < B.size(); ++k) joined.push_back(B[(j + k) % B.size()]);
            if (!Convex(joined, pts)) break;
            polys[p] = std::move(joined);
            // The erase shifts later polygons, so the scan starts over; each merge leaves one
            // polygon fewer, which ends the loop.
            polys.erase(polys.begin() + static_cast<std::ptrdiff_t>(q));
            merged = true;
            break;
          }
        }
      }
    }
  }

  std::vector<std::vector<Vector2>> polygons;
  polygons.reserve(polys.size());
  for (const auto& poly : polys) {
    std::vector<Vector2> polygon;
    polygon.reserve(poly.size());
    for (int k : poly) polygon.push_back(pts[static_cast<std::size_t>(k)]);
    polygons.push_back(std::move(polygon));
  }
  return polygons;
}

}  // namespace engine
