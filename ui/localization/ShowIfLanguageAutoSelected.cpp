/*
 * Decides whether an object is drawn by comparing the selected language's auto-select flag with
 * the wanted value.
 */
#include "ui/localization/ShowIfLanguageAutoSelected.h"

#include "engine/data/TypeRegistry.h"
#include "ui/localization/LocalizationManager.h"

namespace Zorvo {

bool ShowIfLanguageAutoSelected::ShouldDraw() {
  if (!DrawableBase::ShouldDraw()) return false;
  // Subscribed before the answer is known, so an object that stays hidden still hears the change
  // that could show it.
  languageChanged_ =
      LocalizationManager::OnLanguageChanged().Subscribe([this](const std::string&) { CheckShouldDrawAgain(); });
  auto manager = LocalizationManager::Instance();
  // Without a manager the flag counts as false.
  const bool autoSelected = manager && manager->IsAutoSelected(LocalizationManager::SelectedLanguage());
  return autoSelected == showIfAutoSelected;
}

void ShowIfLanguageAutoSelected::Fields(engine::FieldVisitor& v) {
  DrawableBase::Fields(v);
  v("showIfAutoSelected", showIfAutoSelected);
}

ENGINE_REGISTER_TYPE(ShowIfLanguageAutoSelected, "Zorvo.ShowIfLanguageAutoSelected");

}  // namespace Zorvo
