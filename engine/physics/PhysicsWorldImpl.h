#pragma once

// Private to the sources of engine/physics: Box2D's objects behind PhysicsWorld. No
// header outside this folder includes it, so Box2D's headers stay out of the engine's.

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"

namespace engine {

constexpr float kDegreesToRadians = 0.017453292519943295f;
constexpr float kRadiansToDegrees = 57.29577951308232f;

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

/// One Rigidbody2D in the simulation.
struct BodyEntry {
  Ref<Rigidbody2D> owner;
  b2Body* body = nullptr;
  Vector2 lastPosition;  // the transform as this world last saw or wrote it
  float lastRotation = 0;
  // The transform's count of local changes when this world last saw or wrote it. While
  // countTellsMoves (a plain root transform, whose local place is its world place), an
  // equal count means it has not moved since.
  uint64_t lastLocalChanges = 0;
  float lastLocalZ = 0;  // the local depth as last read, which a pose written back keeps
  bool countTellsMoves = false;
  bool enabled = false;             // as last given to Box2D (the body's simulated)
  b2BodyType type = b2_staticBody;  // as last given to Box2D
  Vector2 lastVelocity;             // the velocity fields as this world last wrote them
  float lastAngularVelocity = 0;
  Vector2 moveTarget;  // MovePosition / MoveRotation waiting for the next step
  float rotationTarget = 0;
  bool movePending = false;
  bool rotationPending = false;
  bool massDirty = true;
  bool live = false;
};

/// One Collider2D in the simulation.
struct ColliderEntry {
  Ref<Collider2D> owner;
  uint64_t id = 0;    // the collider's identity (object slot and generation)
  int32_t body = -1;  // its body's entry, or -1 for its own static body
  b2Body* ownBody = nullptr;
  std::vector<b2Fixture*> fixtures;
  Vector2 lastPosition;  // for its own static body: the transform last seen
  float lastRotation = 0;
  bool dirty = true;  // shape to build
  bool live = false;
  bool listens = false;  // its object has an enabled component with contact hooks (this step)
};

/// One WheelJoint2D.
struct JointEntry {
  Ref<WheelJoint2D> owner;
  b2WheelJoint* joint = nullptr;
  int32_t bodyA = -1, bodyB = -1;
  bool dirty = true;
  bool live = false;
};

/// A pair of colliders touching after a step (ids in increasing order), with what its
/// notices report, taken before any notice runs.
struct ContactPair {
  uint64_t a = 0, b = 0;
  int32_t entryA = -1, entryB = -1;
  bool trigger = false;
  int count = 0;
  Vector2 points[2];
  float separations[2] = {0, 0};
  Vector2 normal;            // from a towards b
  Vector2 relativeVelocity;  // b's velocity minus a's
};

/// The relative velocity of a pair when Box2D found it touching, before the solver ran.
struct BeginVelocity {
  uint64_t a = 0, b = 0;
  Vector2 relativeVelocity;
};

/// A body one step gives back to its transform, with its component and transform looked
/// up once by the pass before Box2D steps. Valid only inside that step: no game code runs
/// between the two passes, and the list is emptied before the notices.
struct StepBody {
  int32_t entry;
  Rigidbody2D* rb;
  Transform* transform;
  bool root;
};

struct Notice {
  enum Kind : uint8_t { Begin, Stay, End } kind;
  ContactPair pair;
};

struct PhysicsWorldImpl final : b2ContactListener {
  PhysicsWorldImpl();

  b2World world;
  std::vector<BodyEntry> bodies;
  std::vector<ColliderEntry> colliders;
  std::vector<JointEntry> joints;
  std::vector<int32_t> freeBodies, freeColliders, freeJoints;
  std::vector<int32_t> doomedBodies, doomedColliders, doomedJoints;
  std::vector<ContactPair> previous, current;
  std::vector<BeginVelocity> begins;
  std::vector<Notice> notices;
  // The entries the step walks, so it does not visit every collider: those whose objects
  // hear contacts (rebuilt with `listens`) and those with their own static body (rebuilt
  // when one is made). Stale entries are skipped by their checks.
  std::vector<int32_t> listenerEntries, ownBodyEntries;
  // Scratch lists of one step (capacity kept, so a step allocates nothing): the bodies
  // whose poses go back to their transforms, and the kinematic bodies.
  std::vector<StepBody> stepBodies;
  std::vector<int32_t> kinematicEntries;
  bool ownBodiesDirty = true;
  struct RayHit {
    int32_t entry;
    Vector2 point, normal;
    float fraction;
  };
  std::vector<RayHit> rayHits;
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
  bool busy = false;  // a step or its notices run
  bool inBox2DStep = false;
  bool attachDirty = true;  // colliders must look for their nearest body again
  bool jointsDirty = true;
  bool buildPending = true;    // some shape or mass waits to be built
  bool listenersDirty = true;  // who hears contact notices may have changed
  float stepSeconds = 0.02f;

  // ---- the components' side ----
  int32_t AddBody(Rigidbody2D& body);
  void RemoveBody(int32_t entry);
  int32_t AddCollider(Collider2D& collider);
  void RemoveCollider(int32_t entry);
  int32_t AddJoint(WheelJoint2D& joint);
  void RemoveJoint(int32_t entry);
  void ApplyBodySettings(BodyEntry& e);
  /// Builds what is pending (attachments, shapes, masses, joints), unless a step or its
  /// notices run: then it waits for the end of the step.
  void Prepare();
  void PrepareNow();

  // ---- the step ----
  void Step(float seconds);
  void SyncIn(float seconds);
  void SyncOut();
  void CollectPairs();
  void FindListeners();
  void SenseKinematicTriggers();
  void Diff();
  void Deliver();
  void DeliverTo(const Notice& notice, bool toA);
  void Flush();

  // ---- building ----
  void ResolveAttachments();
  void BuildCollider(int32_t index);
  void DropFixtures(ColliderEntry& e);
  void ApplyMass(BodyEntry& e);
  void BuildJoint(JointEntry& e);
  void DropJoint(JointEntry& e);

  /// The live collider entry of a fixture, or nullptr.
  ColliderEntry* EntryOf(b2Fixture* fixture);
  static int32_t EntryIndexOf(b2Fixture* fixture) { return static_cast<int32_t>(fixture->GetUserData().pointer) - 1; }
  /// Whether a query may report this collider.
  bool Admits(const ColliderEntry& e, bool isSensor, uint32_t layerMask) const;

  void BeginContact(b2Contact* contact) override;
};

}  // namespace engine
