// The memory of engine objects: slabs per size class, so objects of one type made in a
// row sit side by side, and a freed slot is reused while handles to its old object read
// as gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using engine::ObjectPool;
using engine::Ref;
using engine::SceneObject;
using testing_support::TestWorld;

namespace {

/// A component of a size no other type in the test programs has, so its size class
/// holds only what the test makes.
class Ballast : public engine::Component {
 public:
  int value = 0;
  char payload[3800] = {};
};

/// Larger than the pool's largest slot: it comes from the global heap.
class BigBallast : public engine::Component {
 public:
  char payload[ObjectPool::kLargestSlot + 64] = {};
};

std::uintptr_t AddressOf(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

}  // namespace

TEST(ObjectPool, TheTransformsOfObjectsMadeInARowSitOneSlotApart) {
  TestWorld t;
  std::vector<Ref<SceneObject>> objects;
  // Names longer than a short string, so each object also allocates between transforms.
  for (int i = 0; i < 6; ++i) objects.push_back(t.Make("an object with a long name " + std::to_string(i)));
  const std::uintptr_t slot =
      (sizeof(engine::Transform) + ObjectPool::kGranule - 1) / ObjectPool::kGranule * ObjectPool::kGranule;
  int adjacent = 0;
  for (std::size_t i = 1; i < objects.size(); ++i) {
    const std::uintptr_t a = AddressOf(&objects[i - 1]->transform()), b = AddressOf(&objects[i]->transform());
    if (b - a == slot || a - b == slot) ++adjacent;
  }
  // A slab may end between two of them; every other pair is one slot apart.
  EXPECT_GE(adjacent, 4);
}

TEST(ObjectPool, AFreedSlotIsReusedAndTheOldHandleReadsAsGone) {
  TestWorld t;
  auto holder = t.Make("Holder");
  const std::size_t inUse = ObjectPool::SlotsInUse(sizeof(Ballast));
  Ballast& first = holder->AddComponent<Ballast>();
  first.value = 7;
  Ref<Ballast> old(first);
  const void* memory = &first;
  EXPECT_EQ(ObjectPool::SlotsInUse(sizeof(Ballast)), inUse + 1);

  holder->RemoveComponent(first);
  EXPECT_FALSE(old);
  EXPECT_TRUE(old.IsDestroyed());
  EXPECT_EQ(ObjectPool::SlotsInUse(sizeof(Ballast)), inUse + 1) << "kept in the graveyard until the frame ends";
  t.Step();
  EXPECT_EQ(ObjectPool::SlotsInUse(sizeof(Ballast)), inUse);

  Ballast& second = holder->AddComponent<Ballast>();
  EXPECT_EQ(static_cast<const void*>(&second), memory) << "the freed slot is taken first";
  EXPECT_EQ(second.value, 0) << "the new object is constructed afresh";
  Ref<Ballast> fresh(second);
  EXPECT_FALSE(old) << "a handle to the old object stays gone in the reused slot";
  EXPECT_THROW((void)old->value, engine::DeadReferenceError);
  EXPECT_TRUE(fresh);
  EXPECT_EQ(holder->GetComponent<Ballast>(), fresh);

  // Destroying the whole object gives its slots back at the frame's end.
  t.world().Destroy(*holder);
  t.Step();
  EXPECT_FALSE(fresh);
  EXPECT_EQ(ObjectPool::SlotsInUse(sizeof(Ballast)), inUse);
}

TEST(ObjectPool, SizesPastTheLargestSlotComeFromTheHeap) {
  TestWorld t;
  auto holder = t.Make("Holder");
  // Not squeezed into the largest class either: its slots stay as they were.
  const std::size_t inUse = ObjectPool::SlotsInUse(ObjectPool::kLargestSlot);
  const std::size_t held = ObjectPool::SlotsHeld(ObjectPool::kLargestSlot);
  Ref<BigBallast> big(holder->AddComponent<BigBallast>());
  EXPECT_TRUE(big);
  big->payload[sizeof(big->payload) - 1] = 1;  // the whole object is writable
  EXPECT_EQ(ObjectPool::SlotsInUse(ObjectPool::kLargestSlot), inUse);
  EXPECT_EQ(ObjectPool::SlotsHeld(ObjectPool::kLargestSlot), held);
  holder->RemoveComponent(*big);
  EXPECT_FALSE(big);
}

TEST(ObjectPool, SlabsGrowAsTheyFillAndEverySlotIsDistinct) {
  const std::size_t size = 4000;  // a class no engine type uses
  const std::size_t held = ObjectPool::SlotsHeld(size);
  std::vector<void*> slots;
  for (int i = 0; i < 40; ++i) {
    slots.push_back(ObjectPool::Allocate(size));
    static_cast<char*>(slots.back())[size - 1] = static_cast<char>(i);  // the whole slot is writable
  }
  EXPECT_GE(ObjectPool::SlotsHeld(size), held + 40);
  for (std::size_t i = 0; i < slots.size(); ++i)
    for (std::size_t j = i + 1; j < slots.size(); ++j)
      EXPECT_GE(AddressOf(slots[i]) > AddressOf(slots[j]) ? AddressOf(slots[i]) - AddressOf(slots[j])
                                                          : AddressOf(slots[j]) - AddressOf(slots[i]),
                size);
  for (void* p : slots) ObjectPool::Free(p, size);
  EXPECT_EQ(ObjectPool::SlotsInUse(size), 0u);
}
