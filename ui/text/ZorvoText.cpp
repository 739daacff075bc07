/*
 * Fills a text from menu parameters, then passes it on to whichever localisation component fits
 * the language and id that came with it.
 */
#include "ui/text/ZorvoText.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/localization/LocalizedTexts.h"
#include "ui/text/LineBreaks.h"

namespace Zorvo {

void ZorvoText::Init(const MenuParametersRef& parameters) {
  if (!parameters) return;
  // The id is stored before the text is checked, so it is updated even when the text is missing
  // and nothing is written.
  if (auto id = parameters->find(localizedIdParameterName); id != parameters->end()) localizedTextId = id->second;
  auto value = parameters->find(textParameterName);
  if (value == parameters->end() || value->second.empty()) return;
  auto given = parameters->find("language");
  language = given == parameters->end() ? std::string() : given->second;
  UpdateText(WithLineBreaks(value->second));
}

// The text is written as given, while prefix and suffix have their line breaks converted here;
// Init converts its value beforehand.
void ZorvoText::UpdateText(const std::string& text) {
  if (auto plain = GetComponent<engine::Text>()) plain->text = WithLineBreaks(prefix) + text + WithLineBreaks(suffix);
  auto preLocalized = GetComponent<PreLocalizedText>();
  // The in-code path needs an id, and either no PreLocalizedText or no language. A pre-localised
  // text with neither language nor id falls through to the other branch and is treated as English.
  if ((!preLocalized || language.empty()) && !localizedTextId.empty()) {
    if (auto inCode = GetComponent<InCodeLocalizedText>()) inCode->SetText(localizedTextId, text);
  } else if (preLocalized) {
    if (language.empty()) language = "English";
    preLocalized->ConvertFontAndSize(language);
  }
}

void ZorvoText::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("textParameterName", textParameterName);
  v("localizedIdParameterName", localizedIdParameterName);
  v("prefix", prefix);
  v("suffix", suffix);
}

ENGINE_REGISTER_TYPE(ZorvoText, "Zorvo.ZorvoText");

}  // namespace Zorvo
