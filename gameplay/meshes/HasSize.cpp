/*
 * Maps two opposite corners of a world-space rectangle to the canvas and builds the result from
 * them.
 */
#include "gameplay/meshes/HasSize.h"

#include "engine/data/TypeRegistry.h"
#include "ui/layout/UIUtils.h"

ENGINE_REGISTER_TYPE(Zorvo::HasSize, "Zorvo.HasSize");

namespace Zorvo {

engine::Rect HasSize::GetUIRect() const {
  const engine::Vector3 position = transform().position();
  // With position.x = 3, size.x = 4 and pivot.x = 0.25, the left edge is at 2 and the right at 6.
  // The object's rotation and scale play no part.
  const engine::Vector2 lowerLeft{position.x - size.x * pivot.x, position.y - size.y * pivot.y};
  const engine::Vector2 upperRight = lowerLeft + size;
  const engine::Vector2 a = UIUtils::WorldToCanvasPosition(lowerLeft);
  const engine::Vector2 b = UIUtils::WorldToCanvasPosition(upperRight);
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void HasSize::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("pivot", pivot);
  v("size", size);
}

}  // namespace Zorvo
