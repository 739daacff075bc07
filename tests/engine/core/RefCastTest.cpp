#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestWorld.h"

using engine::Ref;
using testing_support::TestWorld;

namespace {

class Hittable {
 public:
  virtual ~Hittable() = default;
  virtual int Hit() = 0;
};
class Named {
 public:
  virtual ~Named() = default;
  int tag = 7;
};

struct Plain : engine::Component {};
struct Target : engine::Component, Hittable {
  int Hit() override { return 1; }
};
// An interface placed after another base, so its part sits at an offset in the object.
struct Boss final : Target, Named {
  int Hit() override { return 2; }
};

// What the handle cast answers, beside dynamic_cast's answer, for one object and target.
struct Case {
  const char* what;
  std::function<bool(const Ref<engine::Component>&)> same;
};

template <class U>
bool SameAsDynamicCast(const Ref<engine::Component>& handle) {
  U* expected = dynamic_cast<U*>(handle.Get());
  return handle.As<U>().Get() == expected;
}

}  // namespace

TEST(RefCast, CastsAnswerAsDynamicCastDoesAndSearchTheHierarchyOncePerType) {
  TestWorld t;
  auto object = t.Make("Entity");
  object->AddComponent<Plain>();
  object->AddComponent<Target>();
  auto other = t.Make("Boss");
  other->AddComponent<Boss>();
  const Ref<engine::Component> plain(object->GetComponent<Plain>());
  const Ref<engine::Component> target(object->GetComponent<Target>());
  const Ref<engine::Component> boss(other->GetComponent<Boss>());
  ASSERT_TRUE(plain && target && boss);

  const Case cases[] = {
      {"to its own type", SameAsDynamicCast<Target>},
      {"to a base", SameAsDynamicCast<engine::Component>},
      {"to an interface", SameAsDynamicCast<Hittable>},
      {"to a second interface at an offset", SameAsDynamicCast<Named>},
      {"to a derived type", SameAsDynamicCast<Boss>},
      {"to an unrelated type", SameAsDynamicCast<Plain>},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      for (const auto* handle : {&plain, &target, &boss}) EXPECT_TRUE(c.same(*handle));
    }
  }
  // The part found through the cache is the object's real part.
  EXPECT_EQ(boss.As<Named>()->tag, 7);
  EXPECT_EQ(boss.As<Hittable>()->Hit(), 2);
  EXPECT_EQ(Ref<Hittable>(boss.As<Hittable>()).As<engine::Component>().Get(), boss.Get());
  EXPECT_EQ(other->GetComponent<Named>().Get(), dynamic_cast<Named*>(boss.Get()));
  EXPECT_FALSE(object->GetComponent<Named>());
  EXPECT_EQ(object->GetComponents<Hittable>().size(), 1u);

  // Once every pair was seen, casts and look-ups are answered without a search.
  EXPECT_FALSE(object->GetComponent<Boss>());  // each of the object's components, first seen as a Boss
  const int64_t searches = engine::detail::HierarchySearches();
  for (int i = 0; i < 50; ++i) {
    EXPECT_TRUE(boss.As<Named>());
    EXPECT_FALSE(plain.As<Hittable>());
    EXPECT_TRUE(object->GetComponent<Target>());
    EXPECT_FALSE(object->GetComponent<Boss>());
  }
  EXPECT_EQ(engine::detail::HierarchySearches() - searches, 0);

  // A dead handle casts to nothing.
  t.world().Destroy(*other);
  t.world().Frame();
  EXPECT_FALSE(boss.As<Named>());
}
