/*
 * Keeps on-screen text in step with game values by polling. Enabling and each update run the same
 * refresh, which does nothing without a text component. One class builds the whole string and
 * compares it with what is on screen; the other compares the number it last wrote.
 */
#include "gameplay/ui/ModelText.h"

#include "core/currency/Currency.h"
#include "core/models/ITextModel.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "monetisation/currency/CurrencyManager.h"

ENGINE_REGISTER_TYPE(Zorvo::Gameplay::UI::ModelText, "Zorvo.Gameplay.UI.ModelText");
ENGINE_REGISTER_TYPE(Zorvo::Gameplay::UI::CoinsText, "Zorvo.Gameplay.UI.CoinsText");

namespace Zorvo::Gameplay::UI {

std::string ModelText::Compute() const {
  // A model that does not offer ITextModel leaves only the middle part empty; prefix and suffix
  // are still shown.
  engine::Ref<ITextModel> texts = model.As<ITextModel>();
  return prefix + (texts ? texts->GetText(index) : std::string()) + suffix;
}

void ModelText::OnCreate() { text_ = GetComponent<engine::Text>(); }
void ModelText::OnEnable() { Refresh(); }
void ModelText::OnUpdate() { Refresh(); }

void ModelText::Refresh() {
  if (!text_) return;
  std::string value = Compute();
  if (value != text_->text) text_->text = std::move(value);
}

void ModelText::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("model", model);
  v("index", index);
  v("prefix", prefix);
  v("suffix", suffix);
}

void CoinsText::OnCreate() { text_ = GetComponent<engine::Text>(); }
void CoinsText::OnEnable() { Refresh(); }
void CoinsText::OnUpdate() { Refresh(); }

void CoinsText::Refresh() {
  if (!text_) return;
  const long long balance = CurrencyManager::GetBalance(Currency::Coins);
  // Comparing numbers avoids building a string each frame. shown_ starts at -1, so a first balance
  // of 0 still counts as a change and gets written.
  if (balance == shown_) return;
  shown_ = balance;
  text_->text = prefix + std::to_string(balance);
}

void CoinsText::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("prefix", prefix);
}

}  // namespace Zorvo::Gameplay::UI
