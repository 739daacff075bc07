/*
 * Writes a randomly picked tip to a sibling text on each enable, by translation id or directly.
 * OnCreate has to run first, as it finds the text components and converts the line breaks in the
 * tips.
 */
#include "gameplay/input/TipFrame.h"

#include "engine/data/TypeRegistry.h"
#include "engine/math/Random.h"
#include "ui/localization/LocalizedTexts.h"
#include "ui/text/LineBreaks.h"

namespace Zorvo::Gameplay::UI {

void TipFrame::OnCreate() {
  textComponent = GetComponent<engine::Text>();
  localizedText = GetComponent<LocalizedDynamicText>();
  for (std::string& tip : tips) tip = WithLineBreaks(tip);
  if (textComponent && !tips.empty()) textComponent->text = tips[0];
}

void TipFrame::OnEnable() {
  if (tips.empty()) return;  // nothing to pick from
  const int index = engine::Random::Range(0, static_cast<int32_t>(tips.size()));
  if (!localizedTipsPrefix.empty() && localizedText) {
    // Index 2 with the prefix "tip_" asks for the id "tip_2". The entry's own text is not used
    // here; the tips only set the range of the index.
    localizedText->textIds = {localizedTipsPrefix + std::to_string(index)};
    localizedText->SetText("{0}");
  } else if (textComponent) {
    textComponent->text = tips[static_cast<std::size_t>(index)];
  }
}

void TipFrame::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("tips", tips);
  v("localizedTipsPrefix", localizedTipsPrefix);
}

ENGINE_REGISTER_TYPE(TipFrame, "Zorvo.Gameplay.UI.TipFrame");

}  // namespace Zorvo::Gameplay::UI
