/*
 * Provides the default show test, the parent check before drawing, and the redraw that conditions
 * request when their state changes.
 */
#include "ui/draw/DrawableBase.h"

#include "engine/data/TypeRegistry.h"
#include "services/scene/Utilities.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

// Replaces a false cached while the object was still inactive.
void DrawableBase::OnCreate() { _isInitiallyEnabled = true; }

bool DrawableBase::IsInitiallyEnabled() {
  // Cached so that a later Hide does not change the answer; otherwise a hidden element could never
  // pass ShouldDraw again.
  if (!_isInitiallyEnabled) _isInitiallyEnabled = sceneObject().activeSelf();
  return *_isInitiallyEnabled;
}

bool DrawableBase::ShouldDraw() { return IsInitiallyEnabled() && Utilities::IsAlive(*this); }

bool DrawableBase::OnDraw() {
  engine::Ref<engine::SceneObject> parent = sceneObject().parent();
  return !(Utilities::IsSceneObjectAlive(parent) && !parent->activeInHierarchy());
}

void DrawableBase::Hide() {
  if (Utilities::IsAlive(*this)) sceneObject().SetActive(false);
}

void DrawableBase::CheckShouldDrawAgain() {
  // The alive test matters because event handlers call this at any time.
  if (Utilities::IsAlive(*this)) ZorvoMenu::DrawUI(sceneObject(), false, false);
}

ENGINE_REGISTER_TYPE(DrawableBase, "Zorvo.DrawableBase");
ENGINE_REGISTER_TYPE(IgnoreShouldDraw, "Zorvo.IgnoreShouldDraw");

}  // namespace Zorvo
