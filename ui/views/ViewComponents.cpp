/*
 * Small, independent layout helpers that act on engine callbacks: placing a rect, redrawing on a
 * timeout, drawing every update, and activating objects at creation. Those that need another
 * component or view store it in OnCreate and use it in later callbacks.
 */
#include "ui/views/ViewComponents.h"

#include "engine/data/TypeRegistry.h"
#include "ui/menus/ZorvoMenu.h"
#include "ui/widgets/TimeTexts.h"

namespace Zorvo {

bool SetRectPositionOnDraw::OnDraw() {
  if (auto rect = rectTransform()) {
    // Each write reads the other axis back from the rect, so the second keeps what the first set.
    // With only `setX` on and x = 5, (1, 2) becomes (5, 2).
    if (setX) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    if (setY) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
  }
  return DrawableBase::OnDraw();
}

void SetRectPositionOnDraw::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("setX", setX);
  v("x", x);
  v("setY", setY);
  v("y", y);
}

void RedrawObjectOnTimeout::OnCreate() { timer = GetComponent<TimerText>(); }

void RedrawObjectOnTimeout::OnEnable() {
  if (!timer) return;
  // The callback holds its own reference to the target and does not use this component. A changed
  // `objectToRedraw` therefore counts only from the next enabling.
  engine::Ref<engine::SceneObject> target = objectToRedraw;
  timeout_ = timer->OnTimeout.Subscribe([target] {
    if (target) ZorvoMenu::DrawUI(*target, false, false);
  });
}

void RedrawObjectOnTimeout::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("objectToRedraw", objectToRedraw);
}

void ForceDrawOnUpdate::OnUpdate() {
  // Uses the reference stored at creation; assigning `uiViewToDraw` later has no effect.
  if (uiView) uiView->Draw(nullptr);
}

void ForceDrawOnUpdate::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("uiViewToDraw", uiViewToDraw);
}

void ReleaseActivator::OnCreate() {
  for (const auto& object : releaseObjects)
    if (object) object->SetActive(true);
}

void ReleaseActivator::Fields(engine::FieldVisitor& v) {
  engine::Component::Fields(v);
  v("releaseObjects", releaseObjects);
  v("debugObjects", debugObjects);
}

ENGINE_REGISTER_TYPE(SetRectPositionOnDraw, "Zorvo.SetRectPositionOnDraw");
ENGINE_REGISTER_TYPE(RedrawObjectOnTimeout, "Zorvo.RedrawObjectOnTimeout");
ENGINE_REGISTER_TYPE(ForceDrawOnUpdate, "Zorvo.ForceDrawOnUpdate");
ENGINE_REGISTER_TYPE(ReleaseActivator, "Zorvo.ReleaseActivator");

}  // namespace Zorvo
