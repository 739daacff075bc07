/*
 * Keeps the component's settings and its slot in the world's joint table in step. Motor changes go
 * straight to the Box2D joint if there is one, whereas a new connected body only marks the entry
 * for rebuilding. In either case the field is stored first, so the value is kept while no joint
 * exists.
 */
#include "engine/physics/WheelJoint2D.h"

#include "engine/core/World.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {
namespace {

JointEntry* EntryOf(const WheelJoint2D& j, int32_t entry) {
  if (entry < 0) return nullptr;
  JointEntry& e = j.world().physics().impl().joints[static_cast<std::size_t>(entry)];
  return e.live ? &e : nullptr;
}

}  // namespace

void WheelJoint2D::OnEnable() { entry_ = world().physics().impl().AddJoint(*this); }

void WheelJoint2D::OnDisable() {
  if (entry_ >= 0) world().physics().impl().RemoveJoint(entry_);
  entry_ = -1;
}

void WheelJoint2D::SetConnectedBody(Ref<Rigidbody2D> body) {
  connectedBody_ = body;
  if (JointEntry* e = EntryOf(*this, entry_)) {
    e->dirty = true;
    // Both flags are set: one marks this entry, the other tells the world that some joint needs
    // work.
    world().physics().impl().jointsDirty = true;
  }
}

void WheelJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (JointEntry* e = EntryOf(*this, entry_); e && e->joint) e->joint->EnableMotor(on);
}

// The field stays in degrees and only the joint gets radians: 180 becomes about 3.14.
void WheelJoint2D::SetMotorSpeed(float degreesPerSecond) {
  motorSpeed_ = degreesPerSecond;
  if (JointEntry* e = EntryOf(*this, entry_); e && e->joint)
    e->joint->SetMotorSpeed(degreesPerSecond * kDegreesToRadians);
}

void WheelJoint2D::SetMaxMotorTorque(float torque) {
  maxMotorTorque_ = torque;
  if (JointEntry* e = EntryOf(*this, entry_); e && e->joint) e->joint->SetMaxMotorTorque(torque);
}

// Pending building is done first, so a joint whose bodies have just been set can be reported.
// During a step or its notices Prepare puts that off, and the answer is the joint as it stands.
bool WheelJoint2D::isActive() const {
  JointEntry* e = EntryOf(*this, entry_);
  if (!e) return false;
  world().physics().impl().Prepare();
  return e->joint != nullptr;
}

void WheelJoint2D::Fields(FieldVisitor& v) {
  v("connectedBody", connectedBody_);
  v("anchor", anchor);
  v("connectedAnchor", connectedAnchor);
  v("suspensionAngle", suspensionAngle);
  v("suspensionFrequency", suspensionFrequency);
  v("suspensionDampingRatio", suspensionDampingRatio);
  v("useMotor", useMotor_);
  v("motorSpeed", motorSpeed_);
  v("maxMotorTorque", maxMotorTorque_);
}

ENGINE_REGISTER_TYPE(WheelJoint2D, "Engine.WheelJoint2D");

}  // namespace engine
