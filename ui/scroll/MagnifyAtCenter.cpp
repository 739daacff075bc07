/*
 * Sizes and optionally shifts an element each frame according to one measured x, taken from its
 * parent or from itself.
 */
#include "ui/scroll/MagnifyAtCenter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/maths/MathsUtils.h"
#include "engine/data/TypeRegistry.h"
#include "ui/layout/UIUtils.h"

namespace Zorvo {

// The sign of the distance is dropped, so both sides scale alike. With scaleOffZero 0.5 and a
// scaling distance of 200, distance 0 gives 1, 100 gives 0.75 and 200 gives 0.5.
float MagnifyAtCenter::ScaleAt(float distance) const {
  const float a = std::abs(distance);
  // A scaling distance of 0 or less scales nothing in: every distance is at or past it.
  if (!(a < sqrScalingDistance)) return scaleOffZero;
  return scaleOffZero + (std::cos(std::numbers::pi_v<float> * a / sqrScalingDistance) + 1) / 2 * (1 - scaleOffZero);
}

void MagnifyAtCenter::OnCreate() {
  if (engine::Ref<engine::SceneObject> parent = sceneObject().parent())
    parentTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&parent->transform()));
  if (shouldOffsetByDistance) ApplyOffset(MeasuredX());
}

float MagnifyAtCenter::MeasuredX() {
  // Measuring the parent keeps the element's own shift out of the next measurement. Without an
  // element to measure, x counts as 0.
  engine::Ref<engine::RectTransform> measured = useParentPosition ? parentTransform : rectTransform();
  return measured ? UIUtils::GetCombinedAnchoredPosition(*measured, 1000).x : 0;
}

// With a factor of 0.2 and a maximum of 30, x = 100 shifts by 20 and x = -400 by -30. The absolute
// values keep the lower bound from exceeding the upper one, as std::clamp requires.
void MagnifyAtCenter::ApplyOffset(float x) {
  if (engine::Ref<engine::RectTransform> rect = rectTransform())
    rect->SetAnchoredPosition(
        {std::clamp(x * distanceOffsetFactor, -std::abs(maxDistanceOffset), std::abs(maxDistanceOffset)),
         rect->anchoredPosition().y});
}

void MagnifyAtCenter::OnUpdate() {
  const float x = MeasuredX();
  MathsUtils::SetScale(transform(), ScaleAt(x));
  if (shouldOffsetByDistance) ApplyOffset(x);
}

void MagnifyAtCenter::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("scaleOffZero", scaleOffZero);
  v("sqrScalingDistance", sqrScalingDistance);
  v("shouldOffsetByDistance", shouldOffsetByDistance);
  v("distanceOffsetFactor", distanceOffsetFactor);
  v("maxDistanceOffset", maxDistanceOffset);
  v("useParentPosition", useParentPosition);
}

ENGINE_REGISTER_TYPE(MagnifyAtCenter, "Zorvo.MagnifyAtCenter");

}  // namespace Zorvo
