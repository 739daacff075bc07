/*
 * Places an object at an origin and then either shows a line to the destination or moves the
 * object there. Both variants call the base Play first, read the start point from the scene,
 * derive the end point from it and store the two in the cached fields. Timed work runs in routines
 * that count frames, so durations depend on the frame rate. Each routine gets its own copies of
 * the points, so a later Play that overwrites the cached fields doesn't bend a line or flight
 * already under way.
 */
#include "gameplay/effects/LineBasedEffects.h"

#include <algorithm>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Zorvo::LineBasedEffect, "Zorvo.LineBasedEffect");
ENGINE_REGISTER_TYPE(Zorvo::LineRendererEffect, "Zorvo.LineRendererEffect");
ENGINE_REGISTER_TYPE(Zorvo::MoveOverLineEffect, "Zorvo.MoveOverLineEffect");

namespace Zorvo {
namespace {

engine::Vector2 WorldXY(const engine::Transform& t) { return static_cast<engine::Vector2>(t.position()); }

void Place(engine::Transform& t, engine::Vector2 p, bool asWorldPosition) {
  if (asWorldPosition)
    t.SetPosition({p.x, p.y, 0});
  else
    t.SetLocalPosition({p.x, p.y, 0});
}

}  // namespace

// ---- LineBasedEffect ----

void LineBasedEffect::Play() { Place(*movedObject, origin.Position(), origin.relativeToWorld); }

// If Position() gives (3, 0) and `from` is (2, 1), the result is (5, 1), or (3, 0) when the
// destination is relative to the world.
engine::Vector2 LineBasedEffect::DestinationFrom(engine::Vector2 from) {
  const engine::Vector2 p = destination.Position();
  return destination.relativeToWorld ? p : p + from;
}

void LineBasedEffect::Fields(engine::FieldVisitor& v) {
  Effect::Fields(v);
  v("movedObject", movedObject);
  v("origin", origin);
  v("destination", destination);
}

// ---- LineRendererEffect ----

void LineRendererEffect::Play() {
  LineBasedEffect::Play();
  // Read after the base Play, because placing movedObject also shifts this object when the two are
  // the same or this one is its child.
  cachedStartPoint = WorldXY(transform());
  cachedEndPoint = DestinationFrom(cachedStartPoint);
  if (alwaysEnabled) {
    SetPoints(cachedStartPoint, cachedEndPoint);
    return;
  }
  // Hides a line left over from an earlier play while the new delay runs.
  lineRenderer->SetEnabled(false);
  StartRoutine(ShowLine(engine::Ref<LineRendererEffect>(this), cachedStartPoint, cachedEndPoint));
}

void LineRendererEffect::SetPoints(engine::Vector2 start, engine::Vector2 end) {
  lineRenderer->SetPosition(0, {start.x, start.y, 0});
  lineRenderer->SetPosition(1, {end.x, end.y, 0});
}

engine::Routine LineRendererEffect::ShowLine(engine::Ref<LineRendererEffect> effect, engine::Vector2 start,
                                             engine::Vector2 end) {
  const int delay = effect->frameDelay;
  const int duration = effect->durationInFrames;
  for (int i = 0; i < delay; ++i) co_await engine::NextFrame{};
  // Checked again after each wait, since the renderer may be destroyed between frames.
  if (!effect->lineRenderer) co_return;
  effect->SetPoints(start, end);
  effect->lineRenderer->SetEnabled(true);
  // With a delay of 2 and a duration of 3, the line goes on after the second wait and off after
  // the fifth.
  for (int i = 0; i < duration; ++i) co_await engine::NextFrame{};
  if (effect->lineRenderer) effect->lineRenderer->SetEnabled(false);
}

void LineRendererEffect::Fields(engine::FieldVisitor& v) {
  LineBasedEffect::Fields(v);
  v("lineRenderer", lineRenderer);
  v("frameDelay", frameDelay);
  v("durationInFrames", durationInFrames);
  v("alwaysEnabled", alwaysEnabled);
  v("cachedStartPoint", cachedStartPoint);
  v("cachedEndPoint", cachedEndPoint);
}

// ---- MoveOverLineEffect ----

void MoveOverLineEffect::OnCreate() {
  trailRenderer =
      movedObject ? movedObject->GetComponent<engine::TrailRenderer>() : engine::Ref<engine::TrailRenderer>();
  // The trail stays off until Move starts, so placing the object draws nothing.
  if (trailRenderer) trailRenderer->SetEnabled(false);
}

void MoveOverLineEffect::Play() {
  LineBasedEffect::Play();
  cachedStartTarget = WorldXY(*movedObject);
  cachedEndTarget = DestinationFrom(cachedStartTarget);
  StartRoutine(Move(engine::Ref<MoveOverLineEffect>(this), cachedStartTarget, cachedEndTarget));
}

engine::Routine MoveOverLineEffect::Move(engine::Ref<MoveOverLineEffect> effect, engine::Vector2 start,
                                         engine::Vector2 end) {
  if (effect->trailRenderer) effect->trailRenderer->SetEnabled(true);
  // The position is a fraction of this count, so at least 1 avoids a division by 0.
  const int frames = std::max(1, effect->movementDurationInFrames);
  const int delay = effect->frameDelay;
  for (int i = 0, j = 0;; ++i) {
    // Strictly greater, so the end point gets a full frame before the trail goes. Clearing it
    // keeps old points out of the next flight.
    if (i > delay + frames) {
      if (effect->trailRenderer) {
        effect->trailRenderer->SetEnabled(false);
        effect->trailRenderer->Clear();
      }
      co_return;
    }
    // With a delay of 2 and 4 frames, i = 2 places the object at the start (j = 0), i = 4 halfway,
    // i = 6 at the end (j = 4), and i = 7 finishes.
    if (i >= delay) {
      if (!effect->movedObject) co_return;
      const engine::Vector2 at = start + (end - start) * (static_cast<float>(j) / static_cast<float>(frames));
      Place(*effect->movedObject, at, !effect->moveLocalPos);
      ++j;
    }
    co_await engine::NextFrame{};
  }
}

void MoveOverLineEffect::Fields(engine::FieldVisitor& v) {
  LineBasedEffect::Fields(v);
  v("frameDelay", frameDelay);
  v("movementDurationInFrames", movementDurationInFrames);
  v("moveLocalPos", moveLocalPos);
  v("cachedStartTarget", cachedStartTarget);
  v("cachedEndTarget", cachedEndTarget);
}

}  // namespace Zorvo
