#pragma once

#include <functional>
#include <vector>

#include "base/maths/EaseUtils.h"
#include "core/lifecycle/ZorvoBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Transform.h"
#include "engine/ui/PersistentCall.h"
#include "gameplay/motion/IPositionFetcher.h"
#include "services/camera/CameraZoomer.h"

namespace Zorvo {

/// Keeps its object at the target's x plus `offset`, each frame (own y and z kept).
class FollowX : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Transform> target;
  float offset = 0;

  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Puts its object at the target's position plus `offset`, after every other per-frame
/// step and on MatchNow.
class PositionMatcher : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset;

  void MatchNow();
  void OnLateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Puts its object at a fetched 2D position plus `offset` (z becomes 0), after every
/// other per-frame step and on MatchNow. `target` is any component implementing
/// IPositionFetcher.
class PositionMatcherByFetcher : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Component> target;
  engine::Vector2 offset;

  void MatchNow();
  void OnLateUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Places its object at creation as fractions of the screen from a chosen edge.
class RelativeToScreen : public engine::Component {
 public:
  enum class HorizontalEdge { None = 0, Left = 1, Right = 2 };
  enum class VerticalEdge { None = 0, Bottom = 1, Top = 2 };

  engine::Vector2 positionPercent;
  HorizontalEdge xPercentFrom = HorizontalEdge::None;
  VerticalEdge yPercentFrom = VerticalEdge::None;

  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Turns its object about its own z axis by `speed` degrees per second of frame time.
class Rotator : public ZorvoBehaviour {
 public:
  float speed = 0;

  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Scales its object to the camera zoomer's current zoom in each physics step and on MatchNow.
class ScaleToCameraZoomMatcher : public ZorvoBehaviour {
 public:
  engine::Ref<CameraZoomer> zoomer;

  void MatchNow();
  void OnPhysicsStep() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Keeps its object's x within [leftDistance, rightDistance] of the target's x, each frame.
class XDistanceLimiter : public ZorvoBehaviour {
 public:
  engine::Ref<engine::Transform> target;
  float leftDistance = 0;
  float rightDistance = 0;

  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Disabling this component deactivates its object.
class DisableSelf : public engine::Component {
 public:
  void OnDisable() override;
};

/// Once every component is created, sets its object active unless `disableOnStart`.
class StartDisabler : public engine::Component {
 public:
  bool disableOnStart = true;

  void OnStart() override;
  void Fields(engine::FieldVisitor& v) override;
};

/// Moves a transform in its parent's space from where it is to a target over a time of
/// game time, with an easing (overshooting easings overshoot), then, once the time is up,
/// tells `OnReachedTarget`. Disabled while not moving.
class MoverOverTime : public engine::Component {
 public:
  engine::Ref<engine::Transform> transformToMove;
  EaseUtils::EaseType easeType = EaseUtils::EaseType::Linear;
  EaseUtils::EaseFunc easeFunction;
  /// Told when a timed move arrives: the calls data attaches, then the code's callback.
  std::vector<engine::PersistentCall> OnReachedTarget;
  std::function<void()> onReachedTargetCallback;
  float moveDuration = 0;
  float startTime = 0;
  engine::Vector2 sourcePosition;
  engine::Vector2 targetPosition;
  float z = 0;

  /// Moves to a world position (z = 0), converted into the parent's space.
  void MoveTo(engine::Vector2 worldPosition, float duration);
  /// Moves to a local position; a duration of 0 or less jumps there without telling.
  void MoveToLocal(engine::Vector2 localPosition, float duration);

  void OnCreate() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;
};

inline constexpr engine::EnumMember<RelativeToScreen::HorizontalEdge> kHorizontalEdgeMembers[] = {
    {"None", RelativeToScreen::HorizontalEdge::None},
    {"Left", RelativeToScreen::HorizontalEdge::Left},
    {"Right", RelativeToScreen::HorizontalEdge::Right}};
constexpr std::span<const engine::EnumMember<RelativeToScreen::HorizontalEdge>> EnumMembers(
    RelativeToScreen::HorizontalEdge) {
  return kHorizontalEdgeMembers;
}
inline constexpr engine::EnumMember<RelativeToScreen::VerticalEdge> kVerticalEdgeMembers[] = {
    {"None", RelativeToScreen::VerticalEdge::None},
    {"Bottom", RelativeToScreen::VerticalEdge::Bottom},
    {"Top", RelativeToScreen::VerticalEdge::Top}};
constexpr std::span<const engine::EnumMember<RelativeToScreen::VerticalEdge>> EnumMembers(
    RelativeToScreen::VerticalEdge) {
  return kVerticalEdgeMembers;
}

}  // namespace Zorvo
