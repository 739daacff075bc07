/*
 * Moves a layer by a per-axis share of its target's movement. Creation records the reference
 * positions, and each late update computes the position afresh from them, so errors do not build
 * up over frames.
 */
#include "gameplay/world/Parallaxer.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::Parallaxer, "Zorvo.Parallaxer");

namespace Zorvo {

void Parallaxer::OnCreate() {
  startPosition = transform().position();
  offset = target ? startPosition - target->position() : engine::Vector3{};
  if (scaleChildrenPositionsOnStart) ScaleChildrenPositions();
}

void Parallaxer::OnLateUpdate() { UpdateNow(); }

void Parallaxer::UpdateNow() {
  if (!target) return;
  // The start position cancels out, leaving the target's movement since creation. Start 5 and
  // target 2 give offset 3; at target 12 this is 7 + 3 = 10.
  const engine::Vector3 moved = (target->position() - startPosition) + offset;
  transform().SetPosition(startPosition + engine::Vector3::Scale(moved, parallaxFactor));
}

void Parallaxer::ScaleChildrenPositions() {
  const engine::Vector3 keep = engine::Vector3::one() - parallaxFactor;
  engine::Transform& self = transform();
  for (std::size_t i = 0; i < self.childCount(); ++i) {
    engine::Transform& child = self.GetChild(i);
    // Scales the current position, so a second call scales again: with a factor of 0.25, x goes
    // from 8 to 6, then to 4.5.
    child.SetPosition(engine::Vector3::Scale(child.position(), keep));
  }
}

void Parallaxer::Fields(engine::FieldVisitor& v) {
  ZorvoBehaviour::Fields(v);
  v("target", target);
  v("parallaxFactor", parallaxFactor);
  v("scaleChildrenPositionsOnStart", scaleChildrenPositionsOnStart);
  v("offset", offset);
  v("startPosition", startPosition);
}

}  // namespace Zorvo
