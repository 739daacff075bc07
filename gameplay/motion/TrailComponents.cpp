/*
 * Components that drive trail and line renderers: one clears a trail on disabling, one keeps a
 * list of points and scales a line's texture to their total length, and one seeds a trail with a
 * first segment. The seeding is not done in OnEnable itself but queued on the GameController for a
 * physics step.
 */
#include "gameplay/motion/TrailComponents.h"

#include <stdexcept>
#include <string>

#include "core/lifecycle/GameController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace Zorvo {

void TrailReseter::OnCreate() {
  if (!trail) trail = GetComponent<engine::TrailRenderer>();
}

void TrailReseter::OnDisable() {
  if (engine::TrailRenderer* t = trail.Get()) t->Clear();
}

void TrailReseter::Fields(engine::FieldVisitor& v) { v("trail", trail); }

void DottedLineRenderer::OnCreate() {
  if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
}

void DottedLineRenderer::SetPosition(int index, engine::Vector2 position) {
  // Checked before the cast, which would turn a negative index into a huge one.
  if (index < 0) throw std::out_of_range("DottedLineRenderer: point " + std::to_string(index) + " is below 0");
  const auto i = static_cast<std::size_t>(index);
  if (i < positions.size()) {
    positions[i] = position;
  } else {
    // Here i is at least the current size, so this only grows the list. With one point stored and
    // index 3, points 1 and 2 become (0, 0) and the new one lands at 3.
    positions.resize(i, engine::Vector2{});
    positions.push_back(position);
  }
  engine::LineRenderer* line = lineRenderer.Get();
  // A point beyond the renderer's own count is kept in the list alone, yet still adds to the
  // length below.
  if (line && index < line->positionCount()) line->SetPosition(index, engine::Vector3(position));
  if (line && positions.size() >= 2) {
    // The length is summed afresh over all stored points. Points (0, 0) and (3, 4) with a width of
    // 0.5 give length 5 and a texture scale of 10.
    float length = 0;
    for (std::size_t k = 1; k < positions.size(); ++k)
      length += engine::Vector2::Distance(positions[k - 1], positions[k]);
    // The renderer's own material instance, made on first use.
    if (!line->material) line->material.emplace();
    line->material->textureScale = {length / _width, 1};
  }
}

engine::Vector2 DottedLineRenderer::GetPosition(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= positions.size())
    throw std::out_of_range("DottedLineRenderer: point " + std::to_string(index) + " of " +
                            std::to_string(positions.size()));
  return positions[static_cast<std::size_t>(index)];
}

void DottedLineRenderer::Fields(engine::FieldVisitor& v) {
  v("_width", _width);
  v("positions", positions);
  v("lineRenderer", lineRenderer);
}

void DrawInitialTrail::OnCreate() {
  startFrom = transform().localPosition();
  if (!trail) trail = GetComponent<engine::TrailRenderer>();
}

void DrawInitialTrail::OnEnable() {
  auto controller = GameController::Instance();
  if (!controller) {
    engine::Log::Error("DrawInitialTrail of \"" + sceneObject().Path() + "\": no GameController to queue the draw on");
    return;
  }
  // The draw runs later, when this component may be gone, so the queued call holds a reference and
  // checks it instead of capturing a bare pointer.
  engine::Ref<DrawInitialTrail> self(this);
  controller->ExecuteOnFixedUpdate([self] {
    if (DrawInitialTrail* d = self.Get()) d->Draw();
  });
}

void DrawInitialTrail::Draw() {
  engine::TrailRenderer* t = trail.Get();
  if (!t) return;
  // Both points get the same time, so neither is older than the other.
  const double now = engine::Time::time();
  // The object is really moved, because the trail takes world positions while the two ends are
  // local. It stays at moveTo afterwards.
  transform().SetLocalPosition(startFrom);
  t->AddPosition(transform().position(), now);
  transform().SetLocalPosition(moveTo);
  t->AddPosition(transform().position(), now);
}

void DrawInitialTrail::Fields(engine::FieldVisitor& v) {
  v("moveTo", moveTo);
  v("startFrom", startFrom);
  v("trail", trail);
}

ENGINE_REGISTER_TYPE(TrailReseter, "Zorvo.TrailReseter");
ENGINE_REGISTER_TYPE(DottedLineRenderer, "Zorvo.DottedLineRenderer");
ENGINE_REGISTER_TYPE(DrawInitialTrail, "Zorvo.DrawInitialTrail");

}  // namespace Zorvo
