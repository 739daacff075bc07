#include "ui/localization/LocalizedTexts.h"

#include "engine/data/TypeRegistry.h"
#include "ui/text/TextComponent.h"

namespace Zorvo {

void LocalizedTextBase::OnCreate() {
  DrawableBase::OnCreate();
  textComponent = GetComponent<TextComponent>();
}

engine::Ref<TextComponent> LocalizedTextBase::Component() {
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

void LocalizedDynamicText::SetText(const std::string& text) {
  format = text;
  UpdateText();
}

std::optional<std::string> LocalizedDynamicText::TranslateToSelectedLanguage(const std::string&) {
  return std::nullopt;
}

void LocalizedDynamicText::UpdateText() {
  if (format.empty() || textIds.empty()) return;
  std::vector<std::string> translated;
  for (const std::string& id : textIds) {
    std::optional<std::string> bit = TranslateToSelectedLanguage(id);
    if (!bit) return;
    translated.push_back(*bit);
  }
  std::string result = format;
  for (std::size_t i = 0; i < translated.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    for (std::size_t at = result.find(placeholder); at != std::string::npos; at = result.find(placeholder, at))
      result.replace(at, placeholder.size(), translated[i]), at += translated[i].size();
  }
  LocalizedTextBase::SetText(result);
}

void LocalizedDynamicText::Fields(engine::FieldVisitor& v) {
  LocalizedTextBase::Fields(v);
  v("format", format);
  v("textIds", textIds);
}

ENGINE_REGISTER_TYPE(LocalizedTextBase, "Zorvo.LocalizedTextBase");
ENGINE_REGISTER_TYPE(PreLocalizedText, "Zorvo.PreLocalizedText");
ENGINE_REGISTER_TYPE(InCodeLocalizedText, "Zorvo.InCodeLocalizedText");
ENGINE_REGISTER_TYPE(LocalizedDynamicText, "Zorvo.LocalizedDynamicText");

}  // namespace Zorvo
