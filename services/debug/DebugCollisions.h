#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace Zorvo {

/// A developer tool: keeps the 5 latest contact notices of its object of each kind
/// (collisions begun, staying, ended; triggers entered, staying, left), newest first, and
/// the game time of the latest physics step. In a release build it refuses to run: its
/// creation raises std::logic_error "DebugCollisions on <object> at RELEASE!".
class DebugCollisions : public engine::Component {
 public:
  static constexpr std::size_t kKept = 5;

  /// What it keeps of one collider.
  struct SerializedCollider {
    float time = 0;
    std::string name;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Vector2 bodyVelocity;
    engine::Ref<engine::Collider2D> collider;
    bool isTrigger = false;
    void Fields(engine::FieldVisitor& v);
  };
  /// What it keeps of one collision: its own side's body and velocity, the relative
  /// velocity and the other collider.
  struct SerializedCollision {
    float time = 0;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Vector2 selfVelocity;
    engine::Vector2 relativeVelocity;
    SerializedCollider collider;
    void Fields(engine::FieldVisitor& v);
  };

  float time = 0;
  std::vector<SerializedCollision> lastCollisions = std::vector<SerializedCollision>(kKept);
  std::vector<SerializedCollision> lastStayCollisions = std::vector<SerializedCollision>(kKept);
  std::vector<SerializedCollision> lastExitCollisions = std::vector<SerializedCollision>(kKept);
  std::vector<SerializedCollider> lastTriggers = std::vector<SerializedCollider>(kKept);
  std::vector<SerializedCollider> lastStayTriggers = std::vector<SerializedCollider>(kKept);
  std::vector<SerializedCollider> lastExitTriggers = std::vector<SerializedCollider>(kKept);

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnCollisionBegin(const engine::Collision2D& collision) override;
  void OnCollisionStay(const engine::Collision2D& collision) override;
  void OnCollisionEnd(const engine::Collision2D& collision) override;
  void OnTriggerBegin(engine::Collider2D& other) override;
  void OnTriggerStay(engine::Collider2D& other) override;
  void OnTriggerEnd(engine::Collider2D& other) override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  SerializedCollision Record(const engine::Collision2D& collision) const;
  SerializedCollider Record(engine::Collider2D& collider) const;
};

}  // namespace Zorvo
