/*
 * Writes localised strings into the object's TextComponent. Drawing an automatic text subscribes
 * it to language changes and refreshes it at once; from then on a change calls the same UpdateText
 * until the component is disabled. The dynamic text overrides that refresh: it translates its ids
 * in order, fills its format with them and hands the result to the base setter.
 */
#include "ui/localization/LocalizedTexts.h"

#include <optional>

#include "engine/data/TypeRegistry.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/text/TextComponent.h"
#include "ui/widgets/CompositeFormat.h"

namespace Zorvo {

void LocalizedTextBase::OnCreate() {
  DrawableBase::OnCreate();
  textComponent = GetComponent<TextComponent>();
}

engine::Ref<TextComponent> LocalizedTextBase::Component() {
  // A TextComponent added after OnCreate is still found, since an empty reference is looked up
  // again at the next use.
  if (!textComponent) textComponent = GetComponent<TextComponent>();
  return textComponent;
}

std::string LocalizedTextBase::Text() {
  auto component = Component();
  return component ? component->Text() : std::string();
}

void LocalizedTextBase::SetText(const std::string& text) {
  if (auto component = Component()) component->SetText(text);
}

bool AutoLocalizedTextBase::OnDraw() {
  if (!LocalizedTextBase::OnDraw()) return false;
  languageChanged_ = LocalizationManager::OnLanguageChanged().Subscribe([this](const std::string&) { UpdateText(); });
  UpdateText();
  return true;
}

void AutoLocalizedTextBase::OnDisable() {
  languageChanged_.Unsubscribe();
  LocalizedTextBase::OnDisable();
}

void LocalizedText::Fields(engine::FieldVisitor& v) {
  AutoLocalizedTextBase::Fields(v);
  v("id", id);
}

void LocalizedDynamicText::SetText(const std::string& text) {
  format = text;
  UpdateText();
}

void LocalizedDynamicText::UpdateText() {
  if (format.empty() || textIds.empty()) return;
  if (translatedBits.size() != textIds.size()) translatedBits.assign(textIds.size(), std::string());
  for (std::size_t i = 0; i < textIds.size(); ++i) {
    std::optional<std::string> bit = LocalizationManager::Translate(textIds[i]);
    // If the second of two ids has no translation, the first slot already holds its new value, yet
    // the shown text stays unchanged.
    if (!bit) return;
    translatedBits[i] = std::move(*bit);
  }
  // The call names the base setter because the override would store the filled text as the format
  // and call UpdateText again without end.
  LocalizedTextBase::SetText(FormatComposite(format, translatedBits));
}

void LocalizedDynamicText::Fields(engine::FieldVisitor& v) {
  AutoLocalizedTextBase::Fields(v);
  v("format", format);
  v("textIds", textIds);
}

ENGINE_REGISTER_TYPE(LocalizedTextBase, "Zorvo.LocalizedTextBase");
ENGINE_REGISTER_TYPE(LocalizedText, "Zorvo.LocalizedText");
ENGINE_REGISTER_TYPE(PreLocalizedText, "Zorvo.PreLocalizedText");
ENGINE_REGISTER_TYPE(InCodeLocalizedText, "Zorvo.InCodeLocalizedText");
ENGINE_REGISTER_TYPE(LocalizedDynamicText, "Zorvo.LocalizedDynamicText");

}  // namespace Zorvo
