/*
 * Components that place, turn, scale or switch off their object, mostly by following something
 * else. The followers read their target afresh on each run and leave the object alone while there
 * is none. MoverOverTime is the one with a life of its own: MoveTo converts to local space and
 * passes on to MoveToLocal, which records the move and enables the component, and OnUpdate then
 * eases along until it disables itself and reports arrival.
 */
#include "gameplay/motion/TransformComponents.h"

#include <algorithm>

#include "core/lifecycle/ScreenConfig.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/json/Json.h"
#include "engine/time/Time.h"

namespace Zorvo {

void FollowX::OnUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  engine::Vector3 p = transform().position();
  p.x = t->position().x + offset;
  transform().SetPosition(p);
}

void FollowX::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("offset", offset);
}

void PositionMatcher::MatchNow() {
  if (engine::Transform* t = target.Get()) transform().SetPosition(t->position() + offset);
}
void PositionMatcher::OnLateUpdate() { MatchNow(); }

void PositionMatcher::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("offset", offset);
}

void PositionMatcherByFetcher::MatchNow() {
  // The interface is asked for on each match; if that yields nothing, the object stays where it
  // is.
  auto fetcher = target.As<IPositionFetcher>();
  if (IPositionFetcher* f = fetcher.Get()) {
    const engine::Vector2 p = f->GetPosition() + offset;
    transform().SetPosition(engine::Vector3(p.x, p.y, 0));
  }
}
void PositionMatcherByFetcher::OnLateUpdate() { MatchNow(); }

void PositionMatcherByFetcher::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("offset", offset);
}

void RelativeToScreen::OnCreate() {
  // Done once, so a later change of screen size does not move the object. The left and bottom
  // edges count as coordinate 0: in a world 20 wide, 0.1 from the left is x = 2 and from the right
  // x = 18. An axis whose edge is None keeps its coordinate.
  const engine::Vector2 w = ScreenConfig::WORLD_SIZE();
  engine::Vector3 p = transform().position();
  if (xPercentFrom == HorizontalEdge::Left) p.x = w.x * positionPercent.x;
  if (xPercentFrom == HorizontalEdge::Right) p.x = w.x * (1 - positionPercent.x);
  if (yPercentFrom == VerticalEdge::Bottom) p.y = w.y * positionPercent.y;
  if (yPercentFrom == VerticalEdge::Top) p.y = w.y * (1 - positionPercent.y);
  transform().SetPosition(p);
}

void RelativeToScreen::Fields(engine::FieldVisitor& v) {
  v("positionPercent", positionPercent);
  v("xPercentFrom", xPercentFrom);
  v("yPercentFrom", yPercentFrom);
}

void Rotator::OnUpdate() {
  transform().SetLocalRotation(transform().localRotation() + speed * static_cast<float>(engine::Time::deltaTime()));
}

void Rotator::Fields(engine::FieldVisitor& v) { v("speed", speed); }

void ScaleToCameraZoomMatcher::MatchNow() {
  // The zoom replaces the object's own scale on all three axes, so a zoom of 2 gives (2, 2, 2).
  if (CameraZoomer* z = zoomer.Get()) transform().SetLocalScale(engine::Vector3::one() * z->CurrentZoom());
}
void ScaleToCameraZoomMatcher::OnPhysicsStep() { MatchNow(); }

void ScaleToCameraZoomMatcher::Fields(engine::FieldVisitor& v) { v("zoomer", zoomer); }

void XDistanceLimiter::OnUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  engine::Vector3 p = transform().position();
  const float tx = t->position().x;
  // The distance is signed, so a limit on the left side is a negative number. With limits -3 and 5
  // and a target at x = 10, the object is kept between 7 and 15.
  const float d = p.x - tx;
  if (d < leftDistance) {
    p.x = tx + leftDistance;
  } else if (d > rightDistance) {
    p.x = tx + rightDistance;
  } else {
    return;
  }
  transform().SetPosition(p);
}

void XDistanceLimiter::Fields(engine::FieldVisitor& v) {
  v("target", target);
  v("leftDistance", leftDistance);
  v("rightDistance", rightDistance);
}

void DisableSelf::OnDisable() {
  // Skipped when the object's own flag is already off, so deactivation is not asked for twice.
  if (sceneObject().activeSelf()) sceneObject().SetActive(false);
}

void StartDisabler::OnStart() { sceneObject().SetActive(!disableOnStart); }

