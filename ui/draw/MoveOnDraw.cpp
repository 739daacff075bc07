/*
 * Remembers that an element has been drawn and looks up its slider on demand, trying again at each
 * call until one is found; the view sets its flag after the base draw, the drawable before it.
 */
#include "ui/draw/MoveOnDraw.h"

#include "engine/data/TypeRegistry.h"
#include "ui/menus/UIMovable.h"

namespace Zorvo {

engine::Ref<UIMovable> MoveOnDrawView::Movable() {
  if (!movable.IsSet()) movable = GetComponent<UIMovable>();
  return movable;
}

void MoveOnDrawView::Draw(const Message* message) {
  UIView::Draw(message);
  drawn = true;
}

engine::Ref<UIMovable> MoveOnDraw::Movable() {
  if (!movable.IsSet()) movable = GetComponent<UIMovable>();
  return movable;
}

bool MoveOnDraw::OnDraw() {
  drawn = true;
  return DrawableBase::OnDraw();
}

ENGINE_REGISTER_TYPE(MoveOnDrawView, "Zorvo.MoveOnDrawView");
ENGINE_REGISTER_TYPE(MoveOnDraw, "Zorvo.MoveOnDraw");

}  // namespace Zorvo
