/*
 * Places objects on a parabola around a target: the horizontal distance, squared, sets the height,
 * and the plain distance sets the tilt. The world version works on transforms and adjusts its base
 * height once at creation; the UI version works on anchored positions.
 */
#include "gameplay/world/HorizonSnapper.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "ui/layout/UIUtils.h"

ENGINE_REGISTER_TYPE(Zorvo::HorizonSnapper, "Zorvo.HorizonSnapper");
ENGINE_REGISTER_TYPE(Zorvo::UIHorizonSnapper, "Zorvo.UIHorizonSnapper");

namespace Zorvo {

void HorizonSnapper::OnCreate() {
  engine::Transform& self = transform();
  yAtZero += self.position().y - self.localPosition().y;
}

void HorizonSnapper::OnUpdate() {
  if (!target) return;
  engine::Transform& self = transform();
  const float dx = target->position().x - self.position().x;
  const engine::Vector3 local = self.localPosition();
  // Squaring makes both sides alike: with a slope of -0.01, a dx of 10 or -10 lowers y by 1. The
  // rotation keeps the sign of dx, so the two sides tilt opposite ways.
  self.SetLocalPosition({local.x, yAtZero + dx * dx * slope, local.z});
  self.SetLocalRotation(std::fmod(dx * rotationSlope, 360.0f));
}

void HorizonSnapper::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("target", target);
  v("yAtZero", yAtZero);
  v("slope", slope);
  v("rotationSlope", rotationSlope);
}

void UIHorizonSnapper::OnUpdate() {
  engine::Ref<engine::RectTransform> rect = rectTransform();
  if (!target || !rect) return;
  offset = target->anchoredPosition().x - UIUtils::GetCombinedAnchoredPosition(*rect, 1000).x;
  // Only y changes, so the snap does not disturb the x from which the next offset is measured.
  rect->SetAnchoredPosition({rect->anchoredPosition().x, yAtZero + offset * offset * slope});
  rect->SetLocalRotation(std::fmod(offset * rotationSlope, 360.0f));
}

void UIHorizonSnapper::Fields(engine::FieldVisitor& v) {
  ZorvoUIBehaviour::Fields(v);
  v("target", target);
  v("yAtZero", yAtZero);
  v("slope", slope);
  v("rotationSlope", rotationSlope);
  v("offset", offset);
}

}  // namespace Zorvo
