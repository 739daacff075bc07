/*
 * Presents one supported language as a list entry and forwards its selection. Configure takes the
 * language at the given index from the LocalizationManager, and the stored name then drives both
 * the selected check and the request made when the entry is selected.
 */
#include "ui/localization/LanguageSelectionButton.h"

#include <stdexcept>

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizationManager.h"

namespace Zorvo {

namespace {

LocalizationManager& Manager(const std::string& who) {
  auto manager = LocalizationManager::Instance();
  if (!manager) throw std::logic_error(who + ": there is no LocalizationManager to list the languages");
  return *manager;
}

}  // namespace

void LanguageSelectionButton::OnCreate() {
  ListItem::OnCreate();
  if (button) click_ = button->onClick.AddListener([this] { SelectIfPossible(); });
}

void LanguageSelectionButton::Configure(int newIndex) {
  const LocalizationManager& manager = Manager("LanguageSelectionButton \"" + sceneObject().name() + "\"");
  // Thrown before a member changes, so the entry keeps showing its former language.
  if (newIndex < 0 || newIndex >= static_cast<int>(manager.supportedLanguages.size()))
    throw std::out_of_range("LanguageSelectionButton \"" + sceneObject().name() + "\": index " +
                            std::to_string(newIndex) + " is not one of the " +
                            std::to_string(manager.supportedLanguages.size()) + " supported languages");
  // Set ahead of the base Configure, so an IsSelected call made from there would compare the new
  // language.
  language = manager.supportedLanguages[static_cast<std::size_t>(newIndex)];
  ListItem::Configure(newIndex);
  if (languageIcon) languageIcon->sprite = manager.GetIcon(language).value_or("");
  if (languageEnglishName) languageEnglishName->text = language;
  // A language without a record falls back to its English name, so the label is not left blank.
  if (languageNativeName) languageNativeName->text = manager.GetNativeName(language).value_or(language);
}

bool LanguageSelectionButton::IsSelected() { return language == LocalizationManager::SelectedLanguage(); }

void LanguageSelectionButton::OnSelected() {
  // Without a manager the selection is dropped quietly, whereas Configure throws.
  if (auto manager = LocalizationManager::Instance()) manager->SetLanguage(language, false);
}

void LanguageSelectionButton::Fields(engine::FieldVisitor& v) {
  ListItem::Fields(v);
  v("languageIcon", languageIcon);
  v("languageEnglishName", languageEnglishName);
  v("languageNativeName", languageNativeName);
  v("button", button);
}

ENGINE_REGISTER_TYPE(LanguageSelectionButton, "Zorvo.LanguageSelectionButton");

}  // namespace Zorvo
