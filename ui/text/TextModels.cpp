/*
 * Builds texts from configured values and from lists of parts, behind the ITextModel interface.
 * The component and the asset concatenators differ in where they live and share ConcatenateTexts
 * for the work. Since a part may itself refer to a text model, concatenations can be nested.
 */
#include "ui/text/TextModels.h"

#include "engine/data/TypeRegistry.h"

namespace Zorvo {

std::string ConfigurableIntTextModel::GetText(int) { return std::to_string(configurableInt.Value()); }

void ConfigurableIntTextModel::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("configurableInt", configurableInt);
}

void ConcatenatedItem::Fields(engine::FieldVisitor& v) {
  v("textModel", textModel);
  v("index", index);
  v("text", text);
}

// The caller's index is ignored, because each part carries its own. An empty part still gets its
// blank: "a", "" and "b" with separation give "a" and "b" with two blanks between them.
std::string ConcatenateTexts(const std::vector<ConcatenatedItem>& textParts, bool separateWithSpaces, int) {
  std::string result;
  for (std::size_t i = 0; i < textParts.size(); ++i) {
    const ConcatenatedItem& item = textParts[i];
    // A model takes precedence over the fixed text even when it returns an empty string.
    result += item.textModel ? item.textModel->GetText(item.index) : item.text;
    if (separateWithSpaces && i + 1 < textParts.size()) result += ' ';
  }
  return result;
}

std::string ConcatenatorTextModelComponent::GetText(int index) {
  return ConcatenateTexts(textParts, separateWithSpaces, index);
}

void ConcatenatorTextModelComponent::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("textParts", textParts);
  v("separateWithSpaces", separateWithSpaces);
}

std::string ConcatenatorTextModelAsset::GetText(int index) {
  return ConcatenateTexts(textParts, separateWithSpaces, index);
}

void ConcatenatorTextModelAsset::Fields(engine::FieldVisitor& v) {
  ZorvoAsset::Fields(v);
  v("textParts", textParts);
  v("separateWithSpaces", separateWithSpaces);
}

ENGINE_REGISTER_TYPE(ConfigurableIntTextModel, "Zorvo.ConfigurableIntTextModel");
ENGINE_REGISTER_TYPE(ConcatenatorTextModelComponent, "Zorvo.ConcatenatorTextModelComponent");
ENGINE_REGISTER_TYPE(ConcatenatorTextModelAsset, "Zorvo.ConcatenatorTextModelAsset");

}  // namespace Zorvo
