#pragma once

#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

/// Cuts a closed outline (convex or concave, either winding, no self-crossings) into
/// convex polygons of at most `maxCorners` corners (3 or more) that cover exactly its area,
/// each counter-clockwise: repeated points and corners on a straight line are dropped,
/// the outline is cut into triangles by ear clipping, and neighbouring polygons are merged
/// while the merge stays convex and small enough. Fewer than 3 usable corners give none.
std::vector<std::vector<Vector2>> DecomposeConvex(std::span<const Vector2> outline, int maxCorners = 8);

}  // namespace engine
