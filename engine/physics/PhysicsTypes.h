#pragma once

#include <cstdint>
#include <span>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// How a body moves: by forces and contacts (Dynamic), only by its velocity and code
/// (Kinematic), or not at all (Static).
enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
inline constexpr EnumMember<RigidbodyType2D> kRigidbodyType2DMembers[] = {{"Dynamic", RigidbodyType2D::Dynamic},
                                                                          {"Kinematic", RigidbodyType2D::Kinematic},
                                                                          {"Static", RigidbodyType2D::Static}};
constexpr std::span<const EnumMember<RigidbodyType2D>> EnumMembers(RigidbodyType2D) { return kRigidbodyType2DMembers; }

/// How a force is applied: spread over the step (Force) or at once (Impulse).
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// Every layer of a layer mask.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

/// An axis-aligned box in world units.
struct Bounds2D {
  Vector2 min;
  Vector2 max;

  Vector2 center() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Bounds2D&) const = default;
};

/// One point of a contact: where it is in the world, the normal pointing from the other
/// collider towards the receiving one, and the overlap (negative when they penetrate).
struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
  float separation = 0;
};

/// What a collision notice tells its receiver. `collider` and `rigidbody` are the other
/// side; `otherCollider` and `otherRigidbody` the receiver's own (a body is unset for a
/// collider without one). `relativeVelocity` is the other body's velocity minus the
/// receiver's, taken before the step resolved the contact when it begins. An end notice
/// carries no points.
struct Collision2D {
  Ref<Collider2D> collider;
  Ref<Collider2D> otherCollider;
  Ref<Rigidbody2D> rigidbody;
  Ref<Rigidbody2D> otherRigidbody;
  Vector2 relativeVelocity;
  int contactCount = 0;
  ContactPoint2D contacts[2];

  /// The contact point `index` (0 or 1); std::out_of_range past contactCount.
  const ContactPoint2D& GetContact(int index) const;
};

/// One hit of a line cast: the collider, where the line meets it, the surface normal
/// there, and how far along the line it is (distance in world units, fraction of the line).
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;

  /// The hit collider's body, or unset.
  Ref<Rigidbody2D> rigidbody() const;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine
