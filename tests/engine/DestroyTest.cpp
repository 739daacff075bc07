/*
 * Checks when objects and components die and what handles to them report afterwards. Destroy waits
 * for the end of the frame, while DestroyImmediate and RemoveComponent act at once. A handle can
 * outlive its object, and the tests read it afterwards to see the death.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;

namespace {

// Counts its own destruction in an integer owned by the test; with no pointer set it counts
// nothing.
struct Counter : engine::Component {
  int* destroyed = nullptr;
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

// Removes itself while its own creation hook is still running, then notes whether a new handle to
// it already counts as dead.
struct SelfRemover : engine::Component {
  bool afterRemoval = false;
  void OnCreate() override {
    sceneObject().RemoveComponent(*this);
    // The component is gone for everyone, but this call may still finish.
    afterRemoval = !Ref<SelfRemover>(this);
  }
};

}  // namespace

TEST(Destroy, IsDeferredToTheEndOfTheFrame) {
  TestWorld t;
  int destroyed = 0;
  auto object = t.Make("Doomed");
  object->AddComponent<Counter>().destroyed = &destroyed;
  struct Killer : engine::Component {
    Ref<SceneObject> target;
    bool aliveAfterDestroy = false;
    // On later frames the target reads as dead, so it is not destroyed twice.
    void OnUpdate() override {
      if (!target) return;
      world().Destroy(*target);
      aliveAfterDestroy = static_cast<bool>(target);
    }
  };
  auto& killer = t.Make("Killer")->AddComponent<Killer>();
  killer.target = object;
  t.Step();
  EXPECT_TRUE(killer.aliveAfterDestroy);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(object);
  // The handle still remembers that it was given an object, which separates a destroyed target
  // from a handle that was never set.
  EXPECT_TRUE(object.IsSet());
  EXPECT_TRUE(object.IsDestroyed());
  EXPECT_TRUE(object == nullptr);
}

TEST(Destroy, ImmediateDestroyTakesTheSubtreeNow) {
  TestWorld t;
  int destroyed = 0;
  auto parent = t.Make("Parent");
  auto child = SceneObject::Create("Child", Ref<engine::Transform>(&parent->transform()));
  parent->AddComponent<Counter>().destroyed = &destroyed;
  auto& childCounter = child->AddComponent<Counter>();
  childCounter.destroyed = &destroyed;
  Ref<Counter> childRef(&childCounter);
  t.world().DestroyImmediate(*parent);
  // One for the parent and one for the child, which was never destroyed by name.
  EXPECT_EQ(destroyed, 2);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  EXPECT_FALSE(childRef);
  EXPECT_TRUE(t.world().Roots().empty());
}

TEST(Destroy, DereferencingADeadHandleThrowsAClearError) {
  TestWorld t;
  auto object = t.Make("Gone");
  t.world().DestroyImmediate(*object);
  try {
    (void)object->name();
    FAIL() << "expected DeadReferenceError";
  } catch (const engine::DeadReferenceError& e) {
    EXPECT_STREQ(e.what(), "the engine::SceneObject this handle refers to has been destroyed");
  }
  // A handle that was never set throws the same error type as a dead one.
  Ref<SceneObject> unset;
  EXPECT_FALSE(unset.IsSet());
  EXPECT_THROW((void)unset->name(), engine::DeadReferenceError);
}

TEST(Destroy, RemovingAComponentIsImmediateAndSafeFromInsideItsOwnHook) {
  TestWorld t;
  auto object = t.Make("Host");
  auto& remover = object->AddComponent<SelfRemover>();
  EXPECT_TRUE(remover.afterRemoval);
  EXPECT_FALSE(object->GetComponent<SelfRemover>());
  EXPECT_EQ(object->componentCount(), 1u);  // only the transform
  t.Step();
  EXPECT_TRUE(object);
}

// A new object may take over the freed place in storage, so the old handle must not come alive
// again or equal the new one.
TEST(Destroy, AHandleSeesASlotReusedByAnotherObjectAsDead) {
  TestWorld t;
  auto first = t.Make("First");
  t.world().DestroyImmediate(*first);
  auto second = t.Make("Second");
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_FALSE(first == second);
}