void StartDisabler::Fields(engine::FieldVisitor& v) { v("disableOnStart", disableOnStart); }

void MoverOverTime::OnCreate() {
  if (!transformToMove) transformToMove = engine::Ref<engine::Transform>(&transform());
  // Idle until MoveToLocal enables it, so OnUpdate never runs before a move has been set up.
  SetEnabled(false);
  // The easing is resolved once, so changing easeType later does not affect moves.
  easeFunction = EaseUtils::GetEaseFunction(easeType);
}

void MoverOverTime::MoveTo(engine::Vector2 worldPosition, float duration) {
  engine::Transform* t = transformToMove.Get();
  if (!t) return;
  // Without a parent, world and local space are the same and the position passes through
  // unchanged.
  engine::Vector2 local = worldPosition;
  if (engine::Transform* parent = t->parent())
    local = parent->InverseTransformPoint(engine::Vector3(worldPosition)).xy();
  MoveToLocal(local, duration);
}

void MoverOverTime::MoveToLocal(engine::Vector2 localPosition, float duration) {
  engine::Transform* t = transformToMove.Get();
  if (!t) return;
  // The start is read from the transform, so a call in the middle of a move carries on from the
  // point reached. The depth is kept for the whole move.
  const engine::Vector3 current = t->localPosition();
  sourcePosition = current.xy();
  targetPosition = localPosition;
  z = current.z;
  // This also keeps a zero duration out of the division in OnUpdate. A move under way is
  // cancelled.
  if (duration <= 0) {
    t->SetLocalPosition(engine::Vector3(targetPosition.x, targetPosition.y, z));
    SetEnabled(false);
    return;
  }
  moveDuration = duration;
  startTime = static_cast<float>(engine::Time::time());
  // A target nearer than 1e-5 units starts no move, so no arrival is reported for it.
  SetEnabled((targetPosition - sourcePosition).SqrMagnitude() >= 1e-10f);
}

void MoverOverTime::OnUpdate() {
  engine::Transform* t = transformToMove.Get();
  if (!t || !easeFunction) return;
  // A move of 2 s begun at 10 is at 0.25 when the time is 10.5. The cap makes a late frame end
  // exactly at progress 1.
  const float progress = std::min(1.0f, (static_cast<float>(engine::Time::time()) - startTime) / moveDuration);
  const float e = easeFunction(progress);
  const engine::Vector2 p = sourcePosition + (targetPosition - sourcePosition) * e;  // unclamped
  t->SetLocalPosition(engine::Vector3(p.x, p.y, z));
  if (progress >= 1) {  // the time is up: the eased value is the easing's end
    // Disabled before the listeners are told, so one that starts the next move enables the
    // component again and is not overruled.
    SetEnabled(false);
    for (const auto& call : OnReachedTarget) call.Invoke(engine::Json());
    if (onReachedTargetCallback) onReachedTargetCallback();
  }
}

void MoverOverTime::Fields(engine::FieldVisitor& v) {
  v("transformToMove", transformToMove);
  v("easeType", easeType);
  v("OnReachedTarget", OnReachedTarget);
  v("moveDuration", moveDuration);
  v("startTime", startTime);
  v("sourcePosition", sourcePosition);
  v("targetPosition", targetPosition);
  v("z", z);
}

ENGINE_REGISTER_TYPE(FollowX, "Zorvo.FollowX");
ENGINE_REGISTER_TYPE(PositionMatcher, "Zorvo.PositionMatcher");
ENGINE_REGISTER_TYPE(PositionMatcherByFetcher, "Zorvo.PositionMatcherByFetcher");
ENGINE_REGISTER_TYPE(RelativeToScreen, "Zorvo.RelativeToScreen");
ENGINE_REGISTER_TYPE(Rotator, "Zorvo.Rotator");
ENGINE_REGISTER_TYPE(ScaleToCameraZoomMatcher, "Zorvo.ScaleToCameraZoomMatcher");
ENGINE_REGISTER_TYPE(XDistanceLimiter, "Zorvo.XDistanceLimiter");
ENGINE_REGISTER_TYPE(DisableSelf, "Zorvo.DisableSelf");
ENGINE_REGISTER_TYPE(StartDisabler, "Zorvo.StartDisabler");
ENGINE_REGISTER_TYPE(MoverOverTime, "Zorvo.MoverOverTime");

}  // namespace Zorvo
