/*
 * Turns the pointer callbacks of one UI element into per-world events, so that listeners need no
 * reference to the element. The callbacks go through Raise, which drops the touch when there are
 * no handlers or input is off, and otherwise invokes the event.
 * SimulateTapOnGameInputCaptureButton enters by the same callbacks, so its taps obey the same
 * gate.
 */
#include "gameplay/input/GameInputCapture.h"

#include "engine/core/PerWorld.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Zorvo::Gameplay::UI {

namespace {
engine::PerWorldEvent<engine::PointerEventData&, MutableBool&> touchDown, touchUp, touchDrag;
}  // namespace

GameInputCapture::TouchEvent& GameInputCapture::OnTouchDown() { return touchDown; }
GameInputCapture::TouchEvent& GameInputCapture::OnTouchUp() { return touchUp; }
GameInputCapture::TouchEvent& GameInputCapture::OnTouchDrag() { return touchDrag; }

void GameInputCapture::OnCreate() {
  InteractableSortableUIElement::OnCreate();
  // The search begins at the parent, so a canvas group on this object itself is not considered.
  // While canvasGroup is unset, ShouldSendEvents refuses every touch.
  if (auto parent = sceneObject().parent()) canvasGroup = parent->GetComponentInParent<engine::CanvasGroup>(true);
}

bool GameInputCapture::ShouldSendEvents() const {
  return engine::Time::timeScale() > 0 && canvasGroup && canvasGroup->interactable;
}

void GameInputCapture::Raise(TouchEvent& event, engine::PointerEventData& e) {
  // Tested anew for each event: a down can be reported and its up dropped when the time scale
  // reaches 0 in between, so handlers must not count on pairs.
  if (!event.HasHandlers() || !ShouldSendEvents()) return;
  MutableBool handled(false);
  event.Invoke(e, handled);
}

void GameInputCapture::OnPointerDown(engine::PointerEventData& e) { Raise(touchDown, e); }
void GameInputCapture::OnPointerUp(engine::PointerEventData& e) { Raise(touchUp, e); }
void GameInputCapture::OnDrag(engine::PointerEventData& e) { Raise(touchDrag, e); }

void GameInputCapture::SimulatePointerDown(engine::Vector2 position) {
  engine::PointerEventData data;
  data.position = position;
  OnPointerDown(data);
}

void GameInputCapture::SimulatePointerUp(engine::Vector2 position) {
  engine::PointerEventData data;
  data.position = position;
  OnPointerUp(data);
}

void SimulateTapOnGameInputCaptureButton::OnCreate() {
  SimpleButton::OnCreate();
  // Looked up once, at creation; while the reference is unset, clicks do nothing.
  inputCapture = sceneObject().world().FindObjectOfType<GameInputCapture>();
}

void SimulateTapOnGameInputCaptureButton::OnClick() {
  if (!inputCapture) return;
  inputCapture->SimulatePointerDown(tapPosition);
  inputCapture->SimulatePointerUp(tapPosition);
}

void SimulateTapOnGameInputCaptureButton::Fields(engine::FieldVisitor& v) {
  SimpleButton::Fields(v);
  v("tapPosition", tapPosition);
}

ENGINE_REGISTER_TYPE(GameInputCapture, "Zorvo.Gameplay.UI.GameInputCapture");
ENGINE_REGISTER_TYPE(SimulateTapOnGameInputCaptureButton, "Zorvo.Gameplay.UI.SimulateTapOnGameInputCaptureButton");

}  // namespace Zorvo::Gameplay::UI
