/*
 * Cuts a polygon into triangles by repeatedly removing a corner whose triangle holds no other
 * remaining point. The signed area decides the order of a working list of point indices, and the
 * corner test relies on that counter-clockwise order. The stored points are only read; just the
 * index list shrinks.
 */
#include "base/maths/Triangulator.h"

#include <algorithm>
#include <limits>

namespace Zorvo {

float Triangulator::Area() const {
  const int n = static_cast<int>(m_points.size());
  float area = 0;
  // p starts at the last point, so the closing edge is included. The unit square sums to 2 and
  // gives 1.
  for (int p = n - 1, q = 0; q < n; p = q++) area += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
  return area * 0.5f;
}

std::vector<int> Triangulator::Triangulate() const {
  std::vector<int> indices;
  const int n = static_cast<int>(m_points.size());
  if (n < 3) return indices;
  // The working list runs counter-clockwise whatever the polygon's own direction.
  std::vector<int> V(n);
  if (Area() > 0) {
    for (int v = 0; v < n; ++v) V[v] = v;
  } else {
    for (int v = 0; v < n; ++v) V[v] = (n - 1) - v;
  }
  int nv = n;
  // Two passes over the remaining corners are allowed per ear; each ear found renews the budget.
  int count = 2 * nv;
  for (int v = nv - 1; nv > 2;) {
    // Every corner tried without an ear: the polygon is not simple.
    if ((count--) <= 0) return indices;
    int u = v;
    if (nv <= u) u = 0;
    v = u + 1;
    if (nv <= v) v = 0;
    int w = v + 1;
    if (nv <= w) w = 0;
    if (Snip(u, v, w, nv, V)) {
      indices.push_back(V[u]);
      indices.push_back(V[v]);
      indices.push_back(V[w]);
      // After the erase, v indexes the following corner, which becomes the next u.
      V.erase(V.begin() + v);
      --nv;
      count = 2 * nv;
    }
  }
  // Makes the triangles clockwise: a counter-clockwise unit square collects 3,0,1,1,2,3 and
  // returns 3,2,1,1,0,3.
  std::reverse(indices.begin(), indices.end());
  return indices;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
  const engine::Vector2 A = m_points[V[u]], B = m_points[V[v]], C = m_points[V[w]];
  // Twice the signed area of the corner: zero or negative means a straight or inward corner, never
  // an ear.
  if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
  for (int p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    if (InsideTriangle(A, B, C, m_points[V[p]])) return false;
  }
  return true;
}

// Needs A, B, C counter-clockwise, which Snip has checked by then. Points on an edge count as
// inside.
bool Triangulator::InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 P) {
  auto cross = [](engine::Vector2 a, engine::Vector2 b) { return a.x * b.y - a.y * b.x; };
  return cross(C - B, P - B) >= 0 && cross(A - C, P - C) >= 0 && cross(B - A, P - A) >= 0;
}

}  // namespace Zorvo
