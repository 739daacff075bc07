#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "gameplay/effects/Effect.h"
#include "gameplay/effects/TargetPoint.h"

namespace Zorvo {

/// An effect laid along a line between two target points.
class LineBasedEffect : public Effect {
 public:
  engine::Ref<engine::Transform> movedObject;
  TargetPoint origin;
  TargetPoint destination;

  /// Puts movedObject at origin's position (z 0): as its world position when the origin
  /// is relative to the world, else as its local position.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;

 protected:
  /// destination's position as a world position: relative to `from` unless the
  /// destination is relative to the world.
  engine::Vector2 DestinationFrom(engine::Vector2 from);
};

/// Draws a two-point line (an aim or shot line) from the effect's object to the
/// destination, for a number of frames or for good.
class LineRendererEffect : public LineBasedEffect {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;
  /// Frames between the play and the line's showing.
  int frameDelay = 0;
  /// Frames the line is shown.
  int durationInFrames = 1;
  /// The line only gets its points; its renderer is never switched.
  bool alwaysEnabled = false;
  engine::Vector2 cachedStartPoint;
  engine::Vector2 cachedEndPoint;

  /// Places movedObject, takes the start (the effect object's world position) and the end
  /// point; with alwaysEnabled sets the line's two points (z 0) at once. Otherwise hides
  /// the line and, on a routine of this effect, shows it with those points after
  /// frameDelay frames for durationInFrames frames: with the defaults during the frame
  /// of the play only. The routine stops when the effect's object is switched off.
  void Play() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine ShowLine(engine::Ref<LineRendererEffect> effect, engine::Vector2 start, engine::Vector2 end);
  void SetPoints(engine::Vector2 start, engine::Vector2 end);
};

/// Moves an object from the origin to the destination over a number of frames, with its
/// trail shown for the flight.
class MoveOverLineEffect : public LineBasedEffect {
 public:
  /// Frames between the play and the start of the movement.
  int frameDelay = 0;
  /// Frames from the start to the end point; taken as at least 1.
  int movementDurationInFrames = 1;
  /// The object is moved by its local position (else its world position).
  bool moveLocalPos = false;
  engine::Vector2 cachedStartTarget;
  engine::Vector2 cachedEndTarget;
  /// movedObject's trail renderer, found when created (not serialised).
  engine::Ref<engine::TrailRenderer> trailRenderer;

  /// Places movedObject, takes its start and end points and moves it on a routine of
  /// this effect: the trail on; the object at the start in frame frameDelay after the
  /// play and at the end movementDurationInFrames frames later; one frame after that
  /// the trail off and cleared. The routine stops when the effect's object is switched
  /// off, leaving the object and trail as they are.
  void Play() override;
  /// Takes movedObject's trail renderer and switches it off.
  void OnCreate() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  static engine::Routine Move(engine::Ref<MoveOverLineEffect> effect, engine::Vector2 start, engine::Vector2 end);
};

}  // namespace Zorvo
