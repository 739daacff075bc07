/*
 * Shows a value against its maximum as a scaled fill and a text. Physics steps and resets share
 * one refresh, which updates whichever of the two parts is set.
 */
#include "gameplay/world/InGameProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/json/Json.h"

ENGINE_REGISTER_TYPE(Zorvo::InGameProgressBar, "Zorvo.InGameProgressBar");

namespace Zorvo {

float InGameProgressBar::Fraction() const {
  // A maximum of 0 is no division: the quotient would be unbounded (or undefined at 0).
  if (max == 0) return current > 0 ? 1.0f : 0.0f;
  return std::clamp(current / static_cast<float>(max), 0.0f, 1.0f);
}

void InGameProgressBar::OnPhysicsStep() { Refresh(); }

void InGameProgressBar::ResetBar() {
  // With a max of 0 this leaves the bar empty, since Fraction gives 0 for 0 of 0.
  current = static_cast<float>(max);
  Refresh();
}

void InGameProgressBar::Refresh() {
  if (engine::Transform* f = fill.Get()) {
    const engine::Vector3 scale = f->localScale();
    f->SetLocalScale({Fraction(), scale.y, scale.z});
  }
  // The text is not clamped as the fill is: 12 of 10 reads "12/10" beside a full bar.
  if (engine::TextMesh* t = text.Get()) t->text = engine::FormatGeneral(current, 7) + "/" + std::to_string(max);
}

void InGameProgressBar::Fields(engine::FieldVisitor& v) {
  v("max", max);
  v("current", current);
  v("fill", fill);
  v("text", text);
}

}  // namespace Zorvo
