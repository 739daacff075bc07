/*
 * Runs a Box2D world in step with the engine's transforms and turns its contacts into begin, stay
 * and end notices. Bodies, colliders and joints register into slot tables and are marked by flags;
 * the Box2D objects for colliders and joints are built later, by Prepare. A step copies transforms
 * and velocities in, lets Box2D solve, copies the results out, compares the touching pairs with
 * the last step's and calls the components' hooks. Removals during a step wait until it ends, so
 * indices held by its notices stay valid. Queries prepare first and then filter Box2D's
 * candidates.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

// Puts the slot in the upper 32 bits and the generation below, so slot 3 at generation 2 becomes 3
// * 2^32 + 2. An object that later takes the same slot gets another id, which is how stale pairs
// are recognised.
uint64_t IdOf(const Object& o) { return (static_cast<uint64_t>(o.slotIndex()) << 32) | o.slotGeneration(); }

// Reuses the last freed slot, reset to defaults, or grows the table. Indices stay stable for the
// entry's life, but growing may move the elements, so a reference into a table must not be held
// across a registration.
template <class T>
int32_t TakeSlot(std::vector<T>& table, std::vector<int32_t>& freeList) {
  if (!freeList.empty()) {
    int32_t index = freeList.back();
    freeList.pop_back();
    table[static_cast<std::size_t>(index)] = T{};
    return index;
  }
  table.emplace_back();
  return static_cast<int32_t>(table.size() - 1);
}

// Works on pairs stored with the smaller id in a; whoever makes a pair must swap its sides to keep
// that order, or one contact could appear as two different pairs.
bool PairLess(const ContactPair& x, const ContactPair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
bool SamePair(const ContactPair& x, const ContactPair& y) { return x.a == y.a && x.b == y.b; }

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

/// A convex polygon Box2D accepts as it is: 3 to 8 corners apart by more than its weld distance and
/// an area clearly above zero (Box2D turns a degenerate polygon into a unit box).
bool UsablePolygon(const std::vector<b2Vec2>& polygon) {
  if (polygon.size() < 3 || polygon.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) return false;
  // With Box2D's default slop of 0.005, corners 0.0025 or less apart are refused. Squared
  // distances are compared, hence the squared limit.
  const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
  for (std::size_t i = 0; i < polygon.size(); ++i)
    for (std::size_t j = i + 1; j < polygon.size(); ++j)
      if (b2DistanceSquared(polygon[i], polygon[j]) <= weld) return false;
  float area = 0;
  // Sums a fan of triangles from the first corner, each as twice its signed area. A 1 x 1 box
  // gives 1 + 1 = 2, halved below to 1; the absolute value lets a mirrored, clockwise outline
  // pass.
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) area += Cross(polygon[0], polygon[i], polygon[i + 1]);
  return std::fabs(area) * 0.5f > 1e-6f;
}

/// Logs why a collider gets no physics shape, naming its object.
void NoShape(const Collider2D& c, const std::string& why) {
  Log::Error(TypeRegistry::NameOf(c) + " of \"" + c.sceneObject().Path() + "\": " + why + "; it gets no physics shape");
}

std::string Where(const Component& c) { return "\"" + c.sceneObject().Path() + "\" (" + TypeRegistry::NameOf(c) + ")"; }

// Stops an exception at the hook that threw it, so the remaining hooks still run. Step clears busy
// with a plain assignment, so an exception escaping from here would leave the world marked as
// stepping.
void CallContactHook(Component& c, const char* hook, auto&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Exception(e, std::string(hook) + " of " + (c.slotIndex() != 0 ? Where(c) : std::string("a component")));
  } catch (...) {
    Log::ExceptionEntry("UnknownException", "a non-standard exception was thrown", hook);
  }
}

// Lets a lambda serve as a Box2D query callback through a function pointer and a pointer to the
// lambda. It borrows the lambda, which must outlive the query; returning false from it ends the
// search.
struct FixtureQuery final : b2QueryCallback {
  template <class F>
  explicit FixtureQuery(F& f)
      : report([](void* self, b2Fixture* fx) { return (*static_cast<F*>(self))(fx); }), self(&f) {}
  bool ReportFixture(b2Fixture* fixture) override { return report(self, fixture); }
  bool (*report)(void*, b2Fixture*);
  void* self;
};

}  // namespace

// ---- records ----

const ContactPoint2D& Collision2D::GetContact(int index) const {
  // End notices have a count of 0, so any index throws for them.
  if (index < 0 || index >= contactCount)
    throw std::out_of_range("contact point " + std::to_string(index) + " of " + std::to_string(contactCount));
  return contacts[index];
}

Ref<Rigidbody2D> RaycastHit2D::rigidbody() const {
  if (Collider2D* c = collider.Get()) return c->attachedRigidbody();
  return {};
}

// ---- the world ----

PhysicsWorldImpl::PhysicsWorldImpl() : world(b2Vec2(0.0f, -9.81f)) {
  // Box2D keeps this raw pointer, so the object must stay at one address; PhysicsWorld holds it
  // through a unique_ptr.
  world.SetContactListener(this);
  previous.reserve(64);
  current.reserve(64);
  notices.reserve(64);
  begins.reserve(64);
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // The components have gone before the engine world drops its physics; Box2D frees
  // what is left with its world.
  impl_->world.SetContactListener(nullptr);
}

Vector2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }
bool PhysicsWorld::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }
void PhysicsWorld::SetIterations(int velocityIterations, int positionIterations) {
  // Both numbers are checked before either is stored, so a refused call changes nothing.
  if (velocityIterations < 1 || positionIterations < 1)
    throw std::invalid_argument("solver iterations must be at least 1, got " + std::to_string(velocityIterations) +
                                " and " + std::to_string(positionIterations));
  impl_->velocityIterations = velocityIterations;
  impl_->positionIterations = positionIterations;
}
void PhysicsWorld::Step(float seconds) { impl_->Step(seconds); }
// True for the whole step, including the hooks called at its end, and not just while Box2D solves.
bool PhysicsWorld::isStepping() const { return impl_->busy; }
// Just marks the listener list as stale. Inside a step it also stops DeliverTo from skipping
// colliders on the strength of the old list.
void PhysicsWorld::ListenersChanged() { impl_->listenersDirty = true; }
std::size_t PhysicsWorld::bodyCount() const { return static_cast<std::size_t>(impl_->world.GetBodyCount()); }

// ---- registration ----

int32_t PhysicsWorldImpl::AddBody(Rigidbody2D& rb) {
  int32_t index = TakeSlot(bodies, freeBodies);
  BodyEntry& e = bodies[static_cast<std::size_t>(index)];
  e.owner = Ref<Rigidbody2D>(&rb);
  e.live = true;
  Transform& t = rb.transform();
  // The place given to Box2D is remembered, so SyncIn can later tell a transform moved by code
  // from one that is still where the body left it.
  e.lastPosition = t.position().xy();
  e.lastRotation = t.rotation();
  b2BodyDef def;
  def.position = ToB2(e.lastPosition);
  def.angle = e.lastRotation * kDegreesToRadians;
  // Shifted by one so that slot 0 differs from Box2D's default user data of 0.
  def.userData.pointer = static_cast<uintptr_t>(index) + 1;
  e.body = world.CreateBody(&def);
  // Must come before the velocities: the definition makes a static body, and Box2D ignores a
  // velocity set on a static body.
  ApplyBodySettings(e);
  e.body->SetLinearVelocity(ToB2(rb.velocity));
  e.body->SetAngularVelocity(rb.angularVelocity * kDegreesToRadians);
  e.lastVelocity = rb.velocity;
  e.lastAngularVelocity = rb.angularVelocity;
  // Colliders on this object or below it may now belong to the new body, and a joint may have been
  // waiting for it.
  attachDirty = true;
  jointsDirty = true;
  return index;
}

void PhysicsWorldImpl::ApplyBodySettings(BodyEntry& e) {
  Rigidbody2D* rb = e.owner.Get();
  if (!rb || !e.body) return;
  b2BodyType type = rb->bodyType_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                    : rb->bodyType_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                  : b2_staticBody;
  // Changed only when different, because Box2D drops the body's contacts on a change of type; the
  // same goes for enabling below.
  if (e.body->GetType() != type) e.body->SetType(type);
  e.type = type;
  e.body->SetLinearDamping(rb->linearDrag_);
  e.body->SetAngularDamping(rb->angularDrag_);
  e.body->SetGravityScale(rb->gravityScale_);
  e.body->SetFixedRotation(rb->freezeRotation_);
  if (e.body->IsEnabled() != rb->simulated_) e.body->SetEnabled(rb->simulated_);
  e.enabled = rb->simulated_;
  e.massDirty = true;
  buildPending = true;
  // Last, because changing the type or the fixed rotation makes Box2D work out the mass from the
  // shapes again, overwriting the one set here.
  ApplyMass(e);
}

void PhysicsWorldImpl::ApplyMass(BodyEntry& e) {
  Rigidbody2D* rb = e.owner.Get();
  if (!rb || !e.body) return;
  e.massDirty = false;
  // Static and kinematic bodies have no mass in Box2D. A later change to dynamic comes back here
  // through ApplyBodySettings.
  if (e.body->GetType() != b2_dynamicBody) return;
  // Brings back the mass, centre and inertia that follow from the fixtures; without it the scaling
  // below would start from the values set last time.
  e.body->ResetMassData();
  b2MassData md;
  e.body->GetMassData(&md);
  const float mass = rb->mass_;
  if (md.mass > 0) {
    // Box2D gives the inertia about the body's origin, so it is moved to the centre of mass,
    // scaled by the mass ratio and moved back. With shapes of mass 2, inertia 5 and the centre 1
    // away, the part about the centre is 3; for a mass of 4 the result is 3 * 2 + 4 * 1 = 10.
    const float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
    md.I = centreInertia * (mass / md.mass) + mass * b2Dot(md.center, md.center);
  } else {
    md.center.SetZero();
    // Without any shape mass there is no inertia to scale: the body keeps its mass but contacts
    // and torques do not turn it.
    md.I = 0;
  }
  md.mass = mass;
  e.body->SetMassData(&md);
}

void PhysicsWorldImpl::RemoveBody(int32_t index) {
  BodyEntry& e = bodies[static_cast<std::size_t>(index)];
  if (!e.live) return;
  // The entry counts as gone from here on, though its Box2D body lives until Flush. A second
  // removal of the same index returns above, so no slot is freed twice.
  e.live = false;
  doomedBodies.push_back(index);
  attachDirty = true;
  jointsDirty = true;
  if (!busy) Flush();
}

int32_t PhysicsWorldImpl::AddCollider(Collider2D& c) {
  int32_t index = TakeSlot(colliders, freeColliders);
  ColliderEntry& e = colliders[static_cast<std::size_t>(index)];
  e.owner = Ref<Collider2D>(&c);
  e.id = IdOf(c);
  e.live = true;
  e.dirty = true;
  // Differs from both -1 (static on its own) and any body index, so the first ResolveAttachments
  // always sees a change and has the collider built.
  e.body = -2;  // not yet attached
  attachDirty = true;
  buildPending = true;
  listenersDirty = true;
  return index;
}

void PhysicsWorldImpl::RemoveCollider(int32_t index) {
  ColliderEntry& e = colliders[static_cast<std::size_t>(index)];
  if (!e.live) return;
  e.live = false;
  // The listener list holds slot indices, so it must be made again before the slot serves another
  // collider.
  listenersDirty = true;
  doomedColliders.push_back(index);
  if (!busy) Flush();
}

int32_t PhysicsWorldImpl::AddJoint(WheelJoint2D& j) {
  int32_t index = TakeSlot(joints, freeJoints);
  JointEntry& e = joints[static_cast<std::size_t>(index)];
  e.owner = Ref<WheelJoint2D>(&j);
  e.live = true;
  e.dirty = true;
  jointsDirty = true;
  return index;
}

void PhysicsWorldImpl::RemoveJoint(int32_t index) {
  JointEntry& e = joints[static_cast<std::size_t>(index)];
  if (!e.live) return;
  e.live = false;
  doomedJoints.push_back(index);
  if (!busy) Flush();
}

// Destroys what was removed and hands the slots back for reuse. Joints go first, then colliders,
// then bodies, so each fixture and joint is destroyed while its body still exists. It must not run
// while notices are being delivered, because a freed slot could then be taken by a newcomer.
void PhysicsWorldImpl::Flush() {
  for (int32_t index : doomedJoints) {
    JointEntry& e = joints[static_cast<std::size_t>(index)];
    DropJoint(e);
    e = JointEntry{};
    freeJoints.push_back(index);
  }
  doomedJoints.clear();
  for (int32_t index : doomedColliders) {
    ColliderEntry& e = colliders[static_cast<std::size_t>(index)];
    DropFixtures(e);
    if (e.ownBody) world.DestroyBody(e.ownBody);
    e = ColliderEntry{};
    freeColliders.push_back(index);
  }
  doomedColliders.clear();
  for (int32_t index : doomedBodies) {
    BodyEntry& e = bodies[static_cast<std::size_t>(index)];
    // Box2D takes the body's fixtures and joints with it: forget them first.
    for (ColliderEntry& c : colliders)
      if (c.body == index) {
        c.fixtures.clear();
        c.body = -2;
        c.dirty = true;
        buildPending = true;
      }
    for (JointEntry& j : joints)
      if (j.joint && (j.bodyA == index || j.bodyB == index)) {
        j.joint = nullptr;
        j.dirty = true;
      }
    if (e.body) world.DestroyBody(e.body);
    // If the component was registered again while the removal waited, its entry_ is already a
    // newer index and must be kept.
    if (Rigidbody2D* rb = e.owner.Get(); rb && rb->entry_ == index) rb->entry_ = -1;
    e = BodyEntry{};
    freeBodies.push_back(index);
  }
  doomedBodies.clear();
}

// ---- building ----

void PhysicsWorldImpl::DropFixtures(ColliderEntry& e) {
  for (b2Fixture* f : e.fixtures) f->GetBody()->DestroyFixture(f);
  // Box2D may work the mass out anew when a fixture goes, so the body is marked to get its
  // configured mass back.
  if (!e.fixtures.empty() && e.body >= 0) bodies[static_cast<std::size_t>(e.body)].massDirty = true;
  e.fixtures.clear();
  buildPending = true;
}

// Finds the owning body of each collider by walking from its object towards the root; the nearest
// object with a registered body wins, and -1 means none was found. It looks at every live
// collider, because one body added or removed can change the owner of many.
void PhysicsWorldImpl::ResolveAttachments() {
  attachDirty = false;
  for (ColliderEntry& e : colliders) {
    if (!e.live) continue;
    Collider2D* c = e.owner.Get();
    if (!c) continue;
    int32_t target = -1;
    for (Ref<SceneObject> o(&c->sceneObject()); SceneObject* so = o.Get(); o = so->parent()) {
      bool found = false;
      // A body waiting for removal is not live, so the search passes it and goes on up the
      // hierarchy.
      for (auto& rb : so->GetComponents<Rigidbody2D>())
        if (rb->entry_ >= 0 && bodies[static_cast<std::size_t>(rb->entry_)].live) {
          target = rb->entry_;
          found = true;
          break;
        }
      if (found) break;
    }
    // Same owner as before: the fixtures and their contacts stay as they are.
    if (target == e.body) continue;
    // Before e.body changes, so that the old body is the one marked for a mass update.
    DropFixtures(e);
    // The private static body is needed just while the collider has no Rigidbody2D; left in place,
    // it would be an empty body in the world.
    if (target >= 0 && e.ownBody) {
      world.DestroyBody(e.ownBody);
      e.ownBody = nullptr;
    }
    e.body = target;
    e.dirty = true;
    buildPending = true;
  }
}

// Replaces the collider's fixtures with new ones made from its present settings. The owning body
// must be known by now, as a negative index is taken to mean a static collider with a body of its
// own. Input that gives no usable shape is logged and leaves the collider registered without
// fixtures.
void PhysicsWorldImpl::BuildCollider(int32_t index) {
  ColliderEntry& e = colliders[static_cast<std::size_t>(index)];
  e.dirty = false;
  Collider2D* c = e.owner.Get();
  if (!c) return;
  DropFixtures(e);
  Transform& t = c->transform();
  b2Body* body = nullptr;
  if (e.body >= 0) {
    body = bodies[static_cast<std::size_t>(e.body)].body;
  } else {
    // The private body stands where the transform is, and the place is remembered so SyncIn moves
    // it just when the transform has changed.
    e.lastPosition = t.position().xy();
    e.lastRotation = t.rotation();
    if (!e.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = ToB2(e.lastPosition);
      def.angle = e.lastRotation * kDegreesToRadians;
      e.ownBody = world.CreateBody(&def);
      ownBodiesDirty = true;
    } else {
      e.ownBody->SetTransform(ToB2(e.lastPosition), e.lastRotation * kDegreesToRadians);
    }
    body = e.ownBody;
  }
  // Local outline point -> the body's local space, through the transform (scale included).
  auto toBody = [&](Vector2 p) {
    // Goes through world space because the collider may sit on a child of the body's object. With
    // object and unrotated body both at (10, 0), scale 2 and offset (1, 0), the point (0.5, 0)
    // lands at (13, 0) in the world and (3, 0) in the body.
    Vector3 w = t.TransformPoint(Vector3(p + c->offset_));
    return body->GetLocalPoint(b2Vec2(w.x, w.y));
  };
  b2FixtureDef def;
  def.density = c->density_;
  def.friction = c->friction_;
  def.restitution = c->bounciness_;
  def.isSensor = c->isTrigger_;
  def.userData.pointer = static_cast<uintptr_t>(index) + 1;
  auto add = [&](const b2Shape& shape) {
    def.shape = &shape;
    e.fixtures.push_back(body->CreateFixture(&def));
  };
  if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
    b2CircleShape shape;
    shape.m_p = toBody({0, 0});
    Vector3 s = t.lossyScale();
    // A Box2D circle cannot become an ellipse, so the larger scale counts, without its sign for
    // mirrored objects: radius 0.5 at scale (2, -3) gives 1.5.
    shape.m_radius = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    if (shape.m_radius > 0) {
      add(shape);
    } else {
      NoShape(*c, "the radius " + std::to_string(circle->radius()) + " is not positive");
    }
  } else if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
    Vector2 h = box->size() * 0.5f;
    // Each corner is transformed on its own, so rotation relative to the body and uneven scale are
    // part of the shape.
    std::vector<b2Vec2> corners{toBody({-h.x, -h.y}), toBody({h.x, -h.y}), toBody({h.x, h.y}), toBody({-h.x, h.y})};
    if (UsablePolygon(corners)) {
      b2PolygonShape shape;
      shape.Set(corners.data(), 4);
      add(shape);
    } else {
      NoShape(*c, "the size " + std::to_string(box->size().x) + " x " + std::to_string(box->size().y) + " has no area");
    }
  } else if (auto* polygon = dynamic_cast<PolygonCollider2D*>(c)) {
    std::vector<Vector2> outline;
    outline.reserve(polygon->points().size());
    // Converted before the cut, so the tolerances apply to the outline at its final scale.
    for (Vector2 p : polygon->points()) outline.push_back(FromB2(toBody(p)));
    auto convexes = DecomposeConvex(outline, b2_maxPolygonVertices);
    if (convexes.empty()) NoShape(*c, "the outline has fewer than 3 usable points");
    std::vector<b2Vec2> corners;
    for (const auto& convex : convexes) {
      corners.clear();
      for (Vector2 p : convex) corners.push_back(ToB2(p));
      // Pieces too small or thin for Box2D are left out and the others still form the shape.
      if (!UsablePolygon(corners)) continue;
      b2PolygonShape shape;
      shape.Set(corners.data(), static_cast<int32>(corners.size()));
      add(shape);
    }
  } else if (auto* edge = dynamic_cast<EdgeCollider2D*>(c)) {
    const auto& points = edge->points();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      b2Vec2 a = toBody(points[i]), b = toBody(points[i + 1]);
      // Segments no longer than Box2D's slop, 0.005 by default, are too short to collide with
      // reliably.
      if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) continue;
      b2EdgeShape shape;
      shape.SetTwoSided(a, b);
      add(shape);
    }
    if (e.fixtures.empty()) NoShape(*c, "the line has no segment of any length");
  }
  // New fixtures can change the mass Box2D uses. Marking the body lets PrepareNow restore it once,
  // however many of its colliders were rebuilt.
  if (e.body >= 0) bodies[static_cast<std::size_t>(e.body)].massDirty = true;
}

void PhysicsWorldImpl::DropJoint(JointEntry& e) {
  if (e.joint) world.DestroyJoint(e.joint);
  e.joint = nullptr;
}

// Leaves the entry without a joint when an end is missing, is not registered or equals the other
// end. PrepareNow tries such entries again whenever jointsDirty is set, which AddBody does, so the
// order in which the two bodies appear does not matter.
void PhysicsWorldImpl::BuildJoint(JointEntry& e) {
  e.dirty = false;
  DropJoint(e);
  WheelJoint2D* j = e.owner.Get();
  if (!j) return;
  auto own = j->GetComponent<Rigidbody2D>();
  Rigidbody2D* other = j->connectedBody_.Get();
  if (!own || !other || own.Get() == other || own->entry_ < 0 || other->entry_ < 0) return;
  BodyEntry& a = bodies[static_cast<std::size_t>(own->entry_)];
  BodyEntry& b = bodies[static_cast<std::size_t>(other->entry_)];
  if (!a.live || !b.live) return;
  b2WheelJointDef def;
  def.bodyA = a.body;
  def.bodyB = b.body;
  def.localAnchorA = ToB2(j->anchor);
  def.localAnchorB = ToB2(j->connectedAnchor);
  const float angle = j->suspensionAngle * kDegreesToRadians;
  def.localAxisA.Set(std::cos(angle), std::sin(angle));
  def.enableMotor = j->useMotor_;
  def.motorSpeed = j->motorSpeed_ * kDegreesToRadians;
  def.maxMotorTorque = j->maxMotorTorque_;
  // Turns frequency and damping ratio into a spring constant and a damper using the masses of both
  // bodies, so the masses must be settled before joints are built.
  b2LinearStiffness(def.stiffness, def.damping, j->suspensionFrequency, j->suspensionDampingRatio, a.body, b.body);
  e.bodyA = own->entry_;
  e.bodyB = other->entry_;
  e.joint = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
}

void PhysicsWorldImpl::Prepare() {
  // During a step this does nothing, so a query made from a contact hook sees the shapes as they
  // were stepped.
  if (!busy) PrepareNow();
}

// Brings the Box2D objects up to date with the flags, in an order that matters: owners first,
// since a shape is built in its body's space; then shapes, which disturb the masses; then masses;
// then joints, whose springs are computed from the masses.
void PhysicsWorldImpl::PrepareNow() {
  if (!attachDirty && !buildPending && !jointsDirty) return;
  // Cleared before the work, because the calls below may set it again.
  buildPending = false;
  if (attachDirty) ResolveAttachments();
  for (std::size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i].live && colliders[i].dirty && colliders[i].body != -2) BuildCollider(static_cast<int32_t>(i));
  for (BodyEntry& b : bodies)
    if (b.live && b.massDirty) ApplyMass(b);
  if (jointsDirty) {
    jointsDirty = false;
    for (JointEntry& j : joints)
      if (j.live && (j.dirty || !j.joint)) BuildJoint(j);
  }
}

// ---- the step ----

void PhysicsWorldImpl::SyncIn(float seconds) {
  // Copies into Box2D what code changed since the last step. Each value is compared with the one
  // last exchanged, so an untouched body is not disturbed and can stay asleep.
  stepBodies.clear();
  kinematicEntries.clear();
  for (std::size_t index = 0; index < bodies.size(); ++index) {
    BodyEntry& e = bodies[index];
    if (!e.live) continue;
    Rigidbody2D* rb = e.owner.Get();
    if (!rb) continue;
    const SceneObject& object = rb->sceneObject();
    Transform& t = object.transform();
    const bool root = !object.parent().IsSet();  // a root's local place is its world place
    // A root whose local state has not changed since this world last saw it is where the
    // body left it: only a transform moved by code (or a child's) is read and compared.
    if (!e.countTellsMoves || !root || t.localChanges() != e.lastLocalChanges) {
      const Vector3 local = t.localPosition();
      const Vector2 p = root ? local.xy() : t.position().xy();
      const float r = root ? t.localRotation() : t.rotation();
      // Box2D knows no z, so a root's depth is kept here for SyncOut to write back with the new x
      // and y.
      e.lastLocalZ = local.z;
      if (p != e.lastPosition || r != e.lastRotation) {
        e.body->SetTransform(ToB2(p), r * kDegreesToRadians);
        // SetTransform does not wake a body: one moved off its support would hang in the air, and
        // SyncOut skips sleepers.
        e.body->SetAwake(true);
        e.lastPosition = p;
        e.lastRotation = r;
      }
      // A rect transform derives its local place from its anchors, so its count says less.
      e.countTellsMoves = root && !object.hasRectTransform();
      e.lastLocalChanges = t.localChanges();
    }
    if (e.type == b2_staticBody) continue;
    if (e.type == b2_kinematicBody) kinematicEntries.push_back(static_cast<int32_t>(index));
    // Setting a nonzero velocity wakes a Box2D body, so it is passed on just when code has changed
    // it.
    if (rb->velocity != e.lastVelocity) {
      e.body->SetLinearVelocity(ToB2(rb->velocity));
      e.lastVelocity = rb->velocity;
    }
    if (rb->angularVelocity != e.lastAngularVelocity) {
      e.body->SetAngularVelocity(rb->angularVelocity * kDegreesToRadians);
      e.lastAngularVelocity = rb->angularVelocity;
    }
    // A pending move becomes the velocity that covers the way in this one step: from x = 1 to 1.5
    // in 0.02 s takes 25 units per second. SyncOut puts the former velocity back.
    if (e.movePending) e.body->SetLinearVelocity(ToB2((e.moveTarget - e.lastPosition) / seconds));
    if (e.rotationPending) {
      // Takes the shorter way round: from 10 to 350 degrees the difference 340 becomes -20.
      float delta = std::remainder(e.rotationTarget - e.lastRotation, 360.0f);
      e.body->SetAngularVelocity(delta * kDegreesToRadians / seconds);
    }
    // Disabled bodies are left out, so SyncOut does not write to their transforms.
    if (e.enabled) stepBodies.push_back({static_cast<int32_t>(index), rb, &t, root});
  }
  if (ownBodiesDirty) {
    ownBodiesDirty = false;
    ownBodyEntries.clear();
    for (std::size_t i = 0; i < colliders.size(); ++i)
      if (colliders[i].live && colliders[i].ownBody) ownBodyEntries.push_back(static_cast<int32_t>(i));
  }
  for (int32_t index : ownBodyEntries) {
    ColliderEntry& e = colliders[static_cast<std::size_t>(index)];
    // The list is made again just when a private body is created, so it may still name colliders
    // that have since been removed or joined a body.
    if (!e.live || !e.ownBody) continue;
    Collider2D* c = e.owner.Get();
    if (!c) continue;
    const Vector2 p = c->transform().position().xy();
    const float r = c->transform().rotation();
    if (p != e.lastPosition || r != e.lastRotation) {
      e.ownBody->SetTransform(ToB2(p), r * kDegreesToRadians);
      e.lastPosition = p;
      e.lastRotation = r;
    }
  }
}

// Writes the solved places and velocities back to the components. It uses the raw pointers
// gathered by SyncIn, so no component may be destroyed between the two; hooks are called after it
// for that reason too.
void PhysicsWorldImpl::SyncOut() {
  for (const StepBody& sb : stepBodies) {
    BodyEntry& e = bodies[static_cast<std::size_t>(sb.entry)];
    // A resting body has not moved; only a move waiting to end needs it.
    if (!e.body->IsAwake() && !e.movePending && !e.rotationPending) continue;
    Rigidbody2D* rb = sb.rb;
    if (e.movePending || e.rotationPending) {
      // The move's velocity lasted one step; the body goes on with the velocity it had.
      if (e.movePending) e.body->SetLinearVelocity(ToB2(e.lastVelocity));
      if (e.rotationPending) e.body->SetAngularVelocity(e.lastAngularVelocity * kDegreesToRadians);
      e.movePending = e.rotationPending = false;
    }
    const b2Vec2 p = e.body->GetPosition();
    const float r = e.body->GetAngle() * kRadiansToDegrees;
    Transform& t = *sb.transform;
    // An unmoved body does not write its transform, which spares the work that follows a transform
    // change.
    if (p.x != e.lastPosition.x || p.y != e.lastPosition.y) {
      if (!sb.root) {
        t.SetPosition(Vector3(p.x, p.y, t.position().z));
        e.lastPosition = t.position().xy();  // as the transform holds it, rounding included
      } else {
        t.SetLocalPosition(Vector3(p.x, p.y, e.lastLocalZ));
        e.lastPosition = {p.x, p.y};
      }
    }
    if (r != e.lastRotation && !e.body->IsFixedRotation()) {
      if (!sb.root) {
        t.SetRotation(r);
        e.lastRotation = t.rotation();
      } else {
        t.SetLocalRotation(r);
        e.lastRotation = r;
      }
    }
    e.lastLocalChanges = t.localChanges();  // this world's own writes are no move by code
    rb->velocity = FromB2(e.body->GetLinearVelocity());
    rb->angularVelocity = e.body->GetAngularVelocity() * kRadiansToDegrees;
    e.lastVelocity = rb->velocity;
    e.lastAngularVelocity = rb->angularVelocity;
  }
  stepBodies.clear();  // its pointers live no longer than this step's passes
}

// Null also for a collider whose removal is waiting. Its fixtures stay in Box2D until Flush, and
// this test hides them from contacts and queries in the meantime.
ColliderEntry* PhysicsWorldImpl::EntryOf(b2Fixture* fixture) {
  int32_t index = EntryIndexOf(fixture);
  if (index < 0 || static_cast<std::size_t>(index) >= colliders.size()) return nullptr;
  ColliderEntry& e = colliders[static_cast<std::size_t>(index)];
  return e.live ? &e : nullptr;
}

// Records the velocity at which two colliders meet, because by the time CollectPairs runs the
// solver has already changed it. Contacts without a listener on either side are skipped, so
// FindListeners must have run before the Box2D step.
void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
  if (!inBox2DStep) return;
  ColliderEntry* a = EntryOf(contact->GetFixtureA());
  ColliderEntry* b = EntryOf(contact->GetFixtureB());
  if (!a || !b || a == b || (!a->listens && !b->listens)) return;
  BeginVelocity v;
  const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
  const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
  v.relativeVelocity = FromB2(vb - va);
  v.a = a->id;
  v.b = b->id;
  if (v.a > v.b) {
    // The velocity is b's minus a's, so swapping the sides reverses its sign.
    std::swap(v.a, v.b);
    v.relativeVelocity = -v.relativeVelocity;
  }
  begins.push_back(v);
}

// Marks the colliders whose own object has an active component with contact hooks, the same
// components DeliverTo calls. It works again only after listenersDirty was set, so most of its
// cost falls on steps following a change.
void PhysicsWorldImpl::FindListeners() {
  if (!listenersDirty) return;
  listenersDirty = false;
  listenerEntries.clear();
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderEntry& e = colliders[i];
    // Reset before the checks, so an entry that is skipped below does not keep an old mark.
    e.listens = false;
    if (!e.live) continue;
    Collider2D* c = e.owner.Get();
    if (!c) continue;
    const SceneObject& o = c->sceneObject();
    for (std::size_t k = 0; k < o.componentCount() && !e.listens; ++k) {
      const Component& component = o.componentAt(k);
      e.listens = (component.hooks_ & kHookContacts) && component.isActiveAndEnabled();
    }
    if (e.listens) listenerEntries.push_back(static_cast<int32_t>(i));
  }
}

// Gathers the touching pairs that somebody listens to, sorted and without duplicates, as Diff
// needs them. A pair of two listeners is met once from each side, and a collider made of several
// fixtures can touch another through more than one of them.
void PhysicsWorldImpl::CollectPairs() {
  current.clear();
  FindListeners();
  // Only the contacts of colliders someone hears: those of the listeners' bodies.
  for (int32_t listenerIndex : listenerEntries) {
    const std::size_t index = static_cast<std::size_t>(listenerIndex);
    const ColliderEntry& listener = colliders[index];
    if (!listener.live || !listener.listens) continue;
    b2Body* body = listener.body >= 0 ? bodies[static_cast<std::size_t>(listener.body)].body : listener.ownBody;
    if (!body) continue;
    for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
      b2Contact* c = edge->contact;
      // Box2D also lists contacts whose boxes overlap while the shapes are still apart.
      if (!c->IsTouching() || !c->IsEnabled()) continue;
      b2Fixture* fa = c->GetFixtureA();
      b2Fixture* fb = c->GetFixtureB();
      const int32_t ia = EntryIndexOf(fa), ib = EntryIndexOf(fb);
      if (ia != static_cast<int32_t>(index) && ib != static_cast<int32_t>(index)) continue;  // another shape's
      ColliderEntry* a = EntryOf(fa);
      ColliderEntry* b = EntryOf(fb);
      if (!a || !b || a == b) continue;
      ContactPair p;
      p.a = a->id;
      p.b = b->id;
      p.entryA = ia;
      p.entryB = ib;
      p.trigger = fa->IsSensor() || fb->IsSensor();
      // Read after the solver ran; Diff replaces it by the velocity at the meeting for pairs that
      // have just begun.
      p.relativeVelocity = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
      if (!p.trigger) {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        p.count = std::min(c->GetManifold()->pointCount, 2);
        p.normal = FromB2(wm.normal);
        for (int i = 0; i < p.count; ++i) {
          p.points[i] = FromB2(wm.points[i]);
          p.separations[i] = wm.separations[i];
        }
      }
      // The normal points from a to b and the velocity is b's minus a's, so both turn round with
      // the sides. The points and separations are the same from either side.
      if (p.a > p.b) {
        std::swap(p.a, p.b);
        std::swap(p.entryA, p.entryB);
        p.normal = -p.normal;
        p.relativeVelocity = -p.relativeVelocity;
      }
      current.push_back(p);
    }
  }
  SenseKinematicTriggers();
  std::sort(current.begin(), current.end(), PairLess);
  // Sorting brings equal pairs together, and unique keeps one contact of each, so a notice carries
  // the points of a single fixture pair.
  current.erase(std::unique(current.begin(), current.end(), SamePair), current.end());
}

// Box2D makes no contacts between two bodies when neither is dynamic, so a kinematic trigger
// passing a static collider would go unnoticed. Here the fixtures of kinematic bodies are tested
// against their surroundings and the hits are added to the same list. Two kinematic bodies find
// each other twice; CollectPairs removes the duplicate.
void PhysicsWorldImpl::SenseKinematicTriggers() {
  if (listenerEntries.empty()) return;  // nobody would hear what it finds
  for (int32_t kinematic : kinematicEntries) {
    const BodyEntry& be = bodies[static_cast<std::size_t>(kinematic)];
    // A disabled body has no boxes in Box2D's search tree, and GetAABB below needs one.
    if (!be.live || be.type != b2_kinematicBody || !be.body->IsEnabled()) continue;
    for (b2Fixture* f = be.body->GetFixtureList(); f; f = f->GetNext()) {
      ColliderEntry* a = EntryOf(f);
      if (!a) continue;
      auto visit = [&](b2Fixture* g) {
        if (!a->listens && !(EntryOf(g) && EntryOf(g)->listens)) return true;
        b2Body* other = g->GetBody();
        if (other == be.body || other->GetType() == b2_dynamicBody || !other->IsEnabled()) return true;
        // Two solid shapes on such bodies give no notice; at least one must be a trigger.
        if (!f->IsSensor() && !g->IsSensor()) return true;
        ColliderEntry* b = EntryOf(g);
        if (!b || b == a) return true;
        // The search compares enlarged boxes, so the shapes themselves must be tested.
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, be.body->GetTransform(), other->GetTransform()))
          return true;
        ContactPair p;
        p.a = a->id;
        p.b = b->id;
        p.entryA = EntryIndexOf(f);
        p.entryB = EntryIndexOf(g);
        p.trigger = true;
        p.relativeVelocity = FromB2(other->GetLinearVelocity() - be.body->GetLinearVelocity());
        if (p.a > p.b) {
          std::swap(p.a, p.b);
          std::swap(p.entryA, p.entryB);
          p.relativeVelocity = -p.relativeVelocity;
        }
        current.push_back(p);
        return true;
      };
      FixtureQuery query(visit);
      world.QueryAABB(&query, f->GetAABB(0));
    }
  }
}

// Walks the sorted lists of this step and the last side by side. With previous (1,2), (3,4) and
// current (1,2), (2,5), it notes stay for (1,2), begin for (2,5) and end for (3,4). Both lists
// must be in PairLess order; the current one becomes the previous one at the end.
void PhysicsWorldImpl::Diff() {
  notices.clear();
  std::sort(begins.begin(), begins.end(),
            [](const BeginVelocity& x, const BeginVelocity& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });
  std::size_t i = 0, j = 0;
  while (i < current.size() || j < previous.size()) {
    if (j >= previous.size() || (i < current.size() && PairLess(current[i], previous[j]))) {
      Notice n{Notice::Begin, current[i]};
      // Finds the velocity recorded when the contact began, which is why begins was sorted by the
      // same order. Pairs from SenseKinematicTriggers have no record and keep the velocity they
      // came with.
      auto it = std::lower_bound(
          begins.begin(), begins.end(), n.pair,
          [](const BeginVelocity& v, const ContactPair& p) { return v.a != p.a ? v.a < p.a : v.b < p.b; });
      if (it != begins.end() && it->a == n.pair.a && it->b == n.pair.b) n.pair.relativeVelocity = it->relativeVelocity;
      notices.push_back(n);
      ++i;
    } else if (i >= current.size() || PairLess(previous[j], current[i])) {
      // Stopped touching; a pair one of whose colliders left the physics gets no notice.
      const ContactPair& p = previous[j];
      const ColliderEntry& a = colliders[static_cast<std::size_t>(p.entryA)];
      const ColliderEntry& b = colliders[static_cast<std::size_t>(p.entryB)];
      // The ids are compared as well, because the slot may have been freed and given to another
      // collider since the last step.
      if (a.live && b.live && a.id == p.a && b.id == p.b) {
        Notice n{Notice::End, p};
        n.pair.count = 0;
        // If either side has no Rigidbody2D, the notice keeps the relative velocity of the step in
        // which the pair last touched.
        if (a.body >= 0 && b.body >= 0)
          n.pair.relativeVelocity = FromB2(bodies[static_cast<std::size_t>(b.body)].body->GetLinearVelocity() -
                                           bodies[static_cast<std::size_t>(a.body)].body->GetLinearVelocity());
        notices.push_back(n);
      }
      ++j;
    } else {
      notices.push_back(Notice{Notice::Stay, current[i]});
      ++i;
      ++j;
    }
  }
  // Records of contacts that began and ended within the step matched nothing and are dropped here
  // too.
  begins.clear();
  std::swap(previous, current);
}

// Tells one side of the pair, with the record written from its point of view. Everything is
// checked again at this point, because a hook called for an earlier notice may have removed or
// disabled either collider.
void PhysicsWorldImpl::DeliverTo(const Notice& n, bool toA) {
  const ColliderEntry& self = colliders[static_cast<std::size_t>(toA ? n.pair.entryA : n.pair.entryB)];
  const ColliderEntry& other = colliders[static_cast<std::size_t>(toA ? n.pair.entryB : n.pair.entryA)];
  if (!self.live || !other.live || self.id != (toA ? n.pair.a : n.pair.b) || other.id != (toA ? n.pair.b : n.pair.a))
    return;
  // A side whose object had no enabled contact hook when the step began, and none since,
  // has nobody to tell.
  if (!self.listens && !listenersDirty) return;
  Collider2D* selfCollider = self.owner.Get();
  Collider2D* otherCollider = other.owner.Get();
  if (!selfCollider || !otherCollider) return;
  Collision2D record;
  if (!n.pair.trigger) {
    record.collider = Ref<Collider2D>(otherCollider);
    record.otherCollider = Ref<Collider2D>(selfCollider);
    if (other.body >= 0) record.rigidbody = bodies[static_cast<std::size_t>(other.body)].owner;
    if (self.body >= 0) record.otherRigidbody = bodies[static_cast<std::size_t>(self.body)].owner;
    // The stored value is b's velocity minus a's. If a moves right at 3 towards a resting b, it is
    // -3: a is told -3 and b is told 3.
    record.relativeVelocity = toA ? n.pair.relativeVelocity : -n.pair.relativeVelocity;
    record.contactCount = n.pair.count;
    const Vector2 normal = toA ? -n.pair.normal : n.pair.normal;  // from the other side towards this one
    for (int k = 0; k < n.pair.count; ++k) record.contacts[k] = {n.pair.points[k], normal, n.pair.separations[k]};
  }
  // From here on the table entries are not used: a hook may add a collider and so move the table.
  Ref<SceneObject> object(&selfCollider->sceneObject());
  Ref<Collider2D> otherRef(otherCollider);
  for (std::size_t k = 0;; ++k) {
    SceneObject* o = object.Get();
    // Looked at anew for each component, because the hook before may have destroyed or deactivated
    // the object or changed its number of components.
    if (!o || !o->activeInHierarchy() || k >= o->componentCount()) break;
    Component& c = o->componentAt(k);
    if (!(c.hooks_ & kHookContacts) || !c.isActiveAndEnabled()) continue;
    Collider2D* oc = otherRef.Get();
    // The other collider may be gone as well, and the trigger hooks receive a reference to it.
    if (!oc) break;
    if (n.pair.trigger) {
      switch (n.kind) {
        case Notice::Begin: CallContactHook(c, "OnTriggerBegin", [&] { c.OnTriggerBegin(*oc); }); break;
        case Notice::Stay: CallContactHook(c, "OnTriggerStay", [&] { c.OnTriggerStay(*oc); }); break;
        case Notice::End: CallContactHook(c, "OnTriggerEnd", [&] { c.OnTriggerEnd(*oc); }); break;
      }
    } else {
      switch (n.kind) {
        case Notice::Begin: CallContactHook(c, "OnCollisionBegin", [&] { c.OnCollisionBegin(record); }); break;
        case Notice::Stay: CallContactHook(c, "OnCollisionStay", [&] { c.OnCollisionStay(record); }); break;
        case Notice::End: CallContactHook(c, "OnCollisionEnd", [&] { c.OnCollisionEnd(record); }); break;
      }
    }
  }
}

// Both sides hear of a pair before the next pair is handled, the one with the smaller id first.
void PhysicsWorldImpl::Deliver() {
  for (const Notice& n : notices) {
    DeliverTo(n, true);
    DeliverTo(n, false);
  }
  notices.clear();
}

// Zero, negative and NaN times do nothing. SyncIn must precede PrepareNow, because shapes are
// expressed in the space of a body that has to stand where its transform is. SyncOut must precede
// Deliver, so that hooks see the new places.
void PhysicsWorldImpl::Step(float seconds) {
  if (!(seconds > 0)) return;
  stepSeconds = seconds;
  Flush();
  busy = true;
  SyncIn(seconds);
  PrepareNow();
  // BeginContact reads the marks during the Box2D step, so they are settled first.
  FindListeners();
  inBox2DStep = true;
  world.Step(seconds, velocityIterations, positionIterations);
  inBox2DStep = false;
  SyncOut();
  CollectPairs();
  Diff();
  Deliver();
  // Cleared before the last two calls: Prepare does nothing while it is set. Flush then carries
  // out removals made by hooks, and Prepare builds what they added or changed.
  busy = false;
  Flush();
  Prepare();
}

// ---- queries ----

bool PhysicsWorldImpl::Admits(const ColliderEntry& e, bool isSensor, uint32_t layerMask) const {
  if (isSensor && !queriesHitTriggers) return false;
  Collider2D* c = e.owner.Get();
  if (!c) return false;
  // Picks the bit of the object's layer: layer 3 passes a mask of 8 but not one of 7.
  return (layerMask >> c->sceneObject().layer()) & 1u;
}

namespace {

/// Appends a collider to a query's results unless it is there already; false when full.
bool AddResult(std::span<Ref<Collider2D>> results, int& count, const ColliderEntry& e) {
  // Needs room for one more entry on every call. OverlapShape ensures it by refusing an empty span
  // and by ending the search once this returns false.
  Collider2D* c = e.owner.Get();
  for (int i = 0; i < count; ++i)
    if (results[static_cast<std::size_t>(i)].Get() == c) return true;
  results[static_cast<std::size_t>(count++)] = Ref<Collider2D>(c);
  return static_cast<std::size_t>(count) < results.size();
}

// Shared body of the overlap queries: Box2D offers fixtures whose boxes meet the given one, the
// cheap filters go first, and exact decides on the shape itself. The order of the results is that
// of Box2D's search, not of distance, so a span that is too small receives an arbitrary part of
// the hits.
template <class Test>
int OverlapShape(PhysicsWorldImpl& w, const b2AABB& box, std::span<Ref<Collider2D>> results, uint32_t layerMask,
                 Test&& exact) {
  if (results.empty()) return 0;
  w.Prepare();
  int count = 0;
  auto visit = [&](b2Fixture* f) {
    ColliderEntry* e = w.EntryOf(f);
    if (!e || !f->GetBody()->IsEnabled() || !w.Admits(*e, f->IsSensor(), layerMask) || !exact(f)) return true;
    return AddResult(results, count, *e);
  };
  FixtureQuery query(visit);
  w.world.QueryAABB(&query, box);
  return count;
}

}  // namespace

int PhysicsWorld::OverlapPoint(Vector2 point, std::span<Ref<Collider2D>> results, uint32_t layerMask) {
  b2AABB box;
  // A tiny box around the point finds the candidates; TestPoint then decides with the exact point.
  box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
  return OverlapShape(*impl_, box, results, layerMask, [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

int PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::span<Ref<Collider2D>> results, uint32_t layerMask) {
  if (!(radius >= 0))
    throw std::invalid_argument("OverlapCircle: radius must be 0 or more, got " + std::to_string(radius));
  b2CircleShape circle;
  circle.m_p.SetZero();
  // A radius of 0 is allowed and acts as a point; the shape still gets a tiny size.
  circle.m_radius = std::max(radius, 1e-6f);
  b2Transform at(ToB2(center), b2Rot(0));
  b2AABB box;
  box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
  box.upperBound = ToB2(center) + b2Vec2(radius, radius);
  return OverlapShape(*impl_, box, results, layerMask, [&](b2Fixture* f) {
    return b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
  });
}

int PhysicsWorld::OverlapArea(Vector2 cornerA, Vector2 cornerB, std::span<Ref<Collider2D>> results,
                              uint32_t layerMask) {
  const Vector2 lo{std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y)};
  const Vector2 hi{std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y)};
  // The corners may come in any order: (3, 1) and (0, 2) give half sizes 1.5 and 0.5 around (1.5,
  // 1.5). The minimum keeps a line or a point from making a degenerate box.
  const Vector2 half{std::max((hi.x - lo.x) * 0.5f, 1e-4f), std::max((hi.y - lo.y) * 0.5f, 1e-4f)};
  b2PolygonShape area;
  area.SetAsBox(half.x, half.y);
  b2Transform at(ToB2((lo + hi) * 0.5f), b2Rot(0));
  b2AABB box;
  box.lowerBound = ToB2(lo);
  box.upperBound = ToB2(hi);
  return OverlapShape(*impl_, box, results, layerMask, [&](b2Fixture* f) {
    return b2TestOverlap(&area, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform());
  });
}

int PhysicsWorld::Linecast(Vector2 start, Vector2 end, std::span<RaycastHit2D> results, uint32_t layerMask) {
  // A line of no length has no direction, and Box2D does not accept one.
  if (results.empty() || (end - start).SqrMagnitude() <= 0) return 0;
  PhysicsWorldImpl& w = *impl_;
  w.Prepare();
  w.rayHits.clear();
  struct Cast final : b2RayCastCallback {
    PhysicsWorldImpl& w;
    uint32_t mask;
    Cast(PhysicsWorldImpl& world, uint32_t m) : w(world), mask(m) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      ColliderEntry* e = w.EntryOf(f);
      // -1 tells Box2D to go on as if this fixture were not there.
      if (!e || !f->GetBody()->IsEnabled() || !w.Admits(*e, f->IsSensor(), mask)) return -1;
      w.rayHits.push_back({w.EntryIndexOf(f), FromB2(point), FromB2(normal), fraction});
      return 1;  // every hit along the whole line
    }
  } cast(w, layerMask);
  w.world.RayCast(&cast, ToB2(start), ToB2(end));
  // Box2D reports hits in no useful order. After sorting, the first hit of each collider is its
  // nearest, so the duplicates skipped below are the farther ones, and a short span keeps the
  // closest colliders.
  std::sort(
      w.rayHits.begin(), w.rayHits.end(),
      [](const PhysicsWorldImpl::RayHit& x, const PhysicsWorldImpl::RayHit& y) { return x.fraction < y.fraction; });
  const float length = (end - start).Magnitude();
  int count = 0;
  for (const auto& hit : w.rayHits) {
    if (static_cast<std::size_t>(count) >= results.size()) break;
    Collider2D* c = w.colliders[static_cast<std::size_t>(hit.entry)].owner.Get();
    bool seen = false;
    for (int i = 0; i < count && !seen; ++i) seen = results[static_cast<std::size_t>(i)].collider.Get() == c;
    if (seen) continue;
    RaycastHit2D& r = results[static_cast<std::size_t>(count++)];
    r.collider = Ref<Collider2D>(c);
    r.point = hit.point;
    r.normal = hit.normal;
    r.fraction = hit.fraction;
    // The fraction runs from 0 at the start to 1 at the end, so 0.25 on a line of length 10 is a
    // distance of 2.5.
    r.distance = hit.fraction * length;
  }
  return count;
}

}  // namespace engine
