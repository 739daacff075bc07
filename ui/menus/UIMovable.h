#pragma once

#include <span>

#include "engine/core/Enum.h"
#include "engine/math/Vector.h"
#include "ui/menus/ZorvoUIBehaviour.h"

namespace Zorvo {

/// Slides one rect of the UI canvas in from a screen edge to its resting layout (0.4 s,
/// easing out with a small overshoot) and out again (0.25 s, easing in), on real time, so
/// slides go on while the game is paused. Off screen, the element is anchored to the edge
/// with its far side on it, just outside the parent. A slide stands still while the
/// object is inactive and, its clock being real time, catches up when it is active again.
class UIMovable : public ZorvoUIBehaviour {
 public:
  enum class ScreenEdge { None = 0, Left = 1, Top = 2, Right = 3, Bottom = 4 };

  /// Real seconds of a slide in and of a slide out.
  static constexpr float MOVE_IN_SECONDS = 0.4f;
  static constexpr float MOVE_OUT_SECONDS = 0.25f;

  /// The edge the element comes in from (layout data).
  ScreenEdge moveInFromEdge = ScreenEdge::None;
  /// The edge the element leaves by (layout data).
  ScreenEdge moveOutToEdge = ScreenEdge::None;

  /// The resting layout: anchored position, pivot, minimum and maximum anchors.
  engine::Vector2 originalPosition, originalPivot, originalAnchorMin, originalAnchorMax;
  /// The layout at the start of the running slide.
  engine::Vector2 sourcePosition, sourcePivot, sourceAnchorMin, sourceAnchorMax;
  /// The layout at its end.
  engine::Vector2 targetPosition, targetPivot, targetAnchorMin, targetAnchorMax;
  /// Real time (seconds since start-up) when the slide started.
  double transitionStartTime = 0;
  /// The slide's length in real seconds; 0 when no slide runs.
  float transitionTime = 0;
  /// The running or last slide goes in.
  bool isMovingIn = false;
  /// Set when a slide in has finished, cleared when a slide out starts.
  bool isOnScreen = false;
  /// The object is deactivated at the end of a slide out (and by an unforced Hide).
  bool shouldHide = true;
  /// Move-ins that found the element on screen while a popup was being shown; each
  /// cancels one later move-out.
  int timesReshown = 0;

  /// Slides in from `moveInFromEdge`; true when that edge is not None.
  bool MoveIn();
  /// Slides out to `moveOutToEdge`; true when a slide started and that edge is not None.
  bool MoveOut(bool hide);
  /// Slides in from the edge (a slide out running is reversed from where it is).
  void MoveInFrom(ScreenEdge edge);
  /// Slides out to the edge; false when nothing started (a re-show cancelled it, or a
  /// slide out runs already).
  bool MoveOutTo(ScreenEdge edge, bool hide);
  /// Deactivates the object when `shouldHide` or `force`.
  void Hide(bool force);
  /// True while a slide runs.
  bool IsMoving() const { return transitionTime > 0; }
  /// Makes the rect's current layout the resting one.
  void ResetOriginalTransform();

  /// The position with the off-screen value of the edge.
  static engine::Vector2 SetPositionToEdge(engine::Vector2 position, ScreenEdge edge);
  /// The pivot with the off-screen value of the edge.
  static engine::Vector2 SetPivotToEdge(engine::Vector2 pivot, ScreenEdge edge);
  /// The anchor with the off-screen value of the edge.
  static engine::Vector2 SetAnchorToEdge(engine::Vector2 anchor, ScreenEdge edge);

  void OnCreate() override;
  void OnUpdate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SetSourceToCurrent();
  void Apply(engine::Vector2 position, engine::Vector2 pivot, engine::Vector2 anchorMin, engine::Vector2 anchorMax);
};

inline constexpr engine::EnumMember<UIMovable::ScreenEdge> kScreenEdgeMembers[] = {
    {"None", UIMovable::ScreenEdge::None},
    {"Left", UIMovable::ScreenEdge::Left},
    {"Top", UIMovable::ScreenEdge::Top},
    {"Right", UIMovable::ScreenEdge::Right},
    {"Bottom", UIMovable::ScreenEdge::Bottom}};
constexpr std::span<const engine::EnumMember<UIMovable::ScreenEdge>> EnumMembers(UIMovable::ScreenEdge) {
  return kScreenEdgeMembers;
}

}  // namespace Zorvo
