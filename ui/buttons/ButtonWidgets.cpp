/*
 * Gives small UI components their behaviour: swapping sprites, showing and hiding objects,
 * counting and forwarding clicks, and enabling a send button by text length. Components find their
 * neighbours in OnCreate; those that listen to others subscribe in OnEnable and unsubscribe in
 * OnDisable. Fields passes on the base class's members before a component's own. The registrations
 * at the end tie the classes to type names and make one method callable by name with a JSON
 * argument.
 */
#include "ui/buttons/ButtonWidgets.h"

#include "base/text/TextEncoding.h"
#include "engine/data/TypeRegistry.h"
#include "ui/menus/UIManager.h"
#include "ui/menus/ZorvoMenu.h"

namespace Zorvo {

void VisualToggle::OnCreate() {
  imageComponent = GetComponent<engine::Image>();
  // Taken before a toggle can replace the sprite, since Toggle(false) has only this copy to
  // restore.
  if (imageComponent) untoggledImage = imageComponent->sprite;
}

void VisualToggle::Toggle(bool toggle) {
  if (imageComponent) imageComponent->sprite = toggle ? toggledImage : untoggledImage;
}

void VisualToggle::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("toggledImage", toggledImage);
}

void ToggleVisibilityButton::OnClick() {
  if (!objectToToggle) return;
  if (objectToToggle->activeInHierarchy())
    objectToToggle->SetActive(false);
  else
    ZorvoMenu::DrawUI(*objectToToggle, forceDraw, false);
}

void ToggleVisibilityButton::Fields(engine::FieldVisitor& v) {
  OrderedClicksButton::Fields(v);
  v("objectToToggle", objectToToggle);
  v("forceDraw", forceDraw);
}

void ParticleEffectButton::OnClick() {
  if (particleEffect) particleEffect->Play(true);
}

void ParticleEffectButton::Fields(engine::FieldVisitor& v) {
  NormalButton::Fields(v);
  v("particleEffect", particleEffect);
}

void ActivateByClickCountButton::OnEnable() {
  // The handler captures a bare `this`, so the subscription must end in OnDisable.
  moveInSubscription_ =
      UIManager::OnBeforeMoveIn().Subscribe([this](const std::string&) { clicksLeft = clicksNeeded; });
  clicksLeft = clicksNeeded;
}

void ActivateByClickCountButton::OnDisable() { moveInSubscription_.Unsubscribe(); }

void ActivateByClickCountButton::OnClick() {
  // With clicksNeeded 3 the count goes 2, 1, 0 and the third click activates; a fourth takes it to
  // -1 and activates again. With clicksNeeded 0 the first click already activates.
  if (--clicksLeft > 0) return;
  OnActivated();
  if (hideAfterActivated) sceneObject().SetActive(false);
}

void ActivateByClickCountButton::Fields(engine::FieldVisitor& v) {
  SimpleButton::Fields(v);
  v("clicksNeeded", clicksNeeded);
  v("hideAfterActivated", hideAfterActivated);
}

void DetachedHitArea::OnCreate() { myButton = GetComponent<engine::Button>(); }

void DetachedHitArea::OnEnable() {
  if (!hitArea) return;
  hitListener_ = hitArea->onClick.AddListener([this] {
    // myButton is read at click time; without an engine button on this object the click is
    // dropped.
    if (myButton) myButton->onClick.Invoke();
  });
}

void DetachedHitArea::OnDisable() { hitListener_.Unsubscribe(); }

void DetachedHitArea::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("hitArea", hitArea);
}

void InputCapture::OnPointerClick(engine::PointerEventData& eventData) {
  if (OnInputCaptured.HasHandlers()) OnInputCaptured.Invoke(eventData);
}

void InputFieldSubmitButton::OnCreate() {
  // Without a disabled sprite the image is never changed to one, so there is no active sprite to
  // remember.
  if (disabledSprite.empty()) return;
  if (!sendButtonImage && sendButton) sendButtonImage = sendButton->GetComponentInChildren<engine::Image>(true);
  if (sendButtonImage) activeSprite = sendButtonImage->sprite;
}

void InputFieldSubmitButton::UpdateButtonStatus(const std::string& inputText) {
  if (!sendButton) return;
  // A negative minimum is raised to 0 before the cast, because -1 as a size_t would be a huge
  // number that no text reaches. With a minimum of 1, empty text is too short and one character is
  // enough.
  const bool tooShort =
      TextEncoding::Utf16Length(inputText) < static_cast<std::size_t>(std::max(0, minimumInputLength));
  sendButton->interactable = !tooShort;
  if (tooShort) {
    if (sendButtonImage && !disabledSprite.empty()) sendButtonImage->sprite = disabledSprite;
  } else if (sendButtonImage && !activeSprite.empty()) {
    sendButtonImage->sprite = activeSprite;
  }
  if (disabledButton) disabledButton->SetActive(tooShort);
}

void InputFieldSubmitButton::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("sendButton", sendButton);
  v("minimumInputLength", minimumInputLength);
  v("sendButtonImage", sendButtonImage);
  v("disabledSprite", disabledSprite);
  v("disabledButton", disabledButton);
  v("activeSprite", activeSprite);
}

ENGINE_REGISTER_TYPE(HoldableButton, "Zorvo.HoldableButton");
ENGINE_REGISTER_TYPE(VisualToggle, "Zorvo.VisualToggle");
ENGINE_REGISTER_TYPE(ToggleVisibilityButton, "Zorvo.ToggleVisibilityButton");
ENGINE_REGISTER_TYPE(ParticleEffectButton, "Zorvo.ParticleEffectButton");
ENGINE_REGISTER_TYPE(ActivateByClickCountButton, "Zorvo.ActivateByClickCountButton");
ENGINE_REGISTER_TYPE(DetachedHitArea, "Zorvo.DetachedHitArea");
ENGINE_REGISTER_TYPE(InputCapture, "Zorvo.InputCapture");
ENGINE_REGISTER_TYPE(InputFieldSubmitButton, "Zorvo.InputFieldSubmitButton");

namespace {
// The value itself carries nothing; initialising it runs the registration during static
// initialisation.
const bool kInputMethods = [] {
  engine::TypeRegistry::RegisterMethod<InputFieldSubmitButton>(
      "UpdateButtonStatus", [](InputFieldSubmitButton& b, const engine::Json& text) {
        // An argument that is not a string counts as empty text, which is too short for any
        // minimum above 0.
        b.UpdateButtonStatus(text.is_string() ? text.AsString() : std::string());
      });
  return true;
}();
}  // namespace

}  // namespace Zorvo
