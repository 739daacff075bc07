#include "ui/tutorial/FocusOnTutorialElement.h"

#include "engine/data/TypeRegistry.h"
#include "ui/menus/MenuParameters.h"
#include "ui/tutorial/ClickOnlyHere.h"
#include "ui/tutorial/MVCTutorialManager.h"

namespace Zorvo {

namespace {

std::optional<MVCTutorialManager::TutorialUI> ElementOf(const std::string& tutorialId) {
  auto manager = MVCTutorialManager::Instance();
  if (!manager || tutorialId.empty()) return std::nullopt;
  return manager->GetTutorialUI(tutorialId);
}

}  // namespace

engine::Ref<ClickOnlyHere> FocusOnTutorialElement::Overlay() {
  if (!clickOnlyHere) clickOnlyHere = GetComponent<ClickOnlyHere>();
  return clickOnlyHere;
}

void FocusOnTutorialElement::Init(const MenuParametersRef& parameters) {
  tutorialId = MenuParameter(parameters.get(), tutorialIdParameterName, tutorialId);
}

bool FocusOnTutorialElement::ShouldDraw() { return DrawableBase::ShouldDraw() && ElementOf(tutorialId).has_value(); }

bool FocusOnTutorialElement::OnDraw() {
  if (!DrawableBase::OnDraw()) return false;
  auto element = ElementOf(tutorialId);
  auto overlay = Overlay();
  if (element && overlay)
    overlay->FocusOn(pointerImage, element->uiElement, pointerAngle, pivotToPointAt, showSpotlight, fadeSpotlightIn,
                     {});
  return true;
}

void FocusOnTutorialElement::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("tutorialIdParameterName", tutorialIdParameterName);
  v("clickOnlyHere", clickOnlyHere);
  v("pointerImage", pointerImage);
  v("pointerAngle", pointerAngle);
  v("pivotToPointAt", pivotToPointAt);
  v("showSpotlight", showSpotlight);
  v("fadeSpotlightIn", fadeSpotlightIn);
}

ENGINE_REGISTER_TYPE(FocusOnTutorialElement, "Zorvo.FocusOnTutorialElement");

}  // namespace Zorvo
