#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

struct PhysicsWorldImpl;

/// The 2D physics of one engine world, over Box2D (whose objects stay inside this
/// class's implementation). The engine world owns one and steps it in every physics
/// step, after the components' OnPhysicsStep and the step callbacks, by the step's
/// length: a time scale of 0 runs no step, so the physics stands still with the game.
///
/// One step:
///   1. transforms moved by code (and velocity fields written) are given to the bodies;
///      bodies and colliders added, removed or changed since are built
///   2. Box2D steps; each moving body's transform and velocity fields follow it
///   3. the notices: for each pair of colliders that began touching, still touch or
///      stopped touching, begin, stay or end reaches every enabled component of both
///      colliders' objects (OnCollisionBegin/Stay/End, OnTriggerBegin/Stay/End when either
///      is a trigger); an exception in one is logged and ends that call only
///   4. bodies, colliders and joints removed during 1 to 3 leave the physics now, and
///      shapes changed during the notices are built again.
/// A pair of colliders one of which was destroyed gets no end notice. Pairs are followed
/// only while one side's object has an enabled component with a contact hook (so a
/// crowd of silent bodies costs no bookkeeping); a component that starts listening while
/// its collider already touches another hears a begin at the next step.
///
/// Box2D makes contacts only when one side is a dynamic body. Triggers are also
/// sensed between a kinematic body and a static or kinematic one: a kinematic (or
/// code-moved kinematic) object entering a static kill or alive zone gets its begin,
/// stay and end notices from this world's own overlap pass. Two static sides (colliders
/// without a body included) never sense each other, and solid kinematic and static
/// shapes never collide.
///
/// Queries take a caller's buffer and return how many entries they filled (at most its
/// size, never allocating): Box2D's candidates are tested against the exact shape, each
/// collider appears once, and colliders on layers outside `layerMask` are left out, as
/// are triggers when queriesHitTriggers is false.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// World units per second squared; (0, -9.81) by default.
  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);
  /// Whether queries report triggers (true by default).
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  /// Box2D's solver iterations per step (8 and 3 by default).
  void SetIterations(int velocityIterations, int positionIterations);

  /// Runs one step of `seconds` (the engine calls it; see above).
  void Step(float seconds);
  /// True while a step or its notices run.
  bool isStepping() const;
  /// Bodies in the simulation (those of colliders without a body included).
  std::size_t bodyCount() const;

  /// Colliders containing `point`.
  int OverlapPoint(Vector2 point, std::span<Ref<Collider2D>> results, uint32_t layerMask = kAllLayers);
  /// Colliders overlapping the circle.
  int OverlapCircle(Vector2 center, float radius, std::span<Ref<Collider2D>> results, uint32_t layerMask = kAllLayers);
  /// Colliders overlapping the box between two opposite corners.
  int OverlapArea(Vector2 cornerA, Vector2 cornerB, std::span<Ref<Collider2D>> results,
                  uint32_t layerMask = kAllLayers);
  /// Colliders the segment from `start` to `end` crosses, nearest first, each once (its
  /// nearest hit). A segment starting inside a shape does not hit that shape.
  int Linecast(Vector2 start, Vector2 end, std::span<RaycastHit2D> results, uint32_t layerMask = kAllLayers);

  /// Tells the physics that a component with contact hooks became live or stopped being
  /// live (the engine world calls it), so it looks again for whom to notify.
  void ListenersChanged();

  /// The implementation, for the physics components' own sources.
  PhysicsWorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine
